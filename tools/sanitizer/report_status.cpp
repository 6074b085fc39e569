// Linked into pelsar-batch in the sanitizer build only. An undefined
// behaviour the sanitizer reports (a real converted into an integer that
// cannot hold it among them) ends the program with a status of its own, 86,
// and not with the runtime's 1, which is also the status of a command that
// fails by design: a test that starts pelsar-batch and awaits a refusal
// cannot take a report for it. UBSAN_OPTIONS given at run time add to this.
extern "C" const char* __ubsan_default_options() { return "exitcode=86"; }
