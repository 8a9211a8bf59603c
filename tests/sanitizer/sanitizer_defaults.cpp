// The sanitizers' options for every program of the sanitized build; the
// runtimes call these before main. An option given in the environment
// (ASAN_OPTIONS and the others) still wins.

#define CORVALA_SYMBOLIZER_OPTION "external_symbolizer_path=" CORVALA_SYMBOLIZER

extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:strict_init_order=1:check_initialization_order=1:" CORVALA_SYMBOLIZER_OPTION;
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1:" CORVALA_SYMBOLIZER_OPTION;
}

const char* __lsan_default_options()
{
    return "suppressions=" CORVALA_LSAN_SUPPRESSIONS;
}

}
