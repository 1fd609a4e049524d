// Payments of documents: the automatic payment of a document, removing payments (an exact one, several
// in turn, a larger one lowered, a remainder traced, instalments without limit, corrections, payments in
// another currency), and recomputing the paid amounts of the rows sharing a key, in the document's currency;
// all documents; a row another user holds fails the change at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FirmaRozliczen.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WierszInnejStacji.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWiersz;

using platform::Date;
using platform::Decimal;
using F = FunkcjeRozliczenia;

class Zaplaty : public FirmaRozliczen {
 protected:
  void SetUp() override {
    FirmaRozliczen::SetUp();
    Waluta::resetCache();
  }
  long long wiersz(const std::string& tabela, int brutto, int zaplacono, int rozliczenie = 1) {
    return dokument(tabela, {{kolumny::DZIENNIK::ROZL_TYP, rozliczenie},
                             {kolumny::DZIENNIK::BRUTTO, Decimal(brutto)},
                             {kolumny::DZIENNIK::WARTOSC_Z, Decimal(zaplacono)}});
  }
  std::vector<Decimal> kwoty(int rok = 2024) {
    std::vector<Decimal> wynik;
    platform::KontekstZbioru q;
    q.zapytanie("FROM ZAPLATK WHERE ROK={1} ORDER BY KWOTA", {rok});
    while (q.nastepny()) wynik.push_back(platform::FieldN(kolumny::ZAPLATK::KWOTA));
    return wynik;
  }
  std::vector<Decimal> zaplacone(const std::string& tabela, int rok = 2024) {
    std::vector<Decimal> wynik;
    platform::KontekstZbioru q;
    q.zapytanie("FROM " + tabela + " WHERE ROK={1} ORDER BY ID", {rok});
    while (q.nastepny()) wynik.push_back(platform::FieldN(kolumny::DZIENNIK::WARTOSC_Z));
    return wynik;
  }
  std::vector<std::string> slad(void (*dzialanie)(std::optional<int>)) {
    platform::Diagnostyka::wlaczona = true;
    platform::Diagnostyka::wyczyscWpisy();
    dzialanie(std::nullopt);
    platform::Diagnostyka::wlaczona = false;
    return platform::Diagnostyka::ostatnieWpisy();
  }
};

TEST_P(Zaplaty, AutomaticPaymentOfADocumentPaidWhenEntered) {
  dokument("WPISY", {{kolumny::WPISY::WARTOSC_Z, 0}});
  F::wprowadzZaplateDoDokumentu();
  EXPECT_TRUE(kwoty().empty()) << "nothing paid, no payment";
  dokument("WPISY", {{kolumny::WPISY::WARTOSC_Z, 100},
                     {kolumny::WPISY::WALUTA, "EUR"},
                     {kolumny::WPISY::FORMA_P, "przelew"}});
  F::wprowadzZaplateDoDokumentu();
  {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM ZAPLATK WHERE ROK={1}", {2024}));
    EXPECT_EQ(platform::FieldN(kolumny::ZAPLATK::ROK), 2024);
    EXPECT_EQ(platform::RTrim(platform::FieldC(kolumny::ZAPLATK::NAZWA_SKR)), "ABC");
    EXPECT_EQ(platform::RTrim(platform::FieldC(kolumny::ZAPLATK::NUMER_DOK)), "FV 1");
    EXPECT_EQ(platform::FieldD(kolumny::ZAPLATK::DATA_DOK), kData);
    EXPECT_EQ(platform::FieldD(kolumny::ZAPLATK::DATA), kData) << "dated on the document date";
    EXPECT_EQ(platform::FieldN(kolumny::ZAPLATK::KWOTA), 100);
    EXPECT_EQ(platform::FieldC(kolumny::ZAPLATK::WALUTA), "EUR");
    EXPECT_EQ(platform::RTrim(platform::FieldC(kolumny::ZAPLATK::FORMA_P)), "przelew");
    EXPECT_EQ(platform::FieldN(kolumny::ZAPLATK::KURS), 0);
    EXPECT_TRUE(q.nastepny()) << "the first step keeps the first row";
    EXPECT_FALSE(q.nastepny());
  }
  EXPECT_EQ(platform::Alias(), "WPISY") << "the caller's area is selected again";

  setYear(2023);
  dokument("WPISY", {{kolumny::WPISY::WARTOSC_Z, 30}});
  F::wprowadzZaplateDoDokumentu(2023);
  EXPECT_EQ(kwoty(2023), (std::vector<Decimal>{30})) << "in the year given";
}

TEST_P(Zaplaty, RemovesTheExactPaymentOnTheDocumentDate) {
  zaplata(100, kData);
  zaplata(40);
  wiersz("DZIENNIK", 140, 100);
  F::usunZaplateDoDokumentu();
  EXPECT_EQ(kwoty(), (std::vector<Decimal>{40}));
}

TEST_P(Zaplaty, RemovesOthersOneAPass) {
  zaplata(30);
  zaplata(70);
  wiersz("DZIENNIK", 100, 100);
  F::usunZaplateDoDokumentu();
  EXPECT_TRUE(kwoty().empty());
}

TEST_P(Zaplaty, LowersALargerPaymentAndTracesNothing) {
  zaplata(150);
  wiersz("DZIENNIK", 150, 100);
  EXPECT_TRUE(slad(&F::usunZaplateDoDokumentu).empty());
  EXPECT_EQ(kwoty(), (std::vector<Decimal>{50}));
}

TEST_P(Zaplaty, RemainderIsTracedAndThePaidAmountRecomputed) {
  zaplata(30);
  zaplata(30);
  zaplata(0, kData + 2);  // a payment without an amount is never removed by the passes
  wiersz("DZIENNIK", 100, 100);
  const auto wpisy = slad(&F::usunZaplateDoDokumentu);
  EXPECT_EQ(kwoty(), (std::vector<Decimal>{0}));
  ASSERT_FALSE(wpisy.empty());
  EXPECT_EQ(wpisy.back(), "Nie można usunąć zapłat za dokument pozostało 40");
  EXPECT_EQ(zaplacone("DZIENNIK"), (std::vector<Decimal>{0}));
}

// Removal goes on until the amount is removed, however many instalments paid it.
// A payment another user holds is not taken as removed: the removal fails, and under the caller's
// transaction every payment stays, so that none is counted again beside the payment entered anew.
TEST_P(Zaplaty, HeldPaymentFailsTheRemoval) {
  const struct {
    std::vector<int> zaplaty;  // on the document date, then a day apart
    int trzymana;              // the one another user holds, from 0
  } przypadki[] = {{{100}, 0}, {{60, 40}, 1}};
  for (const auto& p : przypadki) {
    for (size_t i = 0; i < p.zaplaty.size(); ++i) zaplata(p.zaplaty[i], kData + static_cast<int>(i));
    wiersz("DZIENNIK", 100, 100);
    platform::testing::ChildProcess drugi([&p](platform::testing::ChildLink& lacze) {
      platform::OtworzZbior("ZAPLATK");
      platform::GoTop();
      platform::Skip(p.trzymana);
      if (!platform::RecLock()) return 1;
      lacze.ready();
      lacze.waitForParent();
      return 0;
    });
    ASSERT_TRUE(drugi.waitReady());
    {
      platform::Transakcja transakcja;
      EXPECT_THROW(F::usunZaplateDoDokumentu(), platform::DataError) << p.zaplaty.size();
    }
    drugi.release();
    EXPECT_EQ(drugi.wait(), 0);
    EXPECT_EQ(kwoty().size(), p.zaplaty.size());
    platform::KontekstZbioru q;  // the next case starts without payments
    q.zapytanie("FROM ZAPLATK WHERE ROK={1}", {2024});
    while (q.nastepny()) platform::XqlDeleteRecord("ZAPLATK");
  }
}

// A row another user holds fails the change at once, with nothing changed: lowering a payment and
// recomputing a document's paid amount once waited for it without end. The other user lets the row go
// after two seconds, so that a change that waits ends too.
TEST_P(Zaplaty, HeldRowFailsAtOnce) {
  const auto wszystkie = [] {
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Pytanie, "Czy jesteś pewien, że chcesz kontynuować?", true},
         {platform::DialogKind::Niepowodzenie,
          "Aktualizowanie wartości zapłaconych dokumentów zostało przerwane.\r\nNie można zapisać kwoty "
          "zapłaconej dokumentu FV 1: jest w tej chwili edytowany przez innego użytkownika."}});
    dialogi.strict();
    F::aktualizujZaplaconoWszystkichDokumentow();
    dialogi.finish();
    throw platform::DataError("zgłoszone");
  };
  const struct {
    const char* tabela;  // of the row another user holds
    int zaplacono;       // the document's WARTOSC_Z
    std::function<void()> zmiana;
    std::string blad;
  } przypadki[] = {
      {"ZAPLATK", 100, [] { F::usunZaplateDoDokumentu(); },
       "Nie można zmniejszyć zapłaty za dokument FV 1: jest w tej chwili edytowana przez innego użytkownika"},
      {"DZIENNIK", 0, [] { F::aktualizujZaplacono("ABC", "FV 1", kData, 2024); },
       "Nie można zapisać kwoty zapłaconej dokumentu FV 1: jest w tej chwili edytowany przez innego "
       "użytkownika"},
      {"DZIENNIK", 0, wszystkie, "zgłoszone"},
  };
  for (const auto& p : przypadki) {
    zaplata(150);
    wiersz("DZIENNIK", 150, p.zaplacono);
    const std::string tabela = p.tabela;
    platform::testing::WierszInnejStacji drugi([&tabela](platform::KontekstZbioru& obszar) {
      if (!obszar.otworz(tabela)) return false;
      platform::GoTop();
      return platform::RecLock();
    });
    ASSERT_TRUE(drugi.waitReady());
    try {
      platform::Transakcja transakcja;
      p.zmiana();
      ADD_FAILURE() << p.blad << ": waited for the row and changed it";
    } catch (const platform::DataError& blad) {
      EXPECT_EQ(std::string(blad.what()), p.blad);
    }
    drugi.kill();
    EXPECT_EQ(kwoty(), (std::vector<Decimal>{150})) << p.blad;
    EXPECT_EQ(zaplacone("DZIENNIK"), (std::vector<Decimal>{p.zaplacono})) << p.blad;
    for (const char* t : {"ZAPLATK", "DZIENNIK"}) {  // the next case starts anew
      platform::KontekstZbioru q;
      q.zapytanie("FROM " + std::string(t) + " WHERE ROK={1}", {2024});
      while (q.nastepny()) platform::XqlDeleteRecord(t);
    }
  }
}

TEST_P(Zaplaty, ThirtyInstalmentsLeaveNoneBehind) {
  for (int i = 0; i < 30; ++i) zaplata(10, kData + 1 + i);
  wiersz("DZIENNIK", 300, 300);
  EXPECT_TRUE(slad(&F::usunZaplateDoDokumentu).empty());
  EXPECT_TRUE(kwoty().empty());
}

// A payment in another currency than the document's counts as it converts at the document's rate: 430 zł
// is the whole of a 100 EUR document at 4.30, and one worth more is lowered by what the amount is worth
// in its own currency.
TEST_P(Zaplaty, PaymentsInAnotherCurrencyCountAsTheyConvert) {
  const struct {
    std::vector<std::pair<int, std::string>> zaplaty;  // on the document date, then a day apart
    std::vector<Decimal> zostaja;
  } przypadki[] = {
      {{{430, ""}}, {}},
      {{{215, ""}, {50, "EUR"}}, {}},
      {{{645, ""}}, {215}},  // 150 EUR: 50 EUR stay
      {{{30, "EUR"}, {645, ""}}, {344}},
  };
  for (const auto& p : przypadki) {
    for (size_t i = 0; i < p.zaplaty.size(); ++i)
      zaplata(p.zaplaty[i].first, kData + static_cast<int>(i), p.zaplaty[i].second);
    dokument("DZIENNIK", {{kolumny::DZIENNIK::WALUTA, "EUR"},
                          {kolumny::DZIENNIK::KURS, d("4.30")},
                          {kolumny::DZIENNIK::WARTOSC_R, 100},
                          {kolumny::DZIENNIK::WARTOSC_Z, 100}});
    EXPECT_TRUE(slad(&F::usunZaplateDoDokumentu).empty()) << p.zaplaty.size();
    EXPECT_EQ(kwoty(), p.zostaja) << p.zaplaty.front().first;
    for (const char* tabela : {"ZAPLATK", "DZIENNIK"}) {  // the next case starts anew
      platform::KontekstZbioru q;
      q.zapytanie("FROM " + std::string(tabela) + " WHERE ROK={1}", {2024});
      while (q.nastepny()) platform::XqlDeleteRecord(tabela);
    }
  }
}

// A correction's payments are negative: removed by magnitude, never turned positive.
TEST_P(Zaplaty, CorrectionsPaymentsAreRemovedByMagnitude) {
  zaplata(-30);
  zaplata(-120);
  wiersz("DZIENNIK", -100, -100);
  F::usunZaplateDoDokumentu();
  EXPECT_EQ(kwoty(), (std::vector<Decimal>{-50}));
}

TEST_P(Zaplaty, OverpaymentGoesToTheFirstPostedRow) {
  zaplata(120);
  wiersz("DZIENNIK", 100, 0);
  wiersz("DZIENNIK", 100, 0, 0);  // not settled: never written
  F::aktualizujZaplacono("ABC", "FV 1", kData, 2024);
  EXPECT_EQ(zaplacone("DZIENNIK"), (std::vector<Decimal>{120, 0}));
}

TEST_P(Zaplaty, PaymentsAreSharedAmongTheRows) {
  zaplata(150);
  wiersz("DZIENNIK", 100, 0);
  wiersz("DZIENNIK", 100, 0);
  wiersz("WPISY", 100, 30);
  F::aktualizujZaplacono("ABC", "FV 1", kData, 2024);
  EXPECT_EQ(zaplacone("DZIENNIK"), (std::vector<Decimal>{100, 50}));
  EXPECT_EQ(zaplacone("WPISY"), (std::vector<Decimal>{0}));
}

// A correction's rows take at most their value by magnitude, as a positive document's do.
TEST_P(Zaplaty, CorrectionsPaymentsAreSharedByMagnitude) {
  zaplata(-150);
  wiersz("DZIENNIK", -100, 0);
  wiersz("DZIENNIK", -100, 0);
  F::aktualizujZaplacono("ABC", "FV 1", kData, 2024);
  EXPECT_EQ(zaplacone("DZIENNIK"), (std::vector<Decimal>{-100, -50}));
}

// WARTOSC_Z stays in the document's currency: payments in other currencies are converted into it, and
// a row takes at most its value in that currency.
TEST_P(Zaplaty, PaidAmountStaysInTheDocumentsCurrency) {
  dokument("DZIENNIK", {{kolumny::DZIENNIK::WALUTA, "EUR"},
                        {kolumny::DZIENNIK::KURS, d("4.00")},
                        {kolumny::DZIENNIK::WARTOSC_R, 100},
                        {kolumny::DZIENNIK::WARTOSC_Z, 0}});
  dokument("DZIENNIK", {{kolumny::DZIENNIK::WALUTA, "EUR"},
                        {kolumny::DZIENNIK::KURS, d("4.00")},
                        {kolumny::DZIENNIK::WARTOSC_R, 50},
                        {kolumny::DZIENNIK::WARTOSC_Z, 0}});
  zaplata(200);                              // 200 zł: 50 EUR at the document's rate
  zaplata(60, kData + 1, "EUR");             // 60 EUR
  zaplata(20, kData + 2, "USD", d("4.00"));  // 20 USD at 4.00: 80 zł, 20 EUR
  F::aktualizujZaplacono("ABC", "FV 1", kData, 2024);
  EXPECT_EQ(zaplacone("DZIENNIK"), (std::vector<Decimal>{100, 30}));
  zaplata(46, kData + 3, "EUR");
  F::aktualizujZaplacono("ABC", "FV 1", kData, 2024);
  EXPECT_EQ(zaplacone("DZIENNIK"), (std::vector<Decimal>{126, 50}))
      << "the overpayment in euro to the first row";
}

TEST_P(Zaplaty, EveryDocumentOfEveryYearAfterTheQuestion) {
  setYear(2023);
  dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, 100}, {kolumny::DZIENNIK::WARTOSC_Z, 0}});
  DopiszWiersz("ZAPLATK", {{kolumny::ZAPLATK::NAZWA_SKR, "ABC"},
                           {kolumny::ZAPLATK::NUMER_DOK, "FV 1"},
                           {kolumny::ZAPLATK::DATA_DOK, kData},
                           {kolumny::ZAPLATK::DATA, kData},
                           {kolumny::ZAPLATK::KWOTA, 70}});
  setYear(2024);
  dokument("WPISY",
           {{kolumny::WPISY::BRUTTO, 100}, {kolumny::WPISY::WARTOSC_Z, 100}});  // no payment: recomputed to 0
  dokument("WPISY", {{kolumny::WPISY::NUMER_DOK, "   "},
                     {kolumny::WPISY::BRUTTO, 100},
                     {kolumny::WPISY::WARTOSC_Z, 100}});  // no number: left
  platform::ZamknijZbior();
  {
    platform::ScriptedDialogs nie(
        {{platform::DialogKind::Pytanie, "Zalecamy wykonanie kopii bezpieczeństwa.", false}});
    F::aktualizujZaplaconoWszystkichDokumentow();
  }
  EXPECT_EQ(zaplacone("WPISY"), (std::vector<Decimal>{100, 100})) << "no: nothing changes";
  // The wait windows shown meanwhile.
  struct Czekanie : platform::FrontEnd {
    std::vector<std::string> opisy;
    void windowOpened(platform::Window& okno) override {
      if (auto* o = dynamic_cast<platform::OknoOczekiwania*>(&okno)) opisy.push_back(o->opis());
      FrontEnd::windowOpened(okno);
    }
  };
  auto czekanie = std::make_shared<Czekanie>();
  {
    platform::FrontEndScope zakres(czekanie);
    platform::ScriptedDialogs tak(
        {{platform::DialogKind::Pytanie, "Czy jesteś pewien, że chcesz kontynuować?", true},
         {platform::DialogKind::Powiadomienie,
          "Zakończono aktualizowanie wartości zapłaconych w dokumentach na podstawie zapłat"}});
    F::aktualizujZaplaconoWszystkichDokumentow();
  }
  EXPECT_EQ(czekanie->opisy,
            (std::vector<std::string>{"Trwa aktualizowanie wartości zapłaconych dokumentów..."}));
  EXPECT_EQ(zaplacone("WPISY"), (std::vector<Decimal>{0, 100}));
  EXPECT_EQ(zaplacone("DZIENNIK", 2023), (std::vector<Decimal>{70}));
  EXPECT_EQ(platform::host().KatalogDanych, root() + "2024/") << "the data folder is put back";
}

KSIEGI_BOTH_BACKENDS(Zaplaty);

}  // namespace
}  // namespace podstawy::testy
