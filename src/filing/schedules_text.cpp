// The schedules as a terminal reads them: a line each with its amounts in
// the two columns, the fields it comes from under it, the dependents, the
// totals that disagree and the lines still to be filled in; 80 columns.
#include <sstream>

#include "filing/schedules.h"
#include "platform/text.h"

namespace tallowmere {
namespace {

// Writes the schedules into one string, line by line, for a terminal of 80 columns. schedules_text
// sets the order and passes the same stream to each writer, so the order of its calls is the order
// on the screen. The widths depend on each other: 2 spaces, a label of 7 and a title of 44 put the
// first amount after column 53, and two amounts of 12 end at column 77. Changing one width means
// changing the indents and the heading row as well.
constexpr std::size_t title_room = 44;
constexpr std::size_t amount_room = 12;
// 9 is the 2 spaces and the label's 7, so notes start under the title; items stand 2 further in
// and have 2 less room, 42 instead of 44.
const std::string note_indent(9, ' ');
const std::string item_indent(11, ' ');

// Characters of a UTF-8 text (continuation bytes not counted).
std::size_t shown_width(std::string_view utf8) {
  // In UTF-8 each byte of the form 10xxxxxx continues a character, so only the others are counted:
  // an accented letter stored in two bytes adds 1.
  std::size_t width = 0;
  for (const char c : utf8) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return width;
}

// Pads by characters shown and not by bytes; otherwise a description with one two-byte letter
// would get one space too few and pull its amount to the left.
std::string padded(std::string_view utf8, std::size_t width) {
  const std::size_t shown = shown_width(utf8);
  return std::string(utf8) + std::string(shown < width ? width - shown : 1, ' ');
}

std::string amount_cell(Cents amount) { return right_justify(schedule_amount_text(amount), amount_room); }

// The indent counts towards the 80 columns, so a note wraps at 71 and an item at 69. It must be
// shorter than 80, as the subtraction is unsigned.
void wrapped(std::ostream& out, std::string_view indent, std::string_view text) {
  for (const std::string& part : wrap_text(text, 80 - indent.size())) out << indent << part << "\n";
}

void write_line(std::ostream& out, const ScheduleLine& line) {
  const std::vector<std::string> title = wrap_text(line.title, title_room);
  // A long title takes several rows: the label stands on the first only, and the amounts wait for
  // the last.
  for (std::size_t k = 0; k < title.size(); ++k) {
    out << "  " << left_justify(k == 0 ? line.label : "", 7);
    if (k + 1 < title.size()) {
      out << title[k] << "\n";
      continue;
    }
    out << left_justify(title[k], title_room) << amount_cell(line.amount)
        << (line.debtor2 ? amount_cell(*line.debtor2) : "") << "\n";
  }
  wrapped(out, note_indent, "from " + line.source);
  for (const ScheduleItem& item : line.items) {
    const std::string words = (item.description.empty() ? "(no description)" : item.description) + " (field " +
                              std::to_string(item.field) + ")";
    // Words wider than 42 get a row to themselves, and a blank stretch of the same width on the
    // next row brings the amount back under its column.
    if (shown_width(words) > title_room - 2) {
      out << item_indent << words << "\n" << item_indent << std::string(title_room - 2, ' ');
    } else {
      out << item_indent << padded(words, title_room - 2);
    }
    out << amount_cell(item.amount) << "\n";
  }
}

void write_dependents(std::ostream& out, const std::vector<Dependent>& dependents) {
  out << "  2      Dependents: relationship and age (names are not shown)\n";
  wrapped(out, note_indent, "from fields 58 to 75 and 76 to 93 (each person's relationship and age)");
  // Keeps the order of the list within each group; an empty group still shows its heading,
  // followed by "none recorded".
  const auto group = [&](Dependent::Group which, std::string_view heading) {
    out << note_indent << heading << "\n";
    bool any = false;
    for (const Dependent& person : dependents) {
      if (person.group != which) continue;
      wrapped(out, item_indent, dependent_text(person));
      any = true;
    }
    if (!any) out << item_indent << "none recorded\n";
  };
  group(Dependent::Group::support_paid, "Persons the debtor pays support for (fields 58 to 75):");
  group(Dependent::Group::support_received, "Persons for whom the debtor receives support (fields 76 to 93):");
}

void write_disagreements(std::ostream& out, const Schedules& schedules) {
  // The sentence on agreement replaces the list, so exactly one of the two is written.
  if (schedules.disagreements.empty()) {
    out << "The record's totals (fields 96 and 97) agree with their items.\n";
    return;
  }
  out << "Totals that disagree with their items:\n";
  for (const TotalDisagreement& disagreement : schedules.disagreements)
    wrapped(out, "  ", disagreement_text(disagreement));
}

void write_not_recorded(std::ostream& out) {
  out << "Not recorded (the record holds nothing for these lines: still to be filled in):\n";
  for (const NotRecordedLine& line : not_recorded_lines())
    out << "  " << line.schedule << " " << left_justify(line.key, 5) << line.title << "\n";
}

}  // namespace

std::string schedules_text(const Schedules& schedules, std::string_view case_name, std::string_view file_name) {
  std::ostringstream out;
  wrapped(out, "",
          "Schedules I and J of case " + std::string(case_name) + ", from its income and expenses record " +
              std::string(file_name));
  out << "Dollars a month, whole dollars as the record holds them.\n\n";
  // The heading fills the same 53 columns as indent, label and title below it, which puts "Debtor
  // 1" and "Debtor 2" over their amounts.
  out << left_justify("Schedule I: Your Income", 9 + title_room) << right_justify("Debtor 1", amount_room)
      << right_justify("Debtor 2", amount_room) << "\n";
  for (const ScheduleLine& line : schedules.income) write_line(out, line);
  wrapped(out, "", std::string(debtor_column_note));
  wrapped(out, "", std::string(field_7_note));
  out << "\nSchedule J: Your Expenses\n";
  write_dependents(out, schedules.dependents);
  for (const ScheduleLine& line : schedules.expenses) write_line(out, line);
  out << "\n";
  write_disagreements(out, schedules);
  out << "\n";
  write_not_recorded(out);
  return out.str();
}

}  // namespace tallowmere
