// The case creditor record (".MAT", 626 characters, cut with
// case_creditor_widths) as named fields, and the functions that build one
// record text from them and cut one back into them. The suite's other
// programs write these files; VELDOR only reads them. Tests and the demo
// case build creditor files with these.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tallowmere {

// Field k (1..49) of the record, in file order; the number in front of each
// member is its field number. Fields VELDOR does not read are named field_<k>.
// A mark is set when its one-character field holds "X".
struct CaseCreditorRecord {
  std::string field_1;   //  1 (4)
  std::string name;      //  2 (35) creditor's name
  std::string field_3;   //  3 (35)
  std::string field_4;   //  4 (35)
  std::string field_5;   //  5 (35)
  std::string field_6;   //  6 (35)
  std::string field_7;   //  7 (1)
  std::string field_8;   //  8 (1)
  std::string field_9;   //  9 (1)
  std::string field_10;  // 10 (1)
  std::string field_11;  // 11 (1)
  std::string field_12;  // 12 (1)
  std::string field_13;  // 13 (1)
  std::string field_14;  // 14 (1)
  std::string field_15;  // 15 (1)
  std::string field_16;  // 16 (1)
  // Intent marks 17..26 -> intent letters "NTDRASMJCV".
  std::string mark_offset;          // 17 (1) N
  std::string mark_retain;          // 18 (1) T
  std::string mark_redeem;          // 19 (1) D
  std::string mark_reaffirm;        // 20 (1) R
  std::string mark_avoid;           // 21 (1) A
  std::string mark_surrender;       // 22 (1) S
  std::string mark_assume;          // 23 (1) M
  std::string mark_reject;          // 24 (1) J
  std::string mark_discharge;       // 25 (1) C
  std::string mark_judicial_avoid;  // 26 (1) V
  // Debt-type marks 27..32 -> debt types "EMSPIU"; 27 also excludes the
  // creditor from every plan.
  std::string mark_exclude;     // 27 (1) E
  std::string mark_mortgage;    // 28 (1) M
  std::string mark_secured;     // 29 (1) S
  std::string mark_priority;    // 30 (1) P
  std::string mark_special;     // 31 (1) I
  std::string mark_unsecured;   // 32 (1) U
  std::string field_33;         // 33 (1)
  std::string mortgage_amount;  // 34 (10) plan amount of a mortgage creditor when not 0
  std::string field_35;         // 35 (8)
  std::string claim;            // 36 (10) amount of claim
  std::string contingency;      // 37 (1) contingent/disputed letter
  std::string field_38;         // 38 (1)
  std::string remarks_1;        // 39 (50) remarks, first half
  std::string remarks_2;        // 40 (50) remarks, second half
  std::string collateral_1;     // 41 (60)
  std::string field_42;         // 42 (10)
  std::string collateral_2;     // 43 (60)
  std::string field_44;         // 44 (10)
  std::string collateral_3;     // 45 (60)
  std::string field_46;         // 46 (10)
  std::string collateral_4;     // 47 (60)
  std::string field_48;         // 48 (10)
  std::string security_value;   // 49 (10) value of the security

  // Field k (1..49) by number.
  std::string& field(int k);
  const std::string& field(int k) const;
};

inline constexpr int case_creditor_field_count = 49;

// Field numbers of the fields VELDOR reads.
namespace ccf {
inline constexpr int name = 2;
inline constexpr int first_intent_mark = 17;     // 17..26
inline constexpr int first_debt_type_mark = 27;  // 27..32
inline constexpr int exclude_mark = 27;
inline constexpr int mortgage_amount = 34;
inline constexpr int claim = 36;
inline constexpr int contingency = 37;
inline constexpr int remarks_1 = 39;
inline constexpr int remarks_2 = 40;
inline constexpr int collateral_1 = 41;
inline constexpr int collateral_2 = 43;
inline constexpr int collateral_3 = 45;
inline constexpr int collateral_4 = 47;
inline constexpr int security_value = 49;
}  // namespace ccf

// Letters of the marks in field order.
inline constexpr std::string_view intent_mark_letters = "NTDRASMJCV";  // fields 17..26
inline constexpr std::string_view debt_type_mark_letters = "EMSPIU";   // fields 27..32

// The record text, exactly 626 characters: each field left-justified to its
// width (blank-padded, or cut when longer).
std::string make_creditor_record(const CaseCreditorRecord& record);
// The fields of a record text (blank-padded to 626 first when shorter).
CaseCreditorRecord cut_creditor_record(std::string_view text);

}  // namespace tallowmere
