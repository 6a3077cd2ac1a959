// The sanitizers' default options for every program of a sanitized build: leaks are checked against the
// suppression file beside this one (libraries that keep memory until exit), and every finding stops the
// program with a stack trace. Options given in the environment still take precedence.
extern "C" const char* __lsan_default_options() { return "suppressions=" LULLEN_LSAN_SUPPRESSIONS; }
extern "C" const char* __asan_default_options() { return "detect_leaks=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
