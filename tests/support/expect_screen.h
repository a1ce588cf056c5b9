// Whole-screen checks: the 80x25 screen of a console compared with the
// expected screen written as 25 rows of 80 characters, and optionally its
// colours as 25 rows of 80 letters, each letter standing for a colour pair
// named in a legend. A mismatch reports every differing row and prints the
// whole screen as it is, in the same form, so it can be read (or copied
// into a test once checked).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/console.h"

namespace tallowmere::testing {

struct ColourPair {
  int fg;
  int bg;
};

// Colours of the screen: a letter per cell, and what each letter means.
struct ColourMap {
  std::map<char, ColourPair> legend;
  std::vector<std::string> rows;
};

// The colour pairs of the suite's screens: "." normal 15 on 0, "R" reverse
// 0 on 15, "g" grey 7 on 0 (a cell never written holds it too), "L" label
// 11 on 0, "Y" help text 14 on 0, "G" 10 on 0, "E" 12 on 0.
inline const std::map<char, ColourPair> screen_colours = {{'.', {15, 0}}, {'R', {0, 15}}, {'g', {7, 0}}, {'L', {11, 0}},
                                                          {'Y', {14, 0}}, {'G', {10, 0}}, {'E', {12, 0}}};

// The screen's text as 25 rows of 80 characters (CP437 bytes as chars).
inline std::vector<std::string> screen_text_rows(const Console& console) {
  std::vector<std::string> rows;
  for (int row = 1; row <= Console::rows; ++row) rows.push_back(console.text(row, 1, Console::columns));
  return rows;
}

// The screen's colours as 25 rows of legend letters; '?' for a pair the
// legend does not name.
inline std::vector<std::string> screen_colour_rows(const Console& console, const std::map<char, ColourPair>& legend) {
  std::vector<std::string> rows;
  for (int row = 1; row <= Console::rows; ++row) {
    std::string letters;
    for (int column = 1; column <= Console::columns; ++column) {
      const Cell& cell = console.cell(row, column);
      char letter = '?';
      for (const auto& [name, pair] : legend) {
        if (pair.fg == cell.fg && pair.bg == cell.bg) {
          letter = name;
          break;
        }
      }
      letters += letter;
    }
    rows.push_back(letters);
  }
  return rows;
}

namespace screen_detail {

// Rows as C++ string literals, one a line, for a failure message.
inline std::string literal_rows(const std::vector<std::string>& rows) {
  std::ostringstream out;
  for (const std::string& row : rows) {
    out << "    \"";
    for (const char c : row) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte == '"' || byte == '\\') {
        out << '\\' << c;
      } else if (byte < 32 || byte >= 127) {
        static const char* const hex = "0123456789ABCDEF";
        out << "\\x" << hex[byte >> 4] << hex[byte & 15] << "\"\"";
      } else {
        out << c;
      }
    }
    out << "\",\n";
  }
  return out.str();
}

// Compares rows; returns the differing rows described, empty when equal.
inline std::string differences(const char* what, const std::vector<std::string>& expected,
                               const std::vector<std::string>& actual) {
  std::ostringstream out;
  if (expected.size() != static_cast<std::size_t>(Console::rows)) {
    out << "the expected " << what << " has " << expected.size() << " rows, not " << Console::rows << "\n";
    return out.str();
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i].size() != static_cast<std::size_t>(Console::columns)) {
      out << "expected " << what << " row " << i + 1 << " has " << expected[i].size() << " columns, not "
          << Console::columns << "\n";
    } else if (expected[i] != actual[i]) {
      std::size_t column = 0;
      while (expected[i][column] == actual[i][column]) ++column;
      out << what << " row " << i + 1 << " differs from column " << column + 1 << ":\n  expected \"" << expected[i]
          << "\"\n  actual   \"" << actual[i] << "\"\n";
    }
  }
  return out.str();
}

}  // namespace screen_detail

// The whole screen holds exactly these rows of text, and, when a colour map
// is given, exactly these colours (a legend letter for every cell). A
// failure is reported at the caller's file and line.
inline void expect_screen(const Console& console, const std::vector<std::string>& text, const ColourMap& colours = {},
                          const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  const std::vector<std::string> actual_text = screen_text_rows(console);
  std::string faults = screen_detail::differences("screen", text, actual_text);
  std::vector<std::string> actual_colours;
  if (!colours.legend.empty()) {
    actual_colours = screen_colour_rows(console, colours.legend);
    faults += screen_detail::differences("colour", colours.rows, actual_colours);
  }
  if (faults.empty()) return;
  std::string message = faults + "the screen is:\n" + screen_detail::literal_rows(actual_text);
  if (!colours.legend.empty()) message += "its colours are:\n" + screen_detail::literal_rows(actual_colours);
  ADD_FAILURE_AT(file, line) << message;
}

}  // namespace tallowmere::testing
