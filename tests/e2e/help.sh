#!/usr/bin/env bash
# Help and tips: F1 opens "Dirvane 1 Help.CHM" and "&Tips and Tricks" opens
# "Dirvane 1 Tips.CHM", each in the HTML Help viewer at its table of
# contents; the viewers go when Dirvane ends. A Dirvane without the files
# beside it says so instead. Screenshots of both viewers.
source "$(dirname "$0")/e2e_lib.bash"
shots=${DV_SCREENSHOTS:-$(cd "$(dirname "$DV_EXE")/../.." && pwd)/screenshots}
mkdir -p "$shots"
program_dir=$(dirname "$DV_EXE")
for f in "Dirvane 1 Help.CHM" "Dirvane 1 Tips.CHM"; do
  [ -f "$program_dir/$f" ] || fail "not built beside the program: $f"
done
wm_command=273
tips_command=40015  # kCmdTips, the Help menu's "&Tips and Tricks" (main_commands.h)

# Prints the viewer's contents as one line of titles joined by "|".
contents_of() { dv_tool windowtree "$1" | sed -n 's/^item=//p' | tr '\n' '|'; }

dv_no_welcome
dv_start_settled
dv_tool show >/dev/null
dv_await_shown || fail "1125 did not show the window"

dv_tool treekey f1 >/dev/null || fail "no Disk Tree for F1"
dv_await_window "Dirvane Help" || fail "F1 opened no help viewer: $(dv_tool msgbox)"
help=$(contents_of "Dirvane Help")
for title in "Welcome to Dirvane" "Cataloging a drive" "Finding a folder" "Drive and type filters" \
  "Favorites" "Recent folders and documents" "Exporting lists" "Options" "The Explorer extension"; do
  grep -qF "|$title|" <<<"|$help" || fail "the help contents lack \"$title\": $help"
done
dv_screenshot "$shots/help_viewer.png" "Dirvane Help" || fail "no screenshot of the help"

dv_tool postw $wm_command $tips_command 0 >/dev/null || fail "could not choose Tips and Tricks"
dv_await_window "Dirvane Tips and Tricks" || fail "no tips viewer: $(dv_tool msgbox)"
tips=$(contents_of "Dirvane Tips and Tricks")
[ "$(tr -cd '|' <<<"$tips" | wc -c)" -ge 8 ] || fail "the tips contents: $tips"
grep -qF "Whole words|" <<<"$tips" || fail "the tips contents lack \"Whole words\": $tips"
dv_screenshot "$shots/tips_viewer.png" "Dirvane Tips and Tricks" || fail "no screenshot of the tips"

dv_stop
dv_await_no_window "Dirvane Help" 10 || fail "the help viewer outlived Dirvane"
dv_await_no_window "Dirvane Tips and Tricks" 10 || fail "the tips viewer outlived Dirvane"

# The same program without its help files beside it.
mkdir -p "$dv_tmp/bare"
cp "$DV_EXE" "$dv_tmp/bare/Dirvane.exe"
DV_EXE="$dv_tmp/bare/Dirvane.exe"
dv_start_settled
dv_tool show >/dev/null
dv_await_shown || fail "the copy was not shown"
expect_message() {  # text
  local box
  box=$(dv_await_output 20 "text=$1" dv_tool msgbox) || fail "no message \"$1\": $(dv_tool msgbox)"
  dv_tool press OK >/dev/null || fail "no OK in the message \"$1\""
}
dv_tool treekey f1 >/dev/null || fail "no Disk Tree for F1"
expect_message "Sorry, could not find Dirvane Help file !"
dv_tool postw $wm_command $tips_command 0 >/dev/null
expect_message "Sorry, could not find Dirvane Tips and Tricks file !"
dv_main_visible || fail "a missing file's message hid the window"
dv_stop
echo "help: ok"
