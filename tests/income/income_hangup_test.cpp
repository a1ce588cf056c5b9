// An ending signal between two keys in MARDELI: the record is saved as Esc
// saves it after the same keys, whether the signal comes while an amount or
// a text is typed or in the help menu, and the editor then ends by the
// signal; a save that fails says the typed amounts were lost.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <string>
#include <vector>

#include "hardening/ending_signal_console.h"
#include "income/income_case.h"
#include "income/income_editor.h"
#include "platform/fault_injection.h"
#include "support/keys.h"
#include "terminal/terminal_guard.h"

namespace tallowmere {
namespace {

using testing::amount;
using testing::IncomeCase;
using testing::record_with;
using testing::SignalledConsole;
using testing::SignalsPutOff;

using namespace testing::keys;

const std::string first_record = join_income_record(record_with({{3, amount(100)}, {97, amount(100)}}));

std::vector<DosKey> typed(std::vector<DosKey> keys, const std::string& text) {
  for (const char c : text) keys.push_back(byte_key(static_cast<unsigned char>(c)));
  return keys;
}

// The record Esc saves after `keys`.
std::string saved_by_esc(std::vector<DosKey> keys, std::size_t extra_esc) {
  IncomeCase income_case;
  income_case.put_record(first_record);
  ScriptedConsole console;
  for (const DosKey key : keys) console.push(key);
  for (std::size_t i = 0; i <= extra_esc; ++i) console.push(esc);
  run_income_editor(console, income_case.income_file());
  return income_case.stored().value_or("");
}

TEST(IncomeHangup, AnEndingSignalSavesTheRecordAsEscDoesAndEnds) {
  const struct {
    const char* name;
    std::vector<DosKey> keys;
    std::size_t extra_esc;  // the keys Esc needs before it saves (closing the help menu)
  } cases[] = {
      {"while an amount is typed", typed({}, "250"), 0},
      {"after amounts on two pages", typed(typed(typed({}, "2500"), "\r1200"), "\r"), 0},
      {"while a text is typed", typed({enter, enter, enter, enter, enter}, "ab"), 0},
      {"in the help menu", typed({}, "25"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DosKey> keys = c.keys;
    if (c.extra_esc > 0) keys.push_back(f1);
    const std::string expected = saved_by_esc(keys, c.extra_esc);
    ASSERT_NE(expected, first_record);

    IncomeCase income_case;
    income_case.put_record(first_record);
    SignalsPutOff guard;
    for (const int sig : {SIGHUP}) {
      SignalledConsole console(sig, keys.size());
      for (const DosKey key : keys) console.push(key);
      try {
        run_income_editor(console, income_case.income_file());
        ADD_FAILURE() << "the editor did not end by the signal";
      } catch (const EndingSignal& ending) {
        EXPECT_EQ(ending.number, sig);
        EXPECT_EQ(ending.note, "");
      }
    }
    EXPECT_EQ(income_case.stored(), expected);
    EXPECT_EQ(income_case.folder().listing(), "SMITH.INC");
  }
}

TEST(IncomeHangup, ASaveThatFailsSaysTheTypedAmountsWereLost) {
  IncomeCase income_case;
  income_case.put_record(first_record);
  SignalsPutOff guard;
  SignalledConsole console(SIGTERM, 3);
  console.type("250");
  set_file_fault({FileOp::rename, 1, EIO, true});
  try {
    run_income_editor(console, income_case.income_file());
    ADD_FAILURE() << "the editor did not end by the signal";
  } catch (const EndingSignal& ending) {
    EXPECT_EQ(ending.number, SIGTERM);
    EXPECT_NE(ending.note.find("the record could not be saved (cannot write "), std::string::npos) << ending.note;
    EXPECT_NE(ending.note.find("Input/output error): the amounts typed since the last save were lost"),
              std::string::npos)
        << ending.note;
  }
  clear_file_fault();
  EXPECT_EQ(income_case.stored(), first_record);
  EXPECT_EQ(income_case.folder().listing(), "SMITH.INC");
}

}  // namespace
}  // namespace tallowmere
