// Casts: what a terminal receives for the game's frames, as an asciicast
// version 2 file (a JSON header line, then one [seconds, "o", text] line per
// frame, and a [seconds, "m", label] marker where a match starts and where a
// fighter is knocked out, for the players to jump to), which `asciinema play` and asciinema's web
// player show. A cast holds the game's frames alone, composed for one fixed terminal type at 80x25:
// no terminal queries, no answers, nothing of the environment but that type.
#pragma once

#include <string>
#include <vector>

#include "console/ports.h"
#include "console/text_screen.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_frame.h"

// The terminal type every cast is composed for: what asciinema's players emulate.
inline constexpr char kCastTerminalType[] = "xterm-256color";

// Reads kCastTerminalType's terminfo entry; TerminalError when it is missing.
TerminalProfile CastTerminalProfile();

// Text as a JSON string, quotes included. The text is taken as UTF-8.
std::string JsonString(const std::string& text);

// Turns frames into a cast's lines.
class CastComposer {
 public:
  CastComposer(TerminalProfile profile, std::string type);
  // The header line, with its line end.
  std::string Header() const;
  // The line for a frame shown at `at` (counted from the cast's start), with
  // its line end; the empty text when the frame shows nothing new.
  std::string Frame(const TextScreen& screen, Nanos at);
  // A marker's line at `at`, with its line end; `label` is UTF-8.
  static std::string Marker(const std::string& label, Nanos at);

 private:
  TerminalProfile profile_;
  std::string type_;
  TerminalPicture picture_;
  bool started_ = false;
};

// A cast file being written: each frame's line goes out with one write as
// the frame comes, so a game cut short keeps a cast of what was played.
class CastFile {
 public:
  // Writes the header. `fd` is open for writing and stays the caller's.
  CastFile(int fd, std::string path, TerminalProfile profile);
  // The frame's line, after the markers that wait for it, at its time.
  void Frame(const TextScreen& screen, Nanos at);
  // A marker for the next frame: it goes out at that frame's time.
  void Mark(std::string label) { marks_.push_back(std::move(label)); }

 private:
  void Send(const std::string& text);

  int fd_;
  std::string path_;
  CastComposer composer_;
  std::vector<std::string> marks_;
};

// Shows every frame on the front end and adds it to the cast, at the clock's
// time since the first frame.
class CastDisplay final : public Display {
 public:
  CastDisplay(Display& display, Clock& clock, CastFile& cast)
      : display_(display), clock_(clock), cast_(cast) {}
  void Present(const TextScreen& screen) override;

 private:
  Display& display_;
  Clock& clock_;
  CastFile& cast_;
  Nanos start_{-1};
};
