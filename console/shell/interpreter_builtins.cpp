// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/shell/interpreter_builtins.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "console/files/textfile.h"
#include "console/shell/interpreter.h"
#include "console/shell/interpreter_files.h"
#include "console/text/cp437.h"

namespace con {
namespace interp {
namespace {

namespace fs = std::filesystem;

// Our own short Dutch texts for what the old interpreter used to say.
constexpr std::string_view kFileNotFound = "Bestand niet gevonden.";
constexpr std::string_view kAccessDenied = "Toegang geweigerd: ";
constexpr std::string_view kParameterCount = "Ongeldig aantal parameters.";
constexpr std::string_view kOntoItself = "Bestand kan niet op zichzelf worden gekopieerd.";
constexpr std::string_view kTargetNotDirectory = "Het doel moet een map zijn.";
constexpr std::string_view kPathNotFound = "Pad niet gevonden.";
constexpr std::string_view kCannotWrite = "Kan niet schrijven: ";
constexpr std::string_view kBadDirectory = "Ongeldige map.";
constexpr std::string_view kDirectoryOf = " Inhoud van map ";
constexpr std::string_view kFilesLike = " Bestanden: ";

constexpr int kWideColumn = 16;  // dir /w: five names to a row

bool HasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// * and ? in the manner of the old file system, letter case ignored; ? is one character.
bool WildMatch(std::string_view pattern, std::string_view name) {
  // Needed as a case of its own: the loop below would ask for a dot and so refuse a name like
  // README.
  if (pattern == "*.*") return true;  // the old way of saying "everything"
  // Matches without recursion by remembering one place to return to: starP is the last * met,
  // starN the place in the name up to which it reaches. On a mismatch the * takes one character
  // more and the rest of the pattern is tried again. With a*b and axbb, the b is tried at x, at
  // the first b and at the last one, where pattern and name end together.
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      // Steps over a whole UTF-8 character, so that ? takes an accented letter of two bytes as
      // one.
      n += Utf8Length(static_cast<unsigned char>(name[n]));
    } else if (p < pattern.size() && LowerCase(pattern[p]) == LowerCase(name[n])) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      // The * also grows by whole characters, so that a retry does not begin in the middle of one.
      starN += Utf8Length(static_cast<unsigned char>(name[starN]));
      n = starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left over may stand for nothing; any other rest of the pattern means no match.
  return p == pattern.size() && n == name.size();
}

// The entries a file argument names: with * or ? in its last component all
// matching entries of its folder (names beginning with a dot only when the
// pattern does), else the one entry of that name in any letter case.
std::vector<fs::path> Matches(std::string_view argument) {
  fs::path p(argument);
  std::string pattern = p.filename().string();
  // An argument that ends in a slash has no last component and names no entry here.
  if (pattern.empty()) return {};
  if (!HasWildcard(pattern)) {
    fs::path r = FindFile(p);
    if (Exists(r)) return {r};
    return {};
  }
  // Without a folder in the argument dir stays empty, and the paths found are bare names.
  fs::path dir = p.has_parent_path() ? FindFile(p.parent_path()) : fs::path();
  bool dotted = pattern.front() == '.';
  std::vector<fs::path> found;
  for (const std::string& name : NamesIn(
           dir, [&](const std::string& n) { return (dotted || n.front() != '.') && WildMatch(pattern, n); }))
    found.push_back(dir / name);
  return found;
}

// --- copy ---

std::string CopiedText(int n) { return "        " + std::to_string(n) + " bestand(en) gekopieerd."; }

// The reason of a failed write behind the name, when one is known.
std::string WithReason(const std::string& line, const FileFailure& f) {
  // The reason may be empty; the line then goes out without brackets.
  return f.reason.empty() ? line : line + " (" + f.reason + ")";
}

// Checks the whole request before writing anything: first the sources, then the target. After that
// each file stands alone, and one that fails does not stop the others.
void Copy(Out& out, const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) {
    Line(out, kParameterCount);
    return;
  }
  std::vector<fs::path> sources;
  // Folders and special files drop out here, so an argument that matches nothing else is reported
  // as not found.
  for (const fs::path& p : Matches(args[0]))
    if (IsRegularFile(p)) sources.push_back(p);
  if (sources.empty()) {
    Line(out, kFileNotFound);
    return;
  }
  // With one argument the files go to the current folder under their own names.
  std::string targetWord = args.size() == 2 ? args[1] : ".";
  fs::path target = FindFile(targetWord);
  bool intoFolder = IsDirectory(target);
  // A trailing slash asks for a folder, so a missing one is refused rather than taken as a new
  // file name.
  if (!intoFolder && !targetWord.empty() && targetWord.back() == '/') {
    Line(out, kPathNotFound);
    return;
  }
  // Several sources written to one file would each replace the one before.
  if (!intoFolder && sources.size() > 1) {
    Line(out, kTargetNotDirectory);
    return;
  }
  // A target without a folder part lies in the current folder and needs no check.
  if (!intoFolder && target.has_parent_path() && !IsDirectory(target.parent_path())) {
    Line(out, kPathNotFound);
    return;
  }
  int copied = 0;
  for (const fs::path& source : sources) {
    // The joined path goes through FindFile again, because the target folder may already hold this
    // name in another letter case.
    fs::path dest = intoFolder ? FindFile(target / source.filename()) : target;
    std::error_code ec;
    // Compares the files themselves, so the same file reached by another path or through a link is
    // recognised too. Through ec a failed comparison counts as different files instead of
    // throwing.
    if (Exists(dest) && fs::equivalent(source, dest, ec)) {
      Line(out, kOntoItself);
      continue;
    }
    // A folder in the target may bear the name of a source file; it is left as it is.
    if (IsDirectory(dest)) {
      Line(out, std::string(kAccessDenied) + Shown(dest.string()));
      continue;
    }
    try {
      // Reports failure by throwing, so copied counts only the files that were completed.
      CopyFileAtomic(source, dest);
      ++copied;
    } catch (const FileFailure& f) {
      Line(out, WithReason(std::string(kCannotWrite) + Shown(dest.string()), f));
    }
  }
  Line(out, CopiedText(copied));
}

// --- del ---

void Delete(Out& out, const std::vector<std::string>& args) {
  if (args.empty()) {
    Line(out, kParameterCount);
    return;
  }
  for (const std::string& arg : args) {
    // The matches of one argument are gathered before the first of them is removed.
    std::vector<fs::path> victims;
    std::error_code ec;
    // Folders are never deleted here; a link to one is only a link.
    for (const fs::path& p : Matches(arg))
      if (!fs::is_directory(fs::symlink_status(p, ec))) victims.push_back(p);
    if (victims.empty()) {
      Line(out, kFileNotFound);
      continue;
    }
    for (const fs::path& p : victims)
      if (RemoveFile(p) != RemoveOutcome::Removed) Line(out, std::string(kAccessDenied) + Shown(p.string()));
  }
}

// --- type ---

void Type(Out& out, const std::vector<std::string>& args) {
  if (args.empty()) {
    Line(out, kParameterCount);
    return;
  }
  for (const std::string& arg : args) {
    fs::path p = FindFile(arg);
    // O_NONBLOCK: a FIFO that took the file's place since the check never waits.
    int fd = IsRegularFile(p) ? ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    // The test by name came before the open; this one looks at the file actually opened and gives
    // up anything that is no regular file.
    if (struct stat st{}; fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd);
      fd = -1;
    }
    // O_NONBLOCK was wanted for the open only; the reads below are to wait as usual.
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (fd < 0) {
      Line(out, kFileNotFound);
      continue;
    }
    // Lives through the whole read loop, since a block may end in the middle of a line. Each
    // argument gets its own, so lines of two files are not joined.
    LineSplitter lines(out);
    char buffer[65536];
    bool end = false;
    while (!end) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      // A signal interrupted the read before it gave any bytes; it is simply tried again.
      if (n < 0 && errno == EINTR) continue;
      // End of file and a read error both stop here; what was read before is still shown.
      if (n <= 0) break;
      std::string_view data(buffer, static_cast<std::size_t>(n));
      // Ctrl-Z ends a text file, as it did for the old type.
      if (auto z = data.find('\x1a'); z != std::string_view::npos) {
        data = data.substr(0, z);
        end = true;
      }
      lines.Feed(data);
    }
    // Comes after every way out of the loop, Ctrl-Z included, for a last line that has no line
    // end.
    lines.Finish();
    ::close(fd);
  }
}

// --- cd ---

void ChangeDirectory(Out& out, const std::vector<std::string>& args) {
  std::error_code ec;
  if (args.empty()) {
    Line(out, Shown(fs::current_path(ec).string()));
    return;
  }
  if (args.size() > 1) {
    Line(out, kParameterCount);
    return;
  }
  fs::path p = FindFile(args[0]);
  if (!IsDirectory(p)) {
    Line(out, kBadDirectory);
    return;
  }
  fs::current_path(p, ec);
  // A folder can exist and still refuse entry, which only the change itself shows.
  if (ec) Line(out, kBadDirectory);
}

// --- dir ---

struct DirOptions {
  bool paged = false;
  bool wide = false;
  bool lower = false;
  enum class Order { Name, NameReversed, Date, DateReversed } order = Order::Name;
};

// Sets the option that s names, in any letter case, and returns true; for any other text it
// returns false with o unchanged. Dir relies on that to tell a switch from a part of a path.
bool TakeSwitch(DirOptions& o, std::string_view s) {
  std::string w = LowerCase(s);
  if (w == "p")
    o.paged = true;
  else if (w == "w")
    o.wide = true;
  else if (w == "l")
    o.lower = true;
  else if (w == "o" || w == "on")
    o.order = DirOptions::Order::Name;
  else if (w == "o-n")
    o.order = DirOptions::Order::NameReversed;
  else if (w == "od")
    o.order = DirOptions::Order::Date;
  else if (w == "o-d")
    o.order = DirOptions::Order::DateReversed;
  else
    return false;
  return true;
}

struct DirEntry {
  std::string name;
  bool folder = false;
  std::uintmax_t size = 0;
  timespec modified{};
};

// Within the same second the nanoseconds decide.
bool Older(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

// Orders by name without regard to case; names that differ only in case are then ordered by their
// bytes, so A, a, b. Different names never compare equal, which makes the order independent of how
// the folder was read.
bool NameBefore(const DirEntry& a, const DirEntry& b) {
  std::string la = LowerCase(a.name), lb = LowerCase(b.name);
  return la != lb ? la < lb : a.name < b.name;
}

std::string DirLine(const DirEntry& e, const std::string& label) {
  std::string line = label;
  // Characters and not bytes are counted, or names with accented letters would push the columns
  // out of line.
  std::size_t cells = CharCount(label);
  // A label of 10 characters gets 14 blanks, so the next column starts at cell 25. From 24
  // characters on a single blank keeps the two apart, and that line shifts to the right.
  line += std::string(cells < 24 ? 24 - cells : 1, ' ');
  char tail[64];
  std::tm t{};
  localtime_r(&e.modified.tv_sec, &t);
  char when[32];
  std::strftime(when, sizeof when, "%d-%m-%Y  %H:%M", &t);
  if (e.folder) {
    std::snprintf(tail, sizeof tail, "%-10s  %s", "<DIR>", when);
  } else {
    // The j in the format requires uintmax_t, the type of size.
    std::snprintf(tail, sizeof tail, "%10ju  %s", e.size, when);
  }
  return line + tail;
}

// Takes switches and pattern from the words, settles which folder and names are meant, prints the
// heading, then gathers, sorts and prints the entries. The heading is printed first, so it also
// stands above the message that nothing was found.
void Dir(Out& out, const std::vector<std::string>& args) {
  DirOptions o;
  std::string pattern;
  for (std::string word : args) {
    // Switches may hang on the pattern ("*.lus/p/od/w/l"); a part after a
    // slash that is no switch belongs to a path.
    for (auto slash = word.rfind('/'); slash != std::string::npos; slash = word.rfind('/')) {
      // Switches are taken off from the right. In "/od/on" the od is therefore read last and
      // decides the order, whereas between separate words the later word decides.
      if (!TakeSwitch(o, std::string_view(word).substr(slash + 1))) break;
      word.erase(slash);
    }
    // Only the first pattern counts; further ones are passed over, though their switches still
    // work.
    if (!word.empty() && pattern.empty()) pattern = word;
  }
  if (pattern.empty()) pattern = "*";

  fs::path p(pattern);
  fs::path folder;
  std::string namePattern = p.filename().string();
  if (namePattern.empty()) {
    // For "docs/" the parent path is docs, and for "/" it is the root itself.
    folder = FindFile(p.parent_path());
    namePattern = "*";
  } else if (fs::path r = FindFile(p); !HasWildcard(namePattern) && IsDirectory(r)) {
    // A folder named without wildcards is listed by its contents and not as one entry.
    folder = r;
    namePattern = "*";
  } else {
    folder = p.has_parent_path() ? FindFile(p.parent_path()) : fs::path(".");
  }

  std::error_code ec;
  std::string shownFolder = fs::absolute(folder, ec).lexically_normal().string();
  // The normal form of the current folder ends in a slash, which is dropped here; the root, a
  // slash alone, keeps it.
  if (shownFolder.size() > 1 && shownFolder.back() == '/') shownFolder.pop_back();
  // Starts a fresh page count, so rows of an earlier listing do not bring the first pause forward.
  out.rowsOnPage = 0;
  PagedLine(out, o.paged, "");
  PagedLine(out, o.paged, std::string(kDirectoryOf) + Shown(shownFolder));
  PagedLine(out, o.paged, std::string(kFilesLike) + Shown(namePattern));
  PagedLine(out, o.paged, "");

  bool dotted = namePattern.front() == '.';
  std::vector<DirEntry> entries;
  if (IsDirectory(folder)) {
    for (const std::string& name : NamesIn(folder, [&](const std::string& n) {
           return (dotted || n.front() != '.') && WildMatch(namePattern, n);
         })) {
      DirEntry e;
      e.name = name;
      struct stat st {};
      fs::path full = folder / name;
      // stat follows a link, so size and date are those of its target. For a link that points
      // nowhere lstat describes the link itself, and it still appears. An entry that has gone
      // since the folder was read fails both and is skipped.
      if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0) continue;
      e.folder = S_ISDIR(st.st_mode);
      e.size = static_cast<std::uintmax_t>(st.st_size);
      e.modified = st.st_mtim;
      entries.push_back(e);
    }
  }
  if (entries.empty()) {
    PagedLine(out, o.paged, kFileNotFound);
    return;
  }

  switch (o.order) {
    case DirOptions::Order::Name: std::sort(entries.begin(), entries.end(), NameBefore); break;
    case DirOptions::Order::NameReversed:
      // Exchanges the arguments instead of negating the result: a negated comparison would call an
      // entry less than itself, which std::sort does not allow.
      std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return NameBefore(b, a); });
      break;
    case DirOptions::Order::Date:
    case DirOptions::Order::DateReversed:
      std::sort(entries.begin(), entries.end(), [&](const DirEntry& a, const DirEntry& b) {
        bool older = Older(a.modified, b.modified), newer = Older(b.modified, a.modified);
        // Entries of the same time fall through to the order by name, which runs forward in both
        // date orders.
        if (older || newer) return o.order == DirOptions::Order::Date ? older : newer;
        return NameBefore(a, b);
      });
      break;
  }

  int files = 0, folders = 0;
  std::string row;
  std::size_t used = 0;  // cells of the wide row so far
  for (const DirEntry& e : entries) {
    ++(e.folder ? folders : files);
    std::string label = Shown(o.lower ? LowerCase(e.name) : e.name);
    if (!o.wide) {
      PagedLine(out, o.paged, DirLine(e, label));
      continue;
    }
    if (e.folder) label = "[" + label + "]";
    std::size_t cells = CharCount(label);
    // A name too wide for what is left starts a new row: 20 characters after 64 cells would need
    // 84. With used at 0 there is nothing to print first.
    if (used > 0 && used + cells > static_cast<std::size_t>(kCols)) {
      PagedLine(out, o.paged, row);
      row.clear();
      used = 0;
    }
    // The padding is added only when another name follows, so a printed row has no blanks at its
    // end.
    row += std::string(used - CharCount(row), ' ');
    row += label;
    // The division leaves at least one blank behind each name: 10 characters take 16 cells, and 16
    // characters take 32.
    used += (cells / kWideColumn + 1) * kWideColumn;
    // Reached after five short names, 5 * 16 = 80, or earlier when long ones take several columns.
    if (used >= static_cast<std::size_t>(kCols)) {
      PagedLine(out, o.paged, row);
      row.clear();
      used = 0;
    }
  }
  if (!row.empty()) PagedLine(out, o.paged, row);
  std::string summary = "  " + std::to_string(files) + " bestand(en)";
  if (folders > 0) summary += "  " + std::to_string(folders) + " map(pen)";
  PagedLine(out, o.paged, summary);
}

}  // namespace

// Command words in any letter case, as the old interpreter took them.
bool RunBuiltIn(Out& out, const std::vector<std::string>& words) {
  // words must hold at least the command word; RunWords returns before this call when its list is
  // empty.
  std::string command = LowerCase(words.front());
  std::vector<std::string> args(words.begin() + 1, words.end());
  if (command == "copy")
    Copy(out, args);
  else if (command == "del" || command == "erase")
    Delete(out, args);
  else if (command == "dir")
    Dir(out, args);
  else if (command == "type")
    Type(out, args);
  else if (command == "cd" || command == "chdir")
    ChangeDirectory(out, args);
  else
    return false;
  return true;
}

}  // namespace interp

// Hands the name straight to RemoveFile, past the pattern matching that del does with its
// arguments. Success is silent; the other outcomes each give a message.
void DeleteFile(Console& c, const std::filesystem::path& name) {
  using namespace interp;
  switch (RemoveFile(name)) {
    case RemoveOutcome::Removed: break;
    case RemoveOutcome::NotFound: Message(c, kFileNotFound); break;
    case RemoveOutcome::Refused:
      Message(c, std::string(kAccessDenied) + Shown(FindFile(name).string()));
      break;
  }
}

}  // namespace con
