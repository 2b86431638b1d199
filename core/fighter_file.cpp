#include "core/fighter_file.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/fighter_file_reader.h"

namespace {
// The nine items of a record in file order, as the messages name them.
constexpr std::array<const char*, 9> kItemNames = {"name",        "life",        "speed",
                                                   "damage",      "first quote", "second quote",
                                                   "third quote", "colour",      "attack"};
enum ItemPosition { kName, kLife, kSpeed, kDamage, kQuote1, kQuote2, kQuote3, kColor, kAttack };

std::string Quoted(std::string_view cp437) {
  return "\"" + Cp437ToUtf8(cp437) + "\"";
}

// The whole file, opened and closed again here.
std::string ReadDataFile(const std::string& path) {
  const auto stop = [&](int error) {
    std::string message = "File not found: " + path;
    // A file that is there but cannot be read says why.
    if (error != 0 && error != ENOENT) message += std::string(" (") + std::strerror(error) + ")";
    return DataFileStop(message);
  };
  errno = 0;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) throw stop(errno);
  std::string bytes;
  char buffer[4096];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
    bytes.append(buffer, count);
  if (std::ferror(file.get())) throw stop(errno);
  return bytes;
}

// Reads records one after another, checking each item as it comes.
class RecordReader {
 public:
  RecordReader(std::string_view bytes, const std::string& path) : items_(bytes), path_(path) {}

  // The next record into `record`; false when the file has no more records.
  // The record named `wantedName` is the one being loaded.
  bool Read(FighterRecord& record, const std::string& wantedName) {
    const std::optional<DataItem> name = items_.Next();
    if (!name) return false;
    record.name = name->text;
    recordName_ = record.name;
    recordLine_ = name->line;
    RefuseMissingGlyph(*name, kName);
    const bool loading = record.name == wantedName;

    record.life = Number(kLife);
    record.speed = Number(kSpeed);
    DataItem damageItem;
    record.damage = Number(kDamage, &damageItem);
    // A match only ends when a hit brings a life to 0 or below, and nothing can
    // stop a match once it runs: a fighter that does no damage would keep the
    // game in one endless match, so it is refused before it can fight. "Random"
    // never fights (a fighter is drawn for it), so its record may hold 0.
    if (loading && record.name != "Random" && record.damage <= 0) {
      throw Refused(
          damageItem, kDamage,
          Cp437ToUtf8(damageItem.text) + " must be greater than 0; a match would never end");
    }
    record.quotes[0] = Item(kQuote1).text;
    record.quotes[1] = Item(kQuote2).text;
    record.quotes[2] = Item(kQuote3).text;
    DataItem colorItem;
    const float color = Number(kColor, &colorItem);
    // The colour is a colour number; a fraction or a number beyond any colour
    // is an editing slip, and saying so beats guessing which colour was meant.
    if (color != std::floor(color)) {
      throw Refused(colorItem, kColor, Cp437ToUtf8(colorItem.text) + " must be a whole number");
    }
    if (color < -2147483648.0f || color >= 2147483648.0f) {
      throw Refused(colorItem, kColor, Cp437ToUtf8(colorItem.text) + " is too large for a colour");
    }
    record.color = static_cast<int>(color);
    record.attack = Item(kAttack).text;
    return true;
  }

 private:
  DataItem Item(ItemPosition position) {
    std::optional<DataItem> item = items_.Next();
    if (!item) {
      throw DataFileStop("Input past end of file: " + path_ + " ends inside the record " +
                         Quoted(recordName_) + " that begins on line " +
                         std::to_string(recordLine_) + ": its " + kItemNames[position] + " (item " +
                         std::to_string(position + 1) + " of 9) is missing");
    }
    RefuseMissingGlyph(*item, position);
    return *item;
  }

  // A character the game has no glyph for would show as something else; the
  // editor that wrote it is told which one and where.
  void RefuseMissingGlyph(const DataItem& item, ItemPosition position) const {
    if (item.missingGlyph.empty()) return;
    throw Refused(item, position,
                  "\"" + item.missingGlyph +
                      "\" is not a code page 437 character, so the game cannot show it");
  }

  // A number item. A text where a number belongs would shift every item after
  // it and give the fighter nonsense values, so it is refused, as is a number
  // too large for the game to count with.
  float Number(ItemPosition position, DataItem* itemOut = nullptr) {
    DataItem item = Item(position);
    const std::optional<float> value = item.quoted ? std::nullopt : ParseDataNumber(item.text);
    if (!value) throw Refused(item, position, Quoted(item.text) + " is not a number");
    if (std::isinf(*value)) throw Refused(item, position, Cp437ToUtf8(item.text) + " is too large");
    if (itemOut) *itemOut = std::move(item);
    return *value;
  }

  DataFileStop Refused(const DataItem& item, ItemPosition position, const std::string& why) const {
    return DataFileStop(path_ + " line " + std::to_string(item.line) + ", item " +
                        std::to_string(item.place) + " (" + kItemNames[position] + " of " +
                        Quoted(recordName_) + "): " + why);
  }

  DataItemReader items_;
  const std::string& path_;
  std::string recordName_;
  int recordLine_ = 0;
};
}  // namespace

FighterRecord FindRecord(const std::string& dataPath, const std::string& name) {
  RecordReader records(ReadDataFile(dataPath), dataPath);
  FighterRecord record;
  do {
    if (!records.Read(record, name)) {
      throw DataFileStop("Input past end of file: no record named " + Quoted(name) + " in " +
                         dataPath);
    }
  } while (record.name != name);
  return record;
}

void LoadFighter(Console& con, const std::string& dataPath, Fighter& fighter) {
  const FighterRecord record = FindRecord(dataPath, fighter.name);
  fighter.life = record.life;
  fighter.speed = record.speed;
  fighter.damage = record.damage;
  fighter.color = record.color;
  fighter.attack = record.attack;
  const int q = static_cast<int>(std::floor(NextRandom(con) * 10.0f));
  if (q < 3) {
    fighter.quote = record.quotes[0];
  } else if (q < 6) {
    fighter.quote = record.quotes[1];
  } else {
    fighter.quote = record.quotes[2];
  }
}
