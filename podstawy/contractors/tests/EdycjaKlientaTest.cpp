// The contractor editor on both backends, reached by name as the import reaches it: the hidden one
// stores contractor after contractor, the window stores only when saved; a short name that is taken, or
// a tax number's country code that is not two capitals, is refused and stores nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/ports/EdycjaKlienta.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

namespace {

namespace ek = platform::ports::EdycjaKlienta;
namespace K = kolumny::KLIENT;

class EdycjaKlientaTest : public platform::testing::FirmaTestowa {
 protected:
  static void wypelnij(platform::Object& e, const std::string& skrot, const std::string& nip,
                       const std::string& kod = {}) {
    ek::ustawNazweSkrocona(e, skrot);
    ek::ustawNazwePelna(e, skrot + " Sp. z o.o.");
    ek::ustawKraj(e, "Polska");
    ek::ustawAdres(e, "ul. Długa 5");
    ek::ustawKod(e, "30-001");
    ek::ustawMiejscowosc(e, "Kraków");
    ek::ustawNip(e, nip, kod);
  }
  static long long ile(const std::string& skrot) {
    platform::KontekstZbioru q;
    long long n = 0;
    if (q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {skrot})) {
      while (q.nastepny()) ++n;
    }
    return n;
  }
};

TEST_P(EdycjaKlientaTest, TheHiddenEditorStoresOneContractorAfterAnother) {
  const auto e = ek::nowyDyskretny();
  ek::ustawWprowadzKolejny(*e, true);
  wypelnij(*e, "NOWAK", "9512345678");
  ASSERT_TRUE(ek::Ok(*e));
  wypelnij(*e, "KOWALSKI", "1234563218");
  ASSERT_TRUE(ek::Ok(*e));
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {"NOWAK"}));
  EXPECT_EQ(platform::AllTrim(platform::FieldC(K::NAZWA_PEL)), "NOWAK Sp. z o.o.");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(K::ADRES)), "ul. Długa 5");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(K::KOD)), "30-001");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(K::MIASTO)), "Kraków");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(K::KRAJ)), "Polska");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(K::NIP)), "9512345678");
  EXPECT_EQ(ile("KOWALSKI"), 1);
}

TEST_P(EdycjaKlientaTest, ATakenShortNameOrABadCountryCodeStoresNothing) {
  platform::testing::DopiszWiersz("KLIENT", {{K::NAZWA_SKR, "NOWAK"}, {K::NIP, "1111111111"}});
  struct Przypadek {
    const char* skrot;
    const char* kod;
    const char* komunikat;
  };
  for (const Przypadek& p : {Przypadek{"NOWAK", "", "Kontrahent o nazwie skróconej NOWAK już istnieje"},
                             Przypadek{"", "", "Pole nazwy skróconej kontrahenta nie zostało wypełnione"},
                             Przypadek{"NIEMIEC", "de", "dwóch wielkich liter"},
                             Przypadek{"NIEMIEC", "DEU", "dwóch wielkich liter"}}) {
    SCOPED_TRACE(p.komunikat);
    const auto e = ek::nowyDyskretny();
    wypelnij(*e, p.skrot, "9512345678", p.kod);
    platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, p.komunikat}});
    EXPECT_FALSE(ek::Ok(*e));
  }
  EXPECT_EQ(ile("NOWAK"), 1);
  EXPECT_EQ(ile("NIEMIEC"), 0);
}

TEST_P(EdycjaKlientaTest, TheWindowStoresOnlyWhenSaved) {
  for (const char* przycisk : {"Anuluj", "OK"}) {
    SCOPED_TRACE(przycisk);
    const auto e = ek::nowy("Wprowadzanie nowego kontrahenta");
    wypelnij(*e, "OKNO", "9512345678");
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    okna->then("Wprowadzanie nowego kontrahenta",
               [przycisk](platform::Window& w) { w.button(przycisk).press(); });
    EXPECT_EQ(ek::wykonaj(*e), std::string(przycisk) == "OK");
    EXPECT_TRUE(okna->finished());
    EXPECT_EQ(ile("OKNO"), std::string(przycisk) == "OK" ? 1 : 0);
  }
}

KSIEGI_BOTH_BACKENDS(EdycjaKlientaTest);

}  // namespace
