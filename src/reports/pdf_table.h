// Tables on the report's pages: columns of a width (scaled to the page) and
// an alignment, rows of cells that may hold several lines, text wrapped to
// its column, shaded every other row, a header row with a rule under it.
// A table may give its first cell a line of its own across the table (a
// creditor's name above its figures), its column a mere indent.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "reports/pdf_pages.h"

namespace tallowmere {

inline constexpr double table_line = 9.6;  // points per line of a cell

struct Column {
  const char* title;  // lines apart by '\n'
  double width;       // relative: the columns share the page's width
  Align align;
};

template <std::size_t N>
using TableCells = std::array<std::vector<std::string>, N>;

// How a table's rows are set: the cells' font, the header's, and whether
// the first cell stands on a line of its own.
struct TableStyle {
  Font font;
  Font header;
  bool first_cell_line = false;
};

template <std::size_t N>
std::array<double, N> column_widths(const ReportPages& pages, const std::array<Column, N>& columns) {
  double total = 0;
  for (const Column& c : columns) total += c.width;
  std::array<double, N> widths{};
  for (std::size_t c = 0; c < N; ++c) widths[c] = columns[c].width * pages.width() / total;
  return widths;
}

// The first line of column c's cells (1 below the first cell's own line).
inline std::size_t first_line_of(std::size_t c, bool first_cell_line) { return first_cell_line && c > 0 ? 1 : 0; }

// The height of a row of these cells.
template <std::size_t N>
double table_row_height(const TableCells<N>& cells, bool first_cell_line = false) {
  std::size_t lines = 1;
  for (std::size_t c = 0; c < N; ++c) lines = std::max(lines, first_line_of(c, first_cell_line) + cells[c].size());
  return static_cast<double>(lines) * table_line + 1.5;
}

// The cells with every line wider than its column wrapped at its blanks; a
// single word still too wide is shrunk when drawn, never cut.
template <std::size_t N>
TableCells<N> wrapped_cells(ReportPages& pages, const std::array<Column, N>& columns, const TableCells<N>& cells,
                            Font font, bool first_cell_line) {
  const std::array<double, N> widths = column_widths(pages, columns);
  TableCells<N> wrapped;
  for (std::size_t c = 0; c < N; ++c) {
    const double room = (first_cell_line && c == 0 ? pages.width() : widths[c]) - 3;
    for (const std::string& line : cells[c]) {
      if (line.find(' ') == std::string::npos || pages.text_width(line, font) <= room) {
        wrapped[c].push_back(line);
        continue;
      }
      for (std::string& part : pages.wrap(line, font, room)) wrapped[c].push_back(std::move(part));
    }
  }
  return wrapped;
}

// Draws one row of wrapped cells at the running position, which moves below
// it.
template <std::size_t N>
void table_row(ReportPages& pages, const std::array<Column, N>& columns, const TableCells<N>& cells, Font font,
               bool shade, bool first_cell_line = false) {
  const std::array<double, N> widths = column_widths(pages, columns);
  const double height = table_row_height(cells, first_cell_line);
  cairo_t* cr = pages.cr();
  if (shade) {
    cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
    cairo_rectangle(cr, pages.left(), pages.y(), pages.width(), height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
  }
  double x = pages.left();
  for (std::size_t c = 0; c < N; ++c) {
    const double w = first_cell_line && c == 0 ? pages.width() : widths[c];
    const double tx = columns[c].align == Align::left    ? x + 1.5
                      : columns[c].align == Align::right ? x + w - 1.5
                                                         : x + w / 2;
    const std::size_t first = first_line_of(c, first_cell_line);
    for (std::size_t n = 0; n < cells[c].size(); ++n) {
      pages.fitted_text(tx, pages.y() + table_line * static_cast<double>(first + n + 1) - 1.8, cells[c][n], font, w - 3,
                        columns[c].align);
    }
    x += widths[c];
  }
  pages.move_down(height);
}

// The column titles with a rule under them.
template <std::size_t N>
void table_header(ReportPages& pages, const std::array<Column, N>& columns, const TableStyle& style) {
  TableCells<N> cells;
  for (std::size_t c = 0; c < N; ++c) {
    const std::string title = columns[c].title;
    for (std::size_t start = 0; start <= title.size();) {
      const std::size_t end = std::min(title.find('\n', start), title.size());
      cells[c].push_back(title.substr(start, end - start));
      start = end + 1;
    }
  }
  table_row(pages, columns, wrapped_cells(pages, columns, cells, style.header, style.first_cell_line), style.header,
            false, style.first_cell_line);
  cairo_set_line_width(pages.cr(), 0.5);
  cairo_move_to(pages.cr(), pages.left(), pages.y());
  cairo_line_to(pages.cr(), pages.right(), pages.y());
  cairo_stroke(pages.cr());
  pages.move_down(1);
}

// Rows that continue on a new page, the header repeated there.
template <std::size_t N>
void table_rows(ReportPages& pages, const std::array<Column, N>& columns, const std::vector<TableCells<N>>& rows,
                const TableStyle& style) {
  pages.need(table_line * 4 + 4);
  table_header(pages, columns, style);
  bool shade = false;
  for (const TableCells<N>& row : rows) {
    const TableCells<N> cells = wrapped_cells(pages, columns, row, style.font, style.first_cell_line);
    if (pages.y() + table_row_height(cells, style.first_cell_line) > pages.bottom()) {
      pages.new_page();
      table_header(pages, columns, style);
    }
    table_row(pages, columns, cells, style.font, shade, style.first_cell_line);
    shade = !shade;
  }
}

}  // namespace tallowmere
