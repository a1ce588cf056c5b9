// The standard output of the tallowmere command: written to its file
// descriptor through a buffer of our own, which keeps the reason of the
// first write that failed, so that a full disk or a closed pipe is told to
// the user instead of passing for success.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <streambuf>
#include <string_view>

namespace tallowmere {

class DescriptorOutput : public std::streambuf {
 public:
  // Writes to `fd`: line by line on a terminal, else in blocks of the
  // size the file system prefers (as the C library buffers stdout).
  explicit DescriptorOutput(int fd);
  ~DescriptorOutput() override;
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // The errno of the first write that failed; 0 when none has.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  // Keeps bytes, writing the buffer when it is full and, on a terminal, at
  // the end of a line; false when a write failed.
  bool put(const char* text, std::size_t count);
  // Writes the buffered bytes; false when a write failed (the bytes are
  // then dropped: what follows them would be out of order anyway).
  bool write_buffer();

  int fd_;
  int error_ = 0;
  bool by_line_ = false;
  std::size_t block_ = 0;
  std::size_t used_ = 0;
  std::array<char, 65536> buffer_{};
};

// Flushes `out` and tells whether everything written to it went out. When
// not, says so on `err` ("tallowmere: cannot write the output: No space left
// on device", then `what_stands` when given) and clears the stream's state,
// so that the failure is told once.
bool output_written(std::ostream& out, std::ostream& err, std::string_view what_stands = {});

}  // namespace tallowmere
