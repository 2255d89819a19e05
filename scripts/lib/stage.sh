# Sourced by the build and CI scripts: stage NAME COMMAND... runs the command as one named
# stage and says how long it took, whether it passed or not; its status is the command's.
# A shell function run as a stage runs without set -e (bash's rule for a command tested
# by ||): it must pass its failures on itself.
stage() {
  local name=$1 start=$SECONDS status=0
  shift
  echo "== $name"
  "$@" || status=$?
  echo "== $name: $((SECONDS - start)) s$([ "$status" -eq 0 ] || echo ", FAILED with status $status")"
  return "$status"
}
