/*
 * Runs IniStorage against real files in a temporary folder and checks both what it reads back and
 * what is left on the disk. The usual path is open, which parses the file and lists its problems,
 * then reads and writes by section and key, then close, which does the saving; the same object may
 * then open again. Tests put exact bytes in place first and afterwards compare the bytes, the
 * parsed content and the list of files, so a stray temporary or copy also fails. The later tests
 * turn to size limits, links, refused names, failing saves and processes killed while saving.
 */
#include "platform/storage/ini_storage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace flagshot {
namespace {

namespace fs = std::filesystem;
using Content = IniStorage::Content;

// Every test has a folder of its own, so all of them can use the name save.ini without meeting
// each other's files.
class IniStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "ini_storage_XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so it needs the string's own buffer;
    // dir_ is set only once the folder exists.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // The owner's rights come back first, because a test may have taken away the write permission
    // and the folder's files could not be removed without it. Errors go to a variable, so clean-up
    // does not throw.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }

  // Replaces the whole file. Binary mode keeps line ends and odd bytes as given, and the stream
  // closes at the end of the statement, so the bytes are there for the next call.
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // A file that is missing reads as an empty string, so a comparison with expected bytes fails
  // rather than stops.
  std::string get(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  std::vector<std::string> files() {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir_)) {
      names.push_back(item.path().filename().string());
    }
    // A folder is listed in no fixed order; sorting lets tests compare with a plain list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(IniStorageTest, NumbersReadBackExactlyInTheirShortestText) {
  struct Case {
    double value;
    const char* text;
  };
  // Among these are a negative zero, whose sign must survive, a third, which needs sixteen digits,
  // and a whole number that must not fall into exponent form.
  const Case cases[] = {{1283.5, "1283.5"},
                        {0.5, "0.5"},
                        {0.1, "0.1"},
                        {1e-300, "1e-300"},
                        {-0.0, "-0"},
                        {123456789012.0, "123456789012"},
                        {1 / 3.0, "0.3333333333333333"},
                        {91, "91"}};
  IniStorage storage(dir_);
  ASSERT_TRUE(storage.open("save.ini"));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(IniStorage::formatNumber(cases[i].value), cases[i].text);
    storage.writeNumber("numbers", "n" + std::to_string(i), cases[i].value);
  }
  storage.writeNumber("numbers", "infinite", INFINITY);
  storage.writeNumber("numbers", "nan", NAN);
  ASSERT_TRUE(storage.close());

  IniStorage again(dir_);
  ASSERT_TRUE(again.open("save.ini"));
  EXPECT_TRUE(again.problems().empty());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The fallback 7 is none of the values above, so an entry that is lost cannot pass for one
    // that was read.
    double back = again.readNumber("numbers", "n" + std::to_string(i), 7);
    // Compared by bits, since == holds 0 and -0 to be equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(cases[i].value))
        << cases[i].text << " read back as " << back;
  }
  // Not finite values are saved as they format but read back as the fallback.
  EXPECT_EQ(again.readNumber("numbers", "infinite", 7), 7);
  EXPECT_EQ(again.readNumber("numbers", "nan", 7), 7);
}

TEST_F(IniStorageTest, MissingOrNonNumericEntriesGiveTheFallback) {
  IniStorage storage(dir_);
  // A file that does not exist is an ordinary start: open succeeds and reports no problem.
  ASSERT_TRUE(storage.open("save.ini"));
  EXPECT_TRUE(storage.problems().empty());
  EXPECT_EQ(storage.readNumber("game", "level", 4), 4);
  EXPECT_TRUE(storage.close());
  EXPECT_TRUE(files().empty()) << "a close without writes must not create the file";

  // A value counts only if all of it is a plain decimal number: "12abc" is not read as 12, and
  // neither a leading plus nor hex is taken. The level in the file is 3 and the fallback 4, so the
  // two can be told apart.
  put("save.ini", "[game]\nlevel=3\nname=abc\npartly=12abc\nempty=\nplus=+5\nhex=0x10\n");
  ASSERT_TRUE(storage.open("save.ini"));
  EXPECT_EQ(storage.readNumber("game", "level", 4), 3);
  EXPECT_EQ(storage.readNumber("other", "level", 4), 4);
  for (const char* key : {"missing", "name", "partly", "empty", "plus", "hex"}) {
    EXPECT_EQ(storage.readNumber("game", key, 4), 4) << key;
  }
}

TEST_F(IniStorageTest, WritesUpdateAndAppendKeepingOtherContentAndOrder) {
  // One file with a byte order mark, CRLF ends, both comment signs, an empty line, and spaces
  // round names and values; none of it counts as a problem.
  put("save.ini",
      "\xEF\xBB\xBF; scores\r\n[b]\r\n  z = 1  \r\n\r\ny=some text\r\n# note\r\n[ a ]\r\nx=2\r\n");
  IniStorage storage(dir_);
  ASSERT_TRUE(storage.open("save.ini"));
  EXPECT_TRUE(storage.problems().empty());
  EXPECT_EQ(storage.readNumber("b", "z", 0), 1);
  EXPECT_TRUE(storage.writeNumber("a", "x", 3));
  EXPECT_TRUE(storage.writeNumber("b", "w", 4));
  EXPECT_TRUE(storage.writeNumber("c", "v", 5));
  // Names that would not read back are refused, and the save says it did not keep everything.
  const std::string longest(4096 - 2, 'k');  // "=6" fills the longest line a file may have
  // 4094 bytes of key and "=6" make a line of 4096, which is still taken. Below, one byte more of
  // key is refused, and so is a section name of 4095, which its brackets bring to 4097.
  EXPECT_TRUE(storage.writeNumber("c", longest, 6));
  for (const auto& [section, key] :
       std::vector<std::pair<std::string, std::string>>{{"c", "bad=key"},
                                                        {"c", ""},
                                                        {"bad]", "k"},
                                                        {"c", longest + "k"},
                                                        {std::string(4095, 's'), "k"},
                                                        {"c", "line\rbreak"}}) {
    EXPECT_FALSE(storage.writeNumber(section, key, 6)) << section.size() << " " << key.size();
  }
  // False here does not mean that nothing was saved: the accepted writes are in the file, as the
  // next check shows.
  EXPECT_FALSE(storage.close());

  // Sections and keys stay where they were: x changes in place, w goes to the end of its section,
  // and the new section c comes last.
  const Content expected = {{"b", {{"z", "1"}, {"y", "some text"}, {"w", "4"}}},
                            {"a", {{"x", "3"}}},
                            {"c", {{"v", "5"}, {longest, "6"}}}};
  EXPECT_EQ(IniStorage::readFile(dir_ / "save.ini"), expected);
  // Refused names are the caller's matter and not damage in the file, so no copy is put aside.
  EXPECT_EQ(files(), std::vector<std::string>{"save.ini"});
}

// A tool's own throw-away folder saves without fsync, and is still the real storage: the same
// bytes, the old file kept aside when damaged, its permission bits kept, no temporary left.
TEST_F(IniStorageTest, SavesUnsyncedAreTheSameFilesAsSyncedOnes) {
  std::string written[2];
  for (bool synced : {true, false}) {
    SCOPED_TRACE(synced ? "synced" : "unsynced");
    // Without clearing, the first round's damaged copy would still be there and the second round's
    // would need another name.
    for (const auto& item : fs::directory_iterator(dir_)) fs::remove(item.path());
    // The junk line makes the file a damaged one, so the save has to make a copy as well.
    put("save.ini", "[s]\na=1\njunk\n");
    fs::permissions(dir_ / "save.ini", fs::perms(0640));
    IniStorage storage(dir_);
    storage.setSynced(synced);
    ASSERT_TRUE(storage.open("save.ini"));
    ASSERT_TRUE(storage.writeNumber("s", "b", 2.5));
    ASSERT_TRUE(storage.close());
    // The flag serves as the index: 0 holds the unsynced bytes, 1 the synced ones.
    written[synced] = get("save.ini");
    EXPECT_EQ(files(), (std::vector<std::string>{"save.ini", "save.ini.damaged"}));
    EXPECT_EQ(get("save.ini.damaged"), "[s]\na=1\njunk\n");
    EXPECT_EQ(fs::status(dir_ / "save.ini").permissions(), fs::perms(0640));
    ASSERT_TRUE(storage.open("save.ini"));
    EXPECT_EQ(storage.readNumber("s", "b", 0), 2.5);
    storage.close();
  }
  EXPECT_EQ(written[0], written[1]);
}

TEST_F(IniStorageTest, DamagedFilesKeepWhatParsedAndAreKeptAside) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> badLines;
    Content parsed;
  };
  // The length is taken from the array, less its closing zero, because the text has a zero byte
  // inside at which a plain C string would end.
  const char binaryBytes[] = "[s]\na=1\n\x01\xff\xfe\x00zz=3\nb=2\n";
  const std::string binary(binaryBytes, sizeof binaryBytes - 1);
  const std::string overlong = "[s]\na=1\nk=" + std::string(10000, '9') + "\nb=2\n";
  const Case cases[] = {
      {"no equals", "[s]\na=1\njunk line\nb=2\n", {3}, {{"s", {{"a", "1"}, {"b", "2"}}}}},
      {"key before section", "x=1\n[s]\na=1\n", {1}, {{"s", {{"a", "1"}}}}},
      {"binary garbage", binary, {3}, {{"s", {{"a", "1"}, {"b", "2"}}}}},
      {"overlong line", overlong, {3}, {{"s", {{"a", "1"}, {"b", "2"}}}}},
      {"broken headers", "[s\n=5\n[t]\nc=1\n[]\n", {1, 2, 5}, {{"t", {{"c", "1"}}}}},
      {"torn last line", "[s]\na=1\nb", {3}, {{"s", {{"a", "1"}}}}},
      {"repeated key", "[s]\na=1\n[t]\n[s]\na=2\n", {5}, {{"s", {{"a", "2"}}}, {"t", {}}}},
      // A message quotes a short excerpt: it echoed the whole 4000-byte key.
      {"long key before section",
       std::string(4000, 'k') + "=1\n[s]\na=1\n",
       {1},
       {{"s", {{"a", "1"}}}}},
      {"long key repeated",
       "[s]\n" + std::string(4000, 'k') + "=1\n" + std::string(4000, 'k') + "=2\na=1\n",
       {3},
       {{"s", {{std::string(4000, 'k'), "2"}, {"a", "1"}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed so that each case's copy gets the first name again.
    fs::remove(dir_ / "save.ini.damaged");
    put("save.ini", c.text);
    EXPECT_EQ(IniStorage::readFile(dir_ / "save.ini"), c.parsed);

    IniStorage storage(dir_);
    ASSERT_TRUE(storage.open("save.ini"));
    // Must stop the test when it fails, since the loop below uses the same index for both lists.
    ASSERT_EQ(storage.problems().size(), c.badLines.size());
    for (std::size_t i = 0; i < c.badLines.size(); ++i) {
      // rfind from position 0 can match only at the start, so this asks whether the message begins
      // with the file and line.
      EXPECT_EQ(
          storage.problems()[i].rfind("save.ini line " + std::to_string(c.badLines[i]) + ": ", 0),
          0u)
          << storage.problems()[i];
      EXPECT_LE(storage.problems()[i].size(), 200u) << storage.problems()[i].substr(0, 300);
    }
    for (const auto& [section, entries] : c.parsed) {
      for (const auto& [key, value] : entries) {
        EXPECT_EQ(storage.readNumber(section, key, -1), std::stod(value));
      }
    }
    // Gives close something to save; that save is what puts the damaged bytes aside and writes a
    // sound file.
    storage.writeNumber("s", "new", 8);
    ASSERT_TRUE(storage.close());
    EXPECT_EQ(get("save.ini.damaged"), c.text);

    // The repaired file opens sound, and later saves leave the kept copy alone.
    ASSERT_TRUE(storage.open("save.ini"));
    EXPECT_TRUE(storage.problems().empty());
    for (const auto& [section, entries] : c.parsed) {
      for (const auto& [key, value] : entries) {
        EXPECT_EQ(storage.readNumber(section, key, -1), std::stod(value));
      }
    }
    EXPECT_EQ(storage.readNumber("s", "new", -1), 8);
    // A second save with another value: the copy must still hold the first, damaged bytes and not
    // the repaired file.
    storage.writeNumber("s", "new", 9);
    ASSERT_TRUE(storage.close());
    EXPECT_EQ(get("save.ini.damaged"), c.text);
  }
}

TEST_F(IniStorageTest, EveryKindOfLineEndReadsTheSame) {
  const Content expected = {{"s", {{"a", "1"}, {"b", "2"}}}, {"t", {{"c", "3"}}}};
  // The empty line among the entries must pass without a problem under each of the three ends.
  for (const char* end : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (const char* line : {"[s]", "a=1", "", "b=2", "[t]", "c=3"})
      text += line + std::string(end);
    put("save.ini", text);
    IniStorage storage(dir_);
    ASSERT_TRUE(storage.open("save.ini"));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(storage.problems().empty()) << storage.problems().front();
    EXPECT_EQ(storage.readNumber("t", "c", 0), 3);
    EXPECT_EQ(IniStorage::readFile(dir_ / "save.ini"), expected);
  }
}

// Something that is not a regular file in the save's place reads as unreadable at once; a
// named pipe would otherwise wait for a writer forever.
TEST_F(IniStorageTest, AFolderOrAPipeInTheFilesPlaceIsNotRead) {
  for (const std::string kind : {"folder", "pipe"}) {
    SCOPED_TRACE(kind);
    // Clears the folder of the round before, which would keep mkfifo from making the pipe.
    fs::remove_all(dir_ / "save.ini");
    if (kind == "folder") {
      fs::create_directory(dir_ / "save.ini");
    } else {
      ASSERT_EQ(::mkfifo((dir_ / "save.ini").c_str(), 0600), 0);
    }
    IniStorage storage(dir_);
    EXPECT_FALSE(storage.open("save.ini"));
    // Checking the whole list shows that there is one message, and the same one, for both kinds.
    EXPECT_EQ(storage.problems(), std::vector<std::string>{"save.ini: cannot be read"});
    EXPECT_EQ(IniStorage::readFile(dir_ / "save.ini"), std::nullopt);
  }
}

TEST_F(IniStorageTest, EachDamagedFileIsKeptUnderANameOfItsOwnUpToTen) {
  // The number in the text tells later which save each copy came from.
  auto damaged = [](int n) { return "[s]\nbroken " + std::to_string(n) + "\n"; };
  // The first copy is save.ini.damaged and the next nine end in .2 to .10. The eleventh save finds
  // all ten names taken and must succeed without a copy.
  for (int n = 1; n <= 11; ++n) {
    put("save.ini", damaged(n));
    IniStorage storage(dir_);
    ASSERT_TRUE(storage.open("save.ini"));
    storage.writeNumber("s", "a", n);
    ASSERT_TRUE(storage.close()) << "save " << n;
  }
  EXPECT_EQ(get("save.ini.damaged"), damaged(1));
  for (int n = 2; n <= 10; ++n) EXPECT_EQ(get("save.ini.damaged." + std::to_string(n)), damaged(n));
  EXPECT_FALSE(fs::exists(dir_ / "save.ini.damaged.11")) << "the disk is not filled with copies";
  IniStorage storage(dir_);
  ASSERT_TRUE(storage.open("save.ini"));
  EXPECT_EQ(storage.readNumber("s", "a", 0), 11) << "the save itself went on";
}

TEST_F(IniStorageTest, ASaveKeepsTheFilesPermissionsAndSoDoesItsDamagedCopy) {
  for (fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // A sound and a damaged text, so both a plain save and one that makes a copy are tried under
    // each mode.
    for (const char* text : {"[s]\na=1\n", "[s]\ndamaged\n"}) {
      // A copy from an earlier round would have that round's mode and mislead the check at the
      // end.
      fs::remove(dir_ / "save.ini.damaged");
      put("save.ini", text);
      fs::permissions(dir_ / "save.ini", mode);
      IniStorage storage(dir_);
      ASSERT_TRUE(storage.open("save.ini"));
      storage.writeNumber("s", "a", 2);
      ASSERT_TRUE(storage.close());
      EXPECT_EQ(fs::status(dir_ / "save.ini").permissions(), mode) << text;
      if (fs::exists(dir_ / "save.ini.damaged")) {
        EXPECT_EQ(fs::status(dir_ / "save.ini.damaged").permissions(), mode);
      }
    }
  }
}

// The entries a caller names are read from a file of any size; it is kept aside as it stands
// and the file written in its place is small again.
TEST_F(IniStorageTest, AFileLargerThanAnySaveIsKeptAsideAndItsKnownEntriesStillRead) {
  // The entries passed to open; they must be found wherever they stand in the file, even past the
  // size limit.
  const IniName known[] = {{"game", "level"}, {"game", "coins"}, {"knob", "y"}};
  // Puts level at the front and the filler after it. The cases then add coins and y behind the
  // filler, so a reader that gave up at the limit would find the first entry and miss the other
  // two.
  auto many = [](const char* end, int keys) {
    std::string text = std::string("[game]") + end + "level=12" + end + "[junk]" + end;
    for (int n = 0; n < keys; ++n) text += "key" + std::to_string(n) + "=1" + end;
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"40,000 other keys", many("\n", 40000) + "[game]\ncoins=600\n[knob]\ny=1300\n"},
      {"lone CR line ends", many("\r", 40000) + "[game]\rcoins=600\r[knob]\ry=1300\r"},
      {"one endless line",
       "[game]\nlevel=12\n" + std::string(1 << 20, 'x') + "\n[game]\ncoins=600\n[knob]\ny=1300\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // files() returns its own list, so removing files inside the loop does not disturb the walk.
    for (const std::string& name : files()) fs::remove(dir_ / name);
    ASSERT_GT(c.text.size(), ini_limits::kMaxFileBytes);
    put("save.ini", c.text);
    IniStorage storage(dir_);
    ASSERT_TRUE(storage.open("save.ini", known));
    ASSERT_FALSE(storage.problems().empty());
    EXPECT_NE(storage.problems().back().find("more than a save file holds"), std::string::npos)
        << storage.problems().back();
    // Thousands of lines may not give thousands of messages: the list is capped, with room for a
    // few closing ones.
    EXPECT_LE(storage.problems().size(), ini_limits::kMaxProblems + 3);
    // The fallbacks 1, 150 and 1283 all differ from what the file holds, so each of these reads
    // proves that its entry was found.
    EXPECT_EQ(storage.readNumber("game", "level", 1), 12);
    EXPECT_EQ(storage.readNumber("game", "coins", 150), 600);
    EXPECT_EQ(storage.readNumber("knob", "y", 1283), 1300);
    storage.writeNumber("game", "level", 13);
    ASSERT_TRUE(storage.close());
    EXPECT_EQ(get("save.ini.damaged"), c.text) << "kept as it stood";
    EXPECT_LE(fs::file_size(dir_ / "save.ini"), ini_limits::kMaxFileBytes);

    ASSERT_TRUE(storage.open("save.ini", known));
    EXPECT_TRUE(storage.problems().empty()) << storage.problems().front();
    EXPECT_EQ(storage.readNumber("game", "level", 1), 13);
    EXPECT_EQ(storage.readNumber("game", "coins", 150), 600);
    EXPECT_EQ(storage.readNumber("knob", "y", 1283), 1300);
  }
}

// Entries the caller does not know of (a later version's) survive its saves, up to a budget:
// the first of them in the file's order, so that what is written reads back whole.
TEST_F(IniStorageTest, OtherEntriesAreKeptWithinABudgetAndTheWrittenFileReadsBackWhole) {
  const IniName known[] = {{"game", "level"}, {"knob", "y"}};
  std::string text = "[knob]\ny=1300\n[later]\n";
  // The entries run from "entry0=0" to "entry1999=1999", 27,780 bytes with their line ends, with a
  // known entry before them and another after.
  for (int n = 0; n < 2000; ++n)
    text += "entry" + std::to_string(n) + "=" + std::to_string(n) + "\n";
  text += "[game]\nlevel=12\n[empty]\n";
  // Within the file limit but over the budget for other entries, so what is left out below is the
  // budget's doing.
  ASSERT_LT(text.size(), ini_limits::kMaxFileBytes);
  ASSERT_GT(text.size(), ini_limits::kMaxOtherEntryBytes);
  put("save.ini", text);

  IniStorage storage(dir_);
  ASSERT_TRUE(storage.open("save.ini", known));
  ASSERT_FALSE(storage.problems().empty());
  EXPECT_NE(storage.problems().back().find("left out"), std::string::npos)
      << storage.problems().back();
  EXPECT_EQ(storage.readNumber("game", "level", 1), 12) << "after the budget, still read";
  // Both ends of the run: the first entry was kept and the last left out, giving the fallback.
  EXPECT_EQ(storage.readNumber("later", "entry0", -1), 0);
  EXPECT_EQ(storage.readNumber("later", "entry1999", -1), -1);
  storage.writeNumber("game", "level", 13);  // a room without a knob: y is not written
  ASSERT_TRUE(storage.close());
  EXPECT_EQ(get("save.ini.damaged"), text);

  auto written = IniStorage::readFile(dir_ / "save.ini");
  ASSERT_TRUE(written);
  ASSERT_EQ(written->size(), 3u) << "no room left for the empty section";
  // y was read but not written in this session, and must still be saved with its old value.
  EXPECT_EQ((*written)[0], (Content::value_type{"knob", {{"y", "1300"}}}));
  EXPECT_EQ((*written)[2], (Content::value_type{"game", {{"level", "13"}}}));
  const auto& later = (*written)[1].second;
  std::size_t bytes = 0;
  for (std::size_t n = 0; n < later.size(); ++n) {
    // The names must run on from 0 without a gap: the budget keeps the front of the list and does
    // not pick small entries from further on.
    EXPECT_EQ(later[n].first, "entry" + std::to_string(n));
    // The 2 stands for the equals sign and the line end.
    bytes += later[n].first.size() + later[n].second.size() + 2;
  }
  EXPECT_LE(bytes, ini_limits::kMaxOtherEntryBytes);
  // The longest entry takes 15 bytes, so a gap of 32 or more would mean that an entry was dropped
  // which still fitted.
  EXPECT_GT(bytes, ini_limits::kMaxOtherEntryBytes - 32) << "the budget is used";

  // What the save wrote is sound: saves after it neither lose an entry nor keep a copy.
  const std::string healed = get("save.ini");
  ASSERT_TRUE(storage.open("save.ini", known));
  EXPECT_TRUE(storage.problems().empty()) << storage.problems().front();
  // Writes the value already there, so the saved bytes must come out identical.
  storage.writeNumber("game", "level", 13);
  ASSERT_TRUE(storage.close());
  EXPECT_EQ(get("save.ini"), healed);
  EXPECT_EQ(files(), (std::vector<std::string>{"save.ini", "save.ini.damaged"}));
}

// The file is read in pieces; a line end split between two of them is still one line end.
TEST_F(IniStorageTest, ALineEndBetweenTwoPiecesOfTheFileIsOneLineEnd) {
  const std::size_t piece = 16384;
  for (const char* end : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    std::string text = "[s]\n";
    // Comment lines up to the piece's last byte, which is the first of the line end.
    std::string filler = ";" + std::string(100, 'c');
    while (text.size() + filler.size() + 1 < piece) text += filler + "\n";
    // Pads a comment line so that the text is one byte short of the piece; the end's first byte
    // then has index 16383. With CRLF the LF is the first byte of the next piece. The loop above
    // stops early enough that the padding cannot be negative.
    text += std::string(piece - 1 - text.size(), ';') + end;
    ASSERT_EQ(text[piece - 1], end[0]);
    // Counts the line ends so far. The filler lines end in LF, so a lone CR at the border is the
    // one end this count would miss.
    int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) +
                (std::string(end) == "\r" ? 1 : 0);
    text += "a=1\nbroken\n";
    put("save.ini", text);
    IniStorage storage(dir_);
    ASSERT_TRUE(storage.open("save.ini"));
    EXPECT_EQ(storage.readNumber("s", "a", 0), 1);
    ASSERT_EQ(storage.problems().size(), 1u);
    // a=1 is line lines + 1 and the broken one lines + 2. A CRLF taken for two ends would make the
    // number one too high.
    EXPECT_EQ(storage.problems()[0],
              "save.ini line " + std::to_string(lines + 2) + ": no '=' in the line");
  }
}

// A save file that is a symbolic link stays one: the file it leads to takes the save, beside
// it its damaged copy, and nothing is left in either folder.
TEST_F(IniStorageTest, ASaveThroughASymbolicLinkReplacesTheFileItLeadsTo) {
  fs::create_directories(dir_ / "saves" / "elsewhere");
  const fs::path elsewhere = dir_ / "saves" / "elsewhere";
  struct Case {
    const char* name;
    std::vector<std::pair<fs::path, fs::path>> links;  // link, what it leads to
    fs::path target;
    std::string before;  // the target's bytes, none when it does not exist
  };
  // A relative link is followed from the folder it stands in: in the chain, saves/link.ini leads
  // to "elsewhere/real.ini", which is saves/elsewhere/real.ini.
  const Case cases[] = {
      {"absolute", {{"save.ini", elsewhere / "real.ini"}}, elsewhere / "real.ini", "[s]\na=1\n"},
      {"relative",
       {{"save.ini", "saves/elsewhere/real.ini"}},
       elsewhere / "real.ini",
       "[s]\na=1\n"},
      {"a chain of two",
       {{"save.ini", "saves/link.ini"}, {"saves/link.ini", "elsewhere/real.ini"}},
       elsewhere / "real.ini",
       "[s]\na=1\n"},
      {"to a damaged file",
       {{"save.ini", elsewhere / "real.ini"}},
       elsewhere / "real.ini",
       "[s]\na=1\nbroken\n"},
      {"to nothing yet", {{"save.ini", elsewhere / "new.ini"}}, elsewhere / "new.ini", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, as the files found here at the end are compared as a full list.
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    for (const auto& [link, to] : c.links) {
      // Removes the link itself and not the file it leads to.
      fs::remove(dir_ / link);
      fs::create_symlink(to, dir_ / link);
    }
    if (!c.before.empty()) std::ofstream(c.target, std::ios::binary) << c.before;
    IniStorage storage(dir_);
    ASSERT_TRUE(storage.open("save.ini"));
    // A link to a file not yet there opens like a missing save, so the fallback 0 is expected.
    EXPECT_EQ(storage.readNumber("s", "a", 0), c.before.empty() ? 0 : 1);
    storage.writeNumber("s", "a", 2);
    ASSERT_TRUE(storage.close());

    for (const auto& [link, to] : c.links) {
      // A save that moved its new file over the link would leave a regular file here and the old
      // bytes at the target.
      ASSERT_TRUE(fs::is_symlink(dir_ / link)) << link;
      EXPECT_EQ(fs::read_symlink(dir_ / link), to);
    }
    IniStorage again(dir_);
    ASSERT_TRUE(again.open("save.ini"));
    EXPECT_EQ(again.readNumber("s", "a", 0), 2);
    std::vector<std::string> beside;
    for (const auto& item : fs::directory_iterator(elsewhere))
      beside.push_back(item.path().filename().string());
    std::sort(beside.begin(), beside.end());
    std::vector<std::string> expected = {c.target.filename().string()};
    // The damaged copy belongs next to the real file. Its longer name sorts after the plain one,
    // so this list needs no sorting.
    if (c.before.find("broken") != std::string::npos)
      expected.push_back(c.target.filename().string() + ".damaged");
    EXPECT_EQ(beside, expected);
    EXPECT_FALSE(fs::exists(dir_ / "save.ini.damaged"));
  }
}

TEST_F(IniStorageTest, ALinkThatLeadsRoundInALoopIsRefusedAndLeftAsItIs) {
  fs::create_symlink("other.ini", dir_ / "save.ini");
  fs::create_symlink("save.ini", dir_ / "other.ini");
  IniStorage storage(dir_);
  EXPECT_FALSE(storage.open("save.ini"));
  ASSERT_EQ(storage.problems().size(), 1u);
  EXPECT_NE(storage.problems()[0].find("loop"), std::string::npos) << storage.problems()[0];
  // After a refused open there is nothing to save to: close returns true and both links stay as
  // they were.
  storage.writeNumber("s", "a", 2);
  EXPECT_TRUE(storage.close());
  EXPECT_TRUE(fs::is_symlink(dir_ / "save.ini"));
  EXPECT_EQ(fs::read_symlink(dir_ / "save.ini"), "other.ini");
  EXPECT_EQ(files(), (std::vector<std::string>{"other.ini", "save.ini"}));
}

TEST_F(IniStorageTest, UnsafeFileNamesAreRefused) {
  // The storage works one folder down, so a name that climbs out with ".." would still land inside
  // the test's folder, where the check at the end sees it.
  fs::create_directory(dir_ / "inner");
  IniStorage storage(dir_ / "inner");
  // The name with a zero byte is given its length, 7, as it would otherwise end after the "a".
  for (const std::string& name :
       {std::string(""), std::string("."), std::string(".."), std::string("../escape.ini"),
        std::string("a/b.ini"), std::string("a\\b.ini"), std::string("a\0b.ini", 7),
        (dir_ / "absolute.ini").string()}) {
    EXPECT_FALSE(storage.open(name)) << name;
    storage.writeNumber("s", "k", 1);
    EXPECT_TRUE(storage.close());
  }
  EXPECT_EQ(files(), std::vector<std::string>{"inner"});
  EXPECT_TRUE(fs::is_empty(dir_ / "inner"));
}

TEST_F(IniStorageTest, FailedSavesReportFalseAndLeaveTheOldFile) {
  const std::string old = "[s]\na=1\n";
  put("save.ini", old);

  // True when the save does not go through, whether open refuses or close reports false.
  // beforeClose runs after the write and just before the save, so a test can put an obstacle in
  // the way of a storage that opened well.
  auto saveFails = [](const fs::path& folder, const std::function<void()>& beforeClose) {
    IniStorage storage(folder);
    if (!storage.open("save.ini")) return true;
    storage.writeNumber("s", "a", 2);
    beforeClose();
    // Starts as true so that a close that throws is not counted as a save that failed in the
    // proper way.
    bool closed = true;
    EXPECT_NO_THROW(closed = storage.close());
    return !closed;
  };

  // The temporary's name is taken by a folder, which bites even for root.
  fs::path blocker = dir_ / ("save.ini.tmp-" + std::to_string(::getpid()));
  EXPECT_TRUE(saveFails(dir_, [&] { fs::create_directory(blocker); }));
  EXPECT_EQ(get("save.ini"), old);
  // Taken away so that the last case, in the same folder, fails for its own reason.
  fs::remove(blocker);

  EXPECT_TRUE(saveFails(dir_ / "save.ini", [] {}));  // the folder is a regular file
  EXPECT_TRUE(saveFails(dir_ / "missing", [] {}));
  EXPECT_EQ(get("save.ini"), old);

  // Permission bits do not hold root back, so the case would prove nothing there.
  if (::geteuid() != 0) {
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_TRUE(saveFails(dir_, [] {}));
    EXPECT_EQ(get("save.ini"), old);
  }
}

// Builds 8 sections of 25 keys. Both variants use the same names with different values, so a file
// with some entries from each would equal neither. The values are kept as formatNumber's text, the
// form in which readFile will return them.
Content makeContent(int variant) {
  Content content;
  for (int s = 0; s < 8; ++s) {
    // emplace_back returns the new section, and the two names refer to its parts; they hold until
    // the next section is added.
    auto& [name, entries] = content.emplace_back("section" + std::to_string(s),
                                                 IniStorage::Content::value_type::second_type{});
    for (int k = 0; k < 25; ++k) {
      double value = variant == 0 ? k * 0.1 + s : -(k * 1e10 + s) / 3;
      entries.emplace_back("key" + std::to_string(k), IniStorage::formatNumber(value));
    }
  }
  return content;
}

// Turns each text back into a number for writeNumber. As numbers survive that trip exactly, the
// file ends up with the texts of content, in the same order.
void save(const fs::path& folder, const Content& content) {
  IniStorage storage(folder);
  storage.open("save.ini");
  for (const auto& [section, entries] : content) {
    for (const auto& [key, value] : entries) storage.writeNumber(section, key, std::stod(value));
  }
  storage.close();
}

TEST_F(IniStorageTest, KilledSavesNeverLeaveATornFile) {
  const Content contents[] = {makeContent(0), makeContent(1)};
  // A first complete save, so that there is a file to read even if a child is killed before it has
  // saved anything.
  save(dir_, contents[0]);
  // A fixed seed gives the same delays in each run, though where in a save the kill falls still
  // varies.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delay(0, 3000);
  for (int round = 0; round < 200; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child has no way out of this loop but the kill, so it does not go on into the rest of
      // the test or the clean-up. It writes the two contents in turn, beginning with the other one
      // each round.
      for (int n = round;; ++n) save(dir_, contents[n % 2]);
    }
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so nobody is writing while the file is read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    auto content = IniStorage::readFile(dir_ / "save.ini");
    ASSERT_TRUE(content.has_value()) << "round " << round;
    // The old or the new save is equally right; what may not appear is a part of one or a mixture.
    ASSERT_TRUE(*content == contents[0] || *content == contents[1]) << "round " << round;
  }
  IniStorage storage(dir_);
  // After this open no temporary of the killed children may be left, which the list of files below
  // checks.
  ASSERT_TRUE(storage.open("save.ini"));
  EXPECT_TRUE(storage.problems().empty());
  EXPECT_EQ(files(), std::vector<std::string>{"save.ini"}) << "leftover temporaries are removed";
}

}  // namespace
}  // namespace flagshot
