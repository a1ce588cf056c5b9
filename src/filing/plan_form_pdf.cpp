// The plan form as PDF pages through the reports' page writer: the caption
// on the first page, the parts in the form's order, boxes for the notices
// and choices, every text wrapped. Passages that do not carry the official
// form's own words are marked so.
#include <utility>

#include "filing/plan_form.h"
#include "reports/pdf_pages.h"

namespace tallowmere {
namespace {

// The flag chooses bold and the number is the size in points. choices() works out its row height
// from body.size, so a change here moves the check boxes too.
constexpr Font body{false, 9};
constexpr Font bold{true, 9};
constexpr Font small{false, 8};
// The side of a check box in points, less than the 9-point body text, so a box fits within its
// row.
constexpr double box_size = 7;

// The official wording the stored material quotes.
constexpr std::string_view amended_wording =
    "Check if this is an amended plan, and list below the sections of the plan that have been changed.";
constexpr std::string_view notice_1_1 =
    "A limit on the amount of a secured claim, set out in Section 3.2, which may result in a partial payment or no "
    "payment at all to the secured creditor";
constexpr std::string_view notice_1_2 =
    "Avoidance of a judicial lien or nonpossessory, nonpurchase-money security interest, set out in Section 3.4";
constexpr std::string_view notice_1_3 = "Nonstandard provisions, set out in Part 8";
constexpr std::string_view certification =
    "the wording and order of the provisions in this Chapter 13 plan are identical to those contained in Official "
    "Form 113, other than any nonstandard provisions included in Part 8";

// Adds the form's recurring shapes to ReportPages: marked passages, section titles, check boxes
// and frames. It keeps no position of its own; the current height on the page lives in pages_, so
// things appear in the order of the calls.
class FormWriter {
 public:
  // Keeps a reference, so the ReportPages object must outlive the writer.
  FormWriter(ReportPages& pages) : pages_(pages) {}

  void space(double points) { pages_.move_down(points); }
  void line(std::string_view text, Font font = body, double indent = 0) { pages_.paragraph(text, font, indent); }
  // A standard paragraph whose wording is not yet the official one.
  void marked(std::string_view text, double indent = 0) {
    // The mark is joined to the text before wrapping, so it flows on as the paragraph's last
    // words.
    pages_.paragraph(std::string(text) + " " + std::string(wording_mark), small, indent);
  }
  void section_title(std::string_view text) {
    // Asks for 40 points before the gap and the title are drawn, so that a title does not stand
    // alone at the foot of a page.
    pages_.need(40);
    space(6);
    line(text, bold);
  }
  void none() { line("None.", body, 14); }

  // Boxes side by side on one line, each with its label.
  void choices(const std::vector<std::pair<std::string, bool>>& boxes, double indent = 14) {
    // A row is 1.6 times the text size, 14.4 points for body. The baseline lies 0.35 of the size,
    // 3.15 points, above the row's bottom.
    const double height = body.size * 1.6;
    pages_.need(height);
    pages_.move_down(height);
    const double baseline = pages_.y() - body.size * 0.35;
    double x = pages_.left() + indent;
    for (const auto& [label, checked] : boxes) {
      box(x, baseline, checked);
      // The label starts 11 points after the box's left edge, 7 for the box and 4 of gap; another
      // 16 points separate the label from the next box.
      x += box_size + 4;
      pages_.text(x, baseline, label, body);
      x += pages_.text_width(label, body) + 16;
      // The test comes after a box is drawn: with fewer than 60 points left on the row, the next
      // position is the start of a new row.
      if (x > pages_.right() - 60) {
        pages_.move_down(height);
        x = pages_.left() + indent;
      }
    }
  }

  // A framed block of paragraphs (a notice, the failed test).
  void framed(const std::vector<std::string>& paragraphs, Font font) {
    // Measures the block before drawing it: the wrapped lines times 1.35 of the text size, plus 8.
    // Two lines of 9-point text give 8 + 24.3 = 32.3 points. The whole height is asked for at once
    // because the frame is a single rectangle and cannot run over two pages.
    double height = 8;
    for (const std::string& text : paragraphs)
      height += font.size * 1.35 * static_cast<double>(pages_.wrap(text, font, pages_.width() - 16).size());
    pages_.need(height + 10);
    // Read only after need(), since a page change there would make an earlier position wrong.
    const double top = pages_.y() + 2;
    space(4);
    for (const std::string& text : paragraphs) pages_.paragraph(text, font, 8);
    space(5);
    cairo_set_line_width(pages_.cr(), 0.8);
    // The frame is drawn after the text because its height comes from where the text really ended,
    // not from the estimate above.
    cairo_rectangle(pages_.cr(), pages_.left(), top, pages_.width(), pages_.y() - top);
    cairo_stroke(pages_.cr());
    space(4);
  }

  ReportPages& pages() { return pages_; }

 private:
  // The square stands on the baseline. Cairo's y grows downward here, so its top is baseline -
  // box_size. cairo_stroke clears the path, so the cross is a second path of its own: two
  // diagonals kept 1.2 points inside the edges.
  void box(double x, double baseline, bool checked) {
    cairo_t* cr = pages_.cr();
    cairo_set_line_width(cr, 0.7);
    cairo_rectangle(cr, x, baseline - box_size, box_size, box_size);
    cairo_stroke(cr);
    if (checked) {
      cairo_move_to(cr, x + 1.2, baseline - box_size + 1.2);
      cairo_line_to(cr, x + box_size - 1.2, baseline - 1.2);
      cairo_move_to(cr, x + box_size - 1.2, baseline - box_size + 1.2);
      cairo_line_to(cr, x + 1.2, baseline - 1.2);
      cairo_stroke(cr);
    }
  }

  ReportPages& pages_;
};

// Both end months count: 1 to 36 is 36 - 1 + 1 = 36 months. A run of one month reads "for 1 month
// (months 5 to 5)".
std::string runs_text(const PaymentRun& run) {
  const int months = run.to - run.from + 1;
  return money_text(run.cents) + " per month for " + std::to_string(months) + (months == 1 ? " month" : " months") +
         " (months " + std::to_string(run.from) + " to " + std::to_string(run.to) + ")";
}

// The hundredths are padded to two digits, so 909 gives 9.09% and 1000 gives 10.00%. Without the
// added zero 909 would read 9.9%.
std::string percent_text(int hundredths) {
  const std::string cents = std::to_string(hundredths % 100);
  return std::to_string(hundredths / 100) + "." + (cents.size() < 2 ? "0" : "") + cents + "%";
}

// Most facts that were not given print as blanks to fill in by hand, so the lines of the caption
// stay the same for each case.
void draw_caption(FormWriter& w, const PlanForm& form) {
  ReportPages& pages = w.pages();
  w.line("United States Bankruptcy Court for the " +
             (form.district.empty() ? std::string("______ District of ______") : form.district),
         Font{true, 11});
  w.line("Debtor 1: " + (form.debtor1.empty() ? std::string("______") : form.debtor1));
  w.line("Debtor 2: " + (form.debtor2.empty() ? std::string("(none)") : form.debtor2));
  w.line("Case number: " + (form.case_number.empty() ? std::string("(if known) ______") : form.case_number));
  // The box is checked exactly when the list of changed sections has an entry, so it agrees with
  // the line printed below it.
  w.choices({{std::string(amended_wording), !form.amended.empty()}}, 0);
  if (!form.amended.empty()) {
    std::string list;
    for (const std::string& section : form.amended) list += (list.empty() ? "" : ", ") + section;
    w.line("Sections changed: " + list, body, 14);
  }
  w.space(6);
  pages.need(30);
  w.line("Official Form 113", bold);
  w.line("Chapter 13 Plan", Font{true, 14});
  w.space(4);
  w.framed({std::string(wording_notice)}, bold);
  // Both frames depend on what build_plan_form found: a priority test that was not met and an
  // exhibit that does not add up. They stand before Part 1, and the exhibit error is repeated on
  // the exhibit's own page.
  if (form.failed_priority_test) {
    w.framed({"Failed test: " + std::string(form.failed_priority_test->name) + ": " + form.failed_priority_test->text},
             bold);
  }
  if (!form.exhibit_error.empty()) w.framed({"Exhibit error: " + form.exhibit_error}, bold);
}

void draw_part1(FormWriter& w, const PlanForm& form) {
  w.pages().heading("Part 1: Notices");
  w.marked(
      "To debtors and creditors: this form sets out options that may be appropriate in some cases. Each item below "
      "is checked Included or Not included; a provision set out later in the plan is ineffective if the box "
      "\"Not included\" is checked or neither box is checked.");
  // The notices and their numbers are parallel arrays walked by a loop of three, so an added
  // notice needs a change in all three places. The first two flags are true when Sections 3.2 and
  // 3.4 hold a creditor.
  const std::pair<std::string_view, bool> notices[] = {
      {notice_1_1, form.valuation}, {notice_1_2, form.lien_avoidance}, {notice_1_3, form.nonstandard}};
  const char* numbers[] = {"1.1", "1.2", "1.3"};
  for (std::size_t i = 0; i < 3; ++i) {
    w.line(std::string(numbers[i]) + "  " + std::string(notices[i].first), body);
    // The second box is the opposite of the first, so exactly one of the two is checked, as the
    // introduction above requires.
    w.choices({{"Included", notices[i].second}, {"Not included", !notices[i].second}});
  }
}

void draw_part2(FormWriter& w, const PlanForm& form) {
  w.pages().heading("Part 2: Plan Payments and Length of Plan");
  w.section_title("2.1  Debtor(s) will make regular payments to the trustee as follows:");
  w.marked("The amounts below are the plan's total monthly payments as stored, one line per amount.", 14);
  if (form.payments.empty()) w.none();
  // Months without a payment are in no run, so a pause in the payments shows as a gap between one
  // line's last month and the next line's first.
  for (const PaymentRun& run : form.payments) w.line(runs_text(run), body, 14);
  w.section_title("2.2  Regular payments to the trustee will be made from future income in the following manner:");
  const bool payroll = form.payment_source == "payroll";
  const bool direct = form.payment_source == "direct";
  w.choices({{"payroll deduction", payroll}, {"directly to the trustee", direct}, {"other", false}});
  // An empty source means the fact was not given; the note names the fact to fill in.
  if (form.payment_source.empty()) w.line("Not set (case fact payment_source).", small, 14);
  w.section_title("2.3  Income tax refunds");
  const bool keep = form.tax_refunds == "keep";
  const bool turn_over = form.tax_refunds == "turn_over";
  // Any text besides the two known words counts as other and is printed in full below the boxes.
  // An empty fact checks none of the three.
  const bool other = !form.tax_refunds.empty() && !keep && !turn_over;
  w.choices({{"retain", keep}, {"supply copies and turn over", turn_over}, {"other", other}});
  if (other) w.line(form.tax_refunds, body, 14);
  w.marked("Debtor(s) will treat income tax refunds as checked above.", 14);
  w.section_title("2.4  Additional payments");
  if (form.additional_payments.empty()) {
    w.none();
  } else {
    w.line(form.additional_payments, body, 14);
  }
  w.section_title("2.5  The total amount of estimated payments to the trustee");
  // The sum of the plan's monthly totals, the same figure the exhibit is held against, and not the
  // stored total in total_paid_dollars.
  w.line(money_text(form.payments_total_cents), bold, 14);
}

// Prints the name, then the lines the section chose, then the runs and the total that all sections
// share. The three notes at the end are tested separately, so one creditor can carry several. The
// 30 points asked for first keep the name together with the line after it.
void draw_creditor(FormWriter& w, const FormCreditor& creditor, const std::vector<std::string>& figures) {
  w.pages().need(30);
  w.line(creditor.name + "  (row " + std::to_string(creditor.row) + ")", bold, 14);
  for (const std::string& figure : figures) w.line(figure, body, 28);
  if (!creditor.payments.empty()) {
    for (const PaymentRun& run : creditor.payments) w.line("Monthly payment: " + runs_text(run), body, 28);
  }
  // Printed for a creditor without payment runs as well, so that a total of nothing is stated as
  // $0.00.
  w.line("Estimated total payments by trustee: " + money_text(creditor.total_cents), body, 28);
  if (creditor.contingent) w.line("contingent or disputed: paid only if allowed", small, 28);
  if (creditor.paid_directly) w.line("paid directly by the debtor (disposition not I)", small, 28);
  if (creditor.by_treatment_fact) w.line("placed in this section by the case's treatment fact", small, 28);
}

std::string rate_text(const FormCreditor& creditor) {
  return "Interest rate: " + percent_text(creditor.interest_hundredths);
}

// The plan's fields hold whole dollars and money_text takes cents: 1234 becomes 123400 and prints
// as $1,234.00.
std::string whole_dollars(double dollars) { return money_text(dollars * 100); }

// The shared layout of a section: title, marked introduction, then the creditors or "None.". The
// figures function supplies the lines that differ between sections and is called once per
// creditor. The number must be one of plan_form_sections, because PlanForm::section indexes with
// it.
void draw_section(FormWriter& w, const PlanForm& form, std::string_view number, const std::string& title,
                  std::string_view intro, const std::function<std::vector<std::string>(const FormCreditor&)>& figures) {
  w.section_title(std::string(number) + "  " + title);
  w.marked(intro, 14);
  const auto& creditors = form.section(number);
  if (creditors.empty()) w.none();
  for (const FormCreditor& creditor : creditors) draw_creditor(w, creditor, figures(creditor));
}

// Returned as a vector so that a section can append its own figures after the collateral; Section
// 3.5 uses it alone.
std::vector<std::string> collateral_lines(const FormCreditor& c) {
  return {"Collateral: " + (c.collateral.empty() ? std::string("(none stated)") : c.collateral)};
}

// Each section passes a function that decides which stored amount stands under which label. The
// same plan_amount is the arrearage in 3.1, the secured claim in 3.2 and the claim in 3.3.
void draw_part3(FormWriter& w, const PlanForm& form) {
  w.pages().heading("Part 3: Treatment of Secured Claims");
  draw_section(w, form, "3.1", "Maintenance of payments and cure of default, if any",
               "The current contractual installment payments on the secured claims listed below will be maintained, "
               "and any arrearage will be paid in full through the trustee.",
               [](const FormCreditor& c) {
                 std::vector<std::string> lines = collateral_lines(c);
                 // An installment that was not given prints as "(not stated)", which keeps it
                 // apart from a given $0.00. form_creditor fills installment_by from the
                 // disposition when no fact names it, so the sentence has its ending.
                 lines.push_back("Current installment payment: " +
                                 (c.installment_cents ? money_text(static_cast<double>(*c.installment_cents))
                                                      : std::string("(not stated)")) +
                                 ", disbursed by the " + c.installment_by);
                 lines.push_back("Amount of arrearage: " + whole_dollars(c.plan_amount));
                 lines.push_back("Interest rate on arrearage: " + percent_text(c.interest_hundredths));
                 return lines;
               });
  draw_section(w, form, "3.2",
               "Request for valuation of security, payment of fully secured claims, and modification "
               "of undersecured claims",
               "The amount of the secured claim is the collateral value less the claims senior to it; any remainder "
               "of the allowed claim is treated as an unsecured claim under Part 5. This section is effective only "
               "if the box in Section 1.1 is checked Included.",
               [](const FormCreditor& c) {
                 std::vector<std::string> lines = collateral_lines(c);
                 lines.push_back("Estimated amount of creditor's total claim: " + whole_dollars(c.claim));
                 lines.push_back("Value of collateral: " + whole_dollars(c.secured_value));
                 lines.push_back("Amount of claims senior to creditor's claim: " +
                                 (c.senior_claims_cents ? money_text(static_cast<double>(*c.senior_claims_cents))
                                                        : std::string("(not stated)")));
                 // Takes the stored plan amount; it is not worked out from the collateral value
                 // and the senior claims printed above it.
                 lines.push_back("Amount of secured claim: " + whole_dollars(c.plan_amount));
                 lines.push_back(rate_text(c));
                 return lines;
               });
  // The two escapes are the section sign in UTF-8. The space after them must stay: a hex escape
  // takes in every hex digit that follows, so 506 set directly behind it would be read as part of
  // the escape.
  draw_section(w, form, "3.3", "Secured claims excluded from 11 U.S.C. \xC2\xA7 506",
               "The claims listed below were incurred within 910 days before the petition date for a motor vehicle "
               "acquired for the personal use of the debtor(s), or within 1 year for any other thing of value; they "
               "will be paid in full with interest.",
               [](const FormCreditor& c) {
                 std::vector<std::string> lines = collateral_lines(c);
                 lines.push_back("Amount of claim: " + whole_dollars(c.plan_amount));
                 lines.push_back(rate_text(c));
                 return lines;
               });
  draw_section(w, form, "3.4", "Lien avoidance",
               "The judicial liens or nonpossessory, nonpurchase-money security interests listed below impair "
               "exemptions; the debtor(s) move to avoid them to the extent shown. This section is effective only if "
               "the box in Section 1.2 is checked Included.",
               [](const FormCreditor& c) {
                 std::vector<std::string> lines = collateral_lines(c);
                 // The secured part is limited to the value of the collateral. A claim of $5,000
                 // on a value of $2,000 leaves $2,000 secured and $3,000 avoided; when the value
                 // reaches the claim, the avoided amount is $0.00.
                 const double secured = std::min(c.claim, c.secured_value);
                 lines.push_back("Amount of claim: " + whole_dollars(c.claim));
                 lines.push_back("Value of collateral: " + whole_dollars(c.secured_value));
                 lines.push_back("Amount of lien avoided: " + whole_dollars(c.claim - secured));
                 lines.push_back("Amount of secured claim after avoidance: " + whole_dollars(secured));
                 return lines;
               });
  // Gives no amounts of its own. draw_creditor still adds any payments and the total, although no
  // exhibit line takes in this section.
  draw_section(w, form, "3.5", "Surrender of collateral",
               "The debtor(s) surrender to each creditor listed below the collateral that secures its claim; any "
               "allowed unsecured claim resulting from the disposition of the collateral is treated in Part 5.",
               [](const FormCreditor& c) { return collateral_lines(c); });
}

// Shared by Sections 4.3 to 5.2. It shows the amount the plan provides for, plan_amount, and not
// the claim field.
std::vector<std::string> claim_lines(const FormCreditor& c) {
  return {"Amount of claim: " + whole_dollars(c.plan_amount)};
}

void draw_part4(FormWriter& w, const PlanForm& form) {
  w.pages().heading("Part 4: Treatment of Fees and Priority Claims");
  w.section_title("4.1  General");
  w.marked(
      "Trustee's fees and all allowed priority claims, including domestic support obligations other than those "
      "treated in Section 4.5, will be paid in full without postpetition interest.",
      14);
  w.section_title("4.2  Trustee's fees");
  w.marked("Trustee's fees are governed by statute and may change during the course of the case.", 14);
  // The percentage is a share of the payments received, already converted by
  // trustee_percent_of_receipts, while the text in brackets comes unconverted from the rule. A
  // rule of 10% on top therefore shows 9.09% here.
  w.line("Estimated at " + percent_text(form.trustee_percent_hundredths) +
             " of plan payments (the rule in force: " + form.trustee_rule_text + ")",
         body, 14);
  // Added up from the plan's monthly trustee allocations, so it need not equal the percentage
  // above times the payments.
  w.line("Estimated total: " + money_text(form.trustee_total_cents), body, 14);
  // By their plan letters, creditors of debt type A come to 4.3 and those of type P to 4.4, unless
  // their intent sends them elsewhere. Section 4.5 is filled only by treatment facts.
  draw_section(w, form, "4.3", "Attorney's fees", "The balance of the fees owed to the attorney for the debtor(s).",
               claim_lines);
  draw_section(w, form, "4.4", "Priority claims other than attorney's fees and those treated in Section 4.5",
               "The priority claims listed below will be paid in full.", claim_lines);
  draw_section(w, form, "4.5",
               "Domestic support obligations assigned or owed to a governmental unit and paid less than full amount",
               "The allowed priority claims listed below are assigned to or owed to a governmental unit and will be "
               "paid less than the full amount; this requires payments for 60 months (11 U.S.C. \xC2\xA7 1322(a)(4)).",
               claim_lines);
}

// Section 5.1 does not go through draw_section, because the percentage, the pool and the
// liquidation figure stand between its introduction and its creditors. An empty list prints no
// "None." here.
void draw_part5(FormWriter& w, const PlanForm& form) {
  w.pages().heading("Part 5: Treatment of Nonpriority Unsecured Claims");
  w.section_title("5.1  Nonpriority unsecured claims not separately classified");
  w.marked("Allowed nonpriority unsecured claims that are not separately classified will be paid pro rata.", 14);
  w.line("Percentage of the total amount of these claims: " + std::to_string(form.unsecured_percent) + "%", body, 14);
  w.line("Estimated payment (the plan's unsecured pool): " + money_text(form.pool_cents), body, 14);
  w.line("Unsecured base: " + whole_dollars(form.unsecured_base_dollars), body, 14);
  w.line(
      "If the estate of the debtor(s) were liquidated under chapter 7, nonpriority unsecured claims would be paid "
      "approximately " +
          (form.liquidation_cents ? money_text(static_cast<double>(*form.liquidation_cents))
                                  : std::string("(not known)")),
      body, 14);
  const auto& creditors = form.section("5.1");
  // A creditor's own payments are shown apart from the pool above; line f of the exhibit adds the
  // two together.
  for (const FormCreditor& creditor : creditors) draw_creditor(w, creditor, claim_lines(creditor));
  draw_section(w, form, "5.2", "Maintenance of payments and cure of any default on nonpriority unsecured claims",
               "The current contractual installments will be maintained and any arrearage cured through the trustee.",
               claim_lines);
  draw_section(w, form, "5.3", "Other separately classified nonpriority unsecured claims",
               "The claims listed below are separately classified and treated as shown.", [](const FormCreditor& c) {
                 // The treatment line points to the payment runs, which draw_creditor prints
                 // directly after these figures. Changing the order there would make this wording
                 // wrong.
                 return std::vector<std::string>{"Amount of claim: " + whole_dollars(c.plan_amount),
                                                 "Treatment: paid as the plan's payments below"};
               });
}

void draw_parts_6_to_9(FormWriter& w, const PlanForm& form) {
  w.pages().heading("Part 6: Executory Contracts and Unexpired Leases");
  draw_section(w, form, "6.1", "The executory contracts and unexpired leases listed below are assumed or rejected",
               "All other executory contracts and unexpired leases are rejected.", [](const FormCreditor& c) {
                 std::vector<std::string> lines = collateral_lines(c);
                 // J prints as rejected and any other intent as assumed, which also covers a
                 // creditor that a treatment fact placed here.
                 lines.push_back(c.intent == "J" ? "Rejected" : "Assumed");
                 // Unlike Section 3.1, this line does not say who disburses the installment.
                 lines.push_back("Current installment payment: " +
                                 (c.installment_cents ? money_text(static_cast<double>(*c.installment_cents))
                                                      : std::string("(not stated)")));
                 lines.push_back("Amount of arrearage: " + whole_dollars(c.plan_amount));
                 return lines;
               });
  w.pages().heading("Part 7: Vesting of Property of the Estate");
  w.marked("Property of the estate will vest in the debtor(s) upon the event checked.", 0);
  const bool confirmation = form.vesting == "confirmation";
  const bool closing = form.vesting == "closing";
  // Handled like the tax refunds in Part 2: text that is not one of the two known words checks the
  // third box and is printed below, and an empty fact checks none.
  const bool other = !form.vesting.empty() && !confirmation && !closing;
  w.choices({{"plan confirmation", confirmation}, {"entry of discharge", closing}, {"other", other}});
  if (other) w.line(form.vesting, body, 14);
  w.pages().heading("Part 8: Nonstandard Plan Provisions");
  // The flag is true only when the text holds more than blanks, so no empty passage is printed.
  // Notice 1.3 uses the same flag and so agrees with this part.
  if (form.nonstandard) {
    w.line(form.nonstandard_text);
  } else {
    w.line("None.");
  }
  w.pages().heading("Part 9: Signature(s)");
  w.line(
      "By filing this document, the debtor(s), if not represented by an attorney, or the attorney for the "
      "debtor(s), certify that " +
          std::string(certification) + ".",
      body);
  w.marked("The opening words of this certification.", 0);
  for (const char* who : {"Signature of Debtor 1", "Signature of Debtor 2", "Signature of Attorney for Debtor(s)"}) {
    // The gap above each line leaves room to sign by hand.
    w.space(14);
    w.line(std::string("______________________________________   Date ____________   ") + who, body);
  }
}

// Shows the amounts add_up_exhibit worked out and adds nothing up itself. It begins on a new page,
// apart from the signatures.
void draw_exhibit(FormWriter& w, const PlanForm& form) {
  w.pages().new_page();
  w.pages().heading("Exhibit: Total Amount of Estimated Trustee Payments");
  w.marked("The amounts the trustee is estimated to pay under each part of the plan.", 0);
  // The labels run parallel to form.exhibit and exhibit_letters: index 0 is line a, index 9 is
  // line j. The loop below counts over form.exhibit and indexes the other two with the same
  // number, so a new line needs an entry in all three.
  const char* labels[] = {"Maintenance and cure payments on secured claims (Part 3, Section 3.1 total)",
                          "Modified secured claims (Part 3, Section 3.2 total)",
                          "Secured claims excluded from 11 U.S.C. \xC2\xA7 506 (Part 3, Section 3.3 total)",
                          "Judicial liens or security interests partially avoided (Part 3, Section 3.4 total)",
                          "Fees and priority claims (Part 4 total, the trustee's fee included)",
                          "Nonpriority unsecured claims (Part 5, Section 5.1)",
                          "Maintenance and cure payments on unsecured claims (Part 5, Section 5.2 total)",
                          "Separately classified unsecured claims (Part 5, Section 5.3 total)",
                          "Trustee payments on executory contracts and unexpired leases (Part 6, Section 6.1 total)",
                          "Nonstandard payments (Part 8, total)"};
  ReportPages& pages = w.pages();
  for (std::size_t i = 0; i < form.exhibit.size(); ++i) {
    pages.need(14);
    pages.move_down(13);
    pages.text(pages.left() + 4, pages.y() - 3, std::string(1, exhibit_letters[i]) + ".", body);
    // The label starts 20 points in and may take the page width less 120, so it ends 100 points
    // before the right edge. That space is left for the amount, which is aligned to the right.
    pages.fitted_text(pages.left() + 20, pages.y() - 3, labels[i], body, pages.width() - 120, Align::left);
    pages.text(pages.right(), pages.y() - 3, money_text(form.exhibit[i]), body, Align::right);
  }
  pages.move_down(16);
  pages.text(pages.left() + 20, pages.y() - 3, "Total of lines a through j", bold);
  pages.text(pages.right(), pages.y() - 3, money_text(form.exhibit_total_cents), bold, Align::right);
  w.space(6);
  // Agreement is stated only when exhibit_error is empty, so the half-cent tolerance in
  // add_up_exhibit decides this wording.
  w.line("The plan's months add up to " + money_text(form.payments_total_cents) +
             (form.exhibit_error.empty() ? std::string(": the exhibit agrees.") : std::string(".")),
         small);
  if (!form.exhibit_error.empty()) w.framed({"Exhibit error: " + form.exhibit_error}, bold);
}

// Lists the plan rows that no section took, followed by the creditor-file records marked X. The
// payments such a row still holds are not shown here; the exhibit error names the creditor
// instead.
void draw_not_provided(FormWriter& w, const PlanForm& form) {
  w.pages().heading("Creditors the plan does not pay through the trustee");
  if (form.not_provided_for.empty()) w.none();
  for (const NotProvidedFor& creditor : form.not_provided_for) {
    // Row 0 means the plan has no row for the creditor, so the row number is left out.
    w.line(creditor.name + (creditor.row ? "  (row " + std::to_string(creditor.row) + ")" : std::string()), bold, 14);
    w.line(creditor.reason, body, 28);
  }
}

// The writer refers to pages and pages draws on the document, so they are made in that order. The
// parts must be called in the form's order, since each one continues where the last one stopped.
// finish_page closes the last page before plan_form_pdf finishes the document.
void draw_form(PdfDocument& document, const PlanForm& form, const std::string& made_on) {
  ReportPages pages(document,
                    "Chapter 13 plan (Official Form 113 layout) \xE2\x80\x94 case " + form.case_name + ", plan " +
                        std::to_string(form.slot),
                    "Chapter 13 plan (Official Form 113 layout)", made_on);
  FormWriter writer(pages);
  draw_caption(writer, form);
  draw_part1(writer, form);
  draw_part2(writer, form);
  draw_part3(writer, form);
  draw_part4(writer, form);
  draw_part5(writer, form);
  draw_parts_6_to_9(writer, form);
  draw_exhibit(writer, form);
  draw_not_provided(writer, form);
  pages.finish_page();
}

}  // namespace

std::string plan_form_pdf(const PlanForm& form, PaperSize paper, const std::string& made_on) {
  // Comes before the document is made, so a failure here leaves no half-drawn pages behind.
  require_report_fonts();
  // Drawn once and recorded: "Page n of N" goes on when the pages are known.
  PdfDocument document(page_size(paper), PageDrawing::recorded);
  document.set_title("Chapter 13 plan of case " + form.case_name + ", plan " + std::to_string(form.slot));
  draw_form(document, form, made_on);
  return document.finish();
}

}  // namespace tallowmere
