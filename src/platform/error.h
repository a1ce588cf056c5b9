// The one error type of the suite: a message for the user that names the
// file (or device) and the system's reason.
#pragma once

#include <stdexcept>
#include <string>

namespace tallowmere {

class SuiteError : public std::runtime_error {
 public:
  explicit SuiteError(const std::string& message) : std::runtime_error(message) {}
};

// "cannot write /srv/cases/SMITH.PLD: No space left on device"
[[nodiscard]] SuiteError file_error(const std::string& action, const std::string& file, int error_number);

}  // namespace tallowmere
