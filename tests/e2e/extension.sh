#!/usr/bin/env bash
# DVContxt.dll as Explorer uses it: registered with regsvr32, its menu built
# and invoked by a host program for a folder, with and without Dirvane
# running; then unregistered. Leaves a screenshot of the menu entry.
source "$(dirname "$0")/e2e_lib.bash"

build_dir="$(cd "$(dirname "$DV_EXE")/../.." && pwd)"
shots=${DV_SCREENSHOTS:-$build_dir/screenshots}
mkdir -p "$shots"
dll=$(winepath -w "$build_dir/src/extension/DVContxt.dll" 2>/dev/null)
host_exe="$build_dir/tests/extension/dv_menu_host.exe"
class_key='HKCR\CLSID\{D5349BA9-F49E-4050-8DBB-4D009D314C59}'
program_key='HKCR\DVContxt.OwnerDrawPlugin'

host() { timeout 60 wine "$host_exe" "$@" 2>/dev/null | tr -d '\r'; }
key_present() { timeout 30 wine reg query "$1" >/dev/null 2>&1; }
expect_host() {  # expected output, host arguments...
  local expected=$1 got
  shift
  got=$(host "$@")
  [ "$got" = "$expected" ] || fail "dv_menu_host $1: expected \"$expected\", got \"$got\""
}

unregister() { timeout 60 wine regsvr32 /s /u "$dll" >/dev/null 2>&1; }
trap 'unregister || true; dv_cleanup' EXIT

timeout 60 wine regsvr32 /s "$dll" >/dev/null 2>&1 || fail "regsvr32 could not register $dll"
for key in "$class_key" "$class_key\\InprocServer32" "$class_key\\ProgID" "$program_key\\Clsid"; do
  key_present "$key" || fail "registration left out $key"
done

mkdir -p "$dv_tmp/Pick Me" "$dv_tmp/Other"
folder=$(winepath -w "$dv_tmp/Pick Me")
other=$(winepath -w "$dv_tmp/Other")
long="C:\\$(printf 'a%.0s' $(seq 1 257))"  # 260 characters
refused="initialize=0x80004005 entry=0"

# Dirvane not running: the user is told, nothing else happens.
expect_host "initialize=0x00000000 entry=1 invoke=0x00000000 message=Dirvane 1.3 is not running.Please start Dirvane 1.3 before adding Favorites." \
  invoke "$folder"

dv_start_settled
expect_host "initialize=0x00000000 entry=1 invoke=0x00000000 message=none" invoke "$folder"
# The program adds the folder to its favorites and confirms it.
dv_await_file_text "$FAVORITES_FILE" "$folder" || fail "Dirvane did not take $folder"
dv_await_output 20 "Added successfully to  Favorites" dv_tool msgbox >/dev/null ||
  fail "no confirmation: $(dv_tool msgbox)"
dv_tool press OK >/dev/null || fail "no OK in the confirmation"

expect_host "$refused" invoke "$folder" "$other"  # several folders: no entry
expect_host "$refused" invoke "$long"             # too long to hand over whole
expect_host "verb=0x80004005" verb "$folder"      # a text verb is not ours

# The menu as Explorer pops it up, for a look.
host show "$folder" 15000 >/dev/null &
host_pid=$!
if dv_screenshot "$shots/extension_menu.png" "#32768"; then
  echo "screenshot: $shots/extension_menu.png"
else
  echo "note: no screenshot of the menu" >&2
fi
wait "$host_pid" || true

[ "$(dv_tool_rc wait 1)" = 0 ] || fail "Dirvane did not survive the hand-overs"
dv_stop
# The root and the one folder: nothing else was handed over.
[ "$(grep -o '<item ' "$FAVORITES_FILE" | wc -l)" = 2 ] ||
  fail "only the one folder is handed over: $(cat "$FAVORITES_FILE")"

unregister || fail "regsvr32 /u failed"
for key in "$class_key" "$program_key"; do
  key_present "$key" && fail "unregistration left $key"
done
echo "extension: ok"
