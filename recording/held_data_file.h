// The fighter file held in memory: what a recording carries, and what a
// recorded session plays with, so that its fighters cannot change under it.
#pragma once

#include <string>
#include <utility>

#include "console/ports.h"

class HeldDataFile final : public DataFileSource {
 public:
  explicit HeldDataFile(std::string bytes) : bytes_(std::move(bytes)) {}
  // The held text, whatever the path: a session reads only its fighter file.
  DataFileRead Read(const std::string&) override {
    DataFileRead read;
    read.bytes = bytes_;
    return read;
  }

 private:
  std::string bytes_;
};
