// Byte strings, and the holders of secrets that wipe their bytes when they die,
// so no copy of a key outlives the command that made it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace corvinalis::security {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView as_bytes(std::string_view text) noexcept {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Overwrites memory in a way the optimiser may not drop as a dead store.
void wipe_memory(void* data, std::size_t size) noexcept;

// Wipes every buffer it hands back, including those left behind by growth.
template <class T>
struct ZeroingAllocator {
  using value_type = T;
  ZeroingAllocator() noexcept = default;
  template <class U>
  ZeroingAllocator(const ZeroingAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept {
    wipe_memory(p, n * sizeof(T));
    std::allocator<T>{}.deallocate(p, n);
  }
  template <class U>
  bool operator==(const ZeroingAllocator<U>&) const noexcept {
    return true;
  }
};

// Plaintext that may be a key (an unwrapped data key) or otherwise sensitive.
using SecretBytes = std::vector<std::uint8_t, ZeroingAllocator<std::uint8_t>>;

// A 32-byte AES-256 key (data key or derived key); wiped on destruction.
class SecretKey {
 public:
  static constexpr std::size_t kSize = 32;

  SecretKey() noexcept { bytes_.fill(0); }
  // `bytes` must hold exactly kSize bytes.
  explicit SecretKey(ByteView bytes) noexcept;
  SecretKey(const SecretKey& other) noexcept = default;
  SecretKey& operator=(const SecretKey& other) noexcept = default;
  ~SecretKey() { wipe_memory(bytes_.data(), bytes_.size()); }

  std::uint8_t* data() noexcept { return bytes_.data(); }
  const std::uint8_t* data() const noexcept { return bytes_.data(); }
  static constexpr std::size_t size() noexcept { return kSize; }
  ByteView view() const noexcept { return {bytes_.data(), bytes_.size()}; }

  // Constant-time comparison.
  bool equals(const SecretKey& other) const noexcept;

 private:
  std::array<std::uint8_t, kSize> bytes_;
};

}  // namespace corvinalis::security
