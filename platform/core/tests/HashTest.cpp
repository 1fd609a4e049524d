// The stable hash: the published FNV-1a values, so keys written by one build are found by the next.
#include <gtest/gtest.h>

#include "platform/core/Hash.h"

namespace platform {
namespace {

TEST(Fnv1a, GivesThePublishedValues) {
  EXPECT_EQ(Fnv1a(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(Fnv1a("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(Fnv1a("foobar"), 0x85944171f73967e8ull);
}

}  // namespace
}  // namespace platform
