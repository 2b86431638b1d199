// The window's glyphs: the VGA font rendered into 9x16 bitmaps for every code
// of code page 437, and the fonts it refuses with a line the player can act on.
#include "platform/window/window_font.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Rows(const GlyphAtlas& atlas, int code) {
  std::string rows;
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth; ++x) rows += atlas.Lit(code, x, y) ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

class VgaFont : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::filesystem::exists(kVgaFontPath)) return;
    atlas = new GlyphAtlas(LoadGlyphAtlas(kVgaFontPath));
  }
  static void TearDownTestSuite() {
    delete atlas;
    atlas = nullptr;
  }
  void SetUp() override {
    if (atlas == nullptr) GTEST_SKIP() << kVgaFontPath << " is missing: install fonts-pc";
  }
  static GlyphAtlas* atlas;
};
GlyphAtlas* VgaFont::atlas = nullptr;

// The bitmaps of the IBM VGA 9x16 font, as its ROM held them.
TEST_F(VgaFont, GlyphsAreTheNineBySixteenBitmaps) {
  EXPECT_EQ(Rows(*atlas, 1),
            ".........\n.........\n.######..\n#......#.\n#.#..#.#.\n#......#.\n#......#.\n"
            "#.####.#.\n#..##..#.\n#......#.\n#......#.\n.######..\n.........\n.........\n"
            ".........\n.........\n");
  EXPECT_EQ(Rows(*atlas, 'A'),
            ".........\n.........\n...#.....\n..###....\n.##.##...\n##...##..\n##...##..\n"
            "#######..\n##...##..\n##...##..\n##...##..\n##...##..\n.........\n.........\n"
            ".........\n.........\n");
  // The light shade, and the double line that the ninth column carries on.
  EXPECT_EQ(Rows(*atlas, 176),
            "...#...#.\n.#...#...\n...#...#.\n.#...#...\n...#...#.\n.#...#...\n...#...#.\n"
            ".#...#...\n...#...#.\n.#...#...\n...#...#.\n.#...#...\n...#...#.\n.#...#...\n"
            "...#...#.\n.#...#...\n");
  EXPECT_EQ(Rows(*atlas, 205),
            ".........\n.........\n.........\n.........\n.........\n#########\n.........\n"
            "#########\n.........\n.........\n.........\n.........\n.........\n.........\n"
            ".........\n.........\n");
}

TEST_F(VgaFont, BlanksAreEmptyAndTheFullBlockIsFull) {
  std::string blank;
  for (int y = 0; y < kGlyphHeight; ++y) blank += ".........\n";
  for (const int code : {0, int{' '}, 255}) EXPECT_EQ(Rows(*atlas, code), blank) << code;
  for (int y = 0; y < kGlyphHeight; ++y) EXPECT_EQ(atlas->glyphs[219][y], 0x1FF) << y;
}

// Every code but the blanks draws something, and no two codes of the game's
// texts share a bitmap.
TEST_F(VgaFont, EveryCodeHasAGlyphOfItsOwn) {
  for (int code = 1; code < 256; ++code) {
    if (code == ' ' || code == 255) continue;
    SCOPED_TRACE(code);
    bool lit = false;
    for (const auto row : atlas->glyphs[code]) lit = lit || row != 0;
    EXPECT_TRUE(lit);
    for (int other = 1; other < code; ++other) {
      if (other == ' ' || other == 255) continue;
      EXPECT_NE(atlas->glyphs[code], atlas->glyphs[other]) << "same as " << other;
    }
  }
}

TEST(FontErrors, AMissingFontNamesThePathAndThePackage) {
  try {
    (void)LoadGlyphAtlas("/nonexistent/Px_IBM_VGA9.ttf");
    FAIL() << "no error";
  } catch (const WindowError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("/nonexistent/Px_IBM_VGA9.ttf"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

// What a player without fonts-pc reads, as the child's exit status: 0 when the
// refusal names the package, 1 when it does not, kCannotHideTheFont when the
// font could not be hidden from it (and 1 or 2 more for the later steps).
constexpr int kCannotHideTheFont = 77;
int VgaFontMissingRefusal() {
  try {
    (void)LoadGlyphAtlas(kVgaFontPath);
    std::fprintf(stderr, "no error\n");
    return 1;
  } catch (const WindowError& error) {
    if (std::string(error.what()).find("fonts-pc") != std::string::npos) return 0;
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}

// The tests' machines have fonts-pc (the window needs it), so as root the VGA
// font is hidden from a child under an empty folder in a mount namespace of its
// own, made private first so that nothing of it reaches the machine.
TEST(FontErrors, TheVgaFontMissingNamesFontsPc) {
  if (!std::filesystem::exists(kVgaFontPath)) {
    EXPECT_EQ(VgaFontMissingRefusal(), 0);
    return;
  }
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const std::string fontFolder = std::filesystem::path(kVgaFontPath).parent_path().string();
    // Each refusal exits with its own status, so that the skip can say which.
    if (unshare(CLONE_NEWNS) != 0) _exit(kCannotHideTheFont);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      _exit(kCannotHideTheFont + 1);
    if (mount("none", fontFolder.c_str(), "tmpfs", 0, nullptr) != 0) _exit(kCannotHideTheFont + 2);
    _exit(VgaFontMissingRefusal());
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  const int refused = WEXITSTATUS(status) - kCannotHideTheFont;
  if (refused >= 0 && refused <= 2) {
    static constexpr std::array kRefusals = {
        "a mount namespace of its own (unshare) was refused",
        "making the mounts private was refused",
        "mounting an empty folder over the font's was refused"};
    GTEST_SKIP() << "the VGA font is installed and cannot be hidden here: "
                 << kRefusals.at(static_cast<std::size_t>(refused))
                 << (geteuid() == 0 ? " (even to root: a container without CAP_SYS_ADMIN)"
                                    : " (it needs root)");
  }
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the refusal does not name fonts-pc";
}

TEST(FontErrors, AFileThatIsNoFontIsRefused) {
  try {
    (void)LoadGlyphAtlas(BRAWL_DATA_DIR "/gameplay.dat");
    FAIL() << "no error";
  } catch (const WindowError& error) {
    EXPECT_NE(std::string(error.what()).find("not a TrueType font"), std::string::npos)
        << error.what();
  }
}

// A font for text, not for the PC, lacks some of code page 437 (DejaVu Serif
// lacks the peseta sign); the refusal names what it lacks.
TEST(FontErrors, AFontWithoutEveryGlyphOfCodePage437IsRefusedWithTheMissingNamed) {
  const char* textFont = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
  if (!std::filesystem::exists(textFont)) GTEST_SKIP() << textFont << " is not installed";
  try {
    (void)LoadGlyphAtlas(textFont);
    FAIL() << "no error";
  } catch (const WindowError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(std::string("the font ") + textFont + " lacks "), std::string::npos)
        << message;
    EXPECT_NE(message.find("1 character of code page 437: ₧"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

// Files that are no font, as a careless or a hostile player gives them: each
// refused at once with its reason, in one line. An open of the FIFO (no
// writer) that waited would hang here: e2e.window_test holds that case to a
// bound under a signal.
TEST(FontErrors, FilesThatAreNoFontAreRefusedWithTheirReason) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("brawl-fonts-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string fifo = (folder / "fifo.ttf").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string empty = (folder / "empty.ttf").string();
  std::ofstream(empty).close();
  const std::string huge = (folder / "huge.ttf").string();
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, kFontFileLimit + 1);
  std::string cutText;
  if (std::filesystem::exists(kVgaFontPath)) {
    std::ifstream vga(kVgaFontPath, std::ios::binary);
    cutText.assign(std::istreambuf_iterator<char>(vga), {});
    // Its tables are whole, the outlines of nearly every glyph are gone.
    cutText.resize(cutText.size() / 3);
  }
  const std::string cut = (folder / "cut.ttf").string();
  std::ofstream(cut, std::ios::binary) << cutText;

  struct Case {
    std::string path;
    std::string reason;
  };
  std::vector<Case> cases = {
      {fifo, "(not a regular file)"},
      {folder.string(), "(Is a directory)"},
      {"/dev/zero", "(not a regular file)"},
      {empty, " is empty"},
      {huge, " is larger than 4 MiB"},
      {BRAWL_DATA_DIR "/gameplay.dat", " is not a TrueType font"},
  };
  if (!cutText.empty()) cases.push_back({cut, " is damaged: "});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      (void)LoadGlyphAtlas(c.path);
      ADD_FAILURE() << "no error";
    } catch (const WindowError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.path), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
  std::filesystem::remove_all(folder);
}

// The bytes of a font that lost its glyphs' outlines: the refusal names the
// characters that draw nothing, the blanks (space and no-break space) not among them.
TEST(FontErrors, ADamagedFontNamesTheCharactersThatDrawNothing) {
  if (!std::filesystem::exists(kVgaFontPath)) GTEST_SKIP() << kVgaFontPath << " is missing";
  std::ifstream vga(kVgaFontPath, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(vga), {});
  bytes.resize(bytes.size() / 3);
  try {
    (void)GlyphAtlasFromBytes(bytes, "cut.ttf");
    FAIL() << "no error";
  } catch (const WindowError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.find("the font cut.ttf is damaged: "), 0U) << message;
    EXPECT_NE(message.find(" characters of code page 437 draw nothing: "), std::string::npos)
        << message;
    EXPECT_NE(message.find(" ..."), std::string::npos) << message;
  }
}

}  // namespace

namespace {
// The VGA font with one of its tables' numbers changed: `table`'s 16-bit
// number at `at` set to `value`, as a damaged file would hold it.
std::string VgaFontWith(const char* table, std::size_t at, std::uint16_t value) {
  std::ifstream vga(kVgaFontPath, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(vga), {});
  const auto number = [&](std::size_t pos, int size) {
    std::uint32_t n = 0;
    for (int i = 0; i < size; ++i) n = n << 8 | static_cast<unsigned char>(bytes[pos + i]);
    return n;
  };
  const std::uint32_t tables = number(4, 2);
  for (std::uint32_t i = 0; i < tables; ++i) {
    const std::size_t entry = 12 + 16 * i;
    if (bytes.compare(entry, 4, table) != 0) continue;
    const std::size_t pos = number(entry + 8, 4) + at;
    bytes[pos] = static_cast<char>(value >> 8);
    bytes[pos + 1] = static_cast<char>(value & 0xff);
    return bytes;
  }
  ADD_FAILURE() << "no " << table << " table";
  return bytes;
}

// Loads `bytes` as a font in a child process whose address space may grow
// by at most 64 MiB: the refusal's message, or what went wrong instead.
std::string RefusalWithin64MiB(const std::string& bytes) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    std::ifstream status("/proc/self/status");
    std::string line;
    rlim_t size = 0;
    while (std::getline(status, line))
      if (line.starts_with("VmSize:")) size = std::stoull(line.substr(7)) * 1024;
    const rlimit limit{size + (64u << 20), size + (64u << 20)};
    setrlimit(RLIMIT_AS, &limit);
    std::string message = "accepted";
    try {
      (void)GlyphAtlasFromBytes(bytes, "damaged.ttf");
    } catch (const WindowError& error) {
      message = error.what();
    } catch (const std::bad_alloc&) {
      message = "out of memory";
    }
    [[maybe_unused]] const auto wrote = write(pipeFds[1], message.data(), message.size());
    _exit(0);
  }
  close(pipeFds[1]);
  std::string message;
  char buffer[512];
  for (ssize_t count; (count = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, static_cast<std::size_t>(count));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child died by signal " + std::to_string(WTERMSIG(status));
  return message;
}
}  // namespace

// A font whose tables claim lines or glyphs far larger than a character cell
// (a tiny unit per em, a huge ascent in the table the lines are measured by) is refused on those
// measures, before a glyph is drawn on a surface of the size it claims, within 64 MiB.
TEST(FontErrors, AFontThatClaimsHugeGlyphsIsRefusedOnItsMeasures) {
  if (!std::filesystem::exists(kVgaFontPath)) GTEST_SKIP() << kVgaFontPath << " is missing";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit an address space limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit an address space limit";
#endif
#endif
  struct Damage {
    const char* what;
    const char* table;
    std::size_t at;
    std::uint16_t value;
  };
  const Damage cases[] = {
      {"16 units per em", "head", 18, 16},
      {"an ascent of 32767 units (OS/2's typographic ascent)", "OS/2", 68, 32767},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.what);
    const std::string message =
        RefusalWithin64MiB(VgaFontWith(damage.table, damage.at, damage.value));
    EXPECT_EQ(message.find("the font damaged.ttf is damaged: "), 0u) << message;
    EXPECT_TRUE(message.find(" pixels tall at 16 pixels a line") != std::string::npos ||
                message.find(" are far larger than a character cell: ") != std::string::npos)
        << message;
  }
}
