#include "platform/system/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <mutex>

namespace {

// The folder the program was started from (its links followed), with a
// trailing slash; empty where the system does not say.
std::string ProgramFolder() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return "";
  std::string folder(path.data(), static_cast<std::size_t>(length));
  folder.erase(folder.rfind('/') + 1);
  return folder;
}

bool IsFile(const std::string& path) {
  return access(path.c_str(), R_OK) == 0;
}

#ifdef BRAWL_MODULES_PACKAGE
// A terminal install may leave the modules out: name the package that has them.
constexpr const char* kWhereModulesCome = "; install the package " BRAWL_MODULES_PACKAGE;
#else
constexpr const char* kWhereModulesCome = "";
#endif

// Where an installed program's modules are: the install's lib/brawlomatic,
// reached from the program's own folder, said without its "..": the folder
// comes with its links followed, so dropping "dir/.." names the same place.
std::string InstalledModuleFolder() {
  const std::filesystem::path folder = ProgramFolder() + BRAWL_MODULE_FOLDER_FROM_PROGRAM + "/";
  return folder.lexically_normal().string();
}

}  // namespace

void* ModuleEntry(const std::string& fileName, const char* symbol, std::string& error) {
  // dlerror's text is kept per thread, but a module is opened once: one at a time.
  static std::mutex opening;
  const std::lock_guard lock(opening);
  std::string path = InstalledModuleFolder() + fileName;
  if (!IsFile(path)) {
    // A build tree: the modules are built beside the program.
    const std::string beside = ProgramFolder() + fileName;
    if (IsFile(beside)) path = beside;
  }
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = dlerror();
    error = IsFile(path) ? std::string(why != nullptr ? why : "cannot load " + path)
                         : "no " + fileName + " in " + InstalledModuleFolder() + kWhereModulesCome;
    return nullptr;
  }
  void* entry = dlsym(module, symbol);
  if (entry == nullptr) error = path + " has no " + symbol;
  return entry;
}
