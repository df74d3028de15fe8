// The lowest floor's hand-offs to the floors above: where MyDebug's notices and restart go, and where
// the keeps' server writers send. Installed at every CreateAll, before any singleton is created.
#pragma once

void InstallReportSinks();
