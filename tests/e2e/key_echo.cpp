// A small program for the terminal test: draws a few CP437 glyphs and the
// screens' colours with TerminalConsole and shows every key it decodes
// ("KEY 3: EXT 72", "KEY 4: CHR 13"). Alt+M changes one cell and moves the
// cursor (to measure what one such change costs on the wire), Alt+L reads a
// line with echo, Alt+B/Alt+U set a block/underline cursor, Alt+H hides it;
// Alt+X ends normally, Alt+E ends by an exception, Alt+A aborts.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/error.h"
#include "settings/settings.h"
#include "terminal/terminal_console.h"

namespace {

using tallowmere::CursorShape;
using tallowmere::DosKey;
using tallowmere::TerminalConsole;

// The escape delay as the programs take it from their environment
// (TALLOWMERE_ESCDELAY, else the default).
int escape_delay_of_environment() {
  const std::optional<std::string> setting = tallowmere::process_environment()("TALLOWMERE_ESCDELAY");
  if (!setting) return tallowmere::default_escape_delay_ms;
  return tallowmere::read_escape_delay(*setting).value_or(tallowmere::default_escape_delay_ms);
}

constexpr unsigned char alt_a = 30, alt_b = 48, alt_e = 18, alt_h = 35, alt_l = 38, alt_m = 50, alt_u = 22, alt_x = 45;

void draw(TerminalConsole& console) {
  console.set_colour(15, 0);
  console.clear();
  console.print("KEY ECHO");
  console.locate(2, 1);
  const char* term = std::getenv("TERM");
  console.print("PID " + std::to_string(::getpid()) + " TERM " + (term ? term : "-"));
  console.locate(3, 1);
  console.print("GLYPHS ");
  console.print(std::string{'\x18', '\x19', '\x1a', '\x1b', '\xb1'});
  console.locate(4, 1);
  console.set_colour(11, 0);
  console.print("BRIGHT CYAN ON BLACK");
  console.locate(5, 1);
  console.set_colour(0, 15);
  console.print("BLACK ON BRIGHT WHITE");
  // The sixteen colours as foregrounds on black, then as backgrounds under white.
  static constexpr char digits[] = "0123456789ABCDEF";
  for (int colour = 0; colour < 16; ++colour) {
    console.locate(20, colour + 1);
    console.set_colour(colour, 0);
    console.print(std::string(1, digits[colour]));
    console.locate(21, colour + 1);
    console.set_colour(15, colour);
    console.print(std::string(1, digits[colour]));
  }
  console.set_colour(15, 0);
  // The last cell of the screen: writing there must not scroll.
  console.locate(25, 78);
  console.print("END");
  console.locate(7, 1);
}

void show_key(TerminalConsole& console, int count, const DosKey& key) {
  std::string text =
      "KEY " + std::to_string(count) + ": " + (key.extended ? "EXT " : "CHR ") + std::to_string(key.code);
  text.resize(40, ' ');
  console.set_colour(15, 0);
  console.locate(7, 1);
  console.print(text);
  console.locate(7, static_cast<int>(text.find_last_not_of(' ')) + 2);
}

}  // namespace

int main() {
  try {
    TerminalConsole console(escape_delay_of_environment());
    draw(console);
    int count = 0;
    bool mark = false;
    for (;;) {
      const DosKey key = console.wait_key();
      if (key.extended) {
        switch (key.code) {
          case alt_x: return 0;
          case alt_e: throw tallowmere::SuiteError("ended by Alt+E");
          case alt_a: std::abort();
          case alt_m:
            mark = !mark;
            console.locate(12, 40);
            console.print(mark ? "*" : "+");
            console.locate(14, 10);
            continue;
          case alt_l: {
            console.locate(9, 1);
            console.print("LINE? ");
            const std::string line = console.read_line();
            console.locate(10, 1);
            console.print("LINE: " + line + "|");
            continue;
          }
          case alt_b: console.set_cursor_shape(CursorShape::block); continue;
          case alt_u: console.set_cursor_shape(CursorShape::underline); continue;
          case alt_h: console.set_cursor_visible(!console.cursor_visible()); continue;
          default: break;
        }
      }
      show_key(console, ++count, key);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "key_echo: %s\n", e.what());
    return 2;
  }
}
