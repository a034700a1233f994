// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/script.h"

#include "console/text/cp437.h"

namespace con {

ScriptBackend& ScriptBackend::Type(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    // NextUtf8 moves pos past the character it reads; the loop has no step of its own.
    char32_t ch = NextUtf8(text, pos);
    if (ch == U'\n') {
      keys.push_back({kEnter});
    } else if (ch < 32) {
      keys.push_back({std::string(1, static_cast<char>(ch))});
    } else {
      // A character outside code page 437 becomes '?', so the script still holds one key for it.
      auto b = UnicodeToCp437(ch);
      keys.push_back({std::string(1, static_cast<char>(b ? *b : '?'))});
    }
  }
  return *this;
}

ScriptBackend& ScriptBackend::Key(std::string key) {
  keys.push_back({std::move(key)});
  return *this;
}

ScriptBackend& ScriptBackend::KeyAtPoll(std::string key, int afterPolls) {
  keys.push_back({std::move(key), true, afterPolls});
  return *this;
}

std::optional<std::string> ScriptBackend::PollKey(Console&) {
  ++polls;
  // Only the front key counts: a plain key there holds back a later KeyAtPoll key until WaitKey
  // takes it.
  if (keys.empty() || !keys.front().atPoll) return std::nullopt;
  // With afterPolls 2, two polls count down 2, 1, 0 and return nothing; the third delivers the
  // key.
  if (keys.front().polls > 0) {
    --keys.front().polls;
    return std::nullopt;
  }
  std::string k = std::move(keys.front().key);
  keys.pop_front();
  return k;
}

std::string ScriptBackend::WaitKey(Console&, const std::function<void()>& redraw) {
  if (redraw) redraw();
  if (keys.empty()) throw ScriptExhausted();
  std::string k = std::move(keys.front().key);
  keys.pop_front();
  return k;
}

}  // namespace con
