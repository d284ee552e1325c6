#!/usr/bin/env bash
# The options file at start-up and exit: a default file on the first start,
# a damaged file moved to DV_Options.BAD, bad values repaired without
# stopping the reading, the Run value, and the save at exit.
source "$(dirname "$0")/e2e_lib.bash"

options="$USER_DIR/DV_Options.XML"
run_value_gone() { [ -z "$(run_value)" ]; }
run_value() { timeout 30 wine reg query "$DV_RUN_KEY" /v Dirvane 2>/dev/null | tr -d '\r' | grep -i 'REG_SZ' || true; }

# First start: a default file, without the three keys it leaves out.
dv_start
dv_await_file_text "$options" 'CatName="General"' || fail "no default options file with its General section"
grep -q 'RunOnWindowsStart="True"' "$options" || fail "RunOnWindowsStart missing"
grep -q 'CommandShell="C:\\windows\\system32\\cmd.exe  /k cd "' "$options" || fail "CommandShell default"
for key in ShowWelcomeWindow RestartMaximized HighlightSearchKeywords; do
  ! grep -q "$key=" "$options" || fail "the default file holds $key"
done
exe_windows=$(winepath -w "$DV_EXE" 2>/dev/null)
dv_await_output "$dv_wait_seconds" "\"$exe_windows\"" run_value >/dev/null ||
  fail "the Run value is not the quoted program path: $(run_value)"
dv_stop

# A damaged file goes to DV_Options.BAD and a new default file replaces it.
printf 'not xml at all <<<' > "$options"
printf 'an older damaged file' > "$USER_DIR/DV_Options.BAD"
dv_start
dv_await_file_text "$options" 'SchemaVersion="1.0"' || fail "no new default file"
[ "$(cat "$USER_DIR/DV_Options.BAD")" = 'not xml at all <<<' ] || fail "DV_Options.BAD does not hold the damaged file"
dv_stop

# Hand-edited values: a bad run-maximized value is repaired and the keys after
# it are still read; RunOnWindowsStart off removes the Run value; a run after
# Restart shows its window and stores the option as off at exit.
cat > "$options" <<'XML'
<?xml version="1.0"?>
<DirvaneData SchemaVersion="1.0">
  <Options CatName="General">
    <Item RunOnWindowsStart="False"/>
    <Item RestartMaximized="True"/>
    <Item FileExplorerRunMax="yes"/>
    <Item CommandShellRunMax="1"/>
    <Item ColorScheme="3"/>
  </Options>
  <Options CatName="DiskTreeSearch"><Item CharsToStartSearch="5"/></Options>
</DirvaneData>
XML
dv_start
dv_await_file_text "$options" 'FileExplorerRunMax="1"' || fail "the bad FileExplorerRunMax was not repaired"
grep -q 'CommandShellRunMax="1"' "$options" || fail "the key after the bad value was not read"
grep -q 'ColorScheme="3"' "$options" || fail "ColorScheme was not kept"
grep -q 'CharsToStartSearch="5"' "$options" || fail "CharsToStartSearch was not kept"
dv_await "$dv_wait_seconds" "the Run value to go" run_value_gone || fail "the Run value is still there"
dv_await_shown || fail "a run after Restart did not show its window"
dv_stop
grep -q 'RestartMaximized="False"' "$options" || fail "the changed option was not saved at exit"
echo "options file: ok"
