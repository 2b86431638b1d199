#include "app/data_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "console/cp437.h"
#include "console/pc_palette.h"
#include "core/fighter_file.h"
#include "core/roster.h"
#include "platform/system/data_files.h"

namespace {
// How much room the game gives a fighter's texts.
constexpr int kNameBox = 15;         // the selection screen's box after "Name:"
constexpr int kLeftQuoteRoom = 32;   // a left loser's last words, cleared from column 29
constexpr int kRightQuoteRoom = 37;  // a right loser's, ending in column 58
constexpr int kAttackLength = 4;     // what the hit animations fly
// The debug fighter, which "d" then 1 or 2 gives a side.
constexpr std::string_view kDebugFighter = "De-Superman";

constexpr const char* kItemNames[9] = {"name",        "life",        "speed",
                                       "damage",      "first quote", "second quote",
                                       "third quote", "colour",      "attack"};
enum ItemPosition { kName, kLife, kSpeed, kDamage, kQuote1, kQuote2, kQuote3, kColor, kAttack };

// A text as a finding quotes it: no more of it than the game's own messages.
std::string Quoted(std::string_view cp437) {
  if (cp437.size() <= kQuotedItemLength) return "\"" + Cp437ToUtf8(cp437) + "\"";
  return "\"" + Cp437ToUtf8(cp437.substr(0, kQuotedItemLength)) + "...\"";
}

// In a file read byte for byte as code page 437, the first run of bytes that
// reads as a UTF-8 character code page 437 lacks: what the editor meant, which
// the game shows as two or three other glyphs.
std::optional<std::string> StrayUtf8(std::string_view raw) {
  for (std::size_t pos = 0; pos < raw.size(); ++pos) {
    if (static_cast<unsigned char>(raw[pos]) < 0xC2) continue;
    std::size_t end = pos;
    const std::optional<char32_t> ch = DecodeUtf8Char(raw, end);
    if (ch && end - pos >= 2 && UnicodeToCp437(*ch) < 0) {
      return std::string(raw.substr(pos, end - pos));
    }
  }
  return std::nullopt;
}

class Checker {
 public:
  Checker(std::string_view bytes, const std::string& path) : records_(bytes, path), items_(bytes) {}

  CheckReport Run() {
    std::map<std::string, int> firstLine;  // each name's first record
    while (const std::optional<ReadRecord> read = records_.Next()) {
      ++report_.records;
      // The same reader over the same bytes: the items of this record, with
      // where each stands.
      std::vector<DataItem> items;
      for (int i = 0; i < 9; ++i) {
        std::optional<DataItem> item = items_.Next();
        if (!item) break;
        items.push_back(std::move(*item));
      }
      const FighterRecord& record = read->record;
      const auto [first, isFirst] = firstLine.emplace(record.name, read->line);
      // A record the game never loads (a second one of a name, or one no
      // side can choose) is never refused for values that only matter in a
      // fight; what it refuses on the way to a later record stays an error.
      const bool loadable =
          isFirst && (RosterIndexOf(record.name) > 0 || record.name == kDebugFighter);
      // A quote left open takes the items of the next line along: from there
      // on every item is read out of step, as the game reads it, and what
      // could be said of them would mislead.
      const auto open = std::find_if(items.begin(), items.end(),
                                     [](const DataItem& item) { return item.unclosed; });
      const auto afterOpen = [&](int line, int place) {
        return open != items.end() &&
               std::make_pair(line, place) > std::make_pair(open->line, open->place);
      };
      std::set<std::pair<int, int>> refused;
      for (const DataProblem& problem : read->problems) {
        if (afterOpen(problem.line, problem.item)) continue;
        if (problem.whenLoaded && !loadable) {
          Add(false, problem.line, problem.item,
              problem.reason + " (the game never loads this record, so it does not refuse it)");
        } else {
          Add(true, problem.line, problem.item, problem.reason);
        }
        refused.insert({problem.line, problem.item});
      }
      if (!isFirst) {
        Add(false, read->line, 1,
            "name " + Quoted(record.name) + " already has a record on line " +
                std::to_string(first->second) + "; the game only ever uses that first one");
      } else if (open == items.end()) {
        WarnAbout(record, items, refused);
      }
      if (open != items.end()) {
        report_.findings.push_back(
            {CheckFinding::Kind::kNote, open->line, open->place,
             "the records after this quote are read out of step until it is closed; they are "
             "checked once it is"});
        stoppedEarly_ = true;
        break;
      }
    }
    // File order, as an editor lists them; what concerns the whole file last.
    std::stable_sort(report_.findings.begin(), report_.findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) {
                       return std::make_pair(a.line, a.item) < std::make_pair(b.line, b.item);
                     });
    if (!stoppedEarly_) WarnAboutRoster(firstLine);
    return report_;
  }

 private:
  void Add(bool error, int line, int item, std::string reason) {
    using Kind = CheckFinding::Kind;
    report_.findings.push_back(
        {error ? Kind::kError : Kind::kWarning, line, item, std::move(reason)});
  }

  void WarnAbout(const FighterRecord& record, const std::vector<DataItem>& items,
                 const std::set<std::pair<int, int>>& refused) {
    // Only what the record's items really hold is judged: an item the game
    // refuses, or one the file lacks, has its error already.
    const auto usable = [&](ItemPosition position) -> const DataItem* {
      if (position >= static_cast<int>(items.size())) return nullptr;
      const DataItem& item = items[position];
      return refused.contains({item.line, item.place}) ? nullptr : &item;
    };
    const auto warn = [&](const DataItem& item, ItemPosition position, const std::string& why) {
      Add(false, item.line, item.place,
          std::string(kItemNames[position]) + " of " + Quoted(record.name) + " " + why);
    };

    const bool inRoster = RosterIndexOf(record.name) > 0;
    if (const DataItem* name = usable(kName)) {
      if (!inRoster && record.name != kDebugFighter) {
        warn(*name, kName, "is not in the roster, so no side can choose this record");
      }
      if (static_cast<int>(record.name.size()) > kNameBox) {
        warn(*name, kName,
             "is " + std::to_string(record.name.size()) +
                 " characters; the selection screen's box shows " + std::to_string(kNameBox) +
                 " and the rest runs over its border");
      }
    }
    for (int position = 0; position < 9; ++position) {
      const DataItem* item = usable(static_cast<ItemPosition>(position));
      if (item) WarnAboutCharacters(*item, static_cast<ItemPosition>(position), warn);
    }
    // "Random" never fights: its quotes, colour and attack are never shown.
    if (record.name == "Random") return;

    for (int quote = 0; quote < 3; ++quote) {
      const auto position = static_cast<ItemPosition>(kQuote1 + quote);
      const DataItem* item = usable(position);
      const int length = static_cast<int>(record.quotes[quote].size());
      if (!item || length <= kLeftQuoteRoom) continue;
      const std::string sides =
          length > kRightQuoteRoom
              ? "a knockout clears " + std::to_string(kLeftQuoteRoom) +
                    " of them on the left and " + std::to_string(kRightQuoteRoom) + " on the right"
              : "a knockout on the left clears " + std::to_string(kLeftQuoteRoom) + " of them";
      warn(*item, position,
           "is " + std::to_string(length) + " characters; " + sides +
               ", and the rest stays on the screen until the match is over");
    }
    if (const DataItem* item = usable(kColor)) {
      const int color = record.color;
      if (color == 0) {
        warn(*item, kColor, "is 0, black, which cannot be seen on the black screen");
      } else if (color < 0 || color >= kPcColors) {
        const int shown = color & (kPcColors - 1);
        warn(*item, kColor,
             "is " + std::to_string(color) + ", not a colour from 1 to 15; it shows as " +
                 std::to_string(shown) + " (" + std::string(kPcColorNames[shown]) + ")");
      }
    }
    if (const DataItem* item = usable(kAttack)) {
      const int length = static_cast<int>(record.attack.size());
      if (length != kAttackLength) {
        warn(*item, kAttack,
             "is " + Quoted(record.attack) + ", " + std::to_string(length) +
                 (length == 1 ? " character" : " characters") +
                 ", not 4; the hit animations are drawn for 4");
      }
    }
  }

  template <typename Warn>
  void WarnAboutCharacters(const DataItem& item, ItemPosition position, const Warn& warn) {
    if (!items_.ReadsUtf8()) {
      if (const std::optional<std::string> stray = StrayUtf8(item.text)) {
        warn(item, position,
             "holds \"" + *stray +
                 "\", which is not a code page 437 character; the file is read as code page 437, "
                 "so it shows as " +
                 Quoted(*stray));
        return;
      }
    }
    if (item.text.find('\0') != std::string::npos) {
      warn(item, position, "holds a NUL character, which shows as a blank");
    } else if (item.text.find('\t') != std::string::npos) {
      warn(item, position, "holds a tab, which the game shows as \"○\"");
    }
  }

  // The roster's names the file does not hold.
  void WarnAboutRoster(const std::map<std::string, int>& firstLine) {
    for (int index = 1; index <= kRosterSize; ++index) {
      const std::string& name = RosterEntry(index);
      if (firstLine.contains(name)) continue;
      if (name == "Random") {
        // Both sides start on it: without it the game cannot begin.
        Add(true, 0, 0,
            "no record named \"Random\"; both sides start on it, so the game stops "
            "at start-up (Input past end of file)");
      } else {
        Add(false, 0, 0,
            "no record named " + Quoted(name) + " (roster entry " + std::to_string(index) +
                "); the game stops when a side chooses it (Input past end of file)");
      }
    }
  }

  static int RosterIndexOf(const std::string& name) {
    for (int index = 1; index <= kRosterSize; ++index) {
      if (RosterEntry(index) == name) return index;
    }
    return 0;
  }

  FighterFileReader records_;
  DataItemReader items_;
  CheckReport report_;
  bool stoppedEarly_ = false;
};

std::string Plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}
}  // namespace

int CheckReport::Errors() const {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(),
                    [](const CheckFinding& f) { return f.kind == CheckFinding::Kind::kError; }));
}

int CheckReport::Warnings() const {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(),
                    [](const CheckFinding& f) { return f.kind == CheckFinding::Kind::kWarning; }));
}

CheckReport CheckFighterFile(std::string_view bytes, const std::string& path) {
  return Checker(bytes, path).Run();
}

int RunCheck(const std::string& path, std::ostream& out) {
  CheckReport report;
  try {
    DiskDataFiles files;
    report = CheckFighterFile(ReadFighterFile(files, path), path);
  } catch (const DataFileStop& stop) {
    report.findings.push_back({CheckFinding::Kind::kError, 0, 0, stop.what()});
  }
  for (const CheckFinding& finding : report.findings) {
    out << path;
    if (finding.line > 0) out << ":" << finding.line << ":" << finding.item;
    constexpr const char* kLabels[] = {": error: ", ": warning: ", ": note: "};
    out << kLabels[static_cast<int>(finding.kind)] << finding.reason << "\n";
  }
  out << path << ": " << Plural(report.records, "record", "records") << " read, "
      << Plural(report.Errors(), "error", "errors") << ", "
      << Plural(report.Warnings(), "warning", "warnings") << "\n";
  return report.Errors() > 0 ? 1 : 0;
}
