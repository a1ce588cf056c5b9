#!/usr/bin/env bash
# MARDELI in a real terminal: runs build/mardeli in a private tmux server
# (80x25) on a copy of the demo case, types amounts on pages 1 to 3, a
# description with an accented letter on page 1 and text on page 4, turns pages with PgUp/PgDn, opens the help menu and leaves it,
# and quits with ESC; then checks the .INC bytes,
# TRANSIT.DAT and that the menu program was started. Also: a case folder that
# cannot be written stops the program at start; a save that fails keeps the
# editor running, and the next ESC saves, or F10 leaves with the old file.
# Usage: mardeli.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=${1:?usage: mardeli.sh BUILD_DIR SOURCE_DIR}
source_dir=${2:?usage: mardeli.sh BUILD_DIR SOURCE_DIR}
program=$(cd "$build_dir" && pwd)/mardeli
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin mardeli_e2e

need_programs "$program"

# --- the record ---------------------------------------------------------------
# Widths of the 97 fields of the .INC record.
widths=(0 6 7 10 10 10 10 10 50 10 50 10 50 10 50 10 50 10 50 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10
  10 10 10 10 20 10 20 10 20 10 50 10 50 10 50 10 50 10 50 10 50 10 30 20 2 30 20 2 30 20 2 30 20 2 30 20 2 30 20 2
  30 20 2 30 20 2 30 20 2 30 20 2 30 20 2 30 20 2 10 10 10 10)

# record FIELD=TEXT ...: the 1737 characters of a record with those fields
# set (amounts given as "#N" are right-aligned, texts left-aligned), every
# other field blank.
record() {
  local -A value=()
  local arg field text out="" n w
  for arg in "$@"; do value[${arg%%=*}]=${arg#*=}; done
  for ((n = 1; n <= 97; n++)); do
    w=${widths[n]}
    text=${value[$n]:-}
    if [[ $text == \#* ]]; then
      out+=$(printf "%${w}s" "${text#\#}")
    else
      out+=$(printf "%-${w}s" "$text")
    fi
  done
  printf '%s' "$out"
}
[ "$(record | wc -c)" -eq 1737 ] || fail "the test's own record is not 1737 characters"

# --- suite folders: copies of demo/ with a stand-in menu program that leaves
# a mark. The demo's SETUP.DAT names case DEMO on drive C with no directory,
# so with drive C unset its record is DEMO.INC in the suite folder. The other
# runs get a SETUP.DAT naming case SMITH in CASES\ of drive C, drive C being
# $work/NAME-drive.
make_suite() {
  fresh_demo_suite "$work/$1"
  mkdir -p "$work/$1-drive/CASES"
}
smith_setup() {
  printf '%-1s%-60s%-8s%-8s%-2s%-12s' C 'CASES\' '' SMITH '' '' >"$work/$1/SETUP.DAT"
}

start_tmux

# Waits until the cursor stands at row $1, column $2.
wait_cursor() { within 10 pane_reads '#{cursor_x},#{cursor_y}' "$(($2 - 1)),$(($1 - 1))"; }

# start NAME [ENV...]: mardeli in the suite folder NAME, with drive C at
# $work/NAME-drive unless the settings given say otherwise, under a shell
# that reports how it ended.
start() {
  local name=$1
  shift
  open_session "$name" "$work/$name" "env TALLOWMERE_DRIVE_C='$work/$name-drive' $* '$program'"
  wait_for "ESC=Quit" || fail "$name: mardeli did not draw its screen"
  wait_at 3 "PAGE 01 OF 04" 68 || fail "$name: page 1 is not shown"
}

# --- a whole session on the demo case, which has no .INC yet -----------------
make_suite edit
inc="$work/edit/DEMO.INC"
start edit TALLOWMERE_DRIVE_C=  # drive C is the current directory
[ -e "$inc" ] && fail "the .INC was created before the save"
wait_at 25 "TOTAL EXPENSES" 15 || fail "no totals line"

# Page 1: amounts, one passed through, a description.
typed 2500
wait_at 6 "      2500" 71 || fail "field 3 does not show 2500"
keys Enter
typed 1200
keys Enter Enter Down
wait_at 25 "      3700" 58 || fail "total income is not 3700"
typed 300
keys Enter
typed "Rental of garage"
# An accented letter is taken as its code page 437 byte; the euro sign,
# which code page 437 lacks, is refused with a beep.
typed "É€"
wait_at 16 "Rental of garageÉ " 4 || fail "the description does not show the accented letter"
keys Enter
typed 150
wait_at 16 "       150" 71 || fail "field 9 does not show 150"
keys PPage
wait_at 3 "PAGE 04 OF 04" 68 || fail "PgUp on page 1 did not show page 4"
keys NPage
wait_at 3 "PAGE 01 OF 04" 68 || fail "PgDn on page 4 did not show page 1"
wait_at 16 "Rental of garageÉ" 4 || fail "page 1 lost the description"
wait_at 25 "      4150" 58 || fail "total income is not 4150"

# Page 2: rent and utilities.
keys NPage
wait_at 4 " BASIC EXPENSES " 33 || fail "PgDn did not show page 2"
typed 900
keys Enter
typed 120
keys Enter
typed 45
keys Enter
wait_at 11 "       165" 44 || fail "the utilities total is not 165"
wait_at 25 "      1065" 30 || fail "total expenses is not 1065"

# Page 3: insurance, then the help menu over the page.
keys NPage
wait_at 4 " INSURANCE AND OTHER EXPENSES " 31 || fail "PgDn did not show page 3"
typed 80
keys Enter
typed 25
keys Enter
wait_at 13 "       105" 40 || fail "the insurance total is not 105"
keys F1
wait_at 4 " GENERAL  INFORMATION " 30 || fail "F1 did not show the general information"
wait_for "Fill in the fields of each page" || fail "HELPGENL.OVL is not shown"
wait_for "DISPLAY PAGE/ITEM  INFORMATION" || fail "no help menu"
keys Down Enter
wait_at 5 " INCOME AND EXPENSES - INSURANCE AND OTHER EXPENSES " 15 || fail "no page help for page 3"
wait_for "Insurance premiums paid each month" || fail "page 3's help record is not shown"
wait_at 16 "The monthly premium for homeowner's or renter's insurance." 1 || fail "field 39's help record is not shown"
keys Escape
wait_at 8 "HOME........................\$> " 9 || fail "the page was not redrawn after the help"
wait_at 3 "PAGE 03 OF 04" 68 || fail "the page number changed after the help"
wait_at 25 "      1170" 30 || fail "total expenses is not 1170"

# Page 4: a person paid for; Up wraps from the first field to the last.
keys NPage
wait_at 6 "LIST NAME/RELATIONSHIP/AGE OF PERSONS FOR WHOM YOU PAY SUPPORT" 1 || fail "PgDn did not show page 4"
typed "Mary Smith"
keys Enter
typed daughter
keys Enter
typed 12
keys Enter
wait_at 9 "12" 64 || fail "the age is not shown"
keys PPage
wait_at 3 "PAGE 03 OF 04" 68 || fail "PgUp on page 4 did not show page 3"
keys NPage
wait_at 3 "PAGE 04 OF 04" 68 || fail "PgDn on page 3 did not show page 4"
wait_at 10 "NONE" 6 || fail "the blank name that was passed through is not NONE"
wait_cursor 9 6 || fail "field 58 is not current after PgDn"
keys Up
wait_cursor 24 64 || fail "Up on field 58 did not go to field 93"
keys Escape
ended edit

expected=$(record 3='#2500' 4='#1200' 5='#0' 6='#0' 7='#300' 8=$'Rental of garage\x90' 9='#150' \
  20='#900' 21='#120' 22='#45' 23='#0' 37='#80' 38='#25' 39='#0' 57='#0' \
  58='Mary Smith' 59='daughter' 60='12' 61='NONE' 94='#165' 95='#105' 96='#1170' 97='#4150')
[ "$(wc -c <"$inc")" -eq 1737 ] || fail "the .INC is $(wc -c <"$inc") bytes, not 1737"
[ "$(cat "$inc")" = "$expected" ] || fail "the .INC differs from the expected record:
$(cmp <(printf '%s' "$expected") "$inc")"
session=""

# --- a case folder that cannot be written ------------------------------------
# no_start NAME [RUNNER...]: mardeli ends at once with exit 1 and a message
# naming the .INC, draws nothing, creates nothing and starts no menu program.
no_start() {
  local name=$1 out status
  shift
  out=$(cd "$work/$name" && env TALLOWMERE_DRIVE_C="$work/$name-drive" "$@" "$program" </dev/null 2>&1)
  status=$?
  [ "$status" -eq 1 ] || fail "$name: exit status $status, expected 1 ($out)"
  [[ $out == "mardeli: cannot "*"SMITH.INC: "* ]] || fail "$name: the message was: $out"
  [ -e "$work/$name/TRANSIT.DAT" ] && fail "$name: TRANSIT.DAT was written"
  [ -e "$work/$name/KELDRAMO.RAN" ] && fail "$name: the menu program was started"
  [ -e "$work/$name-drive/CASES/SMITH.INC" ] && fail "$name: the .INC was created"
  echo "$name: $out"
}
make_suite missing
smith_setup missing
rm -rf "$work/missing-drive/CASES"
no_start missing

make_suite readonly
smith_setup readonly
chmod 555 "$work/readonly-drive/CASES"
if [ "$(id -u)" -ne 0 ]; then
  no_start readonly
elif command -v setpriv >/dev/null; then
  # The superuser writes anywhere: check as an ordinary user instead.
  chmod 755 "$work"
  chmod -R a+rX "$work/readonly" "$work/readonly-drive"
  no_start readonly setpriv --reuid=65534 --regid=65534 --clear-groups
else
  echo "readonly: skipped (running as the superuser without setpriv)"
fi

# --- a save that fails: the editor stays, the next ESC saves -----------------
old=$(record 1='ab12cd' 2='XYZ0001' 3='#10' 97='#10')
make_suite retry
smith_setup retry
printf '%s' "$old" >"$work/retry-drive/CASES/SMITH.INC"
start retry TALLOWMERE_FAULT=write:1:ENOSPC
typed 25
keys Escape
wait_for "No space left on device" || fail "retry: the failed save is not reported"
wait_at 1 "cannot write" 1 || fail "retry: the reason is not on row 1"
wait_for "ESC=RETRY  F10=LEAVE UNSAVED" || fail "retry: the keys are not named"
wait_at 25 "ESC=Quit" 1 || fail "retry: row 25 lost the legend"
wait_at 25 "        25" 58 || fail "retry: row 25 lost the total"
[ "$(cat "$work/retry-drive/CASES/SMITH.INC")" = "$old" ] || fail "retry: the old file was changed"
keys Down
typed 7
wait_at 7 "         7" 71 || fail "retry: the editor does not take keys after the failed save"
keys Escape
ended retry
[ "$(cat "$work/retry-drive/CASES/SMITH.INC")" = "$(record 1='ab12cd' 2='XYZ0001' 3='#25' 4='#7' 97='#32')" ] ||
  fail "retry: the second ESC did not save what was typed"
session=""

# --- a save that fails, then F10: the old file stays --------------------------
make_suite leave
smith_setup leave
printf '%s' "$old" >"$work/leave-drive/CASES/SMITH.INC"
start leave TALLOWMERE_FAULT=rename:1:ENOSPC
typed 99
keys Escape
wait_for "F10=LEAVE UNSAVED" || fail "leave: the failed save is not reported"
keys F10
ended leave
[ "$(cat "$work/leave-drive/CASES/SMITH.INC")" = "$old" ] || fail "leave: F10 did not leave the old file"
ls -A "$work/leave-drive/CASES" | grep -qv '^SMITH.INC$' && fail "leave: a temporary file was left behind"
session=""

echo "PASS"
exit 0
