/*
 * Checks a ring of floats from both ends, first on one thread with counts small enough to follow
 * by hand, then with one thread writing while another reads. Both tests send a rising sequence, so
 * a lost, repeated or swapped sample shows up as a wrong value.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/audio/audio_ring.h"

namespace Platform {
namespace {

TEST(AudioRing, HoldsAtMostItsCapacityAndReadsBackInOrder) {
  AudioRing ring(6);  // rounded up to 8
  ASSERT_EQ(ring.capacity(), 8u);
  float in[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(ring.Write(in, 10), 8u) << "a full ring takes no more";
  float out[10] = {};
  EXPECT_EQ(ring.Read(out, 3), 3u);
  // Reading 3 left 5 of the 8 slots in use, so both samples fit and 7 wait for the next read.
  EXPECT_EQ(ring.Write(in + 8, 2), 2u) << "freed room is reused across the wrap";
  EXPECT_EQ(ring.Read(out + 3, 10), 7u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[i], static_cast<float>(i));
  EXPECT_EQ(ring.Available(), 0u);
}

TEST(AudioRing, ProducerAndConsumerThreadsLoseAndReorderNothing) {
  AudioRing ring(256);
  constexpr int kCount = 200000;
  std::thread producer([&] {
    float chunk[37];
    for (int next = 0; next < kCount;) {
      int n = std::min(37, kCount - next);
      for (int i = 0; i < n; ++i) chunk[i] = static_cast<float>(next + i);
      // Write may take only part of a chunk when the ring is nearly full; done skips what was
      // taken.
      size_t done = 0;
      while (done < static_cast<size_t>(n)) done += ring.Write(chunk + done, static_cast<size_t>(n) - done);
      next += n;
    }
  });
  int expected = 0;
  bool inOrder = true;
  float chunk[53];
  while (expected < kCount) {
    size_t got = ring.Read(chunk, 53);
    for (size_t i = 0; i < got; ++i) inOrder = inOrder && chunk[i] == static_cast<float>(expected++);
  }
  producer.join();
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(ring.Available(), 0u);
}

}  // namespace
}  // namespace Platform
