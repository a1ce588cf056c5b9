/*
 * Builds the error without throwing it; strerror turns the errno value into text.
 */
#include "platform/error.h"

#include <cstring>

namespace tallowmere {

SuiteError file_error(const std::string& action, const std::string& file, int error_number) {
  return SuiteError("cannot " + action + " " + file + ": " + std::strerror(error_number));
}

}  // namespace tallowmere
