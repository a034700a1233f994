// SPDX-License-Identifier: GPL-3.0-or-later
// Text files of the suite: the shared number reader, readers and writers of
// CR LF records, and file names matched without regard to letter case.
#include "console/files/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <sstream>

#include "console/text/format.h"

namespace con {

namespace fs = std::filesystem;

namespace {

// What editors add that is no part of the text: old DOS editors end a file
// with Ctrl-Z, editors on other systems begin one with a UTF-8 byte-order mark.
void DropEditorMarks(std::string& text) {
  if (!text.empty() && text.back() == '\x1a') text.pop_back();
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.erase(0, kByteOrderMark.size());
}

// The entry of dir whose name matches name without regard to letter case (the
// first in name order when several do); empty when none does.
fs::path MatchInDirectory(const fs::path& dir, const fs::path& name) {
  std::error_code ec;
  const std::string want = LowerCase(name.string());
  fs::path best;
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    fs::path candidate = it->path().filename();
    if (LowerCase(candidate.string()) == want && (best.empty() || candidate < best)) best = candidate;
  }
  return best;
}

// Writes all of data to fd, going on after short writes and signals.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Whether name is an entry of its folder; a link counts, wherever it points.
bool EntryExists(const fs::path& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0;
}

// The file behind a chain of symbolic links (the name itself when it is
// none); empty when the chain does not end (a loop of links).
fs::path FollowLinks(fs::path name) {
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(name, ec))) return name;
    fs::path to = fs::read_symlink(name, ec);
    if (ec) return {};
    name = to.is_absolute() ? to : name.parent_path() / to;
  }
  return {};
}

// Whether this user may write the file. For root, whom access(2) lets write
// anything, a file without any write bit stays read-only, as a read-only
// file did on the old file system.
bool MayWrite(const fs::path& name, const struct stat& st) {
  if (::access(name.c_str(), W_OK) != 0) return false;
  return ::geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Reasons of a failed read: the write reasons say "schrijfrecht".
std::string ReadReason(int errorNumber) {
  if (errorNumber == EACCES || errorNumber == EPERM) return "geen leesrecht";
  if (errorNumber == ENOENT) return "bestaat niet";
  return ErrorReason(errorNumber);
}

// Opens name for reading when it is a regular file. O_NONBLOCK, so that a
// FIFO in its place never waits for a writer; it is cleared once the file is
// known to be regular.
int OpenRegular(const fs::path& name, const fs::path& shownName, const char* where, struct stat& st) {
  auto refuse = [&](std::string why) {
    return FileFailure(FileFailure::Kind::NotFound, shownName.string(), where, std::move(why));
  };
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw refuse(ReadReason(errno));
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    throw refuse(folder ? "is een map" : "geen gewoon bestand");
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::span<const std::string_view> workingFileNames;  // SetWorkingFileNames's

// When a process began, in clock ticks since boot (field 22 of
// /proc/PID/stat); false when no such process runs (a zombie has ended too).
bool ProcessStart(pid_t pid, unsigned long long& ticks) {
  const std::string name = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[1024];
  ssize_t n;
  do n = ::read(fd, buffer, sizeof buffer - 1);
  while (n < 0 && errno == EINTR);
  ::close(fd);
  if (n <= 0) return false;
  const std::string_view stat(buffer, static_cast<std::size_t>(n));
  // Counted after the command name, which is in parentheses and may hold blanks.
  const std::size_t close = stat.rfind(')');
  if (close == std::string_view::npos) return false;
  std::istringstream fields{std::string(stat.substr(close + 1))};
  std::string state;
  fields >> state;  // field 3
  if (state == "Z" || state == "X") return false;
  std::string field;
  for (int k = 4; k <= 22; ++k)
    if (!(fields >> field)) return false;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), ticks);
  return ec == std::errc() && end == field.data() + field.size();
}

// This process's start; 0 when /proc cannot tell. Read afresh: a child of
// fork is a process of its own start.
unsigned long long OwnStart() {
  unsigned long long ticks = 0;
  return ProcessStart(::getpid(), ticks) ? ticks : 0;
}

// The temporaries of the writes under way, for RemoveOpenTemporaries: slots
// that a signal handler can walk. A slot is never freed, only reused.
struct OpenTemporary {
  std::atomic<int> state{0};  // 0 free, 1 being filled, 2 holds a temporary
  char path[PATH_MAX] = {};
  OpenTemporary* next = nullptr;
};
std::atomic<OpenTemporary*> openTemporaries{nullptr};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<OpenTemporary*>::is_always_lock_free,
              "the slots are read by a signal handler");

// Notes temp before it is created, so that no moment leaves it unnoted;
// nullptr for a name longer than any the system opens.
OpenTemporary* NoteTemporary(const fs::path& temp) {
  if (temp.native().size() >= PATH_MAX) return nullptr;
  OpenTemporary* slot = nullptr;
  for (OpenTemporary* s = openTemporaries.load(); s && !slot; s = s->next) {
    int free = 0;
    if (s->state.compare_exchange_strong(free, 1)) slot = s;
  }
  if (!slot) {
    slot = new OpenTemporary;
    slot->state.store(1);
    slot->next = openTemporaries.load();
    while (!openTemporaries.compare_exchange_weak(slot->next, slot)) {
    }
  }
  std::memcpy(slot->path, temp.c_str(), temp.native().size() + 1);
  slot->state.store(2);
  return slot;
}

void ForgetTemporary(OpenTemporary*& slot) {
  if (slot) slot->state.store(0);
  slot = nullptr;
}

// Whether p lies inside folder (in it or below), both as written.
bool Inside(const fs::path& folder, const fs::path& p) {
  const fs::path relative = p.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

// The file a write of given replaces, with every link resolved, or why the
// rule for links refuses it (then target is empty).
struct LinkedTarget {
  fs::path target;
  std::string refusal;
};

LinkedTarget ResolveTarget(const fs::path& given, const fs::path& within) {
  const fs::path followed = FollowLinks(given);
  if (followed.empty()) return {{}, ErrorReason(ELOOP)};
  std::error_code ec;
  const fs::path plain = fs::absolute(given, ec).lexically_normal();
  const fs::path real = fs::weakly_canonical(fs::absolute(followed, ec), ec);
  // Where the folders cannot be resolved, only a name that is no link goes on
  // (its write will say what is wrong).
  if (ec && followed != given) return {{}, "koppeling niet na te gaan"};
  if (ec) return {given, ""};
  // No link on the way: the name is written where it says.
  if (real == plain) return {real, ""};
  const fs::path bound = fs::weakly_canonical(fs::absolute(within, ec), ec);
  if (!ec && Inside(bound, real)) return {real, ""};
  const bool working = within.empty() || within == ".";
  return {{},
          working ? "koppeling naar buiten de werkmap" : "koppeling naar buiten de map " + within.string()};
}

// A replacement in progress: the temporary file beside the target, open for
// writing. Opened by OpenReplacement, sealed by SealReplacement (written to
// disk and closed), renamed over the target by RenameReplacement or removed
// by DropReplacement: the one writer of the suite (see WriteFileAtomic).
struct Replacement {
  fs::path shownName;  // the name as given, for messages
  const char* where = "";
  fs::path target;  // the file that gets the new content (links followed)
  fs::path temp;
  int fd = -1;
  OpenTemporary* noted = nullptr;
};

FileFailure ReplacementFailure(const fs::path& name, const char* where, std::string why) {
  return FileFailure(FileFailure::Kind::DiskError, name.string(), where, std::move(why));
}

// newMode: the permissions of a target that does not exist yet (-1: the
// process's default).
Replacement OpenReplacement(const fs::path& name, const fs::path& within, const char* where, int newMode) {
  static std::atomic<unsigned> counter{0};
  auto fail = [&](int error) { return ReplacementFailure(name, where, ErrorReason(error)); };
  auto refuse = [&](std::string why) { return ReplacementFailure(name, where, std::move(why)); };
  Replacement r;
  r.shownName = name;
  r.where = where;
  // A link keeps pointing where it did; the file behind it gets the new text.
  LinkedTarget resolved = ResolveTarget(NameForWriting(name), within);
  if (!resolved.refusal.empty()) throw refuse(resolved.refusal);
  r.target = std::move(resolved.target);
  struct stat old {};
  const bool exists = ::stat(r.target.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode)) throw fail(EISDIR);
    // A device or FIFO is no file of ours to replace.
    if (!S_ISREG(old.st_mode)) throw refuse("geen gewoon bestand");
    if (!MayWrite(r.target, old)) throw refuse("geen schrijfrecht");
  }
  const fs::path dir = r.target.parent_path();
  const std::string owner = "." + std::to_string(::getpid()) + "-" + std::to_string(OwnStart()) + ".";

  for (int attempt = 0; attempt < 100 && r.fd < 0; ++attempt) {
    r.temp = dir / ("." + r.target.filename().string() + owner + std::to_string(counter++) + ".tmp");
    r.noted = NoteTemporary(r.temp);
    r.fd = ::open(r.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (r.fd < 0) {
      const int error = errno;
      ForgetTemporary(r.noted);
      errno = error;
      if (error != EEXIST) break;
    }
  }
  if (r.fd < 0) throw fail(errno);

  // The replacement keeps the old file's owner where we may give it (root)
  // and its permissions; the owner goes first, as chown clears set-id bits.
  if (exists) {
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(r.fd, old.st_uid, old.st_gid) != 0) {
      // Not ours to give: the new file is the writer's own.
    }
    ::fchmod(r.fd, old.st_mode & 07777);
  } else if (newMode >= 0) {
    ::fchmod(r.fd, static_cast<mode_t>(newMode));
  }
  return r;
}

// Closes and removes the temporary; the target stays as it was.
void DropReplacement(Replacement& r) {
  if (r.fd >= 0) ::close(r.fd);
  r.fd = -1;
  if (!r.temp.empty()) ::unlink(r.temp.c_str());
  r.temp.clear();
  ForgetTemporary(r.noted);
}

// fsync before the rename, so that after a crash the name holds either the
// old file or the whole new one. written: whether every write succeeded
// (error: why not). On failure the temporary is removed and FileFailure raised.
void SealReplacement(Replacement& r, bool written, int error) {
  bool ok = written && (::fsync(r.fd) == 0 || (error = errno, false));
  if (::close(r.fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  r.fd = -1;
  if (!ok) {
    DropReplacement(r);
    throw ReplacementFailure(r.shownName, r.where, ErrorReason(error));
  }
}

// The rename itself reaches the disk with its folder.
void SyncFolder(const fs::path& dir) {
  const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

void RenameReplacement(Replacement& r) {
  if (::rename(r.temp.c_str(), r.target.c_str()) != 0) {
    const int error = errno;
    DropReplacement(r);
    throw ReplacementFailure(r.shownName, r.where, ErrorReason(error));
  }
  r.temp.clear();
  ForgetTemporary(r.noted);
  SyncFolder(r.target.parent_path());
}

// Fills the temporary through fill(fd, error) and seals it.
template <typename Fill>
void FillReplacement(Replacement& r, Fill fill) {
  int error = 0;
  bool written = false;
  try {
    written = fill(r.fd, error);
  } catch (...) {
    DropReplacement(r);
    throw;
  }
  SealReplacement(r, written, error);
}

// Skips one line end (CR LF, LF or CR) at pos, if there is one.
std::size_t SkipLineEnd(const std::string& text, std::size_t pos) {
  if (pos < text.size() && text[pos] == '\r')
    ++pos;
  else if (pos < text.size() && text[pos] == '\n')
    return pos + 1;
  else
    return pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  return pos;
}

}  // namespace

FileFailure::FileFailure(Kind k, std::string name, std::string where, std::string why)
    : Failure((k == Kind::NotFound    ? "bestand niet gevonden: "
               : k == Kind::EndOfFile ? "einde van bestand: "
                                      : "schrijffout: ") +
                  name,
              std::move(where)),
      kind(k),
      fileName(std::move(name)),
      reason(std::move(why)) {}

std::string ErrorReason(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
    case EDQUOT: return "schijf vol";
    case EACCES:
    case EPERM: return "geen schrijfrecht";
    case EROFS: return "alleen-lezen schijf";
    case ENOENT: return "map bestaat niet";
    case ENOTDIR: return "een deel van de naam is geen map";
    case EISDIR: return "is een map";
    case ENAMETOOLONG: return "naam te lang";
    case EIO: return "schijffout";
    case ELOOP: return "koppeling in een kring";
    case 0: return "";
    default: return "systeemfout " + std::to_string(errorNumber);
  }
}

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCase(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = LowerCase(c);
  return s;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (LowerCase(a[k]) != LowerCase(b[k])) return false;
  return true;
}

fs::path FindFile(const fs::path& name) {
  fs::path found;
  bool lost = false;  // once a part is missing, the rest cannot be looked up
  for (const fs::path& part : name) {
    const std::string text = part.string();
    fs::path exact = found / part;
    if (lost || part == name.root_name() || part == name.root_directory() || text.empty() || text == "." ||
        text == ".." || EntryExists(exact)) {
      found = std::move(exact);
      continue;
    }
    fs::path match = MatchInDirectory(found, part);
    if (match.empty()) {
      lost = true;
      found = std::move(exact);
    } else {
      found /= match;
    }
  }
  return found;
}

bool FileExists(const fs::path& name) {
  std::error_code ec;
  fs::path found = FindFile(name);
  return fs::exists(found, ec) && !fs::is_directory(found, ec);
}

bool NameTaken(const fs::path& name) { return EntryExists(FindFile(name)); }

fs::path FolderOf(const fs::path& name) {
  return name.has_parent_path() ? name.parent_path() : fs::path(".");
}

void SetWorkingFileNames(std::span<const std::string_view> names) { workingFileNames = names; }

fs::path Landing(const fs::path& name) {
  std::error_code ec;
  const fs::path whole = fs::absolute(NameForWriting(name), ec);
  const fs::path p = fs::weakly_canonical(whole, ec);
  return ec ? whole : p;
}

fs::path NameForWriting(const fs::path& name) {
  fs::path found = FindFile(name);
  if (EntryExists(found)) return found;
  const std::string last = found.filename().string();
  for (std::string_view own : workingFileNames)
    if (SameIgnoringCase(last, own)) return found.parent_path() / std::string(own);
  return found;
}

std::string ReadWholeFile(const fs::path& name, std::size_t limit) {
  struct stat st {};
  const int fd = OpenRegular(FindFile(name), name, "ReadWholeFile", st);
  if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    ::close(fd);
    throw FileFailure(FileFailure::Kind::NotFound, name.string(), "ReadWholeFile", "bestand te groot");
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      throw FileFailure(FileFailure::Kind::DiskError, name.string(), "ReadWholeFile", ReadReason(error));
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same bound.
    if (text.size() + static_cast<std::size_t>(n) > limit) {
      ::close(fd);
      throw FileFailure(FileFailure::Kind::NotFound, name.string(), "ReadWholeFile", "bestand te groot");
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

TextReader::TextReader(const fs::path& name) : name_(name.string()) {
  text_ = ReadWholeFile(name);
  DropEditorMarks(text_);
}

TextReader TextReader::FromText(std::string text, std::string name) {
  TextReader r;
  r.name_ = std::move(name);
  r.text_ = std::move(text);
  DropEditorMarks(r.text_);
  return r;
}

TextReader::Item TextReader::Next() {
  auto isDelimiter = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; };
  Item item;
  while (pos_ < text_.size() && (IsBlank(text_[pos_]) || text_[pos_] == '\r' || text_[pos_] == '\n')) ++pos_;
  if (pos_ >= text_.size()) return item;
  NumberScan scan = ScanNumber(std::string_view(text_).substr(pos_));
  pos_ += scan.length;
  if (scan.length > 0 && scan.finite && (pos_ >= text_.size() || isDelimiter(text_[pos_]))) {
    item = {scan.value, Status::Ok};
  } else {
    item = {0, Status::NotANumber};
    while (pos_ < text_.size() && !isDelimiter(text_[pos_])) ++pos_;
  }
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  if (pos_ < text_.size() && text_[pos_] == ',')
    ++pos_;
  else
    pos_ = SkipLineEnd(text_, pos_);
  return item;
}

float TextReader::ReadNumber() {
  Item item = Next();
  if (item.status == Status::End) throw FileFailure(FileFailure::Kind::EndOfFile, name_, "ReadNumber");
  return item.value;
}

std::string TextReader::ReadLine() {
  if (pos_ >= text_.size()) throw FileFailure(FileFailure::Kind::EndOfFile, name_, "ReadLine");
  std::size_t end = text_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) end = text_.size();
  std::string line = text_.substr(pos_, end - pos_);
  pos_ = SkipLineEnd(text_, end);
  return line;
}

bool TextReader::AtEnd() const { return pos_ >= text_.size(); }

TextWriter::TextWriter(fs::path name) : name_(std::move(name)) {}

void TextWriter::WriteRecord(std::initializer_list<float> values) { WriteRecord(std::vector<float>(values)); }

void TextWriter::WriteRecord(const std::vector<float>& values) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) content_ += ',';
    content_ += FileFormat(values[k]);
  }
  content_ += "\r\n";
}

void TextWriter::WriteLine(std::string_view text) {
  content_ += text;
  content_ += "\r\n";
}

void TextWriter::Commit() { WriteFileAtomic(name_, content_); }

std::string LinkRefusal(const fs::path& name, const fs::path& within) {
  return ResolveTarget(NameForWriting(name), within).refusal;
}

void WriteFileAtomic(const fs::path& name, std::string_view content, const fs::path& within) {
  FileGroup files(within);
  files.Write(name, content);
  files.Commit();
}

void CopyFileAtomic(const fs::path& source, const fs::path& target) {
  FileGroup files;
  files.Copy(source, target);
  files.Commit();
}

struct FileGroup::Pending : Replacement {};

FileGroup::FileGroup(fs::path within) : within_(std::move(within)) {}

FileGroup::~FileGroup() { Drop(); }

void FileGroup::Drop() {
  for (auto& p : pending_) DropReplacement(*p);
  pending_.clear();
}

void FileGroup::Write(const fs::path& name, std::string_view content) {
  try {
    // Held by the group before the temporary exists, so that a failure anywhere removes it.
    pending_.push_back(std::make_unique<Pending>());
    Replacement& r = *pending_.back();
    r = OpenReplacement(name, within_, "WriteFileAtomic", -1);
    FillReplacement(r, [&](int fd, int& error) {
      if (WriteAll(fd, content)) return true;
      error = errno;
      return false;
    });
  } catch (...) {
    Drop();
    throw;
  }
}

void FileGroup::Copy(const fs::path& source, const fs::path& target) {
  struct stat st {};
  int in = -1;
  try {
    in = OpenRegular(FindFile(source), source, "CopyFileAtomic", st);
    pending_.push_back(std::make_unique<Pending>());
    Replacement& r = *pending_.back();
    r = OpenReplacement(target, within_, "CopyFileAtomic", static_cast<int>(st.st_mode & 0777));
    FillReplacement(r, [&](int out, int& error) {
      char buffer[65536];
      for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return true;
        if (n < 0 || !WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(n)))) {
          error = errno;
          return false;
        }
      }
    });
  } catch (...) {
    if (in >= 0) ::close(in);
    Drop();
    throw;
  }
  ::close(in);
}

void FileGroup::Commit() {
  // A rename that fails leaves the files renamed before it replaced: a
  // rename within one folder fails only when the disk itself does.
  try {
    for (auto& p : pending_) RenameReplacement(*p);
  } catch (...) {
    Drop();
    throw;
  }
  pending_.clear();
}

struct StreamingFileWriter::Pending : Replacement {};

StreamingFileWriter::StreamingFileWriter(const fs::path& name, const fs::path& within)
    : pending_(std::make_unique<Pending>(Pending{OpenReplacement(name, within, "StreamingFileWriter", -1)})) {
  buffer_.reserve(kBufferBytes);
}

StreamingFileWriter::~StreamingFileWriter() { Abandon(); }

void StreamingFileWriter::Write(std::string_view data) {
  if (!pending_) throw FileFailure(FileFailure::Kind::DiskError, "", "StreamingFileWriter", "al afgesloten");
  if (buffer_.size() + data.size() > kBufferBytes) {
    Flush();
    if (data.size() >= kBufferBytes) {
      WriteOrFail(data);
      return;
    }
  }
  buffer_.append(data);
}

void StreamingFileWriter::Flush() {
  if (buffer_.empty()) return;
  WriteOrFail(buffer_);
  buffer_.clear();
}

void StreamingFileWriter::WriteOrFail(std::string_view data) {
  if (WriteAll(pending_->fd, data)) return;
  const int error = errno;
  const fs::path shown = pending_->shownName;
  Abandon();
  throw FileFailure(FileFailure::Kind::DiskError, shown.string(), "StreamingFileWriter", ErrorReason(error));
}

void StreamingFileWriter::Commit() {
  if (!pending_) throw FileFailure(FileFailure::Kind::DiskError, "", "StreamingFileWriter", "al afgesloten");
  Flush();
  std::unique_ptr<Pending> pending = std::move(pending_);
  SealReplacement(*pending, true, 0);
  RenameReplacement(*pending);
}

void StreamingFileWriter::Abandon() {
  if (!pending_) return;
  DropReplacement(*pending_);
  pending_.reset();
  buffer_.clear();
}

fs::path StreamingFileWriter::TemporaryName() const { return pending_ ? pending_->temp : fs::path(); }

RemoveOutcome RemoveFile(const fs::path& name) {
  const fs::path found = FindFile(name);
  struct stat st {};
  if (::lstat(found.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return RemoveOutcome::NotFound;
  return ::unlink(found.c_str()) == 0 ? RemoveOutcome::Removed : RemoveOutcome::Refused;
}

namespace {

// The writer of a temporary .NAME.PID-START.N.tmp; pid 0 when the name is
// not one.
struct TemporaryOwner {
  pid_t pid = 0;
  unsigned long long start = 0;
};

TemporaryOwner OwnerOf(std::string_view name) {
  constexpr std::string_view kTail = ".tmp";
  if (name.size() < 1 + kTail.size() || name.front() != '.' ||
      name.substr(name.size() - kTail.size()) != kTail)
    return {};
  name.remove_suffix(kTail.size());
  // The number that ends name after the separator sep; empty when none does.
  auto number = [&](char sep) -> std::string_view {
    const std::size_t at = name.rfind(sep);
    if (at == std::string_view::npos || at + 1 == name.size()) return {};
    std::string_view d = name.substr(at + 1);
    for (char c : d)
      if (!IsDigit(c)) return {};
    name = name.substr(0, at);
    return d;
  };
  const std::string_view counter = number('.');
  if (counter.empty()) return {};
  const std::string_view start = number('-');
  if (start.empty()) return {};
  const std::string_view pid = number('.');
  if (pid.empty() || pid.size() > 9 || name.size() < 2) return {};  // NAME must not be empty
  TemporaryOwner owner;
  long value = 0;
  std::from_chars(pid.data(), pid.data() + pid.size(), value);
  owner.pid = static_cast<pid_t>(value);
  if (std::from_chars(start.data(), start.data() + start.size(), owner.start).ec != std::errc()) return {};
  return owner;
}

}  // namespace

void RemoveStaleTemporaries(const fs::path& folder) {
  // Without /proc nothing tells a writer that runs from one that was killed.
  if (OwnStart() == 0) return;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const TemporaryOwner owner = OwnerOf(it->path().filename().string());
    if (owner.pid <= 0) continue;
    // Only our own kind of file: regular, owned by this user, never a link.
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    // A writer that still runs may be about to rename its file; a process
    // that began at another time only took over its number.
    unsigned long long started = 0;
    if (ProcessStart(owner.pid, started) && started == owner.start) continue;
    ::unlink(it->path().c_str());
  }
}

void RemoveOpenTemporaries() noexcept {
  for (OpenTemporary* s = openTemporaries.load(); s; s = s->next)
    if (s->state.load() == 2) ::unlink(s->path);
}

}  // namespace con
