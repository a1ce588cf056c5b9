// Fuzz target: SETUP.DAT, whatever the suite (or a damaged disk) left in
// it. Reading it, building the case path and the case, and finding the
// case's files on the host either works or ends in a SuiteError, never a
// crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cases/case.h"
#include "cases/setup.h"
#include "editor/veldor_start.h"
#include "files/paths.h"
#include "fuzz_support.h"
#include "platform/error.h"

using namespace tallowmere;
using namespace tallowmere::fuzzing;

namespace {

void prepare_folder() {
  static const bool prepared = [] {
    std::filesystem::create_directories(scratch_folder() / "Cases");
    put_file("Cases/Smith.PLD", "1  ");
    put_file("SMITH.INC", "");
    return true;
  }();
  (void)prepared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  prepare_folder();
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const SetupRecord record = SetupRecord::from_bytes(bytes);
  if (record.to_bytes().size() != static_cast<std::size_t>(setup_record_length)) std::abort();
  if (SetupRecord::from_bytes(record.to_bytes()).to_bytes() != record.to_bytes()) std::abort();

  put_file("SETUP.DAT", bytes);
  try {
    const SetupRecord setup = read_setup_file(scratch_folder());
    const DriveMap drives = scratch_drives();
    const Case kase = case_at(case_path(setup), drives);
    for (CaseFile file : {CaseFile::creditors, CaseFile::plan_data, CaseFile::plan_directory, CaseFile::plan_headers,
                          CaseFile::plan_slot_1, CaseFile::income})
      (void)kase.file(file);
    (void)current_case(setup, drives);
  } catch (const SuiteError&) {
  }
  return 0;
}
