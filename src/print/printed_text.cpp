// The printer's text as pages and lines, and the pitch that fits them on the
// paper. DejaVu Sans Mono's fixed advance gives the pitch without the font.
#include "print/printed_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "files/record_file.h"

namespace tallowmere {
namespace {

// DejaVu Sans Mono advances every glyph by 1233 of its 2048 units per em.
constexpr double mono_advance_per_em = 1233.0 / 2048.0;
constexpr double printed_largest_font = 10;
constexpr int printed_left_margin_characters = 6;
constexpr int printed_page_lines_at_least = 66;  // a printer page's lines

std::size_t longest_line(const std::vector<std::vector<std::string>>& pages) {
  std::size_t longest = 1;
  for (const auto& page : pages) {
    for (const std::string& line : page) longest = std::max(longest, line.size());
  }
  return longest;
}

std::size_t longest_page(const std::vector<std::vector<std::string>>& pages) {
  std::size_t longest = printed_page_lines_at_least;
  for (const auto& page : pages) longest = std::max(longest, page.size());
  return longest;
}

}  // namespace

PageSize page_size(PaperSize paper) {
  if (paper == PaperSize::a4) return {595.28, 841.89};
  return {612, 792};
}

void write_pdf_file(const std::filesystem::path& path, std::string_view bytes) { write_output_file(path, bytes); }

bool is_pdf_name(std::string_view name) {
  if (name.size() < 4) return false;
  std::string end(name.substr(name.size() - 4));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".pdf";
}

std::vector<std::vector<std::string>> printed_pages(std::string_view text) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  bool line_open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\f') {
      if (line_open) pages.back().push_back(line);
      line.clear();
      line_open = false;
      pages.emplace_back();
      // The line end after the form feed closes the form feed's own line.
      if (i + 1 < text.size() && text[i + 1] == '\r') ++i;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    if (c == '\n' || c == '\r') {
      pages.back().push_back(line);
      line.clear();
      line_open = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    line += c;
    line_open = true;
  }
  if (line_open) pages.back().push_back(line);
  if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return pages;
}

PrintedTextPitch printed_text_pitch(std::string_view text, PaperSize paper) {
  const auto pages = printed_pages(text);
  const PageSize size = page_size(paper);
  const double columns = static_cast<double>(longest_line(pages)) + 2.0 * printed_left_margin_characters;
  const double rows = static_cast<double>(longest_page(pages));
  const double by_width = size.width / (columns * mono_advance_per_em);
  const double by_height = (size.height - 2 * printed_top_margin) / (rows * printed_line_spacing);
  // A tenth of a point finer than what fits, so the pitch is a round figure.
  const double font_size = std::floor(std::min({printed_largest_font, by_width, by_height}) * 10) / 10;
  return {font_size, font_size * mono_advance_per_em, printed_left_margin_characters};
}

}  // namespace tallowmere
