// The library on the published API against the stand-in on 127.0.0.1: a session from token to receipt,
// then one table of the bad answers a service can give and the result code each becomes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "dorv/client/Dorv2Api.h"
#include "dorv/client/KsefLibrary.h"
#include "dorv/client/Srodowisko.h"
#include "dorv/client/tests/BibliotekaNaStandIn.h"
#include "platform/services/Crypto.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/KsefStandIn.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"

namespace dorv {
namespace {

using Response = platform::LocalHttpServer::Response;

const std::string kToken = std::string(100, 'k') + "-0123456789ABCDE";  // 116 characters

std::string przyklad() {
  std::ifstream plik(KSIEGI_TESTDATA "/fa3-przyklad-1.xml", std::ios::binary);
  std::ostringstream tresc;
  tresc << plik.rdbuf();
  return tresc.str();
}

// Adds a ready invoice file to the base fixture and replaces the library's waiting with a hook
// that returns at once and records the requested time, so retries and polling take no real time.
class KsefLibraryTest : public BibliotekaNaStandIn {
 protected:
  KsefLibraryTest() : BibliotekaNaStandIn(kToken) {}
  void SetUp() override {
    BibliotekaNaStandIn::SetUp();
    folder_.write("faktura.xml", przyklad());
    // Returning true means the wait ran to its end; false stands for the user cancelling it. The
    // hook is set through a static function, not on one library object, so it applies to the
    // libraries the tests create later.
    KsefLibrary::czekanie() = [this](std::chrono::milliseconds ile) {
      czekano_.push_back(ile);
      return true;
    };
  }
  // The timeout is shared by all library objects, and one test lowers it to 300 ms. Without this
  // reset the short limit would carry over to the tests that follow.
  void TearDown() override {
    BibliotekaNaStandIn::TearDown();
    KsefLibrary::czasOczekiwania() = std::chrono::seconds(60);
  }
  // The library alone, ready for the company and authenticated by the token.
  static std::unique_ptr<KsefLibrary> uwierzytelniona() {
    // The base name must be written out: this function hides the base one that takes a token.
    return BibliotekaNaStandIn::uwierzytelniona(kToken);
  }
  // Opens a session, sends one invoice and leaves the session open. Returns the session's
  // reference and puts the invoice's into faktura, both trimmed of the spaces that pad the
  // buffers. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
  std::string sesjaZFaktura(KsefLibrary& biblioteka, std::string& faktura) {
    std::string sesja(64, ' ');
    faktura.assign(64, ' ');
    EXPECT_EQ(biblioteka.OpenOnlineSession("FA (3)", "1-0E", sesja), kSukces);
    sesja = Dorv2Api::Trim(sesja);
    EXPECT_EQ(biblioteka.SendOnlineSessionInvoice(sesja, folder_.file("faktura.xml"), faktura), kSukces);
    faktura = Dorv2Api::Trim(faktura);
    return sesja;
  }

  // The API authenticated by the token, with five invoices sent in an online session.
  void piecWyslanych(Dorv2Api& api) {
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well. The session stays open.
    ASSERT_TRUE(api.ensureInitialized());
    ASSERT_TRUE(api.DorvTokenAuth(api.cIdentifier, kToken));
    const auto sesja = api.OpenOnlineSession("FA (3)", "1-0E");
    ASSERT_TRUE(sesja.has_value());
    for (int i = 0; i < 5; ++i)
      ASSERT_TRUE(api.SendOnlineSessionInvoice(*sesja, folder_.file("faktura.xml")));
  }

  // The waits requested during the test, in order; recorded only while the hook from SetUp is in
  // place.
  std::vector<std::chrono::milliseconds> czekano_;
};

// The whole path through Dorv2Api: authenticate, open, send, close, then read back the status, the
// invoice, its receipt and its content. Each step uses a reference returned by an earlier one.
TEST_F(KsefLibraryTest, SesjaOdTokenuDoUpo) {
  Dorv2Api api;
  ASSERT_TRUE(api.ensureInitialized());
  ASSERT_TRUE(api.DorvTokenAuth(api.cIdentifier, kToken));
  const auto sesja = api.OpenOnlineSession("FA (3)", "1-0E");
  ASSERT_TRUE(sesja.has_value());
  const auto faktura = api.SendOnlineSessionInvoice(*sesja, folder_.file("faktura.xml"));
  ASSERT_TRUE(faktura.has_value());
  api.CloseOnlineSession(*sesja);

  ASSERT_EQ(serwer_.faktury().size(), 1U);
  EXPECT_EQ(serwer_.faktury()[0].tresc, przyklad()) << "what arrived decrypts to the file sent";
  const auto status = api.GetSessionStatus(*sesja);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->nStatusCode, 200);

  const auto fakturaSesji = api.GetSessionInvoice(*sesja, *faktura);
  ASSERT_NE(fakturaSesji, nullptr);
  // The hash is of the invoice as it was before encryption, in Base64 of the 32 raw bytes.
  EXPECT_EQ(fakturaSesji->cInvoiceHash, platform::crypto::Base64(platform::crypto::Sha256(przyklad())));
  EXPECT_TRUE(KsefLibrary::poprawnyNumer(fakturaSesji->cDorvNumber)) << fakturaSesji->cDorvNumber;
  EXPECT_TRUE(fakturaSesji->cDorvNumber.starts_with(kNip + "-"));

  const auto upo = api.GetUpo(*sesja, *faktura);
  ASSERT_TRUE(upo.has_value());
  // The receipt must carry the same number as the invoice status, which ties the two answers to
  // one document.
  EXPECT_NE(upo->find("<NumerKSeFDokumentu>" + fakturaSesji->cDorvNumber + "</NumerKSeFDokumentu>"),
            std::string::npos);
  EXPECT_EQ(api.GetInvoice(fakturaSesji->cDorvNumber), std::optional<std::string>(przyklad()));

  ASSERT_TRUE(api.TerminateAuthSession());
  // The optional must hold false: the answer is known and negative, which differs from an empty
  // optional.
  EXPECT_EQ(api.IsAuthenticated(), std::optional<bool>(false));
  EXPECT_EQ(serwer_.uwierzytelnienia(), 1);
  // Authentication and opening the session together download the public keys once.
  EXPECT_EQ(serwer_.pobraniaKluczy(), 1);
  api.destroy();
}

TEST_F(KsefLibraryTest, ZlyTokenToBladUslugi) {
  KsefLibrary biblioteka;
  ASSERT_EQ(biblioteka.SelectEnvironment(std::string(Srodowisko::produkcyjne().host), kNip), kSukces);
  // This token has the same 116 characters as the right one, so the refusal comes from the service
  // comparing it, not from its length.
  EXPECT_EQ(biblioteka.DorvTokenAuth(kNip, std::string(116, 'x')), kBladUslugi);
  std::string a(256, ' '), b = a, c = a, d = a, e = a, opis = a;
  long kod = 0;
  // The service's refusal stays readable after the failed call, as exception number 0 with its own
  // code and description.
  ASSERT_EQ(biblioteka.GetLastDorvException(0, a, b, c, d, e, kod, opis), kSukces);
  EXPECT_EQ(kod, 450);
  EXPECT_NE(opis.find("błędnego tokenu"), std::string::npos);
  // Starts at 1 so that the 0 below proves the call wrote the value.
  long uwierzytelniony = 1;
  biblioteka.IsAuthenticated(uwierzytelniony);
  EXPECT_EQ(uwierzytelniony, 0);
}

TEST_F(KsefLibraryTest, ListaFakturSesjiStronami) {
  auto biblioteka = uwierzytelniona();
  std::string faktura;
  const std::string sesja = sesjaZFaktura(*biblioteka, faktura);
  // Four more invoices join the one sent by sesjaZFaktura, five in all.
  for (int i = 0; i < 4; ++i) {
    std::string kolejna(64, ' ');
    ASSERT_EQ(biblioteka->SendOnlineSessionInvoice(sesja, folder_.file("faktura.xml"), kolejna), kSukces);
  }
  serwer_.ustawStrone(2);
  // Counted after the sending, so the difference covers the listing alone: pages of 2, 2 and 1
  // invoices make three requests.
  const size_t przed = serwer_.zapytania().size();
  ASSERT_EQ(biblioteka->GetSessionInvoices(sesja), kSukces);
  EXPECT_EQ(serwer_.zapytania().size() - przed, 3U) << "five invoices in pages of two";
  long porzadkowy = 0, status = 0;
  std::string ref(66, ' '), numer = ref, skrot = ref, data(15, ' '), ksef(38, ' '), opis(2050, ' ');
  // GetSessionInvoices keeps the list and this reads it one entry at a time. The index starts at 0
  // and the ordinal at 1, so index 5 is the first one outside the list.
  for (long i = 0; i < 5; ++i) {
    ASSERT_EQ(biblioteka->ReadSessionInvoice(i, porzadkowy, ref, numer, skrot, data, ksef, status, opis),
              kSukces);
    EXPECT_EQ(porzadkowy, i + 1);
  }
  EXPECT_EQ(biblioteka->ReadSessionInvoice(5, porzadkowy, ref, numer, skrot, data, ksef, status, opis),
            kZlyIndeks);
}

TEST_F(KsefLibraryTest, PowtorzonyTokenKontynuacjiKonczyListeBledem) {
  auto biblioteka = uwierzytelniona();
  std::string faktura;
  const std::string sesja = sesjaZFaktura(*biblioteka, faktura);
  // The same token again would page without end: here the stand-in's own pages follow the two forced.
  const Response strona{200, R"({"invoices":[],"continuationToken":"0"})", "application/json"};
  // Each forced answer serves one request under the prefix. The first page hands out the token
  // "0", and the page fetched with it hands out "0" again; that repetition must end the listing
  // with kWyjatek.
  serwer_.wymus("/sessions/", strona);
  serwer_.wymus("/sessions/", strona);
  EXPECT_EQ(biblioteka->GetSessionInvoices(sesja), kWyjatek);
  long porzadkowy = 0, status = 0;
  std::string ref(66, ' '), numer = ref, skrot = ref, data(15, ' '), ksef(38, ' '), opis(2050, ' ');
  EXPECT_EQ(biblioteka->ReadSessionInvoice(0, porzadkowy, ref, numer, skrot, data, ksef, status, opis),
            kZlyIndeks)
      << "nothing of a list that did not end is kept";
}

TEST_F(KsefLibraryTest, WygaslyTokenDostepowyOdnawiaRaz) {
  auto biblioteka = uwierzytelniona();
  std::string faktura;
  const std::string sesja = sesjaZFaktura(*biblioteka, faktura);
  // The next call is refused for its expired token, refreshes it and repeats the request, so the
  // caller sees only success.
  serwer_.wygasDostep();
  long kod = 0;
  std::string opis(2048, ' ');
  EXPECT_EQ(biblioteka->GetSessionStatus(sesja, kod, opis), kSukces);
  EXPECT_EQ(serwer_.odswiezenia(), 1);
  // The first 401 causes a refresh and the repeated request meets the second 401. The library then
  // returns kTokenDostepowy instead of refreshing again, which brings the total to 2.
  serwer_.wymus("/sessions/", Response{401, "{}", "application/json"});
  serwer_.wymus("/sessions/", Response{401, "{}", "application/json"});
  EXPECT_EQ(biblioteka->GetSessionStatus(sesja, kod, opis), kTokenDostepowy) << "one refresh, then the code";
  EXPECT_EQ(serwer_.odswiezenia(), 2);
}

TEST_F(KsefLibraryTest, ZleOdpowiedzi) {
  auto biblioteka = uwierzytelniona();
  std::string faktura;
  const std::string sesja = sesjaZFaktura(*biblioteka, faktura);
  // A web page sent with HTTP 200: the status alone looks like success, so the library has to
  // notice that the body is not an API answer.
  Response nieobslugiwanaStrona{200, "<!DOCTYPE html><html><body>Przerwa techniczna</body></html>",
                                "text/html"};
  Response przerwa{503, "{}", "application/json"};
  // The service's own error format, with a list of details that GetLastDorvException reads by
  // index.
  Response bladWalidacji{
      400,
      R"({"exception":{"serviceCode":"KOD","serviceName":"sesja","referenceNumber":"R1",)"
      R"("exceptionDetailList":[{"exceptionCode":21405,"exceptionDescription":"Błąd walidacji"}]}})",
      "application/json"};
  Response problem{400,
                   R"({"title":"Bad Request","status":400,"detail":"Niepoprawne dane","errors":["pole x"]})",
                   "application/problem+json"};
  Response nieJson{200, "to nie jest JSON", "application/json"};
  // Well-formed JSON whose number ends in AB, while the checksum of this number is AF.
  Response zlyNumer{
      200,
      R"({"referenceNumber":"X","invoiceHash":"h","ksefNumber":"5265877635-20250826-0100001AF629-AB",)"
      R"("status":{"code":200,"description":"OK"}})",
      "application/json"};
  Response cudzyNumer{
      200,
      R"({"referenceNumber":"X","invoiceHash":"h","ksefNumber":"1111111111-20250826-0100001AF629-XX",)"
      R"("status":{"code":200,"description":"OK"}})",
      "application/json"};
  Response zleUpo{200, "<Potwierdzenie/>", "application/xml"};
  // The announced hash belongs to other content, so the body arrives whole but does not match it.
  zleUpo.headers.emplace_back("x-ms-meta-hash", platform::crypto::Base64(platform::crypto::Sha256("inne")));
  struct Przypadek {
    const char* nazwa;
    std::string prefiks;
    Response odpowiedz;
    int kod;
    // The HTTP status the library must report afterwards. It is 200 in the rows where the exchange
    // succeeded and only the content was refused.
    long status;
    int ilePonowien = 1;
  };
  const Przypadek przypadki[] = {
      {"strona HTML", "/sessions/", nieobslugiwanaStrona, kNieosiagalny, 200},
      {"5xx", "/sessions/", przerwa, kWyjatekSieciowy, 503},
      {"błąd usługi", "/sessions/", bladWalidacji, kBladUslugi, 400},
      {"problem details", "/sessions/", problem, kBladUslugi, 400},
      {"nie JSON", "/sessions/", nieJson, kWyjatek, 200},
      {"numer z błędną sumą", "/sessions/", zlyNumer, kWyjatek, 200},
      {"numer innego sprzedawcy", "/sessions/", cudzyNumer, kWyjatek, 200},
  };
  for (const auto& p : przypadki) {
    serwer_.wymus(p.prefiks, p.odpowiedz);
    long status = 0;
    std::string numer(66, ' '), skrot(130, ' '), ksef(66, ' '), ref(66, ' '), opis(2050, ' '), data(15, ' ');
    EXPECT_EQ(biblioteka->GetSessionInvoice(sesja, faktura, numer, skrot, ksef, ref, status, opis, data),
              p.kod)
        << p.nazwa;
    long http = 0;
    biblioteka->GetLastWebExceptionStatusCode(http);
    EXPECT_EQ(http, p.status) << p.nazwa;
  }
  std::string a(256, ' '), b = a, c = a, d = a, e = a, opis = a;
  long kod = 0;
  // Repeats the service error because the table ended with other failures, and the details read
  // below are those of the latest one.
  serwer_.wymus("/sessions/", bladWalidacji);
  long status = 0;
  std::string numer(66, ' ');
  biblioteka->GetSessionStatus(sesja, status, numer);
  ASSERT_EQ(biblioteka->GetLastDorvException(0, a, b, c, d, e, kod, opis), kSukces);
  // The second text buffer receives the serviceCode of the answer.
  EXPECT_EQ(Dorv2Api::Trim(b), "KOD");
  EXPECT_EQ(kod, 21405);
  EXPECT_EQ(Dorv2Api::Trim(opis), "Błąd walidacji");
  // The answer held one detail, so index 1 is already outside the list.
  EXPECT_EQ(biblioteka->GetLastDorvException(1, a, b, c, d, e, kod, opis), kZlyIndeks);

  serwer_.wymus("/sessions/", zleUpo);
  EXPECT_EQ(biblioteka->GetUpo(sesja, faktura, folder_.file("upo.xml")), kWyjatek)
      << "a receipt not as announced";
  // The target path must stay empty, or a later reader could take the mismatched receipt for a
  // valid one.
  EXPECT_FALSE(std::filesystem::exists(folder_.file("upo.xml")));
}

TEST_F(KsefLibraryTest, OdpowiedzUrwanaWPolowieToBladPolaczenia) {
  auto biblioteka = uwierzytelniona();
  std::string faktura;
  const std::string sesja = sesjaZFaktura(*biblioteka, faktura);
  std::string numerKsef(66, ' ');
  {
    // An ordinary call first, to learn the invoice's KSeF number, which the GetInvoice row below
    // needs. The scope keeps its other buffers out of the rest of the test.
    long status = 0;
    std::string numer(66, ' '), skrot(130, ' '), ref(66, ' '), opis(2050, ' '), data(15, ' ');
    ASSERT_EQ(biblioteka->GetSessionInvoice(sesja, faktura, numer, skrot, numerKsef, ref, status, opis, data),
              kSukces);
    numerKsef = Dorv2Api::Trim(numerKsef);
  }
  Response status{200, R"({"status":{"code":200,"description":"Sesja przetworzona pomyślnie"}})",
                  "application/json"};
  Response xml{200, przyklad(), "application/xml"};  // no hash announced: only its length is known
  // The hash is computed from the complete body and is correct, so the cut is the one thing wrong
  // with this answer.
  Response upo{200, "<Potwierdzenie>" + std::string(200, 'x') + "</Potwierdzenie>", "application/xml"};
  upo.headers.emplace_back("x-ms-meta-hash", platform::crypto::Base64(platform::crypto::Sha256(upo.body)));
  struct Przypadek {
    const char* nazwa;
    std::string prefiks;
    Response odpowiedz;
    // Kept as a function because the call may run only after the cut answer has been queued.
    std::function<int()> wywolanie;
    std::string plik;  // what the call writes, "" for none
  };
  // Three ways of noticing missing bytes are covered: JSON held in memory, a file with no hash and
  // a file with one. All must end as kWyjatekSieciowy, so that a broken connection is not reported
  // as bad content or a wrong hash.
  const Przypadek przypadki[] = {
      {"status sesji", "/sessions/", status,
       [&] {
         long kod = 0;
         std::string opis(2048, ' ');
         return biblioteka->GetSessionStatus(sesja, kod, opis);
       },
       ""},
      {"faktura bez skrótu", "/invoices/ksef/", xml,
       [&] { return biblioteka->GetInvoice(numerKsef, folder_.file("faktura-pobrana.xml")); },
       "faktura-pobrana.xml"},
      {"UPO ze skrótem", "/sessions/", upo,
       [&] { return biblioteka->GetUpo(sesja, faktura, folder_.file("upo-urwane.xml")); }, "upo-urwane.xml"},
  };
  for (const auto& p : przypadki) {
    Response urwana = p.odpowiedz;
    // Set on a copy, since the table is const. The answer's text stays complete here and the
    // connection ends before all of it is sent.
    urwana.cutShort = true;
    serwer_.wymus(p.prefiks, urwana);
    EXPECT_EQ(p.wywolanie(), kWyjatekSieciowy) << p.nazwa;
    std::string komunikat(4096, ' ');
    biblioteka->GetLastWebException(komunikat);
    EXPECT_NE(komunikat.find("przerwane"), std::string::npos) << p.nazwa << ": " << Dorv2Api::Trim(komunikat);
    if (!p.plik.empty()) {
      // A partly received file must not remain under the name the caller asked for.
      EXPECT_FALSE(std::filesystem::exists(folder_.file(p.plik))) << p.nazwa;
    }
  }
}

TEST_F(KsefLibraryTest, UwierzytelnienieBezKoncaToLimitCzasuNieAnulowanie) {
  using platform::DialogKind;
  using platform::ScriptedDialogs;
  struct Przypadek {
    const char* nazwa;
    bool czekanieDokonczone;  // false: the user cancels the wait
    // The messages the user should see: one when the time limit runs out, none after cancelling,
    // since the user already knows.
    std::vector<ScriptedDialogs::Step> komunikaty;
  };
  const Przypadek przypadki[] = {
      {"system bez końca w toku",
       true,
       {{DialogKind::Niepowodzenie, "\"DorvTokenAuth\":Upłynął limit czasu żądania"}}},
      {"oczekiwanie przerwane", false, {}},
  };
  const Response wToku{200, R"({"status":{"code":100,"description":"Uwierzytelnianie w toku"}})",
                       "application/json"};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    KsefLibrary::czekanie() = [&p](std::chrono::milliseconds) { return p.czekanieDokonczone; };
    for (int i = 0; i < 100; ++i) serwer_.wymus("/auth/20250901-AU-", wToku);
    Dorv2Api api;
    ASSERT_TRUE(api.ensureInitialized());
    {
      // The scripted dialogs live only for this block, so they cover the authentication and not
      // the calls after it.
      ScriptedDialogs dialogi(p.komunikaty);
      dialogi.strict();
      EXPECT_FALSE(api.DorvTokenAuth(api.cIdentifier, kToken));
    }
    // Accepts both false and an empty optional; what matters is that the session does not count as
    // authenticated.
    EXPECT_NE(api.IsAuthenticated(), std::optional<bool>(true));
    api.destroy();
  }
}

TEST_F(KsefLibraryTest, ZbytWieleZapytanCzekaNaRetryAfter) {
  auto biblioteka = uwierzytelniona();
  std::string faktura;
  const std::string sesja = sesjaZFaktura(*biblioteka, faktura);
  Response limit{429, R"({"status":{"code":429,"description":"Too Many Requests"}})", "application/json"};
  // Retry-After is given in seconds and the hook receives milliseconds, so the recorded wait must
  // equal 7000 ms.
  limit.headers.emplace_back("Retry-After", "7");
  serwer_.wymus("/sessions/", limit);
  long kod = 0;
  std::string opis(2048, ' ');
  EXPECT_EQ(biblioteka->GetSessionStatus(sesja, kod, opis), kSukces);
  ASSERT_EQ(czekano_.size(), 1U);
  EXPECT_EQ(czekano_[0], std::chrono::seconds(7));

  // One 429 for the first attempt and one for each of the kPonowienia retries, hence <=. With one
  // fewer, the last retry would meet a good answer and succeed.
  for (int i = 0; i <= KsefLibrary::kPonowienia; ++i) serwer_.wymus("/sessions/", limit);
  EXPECT_EQ(biblioteka->GetSessionStatus(sesja, kod, opis), kWyjatekSieciowy) << "the retries are bounded";

  // From here the wait reports cancellation, so the first 429 ends the call with kPrzerwano, a
  // different code from running out of retries.
  KsefLibrary::czekanie() = [](std::chrono::milliseconds) { return false; };
  serwer_.wymus("/sessions/", limit);
  EXPECT_EQ(biblioteka->GetSessionStatus(sesja, kod, opis), kPrzerwano) << "the wait can be cancelled";
}

TEST_F(KsefLibraryTest, BrakPolaczeniaICzasOczekiwania) {
  auto biblioteka = uwierzytelniona();
  std::string faktura;
  const std::string sesja = sesjaZFaktura(*biblioteka, faktura);
  Response wiszaca;
  wiszaca.hang = true;
  serwer_.wymus("/sessions/", wiszaca);
  // The hanging request takes real time, unlike the hooked waits, so the limit is shortened to 300
  // ms. TearDown restores it.
  KsefLibrary::czasOczekiwania() = std::chrono::milliseconds(300);
  long kod = 0;
  std::string opis(2048, ' ');
  EXPECT_EQ(biblioteka->GetSessionStatus(sesja, kod, opis), kLimitCzasu);

  std::string adres;
  {
    // Created only to obtain a local address. At the end of the block the server is gone, so
    // connecting there fails.
    platform::KsefStandIn zamkniety{kNip, kToken};
    adres = zamkniety.adres();
  }
  // Written before inna selects the environment, so that the test host leads to the closed
  // address.
  folder_.write("Dorv.ini", "[Adresy]\n" + std::string(Srodowisko::testowe().host) + "=" + adres + "\n");
  KsefLibrary inna;
  ASSERT_EQ(inna.SelectEnvironment(std::string(Srodowisko::testowe().host), kNip), kSukces);
  EXPECT_EQ(inna.DorvTokenAuth(kNip, kToken), kWyjatekSieciowy);
  // Starts at 1 to show that the call writes 0, the value for a failure in which no HTTP answer
  // arrived.
  long http = 1;
  inna.GetLastWebExceptionStatusCode(http);
  EXPECT_EQ(http, 0);
}

TEST_F(KsefLibraryTest, MetadaneFakturStronamiWOknachTrzechMiesiecy) {
  Dorv2Api api;
  ASSERT_NO_FATAL_FAILURE(piecWyslanych(api));
  serwer_.ustawStrone(2);
  using platform::Date;
  // The year is split into January to March, April to June, July to September and October to
  // December. Three windows take one request each and September's five invoices take three, in
  // pages of 2, 2 and 1: six in all.
  const auto lista =
      api.QueryInvoicesMetadata("Subject1", Date::fromYmd(2025, 1, 1), Date::fromYmd(2025, 12, 31));
  ASSERT_TRUE(lista.has_value());
  ASSERT_EQ(lista->size(), 5U);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ((*lista)[i]->cDorvNumber, serwer_.faktury()[i].numerKsef);
    EXPECT_EQ((*lista)[i]->cInvoiceHash, serwer_.faktury()[i].skrot);
    EXPECT_EQ((*lista)[i]->cSchemaVersion, "1-0E");
  }
  EXPECT_EQ(serwer_.zapytaniaMetadanych(), 6) << "four windows of three months, September's in three pages";

  // The invoices sent are found under Subject1, not Subject2. The result must be a present but
  // empty list, because an absent one means failure.
  const auto zakupy =
      api.QueryInvoicesMetadata("Subject2", Date::fromYmd(2025, 9, 1), Date::fromYmd(2025, 9, 30));
  ASSERT_TRUE(zakupy.has_value()) << "no invoices is an empty list";
  EXPECT_TRUE(zakupy->empty());

  // The forced number ends in AB instead of AF, and this one entry makes the whole query fail
  // instead of being left out.
  serwer_.wymus(
      "/invoices/query",
      Response{200,
               R"({"invoices":[{"ksefNumber":"5265877635-20250826-0100001AF629-AB","invoiceHash":"h"}],)"
               R"("hasMore":false})",
               "application/json"});
  EXPECT_FALSE(api.QueryInvoicesMetadata("Subject1", Date::fromYmd(2025, 9, 1), Date::fromYmd(2025, 9, 30)))
      << "a number failing its CRC-8 is refused";
  api.destroy();
}

TEST_F(KsefLibraryTest, EksportFakturWOknachIPaczkachObcietych) {
  Dorv2Api api;
  ASSERT_NO_FATAL_FAILURE(piecWyslanych(api));
  // The export writes to the Dorv folder below KatalogDanych, one file per invoice, named after
  // its KSeF number.
  platform::host().KatalogDanych = folder_.path() + "2025/";
  const std::string eksport = folder_.path() + "2025/Dorv/";
  serwer_.ustawEksport(2, 700);  // packages of two invoices, in parts
  using platform::Date;
  const auto lista = api.InvoicesExport("Subject1", Date::fromYmd(2025, 7, 1), Date::fromYmd(2025, 12, 31));
  ASSERT_TRUE(lista.has_value());
  ASSERT_EQ(lista->size(), 5U) << "each invoice once, though cut packages overlap";
  const auto wyslane = serwer_.faktury();
  for (size_t i = 0; i < 5; ++i) {
    const auto& f = wyslane[i];
    EXPECT_EQ((*lista)[i]->cDorvNumber, f.numerKsef);
    EXPECT_EQ((*lista)[i]->cInvoiceHash, f.skrot);
    EXPECT_EQ((*lista)[i]->cInvoicingDate, f.data);
    EXPECT_EQ(folder_.read("2025/Dorv/" + f.numerKsef + ".xml"), przyklad());
  }
  // A cut package is continued from the date of its last invoice, which therefore comes again.
  // With invoices 0 to 4 the packages are 0-1, 1-2, 2-3 and 3-4: three cut and one complete. The
  // window from October adds the fifth export.
  EXPECT_EQ(serwer_.eksporty(), 5) << "September cut three times, then October to December";
  for (const auto& z : serwer_.zapytania()) {
    if (z.target.starts_with("/download/")) {
      // The parts are fetched from ready download addresses, and the access token must not be sent
      // along with those requests.
      EXPECT_EQ(z.headers.count("authorization"), 0U) << z.target;
    }
  }

  const auto pusty = api.InvoicesExport("Subject2", Date::fromYmd(2025, 9, 1), Date::fromYmd(2025, 9, 30));
  ASSERT_TRUE(pusty.has_value()) << "no invoices is an empty list";
  EXPECT_TRUE(pusty->empty());

  // The export itself is accepted and only the downloaded part is replaced, so its content no
  // longer has the hash given in the export's status.
  serwer_.wymus("/download/", Response{200, "zmieniona część", "application/octet-stream"});
  EXPECT_FALSE(api.InvoicesExport("Subject1", Date::fromYmd(2025, 9, 1), Date::fromYmd(2025, 9, 30)))
      << "a part whose hash is not the announced one";

  // Removes the files of the successful export; otherwise the check for _metadata.json below could
  // find the old one.
  std::filesystem::remove_all(eksport);
  serwer_.dodajDoPaczki("..zly.xml", "<x/>");
  // From the export folder this name leads one level up, to 2025/zly.xml. The whole package is
  // refused, including its proper entries, so neither that file nor the metadata may appear.
  serwer_.dodajDoPaczki("../zly.xml", "<x/>");
  EXPECT_FALSE(api.InvoicesExport("Subject1", Date::fromYmd(2025, 9, 1), Date::fromYmd(2025, 9, 30)));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() + "2025/zly.xml"));
  EXPECT_FALSE(std::filesystem::exists(eksport + "_metadata.json")) << "nothing of a refused package is kept";
  api.destroy();
}

// A range given in days must include the whole last day. An end of 23:59:59 would lose an invoice
// stamped 23:59:59.400, both at the end of the range and where two windows meet.
TEST_F(KsefLibraryTest, FakturaZOstatniejChwiliDniaNieGinieNaKoncuZakresuIOkna) {
  Dorv2Api api;
  ASSERT_NO_FATAL_FAILURE(piecWyslanych(api));
  platform::host().KatalogDanych = folder_.path() + "2025/";
  serwer_.ustawDate(0, "2025-03-31T23:59:59.400+02:00");      // the last day of a three-month window
  serwer_.ustawDate(1, "2025-04-01T00:00:00+02:00");          // the first moment of the next window
  serwer_.ustawDate(2, "2025-09-30T23:59:59.4001234+02:00");  // the last day of the range
  // Read after the dates are changed, so the copy matches what the service will list.
  const auto wyslane = serwer_.faktury();
  using platform::Date;
  struct Przypadek {
    const char* nazwa;
    bool eksport;
    Date od, doDnia;
    std::vector<size_t> faktury;  // in the order listed, each once
  };
  // Invoices 3 and 4 keep their September dates, and invoice 2 now falls after them, so the order
  // by date is 0, 1, 3, 4, 2. Invoices 0 and 1 lie on either side of the window boundary and must
  // each appear once in the year, and not at all in September.
  const Przypadek przypadki[] = {
      {"zapytanie o rok", false, Date::fromYmd(2025, 1, 1), Date::fromYmd(2025, 12, 31), {0, 1, 3, 4, 2}},
      {"zapytanie o wrzesień", false, Date::fromYmd(2025, 9, 1), Date::fromYmd(2025, 9, 30), {3, 4, 2}},
      {"eksport roku", true, Date::fromYmd(2025, 1, 1), Date::fromYmd(2025, 12, 31), {0, 1, 3, 4, 2}},
      {"eksport września", true, Date::fromYmd(2025, 9, 1), Date::fromYmd(2025, 9, 30), {3, 4, 2}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // Query and export split ranges in the same way, so both must give the same list.
    const auto lista = p.eksport ? api.InvoicesExport("Subject1", p.od, p.doDnia)
                                 : api.QueryInvoicesMetadata("Subject1", p.od, p.doDnia);
    ASSERT_TRUE(lista.has_value());
    std::vector<std::string> numery, oczekiwane;
    for (const auto& f : *lista) numery.push_back(f->cDorvNumber);
    for (const size_t i : p.faktury) oczekiwane.push_back(wyslane[i].numerKsef);
    // Comparing whole vectors checks the order and catches both a missing invoice and a repeated
    // one.
    EXPECT_EQ(numery, oczekiwane);
  }
  api.destroy();
}

TEST_F(KsefLibraryTest, ListaObcietaBezMiejscaKontynuacjiToBlad) {
  using platform::DialogKind;
  using platform::ScriptedDialogs;
  struct Przypadek {
    const char* nazwa;
    const char* odpowiedz;
  };
  // A cut list is continued from its last invoice's date. If that date is the start of the range,
  // the next query would be identical and bring no progress; without a date there is nowhere to
  // continue from. Both must end with an error, not with an incomplete list passed off as whole.
  const Przypadek przypadki[] = {
      {"ostatnia data to początek zakresu",
       R"({"invoices":[{"ksefNumber":"5265877635-20250826-0100001AF629-AF",)"
       R"("invoicingDate":"2025-09-01T00:00:00"}],"hasMore":false,"isTruncated":true})"},
      {"bez daty ostatniej faktury",
       R"({"invoices":[{"ksefNumber":"5265877635-20250826-0100001AF629-AF"}],"hasMore":true,"isTruncated":true})"},
  };
  Dorv2Api api;
  ASSERT_NO_FATAL_FAILURE(piecWyslanych(api));
  using platform::Date;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    serwer_.wymus("/invoices/query", Response{200, p.odpowiedz, "application/json"});
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "System obciął listę faktur"}});
    dialogi.strict();
    EXPECT_FALSE(
        api.QueryInvoicesMetadata("Subject1", Date::fromYmd(2025, 9, 1), Date::fromYmd(2025, 9, 30)));
  }
  api.destroy();
}

TEST_F(KsefLibraryTest, EksportBezKoncaWTokuToLimitCzasuNieAnulowanie) {
  using platform::DialogKind;
  using platform::ScriptedDialogs;
  struct Przypadek {
    const char* nazwa;
    bool czekanieDokonczone;  // false: the user cancels the wait
    // Unlike authentication, a cancelled export does show a message, and it must differ from the
    // one for the time limit.
    const char* komunikat;
  };
  const Przypadek przypadki[] = {
      {"system bez końca w toku", true, "\"DownloadInvoicesExport\":Upłynął limit czasu żądania"},
      {"oczekiwanie przerwane", false, "\"DownloadInvoicesExport\":Operacja przerwana"},
  };
  const Response wToku{200, R"({"status":{"code":100,"description":"Eksport faktur w toku"}})",
                       "application/json"};
  Dorv2Api api;
  ASSERT_NO_FATAL_FAILURE(piecWyslanych(api));
  platform::host().KatalogDanych = folder_.path() + "2025/";
  using platform::Date;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // The same hook serves both rows: true lets the polling run on to its limit, false stops it at
    // the first wait.
    KsefLibrary::czekanie() = [&p](std::chrono::milliseconds) { return p.czekanieDokonczone; };
    for (int i = 0; i <= 600; ++i) serwer_.wymus("/invoices/exports/", wToku);
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, p.komunikat}});
    dialogi.strict();
    EXPECT_FALSE(api.InvoicesExport("Subject1", Date::fromYmd(2025, 9, 1), Date::fromYmd(2025, 9, 30)));
  }
  api.destroy();
}

// The last two hex digits are a CRC-8 of the number before them. AE differs from the correct AF in
// a single bit, and the third number lacks the checksum altogether.
TEST(KsefNumer, SumaKontrolnaCrc8) {
  EXPECT_TRUE(KsefLibrary::poprawnyNumer("5265877635-20250826-0100001AF629-AF"));
  EXPECT_FALSE(KsefLibrary::poprawnyNumer("5265877635-20250826-0100001AF629-AE"));
  EXPECT_FALSE(KsefLibrary::poprawnyNumer("5265877635-20250826-0100001AF629"));
}

}  // namespace
}  // namespace dorv
