// Changing one key of tallowmere.toml as text, line by line, so that the
// comments, blank lines and the order of every other key stay as the office
// wrote them (toml++ would drop the comments if the table were written out
// again). toml++ tells where each value stands; every edit is read back and
// must leave all other keys as they were.
#include <toml++/toml.h>

#include <cctype>
#include <map>
#include <sstream>

#include "platform/text.h"
#include "settings/settings.h"

namespace tallowmere {
namespace {

// Cuts at every dot, quotes or not: "trustee.percent" gives two parts and "" gives one empty part.
// The result is never empty, which matters because set_in_toml_text takes parts.back() as the
// key's name.
std::vector<std::string> split_path(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = path.find('.', start);
    parts.emplace_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// A key as TOML writes it: bare when it can be, else quoted.
std::string toml_key(std::string_view key) {
  // TOML has no empty bare key, so an empty one comes out as a pair of quotes.
  bool bare = !key.empty();
  for (const char c : key) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') bare = false;
  }
  if (bare) return std::string(key);
  std::string quoted = "\"";
  for (const char c : key) {
    // Inside the quotes these two characters would end the key or start an escape, so each gets a
    // backslash before it.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The text cut at "\n" so that text() can join it again byte for byte. A "\r" stays at the end of
// its line, and final_newline remembers whether the last line was ended: "a\nb" gives two lines
// and false, "" gives no lines and comes back as "". Index i holds what toml++ calls line i + 1.
struct Lines {
  std::vector<std::string> lines;
  bool final_newline = true;

  explicit Lines(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) {
        lines.emplace_back(text.substr(start));
        final_newline = false;
        return;
      }
      lines.emplace_back(text.substr(start, end - start));
      start = end + 1;
    }
  }
  std::string text() const {
    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      result += lines[i];
      if (i + 1 < lines.size() || final_newline) result += '\n';
    }
    return result;
  }
};

// The byte offset of 1-based character column `column` of a UTF-8 line.
std::size_t byte_offset(const std::string& line, std::size_t column) {
  std::size_t characters = 1;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. In "é = 1" the value is
    // at column 5 and also at byte 5 (counted from 0), since é takes two bytes.
    if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
    if (characters == column) return i;
    ++characters;
  }
  // A column past the last character is the end of the line; a value that closes its line ends
  // there.
  return line.size();
}

// The node of a path, the case names and drive letters matched whatever
// their case; `spelled` gets the path as the file spells it.
const toml::node* find_node(const toml::table& root, const std::vector<std::string>& parts, std::string* spelled) {
  const toml::node* node = &root;
  std::string path;
  for (const std::string& part : parts) {
    const toml::table* table = node->as_table();
    // Only a table can be entered, so a path that runs on through a plain value finds nothing.
    if (table == nullptr) return nullptr;
    const toml::node* next = nullptr;
    for (const auto& [key, child] : *table) {
      if (key.str() == part || upper_case(key.str()) == upper_case(part)) {
        next = &child;
        // Asked for "TRUSTEE.percent" in a file with [trustee] and Percent, this builds
        // "trustee.Percent".
        path += (path.empty() ? "" : ".") + std::string(key.str());
        break;
      }
    }
    if (next == nullptr) return nullptr;
    node = next;
  }
  // Written only when the whole path was found; on failure the caller's string keeps what it had.
  if (spelled != nullptr) *spelled = path;
  return node;
}

// Every value of the file by its upper-cased path, as toml++ prints it.
void flatten(const toml::table& table, const std::string& prefix, std::map<std::string, std::string>& out) {
  for (const auto& [key, node] : table) {
    const std::string path = prefix + upper_case(key.str());
    // A table is walked but not recorded itself, so an empty one leaves no entry and a header
    // alone never counts as a difference. A list is one value, printed whole.
    if (const toml::table* child = node.as_table()) {
      flatten(*child, path + ".", out);
    } else {
      std::ostringstream text;
      node.visit([&text](const auto& value) { text << value; });
      out[path] = text.str();
    }
  }
}

std::optional<toml::table> parse(std::string_view text, std::string& reason) {
  try {
    // toml++ reports a syntax error by throwing; here it becomes nullopt with a reason. On success
    // `reason` is left untouched.
    return toml::parse(text);
  } catch (const toml::parse_error& error) {
    reason = "line " + std::to_string(error.source().begin.line) + ": " + std::string(error.description());
    return std::nullopt;
  }
}

std::map<std::string, std::string> values_of(const toml::table& table) {
  std::map<std::string, std::string> values;
  flatten(table, "", values);
  return values;
}

bool is_header(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  // A "[[name]]" line passes too, while a commented header such as "# [case.SMITH]" does not and
  // so ends no section.
  return first != std::string::npos && line[first] == '[';
}

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return at;
}

// "# key = ...": the key's default, commented out.
bool is_commented_key(std::string_view line, std::string_view key) {
  std::size_t at = skip_blanks(line, 0);
  if (at >= line.size() || line[at] != '#') return false;
  at = skip_blanks(line, at + 1);
  if (line.substr(at, key.size()) != key) return false;
  at = skip_blanks(line, at + key.size());
  // The "=" tells a default from prose and from longer names: "# percent = 10.0" matches the key
  // percent, "# percent: 0 to 10" does not.
  return at < line.size() && line[at] == '=';
}

// What stands before a value on a line that holds only its key: blanks, the
// key (bare, quoted or dotted), blanks, "=", blanks.
bool is_key_part(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  if (end == 0 || text[end - 1] != '=') return false;
  const std::size_t start = skip_blanks(text, 0);
  // At least one character must stand between the leading blanks and the "=".
  if (start + 1 >= end) return false;
  // Neither "=" nor "," is in the accepted set, so for `a = { b = ` the first "=" makes the answer
  // false: b sits in an inline table, and removing its line would take the rest of the table
  // along.
  for (std::size_t i = start; i + 1 < end; ++i) {
    const char c = text[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) &&
        std::string_view("_-.\"' \t$#&@()~!{}").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

// What stands after a value on such a line: blanks and perhaps a comment.
bool is_rest_part(std::string_view text) {
  std::size_t at = skip_blanks(text, 0);
  // Lines keeps the "\r" of a CRLF file, so a value followed by nothing else may still have one
  // after it.
  if (at < text.size() && text[at] == '\r') ++at;
  return at == text.size() || text[skip_blanks(text, 0)] == '#';
}

bool is_blank_or_comment(const std::string& line) {
  // "\r" counts as blank here, else an empty line of a CRLF file would pass for a value and draw
  // new entries below it.
  const std::size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

// Reads the new text back: every key but `path` as before, `path` holding
// `literal` (or gone when `literal` is empty).
bool read_back_agrees(const std::map<std::string, std::string>& before, std::string_view new_text,
                      const std::string& path, std::string_view literal, std::string& reason) {
  std::string parse_reason;
  const auto table = parse(new_text, parse_reason);
  if (!table) {
    reason = "the changed file would not read (" + parse_reason + ")";
    return false;
  }
  // Works out what the file should now say from what it said before, then compares the two whole
  // maps, so a lost, added or altered key shows up wherever it is. The path is upper-cased as
  // flatten does it.
  std::map<std::string, std::string> expected = before;
  expected.erase(upper_case(path));
  if (!literal.empty()) {
    // The literal goes through the same parser and printer as the file, so two spellings of one
    // value compare equal. The key is looked up as "V" because flatten upper-cases it.
    const auto value_table = parse("v = " + std::string(literal), parse_reason);
    if (!value_table) return false;
    expected[upper_case(path)] = values_of(*value_table).at("V");
  }
  if (values_of(*table) != expected) {
    reason = "the key cannot be placed in the file without changing another one; edit the file by hand";
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> set_in_settings_text(std::string_view text, std::string_view path, std::string_view literal,
                                                std::string& reason) {
  return set_in_toml_text(text, split_path(path), literal, reason);
}

std::optional<std::string> set_in_toml_text(std::string_view text, const std::vector<std::string>& parts,
                                            std::string_view literal, std::string& reason) {
  const auto root = parse(text, reason);
  if (!root) return std::nullopt;
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : ".") + part;
  // Cut from the same text that was parsed, so the positions toml++ gives fit these lines until
  // one is inserted or removed.
  Lines lines(text);
  const std::string& key_name = parts.back();

  std::string spelled;
  if (const toml::node* node = find_node(*root, parts, &spelled)) {
    if (node->is_table() || node->is_array()) {
      reason = std::string(path) + " is a table or a list in the file, not a value; edit the file by hand";
      return std::nullopt;
    }
    const toml::source_region where = node->source();
    if (where.begin.line != where.end.line || where.begin.line == 0 || where.begin.line > lines.lines.size()) {
      reason = std::string(path) + " has a value over several lines; edit the file by hand";
      return std::nullopt;
    }
    std::string& line = lines.lines[where.begin.line - 1];
    const std::size_t from = byte_offset(line, where.begin.column);
    const std::size_t to = byte_offset(line, where.end.column);
    // Only the value's own bytes are exchanged; the key, its spacing and a comment behind the
    // value stay.
    line.replace(from, to - from, literal);
  } else {
    const std::vector<std::string> table_parts(parts.begin(), parts.end() - 1);
    const std::string entry = toml_key(key_name) + " = " + std::string(literal);
    // The lines of the key's table: from its header to the next header
    // (for a top-level key, from the start to the first header).
    std::size_t section_begin = 0;
    std::size_t section_end = lines.lines.size();
    bool section_found = table_parts.empty();
    if (!table_parts.empty()) {
      if (const toml::node* table = find_node(*root, table_parts, nullptr); table != nullptr && table->is_table()) {
        const std::size_t header = table->source().begin.line;
        // A table written inline or through dotted keys has no header line of its own to insert
        // under. It falls to the branch that appends a header, and if that defines the table
        // twice, the read-back refuses the result.
        if (header >= 1 && header <= lines.lines.size() && is_header(lines.lines[header - 1])) {
          section_begin = header;
          section_found = true;
        }
      }
    }
    if (section_found) {
      for (std::size_t i = section_begin; i < lines.lines.size(); ++i) {
        if (is_header(lines.lines[i])) {
          section_end = i;
          break;
        }
      }
      // Below the commented default of the key, else below the table's last
      // value, else right below its header (at the start of the file).
      std::optional<std::size_t> place;
      // The first match wins. In the default text, "# percent = 10.0" comes before the "# percent
      // = 6.5" of the case example, which lies in the same section.
      for (std::size_t i = section_begin; i < section_end && !place; ++i) {
        if (is_commented_key(lines.lines[i], toml_key(key_name))) place = i + 1;
      }
      if (!place) {
        place = section_begin;
        for (std::size_t i = section_begin; i < section_end; ++i) {
          // Any line with content moves the place down, so the closing bracket of a list over
          // several lines is passed too.
          if (!is_blank_or_comment(lines.lines[i])) place = i + 1;
        }
      }
      lines.lines.insert(lines.lines.begin() + static_cast<std::ptrdiff_t>(*place), entry);
    } else {
      std::string header = "[";
      // Each part is quoted by itself, so a dot within a name does not split it: case and A.B give
      // [case."A.B"].
      for (std::size_t i = 0; i < table_parts.size(); ++i) header += (i ? "." : "") + toml_key(table_parts[i]);
      header += "]";
      // The new table goes to the end, where its header can take over no existing key. A blank
      // line parts it from what is above, unless the file is empty or already ends in one.
      if (!lines.lines.empty() && !lines.lines.back().empty()) lines.lines.emplace_back();
      lines.lines.push_back(header);
      lines.lines.push_back(entry);
      lines.final_newline = true;
    }
    // find_node left `spelled` unset, and the new key is written as the caller spelled it.
    spelled = path;
  }
  const std::string result = lines.text();
  if (!read_back_agrees(values_of(*root), result, spelled, literal, reason)) return std::nullopt;
  return result;
}

std::optional<std::string> unset_in_settings_text(std::string_view text, std::string_view path, std::string& reason) {
  return unset_in_toml_text(text, split_path(path), reason);
}

std::optional<std::string> unset_in_toml_text(std::string_view text, const std::vector<std::string>& parts,
                                              std::string& reason) {
  const auto root = parse(text, reason);
  if (!root) return std::nullopt;
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : ".") + part;
  std::string spelled;
  const toml::node* node = find_node(*root, parts, &spelled);
  // A key that is not there is already unset: the text goes back unchanged, as a success.
  if (node == nullptr) return std::string(text);
  // Unlike when setting, a list is let through here, provided it stands on one line.
  if (node->is_table()) {
    reason = std::string(path) + " is a table in the file, not a value; edit the file by hand";
    return std::nullopt;
  }
  Lines lines(text);
  const toml::source_region where = node->source();
  if (where.begin.line != where.end.line || where.begin.line == 0 || where.begin.line > lines.lines.size()) {
    reason = std::string(path) + " has a value over several lines; edit the file by hand";
    return std::nullopt;
  }
  const std::string& line = lines.lines[where.begin.line - 1];
  // Only a line that holds this one key (and perhaps a comment) is removed.
  const std::string before = line.substr(0, byte_offset(line, where.begin.column));
  const std::string after = line.substr(byte_offset(line, where.end.column));
  if (!is_key_part(before) || !is_rest_part(after)) {
    reason = std::string(path) + " shares its line with other keys; edit the file by hand";
    return std::nullopt;
  }
  // `line` refers into this vector and must not be used after the erase; `before` and `after` are
  // copies. The header stays even if its table is now empty.
  lines.lines.erase(lines.lines.begin() + static_cast<std::ptrdiff_t>(where.begin.line - 1));
  const std::string result = lines.text();
  // The empty literal tells the check to expect the key gone.
  if (!read_back_agrees(values_of(*root), result, spelled, "", reason)) return std::nullopt;
  return result;
}

// The layout serves set_in_toml_text as well: a default is found only if it reads "# key = ..."
// and stands below its own table's header, or above the first header for a top-level key. The
// headers are live and the keys are not, so the text parses to empty tables and sets nothing.
std::string_view default_settings_text() {
  return R"(# tallowmere.toml: the settings of the TALLOWMERE programs of this suite
# folder (veldor, mardeli, tallowmere), read when a program starts. Every key
# is shown with its default, commented out: remove the "#" and change the
# value to set it, or use 'tallowmere config KEY VALUE'. An environment
# variable, named beside its key, overrides the file.

# Where the plan editor's printout (Ctrl+P) goes: a file, written whole, or
# "|command", the text piped into it. Default: "|lp" when lp is on PATH,
# else the file LPT1.PRN. (TALLOWMERE_PRINTER)
# printer = "|lp -d office"

[drives]
# The host folder of each DOS drive letter the suite's paths name.
# Default: the folder the programs are started from. (TALLOWMERE_DRIVE_<X>)
# C = "/srv/cases"

[trustee]
# The trustee's fee. Default: no percent, ten percent added to every payment.
# percent: 0 to 10 with at most two decimals. (TALLOWMERE_TRUSTEE_PERCENT)
# base: "receipts", the fee is the percent of what the debtor pays in, or
# "payments", the percent added to what the creditors get.
# (TALLOWMERE_TRUSTEE_BASE)
# percent = 10.0
# base = "receipts"

# A case filed in another district has a rule of its own (a key it does not
# set is the folder's):
# [case.SMITH.trustee]
# percent = 6.5

# The trustee's tests of a case's plan ('tallowmere check', the report):
# what its unsecured creditors would receive in a Chapter 7 liquidation, in
# dollars, and its applicable commitment period, 36 or 60 months. Default:
# none, so those tests are not known.
# [case.SMITH]
# liquidation_value = 4800.00
# commitment_months = 60

[keys]
# How long, in milliseconds, the rest of an escape sequence may take to
# arrive before ESC counts as the Esc key: 10 to 10000. (TALLOWMERE_ESCDELAY)
# escape_delay_ms = 100
)";
}

}  // namespace tallowmere
