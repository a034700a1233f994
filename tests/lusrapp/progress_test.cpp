// SPDX-License-Identifier: GPL-3.0-or-later
// The progress line and how often the bar is drawn.
#include "fieldreport/design/progress.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

namespace {

TEST(Progress, LineShowsBarPercentageAndTimeLeft) {
  struct Case {
    std::size_t done, total;
    double elapsed;
    const char* tail;
    double part;
  };
  for (const Case& k :
       {Case{0, 200, 0, "]    0 %  nog ?", 0}, Case{84, 200, 3, "]   42 %  nog 5 s", 0.42},
        Case{1, 1000, 1, "]    0 %  nog 16 min 39 s", 0.001}, Case{200, 200, 9, "]  100 %  nog 0 s", 1}}) {
    const std::string line = lusrapp::ProgressLine(k.done, k.total, k.elapsed, 40);
    SCOPED_TRACE(line);
    ASSERT_EQ(line.size(), 40u);  // the width, to the character
    const std::string tail = k.tail;
    ASSERT_EQ(line.substr(line.size() - tail.size()), tail);
    const std::size_t bar = line.size() - tail.size() - 1;
    EXPECT_EQ(line[0], '[');
    EXPECT_EQ(std::count(line.begin(), line.end(), '#'),
              static_cast<long>(k.part * static_cast<double>(bar)));
    EXPECT_EQ(std::count(line.begin(), line.end(), '#') + std::count(line.begin(), line.end(), '.'),
              static_cast<long>(bar));
  }
}

// Counted against a clock the test owns: 55 ticks 10 ms apart are 0.54 s,
// in which a bar drawn at most every tenth of a second is drawn 5 times.
TEST(Progress, AtMostTenUpdatesASecondAndTheLineWipedAtTheEnd) {
  using Bar = lusrapp::ProgressBar;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::atomic<std::size_t> done{0};
  const Bar::Clock::time_point start{};
  {
    Bar bar(true, done, 100, fds[1], Bar::Ticks::byCaller, start);
    for (int k = 0; k < 55; ++k) {
      done = static_cast<std::size_t>(k);
      bar.Tick(start + std::chrono::milliseconds(10 * k));
    }
  }
  ::close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  EXPECT_EQ(std::count(text.begin(), text.end(), '['), 5);
  EXPECT_NE(text.find("   50 %"), std::string::npos);  // the last, at 0.5 s
  EXPECT_EQ(text.substr(text.size() - 62), "\r" + std::string(60, ' ') + "\r");
  // Off: nothing at all, by its own thread or by ticks.
  ASSERT_EQ(::pipe(fds), 0);
  {
    Bar bar(false, done, 100, fds[1]);
    Bar ticked(false, done, 100, fds[1], Bar::Ticks::byCaller, start);
    ticked.Tick(start + std::chrono::seconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  ::close(fds[1]);
  EXPECT_EQ(::read(fds[0], buffer, sizeof buffer), 0);
  ::close(fds[0]);
}

}  // namespace
