#include "core/fighter_file.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

#include "console/outside_text.h"

std::string ShownItem(std::string_view cp437) {
  if (cp437.size() <= kQuotedItemLength) return Cp437ToUtf8(cp437);
  return Cp437ToUtf8(cp437.substr(0, kQuotedItemLength)) + "...";
}

std::string QuotedItem(std::string_view cp437) {
  return "\"" + ShownItem(cp437) + "\"";
}

namespace {
// Checks the items of one record as they come, keeping every problem.
class RecordCheck {
 public:
  RecordCheck(DataItemReader& items, const std::string& path, ReadRecord& read)
      : items_(items), path_(ShowOutsideText(path)), read_(read) {}

  // False when the file ended inside the record.
  bool Read(const DataItem& name) {
    FighterRecord& record = read_.record;
    record.name = name.text;
    read_.line = name.line;
    read_.items.push_back(name);
    last_ = name;
    CheckText(name, kName);
    // "Random" never fights (a fighter is drawn for it), so its record may
    // hold values no fighter could.
    fights_ = record.name != "Random";

    std::optional<DataItem> item;
    if (!(item = Item(kLife))) return false;
    record.life = Number(*item, kLife);
    CheckLifeOrSpeed(*item, kLife, record.life);
    if (!(item = Item(kSpeed))) return false;
    record.speed = Number(*item, kSpeed);
    CheckLifeOrSpeed(*item, kSpeed, record.speed);
    if (!(item = Item(kDamage))) return false;
    record.damage = Number(*item, kDamage);
    CheckDamage(*item, record.damage);
    for (int quote = 0; quote < 3; ++quote) {
      const auto position = static_cast<ItemPosition>(kQuote1 + quote);
      if (!(item = Item(position))) return false;
      CheckText(*item, position);
      record.quotes[quote] = item->text;
    }
    if (!(item = Item(kColor))) return false;
    record.color = Color(*item);
    if (!(item = Item(kAttack))) return false;
    CheckText(*item, kAttack);
    record.attack = item->text;
    return true;
  }

 private:
  std::optional<DataItem> Item(ItemPosition position) {
    std::optional<DataItem> item = items_.Next();
    if (item) {
      read_.items.push_back(*item);
      last_ = *item;
      return item;
    }
    const std::string where = " ends inside the record " + QuotedItem(read_.record.name) +
                              " that begins on line " + std::to_string(read_.line) + ": its " +
                              kItemNames[position] + " (item " + std::to_string(position + 1) +
                              " of 9) is missing";
    // Said after the record's last item, where the missing ones belong.
    DataProblem problem;
    problem.file = path_;
    problem.line = last_.line;
    problem.item = last_.place + 1;
    problem.column = last_.column;
    problem.reason = "the file" + where;
    problem.cutShort = true;
    problem.message = "Input past end of file: " + path_ + where;
    read_.problems.push_back(std::move(problem));
    return std::nullopt;
  }

  void Refuse(const DataItem& item, ItemPosition position, const std::string& why,
              bool whenLoaded = false) {
    const std::string what =
        std::string(kItemNames[position]) + " of " + QuotedItem(read_.record.name);
    DataProblem problem;
    problem.file = path_;
    problem.line = item.line;
    problem.item = item.place;
    problem.column = item.column;
    problem.reason = what + ": " + why;
    problem.message = path_ + " line " + std::to_string(item.line) + ", item " +
                      std::to_string(item.place) + " (" + what + "): " + why;
    problem.whenLoaded = whenLoaded;
    read_.problems.push_back(std::move(problem));
    itemRefused_ = true;
  }

  // What every item must be, text or number: each found wrong ends the checks
  // of its item, so an item gets one problem.
  void CheckText(const DataItem& item, ItemPosition position) {
    itemRefused_ = false;
    // Without its closing quote a text runs to the end of its line and takes
    // the items after it along: the record's later items would be someone
    // else's, so the item where the quote opens is named.
    if (item.unclosed) {
      Refuse(item, position, "the quote that opens here is not closed on its line");
      return;
    }
    // A character the game has no glyph for would show as something else; the
    // editor that wrote it is told which one and where.
    if (!item.notUtf8.empty()) {
      Refuse(item, position,
             "the byte " + ShowOutsideText(item.notUtf8) +
                 " is not UTF-8, but the file starts with a UTF-8 byte order mark, so it must be "
                 "UTF-8 throughout");
      return;
    }
    if (!item.missingGlyph.empty()) {
      Refuse(item, position,
             "\"" + ShowOutsideText(item.missingGlyph) +
                 "\" is not a code page 437 character, so the game cannot show it");
    }
  }

  // A text where a number belongs would shift every item after it and give
  // the fighter nonsense values, so it is refused, as is a number too large
  // for the game to count with. A refused number reads as 0.
  float Number(const DataItem& item, ItemPosition position) {
    CheckText(item, position);
    if (itemRefused_) return 0;
    const std::optional<float> value = item.quoted ? std::nullopt : ParseDataNumber(item.text);
    if (!value) {
      Refuse(item, position, QuotedItem(item.text) + " is not a number");
      return 0;
    }
    if (std::isinf(*value)) {
      Refuse(item, position, ShownItem(item.text) + " is too large");
      return 0;
    }
    return *value;
  }

  // Deliberately refused, though the game could load them: two fighters whose
  // rolls lose their chance part in the rounding tie on every exchange, and
  // nothing could end their match.
  void CheckLifeOrSpeed(const DataItem& item, ItemPosition position, float value) {
    if (itemRefused_ || !fights_ || std::fabs(value) <= kLifeAndSpeedLimit) return;
    Refuse(item, position,
           ShownItem(item.text) + (value > 0 ? " is more than 100000" : " is less than -100000") +
               "; past that, the game's single-precision numbers lose the chance in the "
               "exchange roll, and two such fighters could tie for ever",
           true);
  }

  // A match only ends when a hit brings a life to 0 or below, and nothing can
  // stop a match once it runs: a fighter that does no damage, or damage too
  // small to change a life in single precision, would keep the game in one
  // endless match, so it is refused before it can fight.
  void CheckDamage(const DataItem& item, float damage) {
    if (itemRefused_ || !fights_) return;
    if (damage <= 0) {
      Refuse(item, kDamage,
             ShownItem(item.text) + " must be greater than 0; a match would never end", true);
    } else if (damage < kLeastDamage) {
      Refuse(item, kDamage,
             ShownItem(item.text) +
                 " is less than 0.01; in the game's single-precision numbers a smaller damage can "
                 "leave a life of 100000 unchanged, and the match would never end",
             true);
    } else if (damage > kDamageLimit) {
      Refuse(item, kDamage,
             ShownItem(item.text) +
                 " is more than 100000, the most life a fighter can have: it would win no "
                 "faster and would not fit the selection screen",
             true);
    }
  }

  // The colour is a colour number; a fraction or a number beyond any colour
  // is an editing slip, and saying so beats guessing which colour was meant.
  int Color(const DataItem& item) {
    const float color = Number(item, kColor);
    if (itemRefused_) return 0;
    if (color != std::floor(color)) {
      Refuse(item, kColor, ShownItem(item.text) + " must be a whole number");
      return 0;
    }
    if (color < -2147483648.0f || color >= 2147483648.0f) {
      Refuse(item, kColor, ShownItem(item.text) + " is too large for a colour");
      return 0;
    }
    return static_cast<int>(color);
  }

  DataItemReader& items_;
  const std::string path_;  // as messages show it
  ReadRecord& read_;
  bool fights_ = true;
  bool itemRefused_ = false;
  DataItem last_;  // the record's last item read
};
}  // namespace

FighterFileReader::FighterFileReader(std::string_view bytes, std::string path)
    : items_(bytes), path_(std::move(path)) {}

std::optional<ReadRecord> FighterFileReader::Next() {
  if (ended_) return std::nullopt;
  const std::optional<DataItem> name = items_.Next();
  if (!name) {
    ended_ = true;
    return std::nullopt;
  }
  ReadRecord read;
  RecordCheck check(items_, path_, read);
  if (!check.Read(*name)) ended_ = true;
  return read;
}

void FighterFileReader::SkipToLine(int line) {
  items_.SkipToLine(line);
  ended_ = false;
}

std::string DataFileReadProblem(const std::string& filePath, const DataFileRead& read) {
  const std::string path = ShowOutsideText(filePath);
  std::string stop = "File not found: " + path;
  // "File not found" only where no file is: what is there is named.
  const std::string refused = "Cannot use " + path + ": it is ";
  switch (read.outcome) {
    case DataFileRead::Outcome::kRead:
      // Saved as UTF-16 (its byte order mark, either way round), every other
      // byte is 0: one error says so, rather than one for every item.
      if (read.bytes.starts_with("\xFF\xFE") || read.bytes.starts_with("\xFE\xFF"))
        return "Cannot use " + path + ": UTF-16 is not supported; save the file as UTF-8";
      return {};
    case DataFileRead::Outcome::kMissing:
      return stop;
    case DataFileRead::Outcome::kNotRegular:
      return refused + (read.reason == std::strerror(EISDIR) ? "a folder" : "not a regular file");
    case DataFileRead::Outcome::kTooLarge:
      return refused + "larger than 1 MiB; a fighter file is a few kilobytes";
    case DataFileRead::Outcome::kUnreadable:
      break;
  }
  // A path through a file, as though it were a folder, leads to nothing; a
  // file that is there but cannot be read says so, and why.
  if (read.reason == std::strerror(ENOTDIR)) return stop + " (" + read.reason + ")";
  return "Cannot read " + path + " (" + read.reason + ")";
}

std::string ReadFighterFile(DataFileSource& files, const std::string& path) {
  DataFileRead read = files.Read(path);
  const std::string problem = DataFileReadProblem(path, read);
  if (!problem.empty()) throw DataFileStop(problem);
  return std::move(read.bytes);
}

std::string ReadFighterFile(Console& con, const std::string& path) {
  return ReadFighterFile(con.dataFiles, path);
}

std::optional<ReadRecord> FindReadRecord(std::string_view bytes, const std::string& dataPath,
                                         const std::string& name) {
  FighterFileReader records(bytes, dataPath);
  for (;;) {
    std::optional<ReadRecord> read = records.Next();
    if (!read) return std::nullopt;
    const bool loading = read->record.name == name;
    for (const DataProblem& problem : read->problems) {
      if (loading || !problem.whenLoaded) throw DataFileStop(problem.message);
    }
    if (loading) return read;
  }
}

FighterRecord FindRecord(std::string_view bytes, const std::string& dataPath,
                         const std::string& name) {
  std::optional<ReadRecord> read = FindReadRecord(bytes, dataPath, name);
  if (!read) {
    throw DataFileStop("Input past end of file: no record named " + QuotedItem(name) + " in " +
                       ShowOutsideText(dataPath));
  }
  return read->record;
}

void LoadFighter(Console& con, const std::string& dataPath, Fighter& fighter) {
  const FighterRecord record = FindRecord(ReadFighterFile(con, dataPath), dataPath, fighter.name);
  fighter.life = record.life;
  fighter.speed = record.speed;
  fighter.damage = record.damage;
  fighter.color = record.color;
  fighter.attack = record.attack;
  const int q = NextRandomBelow(con, 10);
  if (q < 3) {
    fighter.quote = record.quotes[0];
  } else if (q < 6) {
    fighter.quote = record.quotes[1];
  } else {
    fighter.quote = record.quotes[2];
  }
}
