// Test fixtures for the case files: a fresh case folder standing for drive
// C (TALLOWMERE_DRIVE_C points at it while the test runs), the case
// C:\SMITH in it, and helpers to build creditor files record by record.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "casefiles/creditor_record.h"

namespace tallowmere::testing {

class CaseFolder {
 public:
  CaseFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "casefiles-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    if (const char* old = std::getenv("TALLOWMERE_DRIVE_C")) old_drive_ = old;
    ::setenv("TALLOWMERE_DRIVE_C", root_.c_str(), 1);
  }
  CaseFolder(const CaseFolder&) = delete;
  CaseFolder& operator=(const CaseFolder&) = delete;
  ~CaseFolder() {
    if (old_drive_) {
      ::setenv("TALLOWMERE_DRIVE_C", old_drive_->c_str(), 1);
    } else {
      ::unsetenv("TALLOWMERE_DRIVE_C");
    }
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }

  const std::string case_path = "C:\\SMITH";
  const std::filesystem::path& root() const { return root_; }

  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream out(root_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::optional<std::string> get(const std::string& name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The folder's entries, sorted, joined by blanks.
  std::string listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
  }

 private:
  std::filesystem::path root_;
  std::optional<std::string> old_drive_;
};

// Changes into a folder for the life of the guard.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;
  ~CurrentFolder() {
    std::error_code error;
    std::filesystem::current_path(old_, error);
  }

 private:
  std::filesystem::path old_;
};

// A creditor with a name, a claim and a value of security; marks are set by
// the caller ("X").
inline CaseCreditorRecord creditor(const std::string& name, const std::string& claim = "1000",
                                   const std::string& security_value = "0") {
  CaseCreditorRecord record;
  record.name = name;
  record.claim = claim;
  record.security_value = security_value;
  record.contingency = "N";
  return record;
}

// A creditor file: record 1 (case data, not read), record 2 the attorney,
// record 3 (not read), then the creditors.
inline std::string creditor_file(const CaseCreditorRecord& attorney, const std::vector<CaseCreditorRecord>& creditors) {
  CaseCreditorRecord first;
  first.name = "DEBTOR RECORD";
  CaseCreditorRecord third;
  third.name = "SPOUSE RECORD";
  std::string text = make_creditor_record(first) + make_creditor_record(attorney) + make_creditor_record(third);
  for (const auto& record : creditors) text += make_creditor_record(record);
  return text;
}

}  // namespace tallowmere::testing
