/*
 * Reads the file once and decides from its bytes, not its name, whether it is a recording or a
 * fighter file. Either kind is checked before a link is made, so a refused file leaves `out`
 * untouched and gives status 1 with the reason on `err`.
 */
#include "modding/link_command.h"

#include <optional>

#include "console/outside_text.h"
#include "modding/data_check.h"
#include "platform/system/data_files.h"
#include "recording/checked_recording.h"
#include "recording/recording_file.h"
#include "recording/share_link.h"
#include "recording/share_link_text.h"
#include "recording/shipped_fighters.h"

int RunLinkCommand(const std::string& path, std::ostream& out, std::ostream& err) {
  // For messages only; the file is opened and checked under the path as given.
  const std::string shown = ShowOutsideText(path);
  DiskDataFiles files;
  const DataFileRead read = files.Read(path);
  if (read.outcome != DataFileRead::Outcome::kRead) {
    err << "brawlomatic: " << shown << ": " << DataFileReadReason(read) << "\n";
    return 1;
  }
  if (LooksLikeRecording(read.bytes)) {
    // A link replays as the file does, or is not made.
    const CheckedRecording checked = CheckRecordingBytes(read.bytes, path);
    if (!checked.recording) {
      err << "brawlomatic: " << checked.Where(shown) << ": "
          << ShowOutsideText(checked.reason, LineEnds::kKept) << "\n";
      return 1;
    }
    // The shipped fighters go by their file's SHA-256, anyone else's whole.
    const std::string digest = Sha256Hex(checked.recording->fighters);
    // Without a digest here the recording's own fighters go into the link, which makes it longer.
    const std::optional<std::string> named =
        digest == Sha256Hex(ShippedFighters()) ? std::optional(digest) : std::nullopt;
    out << MakeShareLink(LinkKind::kReplay, LinkRecordingText(*checked.recording, named)) << "\n";
    return 0;
  }
  // Whatever is not taken for a recording is checked as a fighter file. Only errors stop the link;
  // warnings pass without a word.
  const CheckReport report = CheckFighterFile(read.bytes, path);
  if (report.Errors() > 0) {
    err << "brawlomatic: " << shown << ": the game refuses this fighter file (" << report.Errors()
        << (report.Errors() == 1 ? " error" : " errors") << "); brawlomatic --check " << shown
        << " lists them\n";
    return 1;
  }
  // The bytes go in as they were read, not rebuilt from parsed records.
  out << MakeShareLink(LinkKind::kFighters, read.bytes) << "\n";
  return 0;
}
