// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary that a writer killed in the middle of its write leaves: a
// child process opens it and is killed with SIGKILL, so no clean-up of its
// own can run.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "console/files/textfile.h"

// Returns the temporary's name; it exists when the function returns.
inline std::filesystem::path TemporaryOfAKilledWriter(const std::filesystem::path& target,
                                                      const std::filesystem::path& within = ".") {
  int names[2];
  if (::pipe(names) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    con::StreamingFileWriter w(target, within);
    const std::string temp = w.TemporaryName().string() + "\n";
    if (::write(names[1], temp.data(), temp.size()) < 0) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ::close(names[1]);
  std::string temp;
  for (char c; ::read(names[0], &c, 1) == 1 && c != '\n';) temp += c;
  ::close(names[0]);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return temp;
}
