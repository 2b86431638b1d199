// The fighter data file (gameplay.dat): read from its start on every load,
// record by record, with every value checked before a fighter gets it.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "core/fighter_file_reader.h"
#include "stage/fighter.h"

// A stop of the data file: the game cannot go on. The message is shown once the
// terminal is restored, and the program ends with status 1.
class DataFileStop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game counts in single precision. Past these magnitudes the exchange
// roll's chance part (up to 200) is lost in the rounding and two such fighters
// tie for ever, and below this damage a hit on a life of 100000 changes
// nothing: each would make a match endless. A damage above the largest life
// ends every fight in one hit all the same, and larger numbers would not fit
// the selection screen's boxes.
inline constexpr float kLifeAndSpeedLimit = 100000;
inline constexpr float kLeastDamage = 0.01f;
inline constexpr float kDamageLimit = 100000;
// The debug fighter, which "d" then 1 or 2 gives a side: the file needs its
// record besides the roster's.
inline constexpr std::string_view kDebugFighterName = "De-Superman";
// How much of a bad item a message quotes.
inline constexpr std::size_t kQuotedItemLength = 60;

// The nine items of a record in file order, as the messages (the game's and
// --check's) name them.
enum ItemPosition { kName, kLife, kSpeed, kDamage, kQuote1, kQuote2, kQuote3, kColor, kAttack };
inline constexpr std::array<const char*, 9> kItemNames = {
    "name",         "life",        "speed",  "damage", "first quote",
    "second quote", "third quote", "colour", "attack"};

// An item as a message shows it, and quoted: a file can hold an item of
// megabytes, and a message of one line must stay readable, so no more than
// kQuotedItemLength of it is shown, then "...".
std::string ShownItem(std::string_view cp437);
std::string QuotedItem(std::string_view cp437);

// One thing wrong in a data file, and where it stands.
struct DataProblem {
  std::string file;
  int line = 0;    // counted from 1
  int item = 0;    // the item's place on its line, counted from 1
  int column = 0;  // the character of the line where the item begins, counted from 1
  // What is wrong, naming the item and its record, for a list of problems in
  // the form compilers use ("file:line:column: error: reason").
  std::string reason;
  // The game's stop message for it, naming the file.
  std::string message;
  // Only the record being loaded is refused for it: a value that would keep a
  // match from ending, which a record that never fights ("Random") may hold.
  bool whenLoaded = false;
  // The file ends inside the record: its later items are missing.
  bool cutShort = false;
};

// One record as the file holds it, with all its problems in file order.
struct ReadRecord {
  FighterRecord record;
  int line = 0;                 // where its name stands
  std::vector<DataItem> items;  // as written, in file order: nine, or fewer at the file's end
  std::vector<DataProblem> problems;
};

// The records of a data file's bytes, one after another.
class FighterFileReader {
 public:
  FighterFileReader(std::string_view bytes, std::string path);

  // The next record; nothing when no record is left. A record cut short by the
  // end of the file is the last one, with that as its last problem.
  std::optional<ReadRecord> Next();

  // Whether the file is read as UTF-8.
  bool ReadsUtf8() const { return items_.ReadsUtf8(); }

  // Reads the next record from the start of the given line (counted from 1).
  void SkipToLine(int line);

 private:
  DataItemReader items_;
  std::string path_;
  bool ended_ = false;
};

// The stop for a data file that could not be read as a fighter file ("File not
// found: <path>", with the reason when something is there that is no fighter
// file; "Cannot read <path> (<reason>)" for one that is there but cannot be
// read), or the empty text when it was read. The game and its start-up check
// say it in the same words, with the path written as messages show outside text.
std::string DataFileReadProblem(const std::string& path, const DataFileRead& read);

// The whole data file, through the Console's data files. Throws DataFileStop
// when it is missing, not a regular file, too large or unreadable.
std::string ReadFighterFile(Console& con, const std::string& path);
// The same through any data file source, for the tools that run without a Console.
std::string ReadFighterFile(DataFileSource& files, const std::string& path);

// Fills the fighter's life, speed, damage, quote, colour and attack from the
// first record named exactly like it, and draws one of its three quotes.
// Throws DataFileStop for a missing file, a missing name or refused data: the
// first problem of a record read on the way, or of the record being loaded.
void LoadFighter(Console& con, const std::string& dataPath, Fighter& fighter);

// The first record named exactly `name` in a data file's bytes, refused as
// LoadFighter refuses it. Throws DataFileStop as LoadFighter does.
FighterRecord FindRecord(std::string_view bytes, const std::string& dataPath,
                         const std::string& name);
// The same, with the items as written, and nothing where the file has no
// record of that name (where the game would stop with "Input past end of file").
std::optional<ReadRecord> FindReadRecord(std::string_view bytes, const std::string& dataPath,
                                         const std::string& name);
