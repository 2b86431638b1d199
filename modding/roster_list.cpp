/*
 * Reads the roster's fighters out of a data file, either for play or for the printed list.
 * LoadRosterFighters builds on LoadRosterRecords and yields fighters ready to simulate. The list
 * takes its own way: LoadListedRecords also includes the entries nobody chooses and keeps a place
 * for missing records, RosterTable lays them out, and RunList prints the result. A DataFileStop
 * passes through the loaders; RunList turns it into a message and a status.
 */
#include "modding/roster_list.h"

#include <algorithm>
#include <array>

#include "console/pc_palette.h"
#include "core/fighter_file.h"
#include "core/roster.h"
#include "modding/text_table.h"
#include "platform/system/data_files.h"

// The fighters of the roster: every entry but the last, "Random".
std::vector<FighterRecord> LoadRosterRecords(const std::string& dataPath) {
  DiskDataFiles files;
  const std::string bytes = ReadFighterFile(files, dataPath);
  std::vector<FighterRecord> records;
  // Roster entries count from 1, and stopping before kRosterSize leaves out the last. The records
  // come in roster order, which callers rely on when they go by index.
  for (int index = 1; index < kRosterSize; ++index)
    records.push_back(FindRecord(bytes, dataPath, RosterEntry(index)));
  return records;
}

// Starts each fighter from its name and then copies the record's numbers, colour and attack over
// it; the quotes are not carried along.
std::vector<Fighter> LoadRosterFighters(const std::string& dataPath) {
  std::vector<Fighter> fighters;
  for (const FighterRecord& record : LoadRosterRecords(dataPath)) {
    Fighter fighter = NamedFighter(record.name);
    fighter.life = record.life;
    fighter.speed = record.speed;
    fighter.damage = record.damage;
    fighter.color = record.color;
    fighter.attack = record.attack;
    fighters.push_back(fighter);
  }
  return fighters;
}

std::vector<ListedRecord> LoadListedRecords(const std::string& dataPath) {
  DiskDataFiles files;
  const std::string bytes = ReadFighterFile(files, dataPath);
  std::vector<ListedRecord> records;
  // Unlike LoadRosterRecords this goes up to and including the last entry, which is marked as not
  // choosable. The file is read once and every name is looked up in the same bytes.
  for (int index = 1; index <= kRosterSize; ++index) {
    const std::string& name = RosterEntry(index);
    records.push_back({name, index < kRosterSize, FindReadRecord(bytes, dataPath, name)});
  }
  records.push_back({std::string(kDebugFighterName), false,
                     FindReadRecord(bytes, dataPath, std::string(kDebugFighterName))});
  return records;
}

std::string ColorLabel(int color) {
  const std::string number = std::to_string(color);
  if (color >= 0 && color < kPcColors) return number + " " + std::string(kPcColorNames[color]);
  // The mask wraps any number, negative ones too, into the table of names, which works as a
  // remainder only while kPcColors is a power of 2. With 16 colours, 20 would show as colour 4.
  return number + " (shows as " + std::string(kPcColorNames[color & (kPcColors - 1)]) + ")";
}

std::string RosterTable(const std::vector<ListedRecord>& records) {
  // Every cell as code page 437 text, so widths count cells.
  using Row = std::array<std::string, 10>;
  const Row heading = {"#",      "Name",   "Life",        "Speed",        "Damage",
                       "Colour", "Attack", "First quote", "Second quote", "Third quote"};
  std::vector<Row> rows = {heading};
  int number = 0;
  for (const ListedRecord& listed : records) {
    // No number for a record no side chooses.
    const std::string shownNumber = listed.choosable ? std::to_string(++number) : "-";
    // A missing record still fills all ten cells, so the columns hold. Its number has already been
    // counted above, so the fighters after it keep theirs.
    if (!listed.read) {
      rows.push_back(
          {shownNumber, listed.name, "-", "-", "-", "-", "", "(no record in the file)", "", ""});
      continue;
    }
    const FighterRecord& r = listed.read->record;
    const std::vector<DataItem>& items = listed.read->items;
    // In quotes, so that a quote's blanks at either end can be seen.
    const auto quoted = [](const std::string& quote) { return "\"" + quote + "\""; };
    // The numbers as the file writes them ("100000", not "1e+05").
    const auto written = [&](std::size_t item) { return items.at(item).text; };
    // Items 1, 2 and 3 are the life, speed and damage as texts, picked by position; `at` throws if
    // a record has fewer items.
    rows.push_back({shownNumber, r.name, written(1), written(2), written(3), ColorLabel(r.color),
                    r.attack, quoted(r.quotes[0]), quoted(r.quotes[1]), quoted(r.quotes[2])});
  }
  // The heading is among the rows measured, so no column gets narrower than its title.
  std::array<int, 10> widths{};
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], static_cast<int>(row[c].size()));
  }
  // The numbers stand right-aligned, the texts left-aligned.
  const auto numeric = [](std::size_t column) {
    // The number, life, speed and damage. The colour column counts as text because a name follows
    // its number.
    return column == 0 || (column >= 2 && column <= 4);
  };
  std::string table;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) line += "  ";
      const bool last = c + 1 == row.size();
      if (numeric(c)) {
        line += PadCellsLeft(row[c], widths[c]);
      } else {
        // Nothing stands to the right of the last column, so it needs no padding to a width.
        line += last ? PadCells(row[c], 0) : PadCells(row[c], widths[c]);
      }
    }
    while (line.ends_with(' ')) line.pop_back();
    table += line + "\n";
  }
  table +=
      "\n\"Random\" and \"De-Superman\" (-) are no fighters to choose: a side on Random fights a "
      "fighter\ndrawn from the roster, and De-Superman is the debug fighter (d, then 1 or 2).\n";
  return table;
}

// The whole table is built before anything is written, so a file that cannot be used leaves `out`
// empty.
int RunList(const std::string& dataPath, std::ostream& out, std::ostream& err) {
  try {
    out << RosterTable(LoadListedRecords(dataPath));
    return 0;
  } catch (const DataFileStop& stop) {
    err << "brawlomatic: " << stop.what() << "\n";
    return 1;
  }
}
