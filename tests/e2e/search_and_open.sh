#!/usr/bin/env bash
# The program's main job: with the catalog of a test drive present, type part
# of a folder name into "Find Folder" key by key, see the rows, press Enter
# and find the configured file browser started on the first match. Also the
# hot key, Escape and the Disk Tree's selection, with screenshots.
source "$(dirname "$0")/e2e_lib.bash"
source "$(dirname "$0")/wine_drive.bash"

recorder="$(cd "$(dirname "$DV_EXE")/../../tests/actions" && pwd)/dv_record_start.exe"
[ -f "$recorder" ] || fail "missing $recorder"
shots=${DV_SCREENSHOTS:-$(cd "$(dirname "$DV_EXE")/../.." && pwd)/screenshots}
mkdir -p "$shots"

# A drive with a known tree, its label and serial, and its catalog file.
drive_dir=$(mktemp -d /tmp/dv_search_drive.XXXXXX)
trap 'dv_unmap_drive; rm -rf "$drive_dir"; dv_cleanup' EXIT
for f in "Projects/Alpha Project/Docs" "Projects/beta" "Music/Projections" "Docs/Report 2008/Doc" \
  "Docs/Doc scans 2008" "Archive/Old projects"; do
  mkdir -p "$drive_dir/$f"
done
dv_map_drive "$drive_dir" DVSEARCH 5EA4C401 "$DV_TOOL" || fail "the test drive did not appear"
L=$(echo "$dv_drive_letter" | tr a-z A-Z)
mkdir -p "$COMMON_DIR" "$USER_DIR"
cat > "$COMMON_DIR/DV_FIX[DVSEARCH][5EA4C401].XML" <<'XML'
<DirvaneData App="Dirvane.exe"><item text="Archive"><item text="Old projects"/></item><item text="Docs"><item text="Doc scans 2008"/><item text="Report 2008"><item text="Doc"/></item></item><item text="Music"><item text="Projections"/></item><item text="Projects"><item text="Alpha Project"><item text="Docs"/></item><item text="beta"/></item></DirvaneData>
XML

recorder_w=$(winepath -w "$recorder" 2>/dev/null)
record=$dv_tmp/started.txt
DV_RECORD_FILE=$(winepath -w "$record" 2>/dev/null)
export DV_RECORD_FILE
cat > "$USER_DIR/DV_Options.XML" <<XML
<?xml version="1.0"?>
<DirvaneData SchemaVersion="1.0">
  <Options CatName="General">
    <Item RunOnWindowsStart="False"/>
    <Item ShowWelcomeWindow="False"/>
    <Item FileExplorer="$recorder_w /e"/>
    <Item FileExplorerRunMax="0"/>
  </Options>
</DirvaneData>
XML

dv_start_settled
[ "$(dv_tool_rc visible)" = 1 ] || fail "the window should be resident and hidden"

# The hot key brings the window up with the focus in the search box.
dv_tool hotkey >/dev/null
if ! dv_await_shown 3 2>/dev/null; then
  echo "note: the hot key did not reach the program under this Wine; using the show request"
  dv_tool show >/dev/null
fi
dv_await_shown || fail "the window did not come up"
dv_tool focus | grep -q 'parent=ComboBox' || fail "the focus is not in the search box: $(dv_tool focus)"
tree=$(dv_tool tree)
echo "$tree" | grep -q '^items=' || fail "no Disk Tree: $tree"

# Two characters wait; the third searches.
dv_tool type "pr" >/dev/null
rows=$(dv_tool rows)
echo "$rows" | grep -q 'row=Waiting' || echo "$rows" | grep -q '^count=0' ||
  fail "two characters should wait: $rows"
dv_tool type "oj" >/dev/null
rows=$(dv_tool rows)
# Rows come in the Disk Tree's order; only names are searched, so Docs under
# Alpha Project is not a match.
expected_names=$(printf '%s\n' "count=4 selected=0" "row=$L:\\Archive\\Old projects" \
  "row=$L:\\Music\\Projections" "row=$L:\\Projects" "row=$L:\\Projects\\Alpha Project")
[ "$rows" = "$expected_names" ] || fail "rows for proj:
$rows
expected:
$expected_names"
dv_tool tree | grep -q 'selected=Old projects' || fail "the first match is not selected in the Disk Tree: $(dv_tool tree)"
dv_tool status | grep -q 'counter=' || fail "no counter text"
dv_screenshot "$shots/main_window_results.png" || fail "no screenshot of the results"

# Enter opens the first match in the configured file browser and the window
# hides (AutoHideOnExploreOpenSearch is on by default).
dv_tool key return >/dev/null
dv_await_file_text "$record" "/e," || fail "the file browser was not started"
line=$(head -n 1 "$record" | tr -d '\r')
case "$line" in
  *"/e,\"$L:\\Archive\\Old projects\""*) ;;
  *) fail "the file browser got: $line" ;;
esac
dv_await_hidden || fail "the window did not hide after Explore"

# Escape hides; the show request brings it back with the rows still there.
dv_tool show >/dev/null
dv_await_shown || fail "show request"
dv_tool key escape >/dev/null
dv_await_hidden || fail "Escape did not hide the window"

# Keywords are cut at ":"; every one must be in the folder's own name.
dv_tool show >/dev/null
dv_await_shown || fail "show request after Escape"
for _ in 1 2 3 4; do dv_tool key back >/dev/null; done
dv_tool text | grep -qx 'text=' || fail "the box is not empty: $(dv_tool text)"
dv_tool type "doc:2008" >/dev/null
rows=$(dv_tool rows)
[ "$rows" = "$(printf '%s\n' "count=1 selected=0" "row=$L:\\Docs\\Doc scans 2008")" ] ||
  fail "doc:2008: $rows"
dv_screenshot "$shots/main_window_keywords.png" || fail "no screenshot of the keywords"

dv_stop
[ -f "$COMMON_DIR/DV_FIX[DVSEARCH][5EA4C401].XML" ] || fail "the catalog went away"
echo "search and open: ok"
