// Tables on the report's pages: columns of a width (scaled to the page) and
// an alignment, rows of cells that may hold several lines, shaded every
// other row, a header row with a rule under it.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "reports/pdf_pages.h"

namespace tallowmere {

inline constexpr double table_line = 8.5;  // points per line of a cell

struct Column {
  const char* title;
  double width;  // relative: the columns share the page's width
  Align align;
};

template <std::size_t N>
using TableCells = std::array<std::vector<std::string>, N>;

// The height of a row of these cells.
template <std::size_t N>
double table_row_height(const TableCells<N>& cells) {
  std::size_t lines = 1;
  for (const auto& cell : cells) lines = std::max(lines, cell.size());
  return static_cast<double>(lines) * table_line + 2;
}

// Draws one row at the running position, which moves below it. A cell's
// text wider than its column is shrunk to fit, never cut.
template <std::size_t N>
void table_row(ReportPages& pages, const std::array<Column, N>& columns, const TableCells<N>& cells, Font font,
               bool shade) {
  double total = 0;
  for (const Column& c : columns) total += c.width;
  const double scale = pages.width() / total;
  const double height = table_row_height(cells);
  cairo_t* cr = pages.cr();
  if (shade) {
    cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
    cairo_rectangle(cr, pages.left(), pages.y(), pages.width(), height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
  }
  double x = pages.left();
  for (std::size_t c = 0; c < N; ++c) {
    const double w = columns[c].width * scale;
    const double tx = columns[c].align == Align::left    ? x + 1.5
                      : columns[c].align == Align::right ? x + w - 1.5
                                                         : x + w / 2;
    for (std::size_t n = 0; n < cells[c].size(); ++n) {
      pages.fitted_text(tx, pages.y() + table_line * static_cast<double>(n + 1) - 1, cells[c][n], font, w - 3,
                        columns[c].align);
    }
    x += w;
  }
  pages.move_down(height);
}

// The column titles in bold with a rule under them.
template <std::size_t N>
void table_header(ReportPages& pages, const std::array<Column, N>& columns, Font font) {
  TableCells<N> cells;
  for (std::size_t c = 0; c < N; ++c) cells[c] = {columns[c].title};
  table_row(pages, columns, cells, font, false);
  cairo_set_line_width(pages.cr(), 0.5);
  cairo_move_to(pages.cr(), pages.left(), pages.y());
  cairo_line_to(pages.cr(), pages.right(), pages.y());
  cairo_stroke(pages.cr());
  pages.move_down(1);
}

// Rows that continue on a new page, the header repeated there.
template <std::size_t N>
void table_rows(ReportPages& pages, const std::array<Column, N>& columns, const std::vector<TableCells<N>>& rows,
                Font font, Font header_font) {
  pages.need(table_line * 3 + 4);
  table_header(pages, columns, header_font);
  bool shade = false;
  for (const TableCells<N>& cells : rows) {
    if (pages.y() + table_row_height(cells) > pages.bottom()) {
      pages.new_page();
      table_header(pages, columns, header_font);
    }
    table_row(pages, columns, cells, font, shade);
    shade = !shade;
  }
}

}  // namespace tallowmere
