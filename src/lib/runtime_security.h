// The process-wide security state: the unlocked data key, behind its own lock.
// The lock is held only for a presence check, a 32-byte copy, a store or a wipe.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <mutex>

#include "common/result.h"
#include "security/secret.h"

namespace corvinalis {

inline constexpr const char* kSecurityStateUnavailableMessage = "State keamanan tidak tersedia.";
inline constexpr const char* kAppLockedMessage = "Aplikasi terkunci.";

class RuntimeSecurity;

// The held lock of the key slot. If an exception unwinds through it, the slot
// is marked broken for the rest of the process.
class DataKeyLock {
 public:
  DataKeyLock(DataKeyLock&& other) noexcept;
  DataKeyLock& operator=(DataKeyLock&&) = delete;
  DataKeyLock(const DataKeyLock&) = delete;
  DataKeyLock& operator=(const DataKeyLock&) = delete;
  ~DataKeyLock();

  bool present() const noexcept;
  // The slot's bytes (zeros while absent).
  const std::array<std::uint8_t, security::SecretKey::kSize>& slot() const noexcept;
  void store(const security::SecretKey& key) noexcept;
  void wipe() noexcept;

 private:
  friend Result<DataKeyLock> lock_data_key(RuntimeSecurity& security);
  explicit DataKeyLock(RuntimeSecurity& security);

  RuntimeSecurity* security_;
  std::unique_lock<std::mutex> lock_;
  int exceptions_at_entry_;
};

class RuntimeSecurity {
 public:
  RuntimeSecurity() { key_.fill(0); }
  RuntimeSecurity(const RuntimeSecurity&) = delete;
  RuntimeSecurity& operator=(const RuntimeSecurity&) = delete;
  ~RuntimeSecurity() { security::wipe_memory(key_.data(), key_.size()); }

 private:
  friend class DataKeyLock;
  friend Result<DataKeyLock> lock_data_key(RuntimeSecurity& security);

  std::mutex mutex_;
  bool broken_ = false;
  bool present_ = false;
  std::array<std::uint8_t, security::SecretKey::kSize> key_;
};

// "State keamanan tidak tersedia." once the broken mark is set.
Result<DataKeyLock> lock_data_key(RuntimeSecurity& security);

// A copy of the key, or "Aplikasi terkunci.".
Result<security::SecretKey> require_unlocked_key(RuntimeSecurity& security);
Result<bool> data_key_present(RuntimeSecurity& security);
Status store_data_key(RuntimeSecurity& security, const security::SecretKey& key);
// Overwrites the slot with zeros and marks it absent; an empty slot is no error.
Status discard_data_key(RuntimeSecurity& security);

}  // namespace corvinalis
