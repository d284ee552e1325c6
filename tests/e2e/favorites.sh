#!/usr/bin/env bash
# Favorites: folders handed over by a second start ("/a:") are added after
# their questions and confirmed, shown selected on the Favorites page, kept
# in DV_Favorites.XML and still there after a restart; a duplicate is
# refused. Screenshots of the page and of the add dialog.
source "$(dirname "$0")/e2e_lib.bash"
shots=${DV_SCREENSHOTS:-$(cd "$(dirname "$DV_EXE")/../.." && pwd)/screenshots}
mkdir -p "$shots"

second() { [ "$(dv_second "$@")" = 0 ] || fail "second start $* did not end with 0"; }
# Waits for the message box holding text and presses one of its buttons.
answer() {  # text, button
  dv_await_output 20 "$1" dv_tool msgbox >/dev/null || fail "no message box with: $1"
  dv_tool press "$2" >/dev/null || fail "no button $2 in the box with: $1"
}

dv_no_welcome
dv_start_settled
dv_await_file_text "$FAVORITES_FILE" 'text="Favorites"' ||
  fail "start-up did not create the favorites file"
grep -q 'My Documents' "$FAVORITES_FILE" && fail "the documents entry was written"

# A folder that is there: added at once, then confirmed.
second '/a:C:\windows'
answer 'Added successfully to  Favorites' OK
# One that is not: the question first.
second '/a:C:\Not There Yet'
answer 'Cannot access path: [C:\Not There Yet]' '&Yes'
answer 'Added successfully to  Favorites' OK
dv_await_output 20 'selected=C:\Not There Yet' dv_tool favorites >/dev/null ||
  fail "the new favorite is not selected: $(dv_tool favorites)"
page=$(dv_tool favorites)
grep -qx 'page=1' <<<"$page" || fail "the Favorites page is not the active one: $page"
dv_tool status | grep -q 'counter=Favorites : 4' || fail "counter: $(dv_tool status)"
dv_screenshot "$shots/favorites_page.png" || fail "no screenshot of the Favorites page"

# A duplicate in another case: the warning, nothing added, nothing brought up.
second '/a:c:\WINDOWS'
answer 'Path [c:\WINDOWS] already exists.' '&Yes'
dv_await_file_text "$FAVORITES_FILE" 'text="C:\Not There Yet"' || fail "not saved"
[ "$(grep -o '<item ' "$FAVORITES_FILE" | wc -l)" = 3 ] ||
  fail "the file should hold the root and two favorites: $(cat "$FAVORITES_FILE")"

# The add dialog, from the page's button; Cancel closes it.
dv_tool clickin DvFavoritesPage '&Add ...' >/dev/null || fail "no Add button on the page"
dv_await_window 'Add Favorite Folder' || fail "the add dialog did not open"
dv_screenshot "$shots/favorite_add_dialog.png" 'Add Favorite Folder' ||
  fail "no screenshot of the add dialog"
dv_tool clickin TfrmFavorites Cancel >/dev/null || fail "no Cancel in the add dialog"
dv_await_no_window 'Add Favorite Folder' || fail "the add dialog did not close"
dv_stop

# After a restart the page shows them again, sorted, the documents entry first.
dv_start_settled
dv_tool show >/dev/null
dv_await_shown || fail "the window did not come up"
[ "$(dv_tool_rc tab 1)" = 0 ] || fail "could not choose the Favorites page"
shown=$(dv_tool favorites)
# The documents entry is " " and the last part of the prefix's documents folder.
expected=$(printf '%s\n' 'item=Favorites' 'item=   Documents' 'item=  C:\Not There Yet' \
  'item=  C:\windows')
actual=$(grep '^item=' <<<"$shown" | sed '2s/^item=   .*/item=   Documents/')
[ "$actual" = "$expected" ] || fail "after a restart the page shows:
$shown
expected:
$expected"
grep -qx 'page=1' <<<"$shown" || fail "the page did not change: $shown"
dv_stop
echo "favorites: ok"
