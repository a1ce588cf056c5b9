// PDF pages drawn with cairo: the DejaVu fonts found through fontconfig, a
// document kept in memory until it is whole, and the printer's text typeset
// as monospace pages (what a ".pdf" print destination gets, through the
// typesetter module print/typesetter_module.h loads). The only folder that
// links cairo and fontconfig: a program that does not draw PDF pages loads
// neither.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
//
// A recorded document keeps each page's drawing (a cairo recording
// surface) instead of writing it, so that what every page shows of the
// whole, such as "Page n of N", can be drawn once the number of pages is
// known: replay_pages() writes the pages in order, each followed by what
// its callback draws over it, and the pages are drawn only once.
enum class PageDrawing { direct, recorded };

class PdfDocument {
 public:
  explicit PdfDocument(PageSize size, PageDrawing drawing = PageDrawing::direct);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  cairo_t* cairo() { return context_; }
  const PageSize& size() const { return size_; }
  int page_number() const { return page_; }
  void next_page();
  bool recorded() const { return pdf_context_ != nullptr; }
  // The pages recorded so far, the one in hand included (recorded only).
  int recorded_pages() const { return static_cast<int>(recorded_.size()) + 1; }
  // Writes every recorded page and, over each, what `over_page` draws
  // through cairo() (page_number() is then that page's); the document
  // then takes no more drawing but finish(). Recorded only.
  void replay_pages(const std::function<void()>& over_page);
  // The document's title and creator in its information dictionary.
  void set_title(const std::string& title);
  std::string finish();

 private:
  PageSize size_;
  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* context_ = nullptr;
  int page_ = 1;
  // Recorded only: the PDF's own context, and the pages ended so far (the
  // page in hand is drawn through context_ into recording_).
  cairo_t* pdf_context_ = nullptr;
  cairo_surface_t* recording_ = nullptr;
  std::vector<cairo_surface_t*> recorded_;
  void start_recording();
};

// The printer text typeset as PDF: one page per printed page, every line in
// DejaVu Sans Mono (code page 437 shown as its glyphs), all pages in one
// font size that fits the longest line and the longest page.
std::string typeset_printed_text(std::string_view text, PaperSize paper);

}  // namespace tallowmere
