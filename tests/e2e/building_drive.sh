# Shared by the building_*.sh tests: maps an empty folder as a Wine drive
# (a link in the prefix's dosdevices) and removes it again at exit. Sets
# drive_letter, drive_dir and building_tests.
dv_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
dv_build=${DV_BUILD_DIR:-$dv_repo/build}
building_tests=$dv_build/windows/tests/building/dv_building_tests.exe
[ -f "$building_tests" ] || { echo "missing $building_tests" >&2; exit 1; }
[ -n "${WINEPREFIX:-}" ] || source "$dv_repo/scripts/wine-env"

drive_letter=""
for l in q r s t u v w x y; do
  if [ ! -e "$WINEPREFIX/dosdevices/$l:" ] && [ ! -L "$WINEPREFIX/dosdevices/$l:" ]; then
    drive_letter=$l
    break
  fi
done
[ -n "$drive_letter" ] || { echo "no free drive letter" >&2; exit 1; }
drive_dir=$(mktemp -d /tmp/dv_drive.XXXXXX)
ln -s "$drive_dir" "$WINEPREFIX/dosdevices/$drive_letter:"
dv_unmap_drive() {
  rm -f "$WINEPREFIX/dosdevices/$drive_letter:"
  rm -rf "$drive_dir"
}
