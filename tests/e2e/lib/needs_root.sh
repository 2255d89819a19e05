# e2e_needs_root WHY: ends a real-window test that cannot run without root as skipped
# (status 77, which ctest counts as a skip), with one line naming the test and why.
# scripts/test lists these lines after the tests.
e2e_needs_root() {
    [ "$(id -u)" -ne 0 ] || return 0
    echo "SKIPPED: $(basename "$0" .sh): needs root: $*"
    exit 77
}
