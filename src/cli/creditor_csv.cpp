// Reading the creditor table: CSV records, the header, and each row's
// fields checked against what the creditor file can hold.
#include "cli/creditor_csv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "platform/cp437.h"
#include "platform/text.h"

namespace tallowmere {
namespace {

// Turns the text of a creditor table into checked entries, or into a list of errors that name
// their lines. The text is first tested as UTF-8, then cut into records; the first record is the
// header, which gives the known columns their positions, and the later ones are read field by
// field through those positions. Faults in rows are gathered rather than thrown, so that one run
// tells them together, and a single error empties the list of creditors. Texts are turned into
// CP437 before they are measured, because there one character is one byte.
struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

struct CsvText {
  std::vector<CsvRecord> records;
  std::string error;  // an unterminated quote
};

// RFC 4180 records. Empty lines are skipped; a record's line is the line
// it starts on.
// Reads a quoted field from its opening quote at `at`: everything to the
// closing quote, "" standing for a quote, CRs dropped, line ends counted.
// False when the text ends before the closing quote.
bool read_quoted_field(std::string_view text, std::size_t& at, int& line, std::string& field) {
  // Blanks gathered before the opening quote are thrown away here, as they are not part of the
  // quoted text.
  field.clear();
  ++at;
  while (at < text.size()) {
    if (text[at] == '"') {
      // A doubled quote is looked for before the field is closed: "say ""hi""" gives say "hi".
      if (at + 1 < text.size() && text[at + 1] == '"') {
        field.push_back('"');
        at += 2;
        continue;
      }
      ++at;
      return true;
    }
    if (text[at] == '\n') ++line;
    // Without its CR, a CR LF inside quotes leaves a single '\n', which split_lines later takes as
    // the end of a paragraph.
    if (text[at] != '\r') field.push_back(text[at]);
    ++at;
  }
  return false;
}

// Reads the record that starts at `at`, to its line end or the end of the
// text; false with `error` set when a quoted field is not closed.
bool read_csv_record(std::string_view text, std::size_t& at, int& line, CsvRecord& record, std::string& error) {
  std::string field;
  bool quoted_field = false;
  while (at < text.size()) {
    const char c = text[at];
    // A quote opens a quoted field only while nothing but blanks stands before it. In 5" pipe it
    // is an ordinary character.
    if (c == '"' && field.find_first_not_of(" \t") == std::string::npos) {
      // `line` moves on inside a field of several lines, so the line of the opening quote is kept
      // for the message.
      const int quote_line = line;
      quoted_field = true;
      if (!read_quoted_field(text, at, line, field)) {
        error = "line " + std::to_string(quote_line) + ": a quoted field is not closed";
        return false;
      }
    } else if (c == ',') {
      record.fields.push_back(field);
      field.clear();
      quoted_field = false;
      ++at;
    } else if (c == '\r' || c == '\n') {
      // CR LF is one line end; a CR or an LF alone is one too.
      if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
      ++at;
      ++line;
      break;
    } else {
      // Blanks after a closing quote are dropped; other text after it
      // joins the field, as spreadsheets read it.
      if (!(quoted_field && (c == ' ' || c == '\t'))) field.push_back(c);
      ++at;
    }
  }
  // The last field has no comma after it and is added here, so a record ending in a comma gets an
  // empty last field.
  record.fields.push_back(field);
  return true;
}

CsvText split_csv(std::string_view text) {
  CsvText result;
  // A byte order mark would otherwise stick to the first column's name, and the header check would
  // not know that column.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int line = 1;
  std::size_t at = 0;
  while (at < text.size()) {
    CsvRecord record;
    record.line = line;
    if (!read_csv_record(text, at, line, record, result.error)) return result;
    // A line of blanks gives one blank field. No usable row is lost by skipping it: name and claim
    // are both required, so a valid table has at least two columns.
    const bool empty_line = record.fields.size() == 1 && record.fields[0].find_first_not_of(" \t") == std::string::npos;
    if (!empty_line) result.records.push_back(std::move(record));
  }
  return result;
}

// Blanks and tabs around a field's text do not count.
std::string trim_field(std::string_view text) { return trim(text, " \t"); }

// Header names are compared in this form: "Mortgage Amount" and "mortgage-amount" both become
// mortgage_amount.
std::string column_key(std::string_view header) {
  std::string key = trim_field(header);
  for (char& c : key) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == ' ' || c == '-') c = '_';
  }
  return key;
}

// A one-letter code from a set, or blank; nullopt when it is anything else.
std::optional<char> read_letter(std::string_view text, std::string_view letters) {
  const std::string value = trim_field(text);
  // Blank comes back as ' ' and not as nullopt, so that the caller can tell it from a wrong code
  // and put its own default in place.
  if (value.empty()) return ' ';
  if (value.size() != 1) return std::nullopt;
  const char letter = upper_case(value)[0];
  if (letters.find(letter) == std::string_view::npos) return std::nullopt;
  return letter;
}

// Blank counts as no. A word in neither list gives nullopt, so a mistyped answer is refused
// instead of being taken for no.
std::optional<bool> read_yes_no(std::string_view text) {
  const std::string value = upper_case(trim_field(text));
  if (value.empty() || value == "N" || value == "NO" || value == "0" || value == "FALSE") return false;
  if (value == "X" || value == "Y" || value == "YES" || value == "1" || value == "TRUE") return true;
  return std::nullopt;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The letters stand in upper case because read_letter raises the value before it looks it up.
// Blank is accepted without being listed, and A is absent from the debt types because read_codes
// answers it separately.
constexpr std::string_view debt_type_letters = "MSPIUE";
constexpr std::string_view intent_letters = "VCTSNDMJAR";
constexpr std::string_view contingency_letters = "YCDNB";

// Reads one record into an entry, adding a message to the shared list for a fault and going on to
// the next field. It holds only references, so the record, the positions and the list must outlive
// it. An entry with faults is still returned, perhaps partly filled; read_creditor_table drops the
// entries when the list is not empty.
class RowReader {
 public:
  RowReader(const CsvRecord& record, const std::array<int, std::size(creditor_csv_columns)>& positions,
            std::vector<std::string>& errors)
      : record_(record), positions_(positions), errors_(errors) {}

  CreditorEntry read() {
    CreditorEntry entry;
    entry.line = record_.line;
    read_name(entry);
    // The claim is required: a blank one is no claim of 0 dollars.
    if (trim(field("claim")).empty()) {
      fail("the claim is empty (it is required: the amount owed, in whole dollars)");
    } else {
      amount("claim", entry.claim);
    }
    amount("value", entry.value);
    amount("mortgage_amount", entry.mortgage_amount);
    read_codes(entry);
    read_interest(entry);
    lines("remarks", remarks_line_width, remarks_line_count, entry.remarks);
    lines("collateral", collateral_line_width, collateral_line_count, entry.collateral);
    return entry;
  }

 private:
  // `column` must be one of creditor_csv_columns: another name would index past the end of
  // positions_. A column the header lacks reads as blank, so leaving it out means the same as
  // leaving its cells empty. The position fits the record because read_creditor_table passes on
  // only records with as many fields as the header.
  std::string field(std::string_view column) const {
    const auto* found = std::find(std::begin(creditor_csv_columns), std::end(creditor_csv_columns), column);
    const int position = positions_[static_cast<std::size_t>(found - std::begin(creditor_csv_columns))];
    if (position < 0) return {};
    return record_.fields[static_cast<std::size_t>(position)];
  }
  void fail(const std::string& message) { errors_.push_back("line " + std::to_string(record_.line) + ": " + message); }

  bool text(std::string_view column, const std::string& value, std::string& bytes) {
    if (utf8_to_cp437(value, bytes)) return true;
    fail(std::string(column) + " " + quoted(value) + " holds a character the suite's files cannot hold");
    return false;
  }

  void read_name(CreditorEntry& entry) {
    const std::string name = trim_field(field("name"));
    std::string bytes;
    if (name.empty()) {
      fail("the name is empty");
    } else if (text("name", name, bytes)) {
      // Measured after the conversion: é is two bytes in UTF-8 but one in CP437, so the limit
      // counts characters.
      if (bytes.size() > creditor_name_width) {
        fail("the name " + quoted(name) + " is longer than 35 characters");
      } else {
        entry.name = bytes;
      }
    }
  }

  // A blank or absent column gives 0 dollars without a fault, which is why read() tests the claim
  // for blank before calling this.
  void amount(std::string_view column, long long& dollars) {
    const std::string value = field(column);
    std::string reason;
    if (!read_table_amount(value, dollars, reason)) {
      fail(std::string(column) + " " + quoted(trim_field(value)) + " is not an amount in whole dollars" + reason);
    }
  }

  void read_interest(CreditorEntry& entry) {
    const std::string value = trim_field(field("interest"));
    // A blank leaves interest_hundredths as the new entry has it; no 0 is written for it.
    if (value.empty()) return;
    int hundredths = 0;
    std::string reason;
    if (read_table_percent(value, hundredths, reason)) {
      entry.interest_hundredths = hundredths;
    } else {
      fail("interest " + quoted(value) + " is not a yearly percent from 0 to 99.99 with at most two decimals" + reason);
    }
  }

  void read_codes(CreditorEntry& entry) {
    const std::string type = trim_field(field("type"));
    // A is tested before the lookup, which would refuse it too but without pointing to --attorney.
    if (same_ignoring_case(type, "A")) {
      fail("type A is the attorney's: give the attorney with --attorney \"NAME,FEE\"");
    } else if (const auto letter = read_letter(type, debt_type_letters)) {
      entry.debt_type = *letter == ' ' ? 'E' : *letter;
    } else {
      fail("unknown debt type " + quoted(type) +
           " (one of M S P I U; blank is type E, which the plan's calculation leaves out)");
    }
    const std::string intent = trim_field(field("intent"));
    if (const auto letter = read_letter(intent, intent_letters)) {
      // A blank intent stays ' ' in the entry, whereas a blank type or contingency is replaced
      // here by its default.
      entry.intent = *letter;
    } else {
      fail("unknown intent " + quoted(intent) + " (one of V C T S N D M J A R; blank becomes D)");
    }
    const std::string contingency = trim_field(field("contingency"));
    if (const auto letter = read_letter(contingency, contingency_letters)) {
      entry.contingency = *letter == ' ' ? 'N' : *letter;
    } else {
      fail("unknown contingency " + quoted(contingency) + " (one of Y C D N B; blank is N)");
    }
    const std::string exclude = trim_field(field("exclude"));
    if (const auto excluded = read_yes_no(exclude)) {
      entry.excluded = *excluded;
    } else {
      fail("exclude " + quoted(exclude) + " is neither X/yes nor blank/no");
    }
  }

  void lines(std::string_view column, std::size_t width, std::size_t count, std::vector<std::string>& result) {
    // Line ends in the text are kept: each line is turned into CP437 alone.
    const std::string value = trim_field(field(column));
    std::string bytes;
    // utf8_to_cp437 refuses control characters, line ends among them, so each line is converted
    // alone and joined to the others with '\n' for split_lines to part again. The first line that
    // cannot be converted ends the column with one message.
    for (std::size_t start = 0;;) {
      const std::size_t end = value.find('\n', start);
      std::string line_bytes;
      if (!text(column, value.substr(start, end == std::string::npos ? std::string::npos : end - start), line_bytes)) {
        return;
      }
      bytes += line_bytes;
      if (end == std::string::npos) break;
      bytes += '\n';
      start = end + 1;
    }
    if (!split_lines(bytes, width, count, result)) {
      fail(std::string(column) + " does not fit in " + std::to_string(count) + " lines of " + std::to_string(width) +
           " characters");
    }
  }

  const CsvRecord& record_;
  const std::array<int, std::size(creditor_csv_columns)>& positions_;
  std::vector<std::string>& errors_;
};

// Where each known column stands in the header row (-1: not there); every
// unknown, doubled or missing required column is added to `errors`.
std::array<int, std::size(creditor_csv_columns)> header_positions(const CsvRecord& header,
                                                                  std::vector<std::string>& errors) {
  std::array<int, std::size(creditor_csv_columns)> positions{};
  positions.fill(-1);
  const auto header_error = [&](const std::string& message) {
    errors.push_back("line " + std::to_string(header.line) + ": " + message);
  };
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    const std::string key = column_key(header.fields[i]);
    // Answered before the lookup, so that the user gets the advice for this column instead of the
    // list of known ones.
    if (key == "disposition") {
      header_error("there is no column \"disposition\": " + std::string(disposition_column_advice));
      continue;
    }
    const auto* found = std::find(std::begin(creditor_csv_columns), std::end(creditor_csv_columns), key);
    if (found == std::end(creditor_csv_columns)) {
      std::string known;
      for (const std::string_view column : creditor_csv_columns)
        known += (known.empty() ? "" : ", ") + std::string(column);
      header_error("unknown column " + quoted(trim_field(header.fields[i])) + " (columns: " + known + ")");
      continue;
    }
    int& position = positions[static_cast<std::size_t>(found - std::begin(creditor_csv_columns))];
    // The first of two columns with the same name keeps its position. Names are compared after
    // column_key, so "Claim" and "claim" are one column.
    if (position >= 0) {
      header_error("column " + quoted(key) + " is named twice");
    } else {
      position = static_cast<int>(i);
    }
  }
  for (const std::string_view required : {std::string_view("name"), std::string_view("claim")}) {
    const auto* found = std::find(std::begin(creditor_csv_columns), std::end(creditor_csv_columns), required);
    if (positions[static_cast<std::size_t>(found - std::begin(creditor_csv_columns))] < 0) {
      header_error("the column " + quoted(required) + " is missing");
    }
  }
  return positions;
}

}  // namespace

// Blank gives true and 0. `group` counts the digits since the last comma: 1,234 ends with a group
// of 3 and gives 1234; 12,34 ends with a group of 2 and is refused; 1234,567 is refused at its
// comma, where the group is already 4.
bool read_whole_dollars(std::string_view text, long long& dollars) {
  const std::string value = trim_field(text);
  dollars = 0;
  std::size_t digits = 0;
  std::size_t group = 0;
  bool grouped = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == ',') {
      // Thousands commas: after 1 to 3 digits first, then every 3 digits.
      if (digits == 0 || group > 3 || (grouped && group != 3)) return false;
      grouped = true;
      group = 0;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    dollars = dollars * 10 + (c - '0');
    ++digits;
    ++group;
    // Tested at each digit, so that a long run of digits ends here instead of multiplying
    // `dollars` on and on.
    if (digits > amount_digits) return false;
  }
  if (grouped && group != 3) return false;
  return true;
}

bool read_table_amount(std::string_view text, long long& dollars, std::string& reason) {
  reason = " (at most 9 digits)";
  std::string value = trim_field(text);
  if (value.starts_with('$')) {
    value = trim_field(std::string_view(value).substr(1));
    if (value.empty()) return false;
  }
  const std::size_t point = value.find('.');
  if (point != std::string::npos) {
    const std::string cents = value.substr(point + 1);
    const bool digits = !cents.empty() && cents.find_first_not_of("0123456789") == std::string::npos;
    // Cents other than zero are refused with a reason of their own, never rounded: 12.50 fails,
    // 12.00 is 12.
    if (digits && cents.find_first_not_of('0') != std::string::npos) {
      reason = ": it has cents (." + cents + "), and claims are whole dollars in the case files";
      dollars = 0;
      return false;
    }
    // A point needs digits on both sides. Without this test .00 would be cut to an empty text,
    // which read_whole_dollars takes for 0.
    if (!digits || point == 0) {
      dollars = 0;
      return false;
    }
    value.resize(point);
  }
  return read_whole_dollars(value, dollars);
}

// The percent is kept as a whole number of hundredths: 5.25% gives 525. Blank is refused here, so
// a caller that allows it must test for it first, as read_interest does.
bool read_table_percent(std::string_view text, int& hundredths, std::string& reason) {
  reason.clear();
  hundredths = 0;
  std::string value = trim_field(text);
  if (value.ends_with('%')) value = trim_field(std::string_view(value).substr(0, value.size() - 1));
  const std::size_t point = value.find('.');
  const std::string whole = value.substr(0, point);
  const std::string decimals = point == std::string::npos ? std::string() : value.substr(point + 1);
  const auto digits_only = [](const std::string& part) {
    return part.find_first_not_of("0123456789") == std::string::npos;
  };
  // digits_only is true of an empty part, so emptiness is tested separately: .5 and 7. are
  // refused, while 7 without a point passes.
  if (whole.empty() || !digits_only(whole) || !digits_only(decimals) ||
      (point != std::string::npos && decimals.empty())) {
    return false;
  }
  if (decimals.size() > 2) {
    reason = ": it has " + std::to_string(decimals.size()) + " decimals";
    return false;
  }
  // Leading zeros do not count toward the two digits: 007 is 7, 100 is too much. At most two
  // digits thus reach std::stoi, which cannot go out of range.
  const std::size_t first = whole.find_first_not_of('0');
  if (first != std::string::npos && whole.size() - first > 2) {
    reason = ": the most is 99.99";
    return false;
  }
  const int whole_part = first == std::string::npos ? 0 : std::stoi(whole.substr(first));
  // A single decimal stands for tenths: 7.5 gives 7 * 100 + 5 * 10 = 750, while 7.05 gives 705.
  const int decimal_part = decimals.empty() ? 0 : std::stoi(decimals) * (decimals.size() == 1 ? 10 : 1);
  hundredths = whole_part * 100 + decimal_part;
  return true;
}

// Lines count from 1, so 0 is free to mean that the whole text is UTF-8. A character cut off at
// the end of the text counts as a fault as well.
int first_line_not_utf8(std::string_view text) {
  int line = 1;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Character character = decode_utf8(text.substr(i));
    if (character.status != Utf8Character::Status::complete) return line;
    if (character.code == '\n') ++line;
    i += character.length;
  }
  return 0;
}

std::string latin1_to_utf8(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8.push_back(c);
    } else {
      // A Latin-1 byte is its own Unicode code, so two UTF-8 bytes hold it: 0xE9 gives 0xC3 (0xC0
      // with the top two bits) and 0xA9 (0x80 with the low six).
      utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return utf8;
}

// On success `lines` holds exactly `count` lines, a short text being filled up with empty ones. On
// false it keeps what it had.
bool split_lines(std::string_view text, std::size_t width, std::size_t count, std::vector<std::string>& lines) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    while (!paragraph.empty() && (paragraph.back() == ' ' || paragraph.back() == '\r')) paragraph.remove_suffix(1);
    // Words are parted by one blank, however many the text has; an empty
    // paragraph is one empty line. The wrap cuts a word longer than a line.
    std::string words;
    for (std::size_t at = 0; at < paragraph.size();) {
      const std::size_t word_end = std::min(paragraph.find(' ', at), paragraph.size());
      if (word_end > at) {
        if (!words.empty()) words += ' ';
        words += paragraph.substr(at, word_end - at);
      }
      at = word_end + 1;
    }
    std::vector<std::string> wrapped = wrap_text(words, width);
    // A paragraph without words still takes a line, so blank lines in the text are kept and count
    // toward `count`.
    if (wrapped.empty()) wrapped.emplace_back();
    result.insert(result.end(), wrapped.begin(), wrapped.end());
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // A text without breaks that the wrap spreads too far still fits when cut
  // into full lines.
  if (result.size() > count && text.find('\n') == std::string_view::npos && text.size() <= width * count) {
    // With width 10 and count 2, "aaaaaa bbbbbb cccccc" needs three lines when wrapped by words,
    // but its 20 bytes fit when cut as "aaaaaa bbb" and "bbb cccccc". The cut works on the text as
    // given, with its repeated blanks.
    result.clear();
    for (std::size_t at = 0; at < text.size(); at += width) result.emplace_back(text.substr(at, width));
  }
  if (result.size() > count) return false;
  result.resize(count);
  lines = std::move(result);
  return true;
}

// Each character becomes exactly one byte, or the call fails and `bytes` may hold the part before
// it. A tab becomes a blank; other control characters are refused, line ends included.
bool utf8_to_cp437(std::string_view text, std::string& bytes) {
  bytes.clear();
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Character character = decode_utf8(text.substr(i));
    if (character.status != Utf8Character::Status::complete) return false;
    char32_t code = character.code;
    i += character.length;
    if (code == '\t') code = ' ';
    if (code < 0x80) {
      if (code < 0x20 || code == 0x7F) return false;
      bytes.push_back(static_cast<char>(code));
      continue;
    }
    const std::optional<unsigned char> byte = cp437_from_unicode(code);
    if (!byte) return false;
    bytes.push_back(static_cast<char>(*byte));
  }
  return true;
}

CreditorTable read_creditor_table(std::string_view csv) {
  CreditorTable table;
  // Tested before the text is cut: in valid UTF-8 no byte of a longer character equals a comma, a
  // quote or a line end, so split_csv can go byte by byte.
  if (const int line = first_line_not_utf8(csv); line > 0) {
    table.errors.push_back("line " + std::to_string(line) + ": the file is not UTF-8 text (" +
                           std::string(not_utf8_advice) + ")");
    return table;
  }
  const CsvText text = split_csv(csv);
  if (!text.error.empty()) {
    table.errors.push_back(text.error);
    return table;
  }
  if (text.records.empty()) {
    table.errors.push_back("line 1: the table is empty: its first line must name the columns");
    return table;
  }
  const CsvRecord& header = text.records.front();
  const auto positions = header_positions(header, table.errors);
  // No row is read under a faulty header, as fields taken from missing or doubtful columns would
  // only add errors that follow from the first.
  if (!table.errors.empty()) return table;

  for (std::size_t r = 1; r < text.records.size(); ++r) {
    const CsvRecord& record = text.records[r];
    // An unquoted amount with a thousands comma shows up here: 1,200 splits into two fields, one
    // more than the header names.
    if (record.fields.size() != header.fields.size()) {
      table.errors.push_back("line " + std::to_string(record.line) + ": " + std::to_string(record.fields.size()) +
                             " fields, but the header names " + std::to_string(header.fields.size()) + " columns");
      continue;
    }
    table.creditors.push_back(RowReader(record, positions, table.errors).read());
  }
  if (!table.errors.empty()) table.creditors.clear();
  return table;
}

}  // namespace tallowmere
