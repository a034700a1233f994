// Text files of the suite: the shared number reader, readers and writers of
// CR LF records, and file names matched without regard to letter case.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace con {

// A failure that a program may catch; one nothing catches ends the program
// with the one-line failure report.
struct Failure : std::runtime_error {
  std::string place;  // the procedure where it arose
  Failure(const std::string& what, std::string where)
      : std::runtime_error(what), place(std::move(where)) {}
};

// A file that cannot be opened, read past its end, or a disk error.
struct FileFailure : Failure {
  enum class Kind { NotFound, EndOfFile, DiskError };
  Kind kind;
  std::string fileName;
  std::string reason;  // why, in a few Dutch words ("schijf vol"); empty when unknown
  FileFailure(Kind k, std::string name, std::string where, std::string why = "");
};

// The longest leading part of text that forms a number (sign, digits, one
// decimal point, an exponent part); no blanks are skipped.
struct NumberScan {
  float value = 0;       // 0 when nothing was found or the number is not finite
  std::size_t length = 0;  // characters taken; 0 when text does not start with a number
  bool finite = true;    // false when the digits overflow single precision
};
NumberScan ScanNumber(std::string_view text);

// Reads up to n numbers from a typed line (keyboard rules): for each, blanks
// are skipped, the number is taken, then blanks and at most one comma.
// Text that does not start with a number, and missing items, give 0.
// Where one number is asked, a comma between its digits is the decimal mark
// ("1,2" is 1.2, as Dutch users type it); see WithDecimalPoint.
std::vector<float> ParseNumbers(std::string_view line, int n);

// A typed line that is one number written with a decimal comma between digits
// ("1,2", " -12,5 ", "2,5e3") with that comma made a point; any other line
// (two numbers, "1,2x", ",5", "1.5,2") as it is.
std::string WithDecimalPoint(std::string_view line);

// Reads up to n text items from a typed line: leading blanks and tabs skipped,
// the item runs to the next comma or the end, one comma after it is skipped.
std::vector<std::string> ParseTexts(std::string_view line, int n);

// The existing file whose name matches name without regard to letter case
// (an exact match first); name itself when there is none.
std::filesystem::path FindFile(const std::filesystem::path& name);

// Whether a file of that name (any letter case) exists.
bool FileExists(const std::filesystem::path& name);

// A whole text file held for reading numbers and lines in turn.
class TextReader {
 public:
  // Opens the file (letter case ignored); FileFailure NotFound when it cannot be read.
  explicit TextReader(const std::filesystem::path& name);
  // Reads from text already in memory (tests, stdin).
  static TextReader FromText(std::string text, std::string name = "");

  enum class Status { Ok, NotANumber, End };
  struct Item {
    float value = 0;
    Status status = Status::End;
  };
  // The next number (file rules: a number also ends at a blank, comma, CR or
  // LF; a comma or one line end after it is consumed). Text where a number
  // should stand gives NotANumber (value 0) and is skipped to its delimiter;
  // a number that overflows single precision is NotANumber too.
  Item Next();
  // As Next, but end of file raises FileFailure EndOfFile and a non-number
  // gives 0, as the old number input did.
  float ReadNumber();
  // The rest of the current line (without its line end); FileFailure EndOfFile at the end.
  std::string ReadLine();
  bool AtEnd() const;
  const std::string& Name() const { return name_; }

 private:
  TextReader() = default;
  std::string name_;
  std::string text_;
  std::size_t pos_ = 0;
};

// Collects records and writes them in one piece: to a temporary file in the
// same folder, renamed over the old one (letter case ignored), so that a crash
// or a full disk never leaves half a file.
class TextWriter {
 public:
  explicit TextWriter(std::filesystem::path name);
  // One record of numbers in file format, joined by ",", ended by CR LF.
  void WriteRecord(std::initializer_list<float> values);
  void WriteRecord(const std::vector<float>& values);
  // A line of text ended by CR LF.
  void WriteLine(std::string_view text);
  // Writes the file; FileFailure DiskError when that fails (the old file stays).
  void Commit();
  const std::string& Content() const { return content_; }

 private:
  std::filesystem::path name_;
  std::string content_;
};

// Writes content to name atomically (see TextWriter); FileFailure DiskError on failure.
void WriteFileAtomic(const std::filesystem::path& name, std::string_view content);

// A few Dutch words for a system error number, for messages about a file.
std::string ErrorReason(int errorNumber);

}  // namespace con
