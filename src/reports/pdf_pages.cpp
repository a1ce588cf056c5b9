// The page writer of the PDF report.
#include "reports/pdf_pages.h"

#include <algorithm>

namespace tallowmere {

// Writes text at given places and keeps y_, a running position that grows down the page, for
// blocks that follow one another. paragraph and heading ask need for room before they move y_,
// while text and fitted_text leave it alone. On a direct document a page gets its furniture as it
// is left, on a recorded one all pages get theirs in finish_page, which must therefore follow the
// last drawing.
ReportPages::ReportPages(PdfDocument& document, std::string furniture, std::string header, std::string made_on,
                         int total_pages)
    : document_(document),
      furniture_(std::move(furniture)),
      header_(std::move(header)),
      made_on_(std::move(made_on)),
      total_pages_(total_pages),
      y_(top_margin) {}

// Takes the total as a parameter because finish_page passes the count of recorded pages instead of
// total_pages_. It leaves the colour black for the text that follows.
void ReportPages::draw_furniture(int total_pages) {
  const Font small{false, 7.5};
  cairo_set_source_rgb(cr(), 0.3, 0.3, 0.3);
  text(left(), 30, furniture_, small);
  text(right(), 30, header_ + ", made " + made_on_, small, Align::right);
  cairo_set_line_width(cr(), 0.5);
  cairo_move_to(cr(), left(), 35);
  cairo_line_to(cr(), right(), 35);
  cairo_stroke(cr());
  const std::string number = total_pages > 0 ? "Page " + std::to_string(page()) + " of " + std::to_string(total_pages)
                                             : "Page " + std::to_string(page());
  text(document_.size().width / 2, document_.size().height - 24, number, small, Align::centre);
  cairo_set_source_rgb(cr(), 0, 0, 0);
}

void ReportPages::new_page() {
  // A direct page must have its furniture before next_page.
  if (!document_.recorded()) draw_furniture(total_pages_);
  document_.next_page();
  y_ = top_margin;
}

void ReportPages::need(double height) {
  // A block higher than a whole page still gets just one new page and then runs over its bottom,
  // so long content has to ask line by line.
  if (y_ + height > bottom()) new_page();
}

void ReportPages::finish_page() {
  if (!document_.recorded()) {
    draw_furniture(total_pages_);
    return;
  }
  const int total = document_.recorded_pages();
  document_.replay_pages([&] { draw_furniture(total); });
}

void ReportPages::text(double x, double baseline, std::string_view utf8, Font font, Align align) {
  cairo_select_font_face(cr(), sans_family, CAIRO_FONT_SLANT_NORMAL,
                         font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr(), font.size);
  // Cairo wants a null-terminated string, which a string_view does not promise.
  const std::string text_copy(utf8);
  double start = x;
  if (align != Align::left) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr(), text_copy.c_str(), &extents);
    // The advance, unlike the inked width, counts blanks at the ends.
    start = align == Align::right ? x - extents.x_advance : x - extents.x_advance / 2;
  }
  cairo_move_to(cr(), start, baseline);
  cairo_show_text(cr(), text_copy.c_str());
}

double ReportPages::text_width(std::string_view utf8, Font font) {
  cairo_select_font_face(cr(), sans_family, CAIRO_FONT_SLANT_NORMAL,
                         font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr(), font.size);
  const std::string text_copy(utf8);
  cairo_text_extents_t extents;
  cairo_text_extents(cr(), text_copy.c_str(), &extents);
  return extents.x_advance;
}

void ReportPages::fitted_text(double x, double baseline, std::string_view utf8, Font font, double room, Align align) {
  const double width = text_width(utf8, font);
  // Text 120 points wide at size 9 in a room of 100 is set at 7.5.
  if (width > room && width > 0) font.size = font.size * room / width;
  text(x, baseline, utf8, font, align);
}

std::vector<std::string> ReportPages::wrap(std::string_view utf8, Font font, double room) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find(' ', start);
    if (end == std::string_view::npos) end = utf8.size();
    const std::string word(utf8.substr(start, end - start));
    std::string tried = line;
    if (!tried.empty()) tried += ' ';
    tried += word;
    // A single word wider than the room stays whole on its own line.
    if (!line.empty() && text_width(tried, font) > room) {
      lines.push_back(line);
      line = word;
    } else {
      line = tried;
    }
    start = end + 1;
  }
  // Empty text still gives one empty line; heading relies on this when it takes 1 from the
  // unsigned line count.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

void ReportPages::paragraph(std::string_view utf8, Font font, double indent) {
  const double line_height = font.size * 1.35;
  for (const std::string& line : wrap(utf8, font, width() - indent)) {
    // Asked for each line, so a long paragraph can go on over the page end.
    need(line_height);
    y_ += line_height;
    text(left() + indent, y_ - font.size * 0.3, line, font);
  }
}

void ReportPages::heading(std::string_view utf8) {
  const Font font{true, 12};
  const std::vector<std::string> lines = wrap(utf8, font, width());
  // A one-line heading moves down 32 points; the other 28 keep it from standing alone at the foot
  // of a page.
  need(60 + 15 * static_cast<double>(lines.size() - 1));
  y_ += 7;
  for (const std::string& line : lines) {
    y_ += 15;
    text(left(), y_, line, font);
  }
  cairo_set_line_width(cr(), 0.8);
  cairo_move_to(cr(), left(), y_ + 4);
  cairo_line_to(cr(), right(), y_ + 4);
  cairo_stroke(cr());
  y_ += 10;
}

}  // namespace tallowmere
