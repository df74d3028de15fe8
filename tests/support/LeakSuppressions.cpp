// Leaks the leak checker is told to pass over in the test program. The font library behind the
// renderer's text keeps its configuration and font patterns for the life of the process and never
// frees them; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
