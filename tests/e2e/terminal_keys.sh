#!/usr/bin/env bash
# The terminal console in a real terminal: runs build/e2e/key_echo in a
# private tmux server (80x25) under TERM=tmux-256color, xterm-256color,
# screen and linux, sends every key the programs read (by tmux key names, which tmux
# turns into its xterm-style sequences whatever TERM says, and as raw bytes
# in the other terminals' forms) and checks the DOS key that arrives; checks
# glyphs, colours, cursor, line input, the too-small notice and resize, that
# an idle program uses no processor time, and that the terminal is put back
# on a normal end, an exception, SIGTERM, SIGHUP and abort(); and that
# TALLOWMERE_ESCDELAY keeps an arrow key whole on a slow link.
# Usage: terminal_keys.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=${1:?usage: terminal_keys.sh BUILD_DIR SOURCE_DIR}
program="$build_dir/e2e/key_echo"
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin terminal_keys

[ -x "$program" ] || fail "no test program at $program"

# Not a terminal: a plain message and a failure status, nothing drawn.
message=$("$program" </dev/null 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "without a terminal the program ended with status $status"
case "$message" in
  *"needs a terminal"*) ;;
  *) fail "without a terminal the message was: $message" ;;
esac

start_tmux
count=0

# start_run NAME TERM [ENV]: key_echo in a new session whose pane has that
# TERM (and the environment assignments ENV), under a shell that afterwards
# reports whether the tty mode came back and how the program ended.
start_run() {
  session=$1
  count=0
  tm set -g default-terminal "$2"
  tm new-session -d -s "$session" -x 80 -y 25 \
    "before=\$(stty -g); ${3:-} '$program' 2>&1; st=\$?; after=\$(stty -g);
     if [ \"\$before\" = \"\$after\" ]; then echo TTY-RESTORED; else echo TTY-CHANGED; fi;
     echo EXIT-STATUS \$st; sleep 600" || fail "cannot open a tmux session"
  wait_for "KEY ECHO" || fail "$session: the program did not draw its screen"
  wait_for "TERM $2" || fail "$session: the pane's TERM is not $2: $(screen_line 2)"
  # The Linux console has no alternate screen.
  [ "$2" = linux ] || [ "$(pane '#{alternate_on}')" = 1 ] || fail "$session: not on the alternate screen"
}

# Screen line $1 reads exactly $2 (tmux drops the blanks at the end of a line).
line_reads() { [ "$(screen_line "$1")" = "$2" ]; }

# key ARGS EXPECTED: sends the key (tmux send-keys arguments) and waits for
# the program to show it as the next decoded key.
key() {
  local args=$1 expected=$2
  # shellcheck disable=SC2086
  keys $args
  count=$((count + 1))
  within 5 line_reads 7 "KEY $count: $expected" ||
    fail "$session: '$args' should arrive as $expected (key $count), the screen shows: $(screen_line 7)"
}

key_table() {
  local args expected
  while IFS='|' read -r args expected; do
    [ -z "$args" ] && continue
    key "$args" "$expected"
  done <<'TABLE'
Up|EXT 72
Down|EXT 80
Left|EXT 75
Right|EXT 77
Home|EXT 71
End|EXT 79
PPage|EXT 73
NPage|EXT 81
IC|EXT 82
DC|EXT 83
F1|EXT 59
F2|EXT 60
F3|EXT 61
F4|EXT 62
F5|EXT 63
F6|EXT 64
F7|EXT 65
F8|EXT 66
F9|EXT 67
F10|EXT 68
C-Left|EXT 115
C-Right|EXT 116
C-PPage|EXT 132
C-NPage|EXT 118
C-F7|EXT 100
M-F7|EXT 110
Enter|CHR 13
Escape|CHR 27
BSpace|CHR 8
Tab|CHR 9
C-a|CHR 1
C-c|CHR 3
C-d|CHR 4
C-e|CHR 5
C-p|CHR 16
C-q|CHR 17
C-s|CHR 19
C-z|CHR 26
C-v|CHR 22
C-o|CHR 15
-H 1c|CHR 28
BTab|EXT 15
a|CHR 97
Z|CHR 90
5|CHR 53
M-q|EXT 16
-H 1b 5b 31 3b 35 43|EXT 116
-H 1b 5b 31 3b 35 44|EXT 115
-H 1b 5b 35 3b 35 7e|EXT 132
-H 1b 5b 36 3b 35 7e|EXT 118
-H 1b 5b 31 38 3b 35 7e|EXT 100
-H 1b 5b 31 38 3b 33 7e|EXT 110
-H 1b 5b 31 7e|EXT 71
-H 1b 5b 34 7e|EXT 79
-H 1b 4f 48|EXT 71
-H 1b 4f 46|EXT 79
-H 1b 5b 5b 41|EXT 59
-H 1b 5b 5b 45|EXT 63
-H 1b 4f 50|EXT 59
-H 1b 4f 53|EXT 62
-H 1b 4f 63|EXT 116
-H 1b 4f 64|EXT 115
-H 1b 5b 35 5e|EXT 132
-H 1b 5b 31 38 5e|EXT 100
-H 08|CHR 8
-H 7f|CHR 8
-H 0d|CHR 13
-H c3 a9|CHR 130
-H 1b 5b 39 39 7e 62|CHR 98
-H 1b 5b|EXT 26
TABLE
}

# The SGR state at the start of screen line $1 (0-based) as tmux keeps it.
line_colours() { tm capture-pane -e -p -t "$session" -S "$1" -E "$1"; }

check_screen() {
  wait_for "GLYPHS ↑↓→←▒" || fail "$session: glyphs 24-27 and 177 do not show as ↑↓→←▒: $(screen_line 3)"
  [ "$(screen_line 1)" = "KEY ECHO" ] || fail "$session: writing the last cell scrolled the screen"
  [ "$(screen_line 25 | cut -c78-80)" = "END" ] || fail "$session: the last cells show '$(screen_line 25)'"
}

# Colours 11 on 0 and 0 on 15 on a 16-colour terminal.
check_bright_colours() {
  local cyan white
  cyan=$(line_colours 3)
  white=$(line_colours 4)
  [[ $cyan =~ \[(96|38\;5\;14)m ]] && [[ $cyan =~ \[(40|48\;5\;0)m ]] && [[ $cyan == *"BRIGHT CYAN ON BLACK"* ]] ||
    fail "$session: colour 11 on 0 is not bright cyan on black: $(printf %q "$cyan")"
  [[ $white =~ \[(30|38\;5\;0)m ]] && [[ $white =~ \[(107|48\;5\;15)m ]] ||
    fail "$session: colour 0 on 15 is not black on bright white: $(printf %q "$white")"
}

# All sixteen DOS colours (row 20 as foregrounds on black, row 21 as
# backgrounds under white) show as the ANSI colours of the same name: DOS
# 1 blue, 3 cyan, 4 red, 6 brown are ANSI 4, 6, 1, 3.
check_palette() {
  local fg bg i digit
  local -a fg_codes=(30 34 32 36 31 35 33 37 90 94 92 96 91 95 93 97)
  local -a bg_codes=(40 44 42 46 41 45 43 47 100 104 102 106 101 105 103 107)
  local digits=0123456789ABCDEF
  fg=$(line_colours 19)
  fg=${fg//$'\e[40m'/}
  bg=$(line_colours 20)
  bg=${bg//$'\e[97m'/}
  for ((i = 0; i < 16; i++)); do
    digit=${digits:i:1}
    [[ $fg == *$'\e['"${fg_codes[i]}m$digit"* ]] ||
      fail "$session: DOS colour $i as foreground is not SGR ${fg_codes[i]}: $(printf %q "$fg")"
    [[ $bg == *$'\e['"${bg_codes[i]}m$digit"* ]] ||
      fail "$session: DOS colour $i as background is not SGR ${bg_codes[i]}: $(printf %q "$bg")"
  done
}

# run_ends STATUS: the program has ended with that status and the shell saw
# the tty mode, the main screen and the cursor come back.
run_ends() {
  wait_for "EXIT-STATUS $1" || fail "$session: expected exit status $1, the screen shows: $(screen_text | grep -v '^$' | tail -3)"
  wait_for "TTY-RESTORED" 2 || fail "$session: the terminal mode was not put back"
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "$session: still on the alternate screen after the end"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "$session: the cursor is still hidden after the end"
}

# cursor_shapes BLOCK UNDERLINE: Alt+B and Alt+U send these sequences (the
# terminal's way of setting the cursor's shape; tmux keeps no record of it).
cursor_shapes() {
  local block=$1 underline=$2
  : >"$work/shape"
  tm pipe-pane -O -t "$session" "cat >> '$work/shape'"
  sleep 0.3
  keys M-b
  within 5 grep -qF -- "$block" "$work/shape" || fail "$session: Alt+B did not send the block cursor $(printf %q "$block")"
  keys M-u
  within 5 grep -qF -- "$underline" "$work/shape" ||
    fail "$session: Alt+U did not send the underline cursor $(printf %q "$underline")"
  tm pipe-pane -t "$session"
}

program_pid() { screen_line 2 | awk '{print $2}'; }

# --- TERM=tmux-256color, tmux's own default-terminal -------------------------
start_run keys-tmux tmux-256color
check_screen
check_bright_colours
check_palette
key_table

# The cursor stands after the echoed key, visible; Alt+H hides and shows it.
key "Up" "EXT 72"
label="KEY $count: EXT 72"
[ "$(pane '#{cursor_x},#{cursor_y}')" = "${#label},6" ] ||
  fail "cursor at $(pane '#{cursor_x},#{cursor_y}'), expected ${#label},6"
[ "$(pane '#{cursor_flag}')" = 1 ] || fail "the cursor is hidden"
keys M-h
within 5 pane_reads '#{cursor_flag}' 0 || fail "Alt+H did not hide the cursor"
keys M-h
within 5 pane_reads '#{cursor_flag}' 1 || fail "Alt+H did not show the cursor again"

# Line input with echo: typed characters echo, Backspace takes one back.
keys M-l
wait_for "LINE?" || fail "line input did not start"
keys a b c BSpace d Enter
wait_for "LINE: abd|" || fail "line input gave: $(screen_line 10)"

cursor_shapes $'\e[1 q' $'\e[3 q'

# Idle: waiting for a key blocks, it does not poll.
pid=$(program_pid)
[ -r "/proc/$pid/stat" ] || fail "cannot read /proc/$pid/stat"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 2
after=$(ticks)
cpu_ms=$(((after - before) * 1000 / hz))
[ "$cpu_ms" -lt 50 ] || fail "the idle program used ${cpu_ms} ms of processor time in 2 s"

# What the terminal receives for one changed cell and one cursor move.
tm pipe-pane -O -t "$session" "cat >> '$work/wire'"
sleep 0.3
keys M-m
wait_at 12 "*" 40 5 || fail "Alt+M did not change the cell at row 12, column 40"
sleep 0.5
tm pipe-pane -t "$session"
wire_bytes=$(wc -c <"$work/wire" | tr -d ' ')
wire_text=$(od -An -c "$work/wire" | tr -s ' ' | tr -d '\n')
# Only the changed cell goes out, not the screen (a repaint is over 2000 bytes).
[ "$wire_bytes" -gt 0 ] && [ "$wire_bytes" -lt 200 ] || fail "one changed cell sent $wire_bytes bytes to the terminal"

# Too small: one line saying so, keys dropped; big enough again: all redrawn.
tm resize-window -t "$session" -x 60 -y 20
wait_for "Terminal too small: 80x25 needed, this one is 60x20" ||
  fail "no notice on a 60x20 terminal: $(screen_line 1)"
keys q
sleep 0.5
tm resize-window -t "$session" -x 80 -y 25
wait_for "BLACK ON BRIGHT WHITE" || fail "the screen was not redrawn after growing back to 80x25"
check_screen
check_bright_colours
key "x" "CHR 120"

# SIGTERM ends it and the terminal comes back.
kill -TERM "$pid"
run_ends 143

# --- the pane's TERM=xterm-256color; Alt+X ends normally ---------------------
start_run keys-xterm xterm-256color
check_screen
check_bright_colours
check_palette
key_table
keys M-x
run_ends 0

# --- TERM=screen: eight colours, bright by bold; abort() -----------------------
start_run keys-screen screen
check_screen
cyan=$(line_colours 3)
[[ $cyan =~ \[1m ]] && [[ $cyan =~ \[36m ]] ||
  fail "screen: colour 11 is not bold cyan on an 8-colour terminal: $(printf %q "$cyan")"
key_table
keys M-a
run_ends 134

# --- TERM=linux: no Ctrl+arrows in its terminfo, its own cursor sequence ----
start_run keys-linux linux
check_screen
key_table
cursor_shapes $'\e[?6c' $'\e[?2c'
keys M-x
run_ends 0

# --- an exception out of the program's loop; SIGHUP --------------------------
start_run keys-error tmux-256color
keys M-e
run_ends 2
wait_for "key_echo: ended by Alt+E" 2 || fail "the exception's message was not shown after the end"

# An unset locale ("C") still gets the glyphs: the console takes UTF-8.
start_run keys-hangup tmux-256color "env LC_ALL=C LANG=C"
check_screen
kill -HUP "$(program_pid)"
run_ends 129

# --- a slow link: the bytes of one arrow key 150 ms apart ---------------------
# With the 100 ms default they are Esc and a typed "C"; TALLOWMERE_ESCDELAY
# waits longer, and they are the arrow key again.
start_run keys-slow-default tmux-256color
keys -H 1b 5b
sleep 0.15
keys -H 43
# Two keys, the second the letter: the ESC was taken alone.
count=$((count + 2))
within 5 line_reads 7 "KEY $count: CHR 67" || fail "the default delay did not end the lone ESC: $(screen_line 7)"
keys M-x
run_ends 0
start_run keys-slow-link tmux-256color "env TALLOWMERE_ESCDELAY=400"
for split in "1b|5b 43" "1b 5b|43" "1b 5b 31 3b|35 43"; do
  # shellcheck disable=SC2086
  keys -H ${split%%|*}
  sleep 0.15
  # shellcheck disable=SC2086
  keys -H ${split##*|}
  count=$((count + 1))
  expected="EXT 77"
  [ "$split" = "1b 5b 31 3b|35 43" ] && expected="EXT 116"
  within 5 line_reads 7 "KEY $count: $expected" ||
    fail "with TALLOWMERE_ESCDELAY=400 '$split' 150 ms apart did not arrive as $expected: $(screen_line 7)"
done
key Escape "CHR 27"
keys M-x
run_ends 0

echo "one changed cell + cursor move: $wire_bytes bytes:$wire_text"
echo "PASS"
exit 0
