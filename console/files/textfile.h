// SPDX-License-Identifier: GPL-3.0-or-later
// Text files of the suite: readers and writers of CR LF records, the one
// rule for every write, and file names matched without regard to letter case.
#pragma once
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/text/numbers.h"

namespace con {

// A failure that a program may catch; one nothing catches ends the program
// with the one-line failure report.
struct Failure : std::runtime_error {
  std::string place;  // the procedure where it arose
  Failure(const std::string& what, std::string where) : std::runtime_error(what), place(std::move(where)) {}
};

// A file that cannot be opened, read past its end, or a disk error.
struct FileFailure : Failure {
  enum class Kind { NotFound, EndOfFile, DiskError };
  Kind kind;
  std::string fileName;
  std::string reason;  // why, in a few Dutch words ("schijf vol"); empty when unknown
  FileFailure(Kind k, std::string name, std::string where, std::string why = "");
};

// Letter case as the old file system knew it: A-Z only, other bytes as they are.
char LowerCase(char c);
std::string LowerCase(std::string_view text);
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The one resolver of names: folder by folder, the entry of that exact name
// (a link counts as an entry), else the first in name order that matches
// without regard to letter case. From the first part that matches nothing
// on, the rest stays as typed ("Suite/nieuw.txt" gives suite/nieuw.txt).
std::filesystem::path FindFile(const std::filesystem::path& name);

// Whether a file of that name (any letter case) exists.
bool FileExists(const std::filesystem::path& name);

// Whether the name is taken in any letter case and in any form: a file, a
// folder, a FIFO or a link, even one that points nowhere.
bool NameTaken(const std::filesystem::path& name);

// The folder a name lies in: its parent folder, "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& name);

// The name a write of the suite replaces: the existing file of that name in
// any letter case; when there is none, name as typed, except that the
// working files given to SetWorkingFileNames take the form given there (the
// lower case the documents use), however a command line spelt them.
std::filesystem::path NameForWriting(const std::filesystem::path& name);

// Where a write of name lands on disk: NameForWriting made absolute, links
// followed as far as they exist, so that two spellings of one file (letter
// case, links, "./") compare equal.
std::filesystem::path Landing(const std::filesystem::path& name);

// The programs' own working files, handed over once at the start; the names
// must outlive every write (the suite's manifest holds them for the program's life).
void SetWorkingFileNames(std::span<const std::string_view> names);

// The largest file a reader of the suite takes in (a loop file of 2000 rows
// or a full log is well under 1 MB).
inline constexpr std::size_t kMaxFileBytes = 8u << 20;

// The whole content of a regular file (a link to one is followed), name
// resolved by FindFile. Anything else (missing, a folder, a FIFO, a device,
// larger than limit) raises FileFailure NotFound with its reason; a FIFO or
// device is never waited on or read.
std::string ReadWholeFile(const std::filesystem::path& name, std::size_t limit = kMaxFileBytes);

// A whole text file held for reading numbers and lines in turn.
class TextReader {
 public:
  // Reads the file by ReadWholeFile; FileFailure NotFound when it cannot be read.
  // A UTF-8 byte-order mark at the start (editors elsewhere write one) and a
  // Ctrl-Z at the end are no part of the text.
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

// Collects records and writes them in one piece by the rule of
// WriteFileAtomic, so that a crash or a full disk never leaves half a file.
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

// The one rule for every write of the suite. The name is taken by
// NameForWriting; a symbolic link is followed and the file it points to is
// replaced (the link stays), but only when that file lies inside the folder
// within (the working folder unless said otherwise), both compared with
// every link resolved: a folder copied from elsewhere may hold
// "lusveld.log -> ~/.bashrc". The new content goes to a temporary file
// .NAME.PID-START.N.tmp (START: when the writer began, in clock ticks since
// boot) in the target's folder and is renamed over the target, so a crash
// leaves the old file or the new one; the replaced file's mode is kept. A
// target the user may not write is refused. Failures raise FileFailure
// DiskError with fileName the name as given and reason in Dutch ("geen
// schrijfrecht", "schijf vol", "koppeling naar buiten de werkmap"); the old
// file then stays as it was. A hard link to the old file keeps the old
// content: a rename cannot keep it.
void WriteFileAtomic(const std::filesystem::path& name, std::string_view content,
                     const std::filesystem::path& within = ".");

// Why a write of name may not follow its links (the reason of the refusal
// above); "" when it may.
std::string LinkRefusal(const std::filesystem::path& name, const std::filesystem::path& within = ".");

// A file written piece by piece by the rule of WriteFileAtomic, for content
// too large to hold whole (a fine field map of millions of lines): the
// temporary is made at once (so an unwritable target is refused before any
// work), filled through a small buffer, and renamed over the target by
// Commit. A failed write, Abandon or the destructor without Commit removes
// the temporary; the old file then stays as it was. Failures raise
// FileFailure DiskError as WriteFileAtomic does.
class StreamingFileWriter {
 public:
  explicit StreamingFileWriter(const std::filesystem::path& name, const std::filesystem::path& within = ".");
  ~StreamingFileWriter();
  StreamingFileWriter(const StreamingFileWriter&) = delete;
  StreamingFileWriter& operator=(const StreamingFileWriter&) = delete;

  void Write(std::string_view data);
  void Commit();
  void Abandon();
  // The temporary being written; empty after Commit or Abandon.
  std::filesystem::path TemporaryName() const;

 private:
  static constexpr std::size_t kBufferBytes = 1u << 20;
  struct Pending;
  void Flush();
  void WriteOrFail(std::string_view data);
  std::unique_ptr<Pending> pending_;
  std::string buffer_;
};

// Several files replaced as one step, each by the rule of WriteFileAtomic:
// Write and Copy fill a temporary beside their target at once, and Commit
// renames them, in the order given, only when every one is written. A
// failed Write or Copy removes every temporary of the group and raises its
// FileFailure, as the destructor without Commit removes them: every target
// then stays as it was.
class FileGroup {
 public:
  explicit FileGroup(std::filesystem::path within = ".");
  ~FileGroup();
  FileGroup(const FileGroup&) = delete;
  FileGroup& operator=(const FileGroup&) = delete;

  void Write(const std::filesystem::path& name, std::string_view content);
  // The regular file source (whatever its size); a new target takes the
  // source's permissions. A source that is no regular file raises
  // FileFailure NotFound with its reason.
  void Copy(const std::filesystem::path& source, const std::filesystem::path& target);
  void Commit();

 private:
  struct Pending;
  void Drop();
  std::filesystem::path within_;
  std::vector<std::unique_ptr<Pending>> pending_;
};

// Copies the regular file source onto target as a FileGroup of one.
void CopyFileAtomic(const std::filesystem::path& source, const std::filesystem::path& target);

// Removes one file (letter case ignored; a link itself, not what it points
// to). Folders are never removed.
enum class RemoveOutcome { Removed, NotFound, Refused };
RemoveOutcome RemoveFile(const std::filesystem::path& name);

// Removes the temporaries that the suite's writers left in folder when a run
// was killed while writing: names .NAME.PID-START.N.tmp of regular files
// owned by this user whose PID runs no process that began at START. Called
// at the start of every program (lusrapp: in each folder it writes to).
void RemoveStaleTemporaries(const std::filesystem::path& folder = ".");

// Removes the temporaries of every write this process has under way; only
// calls that a signal handler may make, so that a program ended by a signal
// leaves none behind.
void RemoveOpenTemporaries() noexcept;

// A few Dutch words for a system error number, for messages about a file.
std::string ErrorReason(int errorNumber);

}  // namespace con
