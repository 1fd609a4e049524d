// The value serialisation gives back exactly what it got, objects of the classes that make themselves
// again included, and refuses what it did not write.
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
  for (const char* zly :
       {"", "C3:abc", "VAR2BIN/3\nU", "VAR2BIN/1\nO1:X0:", "VAR2BIN/1\n", "VAR2BIN/1\nC5:abc",
        "VAR2BIN/1\nA2:U", "VAR2BIN/1\nUU", "VAR2BIN/1\nN12x;", "VAR2BIN/1\nD20211301;", "VAR2BIN/1\nL2",
        "VAR2BIN/1\nC-1:", "VAR2BIN/1\nA99999999999:"}) {
    EXPECT_THROW(BIN2VAR(zly), ZapisWartosciError) << zly;
  }
}

// An object keeps its class and members in format 2; a class that registered no making reads as NIL.
TEST(ZapisWartosci, ObiektyPoKlasieISkladowych) {
  struct Naglowek : Object, ObiektZapisywalny {
    std::string nazwa;
    bool flaga = false;
    std::string className() const override { return "Naglowek"; }
    SkladoweObiektu skladowe() const override { return {{"Nazwa", Value(nazwa)}, {"lFlaga", Value(flaga)}}; }
  };
  auto naglowek = std::make_shared<Naglowek>();
  naglowek->nazwa = "Zestaw";
  naglowek->flaga = true;
  const Value wartosc(
      Array{Value(std::shared_ptr<Object>(naglowek)), Value(Array{Value("Wersja"), Value(25)})});
  const std::string zapis = VAR2BIN(wartosc);
  EXPECT_TRUE(zapis.starts_with("VAR2BIN/2\n")) << zapis;
  EXPECT_EQ(BIN2VAR(zapis).asArray()[0], Value());  // no class to make it
  {
    const RejestracjaOdtworzenia rejestracja("NAGLOWEK", [](const SkladoweObiektu& skladowe) {
      auto n = std::make_shared<Naglowek>();
      for (const auto& [nazwa, v] : skladowe) {
        if (nazwa == "Nazwa" && v.isText()) n->nazwa = v.asText();
        if (nazwa == "lFlaga" && v.isLogical()) n->flaga = v.asLogical();
      }
      return n;
    });
    const Value odczyt = BIN2VAR(zapis);
    const auto* n = dynamic_cast<const Naglowek*>(odczyt.asArray()[0].asObject().get());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nazwa, "Zestaw");
    EXPECT_TRUE(n->flaga);
    EXPECT_EQ(odczyt.asArray()[1], Value(Array{Value("Wersja"), Value(25)}));
    EXPECT_EQ(VAR2BIN(odczyt), zapis);
  }
  EXPECT_EQ(BIN2VAR(zapis).asArray()[0], Value());
  EXPECT_THROW(BIN2VAR("VAR2BIN/2\nO8:Naglowek1:5:Nazwa"), ZapisWartosciError);
}

}  // namespace
}  // namespace platform
