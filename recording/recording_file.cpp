#include "recording/recording_file.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "console/outside_text.h"
#include "console/ports.h"

namespace {
constexpr std::string_view kMagic = "brawlomatic recording ";
// Far more polls than a session of years has; keeps the numbers well inside a long long.
// The last poll a recording may name. Before a replay the whole session is
// played headless to see that its keys fit, about a microsecond a poll; a key
// at poll 10^15 would hold that check for decades. A million polls is some days
// of play: the idle selection screen polls once a second, and no screen polls
// faster than a hundred times a second.
constexpr long long kMostPolls = 1'000'000;

std::string Hex(const KeyCode& key) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A key as the game's key sources give it: one character other than 0, or 0
// and a scan code other than 0.
std::optional<KeyCode> ParseKey(std::string_view hex) {
  if (hex.size() != 2 && hex.size() != 4) return std::nullopt;
  KeyCode key;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key += static_cast<char>(high * 16 + low);
  }
  if (key.size() == 1 && key[0] == '\0') return std::nullopt;
  if (key.size() == 2 && (key[0] != '\0' || key[1] == '\0')) return std::nullopt;
  return key;
}

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number value{};
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  if (text.size() > 1 && text.front() == '0') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A piece of the file for a message: short (cut between characters, never
// inside one), and written out as every message writes outside text.
std::string Shown(std::string_view text) {
  constexpr std::size_t kMost = 20;
  std::size_t cut = std::min(text.size(), kMost);
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;
  return ShowOutsideText(text.substr(0, cut)) + (cut < text.size() ? "..." : "");
}

// Hands out the file's lines with their numbers.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : bytes_(bytes) {}
  int Number() const { return number_; }
  bool AtEnd() const { return at_ >= bytes_.size(); }
  // The next whole line without its line end; nullopt at the end of the file
  // or for a last line that has no line end (cut short).
  std::optional<std::string_view> Next() {
    if (AtEnd()) return std::nullopt;
    ++number_;
    const std::size_t end = bytes_.find('\n', at_);
    if (end == std::string_view::npos) {
      at_ = bytes_.size();
      cut_ = true;
      return std::nullopt;
    }
    const std::string_view line = bytes_.substr(at_, end - at_);
    at_ = end + 1;
    return line;
  }
  bool Cut() const { return cut_; }
  // `count` bytes as they are, counting the line ends among them.
  std::optional<std::string_view> Take(std::size_t count) {
    if (bytes_.size() - at_ < count) return std::nullopt;
    const std::string_view taken = bytes_.substr(at_, count);
    at_ += count;
    for (const char c : taken) number_ += c == '\n' ? 1 : 0;
    return taken;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  int number_ = 0;
  bool cut_ = false;
};

// A header line "NAME VALUE": the value, or nullopt when the line is another.
std::optional<std::string_view> Field(std::optional<std::string_view> line, std::string_view name) {
  if (!line || line->size() <= name.size() || !line->starts_with(name) ||
      (*line)[name.size()] != ' ')
    return std::nullopt;
  return line->substr(name.size() + 1);
}
}  // namespace

bool LooksLikeRecording(std::string_view bytes) {
  return bytes.starts_with(kMagic);
}

std::string RecordingHeader(const Recording& recording) {
  return std::string(kMagic) + std::to_string(kRecordingFormat) + "\n" + "game " +
         recording.gameVersion + "\n" + "seed " + std::to_string(recording.seed) + "\n" + "speed " +
         std::to_string(recording.speed) + "\n" + "demo " + (recording.demo ? "1" : "0") + "\n" +
         "fighters " + std::to_string(recording.fighters.size()) + "\n" + recording.fighters + "\n";
}

std::string RecordedKeyLine(long long poll, const KeyCode& key) {
  return "key " + std::to_string(poll) + " " + Hex(key) + "\n";
}

std::variant<Recording, RecordingError> ReadRecording(std::string_view bytes,
                                                      std::string_view gameVersion) {
  Lines lines(bytes);
  const auto fail = [&](std::string reason) {
    return RecordingError{.line = std::max(lines.Number(), 1), .reason = std::move(reason)};
  };
  // A header line that is missing: the file was cut there, or it is another line.
  const auto missing = [&](std::string_view what) {
    if (lines.AtEnd() && !lines.Cut())
      return RecordingError{.line = lines.Number() + 1,
                            .reason = "the recording ends before its " + std::string(what)};
    return fail("expected the " + std::string(what) + " here");
  };

  const std::optional<std::string_view> first = lines.Next();
  if (!first || !first->starts_with(kMagic)) return fail("not a Brawlomatic recording");
  const std::string_view format = first->substr(kMagic.size());
  if (format != std::to_string(kRecordingFormat)) {
    return fail("a recording of format " + Shown(format) + ", but this game reads format " +
                std::to_string(kRecordingFormat));
  }

  Recording recording;
  const std::optional<std::string_view> game = Field(lines.Next(), "game");
  if (!game) return missing("game's version (\"game VERSION\")");
  if (*game != gameVersion) {
    return fail("recorded by brawlomatic " + Shown(*game) + ", but this is " +
                std::string(gameVersion) + ", whose fights may differ");
  }
  recording.gameVersion = std::string(*game);

  const std::optional<std::string_view> seedText = Field(lines.Next(), "seed");
  if (!seedText) return missing("seed (\"seed NUMBER\")");
  const std::optional<std::uint64_t> seed = ParseWhole<std::uint64_t>(*seedText);
  if (!seed) return fail("the seed is not a whole number from 0 to 18446744073709551615");
  recording.seed = *seed;

  const std::optional<std::string_view> speedText = Field(lines.Next(), "speed");
  if (!speedText) return missing("speed (\"speed 0\" to \"speed 3\")");
  if (speedText->size() != 1 || (*speedText)[0] < '0' || (*speedText)[0] > '3')
    return fail("the speed is not 0 (asked), 1, 2 or 3");
  recording.speed = (*speedText)[0] - '0';

  const std::optional<std::string_view> demoText = Field(lines.Next(), "demo");
  if (!demoText) return missing("demonstration's setting (\"demo 0\" or \"demo 1\")");
  if (*demoText != "0" && *demoText != "1") return fail("the demonstration is not 0 or 1");
  recording.demo = *demoText == "1";

  const std::optional<std::string_view> sizeText = Field(lines.Next(), "fighters");
  if (!sizeText) return missing("fighter file's size (\"fighters BYTES\")");
  const std::optional<std::size_t> size = ParseWhole<std::size_t>(*sizeText);
  if (!size || *size > kDataFileLimit)
    return fail("the fighter file's size is not a fitting number");
  const int fightersLine = lines.Number() + 1;
  const std::optional<std::string_view> fighters = lines.Take(*size);
  const std::optional<std::string_view> after = fighters ? lines.Next() : std::nullopt;
  if (!fighters || !after) {
    return RecordingError{.line = fightersLine,
                          .reason = "the recording ends inside its fighter file of " +
                                    std::to_string(*size) + " bytes"};
  }
  if (!after->empty())
    return fail("the fighter file runs on past its " + std::to_string(*size) + " bytes");
  recording.fighters = std::string(*fighters);

  long long lastPoll = -1;
  while (const std::optional<std::string_view> line = lines.Next()) {
    const std::optional<std::string_view> fields = Field(line, "key");
    if (!fields) return fail("expected a key line (\"key POLL HEX\")");
    const std::size_t space = fields->find(' ');
    if (space == std::string_view::npos) return fail("a key line needs the poll and the key");
    const std::optional<long long> poll = ParseWhole<long long>(fields->substr(0, space));
    if (!poll) return fail("the key's poll is not a whole number");
    if (*poll > kMostPolls) {
      return fail("the key's poll " + std::to_string(*poll) +
                  " is past the last a recording may hold (" + std::to_string(kMostPolls) + ")");
    }
    if (*poll <= lastPoll) {
      return fail("the key's poll " + std::to_string(*poll) + " does not come after " +
                  std::to_string(lastPoll) + ": one key a poll, in order");
    }
    const std::optional<KeyCode> key = ParseKey(fields->substr(space + 1));
    if (!key) return fail("the key is not one character or 00 and a scan code, in hexadecimal");
    recording.keys.push_back({.poll = *poll, .key = *key, .line = lines.Number()});
    lastPoll = *poll;
  }
  if (lines.Cut()) return fail("the last line is cut short (it has no line end)");
  recording.lines = lines.Number();
  return recording;
}
