#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace tallowmere {
namespace {

TEST(Cp437, GlyphsTheScreensUse) {
  const std::vector<std::pair<unsigned char, char32_t>> cases = {
      {24, U'↑'},  {25, U'↓'},  {26, U'→'},  {27, U'←'},  {177, U'▒'}, {176, U'░'},      {178, U'▓'}, {196, U'─'},
      {179, U'│'}, {218, U'┌'}, {217, U'┘'}, {205, U'═'}, {186, U'║'}, {201, U'╔'},      {188, U'╝'}, {219, U'█'},
      {130, U'é'}, {128, U'Ç'}, {156, U'£'}, {225, U'ß'}, {227, U'π'}, {248, U'°'},      {1, U'☺'},   {3, U'♥'},
      {127, U'⌂'}, {'A', U'A'}, {' ', U' '}, {'~', U'~'}, {0, U' '},   {255, U'\u00A0'},
  };
  // The cast makes a failure print the byte's number instead of a raw character.
  for (const auto& [byte, glyph] : cases) EXPECT_EQ(cp437_to_unicode(byte), glyph) << int(byte);
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndTypedCharactersComeBack) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) seen.insert(cp437_glyphs[static_cast<std::size_t>(b)]);
  EXPECT_EQ(seen.size(), 255u);  // 0 and 32 share the blank; all others distinct
  for (int b = 32; b < 256; ++b) {
    // Byte 127 shows as a house, but that character is not turned back into 127, so it is left out
    // here and checked below.
    if (b == 127) continue;
    const auto back = cp437_from_unicode(cp437_to_unicode(static_cast<unsigned char>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_FALSE(cp437_from_unicode(U'↑'));  // a control code's glyph is not that control key
  EXPECT_FALSE(cp437_from_unicode(U'€'));
  EXPECT_FALSE(cp437_from_unicode(U'⌂'));
}

TEST(Cp437, AsciiStandInsArePrintable) {
  EXPECT_EQ(cp437_ascii(24), '^');
  EXPECT_EQ(cp437_ascii(25), 'v');
  EXPECT_EQ(cp437_ascii(26), '>');
  EXPECT_EQ(cp437_ascii(27), '<');
  EXPECT_EQ(cp437_ascii(177), '#');
  EXPECT_EQ(cp437_ascii(196), '-');
  EXPECT_EQ(cp437_ascii(205), '-');
  // Shapes are only approximated: single and double lines both become a minus sign, and a corner
  // becomes a plus.
  EXPECT_EQ(cp437_ascii(179), '|');
  EXPECT_EQ(cp437_ascii(218), '+');
  EXPECT_EQ(cp437_ascii(130), 'e');
  EXPECT_EQ(cp437_ascii('Q'), 'Q');
  for (int b = 0; b < 256; ++b) {
    const char c = cp437_ascii(static_cast<unsigned char>(b));
    // The range 32 to 126 leaves out the control characters, DEL and everything beyond ASCII.
    EXPECT_TRUE(c >= 32 && c < 127) << b;
  }
}

}  // namespace
}  // namespace tallowmere
