// The value serialisation gives back exactly what it got, and refuses what it did not write.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ZapisWartosci.h"

namespace platform {
namespace {

TEST(ZapisWartosci, WracaDokladnieToSamo) {
  const Value wartosci[] = {
      Value(),
      Value(true),
      Value(false),
      Value(Decimal::parse("-1234567.125")),
      Value(Decimal()),
      Value(Date()),
      Value(Date::fromYmd(2021, 12, 31)),
      Value(""),
      Value("Zażółć gęślą jaźń: \"cytat\" & <znak>;\nA5:C3:"),
      Value(Array{}),
      Value(Array{Value("a"), Value(Array{Value(Decimal(20)), Value(), Value(Array{})}), Value(Date())}),
  };
  for (const Value& v : wartosci) {
    const std::string zapis = VAR2BIN(v);
    EXPECT_TRUE(zapis.starts_with("VAR2BIN/1\n"));
    const Value odczyt = BIN2VAR(zapis);
    EXPECT_EQ(odczyt.type(), v.type()) << zapis;
    EXPECT_EQ(VAR2BIN(odczyt), zapis);
  }
  EXPECT_EQ(BIN2VAR(VAR2BIN(Value(Decimal::parse("0.50")))).asNumber(), Decimal::parse("0.5"));
}

TEST(ZapisWartosci, ObcyLubUszkodzonyZapisOdrzucony) {
  struct Obiekt : Object {
    std::string className() const override { return "Obiekt"; }
  };
  EXPECT_THROW(VAR2BIN(Value(std::shared_ptr<Object>(std::make_shared<Obiekt>()))), ZapisWartosciError);
  for (const char* zly : {"", "C3:abc", "VAR2BIN/2\nU", "VAR2BIN/1\n", "VAR2BIN/1\nC5:abc", "VAR2BIN/1\nA2:U",
                          "VAR2BIN/1\nUU", "VAR2BIN/1\nN12x;", "VAR2BIN/1\nD20211301;", "VAR2BIN/1\nL2",
                          "VAR2BIN/1\nC-1:", "VAR2BIN/1\nA99999999999:"}) {
    EXPECT_THROW(BIN2VAR(zly), ZapisWartosciError) << zly;
  }
}

}  // namespace
}  // namespace platform
