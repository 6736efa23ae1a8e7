// The PIN lock: create the PIN record and data key, unlock with a growing
// lockout after wrong PINs, lock, change the PIN, recover with the recovery key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.h"
#include "lib/app_handle.h"
#include "lib/boot_state.h"
#include "security/secret.h"

namespace corvinalis {

inline constexpr const char* kPinFormatMessage = "PIN harus terdiri dari 8 sampai 12 digit.";
inline constexpr const char* kPinAlreadySetMessage = "PIN lokal sudah dibuat.";
inline constexpr const char* kWrongPinMessage = "PIN salah.";
inline constexpr const char* kWrongCurrentPinMessage = "PIN saat ini salah.";
inline constexpr const char* kLegacyJournalMessage = "Data jurnal lama tidak valid.";
inline constexpr const char* kInvalidRecoveryKeyMessage = "Recovery key tidak valid.";
inline constexpr const char* kMigrationCheckMessage = "Verifikasi migrasi enkripsi gagal.";

// 8 to 12 ASCII digits.
Status validate_pin_format(std::string_view pin);

// Lockout after the n-th consecutive wrong PIN (n >= 5): 30 s doubling up to 960 s.
std::int64_t lockout_duration_seconds(std::int64_t failures);

struct SetupPinResult {
  security::SecretText recovery_key;  // shown once
};
struct UnlockResult {
  BootStatus state = BootStatus::Unlocked;
};

Result<SetupPinResult> setup_local_pin(const AppHandle& app, RuntimeSecurity& security, std::string_view pin);
Result<UnlockResult> unlock_app(const AppHandle& app, RuntimeSecurity& security, std::string_view pin);
Status lock_app(RuntimeSecurity& security);
Status change_pin(const AppHandle& app, RuntimeSecurity& security, std::string_view current_pin,
                  std::string_view new_pin);
Result<UnlockResult> recover_with_key(const AppHandle& app, RuntimeSecurity& security,
                                      std::string_view recovery_key, std::string_view new_pin);

}  // namespace corvinalis
