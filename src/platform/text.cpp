/*
 * Small string helpers that hand back new values and keep no state between calls, so no result
 * points into its argument. Widths count bytes, which is the same as characters for one-byte text
 * but not for UTF-8. decode_utf8 looks at a single character at the front of its input, so a
 * longer input is decoded by dropping the reported length and calling again.
 */
#include "platform/text.h"

#include <time.h>

#include <ctime>

namespace tallowmere {

std::string right_justify(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string left_justify(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(text) + std::string(width - text.size(), ' ');
}

std::string trim_right(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  // npos covers both an empty text and one made only of blanks.
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string trim(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  // A character outside `blanks` is known to exist here, so the second search cannot fail: "  ab "
  // has first 2 and last 3, giving length 2.
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string upper_case(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string local_date_text(long long seconds_since_epoch, bool with_time) {
  const std::time_t when = static_cast<std::time_t>(seconds_since_epoch);
  std::tm local{};
  if (::localtime_r(&when, &local) == nullptr) return "";
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, with_time ? "%Y-%m-%d %H:%M:%S %Z" : "%Y-%m-%d", &local);
  // strftime returns 0 when the result does not fit, and the buffer is then unspecified; building
  // from the length gives "" in that case.
  return std::string(text, length);
}

std::vector<std::string> wrap_text(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    if (text.size() <= width) {
      lines.emplace_back(text);
      break;
    }
    // The search includes index `width`, so a line that fills the width exactly stays whole: "abc
    // def" at width 3 cuts at 3 and gives "abc", then "def".
    std::size_t cut = text.rfind(' ', width);
    // A cut at 0 would add an empty line, so a leading blank counts as no break.
    if (cut == std::string_view::npos || cut == 0) cut = width;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

Utf8Character decode_utf8(std::string_view bytes) {
  using Status = Utf8Character::Status;
  // at() throws std::out_of_range on empty input, so callers need at least one byte.
  const auto lead = static_cast<unsigned char>(bytes.at(0));
  if (lead < 0x80) return {Status::complete, 1, lead};
  std::size_t length = 0;
  char32_t code = 0;
  // Leads C0 and C1 could only start overlong forms; leaving them out is why the overlong test
  // below skips length 2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u;
  } else {
    return {Status::invalid, 1, 0};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {Status::unfinished, i, 0};
    const auto next = static_cast<unsigned char>(bytes[i]);
    // The length stops before the offending byte, which may start the next character: E2 41 drops
    // one byte and keeps the 41.
    if ((next & 0xC0) != 0x80) return {Status::invalid, i, 0};
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (next & 0x3Fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return {Status::invalid, length, 0};
  return {Status::complete, length, code};
}

}  // namespace tallowmere
