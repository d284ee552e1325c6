#!/usr/bin/env bash
# The splash, welcome and about windows of the real program: the splash's
# hot-key hint while it starts; "/showwelcome" opens the welcome whatever
# the option says, and its tips link without a tips file hides the window and
# says so; at the first entry into the Disk Tree page the welcome comes ahead
# of the recent documents wizard, and "Don't show this message again" is
# kept in DV_Options.XML for the next start; the about window's first line
# is the program's own version resource, with the toolbar greyed while it is
# open; the run after a Restart shows no welcome. Screenshots of the three
# windows.
source "$(dirname "$0")/e2e_lib.bash"
shots=${DV_SCREENSHOTS:-$(cd "$(dirname "$DV_EXE")/../.." && pwd)/screenshots}
mkdir -p "$shots"
build_dir=$(cd "$(dirname "$DV_EXE")/../.." && pwd)
options="$USER_DIR/DV_Options.XML"
welcome="Welcome to Dirvane"
wizard="Recent Documents Maintenance Wizard"
wm_command=273
about_command=40016  # kCmdAbout, the Help menu's "&About  Dirvane" (main_commands.h)

controls_of() { dv_tool controls "$1"; }
expect_control() {  # window, text
  controls_of "$1" | grep -qF "|$2|" || fail "$1 lacks \"$2\": $(controls_of "$1")"
}
no_welcome_now() {
  dv_tool drain >/dev/null
  [ "$(dv_tool_rc nowindow "$welcome" 0)" = 0 ] || fail "the welcome window opened: $*"
}

# --- The splash, held in the driver for its picture ----------------------------
timeout 120 wine "$DV_TOOL" hold splash "<F7>" 60 >"$dv_tmp/hold.txt" 2>&1 &
holder=$!
dv_await_file_text "$dv_tmp/hold.txt" held || fail "the splash was not held"
dv_screenshot "$shots/splash.png" TfrmSplash || fail "no screenshot of the splash"
timeout 30 wine "$DV_TOOL" release >/dev/null 2>&1 || fail "could not release the splash"
wait "$holder" || fail "the held splash: $(tr -d '\r' <"$dv_tmp/hold.txt")"

# --- Start-up with Ctrl+Alt+G and "/showwelcome" --------------------------------
mkdir -p "$USER_DIR"
cat >"$options" <<'XML'
<?xml version="1.0"?>
<DirvaneData SchemaVersion="1.0">
  <Options CatName="General">
    <Item RunOnWindowsStart="False"/>
    <Item ShowWelcomeWindow="False"/>
    <Item HotKeyCtrl="True"/>
    <Item HotKeyAlt="True"/>
    <Item HotKeyVirtuaKeyCode="71"/>
  </Options>
</DirvaneData>
XML
# Without the help files beside it: the tips link then has a message to show.
mkdir -p "$dv_tmp/bare"
cp "$DV_EXE" "$dv_tmp/bare/Dirvane.exe"
# The splash is up for a second while the program's thread sleeps: the
# watcher is running before the program starts.
timeout 120 wine "$DV_TOOL" splash 90 >"$dv_tmp/splash.txt" 2>&1 &
watcher=$!
dv_await_file_text "$dv_tmp/splash.txt" watching || fail "the splash watcher did not start"
DV_EXE="$dv_tmp/bare/Dirvane.exe" dv_start /showwelcome
wait "$watcher" || fail "no splash at start-up: $(tr -d '\r' <"$dv_tmp/splash.txt")"
splash=$(tr -d '\r' <"$dv_tmp/splash.txt")
for want in "hint=Press <CTRL> <ALT> <G> to activate" "client=314x120" \
  "topmost=1 border=0 centred=1"; do
  grep -qxF "$want" <<<"$splash" || fail "the splash lacks \"$want\": $splash"
done
dv_await_no_window TfrmSplash || fail "the splash stayed"

dv_await_window "$welcome" || fail "/showwelcome did not open the welcome window"
dv_main_visible || fail "/showwelcome did not show the main window"
size=$(dv_tool windowsize TfrmWelcome)
for want in "window=647x517" "topmost=1 sysmenu=1 minimize=0 maximize=0"; do
  grep -qF "$want" <<<"$size" || fail "the welcome window is not \"$want\": $size"
done
# The tip names F7 whatever the hot key is.
for text in "$welcome" "Tip: " "Press F7 key at any time to bring Dirvane to front on Desktop." \
  "If you want to learn more, you can also:" "Go to Dirvane Help" "Go to Dirvane Tips" \
  "Close this window"; do
  expect_control TfrmWelcome "$text"
done
controls_of TfrmWelcome | grep -qF "|Don't show this message again|unchecked|" ||
  fail "the box is not there unchecked: $(controls_of TfrmWelcome)"
dv_screenshot "$shots/welcome.png" TfrmWelcome || fail "no screenshot of the welcome window"

dv_tool clicklink TfrmWelcome "Go to Dirvane Tips" >/dev/null || fail "no tips link"
dv_await_no_window "$welcome" || fail "the tips link left the welcome window open"
dv_await_output 20 "text=Sorry, could not find Dirvane Tips and Tricks file !" dv_tool msgbox \
  >/dev/null || fail "no message for the missing tips file: $(dv_tool msgbox)"
dv_main_hidden || fail "the tips link did not hide the main window"
dv_tool press OK >/dev/null || fail "no OK on the message"
dv_stop
grep -q 'ShowWelcomeWindow="True"' "$options" ||
  fail "closing with the box clear did not store ShowWelcomeWindow as on: $(grep -o 'ShowWelcomeWindow="[^"]*"' "$options")"

# --- The first entry into the Disk Tree page ----------------------------------
# A Recent folder over the wizard's threshold (500): it waits for the welcome.
recent="$dv_tmp/recent"
mkdir -p "$recent"
for i in $(seq 1 501); do : >"$recent/doc$i.txt.lnk"; done
DIRVANE_TEST_RECENT=$(winepath -w "$recent" 2>/dev/null)
export DIRVANE_TEST_RECENT
dv_start_settled
no_welcome_now "before the window was shown"
dv_tool show >/dev/null
dv_await_shown || fail "the window did not show"
dv_await_window "$welcome" || fail "the first Disk Tree entry did not open the welcome window"
dv_tool drain >/dev/null
[ "$(dv_tool_rc nowindow "$wizard" 0)" = 0 ] || fail "the wizard opened beside the welcome window"
dv_tool clickin TfrmWelcome "Don't show this message again" >/dev/null || fail "no check box"
dv_await_output 10 "|Don't show this message again|checked|" controls_of TfrmWelcome >/dev/null ||
  fail "the box did not tick"
dv_tool clicklink TfrmWelcome "Close this window" >/dev/null || fail "no close link"
dv_await_no_window "$welcome" || fail "the close link left the welcome window open"
dv_main_visible || fail "closing the welcome window hid the main window"
dv_await_window "$wizard" || fail "the wizard did not follow the welcome window"
dv_tool clickin DvRecentDocsWizard Close >/dev/null || fail "no Close on the wizard"
dv_await_no_window "$wizard" || fail "the wizard stayed"
dv_stop
grep -q 'ShowWelcomeWindow="False"' "$options" ||
  fail "\"Don't show this message again\" was not stored: $(grep -o 'ShowWelcomeWindow="[^"]*"' "$options")"
unset DIRVANE_TEST_RECENT

# --- The next start, and the about window ------------------------------------
dv_start_settled
dv_tool show >/dev/null
dv_await_shown || fail "the window did not show on the next start"
no_welcome_now "although it was not to be shown again"

# The first line as the version resource of the file and its date give it:
# read here from the file's bytes, and the same as the project's version.
read -r major minor release build prerelease < <(python3 - "$DV_EXE" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
# The fixed part follows the record's key (the signature is also in the code).
key = data.find('VS_VERSION_INFO'.encode('utf-16-le'))
at = data.find(struct.pack('<I', 0xFEEF04BD), key)
fields = struct.unpack_from('<13I', data, at)
ms, ls, mask, flags = fields[2], fields[3], fields[6], fields[7]
print(ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF, 1 if flags & mask & 2 else 0)
PY
)
project=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[ "$major.$minor.$release.$build" = "$project" ] ||
  fail "the version resource $major.$minor.$release.$build is not the project's $project"
marker=""
[ "$prerelease" = 1 ] && marker="Beta"
if [ "$release" = 0 ]; then
  version="Version $major.$minor Build $build $marker"
else
  version="Version $major.$minor.$release Build $build $marker"
fi
version="$version $(LC_ALL=C date -r "$DV_EXE" '+%b %Y')"

toolbar_before=$(dv_tool toolbar)
grep -q "enabled" <<<"$toolbar_before" || fail "no enabled toolbar button to grey: $toolbar_before"
dv_tool postw $wm_command $about_command 0 >/dev/null || fail "could not choose About"
dv_await_window TfrmAboutBox || fail "the about window did not open"
expect_control TfrmAboutBox "$version"
expect_control TfrmAboutBox "OK"
toolbar_open=$(dv_tool toolbar)
[ -n "$toolbar_open" ] && ! grep -q " enabled" <<<"$toolbar_open" ||
  fail "toolbar buttons stay enabled while the about window is open: $toolbar_open"
dv_screenshot "$shots/about.png" TfrmAboutBox || fail "no screenshot of the about window"
dv_tool clickin TfrmAboutBox OK >/dev/null || fail "no OK button"
dv_await_no_window TfrmAboutBox || fail "OK did not close the about window"
[ "$(dv_tool toolbar)" = "$toolbar_before" ] ||
  fail "the toolbar did not come back as it was: $(dv_tool toolbar)"
# Made again for the next showing.
dv_tool postw $wm_command $about_command 0 >/dev/null
dv_await_window TfrmAboutBox || fail "the about window did not open a second time"
expect_control TfrmAboutBox "$version"
dv_stop

# --- The run after a Restart ----------------------------------------------------
# Its window shows at the settle step, and the welcome window stays closed.
sed -i 's/ShowWelcomeWindow="[^"]*"/ShowWelcomeWindow="True"/' "$options"
if grep -q 'RestartMaximized=' "$options"; then
  sed -i 's/RestartMaximized="[^"]*"/RestartMaximized="True"/' "$options"
else
  sed -i 's|<Options CatName="General">|&<Item RestartMaximized="True"/>|' "$options"
fi
grep -q 'ShowWelcomeWindow="True"' "$options" && grep -q 'RestartMaximized="True"' "$options" ||
  fail "could not prepare the run after a Restart"
dv_start_settled
dv_await_shown || fail "the run after a Restart did not show its window"
no_welcome_now "in the run after a Restart"
dv_stop
echo "welcome and about: ok"
