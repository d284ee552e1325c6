# Sourced by the end-to-end scripts (not a test itself): waits for what the
# program or Wine does, each with a time limit. A wait that runs out says on
# stderr what it waited for and returns 1, so a bare call ends a script run
# with `set -e` and `wait ... || fail "..."` adds the script's own words.
# The window waits drive $DV_TOOL (dv_sendmsg.exe).
#
#   dv_await <seconds> <what> <command...>           the command succeeds
#   dv_await_output <seconds> <text> <command...>    its output holds the text (printed)
#   dv_await_file <path> [seconds]                   the file exists
#   dv_await_file_text <path> <text> [seconds]       the file holds the text
#   dv_await_end <pid> [seconds]                     the process has ended
#   dv_await_window <caption or class> [seconds]     a visible top-level window has it
#   dv_await_no_window <caption or class> [seconds]  none has it any more
#   dv_await_shown | dv_await_hidden [seconds]       the main window's visibility
#   dv_await_settled [seconds]                       the main window's settle step has run
#   dv_screenshot <file> [caption or class]          the window (the main one by
#                                                    default) painted, then the screen saved
# Limits default to DV_WAIT_SECONDS (20).

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

dv_wait_seconds=${DV_WAIT_SECONDS:-20}

dv_now_us() { echo "${EPOCHREALTIME/./}"; }

# Polls every tenth of a second until the command succeeds.
dv_await() {  # seconds, what, command...
  local seconds=$1 what=$2
  shift 2
  local end=$(($(dv_now_us) + seconds * 1000000))
  until "$@" >/dev/null 2>&1; do
    if [ "$(dv_now_us)" -ge "$end" ]; then
      echo "timed out after $seconds s waiting for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

dv_await_output() {  # seconds, text, command...
  local seconds=$1 text=$2 out=""
  shift 2
  local end=$(($(dv_now_us) + seconds * 1000000))
  while :; do
    out=$("$@" 2>/dev/null) || true
    if grep -qF -- "$text" <<<"$out"; then
      printf '%s\n' "$out"
      return 0
    fi
    if [ "$(dv_now_us)" -ge "$end" ]; then
      echo "timed out after $seconds s waiting for \"$text\" from: $*; it last gave:" >&2
      printf '%s\n' "$out" >&2
      return 1
    fi
    sleep 0.1
  done
}

dv_await_file() {  # path, seconds
  dv_await "${2:-$dv_wait_seconds}" "the file $1" test -e "$1"
}

dv_file_holds() { [ -f "$1" ] && grep -qF -- "$2" "$1"; }
dv_await_file_text() {  # path, text, seconds
  dv_await "${3:-$dv_wait_seconds}" "the file $1 to hold \"$2\"" dv_file_holds "$1" "$2"
}

dv_process_ended() { ! kill -0 "$1" 2>/dev/null; }
dv_await_end() {  # pid, seconds
  dv_await "${2:-$dv_wait_seconds}" "process $1 to end" dv_process_ended "$1"
}

# The driver waits on its own, so one Wine process serves the whole wait.
dv_driver_wait() {  # seconds, command, arguments...
  local seconds=$1 out rc=0
  shift
  out=$(timeout $((seconds + 60)) wine "${DV_TOOL:?DV_TOOL must name dv_sendmsg.exe}" "$@" \
    2>/dev/null) || rc=$?
  out=${out//$'\r'/}
  [ "$rc" = 0 ] && return 0
  echo "${out:-timed out after $seconds s: dv_sendmsg $*}" >&2
  return 1
}
dv_await_window() {  # caption or class, seconds
  local seconds=${2:-$dv_wait_seconds}
  dv_driver_wait "$seconds" window "$1" "$seconds"
}
dv_await_no_window() {  # caption or class, seconds
  local seconds=${2:-$dv_wait_seconds}
  dv_driver_wait "$seconds" nowindow "$1" "$seconds"
}

dv_main_visible() { timeout 60 wine "$DV_TOOL" visible >/dev/null 2>&1; }
dv_main_hidden() {
  local rc=0
  timeout 60 wine "$DV_TOOL" visible >/dev/null 2>&1 || rc=$?
  [ "$rc" = 1 ]
}
dv_await_shown() { dv_await "${1:-$dv_wait_seconds}" "the main window to be shown" dv_main_visible; }
dv_await_hidden() { dv_await "${1:-$dv_wait_seconds}" "the main window to be hidden" dv_main_hidden; }

# Until the settle step the main window is of (about) zero size; it is at
# least 300 by 300 afterwards.
dv_main_settled() {
  local w h
  IFS=, read -r _ _ w h < <(timeout 60 wine "$DV_TOOL" placement 2>/dev/null | tr -d '\r' |
    sed -n 's/^rect=//p')
  [ "${w:-0}" -ge 300 ] && [ "${h:-0}" -ge 300 ]
}
dv_await_settled() { dv_await "${1:-$dv_wait_seconds}" "the main window to settle" dv_main_settled; }

dv_screenshot() {  # file, caption or class
  local seconds=$dv_wait_seconds
  dv_driver_wait "$seconds" painted "${2:-}" "$seconds" || return 1
  import -window root "$1"
}
