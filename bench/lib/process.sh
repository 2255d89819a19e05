# Sourced by the benchmarks that measure a running process from outside.

# cpu PID: CPU seconds (user + system) of the process so far.
cpu() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"; }
# status PID FIELD: a field of the process's status, in KiB.
status() { awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status"; }

# waiting_cost PID SECONDS: what the process costs over the next SECONDS - 1 seconds, from a
# second after now: its CPU seconds in waitCpu, its resident memory and its own part of it
# (KiB) in waitRss and waitAnon.
waiting_cost() {
    sleep 1
    local before
    before=$(cpu "$1")
    sleep $(($2 - 1))
    waitCpu=$(awk -v a="$(cpu "$1")" -v b="$before" 'BEGIN { print a - b }')
    waitRss=$(status "$1" VmRSS)
    waitAnon=$(status "$1" RssAnon)
}
