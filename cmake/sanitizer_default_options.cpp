// Linked into every program of a sanitizer build (tests, soak, fuzz targets, the show), so
// that a run from ctest, a script or a shell gets the same options. ASAN_OPTIONS in the
// environment still adds to and overrides them.
//
// NOTE: the sanitizer runtime of this toolchain (GCC 12, clang 14) follows the libraries'
// dynamic TLS through its __tls_get_addr interceptor and takes a block that happens to
// start 16 bytes into a page for the header of a glibc older than 2.25; it then records a
// bogus range ("DTLS 9 at 0xcb0-...") and LeakSanitizer's tracer dies on it at exit
// ("Tracer caught signal 11"), after a test that passed. FFmpeg's libraries, which the
// video plugin loads, make such blocks. Not following dynamic TLS leaves those blocks
// unscanned, which can only add leak reports, never hide one; leak checking stays on.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// NOTE: fontconfig keeps what it allocates when Qt asks it for a fallback font (characters
// that the label font lacks, in a file name a message names) past the program's exit.
// Nothing of the program calls fontconfig itself, so only its own allocations are let go.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
