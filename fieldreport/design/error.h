// SPDX-License-Identifier: GPL-3.0-or-later
// The one error of lusrapp's stages, and the exit statuses it carries.
//
// Every fault ends the run with at most one line and a status, however deep
// in a stage it is found (a log, the grid, a drawing, a target); an exception
// lets each stage return its plain result, and Run is the one place that
// turns an Error into the line and the status.
#pragma once
#include <stdexcept>
#include <string>

namespace lusrapp {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;   // a bad argument or file
inline constexpr int kExitInternal = 2;   // a fault of our own (or no memory)
inline constexpr int kExitStopped = 130;  // stopped by the flag (Ctrl-C): nothing written

// what(): the line's words without "lusrapp: ", empty when nothing is said
// (a stop).
class Error : public std::runtime_error {
 public:
  Error(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};

// A bad argument or file: exit status 1.
inline Error BadInput(const std::string& message) { return Error(kExitBadInput, message); }

// Stopped by the flag: nothing is said, exit status 130.
inline Error Stopped() { return Error(kExitStopped, ""); }

}  // namespace lusrapp
