// The fighter data file on the machine's file system, read with bounds.
#pragma once

#include "console/ports.h"

class DiskDataFiles final : public DataFileSource {
 public:
  DataFileRead Read(const std::string& path) override;
};
