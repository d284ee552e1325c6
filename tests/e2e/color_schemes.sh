#!/usr/bin/env bash
# The colour schemes: the quick change of the menu applies each of the four
# schemes to the main window at once (its lists, its check mark, a pixel of
# its background; a screenshot of each), the options file written at exit
# holds ColorScheme, a secondary window opened before a change takes the new
# scheme at its next activation, the options dialog's Accept applies its
# scheme, and ColorScheme 7 in the file shows Blue.
source "$(dirname "$0")/e2e_lib.bash"
shots=${DV_SCREENSHOTS:-$(cd "$(dirname "$DV_EXE")/../.." && pwd)/screenshots}
mkdir -p "$shots"
options="$USER_DIR/DV_Options.XML"
WM_COMMAND=273
kCmdAddCatalog=40004
kCmdPreferences=40009
declare -A command=([blue]=40010 [orange]=40011 [green]=40012 [silver]=40013)
declare -A option=([blue]=1 [orange]=2 [green]=3 [silver]=4)
# The window background (lists, trees, panels) and the label colour.
declare -A window=([blue]=A6CAF0 [orange]=FDD79D [green]=CCE3CC [silver]=FFFFFF)
declare -A label=([blue]=000080 [orange]=000080 [green]=000080 [silver]=000000)
catalog_dialog="Add/Refresh drive Catalog"

quick_change() {  # scheme
  dv_tool postw $WM_COMMAND "${command[$1]}" 0 >/dev/null || fail "could not post the $1 command"
  dv_tool drain >/dev/null || fail "the main window did not take the $1 command"
}

# The pixel of a screenshot at x,y as RRGGBB.
pixel() {  # file, x, y
  convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# Every list and tree of the main window in the scheme, its menu item checked,
# and the Find Folder panel's background on the screen.
expect_main() {  # scheme, screenshot
  local scheme=$1 shot=$2 colours want left top
  colours=$(dv_tool colours)
  for want in "results=${window[$scheme]}" "resultstext=${label[$scheme]}" \
    "drives=${window[$scheme]}" "drivestext=${label[$scheme]}" \
    "disktree=${window[$scheme]}" "disktreetext=${label[$scheme]}" \
    "favorites=${window[$scheme]}" "favoritestext=${label[$scheme]}" \
    "recent=${window[$scheme]}"; do
    grep -qx -- "$want" <<<"$colours" || fail "$scheme: $want expected, the main window shows: $colours"
  done
  # The check mark, where the menus can be read from here (not under Wine;
  # the Windows tests check it).
  grep -qx -e "checked=$scheme" -e "checked=unreadable" <<<"$colours" ||
    fail "$scheme: the menu's check mark is elsewhere: $colours"
  dv_screenshot "$shot" || fail "no screenshot of the main window in $scheme"
  IFS=, read -r left top _ _ < <(sed -n 's/^panelrect=//p' <<<"$colours")
  want=$(pixel "$shot" $((left + 3)) $((top + 3)))
  [ "$want" = "${window[$scheme]}" ] ||
    fail "$scheme: the Find Folder panel shows #$want on the screen, not #${window[$scheme]}"
}

dv_start_settled
dv_await_file_text "$options" 'CatName="General"' || fail "no options file"
dv_tool show >/dev/null
dv_await_shown || fail "the window did not come up"
dv_tool place 100 40 760 680 >/dev/null
dv_tool drain >/dev/null

# Start-up: the scheme the options name, Blue by default.
expect_main blue "$shots/scheme_start_blue.png"

# The quick change, each scheme once; Blue first, the scheme already in
# force (applied again all the same).
for scheme in blue silver green orange; do
  quick_change $scheme
  expect_main $scheme "$shots/scheme_$scheme.png"
done

# The toolbar's "Color Scheme Quick Change" drops the same four down; the
# third is Green.
kCmdColorSchemeButton=40018
[ "$(dv_tool_rc toolbarpress $kCmdColorSchemeButton)" = 0 ] || fail "no quick change button"
menu=$(dv_tool menu) || [ $? = 3 ] || fail "the quick change button dropped no menu: $menu"
if grep -q '^item=' <<<"$menu"; then  # readable from here (not under Wine)
  for want in "item=Blue Kestrel " "item=Orange Kestrel" "item=Green Kestrel" "item=Silver Kestrel"; do
    grep -qxF -- "$want" <<<"$menu" || fail "the drop-down menu lacks $want: $menu"
  done
fi
[ "$(dv_tool_rc menupick 3)" = 0 ] || fail "could not choose from the drop-down menu"
dv_tool drain >/dev/null
expect_main green "$shots/scheme_green_toolbar.png"
quick_change orange

# A secondary window opened before a change keeps its scheme until it is
# activated again, then takes the new one.
dv_tool postw $WM_COMMAND $kCmdAddCatalog 0 >/dev/null
dv_await_window "$catalog_dialog" || fail "the drive catalog dialog did not open"
dv_tool viewcolour "$catalog_dialog" | grep -qx "view=${window[orange]}" ||
  fail "the dialog did not open in Orange: $(dv_tool viewcolour "$catalog_dialog")"
[ "$(dv_tool_rc activate main)" = 0 ] || fail "the main window did not come to the front"
quick_change green
expect_main green "$shots/scheme_green_dialog_behind.png"
dv_tool viewcolour "$catalog_dialog" | grep -qx "view=${window[orange]}" ||
  fail "the dialog took the change before its activation: $(dv_tool viewcolour "$catalog_dialog")"
[ "$(dv_tool_rc activate "$catalog_dialog")" = 0 ] || fail "the dialog did not come to the front"
dv_tool viewcolour "$catalog_dialog" | grep -qx "view=${window[green]}" ||
  fail "the dialog did not take Green at its activation: $(dv_tool viewcolour "$catalog_dialog")"
dv_tool viewcolour "$catalog_dialog" | grep -qx "viewtext=${label[green]}" ||
  fail "the dialog's tree text is not the label colour"
dv_screenshot "$shots/scheme_green_catalog_dialog.png" "$catalog_dialog" ||
  fail "no screenshot of the dialog in Green"
dv_tool catkey escape >/dev/null
dv_await_no_window "$catalog_dialog" || fail "the dialog did not close"

# The options dialog, open across a change too; then its Accept applies the
# scheme chosen in it to the main window at once.
dv_tool postw $WM_COMMAND $kCmdPreferences 0 >/dev/null
[ "$(dv_tool_rc options 20)" = 0 ] || fail "the options dialog did not open"
dv_screenshot "$shots/scheme_options_green.png" 'Dirvane Options' ||
  fail "no screenshot of the options dialog in Green"
[ "$(dv_tool_rc activate main)" = 0 ] || fail "the main window did not come to the front"
quick_change silver
[ "$(dv_tool_rc activate 'Dirvane Options')" = 0 ] || fail "the options dialog did not come to the front"
dv_screenshot "$shots/scheme_options_silver.png" 'Dirvane Options' ||
  fail "no screenshot of the options dialog in Silver"
[ "$(dv_tool_rc optionstab 1)" = 0 ] || fail "could not choose the Appearance page"
[ "$(dv_tool_rc optionsclick green)" = 0 ] || fail "no Green Kestrel choice"
[ "$(dv_tool_rc optionsclick accept)" = 0 ] || fail "no Accept button"
[ "$(dv_tool_rc optionsgone 20)" = 0 ] || fail "the options dialog did not close on Accept"
dv_tool drain >/dev/null
expect_main green "$shots/scheme_green_accepted.png"

# The last quick change goes to the file at exit.
quick_change orange
dv_stop
grep -q "ColorScheme=\"${option[orange]}\"" "$options" ||
  fail "ColorScheme is not ${option[orange]} in the file: $(grep -o 'ColorScheme="[^"]*"' "$options")"

# A scheme number the program does not know shows Blue.
sed -i 's/ColorScheme="[0-9]*"/ColorScheme="7"/' "$options"
grep -q 'ColorScheme="7"' "$options" || fail "could not write ColorScheme 7"
dv_start_settled
dv_tool show >/dev/null
dv_await_shown || fail "the window did not come up"
expect_main blue "$shots/scheme_seven_blue.png"
dv_stop
echo "color schemes: ok"
