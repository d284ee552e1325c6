#!/usr/bin/env bash
# Start-up with a big catalog under Wine: the time from starting Dirvane.exe
# until its main window takes messages (the message loop runs), until the
# catalogs are in, and the program's memory then. Usage (after scripts/build windows):
#   bench/win/startup_timing.sh [folders=1000000] [runs=3]
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
folders=${1:-1000000}
runs=${2:-3}
source "$repo/scripts/wine-env"
exe="$repo/build/windows/src/shell/Dirvane.exe"
tool="$repo/build/windows/tests/e2e/dv_sendmsg.exe"

work=$(mktemp -d /tmp/dv_startup.XXXXXX)
letter=""
for l in q r s t u v w x y; do
  if [ ! -e "$WINEPREFIX/dosdevices/$l:" ] && [ ! -L "$WINEPREFIX/dosdevices/$l:" ]; then
    letter=$l
    break
  fi
done
mkdir -p "$work/drive" "$work/common/Halvorn/Dirvane" "$work/user/Halvorn/Dirvane"
printf 'DVSTART' > "$work/drive/.windows-label"
printf '0BE1C0DE' > "$work/drive/.windows-serial"
ln -s "$work/drive" "$WINEPREFIX/dosdevices/$letter:"
# The mount manager learns of new letters when the server starts again.
timeout 30 wineserver -k >/dev/null 2>&1 || true
timeout 30 wineserver -p >/dev/null 2>&1 || true
timeout 120 wine wineboot </dev/null >/dev/null 2>&1 || true
for _ in $(seq 1 50); do
  timeout 60 wine "$tool" drives 2>/dev/null | tr -d '\r' | grep -qi "^$letter:" && break
  sleep 0.2
done
trap 'rm -f "$WINEPREFIX/dosdevices/$letter:"; rm -rf "$work"' EXIT

# A catalog of the given size: 100 top folders, 10 below each, then leaves.
python3 - "$folders" "$work/common/Halvorn/Dirvane/DV_FIX[DVSTART][0BE1C0DE].XML" <<'PY'
import sys
total, path = int(sys.argv[1]), sys.argv[2]
out, n = ['<DirvaneData App="Dirvane.exe">'], 0
per_top = max(1, total // 100)
for t in range(100):
    if n >= total: break
    out.append('<item text="Top folder %03d">' % t); n += 1
    for m in range(10):
        if n >= total: break
        out.append('<item text="Middle %d of %d">' % (m, t)); n += 1
        for k in range(per_top // 10):
            if n >= total: break
            out.append('<item text="Leaf folder %d-%d-%d"/>' % (t, m, k)); n += 1
        out.append('</item>')
    out.append('</item>')
out.append('</DirvaneData>')
open(path, 'w').write(''.join(out))
print("catalog: %d folders" % n)
PY
printf '<?xml version="1.0"?>\n<DirvaneData SchemaVersion="1.0"><Options CatName="General"><Item RunOnWindowsStart="False"/></Options></DirvaneData>\n' \
  > "$work/user/Halvorn/Dirvane/DV_Options.XML"
export DIRVANE_TEST_COMMON_APPDATA=$(winepath -w "$work/common" 2>/dev/null)
export DIRVANE_TEST_APPDATA=$(winepath -w "$work/user" 2>/dev/null)

for run in $(seq 1 "$runs"); do
  start=$(date +%s.%N)
  timeout 300 wine "$exe" >/dev/null 2>&1 &
  pid=$!
  until timeout 60 wine "$tool" ready >/dev/null 2>&1; do sleep 0.02; done
  ready=$(date +%s.%N)
  # The catalogs load in the first message the loop handles: the next answer
  # comes once they are in.
  timeout 120 wine "$tool" ready >/dev/null 2>&1 || true
  loaded=$(date +%s.%N)
  rss=$(ps -o rss= -C Dirvane.exe | sort -n | tail -1)
  printf 'run %d: message loop after %.2f s, catalogs in after %.2f s, resident memory %d MB\n' \
    "$run" "$(awk -v a="$start" -v b="$ready" 'BEGIN { print b - a }')" \
    "$(awk -v a="$start" -v b="$loaded" 'BEGIN { print b - a }')" "$((rss / 1024))"
  timeout 30 wine "$tool" exit >/dev/null 2>&1 || true
  wait "$pid" 2>/dev/null || true
done
