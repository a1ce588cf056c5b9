// The PDF document's pieces that need no reader: how a printer text is cut
// into pages and lines, which names are PDF destinations, code page 437 as
// UTF-8, and a document that comes out as a PDF file.
#include "pdf/pdf_document.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace tallowmere {
namespace {

using Pages = std::vector<std::vector<std::string>>;

TEST(PrintedPages, AFormFeedEndsAPage) {
  const std::vector<std::pair<std::string, Pages>> cases{
      {"", {{}}},
      {"A\r\nB\r\n", {{"A", "B"}}},
      {"A\r\n\f\r\nB\r\n\f\r\n", {{"A"}, {"B"}}},
      {"A\fB", {{"A"}, {"B"}}},
      {"A\n\nB\n\f", {{"A", "", "B"}}},
      {" \r\n\f\r\n\f\r\n", {{" "}, {}}},
  };
  for (const auto& [text, pages] : cases) EXPECT_EQ(printed_pages(text), pages) << text;
}

TEST(PdfNames, EndingInDotPdfInAnyCase) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"synopsis.pdf", true},  {"/tmp/SYNOPSIS.PDF", true}, {"a.Pdf", true}, {".pdf", true},
      {"synopsis.prn", false}, {"synopsis.pdf.txt", false}, {"pdf", false},  {"", false}};
  for (const auto& [name, pdf] : cases) EXPECT_EQ(is_pdf_name(name), pdf) << name;
}

TEST(Cp437Text, EveryByteBecomesItsGlyph) {
  EXPECT_EQ(cp437_to_utf8("PLAIN TEXT"), "PLAIN TEXT");
  EXPECT_EQ(cp437_to_utf8("CAF\x90"), "CAF\xC3\x89");       // 144 E acute
  EXPECT_EQ(cp437_to_utf8("\xB1"), "\xE2\x96\x92");         // 177 light shade
  EXPECT_EQ(cp437_to_utf8(std::string("A\0B", 3)), "A B");  // NUL shows blank
  EXPECT_EQ(cp437_to_utf8("\x9C"), "\xC2\xA3");             // 156 pound sign
}

TEST(PdfDocumentTest, PagesComeOutAsOnePdf) {
  const std::string pdf = typeset_printed_text("PAGE ONE\r\n\f\r\nPAGE TWO\r\n\f\r\n", PaperSize::a4);
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
  const PrintedTextPitch pitch = printed_text_pitch("PAGE ONE", PaperSize::letter);
  EXPECT_LE(pitch.font_size, 10);
  EXPECT_GT(pitch.character_width, 0);
}

}  // namespace
}  // namespace tallowmere
