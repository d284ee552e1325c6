#!/usr/bin/env bash
# The "Recent Folders" and "Recent Docs" pages over a private Recent folder:
# each keeps the shortcuts of its kind, a file that is not a shortcut shows
# in both, a new shortcut appears while the program runs; screenshots of
# both pages.
source "$(dirname "$0")/e2e_lib.bash"
shots=${DV_SCREENSHOTS:-$(cd "$(dirname "$DV_EXE")/../.." && pwd)/screenshots}
mkdir -p "$shots"

recent="$dv_tmp/recent"
targets="$dv_tmp/targets"
mkdir -p "$recent" "$targets/Projects 2007" "$targets/Letters"
echo text >"$targets/Report.txt"
echo text >"$targets/Budget.csv"
printf '[.ShellClassInfo]\r\n' >"$recent/desktop.ini"
win() { winepath -w "$1" 2>/dev/null; }
make_shortcut() {  # name, target
  [ "$(dv_tool_rc shortcut "$(win "$recent")\\$1" "$(win "$2")")" = 0 ] ||
    fail "could not make the shortcut $1"
}
make_shortcut "Projects 2007.lnk" "$targets/Projects 2007"
make_shortcut "Report.txt.lnk" "$targets/Report.txt"
make_shortcut "Budget.csv.lnk" "$targets/Budget.csv"
DIRVANE_TEST_RECENT=$(win "$recent")
export DIRVANE_TEST_RECENT

dv_no_welcome
dv_start_settled
dv_tool show >/dev/null
dv_await_shown || fail "the window did not show"

rows_of_page() {  # tab index
  [ "$(dv_tool_rc tab "$1")" = 0 ] || fail "could not choose page $1"
  dv_tool recentrows
}

# The pages: Disk Tree, Favorites, Recent Folders, Recent Docs.
folders=$(rows_of_page 2)
echo "$folders" | grep -q '^row=Projects 2007' || fail "Recent Folders lacks the folder: $folders"
echo "$folders" | grep -q '^row=desktop' || fail "Recent Folders lacks the settings file: $folders"
echo "$folders" | grep -q '^row=Report' && fail "Recent Folders shows a document: $folders"
dv_await_output 10 "counter=Folders Found: 2" dv_tool status >/dev/null ||
  fail "folder count: $(dv_tool status)"
dv_screenshot "$shots/recent_folders.png" || fail "no screenshot of Recent Folders"

docs=$(rows_of_page 3)
echo "$docs" | grep -q '^row=Report.txt' || fail "Recent Docs lacks the document: $docs"
echo "$docs" | grep -q '^row=Budget.csv' || fail "Recent Docs lacks the document: $docs"
echo "$docs" | grep -q '^row=desktop' || fail "Recent Docs lacks the settings file: $docs"
echo "$docs" | grep -q '^row=Projects' && fail "Recent Docs shows a folder: $docs"
dv_await_output 10 "counter=Docs Found: 3" dv_tool status >/dev/null ||
  fail "document count: $(dv_tool status)"

# A shortcut made while the program runs shows without a refresh.
make_shortcut "Letters.lnk" "$targets/Letters"
[ "$(dv_tool_rc tab 2)" = 0 ] || fail "could not go back to Recent Folders"
dv_await_output 10 "row=Letters" dv_tool recentrows >/dev/null ||
  fail "the new shortcut did not appear: $(dv_tool recentrows)"

[ "$(dv_tool_rc tab 3)" = 0 ] || fail "could not go back to Recent Docs"
dv_screenshot "$shots/recent_docs.png" || fail "no screenshot of Recent Docs"
[ "$(dv_tool_rc tab 0)" = 0 ] || fail "could not go back to the Disk Tree"
dv_stop
echo "recent lists: ok"
