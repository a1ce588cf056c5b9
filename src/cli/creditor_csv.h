// A case's creditors as a CSV table (one row per creditor, a header row
// naming the columns), read into what the case creditor file records of
// each creditor. Every bad row is reported with its line number; a table
// with any fault gives no creditors at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// The columns a creditor table may have (header names are matched without
// regard to case; blanks and hyphens count as "_"). name and claim are
// required (in every row), the others optional. interest is no field of
// the creditor file: it is kept as the creditor's interest fact in the
// case's facts file.
inline constexpr std::string_view creditor_csv_columns[] = {
    "name",    "claim",           "value",   "type",       "intent",   "contingency",
    "exclude", "mortgage_amount", "remarks", "collateral", "interest",
};

// Why a table with a disposition column is refused: the creditor file has
// no place for it, and where the user sets it instead.
inline constexpr std::string_view disposition_column_advice =
    "the creditor file has no place for the disposition: the plan editor takes every creditor in with "
    "disposition I (paid through the plan). To pay a creditor directly, set it in veldor: on the plan's first "
    "page bring the creditor to the highlighted row (Down, Up), press Right to the DIS column (the "
    "disposition), type D, then F7 P to calculate again and F2 to save the plan";

inline constexpr std::size_t creditor_name_width = 35;
inline constexpr std::size_t remarks_line_width = 50;
inline constexpr std::size_t remarks_line_count = 2;
inline constexpr std::size_t collateral_line_width = 60;
inline constexpr std::size_t collateral_line_count = 4;
// Whole dollars of at most nine digits: with its leading blank the number
// text fills the creditor file's 10-character amount fields exactly.
inline constexpr std::size_t amount_digits = 9;

// One creditor as the table gave it, checked and in the file's terms: text
// in CP437 bytes, amounts in whole dollars, letters upper case.
struct CreditorEntry {
  int line = 0;            // line of the table the row starts on
  std::string name;        // 1..35 characters
  long long claim = 0;     // dollars
  long long value = 0;     // value of the security, dollars
  char debt_type = 'E';    // M S P I U, or E (left out of the calculation) for none
  char intent = ' ';       // V C T S N D M J A R, or blank (the plan takes D)
  char contingency = 'N';  // Y C D N B
  bool excluded = false;   // the exclusion mark
  long long mortgage_amount = 0;
  std::vector<std::string> remarks;     // 2 lines, each at most 50
  std::vector<std::string> collateral;  // 4 lines, each at most 60
  // The yearly interest percent in hundredths (725 is 7.25 %), 0 to 9999;
  // none when the table gives none (the plan's default then holds).
  std::optional<int> interest_hundredths;
};

struct CreditorTable {
  std::vector<CreditorEntry> creditors;  // empty when errors is not
  std::vector<std::string> errors;       // "line 4: claim "12a" is not ..."
};

// Reads a CSV text (RFC 4180: commas, quoted fields with "" for a quote and
// line ends inside quotes; CR LF or LF; a UTF-8 byte-order mark is skipped).
// Text is taken as UTF-8 and turned into CP437 bytes.
CreditorTable read_creditor_table(std::string_view csv);

// How to save a table that is not UTF-8, for the message that refuses it.
inline constexpr std::string_view not_utf8_advice =
    "a spreadsheet's Latin-1 or Windows CSV, say: save it as \"CSV UTF-8\" (Excel) or with the "
    "character set \"Unicode (UTF-8)\" (LibreOffice), or give --encoding latin1";

// The first line of the text that holds a byte sequence that is not UTF-8,
// 0 when all of it is UTF-8.
int first_line_not_utf8(std::string_view text);
// Latin-1 (ISO 8859-1) text as UTF-8: every byte is its own character.
std::string latin1_to_utf8(std::string_view text);

// An amount of the table as a spreadsheet writes it: whole dollars with an
// optional leading "$", thousands commas and ".00" (or ".0"). False when it
// is no such amount; `reason` then ends the message (" (at most 9 digits)",
// or why cents are refused).
bool read_table_amount(std::string_view text, long long& dollars, std::string& reason);

// A yearly interest percent as a table gives it: 0 to 99.99 with at most
// two decimals, a trailing "%" allowed ("7", "7.25", "7.25 %"), in
// hundredths. False when it is no such percent; `reason` then ends the
// message (" (it has 3 decimals)", say).
bool read_table_percent(std::string_view text, int& hundredths, std::string& reason);

// A whole-dollar amount: digits (thousands commas allowed), at most nine
// digits; blank reads as 0. False when the text is no such amount.
bool read_whole_dollars(std::string_view text, long long& dollars);

// Splits a text into `count` lines of at most `width` characters, breaking
// between words where it can; a line end in the text starts a new line.
// False when the text does not fit.
bool split_lines(std::string_view text, std::size_t width, std::size_t count, std::vector<std::string>& lines);

// UTF-8 text as CP437 bytes; false when a character has no CP437 form or is
// a control character.
bool utf8_to_cp437(std::string_view text, std::string& bytes);

}  // namespace tallowmere
