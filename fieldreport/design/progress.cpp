// SPDX-License-Identifier: GPL-3.0-or-later
// The progress bar.
#include "fieldreport/design/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace lusrapp {

namespace {

constexpr int kWidth = 60;  // well inside an 80-column terminal
constexpr auto kInterval = std::chrono::milliseconds(100);

void WriteText(int fd, const std::string& text) {
  // One write may take only part of the text, so the loop goes on from the bytes already accepted.
  std::size_t at = 0;
  while (at < text.size()) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n <= 0) return;  // a progress line is not worth an error
    at += static_cast<std::size_t>(n);
  }
}

// Seconds are rounded up before the split into minutes: 59.5 gives "60 s", 60.2 gives "1 min 1 s".
std::string TimeLeft(double seconds) {
  if (seconds < 60) return std::to_string(static_cast<long>(std::ceil(seconds))) + " s";
  const long s = static_cast<long>(std::ceil(seconds));
  return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
}

}  // namespace

std::string ProgressLine(std::size_t done, std::size_t total, double elapsed, int width) {
  const double part =
      total == 0 ? 1.0 : std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
  // Rounded down, so 999 of 1000 still shows 99 %.
  const int percent = static_cast<int>(std::floor(part * 100));
  std::string tail = "  " +
                     std::string(percent < 10    ? "  "
                                 : percent < 100 ? " "
                                                 : "") +
                     std::to_string(percent) + " %";
  // Assumes the pace so far holds: 25 of 100 after 10 s leaves 10 * 0.75 / 0.25 = 30 s. With
  // nothing done, part could be 0 and the division has no answer.
  tail += done == 0 || elapsed <= 0 ? "  nog ?" : "  nog " + TimeLeft(elapsed * (1 - part) / part);
  // The bar takes what the tail leaves: at width 60 a tail of 16 leaves 42. The minimum of 10 can
  // overrun a narrow width, hence the cut below.
  const int barWidth = std::max(10, width - 2 - static_cast<int>(tail.size()));
  const int filled = static_cast<int>(std::floor(part * barWidth));
  std::string line = "[" + std::string(filled, '#') + std::string(barWidth - filled, '.') + "]" + tail;
  if (static_cast<int>(line.size()) > width) line.resize(static_cast<std::size_t>(width));
  return line;
}

ProgressBar::ProgressBar(bool enabled, const std::atomic<std::size_t>& done, std::size_t total, int fd,
                         Ticks ticks, Clock::time_point start)
    : done_(done), total_(total), fd_(fd), enabled_(enabled), start_(start), last_(start) {
  if (enabled && ticks == Ticks::ownThread) thread_ = std::thread([this] { Run(); });
}

ProgressBar::~ProgressBar() { Finish(); }

void ProgressBar::Tick(Clock::time_point now) {
  // last_ begins at the start time, so a run shorter than the interval draws nothing.
  if (!enabled_ || now - last_ < kInterval) return;
  last_ = now;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  WriteText(fd_, "\r" + ProgressLine(done_.load(), total_, elapsed, kWidth));
  drawn_ = true;
}

void ProgressBar::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // Woken at once by Finish, so that an interrupt never waits for a tick.
    if (wake_.wait_for(lock, kInterval, [this] { return finished_; })) break;
    Tick(Clock::now());
  }
}

void ProgressBar::Finish() {
  if (!enabled_) return;
  enabled_ = false;
  if (thread_.joinable()) {
    {
      // Setting the flag under the mutex keeps Run from missing the wake-up between its test and
      // its wait. The lock must be released before the join, as Run needs it to return.
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  // Read after the join, when the bar's own thread can no longer draw.
  if (drawn_) WriteText(fd_, "\r" + std::string(kWidth, ' ') + "\r");
}

}  // namespace lusrapp
