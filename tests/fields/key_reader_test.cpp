/*
 * Checks how read_command_key turns scripted key presses into command codes. Both tests queue keys
 * on a ScriptedConsole and then call it: the first uses a fresh console for each key of a table,
 * the second puts keys without a code ahead of one that has a code, so a single call must read on
 * until it finds it.
 */
#include "fields/key_reader.h"

#include <gtest/gtest.h>

#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

struct CommandKeyCase {
  DosKey pressed;
  int code;
};

TEST(ReadCommandKey, EveryKeyOfItsSetGivesItsCode) {
  // Codes are not unique: scan::down and character 13 both give 2.
  const CommandKeyCase cases[] = {
      {DosKey::scan(scan::up), 1},   {DosKey::scan(scan::down), 2},  {DosKey::character(13), 2},
      {DosKey::scan(scan::left), 3}, {DosKey::scan(scan::right), 4}, {DosKey::character(9), 5},
      {DosKey::scan(scan::pgup), 6}, {DosKey::scan(scan::pgdn), 7},  {DosKey::character(27), 8},
      {DosKey::scan(scan::f1), 15},  {DosKey::scan(scan::f2), 13},   {DosKey::scan(scan::f3), 11},
      {DosKey::scan(scan::f4), 14},  {DosKey::scan(scan::f5), 18},   {DosKey::scan(scan::f6), 19},
      {DosKey::scan(scan::f7), 17},  {DosKey::scan(scan::f8), 40},   {DosKey::scan(scan::f9), 41},
      {DosKey::scan(scan::f10), 42}, {DosKey::scan(scan::del), 30},  {DosKey::scan(scan::ins), 31},
      {DosKey::character(16), 60},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    console.push(c.pressed);
    EXPECT_EQ(code_number(read_command_key(console)), c.code)
        << int(c.pressed.code) << (c.pressed.extended ? " (scan)" : "");
  }
}

TEST(ReadCommandKey, SwallowsKeysOutsideItsSetWithoutTouchingTheScreen) {
  ScriptedConsole console;
  console.locate(7, 9);
  // Of these keys only the last, f3, has a code. The seven before it must be taken off the queue
  // and dropped, so keys_left() ends at 0.
  console.push({DosKey::character('a'), DosKey::character('7'), DosKey::scan(scan::home),
                DosKey::scan(scan::ctrl_right), DosKey::scan(scan::ctrl_left), DosKey::character(chr::ctrl_e),
                DosKey::scan(scan::ctrl_pgup), DosKey::scan(scan::f3)});
  EXPECT_EQ(read_command_key(console), key::f3);
  EXPECT_EQ(console.keys_left(), 0u);
  EXPECT_EQ(console.cursor_row(), 7);
  EXPECT_EQ(console.cursor_column(), 9);
  EXPECT_EQ(console.row_text(1), std::string(80, ' '));
}

}  // namespace
}  // namespace tallowmere
