// The first screen's notes, which stand until the first key: a console
// drawn on in place of the real one while the screen is up. It shows
// what is drawn on the real console before every wait for a key, passes the
// keys, the bell and the refresh on, and blanks the note rows once the
// first key has come, whatever the screen does with that key.
#pragma once

#include "terminal/console.h"

namespace tallowmere {

class FirstKeyScreen : public Console {
 public:
  // Takes over what `screen` shows now; rows `first_row` to `last_row` are
  // the notes (blanked in normal video after the first key).
  FirstKeyScreen(Console& screen, int first_row, int last_row);
  // Shows the last of what was drawn on the real console.
  ~FirstKeyScreen() override;

  void beep() override { screen_.beep(); }
  DosKey wait_key() override;
  void refresh() override;
  // Brings the real console up to date with this one.
  void show();

 private:
  Console& screen_;
  int first_row_;
  int last_row_;
  bool keyed_ = false;
};

}  // namespace tallowmere
