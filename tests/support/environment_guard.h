// A guard that sets (or unsets) one environment variable for its lifetime
// and puts the old value back. Uses nothing of the programs.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

namespace tallowmere::testing {

class EnvironmentGuard {
 public:
  // Sets the variable to the value, or with nullopt unsets it.
  EnvironmentGuard(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = ::getenv(name_.c_str())) previous_ = old;
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;
  ~EnvironmentGuard() {
    if (previous_) {
      ::setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace tallowmere::testing
