#!/usr/bin/env bash
# The export wizard by keyboard: the Tools menu, step 1's and step 2's
# initial states, both report formats written into a folder that then opens
# in the (recording) file browser, the overwrite question and a folder that
# cannot be written. Screenshots of both steps.
source "$(dirname "$0")/e2e_lib.bash"
source "$(dirname "$0")/wine_drive.bash"

recorder="$(cd "$(dirname "$DV_EXE")/../../tests/actions" && pwd)/dv_record_start.exe"
[ -f "$recorder" ] || fail "missing $recorder"
shots=${DV_SCREENSHOTS:-$(cd "$(dirname "$DV_EXE")/../.." && pwd)/screenshots}
mkdir -p "$shots"
win() { winepath -w "$1" 2>/dev/null; }

out="$dv_tmp/out"
locked="$dv_tmp/locked"
drive_dir=$(mktemp -d /tmp/dv_export_drive.XXXXXX)
trap 'chattr -i "$locked" 2>/dev/null || true; dv_unmap_drive; rm -rf "$drive_dir"; dv_cleanup' EXIT
mkdir -p "$out" "$locked"

# Search results with a semicolon and a quote in their names.
mkdir -p "$drive_dir/Reports;2026" "$drive_dir/Old \"Reports\""
dv_map_drive "$drive_dir" DVEXPORT 0E0E0E01 "$DV_TOOL" || fail "the test drive did not appear"
L=$(echo "$dv_drive_letter" | tr a-z A-Z)
mkdir -p "$COMMON_DIR" "$USER_DIR"
cat > "$COMMON_DIR/DV_FIX[DVEXPORT][0E0E0E01].XML" <<'XML'
<DirvaneData App="Dirvane.exe"><item text="Old &quot;Reports&quot;"/><item text="Reports;2026"/></DirvaneData>
XML

# Two favorites (one with a semicolon) and a recent folder and document.
recent="$dv_tmp/recent"
targets="$dv_tmp/targets"
mkdir -p "$recent" "$targets/Budget;Q1"
echo text >"$targets/Letter.txt"
[ "$(dv_tool_rc shortcut "$(win "$recent")\\Budget;Q1.lnk" "$(win "$targets/Budget;Q1")")" = 0 ] ||
  fail "could not make the folder shortcut"
[ "$(dv_tool_rc shortcut "$(win "$recent")\\Letter.txt.lnk" "$(win "$targets/Letter.txt")")" = 0 ] ||
  fail "could not make the document shortcut"
DIRVANE_TEST_RECENT=$(win "$recent")
export DIRVANE_TEST_RECENT
cat > "$FAVORITES_FILE" <<'XML'
<DirvaneData app="Dirvane.exe"><item text="Favorites"/><item text="C:\Plain"/><item text="C:\Semi;colon"/></DirvaneData>
XML

record=$dv_tmp/started.txt
DV_RECORD_FILE=$(win "$record")
export DV_RECORD_FILE
cat > "$USER_DIR/DV_Options.XML" <<XML
<?xml version="1.0"?>
<DirvaneData SchemaVersion="1.0">
  <Options CatName="General">
    <Item RunOnWindowsStart="False"/>
    <Item ShowWelcomeWindow="False"/>
    <Item FileExplorer="$(win "$recorder") /e"/>
    <Item FileExplorerRunMax="0"/>
  </Options>
</DirvaneData>
XML

step1="Dirvane Export Utility - Step 1 of 2"
step2="Dirvane Export Utility - Step 2 of 2"
control() {  # window, caption: the control's line
  dv_tool controls "$1" | grep -F "|$2|" | head -n 1
}
expect_control() {  # window, caption, state...
  local line
  line=$(control "$1" "$2")
  shift 2
  for state in "$@"; do
    case "$line" in *"|$state"*) ;; *) fail "control line '$line' is not $state" ;; esac
  done
}
open_wizard_by_menu() {
  # Alt, over File and Catalog to Tools, down opens it on its first item.
  dv_tool keys main alt right right down return >/dev/null
  dv_await_window "$step1" || fail "step 1 did not open from the Tools menu"
}

dv_start_settled
dv_tool show >/dev/null
dv_await_shown || fail "the window did not come up"

# Without results the Find Folder box is unchecked and disabled.
open_wizard_by_menu
expect_control "$step1" "Find Folder search results" unchecked disabled
for box in "Favorite Folders" "Recent Documents" "Recent Folders"; do
  expect_control "$step1" "$box" checked enabled
done
expect_control "$step1" "Show Path Only" checked enabled
dv_tool keys "$step1" escape >/dev/null
dv_await_no_window "$step1" || fail "Escape did not close step 1"

# With results every box starts checked.
dv_tool type "rep" >/dev/null
rows=$(dv_tool rows)
echo "$rows" | grep -q '^count=2' || fail "no results for rep: $rows"
open_wizard_by_menu
expect_control "$step1" "Find Folder search results" checked enabled
dv_screenshot "$shots/export_step1.png" "$step1" || fail "no screenshot of step 1"

# Unchecking both recent lists greys the dates choice; none at all asks for
# one. The keyboard goes forward only: Tab, Space, arrows, Enter.
dv_tool keys "$step1" tab tab space tab space >/dev/null
expect_control "$step1" "Show Path Only" disabled
expect_control "$step1" "Recent Folders" unchecked focus
# The disabled dates choice is passed over: Continue, Cancel, Find Folder.
dv_tool keys "$step1" tab tab tab space tab space return >/dev/null
dv_await_window "#32770" || fail "no message without any item"
dv_tool msgbox | grep -q "Please, select at least one item to export." ||
  fail "message without items: $(dv_tool msgbox)"
dv_tool press OK >/dev/null
dv_await_no_window "#32770" || fail "the message stayed"
# Back to all four (the focus is where it was) and the dates.
expect_control "$step1" "Favorite Folders" unchecked focus
dv_tool keys "$step1" space tab space tab space tab down tab tab tab space return >/dev/null
dv_await_window "$step2" || fail "Continue did not open step 2"
dv_await_no_window "$step1" || fail "step 1 stayed in front of step 2"
expect_control "$step2" "Plain Text (*.txt) -  Notepad and other text readers." checked
expect_control "$step2" "Open destination folder after exporting." checked
expect_control "$step2" "Export" focus
dv_tool controls "$step2" | grep -q '^Edit|.*\\DVExport\.txt|' ||
  fail "no default file name: $(dv_tool controls "$step2")"
dv_screenshot "$shots/export_step2.png" "$step2" || fail "no screenshot of step 2"

# The table report: typed name with the other extension, the format picked
# by keyboard, Enter exports and the folder opens in the file browser.
dv_tool settext "$step2" "$(win "$out")\\report.txt" >/dev/null
# From Export: Cancel, then round to the format choice.
dv_tool keys "$step2" tab tab down return >/dev/null
dv_await_file "$out/report.csv" 20 || fail "no table report: $(ls "$out")"
[ -f "$out/report.txt" ] && fail "the text name was kept"
dv_await_file_text "$record" "/e," || fail "the file browser was not started"
grep -qF "$(win "$out")" "$record" || fail "the browser got: $(cat "$record")"
dv_await_no_window "$step2" || fail "step 2 stayed open after exporting"
csv=$(tr -d '\r' <"$out/report.csv")
for line in "Dirvane Export Utility;;;;;;" "Total Items: 2" "\"$L:\\Reports;2026\";;;;;;" \
  "\"$L:\\Old \"\"Reports\"\"\";;;;;;" "\"C:\\Semi;colon\";;;;;;" "Recent Folders;;;;;;" \
  "End of Report;;;;;;"; do
  grep -qxF -- "$line" <<<"$csv" || fail "the table report lacks: $line"
done
# With dates chosen, each recent row carries its date and time columns.
grep -qE 'Budget;Q1";;;;;;[^;]+;[^;]+$' <<<"$csv" || fail "the recent folder row: $(grep Budget <<<"$csv")"
grep -q "^Letter\|Letter.txt\";;;;;;\|Letter.txt;;;;;;" <<<"$csv" || fail "no recent document row"
[ "$(grep -c $'\r$' "$out/report.csv")" = "$(wc -l <"$out/report.csv")" ] ||
  fail "a line does not end with CR LF"

# The text report into the same folder, twice: No keeps the file, Yes
# replaces it.
export_text() {  # file name
  open_wizard_by_menu
  dv_tool keys "$step1" return >/dev/null
  dv_await_window "$step2" || fail "no step 2"
  dv_tool settext "$step2" "$(win "$out")\\$1" >/dev/null
  dv_tool keys "$step2" return >/dev/null
}
export_text notes
dv_await_file "$out/notes.txt" 20 || fail "no text report: $(ls "$out")"
grep -q $'^Find Folder search results.\r$' "$out/notes.txt" || fail "no Find Folder section"
grep -qF "$L:\\Reports;2026" "$out/notes.txt" || fail "the text report lacks a result"
echo "older" >"$out/notes.txt"
export_text notes.txt
dv_await_window "#32770" || fail "no overwrite question"
dv_tool msgbox | grep -qF "Overwrite existing file: 'notes.txt' ?" ||
  fail "overwrite question: $(dv_tool msgbox)"
dv_tool press "&No" >/dev/null
dv_await_no_window "#32770" || fail "the question stayed"
[ "$(cat "$out/notes.txt")" = older ] || fail "No replaced the file"
dv_await_window "$step2" || fail "step 2 closed after No"
dv_tool keys "$step2" return >/dev/null
dv_await_window "#32770" || fail "no overwrite question the second time"
dv_tool press "&Yes" >/dev/null
dv_await_file_text "$out/notes.txt" "End of Report" || fail "Yes did not replace the file"
dv_await_no_window "$step2" || fail "step 2 stayed open"

# A folder that cannot be written to, holding an older report: the error
# names the causes, the older file is kept, nothing else appears, the
# wizard stays.
echo "kept" >"$locked/r.csv"
if chattr +i "$locked" 2>/dev/null; then
  open_wizard_by_menu
  dv_tool keys "$step1" return >/dev/null
  dv_await_window "$step2" || fail "no step 2"
  dv_tool settext "$step2" "$(win "$locked")\\r.csv" >/dev/null
  dv_tool keys "$step2" tab tab down return >/dev/null
  dv_await_window "#32770" || fail "no overwrite question in the locked folder"
  dv_tool press "&Yes" >/dev/null
  dv_await_output 20 "Could not create file: [$(win "$locked")\\r.csv]" dv_tool msgbox ||
    fail "no error for the locked folder"
  dv_tool msgbox | grep -qF "3. Insufficient access rights on target folder." ||
    fail "no causes listed: $(dv_tool msgbox)"
  dv_tool press OK >/dev/null
  dv_await_no_window "#32770" || fail "the error stayed"
  [ "$(cat "$locked/r.csv")" = kept ] || fail "the older report changed"
  [ "$(ls -A "$locked")" = r.csv ] || fail "the locked folder got files: $(ls -A "$locked")"
  dv_await_window "$step2" || fail "the wizard closed after the error"
  dv_tool keys "$step2" escape >/dev/null
  dv_await_no_window "$step2" || fail "Escape did not close step 2"
  chattr -i "$locked"
else
  echo "note: no immutable folders here; the unwritable folder is not tried" >&2
fi

dv_stop
echo "export: ok"
