// The Ctrl+P dialogue: the printout of the synopsis sent to a printer that
// works and to printers that fail, with the dialogue's rows and the notice
// of where the output went.
#include "editor/synopsis_printing.h"

#include <gtest/gtest.h>

#include "calc/money.h"
#include "support/keys.h"
#include "support/scratch_folder.h"
#include "views/field_prompt.h"
#include "views/view_screen.h"

namespace tallowmere {
namespace {

using namespace testing::keys;

using testing::colour_runs;
using testing::creditor;
using testing::row_of;

// The destination a printer setting names (lp is never looked for).
PrintDestination destination(const std::string& setting) { return printer_destination(setting, std::nullopt); }

// Month totals kept by the editor's rule for the payments of all rows
// (type U included) plus an unsecured pool, months 1..duration.
void pay(Plan& plan, int row, double cents, int first_month, int last_month) {
  for (int k = first_month; k <= last_month; ++k) {
    plan.row(row).payments[k] = cents;
    plan.total(mt::to_creditors, k) += cents;
    plan.total(mt::trustee_allocation, k) += trustee_share(cents);
    plan.total(mt::total_monthly_payment, k) += cents + trustee_share(cents);
  }
}

// Two listed creditors and an unsecured one, paid over 36 months.
Plan plan_of_36_months() {
  Plan plan = testing::plan_with({creditor("HOME MORTGAGE COMPANY OF AMERICA", 'M', "  0"),
                                  creditor("CAR LENDER", 'S', " 12"), creditor("CARD BANK", 'U', " 18")});
  pay(plan, 5, 50000, 1, 36);
  pay(plan, 6, 20015, 1, 24);
  pay(plan, 7, 7505, 1, 36);
  for (int k = 1; k <= 36; ++k) plan.total(mt::to_unsecureds, k) = 7505;
  plan.total(mt::available, 1) = 90000;  // not printed
  return plan;
}

// Records the prompt area and the cursor when the dialogue waits, and what
// the terminal is brought up to show before work that waits for no key.
class WatchingConsole : public ScriptedConsole {
 public:
  DosKey wait_key() override {
    for (int r = 21; r <= 24; ++r) rows_at_wait.push_back(row_text(r));
    cursor_at_wait = {cursor_row(), cursor_column()};
    return ScriptedConsole::wait_key();
  }
  void refresh() override {
    row_22_at_refresh = row_text(22);
    cursor_at_refresh = {cursor_row(), cursor_column()};
  }
  std::vector<std::string> rows_at_wait;
  std::pair<int, int> cursor_at_wait{};
  std::string row_22_at_refresh;
  std::pair<int, int> cursor_at_refresh{};
};

bool same_plan(const Plan& a, const Plan& b) {
  if (a.plan_values != b.plan_values || a.month_totals != b.month_totals || a.row_count() != b.row_count())
    return false;
  for (int r = 1; r <= a.row_count(); ++r) {
    if (a.row(r).text != b.row(r).text || a.row(r).payments != b.row(r).payments) return false;
  }
  return true;
}

class PrintSynopsisTest : public ::testing::Test {
 protected:
  testing::ScratchFolder folder;
  testing::CurrentFolderGuard in_folder{folder.path()};
  Plan plan = plan_of_36_months();
  WatchingConsole console;
};

TEST_F(PrintSynopsisTest, SendsThePrintoutAndLeavesNoWorkFile) {
  folder.put("TEMP.DAT", "the user's own file\r\n");
  const std::string target = (folder / "out.prn").string();
  console.push(enter);

  const PrintOutcome outcome = print_synopsis(console, plan, destination(target));

  ASSERT_EQ(console.rows_at_wait.size(), 4u);
  EXPECT_EQ(console.rows_at_wait[0], std::string(80, ' '));
  EXPECT_EQ(console.rows_at_wait[1], row_of({{23, "WHEN PRINTER IS READY PRESS  <ENTER>"}}));
  EXPECT_EQ(console.cursor_at_wait, std::make_pair(24, 40));
  // The notice is on the terminal while the printer takes the data.
  EXPECT_EQ(console.row_22_at_refresh, row_of({{27, "SENDING  DATA TO THE PRINTER"}}));
  EXPECT_EQ(console.cursor_at_refresh, std::make_pair(24, 40));
  EXPECT_TRUE(outcome.printed);
  EXPECT_EQ(outcome.message, "PRINTED TO " + target);
  EXPECT_EQ(folder.get("out.prn"), synopsis_printout(plan));
  EXPECT_EQ(folder.get("TEMP.DAT"), "the user's own file\r\n");
  EXPECT_EQ(folder.listing(), "TEMP.DAT out.prn");
  for (int r = 21; r <= 24; ++r) {
    EXPECT_EQ(console.row_text(r), std::string(80, ' '));
    EXPECT_EQ(colour_runs(console, r), "1-80 0/15");
  }
  EXPECT_TRUE(same_plan(plan, plan_of_36_months()));

  show_field_prompt(console, 2);
  show_print_notice(console, outcome);
  EXPECT_EQ(console.row_text(22), row_of({{10, "ENTER AMOUNT OF CLAIM (LOAN BALANCE)  IF DIFFERENT THAN SHOWN."}}));
  EXPECT_EQ(trim_right(console.row_text(24)).find("PRINTED TO " + target),
            static_cast<std::size_t>(40 - (11 + target.size()) / 2));
  EXPECT_EQ(colour_runs(console, 24), "1-80 0/15");
}

TEST_F(PrintSynopsisTest, AnyKeyStartsAPrintThroughACommand) {
  console.push(f1);
  const PrintOutcome outcome = print_synopsis(console, plan, destination("|cat > piped.prn"));
  EXPECT_TRUE(outcome.printed) << outcome.message;
  EXPECT_EQ(outcome.message, "PRINTED TO cat > piped.prn");
  EXPECT_EQ(folder.get("piped.prn"), synopsis_printout(plan));
  EXPECT_EQ(console.keys_left(), 0u);
}

TEST_F(PrintSynopsisTest, AFailingPrinterIsReportedAndThePlanKept) {
  struct Case {
    std::string destination, reason, row_end;
  };
  const Case cases[] = {
      {"|cat > /dev/null; exit 3", "exit status 3", "exit status 3"},
      // A long path: the row keeps the reason at its end.
      {(folder / "no such folder" / std::string(40, 'x')).string(), "no such folder/xxx",
       ": No such file or directory"},
  };
  for (const Case& c : cases) {
    console.push(enter);
    const PrintOutcome outcome = print_synopsis(console, plan, destination(c.destination));
    EXPECT_FALSE(outcome.printed) << c.destination;
    EXPECT_TRUE(outcome.message.starts_with("NOT PRINTED: ")) << outcome.message;
    EXPECT_NE(outcome.message.find(c.reason), std::string::npos) << outcome.message;
    EXPECT_TRUE(same_plan(plan, plan_of_36_months()));
    EXPECT_EQ(folder.listing(), "");

    show_field_prompt(console, 5);
    show_print_notice(console, outcome);
    EXPECT_EQ(console.row_text(21), row_of({{22, "PRESS THE APPROPRIATE LETTER  (STATUS)"}}));
    const std::string row_24 = trim_right(console.row_text(24));
    EXPECT_NE(row_24.find("NOT PRINTED: "), std::string::npos) << row_24;
    EXPECT_TRUE(row_24.ends_with(c.row_end)) << row_24;
    EXPECT_EQ(colour_runs(console, 24), "1-80 0/15");
  }
}

}  // namespace
}  // namespace tallowmere
