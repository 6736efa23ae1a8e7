// The process-wide security state: the unlocked data key, behind its own lock.
#pragma once

namespace corvinalis {

class RuntimeSecurity {
 public:
  RuntimeSecurity() = default;
  RuntimeSecurity(const RuntimeSecurity&) = delete;
  RuntimeSecurity& operator=(const RuntimeSecurity&) = delete;
};

}  // namespace corvinalis
