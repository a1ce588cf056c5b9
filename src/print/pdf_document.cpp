// The PDF document in memory, its fonts, and the printer text as monospace
// pages. cairo writes the document through a stream callback into a string,
// so nothing reaches the disk before the document is whole; the file is then
// replaced atomically.
#include "print/pdf_document.h"

#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "files/record_file.h"
#include "platform/cp437.h"
#include "platform/error.h"

namespace tallowmere {
namespace {

// cairo hands over the output in pieces, and `closure` is the address of the document's bytes_.
// That address must stay valid until the surface is finished, which is one reason a PdfDocument
// cannot be copied.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// DejaVu Sans Mono advances every glyph by 1233 of its 2048 units per em.
constexpr double mono_advance_per_em = 1233.0 / 2048.0;
constexpr double printed_line_spacing = 1.15;  // lines apart, in font sizes
constexpr double printed_largest_font = 10;
constexpr double printed_top_margin = 36;  // points
constexpr int printed_left_margin_characters = 6;
constexpr int printed_page_lines_at_least = 66;  // a printer page's lines

// Gives the family fontconfig would really use, which may differ from the one asked for, because
// matching falls back to the nearest font. Empty means the name could not be parsed or nothing
// matched.
std::string font_family_found(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (pattern == nullptr) return {};
  // Both substitutions have to come before FcFontMatch, which expects a pattern completed with the
  // configuration's rules and the defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string found;
  FcChar8* name = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
    // The name belongs to `match`, so it is copied before the pattern is destroyed.
    found = reinterpret_cast<const char*>(name);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

// Bytes serve as columns because the lines are in code page 437, one byte per character.
std::size_t longest_line(const std::vector<std::vector<std::string>>& pages) {
  std::size_t longest = 1;
  for (const auto& page : pages) {
    for (const std::string& line : page) longest = std::max(longest, line.size());
  }
  return longest;
}

// Starting at 66 keeps a short printout at the pitch of a full printer page, while a longer page
// shrinks the font for the whole document.
std::size_t longest_page(const std::vector<std::vector<std::string>>& pages) {
  std::size_t longest = printed_page_lines_at_least;
  for (const auto& page : pages) longest = std::max(longest, page.size());
  return longest;
}

}  // namespace

// Points are 1/72 inch, so 612 by 792 is 8.5 by 11 inches.
PageSize page_size(PaperSize paper) {
  if (paper == PaperSize::a4) return {595.28, 841.89};
  return {612, 792};
}

void require_report_fonts() {
  for (const char* family : {sans_family, mono_family}) {
    // Finding some font is not enough: the answer must be the same family, compared exactly,
    // including case.
    if (font_family_found(family) != family) {
      throw SuiteError(std::string("cannot make the PDF: fontconfig finds no font \"") + family +
                       "\" (install fonts-dejavu-core)");
    }
  }
}

PdfDocument::PdfDocument(PageSize size) : size_(size) {
  surface_ = cairo_pdf_surface_create_for_stream(append_bytes, &bytes_, size.width, size.height);
  context_ = cairo_create(surface_);
  // cairo returns an object in an error state instead of null, and a context made on a failed
  // surface takes over its error, so this one check covers both calls.
  if (cairo_status(context_) != CAIRO_STATUS_SUCCESS) {
    const std::string reason = cairo_status_to_string(cairo_status(context_));
    // The destructor does not run when a constructor throws, so both objects are released here,
    // after the reason has been copied.
    cairo_destroy(context_);
    cairo_surface_destroy(surface_);
    throw SuiteError("cannot make the PDF: " + reason);
  }
}

// After finish() both pointers are null and nothing is left to do. Otherwise destroying the
// surface may still write to bytes_, which is alive until this body ends.
PdfDocument::~PdfDocument() {
  if (context_ != nullptr) cairo_destroy(context_);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

// The context is kept across pages, so a pointer taken from cairo() stays usable until finish().
void PdfDocument::next_page() {
  cairo_show_page(context_);
  ++page_;
}

void PdfDocument::set_title(const std::string& title) {
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "TALLOWMERE");
}

// Can be called once: it gives up the context and the surface, so afterwards cairo() returns null
// and no drawing, title or page call may follow.
std::string PdfDocument::finish() {
  cairo_destroy(context_);
  context_ = nullptr;
  // Finishing writes out the rest of the file through append_bytes, so the status is read only
  // after it and bytes_ is incomplete before it.
  cairo_surface_finish(surface_);
  const cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  // Cleared before the possible throw, so the destructor does not release the surface a second
  // time.
  surface_ = nullptr;
  if (status != CAIRO_STATUS_SUCCESS) {
    throw SuiteError(std::string("cannot make the PDF: ") + cairo_status_to_string(status));
  }
  return std::move(bytes_);
}

void write_pdf_file(const std::filesystem::path& path, std::string_view bytes) { write_output_file(path, bytes); }

bool is_pdf_name(std::string_view name) {
  if (name.size() < 4) return false;
  std::string end(name.substr(name.size() - 4));
  // tolower is undefined for negative values, hence the step through unsigned char for bytes above
  // 127.
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".pdf";
}

// Walks the text once, gathering bytes in `line` until a line end or form feed stores them.
// "A\r\nB\fC" gives the pages {A, B} and {C}; an empty text gives one page without lines.
std::vector<std::vector<std::string>> printed_pages(std::string_view text) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  bool line_open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\f') {
      // Only a line with text is stored, so "A\n\f" gives a page of one line and no extra blank
      // one.
      if (line_open) pages.back().push_back(line);
      line.clear();
      line_open = false;
      pages.emplace_back();
      // The line end after the form feed closes the form feed's own line.
      if (i + 1 < text.size() && text[i + 1] == '\r') ++i;
      // Together with the test above, this takes CR LF, a lone CR or a lone LF, but no second line
      // end, which counts as a blank line.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    if (c == '\n' || c == '\r') {
      // Empty lines are stored too, as they hold the vertical position of what follows.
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
  // Drops one page at most: "A\f" is one page, while "A\f\f" keeps an empty second page.
  if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return pages;
}

// The smallest of three limits wins. For 80 columns and 66 lines on letter paper, the width allows
// 612 / (92 * 0.602) = 11.05 and the height 720 / 75.9 = 9.49, so the font is 9.4. With 132
// columns the width allows 7.06, and the font is 7.0.
PrintedTextPitch printed_text_pitch(std::string_view text, PaperSize paper) {
  const auto pages = printed_pages(text);
  const PageSize size = page_size(paper);
  // The margin is counted on both sides, so the longest line keeps the same space at its right.
  const double columns = static_cast<double>(longest_line(pages)) + 2.0 * printed_left_margin_characters;
  const double rows = static_cast<double>(longest_page(pages));
  const double by_width = size.width / (columns * mono_advance_per_em);
  const double by_height = (size.height - 2 * printed_top_margin) / (rows * printed_line_spacing);
  // A tenth of a point finer than what fits, so the pitch is a round figure.
  const double font_size = std::floor(std::min({printed_largest_font, by_width, by_height}) * 10) / 10;
  return {font_size, font_size * mono_advance_per_em, printed_left_margin_characters};
}

std::string typeset_printed_text(std::string_view text, PaperSize paper) {
  require_report_fonts();
  const auto pages = printed_pages(text);
  const PrintedTextPitch pitch = printed_text_pitch(text, paper);
  PdfDocument document(page_size(paper));
  document.set_title("Printout");
  cairo_t* cr = document.cairo();
  const double left = pitch.character_width * pitch.left_margin_characters;
  const double line_height = pitch.font_size * printed_line_spacing;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) document.next_page();
    cairo_select_font_face(cr, mono_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, pitch.font_size);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // cairo places text by its baseline, so the first one lies a font size below the margin: 36 +
    // 9.4 = 45.4 points.
    double baseline = printed_top_margin + pitch.font_size;
    for (const std::string& line : pages[p]) {
      // Blank lines draw nothing, yet the baseline still moves down for them.
      if (line.find_first_not_of(' ') != std::string::npos) {
        cairo_move_to(cr, left, baseline);
        cairo_show_text(cr, cp437_to_utf8(line).c_str());
      }
      baseline += line_height;
    }
  }
  return document.finish();
}

}  // namespace tallowmere
