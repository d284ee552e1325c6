#!/usr/bin/env bash
# The setup program installed and removed silently: files, the extension's
# registration, its attachment to the folders' menu, the start at log-on and
# the uninstall entry come and go; the uninstaller ends a running Dirvane.
source "$(dirname "$0")/e2e_lib.bash"

build_dir="$(cd "$(dirname "$DV_EXE")/../.." && pwd)"
setup="$build_dir/installer/DirvaneSetup.exe"
[ -f "$setup" ] || fail "no $setup (is makensis installed? scripts/bootstrap)"
host_exe="$build_dir/tests/extension/dv_menu_host.exe"
target="$WINEPREFIX/drive_c/Program Files/Halvorn/Dirvane"
clsid='{D5349BA9-F49E-4050-8DBB-4D009D314C59}'
handler_key='HKCR\Directory\shellex\ContextMenuHandlers\DVContxt'
approved_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Shell Extensions\Approved'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dirvane'

reg_value() {  # key, value name ("" for the default); prints the data
  local out
  if [ -z "$2" ]; then
    out=$(timeout 30 wine reg query "$1" /ve 2>/dev/null) || return 1
  else
    out=$(timeout 30 wine reg query "$1" /v "$2" 2>/dev/null) || return 1
  fi
  printf '%s\n' "$out" | tr -d '\r' | sed -n 's/^ *[^ ].*REG_[A-Z_]* *//p' | head -1
}
key_present() { timeout 30 wine reg query "$1" >/dev/null 2>&1; }

uninstall() {
  [ -f "$target/Uninstall.exe" ] && timeout 120 wine "$target/Uninstall.exe" /S >/dev/null 2>&1
  return 0
}
trap 'uninstall; dv_cleanup' EXIT

timeout 180 wine "$setup" /S >/dev/null 2>&1 || fail "the setup program failed"
for f in Dirvane.exe DVContxt.dll dvfind.exe Uninstall.exe "Dirvane 1 Help.CHM" "Dirvane 1 Tips.CHM"; do
  [ -f "$target/$f" ] || fail "not installed: $f"
done
cmp -s "$target/Dirvane.exe" "$DV_EXE" || fail "the installed Dirvane.exe is not the one built"
help=$(timeout 60 wine "$target/dvfind.exe" --help 2>/dev/null | tr -d '\r') ||
  fail "the installed dvfind.exe does not run"
grep -qF -- "--format" <<<"$help" || fail "the installed dvfind.exe: $help"

[ "$(reg_value "$handler_key" "")" = "$clsid" ] || fail "not attached to the folders' menu"
[ "$(reg_value "$approved_key" "$clsid")" = "DVContxt" ] || fail "not among the approved extensions"
server=$(reg_value "HKCR\\CLSID\\$clsid\\InprocServer32" "") || fail "the library is not registered"
case $server in
  *' '*) fail "the server path holds a blank: $server" ;;
  *DVContxt.dll | *DVCONTXT.DLL) ;;
  *) fail "the server path does not name the library: $server" ;;
esac
run=$(reg_value "$DV_RUN_KEY" Dirvane) || fail "no start at log-on"
[ "$run" = '"C:\Program Files\Halvorn\Dirvane\Dirvane.exe"' ] || fail "start at log-on: $run"
key_present "$uninstall_key" || fail "no uninstall entry"

# The installed library answers Explorer (the program is not running yet).
mkdir -p "$dv_tmp/Chosen"
out=$(timeout 60 wine "$host_exe" invoke "$(winepath -w "$dv_tmp/Chosen")" 2>/dev/null | tr -d '\r')
case $out in
  *"entry=1 invoke=0x00000000 message=Dirvane 1.3 is not running."*) ;;
  *) fail "the installed extension: $out" ;;
esac

# Removing it while Dirvane runs: the uninstaller ends the program first.
dv_start_settled
timeout 120 wine "$target/Uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller failed"
dv_wait_end
gone() { [ ! -e "$target" ] && ! key_present "$handler_key" && ! key_present "$uninstall_key"; }
dv_await 60 "the uninstaller to finish" gone || fail "left behind: $(ls "$target" 2>&1)"
for key in "HKCR\\CLSID\\$clsid" 'HKCR\DVContxt.OwnerDrawPlugin'; do
  key_present "$key" && fail "the uninstaller left $key"
done
reg_value "$approved_key" "$clsid" >/dev/null && fail "the approval stays"
reg_value "$DV_RUN_KEY" Dirvane >/dev/null && fail "the start at log-on stays"
echo "installer: ok"
