// Byte strings, and the holders of secrets that wipe their bytes when they die,
// so no copy of a key outlives the command that made it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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
  // Sized without a value, elements are left as they come: the holder's bytes are
  // written next (the opened journal by the cipher), and a zero fill of megabytes
  // would be wasted.
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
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

// Text that is a secret (a PIN, a recovery key, a journal in plain): its bytes
// are wiped when it dies, the short ones kept inside the object included. Grow it
// only within what was reserved, or the bytes left behind by a move are not wiped.
class SecretText {
 public:
  SecretText() noexcept = default;
  explicit SecretText(std::string_view text) : text_(text) {}
  // Takes the buffer of `text`, and wipes what a short text leaves in it.
  explicit SecretText(std::string&& text) noexcept : text_(std::move(text)) {
    wipe_memory(text.data(), text.capacity());
  }
  SecretText(SecretText&& other) noexcept : text_(std::move(other.text_)) {}
  SecretText& operator=(SecretText&& other) noexcept {
    if (this != &other) {
      wipe();
      text_ = std::move(other.text_);
    }
    return *this;
  }
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;
  ~SecretText() { wipe(); }

  std::string_view view() const noexcept { return text_; }
  operator std::string_view() const noexcept { return text_; }
  std::size_t size() const noexcept { return text_.size(); }
  bool empty() const noexcept { return text_.empty(); }
  void reserve(std::size_t n) { text_.reserve(n); }
  void push_back(char c) { text_.push_back(c); }
  bool operator==(std::string_view other) const noexcept { return text_ == other; }

 private:
  void wipe() noexcept { wipe_memory(text_.data(), text_.capacity()); }
  std::string text_;
};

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
