// The render tests run OpenGL through Mesa and dbus, which keep allocations for the life of the process;
// LeakSanitizer would report them as leaks of ours. The game's logic is tested with leak detection on
// in hole_tests. (CTest's environment list for this program only reaches its first entry, so the
// setting lives here rather than in ASAN_OPTIONS.)
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
