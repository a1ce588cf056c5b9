// The case's unsaved plan: Esc, F3 and F4 keep doing what they always did,
// but a plan with changes that they drop is kept beside the case files; an
// unchanged plan keeps nothing, and a successful F2 of that plan removes it.
#include "casefiles/unsaved_plan.h"

#include <gtest/gtest.h>

#include "editor/plan_editor.h"
#include "editor_fixture.h"
#include "files/record_file.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using namespace testing;
using namespace testing::keys;

class UnsavedPlanTest : public EditorCase {
 protected:
  UnsavedPlanTest() {
    store(1, new_plan_of(some_creditors(3)));
    Plan second = new_plan_of(some_creditors(4));
    second.value(pv::plan_duration) = "60";
    store(2, second);
  }
  // Runs the editor on the keys (typed text as "text:48"); with `ends`
  // false the keys run out before the editor ends.
  Plan run(std::initializer_list<DosKey> before, const std::string& typed, std::initializer_list<DosKey> after,
           bool ends = true) {
    screen = std::make_unique<ScriptedConsole>();
    screen->push(before);
    screen->type(typed);
    screen->push(after);
    PlanEditor editor(*screen, kase);
    if (ends) {
      editor.run();
      EXPECT_EQ(screen->keys_left(), 0U);
    } else {
      EXPECT_THROW(editor.run(), KeysExhausted);
    }
    return editor.plan();
  }
  std::optional<UnsavedPlan> kept() const { return read_unsaved_plan(kase); }
};

// Slot 1 loaded, the duration changed to 48 in the plan section, back in
// the creditor section: the keys before and after typing.
const std::initializer_list<DosKey> edit_keys = {enter, tab};
const std::string duration = "48";

TEST_F(UnsavedPlanTest, EscF3AndF4AfterAnEditKeepThePlanTheyDrop) {
  const struct {
    const char* name;
    std::initializer_list<DosKey> after;
    bool ends;
  } drops[] = {
      {"Esc", {enter, esc}, true},
      {"F3 loading plan 2", {enter, tab, f3, right, enter}, false},
      {"F4 making a default plan", {enter, tab, f4, right, enter}, false},
  };
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.name);
    std::filesystem::remove(file("SMITH.UNSAVED"));
    const Plan stored_before = read_stored_plan(kase, 1);
    run(edit_keys, duration, drop.after, drop.ends);
    const std::optional<UnsavedPlan> plan = kept();
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->slot, 1);
    EXPECT_FALSE(plan->dropped_at.empty());
    Plan edited = stored_before;
    edited.value(pv::plan_duration) = "48";
    std::string form = plan->header_record;
    for (const std::string& record : plan->row_records) form += record;
    EXPECT_EQ(form, stored_form(edited));
    // Keys as they always were: nothing stored into slot 1.
    EXPECT_EQ(stored_form(read_stored_plan(kase, 1)), stored_form(stored_before));
  }
}

TEST_F(UnsavedPlanTest, AnUnchangedPlanKeepsNothing) {
  run({enter, esc}, "", {});
  run({enter, f3, right, enter, esc}, "", {});
  EXPECT_FALSE(kept().has_value());
  EXPECT_FALSE(std::filesystem::exists(file("SMITH.UNSAVED")));
}

TEST_F(UnsavedPlanTest, ASuccessfulF2OfThatPlanRemovesIt) {
  run(edit_keys, duration, {enter, esc});
  ASSERT_TRUE(kept().has_value());
  // Another plan saved: the unsaved plan stays.
  run({enter, f2, right, right, enter, esc}, "", {});
  EXPECT_TRUE(kept().has_value());
  // The same changes made again and saved: it goes.
  run(edit_keys, duration, {enter, tab, f2, enter, esc});
  EXPECT_FALSE(kept().has_value());
  EXPECT_EQ(read_stored_plan(kase, 1).value(pv::plan_duration), "48");
}

TEST_F(UnsavedPlanTest, StoredIntoASlotItIsWhatF2WouldHaveWritten) {
  const Plan edited = run(edit_keys, duration, {enter, esc});
  store_unsaved_plan(kase, 3);
  EXPECT_FALSE(kept().has_value());
  const std::string pl3 = *read_whole_file(file("SMITH.PL3"));
  const std::string plo = *read_whole_file(file("SMITH.PLO"));
  const std::string pld = *read_whole_file(file("SMITH.PLD"));
  std::filesystem::remove(file("SMITH.PL3"));
  write_stored_plan(kase, 1, read_stored_plan(kase, 1));  // nothing else changes
  replace_file(file("SMITH.PLO"), plo.substr(0, 2 * 2319));
  replace_file(file("SMITH.PLD"), "11 ");
  write_stored_plan(kase, 3, edited);
  EXPECT_EQ(*read_whole_file(file("SMITH.PL3")), pl3);
  EXPECT_EQ(*read_whole_file(file("SMITH.PLO")), plo);
  EXPECT_EQ(*read_whole_file(file("SMITH.PLD")), pld);
}

}  // namespace
}  // namespace tallowmere
