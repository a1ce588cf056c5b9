#!/usr/bin/env bash
# Edits of the settings file made at the same time: eight `tallowmere config
# KEY VALUE` started together, each setting its own key, twenty times over.
# Every command that says it set a key must have set it, so each round ends
# with all eight keys in the file. A settings file that is a symbolic link
# leading nowhere is refused, not replaced.
# Usage: config_parallel.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: config_parallel.sh BUILD_DIR SOURCE_DIR}" && pwd)
source_dir=${2:?usage: config_parallel.sh BUILD_DIR SOURCE_DIR}
tallowmere=$build_dir/tallowmere
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin config_parallel_e2e
need_programs "$tallowmere"

suite="$work/suite"
fresh_demo_suite "$suite"
settings=(
  "printer /tmp/office.prn" "drives.D /srv/d" "drives.E /srv/e" "trustee.percent 8.0"
  "trustee.base payments" "keys.escape_delay_ms 250" "case.DEMO.liquidation_value 4800.00"
  "case.DEMO.commitment_months 60"
)
for round in $(seq 1 20); do
  rm -f "$suite/tallowmere.toml"
  pids=()
  for setting in "${settings[@]}"; do
    # shellcheck disable=SC2086
    "$tallowmere" -C "$suite" config $setting 2>"$work/err.$round.${setting%% *}" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || fail "round $round: a config command failed: $(cat "$work"/err.$round.*)"; done
  for setting in "${settings[@]}"; do
    key=${setting%% *}
    value=$("$tallowmere" -C "$suite" config "$key") || fail "round $round: $key is not set"
    [ "$value" = "${setting#* }" ] || fail "round $round: $key is '$value', not '${setting#* }'"
  done
done

# A link to nowhere in place of the settings file stays as it is.
rm -f "$suite/tallowmere.toml"
ln -s "$work/nowhere/settings.toml" "$suite/tallowmere.toml"
if "$tallowmere" -C "$suite" config printer /tmp/x.prn 2>"$work/link.err"; then
  fail "config wrote through a link to nowhere"
fi
grep -qF "is a symbolic link to $work/nowhere/settings.toml, which does not exist" "$work/link.err" ||
  fail "the refusal does not say why: $(cat "$work/link.err")"
[ -L "$suite/tallowmere.toml" ] && [ ! -e "$work/nowhere" ] || fail "the link was replaced or followed"

echo "PASS"
