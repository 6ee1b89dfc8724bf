/*
 * Moves samples through a power-of-two buffer using two running totals that are masked only to
 * index it. Equal totals mean empty and a difference of the buffer size means full, so every slot
 * is usable. Write and Read may move fewer samples than asked, so callers must check the returned
 * count.
 */
#include "platform/audio/audio_ring.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {
size_t RoundUpToPowerOfTwo(size_t n) {
  size_t p = 1;
  while (p < n) p <<= 1;
  return p;
}
}  // namespace

AudioRing::AudioRing(size_t capacity) : _buffer(RoundUpToPowerOfTwo(std::max<size_t>(capacity, 2))) {
  _mask = _buffer.size() - 1;
}

size_t AudioRing::Write(const float* samples, size_t count) {
  size_t written = _written.load(std::memory_order_relaxed);
  size_t read = _read.load(std::memory_order_acquire);
  size_t n = std::min(count, _buffer.size() - (written - read));
  // With 8 slots, written 14, read 10 and count 6, 4 samples fit: 2 go in at slot 6 and 2 wrap to
  // slot 0.
  size_t at = written & _mask, first = std::min(n, _buffer.size() - at);
  std::memcpy(&_buffer[at], samples, first * sizeof(float));
  std::memcpy(&_buffer[0], samples + first, (n - first) * sizeof(float));
  _written.store(written + n, std::memory_order_release);
  return n;
}

size_t AudioRing::Read(float* out, size_t count) {
  size_t read = _read.load(std::memory_order_relaxed);
  size_t written = _written.load(std::memory_order_acquire);
  size_t n = std::min(count, written - read);
  size_t at = read & _mask, first = std::min(n, _buffer.size() - at);
  std::memcpy(out, &_buffer[at], first * sizeof(float));
  std::memcpy(out + first, &_buffer[0], (n - first) * sizeof(float));
  _read.store(read + n, std::memory_order_release);
  return n;
}

size_t AudioRing::Available() const {
  return _written.load(std::memory_order_acquire) - _read.load(std::memory_order_acquire);
}

}  // namespace Platform
