// Time behind an interface so lockouts, time stamps and backup names are tested exactly.
#pragma once

#include <chrono>

namespace corvinalis {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::system_clock::time_point now() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace corvinalis
