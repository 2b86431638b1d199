// Share links: a recording or a fighter file carried in an address. A link
// replays exactly the recording it came from, names the shipped fighters by
// digest, and every damaged, cut or foreign link is refused with its reason
// (at the line of what it holds where there is one), never replayed wrong.
#include "recording/share_link.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/system/data_files.h"
#include "recording/recording_file.h"
#include "recording/share_link_text.h"
#include "recording/shipped_fighters.h"

namespace {
// A session of the shipped game: the speed screen, Enter after Enter through
// the title, the selection screen and two matches, then Esc.
Recording Session(std::string fighters = std::string(ShippedFighters())) {
  Recording recording;
  recording.gameVersion = BRAWL_VERSION;
  recording.seed = 77;
  recording.fighters = std::move(fighters);
  recording.keys.push_back({.poll = 0, .key = KeyCode("1")});
  for (long long poll = 1; poll <= 6; ++poll)
    recording.keys.push_back({.poll = poll, .key = KeyCode("\r")});
  recording.keys.push_back({.poll = 7, .key = KeyCode("\x1b")});
  return recording;
}

std::string ShippedDigest() {
  return Sha256Hex(ShippedFighters());
}

std::string ReplayLink(const Recording& recording, bool byDigest) {
  return MakeShareLink(
      LinkKind::kReplay,
      LinkRecordingText(recording, byDigest ? std::optional(ShippedDigest()) : std::nullopt));
}

CheckedRecording Open(const std::string& link) {
  return ReadCheckedLink(link);
}

void ExpectSameSession(const Recording& replayed, const Recording& recorded) {
  EXPECT_EQ(replayed.gameVersion, recorded.gameVersion);
  EXPECT_EQ(replayed.seed, recorded.seed);
  EXPECT_EQ(replayed.speed, recorded.speed);
  EXPECT_EQ(replayed.demo, recorded.demo);
  EXPECT_EQ(replayed.fighters, recorded.fighters);
  ASSERT_EQ(replayed.keys.size(), recorded.keys.size());
  for (std::size_t i = 0; i < recorded.keys.size(); ++i) {
    EXPECT_EQ(replayed.keys[i].poll, recorded.keys[i].poll);
    EXPECT_EQ(replayed.keys[i].key, recorded.keys[i].key);
  }
}
}  // namespace

TEST(ShareLink, Base64UrlKeepsEveryByteWithTheLinksOwnLetters) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {{"", ""},
               {"f", "Zg"},
               {"fo", "Zm8"},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg"},
               {"\xfb\xff", "-_8"},
               {std::string("\0\x10\x83", 3), "ABCD"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EncodeBase64Url(c.bytes), c.text);
    std::size_t badAt = 0;
    EXPECT_EQ(DecodeBase64Url(c.text, badAt), c.bytes);
  }
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  std::size_t badAt = 0;
  EXPECT_EQ(DecodeBase64Url(EncodeBase64Url(every), badAt), every);
  EXPECT_FALSE(DecodeBase64Url("Zm9v+g", badAt));
  EXPECT_EQ(badAt, 4u);
  EXPECT_FALSE(DecodeBase64Url("Zm9vY", badAt));  // five letters make no whole bytes
}

TEST(ShareLink, ALinkReplaysTheSessionItCameFromWhereverItIsGiven) {
  const Recording recorded = Session();
  const std::string link = ReplayLink(recorded, true);
  ASSERT_TRUE(link.starts_with("#replay="));
  for (const std::string& given : {link, "https://example.org/games/brawlomatic/index.html" + link,
                                   link.substr(1), link + "\n"}) {
    SCOPED_TRACE(given);
    EXPECT_TRUE(LooksLikeShareLink(given));
    const CheckedRecording checked = Open(given);
    ASSERT_TRUE(checked.recording) << checked.line << ": " << checked.reason;
    ExpectSameSession(*checked.recording, recorded);
  }
  // The shipped fighters go by their digest: the link is short, and far
  // shorter than one that holds the same fighter file whole.
  const std::string whole = ReplayLink(recorded, false);
  EXPECT_LT(link.size(), 300u);
  EXPECT_GT(whole.size(), link.size() + 1000);
  const CheckedRecording checked = Open(whole);
  ASSERT_TRUE(checked.recording) << checked.reason;
  ExpectSameSession(*checked.recording, recorded);
}

TEST(ShareLink, AModdersFightersTravelWholeInTheLink) {
  DiskDataFiles files;
  const DataFileRead modded = files.Read(BRAWL_FIXTURES_DIR "/game_match.dat");
  ASSERT_EQ(modded.outcome, DataFileRead::Outcome::kRead);
  const Recording recorded = Session(modded.bytes);
  const CheckedRecording checked = Open(ReplayLink(recorded, false));
  ASSERT_TRUE(checked.recording) << checked.line << ": " << checked.reason;
  ExpectSameSession(*checked.recording, recorded);

  const std::string fightersLink = MakeShareLink(LinkKind::kFighters, modded.bytes);
  ASSERT_TRUE(fightersLink.starts_with("#fighters="));
  const auto opened = OpenShareLink(fightersLink);
  ASSERT_TRUE(std::holds_alternative<OpenedLink>(opened));
  EXPECT_EQ(std::get<OpenedLink>(opened).kind, LinkKind::kFighters);
  EXPECT_EQ(std::get<OpenedLink>(opened).text, modded.bytes);
  // A fighters link is not a session.
  EXPECT_FALSE(Open(fightersLink).recording);
}

TEST(ShareLink, EveryCutOfALinkIsRefusedNeverReplayedShort) {
  const std::string link = ReplayLink(Session(), true);
  for (std::size_t length = 0; length < link.size(); ++length) {
    const std::string cut = link.substr(0, length);
    SCOPED_TRACE(cut);
    const CheckedRecording checked = Open(cut);
    EXPECT_FALSE(checked.recording);
    EXPECT_FALSE(checked.reason.empty());
  }
  const CheckedRecording checked = Open(link.substr(0, link.size() - 20));
  EXPECT_EQ(checked.reason, "cut short here: copy the whole link");
  EXPECT_GT(checked.line, 0);
}

TEST(ShareLink, EveryChangedLetterIsRefused) {
  const std::string link = ReplayLink(Session(), true);
  const std::string prefix = "#replay=";
  std::size_t badAt = 0;
  const std::string bytes = *DecodeBase64Url(link.substr(prefix.size()), badAt);
  int tried = 0;
  for (std::size_t at = prefix.size(); at < link.size(); ++at) {
    for (const char letter : {'A', 'q', '7', '-'}) {
      std::string changed = link;
      if (changed[at] == letter) continue;
      changed[at] = letter;
      // A last letter's spare bits make no byte: such a change leaves the same link.
      if (DecodeBase64Url(changed.substr(prefix.size()), badAt) == bytes) continue;
      SCOPED_TRACE(changed);
      ++tried;
      const CheckedRecording checked = Open(changed);
      EXPECT_FALSE(checked.recording);
      EXPECT_FALSE(checked.reason.empty());
    }
  }
  EXPECT_GT(tried, 400);
  // A character no link has is named by its place.
  std::string foreign = link;
  foreign[20] = '!';
  EXPECT_EQ(Open(foreign).reason,
            "damaged: its letter 13 is not one a link has (A-Z, a-z, 0-9, - and _)");
}

TEST(ShareLink, ALinkOfAnotherVersionSaysSo) {
  // Another format of link.
  const std::string link = ReplayLink(Session(), true);
  std::size_t badAt = 0;
  std::string bytes = *DecodeBase64Url(link.substr(8), badAt);
  bytes[0] = 2;
  EXPECT_EQ(Open("#replay=" + EncodeBase64Url(bytes)).reason,
            "a link of format 2, from another version of the game; this one reads format 1");
  // The same format, a session of another version of the game.
  Recording older = Session();
  older.gameVersion = "0.9.0";
  const CheckedRecording checked = Open(ReplayLink(older, true));
  EXPECT_FALSE(checked.recording);
  EXPECT_EQ(checked.line, 2);
  EXPECT_NE(checked.reason.find("recorded by brawlomatic 0.9.0"), std::string::npos)
      << checked.reason;
}

TEST(ShareLink, FightersTheGameDoesNotShipAreNamedAsMissing) {
  const std::string other = Sha256Hex("fighters of another version");
  const std::string link =
      MakeShareLink(LinkKind::kReplay, LinkRecordingText(Session(), std::optional(other)));
  const CheckedRecording checked = Open(link);
  EXPECT_FALSE(checked.recording);
  EXPECT_EQ(checked.line, 6);
  EXPECT_NE(checked.reason.find("fighters of this session are missing"), std::string::npos);
  EXPECT_NE(checked.reason.find(other), std::string::npos) << checked.reason;
}

TEST(ShareLink, AFaultInsideTheLinksRecordingIsToldAtItsOwnLine) {
  // The link's text as it holds it: the fighters by digest on line 6, the
  // keys from line 7; its eighth line is a key out of order.
  std::string text = LinkRecordingText(Session(), std::optional(ShippedDigest()));
  const std::size_t eighth = text.find("key 1 0d\n");
  ASSERT_NE(eighth, std::string::npos);
  text.replace(eighth, 9, "key 0 0d\n");
  const CheckedRecording checked = Open(MakeShareLink(LinkKind::kReplay, text));
  EXPECT_FALSE(checked.recording);
  EXPECT_EQ(checked.line, 8);
  EXPECT_EQ(checked.Where(kLinkSource), "the link:8");
  EXPECT_NE(checked.reason.find("does not come after"), std::string::npos) << checked.reason;
  // A key the session never asks for: the headless replay's finding, at its line.
  Recording late = Session();
  late.keys.push_back({.poll = 500000, .key = KeyCode("\r")});
  const CheckedRecording unused = Open(ReplayLink(late, true));
  EXPECT_FALSE(unused.recording);
  EXPECT_EQ(unused.line, 15);
}

TEST(ShareLink, ASmallLinkCannotUnpackToMoreThanAFile) {
  // Two megabytes of one letter pack into a couple of kilobytes.
  const std::string link = MakeShareLink(LinkKind::kFighters, std::string(2 * 1024 * 1024, 'a'));
  EXPECT_LT(link.size(), 10000u);
  const auto opened = OpenShareLink(link);
  ASSERT_TRUE(std::holds_alternative<LinkFault>(opened));
  EXPECT_EQ(std::get<LinkFault>(opened).reason, "larger than 1 MiB when unpacked");
}

TEST(ShareLink, OnlyALinksFragmentMakesALink) {
  for (const std::string text : {"session.rec", "replays/#1.rec", "", "#replay", "x#fighter=a"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(LooksLikeShareLink(text));
  }
  for (const std::string text :
       {"#replay=AAAA", "replay=AAAA", "http://h/#fighters=AA", "http://h/?speed=2#replay="}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(LooksLikeShareLink(text));
  }
}
