// Any bytes as a chosen backup file: read as an older plain JSON backup and as
// an EncryptedBackup, with the strict base64 decoding of every byte field. The
// key derivation that follows in a restore is left out (it would cost each
// input some 20 MiB and tens of milliseconds); a record read back from its own
// written form must be the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/backup.h"

namespace {

bool same_record(const corvinalis::EncryptedBackup& a, const corvinalis::EncryptedBackup& b) {
  return a.format == b.format && a.version == b.version && a.created_at == b.created_at &&
         a.state_nonce == b.state_nonce && a.state_ciphertext == b.state_ciphertext &&
         a.recovery_salt == b.recovery_salt && a.recovery_nonce == b.recovery_nonce &&
         a.recovery_wrapped_key == b.recovery_wrapped_key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)corvinalis::restore_backup_bytes(bytes, true, "");

  auto backup = corvinalis::read_encrypted_backup(bytes);
  if (!backup.ok()) return 0;
  const auto& record = backup.value();
  for (const std::string* field : {&record.recovery_salt, &record.recovery_nonce, &record.recovery_wrapped_key,
                                   &record.state_nonce, &record.state_ciphertext}) {
    auto decoded = corvinalis::decode_backup_field(*field);
    if (decoded.ok() && corvinalis::encode_backup_field(decoded.value()) != *field) __builtin_trap();
  }
  auto reread = corvinalis::read_encrypted_backup(corvinalis::write_encrypted_backup(record));
  if (!reread.ok() || !same_record(reread.value(), record)) __builtin_trap();
  return 0;
}
