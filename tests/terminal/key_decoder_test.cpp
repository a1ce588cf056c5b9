/*
 * Checks how bytes from a terminal become DOS keys: bytes are fed to a decoder, which holds back
 * an unfinished sequence until more bytes come or expire() says that the delay has passed, and
 * next() then hands out the finished keys in order. Tables of byte strings and expected keys cover
 * the known forms, and separate tests split input across reads, put a terminal's own sequences
 * first and call the single decoding step directly. A pseudo-random run checks that decoding ends,
 * and a last test covers reading the delay setting from text.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/escape_delay.h"

namespace tallowmere {
namespace {

// Extended keys are written as their scan codes throughout the tables, so 72 is Up and 59 is F1.
DosKey ext(unsigned char s) { return DosKey::scan(s); }
DosKey chr(unsigned char c) { return DosKey::character(c); }

// Feeds the bytes, lets the escape delay run out, collects every key.
std::vector<DosKey> decode_all(const std::string& bytes, std::vector<TerminalKey> terminal_keys = {}) {
  KeyDecoder decoder(std::move(terminal_keys));
  decoder.feed(bytes);
  // Without this a trailing lone Esc or cut-off sequence would stay pending and the loop below
  // would miss it.
  decoder.expire();
  std::vector<DosKey> keys;
  while (auto k = decoder.next()) keys.push_back(*k);
  return keys;
}

struct Case {
  const char* what;
  // A std::string, so that it can hold a zero byte: the Ctrl+@ row builds one by count, as a
  // literal would end there.
  std::string bytes;
  std::vector<DosKey> keys;
};

// Joining at run time keeps the escape byte apart from the text: inside one literal, a hex escape
// would swallow a following hex digit such as A.
std::string esc(const std::string& rest) { return "\x1b" + rest; }

TEST(KeyDecoder, EveryKeyTheProgramsReadInEveryTerminalForm) {
  // One key has many spellings, and each must give the same code. Shift+Up falls back to plain Up,
  // 72, but Shift+F7 has its own code, 90; Ctrl+Shift+Right counts as Ctrl+Right, 116.
  const std::vector<Case> cases = {
      // xterm / tmux normal mode, SS3 application mode, VT220 and rxvt forms.
      {"Up", esc("[A"), {ext(72)}},
      {"Up SS3", esc("OA"), {ext(72)}},
      {"Down", esc("[B"), {ext(80)}},
      {"Down SS3", esc("OB"), {ext(80)}},
      {"Right", esc("[C"), {ext(77)}},
      {"Left SS3", esc("OD"), {ext(75)}},
      {"Home CSI H", esc("[H"), {ext(71)}},
      {"Home SS3", esc("OH"), {ext(71)}},
      {"Home 1~", esc("[1~"), {ext(71)}},
      {"Home rxvt 7~", esc("[7~"), {ext(71)}},
      {"End CSI F", esc("[F"), {ext(79)}},
      {"End SS3", esc("OF"), {ext(79)}},
      {"End 4~", esc("[4~"), {ext(79)}},
      {"End rxvt 8~", esc("[8~"), {ext(79)}},
      {"Ins", esc("[2~"), {ext(82)}},
      {"Del", esc("[3~"), {ext(83)}},
      {"PgUp", esc("[5~"), {ext(73)}},
      {"PgDn", esc("[6~"), {ext(81)}},
      {"F1 SS3", esc("OP"), {ext(59)}},
      {"F4 SS3", esc("OS"), {ext(62)}},
      {"F1 VT220", esc("[11~"), {ext(59)}},
      {"F5", esc("[15~"), {ext(63)}},
      {"F6", esc("[17~"), {ext(64)}},
      {"F7", esc("[18~"), {ext(65)}},
      {"F8", esc("[19~"), {ext(66)}},
      {"F9", esc("[20~"), {ext(67)}},
      {"F10", esc("[21~"), {ext(68)}},
      {"F1 linux", esc("[[A"), {ext(59)}},
      {"F5 linux", esc("[[E"), {ext(63)}},
      {"F2 CSI P form", esc("[Q"), {ext(60)}},
      // xterm modifiers: 2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl+Shift, 9 Meta.
      {"Ctrl+Left", esc("[1;5D"), {ext(115)}},
      {"Ctrl+Right", esc("[1;5C"), {ext(116)}},
      {"Ctrl+PgUp", esc("[5;5~"), {ext(132)}},
      {"Ctrl+PgDn", esc("[6;5~"), {ext(118)}},
      {"Ctrl+F7", esc("[18;5~"), {ext(100)}},
      {"Alt+F7", esc("[18;3~"), {ext(110)}},
      {"Ctrl+Shift+Right", esc("[1;6C"), {ext(116)}},
      {"Shift+Up", esc("[1;2A"), {ext(72)}},
      {"Meta+F7", esc("[18;9~"), {ext(110)}},
      {"Ctrl+Up", esc("[1;5A"), {ext(141)}},
      {"Ctrl+F1", esc("[1;5P"), {ext(94)}},
      {"Ctrl+F1 SS3", esc("O5P"), {ext(94)}},
      {"Shift+Tab", esc("[Z"), {ext(15)}},
      {"Shift+F7", esc("[18;2~"), {ext(90)}},
      // rxvt modifier forms.
      {"rxvt Ctrl+Right", esc("Oc"), {ext(116)}},
      {"rxvt Ctrl+Left", esc("Od"), {ext(115)}},
      {"rxvt Ctrl+PgUp", esc("[5^"), {ext(132)}},
      {"rxvt Ctrl+PgDn", esc("[6^"), {ext(118)}},
      {"rxvt Ctrl+F7", esc("[18^"), {ext(100)}},
      {"rxvt Shift+Up", esc("[a"), {ext(72)}},
      {"rxvt Shift+F7", esc("[18$"), {ext(90)}},
      {"rxvt Alt+F7", esc("\x1b[18~"), {ext(110)}},
      {"rxvt Alt+Up", esc("\x1b[A"), {ext(152)}},
      // One-byte keys.
      {"Enter", "\r", {chr(13)}},
      {"Tab", "\t", {chr(9)}},
      {"Backspace ^H", "\b", {chr(8)}},
      {"Backspace DEL", "\x7f", {chr(8)}},
      {"Ctrl+A", "\x01", {chr(1)}},
      {"Ctrl+C", "\x03", {chr(3)}},
      {"Ctrl+S", "\x13", {chr(19)}},
      {"Ctrl+Z", "\x1a", {chr(26)}},
      {"Ctrl+@", std::string(1, '\0'), {ext(3)}},
      {"letters", "aZ9 ", {chr('a'), chr('Z'), chr('9'), chr(' ')}},
      {"Esc alone", "\x1b", {chr(27)}},
      // UTF-8 typed characters become their CP437 bytes; a character CP437
      // does not hold becomes the key that says so (a text field beeps).
      {"e acute", "\xc3\xa9", {chr(130)}},
      {"E acute", "\xc3\x89", {chr(144)}},
      {"U diaeresis", "\xc3\x9c", {chr(154)}},
      {"pound", "\xc2\xa3", {chr(156)}},
      {"light shade", "\xe2\x96\x92", {chr(177)}},
      {"no CP437 glyph", "\xe2\x82\xac", {no_cp437_character}},
      {"four-byte character",
       "\xf0\x9f\x98\x80"
       "a",
       {no_cp437_character, chr('a')}},
      {"glyph of a control code is no control key", "\xe2\x86\x91", {no_cp437_character}},
      {"stray continuation byte", "\x80x", {chr('x')}},
      // Keypad in application mode.
      {"keypad 7", esc("Ow"), {chr('7')}},
      {"keypad Enter", esc("OM"), {chr(13)}},
      {"keypad minus", esc("Om"), {chr('-')}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_all(c.bytes), c.keys) << c.what;
}

// Byte 27 may come out as the Esc key only when nothing follows it. Otherwise it is an Alt prefix
// or the start of a sequence, and even an unknown one must not leave an Esc behind.
TEST(KeyDecoder, EscFollowedByMoreBytesIsNeverEsc) {
  // An unknown sequence is swallowed through its final byte, so only the letter typed after it
  // comes out. A cut-off one yields nothing at the delay, except that "[" or "O" alone counts as
  // Alt with that key. A control byte or a new escape breaks a sequence off and is itself decoded.
  const std::vector<Case> cases = {
      {"Alt+x", esc("x"), {ext(45)}},
      {"Alt+Q upper", esc("Q"), {ext(16)}},
      {"Alt+1", esc("1"), {ext(120)}},
      {"Alt+Backspace", esc("\x7f"), {ext(14)}},
      {"Alt+Enter", esc("\r"), {ext(28)}},
      {"Alt+[ alone", esc("["), {ext(26)}},
      {"Alt+O alone", esc("O"), {ext(24)}},
      {"Alt+Esc", esc("\x1b"), {ext(1)}},
      {"Alt with no DOS Alt code", esc("!"), {}},
      {"Alt+UTF-8", esc("\xc3\xa9") + "a", {chr('a')}},
      {"unknown CSI consumed whole", esc("[99~") + "a", {chr('a')}},
      {"unknown final", esc("[1;5X") + "b", {chr('b')}},
      {"private CSI (a report)", esc("[?1;2c") + "c", {chr('c')}},
      {"intermediate byte", esc("[2 q") + "d", {chr('d')}},
      {"unfinished CSI at the delay", esc("[1;5"), {}},
      {"unfinished linux F-key", esc("[["), {}},
      {"unknown linux F-key", esc("[[Z") + "e", {chr('e')}},
      {"control byte breaks a sequence off", esc("[1\r"), {chr(13)}},
      {"sequence interrupted by another", esc("[1;") + esc("[A"), {ext(72)}},
      {"Alt+Esc then letter", esc("\x1b") + "q", {ext(1), chr('q')}},
      {"unknown SS3", esc("OZ") + "f", {chr('f')}},
      {"long unknown sequence", esc("[") + std::string(40, '1') + "~g", {chr('g')}},
  };
  for (const Case& c : cases) {
    const auto keys = decode_all(c.bytes);
    EXPECT_EQ(keys, c.keys) << c.what;
    // Guards the table too: a row that listed Esc by mistake would pass the comparison above but
    // fail here.
    for (const DosKey& k : keys) EXPECT_FALSE(k == chr(27)) << c.what;
  }
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceAcrossReads) {
  KeyDecoder decoder;
  // A lone escape byte is still open: it may be the Esc key or the start of a longer sequence.
  decoder.feed("\x1b");
  EXPECT_TRUE(decoder.waiting());
  EXPECT_FALSE(decoder.has_key());
  decoder.feed("[1;");
  EXPECT_TRUE(decoder.waiting());
  // One read finishes a sequence and opens the next: "5C" completes Ctrl+Right, and the new "ESC
  // [" must stay pending.
  decoder.feed("5C\x1b[");
  EXPECT_EQ(decoder.next(), ext(116));
  EXPECT_TRUE(decoder.waiting());
  // B completes Down, and 0xC3 is the first of the two UTF-8 bytes of an e acute.
  decoder.feed("B\xc3");
  EXPECT_EQ(decoder.next(), ext(80));
  EXPECT_TRUE(decoder.waiting());  // half a UTF-8 character
  decoder.feed("\xa9");
  EXPECT_EQ(decoder.next(), chr(130));
  EXPECT_FALSE(decoder.waiting());
  EXPECT_EQ(decoder.next(), std::nullopt);

  // Esc only once the delay has passed with nothing after it.
  decoder.feed("\x1b");
  EXPECT_FALSE(decoder.has_key());
  // expire() stands in for the passing of time, so the test needs no clock or sleep.
  decoder.expire();
  EXPECT_EQ(decoder.next(), chr(27));
  EXPECT_FALSE(decoder.waiting());
}

TEST(KeyDecoder, TypeAheadOfManyKeysInOneRead) {
  // Each sequence must stop at its own final byte: the x after "ESC [ A" is a plain letter, not
  // Alt+x.
  EXPECT_EQ(decode_all(esc("[A") + "x" + esc("[18;5~") + "\r" + esc("OP") + "\x7f"),
            (std::vector<DosKey>{ext(72), chr('x'), ext(100), chr(13), ext(59), chr(8)}));
}

TEST(KeyDecoder, TerminfoSequencesComeFirst) {
  // A terminal whose description gives F1 as "ESC [ M" and Home as "ESC [ 1 ~".
  const std::vector<TerminalKey> terminal = {{esc("[M"), ext(59)}, {esc("[1~"), ext(71)}, {esc("Oq"), ext(79)}};
  // "ESC [ A" is not in the terminal's list and must still decode by the built-in rules. "ESC O q"
  // must follow the list and give 79, End.
  EXPECT_EQ(decode_all(esc("[M") + esc("[1~") + esc("Oq") + esc("[A"), terminal),
            (std::vector<DosKey>{ext(59), ext(71), ext(79), ext(72)}));
}

TEST(KeyDecoder, DecodeStepReportsLengthAndNeed) {
  // The second argument tells whether the input ends here: the same bytes need more when it is
  // false and are dropped when it is true, as the last check shows.
  EXPECT_EQ(decode_key(esc("[1;5"), false).kind, DecodeStep::Kind::need_more);
  const DecodeStep step = decode_key(esc("[1;5Cxyz"), false);
  EXPECT_EQ(step.kind, DecodeStep::Kind::key);
  // ESC [ 1 ; 5 C is six bytes; the xyz after it is left for the next step.
  EXPECT_EQ(step.length, 6u);
  EXPECT_EQ(step.key, ext(116));
  const DecodeStep unknown = decode_key(esc("[200~x"), false);
  EXPECT_EQ(unknown.kind, DecodeStep::Kind::dropped);
  // A dropped sequence reports its length as well, so that a caller can step over all of it and
  // its tail is not read as typed text.
  EXPECT_EQ(unknown.length, 6u);
  EXPECT_EQ(decode_key(esc("[1;5"), true).kind, DecodeStep::Kind::dropped);
}

// Every byte string decodes to an end: no input leaves the decoder stuck or
// loops, whatever is fed (a cheap stand-in for a fuzzer).
TEST(KeyDecoder, AnyBytesDecodeToAnEnd) {
  unsigned state = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    const int n = 1 + round % 24;
    for (int i = 0; i < n; ++i) {
      // A linear congruential step on unsigned numbers, whose overflow wraps by definition. The
      // fixed start gives the same bytes in each run.
      state = state * 1103515245u + 12345u;
      // Takes bits 16 to 23, since the low bits of such a generator repeat after short periods.
      const unsigned r = (state >> 16) & 0xFFu;
      // Mostly the bytes of escape sequences, some of anything.
      static constexpr char pieces[] = "\x1b[O;15~^$ABCDPqZ\xc3\xa9";
      // The size less one leaves out the literal's closing zero. Values below 200 pick a piece,
      // about 78 percent of the draws; the rest go in as raw bytes from 200 to 255.
      bytes.push_back(r < 200 ? pieces[r % (sizeof pieces - 1)] : static_cast<char>(r));
    }
    KeyDecoder decoder;
    // Feeding single bytes puts a read boundary at each possible place in a sequence.
    for (char c : bytes) decoder.feed(std::string(1, c));
    decoder.expire();
    EXPECT_FALSE(decoder.waiting());
    int keys = 0;
    while (decoder.next()) ++keys;
    // No byte may yield more than one key, so the keys cannot outnumber the bytes fed.
    EXPECT_LE(keys, n);
  }
}

}  // namespace
}  // namespace tallowmere

namespace tallowmere {
namespace {

// The escape delay setting: whole milliseconds from 10 to 10000; anything
// else is no delay (the settings then keep the 100 ms default, see
// tests/settings).
TEST(EscapeDelay, TheSettingInMilliseconds) {
  // Both limits are accepted, and 9 and 10001 lie just outside them. The whole text must be the
  // number: a unit after it or a space before it gives no delay.
  const struct {
    const char* text;
    std::optional<int> delay;
  } cases[] = {
      {"100", 100},
      {"10", 10},
      {"300", 300},
      {"10000", 10000},
      {"9", std::nullopt},
      {"", std::nullopt},
      {"10001", std::nullopt},
      {"150ms", std::nullopt},
      {"-5", std::nullopt},
      {" 50", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(read_escape_delay(c.text), c.delay) << c.text;
}

}  // namespace
}  // namespace tallowmere
