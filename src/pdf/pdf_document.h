// PDF pages drawn with cairo: the DejaVu fonts found through fontconfig, a
// document kept in memory until it is whole, and the printer's text typeset
// as monospace pages (what a ".pdf" print destination gets, through the
// typesetter module print/typesetter_module.h loads). The only folder that
// links cairo and fontconfig: a program that does not draw PDF pages loads
// neither.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "print/printed_text.h"

namespace tallowmere {

inline constexpr const char* sans_family = "DejaVu Sans";
inline constexpr const char* mono_family = "DejaVu Sans Mono";

// Makes sure fontconfig finds the DejaVu families the pages are set in: a
// machine without them would silently get some other font. A SuiteError
// naming the family when it does not.
void require_report_fonts();

// One PDF document drawn page by page into memory. The page in hand is drawn
// through cairo(); next_page() ends it and starts another; finish() ends
// the last page and gives the whole file's bytes.
class PdfDocument {
 public:
  explicit PdfDocument(PageSize size);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  cairo_t* cairo() { return context_; }
  const PageSize& size() const { return size_; }
  int page_number() const { return page_; }
  void next_page();
  // The document's title and creator in its information dictionary.
  void set_title(const std::string& title);
  std::string finish();

 private:
  PageSize size_;
  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* context_ = nullptr;
  int page_ = 1;
};

// The printer text typeset as PDF: one page per printed page, every line in
// DejaVu Sans Mono (code page 437 shown as its glyphs), all pages in one
// font size that fits the longest line and the longest page.
std::string typeset_printed_text(std::string_view text, PaperSize paper);

}  // namespace tallowmere
