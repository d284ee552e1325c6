#!/usr/bin/env bash
# A person's first catalog: no catalogs yet, so the Disk Tree shows its
# placeholder; the drive catalog dialog opened from the menu by keyboard,
# the test drive ticked with the space bar, OK; the progress window; the
# Disk Tree and a search show the folders and the catalog file has its
# name. Then one folder refreshed from the Disk Tree, and the remove mode:
# the drive's file and the stale file of a stick that is not plugged in
# (which shares the drive's serial number, yet is never bound to it), both
# removed, and the placeholder back. Screenshots of both modes and the drive
# info panel.
source "$(dirname "$0")/e2e_lib.bash"
source "$(dirname "$0")/wine_drive.bash"

shots=${DV_SCREENSHOTS:-$(cd "$(dirname "$DV_EXE")/../.." && pwd)/screenshots}
mkdir -p "$shots"

drive_dir=$(mktemp -d /tmp/dv_first_run.XXXXXX)
trap 'dv_unmap_drive; rm -rf "$drive_dir"; dv_cleanup' EXIT
for f in "Projects/Alpha Project/Docs" "Projects/beta" "Music/Projections" "Archive/Old projects"; do
  mkdir -p "$drive_dir/$f"
done
dv_map_drive "$drive_dir" DVFIRST 1A2B3C4D "$DV_TOOL" || fail "the test drive did not appear"
L=$(echo "$dv_drive_letter" | tr a-z A-Z)
row="[$L:] - DVFIRST"
catalog="$COMMON_DIR/DV_FIX[DVFIRST][1A2B3C4D].XML"
stick="$COMMON_DIR/DV_REM[OLDSTICK][1A2B3C4D].XML"
mkdir -p "$COMMON_DIR" "$USER_DIR"
cat > "$USER_DIR/DV_Options.XML" <<'XML'
<?xml version="1.0"?>
<DirvaneData SchemaVersion="1.0">
  <Options CatName="General">
    <Item RunOnWindowsStart="False"/>
    <Item ShowWelcomeWindow="False"/>
  </Options>
</DirvaneData>
XML

dv_start_settled
dv_tool show >/dev/null
dv_await_shown || fail "the window did not come up"
first=$(dv_tool disktree)
echo "$first" | grep -q '^first=No drive catalog found' || fail "no placeholder at first: $first"

# Catalog > Add/Refresh drive catalog... by keyboard.
dv_tool menukeys c a >/dev/null || fail "the Catalog menu did not open"
dv_await_window "Add/Refresh drive Catalog" || fail "the add dialog did not open"
dialog=$(dv_tool catdialog)
echo "$dialog"
for want in "bar=  Available drives: " "item=Catalog database" "item=  Fixed drives" \
  "item=    [ ] $row" "item=  Network drives" "item=  Removable drives" \
  "status=Total folders cataloged : "; do
  grep -qF -- "$want" <<<"$dialog" || fail "the add dialog lacks \"$want\""
done

# The drive info panel: shown by the arrow, filled for the selected drive.
dv_tool catselect "$row" >/dev/null || fail "no row $row: $(dv_tool catdialog)"
dv_tool catarrow >/dev/null || fail "no arrow for the drive info"
dialog=$(dv_tool catdialog)
for want in "info=Drive Letter: $L" "info=Drive Name: DVFIRST" "info=Drive Type: Fixed Drive" \
  "info=Drive Serial: 1A2B3C4D" "info=Drive Cataloged: No" "button=Check (disabled)"; do
  grep -qF -- "$want" <<<"$dialog" || fail "the drive info lacks \"$want\": $dialog"
done
# A group row names no drive: the panel keeps the drive's fields.
dv_tool catselect "Fixed drives" >/dev/null || fail "no group row: $(dv_tool catdialog)"
dv_tool catdialog | grep -qF "info=Drive Letter: $L" || fail "a group row changed the drive info"
dv_tool catselect "$row" >/dev/null || fail "no row $row: $(dv_tool catdialog)"
dv_screenshot "$shots/catalog_dialog_info.png" "Add/Refresh drive Catalog" ||
  fail "no screenshot of the drive info"

dv_tool cattick "$row" >/dev/null || fail "could not tick $row: $(dv_tool catdialog)"
dv_tool catdialog | grep -qF "item=    [x] $row" || fail "the space bar did not tick the drive"
dv_screenshot "$shots/catalog_dialog_add.png" "Add/Refresh drive Catalog" ||
  fail "no screenshot of the add mode"

dv_tool catkey return >/dev/null
dv_await_file "$catalog" 60 || fail "the catalog file was not written"
dv_await_no_window "Add/Refresh drive Catalog" || fail "the dialog stayed open after OK"
dv_tool ready >/dev/null
first=$(dv_tool disktree)
echo "$first" | grep -qF "first=$row" || fail "the Disk Tree does not show the drive: $first"
for f in "Alpha Project" "Old projects" "Projections" "beta"; do
  grep -qF "\"$f\"" "$catalog" || fail "the catalog lacks $f"
done
dv_tool type "proj" >/dev/null
rows=$(dv_tool rows)
echo "$rows" | grep -qF "row=$L:\\Projects\\Alpha Project" || fail "the search does not find the folders: $rows"

# A folder made since, caught by refreshing its parent from the Disk Tree.
mkdir -p "$drive_dir/Music/Jazz"
for _ in 1 2 3 4; do dv_tool key back >/dev/null; done
dv_tool type "music" >/dev/null
dv_tool tree | grep -q 'selected=Music' || fail "Music is not selected: $(dv_tool tree)"
dv_tool treekey ctrl+r >/dev/null
dv_await_file_text "$catalog" '"Jazz"' 30 || fail "the refresh did not catalog the new folder"
for _ in 1 2 3 4 5; do dv_tool key back >/dev/null; done
dv_tool type "jazz" >/dev/null
dv_tool rows | grep -qF "row=$L:\\Music\\Jazz" || fail "the search does not find the refreshed folder: $(dv_tool rows)"

# Remove mode: the drive's file and the stick's, which only shares the serial number.
cp "$catalog" "$stick"
dv_tool menukeys c r >/dev/null || fail "the Catalog menu did not open"
dv_await_window "Remove drive Catalog" || fail "the remove dialog did not open"
dialog=$(dv_tool catdialog)
echo "$dialog"
for want in "bar=  Catalogued drives: " "item=    [ ] $row" "item=  Removable drives" \
  "item=    [ ] OLDSTICK"; do
  grep -qF -- "$want" <<<"$dialog" || fail "the remove dialog lacks \"$want\""
done
grep -q "^bar=  Advanced Drive Info" <<<"$dialog" && fail "the remove mode shows the drive info bar"
dv_screenshot "$shots/catalog_dialog_remove.png" "Remove drive Catalog" ||
  fail "no screenshot of the remove mode"

# The stick's file alone first: the drive keeps its catalog.
dv_tool cattick "OLDSTICK" >/dev/null
dv_tool catkey return >/dev/null
dv_await_no_window "Remove drive Catalog" || fail "the dialog stayed open after OK"
dv_await 20 "the stick's file to go" test ! -e "$stick" || fail "the stick's file is still there"
[ -f "$catalog" ] || fail "removing the stick's file took the drive's catalog"
dv_tool disktree | grep -qF "first=$row" || fail "the drive left the Disk Tree"

dv_tool menukeys c r >/dev/null || fail "the Catalog menu did not open"
dv_await_window "Remove drive Catalog" || fail "the remove dialog did not open again"
dv_tool cattick "$row" >/dev/null
dv_tool catkey return >/dev/null
dv_await 20 "the catalog file to go" test ! -e "$catalog" || fail "the catalog file is still there"
dv_await_output 20 "first=No drive catalog found" dv_tool disktree >/dev/null ||
  fail "the placeholder did not come back: $(dv_tool disktree)"

dv_stop
echo "first run: ok"
