// Part of every program of a sanitizer build.

// Fontconfig links its tables by offsets, which the leak checker cannot follow. Qt leaves a buffer of
// the desktop bus library behind when it runs on a real display.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
