#pragma once
// A single-producer, single-consumer ring of samples between the main thread (which mixes)
// and an audio device's thread (which plays). Neither side ever waits or locks: each owns one
// index, publishes it with release order and reads the other's with acquire order, so the
// samples written before an index moves are visible to the side that sees it move.
//
// Hazard: exactly one thread may write and one may read. Two writers corrupt it.

#include <atomic>
#include <cstddef>
#include <vector>

namespace Platform {

class AudioRing {
 public:
  // `capacity` is rounded up to a power of two.
  explicit AudioRing(size_t capacity);

  // Producer: copies up to `count` samples in; returns how many fit.
  size_t Write(const float* samples, size_t count);
  // Consumer: copies up to `count` samples out; returns how many there were.
  size_t Read(float* out, size_t count);
  // Samples waiting to be read: a snapshot; the other side may have moved on since.
  size_t Available() const;
  size_t capacity() const { return _buffer.size(); }

 private:
  std::vector<float> _buffer;
  size_t _mask;
  alignas(64) std::atomic<size_t> _written{0};  // total written; only the producer stores it
  alignas(64) std::atomic<size_t> _read{0};     // total read; only the consumer stores it
};

}  // namespace Platform
