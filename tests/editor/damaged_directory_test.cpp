// A plan directory file that is there but damaged: the editor says which
// file it is, offers the plans whose files exist, and overwrites no slot.
#include <gtest/gtest.h>

#include <random>

#include "editor/plan_editor.h"
#include "editor_fixture.h"
#include "files/record_file.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using namespace testing;
using namespace testing::keys;

class DamagedDirectoryTest : public EditorCase {
 protected:
  void run(std::initializer_list<DosKey> keys) {
    screen = std::make_unique<ScriptedConsole>();
    screen->push(keys);
    PlanEditor editor(*screen, kase);
    editor.run();
    EXPECT_EQ(screen->keys_left(), 0U);
    current_plan = editor.state().current_plan;
  }
  // Runs the editor until it waits for a key that is not there: the screen
  // as it stands then.
  void run_until_waiting() {
    screen = std::make_unique<ScriptedConsole>();
    PlanEditor editor(*screen, kase);
    EXPECT_THROW(editor.run(), KeysExhausted);
  }
  std::string bytes(const std::string& name) const { return read_whole_file(file(name)).value_or("<none>"); }
  int current_plan = 0;
};

std::string random_bytes(std::size_t size) {
  std::mt19937 generator(1990);
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text.push_back(static_cast<char>(generator() % 256));
  // Random, but sure to hold a byte that is no flag.
  text[1] = 'Q';
  return text;
}

TEST_F(DamagedDirectoryTest, EmptyNulFfOrRandomOverwritesNoSlotAndIsNamed) {
  const struct {
    const char* name;
    std::string content;
  } damages[] = {
      {"empty", ""},
      {"NUL", std::string(3, '\0')},
      {"0xFF", std::string(3, '\xff')},
      {"random", random_bytes(64)},
  };
  for (const auto& damage : damages) {
    for (const bool load_first : {false, true}) {
      SCOPED_TRACE(std::string(damage.name) + (load_first ? ", plan loaded" : ", list left"));
      Plan first = new_plan_of(some_creditors(3));
      Plan second = new_plan_of(some_creditors(5));
      second.value(pv::plan_duration) = "60";
      store(1, first);
      store(2, second);
      replace_file(file("SMITH.PLD"), damage.content);
      const std::string files_before =
          bytes("SMITH.PL1") + bytes("SMITH.PL2") + bytes("SMITH.PL3") + bytes("SMITH.PLO");

      // Esc at the list, or the first plan offered loaded and Esc.
      if (load_first) {
        run({enter, esc});
        EXPECT_EQ(current_plan, 1);
      } else {
        run({esc});
      }
      EXPECT_EQ(bytes("SMITH.PL1") + bytes("SMITH.PL2") + bytes("SMITH.PL3") + bytes("SMITH.PLO"), files_before);
      EXPECT_EQ(bytes("SMITH.PLD"), damage.content) << "nothing is written at start";
      if (!load_first) {
        run_until_waiting();
        const std::string told = screen->row_text(18) + screen->row_text(19);
        EXPECT_NE(told.find("SMITH.PLD"), std::string::npos) << told;
        EXPECT_NE(told.find("is damaged"), std::string::npos) << told;
        // The slots offered are those whose files exist.
        EXPECT_EQ(screen->text(23, 1, 22), " PLAN NUMBER 1  AVAIL ");
        EXPECT_EQ(screen->text(23, 30, 22), " PLAN NUMBER 2  AVAIL ");
        EXPECT_EQ(screen->text(23, 59, 22), " PLAN NUMBER 3  EMPTY ");
        EXPECT_GE(screen->beeps(), 1);
      }
      std::filesystem::remove(file("SMITH.PL1"));
      std::filesystem::remove(file("SMITH.PL2"));
      std::filesystem::remove(file("SMITH.PLO"));
    }
  }
}

TEST_F(DamagedDirectoryTest, TheNextSaveWritesTheFlagsOfTheFilesFound) {
  store(1, new_plan_of(some_creditors(3)));
  store(3, new_plan_of(some_creditors(4)));
  replace_file(file("SMITH.PLD"), std::string(3, '\xff'));
  run({enter, scan_key(scan::f2), right, enter, esc});
  EXPECT_EQ(bytes("SMITH.PLD"), "111");
  EXPECT_FALSE(read_plan_directory(kase).damaged);
}

TEST(PlanDirectoryFlags, WhatCountsAsValid) {
  const struct {
    std::string content;
    bool valid;
  } cases[] = {
      {"1  ", true},
      {"101", true},
      {"   ", true},
      {"1", true},
      {std::string("1\0\0", 3), true},
      {"", false},
      {std::string(3, '\0'), false},
      {"\xff\xff\xff", false},
      {"1X1", false},
      {"110garbage", true},
  };
  for (const auto& c : cases) EXPECT_EQ(plan_directory_is_valid(c.content), c.valid) << c.content;
}

}  // namespace
}  // namespace tallowmere
