// The birth date of a person: a stored date wins, a PESEL number stands in for a missing one.
#include <gtest/gtest.h>

#include "platform/core/DataUrodzenia.h"

namespace platform {
namespace {

TEST(DataUrodzenia, ZapisanaDataWygrywaZPeselem) {
  EXPECT_EQ(PobierzDateUrodzenia(Date::fromYmd(1980, 5, 1), "02270812345"), Date::fromYmd(1980, 5, 1));
  EXPECT_EQ(PobierzDateUrodzenia(Date(), "02270812345"), Date::fromYmd(2002, 7, 8));
  EXPECT_EQ(PobierzDateUrodzenia(Date(), "02870812345"), Date::fromYmd(1802, 7, 8));
  EXPECT_EQ(PobierzDateUrodzenia(Date(), ""), Date());
  EXPECT_EQ(PobierzDateUrodzenia(Date(), "00022912345"), Date()) << "1900 was no leap year";
  EXPECT_EQ(PobierzDateUrodzenia(Date(), "02330112345"), Date()) << "month 13 of the 2000s";
}

}  // namespace
}  // namespace platform
