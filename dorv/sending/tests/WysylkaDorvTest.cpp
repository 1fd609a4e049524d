// One document sent to the stand-in of the e-invoice system, on both backends: the whole path to its
// number and kept receipt, the header written at each step, the system's bad answers, the waiting with
// its questions, and the sender killed at each step and run again: one invoice at the system, the
// document registered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "dorv/client/Dorv.h"
#include "dorv/client/KsefLibrary.h"
#include "dorv/client/Srodowisko.h"
#include "dorv/schemas/UstawieniaFaktur.h"
#include "dorv/schemas/tests/FakturaTestowa.h"
#include "dorv/schemas/tests/OpcjeWpisuZastepcze.h"
#include "dorv/sending/DorvQr.h"
#include "dorv/sending/FiltrListyDorv.h"
#include "dorv/sending/NaglowekDorv.h"
#include "dorv/sending/PodgladDorv.h"
#include "dorv/sending/WysylanieFakturDoDorv.h"
#include "dorv/sending/WysylkaDorv.h"
#include "dorv/sending/WysylkaZaznaczonych.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/USTAW.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/KartotekaTowarowCelowych.h"
#include "platform/print/WygladWydruku.h"
#include "platform/print/tests/PdfText.h"
#include "platform/services/Firma.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/KsefStandIn.h"
#include "platform/testing/KsefStandInCA.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Przegladarka.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace dorv {
namespace {

namespace fs = std::filesystem;
using platform::DialogKind;
using platform::LocalHttpServer;
using platform::ScriptedDialogs;

const std::string kNip = "5265877635";
const std::string kToken = std::string(100, 'k') + "-0123456789ABCDE";

std::string czytaj(const std::string& sciezka) {
  std::ifstream in(sciezka, std::ios::binary);
  std::ostringstream tekst;
  tekst << in.rdbuf();
  return tekst.str();
}

LocalHttpServer::Response json(const std::string& tresc) {
  return {.status = 200, .body = tresc, .contentType = "application/json"};
}

LocalHttpServer::Response statusSesji(int kod, const std::string& opis) {
  return json(R"({"status":{"code":)" + std::to_string(kod) + R"(,"description":")" + opis +
              R"("},"invoiceCount":1,"successfulInvoiceCount":0,"failedInvoiceCount":0})");
}

LocalHttpServer::Response statusFaktury(int kod, const std::string& opis, const std::string& numer) {
  return json(R"({"ordinalNumber":1,"referenceNumber":"R","invoiceNumber":"FA/1/2024","ksefNumber":")" +
              numer + R"(","invoiceHash":"","invoicingDate":"2025-09-01T10:00:00+02:00","status":{"code":)" +
              std::to_string(kod) + R"(,"description":")" + opis + R"("}})");
}

class WysylkaDorvTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    auto& h = platform::host();
    h.oFirma = std::make_shared<platform::Firma>();
    h.oFirma->NIP = kNip;
    h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    h.KatalogRdzenia = root();
    h.KatalogProgramu = root() + "program/";
    fs::create_directories(h.KatalogProgramu);
    serwer_.zapiszUstawienia(h.KatalogProgramu, Srodowisko::produkcyjne().host);
    ustawieniaFaktur() = UstawieniaFaktur{};
    testy::opcjeImportuTestu() = {};
    testy::firmaIKontrahenci();
    platform::Clock::setWait([this](std::chrono::milliseconds ile) { czekano_.push_back(ile); });
    KsefLibrary::czekanie() = [](std::chrono::milliseconds) { return true; };
    auto api = std::make_shared<Dorv2Api>();
    ASSERT_TRUE(api->ensureInitialized());
    ASSERT_TRUE(api->DorvTokenAuth(api->cIdentifier, kToken));
    Dorv::oDorv2Api() = api;
  }
  void TearDown() override {
    DorvQr::initClass();
    platform::Clock::setWait(nullptr);
    platform::Clock::reset();
    KsefLibrary::czekanie() = poprzednieCzekanie_;
    KsefLibrary::czasOczekiwania() = poprzedniCzas_;
    if (auto& api = Dorv::oDorv2Api(); api && *api) (*api)->destroy();
    Dorv::oDorv2Api().reset();
    DataTest::TearDown();
  }

  void dokument(long long numer = 1) {
    testy::Dokument d;
    d.numer = numer;
    d.linie = {{.nazwa = "Usługa", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)}};
    testy::dopiszDokument(d);
  }
  static NaglowekDorv naglowek(long long numer = 1) { return NaglowekDorv(2024, "FA ", 3, numer); }
  std::string dorv() const { return root() + "2024/Dorv/"; }
  // The document as if its sending's answer were lost: its header keeps nothing of it and its files are
  // gone, so sending it again sends the same file anew.
  bool jakNiewyslany(long long numer) const {
    namespace k = kolumny::OBROTYD;
    const std::string zadne;
    const bool zapisany = naglowek(numer).zapisz({{&k::DORV_REF, zadne},
                                                  {&k::SES_REF, zadne},
                                                  {&k::REF_NUM, zadne},
                                                  {&k::DORV_HASH, zadne},
                                                  {&k::DORV_KOD, zadne},
                                                  {&k::DORV_OPIS, zadne}});
    fs::remove_all(dorv());
    return zapisany;
  }

  // The status requests of the sessions whose numbers begin so (not of their invoice lists).
  size_t zapytaniaSesji(const std::string& poczatek) const {
    size_t ile = 0;
    for (const auto& z : serwer_.zapytania()) {
      if (z.method == "GET" && z.target.find("/sessions/" + poczatek) != std::string::npos &&
          z.target.find("/invoices") == std::string::npos) {
        ++ile;
      }
    }
    return ile;
  }

  // The marked invoices (all but the second) sent from the open list, the question answered yes; the
  // list's row is kept.
  static std::optional<std::vector<WysylkaZaznaczonych::Pozycja>> wyslijZaznaczone(
      const platform::KontekstZbioru& lista, bool wsadowa) {
    const long long biezacy = platform::RecNo();
    ScriptedDialogs okna({{.kind = DialogKind::Pytanie,
                           .textPart = "Czy chcesz wysłać zaznaczone [2] faktury do Dorv (",
                           .answer = true}});
    okna.strict();
    auto tabela = WysylkaZaznaczonych::wyslij(
        lista.obszar(), [] { return platform::FieldN(kolumny::OBROTYD::NUMER).toLongLong() != 2; }, wsadowa);
    okna.finish();
    EXPECT_EQ(platform::RecNo(), biezacy) << "the list's row is kept";
    return tabela;
  }

  // The year's one document sent from its list in a batch, the question answered yes.
  static void wyslijJedenWsadowo() {
    platform::KontekstZbioru lista;
    ASSERT_TRUE(lista.otworz("OBROTYD", 0, 2024));
    ScriptedDialogs okna(
        {{.kind = DialogKind::Pytanie, .textPart = "Czy chcesz wysłać zaznaczone [1]", .answer = true}});
    okna.strict();
    ASSERT_TRUE(WysylkaZaznaczonych::wyslij(
                    lista.obszar(), [] { return true; }, true)
                    .has_value());
    okna.finish();
  }

  // The sender run in a child process killed while it waits for the answer to the request at gdzie;
  // false when it never got there.
  bool zabityNaKroku(const char* gdzie, const std::function<int(platform::testing::ChildLink&)>& nadawca) {
    const int wstrzymane = serwer_.zawieszone();
    serwer_.zawies(gdzie);
    platform::testing::ChildProcess proces(nadawca);
    for (int i = 0; i < 2000 && serwer_.zawieszone() == wstrzymane; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const bool dotarl = serwer_.zawieszone() == wstrzymane + 1;
    proces.kill();
    return dotarl;
  }

  // The client's system answers from a port nothing listens on (true), or from the stand-in again.
  void nieosiagalny(bool tak) {
    const auto& api = *Dorv::oDorv2Api();
    if (tak) {
      const platform::KsefStandIn zamkniety{kNip, kToken, true};
      zamkniety.zapiszUstawienia(platform::host().KatalogProgramu, Srodowisko::produkcyjne().host);
    } else {
      serwer_.zapiszUstawienia(platform::host().KatalogProgramu, Srodowisko::produkcyjne().host);
    }
    ASSERT_TRUE(api->SelectEnvironment(api->cEnvironment, api->cIdentifier));
  }

  // The document ends registered with the one invoice the system holds, its copy and its receipt kept.
  void zarejestrowany(long long numer = 1) {
    ASSERT_EQ(serwer_.faktury().size(), 1U) << "the system holds the invoice once";
    zarejestrowanyJako(numer, serwer_.faktury()[0]);
  }

  // The document's header names that invoice of the system, its copy and its receipt kept.
  void zarejestrowanyJako(long long numer, const platform::KsefStandIn::Faktura& przyjeta) {
    const auto stan = naglowek(numer).czytaj();
    EXPECT_EQ(stan.dorvRef, przyjeta.numerKsef);
    EXPECT_EQ(stan.refNum, przyjeta.numer);
    EXPECT_EQ(stan.sesRef, przyjeta.sesja);
    EXPECT_EQ(stan.dorvHash, przyjeta.skrot);
    EXPECT_EQ(stan.dorvKod, "200");
    EXPECT_EQ(czytaj(dorv() + przyjeta.numerKsef + ".xml"), przyjeta.tresc) << "the copy is of the file sent";
    EXPECT_NE(czytaj(WysylkaDorv::plikUpo(root() + "2024/", przyjeta.numerKsef)).find(przyjeta.numerKsef),
              std::string::npos);
  }

  const platform::ClassRegistrar celowe_{
      platform::ClassDef("KartotekaTowarowCelowych")
          .classMethod(platform::ports::KartotekaTowarowCelowych::pobierz, [](const std::string&, bool) {
            return platform::Array{"M1", "ZAL"};
          })};
  platform::KsefStandIn serwer_{kNip, kToken, true};
  std::vector<std::chrono::milliseconds> czekano_;
  KsefLibrary::Czekanie poprzednieCzekanie_ = KsefLibrary::czekanie();
  std::chrono::milliseconds poprzedniCzas_ = KsefLibrary::czasOczekiwania();
};

TEST_P(WysylkaDorvTest, DocumentLabels) {
  struct Przypadek {
    int rok;
    const char* symbol;
    int miesiac;
    long long numer;
    const char* etykieta;
  };
  for (const Przypadek& p :
       {Przypadek{2025, "FA ", 3, 12, "FA 12/03/2025"}, Przypadek{2026, "FA ", 0, 7, "FA 7/2026"},
        Przypadek{2026, "KFA", 11, 1, "KFA 1/11/2026"}}) {
    EXPECT_EQ(NaglowekDorv(p.rok, p.symbol, p.miesiac, p.numer).etykieta(), p.etykieta);
  }
  {
    ScriptedDialogs okna({{.kind = DialogKind::Niepowodzenie,
                           .textPart = "Faktura Dorv nie może być utworzona do dokumentu FA+ 7/2026"}});
    okna.strict();
    EXPECT_EQ(WysylkaDorv::stworz(2026, "FA+", 0, 7), nullptr);
  }
  // No row, or a row without its invoice: the same words.
  dokument(2);
  ASSERT_TRUE(naglowek(2).zapisz({{&kolumny::OBROTYD::FAKTURA, std::string()}}));
  {
    ScriptedDialogs okna({{.kind = DialogKind::Niepowodzenie,
                           .textPart = "Brak wystawionej faktury dla dokumentu FA 99/03/2024"},
                          {.kind = DialogKind::Niepowodzenie,
                           .textPart = "Brak wystawionej faktury dla dokumentu FA 2/03/2024"}});
    okna.strict();
    EXPECT_EQ(WysylkaDorv::stworz(2024, "FA ", 3, 99), nullptr);
    EXPECT_EQ(WysylkaDorv::stworz(2024, "FA ", 3, 2), nullptr);
  }
  // A goods issue with its invoice is one of the documents an invoice is made for.
  testy::Dokument wz;
  wz.symbol = "WZ+";
  wz.numer = 3;
  wz.linie = {{.nazwa = "Towar", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)}};
  testy::dopiszDokument(wz);
  ScriptedDialogs okna;
  okna.strict();
  const auto formularz = WysylkaDorv::stworz(2024, "WZ+", 3, 3);
  ASSERT_NE(formularz, nullptr);
  EXPECT_EQ(formularz->selectValue("/Faktura/Fa/P_2"), "WZ/3/2024");
}

TEST_P(WysylkaDorvTest, SentConfirmedAndKeptOnce) {
  dokument();
  ScriptedDialogs okna;
  okna.strict();
  const auto wynik = WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1);
  ASSERT_TRUE(wynik.has_value());
  zarejestrowany();
  EXPECT_EQ(wynik->numer, serwer_.faktury()[0].numerKsef);
  EXPECT_EQ(wynik->kod, 200);
  EXPECT_TRUE(KsefLibrary::poprawnyNumer(naglowek().czytaj().dorvRef));
  {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                            {2024, "FA ", 3, 1}));
    EXPECT_EQ(platform::FieldC(kolumny::OBROTYD::DORV_TYP), "   ");
    EXPECT_EQ(platform::FieldD(kolumny::OBROTYD::DORV_DATA), platform::Date::today());
    EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::OBROTYD::DORV_ENV)), "");
  }
  // Sent again: the registered document stays as it is and the system is not sent a second one.
  const auto ponownie = WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1);
  ASSERT_TRUE(ponownie.has_value());
  EXPECT_EQ(ponownie->numer, wynik->numer);
  EXPECT_EQ(serwer_.faktury().size(), 1U);
  {
    ScriptedDialogs odmowa(
        {{.kind = DialogKind::Niepowodzenie, .textPart = "została już zarejestrowana w Dorv"}});
    EXPECT_FALSE(WysylkaDorv::wyslij(2024, "FA ", 3, 1, dorv() + wynik->numer + ".xml").has_value());
    EXPECT_EQ(serwer_.faktury().size(), 1U);
  }
  // Its receipt printed from the copy kept, twice, without asking the system.
  const size_t zapytania = serwer_.zapytania().size();
  for (int i = 0; i < 2; ++i)
    okna.expect({.kind = DialogKind::Powiadomienie, .textPart = "Wydruk zapisano w pliku"});
  {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                            {2024, "FA ", 3, 1}));
    WysylkaDorv::upo();
    WysylkaDorv::upo(serwer_.faktury()[0].sesja, serwer_.faktury()[0].numer);
  }
  EXPECT_EQ(serwer_.zapytania().size(), zapytania);
  int wydruki = 0;
  for (const auto& p : fs::directory_iterator(root() + "Wydruki")) {
    ++wydruki;
    EXPECT_NE(platform::RunAndRead("pdftotext '" + p.path().string() + "' -").find(wynik->numer),
              std::string::npos);
  }
  EXPECT_EQ(wydruki, 2);
}

// A step the sender is killed at.
struct Krok {
  const char* gdzie;  // the request whose answer the sender is killed waiting for
  size_t przyjete;    // invoices the system holds at that moment
};

// The sender dies at each step of its work; run again, it ends the same sending.
TEST_P(WysylkaDorvTest, KilledAtEachStepAndRunAgain) {
  const Krok kroki[] = {
      {"/sessions/online", 0},               // the session opened, its number not known
      {"/sessions/online/20250901-SO-", 1},  // the invoice taken, its reference not written
      {"/close", 1},                         // the reference written, the session not closed
      {"/invoices/20250901-EE-", 1},         // the number given, not written
      {"/upo", 1},                           // registered, the receipt not fetched
  };
  long long numer = 0;
  for (const Krok& k : kroki) {
    SCOPED_TRACE(k.gdzie);
    ++numer;
    dokument(numer);
    const size_t przed = serwer_.faktury().size();
    ASSERT_TRUE(zabityNaKroku(k.gdzie, [numer](platform::testing::ChildLink&) {
      WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, numer);
      return 0;
    })) << "the sender reached the step";
    EXPECT_EQ(serwer_.faktury().size(), przed + k.przyjete);

    ScriptedDialogs okna;
    okna.strict();
    const auto wynik = WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, numer);
    ASSERT_TRUE(wynik.has_value());
    ASSERT_EQ(serwer_.faktury().size(), przed + 1) << "one invoice at the system";
    const auto przyjeta = serwer_.faktury().back();
    const auto stan = naglowek(numer).czytaj();
    EXPECT_EQ(stan.dorvRef, przyjeta.numerKsef);
    EXPECT_EQ(stan.dorvHash, przyjeta.skrot);
    EXPECT_EQ(czytaj(dorv() + przyjeta.numerKsef + ".xml"), przyjeta.tresc);
    EXPECT_TRUE(fs::exists(WysylkaDorv::plikUpo(root() + "2024/", przyjeta.numerKsef)));
  }
}

TEST_P(WysylkaDorvTest, AnotherSenderOfTheDocumentIsTold) {
  dokument();
  serwer_.zawies("/sessions/online/20250901-SO-");
  platform::testing::ChildProcess nadawca([](platform::testing::ChildLink&) {
    WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1);
    return 0;
  });
  for (int i = 0; i < 2000 && serwer_.zawieszone() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(serwer_.zawieszone(), 1);
  {
    ScriptedDialogs okna(
        {{.kind = DialogKind::Niepowodzenie,
          .textPart = "Faktura FA 1/03/2024 jest właśnie wysyłana do Dorv z innego stanowiska."}});
    okna.strict();
    EXPECT_FALSE(WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1).has_value());
  }
  EXPECT_EQ(serwer_.faktury().size(), 1U);
  nadawca.kill();
  WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1);
  zarejestrowany();
}

// The system's failures are written as they come; a failed invoice may go again.
TEST_P(WysylkaDorvTest, FailedSessionOrInvoiceIsWrittenAndMayGoAgain) {
  struct Przypadek {
    const char* gdzie;
    LocalHttpServer::Response odpowiedz;
  };
  const Przypadek przypadki[] = {
      {"/sessions/20250901-SO-", statusSesji(450, "Sesja odrzucona")},
      {"/sessions/20250901-SO-", statusSesji(200, "Sesja przetworzona")},
  };
  long long numer = 0;
  for (const Przypadek& p : przypadki) {
    ++numer;
    SCOPED_TRACE(numer);
    dokument(numer);
    serwer_.wymus(p.gdzie, p.odpowiedz);
    if (numer == 2) serwer_.wymus("/sessions/20250901-SO-", statusFaktury(450, "Błąd weryfikacji", ""));
    const auto wynik = WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, numer);
    ASSERT_TRUE(wynik.has_value());
    EXPECT_EQ(wynik->numer, "");
    EXPECT_EQ(wynik->kod, 450);
    auto stan = naglowek(numer).czytaj();
    EXPECT_EQ(stan.dorvKod, "450");
    EXPECT_EQ(stan.dorvRef, "");
    const size_t przed = serwer_.faktury().size();
    ASSERT_TRUE(WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, numer).has_value());
    EXPECT_EQ(serwer_.faktury().size(), przed + 1) << "a failed invoice goes again";
    stan = naglowek(numer).czytaj();
    EXPECT_EQ(stan.dorvRef, serwer_.faktury().back().numerKsef);
    EXPECT_EQ(stan.dorvKod, "200");
  }
}

TEST_P(WysylkaDorvTest, NumberFailingItsCheckSumIsNeverWritten) {
  dokument();
  serwer_.wymus("/sessions/20250901-SO-", statusSesji(200, "Sesja przetworzona"));
  for (int i = 0; i < 6; ++i) {
    serwer_.wymus("/sessions/20250901-SO-", statusFaktury(200, "Sukces", kNip + "-20250901-0000000000AB-00"));
  }
  ScriptedDialogs okna({{.kind = DialogKind::Niepowodzenie, .textPart = "nieprawidłową sumę kontrolną"}});
  const auto wynik = WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1);
  ASSERT_TRUE(wynik.has_value());
  EXPECT_EQ(wynik->numer, "");
  EXPECT_EQ(naglowek().czytaj().dorvRef, "");
  EXPECT_FALSE(fs::exists(dorv() + kNip + "-20250901-0000000000AB-00.xml"));
}

// A session that never finishes: the question after the sixth request, and after five more.
TEST_P(WysylkaDorvTest, WaitingAsksAfterSixThenFiveRequests) {
  dokument();
  ScriptedDialogs okna(
      {{.kind = DialogKind::Pytanie, .textPart = "Sesja nie została jeszcze przetworzona.", .answer = true},
       {.kind = DialogKind::Pytanie,
        .textPart = "Sesja nie została jeszcze przetworzona.\r\n\r\nOstatni stan:\r\n[100] W toku",
        .answer = false}});
  for (int i = 0; i < 11; ++i) serwer_.wymus("/sessions/20250901-SO-", statusSesji(100, "W toku"));
  const auto wynik = WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1);
  okna.finish();
  ASSERT_TRUE(wynik.has_value());
  EXPECT_EQ(zapytaniaSesji("20250901-SO-"), 11U);
  // Phase two runs all the same and registers the invoice at once.
  zarejestrowany();
  EXPECT_EQ(czekano_.size(), 11U);
  for (const auto& c : czekano_) EXPECT_EQ(c, std::chrono::seconds(5));
}

// The system takes the invoice but answers too late, then cannot be reached at all: each is told in
// Polish, nothing is marked sent and the header keeps the session and the hash of the file that went;
// once the system answers again, the next run finds that invoice in its session and registers the
// document, one invoice at the system.
TEST_P(WysylkaDorvTest, LateOrNoAnswerLosesNothingAndTheNextRunFinishes) {
  dokument();
  KsefLibrary::czasOczekiwania() = std::chrono::seconds(2);  // a sound answer comes well within it
  serwer_.zawies("/sessions/online/20250901-SO-");
  {
    ScriptedDialogs okna({{.kind = DialogKind::Niepowodzenie,
                           .textPart = "\"SendOnlineSessionInvoice\":Upłynął limit czasu żądania"}});
    okna.strict();
    EXPECT_FALSE(WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1).has_value());
  }
  ASSERT_EQ(serwer_.faktury().size(), 1U) << "the system took it";
  const auto przed = naglowek().czytaj();
  EXPECT_EQ(przed.dorvRef, "");
  EXPECT_EQ(przed.refNum, "");
  EXPECT_EQ(przed.sesRef, serwer_.faktury()[0].sesja);
  EXPECT_EQ(przed.dorvHash, serwer_.faktury()[0].skrot);

  nieosiagalny(true);
  {
    ScriptedDialogs okna(
        {{.kind = DialogKind::Niepowodzenie,
          .textPart = "\"GetSessionInvoices\":Nieobsługiwany wyjątek sieciowy"},
         {.kind = DialogKind::Niepowodzenie,
          .textPart = "Nie można sprawdzić, czy Dorv przyjął fakturę FA/1/2024 w sesji " + przed.sesRef}});
    okna.strict();
    EXPECT_FALSE(WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1).has_value());
  }
  const auto po = naglowek().czytaj();
  EXPECT_EQ(po.sesRef, przed.sesRef);
  EXPECT_EQ(po.refNum, "");
  EXPECT_EQ(po.dorvRef, "");
  EXPECT_EQ(po.dorvHash, przed.dorvHash);
  EXPECT_EQ(po.dorvKod, przed.dorvKod);

  nieosiagalny(false);
  ScriptedDialogs okna;
  okna.strict();
  ASSERT_TRUE(WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1).has_value());
  zarejestrowany();
}

// Polling the system: a status asked too late is told and asked again at the next round; a system lost
// while the invoice is processed leaves its references and last status in the header, nothing marked
// sent, and the next run asks and registers it without sending it again.
TEST_P(WysylkaDorvTest, PollingWithoutAnswerLeavesTheSystemToBeAsked) {
  dokument(1);
  dokument(2);
  KsefLibrary::czasOczekiwania() = std::chrono::seconds(2);  // a sound answer comes well within it
  serwer_.zawies("/sessions/20250901-SO-");
  {
    ScriptedDialogs okna({{.kind = DialogKind::Niepowodzenie,
                           .textPart = "\"GetSessionStatus\":Upłynął limit czasu żądania"}});
    okna.strict();
    const auto wynik = WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1);
    ASSERT_TRUE(wynik.has_value());
    EXPECT_FALSE(wynik->numer.empty());
  }
  zarejestrowany(1);
  EXPECT_EQ(czekano_.size(), 1U) << "the next round came after the usual wait";

  serwer_.wymus("/sessions/20250901-SO-", statusSesji(100, "W toku"));
  platform::Clock::setWait([this](std::chrono::milliseconds ile) {
    if (czekano_.empty()) nieosiagalny(true);
    czekano_.push_back(ile);
  });
  czekano_.clear();
  {
    ScriptedDialogs okna;
    const auto wynik = WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 2);
    ASSERT_TRUE(wynik.has_value());
    EXPECT_EQ(wynik->numer, "");
    EXPECT_EQ(wynik->kod, 100);
    ASSERT_EQ(okna.asked().size(), 11U) << "five more rounds of the session, six of the invoice";
    for (const auto& a : okna.asked()) {
      EXPECT_EQ(a.request.kind, DialogKind::Niepowodzenie);
      EXPECT_NE(a.request.text.find("Nieobsługiwany wyjątek sieciowy"), std::string::npos) << a.request.text;
    }
  }
  ASSERT_EQ(serwer_.faktury().size(), 2U);
  const auto przyjeta = serwer_.faktury()[1];
  auto stan = naglowek(2).czytaj();
  EXPECT_EQ(stan.dorvRef, "");
  EXPECT_EQ(stan.sesRef, przyjeta.sesja);
  EXPECT_EQ(stan.refNum, przyjeta.numer);
  EXPECT_EQ(stan.dorvKod, "100");

  nieosiagalny(false);
  ScriptedDialogs okna;
  okna.strict();
  const auto wynik = WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 2);
  ASSERT_TRUE(wynik.has_value());
  EXPECT_EQ(wynik->numer, przyjeta.numerKsef);
  EXPECT_EQ(serwer_.faktury().size(), 2U) << "asked, not sent again";
  stan = naglowek(2).czytaj();
  EXPECT_EQ(stan.dorvRef, przyjeta.numerKsef);
  EXPECT_EQ(stan.dorvKod, "200");
  EXPECT_TRUE(fs::exists(WysylkaDorv::plikUpo(root() + "2024/", przyjeta.numerKsef)));
}

TEST(WysylkaZaznaczonychPliki, FileNameOfTheInvoiceNumber) {
  const char* const przypadki[][3] = {
      {"FV/1/2025", "AbC123xyz0", "FV-1-2025-AbC123xyz0.xml"},
      {" A\\B?C@D:E*F<G>H\"I ", "U1 ", "A-B-C-D-E-F-G-H-I-U1.xml"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(WysylkaZaznaczonych::nazwaPliku(p[0], p[1]), p[2]);
}

// The marked headers checked before anything is made: what stops, what is asked, what passes.
TEST_P(WysylkaDorvTest, MarkedHeadersCheckedBeforeSending) {
  namespace k = kolumny::OBROTYD;
  struct Przypadek {
    NaglowekDorv::Pola pola;
    ScriptedDialogs::Step krok;
    bool bezStatusu = false;  // the question shows no bracketed status line
  };
  const std::string zadna;
  const Przypadek przypadki[] = {
      {{{&k::DORV_REF, std::string("5265877635-20250901-000000000001-00")}},
       {.kind = DialogKind::Niepowodzenie,
        .textPart = "Faktura FA/1/2024 została już zarejestrowana w Dorv"}},
      {{{&k::DORV_TYP, std::string("OFF")}},
       {.kind = DialogKind::Niepowodzenie,
        .textPart = "Faktura FA/1/2024 w trybie OFFLINE nie może być wysłana zbiorczo."}},
      {{{&k::SES_REF, std::string("S-1")}},
       {.kind = DialogKind::Pytanie,
        .textPart = "Faktura FA/1/2024 została już wysłana do Dorv i został nadany numer sesji S-1.\r\n\r\n"
                    "Kontynuowanie może spowodować"},
       true},
      {{{&k::SES_REF, std::string("S-1")}, {&k::REF_NUM, std::string("R-1")}},
       {.kind = DialogKind::Pytanie,
        .textPart = "Faktura FA/1/2024 została już wysłana do Dorv i został nadany numer referencyjny R-1."}},
      {{{&k::SES_REF, std::string("S-1")},
        {&k::REF_NUM, std::string("R-1")},
        {&k::DORV_KOD, std::string("100")},
        {&k::DORV_OPIS, std::string("W toku")}},
       {.kind = DialogKind::Pytanie, .textPart = "numer referencyjny R-1.\r\n\r\n[100] W toku\r\n\r\n"}},
      // A final code passes without a question, to the question of the sending itself.
      {{{&k::SES_REF, std::string("S-1")},
        {&k::REF_NUM, std::string("R-1")},
        {&k::DORV_KOD, std::string("450")}},
       {.kind = DialogKind::Pytanie, .textPart = "Czy chcesz wysłać zaznaczone [1] faktury do Dorv ("}},
  };
  dokument();
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.krok.textPart);
    ASSERT_TRUE(naglowek().zapisz({{&k::DORV_REF, zadna},
                                   {&k::DORV_TYP, zadna},
                                   {&k::SES_REF, zadna},
                                   {&k::REF_NUM, zadna},
                                   {&k::DORV_KOD, zadna},
                                   {&k::DORV_OPIS, zadna}}));
    ASSERT_TRUE(naglowek().zapisz(p.pola));
    platform::KontekstZbioru lista;
    ASSERT_TRUE(lista.otworz("OBROTYD", 0, 2024));
    ScriptedDialogs okna({p.krok});
    okna.strict();
    EXPECT_FALSE(WysylkaZaznaczonych::wyslij(
                     lista.obszar(), [] { return true; }, false)
                     .has_value());
    okna.finish();
    if (p.bezStatusu) {
      EXPECT_EQ(okna.asked().at(0).request.text.find('['), std::string::npos);
    }
  }
  platform::KontekstZbioru lista;
  ASSERT_TRUE(lista.otworz("OBROTYD", 0, 2024));
  ScriptedDialogs okna({{.kind = DialogKind::Niepowodzenie,
                         .textPart = "Proszę zaznaczyć przynajmniej jedną fakturę do wysłania."}});
  okna.strict();
  EXPECT_FALSE(WysylkaZaznaczonych::wyslij(
                   lista.obszar(), [] { return false; }, false)
                   .has_value());
  EXPECT_TRUE(serwer_.faktury().empty());
}

TEST_P(WysylkaDorvTest, MarkedInvoicesSentOneByOne) {
  for (long long numer : {1, 2, 3}) dokument(numer);
  platform::KontekstZbioru lista;
  ASSERT_TRUE(lista.otworz("OBROTYD", 0, 2024));
  platform::GoTo(platform::RecNo());
  const auto tabela = wyslijZaznaczone(lista, false);
  ASSERT_TRUE(tabela.has_value());
  ASSERT_EQ(tabela->size(), 2U);
  ASSERT_EQ(serwer_.faktury().size(), 2U);
  for (size_t i = 0; i < 2; ++i) {
    const auto& p = (*tabela)[i];
    const auto przyjeta = serwer_.faktury()[i];
    EXPECT_EQ(p.numerDorv, przyjeta.numerKsef);
    EXPECT_EQ(p.kod, 200);
    EXPECT_EQ(p.hash, przyjeta.skrot);
    EXPECT_EQ(naglowek(p.numer).czytaj().dorvRef, przyjeta.numerKsef);
    EXPECT_TRUE(fs::exists(WysylkaDorv::plikUpo(root() + "2024/", przyjeta.numerKsef)));
    EXPECT_FALSE(fs::exists(p.plik)) << "the command's files go with it";
  }
  EXPECT_EQ((*tabela)[1].numer, 3);
  EXPECT_EQ(naglowek(2).czytaj().sesRef, "");
}

// Two marked invoices whose numbers differ only in a character a file name cannot hold (and whose
// headers have no UID) each go as their own file: neither document is sent, kept or registered as the
// other's invoice.
TEST_P(WysylkaDorvTest, InvoicesOfOneFileNameEachGoAsTheirOwn) {
  const std::string numery[] = {"FA/1/2024", "FA-1-2024"};
  for (const bool wsadowa : {true, false}) {
    SCOPED_TRACE(wsadowa);
    const long long pierwszy = wsadowa ? 1 : 3;
    for (long long i = 0; i < 2; ++i) {
      testy::Dokument d;
      d.numer = pierwszy + i;
      d.faktura = numery[i];
      d.linie = {{.nazwa = "Usługa", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)}};
      testy::dopiszDokument(d);
    }
    const size_t przed = serwer_.faktury().size();
    platform::KontekstZbioru lista;
    ASSERT_TRUE(lista.otworz("OBROTYD", 0, 2024));
    ScriptedDialogs okna(
        {{.kind = DialogKind::Pytanie, .textPart = "Czy chcesz wysłać zaznaczone [2]", .answer = true}});
    okna.strict();
    const auto tabela = WysylkaZaznaczonych::wyslij(
        lista.obszar(), [&] { return platform::FieldN(kolumny::OBROTYD::NUMER).toLongLong() >= pierwszy; },
        wsadowa);
    okna.finish();
    ASSERT_TRUE(tabela.has_value());
    const auto przyjete = serwer_.faktury();
    ASSERT_EQ(przyjete.size(), przed + 2);
    for (long long i = 0; i < 2; ++i) {
      SCOPED_TRACE(numery[i]);
      const auto stan = naglowek(pierwszy + i).czytaj();
      const auto przyjeta =
          std::find_if(przyjete.begin() + static_cast<std::ptrdiff_t>(przed), przyjete.end(),
                       [&](const auto& f) { return f.skrot == stan.dorvHash; });
      ASSERT_NE(przyjeta, przyjete.end());
      EXPECT_NE(przyjeta->tresc.find("<P_2>" + numery[i] + "</P_2>"), std::string::npos)
          << "the document's own invoice";
      zarejestrowanyJako(pierwszy + i, *przyjeta);
      EXPECT_EQ(czytaj(Dorv::plikHash(stan.dorvHash, root() + "2024/")), przyjeta->tresc)
          << "the file kept under the hash is the one of that hash";
    }
  }
}

// One FA(2) and one FA(3) invoice marked together (the day the structures change passes between the two
// builds) never go in one session: both ways stop with the message before a request or a header write,
// and the command's files go.
TEST_P(WysylkaDorvTest, InvoicesOfTwoStructuresAreNotSentTogether) {
  for (long long numer : {1, 2}) dokument(numer);
  using namespace std::chrono;
  auto temu = [](year_month_day dzien) { return sys_days(dzien) + hours(12); };
  // Folders a killed run of another process left under this process's number are not the command's.
  auto folderyWysylki = [] {
    const std::string poczatek = "dorv-wysylka-" + std::to_string(::getpid()) + "-";
    std::set<fs::path> foldery;
    for (const auto& p : fs::directory_iterator(fs::temp_directory_path())) {
      if (p.path().filename().string().starts_with(poczatek)) foldery.insert(p.path());
    }
    return foldery;
  };
  const auto zastane = folderyWysylki();
  for (const bool wsadowa : {true, false}) {
    SCOPED_TRACE(wsadowa);
    system_clock::time_point chwila = temu(2026y / January / 31);
    platform::Clock::set([&chwila] { return chwila; });
    int zapytaneWiersze = 0;
    const auto zaznaczony = [&] {
      // The rows are asked once by the checks, then once as each is built: the second build is a day on.
      if (++zapytaneWiersze == 4) chwila = temu(2026y / February / 1);
      return true;
    };
    const size_t zapytania = serwer_.zapytania().size();
    platform::KontekstZbioru lista;
    ASSERT_TRUE(lista.otworz("OBROTYD", 0, 2024));
    ScriptedDialogs okna(
        {{.kind = DialogKind::Pytanie, .textPart = "Czy chcesz wysłać zaznaczone [2]", .answer = true},
         {.kind = DialogKind::Niepowodzenie,
          .textPart =
              "Nie można w jednej sesji wysłać faktur z różnym kodem systemowym lub wersją schemy."}});
    okna.strict();
    EXPECT_FALSE(WysylkaZaznaczonych::wyslij(lista.obszar(), zaznaczony, wsadowa).has_value());
    okna.finish();
    platform::Clock::reset();
    EXPECT_EQ(zapytaneWiersze, 4);
    EXPECT_EQ(serwer_.zapytania().size(), zapytania) << "nothing asked of the system";
    for (long long numer : {1, 2}) {
      const auto stan = naglowek(numer).czytaj();
      EXPECT_EQ(stan.sesRef, "");
      EXPECT_EQ(stan.dorvHash, "");
      EXPECT_EQ(stan.dorvKod, "");
    }
    EXPECT_EQ(folderyWysylki(), zastane) << "the command's files go";
  }
  EXPECT_TRUE(serwer_.faktury().empty());
}

// A duplicate (440) names the invoice the system holds: the same file (its first answer lost) registers
// the document under the original's number, session and reference; another invoice of that number is
// reported and registers nothing.
TEST_P(WysylkaDorvTest, DuplicateTakesTheOriginalOnlyOfTheSameFile) {
  namespace k = kolumny::OBROTYD;
  const auto chwila = platform::Clock::now();  // built twice at one moment, the file is the same
  platform::Clock::set([chwila] { return chwila; });
  dokument(1);
  dokument(2);
  ASSERT_TRUE(WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1).has_value());
  ASSERT_TRUE(WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 2).has_value());
  const auto oryginaly = serwer_.faktury();
  ASSERT_EQ(oryginaly.size(), 2U);
  struct Przypadek {
    const char* nazwa;
    size_t oryginal;  // the invoice the 440 names
    bool takiSam;     // it holds the file sent
  };
  const Przypadek przypadki[] = {{"ten sam plik", 0, true}, {"inna faktura tego numeru", 1, false}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    ASSERT_TRUE(jakNiewyslany(1));
    const auto& o = oryginaly[p.oryginal];
    serwer_.wymus("/sessions/20250901-SO-", statusSesji(200, "Sesja przetworzona"));
    serwer_.wymus(
        "/sessions/20250901-SO-",
        json(R"({"ordinalNumber":1,"referenceNumber":"R","invoiceNumber":"FA/1/2024",)"
             R"("invoiceHash":"","invoicingDate":"2025-09-01T10:00:00+02:00","status":{"code":440,)"
             R"("description":"Duplikat faktury","details":["Duplikat faktury. Faktura o numerze KSeF: )" +
             o.numerKsef + " została już prawidłowo przesłana do systemu w sesji: " + o.sesja +
             R"("],"extensions":{"originalSessionReferenceNumber":")" + o.sesja +
             R"(","originalKsefNumber":")" + o.numerKsef + R"("}}})"));
    ScriptedDialogs okna;
    if (!p.takiSam) {
      okna.expect({.kind = DialogKind::Niepowodzenie,
                   .textPart = "jako duplikat: pod numerem " + o.numerKsef + " przyjął już inną fakturę"});
    }
    okna.strict();
    const auto wynik = WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1);
    okna.finish();
    ASSERT_TRUE(wynik.has_value());
    const auto wyslana = serwer_.faktury().back();
    ASSERT_EQ(wyslana.skrot == o.skrot, p.takiSam) << "the file built again is the one sent first";
    const auto stan = naglowek(1).czytaj();
    if (p.takiSam) {
      EXPECT_EQ(wynik->numer, o.numerKsef);
      EXPECT_EQ(stan.dorvRef, o.numerKsef);
      EXPECT_EQ(stan.sesRef, o.sesja);
      EXPECT_EQ(stan.refNum, o.numer);
      EXPECT_EQ(stan.dorvKod, "200");
      EXPECT_EQ(czytaj(dorv() + o.numerKsef + ".xml"), o.tresc);
      EXPECT_TRUE(fs::exists(WysylkaDorv::plikUpo(root() + "2024/", o.numerKsef))) << "the original's UPO";
    } else {
      EXPECT_EQ(wynik->numer, "");
      EXPECT_EQ(stan.dorvRef, "");
      EXPECT_EQ(stan.dorvKod, "440");
      EXPECT_NE(stan.dorvOpis.find(o.numerKsef), std::string::npos)
          << "the details are kept: " << stan.dorvOpis;
      EXPECT_FALSE(fs::exists(dorv() + o.numerKsef + ".xml"));
    }
  }
}

// A session refused (445: no invoice of it valid) is asked about its invoice: a duplicate of the same
// file registers the document under the original, another refusal is written with its own reason.
TEST_P(WysylkaDorvTest, RefusedSessionTakesTheInvoicesOwnAnswer) {
  namespace k = kolumny::OBROTYD;
  const auto chwila = platform::Clock::now();  // built twice at one moment, the file is the same
  platform::Clock::set([chwila] { return chwila; });
  dokument(1);
  dokument(2);
  ASSERT_TRUE(WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1).has_value());
  const auto o = serwer_.faktury().at(0);
  ASSERT_TRUE(jakNiewyslany(1));
  const std::string powod = "Błąd weryfikacji semantyki dokumentu faktury";
  struct Przypadek {
    const char* nazwa;
    long long numer;
    LocalHttpServer::Response faktura;
    std::string numerKsef;  // "" when not registered
    std::string kod;
    std::string opis;
  };
  const Przypadek przypadki[] = {
      {"duplikat tego samego pliku", 1,
       json(R"({"ordinalNumber":1,"referenceNumber":"R","invoiceNumber":"FA/1/2024",)"
            R"("invoiceHash":"","invoicingDate":"2025-09-01T10:00:00+02:00","status":{"code":440,)"
            R"("description":"Duplikat faktury","details":["Duplikat faktury. Faktura o numerze KSeF: )" +
            o.numerKsef + " została już prawidłowo przesłana do systemu w sesji: " + o.sesja +
            R"("],"extensions":{"originalSessionReferenceNumber":")" + o.sesja +
            R"(","originalKsefNumber":")" + o.numerKsef + R"("}}})"),
       o.numerKsef, "200", ""},
      {"odrzucona z własnego powodu", 2, statusFaktury(450, powod, ""), "", "450", powod}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    serwer_.wymus("/sessions/20250901-SO-", statusSesji(445, "Błąd weryfikacji, brak poprawnych faktur"));
    serwer_.wymus("/sessions/20250901-SO-", p.faktura);
    ScriptedDialogs okna;
    okna.strict();
    const auto wynik = WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, p.numer);
    okna.finish();
    ASSERT_TRUE(wynik.has_value());
    EXPECT_EQ(wynik->numer, p.numerKsef);
    const auto stan = naglowek(p.numer).czytaj();
    EXPECT_EQ(stan.dorvRef, p.numerKsef);
    EXPECT_EQ(stan.dorvKod, p.kod);
    if (!p.opis.empty()) {
      EXPECT_EQ(stan.dorvOpis, p.opis);
    }
    if (p.numerKsef.empty()) continue;
    EXPECT_EQ(stan.sesRef, o.sesja);
    EXPECT_EQ(stan.refNum, o.numer);
    EXPECT_EQ(czytaj(dorv() + o.numerKsef + ".xml"), o.tresc);
  }
}

// The batch way: the marked invoices go in one batch session; each header ends with the number the
// session's list gives for its file's hash, the copy under that number and the UPO kept.
TEST_P(WysylkaDorvTest, MarkedInvoicesSentInOneBatch) {
  for (long long numer : {1, 2, 3}) dokument(numer);
  // What a killed run under this process number might have left where the command once put its files.
  std::vector<fs::path> pozostawione;
  for (int i = 1; i <= 50; ++i) {
    const auto folder =
        fs::temp_directory_path() / ("dorv-wysylka-" + std::to_string(::getpid()) + "-" + std::to_string(i));
    if (!fs::create_directory(folder)) continue;
    pozostawione.push_back(folder);
    std::ofstream(folder / "FA-9-2024-.xml") << "<Faktura>not marked</Faktura>";
  }
  platform::KontekstZbioru lista;
  ASSERT_TRUE(lista.otworz("OBROTYD", 0, 2024));
  const auto tabela = wyslijZaznaczone(lista, true);
  ASSERT_TRUE(tabela.has_value());
  ASSERT_EQ(tabela->size(), 2U);
  const auto przyjete = serwer_.faktury();
  ASSERT_EQ(przyjete.size(), 2U);
  EXPECT_TRUE(przyjete[0].sesja.starts_with("20250901-SB-")) << przyjete[0].sesja;
  EXPECT_EQ(przyjete[0].sesja, przyjete[1].sesja) << "one session";
  for (const auto& p : *tabela) {
    SCOPED_TRACE(p.numer);
    const auto przyjeta =
        std::find_if(przyjete.begin(), przyjete.end(), [&](const auto& f) { return f.skrot == p.hash; });
    ASSERT_NE(przyjeta, przyjete.end());
    EXPECT_EQ(p.sesja, przyjeta->sesja);
    EXPECT_EQ(p.referencja, przyjeta->numer);
    EXPECT_EQ(p.numerDorv, przyjeta->numerKsef);
    EXPECT_EQ(p.kod, 200);
    zarejestrowanyJako(p.numer, *przyjeta);
    EXPECT_FALSE(fs::exists(p.plik)) << "the command's files go with it";
  }
  EXPECT_EQ((*tabela)[1].numer, 3);
  EXPECT_EQ(naglowek(2).czytaj().sesRef, "");
  ASSERT_FALSE(czekano_.empty());
  for (const auto& c : czekano_) EXPECT_EQ(c, std::chrono::seconds(5));
  for (const auto& folder : pozostawione) fs::remove_all(folder);
}

// A batch that the system does not finish: the question after the sixth request and after five more;
// the session's list is read all the same.
TEST_P(WysylkaDorvTest, BatchWaitingAsksAfterSixThenFiveRequests) {
  dokument();
  for (int i = 0; i < 11; ++i) serwer_.wymus("/sessions/20250901-SB-", statusSesji(100, "W toku"));
  platform::KontekstZbioru lista;
  ASSERT_TRUE(lista.otworz("OBROTYD", 0, 2024));
  ScriptedDialogs okna(
      {{.kind = DialogKind::Pytanie, .textPart = "Czy chcesz wysłać zaznaczone [1]", .answer = true},
       {.kind = DialogKind::Pytanie,
        .textPart = "Partia faktura nie została jeszcze przetworzona.",
        .answer = true},
       {.kind = DialogKind::Pytanie,
        .textPart = "Partia faktura nie została jeszcze przetworzona.\r\n\r\nOstatni stan:\r\n[100] W toku",
        .answer = false}});
  okna.strict();
  const auto tabela = WysylkaZaznaczonych::wyslij(
      lista.obszar(), [] { return true; }, true);
  okna.finish();
  ASSERT_TRUE(tabela.has_value());
  EXPECT_EQ(zapytaniaSesji("20250901-SB-"), 11U);
  zarejestrowany();
  EXPECT_EQ(czekano_.size(), 12U) << "one after the close, one after each of the eleven requests";
}

// A batch whose answer was lost, sent again: the document is asked of the system (by its hash in the
// session's list, or by its reference) and registered, never sent a second time; one the system refused
// goes again.
TEST_P(WysylkaDorvTest, BatchHandedOverBeforeIsAskedNotSentAgain) {
  namespace k = kolumny::OBROTYD;
  dokument();
  auto wyslijPartie = [&](std::vector<ScriptedDialogs::Step> kroki) {
    platform::KontekstZbioru lista;
    EXPECT_TRUE(lista.otworz("OBROTYD", 0, 2024));
    kroki.push_back(
        {.kind = DialogKind::Pytanie, .textPart = "Czy chcesz wysłać zaznaczone [1]", .answer = true});
    ScriptedDialogs okna(kroki);
    okna.strict();
    auto tabela = WysylkaZaznaczonych::wyslij(
        lista.obszar(), [] { return true; }, true);
    okna.finish();
    return tabela;
  };
  ASSERT_TRUE(wyslijPartie({}).has_value());
  zarejestrowany();
  const auto pierwsza = serwer_.faktury()[0];
  const std::string zadne;
  struct Przypadek {
    const char* nazwa;
    NaglowekDorv::Pola pola;  // what the header kept when the answer was lost
    std::vector<ScriptedDialogs::Step> pytania;
    size_t przyjete;  // invoices the system holds afterwards
  };
  const Przypadek przypadki[] = {
      {"sesja bez numeru referencyjnego",
       {{&k::DORV_REF, zadne}, {&k::REF_NUM, zadne}, {&k::DORV_KOD, zadne}, {&k::DORV_OPIS, zadne}},
       {{.kind = DialogKind::Pytanie, .textPart = "nadany numer sesji " + pierwsza.sesja, .answer = true}},
       1},
      {"numer referencyjny i kod 200 bez numeru Dorv",
       {{&k::DORV_REF, zadne}, {&k::REF_NUM, pierwsza.numer}, {&k::DORV_KOD, std::string("200")}},
       {},
       1},
      {"odrzucona (450) idzie ponownie",
       {{&k::DORV_REF, zadne}, {&k::REF_NUM, pierwsza.numer}, {&k::DORV_KOD, std::string("450")}},
       {},
       2},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    ASSERT_TRUE(naglowek().zapisz(p.pola));
    if (p.przyjete == 2) {
      serwer_.wymus("/sessions/" + pierwsza.sesja + "/invoices/",
                    statusFaktury(450, "Błąd weryfikacji semantyki dokumentu faktury", ""));
    }
    const auto tabela = wyslijPartie(p.pytania);
    ASSERT_TRUE(tabela.has_value());
    ASSERT_EQ(serwer_.faktury().size(), p.przyjete);
    const auto stan = naglowek().czytaj();
    const auto ostatnia = serwer_.faktury().back();
    EXPECT_EQ(stan.dorvRef, ostatnia.numerKsef);
    EXPECT_EQ(stan.refNum, ostatnia.numer);
    EXPECT_EQ(stan.sesRef, ostatnia.sesja);
    EXPECT_EQ(tabela->at(0).numerDorv, ostatnia.numerKsef);
  }
}

// A batch whose answer was lost, sent again while the system cannot list that session: the invoice is not
// sent a second time unasked, the user is told, and the header stays as it was.
TEST_P(WysylkaDorvTest, BatchHandedOverBeforeIsNotSentAgainWhenTheSessionCannotBeListed) {
  namespace k = kolumny::OBROTYD;
  dokument();
  ASSERT_NO_FATAL_FAILURE(wyslijJedenWsadowo());
  const auto pierwsza = serwer_.faktury().at(0);
  const std::string zadne;
  ASSERT_TRUE(naglowek().zapisz(
      {{&k::DORV_REF, zadne}, {&k::REF_NUM, zadne}, {&k::DORV_KOD, zadne}, {&k::DORV_OPIS, zadne}}));
  serwer_.wymus("/sessions/" + pierwsza.sesja + "/invoices",
                {.status = 503, .body = "niedostępny", .contentType = "text/plain"});
  platform::KontekstZbioru lista;
  ASSERT_TRUE(lista.otworz("OBROTYD", 0, 2024));
  ScriptedDialogs okna(
      {{.kind = DialogKind::Pytanie, .textPart = "nadany numer sesji " + pierwsza.sesja, .answer = true},
       {.kind = DialogKind::Pytanie, .textPart = "Czy chcesz wysłać zaznaczone [1]", .answer = true},
       {.kind = DialogKind::Niepowodzenie, .textPart = "\"GetSessionInvoices\""},
       {.kind = DialogKind::Niepowodzenie,
        .textPart = "Nie można sprawdzić, czy Dorv przyjął fakturę FA/1/2024 w sesji " + pierwsza.sesja}});
  okna.strict();
  ASSERT_TRUE(WysylkaZaznaczonych::wyslij(
                  lista.obszar(), [] { return true; }, true)
                  .has_value());
  okna.finish();
  EXPECT_EQ(serwer_.faktury().size(), 1U) << "the system holds the invoice once";
  const auto stan = naglowek().czytaj();
  EXPECT_EQ(stan.sesRef, pierwsza.sesja);
  EXPECT_EQ(stan.dorvHash, pierwsza.skrot);
  EXPECT_EQ(stan.refNum, "");
  EXPECT_EQ(stan.dorvRef, "");
}

// The batch sender of two invoices dies at each step of its work; the list's unsent documents sent again
// end registered, each invoice once at the system, with its copy kept: a death before the package was
// handed over leaves the headers as they were (none of them named), one after it is asked of the system
// (its question answered yes), and only what the system does not hold goes again.
TEST_P(WysylkaDorvTest, BatchKilledAtEachStepAndRunAgain) {
  const Krok kroki[] = {
      {"/sessions/batch", 0},  // the session opened, its number not known
      {"/upload/", 0},         // the package handed over, not yet closed
      {"/close", 2},           // closed and processed, not known
      {"/invoices", 2},        // processed, its list not read
      {"/upo", 2},             // the first registered, its receipt not fetched; the second not written
  };
  auto nieWyslane = [] { return platform::AllTrim(platform::FieldC(kolumny::OBROTYD::DORV_REF)).empty(); };
  long long numer = 0;
  for (const Krok& k : kroki) {
    SCOPED_TRACE(k.gdzie);
    const long long pierwszy = numer + 1;
    for (int i = 0; i < 2; ++i) dokument(++numer);
    const auto niewyslaneNaglowki = [&] {
      std::vector<NaglowekDorv::Stan> stany;
      for (long long n = pierwszy; n <= numer; ++n) {
        if (!naglowek(n).czytaj().zarejestrowana()) stany.push_back(naglowek(n).czytaj());
      }
      return stany;
    };
    const size_t przed = serwer_.faktury().size();
    ASSERT_TRUE(zabityNaKroku(k.gdzie, [&](platform::testing::ChildLink&) {
      platform::KontekstZbioru lista;
      lista.otworz("OBROTYD", 0, 2024);
      ScriptedDialogs okna({{.kind = DialogKind::Pytanie, .textPart = "Czy chcesz wysłać", .answer = true}});
      WysylkaZaznaczonych::wyslij(lista.obszar(), nieWyslane, true);
      return 0;
    })) << "the sender reached the step";
    ASSERT_EQ(serwer_.faktury().size(), przed + k.przyjete);
    const auto poSmierci = niewyslaneNaglowki();
    const bool nazwany = !poSmierci.front().sesRef.empty();
    for (const auto& stan : poSmierci) {
      EXPECT_EQ(stan.sesRef.empty(), !nazwany) << "the headers named all at once, or none";
      EXPECT_EQ(stan.dorvHash.empty(), !nazwany);
    }

    std::vector<ScriptedDialogs::Step> pytania;
    for (const auto& stan : poSmierci) {
      if (!stan.sesRef.empty() && stan.refNum.empty()) {
        pytania.push_back(
            {.kind = DialogKind::Pytanie, .textPart = "nadany numer sesji " + stan.sesRef, .answer = true});
      }
    }
    pytania.push_back({.kind = DialogKind::Pytanie,
                       .textPart = "Czy chcesz wysłać zaznaczone [" + std::to_string(poSmierci.size()) + "]",
                       .answer = true});
    {
      platform::KontekstZbioru lista;
      ASSERT_TRUE(lista.otworz("OBROTYD", 0, 2024));
      ScriptedDialogs okna(pytania);
      okna.strict();
      ASSERT_TRUE(WysylkaZaznaczonych::wyslij(lista.obszar(), nieWyslane, true).has_value());
      okna.finish();
    }
    const auto przyjete = serwer_.faktury();
    ASSERT_EQ(przyjete.size(), przed + 2) << "each invoice once at the system";
    for (long long n = pierwszy; n <= numer; ++n) {
      const auto stan = naglowek(n).czytaj();
      const auto przyjeta = std::find_if(przyjete.begin(), przyjete.end(),
                                         [&](const auto& f) { return f.skrot == stan.dorvHash; });
      ASSERT_NE(przyjeta, przyjete.end()) << n;
      EXPECT_EQ(stan.dorvRef, przyjeta->numerKsef) << n;
      EXPECT_EQ(stan.refNum, przyjeta->numer) << n;
      EXPECT_EQ(czytaj(dorv() + przyjeta->numerKsef + ".xml"), przyjeta->tresc) << n;
    }
  }
}

// A write of a document's e-invoice state that fails leaves the row as it was and is told; inside a
// round of several headers none of the round's writes lands.
TEST_P(WysylkaDorvTest, FailedHeaderWriteLeavesTheRowAsItWas) {
  namespace k = kolumny::OBROTYD;
  dokument();
  ASSERT_TRUE(naglowek().zapisz({{&k::DORV_KOD, std::string("100")}}));
  const NaglowekDorv::Pola zaDlugi = {{&k::DORV_KOD, std::string("200")},
                                      {&k::SES_REF, std::string(61, 'S')}};
  {
    ScriptedDialogs okna({{.kind = DialogKind::Niepowodzenie,
                           .textPart = "Stan faktury FA 1/03/2024 w Dorv nie został zapisany."}});
    okna.strict();
    EXPECT_FALSE(naglowek().zapisz(zaDlugi));
    okna.finish();
  }
  EXPECT_EQ(naglowek().czytaj().dorvKod, "100");
  EXPECT_EQ(naglowek().czytaj().sesRef, "");
  {
    ScriptedDialogs okna({{.kind = DialogKind::Niepowodzenie, .textPart = "nie został zapisany"}});
    EXPECT_THROW(
        {
          platform::Transakcja runda;
          EXPECT_TRUE(naglowek().zapisz({{&k::DORV_OPIS, std::string("w toku")}}));
          EXPECT_FALSE(naglowek().zapisz(zaDlugi));
          runda.commit();
        },
        platform::DataError);
  }
  EXPECT_EQ(naglowek().czytaj().dorvKod, "100");
  EXPECT_EQ(naglowek().czytaj().dorvOpis, "") << "the round's earlier write went with it";
}

// A package not handed over: the system is asked about the session, which holds nothing, so the
// invoice counts as not sent and the next sending goes without a question.
TEST_P(WysylkaDorvTest, FailedUploadLeavesTheInvoiceUnsent) {
  dokument();
  serwer_.wymus("/upload/", {.status = 503, .body = "niedostępny", .contentType = "text/plain"});
  {
    platform::KontekstZbioru lista;
    ASSERT_TRUE(lista.otworz("OBROTYD", 0, 2024));
    ScriptedDialogs okna(
        {{.kind = DialogKind::Pytanie, .textPart = "Czy chcesz wysłać zaznaczone [1]", .answer = true}});
    const auto tabela = WysylkaZaznaczonych::wyslij(
        lista.obszar(), [] { return true; }, true);
    okna.finish();
    ASSERT_TRUE(tabela.has_value());
    EXPECT_EQ(tabela->at(0).sesja, "");
    EXPECT_EQ(tabela->at(0).numerDorv, "");
  }
  EXPECT_TRUE(serwer_.faktury().empty());
  const auto stan = naglowek().czytaj();
  EXPECT_EQ(stan.sesRef, "");
  EXPECT_EQ(stan.refNum, "");
  EXPECT_EQ(stan.dorvRef, "");
  ASSERT_NO_FATAL_FAILURE(wyslijJedenWsadowo());
  zarejestrowany();
}

// The send list: refused while the system is off; opened, the unsent rows are marked and the cursor is
// on the last row; the marking buttons; "Wyślij" offers the two ways, the batch sends the marked ones
// and the summary shows each invoice's number.
TEST_P(WysylkaDorvTest, SendListMarksTheUnsentAndSendsThemInBatch) {
  namespace k = kolumny::OBROTYD;
  for (long long numer : {1, 2, 3}) dokument(numer);
  const std::string zarejestrowana = "5265877635-20240305-000000000002-00";
  ASSERT_TRUE(naglowek(2).zapisz({{&k::DORV_REF, zarejestrowana}}));
  auto& ustawienia = *platform::host().oUstawieniaFirmy;
  {
    ustawienia.zapisz(platform::ustawienia::DORV, std::nullopt);
    ScriptedDialogs okna(
        {{.kind = DialogKind::Niepowodzenie, .textPart = "Nie włączono wysyłania faktur do Dorv."}});
    okna.strict();
    EXPECT_FALSE(WysylanieFakturDoDorv().init());
  }
  ustawienia.zapisz(platform::ustawienia::DORV, true);
  WysylanieFakturDoDorv okno;
  ASSERT_TRUE(okno.init());
  auto& lista = *okno.Przegladarka;
  auto numerWiersza = [&] {
    platform::KontekstZbioru zachowaj;
    platform::Wybierz(okno.WorkSpace);
    platform::GoTo(lista.current());
    return platform::FieldN(k::NUMER).toLongLong();
  };
  auto oznaczone = [&] {
    std::vector<long long> numery;
    platform::KontekstZbioru zachowaj;
    platform::Wybierz(okno.WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      if (lista.isMarked(platform::RecNo())) numery.push_back(platform::FieldN(k::NUMER).toLongLong());
    }
    return numery;
  };
  EXPECT_EQ(oznaczone(), (std::vector<long long>{1, 3}));
  EXPECT_EQ(numerWiersza(), 3) << "the cursor on the last row";
  lista.skoczNaPoczatek();
  okno.button("Zaznacz").press();
  EXPECT_EQ(oznaczone(), (std::vector<long long>{3}));
  EXPECT_EQ(numerWiersza(), 2) << "Zaznacz moves one row down";
  okno.button("Z/O zmień").press();
  EXPECT_EQ(oznaczone(), (std::vector<long long>{2, 3}));
  EXPECT_EQ(numerWiersza(), 2);
  okno.button("Nie wysłane").press();
  EXPECT_EQ(oznaczone(), (std::vector<long long>{1, 3}));
  EXPECT_EQ(numerWiersza(), 2) << "the current row stays";

  auto modalne = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(modalne);
  std::vector<std::vector<platform::Value>> podsumowanie;
  std::string sesjaPodsumowania;
  modalne->then("", [](platform::Window& menu) { menu.button("Wysyłka wsadowa").press(); });
  modalne->then(WysylanieFakturDoDorv::kTytulPodsumowania, [&](platform::Window& w) {
    for (const auto& c : w.drawingArea().children()) {
      if (auto* b = dynamic_cast<platform::Przegladarka*>(c.get())) podsumowanie = b->cells();
      if (auto* f = dynamic_cast<platform::POLETEKSTOWE*>(c.get()))
        sesjaPodsumowania = f->PobierzDana().toText();
    }
    w.button("OK").press();
  });
  ScriptedDialogs okna({{.kind = DialogKind::Pytanie,
                         .textPart = "Czy chcesz wysłać zaznaczone [2] faktury do Dorv (",
                         .answer = true}});
  okna.strict();
  okno.button("Wyślij").press();
  okna.finish();
  EXPECT_TRUE(modalne->finished()) << ::testing::PrintToString(modalne->seen());
  const auto przyjete = serwer_.faktury();
  ASSERT_EQ(przyjete.size(), 2U);
  EXPECT_EQ(sesjaPodsumowania, przyjete[0].sesja);
  ASSERT_EQ(podsumowanie.size(), 2U);
  for (size_t i = 0; i < 2; ++i) {
    const long long numer = i == 0 ? 1 : 3;
    EXPECT_EQ(podsumowanie[i].at(0).toText(), "FA/" + std::to_string(numer) + "/2024");
    EXPECT_EQ(podsumowanie[i].at(1).toText(), naglowek(numer).czytaj().dorvRef);
    EXPECT_EQ(podsumowanie[i].at(2).toText(), "200");
  }
  EXPECT_EQ(naglowek(2).czytaj().dorvRef, zarejestrowana) << "the unmarked document is left alone";
}

// The list's receipt command: a reference not given is the current row's, one given empty stays empty;
// without both nothing is asked of the system.
TEST_P(WysylkaDorvTest, SendListReceiptNeedsBothReferences) {
  namespace k = kolumny::OBROTYD;
  dokument();
  ASSERT_TRUE(naglowek().zapisz({{&k::SES_REF, std::string("S-1")}}));
  platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::DORV, true);
  WysylanieFakturDoDorv okno;
  ASSERT_TRUE(okno.init());
  const size_t zapytania = serwer_.zapytania().size();
  ScriptedDialogs okna({{.kind = DialogKind::Niepowodzenie, .textPart = "Brak numeru referencyjnego faktury"},
                        {.kind = DialogKind::Niepowodzenie, .textPart = "Brak numeru referencyjnego sesji"}});
  okna.strict();
  okno.upo();
  okno.upo(std::string(), std::string("R-1"));
  okna.finish();
  EXPECT_EQ(serwer_.zapytania().size(), zapytania);
}

// The send list's value columns by the company's VAT status, and its posting column's words.
TEST_P(WysylkaDorvTest, SendListColumns) {
  namespace k = kolumny::OBROTYD;
  for (long long numer : {1, 2, 3}) dokument(numer);
  const std::pair<long long, long long> stany[] = {{1, 1}, {2, 0}, {3, 2}};
  for (const auto& [numer, stan] : stany) ASSERT_TRUE(naglowek(numer).zapisz({{&k::STAN, stan}}));
  platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::DORV, true);
  for (const bool vat : {true, false}) {
    SCOPED_TRACE(vat);
    platform::host().oFirma->wVat = vat;
    WysylanieFakturDoDorv okno;
    ASSERT_TRUE(okno.init());
    auto& lista = *okno.Przegladarka;
    std::vector<std::string> naglowki;
    for (const auto& kolumna : lista.columns()) naglowki.push_back(kolumna->heading());
    const auto netto = std::find(naglowki.begin(), naglowki.end(), "Wartość\rnetto");
    const auto brutto = std::find(naglowki.begin(), naglowki.end(), "Wartość\rbrutto");
    const auto wartosc = std::find(naglowki.begin(), naglowki.end(), "Wartość");
    EXPECT_EQ(netto != naglowki.end(), vat);
    EXPECT_EQ(brutto != naglowki.end(), vat);
    EXPECT_EQ(wartosc != naglowki.end(), !vat);
    const auto zaksiegowany = std::find(naglowki.begin(), naglowki.end(), "Zaksięgowany");
    ASSERT_NE(zaksiegowany, naglowki.end());
    const auto kolumna = static_cast<size_t>(zaksiegowany - naglowki.begin());
    std::vector<std::string> slowa;
    for (const auto& wiersz : lista.rows()) slowa.push_back(wiersz.cells.at(kolumna).toText());
    EXPECT_EQ(slowa, (std::vector<std::string>{"Tak", "Nie", "Nie podlega"}));
  }
}

// The send list's filter gives the same rows on both backends: the documents offered at all (the eight
// symbols, an invoice or self-billing with a number, dated from the day the company must send, any day
// when it has none), then each switched position; "%" and "_" in the number match themselves. The dialog
// applies what it holds, shows it again next time, and Anuluj changes nothing; "Wyszukaj" finds a
// document by its number; the tab shows the current document's lines; "Podgląd" opens its invoice window.
TEST_P(WysylkaDorvTest, SendListFilter) {
  namespace k = kolumny::OBROTYD;
  auto& ustawienia = *platform::host().oUstawieniaFirmy;
  ustawienia.zapisz(platform::ustawienia::DORV, true);
  ustawienia.zapisz(platform::ustawienia::DORV_DATA, testy::kDzien);
  struct Naglowek {
    long long numer;
    std::string faktura;
    std::string kontrahent;
    const char* cena;
    NaglowekDorv::Pola pola;
  };
  const std::vector<Naglowek> naglowki = {
      {1, "FA/1/2024", "ALFA", "100", {}},
      {2, "FA/2%/2024", "ALFA", "1000", {}},
      {3,
       "FA/3/2024",
       "BETA",
       "100",
       {{&k::DORV_REF, std::string("5265877635-20240305-000000000003-00")},
        {&k::PRZED_HAND, std::string("A")}}},
      {4, "FA/4/2024", "ALFA", "100", {{&k::LFAKT, false}}},  // neither an invoice nor self-billing
      {5,
       "FA/5/2024",
       "ALFA",
       "100",
       {{&k::LFAKT, false}, {&k::LFAKT_SF, true}, {&k::PRZED_HAND, std::string("AB")}}},
      {6, "FA/6/2024", "ALFA", "100", {{&k::DATA_FAKT, testy::kDzien - 1}}},  // before the company must send
      {7, "FA_7", "ALFA", "100", {}},
      {8, "", "ALFA", "100", {}},  // no invoice issued
  };
  for (const auto& n : naglowki) {
    testy::Dokument d;
    d.numer = n.numer;
    d.faktura = n.faktura.empty() ? " " : n.faktura;
    d.kontrahent = n.kontrahent;
    d.linie = {{.nazwa = "Usługa " + std::to_string(n.numer),
                .ilosc = "1",
                .cena = n.cena,
                .kod = testy::kodStawki(23)}};
    testy::dopiszDokument(d);
    if (!n.pola.empty()) {
      ASSERT_TRUE(naglowek(n.numer).zapisz(n.pola));
    }
  }
  WysylanieFakturDoDorv okno;
  ASSERT_TRUE(okno.init());
  auto widoczne = [&] {
    std::vector<long long> numery;
    platform::KontekstZbioru zachowaj;
    platform::Wybierz(okno.WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip())
      numery.push_back(platform::FieldN(k::NUMER).toLongLong());
    std::sort(numery.begin(), numery.end());
    return numery;
  };
  const std::vector<long long> wszystkie{1, 2, 3, 5, 7};
  EXPECT_EQ(widoczne(), wszystkie) << "the documents offered at all";

  struct Przypadek {
    int pozycja;  // 0: none switched on
    platform::Value wartosc;
    std::string znak;
    std::vector<long long> numery;
  };
  const Przypadek przypadki[] = {
      {0, {}, ">", wszystkie},
      {1, std::string("FA "), ">", wszystkie},
      {1, std::string("WZ "), ">", {}},
      {2, std::string("/2024"), ">", {1, 2, 3, 5}},
      {2, std::string("%"), ">", {2}},
      {2, std::string("_"), ">", {7}},
      {2, std::string(" "), ">", wszystkie},  // an empty piece is in every number
      {3, std::string("BETA "), ">", {3}},
      {4, testy::kDzien, ">", wszystkie},
      {5, testy::kDzien - 1, ">", {}},
      {6, platform::Decimal(1000), ">=", {2}},
      {6, platform::Decimal(1000), "<", {1, 3, 5, 7}},
      {6, platform::Decimal(1000), ") .OR. (.T.", {2}},  // a sign of none of the five compares as ">"
      {7, std::string("faktura"), ">", {1, 2, 3, 7}},
      {7, std::string("samofakturowanie"), ">", {5}},
      {7, std::string("paragon"), ">", {}},
      {7, std::string("inny"), ">", wszystkie},
      {8, std::string("A"), ">", {3}},
      {9, true, ">", {3}},
      {9, false, ">", {1, 2, 5, 7}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.pozycja) + " " + p.wartosc.toText() + " " + p.znak);
    FiltrListyDorv domyslny;
    std::array<bool, FiltrListyDorv::kPozycje> zaznacznik{};
    std::array<platform::Value, FiltrListyDorv::kPozycje> wartosci = domyslny.Filtr;
    if (p.pozycja > 0) {
      zaznacznik[static_cast<size_t>(p.pozycja - 1)] = true;
      wartosci[static_cast<size_t>(p.pozycja - 1)] = p.wartosc;
    }
    okno.aktualizujfiltr(zaznacznik, wartosci, p.znak);
    EXPECT_EQ(widoczne(), p.numery);
  }
  ustawienia.zapisz(platform::ustawienia::DORV_DATA, std::nullopt);
  okno.aktualizujfiltr(std::array<bool, FiltrListyDorv::kPozycje>{});
  EXPECT_EQ(widoczne(), (std::vector<long long>{1, 2, 3, 5, 6, 7})) << "no day the company must send from";

  // The dialog: what OK confirms is applied and shown next time; Anuluj changes nothing.
  auto modalne = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(modalne);
  modalne->then(WysylanieFakturDoDorv::kTytulFiltru, [](platform::Window& w) {
    w.field("Stan wysyłki").type("tak");
    w.fieldBeside("Stan wysyłki").type("nie wysłane");
    w.field("Wartość faktury").type("tak");
    w.fieldBeside("Wartość faktury").type(">=");
    w.field("Numer faktury").type("tak");
    w.fieldBeside("Numer faktury").type("2024");
    w.button("OK").press();
  });
  okno.key(platform::KlawiszF(6));
  EXPECT_EQ(widoczne(), (std::vector<long long>{1, 2, 5, 6})) << "not sent, value >= 0, number with 2024";
  modalne->then(WysylanieFakturDoDorv::kTytulFiltru, [](platform::Window& w) {
    EXPECT_TRUE(w.field("Stan wysyłki").PobierzDana().toLogical());
    EXPECT_EQ(w.fieldBeside("Stan wysyłki").text(), "nie wysłane");
    EXPECT_EQ(w.fieldBeside("Wartość faktury").text(), ">=");
    EXPECT_EQ(w.fieldBeside("Numer faktury").PobierzDana().toText(), "2024");
    w.field("Stan wysyłki").type("nie");
    w.button("Anuluj").press();
  });
  okno.button("Filtry").press();
  EXPECT_TRUE(modalne->finished()) << ::testing::PrintToString(modalne->seen());
  EXPECT_EQ(widoczne(), (std::vector<long long>{1, 2, 5, 6})) << "Anuluj changes nothing";
  EXPECT_EQ(okno.filtr.Zaznacznik[8], true);

  // Wyszukaj: the number's document becomes current, and the tab shows its lines.
  modalne->then("Wyszukaj", [](platform::Window& w) {
    w.field("Szukaj w").type("Faktura");
    w.field("Szukany tekst").type("2%");
    w.button("Szukaj").press();
  });
  okno.key(platform::KlawiszF(9));
  EXPECT_TRUE(modalne->finished());
  {
    platform::KontekstZbioru zachowaj;
    platform::Wybierz(okno.WorkSpace);
    platform::GoTo(okno.Przegladarka->current());
    EXPECT_EQ(platform::FieldN(k::NUMER).toLongLong(), 2);
  }
  const auto* pozycje = dynamic_cast<const platform::Przegladarka*>(okno.PrzegladarkaDodatkowa);
  ASSERT_NE(pozycje, nullptr);
  const auto komorki = pozycje->cells();
  ASSERT_EQ(komorki.size(), 1U) << ::testing::PrintToString(komorki);
  EXPECT_EQ(komorki[0].at(0).toText(), "Usługa 2");

  // Podgląd: the invoice window of the current document.
  std::string podgladana;
  modalne->then(PodgladDorv::kTytul, [&](platform::Window& w) {
    podgladana = dynamic_cast<PodgladDorv&>(w).cFaktura;
    w.key(27);
  });
  okno.key(platform::KlawiszF(3));
  EXPECT_TRUE(modalne->finished());
  EXPECT_EQ(platform::AllTrim(podgladana), "FA/2%/2024");
}

// The one-invoice window: a symbol that has no e-invoice is refused; an unsent invoice is built into a
// temporary file, sent and confirmed from the window, its buttons following its state, its UPO printed;
// closing removes the temporary file and runs the caller's block once.
TEST_P(WysylkaDorvTest, OneInvoiceWindowSendsConfirmsAndPrintsTheReceipt) {
  dokument();
  platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::DORV, true);
  platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::DORV_DATA, testy::kDzien);
  int bloki = 0;
  {
    ScriptedDialogs okna({{.kind = DialogKind::Niepowodzenie,
                           .textPart = "Utworzenie faktury Dorv nie jest możliwe dla dokumentu: FA+"}});
    okna.strict();
    PodgladDorv okno(2024, "FA+", 3, 1, [&] { ++bloki; });
    EXPECT_FALSE(okno.init());
    EXPECT_EQ(bloki, 1);
  }
  bloki = 0;
  struct Stan {
    bool wyslij, potwierdz, upo;
  };
  auto przyciski = [](platform::Window& w) {
    return Stan{w.button("Wyślij").isEnabled(), w.button("Potwierdź").isEnabled(),
                w.button("UPO").isEnabled()};
  };
  std::optional<Stan> przed, po;
  std::string plikTymczasowy, pdfPrzed, pdfPo, podgladPrzed, podgladPo;
  auto pdf = [](const std::string& plik) { return platform::RunAndRead("pdftotext '" + plik + "' -"); };
  auto modalne = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(modalne);
  PodgladDorv okno(2024, "FA ", 3, 1, [&] { ++bloki; });
  modalne->then(PodgladDorv::kTytul, [&](platform::Window& w) {
    przed = przyciski(w);
    plikTymczasowy = okno.cXmlFileName;
    EXPECT_TRUE(fs::exists(plikTymczasowy));
    ASSERT_TRUE(okno.oDorvWizualizacja);
    pdfPrzed = okno.oDorvWizualizacja->cPath;
    podgladPrzed = pdf(pdfPrzed);
    w.button("Wyślij").press();
    po = przyciski(w);
    pdfPo = okno.oDorvWizualizacja->cPath;
    podgladPo = pdf(pdfPo);
    w.button("UPO").press();
    w.key(27);
  });
  ScriptedDialogs okna(
      {{.kind = DialogKind::Pytanie,
        .textPart = "Czy chcesz wysłać fakturę FA/1/2024 do Dorv (",
        .answer = true},
       {.kind = DialogKind::Powiadomienie,
        .textPart = "Faktura FA/1/2024 została wysłana do Dorv i oznaczona numerem: \r\n\r\n"},
       {.kind = DialogKind::Powiadomienie, .textPart = "Wydruk zapisano w pliku"}});
  okna.strict();
  ASSERT_TRUE(okno.init());
  okna.finish();
  EXPECT_TRUE(modalne->finished());
  ASSERT_TRUE(przed && po);
  EXPECT_TRUE(przed->wyslij);
  EXPECT_FALSE(przed->potwierdz);
  EXPECT_FALSE(przed->upo);
  EXPECT_FALSE(po->wyslij);
  EXPECT_FALSE(po->potwierdz);
  EXPECT_TRUE(po->upo);
  zarejestrowany();
  EXPECT_EQ(okno.cDorvReferenceNumber, serwer_.faktury()[0].numerKsef);
  EXPECT_FALSE(fs::exists(plikTymczasowy)) << "the temporary file goes with the window";
  EXPECT_EQ(bloki, 1);
  // The preview is the invoice's PDF: before sending without a code, after it with the number under its
  // code; both go with the window.
  EXPECT_NE(podgladPrzed.find("FA/1/2024"), std::string::npos) << podgladPrzed;
  EXPECT_NE(podgladPrzed.find("Do zapłaty"), std::string::npos) << podgladPrzed;
  EXPECT_EQ(podgladPrzed.find("KOD I"), std::string::npos) << podgladPrzed;
  EXPECT_NE(podgladPo.find("FA/1/2024"), std::string::npos) << podgladPo;
  EXPECT_NE(podgladPo.find("KOD I"), std::string::npos) << podgladPo;
  EXPECT_NE(podgladPo.find(okno.cDorvReferenceNumber), std::string::npos) << podgladPo;
  EXPECT_FALSE(pdfPrzed.empty() || fs::exists(pdfPrzed));
  EXPECT_FALSE(pdfPo.empty() || fs::exists(pdfPo));
  EXPECT_FALSE(okno.oDorvWizualizacja);
}

// An invoice the system refuses while the window sends it is told as a failure with the system's reason,
// never as one sent and waiting for its confirmation.
TEST_P(WysylkaDorvTest, OneInvoiceWindowTellsARefusalAsAFailure) {
  dokument();
  platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::DORV, true);
  platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::DORV_DATA, testy::kDzien);
  serwer_.wymus("/sessions/20250901-SO-", statusSesji(450, "Sesja odrzucona"));
  auto modalne = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(modalne);
  PodgladDorv okno(2024, "FA ", 3, 1, [] {});
  modalne->then(PodgladDorv::kTytul, [&](platform::Window& w) {
    w.button("Wyślij").press();
    w.key(27);
  });
  ScriptedDialogs okna(
      {{.kind = DialogKind::Pytanie,
        .textPart = "Czy chcesz wysłać fakturę FA/1/2024 do Dorv (",
        .answer = true},
       {.kind = DialogKind::Niepowodzenie,
        .textPart = "Faktura FA/1/2024 została odrzucona przez Dorv.\r\n\r\n[450] Sesja odrzucona"}});
  okna.strict();
  ASSERT_TRUE(okno.init());
  okna.finish();
  EXPECT_EQ(naglowek().czytaj().dorvKod, "450");
  EXPECT_TRUE(okno.cDorvReferenceNumber.empty());
}

// An invoice the system refused, its document corrected since: the window shows and sends the invoice
// built anew, not the refused file kept under its hash.
TEST_P(WysylkaDorvTest, OneInvoiceWindowSendsARefusedInvoiceBuiltAnew) {
  namespace k = kolumny::OBROTYD;
  dokument();
  platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::DORV, true);
  platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::DORV_DATA, testy::kDzien);
  serwer_.wymus("/sessions/20250901-SO-", statusSesji(450, "Sesja odrzucona"));
  ASSERT_TRUE(WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1).has_value());
  ASSERT_EQ(naglowek().czytaj().dorvKod, "450");
  ASSERT_TRUE(naglowek().zapisz({{&k::FAKTURA, std::string("FA/1/2024/P")}}));
  const std::string poprawiony = "<P_2>FA/1/2024/P</P_2>";
  std::string pokazany;
  auto modalne = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(modalne);
  PodgladDorv okno(2024, "FA ", 3, 1, [] {});
  modalne->then(PodgladDorv::kTytul, [&](platform::Window& w) {
    pokazany = czytaj(okno.cXmlFileName);
    w.button("Wyślij").press();
    w.key(27);
  });
  ScriptedDialogs okna(
      {{.kind = DialogKind::Pytanie,
        .textPart = "Czy chcesz wysłać fakturę FA/1/2024/P do Dorv (",
        .answer = true},
       {.kind = DialogKind::Powiadomienie, .textPart = "została wysłana do Dorv i oznaczona numerem"}});
  okna.strict();
  ASSERT_TRUE(okno.init());
  okna.finish();
  EXPECT_NE(pokazany.find(poprawiony), std::string::npos) << "the invoice as the document stands";
  ASSERT_EQ(serwer_.faktury().size(), 2U);
  EXPECT_NE(serwer_.faktury().back().tresc.find(poprawiony), std::string::npos)
      << "the corrected invoice went";
  EXPECT_EQ(naglowek().czytaj().dorvRef, serwer_.faktury().back().numerKsef);
}

// The window refuses what it cannot show, the caller's block run once each time; its sending stops before
// anything goes when the system is off or not yet binding on the invoice's day, or the invoice is dated
// ahead and the user stops; an invoice dated today is sent without that question.
TEST_P(WysylkaDorvTest, OneInvoiceWindowRefusesAndChecksBeforeSending) {
  namespace k = kolumny::OBROTYD;
  for (long long numer : {1, 2, 3}) dokument(numer);
  ASSERT_TRUE(naglowek(2).zapisz({{&k::FAKTURA, std::string()}}));
  ASSERT_TRUE(naglowek(3).zapisz({{&k::DORV_TYP, std::string("OFF")}, {&k::DORV_HASH, std::string("brak")}}));
  struct Otwarcie {
    const char* symbol;
    long long numer;
    const char* komunikat;  // "" for none
  };
  const Otwarcie otwarcia[] = {
      {"   ", 1, ""},
      {"FA ", 99, "Nie można odnaleźć dokumentu"},
      {"FA ", 2, "Brak numeru faktury"},
      {"FA ", 3,
       "Brak pliku faktury FA/3/2024 wystawionej w trybie OFFLINE. Nie można jej utworzyć ponownie."},
  };
  for (const Otwarcie& o : otwarcia) {
    SCOPED_TRACE(o.komunikat);
    std::vector<ScriptedDialogs::Step> kroki;
    if (*o.komunikat != '\0') kroki.push_back({.kind = DialogKind::Niepowodzenie, .textPart = o.komunikat});
    ScriptedDialogs okna(kroki);
    okna.strict();
    int bloki = 0;
    PodgladDorv okno(2024, o.symbol, 3, o.numer, [&] { ++bloki; });
    EXPECT_FALSE(okno.init());
    EXPECT_EQ(bloki, 1);
  }

  using namespace std::chrono;
  struct Wysylka {
    bool dorv;
    std::optional<platform::Date> od;  // binding from
    year_month_day dzis;
    ScriptedDialogs::Step krok;
  };
  const platform::Date dzien = testy::kDzien;  // the invoice's date, 5 March 2024
  const Wysylka wysylki[] = {
      {false,
       dzien,
       2024y / March / 5,
       {.kind = DialogKind::Niepowodzenie, .textPart = "Nie włączono wysyłania faktur do Dorv."}},
      {true,
       std::nullopt,
       2024y / March / 5,
       {.kind = DialogKind::Niepowodzenie,
        .textPart = "Data przystąpienia do Dorv  jest późniejsza niż data faktury."}},
      {true,
       dzien + 1,
       2024y / March / 5,
       {.kind = DialogKind::Niepowodzenie,
        .textPart = "Data przystąpienia do Dorv 06.03.2024 jest późniejsza"}},
      {true,
       dzien,
       2024y / March / 4,
       {.kind = DialogKind::Pytanie, .textPart = "Data wystawienia faktury wskazuje na dzień przyszły."}},
      {true,
       dzien,
       2024y / March / 5,
       {.kind = DialogKind::Pytanie, .textPart = "Czy chcesz wysłać fakturę FA/1/2024 do Dorv ("}},
  };
  auto& ustawienia = *platform::host().oUstawieniaFirmy;
  auto modalne = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(modalne);
  for (const Wysylka& w : wysylki) {
    SCOPED_TRACE(w.krok.textPart);
    ustawienia.zapisz(platform::ustawienia::DORV, w.dorv ? std::optional<bool>(true) : std::nullopt);
    ustawienia.zapisz(platform::ustawienia::DORV_DATA, w.od);
    const auto chwila = sys_days(w.dzis) + hours(12);
    platform::Clock::set([chwila] { return chwila; });
    PodgladDorv okno(2024, "FA ", 3, 1);
    modalne->then(PodgladDorv::kTytul, [](platform::Window& o) {
      o.button("Wyślij").press();
      o.button("Anuluj").press();
    });
    ScriptedDialogs okna({w.krok});
    okna.strict();
    EXPECT_TRUE(okno.init());
    okna.finish();
    platform::Clock::reset();
  }
  EXPECT_TRUE(modalne->finished());
  EXPECT_TRUE(serwer_.faktury().empty());
  EXPECT_EQ(naglowek(1).czytaj().sesRef, "");
}

// Zapisz puts the invoice shown into the folder the user names: under the temporary file's name before
// the invoice has a number (its kept file gone, it was built anew), under its number after; a cancelled
// choice saves nothing.
TEST_P(WysylkaDorvTest, OneInvoiceWindowSavesTheFileShown) {
  namespace k = kolumny::OBROTYD;
  dokument();
  ASSERT_TRUE(naglowek().zapisz({{&k::DORV_HASH, std::string("brak")}}));
  const std::string cel = root() + "zapis";
  fs::create_directories(cel);
  const std::string tytul = "Zapisz fakturę Dorv do pliku...";
  auto modalne = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(modalne);
  auto wskaz = [&](platform::Window& w) {
    w.field("Katalog").type(cel);
    w.button("OK").press();
  };
  std::vector<bool> wyniki;
  {
    PodgladDorv okno(2024, "FA ", 3, 1);
    modalne->then(PodgladDorv::kTytul, [&](platform::Window& w) {
      wyniki.push_back(okno.zapisz());
      wyniki.push_back(okno.zapisz());
      w.button("Anuluj").press();
    });
    modalne->then(tytul, [](platform::Window& w) { w.button("Anuluj").press(); });
    modalne->then(tytul, wskaz);
    ScriptedDialogs okna;
    okna.strict();
    ASSERT_TRUE(okno.init());
    EXPECT_EQ(okno.cXmlFileName, "") << "the temporary file goes with the window";
    EXPECT_EQ(wyniki, (std::vector<bool>{false, true}));
    const fs::path zapisany = fs::path(cel) / fs::path(okno.cPlik).filename();
    ASSERT_TRUE(fs::exists(zapisany));
    EXPECT_EQ(FA_VAT::obliczHash(czytaj(zapisany.string())), okno.cHash) << "the file shown";
  }
  ScriptedDialogs okna;
  ASSERT_TRUE(WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1).has_value());
  const auto przyjeta = serwer_.faktury().at(0);
  PodgladDorv okno(2024, "FA ", 3, 1);
  modalne->then(PodgladDorv::kTytul, [&](platform::Window& w) {
    wyniki.push_back(okno.zapisz());
    w.button("Anuluj").press();
  });
  modalne->then(tytul, wskaz);
  ASSERT_TRUE(okno.init());
  EXPECT_TRUE(wyniki.back());
  EXPECT_EQ(okno.cXmlFileName, dorv() + przyjeta.numerKsef + ".xml") << "the copy kept under its number";
  EXPECT_EQ(czytaj(cel + "/" + przyjeta.numerKsef + ".xml"), przyjeta.tresc);
  EXPECT_TRUE(modalne->finished());
}

// A confirmation that ends without a number: the code below 100 keeps its zeros in the field and the
// notice, Wyślij and Potwierdź stay; Potwierdź later brings the number, and UPO follows.
TEST_P(WysylkaDorvTest, OneInvoiceWindowShowsAShortCodeWithItsZeros) {
  dokument();
  platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::DORV, true);
  platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::DORV_DATA, testy::kDzien);
  serwer_.wymus("/sessions/20250901-SO-", statusSesji(200, "Sesja przetworzona"));
  for (int i = 0; i < 6; ++i) serwer_.wymus("/sessions/20250901-SO-", statusFaktury(5, "Przyjęto", ""));
  auto modalne = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(modalne);
  PodgladDorv okno(2024, "FA ", 3, 1);
  std::string kodPola, kodNaglowka;
  bool wyslijPo = false, potwierdzPo = false, upoPo = true, upoNaKoniec = false;
  modalne->then(PodgladDorv::kTytul, [&](platform::Window& w) {
    w.button("Wyślij").press();
    kodPola = w.field("Kod rezultatu").PobierzDana().toText();
    kodNaglowka = naglowek().czytaj().dorvKod;
    wyslijPo = w.button("Wyślij").isEnabled();
    potwierdzPo = w.button("Potwierdź").isEnabled();
    upoPo = w.button("UPO").isEnabled();
    w.button("Potwierdź").press();
    upoNaKoniec = w.button("UPO").isEnabled();
    w.button("Anuluj").press();
  });
  ScriptedDialogs okna(
      {{.kind = DialogKind::Pytanie, .textPart = "Czy chcesz wysłać fakturę FA/1/2024", .answer = true},
       {.kind = DialogKind::Pytanie,
        .textPart = "Faktura nie została jeszcze przetworzona.\r\n\r\nOstatni stan:\r\n[5] Przyjęto",
        .answer = false},
       {.kind = DialogKind::Powiadomienie,
        .textPart =
            "Faktura FA/1/2024 została wysłana do Dorv ale nie jest potwierdzona.\r\n\r\n[005] Przyjęto"},
       {.kind = DialogKind::Powiadomienie, .textPart = "została wysłana do Dorv i oznaczona numerem"}});
  okna.strict();
  ASSERT_TRUE(okno.init());
  okna.finish();
  EXPECT_TRUE(modalne->finished());
  EXPECT_EQ(kodPola, "005");
  EXPECT_EQ(kodNaglowka, "005");
  EXPECT_TRUE(wyslijPo);
  EXPECT_TRUE(potwierdzPo);
  EXPECT_FALSE(upoPo);
  EXPECT_TRUE(upoNaKoniec);
  ASSERT_EQ(serwer_.faktury().size(), 1U);
  const auto stan = naglowek().czytaj();
  EXPECT_EQ(stan.dorvRef, serwer_.faktury()[0].numerKsef);
  EXPECT_EQ(stan.dorvKod, "200");
  EXPECT_EQ(okno.cDorvReferenceNumber, stan.dorvRef);
}

// When an invoice's verification code is made, its label, and the code read back from a printout.
TEST_P(WysylkaDorvTest, VerificationCodeOfTheInvoice) {
  dokument();
  auto& ustawienia = *platform::host().oUstawieniaFirmy;
  struct Przypadek {
    bool dorv;
    platform::Date od;
    bool wymus;
    const char* etykieta;  // "" for no code
  };
  const Przypadek przypadki[] = {
      {true, testy::kDzien, false, ""},        // neither sent nor offline
      {true, testy::kDzien, true, "OFFLINE"},  // made all the same before it is sent
      {true, testy::kDzien + 1, true, ""},     // the system not binding on the issue day
      {true, platform::Date(), true, ""},      // nor without a day
      {false, testy::kDzien, true, ""},        // switched off
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.dorv) + " " + platform::Value(p.od).toText() + " " +
                 std::to_string(p.wymus));
    ustawienia.zapisz(platform::ustawienia::DORV, p.dorv ? std::optional<bool>(true) : std::nullopt);
    ustawienia.zapisz(platform::ustawienia::DORV_DATA,
                      p.od.isEmpty() ? std::nullopt : std::optional<platform::Date>(p.od));
    const DorvQr kod(2024, "FA ", 3, 1, std::nullopt, std::nullopt, p.wymus);
    EXPECT_EQ(kod.label(), p.etykieta);
    EXPECT_EQ(kod.canPrint(), *p.etykieta != '\0');
  }
  // The unsent invoice's code hashes a file that is kept, the one that will be sent. The file names the
  // moment it was made, so both are made at one moment: the send does not yet take the kept file.
  const auto chwila = platform::Clock::now();
  platform::Clock::set([chwila] { return chwila; });
  ustawienia.zapisz(platform::ustawienia::DORV, true);
  ustawienia.zapisz(platform::ustawienia::DORV_DATA, testy::kDzien);
  const DorvQr przedWyslaniem(2024, "FA ", 3, 1, std::nullopt, std::nullopt, true);
  ASSERT_TRUE(przedWyslaniem.canPrint());
  ASSERT_TRUE(WysylkaDorv::wyslijIPotwierdz(2024, "FA ", 3, 1).has_value());
  const auto przyjeta = serwer_.faktury().at(0);
  const DorvQr kod(2024, "FA ", 3, 1);
  EXPECT_EQ(kod.label(), przyjeta.numerKsef);
  EXPECT_EQ(kod.content(), przedWyslaniem.content())
      << "the code printed before is the code of what was sent";

  platform::WygladWydruku wyglad;
  ASSERT_TRUE(
      wyglad.WczytajZTekstu("<wydruk tytul=\"Faktura\"><tekst>FA/1/2024</tekst>"
                            "<kodqr rozmiar=\"120\" etykieta=\"{Etykieta}\">{Kod}</kodqr></wydruk>"));
  platform::KontekstWydruku k;
  k.UstawWartosc("Kod", kod.content());
  k.UstawWartosc("Etykieta", kod.label());
  ASSERT_TRUE(wyglad.zapisz(k, root() + "faktura.pdf"));
  EXPECT_NE(platform::RunAndRead("pdftotext '" + root() + "faktura.pdf' -").find(przyjeta.numerKsef),
            std::string::npos);
  platform::RunAndRead("pdftoppm -r 150 -png -singlefile '" + root() + "faktura.pdf' '" + root() +
                       "faktura'");
  EXPECT_EQ(platform::RunAndRead("zbarimg -q --raw '" + root() + "faktura.png' 2>/dev/null"),
            kod.content() + "\n");
}

// The certificate code of an invoice not yet sent, signed in the offline dialog. An entry left out is
// refused and the window stays; a cancelled dialog keeps no code and marks nothing, so the next printout
// asks again; a signed code is kept beside the invoice, the header is marked offline with the hash of
// the kept file (the one the sending takes), and later printouts read it without asking. A password the
// user asked to keep is offered in the next dialog of the run, and never lands in a file.
TEST_P(WysylkaDorvTest, OfflineCertificateCodeSignedOnceAndKept) {
  for (long long numer : {1, 2}) dokument(numer);
  auto& ustawienia = *platform::host().oUstawieniaFirmy;
  ustawienia.zapisz(platform::ustawienia::DORV, true);
  ustawienia.zapisz(platform::ustawienia::DORV_DATA, testy::kDzien);
  DorvQr::initClass();
  const auto osoba = platform::KsefStandInCA::glowne().osoba(kNip, "Jan", "Kowalski");
  fs::create_directories(root() + "Certyfikaty");
  std::ofstream(root() + "Certyfikaty/Offline.crt") << osoba.certyfikatPem;
  std::ofstream(root() + "Certyfikaty/Offline.key")
      << platform::KsefStandInCA::zaszyfrujKlucz(osoba.kluczPem, "tajne haslo");
  const std::string tytul = "Podpisywanie dokumentu w trybie offline";
  auto modalne = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(modalne);
  auto kodFaktury = [](long long numer) { return DorvQr(2024, "FA ", 3, numer, std::string("Certificate")); };
  auto plikiKodow = [&] {
    std::vector<std::string> pliki;
    std::error_code blad;
    for (const auto& p : fs::directory_iterator(dorv(), blad)) {
      if (p.path().extension() == ".txt") pliki.push_back(p.path().string());
    }
    return pliki;
  };

  modalne->then(tytul, [](platform::Window& w) { w.button("Anuluj").press(); });
  EXPECT_FALSE(kodFaktury(1).canPrint());
  EXPECT_TRUE(plikiKodow().empty()) << "a cancelled dialog keeps no code";
  EXPECT_EQ(naglowek(1).czytaj().dorvTyp, "");

  std::string podanyCertyfikat;
  modalne->then(tytul, [&](platform::Window& w) {
    podanyCertyfikat = w.field("Certyfikat").PobierzDana().toText();
    EXPECT_EQ(w.field("Hasło").PobierzDana().toText(), "");
    EXPECT_FALSE(w.field("Zapamiętaj hasło").PobierzDana().toLogical());
    w.button("OK").press();
    EXPECT_TRUE(w.isOpen()) << "the window stays for the password";
    w.field("Hasło").type("tajne haslo");
    w.field("Zapamiętaj hasło").type("tak");
    w.button("OK").press();
  });
  ScriptedDialogs okna({{.kind = DialogKind::Niepowodzenie, .textPart = "Proszę podać hasło"}});
  okna.strict();
  const DorvQr podpisany = kodFaktury(1);
  okna.finish();
  EXPECT_EQ(podanyCertyfikat, root() + "Certyfikaty/Offline.crt");
  EXPECT_EQ(podpisany.label(), "CERTYFIKAT");
  EXPECT_NE(podpisany.content().find("/certificate/Nip/" + kNip + "/" + kNip + "/"), std::string::npos)
      << podpisany.content();
  const auto stan = naglowek(1).czytaj();
  EXPECT_EQ(stan.dorvTyp, "OFF");
  ASSERT_FALSE(stan.dorvHash.empty());
  EXPECT_EQ(FA_VAT::obliczHash(czytaj(Dorv::plikHash(stan.dorvHash, root() + "2024/"))), stan.dorvHash)
      << "the file the code signs is kept for the sending";
  EXPECT_EQ(czytaj(Dorv::plikPodpisuOffline(stan.dorvHash, root() + "2024/")), podpisany.content());
  EXPECT_EQ(kodFaktury(1).content(), podpisany.content()) << "read back, no dialog";
  EXPECT_EQ(DorvQr(2024, "FA ", 3, 1).label(), "OFFLINE")
      << "the invoice link of an offline invoice, unforced";
  EXPECT_TRUE(modalne->finished());

  modalne->then(tytul, [](platform::Window& w) {
    EXPECT_EQ(w.field("Hasło").PobierzDana().toText(), "tajne haslo");
    EXPECT_TRUE(w.field("Zapamiętaj hasło").PobierzDana().toLogical());
    w.button("OK").press();
  });
  EXPECT_EQ(kodFaktury(2).label(), "CERTYFIKAT");
  EXPECT_TRUE(modalne->finished());
  for (const std::string& plik : plikiKodow()) {
    EXPECT_EQ(czytaj(plik).find("tajne"), std::string::npos) << plik;
  }
}

// A bookkeeper's session in the host on the stand-in: an invoice issued offline sent as it was made,
// registered, its receipt printed from the list's row and kept. (The host has no stock module to build
// an invoice with: the test made it.)
TEST_P(WysylkaDorvTest, OfflineInvoiceSentFromTheHost) {
  dokument();
  const std::string hash = FA_VAT::obliczHashFaktury(2024, "FA ", 3, 1, "", true);
  ASSERT_TRUE(naglowek().zapisz(
      {{&kolumny::OBROTYD::DORV_HASH, hash}, {&kolumny::OBROTYD::DORV_TYP, std::string("OFF")}}));
  // A copy of the host with a program folder of its own, whose settings point at the stand-in.
  const fs::path program = root() + "program";
  fs::create_directories(program / "bin");
  fs::copy_file(platform::testing::HostProgram::bin() / "host", program / "bin" / "host");
  fs::create_directory_symlink(fs::canonical(platform::testing::HostProgram::bin() / ".." / "lib"),
                               program / "lib");
  const std::string skrypt =
      "? Dorv():oDorv2Api():ensureInitialized()\n"
      "? Dorv():oDorv2Api():DorvTokenAuth(\"" +
      kNip + "\", \"" + kToken +
      "\")\n"
      "? WysylkaDorv():wyslijIPotwierdz(2024, \"FA \", 3, 1)\n"
      "table OBROTYD\n"
      "? WysylkaDorv():upo()\n";
  std::ofstream(root() + "wysylka.script") << skrypt;
  std::vector<std::string> argumenty{"--company", root(), "--year",   "2024",
                                     "--month",   "3",    "--script", root() + "wysylka.script"};
  if (isSql()) {
    argumenty.insert(argumenty.end(),
                     {"--pg", platform::testing::TestCompany::pgConninfo(), "--schema", schema()});
  }
  const auto wynik =
      platform::testing::HostProgram(GetParam()).run(argumenty, {}, (program / "bin" / "host").string());
  EXPECT_EQ(wynik.status, 0) << wynik.output;
  ASSERT_EQ(serwer_.faktury().size(), 1U) << wynik.output;
  const auto przyjeta = serwer_.faktury()[0];
  EXPECT_NE(wynik.output.find("= {\"" + przyjeta.numerKsef + "\", 200, "), std::string::npos) << wynik.output;
  EXPECT_NE(wynik.output.find("Wydruk zapisano w pliku"), std::string::npos) << wynik.output;
  EXPECT_EQ(przyjeta.skrot, hash) << "the file made offline went unchanged";
  EXPECT_EQ(naglowek().czytaj().dorvRef, przyjeta.numerKsef);
  EXPECT_EQ(naglowek().czytaj().dorvTyp, "");
  EXPECT_TRUE(fs::exists(WysylkaDorv::plikUpo(root() + "2024/", przyjeta.numerKsef)));
}

// The bookkeeper's path in the host: the send list, the unsent marked, Wyślij in batch, the summary with
// the numbers, a UPO printed from it to a PDF and kept; then another invoice sent from its own window.
TEST_P(WysylkaDorvTest, SendListInTheHost) {
  for (long long numer : {1, 2}) dokument(numer);
  const fs::path program = root() + "program";
  fs::create_directories(program / "bin");
  fs::copy_file(platform::testing::HostProgram::bin() / "host", program / "bin" / "host");
  fs::create_directory_symlink(fs::canonical(platform::testing::HostProgram::bin() / ".." / "lib"),
                               program / "lib");
  auto uruchom = [&](const std::string& skrypt) {
    std::ofstream(root() + "lista.script") << skrypt;
    std::vector<std::string> argumenty{"--company", root(),
                                       "--year",    "2024",
                                       "--month",   "3",
                                       "--load",    KSIEGI_KARTOTEKA_TESTOWA,
                                       "--script",  root() + "lista.script"};
    if (isSql()) {
      argumenty.insert(argumenty.end(),
                       {"--pg", platform::testing::TestCompany::pgConninfo(), "--schema", schema()});
    }
    return platform::testing::HostProgram(GetParam()).run(argumenty, {}, (program / "bin" / "host").string());
  };
  // The company's data made here, as a company the host opens (its year folder); the system switched on.
  fs::create_directories(root() + "2024");
  platform::testing::DopiszWiersz("USTAW", {{kolumny::USTAW::KLUCZ, std::string("DORV")},
                                            {kolumny::USTAW::TYP, std::string("L")},
                                            {kolumny::USTAW::WARTOSC, std::string("T")}});
  const auto wynik = uruchom(
      "? Dorv():oDorv2Api():ensureInitialized()\n"
      "? Dorv():oDorv2Api():DorvTokenAuth(\"" +
      kNip + "\", \"" + kToken +
      "\")\n"
      "start WysylanieFakturDoDorv\n"
      "list\n"
      "press Wyślij\n"
      "press Wysyłka wsadowa\n"
      "answer tak\n"
      "show\n"
      "press UPO\n"
      "press OK\n"
      "list\n");
  EXPECT_EQ(wynik.status, 0) << wynik.output;
  const auto przyjete = serwer_.faktury();
  ASSERT_EQ(przyjete.size(), 2U) << wynik.output;
  EXPECT_EQ(przyjete[0].sesja, przyjete[1].sesja) << "one batch session";
  for (const auto& p : przyjete) {
    EXPECT_NE(wynik.output.find(p.numerKsef), std::string::npos) << wynik.output;
  }
  EXPECT_NE(wynik.output.find("Podsumowanie wysyłki do Dorv"), std::string::npos) << wynik.output;
  EXPECT_NE(wynik.output.find("Wydruk zapisano w pliku"), std::string::npos) << wynik.output;
  EXPECT_TRUE(fs::exists(WysylkaDorv::plikUpo(root() + "2024/", naglowek(1).czytaj().dorvRef)));

  // Another invoice in its own window: Wyślij (the system's first answer a rejection), Potwierdź (the
  // number), UPO.
  dokument(3);
  platform::testing::DopiszWiersz("USTAW", {{kolumny::USTAW::KLUCZ, std::string("DORV_DATA")},
                                            {kolumny::USTAW::TYP, std::string("D")},
                                            {kolumny::USTAW::WARTOSC, std::string("20240301")}});
  serwer_.wymus("/sessions/20250901-SO-", statusSesji(200, "Sesja przetworzona"));
  serwer_.wymus("/sessions/20250901-SO-", statusFaktury(450, "Błąd weryfikacji", ""));
  const auto okno = uruchom(
      "? Dorv():oDorv2Api():ensureInitialized()\n"
      "? Dorv():oDorv2Api():DorvTokenAuth(\"" +
      kNip + "\", \"" + kToken +
      "\")\n"
      "start PodgladDorv 2024, \"FA \", 3, 3\n"
      "press Wyślij\n"
      "answer tak\n"
      "expect [450] Błąd weryfikacji\n"
      "press Potwierdź\n"
      "expect została wysłana do Dorv i oznaczona numerem\n"
      "show\n"
      "press UPO\n"
      "expect Wydruk zapisano w pliku\n"
      "press Anuluj\n");
  EXPECT_EQ(okno.status, 0) << okno.output;
  ASSERT_EQ(serwer_.faktury().size(), 3U) << okno.output;
  const auto trzecia = serwer_.faktury()[2];
  EXPECT_NE(przyjete[0].sesja, trzecia.sesja) << "an online session of its own";
  EXPECT_EQ(naglowek(3).czytaj().dorvRef, trzecia.numerKsef);
  EXPECT_NE(okno.output.find(trzecia.numerKsef), std::string::npos) << okno.output;
  EXPECT_TRUE(fs::exists(WysylkaDorv::plikUpo(root() + "2024/", trzecia.numerKsef)));
}

KSIEGI_BOTH_BACKENDS(WysylkaDorvTest);

}  // namespace
}  // namespace dorv
