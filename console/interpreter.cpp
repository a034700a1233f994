#include "console/interpreter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <system_error>

#include "console/cp437.h"
#include "console/textfile.h"

extern char** environ;

namespace con {
namespace {

namespace fs = std::filesystem;

// Our own short Dutch texts for what the old interpreter used to say.
constexpr std::string_view kFileNotFound = "Bestand niet gevonden.";
constexpr std::string_view kBadCommand = "Opdracht of bestandsnaam onjuist: ";
constexpr std::string_view kCannotStart = "Programma kan niet worden gestart: ";
constexpr std::string_view kParameterCount = "Ongeldig aantal parameters.";
constexpr std::string_view kOntoItself = "Bestand kan niet op zichzelf worden gekopieerd.";
constexpr std::string_view kTargetNotDirectory = "Het doel moet een map zijn.";
constexpr std::string_view kPathNotFound = "Pad niet gevonden.";
constexpr std::string_view kCannotWrite = "Kan niet schrijven: ";
constexpr std::string_view kAccessDenied = "Toegang geweigerd: ";
constexpr std::string_view kBadDirectory = "Ongeldige map.";
constexpr std::string_view kDirectoryOf = " Inhoud van map ";
constexpr std::string_view kFilesLike = " Bestanden: ";
constexpr std::string_view kPressKey = "Druk op een toets om verder te gaan . . .";
constexpr std::string_view kPressEnter = "Druk op Enter om verder te gaan . . .";

constexpr int kPageRows = kRows - 1;  // a full screen of listing, the pause text below it
constexpr int kWideColumn = 16;       // dir /w: five names to a row

// Where built-in commands write their lines: the screen model (RunCommand and
// the prompt loop without a terminal) or standard output (the prompt loop on
// the real terminal, where the screen model is handed over).
struct Out {
  Console* screen = nullptr;  // null: standard output
  int rowsOnPage = 0;         // dir /p: rows written since the last pause
};

int RowsOf(std::string_view text) {
  auto n = static_cast<int>(CharCount(text));
  return n == 0 ? 1 : (n + kCols - 1) / kCols;
}

// One whole line of output.
void Line(Out& out, std::string_view text) {
  if (out.screen == nullptr) {
    std::cout << text << '\n';
    return;
  }
  Console& c = *out.screen;
  PrintText(c, text);
  // A text that filled its last row has already moved the cursor on.
  if (text.empty() || c.screen.column != 1) EndLine(c);
}

// dir /p: waits for a key before the next screenful.
void Pause(Out& out) {
  out.rowsOnPage = 0;
  if (out.screen == nullptr) {
    std::cout << kPressEnter << std::flush;
    std::string ignored;
    if (!std::getline(std::cin, ignored)) std::cin.clear();
    return;
  }
  Console& c = *out.screen;
  int row = c.screen.row;
  WaitForKey(c, [&] {
    Locate(c, row, 1);
    PrintText(c, kPressKey);
  });
  // The pause text goes again, so the listing reads on without a gap.
  Locate(c, row, 1);
  PrintText(c, std::string(kCols - 1, ' '));
  Locate(c, row, 1);
}

// A line of a paged listing.
void PagedLine(Out& out, bool paged, std::string_view text) {
  int rows = RowsOf(text);
  if (paged && out.rowsOnPage > 0 && out.rowsOnPage + rows > kPageRows) Pause(out);
  Line(out, text);
  out.rowsOnPage += rows;
}

bool EndsWithIgnoringCase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && SameIgnoringCase(s.substr(s.size() - tail.size()), tail);
}

// A file name as it may be shown: control codes and broken UTF-8 become '?',
// so that no name can send escape sequences to the terminal.
std::string Shown(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    auto lead = static_cast<unsigned char>(name[i]);
    std::size_t n = Utf8Length(lead);
    std::string_view piece = name.substr(i, n);
    if (lead < 0x20 || lead == 0x7F || (lead >= 0x80 && (n == 1 || !ValidUtf8(piece)))) {
      out += '?';
      i += 1;
    } else {
      out += piece;
      i += n;
    }
  }
  return out;
}

// A line of a text file as screen text: tabs to the next multiple of 8,
// control codes as their code-page-437 glyphs; a line that is not UTF-8 is
// read as code page 437, as the old files were written.
std::string DisplayLine(std::string_view raw) {
  bool utf8 = ValidUtf8(raw);
  std::string out;
  std::size_t cells = 0;
  for (std::size_t i = 0; i < raw.size();) {
    auto b = static_cast<unsigned char>(raw[i]);
    if (b == '\t') {
      do {
        out += ' ';
        ++cells;
      } while (cells % 8 != 0);
      ++i;
    } else if (b < 0x20 || b == 0x7F || (b >= 0x80 && !utf8)) {
      AppendUtf8(out, b == 0 ? U' ' : Cp437ToUnicode(b));
      ++cells;
      ++i;
    } else {
      std::size_t n = b < 0x80 ? 1 : Utf8Length(b);
      out += raw.substr(i, n);
      ++cells;
      i += n;
    }
  }
  return out;
}

// Splits text into lines at LF, CR LF or CR and writes each.
class LineSplitter {
 public:
  explicit LineSplitter(Out& out) : out_(out) {}
  void Feed(std::string_view data) {
    for (char ch : data) {
      if (afterCr_ && ch == '\n') {
        afterCr_ = false;
        continue;
      }
      afterCr_ = ch == '\r';
      if (ch == '\n' || ch == '\r') {
        Line(out_, DisplayLine(pending_));
        pending_.clear();
      } else {
        pending_ += ch;
      }
    }
  }
  void Finish() {
    if (!pending_.empty()) Line(out_, DisplayLine(pending_));
    pending_.clear();
  }

 private:
  Out& out_;
  std::string pending_;
  bool afterCr_ = false;
};

bool HasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// * and ? in the manner of the old file system, letter case ignored; ? is one character.
bool WildMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;  // the old way of saying "everything"
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += Utf8Length(static_cast<unsigned char>(name[n]));
    } else if (p < pattern.size() && LowerCase(pattern[p]) == LowerCase(name[n])) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      starN += Utf8Length(static_cast<unsigned char>(name[starN]));
      n = starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size() && n == name.size();
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool IsDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The names in folder dir (empty: the current one) whose name satisfies keep, sorted.
template <typename Keep>
std::vector<std::string> NamesIn(const fs::path& dir, Keep keep) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (keep(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The entries a file argument names: with * or ? in its last component all
// matching entries of its folder (names beginning with a dot only when the
// pattern does), else the one entry of that name in any letter case.
std::vector<fs::path> Matches(std::string_view argument) {
  fs::path p(argument);
  std::string pattern = p.filename().string();
  if (pattern.empty()) return {};
  if (!HasWildcard(pattern)) {
    fs::path r = FindFile(p);
    if (Exists(r)) return {r};
    return {};
  }
  fs::path dir = p.has_parent_path() ? FindFile(p.parent_path()) : fs::path();
  bool dotted = pattern.front() == '.';
  std::vector<fs::path> found;
  for (const std::string& name : NamesIn(dir, [&](const std::string& n) {
         return (dotted || n.front() != '.') && WildMatch(pattern, n);
       }))
    found.push_back(dir / name);
  return found;
}

// --- copy ---

std::string CopiedText(int n) { return "        " + std::to_string(n) + " bestand(en) gekopieerd."; }

// The reason of a failed write behind the name, when one is known.
std::string WithReason(const std::string& line, const FileFailure& f) {
  return f.reason.empty() ? line : line + " (" + f.reason + ")";
}

void Copy(Out& out, const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) {
    Line(out, kParameterCount);
    return;
  }
  std::vector<fs::path> sources;
  for (const fs::path& p : Matches(args[0]))
    if (IsRegularFile(p)) sources.push_back(p);
  if (sources.empty()) {
    Line(out, kFileNotFound);
    return;
  }
  std::string targetWord = args.size() == 2 ? args[1] : ".";
  fs::path target = FindFile(targetWord);
  bool intoFolder = IsDirectory(target);
  if (!intoFolder && !targetWord.empty() && targetWord.back() == '/') {
    Line(out, kPathNotFound);
    return;
  }
  if (!intoFolder && sources.size() > 1) {
    Line(out, kTargetNotDirectory);
    return;
  }
  if (!intoFolder && target.has_parent_path() && !IsDirectory(target.parent_path())) {
    Line(out, kPathNotFound);
    return;
  }
  int copied = 0;
  for (const fs::path& source : sources) {
    fs::path dest = intoFolder ? FindFile(target / source.filename()) : target;
    std::error_code ec;
    if (Exists(dest) && fs::equivalent(source, dest, ec)) {
      Line(out, kOntoItself);
      continue;
    }
    if (IsDirectory(dest)) {
      Line(out, std::string(kAccessDenied) + Shown(dest.string()));
      continue;
    }
    try {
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

}  // namespace

void DeleteFile(Console& c, const fs::path& name) {
  Out out{&c};
  switch (RemoveFile(name)) {
    case RemoveOutcome::Removed: break;
    case RemoveOutcome::NotFound: Line(out, kFileNotFound); break;
    case RemoveOutcome::Refused: Line(out, std::string(kAccessDenied) + Shown(FindFile(name).string())); break;
  }
}

namespace {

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
    if (struct stat st {}; fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd);
      fd = -1;
    }
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (fd < 0) {
      Line(out, kFileNotFound);
      continue;
    }
    LineSplitter lines(out);
    char buffer[65536];
    bool end = false;
    while (!end) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      std::string_view data(buffer, static_cast<std::size_t>(n));
      // Ctrl-Z ends a text file, as it did for the old type.
      if (auto z = data.find('\x1a'); z != std::string_view::npos) {
        data = data.substr(0, z);
        end = true;
      }
      lines.Feed(data);
    }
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
  if (ec) Line(out, kBadDirectory);
}

// --- dir ---

struct DirOptions {
  bool paged = false;
  bool wide = false;
  bool lower = false;
  enum class Order { Name, NameReversed, Date, DateReversed } order = Order::Name;
};

bool TakeSwitch(DirOptions& o, std::string_view s) {
  std::string w = LowerCase(s);
  if (w == "p") o.paged = true;
  else if (w == "w") o.wide = true;
  else if (w == "l") o.lower = true;
  else if (w == "o" || w == "on") o.order = DirOptions::Order::Name;
  else if (w == "o-n") o.order = DirOptions::Order::NameReversed;
  else if (w == "od") o.order = DirOptions::Order::Date;
  else if (w == "o-d") o.order = DirOptions::Order::DateReversed;
  else return false;
  return true;
}

struct DirEntry {
  std::string name;
  bool folder = false;
  std::uintmax_t size = 0;
  timespec modified{};
};

bool Older(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

bool NameBefore(const DirEntry& a, const DirEntry& b) {
  std::string la = LowerCase(a.name), lb = LowerCase(b.name);
  return la != lb ? la < lb : a.name < b.name;
}

std::string DirLine(const DirEntry& e, const std::string& label) {
  std::string line = label;
  std::size_t cells = CharCount(label);
  line += std::string(cells < 24 ? 24 - cells : 1, ' ');
  char tail[64];
  std::tm t{};
  localtime_r(&e.modified.tv_sec, &t);
  char when[32];
  std::strftime(when, sizeof when, "%d-%m-%Y  %H:%M", &t);
  if (e.folder) {
    std::snprintf(tail, sizeof tail, "%-10s  %s", "<DIR>", when);
  } else {
    std::snprintf(tail, sizeof tail, "%10ju  %s", e.size, when);
  }
  return line + tail;
}

void Dir(Out& out, const std::vector<std::string>& args) {
  DirOptions o;
  std::string pattern;
  for (std::string word : args) {
    // Switches may hang on the pattern ("*.lus/p/od/w/l"); a part after a
    // slash that is no switch belongs to a path.
    for (auto slash = word.rfind('/'); slash != std::string::npos; slash = word.rfind('/')) {
      if (!TakeSwitch(o, std::string_view(word).substr(slash + 1))) break;
      word.erase(slash);
    }
    if (!word.empty() && pattern.empty()) pattern = word;
  }
  if (pattern.empty()) pattern = "*";

  fs::path p(pattern);
  fs::path folder;
  std::string namePattern = p.filename().string();
  if (namePattern.empty()) {
    folder = FindFile(p.parent_path());
    namePattern = "*";
  } else if (fs::path r = FindFile(p); !HasWildcard(namePattern) && IsDirectory(r)) {
    folder = r;
    namePattern = "*";
  } else {
    folder = p.has_parent_path() ? FindFile(p.parent_path()) : fs::path(".");
  }

  std::error_code ec;
  std::string shownFolder = fs::absolute(folder, ec).lexically_normal().string();
  if (shownFolder.size() > 1 && shownFolder.back() == '/') shownFolder.pop_back();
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
    case DirOptions::Order::Name:
      std::sort(entries.begin(), entries.end(), NameBefore);
      break;
    case DirOptions::Order::NameReversed:
      std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return NameBefore(b, a); });
      break;
    case DirOptions::Order::Date:
    case DirOptions::Order::DateReversed:
      std::sort(entries.begin(), entries.end(), [&](const DirEntry& a, const DirEntry& b) {
        bool older = Older(a.modified, b.modified), newer = Older(b.modified, a.modified);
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
    if (used > 0 && used + cells > static_cast<std::size_t>(kCols)) {
      PagedLine(out, o.paged, row);
      row.clear();
      used = 0;
    }
    row += std::string(used - CharCount(row), ' ');
    row += label;
    used += (cells / kWideColumn + 1) * kWideColumn;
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

// The old interpreter read "dir/w" and "cd.." as a command word and its argument.
std::vector<std::string> SeparateCommandWord(std::vector<std::string> words) {
  if (words.empty()) return words;
  std::string first = words.front();
  std::size_t split = 0;
  if (first.size() > 3 && SameIgnoringCase(first.substr(0, 4), "dir/")) split = 3;
  if (first.size() > 3 && SameIgnoringCase(first.substr(0, 4), "cd..")) split = 2;
  if (split > 0) {
    words.front() = first.substr(0, split);
    words.insert(words.begin() + 1, first.substr(split));
  }
  return words;
}

// Runs a built-in command; false when the first word names none.
bool RunBuiltIn(Out& out, const std::vector<std::string>& words) {
  std::string command = LowerCase(words.front());
  std::vector<std::string> args(words.begin() + 1, words.end());
  if (command == "copy") Copy(out, args);
  else if (command == "del" || command == "erase") Delete(out, args);
  else if (command == "dir") Dir(out, args);
  else if (command == "type") Type(out, args);
  else if (command == "cd" || command == "chdir") ChangeDirectory(out, args);
  else return false;
  return true;
}

// --- child programs ---

// While a child runs, Ctrl-C and Ctrl-\ on the terminal are for the child alone.
class QuietInterrupts {
 public:
  QuietInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt_);
    sigaction(SIGQUIT, &ignore, &oldQuit_);
  }
  ~QuietInterrupts() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGQUIT, &oldQuit_, nullptr);
  }
  QuietInterrupts(const QuietInterrupts&) = delete;
  QuietInterrupts& operator=(const QuietInterrupts&) = delete;

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldQuit_ {};
};

// Gives the terminal back to the screen model on every way out.
class HandOver {
 public:
  explicit HandOver(Console& c) : c_(c) {
    Show(c_);
    c_.backend->Suspend(c_);
  }
  ~HandOver() { c_.backend->Resume(c_); }
  HandOver(const HandOver&) = delete;
  HandOver& operator=(const HandOver&) = delete;

 private:
  Console& c_;
};

int SpawnOnce(const std::vector<std::string>& argv, bool nullInput, int outputFd, pid_t& pid) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (nullInput) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (outputFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    posix_spawn_file_actions_adddup2(&actions, outputFd, 2);
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child starts with ordinary signal handling whatever we ignore meanwhile.
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU, SIGTERM, SIGHUP})
    sigaddset(&defaults, sig);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  int err = posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return err;
}

// Starts argv[0] with the arguments as they are; returns 0 or the errno.
int Spawn(const std::vector<std::string>& argv, bool nullInput, int outputFd, pid_t& pid) {
  int err = SpawnOnce(argv, nullInput, outputFd, pid);
  if (err == ENOEXEC) {
    // A script without a #! line is read by sh, as execvp does; its words
    // still reach it as arguments, never as shell text.
    std::vector<std::string> withShell{"/bin/sh"};
    withShell.insert(withShell.end(), argv.begin(), argv.end());
    err = SpawnOnce(withShell, nullInput, outputFd, pid);
  }
  return err;
}

int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

void Message(Console& c, std::string_view text) {
  Out out{&c};
  Line(out, text);
}

void RunProgramLine(Console& c, const std::vector<std::string>& words) {
  std::optional<fs::path> program = FindProgram(words.front());
  if (!program) {
    Message(c, std::string(kBadCommand) + Shown(words.front()));
    return;
  }
  std::vector<std::string> argv = words;
  argv.front() = program->string();
  int err = 0;
  {
    HandOver handOver(c);
    QuietInterrupts quiet;
    pid_t pid = 0;
    err = Spawn(argv, !c.backend->ChildInheritsInput(), -1, pid);
    // The child reports its own failures; its exit status tells us nothing more.
    if (err == 0) Wait(pid);
  }
  if (err != 0) Message(c, std::string(kCannotStart) + Shown(words.front()));
}

// --- program lookup ---

// The suite's own programs and scripts, as they lie in its folder.
constexpr std::string_view kSuiteNames[] = {"lusveld",     "verstk",     "meerwdg",    "zalgalm",  "startmnu",
                                            "lusedit.bat", "docsee.bat", "docpri.bat", "kblok.com"};

fs::path suiteFolderSet;  // SetSuiteFolder's folder; empty: the running program's

// The file names a command word may stand for: as typed, and without an
// ending .exe, .com or .bat.
std::vector<std::string> CandidateNames(const std::string& name) {
  std::vector<std::string> names{name};
  for (std::string_view ending : {".exe", ".com", ".bat"})
    if (name.size() > ending.size() && EndsWithIgnoringCase(name, ending))
      names.push_back(name.substr(0, name.size() - ending.size()));
  return names;
}

bool IsSuiteName(const std::vector<std::string>& names) {
  for (const std::string& n : names)
    for (std::string_view suite : kSuiteNames)
      if (SameIgnoringCase(n, suite)) return true;
  return false;
}

// The folders of PATH in order; with absoluteOnly the relative ones (".", an
// empty entry) are left out.
std::vector<fs::path> PathFolders(bool absoluteOnly) {
  std::vector<fs::path> folders;
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    std::string_view entry = rest.substr(0, colon);
    if (!entry.empty() && (!absoluteOnly || entry.front() == '/')) folders.emplace_back(entry);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return folders;
}

// The first runnable file of one of the names in the folders, in order; in
// each folder an exact name goes before one that differs in letter case.
std::optional<fs::path> FindIn(const std::vector<fs::path>& folders, const std::vector<std::string>& names) {
  auto runnable = [](const fs::path& p) { return IsRegularFile(p) && ::access(p.c_str(), X_OK) == 0; };
  for (const fs::path& folder : folders) {
    for (const std::string& n : names) {
      if (runnable(folder / n)) return folder / n;
      auto same = NamesIn(folder, [&](const std::string& e) {
        return SameIgnoringCase(e, n) && runnable(folder / e);
      });
      if (!same.empty()) return folder / same.front();
    }
  }
  return std::nullopt;
}

// A program of the system: a full path as it is, a bare name in the full
// paths of PATH; nothing from the working folder.
std::optional<fs::path> FindSystemProgram(std::string_view word) {
  fs::path given(word);
  std::string name = given.filename().string();
  if (name.empty()) return std::nullopt;
  if (given.is_absolute()) return FindIn({given.parent_path()}, {name});
  if (given.has_parent_path()) return std::nullopt;
  return FindIn(PathFolders(true), {name});
}

// --- the interactive interpreter ---

// The user's own shell for lines that are no built-ins: COMSPEC, SHELL, sh.
// Taken from the system only: a full path, or a bare name looked up in the
// full paths of PATH, never the working folder.
std::string UserShell() {
  for (const char* var : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(var);
    if (value == nullptr || *value == '\0') continue;
    if (auto found = FindSystemProgram(value)) return found->string();
  }
  return "/bin/sh";
}

std::string Prompt() {
  std::error_code ec;
  return Shown(fs::current_path(ec).string()) + "> ";
}

bool IsExit(const std::vector<std::string>& words) { return SameIgnoringCase(words.front(), "exit"); }

// On the real terminal, in its ordinary line mode, with standard output.
void InteractiveOnTerminal(Console& c) {
  HandOver handOver(c);
  QuietInterrupts quiet;  // Ctrl-C at our prompt must not end the program
  Out out{};
  // The program's screen stays in view above the prompt, as it did in the old
  // shell: it may carry a notice such as how to come back.
  std::string screen = DumpText(c.screen);
  while (screen.size() >= 2 && screen.substr(screen.size() - 2) == "\n\n") screen.pop_back();
  std::cout << "\n" << screen;
  for (;;) {
    std::cout << Prompt() << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) {
      std::cin.clear();
      std::cout << '\n';
      break;
    }
    auto words = SeparateCommandWord(SplitCommandLine(line));
    if (words.empty()) continue;
    if (IsExit(words)) break;
    if (RunBuiltIn(out, words)) {
      std::cout << std::flush;
      continue;
    }
    std::vector<std::string> argv{UserShell(), "-c", line};
    pid_t pid = 0;
    if (Spawn(argv, false, -1, pid) == 0) {
      Wait(pid);
    } else {
      std::cout << kCannotStart << Shown(argv.front()) << '\n';
    }
  }
  std::cout << std::flush;
}

// A shell line whose output is caught and written to the screen model.
void RunCaptured(Console& c, const std::string& line) {
  Out out{&c};
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    Line(out, std::string(kCannotStart) + Shown(line));
    return;
  }
  std::vector<std::string> argv{UserShell(), "-c", line};
  pid_t pid = 0;
  QuietInterrupts quiet;
  int err = Spawn(argv, true, fds[1], pid);
  ::close(fds[1]);
  if (err == 0) {
    LineSplitter lines(out);
    char buffer[4096];
    for (;;) {
      ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      lines.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    lines.Finish();
    Wait(pid);
  } else {
    Line(out, std::string(kCannotStart) + Shown(argv.front()));
  }
  ::close(fds[0]);
}

// Without a terminal (pipe and test): lines typed on the screen model.
void InteractiveOnScreen(Console& c) {
  Out out{&c};
  for (;;) {
    std::string prompt = Prompt();
    // A deep folder must leave room on the row for the typed line.
    if (CharCount(prompt) > 40) prompt = "..." + Shown(prompt.substr(prompt.size() - 37));
    std::string line = InputLine(c, prompt);
    auto words = SeparateCommandWord(SplitCommandLine(line));
    if (words.empty()) continue;
    if (IsExit(words)) return;
    out.rowsOnPage = 0;
    if (!RunBuiltIn(out, words)) RunCaptured(c, line);
  }
}

// The program goes on in its own folder whatever cd did at the prompt, so
// that it never reads or writes its files in another one.
class KeepFolder {
 public:
  KeepFolder() : folder_(fs::current_path(ec_)) {}
  ~KeepFolder() {
    if (!ec_) fs::current_path(folder_, ec_);
  }
  KeepFolder(const KeepFolder&) = delete;
  KeepFolder& operator=(const KeepFolder&) = delete;

 private:
  std::error_code ec_;
  fs::path folder_;
};

}  // namespace

void RunCommand(Console& c, std::string_view commandLine) {
  auto words = SeparateCommandWord(SplitCommandLine(commandLine));
  if (words.empty()) {
    KeepFolder keep;
    if (c.backend->IsTerminal()) {
      InteractiveOnTerminal(c);
    } else {
      InteractiveOnScreen(c);
    }
    return;
  }
  if (IsExit(words)) return;  // nothing to leave outside the prompt loop
  Out out{&c};
  if (RunBuiltIn(out, words)) return;
  RunProgramLine(c, words);
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
      inWord = true;  // "" is an empty word of its own
    } else if (!quoted && (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += ch;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::optional<std::filesystem::path> FindProgram(std::string_view word) {
  if (word.empty()) return std::nullopt;
  fs::path given(word);
  std::string name = given.filename().string();
  if (name.empty()) return std::nullopt;
  std::vector<std::string> names = CandidateNames(name);

  // A name with a folder in it is looked for there only.
  if (given.has_parent_path()) return FindIn({FindFile(given.parent_path())}, names);
  // The suite's own, wherever the user works: from its folder or not at all.
  if (IsSuiteName(names)) {
    fs::path suite = SuiteFolder();
    if (suite.empty()) return std::nullopt;
    // Installed, the programs lie in bin/ and the scripts with the documents.
    fs::path files = SuiteFilesFolder();
    if (files == suite) return FindIn({suite}, names);
    return FindIn({suite, files}, names);
  }
  std::vector<fs::path> folders;
  std::error_code ec;
  folders.push_back(fs::current_path(ec));
  if (fs::path suite = SuiteFolder(); !suite.empty()) folders.push_back(suite);
  for (fs::path& folder : PathFolders(false)) folders.push_back(std::move(folder));
  return FindIn(folders, names);
}

std::filesystem::path SuiteFolder() {
  if (!suiteFolderSet.empty()) return suiteFolderSet;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path();
}

void SetSuiteFolder(std::filesystem::path folder) { suiteFolderSet = std::move(folder); }

std::filesystem::path SuiteFilesFolder() {
  fs::path suite = SuiteFolder();
  if (suite.empty()) return {};
  // SUITE_FILES_FROM_BIN: the share folder as seen from the installed bin/.
  fs::path shared = (suite / SUITE_FILES_FROM_BIN).lexically_normal();
  return IsDirectory(shared) ? shared : suite;
}

std::filesystem::path WorkingOrSuiteFile(const std::filesystem::path& name) {
  if (FileExists(name)) return FindFile(name);
  fs::path files = SuiteFilesFolder();
  if (files.empty()) return name;
  fs::path shared = FindFile(files / name);
  return FileExists(shared) ? shared : name;
}

}  // namespace con
