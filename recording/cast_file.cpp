/*
 * Turns frames into asciicast lines and writes each as it comes. CastDisplay shows a frame, times
 * it and passes it to CastFile, which sends the waiting markers and then the line from
 * CastComposer. The composer keeps the picture drawn so far and emits only what changes it, so one
 * composer must see a cast's frames in order.
 */
#include "recording/cast_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "recording/whole_write.h"

TerminalProfile CastTerminalProfile() {
  return ReadOtherTerminalProfile(kCastTerminalType, GlyphSet::kUnicode);
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

namespace {
// Negative times count as zero; 1.5 seconds gives "1.500000".
std::string CastSeconds(Nanos at) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.6f",
                std::chrono::duration<double>(std::max(at, Nanos{0})).count());
  return seconds;
}
}  // namespace

CastComposer::CastComposer(TerminalProfile profile, std::string type)
    : profile_(std::move(profile)), type_(std::move(type)) {}

std::string CastComposer::Header() const {
  return "{\"version\": 2, \"width\": " + std::to_string(kScreenColumns) +
         ", \"height\": " + std::to_string(kScreenRows) +
         ", \"env\": {\"TERM\": " + JsonString(type_) + "}}\n";
}

std::string CastComposer::Frame(const TextScreen& screen, Nanos at) {
  std::string bytes;
  if (!started_) {
    // The first frame starts on a cleared screen, the cursor hidden, as the
    // game's terminal does.
    started_ = true;
    bytes = profile_.sequences.clear + profile_.sequences.enableLineDrawing +
            profile_.sequences.hideCursor;
  }
  bytes += ComposeFrame(picture_, screen, profile_.caps);
  if (bytes.empty()) return {};
  return std::string("[") + CastSeconds(at) + ", \"o\", " + JsonString(bytes) + "]\n";
}

std::string CastComposer::Marker(const std::string& label, Nanos at) {
  return std::string("[") + CastSeconds(at) + ", \"m\", " + JsonString(label) + "]\n";
}

CastFile::CastFile(int fd, std::string path, TerminalProfile profile)
    : fd_(fd), path_(std::move(path)), composer_(std::move(profile), kCastTerminalType) {
  // The header must be the file's first line; a failed write throws from the constructor.
  Send(composer_.Header());
}

void CastFile::Frame(const TextScreen& screen, Nanos at) {
  std::string line;
  for (const std::string& label : marks_) line += CastComposer::Marker(label, at);
  marks_.clear();
  line += composer_.Frame(screen, at);
  // Waiting markers go out even when the frame itself adds no line.
  if (!line.empty()) Send(line);
}

void CastFile::Send(const std::string& text) {
  if (const int error = WriteWhole(fd_, text); error != 0)
    throw std::runtime_error("cannot write the cast " + path_ + ": " + std::strerror(error));
}

void CastDisplay::Present(const TextScreen& screen) {
  display_.Present(screen);
  const Nanos now = clock_.Now();
  // A negative start means no frame yet. With frames at 5 s and 5.04 s on the clock, the cast has
  // them at 0 and 0.04.
  if (start_.count() < 0) start_ = now;
  cast_.Frame(screen, now - start_);
}
