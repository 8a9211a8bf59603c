// The sanitizers' options for every program of the sanitized build; the
// runtimes call these before main. An option given in the environment
// (ASAN_OPTIONS and the others) still wins.

extern "C" {

const char* __asan_default_options()
{
    // A finding in a child process (the kill test's writer) must show too.
    return "abort_on_error=0:detect_leaks=1:strict_init_order=1:check_initialization_order=1";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_options()
{
    return "suppressions=" CORVALA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

}
