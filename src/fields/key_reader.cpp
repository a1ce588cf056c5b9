#include "fields/key_reader.h"

#include <array>
#include <utility>

namespace tallowmere {
namespace {

constexpr std::array<std::pair<DosKey, int>, 22> command_keys{{
    {DosKey::scan(scan::up), key::up},          {DosKey::scan(scan::down), key::down},
    {DosKey::character(chr::enter), key::down}, {DosKey::scan(scan::left), key::left},
    {DosKey::scan(scan::right), key::right},    {DosKey::character(chr::tab), key::tab},
    {DosKey::scan(scan::pgup), key::pgup},      {DosKey::scan(scan::pgdn), key::pgdn},
    {DosKey::character(chr::esc), key::esc},    {DosKey::scan(scan::f1), key::f1},
    {DosKey::scan(scan::f2), key::f2},          {DosKey::scan(scan::f3), key::f3},
    {DosKey::scan(scan::f4), key::f4},          {DosKey::scan(scan::f5), key::f5},
    {DosKey::scan(scan::f6), key::f6},          {DosKey::scan(scan::f7), key::f7},
    {DosKey::scan(scan::f8), key::f8},          {DosKey::scan(scan::f9), key::f9},
    {DosKey::scan(scan::f10), key::f10},        {DosKey::scan(scan::del), key::del},
    {DosKey::scan(scan::ins), key::ins},        {DosKey::character(chr::ctrl_p), key::ctrl_p},
}};

}  // namespace

std::optional<int> command_key_code(const DosKey& pressed) {
  for (const auto& [k, code] : command_keys) {
    if (k == pressed) return code;
  }
  return std::nullopt;
}

int read_command_key(Console& console) {
  for (;;) {
    if (const auto code = command_key_code(console.wait_key())) return *code;
  }
}

}  // namespace tallowmere
