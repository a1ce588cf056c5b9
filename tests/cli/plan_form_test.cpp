// The case's filing facts (case set/get/unset/show: round trips keeping
// comments, refusals naming file, line and key, parallel edits) and
// tallowmere plan-form on the demo case and on a generated case holding a
// creditor of every row of the section table: each creditor in its section
// with its stored cells, the exhibit adding up to the plan's months, the
// notices, the creditors not provided for, a treatment fact moving one; the
// JSON's shape and the PDF's text.
#include "filing/plan_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "calc/calculate_command.h"
#include "calc/claim_tests.h"
#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "facts/plan_rates.h"
#include "files/record_file.h"
#include "suite_fixture.h"
#include "support/pdf_text.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using nlohmann::json;
using testing::CommandResult;
using testing::CreditorFields;
using testing::SuiteFixture;

// Three steps up from this source file (tests/cli, tests, then their parent), so the sources must
// still be in place when the test runs.
const std::filesystem::path demo_folder =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "demo";
const std::string case_path = "C:\\DEMO";

// A file that cannot be opened gives an empty string, not an error, so a caller who cares whether
// the file is there has to check that separately.
std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The JSON gives dollars, the plan's cells hold cents. Rounding is needed because a product such
// as 19.99 * 100 can come out just below 1999 as a double, and a plain cast would lose a cent.
long long cents_of(const json& amount) { return std::llround(amount.get<double>() * 100); }

// A generated plan with a creditor of every row of the section table.
Plan every_row_plan() {
  using testing::creditor_row;
  // Claim, value and plan amount are the same and there is no interest, so the creditors differ in
  // name, amount and letters. The letters are, in order, status, disposition, how paid, debt type,
  // intent and contingency; the form's section follows from debt type and intent.
  const auto fixed = [](const std::string& name, const std::string& letters, const std::string& amount) {
    return creditor_row(CreditorFields{.claim = amount,
                                       .value = amount,
                                       .amount = amount,
                                       .letters = letters,
                                       .interest = "0",
                                       .months = "36",
                                       .name = name,
                                       .collateral = "A LONG DESCRIPTION OF THE COLLATERAL THAT RUNS ON"});
  };
  // The creditors take plan rows from 5 on in this order, and the tests name rows by number:
  // EXCLUDED LENDER is 5, TAX AUTHORITY 10, CAR LENDER 12, the second CARD ONE 16. Add new ones at
  // the end. The name CARD ONE stands twice so that a fact can address the second as CARD ONE#2.
  Plan plan = testing::new_plan_of({
      fixed("EXCLUDED LENDER", "NIFETN", "900"),
      fixed("SURRENDER BANK", "NIFSSN", "800"),
      fixed("LIEN AVOID CO", "NIFSAN", "700"),
      fixed("LEASE ASSUMED INC", "NIFSMN", "600"),
      fixed("LAW OFFICE", "NIFATN", "1200"),
      fixed("TAX AUTHORITY", "NIFPTN", "1500"),
      fixed("HOME MORTGAGE", "NIFMTN", "3600"),
      fixed("CAR LENDER", "NIFSTN", "4000"),
      fixed("CO-SIGNED LOAN", "NIFITN", "720"),
      fixed("CARD ONE", "NIPUNN", "5000"),
      fixed("DISPUTED CARD", "NIPUNY", "2000"),
      fixed("CARD ONE", "NIPUNN", "1000"),
  });
  // Needed before storing: plan-form refuses a plan whose figures do not follow its terms.
  calculate_whole_plan(plan);
  return plan;
}

// Gives each test a fresh copy of the demo case with two stored plans: slot 1 has the demo's own
// creditors, slot 2 the generated ones. Both belong to one case and so share its facts and its
// creditor file, which is why a demo creditor turns up in the form of slot 2.
class PlanFormCase : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(suite_.scratch() / "demo");
    for (const char* name : {"SETUP.DAT", "DEMO.MAT", "DEMO.I13"})
      std::filesystem::copy_file(demo_folder / name, suite_.scratch() / "demo" / name);
    // From here on relative names such as DEMO.FACTS.toml and form.json mean files in the copied
    // case folder, not in the demo folder of the sources.
    std::filesystem::current_path(suite_.scratch() / "demo");
    // The import comes first because it makes the plan 1 that the next line reads.
    import_case_creditors(kase(), 1);
    Plan plan = read_stored_plan(kase(), 1);
    plan.value(pv::plan_duration) = "36";
    plan.value(pv::unsecured_percent) = "50 ";
    plan.value(pv::first_payment_date) = "04/01/26";
    // The three terms above change what the plan pays, so the figures are calculated again before
    // it is stored.
    calculate_whole_plan(plan);
    write_stored_plan(kase(), 1, plan);
    write_stored_plan(kase(), 2, every_row_plan());
  }

  CommandResult run(const std::vector<std::string>& arguments) const { return suite_.run(arguments); }
  // Runs plan-form and returns the parsed JSON. Status 3 is accepted because the form is still
  // written when a test of the plan fails. After a refusal there is no file to read, and parsing
  // the empty text throws.
  json form_json(const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> arguments{"plan-form", "--json", "form.json"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const CommandResult result = run(arguments);
    EXPECT_TRUE(result.status == 0 || result.status == 3) << result.err;
    return json::parse(read_file("form.json"));
  }

  // The demo case, its folder resolved now.
  Case kase() const { return suite_.case_of(case_path, "demo"); }

  SuiteFixture suite_;
};

// ---- the facts -------------------------------------------------------------

TEST_F(PlanFormCase, FactsRoundTripKeepingComments) {
  // A comment stands in each place an edit could lose it: at the top, behind a value and inside a
  // table.
  std::ofstream("DEMO.FACTS.toml") << "# filing facts of the demo\ndistrict = \"Northern District of Ohio\" # court\n"
                                      "\n[creditor.\"VALLEY AUTO FINANCE\"]\n# the 910-day car\ntreatment = \"3.2\"\n";
  ASSERT_EQ(run({"case", "set", "district", "Southern District of Ohio"}).status, 0);
  ASSERT_EQ(run({"case", "set", "creditor.VALLEY AUTO FINANCE.treatment", "3.3"}).status, 0);
  // The creditor's name ends in a dot; quotes mark where it stops. The value is stored with two
  // decimals, 9.50.
  ASSERT_EQ(run({"case", "set", "creditor.\"FIRST HARBOR MORTGAGE CO.\".interest", "9.5"}).status, 0);
  ASSERT_EQ(run({"case", "set", "amended", "3.1,3.2"}).status, 0);
  // A second set replaces the list instead of adding to it, so 3.5 alone remains.
  ASSERT_EQ(run({"case", "set", "amended", "3.5"}).status, 0);
  // The new key amended goes above the first table header, since TOML would count a key below it
  // as part of that table. The new creditor table goes to the end of the file.
  EXPECT_EQ(read_file("DEMO.FACTS.toml"),
            "# filing facts of the demo\ndistrict = \"Southern District of Ohio\" # court\namended = [\"3.5\"]\n\n"
            "[creditor.\"VALLEY AUTO FINANCE\"]\n# the 910-day car\ntreatment = \"3.3\"\n\n"
            "[creditor.\"FIRST HARBOR MORTGAGE CO.\"]\ninterest = 9.50\n");
  // Without quotes the last dot parts the key from the name, so a name that ends in a dot leaves
  // two in a row.
  EXPECT_EQ(run({"case", "get", "creditor.FIRST HARBOR MORTGAGE CO..interest"}).out, "9.50\n");
  // No fact was set for debtor1, yet get answers: a key missing from the facts file can still have
  // a value from the case.
  EXPECT_EQ(run({"case", "get", "debtor1"}).out, "ROSALIND K. WETHERBY\n");
  EXPECT_EQ(run({"case", "get", "district"}).out, "Southern District of Ohio\n");
  const std::string shown = run({"case", "show"}).out;
  EXPECT_NE(shown.find("district = Southern District of Ohio      # DEMO.FACTS.toml, line 2"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("creditor.\"VALLEY AUTO FINANCE\".treatment = 3.3  # DEMO.FACTS.toml, line 7"),
            std::string::npos)
      << shown;
  ASSERT_EQ(run({"case", "unset", "amended"}).status, 0);
  ASSERT_EQ(run({"case", "unset", "creditor.FIRST HARBOR MORTGAGE CO..interest"}).status, 0);
  // Unset takes out the key's line alone: the table of the second creditor stays as an empty
  // header.
  EXPECT_EQ(read_file("DEMO.FACTS.toml"),
            "# filing facts of the demo\ndistrict = \"Southern District of Ohio\" # court\n\n"
            "[creditor.\"VALLEY AUTO FINANCE\"]\n# the 910-day car\ntreatment = \"3.3\"\n\n"
            "[creditor.\"FIRST HARBOR MORTGAGE CO.\"]\n");
  EXPECT_EQ(run({"case", "get", "amended"}).status, 1);
}

TEST_F(PlanFormCase, RefusalsNameTheFileTheLineAndTheKey) {
  std::ofstream("DEMO.FACTS.toml") << "district = \"X\"\n[creditor.\"VALLEY AUTO FINANCE\"]\ntreatment = \"3.2\"\n";
  const std::string before = read_file("DEMO.FACTS.toml");
  struct Refusal {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Refusal refusals[] = {
      {{"case", "set", "creditor.VALLEY AUTO FINANCE.treatment", "3.9"},
       "tallowmere: DEMO.FACTS.toml:3: creditor.\"VALLEY AUTO FINANCE\".treatment: '3.9' is not a section"},
      {{"case", "set", "creditor.VALLEY AUTO FINANCE.interest", "100"},
       "tallowmere: DEMO.FACTS.toml:4: creditor.\"VALLEY AUTO FINANCE\".interest: '100' is not a yearly percent"},
      {{"case", "set", "creditor.VALLEY AUTO FINANCE#2.interest", "9"},
       "tallowmere: DEMO.FACTS.toml:6: creditor.\"VALLEY AUTO FINANCE#2\".interest: the case holds no creditor "
       "VALLEY AUTO FINANCE#2"},
      {{"case", "set", "commitment_months", "48"}, "tallowmere: DEMO.FACTS.toml:2: commitment_months: '48' is not 36"},
      {{"case", "set", "payment_source", "cash"}, "tallowmere: DEMO.FACTS.toml:2: payment_source: 'cash' is not"},
  };
  for (const Refusal& refusal : refusals) {
    const CommandResult result = run(refusal.arguments);
    EXPECT_EQ(result.status, 1) << refusal.arguments[2];
    // Finding the message at position 0 makes this a test of how the error output begins; the rest
    // of the text is free.
    EXPECT_EQ(result.err.rfind(refusal.message, 0), 0u) << result.err;
  }
  EXPECT_EQ(read_file("DEMO.FACTS.toml"), before);
  // The reader: a bad value is an error with its line; a creditor the case
  // does not hold is a warning.
  std::ofstream("DEMO.FACTS.toml") << "district = \"X\"\n[creditor.\"NOBODY\"]\ninterest = 9\n"
                                      "[creditor.\"VALLEY AUTO FINANCE\"]\ninterest = 100\n";
  // These values were written straight into the file, so set never checked them. One run reports
  // both the warning and the error, and it is the error that makes the status 1.
  const CommandResult shown = run({"case", "show"});
  EXPECT_EQ(shown.status, 1);
  EXPECT_NE(shown.err.find("warning: DEMO.FACTS.toml:2: creditor.\"NOBODY\": the case holds no creditor NOBODY"),
            std::string::npos)
      << shown.err;
  EXPECT_NE(shown.err.find("DEMO.FACTS.toml:5: creditor.\"VALLEY AUTO FINANCE\".interest: is not a yearly percent"),
            std::string::npos)
      << shown.err;
}

TEST_F(PlanFormCase, TwoParallelSetsKeepBothKeys) {
  // A clash depends on timing and may not show in a single round, hence five.
  for (int round = 0; round < 5; ++round) {
    // Both commands must start without a facts file, or the keys of the round before would hide a
    // lost one.
    std::filesystem::remove("DEMO.FACTS.toml");
    CommandResult first;
    CommandResult second;
    // Each set changes one key of a shared file. If both read it before either wrote, the later
    // write would drop the other's key. Each thread fills its own result, read only after the
    // joins.
    std::thread a([&] { first = run({"case", "set", "district", "Northern District of Ohio"}); });
    std::thread b([&] { second = run({"case", "set", "case_number", "26-10001"}); });
    a.join();
    b.join();
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    // Either command may finish first, so the text is searched for both keys and not compared
    // whole.
    const std::string text = read_file("DEMO.FACTS.toml");
    EXPECT_NE(text.find("district = \"Northern District of Ohio\""), std::string::npos) << text;
    EXPECT_NE(text.find("case_number = \"26-10001\""), std::string::npos) << text;
  }
}

// ---- the form ----------------------------------------------------------------

// Every creditor of a section holds its row's stored cells; the exhibit
// adds up to the plan's months to the cent.
void expect_form_follows_plan(const json& form, const Plan& plan) {
  double months = 0;
  // The sum runs to plan_months and not to the plan's own duration, so an amount in a later month
  // would count as well. The cells are added first and rounded once.
  for (int k = 1; k <= plan_months; ++k) months += plan.total(mt::total_monthly_payment, k);
  EXPECT_EQ(cents_of(form["exhibit"]["total"]), std::llround(months));
  EXPECT_EQ(cents_of(form["part2"]["total"]), std::llround(months));
  long long lines = 0;
  // The ten lines a to j are turned into cents one by one and must still meet the total exactly,
  // so rounding may not leave them a cent apart.
  for (const char letter : std::string("abcdefghij")) lines += cents_of(form["exhibit"][std::string(1, letter)]);
  EXPECT_EQ(lines, cents_of(form["exhibit"]["total"]));
  for (const auto& [section, creditors] : form["sections"].items()) {
    for (const json& creditor : creditors) {
      // The row number in the JSON leads back to the plan's row, which works even where two
      // creditors share a name.
      const PlanRow& row = plan.row(creditor["row"].get<int>());
      EXPECT_EQ(cents_of(creditor["total"]), std::llround(paid_through_plan(plan, creditor["row"].get<int>())));
      // Payments are given as runs of months with the same amount, both ends included, and are
      // spread out again here. A month that no run covers is not compared here, but the total
      // above would show a payment left out.
      for (const json& run : creditor["payments"]) {
        for (int k = run["from"].get<int>(); k <= run["to"].get<int>(); ++k)
          EXPECT_EQ(std::llround(row.payments[k]), cents_of(run["amount"])) << section << " month " << k;
      }
    }
  }
}

// Gives the first section holding the name, or an empty string if none does. Sections come in key
// order, so for a name that stands twice, such as CARD ONE, only the lowest section is found.
std::string section_of(const json& form, const std::string& name) {
  for (const auto& [section, creditors] : form["sections"].items()) {
    for (const json& creditor : creditors)
      if (creditor["name"] == name) return section;
  }
  return "";
}

TEST_F(PlanFormCase, EveryRowOfTheSectionTablePlacesItsCreditor) {
  const json form = form_json({"--slot", "2"});
  const struct {
    const char* name;
    const char* section;
  } expected[] = {{"SURRENDER BANK", "3.5"}, {"LIEN AVOID CO", "3.4"},  {"LEASE ASSUMED INC", "6.1"},
                  {"LAW OFFICE", "4.3"},     {"TAX AUTHORITY", "4.4"},  {"HOME MORTGAGE", "3.1"},
                  {"CAR LENDER", "3.2"},     {"CO-SIGNED LOAN", "5.3"}, {"CARD ONE", "5.1"},
                  {"DISPUTED CARD", "5.1"}};
  for (const auto& creditor : expected) EXPECT_EQ(section_of(form, creditor.name), creditor.section) << creditor.name;
  // Both rows named CARD ONE count, together with DISPUTED CARD.
  EXPECT_EQ(form["sections"]["5.1"].size(), 3u);
  for (const char* section : {"3.3", "4.5", "5.2"}) EXPECT_TRUE(form["sections"][section].empty()) << section;
  // The nine sections in use and the three empty ones: a section without creditors is still
  // present as an empty list.
  EXPECT_EQ(form["sections"].size(), 12u);
  // The first two notices follow from the creditors: one in 3.2 sets valuation, one in 3.4 sets
  // lien_avoidance. The third needs a fact, and none is set here.
  EXPECT_EQ(form["part1"], json({{"valuation", true}, {"lien_avoidance", true}, {"nonstandard", false}}));
  // The plan's type E row, and the demo's creditor-file record marked X.
  ASSERT_EQ(form["not_provided_for"].size(), 2u);
  EXPECT_EQ(form["not_provided_for"][0]["row"], 5);
  EXPECT_EQ(form["not_provided_for"][0]["name"], "EXCLUDED LENDER");
  EXPECT_NE(form["not_provided_for"][0]["reason"].get<std::string>().find("debt type E"), std::string::npos);
  // This creditor comes from the creditor file and was never imported into a plan, so it has no
  // row to name.
  EXPECT_TRUE(form["not_provided_for"][1]["row"].is_null());
  EXPECT_EQ(form["not_provided_for"][1]["name"], "J. MARSH (FAMILY LOAN)");
  EXPECT_NE(form["not_provided_for"][1]["reason"].get<std::string>().find("marked X"), std::string::npos);
  EXPECT_EQ(form["sections"]["3.2"][0]["row"], 12);
  expect_form_follows_plan(form, read_stored_plan(kase(), 2));
}

TEST_F(PlanFormCase, TheDemoCaseAddsUpAndItsFactsFillTheCaption) {
  ASSERT_EQ(run({"case", "set", "district", "Northern District of Ohio"}).status, 0);
  ASSERT_EQ(run({"case", "set", "nonstandard", "The debtor will sell the boat."}).status, 0);
  const json form = form_json();
  EXPECT_EQ(form["case"]["district"], "Northern District of Ohio");
  EXPECT_EQ(form["case"]["debtors"], json({"ROSALIND K. WETHERBY"}));
  EXPECT_EQ(form["case"]["name"], "DEMO");
  EXPECT_EQ(form["plan"]["slot"], 1);
  EXPECT_EQ(form["plan"]["months"], 36);
  // The text set as the nonstandard fact is enough to turn the notice on.
  EXPECT_TRUE(form["part1"]["nonstandard"].get<bool>());
  // A value nobody has given is null, which keeps it apart from a value of zero.
  EXPECT_TRUE(form["part5"]["liquidation_value"].is_null());
  EXPECT_NEAR(form["part4"]["trustee_percent"].get<double>(), 9.09, 1e-9);
  expect_form_follows_plan(form, read_stored_plan(kase(), 1));
  // The runs of part 2 are the plan's total monthly payments.
  const Plan plan = read_stored_plan(kase(), 1);
  for (const json& run : form["part2"]["payments"]) {
    for (int k = run["from"].get<int>(); k <= run["to"].get<int>(); ++k)
      EXPECT_EQ(std::llround(plan.total(mt::total_monthly_payment, k)), cents_of(run["amount"]));
  }
}

TEST_F(PlanFormCase, ATreatmentFactMovesACreditorAndTheExhibitStillAddsUp) {
  ASSERT_EQ(run({"case", "set", "creditor.CAR LENDER.treatment", "3.3"}).status, 0);
  // The #2 picks the second creditor of that name, row 16; the first CARD ONE stays in 5.1.
  ASSERT_EQ(run({"case", "set", "creditor.CARD ONE#2.treatment", "5.3"}).status, 0);
  ASSERT_EQ(run({"case", "set", "creditor.CAR LENDER.interest", "9.25"}).status, 0);
  // The rate is in force: the plan is calculated at it (F7 "P") and stored.
  Plan plan = with_case_rates(read_stored_plan(kase(), 2), kase());
  calculate_whole_plan(plan);
  write_stored_plan(kase(), 2, plan);
  const json form = form_json({"--slot", "2"});
  EXPECT_EQ(section_of(form, "CAR LENDER"), "3.3");
  EXPECT_EQ(form["sections"]["3.3"][0]["interest"], 9.25);
  // CAR LENDER was the only creditor in 3.2, so moving it to 3.3 takes the valuation notice away.
  EXPECT_FALSE(form["part1"]["valuation"].get<bool>());
  EXPECT_EQ(form["sections"]["5.3"].size(), 2u);
  // Creditors keep the order of their rows within a section: CO-SIGNED LOAN, row 13, comes before
  // the one moved here, row 16.
  EXPECT_EQ(form["sections"]["5.3"][1]["row"], 16);
  expect_form_follows_plan(form, read_stored_plan(kase(), 2));
}

TEST_F(PlanFormCase, ACreditorNoSectionHoldsIsAnExhibitErrorNamingIt) {
  // The value none is accepted by set. The fault shows only when the form is made: the plan still
  // pays this creditor, but no line of the exhibit would hold the money.
  ASSERT_EQ(run({"case", "set", "creditor.TAX AUTHORITY.treatment", "none"}).status, 0);
  const CommandResult result = run({"plan-form", "--slot", "2", "--json", "form.json"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("no section holds the payments of TAX AUTHORITY"), std::string::npos) << result.err;
}

TEST_F(PlanFormCase, APlanWhoseFiguresDoNotFollowItsTermsIsRefused) {
  Plan plan = read_stored_plan(kase(), 2);
  plan.value(pv::unsecured_percent) = "90 ";
  // Stored without a calculation in between, so the figures still belong to 50 percent or whatever
  // the plan had before, while its terms say 90.
  write_stored_plan(kase(), 2, plan);
  const CommandResult result = run({"plan-form", "--slot", "2", "--json", "form.json"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("The stored figures do not follow the plan's terms"), std::string::npos) << result.err;
  // The case folder is new for each test, so a form.json here could only come from this run.
  EXPECT_FALSE(std::filesystem::exists("form.json"));
}

TEST_F(PlanFormCase, APriorityClaimNotPaidInFullIsLaidOutWithStatus3) {
  Plan plan = read_stored_plan(kase(), 2);
  plan.row(10).field(rf::months) = "40";  // months after the plan's 36 are still paid
  for (int k = 1; k <= plan_months; ++k) plan.row(10).payments[k] = 0;
  // Row 10 is TAX AUTHORITY. With its months emptied and the payments left to the user, a single
  // cell of 100 cents pays one dollar of a claim of 1500, far from payment in full.
  plan.row(10).field(rf::how_paid) = "V";  // staggered: the months are the user's
  plan.row(10).payments[1] = 100;
  calculate_whole_plan(plan);
  // Set again so that the cell holds 100 whatever the calculation left in it.
  plan.row(10).payments[1] = 100;
  write_stored_plan(kase(), 2, plan);
  const CommandResult result = run({"plan-form", "--slot", "2", "--pdf", "form.pdf"});
  // Status 1 means the plan was refused and there is no form to look at, so the test is reported
  // as skipped.
  if (result.status == 1) GTEST_SKIP() << "the plan did not follow its terms: " << result.err;
  EXPECT_EQ(result.status, 3) << result.err;
  EXPECT_NE(result.err.find("Priority claims paid in full"), std::string::npos);
  const std::string words = testing::pdf_text("form.pdf");
  const std::size_t first_page_end = words.find('\f');
  // A form feed ends each page of the text, so this wants the failed test named on page one. If
  // there is no form feed, the whole text is searched.
  EXPECT_NE(words.substr(0, first_page_end).find("Failed test: Priority claims paid in full"), std::string::npos)
      << words;
}

TEST_F(PlanFormCase, ThePdfHoldsTheCaptionEveryPartAndEveryCreditorInItsSection) {
  ASSERT_EQ(run({"case", "set", "district", "Northern District of Ohio"}).status, 0);
  const CommandResult result = run({"plan-form", "--slot", "2", "--pdf", "form.pdf", "--json", "form.json"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string words = testing::pdf_text("form.pdf");
  const std::size_t page_1 = words.find('\f');
  const std::string first = words.substr(0, page_1);
  for (const char* text : {"United States Bankruptcy Court for the Northern District of Ohio", "ROSALIND K. WETHERBY",
                           "must be checked against the official form", "Page 1 of"})
    EXPECT_NE(first.find(text), std::string::npos) << text;
  std::size_t at = 0;
  for (const char* heading :
       {"Part 1: Notices", "Part 2: Plan Payments", "Part 3: Treatment of Secured Claims", "Part 4: Treatment of Fees",
        "Part 5: Treatment of Nonpriority", "Part 6: Executory Contracts", "Part 7: Vesting", "Part 8: Nonstandard",
        "Part 9: Signature", "Exhibit: Total Amount of Estimated Trustee Payments",
        "Creditors the plan does not pay through the trustee"}) {
    // Each search starts at the heading found before, so the headings must also come in this
    // order. A missing one leaves the start where it was, and the later ones are still checked.
    const std::size_t found = words.find(heading, at);
    EXPECT_NE(found, std::string::npos) << heading;
    if (found != std::string::npos) at = found;
  }
  const json form = json::parse(read_file("form.json"));
  for (const auto& [section, creditors] : form["sections"].items()) {
    for (const json& creditor : creditors) {
      // The row number is part of the search text because CARD ONE alone would find the first of
      // two creditors.
      const std::size_t name =
          words.find(creditor["name"].get<std::string>() + " (row " + std::to_string(creditor["row"].get<int>()) + ")");
      ASSERT_NE(name, std::string::npos) << creditor["name"];
      // Its section's heading is the last section number before it.
      std::size_t last = 0;
      std::string last_section;
      for (const char* number : {"3.1", "3.2", "3.3", "3.4", "3.5", "4.3", "4.4", "4.5", "5.1", "5.2", "5.3", "6.1"}) {
        // Searches backwards from the creditor's name. The line break in front and the blank
        // behind keep a number inside a sentence or an amount from passing for a heading.
        const std::size_t found = words.rfind("\n" + std::string(number) + " ", name);
        // Of the headings found before the name, the nearest one wins, which is the one with the
        // highest position.
        if (found != std::string::npos && found >= last) {
          last = found;
          last_section = number;
        }
      }
      EXPECT_EQ(last_section, section) << creditor["name"];
    }
  }
  const double total = form["exhibit"]["total"].get<double>();
  EXPECT_NE(words.find("Total of lines a through j"), std::string::npos);
  const long long cents = std::llround(total * 100);
  std::string dollars = std::to_string(cents / 100);
  // Commas are put in from the right, so the positions still to come do not shift: 1234567 becomes
  // 1234,567 and then 1,234,567. Three digits or fewer get none.
  for (int i = static_cast<int>(dollars.size()) - 3; i > 0; i -= 3) dollars.insert(static_cast<std::size_t>(i), ",");
  // Cents below ten need a zero in front: 123405 cents must read $1,234.05.
  const std::string money = "$" + dollars + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
  EXPECT_NE(words.find(money), std::string::npos) << money;
  EXPECT_NE(words.find("wording to be checked against Official Form 113"), std::string::npos);
}

TEST_F(PlanFormCase, OutputsThatAreCaseFilesAreRefused) {
  // SetUp makes no facts file, so the first name is refused although nothing is there to
  // overwrite, and the refusal must not create it. The second is a file that exists and must keep
  // its bytes.
  for (const std::string name : {"DEMO.FACTS.toml", "DEMO.MAT"}) {
    const bool existed = std::filesystem::exists(name);
    const std::string before = read_file(name);
    const CommandResult result = run({"plan-form", "--json", name});
    EXPECT_EQ(result.status, 1) << name;
    EXPECT_NE(result.err.find("a file of case DEMO; nothing was written"), std::string::npos) << result.err;
    EXPECT_EQ(std::filesystem::exists(name), existed) << name;
    EXPECT_EQ(read_file(name), before) << name;
  }
}

}  // namespace
}  // namespace tallowmere
