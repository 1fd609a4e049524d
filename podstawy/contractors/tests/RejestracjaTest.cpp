// The classes of this subsystem reached by name, as the suite's other modules and macro texts reach them.
#include <gtest/gtest.h>

#include "platform/expr/ClassRegistry.h"

using platform::ClassRegistry;
using platform::Value;

// Calls the subsystem's classes through ClassRegistry with names as text and arguments as Values,
// so it covers the registration and the conversions both ways as well as the methods. Static
// methods go through callClassMethod, while an instance is first made by create and then passed to
// callMethod.
TEST(RejestracjaKlas, MetodyKlasPoNazwie) {
  struct Przypadek {
    const char* klasa;
    const char* metoda;
    std::vector<Value> argumenty;
    Value wynik;
  };
  // Class names match in any letter case, as KODKRAJU shows, and normalizuj accepts a missing last
  // argument, which then keeps the PL prefix. In the PESEL date case month 27 means July of the
  // 2000s, since 20 is added for that century.
  const Przypadek przypadki[] = {
      {"KodKraju", "kod", {"Niemcy"}, "DE"},
      {"KODKRAJU", "uniaEuropejska", {"E|"}, false},
      {"KodKraju", "prawdziwyKodKraju", {"XG"}, "EL"},
      {"NIP", "normalizuj", {"PL 123-456-78-90", true}, "1234567890"},
      {"NIP", "normalizuj", {"PL 123-456-78-90"}, "PL1234567890"},
      {"NIP", "crc", {"5261040828"}, true},
      {"PESEL", "plec", {"02070803628"}, "K"},
      {"PESEL", "data", {"02270803628"}, platform::Date::fromYmd(2002, 7, 8)},
      {"IBAN", "format", {"BE68539007547034"}, "BE68 5390 0754 7034"},
      {"IBAN", "mod", {platform::Decimal(123456789012LL), 97}, 18},
      {"Bank", "nazwa", {"PL00114000000000000000000000"}, "mBank"},
      {"NRS", "pobierz", {"", "526104082"}, ""},
      {"Kontrahent", "zbudujAdres", {"Długa", "1", "", "", "Radom", "DE"}, "Długa 1 Radom DE"},
      {"Kontrahent", "uproscNazweSkrocona", {"Nowak Sp. z o.o."}, "Nowak"},
      {"Kontrahent", "czySprawdzacCzyCzynnyPodatnikVAT", {"Sąd Rejonowy"}, false},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(ClassRegistry::callClassMethod(p.klasa, p.metoda, p.argumenty), p.wynik)
        << p.klasa << ":" << p.metoda;
  }
  const Value czesci =
      ClassRegistry::callClassMethod("Kontrahent", "parsujAdres", {"Aleje Jerozolimskie 43/12"});
  // asArray below needs an array, so a wrong type has to stop the test here.
  ASSERT_TRUE(czesci.isArray());
  EXPECT_EQ(czesci.asArray().at(2), Value("12"));
  EXPECT_EQ(ClassRegistry::callClassMethod("KodKraju", "pobierz").asArray().size(), 29u);
}

TEST(RejestracjaKlas, InstancjaKontrahenta) {
  auto kontrahent = ClassRegistry::create("Kontrahent");
  // callMethod takes the object itself, so the test must stop before dereferencing an empty
  // result.
  ASSERT_TRUE(kontrahent);
  EXPECT_EQ(ClassRegistry::callMethod(*kontrahent, "nazwa"), Value(""));
  EXPECT_EQ(ClassRegistry::callMethod(*kontrahent, "identyfikatorWewnetrzny"), Value(""));
}
