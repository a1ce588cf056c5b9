// The PDF typesetter as a module loaded when it is first needed: a ".pdf"
// print destination typesets the printer's text through the small shared
// module tallowmere-pdf.so (built from pdf/), so a program that prints
// loads cairo and fontconfig only when it prints to PDF, never at start.
// This header is the module's interface, a C one, used by both sides.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "print/printed_text.h"

extern "C" {
// Receives bytes: the finished PDF, or the reason it could not be made.
typedef void (*TallowmereByteSink)(void* closure, const char* data, std::size_t length);
// The module's entry: typesets `length` bytes of printer text on Letter
// (a4 == 0) or A4 paper. 0: `sink` got the PDF; otherwise it got the reason.
typedef int (*TallowmereTypesetFunction)(const char* text, std::size_t length, int a4, TallowmereByteSink sink,
                                         void* closure);
// The interface version the module was built with (typesetter_interface).
typedef int (*TallowmereTypesetterVersion)();
}

namespace tallowmere {

inline constexpr const char* typesetter_module_file = "tallowmere-pdf.so";
inline constexpr const char* typesetter_entry_name = "tallowmere_typeset_printed_text";
inline constexpr const char* typesetter_version_name = "tallowmere_typesetter_version";
inline constexpr int typesetter_interface = 1;

// The printer text typeset as PDF pages by the module (the same bytes as
// pdf/pdf_document.h typeset_printed_text). The module is looked for by its
// full path: beside the running program, in the library folder of the
// installation the program stands in (../lib/tallowmere), in the one it was
// built for, then in the build tree; once loaded it stays. A SuiteError when it cannot
// be found or loaded, or when it cannot make the pages (its reason).
std::string typeset_with_module(std::string_view text, PaperSize paper);

// Where the module is looked for, in order.
std::vector<std::string> typesetter_module_places();

}  // namespace tallowmere
