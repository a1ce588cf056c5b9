// Costs of the shared rules and the file layer: number print forms and
// pictures (called for every cell drawn), reading a plan file record by
// record, and one atomic replacement of a plan file (fsync included).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "files/record_file.h"
#include "files/save_journal.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

constexpr std::size_t plan_row_length = 833;
constexpr std::size_t plan_rows = 300;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallowmere-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_number_text_double(benchmark::State& state) {
  double value = 1234567.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(number_text(value));
    value += 0.25;
  }
}
BENCHMARK(BM_number_text_double);

void BM_number_text_float(benchmark::State& state) {
  float value = 1234.5f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(number_text(value));
    value += 0.25f;
  }
}
BENCHMARK(BM_number_text_float);

void BM_format_picture_cell(benchmark::State& state) {
  double cents = 12345.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format_picture(cents / 100, " ####.##"));
    cents += 1;
  }
}
BENCHMARK(BM_format_picture_cell);

void BM_read_plan_rows_one_by_one(benchmark::State& state) {
  BenchFolder folder;
  const RecordFile file(folder.path() / "SMITH.PL1", plan_row_length);
  file.write_all(std::vector<std::string>(plan_rows, std::string(plan_row_length, 'x')));
  for (auto _ : state) {
    for (std::size_t n = 1; n <= plan_rows; ++n) benchmark::DoNotOptimize(file.read(n));
  }
}
BENCHMARK(BM_read_plan_rows_one_by_one)->Unit(benchmark::kMillisecond);

void BM_replace_plan_file(benchmark::State& state) {
  BenchFolder folder;
  const std::string content(plan_rows * plan_row_length, 'x');
  for (auto _ : state) replace_file(folder.path() / "SMITH.PL1", content);
}
BENCHMARK(BM_replace_plan_file)->Unit(benchmark::kMillisecond);

// A slot save: the creditor file, the header file and the plan directory
// replaced whole through their journal (links, four replacements, removals).
void BM_save_slot_whole(benchmark::State& state) {
  BenchFolder folder;
  const std::filesystem::path rows = folder.path() / "SMITH.PL1";
  const std::filesystem::path header = folder.path() / "SMITH.PLO";
  const std::filesystem::path flags = folder.path() / "SMITH.PLD";
  std::string content(plan_rows * plan_row_length, 'x');
  std::string header_content(3 * 2319, ' ');
  replace_file(rows, content);
  replace_file(header, header_content);
  char mark = 'a';
  for (auto _ : state) {
    content[0] = header_content[0] = mark;
    mark = mark == 'z' ? 'a' : static_cast<char>(mark + 1);
    replace_files_whole(folder.path() / "SMITH.JNL",
                        {{rows, content}, {header, header_content}, {flags, std::string(1, mark) + "  "}});
  }
}
BENCHMARK(BM_save_slot_whole)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
