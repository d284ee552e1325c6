#!/usr/bin/env bash
# The resident main window against the real program: the hot key, hiding
# instead of closing or minimizing, Escape, the tray menu and its confirmed
# exit, Restart without its tool, the drives panel arrow, the remembered
# bounds and the end of a Windows session.
source "$(dirname "$0")/e2e_lib.bash"

options="$USER_DIR/DV_Options.XML"
shots="$(cd "$(dirname "$DV_EXE")/../.." && pwd)/screenshots"
mkdir -p "$shots"

# Polls a driver command until its output holds the text (up to 10 s).
wait_for() {  # text, command...
  local text=$1
  shift
  dv_await_output 10 "$text" dv_tool "$@"
}
placement() { dv_tool placement; }
shown() { wait_for "visible=1" placement >/dev/null; }
hidden() { wait_for "visible=0" placement >/dev/null; }
# The hot key, through the keyboard when Wine delivers it from there, else
# as the message Windows would send.
hot_key_kind=""
placement_differs() { [ "$(placement | head -1)" != "$1" ]; }
press_hot_key() {
  if [ -z "$hot_key_kind" ]; then
    local before
    before=$(placement | head -1)
    dv_tool hotkey >/dev/null || true
    if dv_await 3 "the hot key to change the window" placement_differs "$before" 2>/dev/null; then
      hot_key_kind=input
      return 0
    fi
    hot_key_kind=message
    echo "note: SendInput does not reach the hot key here; posting WM_HOTKEY" >&2
  fi
  if [ "$hot_key_kind" = input ]; then dv_tool hotkey >/dev/null; else dv_tool hotkeymsg >/dev/null; fi
}

# --- Hot key, close box, minimize, Escape ------------------------------------
dv_no_welcome
dv_start_settled
hidden || fail "the window is not hidden after start-up"

press_hot_key
shown || fail "the first hot key press did not show the window"
wait_for "foreground=1" placement >/dev/null || fail "the shown window is not in front"
# The focus goes to the "Find Folder" box once the page holds one.
rows=$(dv_tool rows || true)
if grep -q 'no result list' <<<"$rows"; then
  echo "note: no search box on the Disk Tree page yet; focus not checked" >&2
else
  wait_for "parent=ComboBox" focus >/dev/null || fail "the focus is not in the search box: $(dv_tool focus)"
fi
press_hot_key
hidden || fail "the second hot key press did not hide the window"

# Another program in front: the hot key brings Dirvane forward.
press_hot_key
shown || fail "the hot key did not show the window again"
(timeout 60 wine "$DV_TOOL" cover 40 >/dev/null 2>&1 &)
[ "$(dv_tool_rc covered)" = 0 ] || fail "the other window did not come in front"
placement | grep -q "visible=1 iconic=0 zoomed=[01] foreground=0" || fail "Dirvane is still in front: $(placement)"
press_hot_key
shown || fail "the hot key hid the window behind another program"
wait_for "foreground=1" placement >/dev/null || fail "the hot key did not bring Dirvane forward"
dv_tool uncover >/dev/null || true

# The close box and Alt+F4 hide; the program runs on and the hot key works.
dv_tool post 16 >/dev/null  # WM_CLOSE
hidden || fail "WM_CLOSE did not hide the window"
[ "$(dv_tool_rc ready)" = 0 ] || fail "the program stopped after WM_CLOSE"
press_hot_key
shown || fail "the hot key does not work after the close box"
dv_tool postw 274 61536 0 >/dev/null  # WM_SYSCOMMAND SC_CLOSE
hidden || fail "SC_CLOSE did not hide the window"

# Minimize hides; the window is never iconic, also when shown again.
press_hot_key
shown || fail "no show before the minimize"
dv_tool postw 274 61472 0 >/dev/null  # SC_MINIMIZE
hidden || fail "SC_MINIMIZE did not hide the window"
placement | grep -q "iconic=0" || fail "the window is iconic: $(placement)"
dv_tool postw 274 61472 0 >/dev/null  # again while hidden: nothing at all
placement | grep -q "visible=0 iconic=0" || fail "a minimize while hidden changed the window: $(placement)"
press_hot_key
shown || fail "no show after the minimize"
placement | grep -q "iconic=0" || fail "the window came back iconic: $(placement)"

# A hide request that Windows makes on its own is ignored.
dv_tool postw 24 0 1 >/dev/null  # WM_SHOWWINDOW FALSE, SW_PARENTCLOSING
dv_tool drain >/dev/null
placement | grep -q "visible=1" || fail "WM_SHOWWINDOW(FALSE, SW_PARENTCLOSING) hid the window"

# Escape in the Disk Tree hides.
# F1 (on its release) opens the help built beside the program (help.sh
# also covers a program without it).
dv_tool treekey f1 >/dev/null || fail "no Disk Tree for F1"
dv_await_window "Dirvane Help" || fail "F1 opened no help: $(dv_tool msgbox)"
shown || fail "the help hid the window"

dv_tool treekey escape >/dev/null || fail "no Disk Tree for Escape"
hidden || fail "Escape in the Disk Tree did not hide the window"

# --- Tray menu and the confirmed exit -----------------------------------------
# Wine keeps a menu's items in its own process; where they cannot be read
# from the driver, each item is chosen by its place and known by its effect.
declare -A menu_place=([Show]=1 [Hide]=2 [Exit]=3)
menu_readable=1
open_tray_menu() {  # mouse message
  dv_tool post 1126 "$1" >/dev/null
  local out rc=0
  out=$(dv_tool menu) || rc=$?
  if [ "$rc" = 3 ]; then
    menu_readable=0
    return 0
  fi
  [ "$rc" = 0 ] || fail "no tray menu after mouse message $1: $out"
  [ "$(grep '^item=' <<<"$out" | tr '\n' '|')" = "item=Show|item=Hide|item=-|item=Exit|" ] ||
    fail "tray menu items: $out"
}
pick() {
  if [ "$menu_readable" = 1 ]; then dv_tool menupick "$1" >/dev/null; else dv_tool menupick "${menu_place[$1]}" >/dev/null; fi
}

open_tray_menu 516  # right button down on the icon
[ "$menu_readable" = 1 ] || echo "note: the tray menu's items cannot be read here; chosen by place" >&2
dv_screenshot "$shots/tray_menu.png" "#32768" || echo "note: no screenshot" >&2
pick Exit || fail "could not choose Exit"
question=$(dv_tool question) || fail "no exit question after Exit: $question"
grep -qxF "text= Exit and Close Dirvane ? " <<<"$question" || fail "the exit question reads: $question"
dv_tool click No >/dev/null || fail "no No button in the exit question"
dv_await_no_window TfrmPregunta || fail "the exit question stayed after No"
dv_tool drain >/dev/null
[ "$(dv_tool_rc ready)" = 0 ] || fail "the program ended after No"
kill -0 "$dv_pid" 2>/dev/null || fail "the process ended after No"
placement | grep -q "visible=0" || fail "No changed the window: $(placement)"

open_tray_menu 513  # left button down opens the same menu
pick Show || fail "could not choose Show"
shown || fail "the tray menu's Show did not show the window"
open_tray_menu 513
pick Hide || fail "could not choose Hide"
hidden || fail "the tray menu's Hide did not hide the window"
dv_tool post 1126 515 >/dev/null  # a double click shows
shown || fail "the tray double click did not show the window"

open_tray_menu 516
pick Exit || fail "could not choose Exit"
dv_tool click Yes >/dev/null || fail "no exit question"
dv_wait_end

# --- Restart without its tool --------------------------------------------------
grep -q 'RestartMaximized="True"' "$options" && fail "RestartMaximized is on before Restart"
dv_start_settled
exe_dir=$(winepath -w "$(dirname "$DV_EXE")" 2>/dev/null | tr -d '\r')
[ ! -e "$(dirname "$DV_EXE")/DirvaneRestart.exe" ] || fail "a restart tool lies beside the program"
dv_tool postw 273 40001 0 >/dev/null  # WM_COMMAND File > Restart
box=$(dv_tool msgbox) || fail "no warning: $box"
grep -qF "text=Sorry, could not find Dirvane Restart Tool ! [$exe_dir\\DirvaneRestart.exe]" <<<"$box" ||
  fail "the warning reads: $box"
dv_tool press OK >/dev/null || fail "no OK button"
dv_wait_end
grep -q 'RestartMaximized="True"' "$options" || fail "RestartMaximized was not stored"
dv_start_settled
shown || fail "the run after Restart did not show its window"
dv_stop
grep -q 'RestartMaximized="False"' "$options" || fail "RestartMaximized was not switched off"

# --- The drives panel arrow ----------------------------------------------------
dv_start_settled
dv_tool show >/dev/null
shown || fail "no show for the drives panel"
wait_for "drives=shown" panel >/dev/null || fail "the drives panel is not expanded at first"
dv_tool arrow >/dev/null || fail "no arrow"
wait_for "drives=hidden" panel >/dev/null || fail "the arrow did not collapse the drives panel"
dv_stop
grep -q 'RFQJDrivesPanelExpanded="False"' "$options" || fail "the collapsed panel was not saved"
dv_start_settled
dv_tool show >/dev/null
shown || fail "no show after the collapse"
wait_for "drives=hidden" panel >/dev/null || fail "the next start is not collapsed"
dv_tool arrow >/dev/null
wait_for "drives=shown" panel >/dev/null || fail "the arrow did not expand the drives panel"
dv_stop
grep -q 'RFQJDrivesPanelExpanded="True"' "$options" || fail "the expanded panel was not saved"

# --- Remembered bounds ---------------------------------------------------------
sed -i 's/RememberFormSizeAndPosition="False"/RememberFormSizeAndPosition="True"/' "$options"
grep -q 'RememberFormSizeAndPosition="True"' "$options" || fail "no RememberFormSizeAndPosition key"
dv_start_settled
dv_tool show >/dev/null
shown || fail "no show for the bounds"
dv_tool place 120 90 640 510 >/dev/null || fail "could not move the window"
wait_for "rect=120,90,640,510" placement >/dev/null || fail "the window did not move: $(placement)"
dv_stop
for pair in Left=120 Top=90 Width=640 Height=510; do
  grep -q "RememberFormSizeAndPosition${pair%%=*}=\"${pair#*=}\"" "$options" ||
    fail "RememberFormSizeAndPosition${pair%%=*} is not ${pair#*=}: $(grep -o 'RememberFormSizeAndPosition[A-Za-z]*="[^"]*"' "$options" | tr '\n' ' ')"
done
dv_start_settled
dv_tool show >/dev/null
shown || fail "no show with the bounds"
# The first show is maximized; the bounds are where it comes back to.
dv_tool restore >/dev/null
wait_for "rect=120,90,640,510" placement >/dev/null || fail "the next start does not use the bounds: $(placement)"
# Stored while maximized: the bounds to come back to, not the whole screen.
dv_tool postw 274 61488 0 >/dev/null  # SC_MAXIMIZE
wait_for "zoomed=1" placement >/dev/null || fail "no maximize"
dv_stop
grep -q 'RememberFormSizeAndPositionLeft="120"' "$options" &&
  grep -q 'RememberFormSizeAndPositionWidth="640"' "$options" ||
  fail "a maximized window stored: $(grep -o 'RememberFormSizeAndPosition[A-Za-z]*="[^"]*"' "$options" | tr '\n' ' ')"

# An exit before the settle step (the window still of zero size) keeps the
# remembered bounds. The request is posted as soon as the window exists; if
# the settle step came first, the same bounds are stored and nothing is lost.
timeout 300 wine "$DV_EXE" >/dev/null 2>&1 &
dv_pid=$!
[ "$(dv_tool_rc wait 30)" = 0 ] || fail "the main window did not appear"
dv_tool exit >/dev/null
dv_wait_end
for pair in Left=120 Top=90 Width=640 Height=510; do
  grep -q "RememberFormSizeAndPosition${pair%%=*}=\"${pair#*=}\"" "$options" ||
    fail "an early exit stored: $(grep -o 'RememberFormSizeAndPosition[A-Za-z]*="[^"]*"' "$options" | tr '\n' ' ')"
done

# --- The end of the Windows session --------------------------------------------
dv_start_settled
dv_tool show >/dev/null
shown || fail "no show before the session end"
dv_tool arrow >/dev/null
wait_for "drives=hidden" panel >/dev/null || fail "no collapse before the session end"
dv_tool post 17 >/dev/null  # WM_QUERYENDSESSION
dv_wait_end
grep -q 'RFQJDrivesPanelExpanded="False"' "$options" || fail "the options were not written at the session end"
echo "resident: ok"
