# Sourced (not a test itself): drive letters in the Wine prefix, for the
# end-to-end scripts, scripts/wine-drives and the timing scripts. Needs
# scripts/wine-env (WINEPREFIX).
#
#   dv_link_drive <letter> <target> [label] [serial]
#        the letter's link in dosdevices; label and serial ("-" for none) go
#        into the target's .windows-label and .windows-serial
#   dv_restart_wine_server
#        the mount manager reads new letters and drive types when the server
#        starts again
#   dv_map_drive <folder> <label> <serial> [dv_sendmsg.exe]
#        the folder as a volume on a free letter that the whole machine sees,
#        awaited; sets dv_drive_letter (the tool defaults to $DV_TOOL)
#   dv_unmap_drive
source "$(dirname "${BASH_SOURCE[0]}")/waits.bash"
dv_drive_letter=""

dv_link_drive() {
  local letter=$1 target=$2 label=${3:--} serial=${4:--}
  [ "$label" = - ] || printf '%s\n' "$label" >"$target/.windows-label"
  [ "$serial" = - ] || printf '%s\n' "$serial" >"$target/.windows-serial"
  ln -sfn "$target" "$WINEPREFIX/dosdevices/$letter:"
}

dv_restart_wine_server() {
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  timeout 30 wineserver -p >/dev/null 2>&1 || true
  timeout 120 wine wineboot </dev/null >/dev/null 2>&1 || true
}

dv_drive_listed() {  # letter, tool
  timeout 60 wine "$2" drives 2>/dev/null | tr -d '\r' | grep -qi "^$1:"
}

dv_map_drive() {
  local folder=$1 label=$2 serial=$3 tool=${4:-${DV_TOOL:-}} l
  dv_drive_letter=""
  for l in q r s t u v w x y; do
    if [ ! -e "$WINEPREFIX/dosdevices/$l:" ] && [ ! -L "$WINEPREFIX/dosdevices/$l:" ]; then
      dv_drive_letter=$l
      break
    fi
  done
  [ -n "$dv_drive_letter" ] || { echo "no free drive letter in $WINEPREFIX/dosdevices" >&2; return 1; }
  dv_link_drive "$dv_drive_letter" "$folder" "$label" "$serial"
  dv_restart_wine_server
  dv_await 10 "drive $dv_drive_letter: to be listed" dv_drive_listed "$dv_drive_letter" "$tool"
}

dv_unmap_drive() {
  [ -z "$dv_drive_letter" ] || rm -f "$WINEPREFIX/dosdevices/$dv_drive_letter:"
  dv_drive_letter=""
}
