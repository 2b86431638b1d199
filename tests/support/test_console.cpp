/*
 * Plays every outside part of one Console, so game code runs without real time passing. Frames,
 * waits, notes, draws and reseeds go through Record into one ordered list, which the query methods
 * walk afterwards; key and file reads leave no event.
 */
#include "support/test_console.h"

#include <cmath>
#include <type_traits>

TestConsole::TestConsole() : con(*this, *this, *this, *this, *this, *this) {}

void TestConsole::Record(TestEvent event) {
  if (record) events.push_back(std::move(event));
}

DataFileRead TestConsole::Read(const std::string& path) {
  const auto held = dataFiles.find(path);
  if (held == dataFiles.end()) return disk_.Read(path);
  DataFileRead read;
  read.bytes = held->second;
  return read;
}

void TestConsole::DrawsPercent(std::initializer_list<int> values) {
  // The middle of the value's hundredth, so INT(r x 100) is exactly the value.
  for (const int v : values) draws.push_back((static_cast<float>(v) + 0.5f) / 100.0f);
}

void TestConsole::Present(const TextScreen& screen) {
  Record(FrameEvent{screen});
}

std::optional<KeyCode> TestConsole::TakeKey(Nanos) {
  if (keys.empty()) throw KeysRanOut();
  KeyCode key = keys.front();
  keys.pop_front();
  // An empty entry is used up by this one poll, and the clock does not move for it.
  if (key.empty()) return std::nullopt;
  return key;
}

KeyCode TestConsole::WaitKey() {
  while (!keys.empty() && keys.front().empty()) keys.pop_front();
  if (keys.empty()) throw KeysRanOut();
  KeyCode key = keys.front();
  keys.pop_front();
  return key;
}

void TestConsole::SleepUntil(Nanos deadline) {
  const Nanos span = deadline - now;
  ++waits;
  // The tick count drops any part of a tick, while span keeps the exact length.
  Record(WaitEvent{static_cast<long>(span / kDelayTick), span});
  now = deadline;
}

void TestConsole::Play(const Note& note) {
  Record(NoteEvent{note});
}

float TestConsole::Next() {
  float value;
  if (!draws.empty()) {
    value = draws.front();
    draws.pop_front();
  } else if (strictDraws) {
    throw DrawsRanOut();
  } else {
    value = fallback_.Next();
  }
  // Scripted and fallback draws are recorded alike, after the value is settled, so a draw that
  // throws leaves no event.
  Record(DrawEvent{value});
  return value;
}

void TestConsole::Reseed(double) {
  // Neither the scripted draws nor the fallback generator is touched, so a reseed by the game
  // leaves a test's sequence as it was.
  Record(ReseedEvent{});
}

std::vector<TextScreen> TestConsole::Frames() const {
  std::vector<TextScreen> frames;
  for (const auto& e : events) {
    if (const auto* f = std::get_if<FrameEvent>(&e)) frames.push_back(f->screen);
  }
  return frames;
}

std::vector<TextScreen> TestConsole::FramesBeforeWaits() const {
  std::vector<TextScreen> frames;
  const TextScreen* last = nullptr;
  for (const auto& e : events) {
    if (const auto* f = std::get_if<FrameEvent>(&e)) last = &f->screen;
    // Two waits after one frame give that frame twice; a wait with no frame recorded before it
    // adds nothing.
    if (std::holds_alternative<WaitEvent>(e) && last) frames.push_back(*last);
  }
  return frames;
}

std::vector<long> TestConsole::WaitTicks() const {
  std::vector<long> ticks;
  for (const auto& e : events) {
    if (const auto* w = std::get_if<WaitEvent>(&e)) ticks.push_back(w->ticks);
  }
  return ticks;
}

long TestConsole::TotalWaitTicks() const {
  long total = 0;
  for (const long t : WaitTicks()) total += t;
  return total;
}

std::vector<Note> TestConsole::Notes() const {
  std::vector<Note> notes;
  for (const auto& e : events) {
    if (const auto* n = std::get_if<NoteEvent>(&e)) notes.push_back(n->note);
  }
  return notes;
}

int TestConsole::Reseeds() const {
  int count = 0;
  for (const auto& e : events) count += std::holds_alternative<ReseedEvent>(e) ? 1 : 0;
  return count;
}

std::string TextAt(const TextScreen& screen, int row, int column, int length) {
  // The length counts cells, not bytes: a glyph outside ASCII takes several bytes in the result.
  return Cp437ToUtf8(screen.Codes(row, column, length));
}

std::string RowText(const TextScreen& screen, int row) {
  return TextAt(screen, row, 1, 80);
}

int ColorAt(const TextScreen& screen, int row, int column) {
  return screen.At(row, column).color;
}
