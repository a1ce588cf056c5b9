// The checks of the .INC and .I13 records: what MARDELI and the suite write
// is sound (totals that disagree with their items included), an empty file
// holds no record yet, and every other size or amount text is damaged with
// the first fault named. The capped reads refuse a huge file by its size.
#include "cases/budget_record_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>

#include "cases/income_record_layout.h"
#include "cases/plan_data_layout.h"
#include "platform/error.h"
#include "platform/text.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::ScratchFolder;

// The length as a size_t, so that strings can be built and cut with it without a sign conversion
// at each use; the reasons expected below give it as 1737.
constexpr auto income_length = static_cast<std::size_t>(income_record_length);

// A record as MARDELI leaves it after a session: descriptions and names
// filled in, the amounts right-aligned, totals kept by the running rules.
std::string mardeli_record() {
  // Starting from blanks matters: fields that are not put stay blank, and a blank amount field
  // counts as sound.
  std::string record(income_length, ' ');
  // The text is padded or cut to exactly the field's width, so each replacement swaps equal
  // lengths. The record keeps its size and the later fields keep their offsets.
  const auto put = [&](int field, const std::string& text) {
    const auto width = static_cast<std::size_t>(field_place(field).width);
    record.replace(income_field_offset(field), width, left_justify(text, width));
  };
  // Amounts sit at the right end of ten characters, so "95" is stored as eight blanks and 95. The
  // left_justify inside put then finds the width already full and moves nothing.
  const auto amount = [&](int field, const std::string& numeral) { put(field, right_justify(numeral, 10)); };
  put(1, "A1B2C3");
  // The count of 7 is needed because the text has a NUL inside; without it the string would end
  // after three bytes. Field 2 is no amount field, so these bytes must not make the record
  // damaged.
  put(2, std::string("\x01\x02\xff\0xyz", 7));
  amount(3, "3000");
  put(8, "NONE");
  amount(9, "0");
  amount(20, "1200");
  amount(21, "95");
  amount(27, "450");
  put(40, "DENTAL");
  amount(41, "35");
  put(58, "JANE DOE");
  put(60, "12");
  // The totals agree with the items above: 94 repeats the 95 of field 21, 95 the 35 of field 41,
  // 96 is 1200 + 95 + 450 + 35 = 1780, and 97 is the 3000 of field 3.
  amount(94, "95");
  amount(95, "35");
  amount(96, "1780");
  amount(97, "3000");
  return record;
}

// The record with one field's text replaced (padded or cut to its width).
std::string with_field(std::string record, int field, std::string_view text) {
  // The record is taken by value, so the caller's copy is untouched and calls can be nested to
  // change several fields. The text goes in from the left: a caller that wants a right-aligned
  // amount writes the leading blanks itself, as in "        x1".
  const auto width = static_cast<std::size_t>(field_place(field).width);
  record.replace(income_field_offset(field), width, left_justify(std::string(text), width));
  return record;
}

std::string random_bytes(std::size_t count, unsigned seed) {
  // The standard fixes the numbers mt19937 gives for a seed, so a seed named in a failure brings
  // back the same bytes anywhere.
  std::mt19937 generator(seed);
  std::string bytes(count, ' ');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xff);
  return bytes;
}

// A plan-data record with the given disposable income text (10 characters).
std::string plan_data_record(std::string_view disposable, char rest = ' ') {
  // Nothing pads the text here: it must be ten characters for the record to come to 1560, with the
  // amount at characters 1551-1560. The characters before it are all filled with `rest`.
  std::string record(plan_data_disposable_offset, rest);
  return record + std::string(disposable);
}

// The check looks at the form of each amount, not at the sums: 9999 in field 96 passes although
// the items come to 1780. A record of nines passes too, since ten digits fill an amount field from
// edge to edge.
TEST(IncomeRecordCheck, WhatMardeliWritesIsSound) {
  const std::string written = mardeli_record();
  const struct {
    const char* what;
    std::string record;
  } cases[] = {
      {"a session's record", written},
      {"all blanks (a record of blanks)", std::string(income_length, ' ')},
      {"totals that disagree with their items", with_field(with_field(written, 96, "      9999"), 94, "         1")},
      {"a negative running total", with_field(written, 97, "      -250")},
      {"a total cut to its rightmost ten digits", with_field(written, 96, "2345678901")},
      {"a full-width negative total", with_field(written, 97, "-123456789")},
      {"the print form of a value that is not whole", with_field(written, 96, "    1387.5")},
      {"a fraction without whole digits", with_field(written, 95, "        .5")},
      {"amounts of nines, texts of nines", std::string(income_length, '9')},
      {"text fields of any bytes", with_field(with_field(written, 8, std::string(50, '\0')), 93, "\xff\xff")},
  };
  for (const auto& c : cases) {
    const RecordCheck check = check_income_record(c.record);
    EXPECT_EQ(check.state, RecordState::sound) << c.what << ": " << check.reason;
    // A sound record carries no reason, so a reason left over from some field would show here.
    EXPECT_TRUE(check.reason.empty()) << c.what;
  }
}

TEST(IncomeRecordCheck, AnEmptyFileHoldsNoRecordYet) {
  const RecordCheck check = check_income_record("");
  EXPECT_EQ(check.state, RecordState::no_record);
  // The state becomes a sentence for the user, with the file name put in by the caller.
  EXPECT_EQ(unknown_record_text(check, "DEMO.INC"), "DEMO.INC holds no record yet");
}

// The size is judged before any field, so a line end after the record is reported as 1739 bytes.
// At the right size the first bad amount is named: with NUL bytes throughout that is field 3,
// because fields 1 and 2 are not amounts. The quoted text loses its leading blanks but keeps
// trailing ones, which is how '150       ' shows its wrong alignment. Unprintable bytes appear as
// \x and two hex digits, and so does the backslash itself, as \x5c, so that it cannot be mistaken
// for the start of such an escape.
TEST(IncomeRecordCheck, DamagedRecordsNameTheirFirstFault) {
  const std::string written = mardeli_record();
  const struct {
    const char* what;
    std::string content;
    std::string reason;
  } cases[] = {
      {"short", written.substr(0, 1000), "1000 bytes, not one record of 1737"},
      {"one byte", "x", "1 byte, not one record of 1737"},
      {"one byte long", written + " ", "1738 bytes, not one record of 1737"},
      {"a line end after it", written + "\r\n", "1739 bytes, not one record of 1737"},
      {"two records", written + written, "3474 bytes, not one record of 1737"},
      {"NUL bytes", std::string(income_length, '\0'),
       "field 3 holds '\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00'"},
      {"0xFF bytes", std::string(income_length, '\xff'),
       "field 3 holds '\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff'"},
      {"letters in an amount", with_field(written, 27, "        x1"), "field 27 holds 'x1'"},
      {"a minus after digits", with_field(written, 3, "     12-30"), "field 3 holds '12-30'"},
      {"a minus at the end", with_field(written, 20, "      150-"), "field 20 holds '150-'"},
      {"a minus alone", with_field(written, 20, "         -"), "field 20 holds '-'"},
      {"two minus signs", with_field(written, 96, "     --150"), "field 96 holds '--150'"},
      {"blanks between the minus and the digits", with_field(written, 97, "     - 150"), "field 97 holds '- 150'"},
      {"left-aligned", with_field(written, 9, "150"), "field 9 holds '150       '"},
      {"a blank inside", with_field(written, 21, "     1 500"), "field 21 holds '1 500'"},
      {"a plus sign", with_field(written, 37, "      +150"), "field 37 holds '+150'"},
      {"a thousands separator", with_field(written, 41, "     1,200"), "field 41 holds '1,200'"},
      {"a currency sign", with_field(written, 57, "      $150"), "field 57 holds '$150'"},
      {"a point without cents", with_field(written, 95, "       12."), "field 95 holds '12.'"},
      {"a point alone", with_field(written, 94, "         ."), "field 94 holds '.'"},
      {"two points", with_field(written, 5, "    1.2.50"), "field 5 holds '1.2.50'"},
      {"an exponent", with_field(written, 6, "       1E5"), "field 6 holds '1E5'"},
      {"a tab", with_field(written, 7, "\t       10"), "field 7 holds '\\x09       10'"},
      {"a NUL after the digits", with_field(written, 19, std::string("       10\0", 10)), "field 19 holds '10\\x00'"},
      {"a backslash", with_field(written, 33, "       1\\2"), "field 33 holds '1\\x5c2'"},
  };
  for (const auto& c : cases) {
    const RecordCheck check = check_income_record(c.content);
    EXPECT_EQ(check.state, RecordState::damaged) << c.what;
    EXPECT_EQ(check.reason, c.reason) << c.what;
  }
  EXPECT_EQ(unknown_record_text(check_income_record(with_field(written, 27, "        x1")), "DEMO.INC"),
            "DEMO.INC is damaged (field 27 holds 'x1')");
}

TEST(IncomeRecordCheck, RandomBytesAreDamaged) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    // The length is right, so the verdict has to come from the amount fields and not from the
    // size.
    const std::string bytes = random_bytes(income_length, seed);
    EXPECT_EQ(check_income_record(bytes).state, RecordState::damaged) << "seed " << seed;
  }
  // With a wrong size the bytes are not described at all, only counted.
  EXPECT_EQ(check_income_record(random_bytes(777, 7)).reason, "777 bytes, not one record of 1737");
}

TEST(IncomeRecordCheck, EveryAmountFieldIsLookedAtAndNoOtherField) {
  // Letters in an amount field are damage; in a text or carried field they
  // are what the field is for.
  const std::string written = mardeli_record();
  for (int field = 1; field <= income_field_count; ++field) {
    // Each pass starts again from the sound record, so the field under test is the only one that
    // can be at fault.
    const RecordCheck check = check_income_record(with_field(written, field, "QQ"));
    if (is_income_amount_field(field)) {
      // QQ stands at the left of the field and its padding is quoted with it: a field of ten gives
      // QQ and eight blanks. The subtraction is unsigned, so it relies on an amount field being at
      // least two wide.
      EXPECT_EQ(check.reason, "field " + std::to_string(field) + " holds 'QQ" +
                                  std::string(static_cast<std::size_t>(field_place(field).width) - 2, ' ') + "'");
    } else {
      EXPECT_TRUE(check.sound()) << "field " << field << ": " << check.reason;
    }
  }
  // The loop above takes is_income_amount_field at its word and would still pass if that function
  // and the check both forgot a field. The count of 44 catches that.
  int amounts = 0;
  for (int field = 1; field <= income_field_count; ++field) amounts += is_income_amount_field(field) ? 1 : 0;
  EXPECT_EQ(amounts, 5 + 6 + 20 + 9 + 4);  // income, other income, expenses, insurance and other, totals
}

TEST(IncomeRecordCheck, ASizeAboveTheContentIsJudgedBySize) {
  // The capped read hands over the first bytes and the file's whole size.
  const RecordCheck check = check_income_record(mardeli_record(), 314572800);
  EXPECT_EQ(check.state, RecordState::damaged);
  EXPECT_EQ(check.reason, "314572800 bytes, not one record of 1737");
}

TEST(PlanDataRecordCheck, WhatTheSuiteWritesIsSound) {
  // Amounts are read more loosely here than in the income record: left-aligned text and blanks on
  // both sides are sound. After the 1560 characters a CR LF, an end-of-file mark, or the two in
  // that order may follow.
  const std::string record = plan_data_record("    612.50");
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"exactly the record", record},
      {"a line end after it", record + "\r\n"},
      {"an end-of-file mark after it", record + "\x1a"},
      {"both", record + "\r\n\x1a"},
      {"a blank disposable income", plan_data_record("          ")},
      {"whole dollars", plan_data_record("       845")},
      {"left-aligned", plan_data_record("612.50    ")},
      {"blanks on both sides", plan_data_record("  1234.5  ")},
      {"negative", plan_data_record("    -50.00")},
      {"ten digits", plan_data_record("1234567.50")},
      {"the unread characters of any bytes", plan_data_record("    300.00", '\0')},
  };
  for (const auto& c : cases) {
    const RecordCheck check = check_plan_data_record(c.content);
    EXPECT_EQ(check.state, RecordState::sound) << c.what << ": " << check.reason;
  }
  EXPECT_EQ(check_plan_data_record("").state, RecordState::no_record);
  EXPECT_EQ(unknown_record_text(check_plan_data_record(""), "DEMO.I13"), "DEMO.I13 holds no record yet");
}

TEST(PlanDataRecordCheck, DamagedRecordsNameTheirFault) {
  // The size in a reason counts the whole content, tail included: the record, an end-of-file mark
  // and one more character make 1562. A line feed without its carriage return is no accepted
  // ending, hence 1561.
  const std::string record = plan_data_record("    612.50");
  const struct {
    const char* what;
    std::string content;
    std::string reason;
  } cases[] = {
      {"short", record.substr(0, 1559), "1559 bytes, not one record of 1560"},
      {"half a record", record.substr(0, 780), "780 bytes, not one record of 1560"},
      {"long", record + "  ", "1562 bytes, not one record of 1560"},
      {"a line feed alone after it", record + "\n", "1561 bytes, not one record of 1560"},
      {"text after the end-of-file mark", record + "\x1a" + "x", "1562 bytes, not one record of 1560"},
      {"two records", record + record, "3120 bytes, not one record of 1560"},
      {"NUL bytes", std::string(plan_data_record_length, '\0'),
       "characters 1551-1560 hold '\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00'"},
      {"0xFF bytes", std::string(plan_data_record_length, '\xff'),
       "characters 1551-1560 hold '\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff'"},
      {"a word", plan_data_record("  UNKNOWN "), "characters 1551-1560 hold 'UNKNOWN '"},
      {"a minus after the digits", plan_data_record("    612.5-"), "characters 1551-1560 hold '612.5-'"},
      {"a minus inside", plan_data_record("   61-2.50"), "characters 1551-1560 hold '61-2.50'"},
      {"a blank inside", plan_data_record("   612 .50"), "characters 1551-1560 hold '612 .50'"},
      {"a thousands separator", plan_data_record("  1,234.50"), "characters 1551-1560 hold '1,234.50'"},
  };
  for (const auto& c : cases) {
    const RecordCheck check = check_plan_data_record(c.content);
    EXPECT_EQ(check.state, RecordState::damaged) << c.what;
    EXPECT_EQ(check.reason, c.reason) << c.what;
  }
  // Only the last ten characters can betray these records, as the rest may hold any bytes. The
  // seeds are fixed, so this holds for 200 known records and is not left to chance on each run.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    EXPECT_EQ(check_plan_data_record(random_bytes(plan_data_record_length, seed)).state, RecordState::damaged)
        << "seed " << seed;
  }
}

// Bytes this process has read through read(2) and its kin so far.
std::optional<long long> bytes_read_so_far() {
  // Linux gives this file as lines of a key and a number. Where it cannot be opened the loop never
  // runs and the caller gets nullopt.
  std::ifstream io("/proc/self/io");
  for (std::string key; io >> key;) {
    long long value = 0;
    io >> value;
    // rchar counts the bytes that read calls return, whether they came from the disk or from the
    // cache, so a cached file cannot hide a full read.
    if (key == "rchar:") return value;
  }
  return std::nullopt;
}

TEST(CheckedRecordRead, MissingEmptySoundAndDamagedFiles) {
  ScratchFolder folder;
  // A file that is not there is `missing`, a state apart from the `no_record` of an empty file.
  EXPECT_EQ(read_checked_income_record(folder / "DEMO.INC").check.state, RecordState::missing);
  EXPECT_EQ(read_checked_plan_data_record(folder / "DEMO.I13").check.state, RecordState::missing);

  folder.put("DEMO.INC", "");
  EXPECT_EQ(read_checked_income_record(folder / "DEMO.INC").check.state, RecordState::no_record);
  folder.put("demo.inc", mardeli_record());  // found whatever the case of its name
  // On a file system that tells case apart, the empty DEMO.INC stands beside demo.inc and must go
  // before the lookup can reach the lower-case name.
  std::filesystem::remove(folder / "DEMO.INC");
  const CheckedRecord sound = read_checked_income_record(folder / "DEMO.INC");
  EXPECT_EQ(sound.check.state, RecordState::sound) << sound.check.reason;
  EXPECT_EQ(sound.record, mardeli_record());

  folder.put("DEMO.I13", plan_data_record("    612.50") + "\r\n\x1a");
  const CheckedRecord plan_data = read_checked_plan_data_record(folder / "DEMO.I13");
  EXPECT_EQ(plan_data.check.state, RecordState::sound) << plan_data.check.reason;
  EXPECT_EQ(plan_data.record, plan_data_record("    612.50"));  // the DOS ends left off

  folder.put("BAD.INC", with_field(mardeli_record(), 27, "        x1"));
  const CheckedRecord bad = read_checked_income_record(folder / "BAD.INC");
  EXPECT_EQ(bad.check.reason, "field 27 holds 'x1'");
  // A damaged file hands back no record, so a caller that overlooks the state has no bad amounts
  // to work with.
  EXPECT_TRUE(bad.record.empty());

  std::filesystem::create_directory(folder / "DIR.INC");
  // A directory under the record's name is an error of reading, not a state of the record, so it
  // is thrown.
  EXPECT_THROW(read_checked_income_record(folder / "DIR.INC"), SuiteError);
}

TEST(CheckedRecordRead, AHugeFileIsRefusedWithoutReadingIt) {
  ScratchFolder folder;
  constexpr off_t huge = 300LL * 1024 * 1024;
  for (const char* name : {"HUGE.INC", "HUGE.I13"}) {
    // A sound record at the start, then 300 MB of holes.
    folder.put(name, std::string(name).ends_with(".INC") ? mardeli_record() : plan_data_record("    612.50"));
    // Opened without O_TRUNC, so the sound record stays at the start; ftruncate then lengthens the
    // file with bytes that read as zeros.
    const int fd = ::open((folder / name).c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, huge), 0);
    ::close(fd);
  }
  // Taken after the files are made, so that only the two checked reads lie between the counts.
  const std::optional<long long> before = bytes_read_so_far();
  const CheckedRecord income = read_checked_income_record(folder / "HUGE.INC");
  const CheckedRecord plan_data = read_checked_plan_data_record(folder / "HUGE.I13");
  const std::optional<long long> after = bytes_read_so_far();
  EXPECT_EQ(income.check.state, RecordState::damaged);
  EXPECT_EQ(income.check.reason, "314572800 bytes, not one record of 1737");
  EXPECT_EQ(plan_data.check.reason, "314572800 bytes, not one record of 1560");
  // Without the counter the reasons above are still checked, only the amount read is not. The
  // limit of 65536 bytes leaves room for reading the counter itself, yet is far below the
  // 314572800 bytes of one file.
  if (before && after) {
    EXPECT_LT(*after - *before, 64 * 1024);
  }
}

}  // namespace
}  // namespace tallowmere
