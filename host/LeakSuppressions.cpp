// Leaks the leak checker is told to pass over, in the host and in the test program (which builds
// this file too). The font library behind the renderer's text keeps its configuration and font
// patterns for the life of the process and never frees them; the D-Bus library that SDL opens for
// the window keeps a connection buffer it never frees. They are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
