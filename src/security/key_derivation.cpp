/*
 * Runs Argon2id through libargon2's context interface, which takes raw pointers and 32-bit
 * lengths. argon2id_raw checks the sizes, fills the context and hashes straight into the caller's
 * buffer. derive_key points it at the storage of a SecretKey, so the derived bytes need no
 * intermediate buffer here.
 */
#include "security/key_derivation.h"

#include <argon2.h>

#include <limits>

namespace corvinalis::security {

namespace {

// libargon2 takes non-const pointers although it only reads its inputs.
std::uint8_t* input_pointer(ByteView bytes) noexcept {
  // libargon2 accepts a null pointer only together with length 0, which is how an absent secret or
  // associated data is passed.
  return bytes.empty() ? nullptr : const_cast<std::uint8_t*>(bytes.data());
}

bool fits_u32(std::size_t size) noexcept { return size <= std::numeric_limits<std::uint32_t>::max(); }

}  // namespace

Status argon2id_raw(const Argon2idParams& params, ByteView password, ByteView salt, ByteView secret,
                    ByteView associated_data, std::span<std::uint8_t> out) {
  // These checks come before the casts below: a size of 2^32 + 8 would be cut to 8, and only a
  // prefix would be hashed.
  if (!fits_u32(password.size())) return make_error(argon2_error_message(ARGON2_PWD_TOO_LONG));
  if (!fits_u32(salt.size())) return make_error(argon2_error_message(ARGON2_SALT_TOO_LONG));
  if (!fits_u32(secret.size())) return make_error(argon2_error_message(ARGON2_SECRET_TOO_LONG));
  if (!fits_u32(associated_data.size())) return make_error(argon2_error_message(ARGON2_AD_TOO_LONG));
  if (!fits_u32(out.size())) return make_error(argon2_error_message(ARGON2_OUTPUT_TOO_LONG));

  argon2_context context{};
  context.out = out.data();
  context.outlen = static_cast<std::uint32_t>(out.size());
  context.pwd = input_pointer(password);
  context.pwdlen = static_cast<std::uint32_t>(password.size());
  context.salt = input_pointer(salt);
  context.saltlen = static_cast<std::uint32_t>(salt.size());
  context.secret = input_pointer(secret);
  context.secretlen = static_cast<std::uint32_t>(secret.size());
  context.ad = input_pointer(associated_data);
  context.adlen = static_cast<std::uint32_t>(associated_data.size());
  context.t_cost = params.passes;
  context.m_cost = params.memory_kib;
  context.lanes = params.lanes;
  // Lanes change the resulting hash; the thread count only changes how fast it is computed.
  context.threads = params.lanes;
  context.version = ARGON2_VERSION_13;
  // With the default flags the library does not clear the password or secret after use. A clearing
  // flag would write through the const_cast pointers into the caller's read-only views.
  context.flags = ARGON2_DEFAULT_FLAGS;

  const int rc = argon2_ctx(&context, Argon2_id);
  if (rc != ARGON2_OK) {
    wipe_memory(out.data(), out.size());
    return make_error(argon2_error_message(rc));
  }
  return ok_status();
}

Result<SecretKey> derive_key(std::string_view secret, ByteView salt) {
  SecretKey key;
  RETURN_IF_ERROR(argon2id_raw(kVaultArgon2id, as_bytes(secret), salt, {}, {},
                             std::span<std::uint8_t>(key.data(), key.size())));
  return key;
}

}  // namespace corvinalis::security
