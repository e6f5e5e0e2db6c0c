// Run-time options of the sanitizer build (INTAKE_SANITIZE), linked into every
// program, tool and test so that CTest, the build's own tool runs and a
// developer's run behave alike. ASAN_OPTIONS / UBSAN_OPTIONS still override.
//
// Undefined behaviour stops the program at its first report, with the stack.
// Leak checking is off: Qt and the system libraries keep memory until exit
// by design, and a test that ends the program from inside a call stack leaves
// objects behind that are no fault of the code under test.

extern "C" {

__attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "detect_leaks=0:check_initialization_order=1";
}

__attribute__((visibility("default"), used)) const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

}
