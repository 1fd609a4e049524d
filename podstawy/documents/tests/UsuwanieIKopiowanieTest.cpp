// Deleting a document with its payments, attachments, internal proof and cash documents, under the
// network section and in one piece; deleting by UID in the document's own year; copying and moving.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/NumerDowoduWewnetrznego.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DW.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KASA.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Expression.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/SekcjaSieciowa.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/Kursy.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWiersz;
using platform::testing::DopiszWierszBiezacy;
using platform::testing::FirmaTestowa;
using platform::testing::kTeraz;

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::Value;
using F = FunkcjeKsiegowe;

int ileWierszy(const std::string& zapytanie, const platform::Params& parametry) {
  int ile = 0;
  platform::KontekstZbioru kontekst;
  if (kontekst.zapytanie(zapytanie, parametry)) {
    while (kontekst.nastepny()) ++ile;
  }
  return ile;
}

// "DW 12/03/2024" -> {2024, 3, 12}: the internal-proof numbering's parser, as a stand-in.
std::optional<std::array<int, 3>> parsujNumerDowodu(const std::string& tekst) {
  for (std::string_view prefiks : {"DW ", "Dowód wewnętrzny nr "}) {
    if (tekst.rfind(prefiks, 0) == 0) {
      const auto czesci = platform::Split(platform::AllTrim(tekst.substr(prefiks.size())), "/");
      if (czesci.size() != 3) return std::nullopt;
      return std::array<int, 3>{std::stoi(czesci[2]), std::stoi(czesci[1]), std::stoi(czesci[0])};
    }
  }
  return std::nullopt;
}

// Another process of the same company holding the network section until the test ends.
std::unique_ptr<platform::testing::ChildProcess> wSekcjiWDrugimProcesie() {
  auto drugi = std::make_unique<platform::testing::ChildProcess>([](platform::testing::ChildLink& lacze) {
    if (!platform::SekcjaSieciowa::wejdz("Księgowanie dokumentów", false)) return 1;
    lacze.ready();
    lacze.waitForParent();
    return 0;
  });
  EXPECT_TRUE(drugi->waitReady());
  return drugi;
}

class Usuwanie : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::SekcjaSieciowa::ustawCzasOczekiwania(std::chrono::milliseconds(100));
    F::wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych();
  }

  // A posted document of the year with a payment of its paid amount and a second one of 40.
  long long dokument(const std::string& numer, int rok = 2024, const std::string& uid = "UIDDOK0001") {
    DopiszWiersz("ZAPLATK",
                 {{kolumny::ZAPLATK::NAZWA_SKR, "ABC"},
                  {kolumny::ZAPLATK::NUMER_DOK, numer},
                  {kolumny::ZAPLATK::DATA_DOK, Date::fromYmd(rok, 3, 1)},
                  {kolumny::ZAPLATK::DATA, Date::fromYmd(rok, 3, 1)},
                  {kolumny::ZAPLATK::KWOTA, Decimal(100)}},
                 rok);
    DopiszWiersz("ZAPLATK",
                 {{kolumny::ZAPLATK::NAZWA_SKR, "ABC"},
                  {kolumny::ZAPLATK::NUMER_DOK, numer},
                  {kolumny::ZAPLATK::DATA_DOK, Date::fromYmd(rok, 3, 1)},
                  {kolumny::ZAPLATK::DATA, Date::fromYmd(rok, 3, 9)},
                  {kolumny::ZAPLATK::KWOTA, Decimal(40)}},
                 rok);
    return DopiszWierszBiezacy("DZIENNIK",
                               {{kolumny::DZIENNIK::UID, uid},
                                {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                {kolumny::DZIENNIK::NUMER_DOK, numer},
                                {kolumny::DZIENNIK::DATA, Date::fromYmd(rok, 3, 1)},
                                {kolumny::DZIENNIK::ROZL_TYP, 1},
                                {kolumny::DZIENNIK::BRUTTO, Decimal(140)},
                                {kolumny::DZIENNIK::WARTOSC_Z, Decimal(100)}},
                               rok);
  }
  int zaplaty(const std::string& numer, int rok = 2024) {
    return ileWierszy("FROM ZAPLATK WHERE ROK={1} AND NUMER_DOK={2}", {rok, numer});
  }
  int dokumenty(const std::string& numer, int rok = 2024) {
    return ileWierszy("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {rok, numer});
  }

  int zalaczniki_ = 0;
  bool zalacznikiZawioda_ = false;
  platform::ClassRegistrar edycja_{platform::ClassDef(ksiegi::ports::EdycjaWpisu::klasa)
                                       .classMethod(ksiegi::ports::EdycjaWpisu::usunZalaczniki, [this] {
                                         if (zalacznikiZawioda_) throw std::runtime_error("dysk pełny");
                                         ++zalaczniki_;
                                       })};
  platform::ClassRegistrar numer_{
      platform::ClassDef(ksiegi::ports::NumerDowoduWewnetrznego::klasa)
          .classMethod(ksiegi::ports::NumerDowoduWewnetrznego::parsuj, &parsujNumerDowodu)};
};

TEST_P(Usuwanie, UsuwaZaplatyZalacznikiIDokument) {
  dokument("FV 1");
  DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                   {kolumny::DZIENNIK::NUMER_DOK, "FV 1"},
                                   {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)},
                                   {kolumny::DZIENNIK::ROZL_TYP, 1},
                                   {kolumny::DZIENNIK::BRUTTO, Decimal(140)}});
  platform::KontekstZbioru zapytanie2;
  ASSERT_TRUE(zapytanie2.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "UIDDOK0001"}));
  F::zmianaWDokumentachKsiegowych();
  const std::string przed = F::dataOstatniejModyfikacji();
  platform::Clock::set(
      [] { return std::chrono::system_clock::time_point(std::chrono::seconds(kTeraz + 3600)); });
  EXPECT_TRUE(F::usunDokumentKsiegowy("DZIENNIK"));
  zapytanie2.zamknij();
  EXPECT_EQ(zalaczniki_, 1);
  EXPECT_EQ(dokumenty("FV 1"), 1);
  EXPECT_EQ(zaplaty("FV 1"), 1);  // the payment of its paid amount on its date
  // The twin sharing the key now carries the payment that is left.
  platform::KontekstZbioru zapytanie3;
  ASSERT_TRUE(zapytanie3.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, "FV 1"}));
  EXPECT_EQ(platform::FieldN(kolumny::DZIENNIK::WARTOSC_Z), Decimal(40));
  zapytanie3.zamknij();
  EXPECT_NE(F::dataOstatniejModyfikacji(), przed);
}

TEST_P(Usuwanie, NieudanyKrokNieUsuwaNiczego) {
  dokument("FV 2");
  zalacznikiZawioda_ = true;
  platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Nie udało się usunąć dokumentu FV 2"}});
  platform::KontekstZbioru zapytanie4;
  ASSERT_TRUE(zapytanie4.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "UIDDOK0001"}));
  EXPECT_FALSE(F::usunDokumentKsiegowy("DZIENNIK"));
  zapytanie4.zamknij();
  EXPECT_EQ(dokumenty("FV 2"), 1);
  EXPECT_EQ(zaplaty("FV 2"), 2);
}

TEST_P(Usuwanie, DrugiProcesWSekcjiOdmawia) {
  dokument("FV 3");
  auto drugi = wSekcjiWDrugimProcesie();
  platform::ScriptedDialogs dialogi;
  platform::KontekstZbioru zapytanie5;
  ASSERT_TRUE(zapytanie5.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "UIDDOK0001"}));
  EXPECT_FALSE(F::usunDokumentKsiegowy("DZIENNIK"));
  zapytanie5.zamknij();
  EXPECT_EQ(zalaczniki_, 0);
  EXPECT_EQ(dokumenty("FV 3"), 1);
  EXPECT_EQ(zaplaty("FV 3"), 2);
}

// The row as read is 140.00; another station corrects it to 150.00 while the delete question is open:
// the delete is refused and the correction, the payments and the attachments stay.
TEST_P(Usuwanie, WierszZmienionyPoOdczytaniuZostaje) {
  const long long rekord = dokument("FV 4");
  platform::KontekstZbioru odczytany;
  ASSERT_TRUE(odczytany.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "UIDDOK0001"}));
  {
    platform::KontekstZbioru inny;
    ASSERT_TRUE(inny.otworz("DZIENNIK"));
    ASSERT_TRUE(platform::XqlDbGoto(rekord));
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(kolumny::DZIENNIK::BRUTTO, Decimal(150));
    platform::RecUnlock();
  }
  odczytany.wybierz();
  {
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "w międzyczasie inny użytkownik zmienił dane tego dokumentu"}});
    dialogi.strict();
    EXPECT_FALSE(F::usunDokumentKsiegowy("DZIENNIK"));
  }
  odczytany.zamknij();
  EXPECT_EQ(zalaczniki_, 0);
  EXPECT_EQ(zaplaty("FV 4"), 2);
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, "FV 4"}));
  EXPECT_EQ(platform::FieldN(kolumny::DZIENNIK::BRUTTO), Decimal(150));
}

TEST_P(Usuwanie, DowodWewnetrznyIDokumentyKasowe) {
  dokument("DW 12/03/2024");
  DopiszWiersz("DW", {{kolumny::DW::MIESIAC, 3}, {kolumny::DW::NUMER, 12}, {kolumny::DW::STAN, 1}});
  for (int i = 0; i < 2; ++i) {
    DopiszWiersz("KASA", {{kolumny::KASA::NAZWA_SKR, "ABC"},
                          {kolumny::KASA::NUMER_DOK, "DW 12/03/2024"},
                          {kolumny::KASA::DATA_DOK, Date::fromYmd(2024, 3, 1)}});
  }
  platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, "powiązanego dowodu wewnętrznego", true},
                                     {DialogKind::Pytanie, "powiązany dokument kasowy", true},
                                     {DialogKind::Pytanie, "powiązany dokument kasowy", true}});
  platform::KontekstZbioru zapytanie6;
  ASSERT_TRUE(zapytanie6.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "UIDDOK0001"}));
  EXPECT_TRUE(F::usunDokumentKsiegowy("DZIENNIK", false));
  zapytanie6.zamknij();
  dialogi.finish();
  EXPECT_EQ(ileWierszy("FROM DW WHERE ROK={1} AND STAN={2}", {2024, 0}), 1);
  EXPECT_EQ(ileWierszy("FROM KASA WHERE ROK={1}", {2024}), 0);
}

TEST_P(Usuwanie, OdmowaPierwszegoKasowegoZostawiaOba) {
  dokument("KP 5");
  for (int i = 0; i < 2; ++i) {
    DopiszWiersz("KASA", {{kolumny::KASA::NAZWA_SKR, "ABC"},
                          {kolumny::KASA::NUMER_DOK, "KP 5"},
                          {kolumny::KASA::DATA_DOK, Date::fromYmd(2024, 3, 1)}});
  }
  platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, "powiązany dokument kasowy", false}});
  platform::KontekstZbioru zapytanie7;
  ASSERT_TRUE(zapytanie7.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "UIDDOK0001"}));
  EXPECT_TRUE(F::usunDokumentKsiegowy("DZIENNIK", false));
  zapytanie7.zamknij();
  EXPECT_EQ(ileWierszy("FROM KASA WHERE ROK={1}", {2024}), 2);
}

// Regression: a refused lock left the proof posted without a word, and a cash row that could not be
// removed was found and offered again without end.
TEST_P(Usuwanie, ZablokowaneDowodIKasaSaZgloszone) {
  dokument("DW 12/03/2024");
  DopiszWiersz("DW", {{kolumny::DW::MIESIAC, 3}, {kolumny::DW::NUMER, 12}, {kolumny::DW::STAN, 1}});
  DopiszWiersz("KASA", {{kolumny::KASA::NAZWA_SKR, "ABC"},
                        {kolumny::KASA::NUMER_DOK, "DW 12/03/2024"},
                        {kolumny::KASA::DATA_DOK, Date::fromYmd(2024, 3, 1)}});
  platform::testing::ChildProcess drugi([](platform::testing::ChildLink& lacze) {
    for (const char* tabela : {"DW", "KASA"}) {
      platform::OtworzZbior(tabela);
      platform::GoTop();
      if (!platform::RecLock()) return 1;
    }
    lacze.ready();
    lacze.waitForParent();
    return 0;
  });
  ASSERT_TRUE(drugi.waitReady());
  platform::ScriptedDialogs dialogi(
      {{DialogKind::Pytanie, "powiązanego dowodu wewnętrznego", true},
       {DialogKind::Niepowodzenie, "Nie można zmienić stanu zaksięgowania dowodu wewnętrznego"},
       {DialogKind::Pytanie, "powiązany dokument kasowy", true},
       {DialogKind::Niepowodzenie, "Nie można usunąć powiązanego dokumentu kasowego"}});
  platform::KontekstZbioru zapytanie8;
  ASSERT_TRUE(zapytanie8.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "UIDDOK0001"}));
  EXPECT_TRUE(F::usunDokumentKsiegowy("DZIENNIK", false));
  zapytanie8.zamknij();
  dialogi.finish();
  EXPECT_EQ(ileWierszy("FROM DW WHERE ROK={1} AND STAN={2}", {2024, 1}), 1);
}

// Regression: a document of another year deleted by its UID had its payments and cash documents looked
// for in the accounting year, and the caller's block ran even when nothing was deleted.
TEST_P(Usuwanie, WgUIDWRokuDokumentu) {
  dokument("FV 2023", 2023, "UID2023AAA");
  DopiszWiersz("KASA",
               {{kolumny::KASA::NAZWA_SKR, "ABC"},
                {kolumny::KASA::NUMER_DOK, "FV 2023"},
                {kolumny::KASA::DATA_DOK, Date::fromYmd(2023, 3, 1)}},
               2023);
  int wywolania = 0;
  {
    platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć", false}});
    F::usunDokumentKsiegowyWgUID("DZIENNIK", 2023, "UID2023AAA", [&] { ++wywolania; });
  }
  EXPECT_EQ(wywolania, 0);
  {
    auto drugi = wSekcjiWDrugimProcesie();
    platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć", true}});
    F::usunDokumentKsiegowyWgUID("DZIENNIK", 2023, "UID2023AAA", [&] { ++wywolania; });
  }
  EXPECT_EQ(wywolania, 0);
  EXPECT_EQ(dokumenty("FV 2023", 2023), 1);
  {
    platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć", true},
                                       {DialogKind::Pytanie, "powiązany dokument kasowy", true}});
    F::usunDokumentKsiegowyWgUID("DZIENNIK", 2023, "UID2023AAA", [&] { ++wywolania; });
  }
  EXPECT_EQ(wywolania, 1);
  EXPECT_EQ(dokumenty("FV 2023", 2023), 0);
  EXPECT_EQ(zaplaty("FV 2023", 2023), 1);
  EXPECT_EQ(ileWierszy("FROM KASA WHERE ROK={1}", {2023}), 0);
  {
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Nie odnaleziono dokumentu do usunięcia."}});
    F::usunDokumentKsiegowyWgUID("DZIENNIK", 2023, "UID2023AAA", [&] { ++wywolania; });
  }
  EXPECT_EQ(wywolania, 1);
}

// Regression: a storno keeps its document's UID and the lookup took whichever row came first, so with
// the storno stored first the delete by UID asked about and deleted the storno, leaving the invoice.
TEST_P(Usuwanie, WgUIDUsuwaDokumentNieJegoStorno) {
  struct Przypadek {
    bool stornoPierwsze;
    std::string numer, uid;
  };
  for (const Przypadek& p : {Przypadek{true, "FV 1", "UIDSTORNO1"}, Przypadek{false, "FV 2", "UIDSTORNO2"}}) {
    SCOPED_TRACE(p.numer);
    const auto storno = [&p] {
      DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::UID, p.uid},
                                {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                {kolumny::DZIENNIK::NUMER_DOK, p.numer},
                                {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)},
                                {kolumny::DZIENNIK::STORNO, true},
                                {kolumny::DZIENNIK::BRUTTO, Decimal(-140)}});
    };
    if (p.stornoPierwsze) storno();
    dokument(p.numer, 2024, p.uid);
    if (!p.stornoPierwsze) storno();
    platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć", true}});
    F::usunDokumentKsiegowyWgUID("DZIENNIK", 2024, p.uid, {});
    dialogi.finish();
    const std::string zapytanie = "FROM DZIENNIK WHERE ROK={1} AND UID={2} AND STORNO={3}";
    EXPECT_EQ(ileWierszy(zapytanie, {2024, p.uid, false}), 0) << "the invoice is deleted";
    EXPECT_EQ(ileWierszy(zapytanie, {2024, p.uid, true}), 1) << "the storno stays";
  }
}

// Regression: a document of a closed period, or of a month of suspended business, was deleted by its UID
// without the confirmation the lists of documents ask for first.
TEST_P(Usuwanie, WgUIDWOkresieZamknietymLubZawieszonymPotwierdzone) {
  struct Przypadek {
    std::string numer, uid;
    bool zamkniety, zawieszony;
    std::string pytanie;  // empty: none asked before the deletion's own
  };
  const Przypadek przypadki[] = {
      {"FV ZAMK", "UIDZAMK001", true, false, "Dokument dotyczy okresu zamkniętego"},
      {"FV ZAWIES", "UIDZAWIES1", false, true, "Dokument dotyczy okresu zawieszonego"},
      {"FV OTWARTY", "UIDOTWART1", false, false, ""},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.numer);
    DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::UID, p.uid},
                              {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                              {kolumny::DZIENNIK::NUMER_DOK, p.numer},
                              {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)},
                              {kolumny::DZIENNIK::MIES_KS, 3},
                              {kolumny::DZIENNIK::DZIEN, 1}});
    ustawienia().ustaw(platform::ustawienia::ZAMK_DATA, p.zamkniety ? Date::fromYmd(2024, 3, 31) : Date());
    firma().zawieszona[2] = p.zawieszony;  // March
    int usuniete = 0;
    if (!p.pytanie.empty()) {
      platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, p.pytanie, false}});
      dialogi.strict();
      F::usunDokumentKsiegowyWgUID("DZIENNIK", 2024, p.uid, [&] { ++usuniete; });
      dialogi.finish();
      EXPECT_EQ(dokumenty(p.numer), 1);
      EXPECT_EQ(usuniete, 0);
    }
    std::vector<platform::ScriptedDialogs::Step> kroki;
    if (!p.pytanie.empty()) kroki.push_back({DialogKind::Pytanie, p.pytanie, true});
    kroki.push_back({DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć", true});
    platform::ScriptedDialogs dialogi(kroki);
    dialogi.strict();
    F::usunDokumentKsiegowyWgUID("DZIENNIK", 2024, p.uid, [&] { ++usuniete; });
    dialogi.finish();
    EXPECT_EQ(dokumenty(p.numer), 0);
    EXPECT_EQ(usuniete, 1);
  }
}

// Regression: an empty UID found a document kept without one, and a script's delete or edit by UID
// offered it (the question names it, as if asked for).
TEST_P(Usuwanie, PustyUIDNieWskazujeDokumentu) {
  dokument("FV BEZ UID", 2024, "");
  for (const std::string uid : {"", "   "}) {
    {
      platform::ScriptedDialogs dialogi(
          {{DialogKind::Niepowodzenie, "Nie odnaleziono dokumentu do usunięcia."}});
      dialogi.strict();
      F::usunDokumentKsiegowyWgUID("DZIENNIK", 2024, uid, [] { FAIL() << "reported as deleted"; });
      dialogi.finish();
    }
    {
      platform::ScriptedDialogs dialogi(
          {{DialogKind::Niepowodzenie, "Nie odnaleziono dokumentu do edycji."}});
      dialogi.strict();
      F::edytujDokumentKsiegowyWgUID("DZIENNIK", 2024, uid, [] { FAIL() << "opened"; });
      dialogi.finish();
    }
  }
  EXPECT_EQ(dokumenty("FV BEZ UID"), 1);
}

TEST_P(Usuwanie, PytaniaWieluDokumentowZapamietane) {
  for (int i = 1; i <= 2; ++i) {
    const std::string numer = "KW " + std::to_string(i);
    DopiszWiersz("KASA", {{kolumny::KASA::NAZWA_SKR, "ABC"},
                          {kolumny::KASA::NUMER_DOK, numer},
                          {kolumny::KASA::DATA_DOK, Date::fromYmd(2024, 3, 1)}});
    DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::UID, "UIDKW0000" + std::to_string(i)},
                                     {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                     {kolumny::DZIENNIK::NUMER_DOK, numer},
                                     {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)}});
  }
  platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, "powiązany dokument kasowy", true, true}});
  for (int i = 1; i <= 2; ++i) {
    platform::KontekstZbioru zapytanie;
    ASSERT_TRUE(zapytanie.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}",
                                    {2024, "UIDKW0000" + std::to_string(i)}));
    EXPECT_TRUE(F::usunDokumentKsiegowy("DZIENNIK", false, true));
    zapytanie.zamknij();
  }
  dialogi.finish();
  EXPECT_EQ(dialogi.asked().size(), 1u);
  EXPECT_EQ(ileWierszy("FROM KASA WHERE ROK={1}", {2024}), 0);
}

TEST_P(Usuwanie, StornoIPustyNumerBezPytan) {
  DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::UID, "UIDSTORNO1"},
                                   {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                   {kolumny::DZIENNIK::NUMER_DOK, "KP 9"},
                                   {kolumny::DZIENNIK::STORNO, true},
                                   {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)}});
  DopiszWiersz("KASA", {{kolumny::KASA::NAZWA_SKR, "ABC"},
                        {kolumny::KASA::NUMER_DOK, "KP 9"},
                        {kolumny::KASA::DATA_DOK, Date::fromYmd(2024, 3, 1)}});
  DopiszWierszBiezacy("DZIENNIK",
                      {{kolumny::DZIENNIK::UID, "UIDPUSTY01"}, {kolumny::DZIENNIK::NAZWA_SKR, "ABC"}});
  platform::ScriptedDialogs dialogi;
  dialogi.strict();
  for (const char* uid : {"UIDSTORNO1", "UIDPUSTY01"}) {
    platform::KontekstZbioru zapytanie9;
    ASSERT_TRUE(zapytanie9.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, uid}));
    EXPECT_TRUE(F::usunDokumentKsiegowy("DZIENNIK"));
    zapytanie9.zamknij();
  }
  EXPECT_EQ(zalaczniki_, 2);
  EXPECT_EQ(ileWierszy("FROM KASA WHERE ROK={1}", {2024}), 1);
}

KSIEGI_BOTH_BACKENDS(Usuwanie);

class Kopiowanie : public FirmaTestowa {};

TEST_P(Kopiowanie, KopiaZNotatkamiIWszystkimiKolumnami) {
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::UID, "UIDKOPIA01"},
                                {kolumny::WPISY::NUMER_DOK, "FV 10"},
                                {kolumny::WPISY::BRUTTO, Decimal(123)},
                                {kolumny::WPISY::UWAGI, "uwagi"},
                                {kolumny::WPISY::NOTATKI, "notatki dokumentu"},
                                {kolumny::WPISY::OPIS_KDBR, "prace B+R"}});
  EXPECT_TRUE(F::copyRecord("WPISY", "DZIENNIK"));
  EXPECT_EQ(platform::Alias(), "WPISY");
  platform::KontekstZbioru zapytanie10;
  ASSERT_TRUE(zapytanie10.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "UIDKOPIA01"}));
  EXPECT_EQ(F::NOTATKI(std::nullopt, "DZIENNIK"), "notatki dokumentu");
  EXPECT_EQ(F::OPIS_KDBR(std::nullopt, "DZIENNIK"), "prace B+R");
  EXPECT_EQ(platform::FieldN(kolumny::DZIENNIK::BRUTTO), Decimal(123));
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::UWAGI)), "uwagi");
  zapytanie10.zamknij();

  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::UID, "UIDKOPIA02"}});
  EXPECT_TRUE(F::copyRecord("WPISY", "DZIENNIK", false));
  EXPECT_EQ(platform::Alias(), "DZIENNIK");
  EXPECT_EQ(platform::FieldC(kolumny::DZIENNIK::UID), "UIDKOPIA02");
  EXPECT_EQ(F::NOTATKI(std::nullopt, "DZIENNIK"), "");
  platform::RecUnlock();
  platform::ZamknijZbior();
}

TEST_P(Kopiowanie, PrzeniesienieZDziennikaDoWpisow) {
  DopiszWierszBiezacy("DZIENNIK",
                      {{kolumny::DZIENNIK::UID, "UIDPRZEN01"}, {kolumny::DZIENNIK::NOTATKI, "n"}});
  const int obszar = platform::Wybrany();
  EXPECT_TRUE(F::moveRecord("DZIENNIK", "WPISY"));
  EXPECT_EQ(platform::Wybrany(), obszar);
  EXPECT_EQ(ileWierszy("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "UIDPRZEN01"}), 0);
  platform::KontekstZbioru zapytanie11;
  ASSERT_TRUE(zapytanie11.zapytanie("FROM WPISY WHERE ROK={1} AND UID={2}", {2024, "UIDPRZEN01"}));
  EXPECT_EQ(F::NOTATKI(std::nullopt, "WPISY"), "n");
  zapytanie11.zamknij();
}

// Regression: the source row was deleted even when the copy could not be made.
TEST_P(Kopiowanie, NieudanaKopiaNieUsuwaZrodla) {
  DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::UID, "UIDPRZEN02"}});
  EXPECT_FALSE(F::moveRecord("DZIENNIK", "TABELA_KTOREJ_NIE_MA"));
  EXPECT_EQ(ileWierszy("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "UIDPRZEN02"}), 1);
  // Another user can still edit or un-post the row that stayed.
  platform::testing::ChildProcess drugi([](platform::testing::ChildLink&) {
    platform::KontekstZbioru q;
    q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "UIDPRZEN02"});
    return q.otwarty() && platform::RecLock() ? 0 : 1;
  });
  EXPECT_EQ(drugi.wait(), 0);
}

TEST_P(Kopiowanie, UwagiZKursemIWspolnikiem) {
  const Date tabela = Date::fromYmd(2024, 1, 5);
  const std::string kurs = Kursy::zastosowanoKurs(Decimal::parse("4.3"), "EUR", "004/A/NBP/2024", tabela);
  DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::UWAGI, "  Uwagi  "},
                                   {kolumny::DZIENNIK::WALUTA, "EUR"},
                                   {kolumny::DZIENNIK::KURS, Decimal::parse("4.3")},
                                   {kolumny::DZIENNIK::TABELA, "004/A/NBP/2024"},
                                   {kolumny::DZIENNIK::TABELA_D, tabela}});
  const std::string uwagi = F::UWAGI();
  EXPECT_EQ(uwagi, "Uwagi " + kurs);
  EXPECT_EQ(F::UWAGI(uwagi), uwagi);  // the text is added once
  ustawienia().ustaw(platform::ustawienia::PKPIR_UKW, true);
  EXPECT_EQ(platform::AllTrim(F::UWAGI()), "Uwagi");
  ustawienia().ustaw(platform::ustawienia::PKPIR_UKW, false);

  DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::WALUTA, "EUR"},
                                   {kolumny::DZIENNIK::KURS, Decimal::parse("4.3")},
                                   {kolumny::DZIENNIK::TABELA, "004/A/NBP/2024"},
                                   {kolumny::DZIENNIK::TABELA_D, tabela}});
  EXPECT_EQ(F::UWAGI(), kurs);
  DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::UWAGI, "Krajowy"},
                                   {kolumny::DZIENNIK::WALUTA, "PLN"},
                                   {kolumny::DZIENNIK::KURS, Decimal(1)}});
  EXPECT_EQ(platform::AllTrim(F::UWAGI()), "Krajowy");

  firma().aWspolnik = {{"80010112345", "Nowak", "Jan"},
                       {"90020254321", " Kowalska ", "Anna"},
                       {"90020254321", "Inna", "Osoba"}};
  DopiszWierszBiezacy("DZIENNIK",
                      {{kolumny::DZIENNIK::UWAGI, "Najem"}, {kolumny::DZIENNIK::PESEL, "90020254321"}});
  EXPECT_EQ(F::UWAGI(), "Najem Kowalska Anna");
}

TEST_P(Kopiowanie, NotatkiZapisIOdczyt) {
  DopiszWierszBiezacy("WPISY", {});
  platform::RecLock();
  EXPECT_EQ(F::NOTATKI(std::string("nowe notatki"), "WPISY"), "nowe notatki");
  platform::RecUnlock();
  EXPECT_EQ(F::NOTATKI(std::nullopt, "WPISY"), "nowe notatki");
  EXPECT_EQ(platform::EvaluateText("FunkcjeKsiegowe():NOTATKI(,'WPISY')"), Value("nowe notatki"));
}

KSIEGI_BOTH_BACKENDS(Kopiowanie);

}  // namespace
}  // namespace podstawy::testy
