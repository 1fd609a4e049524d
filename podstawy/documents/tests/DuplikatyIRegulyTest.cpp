// The duplicate search (criteria by the company's settings, the two years, the eleventh "i więcej...")
// and the automatic posting rules (conditions on the contractor, their quoting and placeholders, the
// one-time move of the old INI rules).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/REGKS.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/expr/Expression.h"
#include "platform/services/IniFile.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "podstawy/documents/IndeksDuplikatow.h"
#include "podstawy/documents/KsiegowanieAutomatyczne.h"
#include "podstawy/documents/SprawdzDuplikat.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWiersz;
using platform::testing::DopiszWierszBiezacy;
using platform::testing::FirmaTestowa;

using platform::Date;
using platform::Decimal;
using platform::DialogKind;

// Fixture for the duplicate search. Each test stores its own rows, switches company settings where
// needed, and builds a candidate with dokument(); sprawdz() then answers the descriptions and also
// fills aDuplikaty with the entries behind them. Settings stay as last set within a test, so later
// steps there build on earlier ones.
class Duplikaty : public FirmaTestowa {
 protected:
  // Leaves nRekord and the NIP fields untouched, so the candidate counts as not yet stored and
  // skips no row; a test sets them itself when they matter. The date and the amount are the ones
  // the rows in KryteriaUstawien carry.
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

// With default settings the number is compared regardless of case, and the short name must agree
// too: "FV 7/A" finds "fv 7/a" of ABC, while the identically spelled number of XYZ is left out.
TEST_P(Duplikaty, NumerZnormalizowanyISkrot) {
  DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::NUMER_DOK, "fv 7/a"},
                                   {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                   {kolumny::DZIENNIK::UID, "U000000001"},
                                   {kolumny::DZIENNIK::NIP, "5260250274"},
                                   {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 2, 1)},
                                   {kolumny::DZIENNIK::BRUTTO, Decimal::parse("1230.5")}});
  DopiszWierszBiezacy("DZIENNIK",
                      {{kolumny::DZIENNIK::NUMER_DOK, "FV 7/A"}, {kolumny::DZIENNIK::NAZWA_SKR, "XYZ"}});
  auto s = dokument("FV 7/A");
  const auto& teksty = s.sprawdz();
  ASSERT_EQ(teksty.size(), 1u);
  EXPECT_EQ(teksty[0], "fv 7/a dla ABC 5260250274 z dnia 01.02.2024 na kwotę 1 230,50")
      << "as the windows show it";
  // The candidate itself is entry 0, so found rows start at index 1 and the list is one longer
  // than the descriptions.
  ASSERT_EQ(s.aDuplikaty.size(), 2u);
  EXPECT_EQ(s.aDuplikaty[1].uid, "U000000001");
  EXPECT_EQ(s.aDuplikaty[1].tabela, "DZIENNIK");

  // DUPL_NUMD compares the number as it is spelled. "FV 7/A" no longer finds "fv 7/a", and the XYZ
  // row with the very same spelling still falls out on its short name.
  ustawienia().ustaw(platform::ustawienia::DUPL_NUMD, true);
  EXPECT_TRUE(dokument("FV 7/A").sprawdz().empty());
  // Blanks around the number are dropped even in the exact comparison.
  EXPECT_EQ(dokument(" fv 7/a ").sprawdz().size(), 1u);
}

// Setting nRekord takes the document's own row out of the result, but not its copy in the previous
// year, which is searched as well.
TEST_P(Duplikaty, DokumentNiePowtarzaSamegoSiebieAlePoprzedniRokTak) {
  const long long rekord =
      DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::NUMER_DOK, "15"}, {kolumny::WPISY::NAZWA_SKR, "ABC"}});
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::NUMER_DOK, "15"}, {kolumny::WPISY::NAZWA_SKR, "ABC"}}, 2023);
  auto s = dokument("15");
  s.nRekord = rekord;
  ASSERT_EQ(s.sprawdz().size(), 1u);
  // Missing values keep their place in the pattern: the empty NIP leaves two blanks after ABC, the
  // empty date two before "na", and the amount prints as 0,00. A row of another year gets the
  // closing note with that year.
  EXPECT_EQ(s.aPowtorzony[0], "15 dla ABC  z dnia  na kwotę 0,00 (zaksięgowany w roku 2023)");
  auto nowy = dokument("15");
  EXPECT_EQ(nowy.sprawdz().size(), 2u);  // a document not yet stored skips nobody
}

TEST_P(Duplikaty, JedenascieIWiecej) {
  // Two rows more than the ten that get a description, so the cut of the descriptions can be told
  // apart from the cut of the collected entries.
  for (int i = 0; i < 12; ++i)
    DopiszWierszBiezacy("DZIENNIK",
                        {{kolumny::DZIENNIK::NUMER_DOK, "FV 1"}, {kolumny::DZIENNIK::NAZWA_SKR, "ABC"}});
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::NUMER_DOK, "FV 1"}, {kolumny::WPISY::NAZWA_SKR, "ABC"}});
  auto s = dokument("FV 1");
  const auto& teksty = s.sprawdz();
  // Thirteen rows match, yet the list holds ten descriptions and the closing line.
  ASSERT_EQ(teksty.size(), 11u);
  EXPECT_EQ(teksty.back(), "i więcej...");
  // Journal rows stop at the eleventh, which is enough to know that there are more; the search
  // still goes on to WPISY. The sum is 1 + 11 + 1 = 13, with the twelfth journal row left out.
  EXPECT_EQ(s.aDuplikaty.size(), 13u);  // the document, eleven from the journal, one from WPISY
}

// The flags do not all work the same way: DUPL_NUM and DUPL_SKR take a comparison away, while
// DUPL_NIP, DUPL_DD and DUPL_WA add one. The steps below depend on their order, because each
// changes just some of the flags.
TEST_P(Duplikaty, KryteriaUstawien) {
  DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::NUMER_DOK, "A1"},
                                   {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                   {kolumny::DZIENNIK::NIP_KOD, "PL"},
                                   {kolumny::DZIENNIK::NIP, "526-025-02-74"},
                                   {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)},
                                   {kolumny::DZIENNIK::BRUTTO, Decimal::parse("100.00")}});
  DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::NUMER_DOK, "B2"},
                                   {kolumny::DZIENNIK::NAZWA_SKR, "XYZ"},
                                   {kolumny::DZIENNIK::NAZWA_PEL, "Jan Kowalski"},
                                   {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)},
                                   {kolumny::DZIENNIK::BRUTTO, Decimal::parse("100.00")}});

  // Takes the number out of the comparison, which is why a document "X" can later find A1 and B2.
  // The short name is still compared, but it is not enough alone: A1 is also of ABC and is not
  // reported.
  ustawienia().ustaw(platform::ustawienia::DUPL_NUM, true);
  EXPECT_TRUE(dokument("X").sprawdz().empty());  // no criterion that narrows: nothing is searched

  ustawienia().ustaw(platform::ustawienia::DUPL_NIP, true);
  // Drops the short name, so from here on the XYZ row can match a candidate of ABC.
  ustawienia().ustaw(platform::ustawienia::DUPL_SKR, true);
  auto s = dokument("X");
  s.cNIPKod = "PL";
  s.cNIP = "526-025-02-74";
  // A1 has the same NIP; B2 has none and falls out.
  EXPECT_EQ(s.sprawdz().size(), 1u);

  // Now date and amount decide. Both rows are of 01.03.2024 for 100.00, so both are found although
  // their contractors differ.
  ustawienia().ustaw(platform::ustawienia::DUPL_NIP, false);
  ustawienia().ustaw(platform::ustawienia::DUPL_DD, true);
  ustawienia().ustaw(platform::ustawienia::DUPL_WA, true);
  auto grosze = dokument("X");
  grosze.nRazem = Decimal::parse("100.004");  // rounds to the stored 100.00
  EXPECT_EQ(grosze.sprawdz().size(), 2u);
  auto inna = dokument("X");
  // Rounds to 100.01, one grosz away from both rows.
  inna.nRazem = Decimal::parse("100.006");
  EXPECT_TRUE(inna.sprawdz().empty());

  // DUPL_PNPN lets the full name decide where the candidate has no NIP. DUPL_NUM and DUPL_SKR are
  // still on from above, so "Jan Kowalski" finds B2 despite the different number and short name.
  ustawienia().ustaw(platform::ustawienia::DUPL_NIP, true);
  ustawienia().ustaw(platform::ustawienia::DUPL_PNPN, true);
  ustawienia().ustaw(platform::ustawienia::DUPL_DD, false);
  ustawienia().ustaw(platform::ustawienia::DUPL_WA, false);
  auto bezNip = dokument("X");
  bezNip.cNIPKod = "";
  bezNip.cNIP = "";
  bezNip.cKontrahentNazwaPelna = "Jan Kowalski";
  EXPECT_EQ(bezNip.sprawdz().size(), 1u);
  // The same object is searched a second time: sprawdz() starts afresh, and the earlier match does
  // not linger in the answer.
  bezNip.cKontrahentNazwaPelna = "Anna Nowak";
  EXPECT_TRUE(bezNip.sprawdz().empty());
}

// The year's index finds for every document what the search by queries finds, under every setting: the
// same duplicates in the same order, the same descriptions and the same cut after ten. The documents
// spell their numbers, contractors, NIPs, dates and amounts in the ways the criteria tell apart.
TEST_P(Duplikaty, IndeksRokuZnajdujeToSamoCoWyszukiwanie) {
  // One stored row in the raw spelling of its columns; an empty Date() stands for a document
  // without a date.
  struct Dok {
    const char* tabela;
    int rok;
    const char* numer;
    const char* skr;
    const char* pelna;
    const char* kod;
    const char* nip;
    Date data;
    const char* brutto;
  };
  const Date marzec = Date::fromYmd(2024, 3, 1), kwiecien = Date::fromYmd(2024, 4, 2);
  // Rows come close to each other and differ in a few traits: case and separators of the number, a
  // blank after ABC, the country code in its own column or in front of the NIP, one grosz, the
  // year. Two rows are blank apart from a zero amount, one in each table. No counts are expected
  // here; the search by queries sets the standard.
  const std::vector<Dok> dokumenty = {
      {"DZIENNIK", 2024, "FV 1/2024", "ABC", "", "PL", "526-025-02-74", marzec, "100.00"},
      {"DZIENNIK", 2024, "fv 1-2024", "ABC", "", "", "PL5260250274", marzec, "100.00"},
      {"WPISY", 2024, "FV1/2024", "ABC ", "", "PL", "526-025-02-74", kwiecien, "100.01"},
      {"DZIENNIK", 2024, " FV 1/2024", "ABC", "", "PL", "5260250274", marzec, "100.00"},
      {"DZIENNIK", 2023, "FV 1/2024", "ABC", "", "PL", "526-025-02-74", marzec, "100.00"},
      {"WPISY", 2023, "FS 1/2024", "XYZ", "", "PL", "526-025-02-74", marzec, "100.00"},
      {"DZIENNIK", 2024, "FV 2", "XYZ", "Jan Kowalski", "", "", Date(), "0.00"},
      {"DZIENNIK", 2024, "FV 2", "XYZ", "Jan Kowalski", "", "", Date(), "0.00"},
      {"WPISY", 2024, "FV 2", "XYZ", "Anna Nowak", "", "", kwiecien, "50.00"},
      {"DZIENNIK", 2024, "Fv 3", "ABC", "", "", "", kwiecien, "50.00"},
      {"DZIENNIK", 2024, "", "", "", "", "", Date(), "0.00"},
      {"WPISY", 2024, "", "", "", "", "", Date(), "0.00"},
  };
  // Gives each row its own UID, U1 to U12, so that comparing aDuplikaty tells apart rows that are
  // otherwise equal, such as the two "FV 2" of Jan Kowalski.
  int uid = 0;
  for (const Dok& d : dokumenty) {
    // The WPISY column names serve both tables, so this relies on DZIENNIK having columns of the
    // same names.
    DopiszWierszBiezacy(d.tabela,
                        {{kolumny::WPISY::NUMER_DOK, d.numer},
                         {kolumny::WPISY::NAZWA_SKR, d.skr},
                         {kolumny::WPISY::NAZWA_PEL, d.pelna},
                         {kolumny::WPISY::NIP_KOD, d.kod},
                         {kolumny::WPISY::NIP, d.nip},
                         {kolumny::WPISY::DATA, d.data},
                         {kolumny::WPISY::BRUTTO, Decimal::parse(d.brutto)},
                         {kolumny::WPISY::UID, "U" + std::to_string(++uid)}},
                        d.rok);
  }
  for (int i = 0; i < 12; ++i) {  // a group past ten descriptions, in both years
    // The remainder is zero for 0, 3, 6 and 9: four rows go to 2023 and eight to 2024. Neither
    // year passes ten alone, so the cut is reached just when the two are counted together.
    DopiszWierszBiezacy("DZIENNIK",
                        {{kolumny::DZIENNIK::NUMER_DOK, "FV 7"},
                         {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                         {kolumny::DZIENNIK::DATA, marzec},
                         {kolumny::DZIENNIK::UID, "G" + std::to_string(i)}},
                        i % 3 ? 2024 : 2023);
  }
  // Appending leaves its table open and current; it is closed before the index and the walk below
  // open the tables for themselves.
  platform::ZamknijZbior();
  // The flags to switch on in each case, by name. A name that equals no nazwa() would leave its
  // flag off without any message, so the spelling matters.
  const std::vector<std::vector<const char*>> ustawieniaPrzypadkow = {
      {},
      {"DUPL_NUMD"},
      {"DUPL_SKR"},
      {"DUPL_NIP"},
      {"DUPL_NIP", "DUPL_PNPN", "DUPL_SKR"},
      {"DUPL_DD", "DUPL_WA"},
      {"DUPL_NUM"},
      {"DUPL_NUM", "DUPL_NIP"},
      {"DUPL_NUM", "DUPL_NIP", "DUPL_PNPN", "DUPL_SKR"},
      {"DUPL_NUM", "DUPL_DD"},
      {"DUPL_NUM", "DUPL_WA", "DUPL_SKR"},
      {"DUPL_NUM", "DUPL_DD", "DUPL_WA"},
  };
  namespace u = platform::ustawienia;
  // Each flag is set in each case, on or off, because the settings would otherwise carry over from
  // the case before.
  const u::Flaga* wszystkie[] = {&u::DUPL_NUM,  &u::DUPL_NUMD, &u::DUPL_SKR, &u::DUPL_NIP,
                                 &u::DUPL_PNPN, &u::DUPL_DD,   &u::DUPL_WA};
  // Counts the documents for which the queries found something, over the settings cases and both
  // tables.
  int grup = 0;
  for (const auto& wlaczone : ustawieniaPrzypadkow) {
    std::string opis;
    for (const auto* ustawienie : wszystkie) {
      const bool on = std::find(wlaczone.begin(), wlaczone.end(), ustawienie->nazwa()) != wlaczone.end();
      ustawienia().ustaw(*ustawienie, on);
      if (on) opis += std::string(ustawienie->nazwa()) + " ";
    }
    SCOPED_TRACE(opis);
    // Built anew for each case and after the flags are set, so nothing from earlier settings can
    // take part in the comparison.
    const IndeksDuplikatow indeks(2024);
    for (const char* tabela : {"DZIENNIK", "WPISY"}) {
      platform::KontekstZbioru q;
      ASSERT_TRUE(q.otworz(tabela));
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
        // Two separate objects, since a search fills aDuplikaty of the object it is given. Both
        // are filled from the current row before the first search, which may move to other tables.
        SprawdzDuplikat zapytaniami, zIndeksu;
        zapytaniami.uzpelnijZDB(2024, tabela);
        zIndeksu.uzpelnijZDB(2024, tabela);
        SCOPED_TRACE(std::string(tabela) + " " + *zapytaniami.cNumerDokumentu);
        const std::vector<std::string> oczekiwane = zapytaniami.sprawdz();
        EXPECT_EQ(indeks.sprawdz(zIndeksu), oczekiwane);
        // The descriptions are cut after ten, so equal texts alone would not show that the same
        // rows were collected.
        EXPECT_EQ(zIndeksu.aDuplikaty, zapytaniami.aDuplikaty);
        if (!oczekiwane.empty()) ++grup;
        // Skip and Eof work on the selected table, and the searches may have selected another one;
        // without this the walk could continue in the wrong table.
        q.wybierz();
      }
    }
  }
  // Two empty answers are equal as well, so the comparison could pass without finding anything.
  // Eighteen rows of 2024 under twelve settings give 216 comparisons, of which more than 40 must
  // have duplicates.
  EXPECT_GT(grup, 40) << "the cases find duplicates";
}

// Without arguments uzpelnijZDB() takes year, table and record from the current position, so it
// has to run while the appended row is still current. The number is trimmed on the way.
TEST_P(Duplikaty, UzupelnienieZWiersza) {
  const long long rekord = DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::NUMER_DOK, " FV 9 "},
                                                            {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                                            {kolumny::DZIENNIK::UID, "U9"}});
  SprawdzDuplikat s;
  s.uzpelnijZDB();
  EXPECT_EQ(s.nRok, 2024);
  EXPECT_EQ(s.cTabela, "DZIENNIK");
  EXPECT_EQ(s.nRekord, rekord);
  EXPECT_EQ(s.cNumerDokumentu, "FV 9");
  // The record number was taken over too, so the document does not report its own row.
  EXPECT_TRUE(s.sprawdz().empty());
}

// TEST_P bodies run only when the suite is instantiated; this runs the ones above on both
// backends.
KSIEGI_BOTH_BACKENDS(Duplikaty);

// Fixture for the posting rules, with both automatic switches on. Tests store rules in REGKS and
// ask by document symbol and contractor short name.
class Reguly : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // A skip in the base set-up ends just that function, so it must be checked again here before
    // the company object is used.
    if (IsSkipped()) return;
    firma().ksiegowanieAutomatyczne = true;
    firma().rozrachunkiAutomatyczne = true;
  }
};

// The rule with a condition wins over the one without, although the latter was stored first: HANSA
// gets 202 and KOWAL falls back to 201. The blanks around " Niemcy " do not spoil the comparison.
TEST_P(Reguly, WarunekNaKrajuKontrahenta) {
  DopiszWiersz("REGKS", {{kolumny::REGKS::SYMBOL, "FA"},
                         {kolumny::REGKS::WARUNEK, ""},
                         {kolumny::REGKS::KONTO, 201},
                         {kolumny::REGKS::ROZRACH, 2011},
                         {kolumny::REGKS::OPIS, "Sprzedaż"}});
  DopiszWiersz("REGKS", {{kolumny::REGKS::SYMBOL, "FA"},
                         {kolumny::REGKS::WARUNEK, "KLIENT:KRAJ == \"Niemcy\""},
                         {kolumny::REGKS::KONTO, 202},
                         {kolumny::REGKS::OPIS, "WDT"}});
  DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "HANSA"}, {kolumny::KLIENT::KRAJ, " Niemcy "}});
  DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "KOWAL"}, {kolumny::KLIENT::KRAJ, "Polska"}});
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
  // The switches are independent: without automatic posting the account is 0, while the settlement
  // account is still answered.
  firma().ksiegowanieAutomatyczne = false;
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("FA", "KOWAL"), 0);
  EXPECT_EQ(KsiegowanieAutomatyczne::rozrachunki("FA", "KOWAL"), 2011);
}

// A condition that yields a number counts as not met, and so does one that cannot be evaluated;
// both lead on to the rule without a condition.
TEST_P(Reguly, WarunekBledneIInnegoTypu) {
  DopiszWiersz(
      "REGKS",
      {{kolumny::REGKS::SYMBOL, "KFA"}, {kolumny::REGKS::WARUNEK, ""}, {kolumny::REGKS::KONTO, 300}});
  DopiszWiersz(
      "REGKS",
      {{kolumny::REGKS::SYMBOL, "KFA"}, {kolumny::REGKS::WARUNEK, "1 + 1"}, {kolumny::REGKS::KONTO, 301}});
  DopiszWiersz(
      "REGKS",
      {{kolumny::REGKS::SYMBOL, "KFA"}, {kolumny::REGKS::WARUNEK, "((("}, {kolumny::REGKS::KONTO, 302}});
  // Just one message is scripted, for "(((": "1 + 1" evaluates properly and is passed over
  // silently.
  platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Błąd w trakcie wykonywania warunku ((("}});
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("KFA", "KOWAL"), 300);
}

// A matching rule ends the search even if its account is 0. Zero is not taken as "nothing found",
// so 330 is not reached.
TEST_P(Reguly, PierwszaPasujacaRegulaZKontemZero) {
  DopiszWiersz("REGKS", {{kolumny::REGKS::SYMBOL, "PZ"},
                         {kolumny::REGKS::WARUNEK, ".T."},
                         {kolumny::REGKS::KONTO, 0},
                         {kolumny::REGKS::OPIS, "Bez konta"}});
  DopiszWiersz("REGKS",
               {{kolumny::REGKS::SYMBOL, "PZ"}, {kolumny::REGKS::WARUNEK, ""}, {kolumny::REGKS::KONTO, 330}});
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("PZ", "KOWAL"), 0);
  EXPECT_EQ(KsiegowanieAutomatyczne::opisZdarzenia("PZ", "KOWAL"), "Bez konta");
}

// Regression: a quote in a contractor's value ended the literal and changed the condition, and NIP's
// value was pasted into the NIP_KOD placeholder.
TEST_P(Reguly, WartosciKontrahentaWCudzyslowachIDlugieNazwy) {
  // Pasted between plain quotes, this name would turn the FZ condition below into "x" .OR. .T.
  // .OR. "y" == "x", a different expression from the intended comparison.
  DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "CUDZY"},
                          {kolumny::KLIENT::NAZWA_PEL, "x\" .OR. .T. .OR. \"y"},
                          {kolumny::KLIENT::NIP_KOD, "DE"},
                          {kolumny::KLIENT::NIP, "123456789"}});
  // Holds both kinds of quotes, so enclosing the value in the other kind would not be enough.
  DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "OBA"},
                          {kolumny::KLIENT::NAZWA_PEL, "Firma \"Alfa\" i 'Beta'"}});
  // KLIENT:NIP is also the beginning of KLIENT:NIP_KOD, so the placeholders must be told apart by
  // their full names.
  const std::string warunek = KsiegowanieAutomatyczne::podstawKontrahenta(
      "KLIENT:NIP_KOD == \"DE\" .AND. KLIENT:NIP == \"123456789\"", "CUDZY");
  EXPECT_EQ(warunek.find("KLIENT:"), std::string::npos) << warunek;
  EXPECT_TRUE(platform::EvaluateText(warunek).asLogical()) << warunek;

  DopiszWiersz("REGKS", {{kolumny::REGKS::SYMBOL, "FZ"},
                         {kolumny::REGKS::WARUNEK, "KLIENT:NAZWA_PEL == \"x\""},
                         {kolumny::REGKS::KONTO, 401}});
  DopiszWiersz("REGKS",
               {{kolumny::REGKS::SYMBOL, "FZ"}, {kolumny::REGKS::WARUNEK, ""}, {kolumny::REGKS::KONTO, 400}});
  // The whole name is compared as one value and is not "x", so the rule without a condition
  // decides.
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("FZ", "CUDZY"), 400);
  // The $ operator looks for the left text within the right one; both halves hold only if the
  // quotes in the name survive the substitution.
  DopiszWiersz("REGKS",
               {{kolumny::REGKS::SYMBOL, "FW"},
                {kolumny::REGKS::WARUNEK, "\"Alfa\" $ KLIENT:NAZWA_PEL .AND. \"'Beta'\" $ KLIENT:NAZWA_PEL"},
                {kolumny::REGKS::KONTO, 501}});
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("FW", "OBA"), 501);
}

// The old settings keep account, description and settlement in three sections under the document
// symbol; initClass() gathers them into REGKS rules and removes what it moved.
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
  // The number is read from the front of "2020 konto"; the text after it is ignored.
  EXPECT_EQ(KsiegowanieAutomatyczne::rozrachunki("PZ", ""), 2020);
  // Reads the file again from disk, to see what initClass() saved.
  platform::IniFile ini(katalog() + "Ustawienia.ini");
  ASSERT_TRUE(ini.load());
  EXPECT_FALSE(ini.has("Księgowanie automatyczne", "FA"));
  EXPECT_FALSE(ini.has("Opis zdarzenia gospodarczego", "FA"));
  // KFA had a description but no account of either kind, so it is not moved and its entry stays.
  EXPECT_TRUE(ini.has("Opis zdarzenia gospodarczego", "KFA"));

  const auto zmiana = std::filesystem::last_write_time(katalog() + "Ustawienia.ini");
  KsiegowanieAutomatyczne::initClass();  // nothing left to move: the file is not saved again
  EXPECT_EQ(std::filesystem::last_write_time(katalog() + "Ustawienia.ini"), zmiana);
  // One rule for FA shows both that its account and description were merged into a single row and
  // that the second initClass() added no copy. A failed query leaves zero and fails the check.
  int reguly = 0;
  platform::KontekstZbioru zapytanie;
  if (zapytanie.zapytanie("FROM REGKS WHERE SYMBOL={1}", {"FA"})) {
    while (zapytanie.nastepny()) ++reguly;
    zapytanie.zamknij();
  }
  EXPECT_EQ(reguly, 1);
}

// Runs the rule tests on both backends.
KSIEGI_BOTH_BACKENDS(Reguly);

}  // namespace
}  // namespace podstawy::testy
