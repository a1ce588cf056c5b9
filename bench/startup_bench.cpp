// How long VELDOR takes from its start to the slot list on the demo case:
// the real program started on a pseudo-terminal (a new case, where the plan
// is made from the creditor file first, and a case that has its plan), and
// the same start inside the process on the scripted console, without the
// terminal.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/plan_editor.h"
#include "terminal/scripted_console.h"

namespace {

namespace fs = std::filesystem;
using namespace tallowmere;

const fs::path demo_folder = fs::path(__FILE__).parent_path().parent_path() / "demo";

fs::path veldor_program() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path() / "veldor";
}

fs::path fresh_case_copy() {
  std::string pattern = (fs::temp_directory_path() / "veldor-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  fs::copy(demo_folder, pattern, fs::copy_options::recursive);
  return pattern;
}

// Starts `program` (argument list `arguments`, its name first) in `folder`
// on a pseudo-terminal of 80x25 and returns the seconds until `marker` has
// been written, then ends it.
double seconds_to_marker(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& folder,
                         const std::string& marker) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return -1;
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::setenv("TERM", "xterm-256color", 1);
    ::unsetenv("TALLOWMERE_DRIVE_C");
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  std::string output;
  char buffer[4096];
  double seconds = -1;
  while (seconds < 0) {
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
    if (output.find(marker) != std::string::npos) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
  }
  // The measurement ends at the slot list. Esc would end the program only
  // after the escape delay and then start the menu program, a quarter of a
  // second per start that is not the start itself; SIGTERM ends it at once
  // (the terminal restored, nothing written, no menu program started).
  ::kill(child, SIGTERM);
  // Drain until the program has ended.
  while (::read(master, buffer, sizeof buffer) > 0) {
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(master);
  return seconds;
}

// Starts veldor in `folder` and returns the seconds to its slot list.
double seconds_to_slot_list(const fs::path& program, const fs::path& folder) {
  return seconds_to_marker(program, {"veldor"}, folder, "PLAN NUMBER 3");
}

void run_program_benchmark(benchmark::State& state, bool new_case) {
  const fs::path program = veldor_program();
  if (!fs::exists(program)) {
    state.SkipWithError("build the veldor target first");
    return;
  }
  fs::path folder = fresh_case_copy();
  if (!new_case) seconds_to_slot_list(program, folder);  // makes the plan once
  for (auto _ : state) {
    if (new_case) {
      fs::remove_all(folder);
      folder = fresh_case_copy();
    }
    const double seconds = seconds_to_slot_list(program, folder);
    if (seconds < 0) {
      state.SkipWithError("veldor did not show the slot list");
      break;
    }
    state.SetIterationTime(seconds);
  }
  fs::remove_all(folder);
}

void BM_StartToSlotList_NewCase(benchmark::State& state) { run_program_benchmark(state, true); }
void BM_StartToSlotList_ExistingPlan(benchmark::State& state) { run_program_benchmark(state, false); }
BENCHMARK(BM_StartToSlotList_NewCase)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToSlotList_ExistingPlan)->UseManualTime()->Unit(benchmark::kMillisecond);

// veldor's start to the slot list (the case has its plan) against vim
// without any settings opening a file of 2,000 lines, until it shows the
// file's line count, on the same pseudo-terminal, the two in turn at each
// iteration so both see the machine alike; the counters give each one's
// mean and veldor's time over vim's.
void BM_StartToSlotList_AgainstVim(benchmark::State& state) {
  const fs::path program = veldor_program();
  const fs::path vim = "/usr/bin/vim";
  if (!fs::exists(program) || !fs::exists(vim)) {
    state.SkipWithError("needs the veldor target and /usr/bin/vim");
    return;
  }
  const fs::path folder = fresh_case_copy();
  seconds_to_slot_list(program, folder);  // makes the plan once
  {
    std::ofstream lines(folder / "lines.txt");
    for (int line = 1; line <= 2000; ++line) lines << "line " << line << " of the file opened for the comparison\n";
  }
  double veldor_seconds = 0;
  double vim_seconds = 0;
  for (auto _ : state) {
    const double veldor = seconds_to_slot_list(program, folder);
    const double other = seconds_to_marker(vim, {"vim", "-u", "NONE", "lines.txt"}, folder, "\"lines.txt\" 2000");
    if (veldor < 0 || other < 0) {
      state.SkipWithError("veldor or vim did not show what was waited for");
      break;
    }
    veldor_seconds += veldor;
    vim_seconds += other;
    state.SetIterationTime(veldor);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["veldor_ms"] = 1000 * veldor_seconds / runs;
  state.counters["vim_ms"] = 1000 * vim_seconds / runs;
  state.counters["veldor_over_vim"] = vim_seconds > 0 ? veldor_seconds / vim_seconds : 0;
  fs::remove_all(folder);
}
BENCHMARK(BM_StartToSlotList_AgainstVim)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The editor's own start on the scripted console: the plan directory check,
// the import when the case has no plan yet, and the slot list; Esc there.
void run_in_process(benchmark::State& state, bool new_case) {
  fs::path folder = fresh_case_copy();
  DriveMap drives(folder);
  drives.map('C', folder);
  for (auto _ : state) {
    if (new_case) {
      state.PauseTiming();
      for (const char* name : {"DEMO.PLD", "DEMO.PLO", "DEMO.PL1"}) fs::remove(folder / name);
      state.ResumeTiming();
    }
    ScriptedConsole console;
    console.push(DosKey::character(27));
    run_plan_editor(console, Case("DEMO", "C:\\DEMO", drives));
    benchmark::DoNotOptimize(console.cell(23, 2));
  }
  fs::remove_all(folder);
}

void BM_EditorStart_NewCase(benchmark::State& state) { run_in_process(state, true); }
void BM_EditorStart_ExistingPlan(benchmark::State& state) { run_in_process(state, false); }
BENCHMARK(BM_EditorStart_NewCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorStart_ExistingPlan)->Unit(benchmark::kMicrosecond);

}  // namespace
