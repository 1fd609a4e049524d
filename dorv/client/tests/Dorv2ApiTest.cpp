// The client's call frame against a library of the test: the set-up for company and environment, the
// failure box of each result code, the call log and its masked secrets, the 10-second memory of the
// authentication answer, the gate, and the readers of lists and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "dorv/client/Dorv2Api.h"
#include "dorv/client/Srodowisko.h"
#include "dorv/client/tests/BibliotekaTestowa.h"
#include "platform/core/Clock.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/Window.h"

namespace dorv {

// An empty upo means no file is written at all, while the result is still taken from wynik. A test
// can thus have the library report success without leaving an answer at the given path.
int BibliotekaTestowa::GetUpo(const std::string&, const std::string&, const std::string& sciezka) {
  if (!s_->upo.empty()) std::ofstream(sciezka, std::ios::binary) << s_->upo;
  return s_->wynik("GetUpo");
}

namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;

const std::string kProdukcja(Srodowisko::produkcyjne().host);
const std::string kTest(Srodowisko::testowe().host);

// The members are destroyed in reverse order, after TearDown, so api_ goes first and the temporary
// folder last. The shared stan_ outlives each library object and keeps its call counts and
// scripted results over a destroy and reload.
class Dorv2ApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& h = platform::host();
    h.KatalogProgramu = folder_.path();
    h.oFirma = std::make_shared<platform::Firma>();
    // Written with hyphens on purpose for the tests: cIdentifier is expected as the bare digits
    // 5265877635, so the client has to strip them before it calls the library.
    h.oFirma->NIP = "526-587-76-35";
    h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    poprzedniLoader_ = ServiceLibrary::loader();
    // The loader keeps its own copy of the shared pointer, so each library it makes works on the
    // same state. A count of 2 for SelectEnvironment can therefore span two library objects.
    ServiceLibrary::loader() = [stan = stan_] { return std::make_unique<BibliotekaTestowa>(stan); };
    // The clock reads the member at every call, so a test moves time by changing teraz_. The
    // lambda points into this fixture, which is why TearDown must reset the clock.
    platform::Clock::set([this] { return teraz_; });
  }
  void TearDown() override {
    // The library is given up while the test's loader and clock are still in place; left to the
    // destructor of api_, this would happen after both had been put back.
    api_.destroy();
    ServiceLibrary::loader() = poprzedniLoader_;
    platform::Clock::reset();
    platform::Diagnostyka::wlaczona = false;
  }
  int wywolania(const std::string& funkcja) { return stan_->wywolania[funkcja]; }
  std::string log() const { return folder_.read("Raporty/Dorv.log"); }
  // The gate's dialog closed without a choice.
  static std::shared_ptr<platform::ModalScript> bezWyboru() {
    auto okna = std::make_shared<platform::ModalScript>();
    okna->then("Uwierzytelnianie", [](platform::Window& w) { w.close(); });
    return okna;
  }

  platform::TempFolder folder_;
  platform::HostScope zakres_;
  std::shared_ptr<StanBiblioteki> stan_ = std::make_shared<StanBiblioteki>();
  ServiceLibrary::Loader poprzedniLoader_;
  // The value is 10:00 UTC, which is noon in a zone two hours ahead of it. The tests use just the
  // distance between two readings, so the zone does not affect them.
  std::chrono::system_clock::time_point teraz_ = std::chrono::system_clock::from_time_t(1756720800);  // 12:00
  Dorv2Api api_;
};

TEST_F(Dorv2ApiTest, PozaDiagnostykaZawszeProdukcjaIZapisujeJa) {
  // The stored setting names the test environment, so production can only come from the rule that
  // a call without an argument ignores the setting outside diagnostics. The chosen host is then
  // written back over it.
  platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::DORV_SRO, kTest);
  ASSERT_TRUE(api_.ensureInitialized());
  EXPECT_EQ(api_.cEnvironment, kProdukcja);
  EXPECT_EQ(api_.cIdentifier, "5265877635");
  EXPECT_EQ(platform::host().oUstawieniaFirmy->pobierz(platform::ustawienia::DORV_SRO).toText(), kProdukcja);
  ASSERT_TRUE(api_.ensureInitialized());
  EXPECT_EQ(wywolania("SelectEnvironment"), 1) << "the same company, environment and proxy do nothing";
  EXPECT_FALSE(std::filesystem::exists(folder_.file("Raporty/Dorv.log"))) << "no log outside diagnostics";
}

TEST_F(Dorv2ApiTest, SrodowiskoTestowePodaneWprostOstrzegaPozaDiagnostyka) {
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Powiadomienie, "NIE KORZYSTAJ Z ŚRODOWISKA TESTOWEGO NA DANYCH KSIĘGOWYCH"}});
    ASSERT_TRUE(api_.ensureInitialized(kTest));
  }
  EXPECT_EQ(api_.cEnvironment, kTest);
  // The company must change here. With the same company and environment the next call would return
  // early, and the missing warning would prove nothing.
  platform::host().oFirma->NIP = "1111111111";
  platform::Diagnostyka::wlaczona = true;
  ScriptedDialogs bezOstrzezen;
  bezOstrzezen.strict();
  ASSERT_TRUE(api_.ensureInitialized(kTest))
      << "a new company sets the library up again, no warning in diagnostics";
  EXPECT_EQ(wywolania("SelectEnvironment"), 2);
}

TEST_F(Dorv2ApiTest, FirmaBezNipuNieJestGotowaBezKomunikatu) {
  // A blank instead of an empty text: a check for emptiness alone would let it through to
  // SelectEnvironment.
  platform::host().oFirma->NIP = " ";
  ScriptedDialogs dialogi;
  dialogi.strict();
  EXPECT_FALSE(api_.ensureInitialized());
  EXPECT_EQ(wywolania("SelectEnvironment"), 0);
}

TEST_F(Dorv2ApiTest, OknoNiepowodzeniaNazywaFunkcjeIKod) {
  // The error list as the library would hand it out. The sixth field is the code of a detail and
  // the seventh its description; the box for result 7 shows the descriptions alone.
  stan_->bledy = {{"R", "S", "C", "N", "T", "21405", "Błąd walidacji"},
                  {"R", "S", "C", "N", "T", "9", "Drugi"}};
  struct Przypadek {
    int kod;
    // Tells whether the error list stays filled for the row. Result 7 appears both ways, as its
    // text depends on the list: a general sentence without entries, otherwise each description on
    // its own line.
    bool rekord;
    std::string koniec;
  };
  // Results 1 and 4 add the exception's message, and 4 also a number in brackets. Result 13 stands
  // for a code without a text of its own.
  const Przypadek przypadki[] = {
      {3, false, "\"GetUpo\":Brak danych do odczytu"},
      {13, false, "\"GetUpo\":Nieznany kod błędu"},
      {1, false, "\"GetUpo\":Nieobsługiwany wyjątek\r\nkomunikat wyjątku"},
      {4, false, "\"GetUpo\":Nieobsługiwany wyjątek sieciowy \r\nkomunikat wyjątku(503)"},
      {7, false, "\"GetUpo\":Nieznany błąd Dorv"},
      {7, true, "\"GetUpo\":\r\nBłąd walidacji\r\nDrugi"},
      {9, false, "\"GetUpo\":System Dorv nie jest osiągalny (zwrócona treść HTML)"},
  };
  ASSERT_TRUE(api_.ensureInitialized());
  for (const auto& p : przypadki) {
    // The list is shared state and the rows without a record clear it. Without this copy the row
    // {7, true} would find it empty and get the text of the row before it.
    auto zapisane = stan_->bledy;
    if (!p.rekord) stan_->bledy.clear();
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie,
                              "Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji " + p.koniec}});
    api_.unhandledResult("GetUpo", p.kod);
    ASSERT_FALSE(dialogi.asked().empty());
    // The script accepts a dialog by a part of its text, so the end is compared separately.
    // Anything added after the expected text, such as a stray description, fails here.
    EXPECT_TRUE(dialogi.asked().front().request.text.ends_with(p.koniec))
        << dialogi.asked().front().request.text;
    stan_->bledy = zapisane;
  }
}

TEST_F(Dorv2ApiTest, OdczytRekorduBleduKonczySieNaKazdymInnymKodzie) {
  ASSERT_TRUE(api_.ensureInitialized());
  stan_->bledy = {{"R", "S", "C", "N", "T", "1", "A"}, {"R", "S", "C", "N", "T", "2", "B"}};
  // Two entries are ready, but the results run 0, then 1: A is read, the next call fails, and B is
  // never taken. The entry already read is returned instead of a null record.
  stan_->wyniki["GetLastDorvException"] = {0, 1};  // the second entry fails with an unexpected code
  const auto blad = api_.LastDorvException();
  ASSERT_NE(blad, nullptr);
  ASSERT_EQ(blad->aExceptionDetailList.size(), 1U);
  EXPECT_EQ(blad->aExceptionDetailList[0]->cExceptionDescription, "A") << "the padding is trimmed";
  EXPECT_EQ(blad->cServiceCode, "S");
}

TEST_F(Dorv2ApiTest, DziennikWywolanUkrywaTokenIHaslo) {
  platform::Diagnostyka::wlaczona = true;
  // A run of 116 equal letters cannot turn up in the log by chance, so finding it later would mean
  // that the token was written out.
  const std::string token(116, 'Q');
  ASSERT_TRUE(api_.ensureInitialized(kProdukcja));
  ASSERT_TRUE(api_.DorvTokenAuth("5265877635", token));
  EXPECT_EQ(api_.BuildCertificateVerificationUrl("skrot", "c.crt", "c.key", "tajne-haslo"),
            "https://qr/certificate");
  const std::string tekst = log();
  EXPECT_NE(tekst.find("Function : SelectEnvironment(\"" + kProdukcja + "\",\"5265877635\")"),
            std::string::npos)
      << tekst;
  // Seventeen blanks are as wide as the name SelectEnvironment. The log thus holds a further line
  // of that call, with the name left blank and the bracket in the same column.
  EXPECT_NE(tekst.find("Function : " + std::string(17, ' ') + "(\""), std::string::npos);
  EXPECT_NE(tekst.find("Function : DorvTokenAuth(\"5265877635\",\"***\")"), std::string::npos);
  EXPECT_NE(tekst.find("Return   : 0"), std::string::npos);
  EXPECT_EQ(tekst.find(token), std::string::npos);
  EXPECT_EQ(tekst.find("tajne-haslo"), std::string::npos);
  api_.destroy();
  ASSERT_TRUE(api_.ensureInitialized(kTest)) << "after destroy the library loads again";
  // The search starts at offset 5, the length of the mark itself, so a mark at the very start of
  // the log is passed over and a later one must exist.
  EXPECT_EQ(log().find("TQ : ", 5) != std::string::npos, true) << "a new opening line after destroy";
}

TEST_F(Dorv2ApiTest, OdpowiedzUwierzytelnieniaPamietanaDziesiecSekund) {
  stan_->uwierzytelniony = 1;
  // No ensureInitialized comes first: asking for authentication makes the library ready by itself.
  ASSERT_TRUE(api_.ensureAuthenticated(true));
  ASSERT_TRUE(api_.ensureAuthenticated(true));
  EXPECT_EQ(wywolania("IsAuthenticated"), 1);
  // Moves the answer's age from 0 to exactly 10 seconds. The limit is exclusive: an age of 10 no
  // longer counts as fresh.
  teraz_ += std::chrono::seconds(10);
  ASSERT_TRUE(api_.ensureAuthenticated(true));
  EXPECT_EQ(wywolania("IsAuthenticated"), 2) << "an answer exactly 10 seconds old is asked again";
  ASSERT_TRUE(api_.ensureAuthenticated());
  EXPECT_EQ(wywolania("IsAuthenticated"), 3) << "without the flag the library is asked each time";
  ASSERT_TRUE(api_.TerminateAuthSession());
  // Ending the session stores a remembered answer of false. The flagged question is served from
  // it, so the count stays at 3 and the earlier yes cannot come back.
  EXPECT_EQ(api_.IsAuthenticated(true), std::optional<bool>(false));
  EXPECT_EQ(wywolania("IsAuthenticated"), 3);
}

TEST_F(Dorv2ApiTest, InnaFirmaNieDziedziczyUwierzytelnienia) {
  stan_->uwierzytelniony = 1;
  ASSERT_TRUE(api_.ensureAuthenticated(true));
  // The clock does not move, so the remembered yes is 0 seconds old. It would still be served if
  // the change of company did not drop it.
  platform::host().oFirma->NIP = "123-456-32-18";
  stan_->uwierzytelniony = 0;  // the library made ready for the other company has no session of it
  platform::FrontEndScope okna(bezWyboru());
  EXPECT_FALSE(api_.ensureAuthenticated(true)) << "the other company is asked to authenticate";
  EXPECT_EQ(api_.cIdentifier, "1234563218");
  EXPECT_EQ(wywolania("IsAuthenticated"), 2);
  EXPECT_EQ(api_.lAuthenticated, std::optional<bool>(false));
}

TEST_F(Dorv2ApiTest, KoniecSesjiBezBibliotekiNieWolaNiczego) {
  // Unlike the authenticating calls, this one does not load the library: with none ready there is
  // no session to end, and false is returned at once.
  EXPECT_FALSE(api_.TerminateAuthSession());
  EXPECT_EQ(wywolania("TerminateAuthSession"), 0);
}

TEST_F(Dorv2ApiTest, BramkaOdrzuconaNieWolaBiblioteki) {
  platform::FrontEndScope okna(bezWyboru());
  EXPECT_EQ(api_.OpenOnlineSession("FA (3)", "1-0E"), std::nullopt);
  EXPECT_EQ(wywolania("OpenOnlineSession"), 0);
  // The gate asks the library once, gets no, shows its window and gives up when that is closed.
  // The caller receives nullopt, and the session call is not tried.
  EXPECT_EQ(wywolania("IsAuthenticated"), 1);
}

TEST_F(Dorv2ApiTest, TokenPrzezOknoBramki) {
  // One character short of the 116 that the window expects, so each press of OK raises the
  // question answered in the script below.
  const std::string token(115, 'T');
  auto okna = std::make_shared<platform::ModalScript>();
  okna->then("Uwierzytelnianie", [](platform::Window& w) { w.button("Token").press(); });
  okna->then("Uwierzytelnianie za pomocą tokenu Dorv", [&](platform::Window& w) {
    w.field("Wprowadź token").enter(token);
    w.button("OK").press();  // 115 characters: asked, and No keeps the window
    EXPECT_TRUE(w.isOpen());
    w.button("OK").press();  // Yes
  });
  platform::FrontEndScope zakres(okna);
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "Token powinien zawierać 116 znaków", false},
                           {DialogKind::Pytanie, "Token powinien zawierać 116 znaków", true}});
  // Once the token is accepted the interrupted call goes on and returns its session number; the
  // caller does not have to repeat it.
  ASSERT_EQ(api_.OpenOnlineSession("FA (3)", "1-0E"), std::optional<std::string>("SESJA-1"));
  EXPECT_EQ(wywolania("DorvTokenAuth"), 1);
  EXPECT_TRUE(okna->finished());
}

TEST_F(Dorv2ApiTest, ListaFakturSesji) {
  stan_->uwierzytelniony = 1;
  // The scripted codes are handed out one per call. Here 2 marks the end of the list, so on the
  // first call it means no invoices and not an error.
  stan_->wyniki["ReadSessionInvoice"] = {2};
  auto pusta = api_.GetSessionInvoices("S");
  ASSERT_TRUE(pusta.has_value()) << "an empty list is a list";
  EXPECT_TRUE(pusta->empty());

  stan_->wyniki["ReadSessionInvoice"] = {0, 0, 2};
  auto dwie = api_.GetSessionInvoices("S");
  ASSERT_TRUE(dwie.has_value());
  ASSERT_EQ(dwie->size(), 2U);
  EXPECT_EQ((*dwie)[1]->cReferenceNumber, "REF-1") << "indexed by the client's own counter, trimmed";

  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "\"ReadSessionInvoice\":Brak danych do odczytu"}});
    // One invoice is read before the failure. It is dropped, since a partial list could be taken
    // for the complete one.
    stan_->wyniki["ReadSessionInvoice"] = {0, 3};
    EXPECT_FALSE(api_.GetSessionInvoices("S").has_value()) << "3 in the middle is a failure, not the end";
  }
  ScriptedDialogs cicho;
  cicho.strict();
  stan_->wyniki["ReadSessionInvoice"] = {0, 0, 6};
  EXPECT_FALSE(api_.GetSessionInvoices("S").has_value()) << "a cancel drops what was read, quietly";
}

TEST_F(Dorv2ApiTest, UpoZPlikuTymczasowego) {
  namespace fs = std::filesystem;
  const std::string poczatek = "dorv-" + std::to_string(::getpid()) + "-";
  // Lists the files in the temporary folder that carry this process number, for comparing the
  // state before and after the calls.
  auto pliki = [&] {
    std::set<fs::path> znalezione;
    for (const auto& plik : fs::directory_iterator(fs::temp_directory_path())) {
      if (plik.path().filename().string().starts_with(poczatek)) znalezione.insert(plik.path());
    }
    return znalezione;
  };
  // What a killed run under this process number might have left: never read as this call's answer.
  std::vector<fs::path> pozostawione;
  // Names 1 to 200 are occupied in advance, so a client that numbers its files from a low counter
  // meets a foreign file. Names already in use are skipped, neither overwritten nor removed at the
  // end.
  for (int i = 1; i <= 200; ++i) {
    const fs::path plik = fs::temp_directory_path() / (poczatek + std::to_string(i) + ".xml");
    if (fs::exists(plik)) continue;
    std::ofstream(plik) << "<Potwierdzenie>innej faktury</Potwierdzenie>";
    pozostawione.push_back(plik);
  }
  // Taken after the planting, so the comparison of sets catches a file left by the call as well as
  // a planted one that is gone.
  const auto zastane = pliki();
  stan_->uwierzytelniony = 1;
  EXPECT_EQ(api_.GetUpo("S", "F"), std::optional<std::string>("")) << "no file written: the empty text";
  stan_->upo = "<Potwierdzenie/>";
  EXPECT_EQ(api_.GetUpo("S", "F"), std::optional<std::string>("<Potwierdzenie/>"));
  EXPECT_EQ(pliki(), zastane) << "no temporary file left behind";
  for (const auto& plik : pozostawione) fs::remove(plik);
}

TEST_F(Dorv2ApiTest, StatusSesjiIOdnosnik) {
  // No authentication is prepared and no gate window is scripted: the status and the two links are
  // obtained without passing the gate.
  const auto status = api_.GetSessionStatus("S");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->nStatusCode, 200);
  EXPECT_EQ(status->cStatusDescription, "Przetworzona");
  EXPECT_EQ(status->cReferenceNumber, "");
  // The date goes into the link as day-month-year: 1 February 2026 becomes 01-02-2026. Day and
  // month differ, so a swap would show.
  EXPECT_EQ(api_.BuildInvoiceVerificationUrl("skrot", platform::Date::fromYmd(2026, 2, 1)),
            "https://qr/invoice/01-02-2026/skrot");
  ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie, "\"BuildInvoiceVerificationUrl\":Operacja przerwana"}});
  // The same code 6 that ends a list reading quietly shows a failure box here, and the result is
  // an empty text.
  stan_->wyniki["BuildInvoiceVerificationUrl"] = {6};
  EXPECT_EQ(api_.BuildInvoiceVerificationUrl("skrot", platform::Date::fromYmd(2026, 2, 1)), "")
      << "a cancel is not quiet here";
}

}  // namespace
}  // namespace dorv
