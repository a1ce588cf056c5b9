# Steps in VELDOR's main screen that several end-to-end scripts take: the
# plan terms typed, the whole plan calculated, the total paid awaited, the
# plan saved. Each fails the script, naming the step, when the screen does
# not answer. Source it after tmux.bash.

# plan_terms DURATION PERCENT: Tab into the plan section, the duration and
# the percentage to unsecureds typed (as they are), Tab back to the
# creditors.
plan_terms() {
  keys Tab
  wait_at 22 "ENTER THE DURATION OF THE OVERALL PLAN" 22 || fail "Tab did not go to the plan section"
  typed "$1"
  keys Enter
  typed "$2"
  keys Enter
  keys Tab
  wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "Tab did not come back to the creditor section"
}

# calculate_plan: F7 and "P", the payments of every creditor.
calculate_plan() {
  keys F7
  wait_for "DO YOU WISH TO CALCULATE PAYMENTS FOR THIS CREDITOR OR FOR ALL CREDITORS" || fail "F7 asked nothing"
  typed p
}

# wait_total_paid REASON: $total, the total paid into the plan (row 1 from
# column 71), once it is neither blank nor 0 (5 seconds at most; then the
# script fails with REASON).
wait_total_paid() {
  local i
  for ((i = 0; i < 100; i++)); do
    total=$(screen_at 1 71 7)
    [ -n "${total// /}" ] && [ "${total// /}" != "0" ] && return 0
    sleep 0.05
  done
  fail "$1"
}

# save_plan SLOT: F2, the slot chosen (the arrow keys that move to it have a
# moment before the Enter) and the key line back.
save_plan() {
  local slot=$1 i
  keys F2
  wait_for "ARROW KEYS SELECT THE LOCATION TO SAVE TO." || fail "F2 showed no slot list"
  if ((slot > 1)); then
    for ((i = 1; i < slot; i++)); do keys Right; done
    settle
  fi
  keys Enter
  wait_at 25 "ESC=QUIT F1=HELP" 1 || fail "the key line is not back after the save"
}
