// The fault seam of the file layer: counts write, fsync and rename
// operations and fails the chosen one with the chosen errno.
#include "platform/fault_injection.h"

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace tallowmere {

namespace {

struct FaultState {
  FileFault fault;
  int matching_seen = 0;
  int operations_seen = 0;
};

// The seam's one piece of state: set only by tests or, once at start, from
// TALLOWMERE_FAULT.
FaultState& fault_state() {
  static FaultState state;
  return state;
}

struct ErrnoName {
  std::string_view name;
  int value;
};

constexpr ErrnoName signal_names[] = {
    {"SIGKILL", SIGKILL}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP},   {"SIGINT", SIGINT},
    {"SIGQUIT", SIGQUIT}, {"SIGUSR1", SIGUSR1}, {"SIGALRM", SIGALRM}, {"SIGPIPE", SIGPIPE},
};

constexpr ErrnoName errno_names[] = {
    {"ENOSPC", ENOSPC}, {"EIO", EIO},       {"EDQUOT", EDQUOT}, {"EACCES", EACCES}, {"EPERM", EPERM},
    {"EROFS", EROFS},   {"ENOENT", ENOENT}, {"EXDEV", EXDEV},   {"EINTR", EINTR},   {"EFBIG", EFBIG},
};

bool parse_int(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void set_file_fault(const FileFault& fault) { fault_state() = FaultState{fault, 0, 0}; }

void clear_file_fault() { fault_state() = FaultState{}; }

// "op:k:ERRNO", op one of write, fsync, rename, link, remove, any; k the
// 1-based count of matching operations, "k+" to fail that one and every
// later one; ERRNO a name such as ENOSPC or a number, or a signal name such
// as SIGKILL (the signal is raised there). Anything else is ignored.
void load_file_fault_from_environment() {
  const char* setting = std::getenv("TALLOWMERE_FAULT");
  if (setting == nullptr) return;
  const std::string_view text(setting);
  const auto first_colon = text.find(':');
  const auto second_colon = first_colon == std::string_view::npos ? first_colon : text.find(':', first_colon + 1);
  if (second_colon == std::string_view::npos) return;
  const std::string_view op_text = text.substr(0, first_colon);
  std::string_view at_text = text.substr(first_colon + 1, second_colon - first_colon - 1);
  const std::string_view errno_text = text.substr(second_colon + 1);

  FileFault fault;
  if (op_text == "write") {
    fault.op = FileOp::write;
  } else if (op_text == "fsync") {
    fault.op = FileOp::fsync;
  } else if (op_text == "rename") {
    fault.op = FileOp::rename;
  } else if (op_text == "link") {
    fault.op = FileOp::link;
  } else if (op_text == "remove") {
    fault.op = FileOp::remove;
  } else if (op_text == "any") {
    fault.op = FileOp::any;
  } else {
    return;
  }
  if (!at_text.empty() && at_text.back() == '+') {
    fault.repeat = true;
    at_text.remove_suffix(1);
  }
  if (!parse_int(at_text, fault.at) || fault.at < 1) return;
  fault.error_number = 0;
  for (const auto& entry : signal_names) {
    if (entry.name == errno_text) fault.signal_number = entry.value;
  }
  if (fault.signal_number != 0) {
    set_file_fault(fault);
    return;
  }
  for (const auto& entry : errno_names) {
    if (entry.name == errno_text) fault.error_number = entry.value;
  }
  if (fault.error_number == 0 && (!parse_int(errno_text, fault.error_number) || fault.error_number <= 0)) return;
  set_file_fault(fault);
}

int injected_file_fault(FileOp op) {
  FaultState& state = fault_state();
  ++state.operations_seen;
  if (state.fault.at <= 0) return 0;
  if (state.fault.op != FileOp::any && state.fault.op != op) return 0;
  ++state.matching_seen;
  const bool hit = state.fault.repeat ? state.matching_seen >= state.fault.at : state.matching_seen == state.fault.at;
  if (hit && state.fault.signal_number != 0) {
    ::raise(state.fault.signal_number);
    return 0;
  }
  return hit ? state.fault.error_number : 0;
}

int file_operations_seen() { return fault_state().operations_seen; }

}  // namespace tallowmere
