// SPDX-License-Identifier: GPL-3.0-or-later
// The number reader, typed-line parsing, file names in any letter case, and
// the readers and atomic writers of text files.
#include "console/files/textfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/shell/program.h"
#include "console/text/format.h"
#include "support/killed_writer.h"
#include "support/temp_folder.h"

// g++ says AddressSanitizer by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define SUITE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUITE_ASAN 1
#endif
#endif

namespace {

namespace fs = std::filesystem;
using Status = con::TextReader::Status;

struct ScanCase {
  const char* text;
  float value;
  std::size_t length;
  bool finite;
};

TEST(ScanNumber, TakesTheLongestNumberAtTheStart) {
  const ScanCase cases[] = {
      {"1.5", 1.5f, 3, true},
      {"-.5", -0.5f, 3, true},
      {"+2", 2, 2, true},
      {"5.", 5, 2, true},
      {"1.2.3", 1.2f, 3, true},
      {"12,5", 12, 2, true},
      {"1e3", 1000, 3, true},
      {"1E+3x", 1000, 4, true},
      {"2.5D-1", 0.25f, 6, true},
      {"4d2", 400, 3, true},
      {"-3.4028235E+38", -3.4028235e38f, 14, true},
      {"0e999", 0, 5, true},
      // An exponent letter without digits is not part of the number.
      {"1E", 1, 1, true},
      {"1E+", 1, 1, true},
      {"7e-x", 7, 1, true},
      // No number at all.
      {"-", 0, 0, true},
      {".", 0, 0, true},
      {"-.", 0, 0, true},
      {"+E5", 0, 0, true},
      {"abc", 0, 0, true},
      {" 1", 0, 0, true},
      {"", 0, 0, true},
      // Beyond single precision: too large overflows, too small is zero.
      {"1e39", 0, 4, false},
      {"-3.5e38", 0, 7, false},
      {"123456789012345678901234567890123456789012", 0, 42, false},
      {"1e-50", 0, 5, true},
      {".00000000000000000000000000000000000000000000000001", 0, 51, true},
  };
  for (const ScanCase& c : cases) {
    con::NumberScan scan = con::ScanNumber(c.text);
    EXPECT_EQ(scan.value, c.value) << c.text;
    EXPECT_EQ(scan.length, c.length) << c.text;
    EXPECT_EQ(scan.finite, c.finite) << c.text;
  }
}

TEST(ParseNumbers, KeyboardRules) {
  struct Case {
    const char* line;
    int n;
    std::vector<float> values;
  };
  const Case cases[] = {
      {"1.5,2", 2, {1.5f, 2}}, {"3 4", 2, {3, 4}},         {"abc", 2, {0, 0}},    {"  .5", 1, {0.5f}},
      {"", 2, {0, 0}},         {"7", 3, {7, 0, 0}},        {"1 , 2", 2, {1, 2}},  {"1,,3", 3, {1, 0, 3}},
      {"x,5", 2, {0, 5}},      {"-2.5e1 1E", 2, {-25, 1}}, {"1e39,4", 2, {0, 4}}, {"10 20 30", 2, {10, 20}},
  };
  for (const Case& c : cases) EXPECT_EQ(con::ParseNumbers(c.line, c.n), c.values) << c.line;
}

TEST(ParseNumbers, OneNumberMayHaveADecimalComma) {
  struct Case {
    const char* line;
    float value;
  };
  const Case cases[] = {
      {"1,2", 1.2f},   {"12,5", 12.5f}, {" -0,25 ", -0.25f}, {"2,5e3", 2500}, {"1.5", 1.5f},
      {"1,2x", 1},     {"1,2,3", 1},    {",5", 0},           {"1,", 1},       {"1 ,2", 1},
      {"1.5,2", 1.5f}, {"a,5", 0},      {"1,e1", 1},  // a digit must follow the comma: not 1.e1 = 10
  };
  for (const Case& c : cases) EXPECT_EQ(con::ParseNumbers(c.line, 1)[0], c.value) << c.line;
  // Two or more numbers: the comma separates them, as in the files.
  EXPECT_EQ(con::ParseNumbers("1,2", 2), (std::vector<float>{1, 2}));
  EXPECT_EQ(con::WithDecimalPoint("load"), "load");
  EXPECT_EQ(con::WithDecimalPoint(" 1,5 "), " 1.5 ");
}

TEST(ParseTexts, ItemsRunToTheComma) {
  using V = std::vector<std::string>;
  EXPECT_EQ(con::ParseTexts("abc , def", 2), (V{"abc ", "def"}));
  EXPECT_EQ(con::ParseTexts(" \t q.lus", 1), (V{"q.lus"}));
  EXPECT_EQ(con::ParseTexts("a,b,c", 1), (V{"a"}));
  EXPECT_EQ(con::ParseTexts("a,,c", 3), (V{"a", "", "c"}));
  EXPECT_EQ(con::ParseTexts("a,b", 2), (V{"a", "b"}));
  EXPECT_EQ(con::ParseTexts("a", 2), (V{"a", ""}));
  EXPECT_EQ(con::ParseTexts("", 1), (V{""}));
}

// The numbers of a text, read with Next until End.
std::vector<std::pair<float, Status>> ReadAll(const std::string& text) {
  con::TextReader r = con::TextReader::FromText(text);
  std::vector<std::pair<float, Status>> items;
  for (int guard = 0; guard < 100; ++guard) {
    con::TextReader::Item item = r.Next();
    if (item.status == Status::End) break;
    items.emplace_back(item.value, item.status);
  }
  EXPECT_TRUE(r.AtEnd()) << text;
  return items;
}

TEST(TextReader, NumbersAcrossLineEnds) {
  using Items = std::vector<std::pair<float, Status>>;
  const Items oneToFour{{1, Status::Ok}, {2, Status::Ok}, {3.5f, Status::Ok}, {-4, Status::Ok}};
  EXPECT_EQ(ReadAll("1,2\r\n3.5,-4\r\n"), oneToFour);
  EXPECT_EQ(ReadAll("1,2\n3.5,-4\n"), oneToFour);
  EXPECT_EQ(ReadAll("1,2\r3.5,-4\r"), oneToFour);
  EXPECT_EQ(ReadAll("  1 ,  2\t\r\n\r\n\n3.5 -4"), oneToFour);  // blanks, empty lines, no last line end
  EXPECT_EQ(ReadAll("1,2\r\n3.5,-4\r\n\x1a"), oneToFour);       // DOS end-of-file mark
  EXPECT_EQ(ReadAll("\xEF\xBB\xBF"
                    "1,2\r\n3.5,-4\r\n"),
            oneToFour);  // UTF-8 byte-order mark
  EXPECT_EQ(ReadAll("1\r\n\xEF\xBB\xBF"
                    "2"),
            (Items{{1, Status::Ok}, {0, Status::NotANumber}}));  // only at the start
  EXPECT_EQ(ReadAll(""), Items{});
  EXPECT_EQ(ReadAll(" \r\n \r\n"), Items{});
  // Text where a number should stand is skipped to its delimiter.
  EXPECT_EQ(ReadAll("1,abc,2"), (Items{{1, Status::Ok}, {0, Status::NotANumber}, {2, Status::Ok}}));
  EXPECT_EQ(ReadAll("12x,3"), (Items{{0, Status::NotANumber}, {3, Status::Ok}}));
  EXPECT_EQ(ReadAll("1e50\r\n2"), (Items{{0, Status::NotANumber}, {2, Status::Ok}}));
  EXPECT_EQ(ReadAll("1,,2"), (Items{{1, Status::Ok}, {0, Status::NotANumber}, {2, Status::Ok}}));
}

TEST(TextReader, LinesAndNumbersMixed) {
  con::TextReader r = con::TextReader::FromText("3\r\nhallo, wereld \r\n\r\n5\nlaatste", "x.log");
  EXPECT_EQ(r.ReadNumber(), 3);
  EXPECT_EQ(r.ReadLine(), "hallo, wereld ");
  EXPECT_EQ(r.ReadLine(), "");
  EXPECT_EQ(r.ReadNumber(), 5);
  EXPECT_EQ(r.ReadLine(), "laatste");  // unterminated last line
  EXPECT_TRUE(r.AtEnd());
  try {
    r.ReadLine();
    FAIL() << "no failure at the end";
  } catch (const con::FileFailure& f) {
    EXPECT_EQ(f.kind, con::FileFailure::Kind::EndOfFile);
    EXPECT_EQ(f.fileName, "x.log");
    EXPECT_STREQ(f.what(), "einde van bestand: x.log");
  }
  EXPECT_THROW(r.ReadNumber(), con::FileFailure);
}

TEST(TextReader, NonNumberReadsAsZero) {
  con::TextReader r = con::TextReader::FromText("a,7\r\n");
  EXPECT_EQ(r.ReadNumber(), 0);
  EXPECT_EQ(r.ReadNumber(), 7);
  EXPECT_THROW(r.ReadNumber(), con::FileFailure);
}

// A fresh folder per test, removed afterwards.
class FileTest : public ::testing::Test {
 protected:
  void Write(const fs::path& name, const std::string& content) {
    std::ofstream(dir / name, std::ios::binary) << content;
  }
  std::string Read(const fs::path& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The working folder: the folder that bounds where a write's link may lead.
  TempFolder folder{"textfile", TempFolder::Enter::Yes};
  const fs::path dir = folder.Path();
};

TEST_F(FileTest, NamesMatchInAnyLetterCase) {
  Write("lusveld.lus", "1");
  Write("A.TXT", "upper");
  Write("a.txt", "lower");
  fs::create_directories(dir / "sub");
  Write("sub/Voorbxy.doc", "doc");

  EXPECT_EQ(con::FindFile(dir / "LUSVELD.LUS"), dir / "lusveld.lus");
  EXPECT_EQ(con::FindFile(dir / "a.txt"), dir / "a.txt");  // an exact match first
  EXPECT_EQ(con::FindFile(dir / "A.TXT"), dir / "A.TXT");
  EXPECT_EQ(con::FindFile(dir / "SUB/VOORBXY.DOC"), dir / "sub" / "Voorbxy.doc");
  EXPECT_EQ(con::FindFile(dir / "nieuw.lus"), dir / "nieuw.lus");
  EXPECT_TRUE(con::FileExists(dir / "Lusveld.Lus"));
  EXPECT_FALSE(con::FileExists(dir / "lusveld.log"));
  EXPECT_FALSE(con::FileExists(dir / "SUB"));  // a folder is no file
}

TEST_F(FileTest, ReaderOpensInAnyLetterCaseAndKeepsBytes) {
  // Text with code-page-437 bytes and control bytes must come through unchanged.
  const std::string binary("\x00\xb1\xdb\x80\xff\x09x", 7);
  Write("lusveld.sys", "65,100\r\n" + binary + "\r\n2.5");
  con::TextReader r(dir / "LUSVELD.SYS");
  EXPECT_EQ(r.ReadNumber(), 65);
  EXPECT_EQ(r.ReadNumber(), 100);
  EXPECT_EQ(r.ReadLine(), binary);
  EXPECT_EQ(r.ReadNumber(), 2.5f);
  EXPECT_TRUE(r.AtEnd());

  try {
    con::TextReader missing(dir / "weg.lus");
    FAIL() << "opened a missing file";
  } catch (const con::FileFailure& f) {
    EXPECT_EQ(f.kind, con::FileFailure::Kind::NotFound);
    EXPECT_EQ(std::string(f.what()), "bestand niet gevonden: " + (dir / "weg.lus").string());
  }
}

TEST_F(FileTest, WriterReplacesTheFileOfAnyLetterCase) {
  Write("lusveld.lus", "oud\r\n");
  con::TextWriter w(dir / "LUSVELD.LUS");
  w.WriteRecord({0, 20, -0.5f, 2.25f});
  w.WriteRecord(std::vector<float>{999, 999});
  w.WriteLine("einde");
  EXPECT_EQ(Read("lusveld.lus"), "oud\r\n");  // nothing written before Commit
  w.Commit();
  EXPECT_EQ(Names(), std::vector<std::string>{"lusveld.lus"});  // no second file, no temporary
  EXPECT_EQ(Read("lusveld.lus"), "0,20,-.5,2.25\r\n999,999\r\neinde\r\n");

  con::WriteFileAtomic(dir / "Nieuw.log", "x\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Nieuw.log", "lusveld.lus"}));
  EXPECT_EQ(Read("Nieuw.log"), "x\r\n");
}

TEST_F(FileTest, RecordsReadBackToTheSameValues) {
  const std::vector<float> values{0.1f, 1.2f, -3.4028235e38f, 1e-30f, 123456789.0f, 1.5e-17f, 1e20f, -0.25f};
  con::TextWriter w(dir / "waarden.txt");
  w.WriteRecord(values);
  w.Commit();
  con::TextReader r(dir / "waarden.txt");
  for (float v : values) {
    con::TextReader::Item item = r.Next();
    EXPECT_EQ(item.status, Status::Ok);
    EXPECT_EQ(item.value, v);
  }
  EXPECT_EQ(r.Next().status, Status::End);
}

TEST_F(FileTest, FailedWriteLeavesTheOldFile) {
  Write("lusveld.log", "oud\r\n");
  // A file-size limit stands in for a full disk.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool failed = false;
  try {
    con::WriteFileAtomic(dir / "LUSVELD.LOG", std::string(5000, '7'));
  } catch (const con::FileFailure& f) {
    failed = f.kind == con::FileFailure::Kind::DiskError;
    EXPECT_EQ(std::string(f.what()), "schrijffout: " + (dir / "LUSVELD.LOG").string());
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(failed);
  EXPECT_EQ(Read("lusveld.log"), "oud\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"lusveld.log"});

  EXPECT_THROW(con::WriteFileAtomic(dir / "geen_map" / "x.lus", "x"), con::FileFailure);
}

// Runs body in a child process, so that a reader that waits for ever or
// reads without end fails the test instead of hanging it or taking all
// memory: the child has 5 seconds and 512 MB. The child's status: 0 when
// body returned true.
int InChild(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
#ifndef SUITE_ASAN
    // AddressSanitizer reserves terabytes of address space for its shadow;
    // there its own allocation limit stands in for this one.
    rlimit memory{512u << 20, 512u << 20};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    ::alarm(5);
    bool ok = false;
    try {
      ok = body();
    } catch (...) {
      ok = false;
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A pid that no process has: a child that has ended and been reaped.
pid_t DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(FileTest, ReadersTakeOnlyARegularFileOfBoundedSize) {
  ASSERT_EQ(::mkfifo((dir / "lusveld.lus").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir / "lusveld.log");
  fs::create_directory(dir / "map.lus");
  // Larger than any file of the suite (sparse: no disk is used).
  { std::ofstream(dir / "groot.lus"); }
  fs::resize_file(dir / "groot.lus", con::kMaxFileBytes + 1);
  struct Case {
    const char* name;
    const char* reason;
  };
  for (const Case& k : {Case{"LUSVELD.LUS", "geen gewoon bestand"},
                        Case{"lusveld.log", "geen gewoon bestand"}, Case{"map.lus", "is een map"},
                        Case{"groot.lus", "bestand te groot"}, Case{"weg.lus", "bestaat niet"}}) {
    SCOPED_TRACE(k.name);
    const int status = InChild([&] {
      try {
        con::TextReader reader(dir / k.name);
        return false;
      } catch (const con::FileFailure& f) {
        return f.kind == con::FileFailure::Kind::NotFound && f.reason == k.reason &&
               f.fileName == (dir / k.name).string();
      }
    });
    EXPECT_EQ(status, 0);
  }
  // A link to a regular file is read like the file itself.
  Write("echt.sys", "65,100\r\n");
  fs::create_symlink("echt.sys", dir / "LUSVELD.sys");
  con::TextReader table(dir / "lusveld.sys");
  EXPECT_EQ(table.ReadNumber(), 65);
  EXPECT_EQ(con::ReadWholeFile(dir / "LUSVELD.SYS"), "65,100\r\n");
}

TEST_F(FileTest, OneResolverForReadingAndWriting) {
  fs::create_directories(dir / "sub");
  // A folder that matches in another case is taken, though the file is new.
  EXPECT_EQ(con::FindFile(dir / "SUB" / "nieuw.lus"), dir / "sub" / "nieuw.lus");
  // A link is an entry of its folder even when it points nowhere.
  fs::create_symlink("nergens.lus", dir / "Zaal.lus");
  EXPECT_EQ(con::FindFile(dir / "zaal.LUS"), dir / "Zaal.lus");
  EXPECT_FALSE(con::FileExists(dir / "zaal.lus"));
}

TEST_F(FileTest, NewFilesOfTheSuiteAreWrittenInLowerCase) {
  con::WriteFileAtomic(dir / "LUSVELD.LOG", "log\r\n");
  con::TextWriter loop(dir / "LUSVELD.LUS");
  loop.WriteLine("lus");
  loop.Commit();
  Write("bron.lus", "kopie\r\n");
  con::CopyFileAtomic(dir / "bron.lus", dir / "BACKUP.LUS");
  // A name of the user's own keeps its case; a file that is there keeps its name.
  con::WriteFileAtomic(dir / "Zaal.lus", "zaal\r\n");
  con::WriteFileAtomic(dir / "ZAAL.LUS", "zaal 2\r\n");
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"Zaal.lus", "backup.lus", "bron.lus", "lusveld.log", "lusveld.lus"}));
  EXPECT_EQ(Read("Zaal.lus"), "zaal 2\r\n");
  EXPECT_EQ(Read("backup.lus"), "kopie\r\n");
  EXPECT_EQ(con::NameForWriting(dir / "sub" / "Lusveld.Lus"), dir / "sub" / "lusveld.lus");
}

TEST_F(FileTest, WritesReplaceWhatALinkPointsToAndKeepItsMode) {
  fs::create_directories(dir / "echt");
  Write("echt/zaal.lus", "oud\r\n");
  ::chmod((dir / "echt/zaal.lus").c_str(), 0600);
  fs::create_symlink("echt/zaal.lus", dir / "zaal.lus");
  Write("bron.lus", "kopie\r\n");
  ::chmod((dir / "bron.lus").c_str(), 0640);
  fs::create_hard_link(dir / "bron.lus", dir / "tweede.lus");

  con::WriteFileAtomic(dir / "ZAAL.LUS", "nieuw\r\n");
  EXPECT_TRUE(fs::is_symlink(dir / "zaal.lus"));
  EXPECT_EQ(fs::read_symlink(dir / "zaal.lus"), "echt/zaal.lus");
  EXPECT_EQ(Read("echt/zaal.lus"), "nieuw\r\n");
  EXPECT_EQ(fs::status(dir / "echt/zaal.lus").permissions(), fs::perms(0600));

  con::CopyFileAtomic(dir / "bron.lus", dir / "zaal.lus");
  EXPECT_TRUE(fs::is_symlink(dir / "zaal.lus"));
  EXPECT_EQ(Read("echt/zaal.lus"), "kopie\r\n");
  EXPECT_EQ(fs::status(dir / "echt/zaal.lus").permissions(), fs::perms(0600));
  // A new file of a copy takes the source's permissions.
  con::CopyFileAtomic(dir / "bron.lus", dir / "nieuw.lus");
  EXPECT_EQ(fs::status(dir / "nieuw.lus").permissions(), fs::perms(0640));

  // A rename cannot keep a hard link: the other name keeps the old text.
  con::WriteFileAtomic(dir / "bron.lus", "anders\r\n");
  EXPECT_EQ(Read("tweede.lus"), "kopie\r\n");
  EXPECT_EQ(Read("bron.lus"), "anders\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"bron.lus", "echt", "nieuw.lus", "tweede.lus", "zaal.lus"}));
  EXPECT_EQ(fs::directory_iterator(dir / "echt")->path().filename(), "zaal.lus");  // no temporary left
}

TEST_F(FileTest, AReadOnlyTargetIsRefusedWithItsReason) {
  Write("zaal.lus", "oud\r\n");
  ::chmod((dir / "zaal.lus").c_str(), 0444);
  fs::create_symlink("zaal.lus", dir / "link.lus");
  Write("bron.lus", "nieuw\r\n");
  ::mkfifo((dir / "pijp.log").c_str(), 0644);
  struct Case {
    const char* name;
    const char* reason;
  };
  for (const Case& k : {Case{"ZAAL.LUS", "geen schrijfrecht"}, Case{"link.lus", "geen schrijfrecht"},
                        Case{"pijp.log", "geen gewoon bestand"}}) {
    SCOPED_TRACE(k.name);
    for (bool copy : {false, true}) {
      try {
        if (copy)
          con::CopyFileAtomic(dir / "bron.lus", dir / k.name);
        else
          con::WriteFileAtomic(dir / k.name, "nieuw\r\n");
        ADD_FAILURE() << "written";
      } catch (const con::FileFailure& f) {
        EXPECT_EQ(f.kind, con::FileFailure::Kind::DiskError);
        EXPECT_EQ(f.reason, k.reason);
        EXPECT_EQ(f.fileName, (dir / k.name).string());
      }
    }
  }
  EXPECT_EQ(Read("zaal.lus"), "oud\r\n");
  EXPECT_EQ(fs::status(dir / "zaal.lus").permissions(), fs::perms(0444));
  EXPECT_EQ(Names(), (std::vector<std::string>{"bron.lus", "link.lus", "pijp.log", "zaal.lus"}));
}

TEST_F(FileTest, StreamingWriterReplacesInOnePieceByTheSameRules) {
  fs::create_directories(dir / "echt");
  Write("echt/kaart.csv", "oud\r\n");
  ::chmod((dir / "echt/kaart.csv").c_str(), 0600);
  fs::create_symlink("echt/kaart.csv", dir / "kaart.csv");
  {
    con::StreamingFileWriter w(dir / "KAART.CSV");
    const fs::path temp = w.TemporaryName();
    EXPECT_EQ(temp.parent_path(), dir / "echt");
    EXPECT_EQ(temp.filename().string().rfind(".kaart.csv." + std::to_string(::getpid()) + "-", 0), 0u);
    // More than the buffer holds, in pieces: the old file stands until Commit.
    for (int k = 0; k < 3000; ++k) w.Write(std::string(1000, static_cast<char>('a' + k % 26)));
    EXPECT_EQ(Read("echt/kaart.csv"), "oud\r\n");
    w.Write("eind\r\n");
    w.Commit();
    EXPECT_TRUE(w.TemporaryName().empty());
  }
  const std::string text = Read("echt/kaart.csv");
  ASSERT_EQ(text.size(), 3000u * 1000 + 6);
  EXPECT_EQ(text.substr(0, 3), "aaa");
  EXPECT_EQ(text.substr(1000 * 27, 2), "bb");
  EXPECT_EQ(text.substr(text.size() - 6), "eind\r\n");
  EXPECT_TRUE(fs::is_symlink(dir / "kaart.csv"));
  EXPECT_EQ(fs::status(dir / "echt/kaart.csv").permissions(), fs::perms(0600));
  EXPECT_EQ(fs::directory_iterator(dir / "echt")->path().filename(), "kaart.csv");  // no temporary left
}

TEST_F(FileTest, StreamingWriterLeavesTheOldFileWhenNotCommitted) {
  Write("kaart.csv", "oud\r\n");
  {
    con::StreamingFileWriter w(dir / "kaart.csv");
    w.Write(std::string(3u << 20, 'x'));  // past the buffer: the temporary holds it
    EXPECT_GT(fs::file_size(w.TemporaryName()), 0u);
  }  // no Commit: an interrupted run
  {
    con::StreamingFileWriter w(dir / "kaart.csv");
    w.Write("half");
    w.Abandon();
    EXPECT_TRUE(w.TemporaryName().empty());
    EXPECT_THROW(w.Commit(), con::FileFailure);
  }
  EXPECT_EQ(Read("kaart.csv"), "oud\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"kaart.csv"});

  // A full disk half way: the temporary goes, the old file stays.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 100000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string reason;
  try {
    con::StreamingFileWriter w(dir / "kaart.csv");
    for (int k = 0; k < 300; ++k) w.Write(std::string(10000, 'y'));
    w.Commit();
  } catch (const con::FileFailure& f) {
    reason = f.kind == con::FileFailure::Kind::DiskError ? f.fileName : "";
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(reason, (dir / "kaart.csv").string());
  EXPECT_EQ(Read("kaart.csv"), "oud\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"kaart.csv"});
}

TEST_F(FileTest, StreamingWriterRefusesAnUnwritableTargetAtOnce) {
  Write("kaart.csv", "oud\r\n");
  ::chmod((dir / "kaart.csv").c_str(), 0444);
  fs::create_directories(dir / "map.csv");
  struct Case {
    fs::path name;
    const char* reason;
  };
  for (const Case& k : {Case{dir / "kaart.csv", "geen schrijfrecht"}, Case{dir / "geen_map" / "x.csv", ""},
                        Case{dir / "map.csv", ""}}) {
    SCOPED_TRACE(k.name.string());
    try {
      con::StreamingFileWriter w(k.name);
      ADD_FAILURE() << "opened";
    } catch (const con::FileFailure& f) {
      EXPECT_EQ(f.kind, con::FileFailure::Kind::DiskError);
      if (*k.reason) {
        EXPECT_EQ(f.reason, k.reason);
      }
    }
  }
  EXPECT_EQ(Read("kaart.csv"), "oud\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"kaart.csv", "map.csv"}));
}

// When a process began, in clock ticks since boot: field 22 of /proc/PID/stat,
// counted after the command name in parentheses.
unsigned long long StartOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string field;
  for (int k = 3; k <= 22; ++k) fields >> field;
  return std::stoull(field);
}

TEST_F(FileTest, AKilledWritersTemporaryIsClearedAtOnceAndALivingOnesStays) {
  const std::string temp = TemporaryOfAKilledWriter(dir / "kaart.csv").string();
  ASSERT_TRUE(fs::exists(temp)) << temp;
  con::StreamingFileWriter living(dir / "eigen.csv");  // this process writes still

  con::RemoveStaleTemporaries(dir);  // at once: no clock may decide
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_TRUE(fs::exists(living.TemporaryName()));
}

TEST_F(FileTest, StaleTemporariesOfOurOwnAreRemovedAndNothingElse) {
  const std::string dead = std::to_string(DeadPid());
  const std::string self = std::to_string(::getpid());
  const std::string living = std::to_string(::getppid());  // runs while we do
  const std::string livingStart = std::to_string(StartOf(::getppid()));
  const std::string laterStart = std::to_string(StartOf(::getpid()) + 1);
  const std::vector<std::string> stale = {
      ".lusveld.lus." + dead + "-" + livingStart + ".0.tmp", ".Zaal 1.lus." + dead + "-5.17.tmp",
      // A running process that began at another time only took over the number.
      ".lusveld.log." + self + "-" + laterStart + ".3.tmp", ".lusveld.log." + living + "-1.3.tmp"};
  const std::vector<std::string> others = {
      ".lusveld.lus." + living + "-" + livingStart + ".0.tmp",  // a writer that may still rename it
      "lusveld.lus." + dead + "-1.0.tmp",                       // not hidden: no name of ours
      ".lusveld.lus." + dead + ".0.tmp",                        // no start: another program's naming
      ".lusveld.lus." + dead + "-1.tmp",                        // no counter
      "." + dead + "-1.0.tmp",                                  // no name in front
      ".lusveld.lus." + dead + "-1.0.tmp~",                     // another tail
      ".notities.tmp",
      ".lusveld.lus.x" + dead + "-1.0.tmp",
      ".lusveld.lus." + dead + "-x1.0.tmp"};
  for (const std::string& name : stale) Write(name, "half");
  for (const std::string& name : others) Write(name, "van een ander");
  // A link and a folder of that naming are somebody else's business too.
  const std::string link = ".link.lus." + dead + "-1.1.tmp", folder = ".map.lus." + dead + "-1.2.tmp";
  fs::create_symlink("lusveld.lus", dir / link);
  fs::create_directory(dir / folder);

  con::RemoveStaleTemporaries(dir);
  std::vector<std::string> kept = others;
  kept.push_back(link);
  kept.push_back(folder);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(), kept);
}

// What a program on its way out by a signal runs (RunProgram's handler).
fs::path signalledFolder;
int signalToSend = 0;
void WriteUntilSignalled(con::Console&) {
  con::FileGroup files;
  files.Write(signalledFolder / "lusveld.log", "log\r\n");
  files.Write(signalledFolder / "lusveld.lus", "lus\r\n");
  con::StreamingFileWriter csv(signalledFolder / "kaart.csv");
  ::kill(::getpid(), signalToSend);
  ::pause();
}

TEST_F(FileTest, ASignalDuringAWriteLeavesNoTemporary) {
  for (const int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    signalledFolder = dir;
    signalToSend = sig;
    const pid_t child = ::fork();
    if (child == 0) {
      // No terminal for the program to take over.
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::_exit(con::RunProgram("test", WriteUntilSignalled));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + sig) << status;
    EXPECT_EQ(Names(), std::vector<std::string>{});
  }
}

// A stand-in for a file elsewhere that a folder copied from another place
// may point at: no write of ours may reach it through a link.
class LinkTest : public FileTest {
 protected:
  TempFolder elsewhere{"elders"};
  const fs::path outside = elsewhere.Path();
  void SetUp() override {
    std::ofstream(outside / "geheim.txt", std::ios::binary) << "van buiten";
    Write("bron.lus", "nieuw\r\n");
  }
  std::vector<std::string> Outside() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(outside)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Each writer of the suite, onto name; the reason of its refusal ("" when written).
  static std::vector<std::string> Reasons(const fs::path& name, const fs::path& within = ".") {
    std::vector<std::function<void()>> writers = {[&] { con::WriteFileAtomic(name, "nieuw\r\n", within); },
                                                  [&] {
                                                    con::FileGroup files(within);
                                                    files.Copy("bron.lus", name);
                                                    files.Commit();
                                                  },
                                                  [&] {
                                                    con::StreamingFileWriter w(name, within);
                                                    w.Write("nieuw\r\n");
                                                    w.Commit();
                                                  }};
    std::vector<std::string> reasons;
    for (auto& write : writers) {
      try {
        write();
        reasons.push_back("");
      } catch (const con::FileFailure& f) {
        EXPECT_EQ(f.kind, con::FileFailure::Kind::DiskError);
        EXPECT_EQ(f.fileName, name.string());
        reasons.push_back(f.reason);
      }
    }
    return reasons;
  }
};

TEST_F(LinkTest, ALinkOutOfTheWorkingFolderIsRefusedByEveryWriter) {
  const std::string elsewhereName = outside.filename().string();
  fs::create_symlink(outside / "geheim.txt", "pw.csv");
  fs::create_symlink("../" + elsewhereName + "/geheim.txt", "lusveld.log");
  fs::create_symlink(outside / "nieuw.lus", "backup.lus");  // would make a new file there
  fs::create_symlink("lusveld.log", "keten.lus");           // by way of another link
  fs::create_directory_symlink(outside, "uit");
  const std::vector<std::string> refused(3, "koppeling naar buiten de werkmap");
  for (const fs::path name : {"pw.csv", "LUSVELD.LOG", "backup.lus", "keten.lus", "uit/geheim.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Reasons(name), refused);
    EXPECT_EQ(con::LinkRefusal(name), refused[0]);
  }
  EXPECT_EQ(Outside(), std::vector<std::string>{"geheim.txt"});
  std::ifstream in(outside / "geheim.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "van buiten");
  EXPECT_EQ(Names(), (std::vector<std::string>{"backup.lus", "bron.lus", "keten.lus", "lusveld.log", "pw.csv",
                                               "uit"}));
}

TEST_F(LinkTest, ALinkThatStaysInsideIsFollowedAndAPlainNameGoesWhereItSays) {
  const std::vector<std::string> written(3, "");
  fs::create_directory("echt");
  fs::create_symlink("echt/zaal.lus", "zaal.lus");
  EXPECT_EQ(Reasons("zaal.lus"), written);
  EXPECT_EQ(Read("echt/zaal.lus"), "nieuw\r\n");
  // The working folder reached through a link is the working folder.
  fs::create_directory_symlink(dir, outside / "werk");
  EXPECT_EQ(Reasons(outside / "werk" / "zaal.lus"), written);
  EXPECT_TRUE(fs::is_symlink("zaal.lus"));
  // No link on the way: a name elsewhere is written there.
  EXPECT_EQ(Reasons(outside / "vrij.txt"), written);
  EXPECT_EQ(Outside(), (std::vector<std::string>{"geheim.txt", "vrij.txt", "werk"}));
}

TEST_F(LinkTest, TheFolderOfTheNameGivenCanBoundALinkInstead) {
  fs::create_symlink("geheim.txt", outside / "kaart.csv");
  const fs::path there = outside / "kaart.csv";
  EXPECT_EQ(Reasons(there), std::vector<std::string>(3, "koppeling naar buiten de werkmap"));
  EXPECT_EQ(Reasons(there, con::FolderOf(there)), std::vector<std::string>(3, ""));
  // And a link from a subfolder up into the working folder leaves the subfolder.
  fs::create_directory("sub");
  fs::create_symlink("../bron.lus", "sub/uit.csv");
  EXPECT_EQ(Reasons("sub/uit.csv", con::FolderOf("sub/uit.csv")),
            std::vector<std::string>(3, "koppeling naar buiten de map sub"));
  EXPECT_EQ(Read("bron.lus"), "nieuw\r\n");
  EXPECT_EQ(con::FolderOf("uit.csv"), ".");
}

TEST_F(FileTest, AGroupRenamesOnlyWhenEveryFileIsWritten) {
  Write("lusveld.lus", "oude lus\r\n");
  Write("lusveld.log", "oud log\r\n");
  Write("backup.lus", "oude backup\r\n");
  fs::create_directory("map.lus");
  // A working file past the bound of the readers is copied all the same.
  { std::ofstream("groot.lus"); }
  fs::resize_file("groot.lus", con::kMaxFileBytes + 1);
  {
    con::FileGroup files;
    files.Copy("lusveld.lus", "backup.lus");
    files.Write("lusveld.log", "nieuw log\r\n");
    EXPECT_THROW(files.Write("map.lus", "x"), con::FileFailure);
    files.Commit();  // nothing left to rename
  }
  EXPECT_EQ(Read("backup.lus"), "oude backup\r\n");
  EXPECT_EQ(Read("lusveld.log"), "oud log\r\n");
  {
    con::FileGroup files;
    files.Write("lusveld.log", "half\r\n");
  }  // no Commit
  EXPECT_EQ(Read("lusveld.log"), "oud log\r\n");
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"backup.lus", "groot.lus", "lusveld.log", "lusveld.lus", "map.lus"}));

  con::FileGroup files;
  files.Copy("lusveld.lus", "backup.lus");
  files.Copy("groot.lus", "groot.bak");
  files.Write("lusveld.log", "nieuw log\r\n");
  files.Write("LUSVELD.LUS", "nieuwe lus\r\n");
  EXPECT_EQ(Read("lusveld.lus"), "oude lus\r\n");  // nothing before Commit
  files.Commit();
  EXPECT_EQ(Read("backup.lus"), "oude lus\r\n");
  EXPECT_EQ(Read("lusveld.log"), "nieuw log\r\n");
  EXPECT_EQ(Read("lusveld.lus"), "nieuwe lus\r\n");
  EXPECT_EQ(fs::file_size("groot.bak"), con::kMaxFileBytes + 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"backup.lus", "groot.bak", "groot.lus", "lusveld.log",
                                               "lusveld.lus", "map.lus"}));
}

TEST_F(FileTest, RemoveFileTakesOneFileInAnyCaseAndNoFolder) {
  Write("lusveld.log", "");
  fs::create_directory(dir / "map.log");
  fs::create_symlink("lusveld.log", dir / "link.log");
  EXPECT_EQ(con::RemoveFile(dir / "LINK.LOG"), con::RemoveOutcome::Removed);  // the link, not its file
  EXPECT_EQ(con::RemoveFile(dir / "LUSVELD.LOG"), con::RemoveOutcome::Removed);
  EXPECT_EQ(con::RemoveFile(dir / "lusveld.log"), con::RemoveOutcome::NotFound);
  EXPECT_EQ(con::RemoveFile(dir / "map.log"), con::RemoveOutcome::NotFound);
  EXPECT_EQ(Names(), std::vector<std::string>{"map.log"});
}

}  // namespace
