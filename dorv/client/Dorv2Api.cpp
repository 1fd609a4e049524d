// The client's state, its call frame and log, the set-up for company and environment, and the wrappers
// of the library functions.
#include "dorv/client/Dorv2Api.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "dorv/client/OknaUwierzytelnienia.h"
#include "dorv/client/ServiceLibrary.h"
#include "dorv/client/Srodowisko.h"
#include "dorv/ports/Dorv.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/JsonDocument.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/PlikLogu.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/Field.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/Window.h"

namespace dorv {

using platform::Value;

namespace {

// Wraps functions of the loaded service library in methods that check the set-up, run the call and
// turn its result code into a value or a message box. The library held here is one for the whole
// process and is shared by all clients, as is the log in dziennik. An operation usually passes
// through ensureAuthenticated and ensureInitialized, then call, then succeeded, and trims the text
// buffers it handed over. Lists take two steps: one call fetches, then items are read by index
// until kZlyIndeks. The library must be loaded before call is reached.
std::unique_ptr<ServiceLibrary>& biblioteka() {
  static std::unique_ptr<ServiceLibrary> zaladowana;
  return zaladowana;
}

// Null while no log is open, and that null is the switch by which the logging methods turn
// themselves off.
std::unique_ptr<platform::PlikLogu>& dziennik() {
  static std::unique_ptr<platform::PlikLogu> otwarty;
  return otwarty;
}

// Takes the place of passwords and tokens in the logged argument lists.
constexpr std::string_view kSekret = "***";
constexpr std::string_view kWersjaProgramu = "2026.1";

// Blank text of a fixed length for an output argument of the library; blanks left at its end are
// cut by Trim after the call.
std::string bufor(size_t rozmiar) { return std::string(rozmiar, ' '); }

// Local time, starting over at midnight: 01:02:03 gives 3723. A later reading can therefore be
// smaller than an earlier one, which IsAuthenticated allows for.
long sekundyOdPolnocy() {
  const std::time_t teraz = std::chrono::system_clock::to_time_t(platform::Clock::now());
  std::tm czas{};
  localtime_r(&teraz, &czas);
  return czas.tm_hour * 3600L + czas.tm_min * 60L + czas.tm_sec;
}

// 5 March 2026 gives "20260305", the form of the limits passed to the query and the export. Eight
// characters and the closing zero fill the array.
std::string dataOsiem(const platform::Date& data) {
  char tekst[9];
  std::snprintf(tekst, sizeof tekst, "%04d%02d%02d", data.year(), data.month(), data.day());
  return tekst;
}

// Day first, with hyphens: 5 March 2026 gives "05-03-2026". The verification link takes this form,
// so it cannot be swapped with dataOsiem.
std::string dataDziesiec(const platform::Date& data) {
  char tekst[11];
  std::snprintf(tekst, sizeof tekst, "%02d-%02d-%04d", data.day(), data.month(), data.year());
  return tekst;
}

// The file a service call writes its answer to, gone with this object. Its name is new and the file is
// made empty before the call: a file a killed run left under a reused process number would otherwise be
// read as this call's answer when the service writes none.
class PlikOdpowiedzi {
 public:
  PlikOdpowiedzi()
      : sciezka_(
            (std::filesystem::temp_directory_path() / ("dorv-" + std::to_string(::getpid()) + "-XXXXXX.xml"))
                .string()) {
    // mkstemps replaces the XXXXXX inside sciezka_ itself and expects it right before the suffix,
    // whose length is the 4 of ".xml". Changing the extension means changing that number.
    const int plik = mkstemps(sciezka_.data(), 4);
    utworzony_ = plik >= 0;
    // Only the name is needed, as the library gets a path and not a descriptor. The empty file
    // stays behind and keeps the name taken.
    if (utworzony_) ::close(plik);
  }
  ~PlikOdpowiedzi() {
    // The error_code form keeps a failed removal from throwing out of the destructor. Nothing is
    // removed when no file was made.
    std::error_code blad;
    if (utworzony_) std::filesystem::remove(sciezka_, blad);
  }
  // A copy would hold the same path, and the first of the two to be destroyed would remove the
  // file under the other.
  PlikOdpowiedzi(const PlikOdpowiedzi&) = delete;
  PlikOdpowiedzi& operator=(const PlikOdpowiedzi&) = delete;

  // False (told to the user) when the temporary folder takes no file.
  bool utworzony() const {
    if (!utworzony_) {
      platform::Niepowodzenie("Nie można utworzyć pliku tymczasowego w folderze " +
                              std::filesystem::temp_directory_path().string());
    }
    return utworzony_;
  }
  // The reference points into this object and must not outlive it; GetUpo and GetInvoice keep both
  // in one scope.
  const std::string& sciezka() const { return sciezka_; }
  // What the service wrote; the empty text when it wrote nothing.
  std::string tresc() const {
    std::ifstream plik(sciezka_, std::ios::binary);
    std::ostringstream tresc;
    tresc << plik.rdbuf();
    return std::move(tresc).str();
  }

 private:
  std::string sciezka_;
  bool utworzony_ = false;
};

// The general wording for a result code. unhandledResult adds the details of an exception to it
// and puts the service's own error record, if there is one, in place of the kBladUslugi text.
std::string tekstKodu(int kod) {
  switch (kod) {
    case kSukces:
      return "Brak błędu";
    case kWyjatek:
      return "Nieobsługiwany wyjątek";
    case kZlyIndeks:
      return "Nieprawidłowy indeks";
    case kBrakDanych:
      return "Brak danych do odczytu";
    case kWyjatekSieciowy:
      return "Nieobsługiwany wyjątek sieciowy ";
    case kNieobslugiwane:
      return "Funkcjonalność nie obsługiwana";
    case kPrzerwano:
      return "Operacja przerwana";
    case kBladUslugi:
      return "Nieznany błąd Dorv";
    case kLimitCzasu:
      return "Upłynął limit czasu żądania";
    case kNieosiagalny:
      return "System Dorv nie jest osiągalny (zwrócona treść HTML)";
    case kTokenDostepowy:
      return "Wymagany token dostępowy";
    case kTokenAutoryzujacy:
      return "Wymagany token autoryzujący";
    case kTokenOdnowienia:
      return "Wymagany token odnowienia";
    default:
      return "Nieznany kod błędu";
  }
}

// Shown by ensureInitialized when diagnostics are off and the test host is chosen; the demo text
// below serves the demo host in the same way.
const std::string kOstrzezenieTestowe =
    "OSTRZEŻENIE!!!!\r\n\r\nNIE KORZYSTAJ Z ŚRODOWISKA TESTOWEGO NA DANYCH KSIĘGOWYCH\r\n\r\n"
    "Informacja na podstawie informacji z strony https://ksef.podatki.gov.pl/ksef-na-okres-obligatoryjny/"
    "wsparcie-dla-integratorow/\r\n\r\n"
    "Celem udostępnienia środowiska testowego jest przetestowanie nowego rozwiązania przez zainteresowane "
    "podmioty zajmujące się rozwojem oprogramowania do fakturowania. Testy umożliwiają dostosowanie systemów "
    "informatycznych do wdrożenia Krajowego Systemu e-Faktur.\r\n\r\n"
    "W ramach środowiska testowego należy używać zanonimizowanych danych.\r\n\r\n"
    "Faktury wystawione w środowisku testowym nie będą wywierały żadnych skutków prawnych i po określonym "
    "czasie zostaną usunięte z systemu.\r\n\r\n"
    "Udział w testach nie wymaga oficjalnych zgłoszeń.\r\n\r\n"
    "W wersji testowej zastosujesz samodzielnie wygenerowane podpisy i pieczęci.";

const std::string kOstrzezenieDemo =
    "OSTRZEŻENIE!!!!\r\n\r\nNIE KORZYSTAJ Z ŚRODOWISKA PRZEDPRODUKCYJNEGO NA DANYCH KSIĘGOWYCH\r\n\r\n"
    "Informacja z strony https://ksef.podatki.gov.pl/ksef-na-okres-obligatoryjny/wsparcie-dla-integratorow/"
    "\r\n\r\n"
    "Celem udostępnienia środowiska przedprodukcyjnego (Demo) jest przetestowanie nowego rozwiązania przez "
    "zainteresowane podmioty zajmujące się rozwojem oprogramowania do fakturowania. Testy umożliwiają "
    "dostosowanie systemów informatycznych do wdrożenia Krajowego Systemu e-Faktur.\r\n\r\n"
    "W ramach środowiska przedprodukcyjnego (Demo) należy używać zanonimizowanych danych.\r\n\r\n"
    "Działanie środowiska przedprodukcyjnego (Demo) jest analogiczne do systemu produkcyjnego z tą różnicą, "
    "że znajdujące się tam dane nie są dokumentami księgowymi.\r\n\r\n"
    "Faktury wystawione w środowisku przedprodukcyjnym (Demo) nie będą wywierały żadnych skutków prawnych i "
    "po określonym czasie zostaną usunięte z systemu.\r\n\r\n"
    "Udział w testach nie wymaga oficjalnych zgłoszeń.\r\n\r\n"
    "W wersji przedprodukcyjnej (Demo) zastosujesz faktyczne dane uwierzytelniające zgodne z rejestrem "
    "informacji o właścicielach firm.";

// Quotes keep a buffer of blanks visible in the log as "". Numbers lose their padding, and other
// kinds, such as a truth value, are written as toText gives them.
std::string zapisArgumentu(const Value& wartosc) {
  if (wartosc.isText()) return "\"" + platform::AllTrim(wartosc.asText()) + "\"";
  if (wartosc.isNumber()) return platform::StrTrim(wartosc.asNumber());
  return wartosc.toText();
}

}  // namespace

// The call log.

void Dorv2Api::startLog() {
  // One log at a time, and only under diagnostics. SelectEnvironment calls this, so a log closed
  // by destroy opens again with the next set-up.
  if (!platform::Diagnostyka::wlaczona || dziennik()) return;
  dziennik() = std::make_unique<platform::PlikLogu>(platform::host().KatalogProgramu + "Raporty/Dorv.log");
  dziennik()->zapisz("TQ : " + std::string(kWersjaProgramu));
}

void Dorv2Api::endLog() {
  if (!dziennik()) return;
  dziennik()->zamknij();
  // Dropping the closed log lets a later startLog open a new one.
  dziennik().reset();
}

void Dorv2Api::logText(std::string_view text) {
  if (dziennik()) dziennik()->zapisz(text);
}

void Dorv2Api::beforeCall(std::string_view name, const std::vector<Value>& arguments) {
  if (!dziennik()) return;
  std::string linia = "Function : " + std::string(name) + "(";
  for (size_t i = 0; i < arguments.size(); ++i) {
    // The first nil ends the list, and arguments after it are not logged either.
    if (arguments[i].isNil()) break;
    if (i > 0) linia += ",";
    linia += zapisArgumentu(arguments[i]);
  }
  dziennik()->zapisz(linia + ")");
}

// A result that is neither a number nor a text is logged as "?".
void Dorv2Api::afterCall(const Value& result) {
  if (!dziennik()) return;
  const std::string zapis = result.isNumber() ? platform::StrTrim(result.asNumber())
                            : result.isText() ? "\"" + platform::AllTrim(result.asText()) + "\""
                                              : "?";
  dziennik()->zapisz("Return   : " + zapis);
}

// Cuts the tail only: "AB12" followed by a zero byte and blanks gives "AB12", a buffer of blanks
// alone gives the empty text, and leading blanks stay. The zero byte is in the set because a text
// written C-style ends with one.
std::string Dorv2Api::Trim(std::string_view text) {
  size_t koniec = text.size();
  while (koniec > 0 && (text[koniec - 1] == ' ' || text[koniec - 1] == '\t' || text[koniec - 1] == '\r' ||
                        text[koniec - 1] == '\n' || text[koniec - 1] == '\0')) {
    --koniec;
  }
  return std::string(text.substr(0, koniec));
}

// The arguments come as a function and not as a list for two reasons. Without a log it is not run
// at all; with one it runs twice, the second time after the call, when the captured output
// variables hold the answer. Lambdas with output variables must therefore capture them by
// reference.
int Dorv2Api::call(std::string_view name, const std::function<std::vector<Value>()>& arguments,
                   const std::function<int(ServiceLibrary&)>& function) {
  if (dziennik()) beforeCall(name, arguments());
  // This code stands if the function throws. Exceptions derived from std::exception end in this
  // frame, and the caller sees only a result code.
  int wynik = kWyjatek;
  try {
    // The library must be loaded by now: the try deals with exceptions, not with a null pointer,
    // so callers test loaded() or run the set-up first.
    wynik = function(*biblioteka());
  } catch (const std::exception& blad) {
    platform::Diagnostyka::raportujBlad(blad);
  }
  if (dziennik()) {
    // Blanks as wide as the name stand in for it, so the output values line up under the inputs
    // logged before the call.
    beforeCall(std::string(name.size(), ' '), arguments());
    afterCall(Value(wynik));
  }
  return wynik;
}

bool Dorv2Api::loaded() { return biblioteka() != nullptr; }

// Set-up.

bool Dorv2Api::ensureInitialized(std::optional<std::string> environment, std::optional<bool> quiet) {
  auto& h = platform::host();
  std::string nip = h.oFirma ? h.oFirma->NIP : std::string();
  // The tax number is compared and passed on without hyphens: "123-456-78-90" becomes
  // "1234567890".
  std::erase(nip, '-');
  const std::string identyfikator = platform::AllTrim(nip);
  std::string srodowisko = std::move(environment).value_or("");
  // An environment named by the caller is taken as it is; only an empty one is looked up.
  if (srodowisko.empty()) {
    const std::string zapisane =
        h.oUstawieniaFirmy
            ? platform::AllTrim(h.oUstawieniaFirmy->pobierz(platform::ustawienia::DORV_SRO).toText())
            : "";
    srodowisko = zapisane.empty() ? std::string(Srodowisko::produkcyjne().host) : zapisane;
    // With diagnostics off the lookup ends in production whatever the setting holds, and the
    // setting is rewritten to match. If that write fails, the error is only reported and the
    // set-up goes on with production.
    if (!platform::Diagnostyka::wlaczona) {
      srodowisko = Srodowisko::produkcyjne().host;
      if (h.oUstawieniaFirmy && zapisane != srodowisko) {
        try {
          h.oUstawieniaFirmy->zapisz(platform::ustawienia::DORV_SRO, srodowisko);
        } catch (const std::exception& blad) {
          platform::Diagnostyka::raportujBlad(blad);
        }
      }
    }
  }
  const bool proxy = platform::opcje().wymusProxy;
  // Operations call this method again and again, so an unchanged company, environment and proxy
  // choice must return early. A change in any of the three runs the whole set-up again.
  if (identyfikator == cIdentifier && srodowisko == cEnvironment && proxy == lForceProxy) {
    return !cEnvironment.empty() && !cIdentifier.empty();
  }
  // Cleared before the steps that can fail and filled again only after SelectEnvironment has
  // agreed. A set-up that stops half way therefore does not look finished, and the next call tries
  // again.
  cEnvironment.clear();
  cIdentifier.clear();
  lAuthenticated.reset();  // the answer was of the company or environment left
  if (!platform::Diagnostyka::wlaczona) {
    // With diagnostics off the lookup above gives production, so these warnings concern a host
    // that the caller named.
    if (srodowisko == Srodowisko::testowe().host) platform::Powiadomienie(kOstrzezenieTestowe);
    if (srodowisko == Srodowisko::demo().host) platform::Powiadomienie(kOstrzezenieDemo);
  }
  // A library already in memory is kept and only pointed to the new company and environment by the
  // next call.
  if (!loaded() && !restart(quiet)) return false;
  // Without a tax number this gives false before any library call, and the set-up ends here.
  if (!SelectEnvironment(srodowisko, identyfikator)) return false;
  SetDiagnostics(platform::Diagnostyka::wlaczona);
  ForceProxy(proxy);
  cIdentifier = identyfikator;
  cEnvironment = srodowisko;
  lForceProxy = proxy;
  return true;
}

// The old library is released before the loader runs, so the two are not held together. loader()
// gives a function, hence the second pair of parentheses. A loader that throws and one that
// returns null end the same way; quiet suppresses the message box, not the diagnostics entry.
bool Dorv2Api::restart(std::optional<bool> quiet) {
  biblioteka().reset();
  try {
    biblioteka() = ServiceLibrary::loader()();
  } catch (const std::exception& blad) {
    platform::Diagnostyka::raportujBlad(blad);
  }
  if (biblioteka()) return true;
  if (!quiet.value_or(false)) {
    platform::Niepowodzenie(
        "Nie mogę załadować biblioteki \"Dorv2Api\"\r\n\r\nKorzystanie z funkcjonalności będzie nie "
        "możliwe.");
  }
  return false;
}

// Drops the log and the library that all clients share, not just something of this object. A new
// client loads the library again through ensureInitialized.
void Dorv2Api::destroy() {
  endLog();
  biblioteka().reset();
}

bool Dorv2Api::SelectEnvironment(const std::string& environment, const std::string& identifier) {
  // The log is opened here because this is the first library function that a set-up calls, so the
  // log has it from the start.
  startLog();
  if (!loaded() || identifier.empty()) return false;
  if (platform::Diagnostyka::wlaczona) {
    platform::Diagnostyka::trace("Dorv2Api:selectEnvironment " + environment + " " + identifier);
  }
  const int wynik = call(
      "SelectEnvironment",
      [&] {
        return std::vector<Value>{environment, identifier};
      },
      [&](ServiceLibrary& b) { return b.SelectEnvironment(environment, identifier); });
  // kPrzerwano gives false without a message box; other failures are shown. Many of the methods
  // below treat an interrupted call in this way.
  return succeeded("SelectEnvironment", wynik, {kPrzerwano});
}

// Runs in the set-up after the environment has been chosen, as ForceProxy does. A failure in
// either shows its message, but ensureInitialized still counts the set-up as done.
bool Dorv2Api::SetDiagnostics(bool on) {
  if (!loaded()) return false;
  const int wynik = call(
      "SetDiagnostics", [&] { return std::vector<Value>{on}; },
      [&](ServiceLibrary& b) { return b.SetDiagnostics(on); });
  return succeeded("SetDiagnostics", wynik, {kPrzerwano});
}

bool Dorv2Api::ForceProxy(bool on) {
  if (!loaded()) return false;
  const int wynik = call(
      "ForceProxy", [&] { return std::vector<Value>{on}; },
      [&](ServiceLibrary& b) { return b.ForceProxy(on); });
  return succeeded("ForceProxy", wynik, {kPrzerwano});
}

// The library's account of its last failure.

std::string Dorv2Api::LastExceptionMessage() {
  if (!loaded()) return {};
  std::string komunikat = bufor(4096);
  // The result code is not passed to succeeded: unhandledResult calls this method, so a failure
  // reported that way could lead back here without end. The same holds for the two web exception
  // methods below.
  call(
      "GetLastException", [&] { return std::vector<Value>{komunikat}; },
      [&](ServiceLibrary& b) { return b.GetLastException(komunikat); });
  return Trim(komunikat);
}

std::string Dorv2Api::LastWebExceptionMessage() {
  if (!loaded()) return {};
  std::string komunikat = bufor(4096);
  call(
      "GetLastWebException", [&] { return std::vector<Value>{komunikat}; },
      [&](ServiceLibrary& b) { return b.GetLastWebException(komunikat); });
  return Trim(komunikat);
}

// 0 is the answer without a library and also when the call leaves the variable untouched.
long Dorv2Api::LastWebExceptionStatusCode() {
  long status = 0;
  if (!loaded()) return status;
  call(
      "GetLastWebExceptionStatusCode", [&] { return std::vector<Value>{status}; },
      [&](ServiceLibrary& b) { return b.GetLastWebExceptionStatusCode(status); });
  return status;
}

// Builds one record from several reads, one for each detail. The common fields are taken at index
// 0 only. With two details there are three calls: 0 and 1 succeed and 2 ends the loop.
std::shared_ptr<Dorv2Exception> Dorv2Api::LastDorvException() {
  auto rekord = std::make_shared<Dorv2Exception>();
  if (!loaded()) return nullptr;
  bool przeczytany = false;
  for (long indeks = 0;; ++indeks) {
    // New buffers for each index, so no text of the previous detail can remain in them.
    std::string numer = bufor(256), kod = bufor(256), kontekst = bufor(256), nazwa = bufor(256),
                czas = bufor(256), opis = bufor(256);
    long kodSzczegolu = 0;
    const int wynik = call(
        "GetLastDorvException",
        [&] { return std::vector<Value>{indeks, numer, kod, kontekst, nazwa, czas, kodSzczegolu, opis}; },
        [&](ServiceLibrary& b) {
          return b.GetLastDorvException(indeks, numer, kod, kontekst, nazwa, czas, kodSzczegolu, opis);
        });
    // unhandledResult takes the nullptr as no record and keeps its general text.
    if (wynik == kBrakDanych) return nullptr;
    if (wynik != kSukces) break;  // 2 ends the list; any other code ends it too
    if (indeks == 0) {
      rekord->cReferenceNumber = Trim(numer);
      rekord->cServiceCode = Trim(kod);
      rekord->cServiceCtx = Trim(kontekst);
      rekord->cServiceName = Trim(nazwa);
      rekord->cTimeStamp = Trim(czas);
    }
    rekord->aExceptionDetailList.push_back(std::make_shared<Dorv2ExceptionDetail>(kodSzczegolu, Trim(opis)));
    przeczytany = true;
  }
  // A first read that fails leaves the record unfilled, so nullptr is returned in its place.
  return przeczytany ? rekord : nullptr;
}

// Turns a result code into yes or no. The codes in quiet are failures as well and give false; they
// only skip the message box, so the caller has to pass the refusal on by its own result.
bool Dorv2Api::succeeded(std::string_view function, int code, std::initializer_list<int> quiet) {
  if (code == kSukces) return true;
  if (std::find(quiet.begin(), quiet.end(), code) == quiet.end()) unhandledResult(function, code);
  return false;
}

void Dorv2Api::unhandledResult(std::string_view function, int code) {
  std::string tekst = tekstKodu(code);
  // The details are fetched by further library calls, which need the library to be loaded still;
  // without it they give empty texts.
  if (code == kWyjatek) tekst += "\r\n" + LastExceptionMessage();
  if (code == kWyjatekSieciowy) {
    tekst += "\r\n" + LastWebExceptionMessage() + "(" + std::to_string(LastWebExceptionStatusCode()) + ")";
  }
  if (code == kBladUslugi) {
    // The record replaces the general text, whereas the two cases above add to it. Without a
    // record the general text stays.
    if (auto blad = LastDorvException()) tekst = "\r\n" + blad->toString();
  }
  platform::Niepowodzenie("Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"" +
                          std::string(function) + "\":" + tekst);
}

// Authentication.

std::optional<bool> Dorv2Api::IsAuthenticated(std::optional<bool> useCache) {
  // A remembered answer serves only callers that ask for it, and for less than ten seconds.
  if (useCache.value_or(false) && lAuthenticated) {
    const long uplynelo = sekundyOdPolnocy() - nSeconds_;
    // The lower limit covers midnight: an answer stamped 86395 and asked for at 3 gives -86392, so
    // it is dropped and the library is asked. Nine seconds still count, ten do not.
    if (uplynelo >= 0 && uplynelo < 10) return lAuthenticated;
    lAuthenticated.reset();
  }
  // A failed set-up is a plain false. Nothing, as returned below, means that the library was asked
  // and could not say.
  if (!loaded() && !ensureInitialized()) return false;
  long uwierzytelniony = 0;
  const int wynik = call(
      "IsAuthenticated", [&] { return std::vector<Value>{uwierzytelniony}; },
      [&](ServiceLibrary& b) { return b.IsAuthenticated(uwierzytelniony); });
  if (!succeeded("IsAuthenticated", wynik)) return std::nullopt;
  lAuthenticated = uwierzytelniony != 0;
  nSeconds_ = sekundyOdPolnocy();
  return lAuthenticated;
}

// The set-up comes first, then the question, and the user chooses a way to authenticate only when
// the answer is not yes. Giving up, or an authentication that fails, returns false, and the
// calling operation does not start.
bool Dorv2Api::ensureAuthenticated(std::optional<bool> useCache) {
  if (!ensureInitialized()) return false;
  // A question that failed counts as not authenticated, so the choice is offered then too.
  if (IsAuthenticated(useCache) != std::optional<bool>(true)) {
    const std::string aplikacja(Srodowisko::wedlugHosta(cEnvironment).aplikacja);
    switch (OknaUwierzytelnienia::wybierzSposob()) {
      case OknaUwierzytelnienia::Sposob::Brak:
        return false;
      case OknaUwierzytelnienia::Sposob::Podpis: {
        platform::OknoOczekiwania czekaj("Uwierzytelnianie za pomocą podpisu...");
        if (!XadesAuth(cIdentifier)) return false;
        break;
      }
      case OknaUwierzytelnienia::Sposob::Certyfikat: {
        const auto dane = OknaUwierzytelnienia::certyfikat(aplikacja);
        // One missing part is taken as giving up and is not reported here.
        if (dane.certyfikat.empty() || dane.klucz.empty() || dane.haslo.empty()) return false;
        // The waiting window is created only after the input is complete, and as a local object it
        // lasts until the block is left, by return as well.
        platform::OknoOczekiwania czekaj("Uwierzytelnianie...");
        if (!DorvCertificateAuth(cIdentifier, dane.certyfikat, dane.klucz, dane.haslo)) return false;
        break;
      }
      case OknaUwierzytelnienia::Sposob::Token: {
        const std::string token = OknaUwierzytelnienia::token(aplikacja);
        if (token.empty()) return false;
        platform::OknoOczekiwania czekaj("Uwierzytelnianie...");
        if (!DorvTokenAuth(cIdentifier, token)) return false;
        break;
      }
    }
  }
  // By now lAuthenticated was set either by IsAuthenticated or, after a choice, by the
  // authentication method through odpowiedzUwierzytelnienia.
  return lAuthenticated.value_or(false);
}

namespace {

// The answer of an authentication call: 3 and 6 refuse quietly.
bool odpowiedzUwierzytelnienia(Dorv2Api& api, std::string_view funkcja, int wynik) {
  if (!api.succeeded(funkcja, wynik, {kBrakDanych, kPrzerwano})) return false;
  // Remembered on the client, which lets ensureAuthenticated return true without asking the
  // library once more.
  api.lAuthenticated = true;
  return true;
}

}  // namespace

bool Dorv2Api::XadesAuth(const std::string& identifier) {
  // Needed when this is called by its registered name; coming from ensureAuthenticated the set-up
  // is normally unchanged and returns at once.
  if (!ensureInitialized()) return false;
  const int wynik = call(
      "XadesAuth", [&] { return std::vector<Value>{identifier}; },
      [&](ServiceLibrary& b) { return b.XadesAuth(identifier); });
  return odpowiedzUwierzytelnienia(*this, "XadesAuth", wynik);
}

bool Dorv2Api::DorvCertificateAuth(const std::string& identifier, const std::string& certificatePath,
                                   const std::string& keyPath, const std::string& password) {
  if (!ensureInitialized()) return false;
  const int wynik = call(
      "DorvCertificateAuth",
      [&] {
        // The real password appears only in the lambda that calls the library. This list is logged
        // twice, before and after the call, so the mask has to stand here.
        return std::vector<Value>{identifier, certificatePath, keyPath, kSekret};
      },
      [&](ServiceLibrary& b) {
        return b.DorvCertificateAuth(identifier, certificatePath, keyPath, password);
      });
  return odpowiedzUwierzytelnienia(*this, "DorvCertificateAuth", wynik);
}

bool Dorv2Api::DorvTokenAuth(const std::string& identifier, const std::string& token) {
  if (!ensureInitialized()) return false;
  const int wynik = call(
      "DorvTokenAuth",
      [&] {
        // The token is masked for the same reason as the password above.
        return std::vector<Value>{identifier, kSekret};
      },
      [&](ServiceLibrary& b) { return b.DorvTokenAuth(identifier, token); });
  return odpowiedzUwierzytelnienia(*this, "DorvTokenAuth", wynik);
}

bool Dorv2Api::TerminateAuthSession() {
  if (!loaded()) return false;  // no library, no session to end and no call through it
  const int wynik = call(
      "TerminateAuthSession", [] { return std::vector<Value>{}; },
      [](ServiceLibrary& b) { return b.TerminateAuthSession(); });
  // When the call fails the remembered state stays as it was.
  if (!succeeded("TerminateAuthSession", wynik)) return false;
  lAuthenticated = false;
  // The no is stamped as well, so a cached question in the next ten seconds gets false without a
  // call.
  nSeconds_ = sekundyOdPolnocy();
  return true;
}

// Handles the confirmation of the certificate window. The fields are tested in order, and the
// first one refused gets a message and the focus; the window stays open and nothing is returned. A
// text is returned only once the window has been closed.
std::optional<std::string> Dorv2Api::DorvCertificateAuthOk(platform::Window& window,
                                                           platform::Field& certificate, platform::Field& key,
                                                           platform::Field& password) {
  const auto pusty = [](const platform::Field& pole) {
    return platform::AllTrim(pole.PobierzDana().toText()).empty();
  };
  if (pusty(certificate)) {
    platform::Niepowodzenie("Proszę wybrać certyfikat");
    window.focus(&certificate);
    return std::nullopt;
  }
  if (pusty(key)) {
    platform::Niepowodzenie("Proszę wybrać klucz prywatny");
    window.focus(&key);
    return std::nullopt;
  }
  if (password.PobierzDana().toText().empty()) {
    platform::Niepowodzenie("Proszę podać hasło");
    window.focus(&password);
    return std::nullopt;
  }
  // Copied out before the window is destroyed, so the result no longer depends on the field.
  std::string haslo = platform::AllTrim(password.PobierzDana().toText());
  window.destroy();
  return haslo;
}

// Sessions.

namespace {

// The answer of a method that gives a reference: result 6 quiet, others in the failure box.
std::optional<std::string> referencja(Dorv2Api& api, std::string_view funkcja, int wynik,
                                      const std::string& bufor) {
  // The buffer is looked at only after success; after a failure it may still hold nothing but the
  // blanks it was made with.
  if (!api.succeeded(funkcja, wynik, {kPrzerwano})) return std::nullopt;
  return Dorv2Api::Trim(bufor);
}

}  // namespace

// The returned reference is the one to pass to SendOnlineSessionInvoice and CloseOnlineSession, so
// the order is open, send, close.
std::optional<std::string> Dorv2Api::OpenOnlineSession(const std::string& systemCode,
                                                       const std::string& schemaVersion) {
  std::string sesja = bufor(64);
  // true accepts an answer less than ten seconds old, so a quick run of operations need not ask
  // the library before each one.
  if (!ensureAuthenticated(true)) return std::nullopt;
  const int wynik = call(
      "OpenOnlineSession",
      [&] {
        return std::vector<Value>{systemCode, schemaVersion, sesja};
      },
      [&](ServiceLibrary& b) { return b.OpenOnlineSession(systemCode, schemaVersion, sesja); });
  return referencja(*this, "OpenOnlineSession", wynik, sesja);
}

// Takes the path of the invoice file, not its text. The reference returned belongs to the invoice
// and is not the session reference passed in.
std::optional<std::string> Dorv2Api::SendOnlineSessionInvoice(const std::string& sessionReference,
                                                              const std::string& invoicePath) {
  std::string faktura = bufor(64);
  if (!ensureAuthenticated(true)) return std::nullopt;
  const int wynik = call(
      "SendOnlineSessionInvoice",
      [&] {
        return std::vector<Value>{sessionReference, invoicePath, faktura};
      },
      [&](ServiceLibrary& b) { return b.SendOnlineSessionInvoice(sessionReference, invoicePath, faktura); });
  return referencja(*this, "SendOnlineSessionInvoice", wynik, faktura);
}

// Has no result: an error shows only as a message, and an interrupted call ends quietly, so the
// caller cannot tell from here whether the session was closed.
void Dorv2Api::CloseOnlineSession(const std::string& sessionReference) {
  if (!ensureAuthenticated(true)) return;
  const int wynik = call(
      "CloseOnlineSession", [&] { return std::vector<Value>{sessionReference}; },
      [&](ServiceLibrary& b) { return b.CloseOnlineSession(sessionReference); });
  succeeded("CloseOnlineSession", wynik, {kPrzerwano});
}

// The batch way hands over one zip by its path where the online way sends single files.
// UploadBatchSession follows, and CloseBatchSession takes the reference returned here.
std::optional<std::string> Dorv2Api::OpenBatchSession(const std::string& systemCode,
                                                      const std::string& schemaVersion,
                                                      const std::string& zipPath) {
  std::string sesja = bufor(64);
  if (!ensureAuthenticated(true)) return std::nullopt;
  const int wynik = call(
      "OpenBatchSession",
      [&] {
        return std::vector<Value>{systemCode, schemaVersion, zipPath, sesja};
      },
      [&](ServiceLibrary& b) { return b.OpenBatchSession(systemCode, schemaVersion, zipPath, sesja); });
  return referencja(*this, "OpenBatchSession", wynik, sesja);
}

// No reference is passed, so the library itself must know the batch, and OpenBatchSession has to
// come first. Nothing means that authentication was not reached; false means that the call failed
// or was interrupted.
std::optional<bool> Dorv2Api::UploadBatchSession() {
  if (!ensureAuthenticated(true)) return std::nullopt;
  const int wynik = call(
      "UploadBatchSession", [] { return std::vector<Value>{}; },
      [](ServiceLibrary& b) { return b.UploadBatchSession(); });
  return succeeded("UploadBatchSession", wynik, {kPrzerwano});
}

void Dorv2Api::CloseBatchSession(const std::string& sessionReference) {
  if (!ensureAuthenticated(true)) return;
  const int wynik = call(
      "CloseBatchSession", [&] { return std::vector<Value>{sessionReference}; },
      [&](ServiceLibrary& b) { return b.CloseBatchSession(sessionReference); });
  succeeded("CloseBatchSession", wynik, {kPrzerwano});
}

std::shared_ptr<Dorv2SessionStatusResponse> Dorv2Api::GetSessionStatus(const std::string& sessionReference) {
  std::string opis = bufor(2048);
  long kod = 0;
  // Does not go through ensureAuthenticated, so asking for a status opens no choice of
  // authentication.
  if (!loaded() && !ensureInitialized()) return nullptr;
  const int wynik = call(
      "GetSessionStatus",
      [&] {
        return std::vector<Value>{sessionReference, kod, opis};
      },
      [&](ServiceLibrary& b) { return b.GetSessionStatus(sessionReference, kod, opis); });
  // nullptr means that the question failed; a session that went wrong still gives an object, with
  // its code and description.
  if (!succeeded("GetSessionStatus", wynik, {kPrzerwano})) return nullptr;
  auto status = std::make_shared<Dorv2SessionStatusResponse>();
  status->nStatusCode = kod;
  status->cStatusDescription = Trim(opis);
  return status;
}

// Session invoices and receipts.

std::optional<std::vector<std::shared_ptr<Dorv2SessionInvoice>>> Dorv2Api::GetSessionInvoices(
    const std::string& sessionReference) {
  if (!ensureAuthenticated(true)) return std::nullopt;
  const int wynik = call(
      "GetSessionInvoices", [&] { return std::vector<Value>{sessionReference}; },
      [&](ServiceLibrary& b) { return b.GetSessionInvoices(sessionReference); });
  // This call only makes the library fetch the list; the loop below reads it. No data gives
  // nothing, quietly, and not an empty list.
  if (!succeeded("GetSessionInvoices", wynik, {kBrakDanych, kPrzerwano})) return std::nullopt;
  std::vector<std::shared_ptr<Dorv2SessionInvoice>> lista;
  for (long indeks = 0;; ++indeks) {
    long porzadkowy = 0, status = 0;
    // Made anew for each index, so an item cannot show text left from the one before.
    std::string numerRef = bufor(66), numerFaktury = bufor(66), skrot = bufor(66), data = bufor(15),
                numerSystemu = bufor(38), opis = bufor(2050);
    const int odczyt = call(
        "ReadSessionInvoice",
        [&] {
          return std::vector<Value>{indeks, porzadkowy,   numerRef, numerFaktury, skrot,
                                    data,   numerSystemu, status,   opis};
        },
        [&](ServiceLibrary& b) {
          return b.ReadSessionInvoice(indeks, porzadkowy, numerRef, numerFaktury, skrot, data, numerSystemu,
                                      status, opis);
        });
    // The normal end of the list: with three invoices the indexes 0 to 2 succeed and 3 gives this
    // code. It has to be tested before succeeded, which would show it as an error.
    if (odczyt == kZlyIndeks) break;
    // One item that cannot be read drops the whole list, so a partial list is not returned as if
    // it were complete.
    if (!succeeded("ReadSessionInvoice", odczyt, {kPrzerwano})) return std::nullopt;
    auto faktura = std::make_shared<Dorv2SessionInvoice>();
    faktura->cInvoiceNumber = Trim(numerFaktury);
    faktura->cInvoiceHash = Trim(skrot);
    faktura->cDorvNumber = Trim(numerSystemu);
    faktura->cReferenceNumber = Trim(numerRef);
    faktura->cInvoicingDate = Trim(data);
    faktura->nStatusCode = status;
    faktura->cStatusDescription = Trim(opis);
    lista.push_back(std::move(faktura));
  }
  if (platform::Diagnostyka::wlaczona) {
    platform::Diagnostyka::trace("GetSessionInvoices: " + std::to_string(lista.size()) + " faktur");
  }
  return lista;
}

// Asks for one invoice in a single call and fills the same type as the list. The output arguments
// stand in another order than in ReadSessionInvoice, with the date last; as nearly all are texts,
// the compiler would not notice a swap.
std::shared_ptr<Dorv2SessionInvoice> Dorv2Api::GetSessionInvoice(const std::string& sessionReference,
                                                                 const std::string& invoiceReference) {
  if (!ensureAuthenticated(true)) return nullptr;
  long status = 0;
  std::string numerFaktury = bufor(66), skrot = bufor(130), numerSystemu = bufor(66), numerRef = bufor(66),
              opis = bufor(2050), data = bufor(15);
  const int wynik = call(
      "GetSessionInvoice",
      [&] {
        return std::vector<Value>{sessionReference, invoiceReference, numerFaktury, skrot, numerSystemu,
                                  numerRef,         status,           opis,         data};
      },
      [&](ServiceLibrary& b) {
        return b.GetSessionInvoice(sessionReference, invoiceReference, numerFaktury, skrot, numerSystemu,
                                   numerRef, status, opis, data);
      });
  if (!succeeded("GetSessionInvoice", wynik, {kBrakDanych, kPrzerwano})) return nullptr;
  auto faktura = std::make_shared<Dorv2SessionInvoice>();
  faktura->cInvoiceNumber = Trim(numerFaktury);
  faktura->cInvoiceHash = Trim(skrot);
  faktura->cDorvNumber = Trim(numerSystemu);
  faktura->cReferenceNumber = Trim(numerRef);
  faktura->nStatusCode = status;
  faktura->cStatusDescription = Trim(opis);
  faktura->cInvoicingDate = Trim(data);
  return faktura;
}

std::optional<std::string> Dorv2Api::GetUpo(const std::string& sessionReference,
                                            const std::string& invoiceReference) {
  if (!ensureAuthenticated(true)) return std::nullopt;
  // Made only after authentication, so a refusal leaves no temporary file. The library writes its
  // answer to this path, and the file goes when the method is left.
  const PlikOdpowiedzi odpowiedz;
  if (!odpowiedz.utworzony()) return std::nullopt;
  const std::string& sciezka = odpowiedz.sciezka();
  const int wynik = call(
      "GetUpo",
      [&] {
        return std::vector<Value>{sessionReference, invoiceReference, sciezka};
      },
      [&](ServiceLibrary& b) { return b.GetUpo(sessionReference, invoiceReference, sciezka); });
  if (!succeeded("GetUpo", wynik, {kBrakDanych, kPrzerwano})) return std::nullopt;
  // The text is read before odpowiedz is destroyed and its file removed.
  return odpowiedz.tresc();
}

// Queries and downloads.

std::optional<std::vector<std::shared_ptr<Dorv2InvoiceSummary>>> Dorv2Api::QueryInvoicesMetadata(
    const std::string& subject, const platform::Date& from, const platform::Date& to) {
  // Both limits are turned into YYYYMMDD texts here, and the lambdas below refer to these
  // variables.
  const std::string od = dataOsiem(from), doDnia = dataOsiem(to);
  if (!ensureAuthenticated(true)) return std::nullopt;
  const int wynik = call(
      "QueryInvoicesMetadata",
      [&] {
        return std::vector<Value>{subject, od, doDnia};
      },
      [&](ServiceLibrary& b) { return b.QueryInvoicesMetadata(subject, od, doDnia); });
  // As with the session invoices, success here only means that the library holds a list to be read
  // by index.
  if (!succeeded("QueryInvoicesMetadata", wynik, {kPrzerwano})) return std::nullopt;
  std::vector<std::shared_ptr<Dorv2InvoiceSummary>> lista;
  for (long indeks = 0;; ++indeks) {
    std::string skrot = bufor(130), data = bufor(15), numer = bufor(38), wersja = bufor(20);
    const int odczyt = call(
        "ReadInvoiceSummary",
        [&] {
          return std::vector<Value>{indeks, skrot, data, numer, wersja};
        },
        [&](ServiceLibrary& b) { return b.ReadInvoiceSummary(indeks, skrot, data, numer, wersja); });
    // An empty list ends at index 0 and is returned as an empty vector; nothing is kept for
    // failures.
    if (odczyt == kZlyIndeks) break;
    if (!succeeded("ReadInvoiceSummary", odczyt, {kPrzerwano})) return std::nullopt;
    auto pozycja = std::make_shared<Dorv2InvoiceSummary>();
    pozycja->cInvoiceHash = Trim(skrot);
    pozycja->cInvoicingDate = Trim(data);
    pozycja->cDorvNumber = Trim(numer);
    pozycja->cSchemaVersion = Trim(wersja);
    lista.push_back(std::move(pozycja));
  }
  return lista;
}

std::optional<std::string> Dorv2Api::GetInvoice(const std::string& dorvNumber) {
  if (!ensureAuthenticated(true)) return std::nullopt;
  // Takes the same way through a temporary file as GetUpo: the library writes to the path, and the
  // text is read before the file goes.
  const PlikOdpowiedzi odpowiedz;
  if (!odpowiedz.utworzony()) return std::nullopt;
  const std::string& sciezka = odpowiedz.sciezka();
  const int wynik = call(
      "GetInvoice",
      [&] {
        return std::vector<Value>{dorvNumber, sciezka};
      },
      [&](ServiceLibrary& b) { return b.GetInvoice(dorvNumber, sciezka); });
  if (!succeeded("GetInvoice", wynik, {kBrakDanych, kPrzerwano})) return std::nullopt;
  return odpowiedz.tresc();
}

std::optional<std::vector<std::shared_ptr<Dorv2InvoiceSummary>>> Dorv2Api::InvoicesExport(
    const std::string& subject, const platform::Date& from, const platform::Date& to) {
  const std::string od = dataOsiem(from), doDnia = dataOsiem(to);
  // Gives the folder in which Dorv::plikHash places its names when no year folder is passed, so
  // the two must change together.
  std::string folder = platform::host().KatalogDanych;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  folder += "Dorv";
  std::string numer = bufor(64);
  if (!ensureAuthenticated(true)) return std::nullopt;
  const int start = call(
      "StartInvoicesExport",
      [&] {
        return std::vector<Value>{subject, od, doDnia, numer};
      },
      [&](ServiceLibrary& b) { return b.StartInvoicesExport(subject, od, doDnia, numer); });
  // The number is passed back to the library in the next call, so the blanks of its buffer must go
  // first.
  numer = Trim(numer);
  if (!succeeded("StartInvoicesExport", start, {kPrzerwano})) return std::nullopt;
  const int pobranie = call(
      "DownloadInvoicesExport",
      [&] {
        return std::vector<Value>{numer, folder};
      },
      [&](ServiceLibrary& b) { return b.DownloadInvoicesExport(numer, folder); });
  // No code is quiet here: an interrupted download shows a message too, unlike an interrupted
  // start.
  if (!succeeded("DownloadInvoicesExport", pobranie)) return std::nullopt;
  // The list comes only from the metadata file this download left; one that cannot be read is a
  // failure, never an empty list.
  const std::string sciezka = folder + "/_metadata.json";
  std::ifstream plik(sciezka, std::ios::binary);
  std::ostringstream tresc;
  tresc << plik.rdbuf();
  platform::JsonDocument metadane;
  // A file that did not open and one that does not parse as JSON get the same message and give
  // nothing.
  if (!plik || !metadane.load(tresc.str())) {
    platform::Niepowodzenie("Nie można odczytać listy faktur eksportu: " + sciezka);
    return std::nullopt;
  }
  std::vector<std::shared_ptr<Dorv2InvoiceSummary>> lista;
  const platform::JsonNode faktury = metadane.selectSingleNode("/invoices");
  // A file that parses but has no "/invoices" node gives an empty list, not a failure.
  for (const platform::JsonNode& f : faktury ? faktury.getChildList() : std::vector<platform::JsonNode>{}) {
    auto pozycja = std::make_shared<Dorv2InvoiceSummary>();
    // Fills the same four fields as QueryInvoicesMetadata, so callers can treat both lists alike.
    // The paths are read from the single invoice node.
    pozycja->cInvoiceHash = f.selectValue("/invoiceHash").toText();
    pozycja->cInvoicingDate = f.selectValue("/invoicingDate").toText();
    pozycja->cDorvNumber = f.selectValue("/ksefNumber").toText();
    pozycja->cSchemaVersion = f.selectValue("/formCode/schemaVersion").toText();
    lista.push_back(std::move(pozycja));
  }
  return lista;
}

// Verification links.

std::string Dorv2Api::BuildInvoiceVerificationUrl(const std::string& invoiceHash,
                                                  const platform::Date& issueDate) {
  const std::string data = dataDziesiec(issueDate);
  std::string adres = bufor(2048);
  // The set-up is enough here; no authentication is asked for.
  if (!ensureInitialized()) return {};
  const int wynik = call(
      "BuildInvoiceVerificationUrl",
      [&] {
        return std::vector<Value>{invoiceHash, data, adres};
      },
      [&](ServiceLibrary& b) { return b.BuildInvoiceVerificationUrl(invoiceHash, data, adres); });
  // Failures of the set-up and of the call both give the empty text, so callers test for that.
  if (!succeeded("BuildInvoiceVerificationUrl", wynik)) return {};
  return Trim(adres);
}

std::string Dorv2Api::BuildCertificateVerificationUrl(const std::string& invoiceHash,
                                                      const std::string& certificatePath,
                                                      const std::string& keyPath,
                                                      const std::string& password) {
  std::string adres = bufor(2048);
  if (!ensureInitialized()) return {};
  const int wynik = call(
      "BuildCertificateVerificationUrl",
      [&] {
        // The password is masked in the log here as well; the library gets the real one in the
        // lambda below.
        return std::vector<Value>{invoiceHash, certificatePath, keyPath, kSekret, adres};
      },
      [&](ServiceLibrary& b) {
        return b.BuildCertificateVerificationUrl(invoiceHash, certificatePath, keyPath, password, adres);
      });
  if (!succeeded("BuildCertificateVerificationUrl", wynik)) return {};
  return Trim(adres);
}

namespace {

// Runs during static initialisation and makes the client reachable by name. Public fields such as
// lAuthenticated are registered next to the methods, so changing the name or type of one affects
// callers that go through the registry.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Dorv2Api")
        .creates([] { return std::make_shared<Dorv2Api>(); })
        .method("cIdentifier", &Dorv2Api::cIdentifier)
        .method("cEnvironment", &Dorv2Api::cEnvironment)
        .method("lForceProxy", &Dorv2Api::lForceProxy)
        .method("lAuthenticated", &Dorv2Api::lAuthenticated)
        .method("ensureInitialized", &Dorv2Api::ensureInitialized)
        .method("ensureAuthenticated", &Dorv2Api::ensureAuthenticated)
        .method("destroy", &Dorv2Api::destroy)
        .method("LastExceptionMessage", &Dorv2Api::LastExceptionMessage)
        .method("LastWebExceptionMessage", &Dorv2Api::LastWebExceptionMessage)
        .method("LastWebExceptionStatusCode", &Dorv2Api::LastWebExceptionStatusCode)
        .method("LastDorvException", &Dorv2Api::LastDorvException)
        .method("XadesAuth", &Dorv2Api::XadesAuth)
        .method("DorvCertificateAuth", &Dorv2Api::DorvCertificateAuth)
        .method("DorvTokenAuth", &Dorv2Api::DorvTokenAuth)
        .method("IsAuthenticated", &Dorv2Api::IsAuthenticated)
        .method("TerminateAuthSession", &Dorv2Api::TerminateAuthSession)
        .method("OpenOnlineSession", &Dorv2Api::OpenOnlineSession)
        .method("SendOnlineSessionInvoice", &Dorv2Api::SendOnlineSessionInvoice)
        .method("CloseOnlineSession", &Dorv2Api::CloseOnlineSession)
        .method("OpenBatchSession", &Dorv2Api::OpenBatchSession)
        .method("UploadBatchSession", &Dorv2Api::UploadBatchSession)
        .method("CloseBatchSession", &Dorv2Api::CloseBatchSession)
        .method("GetSessionStatus", &Dorv2Api::GetSessionStatus)
        .method("GetSessionInvoices", &Dorv2Api::GetSessionInvoices)
        .method("GetSessionInvoice", &Dorv2Api::GetSessionInvoice)
        .method("GetUpo", &Dorv2Api::GetUpo)
        .method("QueryInvoicesMetadata", &Dorv2Api::QueryInvoicesMetadata)
        .method(ports::Dorv2Api::GetInvoice, &Dorv2Api::GetInvoice)
        .method(ports::Dorv2Api::InvoicesExport,
                [](Dorv2Api& api, const std::string& podmiot, const platform::Date& od,
                   const platform::Date& doDnia)
                    -> std::optional<std::vector<std::shared_ptr<platform::Object>>> {
                  const auto lista = api.InvoicesExport(podmiot, od, doDnia);
                  if (!lista) return std::nullopt;
                  // A vector of pointers to the derived class does not convert to a vector of base
                  // pointers, so a new one is built from the range. The invoice objects themselves
                  // are shared, not copied.
                  return std::vector<std::shared_ptr<platform::Object>>(lista->begin(), lista->end());
                })
        .method("BuildInvoiceVerificationUrl", &Dorv2Api::BuildInvoiceVerificationUrl)
        .method("BuildCertificateVerificationUrl", &Dorv2Api::BuildCertificateVerificationUrl)};

}  // namespace

}  // namespace dorv
