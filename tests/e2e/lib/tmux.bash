# Plumbing shared by the end-to-end scripts: a scratch folder and a private
# tmux server that both go when the script ends, failure with a dump of the
# screen, reading the screen, bounded waits for what it shows, keys,
# sessions that report how their program ended, the program a session runs
# and when it waits for a key, suite folders and the fingerprint of a folder.
# Source it from a script: source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"

export LC_ALL=C.UTF-8
unset TALLOWMERE_FAULT TALLOWMERE_DRIVE_C

# The session the screen functions, keys and failure dumps refer to.
session=""

# e2e_begin NAME: $work, a fresh folder under $TMPDIR, and $socket, the name
# of this script's own tmux server; both are removed when the script ends.
e2e_begin() {
  socket="tallowmere-$1-$$-$RANDOM"
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  trap e2e_cleanup EXIT
}
e2e_cleanup() {
  tm kill-server >/dev/null 2>&1
  # The server leaves its socket file behind.
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}

# fail REASON: prints FAIL and the reason, and the current session's screen;
# then whatever else the script's own fail_details function shows, if it has
# one.
fail() {
  echo "FAIL: $*"
  [ -n "$session" ] && tm capture-pane -p -t "$session" 2>/dev/null | sed 's/^/  | /'
  declare -F fail_details >/dev/null && fail_details
  exit 1
}

tm() { tmux -u -L "$socket" -f /dev/null "$@"; }

# start_tmux: the private server, kept running while it has no session,
# its panes with TERM=tmux-256color.
start_tmux() {
  command -v tmux >/dev/null || fail "tmux is not installed"
  tm start-server \; set -g exit-empty off \; set -g default-terminal tmux-256color || fail "cannot start tmux"
}

# need_programs PATH...: each is an executable file, or the script fails
# naming the first that is not.
need_programs() {
  local path
  for path in "$@"; do
    [ -x "$path" ] || fail "no program at $path"
  done
}

# open_session NAME DIR COMMAND: makes NAME the current session, 80x25 in
# DIR, running the shell COMMAND; then the pane shows "EXIT-STATUS n" and
# stays open.
open_session() {
  session=$1
  tm new-session -d -s "$session" -x 80 -y 25 -c "$2" "$3; echo EXIT-STATUS \$?; sleep 600" ||
    fail "cannot open a tmux session"
}

screen_text() { tm capture-pane -p -t "$session"; }
screen_line() { screen_text | sed -n "${1}p"; }
# The text of screen line $1 from column $2, $3 characters (tmux drops the
# blanks at the end of a line; they are put back here).
screen_at() {
  local line
  line=$(printf '%-80s' "$(screen_line "$1")")
  printf '%s' "${line:$2-1:$3}"
}
# pane FORMAT: a tmux format (#{cursor_x}, #{pane_pid}...) for the session.
pane() { tm display -p -t "$session" "$1"; }

# within SECONDS COMMAND...: runs the command every 50 ms until it succeeds;
# fails if it has not within that time.
within() {
  local limit=$1 i
  shift
  for ((i = 0; i < limit * 20; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
shows() { screen_text | grep -qF -- "$1"; }
shows_at() { [ "$(screen_at "$1" "$3" "${#2}")" = "$2" ]; }
pane_reads() { [ "$(pane "$1")" = "$2" ]; }

# wait_for TEXT [SECONDS]: the screen shows the text somewhere (10 s at most
# unless told).
wait_for() { within "${2:-10}" shows "$1"; }
# wait_at ROW TEXT COLUMN [SECONDS]: screen line ROW shows TEXT from COLUMN.
wait_at() { within "${4:-10}" shows_at "$1" "$2" "$3"; }

# A moment for a redraw that has begun to finish.
settle() { sleep 0.3; }
# keys KEY...: tmux key names; typed TEXT: the characters as they are.
keys() { tm send-keys -t "$session" "$@"; }
typed() { tm send-keys -t "$session" -l "$1"; }

# --- suite folders --------------------------------------------------------------
# demo_suite DIR: a copy of $source_dir/demo in DIR, with a stand-in menu
# program that leaves its mark in KELDRAMO.RAN.
demo_suite() {
  mkdir -p "$1"
  cp -r "$source_dir/demo/." "$1/"
  cat >"$1/KELDRAMO.EXE" <<'MENU'
#!/bin/sh
echo "menu program started in $(pwd)" > KELDRAMO.RAN
MENU
  chmod +x "$1/KELDRAMO.EXE"
}

# ended NAME: $program has ended normally in the suite folder $work/NAME,
# TRANSIT.DAT holds Y and the stand-in menu program ran.
ended() {
  local suite="$work/$1"
  wait_for "EXIT-STATUS 0" || fail "$1: ${program##*/} did not end normally"
  [ "$(cat "$suite/TRANSIT.DAT" 2>/dev/null)" = "Y" ] || fail "$1: TRANSIT.DAT does not hold Y"
  grep -qF "menu program started in $suite" "$suite/KELDRAMO.RAN" 2>/dev/null || fail "$1: KELDRAMO.EXE did not run"
}

# fresh_demo_suite DIR: demo_suite DIR as a case before its first start:
# none of the files a run leaves (TRANSIT.DAT, plans, the .INC, the menu
# program's mark) even where the source's demo/ holds them.
fresh_demo_suite() {
  demo_suite "$1"
  rm -f "$1/TRANSIT.DAT" "$1"/DEMO.PL* "$1"/*.INC "$1"/*.inc "$1/KELDRAMO.RAN"
}

# fingerprint DIR [NAME...]: every plain file below DIR with its checksum,
# one a line in a fixed order, leaving out files whose name matches a NAME
# (a pattern as find takes it).
fingerprint() {
  local dir=$1 name skip=()
  shift
  for name in "$@"; do skip+=(! -name "$name"); done
  (cd "$dir" && find . -type f "${skip[@]}" -print0 | sort -z | xargs -0 -r sha256sum)
}
# fingerprint_names DIR [NAME...]: every name below DIR with its kind (f, d,
# p for a FIFO...), then the fingerprint, both leaving out the NAMEs.
fingerprint_names() {
  local dir=$1 name skip=()
  shift
  for name in "$@"; do skip+=(! -name "$name"); done
  (cd "$dir" && find . "${skip[@]}" -printf '%y %p\n' | sort) && fingerprint "$dir" "$@"
}

# --- the program a session runs -------------------------------------------------
# program_pid: the process the current session's shell runs (empty when it
# runs none). A script whose programs run further down (under a loop) defines
# its own after sourcing this file.
program_pid() { ps -o pid= --ppid "$(pane '#{pane_pid}')" | head -1 | tr -d ' '; }

# wait_idle [SECONDS]: waits until the program has taken every key sent and
# sleeps waiting for the next (two looks in a row, 50 ms apart), SECONDS at
# most (30 unless told); a program that has ended is not at rest. Before each
# look the script's own idle_check function, if it has one, may fail.
wait_idle() {
  local limit=${1:-30} i pid state=gone calm=0
  for ((i = 0; i < limit * 20; i++)); do
    declare -F idle_check >/dev/null && idle_check
    pid=$(program_pid)
    state=gone
    [ -n "$pid" ] && state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || echo gone)
    if [ "$state" = S ]; then
      calm=$((calm + 1))
      ((calm >= 2)) && return 0
    else
      calm=0
    fi
    sleep 0.05
  done
  fail "$session: the program did not take its keys within $limit seconds (state $state)"
}
