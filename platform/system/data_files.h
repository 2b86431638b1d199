// The fighter data file, and any other file the game reads (the window's
// font), on the machine's file system, read with bounds.
#pragma once

#include <cstddef>
#include <string>

#include "console/ports.h"

class DiskDataFiles final : public DataFileSource {
 public:
  DataFileRead Read(const std::string& path) override;
};

// Reads the file at `path` as DataFileSource::Read does (opened without
// blocking, a regular file only, closed again), taking at most `limit` bytes:
// a larger file is kTooLarge.
DataFileRead ReadBoundedFile(const std::string& path, std::size_t limit);
