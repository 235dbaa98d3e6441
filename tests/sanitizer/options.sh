# The sanitizers' settings for the sanitized suite and the fuzzers (sourced by scripts/test
# and scripts/fuzz): the first report ends the program with a failure.
_lintra_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=0:print_stacktrace=1"
# A report ends the program with a failing exit code, not a signal: Qt Test's crash handler
# would otherwise attach a debugger to the dying program and wait on it.
export QTEST_DISABLE_STACK_DUMP=1
export LSAN_OPTIONS="suppressions=$_lintra_root/tests/sanitizer/lsan.supp:print_suppressions=0"
unset _lintra_root
