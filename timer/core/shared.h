// Words and texts shared between the main thread, the count thread and the time-up
// window thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <type_traits>

// A 32-bit word whose every read and write is one atomic access. It has the size and
// alignment of a uint32_t, so records of the settings file keep their byte layout.
// Read it as a uint32_t (uint32_t v = word;) and assign a uint32_t to it. Copying one
// SharedWord into another goes through a uint32_t on purpose: word = uint32_t(other).
// Reads and writes are the atomic built-ins that std::atomic_ref's load and store are
// made of, always inlined: built for size, the compiler would otherwise call a function
// for each access (those members, or these operators), which takes more bytes than the
// access itself (a load, or an exchange).
struct alignas(4) SharedWord {
  uint32_t raw;

  [[gnu::always_inline]] operator uint32_t() const { return __atomic_load_n(&raw, __ATOMIC_SEQ_CST); }
  [[gnu::always_inline]] SharedWord& operator=(uint32_t value) {
    __atomic_store_n(&raw, value, __ATOMIC_SEQ_CST);
    return *this;
  }
  SharedWord& operator=(const SharedWord&) = delete;
  // Read-modify-write in one step (modulo 2^32, like uint32_t).
  SharedWord& operator+=(uint32_t value) {
    Ref().fetch_add(value);
    return *this;
  }
  SharedWord& operator-=(uint32_t value) {
    Ref().fetch_sub(value);
    return *this;
  }

 private:
  std::atomic_ref<uint32_t> Ref() const { return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(raw)); }
};
static_assert(sizeof(SharedWord) == 4 && alignof(SharedWord) == 4);
static_assert(std::is_trivially_copyable_v<SharedWord> && std::is_standard_layout_v<SharedWord>);
static_assert(std::atomic_ref<uint32_t>::required_alignment <= 4);

// A small spin lock for the texts one thread writes while another reads (gTimeText.Text,
// TimeUpText, AlarmPath). It is held only for the copy of one short text.
void LockSharedText();
void UnlockSharedText();

// Copies the NUL-terminated text at source into destination under the lock. At most
// size - 1 characters are copied and destination is always NUL-terminated (size >= 1).
// The two differ only in which side is the shared buffer; both take the lock.
void ReadSharedText(char* destination, const char* source, uint32_t size);
void WriteSharedText(char* destination, const char* source, uint32_t size);
