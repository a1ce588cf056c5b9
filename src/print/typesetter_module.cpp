// Finds and loads the PDF typesetter module by its full path only (never
// through the loader's search path, so no library of the case folder or of
// the current directory is taken for it) and calls its C entry.
#include "print/typesetter_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/error.h"

namespace tallowmere {
namespace {

// The folder of the running program, from /proc/self/exe ("" when unknown).
std::string program_folder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path().string();
}

void append_bytes(void* closure, const char* data, std::size_t length) {
  static_cast<std::string*>(closure)->append(data, length);
}

// The module's handle; nullptr when none of the places holds one that
// loads, with the loader's last reason in `reason`.
void* load_module(std::string& reason) {
  for (const std::string& place : typesetter_module_places()) {
    if (::access(place.c_str(), R_OK) != 0) continue;
    if (void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    const char* said = ::dlerror();
    reason = said != nullptr ? said : place;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> typesetter_module_places() {
  std::vector<std::string> places;
  const std::string beside = program_folder();
  if (!beside.empty()) places.push_back(beside + "/" + typesetter_module_file);
#ifdef TALLOWMERE_MODULE_RELATIVE_DIR
  // An installation moved whole: bin/veldor beside lib/tallowmere/.
  if (!beside.empty())
    places.push_back(beside + "/../" + TALLOWMERE_MODULE_RELATIVE_DIR + "/" + typesetter_module_file);
#endif
#ifdef TALLOWMERE_MODULE_DIR
  places.push_back(std::string(TALLOWMERE_MODULE_DIR) + "/" + typesetter_module_file);
#endif
#ifdef TALLOWMERE_BUILD_MODULE_DIR
  places.push_back(std::string(TALLOWMERE_BUILD_MODULE_DIR) + "/" + typesetter_module_file);
#endif
  return places;
}

std::string typeset_with_module(std::string_view text, PaperSize paper) {
  const std::string failure = "cannot make the PDF: ";
  std::string reason = std::string("the PDF typesetter ") + typesetter_module_file + " is not installed";
  void* handle = load_module(reason);
  if (handle == nullptr) throw SuiteError(failure + reason);
  // The module stays loaded: cairo and fontconfig are not made to unload.
  const auto version = reinterpret_cast<TallowmereTypesetterVersion>(::dlsym(handle, typesetter_version_name));
  const auto typeset = reinterpret_cast<TallowmereTypesetFunction>(::dlsym(handle, typesetter_entry_name));
  if (version == nullptr || typeset == nullptr || version() != typesetter_interface) {
    throw SuiteError(failure + "the PDF typesetter " + typesetter_module_file + " is not this version's");
  }
  std::string bytes;
  if (typeset(text.data(), text.size(), paper == PaperSize::a4 ? 1 : 0, append_bytes, &bytes) != 0) {
    throw SuiteError(bytes);
  }
  return bytes;
}

}  // namespace tallowmere
