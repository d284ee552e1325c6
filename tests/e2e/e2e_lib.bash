# Sourced by the end-to-end tests (scripts/test runs them inside the Wine
# environment of scripts/wine-env with DV_EXE set). Each test gets its own
# data folders in a temporary directory, handed to Dirvane through the test
# variables DIRVANE_TEST_COMMON_APPDATA and DIRVANE_TEST_APPDATA.
set -euo pipefail
: "${DV_EXE:?DV_EXE must name Dirvane.exe}"
DV_TOOL="$(cd "$(dirname "$DV_EXE")/../../tests/e2e" && pwd)/dv_sendmsg.exe"
source "$(dirname "${BASH_SOURCE[0]}")/waits.bash"

dv_tmp=$(mktemp -d /tmp/dv_e2e.XXXXXX)
mkdir -p "$dv_tmp/common" "$dv_tmp/user"
DIRVANE_TEST_COMMON_APPDATA=$(winepath -w "$dv_tmp/common" 2>/dev/null)
DIRVANE_TEST_APPDATA=$(winepath -w "$dv_tmp/user" 2>/dev/null)
export DIRVANE_TEST_COMMON_APPDATA DIRVANE_TEST_APPDATA
COMMON_DIR="$dv_tmp/common/Halvorn/Dirvane"
USER_DIR="$dv_tmp/user/Halvorn/Dirvane"
FAVORITES_FILE="$USER_DIR/DV_Favorites.XML"
dv_pid=""
DV_RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

dv_tool() { timeout 60 wine "$DV_TOOL" "$@" 2>/dev/null | tr -d '\r'; }
dv_tool_rc() {
  local rc=0
  timeout 60 wine "$DV_TOOL" "$@" >/dev/null 2>&1 || rc=$?
  echo "$rc"
}

# The welcome window opens at the first entry into the Disk Tree page while
# the option ShowWelcomeWindow is on (its default). Tests that do not look at
# it switch it off: in the options file they wrote, or in one holding only
# that key. A test that needs the program's own default file lets a first
# start make it and calls this afterwards.
dv_no_welcome() {
  local file="$USER_DIR/DV_Options.XML"
  if [ ! -f "$file" ]; then
    mkdir -p "$USER_DIR"
    printf '%s\n' '<?xml version="1.0"?>' '<DirvaneData SchemaVersion="1.0">' \
      '  <Options CatName="General"><Item ShowWelcomeWindow="False"/></Options>' \
      '</DirvaneData>' >"$file"
  elif grep -q 'ShowWelcomeWindow=' "$file"; then
    sed -i 's/ShowWelcomeWindow="[^"]*"/ShowWelcomeWindow="False"/' "$file"
  else
    sed -i 's|<Options CatName="General">|&<Item ShowWelcomeWindow="False"/>|' "$file"
  fi
  grep -q 'ShowWelcomeWindow="False"' "$file" || fail "could not switch the welcome window off"
}

# Starts the first instance and waits for its main window.
dv_start() {
  timeout 300 wine "$DV_EXE" "$@" >/dev/null 2>&1 &
  dv_pid=$!
  [ "$(dv_tool_rc wait 30)" = 0 ] || fail "the main window did not appear"
  # The window exists before its start-up sequence has run.
  [ "$(dv_tool_rc ready)" = 0 ] || fail "the main window does not take messages"
}

# Starts the first instance and waits until its settle step has run.
dv_start_settled() {
  dv_start "$@"
  dv_await_settled || fail "the main window did not settle: $(dv_tool placement)"
}

# Runs a second instance to its end; prints its exit code.
dv_second() {
  local rc=0
  timeout 60 wine "$DV_EXE" "$@" >/dev/null 2>&1 || rc=$?
  echo "$rc"
}

# Waits for the first instance to end and checks that it ended with code 0.
dv_wait_end() {
  dv_await_end "$dv_pid" 30 || fail "Dirvane did not end"
  local rc=0
  wait "$dv_pid" || rc=$?
  dv_pid=""
  [ "$rc" = 0 ] || fail "Dirvane ended with code $rc"
  [ "$(dv_tool_rc gone 10)" = 0 ] || fail "the main window is still there"
}

# Asks the first instance to exit and checks that it ended with code 0.
dv_stop() {
  dv_tool exit >/dev/null
  dv_wait_end
}

# Dirvane writes its run-at-log-on value, and Wine's start-up runs it: an
# instance started that way (without the test folders) is ended first, and
# the value goes at the end.
dv_end_strays() {
  local i
  for i in $(seq 1 5); do
    [ "$(dv_tool_rc wait 0)" = 0 ] || return 0
    dv_tool exit >/dev/null || true
    [ "$(dv_tool_rc gone 10)" = 0 ] && return 0
  done
  fail "a Dirvane started elsewhere does not end"
}

dv_cleanup() {
  if [ -n "$dv_pid" ] && kill -0 "$dv_pid" 2>/dev/null; then
    timeout 30 wine "$DV_TOOL" exit >/dev/null 2>&1 || true
    dv_await_end "$dv_pid" 10 2>/dev/null || kill "$dv_pid" 2>/dev/null || true
  fi
  timeout 30 wine reg delete "$DV_RUN_KEY" /v Dirvane /f >/dev/null 2>&1 || true
  rm -rf "$dv_tmp"
}
trap dv_cleanup EXIT
dv_end_strays
