// The PDF document in memory, its fonts, and the printer text as monospace
// pages. cairo writes the document through a stream callback into a string,
// so nothing reaches the disk before the document is whole; the file is then
// replaced atomically.
#include "pdf/pdf_document.h"

#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>

#include "platform/cp437.h"
#include "platform/error.h"

namespace tallowmere {
namespace {

// Output from cairo gathers in one string owned by the document, and finish() hands that string
// over. A direct document draws straight on the PDF surface, while a recorded one draws each page
// on its own recording surface and paints them all onto the PDF later, in replay_pages().
// typeset_printed_text() uses the direct way, after checking that the fonts are there.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string font_family_found(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (pattern == nullptr) return {};
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string found;
  FcChar8* name = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
    // The name belongs to the match, so it is copied before the match is destroyed.
    found = reinterpret_cast<const char*>(name);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

void require_report_fonts() {
  for (const char* family : {sans_family, mono_family}) {
    // Fontconfig answers with its closest font when the family is missing, so only an equal name
    // proves that it is installed.
    if (font_family_found(family) != family) {
      throw SuiteError(std::string("cannot make the PDF: fontconfig finds no font \"") + family +
                       "\" (install fonts-dejavu-core)");
    }
  }
}

PdfDocument::PdfDocument(PageSize size, PageDrawing drawing) : size_(size) {
  // cairo keeps the address of bytes_ and writes there until the surface is finished, so the
  // document must stay where it is.
  surface_ = cairo_pdf_surface_create_for_stream(append_bytes, &bytes_, size.width, size.height);
  cairo_t* pdf = cairo_create(surface_);
  if (cairo_status(pdf) != CAIRO_STATUS_SUCCESS) {
    const std::string reason = cairo_status_to_string(cairo_status(pdf));
    // The destructor does not run when a constructor throws, so both objects are released here.
    cairo_destroy(pdf);
    cairo_surface_destroy(surface_);
    throw SuiteError("cannot make the PDF: " + reason);
  }
  if (drawing == PageDrawing::direct) {
    context_ = pdf;
    return;
  }
  pdf_context_ = pdf;
  start_recording();
}

// Each pointer is null once finish() or replay_pages() has given up its object, so nothing is
// released twice. Destroying an unfinished surface can still write to bytes_, which outlives this
// body.
PdfDocument::~PdfDocument() {
  if (context_ != nullptr) cairo_destroy(context_);
  if (pdf_context_ != nullptr) cairo_destroy(pdf_context_);
  if (recording_ != nullptr) cairo_surface_destroy(recording_);
  for (cairo_surface_t* page : recorded_) cairo_surface_destroy(page);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

void PdfDocument::start_recording() {
  const cairo_rectangle_t extents{0, 0, size_.width, size_.height};
  recording_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  context_ = cairo_create(recording_);
  // The PDF's own font options (no hinting of outlines or metrics): text
  // measured on the recording is as wide as the PDF sets it.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_surface_get_font_options(surface_, options);
  cairo_set_font_options(context_, options);
  cairo_font_options_destroy(options);
}

void PdfDocument::next_page() {
  ++page_;
  if (pdf_context_ == nullptr) {
    cairo_show_page(context_);
    return;
  }
  // Ends only the drawing context; the recording itself passes to recorded_. A pointer taken
  // earlier from cairo() is dead after this, and the new context starts with default font and
  // colour.
  cairo_destroy(context_);
  recorded_.push_back(recording_);
  start_recording();
}

void PdfDocument::replay_pages(const std::function<void()>& over_page) {
  // Also true after a first replay, which lets finish() call this for every document.
  if (pdf_context_ == nullptr) return;
  cairo_destroy(context_);
  recorded_.push_back(recording_);
  recording_ = nullptr;
  context_ = pdf_context_;
  pdf_context_ = nullptr;
  for (std::size_t p = 0; p < recorded_.size(); ++p) {
    // Shown between pages only, as finish() ends the last: three recorded pages take two calls
    // here.
    if (p > 0) cairo_show_page(context_);
    page_ = static_cast<int>(p) + 1;
    cairo_set_source_surface(context_, recorded_[p], 0, 0);
    cairo_paint(context_);
    // Without this the callback would draw with the recorded page as its source. Other state the
    // callback leaves, such as a clip or transformation, carries into the next page.
    cairo_set_source_rgb(context_, 0, 0, 0);
    if (over_page) over_page();
  }
  for (cairo_surface_t* page : recorded_) cairo_surface_destroy(page);
  recorded_.clear();
}

void PdfDocument::set_title(const std::string& title) {
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "TALLOWMERE");
}

std::string PdfDocument::finish() {
  replay_pages({});
  cairo_destroy(context_);
  context_ = nullptr;
  cairo_surface_finish(surface_);
  // Read after finishing, so that errors from the last output count too, and before the surface is
  // released.
  const cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  if (status != CAIRO_STATUS_SUCCESS) {
    throw SuiteError(std::string("cannot make the PDF: ") + cairo_status_to_string(status));
  }
  return std::move(bytes_);
}

std::string typeset_printed_text(std::string_view text, PaperSize paper) {
  require_report_fonts();
  const auto pages = printed_pages(text);
  const PrintedTextPitch pitch = printed_text_pitch(text, paper);
  PdfDocument document(page_size(paper));
  document.set_title("Printout");
  // One pointer serves all pages because a direct document keeps its context across next_page().
  cairo_t* cr = document.cairo();
  const double left = pitch.character_width * pitch.left_margin_characters;
  const double line_height = pitch.font_size * printed_line_spacing;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) document.next_page();
    cairo_select_font_face(cr, mono_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, pitch.font_size);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Text is placed by its baseline, so the first line sits one font size below the top margin.
    double baseline = printed_top_margin + pitch.font_size;
    for (const std::string& line : pages[p]) {
      // A blank line draws nothing but still moves the baseline down.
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
