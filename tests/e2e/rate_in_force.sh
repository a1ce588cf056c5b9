#!/usr/bin/env bash
# A creditor's interest fact in the plan editor through a real terminal: a
# case made by `tallowmere case new` with one secured claim of 4,000, its
# interest fact set to 9.5 with `tallowmere case set`. In VELDOR the claim is
# made a fixed payment over 36 months, the plan 36 months at 0 %, F7 "P"
# calculates and F2 saves: the month page and the stored cells pay 128.13 a
# month and 12.81 to the trustee, the prompt area tells the rate in force on
# that creditor only, F1 names the facts file, `tallowmere check` finds the
# figures following the plan's terms and `plan-form` shows 9.50. With the
# fact unset (the facts file still there) the same keys store the bytes
# they store without any facts file, the field's 10 % (129.07 a month).
# Usage: rate_in_force.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: rate_in_force.sh BUILD_DIR SOURCE_DIR}" && pwd)
source_dir=${2:?usage: rate_in_force.sh BUILD_DIR SOURCE_DIR}
veldor=$build_dir/veldor
tallowmere=$build_dir/tallowmere
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
# shellcheck source-path=SCRIPTDIR source=lib/veldor.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/veldor.bash"
e2e_begin rate_in_force_e2e

need_programs "$veldor" "$tallowmere"
start_tmux

creditor="CITY AUTO LENDER"
rate_text="INTEREST IN FORCE 9.50 % FROM THE CASE'S FACTS FILE CAR.FACTS.toml"

# make_case DIR: the demo suite in DIR with the case CAR, its one creditor
# the secured claim (a placeholder attorney row above it), made current.
make_case() {
  fresh_demo_suite "$1"
  printf 'name,claim,value,type,intent,contingency\n%s,4000,4000,S,T,N\n' "$creditor" >"$work/car.csv"
  "$tallowmere" -C "$1" case new car --creditors "$work/car.csv" --debtor "PAT DEBTOR" >/dev/null ||
    fail "tallowmere case new failed"
}

# calculate_and_save NAME DIR: VELDOR's first start makes plan 1; the
# creditor's how-paid letter becomes F and its months 36, the plan 36
# months at 0 %, F7 "P", F2 into slot 1, then the month page is shown.
calculate_and_save() {
  open_session "$1" "$2" "'$veldor'"
  wait_at 23 " PLAN NUMBER 1  AVAIL " 1 || fail "$1: VELDOR made no plan in slot 1"
  keys Enter
  wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "$1: plan 1 was not loaded"
  keys Down
  wait_at 16 "$creditor" 1 || fail "$1: the creditor is not under the cursor"
  keys Right Right Right Right Right
  typed F
  keys Right Right Right Right Right
  typed 36
  keys Enter
  wait_at 16 "N I F S T N  10 36" 59 || fail "$1: the letters and months were not taken"
  plan_terms 36 "0  "
  calculate_plan
  wait_total_paid "$1: F7 \"P\" left the total paid blank or 0"
  wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "$1: the key line is not back after F7"
  save_plan 1
  keys C-Right
  wait_at 10 "MONTHS 01 THROUGH 06" 1 || fail "$1: no month page"
}

# --- the fact set: 128.13 a month ---------------------------------------------------
with="$work/with"
make_case "$with"
"$tallowmere" -C "$with" case set "creditor.$creditor.interest" 9.5 >/dev/null || fail "case set failed"
calculate_and_save with "$with"
wait_at 16 "$creditor             128.13  128.13" 1 || fail "the creditor is not paid 128.13 a month"
wait_at 5 "PAYMENT TO CREDITORS.......  128.13" 1 || fail "the month total to creditors is not 128.13"
wait_at 6 "TRUSTEE ALLOCTATION........   12.81" 1 || fail "the trustee's share is not 12.81"
wait_at 7 "TOTAL MONTHLY PAYMENT......  140.94" 1 || fail "the total monthly payment is not 140.94"
shows "$rate_text" || fail "the prompt area does not tell the rate in force"
keys Up
wait_at 16 "ATTORNEY" 1 || fail "the cursor did not move to the attorney"
settle
shows "$rate_text" && fail "the rate is told with the cursor on the attorney"
keys Down F1
wait_for "RATES OF INTEREST IN FORCE FROM THE CASE'S FACTS FILE CAR.FACTS.toml" ||
  fail "F1 does not name the facts file"
keys Space
wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "the main screen is not back after F1"
keys Escape
wait_for "EXIT-STATUS 0" || fail "Esc did not end VELDOR"

# The stored cells, the check and the plan form.
"$tallowmere" -C "$with" plan-form --json "$work/form.json" --pdf "$work/form.pdf" >"$work/form.out" 2>&1 ||
  fail "plan-form failed: $(cat "$work/form.out")"
[ "$(jq -c '.sections["3.2"][0] | [.name, .interest, .payments]' "$work/form.json")" = \
  "[\"$creditor\",9.5,[{\"amount\":128.13,\"from\":1,\"to\":36}]]" ] ||
  fail "plan-form's 3.2: $(jq -c '.sections["3.2"]' "$work/form.json")"
pdftotext -layout "$work/form.pdf" - | grep -qF "Interest rate: 9.50%" || fail "the plan form's PDF does not show 9.50%"
"$tallowmere" -C "$with" check >"$work/check.out" 2>&1
grep -qF "do not follow" "$work/check.out" && fail "check finds the stored figures stale: $(cat "$work/check.out")"
grep -qF "$creditor is paid 4612.68" "$work/check.out" || fail "check does not pay 36 x 128.13: $(cat "$work/check.out")"

# --- the fact unset, and no facts file: the same bytes ------------------------------------
unset_case="$work/unset"
make_case "$unset_case"
"$tallowmere" -C "$unset_case" case set "creditor.$creditor.interest" 9.5 >/dev/null || fail "case set failed"
"$tallowmere" -C "$unset_case" case unset "creditor.$creditor.interest" >/dev/null || fail "case unset failed"
[ -f "$unset_case/CAR.FACTS.toml" ] || fail "case unset removed the facts file"
calculate_and_save unset "$unset_case"
wait_at 16 "$creditor             129.07" 1 || fail "without the fact the creditor is not paid the field's 129.07"
shows "INTEREST IN FORCE" && fail "a rate is told without a fact"
keys Escape
wait_for "EXIT-STATUS 0" || fail "Esc did not end VELDOR"

none="$work/none"
make_case "$none"
calculate_and_save none "$none"
keys Escape
wait_for "EXIT-STATUS 0" || fail "Esc did not end VELDOR"
for name in CAR.PL1 CAR.PLO CAR.PLD; do
  [ -f "$none/$name" ] || fail "VELDOR left no $name"
  cmp -s "$none/$name" "$unset_case/$name" || fail "$name differs between no facts file and the fact unset"
  cmp -s "$none/$name" "$with/$name" && [ "$name" != CAR.PLD ] && fail "$name is the same with the fact in force"
done

echo PASS
