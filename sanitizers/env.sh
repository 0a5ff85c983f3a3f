# Options for every process of a sanitizer build; sourced by the scripts that
# run one. No recovery: the first report ends the process with a failure.
sanitizers_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# verify_asan_link_order=0: the end-to-end tests preload the fixed clock
# before the shared ASan runtime (see docs/reliability.md).
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:verify_asan_link_order=0"
export LSAN_OPTIONS="suppressions=$sanitizers_dir/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$sanitizers_dir/ubsan.supp:print_stacktrace=1:halt_on_error=1"
unset sanitizers_dir
