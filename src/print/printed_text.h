// The printer's text laid out as pages, without drawing them: the paper
// sizes, how a printout splits into pages and lines, and the pitch the PDF
// typesetter (pdf/pdf_document.h) sets it in. Nothing here needs cairo, so
// the printer destinations and the programs that only print stay free of it.
#pragma once

#include <filesystem>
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

// How the typesetter places a printer text: every page in one font size
// that fits the longest line and the longest page, the width of one
// character and the left margin in whole characters.
struct PrintedTextPitch {
  double font_size;
  double character_width;  // points
  int left_margin_characters;
};
PrintedTextPitch printed_text_pitch(std::string_view text, PaperSize paper);

// Lines apart, in font sizes, and the top margin in points, of a typeset
// printer text.
inline constexpr double printed_line_spacing = 1.15;
inline constexpr double printed_top_margin = 36;

}  // namespace tallowmere
