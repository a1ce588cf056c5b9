#!/usr/bin/env bash
# Ctrl+P to a ".pdf" printer destination from the real veldor in tmux: at
# the main screen no PDF library is mapped into the process (cairo,
# fontconfig, freetype, pixman); Ctrl+P writes the synopsis as PDF pages,
# cairo mapped from then on, and the pages read back as the same text as
# `tallowmere synopsis --pdf` gives for the plan saved from the screen.
# Usage: veldor_pdf_print.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=${1:?usage: veldor_pdf_print.sh BUILD_DIR SOURCE_DIR}
source_dir=${2:?usage: veldor_pdf_print.sh BUILD_DIR SOURCE_DIR}
program=$(cd "$build_dir" && pwd)/veldor
tallowmere=$(cd "$build_dir" && pwd)/tallowmere
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin veldor_pdf_print_e2e

need_programs "$program" "$tallowmere"
command -v pdftotext >/dev/null || fail "pdftotext is not installed"
start_tmux

pdf_libraries='lib(cairo|fontconfig|freetype|pixman)'
fresh_demo_suite "$work/case"
suite="$work/case"
open_session case "$suite" "env TALLOWMERE_PRINTER='$suite/printed.pdf' '$program'"
wait_at 23 " PLAN NUMBER 1  AVAIL " 1 || fail "no slot list with slot 1 in use"
keys Enter
wait_at 25 "ESC=QUIT F1=HELP F2=SAVE" 1 || fail "no key line on the main screen"
pid=$(program_pid)
[ -n "$pid" ] || fail "veldor is not running"
! grep -E "$pdf_libraries" "/proc/$pid/maps" >"$work/mapped" || fail "a PDF library is mapped at start: $(head -1 "$work/mapped")"

keys C-p
wait_for "WHEN PRINTER IS READY PRESS  <ENTER>" || fail "Ctrl+P did not ask for the printer"
keys Enter
wait_for "PRINTED TO $suite/printed.pdf" 20 || fail "Ctrl+P did not say it printed to the PDF"
wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "the key line is not back after printing"
head -c 5 "$suite/printed.pdf" 2>/dev/null | grep -qF "%PDF-" || fail "the synopsis was not printed as a PDF"
grep -qE "libcairo" "/proc/$pid/maps" || fail "cairo is not mapped after printing to PDF"

# The command line typesets the same plan (slot 1, as it stands stored).
"$tallowmere" -C "$suite" synopsis --pdf "$work/command.pdf" >"$work/command.out" 2>&1 ||
  fail "tallowmere synopsis --pdf failed: $(cat "$work/command.out")"
pdftotext -layout "$suite/printed.pdf" "$work/printed.txt" || fail "pdftotext cannot read the printout"
pdftotext -layout "$work/command.pdf" "$work/command.txt" || fail "pdftotext cannot read the command's PDF"
grep -qF "S Y N O P S I S" "$work/printed.txt" || fail "the printout holds no synopsis"
cmp -s "$work/printed.txt" "$work/command.txt" || fail "the printout's text differs from the command's"

keys Escape
ended case
echo "PASS"
exit 0
