// Options that every process of a sanitizer build starts with, compiled in,
// so that a program a test starts with an environment of its own (the
// end-to-end tests do) runs with them too. ASAN_OPTIONS, LSAN_OPTIONS and
// UBSAN_OPTIONS in the environment still take precedence.

#ifndef KALENDAR_SANITIZERS_DIR
#error "KALENDAR_SANITIZERS_DIR names the folder of the suppression files"
#endif

#define KALENDAR_EXPORT extern "C" __attribute__((visibility("default"), used))

// No recovery: the first report ends the process with a failure. The fixed
// clock of the end-to-end tests is preloaded ahead of the shared ASan
// runtime, which that runtime would otherwise refuse (docs/reliability.md).
KALENDAR_EXPORT const char* __asan_default_options() {
  return "detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:"
         "strict_init_order=1:verify_asan_link_order=0";
}

KALENDAR_EXPORT const char* __lsan_default_options() {
  return "suppressions=" KALENDAR_SANITIZERS_DIR "/lsan.supp:print_suppressions=0";
}

KALENDAR_EXPORT const char* __ubsan_default_options() {
  return "suppressions=" KALENDAR_SANITIZERS_DIR "/ubsan.supp:print_stacktrace=1:halt_on_error=1";
}
