/*
 * Keeps the data key in one slot that is reached through a DataKeyLock, which holds the mutex for
 * as long as it lives. The free functions get theirs from lock_data_key, which refuses once the
 * slot is marked broken, and release it on return.
 */
#include "lib/runtime_security.h"

#include <algorithm>

namespace corvinalis {

DataKeyLock::DataKeyLock(RuntimeSecurity& security)
    : security_(&security), lock_(security.mutex_), exceptions_at_entry_(std::uncaught_exceptions()) {}

// The source is left with a null pointer and no mutex, so its destructor does nothing.
// lock_data_key relies on this when it moves the lock into its Result.
DataKeyLock::DataKeyLock(DataKeyLock&& other) noexcept
    : security_(std::exchange(other.security_, nullptr)),
      lock_(std::move(other.lock_)),
      exceptions_at_entry_(other.exceptions_at_entry_) {}

DataKeyLock::~DataKeyLock() {
  // More exceptions in flight than when the lock was taken: this region is
  // being left abnormally and the slot can no longer be trusted.
  if (security_ != nullptr && lock_.owns_lock() && std::uncaught_exceptions() > exceptions_at_entry_) {
    // Written while the mutex is still held: lock_ is released only after the destructor's body.
    security_->broken_ = true;
  }
}

bool DataKeyLock::present() const noexcept { return security_->present_; }

const std::array<std::uint8_t, security::SecretKey::kSize>& DataKeyLock::slot() const noexcept {
  return security_->key_;
}

void DataKeyLock::store(const security::SecretKey& key) noexcept {
  std::copy_n(key.data(), key.size(), security_->key_.begin());
  security_->present_ = true;
}

void DataKeyLock::wipe() noexcept {
  if (!security_->present_) return;
  security::wipe_memory(security_->key_.data(), security_->key_.size());
  security_->present_ = false;
}

// The mutex is not recursive, so a thread that holds a DataKeyLock must not call this or the
// functions below.
Result<DataKeyLock> lock_data_key(RuntimeSecurity& security) {
  DataKeyLock lock(security);
  if (security.broken_) return make_error(kSecurityStateUnavailableMessage);  // releases the lock
  return lock;
}

Result<security::SecretKey> require_unlocked_key(RuntimeSecurity& security) {
  ASSIGN_OR_RETURN(auto lock, lock_data_key(security));
  if (!lock.present()) return make_error(kAppLockedMessage);
  // The copy is made before `lock` is destroyed, so no other thread can wipe the slot halfway
  // through.
  return security::SecretKey(security::ByteView(lock.slot()));
}

Result<bool> data_key_present(RuntimeSecurity& security) {
  ASSIGN_OR_RETURN(auto lock, lock_data_key(security));
  return lock.present();
}

Status store_data_key(RuntimeSecurity& security, const security::SecretKey& key) {
  ASSIGN_OR_RETURN(auto lock, lock_data_key(security));
  lock.store(key);
  return ok_status();
}

Status discard_data_key(RuntimeSecurity& security) {
  ASSIGN_OR_RETURN(auto lock, lock_data_key(security));
  lock.wipe();
  return ok_status();
}

}  // namespace corvinalis
