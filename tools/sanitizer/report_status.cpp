// Linked into pelsar-batch in the sanitizer build only. Every report of the
// sanitizers ends the program with a status of its own, 86, and not with the
// runtimes' 1, which is also the status of a command that fails by design: a
// test that starts pelsar-batch and awaits a refusal cannot take a report for
// it. The undefined-behaviour runtime (a real converted into an integer that
// cannot hold it among its reports) and AddressSanitizer (an access out of
// bounds or after the memory was freed, and, at the exit, the leak check)
// each read their own options: each is given the status here. The options
// given at run time (UBSAN_OPTIONS, ASAN_OPTIONS, LSAN_OPTIONS) add to these.
extern "C" const char* __ubsan_default_options() { return "exitcode=86"; }
extern "C" const char* __asan_default_options() { return "exitcode=86"; }
extern "C" const char* __lsan_default_options() { return "exitcode=86"; }
