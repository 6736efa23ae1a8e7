// The PIN lock: create the PIN record and data key, unlock with a growing
// lockout after wrong PINs, lock, change the PIN, recover with the recovery key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/boot_state.h"
#include "lib/command_handler.h"
#include "lib/result.h"

namespace corvinalis {

inline constexpr const char* kPinFormatMessage = "PIN harus terdiri dari 8 sampai 12 digit.";
inline constexpr const char* kPinAlreadySetMessage = "PIN lokal sudah dibuat.";
inline constexpr const char* kWrongPinMessage = "PIN salah.";
inline constexpr const char* kWrongCurrentPinMessage = "PIN saat ini salah.";
inline constexpr const char* kLegacyJournalMessage = "Data jurnal lama tidak valid.";
inline constexpr const char* kInvalidRecoveryKeyMessage = "Recovery key tidak valid.";
inline constexpr const char* kMigrationCheckMessage = "Verifikasi migrasi enkripsi gagal.";

// The journal stored by the first PIN set-up when no older plain journal exists:
// compact, 668 bytes, members in their documented order.
inline constexpr std::string_view kDefaultJournalJson =
    R"({"version":9,"trades":[],"rules":[],"systemDisciplines":[],"accounts":[{"id":"account-default",)"
    R"("name":"Akun Utama","brokerName":"Broker Utama","accountType":"REGULER","rdnLabel":"",)"
    R"("initialCapital":3000000,"buyFeePct":0.15,"sellFeePct":0.25,"notes":"","active":true,"createdAt":"",)"
    R"("updatedAt":""}],"stockMaster":[],"stockImportMetadata":null,"tradingPlans":[],"tradingStyles":[],)"
    R"("tradeSetups":[],"settings":{"initialCapital":3000000,"syariahMode":true,"warnNonSyariah":true,)"
    R"("requireEmotion":true,"defaultBroker":{"name":"Broker Utama","buyFeePct":0.15,"sellFeePct":0.25},)"
    R"("defaultAccountId":"account-default","onboardingCompletedAt":null,"onboardingSnoozedUntil":null}})";
inline std::string_view default_journal_json() { return kDefaultJournalJson; }

// 8 to 12 ASCII digits.
Status validate_pin_format(std::string_view pin);

// Lockout after the n-th consecutive wrong PIN (n >= 5): 30 s doubling up to 960 s.
std::int64_t lockout_duration_seconds(std::int64_t failures);

struct SetupPinResult {
  std::string recovery_key;  // shown once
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
