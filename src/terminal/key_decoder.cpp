#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/cp437.h"
#include "platform/text.h"

namespace tallowmere {
namespace {

constexpr unsigned char esc = 27;
// Longer than any key sequence a terminal sends; more held bytes are noise.
constexpr std::size_t longest_sequence = 32;

// The keys that arrive as escape sequences, and their DOS scan codes
// plain, with Shift, with Ctrl and with Alt.
enum class Named : std::uint8_t {
  up,
  down,
  left,
  right,
  home,
  end,
  pgup,
  pgdn,
  ins,
  del,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  backtab
};

struct ScanForms {
  unsigned char plain, shift, ctrl, alt;
};

constexpr std::array<ScanForms, 23> scan_forms{{
    {72, 72, 141, 152},    // up
    {80, 80, 145, 160},    // down
    {75, 75, 115, 155},    // left
    {77, 77, 116, 157},    // right
    {71, 71, 119, 151},    // home
    {79, 79, 117, 159},    // end
    {73, 73, 132, 153},    // pgup
    {81, 81, 118, 161},    // pgdn
    {82, 82, 146, 162},    // ins
    {83, 83, 147, 163},    // del
    {59, 84, 94, 104},     // f1
    {60, 85, 95, 105},     // f2
    {61, 86, 96, 106},     // f3
    {62, 87, 97, 107},     // f4
    {63, 88, 98, 108},     // f5
    {64, 89, 99, 109},     // f6
    {65, 90, 100, 110},    // f7
    {66, 91, 101, 111},    // f8
    {67, 92, 102, 112},    // f9
    {68, 93, 103, 113},    // f10
    {133, 135, 137, 139},  // f11
    {134, 136, 138, 140},  // f12
    {15, 15, 148, 165},    // backtab (Shift+Tab)
}};

// "ESC [ n ~" forms (VT220, xterm, Linux console, rxvt).
constexpr std::array<std::pair<int, Named>, 20> tilde_keys{{
    {1, Named::home}, {2, Named::ins},  {3, Named::del},  {4, Named::end},  {5, Named::pgup},
    {6, Named::pgdn}, {7, Named::home}, {8, Named::end},  {11, Named::f1},  {12, Named::f2},
    {13, Named::f3},  {14, Named::f4},  {15, Named::f5},  {17, Named::f6},  {18, Named::f7},
    {19, Named::f8},  {20, Named::f9},  {21, Named::f10}, {23, Named::f11}, {24, Named::f12},
}};

// Final letters of "ESC [ ... x" and "ESC O ... x" naming a key.
constexpr std::array<std::pair<char, Named>, 11> letter_keys{{
    {'A', Named::up},
    {'B', Named::down},
    {'C', Named::right},
    {'D', Named::left},
    {'H', Named::home},
    {'F', Named::end},
    {'P', Named::f1},
    {'Q', Named::f2},
    {'R', Named::f3},
    {'S', Named::f4},
    {'Z', Named::backtab},
}};

// rxvt: "ESC [ a".."ESC [ d" Shift+arrows, "ESC O a".."ESC O d" Ctrl+arrows.
constexpr std::array<std::pair<char, Named>, 4> rxvt_arrows{{
    {'a', Named::up},
    {'b', Named::down},
    {'c', Named::right},
    {'d', Named::left},
}};

// The numeric keypad in application mode ("ESC O x") gives its characters.
constexpr std::array<std::pair<char, unsigned char>, 19> keypad_keys{{
    {'M', 13},  {'I', 9},   {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'},
    {'n', '.'}, {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
    {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
}};

// DOS Alt scan codes of the keys typed with Alt (sent as ESC + the key).
constexpr std::array<std::pair<unsigned char, unsigned char>, 51> alt_scans{{
    {'q', 16},  {'w', 17},  {'e', 18},  {'r', 19},  {'t', 20},  {'y', 21},  {'u', 22},  {'i', 23},  {'o', 24},
    {'p', 25},  {'a', 30},  {'s', 31},  {'d', 32},  {'f', 33},  {'g', 34},  {'h', 35},  {'j', 36},  {'k', 37},
    {'l', 38},  {'z', 44},  {'x', 45},  {'c', 46},  {'v', 47},  {'b', 48},  {'n', 49},  {'m', 50},  {'1', 120},
    {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125}, {'7', 126}, {'8', 127}, {'9', 128}, {'0', 129},
    {'-', 130}, {'=', 131}, {'[', 26},  {']', 27},  {';', 39},  {'\'', 40}, {'`', 41},  {'\\', 43}, {',', 51},
    {'.', 52},  {'/', 53},  {8, 14},    {127, 14},  {13, 28},   {9, 165},
}};

template <typename Table, typename Key>
auto find_in(const Table& table, Key wanted) -> const typename Table::value_type* {
  const auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == wanted; });
  return it == table.end() ? nullptr : &*it;
}

struct Modifiers {
  bool shift = false, alt = false, ctrl = false;
};

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
Modifiers modifiers_from(int parameter) {
  const int bits = parameter >= 2 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 10) != 0, (bits & 4) != 0};
}

DecodeStep key_step(std::size_t length, DosKey key) { return {DecodeStep::Kind::key, length, key}; }
DecodeStep dropped(std::size_t length) { return {DecodeStep::Kind::dropped, length, {}}; }
DecodeStep need_more() { return {DecodeStep::Kind::need_more, 0, {}}; }
// The bytes so far are unfinished: wait for more, or drop them all.
DecodeStep unfinished(std::string_view bytes, bool no_more) {
  return no_more || bytes.size() >= longest_sequence ? dropped(bytes.size()) : need_more();
}

DecodeStep named_step(std::size_t length, Named named, Modifiers m) {
  const ScanForms& f = scan_forms[static_cast<std::size_t>(named)];
  return key_step(length, DosKey::scan(m.alt ? f.alt : m.ctrl ? f.ctrl : m.shift ? f.shift : f.plain));
}

std::optional<unsigned char> alt_scan(unsigned char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  const auto* e = find_in(alt_scans, c);
  if (e == nullptr) return std::nullopt;
  return e->second;
}

// One character: ASCII, a control code, or a UTF-8 character (its CP437
// byte, or no_cp437_character when CP437 has no such character).
DecodeStep decode_character(std::string_view bytes, bool no_more) {
  const auto c = static_cast<unsigned char>(bytes[0]);
  if (c == 0) return key_step(1, DosKey::scan(3));  // Ctrl+@, as DOS gave Ctrl+2
  if (c == 127) return key_step(1, DosKey::character(8));
  if (c < 128) return key_step(1, DosKey::character(c));

  const Utf8Character character = decode_utf8(bytes);
  switch (character.status) {
    case Utf8Character::Status::unfinished: return unfinished(bytes, no_more);
    case Utf8Character::Status::invalid: return dropped(character.length);
    case Utf8Character::Status::complete: break;
  }
  const auto byte = cp437_from_unicode(character.code);
  return key_step(character.length, byte ? DosKey::character(*byte) : no_cp437_character);
}

// The numbers of a parameter string "1;5" (a missing one is 0; sub-parameters after ':' are ignored).
std::vector<int> parameters(std::string_view text) {
  std::vector<int> out(1, 0);
  bool in_sub = false;
  for (char c : text) {
    if (c == ';') {
      out.push_back(0);
      in_sub = false;
    } else if (c == ':') {
      in_sub = true;
    } else if (c >= '0' && c <= '9' && !in_sub) {
      out.back() = std::min(out.back() * 10 + (c - '0'), 9999);
    }
  }
  return out;
}

// "ESC [" (CSI) from `start`, the first byte after the bracket.
DecodeStep decode_csi(std::string_view bytes, std::size_t start, bool no_more, bool alt) {
  if (start == bytes.size()) {
    if (!no_more) return need_more();
    return alt ? dropped(start) : key_step(start, DosKey::scan(*alt_scan('[')));
  }
  if (bytes[start] == '[') {  // the Linux console's F1-F5: ESC [ [ A .. ESC [ [ E
    if (start + 1 >= bytes.size()) return unfinished(bytes, no_more);
    const char f = bytes[start + 1];
    if (f < 'A' || f > 'E') return dropped(start + 2);
    Modifiers m;
    m.alt = alt;
    return named_step(start + 2, static_cast<Named>(static_cast<int>(Named::f1) + (f - 'A')), m);
  }
  std::size_t j = start;
  while (j < bytes.size() && bytes[j] >= 0x30 && bytes[j] <= 0x3F) ++j;
  const std::size_t parameters_end = j;
  while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x2F && bytes[j] != '$') ++j;
  if (j == bytes.size()) return unfinished(bytes, no_more);
  const char final_byte = bytes[j];
  // A byte that cannot end a sequence breaks it off; it counts on its own.
  if (final_byte != '$' && (final_byte < 0x40 || final_byte > 0x7E)) return dropped(j);
  const std::size_t length = j + 1;
  const std::string_view text = bytes.substr(start, parameters_end - start);
  if (j != parameters_end) return dropped(length);                                // intermediate bytes: no key
  if (!text.empty() && (text[0] < '0' || text[0] > ';')) return dropped(length);  // private forms
  const std::vector<int> p = parameters(text);

  Modifiers m;
  switch (final_byte) {
    case '~': m = modifiers_from(p.size() > 1 ? p[1] : 1); break;
    case '^': m.ctrl = true; break;  // rxvt
    case '$': m.shift = true; break;
    case '@': m.ctrl = m.shift = true; break;
    default: m = modifiers_from(p.size() > 1 ? p[1] : 1); break;
  }
  m.alt = m.alt || alt;
  if (final_byte == '~' || final_byte == '^' || final_byte == '$' || final_byte == '@') {
    const auto* e = find_in(tilde_keys, p[0]);
    return e ? named_step(length, e->second, m) : dropped(length);
  }
  if (const auto* e = find_in(letter_keys, final_byte)) return named_step(length, e->second, m);
  if (const auto* e = find_in(rxvt_arrows, final_byte); e && text.empty()) {
    m.shift = true;
    return named_step(length, e->second, m);
  }
  return dropped(length);
}

// "ESC O" (SS3) from `start`, the first byte after the O.
DecodeStep decode_ss3(std::string_view bytes, std::size_t start, bool no_more, bool alt) {
  if (start == bytes.size()) {
    if (!no_more) return need_more();
    return alt ? dropped(start) : key_step(start, DosKey::scan(*alt_scan('O')));
  }
  std::size_t j = start;
  while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) ++j;
  if (j == bytes.size()) return unfinished(bytes, no_more);
  const char final_byte = bytes[j];
  if (final_byte < 0x40 || final_byte > 0x7E) return dropped(j);
  const std::size_t length = j + 1;
  const std::vector<int> p = parameters(bytes.substr(start, j - start));
  Modifiers m = modifiers_from(p.back());
  m.alt = m.alt || alt;
  if (const auto* e = find_in(letter_keys, final_byte); e && e->second != Named::backtab) {
    return named_step(length, e->second, m);
  }
  if (const auto* e = find_in(rxvt_arrows, final_byte)) {
    m.ctrl = true;
    return named_step(length, e->second, m);
  }
  if (const auto* e = find_in(keypad_keys, final_byte)) return key_step(length, DosKey::character(e->second));
  return dropped(length);
}

// Bytes starting with ESC, at least two of them.
DecodeStep decode_escape(std::string_view bytes, bool no_more) {
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (second == '[') return decode_csi(bytes, 2, no_more, false);
  if (second == 'O') return decode_ss3(bytes, 2, no_more, false);
  if (second == esc) {  // Alt with a sequence (rxvt), or Alt+Esc
    if (bytes.size() == 2) return no_more ? key_step(2, DosKey::scan(1)) : need_more();
    if (bytes[2] == '[') return decode_csi(bytes, 3, no_more, true);
    if (bytes[2] == 'O') return decode_ss3(bytes, 3, no_more, true);
    return key_step(2, DosKey::scan(1));
  }
  // Alt + one character.
  const DecodeStep inner = decode_character(bytes.substr(1), no_more);
  if (inner.kind == DecodeStep::Kind::need_more) return inner;
  const std::size_t length = 1 + inner.length;
  if (inner.kind == DecodeStep::Kind::dropped || second >= 128) return dropped(length);
  const auto scan_code = alt_scan(second);
  return scan_code ? key_step(length, DosKey::scan(*scan_code)) : dropped(length);
}

}  // namespace

DecodeStep decode_key(std::string_view bytes, bool no_more, const std::vector<TerminalKey>& terminal_keys) {
  if (bytes.empty()) return need_more();
  if (static_cast<unsigned char>(bytes[0]) != esc) return decode_character(bytes, no_more);
  if (bytes.size() == 1) return no_more ? key_step(1, DosKey::character(esc)) : need_more();
  DecodeStep step = decode_escape(bytes, no_more);
  if (step.kind == DecodeStep::Kind::need_more) return unfinished(bytes, no_more);
  const std::string_view sequence = bytes.substr(0, step.length);
  for (const TerminalKey& t : terminal_keys) {
    if (t.sequence == sequence) return key_step(step.length, t.key);
  }
  return step;
}

KeyDecoder::KeyDecoder(std::vector<TerminalKey> terminal_keys) : terminal_keys_(std::move(terminal_keys)) {}

void KeyDecoder::feed(std::string_view bytes) {
  held_.append(bytes);
  decode_held(false);
}

void KeyDecoder::expire() { decode_held(true); }

std::optional<DosKey> KeyDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  const DosKey key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::decode_held(bool no_more) {
  std::size_t used = 0;
  while (used < held_.size()) {
    const DecodeStep step = decode_key(std::string_view(held_).substr(used), no_more, terminal_keys_);
    if (step.kind == DecodeStep::Kind::need_more) break;
    if (step.kind == DecodeStep::Kind::key) keys_.push_back(step.key);
    used += std::max<std::size_t>(step.length, 1);
  }
  held_.erase(0, used);
}

}  // namespace tallowmere
