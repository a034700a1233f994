// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/shell/interpreter_programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "console/files/textfile.h"
#include "console/shell/interpreter.h"
#include "console/shell/interpreter_files.h"
#include "console/shell/interpreter_output.h"

extern char** environ;

namespace con {
namespace interp {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBadCommand = "Opdracht of bestandsnaam onjuist: ";

int SpawnOnce(const std::vector<std::string>& argv, bool nullInput, int outputFd, int errorFd, pid_t& pid) {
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
  if (errorFd >= 0) posix_spawn_file_actions_adddup2(&actions, errorFd, 2);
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

std::span<const std::string_view> suitePrograms;  // SetSuitePrograms's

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
    for (std::string_view suite : suitePrograms)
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
      auto same = NamesIn(
          folder, [&](const std::string& e) { return SameIgnoringCase(e, n) && runnable(folder / e); });
      if (!same.empty()) return folder / same.front();
    }
  }
  return std::nullopt;
}

// The last line that is not blank of what a pipe carries until its end;
// lines at LF or CR, so a progress line overwritten in place counts as one.
std::string LastLineOf(int fd) {
  constexpr std::size_t kLongestKept = 1024;  // far more than a row shows
  std::string line, last;
  char buffer[4096];
  auto endLine = [&] {
    if (line.find_first_not_of(" \t") != std::string::npos) last = line;
    line.clear();
  };
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t k = 0; k < n; ++k) {
      if (buffer[k] == '\n' || buffer[k] == '\r') {
        endLine();
      } else if (line.size() < kLongestKept) {
        line += buffer[k];
      }
    }
  }
  endLine();
  return Shown(last);
}

}  // namespace

int Spawn(const std::vector<std::string>& argv, bool nullInput, int outputFd, pid_t& pid, int errorFd) {
  int err = SpawnOnce(argv, nullInput, outputFd, errorFd, pid);
  if (err == ENOEXEC) {
    // A script without a #! line is read by sh, as execvp does; its words
    // still reach it as arguments, never as shell text.
    std::vector<std::string> withShell{"/bin/sh"};
    withShell.insert(withShell.end(), argv.begin(), argv.end());
    err = SpawnOnce(withShell, nullInput, outputFd, errorFd, pid);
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

void RunProgram(Console& c, const std::vector<std::string>& argv, std::string* lastError) {
  // What the screen would say, kept for the caller instead when it asks.
  auto say = [&](std::string text) {
    if (lastError) {
      *lastError = std::move(text);
    } else {
      Message(c, text);
    }
  };
  std::optional<fs::path> program = FindProgram(argv.front());
  if (!program) {
    say(std::string(kBadCommand) + Shown(argv.front()));
    return;
  }
  std::vector<std::string> withPath = argv;
  withPath.front() = program->string();
  int errorPipe[2] = {-1, -1};
  if (lastError && ::pipe2(errorPipe, O_CLOEXEC) != 0) {
    say(std::string(kCannotStart) + Shown(argv.front()));
    return;
  }
  int err = 0;
  {
    HandOver handOver(c);
    QuietInterrupts quiet;
    pid_t pid = 0;
    err = Spawn(withPath, !c.backend->ChildInheritsInput(), -1, pid, errorPipe[1]);
    if (lastError) {
      ::close(errorPipe[1]);
      // Read to the end before the wait: a child that fills the pipe would never end.
      if (err == 0) *lastError = LastLineOf(errorPipe[0]);
      ::close(errorPipe[0]);
    }
    // The child reports its own failures; its exit status tells us nothing more.
    if (err == 0) Wait(pid);
  }
  if (err != 0) say(std::string(kCannotStart) + Shown(argv.front()));
}

std::optional<fs::path> FindSystemProgram(std::string_view word) {
  fs::path given(word);
  std::string name = given.filename().string();
  if (name.empty()) return std::nullopt;
  if (given.is_absolute()) return FindIn({given.parent_path()}, {name});
  if (given.has_parent_path()) return std::nullopt;
  return FindIn(PathFolders(true), {name});
}

}  // namespace interp

using namespace interp;

std::optional<std::filesystem::path> FindProgram(std::string_view word) {
  if (word.empty()) return std::nullopt;
  std::filesystem::path given(word);
  std::string name = given.filename().string();
  if (name.empty()) return std::nullopt;
  std::vector<std::string> names = CandidateNames(name);

  // A name with a folder in it is looked for there only.
  if (given.has_parent_path()) return FindIn({FindFile(given.parent_path())}, names);
  // The suite's own, wherever the user works: from its folder or not at all.
  if (IsSuiteName(names)) {
    std::filesystem::path suite = SuiteFolder();
    if (suite.empty()) return std::nullopt;
    // Installed, the programs lie in bin/ and the scripts with the documents.
    std::filesystem::path files = SuiteFilesFolder();
    if (files == suite) return FindIn({suite}, names);
    return FindIn({suite, files}, names);
  }
  std::vector<std::filesystem::path> folders;
  std::error_code ec;
  folders.push_back(std::filesystem::current_path(ec));
  if (std::filesystem::path suite = SuiteFolder(); !suite.empty()) folders.push_back(suite);
  for (std::filesystem::path& folder : PathFolders(false)) folders.push_back(std::move(folder));
  return FindIn(folders, names);
}

std::filesystem::path SuiteFolder() {
  if (!suiteFolderSet.empty()) return suiteFolderSet;
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path();
}

void SetSuiteFolder(std::filesystem::path folder) { suiteFolderSet = std::move(folder); }

void SetSuitePrograms(std::span<const std::string_view> names) { suitePrograms = names; }

std::filesystem::path SuiteFilesFolder() {
  std::filesystem::path suite = SuiteFolder();
  if (suite.empty()) return {};
  // SUITE_FILES_FROM_BIN: the share folder as seen from the installed bin/.
  std::filesystem::path shared = (suite / SUITE_FILES_FROM_BIN).lexically_normal();
  return IsDirectory(shared) ? shared : suite;
}

std::filesystem::path WorkingOrSuiteFile(const std::filesystem::path& name) {
  if (FileExists(name)) return FindFile(name);
  std::filesystem::path files = SuiteFilesFolder();
  if (files.empty()) return name;
  std::filesystem::path shared = FindFile(files / name);
  return FileExists(shared) ? shared : name;
}

}  // namespace con
