// The host context is one per process, and a scope puts back everything it found.
#include <gtest/gtest.h>

#include "platform/services/HostContext.h"

namespace platform {
namespace {

TEST(HostContextTest, ScopePutsBackTheWholeContext) {
  HostScope outer;
  host().RokKsiegowy = 2024;
  host().KatalogDanych = "/dane/firma/2024/";
  {
    HostScope scope;
    host().RokKsiegowy = 2023;
    host().KatalogDanych = "/dane/firma/2023/";
    host().Ryczalt = true;
    EXPECT_EQ(&host(), &host());
  }
  EXPECT_EQ(host().RokKsiegowy, 2024);
  EXPECT_EQ(host().KatalogDanych, "/dane/firma/2024/");
  EXPECT_FALSE(host().Ryczalt);
}

}  // namespace
}  // namespace platform
