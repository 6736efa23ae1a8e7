/*
 * Checks AES-256-GCM sealing, from published vectors up to the wrapping of one key by another.
 * seal and seal_in_place choose a nonce and put a 16-byte tag behind the ciphertext; open_sealed
 * needs the same key, nonce and label to get the text back, and unwrap_data_key adds a length
 * check on top. The label is authenticated but not stored in the ciphertext, so the caller has to
 * supply it again. Several tests change one of these inputs and expect a refusal with a given
 * message.
 */
#include "security/sealing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

#include "support/hex.h"

namespace {

using namespace corvinalis::security;
using corvinalis::test::from_hex;
using corvinalis::test::to_hex;

// Repeats one byte over the whole key, so different fills give different keys.
SecretKey key_of(std::uint8_t fill) { return SecretKey(Bytes(SecretKey::kSize, fill)); }

std::string bytes_text(const SecretBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Project Wycheproof aes_gcm_test.json (tests/data/wycheproof, Apache-2.0): every
// case with a 256-bit key and a 96-bit IV. Valid ones must decrypt to their
// message and re-encrypt to their ciphertext and tag; invalid ones must be refused.
TEST(AesGcm, WycheproofAes256Iv96) {
  std::ifstream in(CORVINALIS_TEST_DATA_DIR "/wycheproof/aes_gcm_test.json");
  ASSERT_TRUE(in) << "missing Wycheproof file";
  std::stringstream text;
  text << in.rdbuf();
  rapidjson::Document doc;
  doc.Parse(text.str().c_str());
  ASSERT_FALSE(doc.HasParseError());

  int valid = 0;
  int invalid = 0;
  for (const auto& group : doc["testGroups"].GetArray()) {
    if (group["keySize"].GetInt() != 256 || group["ivSize"].GetInt() != 96) continue;
    // The cases below rely on a 16-byte tag, so another size in a selected group ends the test.
    ASSERT_EQ(group["tagSize"].GetInt(), 128);
    for (const auto& test : group["tests"].GetArray()) {
      const int id = test["tcId"].GetInt();
      const SecretKey key(from_hex(test["key"].GetString()));
      const auto iv = from_hex(test["iv"].GetString());
      const auto aad = from_hex(test["aad"].GetString());
      const auto msg = from_hex(test["msg"].GetString());
      auto sealed = from_hex(test["ct"].GetString());
      const auto tag = from_hex(test["tag"].GetString());
      // The file lists ciphertext and tag apart, while open_sealed expects the tag directly behind
      // the ciphertext.
      sealed.insert(sealed.end(), tag.begin(), tag.end());
      // Built from iterators because the data may hold zero bytes, at which a C string would end.
      const std::string label(aad.begin(), aad.end());

      const auto opened = open_sealed(key, iv, sealed, label);
      // Any result other than "valid" takes the else branch and must be refused.
      if (std::string(test["result"].GetString()) == "valid") {
        ++valid;
        ASSERT_TRUE(opened) << "tcId " << id;
        EXPECT_EQ(to_hex(opened.value()), to_hex(msg)) << "tcId " << id;
        const auto encrypted = aes256gcm_encrypt(key, iv, msg, aad);
        ASSERT_TRUE(encrypted) << "tcId " << id;
        EXPECT_EQ(to_hex(encrypted.value()), to_hex(sealed)) << "tcId " << id;
      } else {
        ++invalid;
        ASSERT_FALSE(opened) << "tcId " << id;
        EXPECT_EQ(opened.error(), kOpenFailedMessage) << "tcId " << id;
      }
    }
  }
  // Without these two counts, a file in which no group passed the size filter would pass with
  // nothing checked.
  EXPECT_GT(valid, 0);
  EXPECT_GT(invalid, 0);
}

TEST(Seal, RoundTripAndFreshNonces) {
  const auto key = key_of(7);
  const std::string text = "{\"version\":9}";
  const auto a = seal(key, as_bytes(text), APP_STATE_LABEL);
  const auto b = seal(key, as_bytes(text), APP_STATE_LABEL);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a.value().nonce.size(), kNonceSize);
  // GCM does not pad, so the tag is the only growth: 13 bytes of text give 13 + 16 = 29.
  EXPECT_EQ(a.value().ciphertext.size(), text.size() + kTagSize);
  // A nonce used twice under one key breaks GCM's secrecy and its authentication, so even the same
  // text needs a new one for each seal.
  EXPECT_NE(a.value().nonce, b.value().nonce);
  EXPECT_NE(a.value().ciphertext, b.value().ciphertext);
  const auto opened = open_sealed(key, a.value().nonce, a.value().ciphertext, APP_STATE_LABEL);
  ASSERT_TRUE(opened);
  EXPECT_EQ(bytes_text(opened.value()), text);
}

// In place, the same cipher text as a seal with a second buffer under that nonce.
TEST(Seal, InPlaceIsTheSameSeal) {
  const auto key = key_of(3);
  for (const std::string& text : {std::string("{\"version\":9}"), std::string(), std::string(100000, 'x')}) {
    SecretBytes data(text.begin(), text.end());
    // The call replaces the plaintext in data with ciphertext and tag and returns only the nonce,
    // so the comparisons below take the plaintext from text.
    const auto nonce = seal_in_place(key, data, APP_STATE_LABEL);
    ASSERT_TRUE(nonce);
    ASSERT_EQ(nonce.value().size(), kNonceSize);
    const auto expected = aes256gcm_encrypt(key, nonce.value(), as_bytes(text), as_bytes(APP_STATE_LABEL));
    ASSERT_TRUE(expected);
    // This form of std::equal compares the lengths too, so a missing tag would fail here.
    EXPECT_TRUE(std::equal(data.begin(), data.end(), expected.value().begin(), expected.value().end()));
    const auto opened = open_sealed(key, nonce.value(), Bytes(data.begin(), data.end()), APP_STATE_LABEL);
    ASSERT_TRUE(opened);
    EXPECT_EQ(bytes_text(opened.value()), text);
  }
}

TEST(Seal, EmptyPlaintextRoundTrips) {
  const auto key = key_of(1);
  const auto sealed = seal(key, {}, KEY_WRAP_LABEL);
  ASSERT_TRUE(sealed);
  // With nothing to encrypt, GCM still makes a tag over the label, and that tag is the whole
  // ciphertext.
  EXPECT_EQ(sealed.value().ciphertext.size(), kTagSize);
  const auto opened = open_sealed(key, sealed.value().nonce, sealed.value().ciphertext, KEY_WRAP_LABEL);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened.value().empty());
}

TEST(OpenSealed, LabelsAndKeysDoNotCross) {
  const auto key = key_of(3);
  const auto data_key = key_of(9);
  const auto wrap = seal(key, data_key.view(), KEY_WRAP_LABEL);
  const auto journal = seal(key, as_bytes("{}"), APP_STATE_LABEL);
  ASSERT_TRUE(wrap && journal);
  struct Case {
    const char* name;
    // A reference into wrap or journal, so both must outlive the table.
    const SealedData& sealed;
    SecretKey key;
    std::string_view label;
  } cases[] = {
      {"wrap under app-state label", wrap.value(), key, APP_STATE_LABEL},
      {"journal under key-wrap label", journal.value(), key, KEY_WRAP_LABEL},
      {"wrong key", wrap.value(), key_of(4), KEY_WRAP_LABEL},
  };
  for (const auto& c : cases) {
    const auto opened = open_sealed(c.key, c.sealed.nonce, c.sealed.ciphertext, c.label);
    ASSERT_FALSE(opened) << c.name;
    // A wrong key and a wrong label both show up as a tag mismatch, which cannot tell them apart,
    // so one message serves for both.
    EXPECT_EQ(opened.error(), kOpenFailedMessage) << c.name;
  }
}

TEST(OpenSealed, EveryFlippedBitIsRefused) {
  const auto key = key_of(5);
  const auto sealed = seal(key, as_bytes("lot 100 BBCA"), APP_STATE_LABEL);
  ASSERT_TRUE(sealed);
  const auto& s = sealed.value();
  // Nonce, ciphertext body and tag: every bit of each.
  for (std::size_t bit = 0; bit < s.nonce.size() * 8; ++bit) {
    auto nonce = s.nonce;
    // Flips one bit of a fresh copy: bit 13 is bit 5 of byte 1, so that byte is XORed with 0x20.
    nonce[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    const auto opened = open_sealed(key, nonce, s.ciphertext, APP_STATE_LABEL);
    ASSERT_FALSE(opened) << "nonce bit " << bit;
    EXPECT_EQ(opened.error(), kOpenFailedMessage);
  }
  for (std::size_t bit = 0; bit < s.ciphertext.size() * 8; ++bit) {
    auto ciphertext = s.ciphertext;
    ciphertext[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    const auto opened = open_sealed(key, s.nonce, ciphertext, APP_STATE_LABEL);
    // The text has 12 bytes and the tag 16, so of the 28 bytes those from index 12 on, bit 96 and
    // up, are reported as tag.
    ASSERT_FALSE(opened) << (bit / 8 >= s.ciphertext.size() - kTagSize ? "tag" : "body") << " bit " << bit;
    EXPECT_EQ(opened.error(), kOpenFailedMessage);
  }
}

TEST(OpenSealed, NonceLengthAndShortCiphertext) {
  const auto key = key_of(2);
  const auto sealed = seal(key, as_bytes("x"), APP_STATE_LABEL);
  ASSERT_TRUE(sealed);
  // Sealing "x" gives 1 + 16 = 17 bytes. Rows with 17 therefore change only the nonce length, and
  // rows with a 12-byte nonce cut the ciphertext to less than a tag.
  struct Case {
    std::size_t nonce_size;
    std::size_t ciphertext_size;
    const char* message;
  } cases[] = {
      {11, 17, kBadNonceMessage},  {13, 17, kBadNonceMessage}, {0, 17, kBadNonceMessage},
      {12, 15, kOpenFailedMessage}, {12, 0, kOpenFailedMessage},
  };
  for (const auto& c : cases) {
    Bytes nonce(c.nonce_size, 0);
    // The minimum keeps the copy inside both buffers: length 11 drops the last nonce byte, 13
    // copies all 12 and leaves a zero at the end, and 0 copies nothing.
    std::copy_n(sealed.value().nonce.begin(), std::min(c.nonce_size, kNonceSize), nonce.begin());
    const Bytes ciphertext(sealed.value().ciphertext.begin(),
                           sealed.value().ciphertext.begin() + static_cast<std::ptrdiff_t>(c.ciphertext_size));
    const auto opened = open_sealed(key, nonce, ciphertext, APP_STATE_LABEL);
    ASSERT_FALSE(opened) << c.nonce_size << "/" << c.ciphertext_size;
    EXPECT_EQ(opened.error(), c.message) << c.nonce_size << "/" << c.ciphertext_size;
  }
}

TEST(UnwrapDataKey, RoundTripAndWrongLengths) {
  const auto key = key_of(8);
  const auto data_key = key_of(0x42);
  const auto wrap = seal(key, data_key.view(), KEY_WRAP_LABEL);
  ASSERT_TRUE(wrap);
  const auto unwrapped = unwrap_data_key(key, wrap.value().nonce, wrap.value().ciphertext);
  ASSERT_TRUE(unwrapped);
  EXPECT_TRUE(unwrapped.value().equals(data_key));

  // One byte either side of the 32-byte key. These seals are genuine and would open, so the
  // refusal comes from the length check and not from the tag.
  for (const std::size_t size : {31u, 33u}) {
    const auto odd = seal(key, Bytes(size, 1), KEY_WRAP_LABEL);
    ASSERT_TRUE(odd);
    const auto result = unwrap_data_key(key, odd.value().nonce, odd.value().ciphertext);
    ASSERT_FALSE(result) << size;
    EXPECT_EQ(result.error(), kBadDataKeyMessage);
  }
  // Opening errors pass through unchanged.
  const auto bad = unwrap_data_key(key, Bytes(11, 0), wrap.value().ciphertext);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), kBadNonceMessage);
}

}  // namespace
