/*
 * Finds functions by name in modules loaded at run time and makes the sound and the window through
 * them; a sound that cannot be loaded leaves the game silent, a window that cannot be loaded
 * throws.
 */
#include "app/front_end_modules.h"

#include <cstdio>
#include <string>

#include "platform/audio/sound_module.h"
#include "platform/system/module_loader.h"

namespace {
template <typename Entry>
Entry Find(const char* moduleFile, const char* name, std::string& error) {
  return reinterpret_cast<Entry>(ModuleEntry(moduleFile, name, error));
}
}  // namespace

std::unique_ptr<AudioSink> LoadSound(const char* moduleFile) {
  std::string error;
  const auto open = Find<OpenSoundEntry>(moduleFile, kSoundModuleEntry, error);
  if (open == nullptr) {
    std::fprintf(stderr, "brawlomatic: playing without sound: %s\n", error.c_str());
    return nullptr;
  }
  return std::unique_ptr<AudioSink>(open());
}

LoadedWindow::LoadedWindow(const WindowSettings& settings) {
  std::string error;
  const auto open = Find<OpenWindowEntry>(kWindowModuleFile, kOpenWindowEntry, error);
  // Each lookup runs only if the one before succeeded, so error keeps the first failure and a
  // non-null whenDisplayGone_ means all four were found.
  if (open != nullptr)
    holdLastFrame_ = Find<WindowEntry>(kWindowModuleFile, kHoldLastFrameEntry, error);
  if (holdLastFrame_ != nullptr)
    close_ = Find<WindowEntry>(kWindowModuleFile, kCloseWindowEntry, error);
  if (close_ != nullptr)
    whenDisplayGone_ = Find<WhenDisplayGoneEntry>(kWindowModuleFile, kWhenDisplayGoneEntry, error);
  if (whenDisplayGone_ == nullptr) throw WindowError("cannot load the window: " + error);
  window_ = open(&settings);
}

LoadedWindow::~LoadedWindow() {
  // A constructor that threw never leads here, so close_ is set.
  close_(window_);
}
