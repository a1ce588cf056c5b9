// Where printouts and PDF documents land: exactly the name given (another
// spelling beside it stays as it was), replaced atomically, through a link;
// a device or a FIFO as the printer is still written in place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "pdf/pdf_document.h"
#include "platform/error.h"
#include "platform/fault_injection.h"
#include "print/printer.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::ScratchFolder;

const std::string printout = "SYNOPSIS\r\nLINE TWO\r\n\f";

PrintDestination file_destination(const std::filesystem::path& path) { return {false, path.string()}; }

TEST(OutputDestinations, APrinterFileOrAPdfIsWrittenExactlyAsNamed) {
  ScratchFolder folder;
  folder.put("Printout.TXT", "another user's printout");
  folder.put("Report.PDF", "another report");
  EXPECT_EQ(send_to_printer(printout, file_destination(folder / "printout.txt")),
            "PRINTED TO " + (folder / "printout.txt").string());
  write_pdf_file(folder / "report.pdf", "%PDF-new");
  EXPECT_EQ(folder.get("Printout.TXT"), "another user's printout");
  EXPECT_EQ(folder.get("printout.txt"), printout);
  EXPECT_EQ(folder.get("Report.PDF"), "another report");
  EXPECT_EQ(folder.get("report.pdf"), "%PDF-new");
  // A ".pdf" printer file gets the typeset pages, beside its other spelling too.
  send_to_printer(printout, file_destination(folder / "printed.pdf"));
  EXPECT_TRUE(folder.get("printed.pdf")->starts_with("%PDF-"));
  EXPECT_EQ(folder.listing(), "Printout.TXT Report.PDF printed.pdf printout.txt report.pdf");
}

TEST(OutputDestinations, APrinterFileIsReplacedAtomicallyThroughALink) {
  ScratchFolder folder;
  folder.put("spool/printout.txt", "the last printout, kept when this one fails");
  std::filesystem::create_symlink(folder / "spool/printout.txt", folder / "LPT1.PRN");
  set_file_fault({FileOp::fsync, 1, EIO, false});
  try {
    send_to_printer(printout, file_destination(folder / "LPT1.PRN"));
    ADD_FAILURE() << "no error";
  } catch (const SuiteError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot print to " + (folder / "spool/printout.txt").string() + ": Input/output error");
  }
  clear_file_fault();
  EXPECT_EQ(folder.get("spool/printout.txt"), "the last printout, kept when this one fails");
  EXPECT_EQ(folder.listing(), "LPT1.PRN spool");
  send_to_printer(printout, file_destination(folder / "LPT1.PRN"));
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(folder / "LPT1.PRN")));
  EXPECT_EQ(folder.get("spool/printout.txt"), printout);
}

TEST(OutputDestinations, ADeviceOrAFifoIsWrittenInPlace) {
  ScratchFolder folder;
  EXPECT_EQ(send_to_printer(printout, file_destination("/dev/null")), "PRINTED TO /dev/null");
  struct stat status {};
  ASSERT_EQ(::stat("/dev/null", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));

  // A FIFO with a reader (a spooler's pipe): the text goes into it, and it
  // stays a FIFO. The reader is open first, so the writer does not wait.
  const std::filesystem::path fifo = folder / "printer.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::filesystem::create_symlink(fifo, folder / "LPT1");
  EXPECT_EQ(send_to_printer(printout, file_destination(folder / "LPT1")), "PRINTED TO " + (folder / "LPT1").string());
  std::string received(printout.size() + 10, '\0');
  const ssize_t got = ::read(reader, received.data(), received.size());
  ::close(reader);
  ASSERT_GE(got, 0);
  received.resize(static_cast<std::size_t>(got));
  EXPECT_EQ(received, printout);
  ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  EXPECT_EQ(folder.listing(), "LPT1 printer.fifo");
}

}  // namespace
}  // namespace tallowmere
