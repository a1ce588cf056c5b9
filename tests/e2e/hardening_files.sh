#!/usr/bin/env bash
# Files that are not what they should be, and folders that take no writes:
# - SETUP.DAT naming a directory with ".." parts, a path-like case name or
#   no case: veldor, mardeli and tallowmere synopsis refuse it at start with
#   a message, status 1, and nothing is created anywhere;
# - a FIFO in place of each kind of file: veldor, mardeli and tallowmere
#   synopsis name it within a second and never hang on it;
# - mardeli whose folder, or whose .INC, becomes read-only (permissions, and
#   a read-only mount where the system lets a test make one): the save
#   offers ESC=RETRY / F10=LEAVE UNSAVED, the entries stay, and they are
#   saved once the folder is writable again; a read-only mount at start is
#   refused by the start check.
# Usage: hardening_files.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: hardening_files.sh BUILD_DIR SOURCE_DIR}" && pwd)
source_dir=$(cd "${2:?usage: hardening_files.sh BUILD_DIR SOURCE_DIR}" && pwd)
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin hardening_files
need_programs "$build_dir"/{veldor,mardeli,tallowmere,e2e/hardening_check}
start_tmux

# Every name under a folder with its kind, and the bytes of the plain files,
# but for the programs' stderr and the case lock.
files_of() { fingerprint_names "$1" stderr.log '*.LCK'; }
# setup_record DRIVE DIRECTORY NAME: a SETUP.DAT record of 91 bytes.
setup_record() { printf '%-1s%-60s%-8s%-8s%-14s' "$1" "$2" "" "$3" ""; }

# --- SETUP.DAT that leads outside the drive or to no case ---------------------
deep="$work/root/a/b/c/suite"
fresh_demo_suite "$deep"
refusal() {
  local label=$1 expected=$2 program output status before
  before=$(files_of "$work/root")
  for program in veldor mardeli "tallowmere synopsis"; do
    # shellcheck disable=SC2086
    output=$(cd "$deep" && timeout 10 "$build_dir"/$program </dev/null 2>&1 >/dev/null)
    status=$?
    [ "$status" = 1 ] || fail "$label: $program ended with status $status: $output"
    case "$output" in
      *"$expected"*) ;;
      *) fail "$label: $program said: $output" ;;
    esac
    [ "$(files_of "$work/root")" = "$before" ] || fail "$label: $program created or changed files:
$(diff <(echo "$before") <(files_of "$work/root"))"
  done
  echo "$label: refused by veldor, mardeli and tallowmere synopsis, nothing created"
}
setup_record C '..\..\..\' DEMO >"$deep/SETUP.DAT"
refusal "directory ..\\..\\..\\" 'holds a ".." part'
setup_record C 'DATA\..\..\' DEMO >"$deep/SETUP.DAT"
refusal "directory DATA\\..\\..\\" 'holds a ".." part'
setup_record C '.\' DEMO >"$deep/SETUP.DAT"
refusal "directory .\\" 'holds a "." part'
for name in '..\DEMO' '../DEMO' 'C:DEMO' '..'; do
  setup_record C '' "$name" >"$deep/SETUP.DAT"
  refusal "case name $name" 'a path separator, a drive colon or ".."'
done
# A SETUP.DAT too short to name a case: no case is chosen, say all three.
for size in 1 45 47; do
  setup_record C '' DEMO | head -c "$size" >"$deep/SETUP.DAT"
  refusal "SETUP.DAT of $size bytes" "no case is chosen"
done
# VELDOR and MARDELI say it in the same words.
veldor_words=$(cd "$deep" && "$build_dir/veldor" </dev/null 2>&1 | sed 's/^veldor: //')
mardeli_words=$(cd "$deep" && "$build_dir/mardeli" </dev/null 2>&1 | sed 's/^mardeli: //')
[ "$veldor_words" = "$mardeli_words" ] || fail "veldor and mardeli refuse an empty case name in different words"

# --- a FIFO in place of a file ------------------------------------------------
# fifo_suite NAME: a demo suite with a plan in slot 1 (none with "noplan").
fifo_suite() {
  fresh_demo_suite "$work/$1"
  if [ "${2:-}" != noplan ]; then
    (cd "$work/$1" && "$build_dir/e2e/hardening_check" make-fixed 'C:\DEMO' >/dev/null) || fail "$1: no plan made"
  fi
}
# named FILE: the screen or the program's stderr names the FIFO.
named() {
  { screen_text; cat "$work/$session/stderr.log" 2>/dev/null; } | tr -d '\n' | grep -qF "FIFO" &&
    { screen_text; cat "$work/$session/stderr.log" 2>/dev/null; } | grep -qF "$1"
}
# fifo_case PROGRAM FILE [noplan] [KEYS...]: the program started with FILE a
# FIFO, the keys sent; within a second the FIFO is named.
fifo_case() {
  local program=$1 file=$2 plan=${3:-} name
  shift 3
  name="fifo-$program-${file//./-}"
  fifo_suite "$name" "$plan"
  rm -f "$work/$name/$file"
  mkfifo "$work/$name/$file"
  open_session "$name" "$work/$name" "'$build_dir/$program' 2>stderr.log"
  if [ $# -gt 0 ]; then
    within 5 shows "$([ "$program" = veldor ] && echo "PLAN NUMBER" || echo "ESC=Quit")" ||
      fail "$name: the program did not start"
    keys "$@"
  fi
  within 1 named "$file" || fail "$name: the FIFO $file was not named within a second"
  echo "$name: named within a second"
  tm kill-session -t "$session"
  session=""
}
fifo_case veldor SETUP.DAT ""
fifo_case veldor DEMO.MAT noplan
fifo_case veldor DEMO.I13 noplan
fifo_case veldor DEMO.PLD ""
fifo_case veldor DEMO.JNL ""
fifo_case veldor DEMO.PLO "" Enter
fifo_case veldor DEMO.PL1 "" Enter
fifo_case veldor TRANSIT.DAT "" Escape
fifo_case mardeli SETUP.DAT ""
fifo_case mardeli DEMO.INC ""
fifo_case mardeli DEMO.JNL ""
fifo_case mardeli HELPGENL.OVL "" F1
fifo_case mardeli HELPSEC5.OVL "" F1 Down Enter
fifo_case mardeli TRANSIT.DAT "" Escape
for file in SETUP.DAT DEMO.PLD DEMO.PLO DEMO.PL1 DEMO.JNL; do
  name="fifo-synopsis-${file//./-}"
  fifo_suite "$name"
  rm -f "$work/$name/$file"
  mkfifo "$work/$name/$file"
  output=$(cd "$work/$name" && timeout 1 "$build_dir/tallowmere" synopsis 2>&1 >/dev/null)
  status=$?
  [ "$status" = 1 ] || fail "$name: tallowmere synopsis ended with status $status: $output"
  case "$output" in
    *"$file: it is a FIFO, not a regular file"*) ;;
    *) fail "$name: tallowmere synopsis said: $output" ;;
  esac
  echo "$name: named within a second"
done

# --- mardeli whose folder or .INC takes no writes -----------------------------
# As root the permission bits bind nobody, so mardeli runs as user nobody
# there; the test changes the permissions from outside.
as_user=""
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || fail "setpriv is needed to run mardeli as a plain user"
  as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
  chmod 755 "$work"
fi
# field3 NAME: field 3 (the take-home pay) of the case's .INC.
field3() { head -c 23 "$work/$1/DEMO.INC" 2>/dev/null | tail -c 10; }
retry_case() {
  local name=$1 lock=$2 unlock=$3
  demo_suite "$work/$name"
  rm -f "$work/$name"/DEMO.PL* "$work/$name/TRANSIT.DAT"
  printf '%-1737s' "" >"$work/$name/DEMO.INC"
  chmod -R a+rwX "$work/$name"
  open_session "$name" "$work/$name" "$as_user '$build_dir/mardeli' 2>stderr.log"
  wait_for "ESC=Quit" || fail "$name: mardeli did not start"
  keys 2 5 0 0 Down 1 2 Down
  settle
  eval "$lock"
  keys Escape
  wait_for "ESC=RETRY  F10=LEAVE UNSAVED" 5 || fail "$name: no retry offered"
  shows "Permission denied" || fail "$name: the reason is not shown"
  [ "$(field3 "$name")" = "$(printf '%10s' '')" ] || fail "$name: the record changed"
  # Still refused: the entries stay.
  keys Escape
  settle
  shows "ESC=RETRY  F10=LEAVE UNSAVED" || fail "$name: the second refusal is not shown"
  shows "2500" || fail "$name: the typed amount is gone"
  eval "$unlock"
  keys Escape
  wait_for "EXIT-STATUS 0" 5 || fail "$name: mardeli did not end after the folder was writable"
  [ "$(field3 "$name")" = "$(printf '%10s' 2500)" ] || fail "$name: field 3 holds '$(field3 "$name")'"
  ls -a "$work/$name" | grep -q '^\.DEMO\.INC\.' && fail "$name: a temporary file was left"
  echo "$name: retry offered, entries kept, saved once writable"
  tm kill-session -t "$session"
  session=""
}
retry_case readonly-folder "chmod 555 '$work/readonly-folder'" "chmod 777 '$work/readonly-folder'"
retry_case readonly-file "chmod 444 '$work/readonly-file/DEMO.INC'" "chmod 666 '$work/readonly-file/DEMO.INC'"

# A read-only mount, where a user namespace lets the test make one. The
# folder holds the open case lock, so the mount made read-only while mardeli
# runs is one of the .INC file itself; "writable again" takes it away.
if unshare -rm true 2>/dev/null && command -v nsenter >/dev/null; then
  name=readonly-mount
  demo_suite "$work/$name"
  rm -f "$work/$name"/DEMO.PL* "$work/$name/TRANSIT.DAT"
  printf '%-1737s' "" >"$work/$name/DEMO.INC"
  open_session "$name" "$work/$name" \
    "unshare -rm sh -c 'echo \$\$ > ../$name.pid && exec \"$build_dir/mardeli\" 2>../$name.err'"
  wait_for "ESC=Quit" || fail "$name: mardeli did not start"
  keys 7 7 Down
  settle
  in_namespace() { nsenter -t "$(cat "$work/$name.pid")" -U -m --preserve-credentials "$@"; }
  in_namespace sh -c "mount --bind '$work/$name/DEMO.INC' '$work/$name/DEMO.INC' &&
    mount -o remount,ro,bind '$work/$name/DEMO.INC'" || fail "$name: cannot make the .INC read-only"
  keys Escape
  wait_for "ESC=RETRY  F10=LEAVE UNSAVED" 5 || fail "$name: no retry offered"
  shows "Read-only file system" || fail "$name: the reason is not shown"
  in_namespace umount "$work/$name/DEMO.INC" || fail "$name: cannot take the read-only mount away"
  keys Escape
  wait_for "EXIT-STATUS 0" 5 || fail "$name: mardeli did not end once the file was writable"
  [ "$(field3 "$name")" = "$(printf '%10s' 77)" ] || fail "$name: field 3 holds '$(field3 "$name")'"
  echo "$name: retry offered on a read-only mount, saved once writable"
  tm kill-session -t "$session"
  session=""

  # Read-only from the start: the start check refuses it.
  name=readonly-at-start
  demo_suite "$work/$name"
  output=$(cd "$work/$name" && unshare -rm sh -c "mount --bind '$work/$name' '$work/$name' &&
    mount -o remount,ro,bind '$work/$name' && cd '$work/$name' && exec '$build_dir/mardeli'" </dev/null 2>&1)
  status=$?
  [ "$status" = 1 ] || fail "$name: mardeli ended with status $status: $output"
  case "$output" in
    *"Read-only file system"*) echo "$name: refused at start: $output" ;;
    *) fail "$name: mardeli said: $output" ;;
  esac
else
  echo "read-only mount: skipped (no user namespaces here)"
fi

echo "PASS"
exit 0
