// LeakSanitizer follows the dynamic thread-local blocks it sees handed out through
// __tls_get_addr; those of Mesa's software rasteriser and its LLVM are left in a state that makes
// its scan crash at exit in some tests, depending on how much shader code was compiled. Without
// the interception the blocks are not scanned as roots, which can only add leak reports, never
// hide one. The suppressions name only foreign libraries (Mesa, SDL and the like).
extern "C" const char* __lsan_default_options()
{
    return "intercept_tls_get_addr=0:print_suppressions=0:suppressions=" QUENVARY_LSAN_SUPPRESSIONS;
}
