// SPDX-License-Identifier: GPL-3.0-or-later
// The progress bar on standard error: a bar, the percentage and the time
// left, redrawn at most ten times a second by a thread of its own, and wiped
// when it ends so that the terminal's line is as it was.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace lusrapp {

// The line for done of total after elapsed seconds (no line end), at most
// width characters: "[#####.....]  42 %  nog 3 s".
std::string ProgressLine(std::size_t done, std::size_t total, double elapsed, int width);

class ProgressBar {
 public:
  using Clock = std::chrono::steady_clock;
  // Who calls Tick: the bar's own thread every tenth of a second, or the
  // caller with times of its own (a test, which then owns the clock).
  enum class Ticks { ownThread, byCaller };
  // Draws on file descriptor fd while enabled; reads done until Finish.
  ProgressBar(bool enabled, const std::atomic<std::size_t>& done, std::size_t total, int fd = 2,
              Ticks ticks = Ticks::ownThread, Clock::time_point start = Clock::now());
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  // Draws the line at now, unless it was drawn less than a tenth of a second
  // before (or since the start).
  void Tick(Clock::time_point now);
  // Stops the thread and wipes the line (once; the destructor calls it too).
  void Finish();

 private:
  void Run();
  const std::atomic<std::size_t>& done_;
  std::size_t total_;
  int fd_;
  bool enabled_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool finished_ = false;  // under mutex_
  bool drawn_ = false;
  Clock::time_point start_, last_;
  std::thread thread_;
};

}  // namespace lusrapp
