/*
 * Shows the grid of cells on a real terminal through curses and turns the bytes typed there into
 * DOS keys. Opening saves the terminal modes, installs the signal guard, starts curses and builds
 * the glyph and key tables; if a step fails, the constructor calls end(). wait_key then loops: it
 * returns a decoded key if there is one, otherwise draws and polls the keyboard and a pipe that
 * the signal handlers write to. refresh compares the grid with a record of what was last drawn,
 * and a size change voids that record so that the next drawing is complete.
 */
#include "terminal/terminal_console.h"

// Both must come before the curses header: the first exposes the wide-character calls, the second
// stops curses from defining macros with names such as refresh and beep, which are methods here.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#if __has_include(<ncursesw/curses.h>)
#include <ncursesw/curses.h>
#else
#include <curses.h>
#endif

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/error.h"
#include "terminal/escape_delay.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_guard.h"

namespace tallowmere {
namespace {

// DOS colour number -> ANSI colour number: DOS counts blue 1, red 4, cyan 3,
// brown 6; ANSI counts red 1, blue 4, yellow 3, cyan 6.
constexpr std::array<short, 16> ansi_colour{0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Keys as the terminal's terminfo entry names them (capability, DOS key).
constexpr std::array<std::pair<const char*, DosKey>, 29> terminfo_keys{{
    {"kf1", DosKey::scan(59)},    {"kf2", DosKey::scan(60)},    {"kf3", DosKey::scan(61)},
    {"kf4", DosKey::scan(62)},    {"kf5", DosKey::scan(63)},    {"kf6", DosKey::scan(64)},
    {"kf7", DosKey::scan(65)},    {"kf8", DosKey::scan(66)},    {"kf9", DosKey::scan(67)},
    {"kf10", DosKey::scan(68)},   {"kf11", DosKey::scan(133)},  {"kf12", DosKey::scan(134)},
    {"kcuu1", DosKey::scan(72)},  {"kcud1", DosKey::scan(80)},  {"kcub1", DosKey::scan(75)},
    {"kcuf1", DosKey::scan(77)},  {"khome", DosKey::scan(71)},  {"kend", DosKey::scan(79)},
    {"kpp", DosKey::scan(73)},    {"knp", DosKey::scan(81)},    {"kich1", DosKey::scan(82)},
    {"kdch1", DosKey::scan(83)},  {"kcbt", DosKey::scan(15)},   {"kLFT5", DosKey::scan(115)},
    {"kRIT5", DosKey::scan(116)}, {"kPRV5", DosKey::scan(132)}, {"kNXT5", DosKey::scan(118)},
    {"kUP5", DosKey::scan(141)},  {"kDN5", DosKey::scan(145)},
}};

enum class ShapeControl { none, decscusr, linux_console };

// Needs the entry that newterm loads, so open() asks only after that call. A missing capability
// comes back empty, which callers can test or join to other text without a special case.
std::string terminfo_string(const char* name) {
  char* value = ::tigetstr(name);
  // (char*)-1 is terminfo's answer for a capability that is not a string.
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) return {};
  return value;
}

// Writes past curses' own buffer, so callers let curses flush first (doupdate, endwin). A short
// write continues with the rest; an error drops what is left without a report.
void send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool locale_is_utf8() {
  const char* codeset = ::nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Only the character type is taken from the environment: number formatting
// stays in the "C" locale the suite's number rules assume. An unset locale
// ("C"/"POSIX") gets C.UTF-8, as every current terminal speaks UTF-8.
bool choose_character_locale() {
  std::setlocale(LC_CTYPE, "");
  if (locale_is_utf8()) return true;
  const char* now = std::setlocale(LC_CTYPE, nullptr);
  // A locale the user did name is kept even if it is not UTF-8; the false result then makes open()
  // choose ASCII glyphs.
  if (now != nullptr && (std::strcmp(now, "C") == 0 || std::strcmp(now, "POSIX") == 0)) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && locale_is_utf8()) return true;
    std::setlocale(LC_CTYPE, "C");
  }
  return false;
}

}  // namespace

struct TerminalConsole::Impl {
  int escape_delay = default_escape_delay_ms;
  SCREEN* screen = nullptr;
  termios saved{};
  // Read end, polled by wait_key, then write end, given to the guard's signal handlers; -1 means
  // closed.
  std::array<int, 2> resize_pipe{-1, -1};
  KeyDecoder decoder;
  std::array<wchar_t, 256> glyph{};  // what each CP437 byte is drawn as
  int colours = 0;
  int colour_pairs = 0;
  std::array<short, 256> pair_of{};  // DOS fg * 16 + bg -> curses pair, 0 = none yet
  // Numbering starts at 1 because curses reserves pair 0 for the default colours.
  int next_pair = 1;
  ShapeControl shape_control = ShapeControl::none;
  bool too_small = false;
  // What the terminal shows now.
  std::array<std::array<Cell, Console::columns + 1>, Console::rows + 1> shown{};
  // False means `shown` cannot be relied on, and the next refresh erases and redraws every cell.
  bool shown_valid = false;
  int shown_visible = -1;  // -1 unknown
  bool shape_sent = false;
  CursorShape shown_shape = CursorShape::underline;

  void open();
  void close_pipe();
  void check_size();
  void draw_too_small();
  void draw_cell(int row, int column, const Cell& cell);
  short pair_for(int fg, int bg);
  std::string shape_sequence(CursorShape shape) const;
  std::string shape_reset() const;
};

void TerminalConsole::Impl::close_pipe() {
  for (int& fd : resize_pipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void TerminalConsole::Impl::open() {
  const bool utf8 = choose_character_locale();
  // Taken before curses changes the modes, since end() and the guard both put back exactly this
  // state.
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) {
    throw SuiteError(std::string("cannot use the terminal: ") + std::strerror(errno));
  }
  // Non-blocking at both ends: a signal handler must not hang on a full pipe, and wait_key empties
  // the pipe by reading until nothing is left.
  if (::pipe2(resize_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    throw SuiteError(std::string("cannot use the terminal: ") + std::strerror(errno));
  }
  // Installed before newterm so that a signal arriving while curses starts already finds a way to
  // restore the modes.
  install_terminal_guard(STDIN_FILENO, saved, resize_pipe[1]);
  screen = ::newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    remove_terminal_guard();
    close_pipe();
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') throw SuiteError("cannot use the terminal: TERM is not set");
    throw SuiteError(std::string("cannot use the terminal \"") + term +
                     "\": its type is not known on this system (check TERM)");
  }
  ::set_term(screen);
  if (terminfo_string("cup").empty()) {  // the constructor ends the screen on the way out
    const char* term = std::getenv("TERM");
    throw SuiteError(std::string("cannot use the terminal \"") + (term ? term : "") +
                     "\": it cannot place the cursor (check TERM)");
  }
  ::raw();
  ::noecho();
  ::nonl();
  ::intrflush(stdscr, FALSE);
  ::keypad(stdscr, FALSE);  // the keys are decoded here, from the bytes

  // Every key arrives as bytes: Ctrl+C, Ctrl+Z, Ctrl+\ are keys, not signals;
  // Ctrl+S and Ctrl+Q are keys, not flow control; Ctrl+V is not "next literal".
  termios mode{};
  if (::tcgetattr(STDIN_FILENO, &mode) == 0) {
    mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | INPCK | PARMRK);
    mode.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
    // A read returns as soon as one byte is there, with no timer; the escape delay is kept by poll
    // instead.
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    ::def_prog_mode();
  }

  if (::has_colors()) {
    ::start_color();
    // Curses' own pair 0 (blank areas beyond 80x25, the too-small notice)
    // in the terminal's default colours; the grid's cells name theirs.
    ::use_default_colors();
    colours = COLORS;
    colour_pairs = COLOR_PAIRS;
  }
  const char* term = std::getenv("TERM");
  // Only the first five characters count, so a type such as "linux-16color" matches too.
  if (term != nullptr && std::strncmp(term, "linux", 5) == 0) {
    shape_control = ShapeControl::linux_console;
  } else if (!terminfo_string("Ss").empty()) {
    shape_control = ShapeControl::decscusr;
  }
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const auto u = static_cast<wchar_t>(cp437_to_unicode(byte));
    // A cell must fill exactly one column, so a character the locale calls wide, zero-width or
    // unprintable is replaced by its ASCII form; otherwise the rest of the row would shift.
    glyph[byte] = utf8 && ::wcwidth(u) == 1 ? u : static_cast<wchar_t>(cp437_ascii(byte));
  }
  std::vector<TerminalKey> keys;
  for (const auto& [name, key] : terminfo_keys) {
    std::string sequence = terminfo_string(name);
    // Terminal keys take precedence in the decoder, so an entry of one byte, or one without a
    // leading ESC, could hide an ordinary character or the Esc key.
    if (sequence.size() >= 2 && sequence[0] == '\x1b') keys.push_back({std::move(sequence), key});
  }
  decoder = KeyDecoder(std::move(keys));
  // Built now because a signal handler cannot look up terminfo; the guard copies the bytes into
  // static storage and writes them when the program dies.
  set_terminal_reset_bytes(terminfo_string("sgr0") + shape_reset() + terminfo_string("cnorm") +
                           terminfo_string("rmcup"));
  check_size();
}

std::string TerminalConsole::Impl::shape_sequence(CursorShape shape) const {
  // The DOS cursor blinks: blinking block / blinking underline.
  switch (shape_control) {
    case ShapeControl::decscusr: return shape == CursorShape::block ? "\x1b[1 q" : "\x1b[3 q";
    case ShapeControl::linux_console: return shape == CursorShape::block ? "\x1b[?6c" : "\x1b[?2c";
    case ShapeControl::none: break;
  }
  return {};
}

std::string TerminalConsole::Impl::shape_reset() const {
  switch (shape_control) {
    case ShapeControl::decscusr: return "\x1b[0 q";
    case ShapeControl::linux_console: return "\x1b[?0c";
    case ShapeControl::none: break;
  }
  return {};
}

// The drawing record is voided even when the size is unchanged, so each call leads to a full
// repaint. A reported size of zero is ignored and curses keeps its own figures.
void TerminalConsole::Impl::check_size() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    ::resizeterm(size.ws_row, size.ws_col);
  }
  too_small = LINES < Console::rows || COLS < Console::columns;
  shown_valid = false;
  shown_visible = -1;
  shape_sent = false;
}

// Gives out pairs on first use; both colours must be 0 to 15. Yellow 14 on blue 1 has index 14 *
// 16 + 1 = 225 and becomes ANSI 11 on 4, or 3 on 4 with eight colours, where draw_cell adds bold.
// Once the pairs run out, new combinations get pair 0, the default colours.
short TerminalConsole::Impl::pair_for(int fg, int bg) {
  short& pair = pair_of[static_cast<std::size_t>(fg) * 16 + static_cast<std::size_t>(bg)];
  if (pair == 0 && next_pair < colour_pairs && next_pair < 32767) {
    const short f = colours >= 16 ? ansi_colour[fg] : ansi_colour[fg & 7];
    const short b = colours >= 16 ? ansi_colour[bg] : ansi_colour[bg & 7];
    pair = static_cast<short>(next_pair++);
    ::init_pair(pair, f, b);
  }
  return pair;
}

void TerminalConsole::Impl::draw_cell(int row, int column, const Cell& cell) {
  attr_t attributes = A_NORMAL;
  short pair = 0;
  if (colours >= 8) {
    pair = pair_for(cell.fg, cell.bg);
    // Eight colours: the bright forms by bold.
    if (colours < 16 && cell.fg >= 8) attributes |= A_BOLD;
  } else {
    // No colours: a light background shows as reverse video.
    const bool light = cell.bg == 7 || cell.bg >= 9;
    // Black on light grey (0 on 7) is drawn reversed; background 8, dark grey, counts as dark.
    if (light) attributes |= A_REVERSE;
    if (!light && cell.fg >= 8) attributes |= A_BOLD;
  }
  const std::array<wchar_t, 2> text{glyph[cell.ch], L'\0'};
  cchar_t c{};
  ::setcchar(&c, text.data(), attributes, pair, nullptr);
  // The bottom right cell reports an error (the cursor cannot move on) but is written.
  ::mvwadd_wch(stdscr, row - 1, column - 1, &c);
}

void TerminalConsole::Impl::draw_too_small() {
  const std::string message =
      "Terminal too small: 80x25 needed, this one is " + std::to_string(COLS) + "x" + std::to_string(LINES) + ".";
  ::wattrset(stdscr, A_NORMAL);
  ::werase(stdscr);
  ::mvwaddnstr(stdscr, 0, 0, message.c_str(), COLS);
  ::curs_set(1);
  ::wnoutrefresh(stdscr);
  ::doupdate();
  // The notice has overwritten the grid, so nothing recorded about the screen, cursor or shape
  // holds any longer.
  shown_valid = false;
  shown_visible = -1;
  shape_sent = false;
}

TerminalConsole::TerminalConsole(int escape_delay) : impl_(std::make_unique<Impl>()) {
  impl_->escape_delay = escape_delay;
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
    throw SuiteError("TALLOWMERE needs a terminal: its input and output cannot be a file or a pipe");
  }
  try {
    impl_->open();
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so a half-finished
    // opening has to be undone here.
    end();
    throw;
  }
}

TerminalConsole::~TerminalConsole() { end(); }

// Safe to repeat: a null screen marks the console as closed. The guard goes only after the modes
// are back, so a signal in between still restores them, and the pipe is closed last, when no
// handler of the guard can write to it.
void TerminalConsole::end() {
  Impl& m = *impl_;
  if (m.screen == nullptr) return;
  ::endwin();
  send(m.shape_reset());
  ::delscreen(m.screen);
  m.screen = nullptr;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &m.saved);
  remove_terminal_guard();
  m.close_pipe();
}

void TerminalConsole::beep() {
  if (impl_->screen != nullptr) ::beep();
}

void TerminalConsole::refresh() {
  Impl& m = *impl_;
  if (m.screen == nullptr) return;
  if (m.too_small) {
    m.draw_too_small();
    return;
  }
  if (!m.shown_valid) {
    ::wattrset(stdscr, A_NORMAL);
    ::werase(stdscr);
    ::clearok(curscr, TRUE);  // the terminal may show anything: repaint it all
  }
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      const Cell& wanted = cells_[r][c];
      // Unchanged cells are skipped, which makes it cheap for wait_key to call refresh on each
      // pass.
      if (m.shown_valid && m.shown[r][c] == wanted) continue;
      m.draw_cell(r, c, wanted);
      m.shown[r][c] = wanted;
    }
  }
  m.shown_valid = true;
  const int visible = cursor_visible() ? 1 : 0;
  if (visible != m.shown_visible) {
    ::curs_set(visible);
    m.shown_visible = visible;
    m.shape_sent = false;  // showing the cursor may reset its shape (Linux console)
  }
  ::wmove(stdscr, cursor_row() - 1, cursor_column() - 1);
  ::wnoutrefresh(stdscr);
  ::doupdate();
  // Sent after doupdate so that it follows the bytes curses has just written. A hidden cursor gets
  // no shape; the change is made up for when it is shown again.
  if (visible == 1 && (!m.shape_sent || m.shown_shape != cursor_shape())) {
    send(m.shape_sequence(cursor_shape()));
    m.shown_shape = cursor_shape();
    m.shape_sent = true;
  }
}

DosKey TerminalConsole::wait_key() {
  Impl& m = *impl_;
  if (m.screen == nullptr) throw SuiteError("the terminal console has been closed");
  std::array<char, 256> buffer{};
  for (;;) {
    // An ending signal put off until now: Esc, then the end (terminal_guard.h).
    if (const auto key = key_for_ending_signal()) return *key;
    // Keys are taken off and discarded here, including any decoded before the terminal shrank.
    if (m.too_small) {
      while (m.decoder.next()) {
      }
    } else if (auto key = m.decoder.next()) {
      return *key;
    }
    refresh();
    std::array<pollfd, 2> watch{{{STDIN_FILENO, POLLIN, 0}, {m.resize_pipe[0], POLLIN, 0}}};
    // Waits without limit unless the decoder holds the start of a sequence; only then can poll
    // time out, and expire() settles what is held, such as a lone ESC.
    const int ready = ::poll(watch.data(), watch.size(), m.decoder.waiting() ? m.escape_delay : -1);
    if (ready < 0) {
      // Back to the top of the loop, where an ending signal noted by the handler is looked for.
      if (errno == EINTR) continue;
      throw SuiteError(std::string("cannot read the keyboard: ") + std::strerror(errno));
    }
    if (ready == 0) {
      m.decoder.expire();
      continue;
    }
    // The byte may stand for a resize or for an ending signal. Emptying the pipe turns a burst of
    // resizes into one size check, and leftover bytes would wake poll again at once.
    if (watch[1].revents != 0) {
      while (::read(m.resize_pipe[0], buffer.data(), buffer.size()) > 0) {
      }
      m.check_size();
    }
    // Any event counts, a hangup included: the read then fails or returns 0, and the wait ends
    // with an error instead of spinning.
    if (watch[0].revents != 0) {
      const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) throw SuiteError("the terminal has closed: no more keys can be read");
      m.decoder.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
  }
}

}  // namespace tallowmere
