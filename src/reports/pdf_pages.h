// Laying out a report's pages: margins, the page furniture (case name,
// the document's running header and page number on every page), text in
// the DejaVu fonts, wrapped paragraphs, and a running position that moves
// to a new page when a block would not fit.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/pdf_document.h"

namespace tallowmere {

enum class Align { left, right, centre };

struct Font {
  bool bold = false;
  double size = 9;
};

class ReportPages {
 public:
  // `furniture` names the case on every page, `header` the document
  // ("Chapter 13 plan report", followed by ", made " and `made_on`). On a
  // recorded document the furniture is drawn when the pages are finished,
  // with their number known, and `total_pages` is not used; on a direct
  // one `total_pages` is 0 while the pages are being counted.
  ReportPages(PdfDocument& document, std::string furniture, std::string header, std::string made_on,
              int total_pages = 0);

  cairo_t* cr() { return document_.cairo(); }
  double left() const { return margin; }
  double right() const { return document_.size().width - margin; }
  double width() const { return right() - left(); }
  double top() const { return top_margin; }
  double bottom() const { return document_.size().height - bottom_margin; }
  double y() const { return y_; }
  void move_down(double points) { y_ += points; }
  int page() const { return document_.page_number(); }

  // Ends the page in hand (its furniture drawn) and starts another.
  void new_page();
  // A new page unless `height` more points fit on this one.
  void need(double height);
  // Draws the last page's furniture (on a recorded document every page's,
  // "Page n of N" with N the pages drawn); call once at the end.
  void finish_page();

  // UTF-8 text with its baseline at y.
  void text(double x, double baseline, std::string_view utf8, Font font, Align align = Align::left);
  // The same, shrunk to fit `room` points when wider.
  void fitted_text(double x, double baseline, std::string_view utf8, Font font, double room, Align align);
  double text_width(std::string_view utf8, Font font);
  // Words wrapped into lines of at most `room` points.
  std::vector<std::string> wrap(std::string_view utf8, Font font, double room);
  // A wrapped paragraph from the running position, which moves below it.
  void paragraph(std::string_view utf8, Font font, double indent = 0);
  // A section heading (wrapped when wider than the page) with a rule under
  // it.
  void heading(std::string_view utf8);

  static constexpr double margin = 36;
  static constexpr double top_margin = 54;
  static constexpr double bottom_margin = 48;

 private:
  void draw_furniture(int total_pages);

  PdfDocument& document_;
  std::string furniture_;
  std::string header_;
  std::string made_on_;
  int total_pages_;
  double y_;
};

}  // namespace tallowmere
