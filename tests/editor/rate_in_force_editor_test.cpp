// The plan editor with a creditor's interest fact in the case's facts file:
// F7 calculates that creditor at the rate (4,000 at 9.5 % over 36 months is
// 128.13 a month), the prompt area tells the rate while the cursor is on
// that creditor, F1 names the facts file, and nothing of it is stored; a
// facts file with an error is told on the first screen and gives no rate;
// and with no rate in force every stored byte and screen is what it is
// without a facts file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "calc/calculate_command.h"
#include "casefiles/plan_files.h"
#include "editor/plan_editor.h"
#include "editor_fixture.h"
#include "views/estimate_screen.h"
#include "views/key_help.h"

namespace tallowmere {
namespace {

using namespace testing;

constexpr std::string_view rate_line = "INTEREST IN FORCE 9.50 % FROM THE CASE'S FACTS FILE SMITH.FACTS.toml";

// A secured claim of 4,000 paid fixed over 36 months (its interest field
// 10) in row 5 and an unsecured claim paid pro rata in row 6.
Plan rate_plan() {
  PlanRow car = testing::creditor_row({.claim = "4000",
                                       .value = "4000",
                                       .amount = "4000",
                                       .letters = "NIFSTN",
                                       .interest = "10",
                                       .months = "36",
                                       .name = "CAR LENDER"});
  PlanRow card = testing::creditor_row("CARD BANK", "NIPUNN", "  ", 3000);
  return new_plan_of({car, card});
}

class RateInForceEditorTest : public EditorCase {
 protected:
  void SetUp() override { write_stored_plan(kase, 1, rate_plan()); }
  void facts(const std::string& text) { std::ofstream(file("SMITH.FACTS.toml")) << text; }
  // Runs until the keys run out, leaving the screen as it stood then.
  void run_to(std::initializer_list<DosKey> keys, std::string_view typed = "") {
    editor_.reset();
    screen = std::make_unique<ScriptedConsole>();
    screen->push(keys);
    if (!typed.empty()) screen->type(typed);
    editor_.emplace(*screen, kase, editor_settings);
    EXPECT_THROW(editor_->run(), KeysExhausted);
  }
  std::string row(int r) const { return trim_right(screen->row_text(r)); }
  // Every cell and the cursor, to hold one screen against another.
  std::vector<Cell> cells() const {
    std::vector<Cell> all;
    for (int r = 1; r <= Console::rows; ++r)
      for (int c = 1; c <= Console::columns; ++c) all.push_back(screen->cell(r, c));
    all.push_back(
        Cell{static_cast<unsigned char>(screen->cursor_row()), static_cast<std::uint8_t>(screen->cursor_column()), 0});
    return all;
  }

  std::optional<PlanEditor> editor_;
};

TEST_F(RateInForceEditorTest, F7PaysTheLevelPaymentAtTheRateAndNothingOfItIsStored) {
  facts("[creditor.\"CAR LENDER\"]\ninterest = 9.50\n");
  screen->push({enter, f7});
  screen->type("p");
  screen->push({f2, enter, esc});
  editor_.emplace(*screen, kase, editor_settings);
  editor_->run();
  const Plan& plan = editor_->plan();
  for (int k = 1; k <= 36; ++k) {
    ASSERT_EQ(plan.row(5).payments[k], 12813) << k;
    ASSERT_GE(plan.total(mt::trustee_allocation, k), 1281) << k;
  }
  EXPECT_EQ(plan.row(5).field(rf::interest_percent), " 10");

  // The stored plan is the plan calculated at the rate, its field as it was.
  const Plan stored = read_stored_plan(kase, 1);
  EXPECT_FALSE(stored.row(5).rate_in_force);
  Plan expected = rate_plan();
  expected.row(5).rate_in_force = 950;
  calculate_whole_plan(expected);
  write_stored_plan(kase, 2, expected);
  EXPECT_EQ(read_plan_rows(kase, 1), read_plan_rows(kase, 2));
  EXPECT_EQ(read_plan_header(kase, 1), read_plan_header(kase, 2));
}

TEST_F(RateInForceEditorTest, F7OnTheCreditorAloneUsesTheRateToo) {
  facts("[creditor.\"CAR LENDER\"]\ninterest = 9.25\n");
  run_to({enter, f7}, "c");
  EXPECT_EQ(editor_->plan().row(5).payments[1], 12766);
  EXPECT_EQ(editor_->plan().row(5).payments[36], 12766);
  EXPECT_EQ(editor_->plan().row(5).payments[37], 0);
}

TEST_F(RateInForceEditorTest, ThePromptAreaTellsTheRateOnlyOnThatCreditor) {
  facts("[creditor.\"CAR LENDER\"]\ninterest = 9.5\n");
  run_to({enter});
  EXPECT_EQ(screen->text(22, 10, 21), "ENTER AMOUNT OF CLAIM");
  EXPECT_EQ(row(24), std::string(6, ' ') + std::string(rate_line));
  EXPECT_EQ(screen->cell(24, 7).bg, screen->cell(22, 2).bg);  // in the prompt's reverse video
  run_to({enter, down});
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(screen->cell(24, 7).bg, screen->cell(22, 2).bg);
  run_to({enter, down, up});
  EXPECT_EQ(row(24), std::string(6, ' ') + std::string(rate_line));
  // On the interest field too, under its own prompt.
  run_to({enter, right, right, right, right, right, right, right, right, right});
  EXPECT_EQ(screen->text(22, 10, 20), "ENTER THE PERCENTAGE");
  EXPECT_EQ(row(24), std::string(6, ' ') + std::string(rate_line));
  // A letter field's prompt fills row 24: its own text stands.
  run_to({enter, right, right, right, right, right, right, right});
  EXPECT_EQ(row(24), " D = ........REDEEM  A = .........AVOID  M = ........ASSUME  V = JUDICIAL AVOID");
}

TEST_F(RateInForceEditorTest, TheEstimateIsWorkedOutAtTheRate) {
  facts("[creditor.\"CAR LENDER\"]\ninterest = 9.5\n");
  run_to({enter, ctrl_e});
  std::vector<std::string> shown;
  for (int r = 1; r <= 18; ++r) shown.push_back(screen->row_text(r));
  // The estimate screen drawn for the plan with the rate in force.
  Plan with_rate = rate_plan();
  with_rate.row(5).rate_in_force = 950;
  ScriptedConsole expected;
  EXPECT_THROW(show_payment_estimate(expected, with_rate), KeysExhausted);
  for (int r = 1; r <= 18; ++r) EXPECT_EQ(shown[static_cast<std::size_t>(r - 1)], expected.row_text(r)) << r;
  ScriptedConsole field;
  EXPECT_THROW(show_payment_estimate(field, rate_plan()), KeysExhausted);
  std::vector<std::string> at_field;
  for (int r = 1; r <= 18; ++r) at_field.push_back(field.row_text(r));
  EXPECT_NE(shown, at_field);
}

TEST_F(RateInForceEditorTest, F1NamesTheFactsFile) {
  facts("[creditor.\"CAR LENDER\"]\ninterest = 9.5\n");
  run_to({enter, f1});
  EXPECT_EQ(screen->text(4, 30, 22), " GENERAL  INFORMATION ");
  EXPECT_NE(screen->row_text(key_help_facts_row)
                .find("RATES OF INTEREST IN FORCE FROM THE CASE'S FACTS FILE "
                      "SMITH.FACTS.toml"),
            std::string::npos);
  facts("district = \"Northern District of Ohio\"\n");
  run_to({enter, f1});
  EXPECT_EQ(row(key_help_facts_row), "");
}

TEST_F(RateInForceEditorTest, AFactsFileWithAnErrorIsToldFirstAndGivesNoRate) {
  facts("[creditor.\"CAR LENDER\"]\ninterest = 100\n");
  run_to({});
  const std::string notes = screen->row_text(start_note_row) + screen->row_text(start_note_row + 1);
  EXPECT_NE(notes.find("SMITH.FACTS.toml:2: creditor.\"CAR LENDER\".interest: "), std::string::npos) << notes;
  EXPECT_NE(notes.find("; no rate of the file is used"), std::string::npos) << notes;
  screen = std::make_unique<ScriptedConsole>();
  screen->push({enter, enter, f7});
  screen->type("p");
  screen->push({esc});
  editor_.emplace(*screen, kase, editor_settings);
  editor_->run();
  EXPECT_EQ(editor_->plan().row(5).payments[1], 12907);  // the field's 10 %
  EXPECT_EQ(trim_right(screen->row_text(24)), "");
}

// A facts file planted in the shared folder is not obeyed whatever it is:
// one larger than a facts file can be is not read into memory, and a FIFO
// does not hold the start; either is told first and gives no rate.
TEST_F(RateInForceEditorTest, AFactsFileTooLargeOrNoPlainFileIsToldAndGivesNoRate) {
  {
    std::ofstream planted(file("SMITH.FACTS.toml"));
    const std::string comment = "# " + std::string(98, 'x') + "\n";
    for (int i = 0; i < 50000; ++i) planted << comment;  // 5,000,000 bytes
    planted << "[creditor.\"CAR LENDER\"]\ninterest = 9.5\n";
  }
  run_to({});
  std::string notes = screen->row_text(start_note_row) + screen->row_text(start_note_row + 1);
  EXPECT_NE(notes.find("bytes, more than such a file can hold"), std::string::npos) << notes;
  run_to({enter, enter, f7}, "p");
  EXPECT_EQ(editor_->plan().row(5).payments[1], 12907);  // the field's 10 %

  std::filesystem::remove(file("SMITH.FACTS.toml"));
  ASSERT_EQ(::mkfifo(file("SMITH.FACTS.toml").c_str(), 0600), 0);
  run_to({});
  notes = screen->row_text(start_note_row) + screen->row_text(start_note_row + 1);
  EXPECT_NE(notes.find("a FIFO"), std::string::npos) << notes;
}

// With no rate in force the editor is what it is without a facts file:
// each screen cell for cell, and the stored bytes after F7 "P" and F2.
TEST_F(RateInForceEditorTest, NoRateInForceChangesNoScreenAndNoStoredByte) {
  struct Keys {
    std::initializer_list<DosKey> keys;
    std::string_view typed;
  };
  const Keys steps[] = {{{enter}, ""},
                        {{enter, down}, ""},
                        {{enter, down, up}, ""},
                        {{enter, f1}, ""},
                        {{enter, f7}, "p"},
                        {{enter, ctrl_e}, ""},
                        {{enter, right, right, right, right, right, right, right, right, right}, ""}};
  for (const Keys& step : steps) {
    std::filesystem::remove(file("SMITH.FACTS.toml"));
    run_to(step.keys, step.typed);
    const std::vector<Cell> without = cells();
    // A facts file with facts but no rate for a creditor of the plan.
    facts("district = \"Northern District of Ohio\"\n[creditor.\"CARD BANK\"]\ntreatment = \"5.1\"\n");
    run_to(step.keys, step.typed);
    EXPECT_EQ(cells(), without) << "step " << (&step - steps);
  }
  for (const bool with_facts : {false, true}) {
    std::filesystem::remove(file("SMITH.FACTS.toml"));
    if (with_facts) facts("[creditor.\"CARD BANK\"]\ntreatment = \"5.1\"\n");
    write_stored_plan(kase, 1, rate_plan());
    screen = std::make_unique<ScriptedConsole>();
    screen->push({enter, f7});
    screen->type("p");
    screen->push({f2, enter, esc});
    editor_.emplace(*screen, kase, editor_settings);
    editor_->run();
    Plan expected = rate_plan();
    calculate_whole_plan(expected);
    write_stored_plan(kase, 2, expected);
    EXPECT_EQ(read_plan_rows(kase, 1), read_plan_rows(kase, 2)) << with_facts;
    EXPECT_EQ(read_plan_header(kase, 1), read_plan_header(kase, 2)) << with_facts;
    EXPECT_EQ(editor_->plan().row(5).payments[1], 12907);
  }
}

}  // namespace
}  // namespace tallowmere
