// PDF pages drawn with cairo: the page sizes, the DejaVu fonts found through
// fontconfig, a document kept in memory until it is whole, and the printer's
// text typeset as monospace pages (what a ".pdf" print destination gets).
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

enum class PaperSize { letter, a4 };

struct PageSize {
  double width;   // points
  double height;  // points
};

PageSize page_size(PaperSize paper);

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

// Writes a finished document atomically, exactly where it is named
// (files/record_file.h write_output_file): the old file or the new one,
// never a half-written one. A SuiteError naming the file and the reason.
void write_pdf_file(const std::filesystem::path& path, std::string_view bytes);

// True for a file name that ends in ".pdf" (any case).
bool is_pdf_name(std::string_view name);

// The pages of a printer text: a form feed ends a page (the line end right
// after it belongs to it), CR LF or LF ends a line, and a page left with no
// lines after the last form feed is no page. Lines keep their bytes.
std::vector<std::vector<std::string>> printed_pages(std::string_view text);

// The printer text typeset as PDF: one page per printed page, every line in
// DejaVu Sans Mono (code page 437 shown as its glyphs), all pages in one
// font size that fits the longest line and the longest page.
std::string typeset_printed_text(std::string_view text, PaperSize paper);

// How typeset_printed_text placed the text, for reading it back: the width
// of one character and the left margin in whole characters.
struct PrintedTextPitch {
  double font_size;
  double character_width;  // points
  int left_margin_characters;
};
PrintedTextPitch printed_text_pitch(std::string_view text, PaperSize paper);

}  // namespace tallowmere
