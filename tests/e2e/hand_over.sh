#!/usr/bin/env bash
# "/a:" starts and WM_COPYDATA records, good and malformed, reach the running
# instance as they should and end in the favorites file; it survives every
# one of them.
source "$(dirname "$0")/e2e_lib.bash"

# A first start with /a: starts normally and adds nothing.
dv_start_settled '/a:C:\First'

second() { [ "$(dv_second "$@")" = 0 ] || fail "second start $* did not end with 0"; }
second '/a:C:\Data'
# Everything below arrives while the question about C:\Data is open: each
# sender is let go at once (a send waits 5 seconds at most), and the work
# waits its turn.
dv_await_output 20 'Cannot access path: [C:\Data]' dv_tool msgbox >/dev/null ||
  fail "no question for C:\Data: $(dv_tool msgbox)"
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
# Each path that was handed over asks about its missing folder, then
# confirms; they come one at a time, in the order they arrived.
for path in 'C:\Data' 'C:\Quoted Folder' 'C:\No Terminator' 'C:\Before NUL' 'C:\Last'; do
  dv_await_output 20 "Cannot access path: [$path]" dv_tool msgbox >/dev/null ||
    fail "no question for $path: $(dv_tool msgbox)"
  dv_tool press '&Yes' >/dev/null || fail "no Yes for $path"
  dv_await_output 20 "Path: $path" dv_tool msgbox >/dev/null || fail "no confirmation for $path"
  dv_tool press OK >/dev/null || fail "no OK for $path"
done
dv_await_file_text "$FAVORITES_FILE" 'C:\Last' || fail "the last record was not added"

# Saved in the tree's order, after the root.
expected=$(printf '%s\n' Favorites 'C:\Before NUL' 'C:\Data' 'C:\Last' 'C:\No Terminator' \
  'C:\Quoted Folder')
actual=$(grep -o 'text="[^"]*"' "$FAVORITES_FILE" | sed 's/^text="//; s/"$//')
[ "$actual" = "$expected" ] || fail "the favorites file holds:
$actual
expected:
$expected"
grep -q 'First' "$FAVORITES_FILE" && fail "a first start with /a: added a favorite"
[ "$(dv_tool_rc wait 1)" = 0 ] || fail "Dirvane did not survive the records"
dv_stop
echo "hand-over: ok"
