// The lowest floor's hand-offs to the floors above: where MyDebug's notices and restart go, where
// the keeps' server writers send, and who reports a hot-update download the engine set aside. Installed at every CreateAll, before any singleton is created.
#pragma once

void InstallReportSinks();
