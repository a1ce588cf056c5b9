#!/usr/bin/env bash
# MARDELI in a real terminal on a damaged .INC: the notice before the first
# page names the reason and the copy; a key opens page 1; ESC keeps the
# damaged file as DEMO.INC.DAMAGED, byte for byte, and saves a record of
# 1737 bytes. A hang-up on the notice ends the program by the signal with
# the damaged file untouched and no copy made.
# Usage: mardeli_damaged.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=${1:?usage: mardeli_damaged.sh BUILD_DIR SOURCE_DIR}
source_dir=${2:?usage: mardeli_damaged.sh BUILD_DIR SOURCE_DIR}
program=$(cd "$build_dir" && pwd)/mardeli
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin mardeli_damaged_e2e

need_programs "$program"
start_tmux

# The demo's SETUP.DAT names case DEMO on drive C with no directory: with
# drive C unset, its record is DEMO.INC in the suite folder.
damaged() { printf 'not a record of the income file'; }

# --- the notice, then the page, then the save ---------------------------------
fresh_demo_suite "$work/save"
damaged >"$work/save/DEMO.INC"
open_session save "$work/save" "env '$program'"
wait_at 4 " DAMAGED RECORD " 33 || fail "save: no notice before the first page"
wait_for "C:\\DEMO.INC is damaged (31 bytes, not one record of 1737)." || fail "save: the reason is not named"
wait_for "kept as C:\\DEMO.INC.DAMAGED." || fail "save: the copy is not named"
wait_for "PRESS ANY KEY TO CONTINUE" || fail "save: no key asked for"
shows "PAGE 01 OF 04" && fail "save: the page is shown with the notice"
keys Enter
wait_at 3 "PAGE 01 OF 04" 68 || fail "save: a key did not open page 1"
wait_at 25 "ESC=Quit" 1 || fail "save: no legend on page 1"
shows "DAMAGED" && fail "save: the notice stays on page 1"
[ -e "$work/save/DEMO.INC.DAMAGED" ] && fail "save: the copy was made before the save"
keys Escape
ended save
[ "$(damaged)" = "$(cat "$work/save/DEMO.INC.DAMAGED")" ] || fail "save: the copy is not the damaged file"
[ "$(wc -c <"$work/save/DEMO.INC")" -eq 1737 ] || fail "save: the record saved is not 1737 bytes"
session=""

# --- a hang-up on the notice ----------------------------------------------------
fresh_demo_suite "$work/hangup"
damaged >"$work/hangup/DEMO.INC"
open_session hangup "$work/hangup" "env '$program'"
wait_for "PRESS ANY KEY TO CONTINUE" || fail "hangup: no notice"
wait_idle || fail "hangup: mardeli does not wait for a key"
kill -HUP "$(program_pid)"
wait_for "EXIT-STATUS 129" || fail "hangup: mardeli did not end by the signal"
[ "$(damaged)" = "$(cat "$work/hangup/DEMO.INC")" ] || fail "hangup: the damaged file was changed"
[ -e "$work/hangup/DEMO.INC.DAMAGED" ] && fail "hangup: a copy was made"
session=""

echo "PASS"
exit 0
