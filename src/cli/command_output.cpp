// The command's standard output on its file descriptor, and the check that
// it was written whole.
#include "cli/command_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

namespace tallowmere {
namespace {

// Bytes written to the stream are gathered in a buffer and passed to write(2) in blocks, or at
// line ends on a terminal. Single characters and whole strings take the same path through put, and
// a flush goes straight to write_buffer. The first errno met is remembered, and the closing check
// flushes the stream and turns that errno into a message.
constexpr std::size_t default_block = 4096;

}  // namespace

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd) {
  by_line_ = ::isatty(fd) == 1;
  struct stat status {};
  block_ =
      ::fstat(fd, &status) == 0 && status.st_blksize > 0 ? static_cast<std::size_t>(status.st_blksize) : default_block;
  // put copies up to block_ bytes into the buffer, so the block may not be larger than it.
  block_ = std::min(block_, buffer_.size());
}

DescriptorOutput::~DescriptorOutput() { write_buffer(); }

bool DescriptorOutput::write_buffer() {
  std::size_t done = 0;
  bool written = true;
  // write may take only part of the bytes, so each turn goes on from where the last one stopped.
  while (done < used_) {
    const ssize_t result = ::write(fd_, buffer_.data() + done, used_ - done);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) {
      if (error_ == 0) error_ = result < 0 ? errno : EIO;
      written = false;
      break;
    }
    done += static_cast<std::size_t>(result);
  }
  used_ = 0;
  return written;
}

bool DescriptorOutput::put(const char* text, std::size_t count) {
  bool written = true;
  while (count > 0) {
    const std::size_t room = std::min(count, block_ - used_);
    std::memcpy(buffer_.data() + used_, text, room);
    used_ += room;
    const bool line_ended = by_line_ && std::memchr(text, '\n', room) != nullptr;
    text += room;
    count -= room;
    // write_buffer stands first so that it runs even after an earlier failure. In the other order
    // a full buffer would stay full, and the loop would find no room and never end.
    if (used_ == block_ || line_ended) written = write_buffer() && written;
  }
  return written;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
  const char byte = traits_type::to_char_type(c);
  return put(&byte, 1) ? c : traits_type::eof();
}

std::streamsize DescriptorOutput::xsputn(const char* text, std::streamsize count) {
  return put(text, static_cast<std::size_t>(count)) ? count : 0;
}

int DescriptorOutput::sync() { return write_buffer() ? 0 : -1; }

bool output_written(std::ostream& out, std::ostream& err, std::string_view what_stands) {
  out.flush();
  if (out.good()) return true;
  const auto* descriptor = dynamic_cast<const DescriptorOutput*>(out.rdbuf());
  const int reason = descriptor != nullptr && descriptor->error() != 0 ? descriptor->error() : EIO;
  err << "tallowmere: cannot write the output: " << std::strerror(reason) << what_stands << "\n";
  out.clear();
  return false;
}

}  // namespace tallowmere
