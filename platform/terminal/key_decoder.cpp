#include "platform/terminal/key_decoder.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "console/pc_scan_codes.h"

namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteEnd = "\x1b[201~";
// A sequence longer than this is nobody's key: it is dropped instead of waited on.
constexpr std::size_t kLongestSequence = 64;

enum class Scan { kNeedMore, kKey, kSwallow, kPasteStart, kModeReport };

struct Step {
  Scan scan = Scan::kNeedMore;
  std::size_t length = 0;  // bytes used
  KeyCode key;
  std::pair<int, int> report{};  // a mode report's mode and value
};

Step NeedMore() {
  return {};
}
Step Key(std::size_t length, KeyCode key) {
  return {Scan::kKey, length, std::move(key)};
}
Step Swallow(std::size_t length) {
  return {Scan::kSwallow, length, {}};
}

Step KeyOrSwallow(std::size_t length, const std::optional<KeyCode>& key) {
  return key ? Key(length, *key) : Swallow(length);
}

KeyCode Extended(int scanCode) {
  return KeyCode{'\0', static_cast<char>(scanCode)};
}

bool IsFinal(unsigned char b) {
  return b >= 0x40 && b <= 0x7E;
}
bool IsParameter(unsigned char b) {
  return b >= 0x30 && b <= 0x3F;
}
// rxvt ends its shifted keys with '$' (ESC [ 7 $), so '$' counts as a final byte.
bool IsIntermediate(unsigned char b) {
  return b >= 0x20 && b <= 0x2F && b != '$';
}
bool IsDigit(unsigned char b) {
  return b >= '0' && b <= '9';
}

// Alt with a letter or digit, as the PC keyboard gives it: code 0 and the key's
// scan code. Alt with anything else has no code and is dropped.
std::optional<KeyCode> AltKey(unsigned char c) {
  if (c >= 0x80) return std::nullopt;
  const auto scanCode = AltScanCode(static_cast<char>(c));
  if (!scanCode) return std::nullopt;
  return Extended(*scanCode);
}

KeyCode CursorKey(unsigned char final) {
  switch (final) {
    case 'A':
      return kKeyUp;
    case 'B':
      return kKeyDown;
    case 'C':
      return kKeyRight;
    default:
      return kKeyLeft;
  }
}

// The length of the UTF-8 character that starts with `lead`, 0 when it cannot start one.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A typed character beyond ASCII: its code page 437 code, or nothing when the
// game's character set lacks it.
Step ScanUtf8(std::string_view buf) {
  const std::size_t length = Utf8Length(static_cast<unsigned char>(buf[0]));
  if (length == 0) return Swallow(1);
  if (buf.size() < length) return NeedMore();
  std::size_t pos = 0;
  const auto ch = DecodeUtf8Char(buf.substr(0, length), pos);
  if (!ch) return Swallow(1);
  const int code = UnicodeToCp437(*ch);
  if (code <= 0) return Swallow(length);
  return Key(length, KeyCode(1, static_cast<char>(code)));
}

// The parameters of a control sequence, when they are plain numbers
// separated by ';' (empty ones take the default 1).
std::optional<std::vector<int>> PlainParameters(std::string_view params) {
  std::vector<int> numbers{0};
  bool empty = true;
  for (const char c : params) {
    if (c == ';') {
      if (empty) numbers.back() = 1;
      numbers.push_back(0);
      empty = true;
    } else if (IsDigit(static_cast<unsigned char>(c))) {
      if (numbers.back() < 100000) numbers.back() = numbers.back() * 10 + (c - '0');
      empty = false;
    } else {
      return std::nullopt;  // a private marker, a sub-parameter or an intermediate
    }
  }
  if (empty) numbers.back() = 1;
  return numbers;
}

// A whole control sequence ESC [ params final: the keys the game knows, or nothing.
Step InterpretCsi(std::string_view params, unsigned char final, bool alt, std::size_t length) {
  const auto numbers = PlainParameters(params);
  if (!numbers || numbers->size() > 2) return Swallow(length);
  const int key = (*numbers)[0];
  const int modifier = numbers->size() > 1 ? (*numbers)[1] : 1;
  if (final >= 'A' && final <= 'D') {
    if (key == 1 && modifier == 1 && !alt) return Key(length, CursorKey(final));
  } else if (final == '~') {
    if (key == 11 && modifier == 1 && !alt) return Key(length, kKeyF1);
    // Alt+F5: xterm and tmux send the Alt modifier (3), rxvt an Esc in front.
    if (key == 15 && ((modifier == 3 && !alt) || (modifier == 1 && alt))) {
      return Key(length, kKeyAltF5);
    }
    if (key == 200 && modifier == 1 && !alt) return {Scan::kPasteStart, length, {}};
  }
  return Swallow(length);
}

// ESC [ ... from position `at` (just behind the '['); `alt` when an extra Esc came first.
Step ScanCsi(std::string_view buf, std::size_t at, bool alt) {
  if (buf.size() == at) return NeedMore();
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(buf[i]); };
  if (byte(at) == '[') {
    // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
    if (buf.size() == at + 1) return NeedMore();
    const unsigned char final = byte(at + 1);
    if (!IsFinal(final)) return Swallow(at + 1);
    if (final == 'A' && !alt) return Key(at + 2, kKeyF1);
    if (final == 'E' && alt) return Key(at + 2, kKeyAltF5);
    return Swallow(at + 2);
  }
  if (byte(at) == 'M') {
    // A mouse report in the oldest form: three raw bytes follow.
    if (buf.size() < at + 4) return NeedMore();
    return Swallow(at + 4);
  }
  std::size_t end = at;
  while (end < buf.size() && IsParameter(byte(end))) ++end;
  const std::size_t paramsEnd = end;
  while (end < buf.size() && IsIntermediate(byte(end))) ++end;
  if (end == buf.size()) return end > kLongestSequence ? Swallow(end) : NeedMore();
  const unsigned char final = byte(end);
  // A terminal's answer to a mode query: ESC [ ? mode ; value $ y.
  if (final == '$' && byte(at) == '?') {
    if (end + 1 == buf.size()) return NeedMore();
    if (buf[end + 1] != 'y') return Swallow(end + 1);
    const auto numbers = PlainParameters(buf.substr(at + 1, paramsEnd - at - 1));
    if (!numbers || numbers->size() != 2) return Swallow(end + 2);
    return {Scan::kModeReport, end + 2, {}, {(*numbers)[0], (*numbers)[1]}};
  }
  // Broken off (by a control character or a new Esc): drop what came, read on from there.
  if (!IsFinal(final) && final != '$') return Swallow(end);
  if (paramsEnd != end) return Swallow(end + 1);  // intermediates: no key of ours
  return InterpretCsi(buf.substr(at, paramsEnd - at), final, alt, end + 1);
}

// ESC O ... from position `at` (just behind the 'O').
Step ScanSs3(std::string_view buf, std::size_t at, bool alt) {
  std::size_t end = at;
  while (end < buf.size() && (IsDigit(static_cast<unsigned char>(buf[end])) || buf[end] == ';')) {
    ++end;
  }
  if (end == buf.size()) return end > kLongestSequence ? Swallow(end) : NeedMore();
  const unsigned char final = static_cast<unsigned char>(buf[end]);
  if (!IsFinal(final)) {
    // Alt+O followed by a key of its own.
    if (end == at && !alt) return KeyOrSwallow(at, AltKey('O'));
    return Swallow(end);
  }
  const std::size_t length = end + 1;
  if (end != at || alt) return Swallow(length);  // modified keys
  if (final >= 'A' && final <= 'D') return Key(length, CursorKey(final));
  if (final == 'P') return Key(length, kKeyF1);
  // The numeric keypad in application mode gives its own characters.
  if (final == 'M') return Key(length, kKeyEnter);
  if (final >= 'p' && final <= 'y')
    return Key(length, KeyCode(1, static_cast<char>('0' + (final - 'p'))));
  static constexpr std::string_view kKeypadFinals = "jklmnoX";
  static constexpr std::string_view kKeypadChars = "*+,-./=";
  const auto pad = kKeypadFinals.find(static_cast<char>(final));
  if (pad != std::string_view::npos) return Key(length, KeyCode(1, kKeypadChars[pad]));
  return Swallow(length);
}

Step ScanEscape(std::string_view buf) {
  if (buf.size() == 1) return NeedMore();
  const unsigned char next = static_cast<unsigned char>(buf[1]);
  if (next == '[') return ScanCsi(buf, 2, false);
  if (next == 'O') return ScanSs3(buf, 2, false);
  if (next == kEsc) {
    // An Esc in front of a sequence is Alt (rxvt); Esc twice alone is Alt+Esc.
    if (buf.size() == 2) return NeedMore();
    if (buf[2] == '[') return ScanCsi(buf, 3, true);
    if (buf[2] == 'O') return ScanSs3(buf, 3, true);
    return Swallow(2);
  }
  if (next < 0x20 || next == 0x7F) return Swallow(2);  // Alt+Enter, Alt+Tab, Alt+Backspace
  if (next < 0x80) return KeyOrSwallow(2, AltKey(next));
  const std::size_t length = Utf8Length(next);
  if (length == 0) return Swallow(2);
  if (buf.size() < 1 + length) return NeedMore();
  return Swallow(1 + length);
}

// One key from the start of `buf`, which is not empty.
Step ScanKey(std::string_view buf) {
  const unsigned char b = static_cast<unsigned char>(buf[0]);
  if (b == kEsc) return ScanEscape(buf);
  if (b == '\r' || b == '\n') return Key(1, kKeyEnter);
  if (b == 0x7F) return Key(1, "\b");  // Backspace, as the PC gives it
  if (b == 0) return Swallow(1);
  if (b < 0x80) return Key(1, KeyCode(1, static_cast<char>(b)));
  return ScanUtf8(buf);
}

// How many bytes at the end of `text` may be the start of the paste's end mark.
std::size_t PartialEndMark(std::string_view text) {
  for (std::size_t n = kPasteEnd.size() - 1; n > 0; --n) {
    if (text.size() >= n && text.substr(text.size() - n) == kPasteEnd.substr(0, n)) return n;
  }
  return 0;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, Nanos arrival) {
  Settle(arrival);
  pending_.append(bytes);
  lastArrival_ = arrival;
  Decode(false);
}

void KeyDecoder::Settle(Nanos now) {
  const auto deadline = SettleDeadline();
  if (deadline && now >= *deadline) Decode(true);
}

std::optional<Nanos> KeyDecoder::SettleDeadline() const {
  if (inPaste_) return lastArrival_ + kPasteWait;
  if (!pending_.empty()) return lastArrival_ + kEscWait;
  return std::nullopt;
}

std::optional<KeyCode> KeyDecoder::TakeKey() {
  if (keys_.empty()) return std::nullopt;
  KeyCode key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::vector<std::pair<int, int>> KeyDecoder::TakeModeReports() {
  return std::exchange(modeReports_, {});
}

void KeyDecoder::Keep(KeyCode key) {
  if (keys_.size() < kMostWaitingKeys) keys_.push_back(std::move(key));
}

void KeyDecoder::Decode(bool settle) {
  std::string_view rest(pending_);
  while (!rest.empty()) {
    if (inPaste_) {
      const auto end = rest.find(kPasteEnd);
      if (end == std::string_view::npos) {
        rest = rest.substr(rest.size() - PartialEndMark(rest));
        break;
      }
      rest.remove_prefix(end + kPasteEnd.size());
      inPaste_ = false;
      continue;
    }
    const Step step = ScanKey(rest);
    if (step.scan == Scan::kNeedMore) {
      if (!settle) break;
      // Nothing followed: a lone Esc is the Esc key, and Esc O is Alt+O.
      if (rest == "\x1b") Keep(kKeyEsc);
      if (rest == "\x1bO") Keep(*AltKey('O'));
      rest = {};
      break;
    }
    if (step.scan == Scan::kKey) Keep(step.key);
    if (step.scan == Scan::kPasteStart) inPaste_ = true;
    if (step.scan == Scan::kModeReport) modeReports_.push_back(step.report);
    rest.remove_prefix(step.length);
  }
  if (settle && inPaste_) {
    inPaste_ = false;  // the paste went quiet without its end mark
    rest = {};
  }
  pending_ = std::string(rest);
}
