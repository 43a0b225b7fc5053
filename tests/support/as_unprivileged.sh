#!/usr/bin/env bash
# Runs a test program as an unprivileged user: root reads and writes any file whatever its
# permissions, so the cases about permissions skip under root, and run here instead.
#   as_unprivileged.sh PROGRAM [ARGS...]
# Started by another user, the program runs as it is. Exits 77 (skipped), saying why, where no
# unprivileged user can be had. Fails when a case skips or none runs: these cases must run.
set -uo pipefail
program=$1
shift
skip() {
  echo "as_unprivileged: $*: the cases about permissions cannot run" >&2
  exit 77
}

run=("$program")
if [ "$(id -u)" -eq 0 ]; then
  user=nobody
  getent passwd "$user" >/dev/null || skip "there is no user $user"
  command -v setpriv >/dev/null || skip "there is no setpriv"
  as=(setpriv "--reuid=$user" "--regid=$(id -g "$user")" --clear-groups
      env "HOME=/" "TMPDIR=/tmp")
  "${as[@]}" true 2>/dev/null || skip "setpriv cannot become $user here"
  # The build folder may lie where that user cannot reach (under root's home): the program then
  # runs from a copy.
  if ! "${as[@]}" test -x "$program"; then
    copy=$(mktemp -d)
    trap 'rm -rf "$copy"' EXIT
    chmod 755 "$copy"
    cp "$program" "$copy/"
    program=$copy/$(basename "$program")
  fi
  run=("${as[@]}" "$program")
fi

output=$("${run[@]}" "$@" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || exit "$status"
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "as_unprivileged: a case skipped though it ran as an unprivileged user" >&2
  exit 1
fi
grep -q '^\[       OK \]' <<<"$output" || { echo "as_unprivileged: no case ran" >&2; exit 1; }
