// The statement data sequence with its cursor, the version index, and the header of a set of forms kept
// in a stored value and made again by its class.
#include <gtest/gtest.h>

#include "platform/core/ZapisWartosci.h"
#include "platform/expr/Expression.h"
#include "podstawy/owners/VQBinEksport.h"
#include "podstawy/owners/VQZestawFormularzy.h"

namespace podstawy {
namespace {

using platform::Decimal;
using platform::Value;

TEST(VQBinEksportTest, CzytanieZaKursorem) {
  for (const Value& pusty : {Value(), Value(platform::Array{})}) {
    VQBinEksport e(pusty);
    EXPECT_FALSE(e.CzyCosDoCzytania());
    EXPECT_EQ(e.Czytaj(), Value());
    EXPECT_EQ(e.CzytajC(), "");
    EXPECT_EQ(e.CzytajN(), Decimal(0));
    EXPECT_FALSE(e.CzytajL());
  }
  // Past the end the cursor still moves: a value appended then is skipped; assigning starts over.
  VQBinEksport e(Value(platform::Array{Value("a")}));
  EXPECT_EQ(e.Czytaj(), Value("a"));
  EXPECT_EQ(e.Czytaj(), Value());
  e.Zapisz(Value("b"));
  EXPECT_EQ(e.Czytaj(), Value());
  e.Dane(Value(e.Dane().asArray()));
  EXPECT_EQ(e.Czytaj(), Value("a"));
  // A wrong type is consumed and answers the default; a text assigned changes nothing.
  VQBinEksport w(Value(platform::Array{Value("Wersja"), Value(25), Value(true)}));
  EXPECT_EQ(w.CzytajC(), "Wersja");
  EXPECT_EQ(w.CzytajN(), Decimal(25));
  EXPECT_EQ(w.CzytajC(), "");
  EXPECT_FALSE(w.CzyCosDoCzytania());
  w.Dane(Value("tekst"));
  EXPECT_FALSE(w.CzyCosDoCzytania());
  EXPECT_EQ(w.Dane().asArray().size(), 3U);
  // Appending after reads queues behind the values not yet read.
  VQBinEksport z(Value(platform::Array{Value(1), Value(2)}));
  z.Czytaj();
  z.Zapisz(Value(3));
  EXPECT_EQ(z.Czytaj(), Value(2));
  EXPECT_EQ(z.Czytaj(), Value(3));
}

TEST(VQBinEksportTest, IndeksWersji) {
  const struct {
    const char* wersja;
    int indeks;
  } przypadki[] = {{"0", 0},  {"3", 0},  {"4", 1},   {"6", 3},   {"6.5", 4},
                   {"11", 5}, {"15", 7}, {"25", 14}, {"26", 15}, {"100", 15}};
  for (const auto& p : przypadki) EXPECT_EQ(VQWERSJANADUZA(Decimal::parse(p.wersja)), p.indeks) << p.wersja;
  EXPECT_EQ(platform::EvaluateText("VQWERSJANADUZA(25)"), Value(14));
}

TEST(VQBinEksportTest, ZestawFormularzyWZapisie) {
  auto zestaw = std::make_shared<VQZestawFormularzy>();
  EXPECT_EQ(zestaw->Ciag(), "Zestaw formularzy podatkowych");
  zestaw->dataModyfikacji = "2025-03-01 10:00";
  zestaw->lAutomatycznyZapisTQ = true;
  const Value plik(platform::Array{Value(std::shared_ptr<platform::Object>(zestaw)),
                                   Value(platform::Array{Value("Wersja"), Value(25), Value("x")})});
  const Value odczyt = platform::BIN2VAR(platform::VAR2BIN(plik));
  const auto* z = dynamic_cast<const VQZestawFormularzy*>(odczyt.asArray()[0].asObject().get());
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->Ciag(), "Zestaw formularzy podatkowych2025-03-01 10:00");
  EXPECT_TRUE(z->lAutomatycznyZapisTQ);
  EXPECT_EQ(platform::EvaluateText("VQZestawFormularzy():new():Ciag"),
            Value("Zestaw formularzy podatkowych"));
}

}  // namespace
}  // namespace podstawy
