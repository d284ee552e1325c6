# Sourced (not a test itself): maps a folder as a new Wine drive letter that
# the whole machine sees, as a volume with a label and serial number, and
# takes it away again. Needs scripts/wine-env.
#   dv_map_drive <folder> <label> <serial> <dv_sendmsg.exe>   sets dv_drive_letter
#   dv_unmap_drive
dv_drive_letter=""

dv_map_drive() {
  local folder=$1 label=$2 serial=$3 tool=$4 l
  dv_drive_letter=""
  for l in q r s t u v w x y; do
    if [ ! -e "$WINEPREFIX/dosdevices/$l:" ] && [ ! -L "$WINEPREFIX/dosdevices/$l:" ]; then
      dv_drive_letter=$l
      break
    fi
  done
  [ -n "$dv_drive_letter" ] || return 1
  printf '%s' "$label" >"$folder/.windows-label"
  printf '%s' "$serial" >"$folder/.windows-serial"
  ln -s "$folder" "$WINEPREFIX/dosdevices/$dv_drive_letter:"
  # The mount manager learns of new letters when the server starts again.
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  timeout 30 wineserver -p >/dev/null 2>&1 || true
  timeout 120 wine wineboot </dev/null >/dev/null 2>&1 || true
  for _ in $(seq 1 50); do
    timeout 60 wine "$tool" drives 2>/dev/null | tr -d '\r' | grep -qi "^$dv_drive_letter:" && return 0
    sleep 0.2
  done
  return 1
}

dv_unmap_drive() {
  [ -z "$dv_drive_letter" ] || rm -f "$WINEPREFIX/dosdevices/$dv_drive_letter:"
  dv_drive_letter=""
}
