#!/usr/bin/env bash
# "/a:" starts and WM_COPYDATA records, good and malformed, reach the running
# instance as they should; it survives every one of them.
source "$(dirname "$0")/e2e_lib.bash"

# A first start with /a: starts normally and adds nothing.
dv_start_settled '/a:C:\First'

second() { [ "$(dv_second "$@")" = 0 ] || fail "second start $* did not end with 0"; }
second '/a:C:\Data'
second '/a:'                    # an empty path: nothing happens
second '/A:C:\Capital'          # the prefix is case-sensitive: a show request
second '/a:C:\My' 'Folder'      # two arguments (an unquoted blank): a show request
second '/a:C:\Quoted Folder'    # one argument holding a blank

# Records sent straight to the window, as other programs might.
expect_sent() { [ "$(dv_tool copydata "$@")" = "sent=1 result=1" ] || fail "copydata $*"; }
expect_sent 0 nonul 'C:\No Terminator'
expect_sent 0 inner 'C:\Before NUL'
expect_sent 7 nul 'C:\Wrong Type'
expect_sent 0 big
expect_sent 0 empty
expect_sent 0 nul '   '
expect_sent 0 nul 'C:\Last'
dv_await_file_text "$HANDOVER_LOG" '[C:\Last]' || fail "the last record was not handed over"

expected=$'[C:\\Data]\r\n[C:\\Quoted Folder]\r\n[C:\\No Terminator]\r\n[C:\\Before NUL]\r\n[C:\\Last]\r\n'
actual=$(cat "$HANDOVER_LOG" 2>/dev/null; echo x)
actual=${actual%x}
if [ "$actual" != "$expected" ]; then
  echo "expected:"; printf '%s' "$expected" | cat -A
  echo "got:"; printf '%s' "$actual" | cat -A
  fail "the handed-over paths differ"
fi
[ "$(dv_tool_rc wait 1)" = 0 ] || fail "Dirvane did not survive the records"
dv_stop
echo "hand-over: ok"
