#include "modding/data_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "console/cp437.h"
#include "console/outside_text.h"
#include "console/pc_palette.h"
#include "core/fighter_file.h"
#include "core/roster.h"
#include "modding/data_check_match_length.h"
#include "platform/system/data_files.h"
#include "stage/text_room.h"

namespace {
constexpr std::string_view kDebugFighter = kDebugFighterName;

// In a file read byte for byte as code page 437, the first run of bytes that
// reads as a UTF-8 character code page 437 lacks: what the editor meant, which
// the game shows as two or three other glyphs. Two bytes whose second is a
// shade or a line ("▓" after "█": the UTF-8 form of "۲") are the drawing they
// look like; a UTF-8 editor's two bytes read as a line and a letter ("├⌐").
std::optional<std::string> StrayUtf8(std::string_view raw) {
  constexpr unsigned char kFirstShadeOrLine = 0xB0;  // "░"
  for (std::size_t pos = 0; pos < raw.size(); ++pos) {
    if (static_cast<unsigned char>(raw[pos]) < 0xC2) continue;
    std::size_t end = pos;
    const std::optional<char32_t> ch = DecodeUtf8Char(raw, end);
    if (!ch || UnicodeToCp437(*ch) >= 0) continue;
    if (end - pos == 2 && static_cast<unsigned char>(raw[pos + 1]) >= kFirstShadeOrLine) continue;
    if (end - pos >= 2) return std::string(raw.substr(pos, end - pos));
  }
  return std::nullopt;
}

// How a record's items were read by the check.
enum class Step {
  kInStep,    // nine items, as the record meant them
  kUnclosed,  // a quote left open: the rest of its line is one text
  kShortLine  // one to a line, and its line holds a number of items other than nine
};

struct CheckedRecord {
  ReadRecord read;
  Step step = Step::kInStep;
  int lineItems = 0;  // the items of its name's line
};

class Checker {
 public:
  Checker(std::string_view bytes, const std::string& path) : records_(bytes, path) {
    // How many items each line holds: a file of one record a line has nine on
    // most of its lines, and a line with another count is a slip.
    DataItemReader items(bytes);
    while (const std::optional<DataItem> item = items.Next()) ++lineItems_[item->line];
    const auto whole = std::count_if(lineItems_.begin(), lineItems_.end(),
                                     [](const auto& line) { return line.second % 9 == 0; });
    oneToALine_ = whole > 0 && 2 * whole >= static_cast<long>(lineItems_.size());
  }

  CheckReport Run() {
    std::vector<CheckedRecord> records = ReadInStep();
    report_.records = static_cast<int>(records.size());

    std::map<std::string, int> firstLine;  // each name's first record
    std::map<std::string, std::size_t> firstIndex;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const ReadRecord& read = records[i].read;
      if (!read.items.empty() && read.items[0].unclosed) continue;
      if (firstLine.emplace(read.record.name, read.line).second) firstIndex[read.record.name] = i;
    }
    // The game searches from the start for the record it loads, so it reads
    // no further than the last record it needs, when it has them all.
    std::size_t lastRead = 0;
    bool readsAll = false;
    for (const std::string& name : NeededNames()) {
      const auto found = firstIndex.find(name);
      readsAll = found == firstIndex.end();
      if (readsAll) break;
      lastRead = std::max(lastRead, found->second);
    }

    for (std::size_t i = 0; i < records.size(); ++i) {
      std::string ignoredWhy;
      if (!readsAll && i > lastRead) {
        const ReadRecord& last = records[lastRead].read;
        ignoredWhy = "; ignored: the game reads no further than the record " +
                     QuotedItem(last.record.name) + " on line " + std::to_string(last.line) +
                     ", the last it needs";
      }
      const auto first = firstIndex.find(records[i].read.record.name);
      CheckRecord(records[i], first == firstIndex.end() || first->second == i,
                  records[first == firstIndex.end() ? i : first->second].read.line, ignoredWhy);
    }
    // File order, as an editor lists them; what concerns the whole file last.
    std::stable_sort(report_.findings.begin(), report_.findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) {
                       if ((a.line == 0) != (b.line == 0)) return b.line == 0;
                       return std::make_pair(a.line, a.column) < std::make_pair(b.line, b.column);
                     });
    WarnAboutRoster(firstLine);
    WarnAboutLongMatches(records, firstIndex);
    return report_;
  }

 private:
  // Every record, going on from the next line wherever one is read out of
  // step, so that a slip is told once and the records after it are checked.
  std::vector<CheckedRecord> ReadInStep() {
    std::vector<CheckedRecord> records;
    while (std::optional<ReadRecord> read = records_.Next()) {
      CheckedRecord checked;
      checked.read = std::move(*read);
      const std::vector<DataItem>& items = checked.read.items;
      const DataItem& name = items.front();
      checked.lineItems = lineItems_[name.line];
      const auto open = std::find_if(items.begin(), items.end(),
                                     [](const DataItem& item) { return item.unclosed; });
      // A record that ends inside a line puts the next record's name in the
      // middle of it: from there on the game reads every record out of step.
      // (A record split over two lines on purpose ends with its second line.)
      const DataItem& last = items.back();
      const bool endsInsideALine = last.place < lineItems_[last.line];
      if (open != items.end()) {
        checked.step = Step::kUnclosed;
        records_.SkipToLine(open->line + 1);
      } else if (oneToALine_ && name.place == 1 && checked.lineItems % 9 != 0 && endsInsideALine) {
        checked.step = Step::kShortLine;
        records_.SkipToLine(name.line + 1);
      }
      records.push_back(std::move(checked));
    }
    return records;
  }

  void Add(bool error, int line, int column, std::string reason) {
    using Kind = CheckFinding::Kind;
    report_.findings.push_back(
        {error ? Kind::kError : Kind::kWarning, line, column, std::move(reason)});
  }
  // An error, or a warning where the game never reads this far.
  void AddError(const std::string& ignoredWhy, int line, int column, const std::string& reason) {
    if (ignoredWhy.empty()) {
      Add(true, line, column, reason);
    } else {
      Add(false, line, column, reason + ignoredWhy);
    }
  }

  // One record's findings; `first` is the line of the first record of its
  // name, which is this one when `isFirst`.
  void CheckRecord(const CheckedRecord& checked, bool isFirst, int first,
                   const std::string& ignoredWhy) {
    const ReadRecord& read = checked.read;
    const FighterRecord& record = read.record;
    const std::vector<DataItem>& items = read.items;
    const DataItem& name = items.front();

    if (checked.step == Step::kShortLine) {
      // Said once: every item after it would be someone else's.
      AddError(ignoredWhy, name.line, name.column,
               "the record " + QuotedItem(record.name) + " has " +
                   std::to_string(checked.lineItems) +
                   " items where 9 are needed; the game reads it and every record after it out "
                   "of step (the check goes on from the next line)");
      if (!isFirst) WarnAboutDuplicate(read, first);
      return;
    }

    // A record the game never loads (a second one of a name, or one no side
    // can choose) is never refused for values that only matter in a fight;
    // what it refuses on the way to a later record stays an error.
    const bool loadable =
        isFirst && (RosterIndexOf(record.name) > 0 || record.name == kDebugFighter);
    const auto open = std::find_if(items.begin(), items.end(),
                                   [](const DataItem& item) { return item.unclosed; });
    const auto afterOpen = [&](int line, int column) {
      return open != items.end() &&
             std::make_pair(line, column) > std::make_pair(open->line, open->column);
    };
    if (!isFirst) WarnAboutDuplicate(read, first);
    std::set<std::pair<int, int>> refused;
    for (const DataProblem& problem : read.problems) {
      if (afterOpen(problem.line, problem.column)) continue;
      // A quote left open ate the items the file seems to lack.
      if (problem.cutShort && open != items.end()) continue;
      if (problem.whenLoaded && !loadable) {
        Add(false, problem.line, problem.column,
            problem.reason + " (the game never loads this record, so it does not refuse it)");
      } else {
        AddError(ignoredWhy, problem.line, problem.column, problem.reason);
      }
      // Said where the record begins, of items that are not there.
      if (!problem.cutShort) refused.insert({problem.line, problem.column});
    }
    if (open != items.end()) {
      // A quote left open takes the items of the next line along: the game
      // reads every item after it out of step.
      report_.findings.push_back(
          {CheckFinding::Kind::kNote, open->line, open->column,
           "the game reads the records after this quote out of step, so they may be misread; "
           "the check goes on from the next line"});
    } else if (isFirst) {
      WarnAbout(record, items, refused);
    }
  }

  void WarnAboutDuplicate(const ReadRecord& read, int first) {
    const DataItem& name = read.items.front();
    Add(false, name.line, name.column,
        "name " + QuotedItem(read.record.name) + " already has a record on line " +
            std::to_string(first) + "; the game only ever uses that first one");
  }

  void WarnAbout(const FighterRecord& record, const std::vector<DataItem>& items,
                 const std::set<std::pair<int, int>>& refused) {
    // Only what the record's items really hold is judged: an item the game
    // refuses, or one the file lacks, has its error already.
    const auto usable = [&](ItemPosition position) -> const DataItem* {
      if (position >= static_cast<int>(items.size())) return nullptr;
      const DataItem& item = items[position];
      return refused.contains({item.line, item.column}) ? nullptr : &item;
    };
    const auto warn = [&](const DataItem& item, ItemPosition position, const std::string& why) {
      Add(false, item.line, item.column,
          std::string(kItemNames[position]) + " of " + QuotedItem(record.name) + " " + why);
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
    // "Random" never fights: its life, quotes, colour and attack are never shown.
    if (record.name == "Random") return;

    if (const DataItem* item = usable(kLife); item && record.life <= 0) {
      warn(*item, kLife,
           "is " + ShownItem(item->text) +
               "; a fighter needs a life above 0 to fight: its matches end in a knockout before "
               "the first exchange");
    }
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
             "is " + QuotedItem(record.attack) + ", " + std::to_string(length) +
                 (length == 1 ? " character" : " characters") +
                 ", not 4; the hit animations are drawn for 4");
      }
    }
  }

  template <typename Warn>
  void WarnAboutCharacters(const DataItem& item, ItemPosition position, const Warn& warn) {
    if (!records_.ReadsUtf8()) {
      if (const std::optional<std::string> stray = StrayUtf8(item.text)) {
        warn(item, position,
             "holds \"" + ShowOutsideText(*stray) +
                 "\", which is not a code page 437 character; the file is read as code page 437, "
                 "so it shows as " +
                 QuotedItem(*stray));
        return;
      }
    }
    if (item.text.find('\0') != std::string::npos) {
      warn(item, position, "holds a NUL character, which shows as a blank");
    } else if (item.text.find('\t') != std::string::npos) {
      warn(item, position, "holds a tab, which the game shows as \"○\"");
    }
  }

  // The names the game loads: the roster's, and the debug fighter's.
  static std::vector<std::string> NeededNames() {
    std::vector<std::string> names;
    for (int index = 1; index <= kRosterSize; ++index) names.push_back(RosterEntry(index));
    names.emplace_back(kDebugFighter);
    return names;
  }

  // The names the file does not hold.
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
            "no record named " + QuotedItem(name) + " (roster entry " + std::to_string(index) +
                "); the game stops when a side chooses it (Input past end of file)");
      }
    }
    if (!firstLine.contains(std::string(kDebugFighter))) {
      Add(true, 0, 0,
          "no record named \"De-Superman\"; the game stops when a side is given the debug "
          "fighter (d, then 1 or 2, on the selection screen) (Input past end of file)");
    }
  }

  // The pairings of fighters whose matches would last for hours.
  void WarnAboutLongMatches(const std::vector<CheckedRecord>& records,
                            const std::map<std::string, std::size_t>& firstIndex) {
    std::vector<Fighter> fighters;
    for (int index = 1; index < kRosterSize; ++index) {
      const auto found = firstIndex.find(RosterEntry(index));
      if (found == firstIndex.end()) continue;
      const CheckedRecord& checked = records[found->second];
      // Only numbers the game would fight with.
      if (checked.step != Step::kInStep || !checked.read.problems.empty()) continue;
      Fighter fighter = NamedFighter(checked.read.record.name);
      fighter.life = checked.read.record.life;
      fighter.speed = checked.read.record.speed;
      fighter.damage = checked.read.record.damage;
      fighters.push_back(fighter);
    }
    for (const std::string& warning : LongMatchWarnings(fighters)) Add(false, 0, 0, warning);
  }

  static int RosterIndexOf(const std::string& name) {
    for (int index = 1; index <= kRosterSize; ++index) {
      if (RosterEntry(index) == name) return index;
    }
    return 0;
  }

  FighterFileReader records_;
  std::map<int, int> lineItems_;
  bool oneToALine_ = false;
  CheckReport report_;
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

std::string CheckReportText(const std::string& path, int& status) {
  CheckReport report;
  try {
    DiskDataFiles files;
    report = CheckFighterFile(ReadFighterFile(files, path), path);
  } catch (const DataFileStop& stop) {
    report.findings.push_back({CheckFinding::Kind::kError, 0, 0, stop.what()});
  }
  const std::string shownPath = ShowOutsideText(path);
  std::string text;
  for (const CheckFinding& finding : report.findings) {
    text += shownPath;
    if (finding.line > 0)
      text += ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column);
    constexpr const char* kLabels[] = {": error: ", ": warning: ", ": note: "};
    text += kLabels[static_cast<int>(finding.kind)] + finding.reason + "\n";
  }
  text += shownPath + ": " + Plural(report.records, "record", "records") + " read, " +
          Plural(report.Errors(), "error", "errors") + ", " +
          Plural(report.Warnings(), "warning", "warnings") + "\n";
  status = report.Errors() > 0 ? 1 : 0;
  return text;
}

int RunCheck(const std::string& path, std::ostream& out) {
  int status = 0;
  out << CheckReportText(path, status);
  return status;
}
