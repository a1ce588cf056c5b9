// The C entry of the typesetter module tallowmere-pdf.so
// (print/typesetter_module.h): typeset_printed_text behind an interface that
// no exception crosses.
#include <exception>
#include <string>

#include "pdf/pdf_document.h"
#include "print/typesetter_module.h"

// Lets a host ask for the interface version and have text typeset through plain C calls. Both
// outcomes go through the same sink: PDF bytes with result 0, or the reason as text with result 1.
extern "C" int tallowmere_typesetter_version() { return tallowmere::typesetter_interface; }

extern "C" int tallowmere_typeset_printed_text(const char* text, std::size_t length, int a4, TallowmereByteSink sink,
                                               void* closure) {
  std::string reason;
  try {
    const std::string pdf = tallowmere::typeset_printed_text(
        std::string_view(text, length), a4 != 0 ? tallowmere::PaperSize::a4 : tallowmere::PaperSize::letter);
    // The bytes live in a local string, so the sink must use or copy them before returning.
    sink(closure, pdf.data(), pdf.size());
    return 0;
  } catch (const std::exception& error) {
    reason = error.what();
  } catch (...) {
    reason = "cannot make the PDF: the typesetter failed";
  }
  sink(closure, reason.data(), reason.size());
  return 1;
}
