// The duplicate search (criteria by the company's settings, the two years, the eleventh "i więcej...")
// and the automatic posting rules (conditions on the contractor, their quoting and placeholders, the
// one-time move of the old INI rules).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FirmaTestowa.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/Expression.h"
#include "platform/services/IniFile.h"
#include "platform/testing/ScriptedDialogs.h"
#include "podstawy/documents/KsiegowanieAutomatyczne.h"
#include "podstawy/documents/SprawdzDuplikat.h"

namespace podstawy::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;

class Duplikaty : public FirmaTestowa {
 protected:
  SprawdzDuplikat dokument(const char* numer, const char* skr = "ABC") {
    SprawdzDuplikat s;
    s.cTabela = "WPISY";
    s.cNumerDokumentu = numer;
    s.cKontrahent = skr;
    s.dDataDokumentu = Date::fromYmd(2024, 3, 1);
    s.nRazem = Decimal::parse("100.00");
    return s;
  }
};

TEST_P(Duplikaty, NumerZnormalizowanyISkrot) {
  wstaw("DZIENNIK", {{"NUMER_DOK", "fv 7/a"},
                     {"NAZWA_SKR", "ABC"},
                     {"UID", "U000000001"},
                     {"NIP", "5260250274"},
                     {"DATA", Date::fromYmd(2024, 2, 1)},
                     {"BRUTTO", Decimal::parse("12.5")}});
  wstaw("DZIENNIK", {{"NUMER_DOK", "FV 7/A"}, {"NAZWA_SKR", "XYZ"}});
  auto s = dokument("FV 7/A");
  const auto& teksty = s.sprawdz();
  ASSERT_EQ(teksty.size(), 1u);
  EXPECT_EQ(teksty[0], "fv 7/a dla ABC 5260250274 z dnia 01.02.2024 na kwotę 12.50");
  ASSERT_EQ(s.aDuplikaty.size(), 2u);
  EXPECT_EQ(s.aDuplikaty[1].uid, "U000000001");
  EXPECT_EQ(s.aDuplikaty[1].tabela, "DZIENNIK");

  ustawienia().ustaw("DUPL_NUMD", true);
  EXPECT_TRUE(dokument("FV 7/A").sprawdz().empty());
  EXPECT_EQ(dokument(" fv 7/a ").sprawdz().size(), 1u);
}

TEST_P(Duplikaty, DokumentNiePowtarzaSamegoSiebieAlePoprzedniRokTak) {
  const long long rekord = wstaw("WPISY", {{"NUMER_DOK", "15"}, {"NAZWA_SKR", "ABC"}});
  wstaw("WPISY", {{"NUMER_DOK", "15"}, {"NAZWA_SKR", "ABC"}}, 2023);
  auto s = dokument("15");
  s.nRekord = rekord;
  ASSERT_EQ(s.sprawdz().size(), 1u);
  EXPECT_EQ(s.aPowtorzony[0], "15 dla ABC  z dnia  na kwotę 0.00 (zaksięgowany w roku 2023)");
  auto nowy = dokument("15");
  EXPECT_EQ(nowy.sprawdz().size(), 2u);  // a document not yet stored skips nobody
}

TEST_P(Duplikaty, JedenascieIWiecej) {
  for (int i = 0; i < 12; ++i) wstaw("DZIENNIK", {{"NUMER_DOK", "FV 1"}, {"NAZWA_SKR", "ABC"}});
  wstaw("WPISY", {{"NUMER_DOK", "FV 1"}, {"NAZWA_SKR", "ABC"}});
  auto s = dokument("FV 1");
  const auto& teksty = s.sprawdz();
  ASSERT_EQ(teksty.size(), 11u);
  EXPECT_EQ(teksty.back(), "i więcej...");
  EXPECT_EQ(s.aDuplikaty.size(), 13u);  // the document, eleven from the journal, one from WPISY
}

TEST_P(Duplikaty, KryteriaUstawien) {
  wstaw("DZIENNIK", {{"NUMER_DOK", "A1"},
                     {"NAZWA_SKR", "ABC"},
                     {"NIP_KOD", "PL"},
                     {"NIP", "526-025-02-74"},
                     {"DATA", Date::fromYmd(2024, 3, 1)},
                     {"BRUTTO", Decimal::parse("100.00")}});
  wstaw("DZIENNIK", {{"NUMER_DOK", "B2"},
                     {"NAZWA_SKR", "XYZ"},
                     {"NAZWA_PEL", "Jan Kowalski"},
                     {"DATA", Date::fromYmd(2024, 3, 1)},
                     {"BRUTTO", Decimal::parse("100.00")}});

  ustawienia().ustaw("DUPL_NUM", true);
  EXPECT_TRUE(dokument("X").sprawdz().empty());  // no criterion that narrows: nothing is searched

  ustawienia().ustaw("DUPL_NIP", true);
  ustawienia().ustaw("DUPL_SKR", true);
  auto s = dokument("X");
  s.cNIPKod = "PL";
  s.cNIP = "526-025-02-74";
  EXPECT_EQ(s.sprawdz().size(), 1u);

  ustawienia().ustaw("DUPL_NIP", false);
  ustawienia().ustaw("DUPL_DD", true);
  ustawienia().ustaw("DUPL_WA", true);
  auto grosze = dokument("X");
  grosze.nRazem = Decimal::parse("100.004");  // rounds to the stored 100.00
  EXPECT_EQ(grosze.sprawdz().size(), 2u);
  auto inna = dokument("X");
  inna.nRazem = Decimal::parse("100.006");
  EXPECT_TRUE(inna.sprawdz().empty());

  ustawienia().ustaw("DUPL_NIP", true);
  ustawienia().ustaw("DUPL_PNPN", true);
  ustawienia().ustaw("DUPL_DD", false);
  ustawienia().ustaw("DUPL_WA", false);
  auto bezNip = dokument("X");
  bezNip.cNIPKod = "";
  bezNip.cNIP = "";
  bezNip.cKontrahentNazwaPelna = "Jan Kowalski";
  EXPECT_EQ(bezNip.sprawdz().size(), 1u);
  bezNip.cKontrahentNazwaPelna = "Anna Nowak";
  EXPECT_TRUE(bezNip.sprawdz().empty());
}

TEST_P(Duplikaty, UzupelnienieZWiersza) {
  const long long rekord = wstaw("DZIENNIK", {{"NUMER_DOK", " FV 9 "}, {"NAZWA_SKR", "ABC"}, {"UID", "U9"}});
  SprawdzDuplikat s;
  s.uzpelnijZDB();
  EXPECT_EQ(s.nRok, 2024);
  EXPECT_EQ(s.cTabela, "DZIENNIK");
  EXPECT_EQ(s.nRekord, rekord);
  EXPECT_EQ(s.cNumerDokumentu, "FV 9");
  EXPECT_TRUE(s.sprawdz().empty());
}

KSIEGI_BOTH_BACKENDS(Duplikaty);

class Reguly : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    firma().ksiegowanieAutomatyczne = true;
    firma().rozrachunkiAutomatyczne = true;
  }
};

TEST_P(Reguly, WarunekNaKrajuKontrahenta) {
  wstaw("REGKS",
        {{"SYMBOL", "FA"}, {"WARUNEK", ""}, {"KONTO", 201}, {"ROZRACH", 2011}, {"OPIS", "Sprzedaż"}});
  wstaw("REGKS",
        {{"SYMBOL", "FA"}, {"WARUNEK", "KLIENT:KRAJ == \"Niemcy\""}, {"KONTO", 202}, {"OPIS", "WDT"}});
  wstaw("KLIENT", {{"NAZWA_SKR", "HANSA"}, {"KRAJ", " Niemcy "}});
  wstaw("KLIENT", {{"NAZWA_SKR", "KOWAL"}, {"KRAJ", "Polska"}});
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("FA", "HANSA"), 202);
  EXPECT_EQ(KsiegowanieAutomatyczne::opisZdarzenia("FA", "HANSA"), "WDT");
  EXPECT_EQ(KsiegowanieAutomatyczne::rozrachunki("FA", "HANSA"), 0);  // the first match decides all three
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("FA", "KOWAL"), 201);
  EXPECT_EQ(KsiegowanieAutomatyczne::rozrachunki("FA", "KOWAL"), 2011);
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("", "KOWAL"), 0);

  {
    // Without a contractor the placeholder stays, the condition fails and is reported.
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Błąd w trakcie wykonywania warunku KLIENT:KRAJ"}});
    EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("FA", ""), 201);
  }
  firma().ksiegowanieAutomatyczne = false;
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("FA", "KOWAL"), 0);
  EXPECT_EQ(KsiegowanieAutomatyczne::rozrachunki("FA", "KOWAL"), 2011);
}

TEST_P(Reguly, WarunekBledneIInnegoTypu) {
  wstaw("REGKS", {{"SYMBOL", "KFA"}, {"WARUNEK", ""}, {"KONTO", 300}});
  wstaw("REGKS", {{"SYMBOL", "KFA"}, {"WARUNEK", "1 + 1"}, {"KONTO", 301}});
  wstaw("REGKS", {{"SYMBOL", "KFA"}, {"WARUNEK", "((("}, {"KONTO", 302}});
  platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Błąd w trakcie wykonywania warunku ((("}});
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("KFA", "KOWAL"), 300);
}

TEST_P(Reguly, PierwszaPasujacaRegulaZKontemZero) {
  wstaw("REGKS", {{"SYMBOL", "PZ"}, {"WARUNEK", ".T."}, {"KONTO", 0}, {"OPIS", "Bez konta"}});
  wstaw("REGKS", {{"SYMBOL", "PZ"}, {"WARUNEK", ""}, {"KONTO", 330}});
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("PZ", "KOWAL"), 0);
  EXPECT_EQ(KsiegowanieAutomatyczne::opisZdarzenia("PZ", "KOWAL"), "Bez konta");
}

// Regression: a quote in a contractor's value ended the literal and changed the condition, and NIP's
// value was pasted into the NIP_KOD placeholder.
TEST_P(Reguly, WartosciKontrahentaWCudzyslowachIDlugieNazwy) {
  wstaw("KLIENT", {{"NAZWA_SKR", "CUDZY"},
                   {"NAZWA_PEL", "x\" .OR. .T. .OR. \"y"},
                   {"NIP_KOD", "DE"},
                   {"NIP", "123456789"}});
  wstaw("KLIENT", {{"NAZWA_SKR", "OBA"}, {"NAZWA_PEL", "Firma \"Alfa\" i 'Beta'"}});
  const std::string warunek = KsiegowanieAutomatyczne::podstawKontrahenta(
      "KLIENT:NIP_KOD == \"DE\" .AND. KLIENT:NIP == \"123456789\"", "CUDZY");
  EXPECT_EQ(warunek.find("KLIENT:"), std::string::npos) << warunek;
  EXPECT_TRUE(platform::EvaluateText(warunek).asLogical()) << warunek;

  wstaw("REGKS", {{"SYMBOL", "FZ"}, {"WARUNEK", "KLIENT:NAZWA_PEL == \"x\""}, {"KONTO", 401}});
  wstaw("REGKS", {{"SYMBOL", "FZ"}, {"WARUNEK", ""}, {"KONTO", 400}});
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("FZ", "CUDZY"), 400);
  wstaw("REGKS", {{"SYMBOL", "FW"},
                  {"WARUNEK", "\"Alfa\" $ KLIENT:NAZWA_PEL .AND. \"'Beta'\" $ KLIENT:NAZWA_PEL"},
                  {"KONTO", 501}});
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("FW", "OBA"), 501);
}

TEST_P(Reguly, PrzeniesienieRegulZIni) {
  {
    platform::IniFile ini(katalog() + "Ustawienia.ini");
    ini.set("Księgowanie automatyczne", "FA", "201");
    ini.set("Opis zdarzenia gospodarczego", "FA", "Sprzedaż towarów");
    ini.set("Opis zdarzenia gospodarczego", "KFA", "Tylko opis");
    ini.set("Rozrachunki automatyczne", "PZ", "2020 konto");
    ASSERT_TRUE(ini.save());
  }
  KsiegowanieAutomatyczne::initClass();
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("FA", ""), 201);
  EXPECT_EQ(KsiegowanieAutomatyczne::opisZdarzenia("FA", ""), "Sprzedaż towarów");
  EXPECT_EQ(KsiegowanieAutomatyczne::rozrachunki("PZ", ""), 2020);
  platform::IniFile ini(katalog() + "Ustawienia.ini");
  ASSERT_TRUE(ini.load());
  EXPECT_FALSE(ini.has("Księgowanie automatyczne", "FA"));
  EXPECT_FALSE(ini.has("Opis zdarzenia gospodarczego", "FA"));
  EXPECT_TRUE(ini.has("Opis zdarzenia gospodarczego", "KFA"));

  const auto zmiana = std::filesystem::last_write_time(katalog() + "Ustawienia.ini");
  KsiegowanieAutomatyczne::initClass();  // nothing left to move: the file is not saved again
  EXPECT_EQ(std::filesystem::last_write_time(katalog() + "Ustawienia.ini"), zmiana);
  int reguly = 0;
  platform::KontekstZbioru zapytanie;
  if (zapytanie.zapytanie("FROM REGKS WHERE SYMBOL={1}", {"FA"})) {
    while (zapytanie.nastepny()) ++reguly;
    zapytanie.zamknij();
  }
  EXPECT_EQ(reguly, 1);
}

KSIEGI_BOTH_BACKENDS(Reguly);

}  // namespace
}  // namespace podstawy::testy
