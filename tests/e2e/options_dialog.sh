#!/usr/bin/env bash
# The options dialog from the menu: each page, the tooltip delays, values changed and found in
# DV_Options.XML, a refused number keeps it open, Cancel changes nothing,
# and a hot key that another program holds leaves the old one working.
source "$(dirname "$0")/e2e_lib.bash"
shots=${DV_SCREENSHOTS:-$(cd "$(dirname "$DV_EXE")/../.." && pwd)/screenshots}
mkdir -p "$shots"
options="$USER_DIR/DV_Options.XML"
kCmdPreferences=40009
WM_COMMAND=273

open_options() {
  dv_tool postw $WM_COMMAND $kCmdPreferences 0 >/dev/null
  [ "$(dv_tool_rc options 20)" = 0 ] || fail "the options dialog did not open"
}
answer() {  # text, button
  dv_await_output 20 "$1" dv_tool msgbox >/dev/null || fail "no message box with: $1 ($(dv_tool msgbox))"
  dv_tool press "$2" >/dev/null || fail "no button $2 in the box with: $1"
}
click() { [ "$(dv_tool_rc optionsclick "$1")" = 0 ] || fail "no control $1"; }
set_field() { [ "$(dv_tool_rc optionsset "$1" "$2")" = 0 ] || fail "could not set $1 to $2"; }

# The program's own default file, then without the welcome window.
dv_start_settled
dv_await_file_text "$options" 'CatName="General"' || fail "no options file"
dv_stop
dv_no_welcome
dv_start_settled
dv_tool show >/dev/null
dv_await_shown || fail "the window did not come up"

# Every page, seen as a user sees it.
open_options
# Every tooltip of the program, the dialog's too, waits a quarter of a second
# and stays ten.
tips=$(dv_tool tooltips)
[ -n "$tips" ] || fail "no tooltips found"
! grep -v 'initial=250 shown=10000' <<<"$tips" || fail "tooltip delays: $tips"
pages=(general appearance catalog find_folder applications)
for i in 0 1 2 3 4; do
  [ "$(dv_tool_rc optionstab $i)" = 0 ] || fail "could not choose page $i"
  dv_screenshot "$shots/options_${pages[$i]}.png" 'Dirvane Options' ||
    fail "no screenshot of the ${pages[$i]} page"
done

# Another scheme chosen: the sample follows.
[ "$(dv_tool_rc optionstab 1)" = 0 ] || fail "could not go back to the Appearence page"
click orange
dv_screenshot "$shots/options_appearance_orange.png" 'Dirvane Options' ||
  fail "no screenshot of the orange sample"

# Switches enable their controls at once.
dv_tool optionsget historycount | grep -qx 'enabled=1' || fail "history count disabled at first"
click history
dv_tool optionsget historycount | grep -qx 'enabled=0' || fail "unchecking history left the count enabled"

# A number out of range keeps the dialog open with a warning.
set_field chars 9
click accept
answer 'Number of chars to start search must be between 2 and 6' OK
[ "$(dv_tool_rc options 0)" = 0 ] || fail "the dialog closed on a refused number"
grep -q 'SearchHistory="True"' "$options" || fail "a refused form was written"

# Accepted: the values are in the file at once.
set_field chars 5
click wizard
click ctrl
click alt
set_field key G
click accept
[ "$(dv_tool_rc optionsgone 20)" = 0 ] || fail "the dialog did not close on Accept: $(dv_tool msgbox)"
dv_await_file_text "$options" 'CharsToStartSearch="5"' || fail "CharsToStartSearch not saved"
for item in 'ColorScheme="2"' 'SearchHistory="False"' 'RecentDocsWizard="False"' 'HotKeyCtrl="True"' \
  'HotKeyAlt="True"' 'HotKeyVirtuaKeyCode="71"'; do
  grep -q "$item" "$options" || fail "$item not saved: $(cat "$options")"
done

# Cancel changes nothing, in memory or on disk.
open_options
dv_tool optionsget chars | grep -qx 'text=5' || fail "the dialog does not show the new value"
set_field maxresults 42
click cancel
[ "$(dv_tool_rc optionsgone 20)" = 0 ] || fail "Cancel did not close the dialog"
open_options
dv_tool optionsget maxresults | grep -qx 'text=1000' || fail "Cancel kept a value"

# A hot key that another program holds: the message, the dialog stays, the
# old combination is still the program's.
holder="$(dirname "$DV_TOOL")/hot_key_holder.exe"
timeout 120 wine "$holder" hold 6 70 >"$dv_tmp/holder.out" 2>&1 &   # Ctrl+Shift+F
holder_pid=$!
dv_await_file_text "$dv_tmp/holder.out" 'held' || fail "the helper could not take Ctrl+Shift+F"
click shift
click alt
set_field key F
click accept
answer 'Sorry, Hot Key  <CTRL> <SHIFT> <F>' OK
[ "$(dv_tool_rc options 0)" = 0 ] || fail "the dialog closed although the hot key is taken"
# Ctrl+Alt+G is still taken by Dirvane: the helper cannot have it.
rc=0; timeout 60 wine "$holder" try 3 71 >/dev/null 2>&1 || rc=$?
[ "$rc" = 1 ] || fail "the old hot key is no longer registered (helper: $rc)"
click cancel
kill "$holder_pid" 2>/dev/null || true
wait "$holder_pid" 2>/dev/null || true
grep -q 'HotKeyShift="False"' "$options" || fail "the refused hot key was written"
dv_stop
echo "options dialog: ok"
