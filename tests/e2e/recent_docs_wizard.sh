#!/usr/bin/env bash
# A Recent folder with more files than the threshold (500) opens the recent
# documents wizard at the first entry into the Disk Tree; "Clean Recent Docs"
# asks first and then deletes the counted files only. Screenshots of the
# wizard and of its question.
source "$(dirname "$0")/e2e_lib.bash"
shots=${DV_SCREENSHOTS:-$(cd "$(dirname "$DV_EXE")/../.." && pwd)/screenshots}
mkdir -p "$shots"

recent="$dv_tmp/recent"
mkdir -p "$recent/Sub"
for i in $(seq 1 501); do : >"$recent/doc$i.txt.lnk"; done
echo keep >"$recent/.hidden settings"  # a dot file is hidden under Wine
DIRVANE_TEST_RECENT=$(winepath -w "$recent" 2>/dev/null)
export DIRVANE_TEST_RECENT

dv_no_welcome
dv_start_settled
dv_tool show >/dev/null
dv_await_shown || fail "the window did not show"
dv_await_window "Recent Documents Maintenance Wizard" || fail "the wizard did not open"
dv_screenshot "$shots/recent_docs_wizard.png" "Recent Documents Maintenance Wizard" ||
  fail "no screenshot of the wizard"

[ "$(dv_tool_rc click "Clean Recent Docs" DvRecentDocsWizard)" = 0 ] || fail "no Clean button"
dv_await_window TfrmPregunta || fail "cleaning did not ask first"
[ "$(ls "$recent" | wc -l)" -gt 500 ] || fail "files went before the answer"
dv_screenshot "$shots/recent_docs_wizard_question.png" TfrmPregunta || true
[ "$(dv_tool_rc click Delete)" = 0 ] || fail "no Delete button"
dv_await_window "#32770" || fail "no message after cleaning"
[ "$(dv_tool_rc click OK "#32770")" = 0 ] || fail "no OK button on the message"
dv_await_no_window "Recent Documents Maintenance Wizard" || fail "the wizard stayed open"

left=$(ls -A "$recent" | sort | tr '\n' ',')
[ "$left" = ".hidden settings,Sub," ] || fail "cleaning left: $left"
dv_stop
echo "recent docs wizard: ok"
