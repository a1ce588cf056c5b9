#!/usr/bin/env bash
# The whole suite in a real terminal: `tallowmere init` makes a suite
# folder, `tallowmere case new` a case from a creditor table; the menu
# (KELDRAMO.EXE, run in the suite's loop in a private tmux server, 80x25)
# starts VELDOR, where the plan terms are typed, the plan calculated (F7 "P"),
# saved (F2), loaded again (F3) and its synopsis printed into a file
# (Ctrl+P); Esc comes back to the menu, which starts MARDELI, and Esc comes
# back again. `tallowmere synopsis` prints byte for byte what Ctrl+P printed,
# `tallowmere estimate` the estimate table, `tallowmere report` a PDF and a
# CSV of the saved plan. A case without its creditor file
# makes VELDOR fail at its start: the loop starts the menu again, which says
# so. Quitting from the menu ends the loop with status 0.
# Usage: suite.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: suite.sh BUILD_DIR SOURCE_DIR}" && pwd)
source_dir=${2:?usage: suite.sh BUILD_DIR SOURCE_DIR}
tallowmere=$build_dir/tallowmere
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
# shellcheck source-path=SCRIPTDIR source=lib/veldor.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/veldor.bash"
e2e_begin suite_e2e

need_programs "$build_dir"/{tallowmere,keldramo,veldor,mardeli}

# --- the suite folder and a case, from the command line ------------------------
suite="$work/suite"
"$tallowmere" init "$suite" >/dev/null || fail "tallowmere init failed"
[ -L "$suite/KELDRAMO.EXE" ] || fail "KELDRAMO.EXE is not a link"
[ "$(wc -c <"$suite/SETUP.DAT")" -eq 91 ] || fail "SETUP.DAT is not one 91-byte record"
cat >"$work/creditors.csv" <<'CSV'
name,claim,value,type,intent,contingency,collateral,remarks
FIRST NATIONAL MORTGAGE,142000,165000,M,T,,12 ELM STREET,
CITY AUTO FINANCE,18500,11000,S,T,,2019 FORD FOCUS,
STATE TAX BOARD,2400,,P,,,,
MEGACARD,6200,,U,N,,,"SINCE 2019, DISPUTED LATE FEES"
"ACME STORES, INC.",900,,U,N,,,
OLD LANDLORD,1500,,U,N,D,,
CSV
"$tallowmere" -C "$suite" case new smith --creditors "$work/creditors.csv" \
  --attorney "HALVERSEN & PIKE, ATTORNEYS,3500" --disposable 850 >/dev/null || fail "tallowmere case new failed"
[ "$(wc -c <"$suite/DATA/SMITH.MAT")" -eq $((9 * 626)) ] || fail "SMITH.MAT does not hold 3 + 6 records"
[ "$(wc -c <"$suite/DATA/SMITH.I13")" -eq 1560 ] || fail "SMITH.I13 is not one 1560-byte record"
[ "$("$tallowmere" -C "$suite" case list)" = "* SMITH" ] || fail "case list does not show SMITH as current"

# A bad table is refused with its line number and writes nothing.
printf 'name,claim,type\nBANK,12x,U\n' >"$work/bad.csv"
"$tallowmere" -C "$suite" case new BAD --creditors "$work/bad.csv" 2>"$work/bad.err"
[ $? -eq 1 ] || fail "a bad table did not end with status 1"
grep -qF "line 2: claim" "$work/bad.err" || fail "the bad row's line is not reported: $(cat "$work/bad.err")"
ls "$suite/DATA" | grep -qi '^bad\.' && fail "a refused table wrote files"

# --- the menu in the suite's loop ----------------------------------------------------
start_tmux
open_session suite "$suite" \
  "env TALLOWMERE_PRINTER='$work/printed.prn' bash -c 'while :; do s=0; ./KELDRAMO.EXE 2>>\"$work/programs.err\" || s=\$?; [ \$s -eq 1 ] || break; echo RETURN-TO-MENU; read -r _; done; exit \$s'"
wait_at 1 "MAIN MENU" 71 || fail "the menu is not shown"
wait_at 4 "CURRENT CASE : SMITH" 20 || fail "the menu does not show the current case"

# --- into VELDOR: a new plan, the terms, F7 P, F2, F3, Ctrl+P, Esc ---------------------
# A number only moves the choice; Enter starts it, and that Enter does not
# reach VELDOR (which would otherwise load plan 1 from the slot list unasked).
keys 2 1
settle
wait_at 1 "MAIN MENU" 71 || fail "a number key left the menu"
[ "$(head -c 1 "$suite/TRANSIT.DAT" 2>/dev/null)" != "V" ] || fail "a number key started VELDOR"
keys Enter
wait_at 23 " PLAN NUMBER 1  AVAIL " 1 20 || fail "VELDOR did not make a plan in slot 1"
settle
shows " LOADING A PLAN " && fail "the menu's Enter reached VELDOR's slot list"
[ "$(head -c 1 "$suite/TRANSIT.DAT")" = "V" ] || fail "the menu did not mark VELDOR started in TRANSIT.DAT"
keys Enter
wait_at 16 "HALVERSEN & PIKE, ATTORNEYS" 1 || fail "the attorney is not the first row"
wait_at 2 "    850" 71 || fail "the disposable income is not 850"
plan_terms 36 "50 "
calculate_plan
settle
wait_total_paid "the whole-plan calculation left the total paid blank or 0"
save_plan 1
keys F3
wait_for "PLANS AVAILABLE FOR LOADING END WITH  'AVAIL'." || fail "F3 showed no slot list"
keys Enter
wait_at 1 "$total" 71 || fail "the loaded plan does not hold the total paid $total"
keys C-p
wait_for "WHEN PRINTER IS READY PRESS  <ENTER>" || fail "Ctrl+P did not ask for the printer"
keys Enter
wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "the key line is not back after printing"
[ -s "$work/printed.prn" ] || fail "the synopsis was not printed into the file"
keys Escape
wait_at 1 "MAIN MENU" 71 || fail "Esc in VELDOR did not come back to the menu"
[ "$(head -c 1 "$suite/TRANSIT.DAT")" = "Y" ] || fail "VELDOR did not leave Y in TRANSIT.DAT"

# --- into MARDELI and back ------------------------------------------------------------
keys Down Enter
wait_at 2 "INCOME AND EXPENSES" 62 || fail "the menu did not start MARDELI"
typed 2500
keys Enter
settle
keys Escape
wait_at 1 "MAIN MENU" 71 || fail "Esc in MARDELI did not come back to the menu"
[ "$(wc -c <"$suite/DATA/SMITH.INC")" -eq 1737 ] || fail "SMITH.INC is not one 1737-byte record"
grep -qF "      2500" "$suite/DATA/SMITH.INC" || fail "SMITH.INC does not hold the typed 2500"
[ "$(head -c 1 "$suite/TRANSIT.DAT")" = "Y" ] || fail "MARDELI did not leave Y in TRANSIT.DAT"

# --- the reports from the command line --------------------------------------------------
"$tallowmere" -C "$suite" synopsis >"$work/synopsis.out" || fail "tallowmere synopsis failed"
cmp -s "$work/synopsis.out" "$work/printed.prn" || fail "tallowmere synopsis differs from what Ctrl+P printed"
grep -qF "CITY AUTO FINANCE" "$work/synopsis.out" || fail "the synopsis has no line for the car loan"
"$tallowmere" -C "$suite" estimate --slot 1 >"$work/estimate.out" || fail "tallowmere estimate failed"
grep -qF "# OF MONTHS   REQUIRED PAYMENT" "$work/estimate.out" || fail "the estimate has no table"
[ "$(wc -l <"$work/estimate.out")" -eq 18 ] || fail "the estimate is not 18 lines"
echo "synopsis: $(wc -c <"$work/synopsis.out") bytes, as printed; estimate for 36 months $(sed -n 6p "$work/estimate.out" | cut -c5-26 | tr -d " ")"
# The plan saved in the editor, as the report command writes it.
"$tallowmere" -C "$suite" report --pdf "$work/report.pdf" --csv "$work/report.csv" >/dev/null ||
  fail "tallowmere report failed"
head -c 5 "$work/report.pdf" | grep -qF "%PDF-" || fail "the report is no PDF"
grep -qF "CITY AUTO FINANCE" "$work/report.csv" || fail "the report's table has no row for the car loan"

# --- a program that fails at its start comes back to the menu ------------------------------
"$tallowmere" -C "$suite" case new NOMAT --creditors "$work/creditors.csv" >/dev/null || fail "case NOMAT not made"
rm -f "$suite/DATA/NOMAT.MAT"
keys 3 Enter
wait_at 1 "CHOOSE A CASE" 67 || fail "3 did not show the case chooser"
wait_at 7 " NOMAT" 35 || fail "the chooser does not list NOMAT"
keys Home Enter
wait_for "NOMAT IS NOW THE CURRENT CASE." || fail "choosing NOMAT was not confirmed"
keys 1 Enter
wait_for "RETURN-TO-MENU" 20 || fail "VELDOR without a creditor file did not end with status 1"
grep -qF "NOMAT.MAT" "$work/programs.err" || fail "VELDOR's message does not name NOMAT.MAT: $(cat "$work/programs.err")"
keys Enter
wait_for "THE PLAN EDITOR DID NOT END NORMALLY" || fail "the menu did not say that VELDOR failed"
keys 4 Enter
wait_for "EXIT-STATUS 0" || fail "quitting from the menu did not end the loop with status 0"
session=""

echo "PASS"
exit 0
