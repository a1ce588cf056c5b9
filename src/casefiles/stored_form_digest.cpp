// The digest reads the stored form field by field: the header record is
// made as F2 makes it (a few hundred cells, once per plan), a row's text
// fields are taken in their widths, and a payment cell is taken by its
// floored value where that value alone decides the cell's text and only its
// own value has that text: a whole number from -99,999 to 999,999 prints
// (without its leading blank) in at most six characters, no other value of
// a cell prints the same, and no cell is cut to seven characters. Every
// other cell (zero, a value no number holds, larger ones) goes in as the
// text F2 stores. Each cell starts with a tag saying which, so two plans
// whose stored forms differ are fed different words.
#include "casefiles/stored_form_digest.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "casefiles/plan_files.h"
#include "casefiles/record_widths.h"
#include "platform/text.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

constexpr std::size_t stored_cell_width = 7;

// Two multiply-xorshift lanes: each step is a bijection of the lane for a
// given word, so a word that differs always moves the lane.
class Digest {
 public:
  void word(std::uint64_t w) {
    first_ = mix(first_ ^ w, 0x9E3779B97F4A7C15ull);
    second_ = mix(second_ ^ std::rotl(w, 29), 0xC2B2AE3D27D4EB4Full);
  }
  void bytes(std::string_view text) {
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, text.data() + at, 8);
      word(w);
    }
    std::uint64_t last = 0;
    std::memcpy(&last, text.data() + at, text.size() - at);
    word(last ^ (static_cast<std::uint64_t>(text.size() - at) << 56));
  }
  StoredFormDigest finish(std::size_t length) {
    word(length);
    return {mix(first_, 0xFF51AFD7ED558CCDull), mix(second_, 0xC4CEB9FE1A85EC53ull), length};
  }

 private:
  static std::uint64_t mix(std::uint64_t x, std::uint64_t k) {
    x *= k;
    return x ^ (x >> 32);
  }
  std::uint64_t first_ = 0x243F6A8885A308D3ull;
  std::uint64_t second_ = 0x13198A2E03707344ull;
};

enum CellTag : std::uint64_t { whole_value = 1, zero_text = 2, stored_text = 3 };

// A row's payment cell as F2 stores it (plan_files.cpp make_plan_row_record).
std::string stored_cell(double floored) {
  std::string text = number_text(floored);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return left_justify(text, stored_cell_width);
}

void digest_payment(Digest& digest, double payment) {
  const double floored = floor_value(payment);
  if (floored == 0 || !std::isfinite(floored)) {
    digest.word(zero_text);  // number_text prints all of them " 0"
  } else if (floored > -1e5 && floored < 1e6) {
    digest.word(whole_value);
    digest.word(std::bit_cast<std::uint64_t>(floored));
  } else {
    digest.word(stored_text);
    digest.bytes(stored_cell(floored));
  }
}

void digest_row(Digest& digest, const PlanRow& row) {
  for (int f = 1; f <= row_text_fields; ++f) {
    const std::string& field = row.field(f);
    const auto width = static_cast<std::size_t>(row_field_width(f));
    if (field.size() == width) {
      digest.bytes(field);
    } else {
      digest.bytes(left_justify(field, width));
    }
  }
  for (int m = 1; m <= plan_months; ++m) digest_payment(digest, row.payments[m]);
}

}  // namespace

StoredFormDigest stored_form_digest(const Plan& plan) {
  Digest digest;
  digest.bytes(make_plan_header_record(plan));
  const int rows = plan.row_count() > 0 ? plan.row_count() : 0;
  for (int r = 1; r <= rows; ++r) digest_row(digest, plan.row(r));
  return digest.finish(plan_header_record_length + static_cast<std::size_t>(rows) * plan_row_record_length);
}

}  // namespace tallowmere
