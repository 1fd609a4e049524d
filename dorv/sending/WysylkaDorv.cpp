// One stock document towards the national e-invoice system: built, sent, waited for, its receipt.
#include "dorv/sending/WysylkaDorv.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dorv/client/Dorv.h"
#include "dorv/client/KsefLibrary.h"
#include "dorv/schemas/FA_VAT_2.h"
#include "dorv/schemas/FA_VAT_3.h"
#include "dorv/sending/DuplikatDorv.h"
#include "dorv/sending/NaglowekDorv.h"
#include "dorv/sending/UpoDorvv4_2.h"
#include "dorv/sending/ZapisPlikuWysylki.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/OdczytPliku.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "platform/services/XmlDocument.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace dorv {

namespace fs = std::filesystem;
namespace k = kolumny::OBROTYD;

namespace {

constexpr std::chrono::seconds kOdstep{5};  // between two questions to the system
// With waits of 5 seconds between them, the sixth request comes about 25 seconds after the first,
// plus the time the requests take.
constexpr int kPytaniaDoPytania = 6;        // requests before the user is asked whether to wait on

// The structure in force on the day, by the schema classes' validity.
std::unique_ptr<FA_VAT> formularzNaDzien(const platform::Date& dzien, int rok, const std::string& symbol,
                                         int miesiac, long long numer) {
  // The newer structure is tried first and has no end day here. The older one holds on both its
  // first and last day; a day that fits neither gives null.
  if (dzien >= FA_VAT_3::prawidlowyOd) return std::make_unique<FA_VAT_3>(rok, symbol, miesiac, numer);
  if (dzien >= FA_VAT_2::prawidlowyOd && dzien <= FA_VAT_2::prawidlowyDo)
    return std::make_unique<FA_VAT_2>(rok, symbol, miesiac, numer);
  return nullptr;
}

// The client is created on first use and stored through the reference, so later calls share the
// same object.
std::shared_ptr<Dorv2Api> klient() {
  auto& api = Dorv::oDorv2Api();
  if (!api || !*api) api = std::make_shared<Dorv2Api>();
  return *api;
}

// Blank or unreadable text counts as code 0 instead of raising an error: "200" gives 200, while ""
// and "abc" both give 0.
long kodLiczba(const std::string& kod) {
  try {
    return kod.empty() ? 0 : std::stol(kod);
  } catch (const std::exception&) {
    return 0;
  }
}

std::string pytanieCzekania(const std::string& zdanie, long kod, const std::string& opis) {
  return zdanie + "\r\n\r\nOstatni stan:\r\n[" + std::to_string(kod) + "] " + opis +
         "\r\n\r\nCzy chcesz czekać dalej?";
}

void trace(const std::string& tekst) {
  if (platform::Diagnostyka::wlaczona) platform::Diagnostyka::trace(tekst);
}

// The receipt kept beside the invoice under the number it names.
void zapiszUpo(const std::string& katalogRoku, const std::string& xml) {
  platform::XmlDocument dokument;
  if (!dokument.load(xml)) return;
  // The number is taken from the receipt itself and not from the caller, so the file always
  // matches its content.
  const std::string numer =
      platform::AllTrim(dokument.selectTextValue("/Potwierdzenie/Dokument/NumerKSeFDokumentu").value_or(""));
  // The number becomes part of a file name, so an empty or malformed one means that nothing is
  // stored. The caller is not told, and upo prints the receipt all the same.
  if (numer.empty() || !KsefLibrary::poprawnyNumer(numer)) return;
  zapiszPlikWysylki(WysylkaDorv::plikUpo(katalogRoku, numer), xml);
}

}  // namespace

// Turns a stock document into an invoice form. Each null return has already shown its reason, so
// callers simply stop without adding a message.
std::unique_ptr<FA_VAT> WysylkaDorv::stworz(int rok, const std::string& symbol, int miesiac,
                                            long long numer) {
  const NaglowekDorv naglowek(rok, symbol, miesiac, numer);
  static const char* const kSymbole[] = {"FA ", "KFA", "FZ ", "KFZ", "WZ ", "WZ+", "KWZ"};
  // The comparison is exact, including the padding to three characters: "FA " is accepted, "FA"
  // without the space is not.
  if (std::find(std::begin(kSymbole), std::end(kSymbole), symbol) == std::end(kSymbole)) {
    platform::Niepowodzenie("Faktura Dorv nie może być utworzona do dokumentu " + naglowek.etykieta());
    return nullptr;
  }
  const NaglowekDorv::Stan stan = naglowek.czytaj();
  if (stan.faktura.empty()) {
    platform::Niepowodzenie("Brak wystawionej faktury dla dokumentu " + naglowek.etykieta());
    return nullptr;
  }
  // Today's date picks the structure, not the date of the invoice, so one document may get a
  // different form when built on a later day.
  std::unique_ptr<FA_VAT> formularz = formularzNaDzien(platform::Date::today(), rok, symbol, miesiac, numer);
  if (!formularz) {
    platform::Niepowodzenie("Nie odnaleziono schematu FA dla obecnej daty");
    return nullptr;
  }
  std::error_code blad;
  if (!stan.dorvHash.empty() && stan.offline() &&
      fs::is_regular_file(Dorv::plikHash(stan.dorvHash, naglowek.katalogRoku()), blad)) {
    // An invoice issued offline is sent as it was made.
    formularz->cDorvHash = stan.dorvHash;
    // The form leaves with only its hash set; building it anew below could give a different
    // content and so a different hash.
    return formularz;
  }
  // zbuduj reports trouble by throwing; here it becomes a message and a null result, like the
  // other refusals.
  try {
    formularz->zbuduj();
  } catch (const std::exception& e) {
    platform::Niepowodzenie(e.what());
    return nullptr;
  }
  std::string komunikat;
  if (!formularz->sprawdz(true, komunikat)) platform::Niepowodzenie(komunikat);
  return formularz;
}

// Sends the file and returns the references under which the system knows it. The header is written
// before and after the sending, so that an interrupted call can be continued by the next one:
// first the session and hash, then the invoice's reference.
std::optional<WysylkaDorv::Wyslana> WysylkaDorv::wyslij(int rok, const std::string& symbol, int miesiac,
                                                        long long numer, const std::string& plik) {
  const auto api = klient();
  if (!api->ensureAuthenticated()) return std::nullopt;
  // A file that cannot be read becomes empty text, which ends in the message about the missing
  // system code just below.
  std::string tresc = platform::CzytajPlikWCalosci(plik).value_or("");
  platform::XmlDocument xml;
  xml.load(tresc);
  const std::string kodSystemowy =
      xml.selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy").value_or("");
  if (kodSystemowy.empty()) {
    platform::Niepowodzenie("Nie mogę odczytać kodu systemowego");
    return std::nullopt;
  }
  const std::string wersjaSchemy =
      xml.selectTextValue("/Faktura/Naglowek/KodFormularza/@wersjaSchemy").value_or("");
  if (wersjaSchemy.empty()) {
    platform::Niepowodzenie("Nie mogę odczytać kodu wersji schemy");
    return std::nullopt;
  }

  const NaglowekDorv naglowek(rok, symbol, miesiac, numer);
  // Two senders of one document: one sends, the other is told.
  const platform::WSekcjiSieciowej sekcja("Wysyłka Dorv " + naglowek.etykieta(), false);
  const std::string zajeta =
      "Faktura " + naglowek.etykieta() + " jest właśnie wysyłana do Dorv z innego stanowiska.";
  // The section is held until the method returns, so reading the header, deciding and writing
  // happen without another station in between.
  if (!sekcja.weszla()) {
    platform::Niepowodzenie(zajeta);
    return std::nullopt;
  }
  // The header is read only inside the section; read earlier, it could miss what another station
  // has just written.
  const NaglowekDorv::Stan stan = naglowek.czytaj();
  if (stan.zarejestrowana()) {
    platform::Niepowodzenie("Faktura " + stan.faktura + " została już zarejestrowana w Dorv");
    return std::nullopt;
  }
  // Handed over already: the system is asked, the invoice is not sent again unasked.
  if (!stan.refNum.empty() && !stan.sesRef.empty() && !NaglowekDorv::odrzucony(kodLiczba(stan.dorvKod))) {
    // The caller goes on to potwierdz with the stored references. A refused document does not stop
    // here and is sent anew.
    return Wyslana{stan.sesRef, stan.refNum};
  }
  const std::string srodowisko = Dorv::environmentShort();
  std::string hash = FA_VAT::obliczHash(tresc);
  if (!stan.sesRef.empty() && stan.refNum.empty() && !stan.dorvHash.empty()) {
    // A sending that ended without an answer: did the system take the file?
    const auto lista = api->GetSessionInvoices(stan.sesRef);
    // Without the session's list it is unknown whether the file arrived, and sending again could
    // register the invoice twice, so the call gives up.
    if (!lista) {
      platform::Niepowodzenie("Nie można sprawdzić, czy Dorv przyjął fakturę " + stan.faktura + " w sesji " +
                              stan.sesRef + ". Faktura nie została wysłana ponownie; spróbuj później.");
      return std::nullopt;
    }
    std::string przyjeta;
    for (const auto& f : *lista) {
      // The hash is the only link between the lost sending and the system's list, since no
      // reference had been stored.
      if (f && f->cInvoiceHash == stan.dorvHash) przyjeta = f->cReferenceNumber;
    }
    if (!przyjeta.empty()) {
      // The reference found is stored before the session is closed, so the next call takes the
      // short way above even if closing is interrupted.
      naglowek.zapisz({{&k::REF_NUM, przyjeta}, {&k::DORV_ENV, srodowisko}});
      api->CloseOnlineSession(stan.sesRef);
      return Wyslana{stan.sesRef, przyjeta};
    }
    // Not there: the same file goes again.
    if (auto zachowana =
            platform::CzytajPlikWCalosci(Dorv::plikHash(stan.dorvHash, naglowek.katalogRoku()))) {
      // Content and hash have to change together. When the kept file cannot be read, both stay
      // those of the newly built file.
      tresc = std::move(*zachowana);
      hash = stan.dorvHash;
    }
  }
  // The exact file to go is kept under its hash before it goes, for a sending to resume with.
  const std::string doWyslania = Dorv::plikHash(hash, naglowek.katalogRoku());
  // A missing file also counts as different, so it is written then; an identical one is left
  // untouched.
  if (platform::CzytajPlikWCalosci(doWyslania) != tresc) zapiszPlikWysylki(doWyslania, tresc);

  const auto sesja = api->OpenOnlineSession(kodSystemowy, wersjaSchemy);
  // Up to this point the header has not been changed, so a failure to open a session leaves the
  // earlier state in place.
  if (!sesja || sesja->empty()) return std::nullopt;
  // A new sending starts the header's record afresh, so a crash from here on is resumed by this session.
  const bool zapisano = naglowek.zapiszGdySesja(stan.sesRef, {{&k::SES_REF, *sesja},
                                                              {&k::DORV_ENV, srodowisko},
                                                              {&k::DORV_HASH, hash},
                                                              {&k::REF_NUM, std::string()},
                                                              {&k::DORV_KOD, std::string()},
                                                              {&k::DORV_OPIS, std::string()}});
  // The write depends on the session read earlier still being in the header. If it fails while the
  // row exists, someone else has changed it: the new session is closed and nothing is sent. A row
  // that has vanished does not stop the sending.
  if (!zapisano && naglowek.czytaj().jest) {
    api->CloseOnlineSession(*sesja);
    platform::Niepowodzenie(zajeta);
    return std::nullopt;
  }
  // The kept copy is sent, not the file passed in, so what the system receives is what the stored
  // hash describes.
  const auto faktura = api->SendOnlineSessionInvoice(*sesja, doWyslania);
  // The header now holds a session and a hash but no reference. That is the state the next call
  // recognises, and it then asks the system before sending again.
  if (!faktura || faktura->empty()) {
    api->CloseOnlineSession(*sesja);  // a file the system did not take leaves no session open
    return std::nullopt;
  }
  naglowek.zapisz({{&k::REF_NUM, *faktura}, {&k::DORV_ENV, srodowisko}});
  api->CloseOnlineSession(*sesja);
  return Wyslana{*sesja, *faktura};
}

// Waits in two stages, first for the session and then for the invoice in it, and writes each
// answer to the header as it comes. A result may come back without a number, when the invoice was
// refused or is still being processed.
std::optional<WysylkaDorv::Wynik> WysylkaDorv::potwierdz(int rok, const std::string& symbol, int miesiac,
                                                         long long numer, const std::string& plik,
                                                         const std::string& sesja,
                                                         const std::string& faktura) {
  if (sesja.empty()) {
    platform::Niepowodzenie("Brak numeru referencyjnego sesji");
    return std::nullopt;
  }
  if (faktura.empty()) {
    platform::Niepowodzenie("Brak numeru referencyjnego faktury");
    return std::nullopt;
  }
  const auto api = klient();
  if (!api->ensureAuthenticated()) return std::nullopt;
  const NaglowekDorv naglowek(rok, symbol, miesiac, numer);
  Wynik wynik;
  // The header takes at most 254 characters of the description, while the result returned to the
  // caller keeps the full text.
  auto zapiszStatus = [&](long kod, const std::string& opis) {
    wynik.kod = kod;
    wynik.opis = opis;
    naglowek.zapisz(
        {{&k::DORV_KOD, NaglowekDorv::kod(kod)}, {&k::DORV_OPIS, platform::Utf8Substr(opis, 0, 254)}});
  };

  // A request without an answer uses up a turn too. Leaving this loop without a final status does
  // not end the method: the invoice is still asked about below.
  for (int licznik = 1; licznik <= kPytaniaDoPytania; ++licznik) {
    const auto status = api->GetSessionStatus(sesja);
    if (status) {
      zapiszStatus(status->nStatusCode, status->cStatusDescription);
      if (NaglowekDorv::koncowy(wynik.kod)) break;
      if (licznik == kPytaniaDoPytania &&
          platform::Pytanie(
              pytanieCzekania("Sesja nie została jeszcze przetworzona.", wynik.kod, wynik.opis))) {
        // The loop's own increment turns 1 into 2, so a yes allows five more requests before the
        // next question.
        licznik = 1;
      }
    }
    platform::Clock::wait(kOdstep);
  }

  // One answer about the invoice in one write: its status, and with a number the number (after the copy
  // of the file that went). False when the write failed (told): the number is not claimed.
  auto zapiszOdpowiedz = [&](long kod, const std::string& opis, const std::string& numerSystemu,
                             NaglowekDorv::Pola pola) {
    wynik.kod = kod;
    wynik.opis = opis;
    // The status joins the fields given by the caller, so references, status and number reach the
    // header in one write and cannot get out of step.
    pola.insert(pola.end(), {{&k::DORV_KOD, NaglowekDorv::kod(kod)},
                             {&k::DORV_OPIS, platform::Utf8Substr(opis, 0, 254)}});
    if (!numerSystemu.empty()) {
      // The copy is of the file that went: the one kept under the hash written before it went.
      const std::string hash = naglowek.czytaj().dorvHash;
      auto wyslany = hash.empty()
                         ? std::nullopt
                         : platform::CzytajPlikWCalosci(Dorv::plikHash(hash, naglowek.katalogRoku()));
      // The file passed in serves only when the header has no hash or the file kept under it
      // cannot be read.
      if (!wyslany) wyslany = platform::CzytajPlikWCalosci(plik);
      if (wyslany)
        zapiszPlikWysylki(DorvFormularz::plikNumeru(naglowek.katalogRoku(), numerSystemu), *wyslany);
      pola.insert(pola.end(), {{&k::DORV_REF, numerSystemu},
                               {&k::DORV_TYP, std::string("   ")},
                               {&k::DORV_DATA, platform::Date::today()}});
    }
    // A row the key no longer finds is not written, and the answer stands.
    if (!naglowek.zapisz(pola) && naglowek.czytaj().jest) return false;
    // The number enters the result only after the write, so callers can take a number in the
    // result as one they may act on.
    if (!numerSystemu.empty()) wynik.numer = numerSystemu;
    return true;
  };
  // One answer about the invoice taken: true when nothing more is to be asked.
  auto przyjmij = [&](const Dorv2SessionInvoice& odpowiedz) {
    // The client refuses an answer whose number fails its check sum: what comes here is sound.
    const std::string numerSystemu = platform::AllTrim(odpowiedz.cDorvNumber);
    // Only an answer without a number is treated as a duplicate; one with a number takes the
    // ordinary way below, whatever its code.
    if (numerSystemu.empty() && odpowiedz.nStatusCode == DuplikatDorv::kKod) {
      // The original holds the same file: the document is that invoice, under its session and reference.
      const auto o = DuplikatDorv::oryginal(*api, odpowiedz.cStatusDescription, naglowek.czytaj().dorvHash,
                                            naglowek.etykieta());
      if (o) {
        // The original's session and reference replace the document's own, which is why
        // wyslijIPotwierdz reads the header again before fetching the receipt.
        zapiszOdpowiedz(o->kod, o->opis, o->numer, {{&k::SES_REF, o->sesja}, {&k::REF_NUM, o->referencja}});
      } else {
        // With no original found, the duplicate's own code and description are kept and the number
        // stays empty.
        zapiszOdpowiedz(odpowiedz.nStatusCode, odpowiedz.cStatusDescription, "", {});
      }
      return true;
    }
    // A failed write also ends the asking: the same answer would only meet the same row again.
    if (!zapiszOdpowiedz(odpowiedz.nStatusCode, odpowiedz.cStatusDescription, numerSystemu, {})) return true;
    return NaglowekDorv::koncowy(wynik.kod);
  };
  if (NaglowekDorv::odrzucony(wynik.kod)) {
    // A session refused has taken no invoice, but the invoice's own refusal says more: its reason, or the
    // original it duplicates (the same file registered before, its answer lost).
    const auto odpowiedz = api->GetSessionInvoice(sesja, faktura);
    // The invoice is asked about once, without waiting. Any answer other than a refusal is
    // ignored, so the session's refusal stands as the result.
    if (odpowiedz && NaglowekDorv::odrzucony(odpowiedz->nStatusCode)) przyjmij(*odpowiedz);
    return wynik;
  }
  for (int licznik = 1; licznik <= kPytaniaDoPytania; ++licznik) {
    const auto odpowiedz = api->GetSessionInvoice(sesja, faktura);
    if (odpowiedz) {
      // An answer that is not final has still been written to the header, and its code and
      // description appear in the question below.
      if (przyjmij(*odpowiedz)) break;
      if (licznik == kPytaniaDoPytania &&
          platform::Pytanie(
              pytanieCzekania("Faktura nie została jeszcze przetworzona.", wynik.kod, wynik.opis))) {
        licznik = 1;
      }
    }
    platform::Clock::wait(kOdstep);
  }
  return wynik;
}

// The name depends only on the trimmed number: for a number N it is UPO-N.xml in the folder Dorv
// of the year. Writing and looking up both go through here, so they cannot drift apart.
std::string WysylkaDorv::plikUpo(const std::string& katalogRoku, const std::string& numer) {
  return (fs::path(katalogRoku) / "Dorv" / ("UPO-" + platform::AllTrim(numer) + ".xml")).string();
}

// Looks for the receipt beside the invoice first and asks the system only when there is none. The
// invoice's number is needed to find the kept file, so much of the method serves to obtain it.
void WysylkaDorv::upo(std::optional<std::string> sesja, std::optional<std::string> faktura) {
  std::string katalog = platform::host().KatalogDanych;
  std::string numer;
  // Takes the number and the year's folder from the current record; a ROK of 2025 gives the root
  // folder followed by 2025/. Whoever calls it must already stand on the right row.
  auto zWiersza = [&] {
    numer = platform::AllTrim(platform::FieldC(k::DORV_REF));
    katalog = platform::host().KatalogKorzenia + platform::StrTrim(platform::FieldN(k::ROK)) + "/";
  };
  if (!sesja || !faktura) {
    if (!sesja) sesja = platform::AllTrim(platform::FieldC(k::SES_REF));
    if (!faktura) faktura = platform::AllTrim(platform::FieldC(k::REF_NUM));
    // The current work area may lack this field, and then the number stays empty and is looked up
    // by the references below.
    if (platform::IsFieldVar(k::DORV_REF)) zWiersza();
  }
  if (sesja->empty()) {
    platform::Niepowodzenie("Brak numeru referencyjnego sesji");
    return;
  }
  if (faktura->empty()) {
    platform::Niepowodzenie("Brak numeru referencyjnego faktury");
    return;
  }
  if (numer.empty()) {
    platform::KontekstZbioru q;
    // With both references given, or no number in the row, the document is found by its
    // references. The fields are read while the found row is still current; the context restores
    // the caller's area afterwards.
    if (q.zapytanie("FROM OBROTYD WHERE SES_REF={1} AND REF_NUM={2}", {*sesja, *faktura})) zWiersza();
  }
  // A receipt kept beside its invoice is printed again without asking the system.
  if (!numer.empty()) {
    if (const auto zachowane = platform::CzytajPlikWCalosci(plikUpo(katalog, numer))) {
      UpoDorvv4_2(UpoDorv::wczytaj(*zachowane)).drukuj();
      return;
    }
  }
  const auto api = klient();
  if (!api->ensureAuthenticated()) return;
  std::optional<std::string> xml;
  {
    // The inner block ends the waiting window before anything is printed or any message is shown.
    platform::OknoOczekiwania czekaj("Trwa pobieranie UPO");
    xml = api->GetUpo(*sesja, *faktura);
  }
  if (xml && !xml->empty()) {
    trace(*xml);
    // Keeping the receipt comes before printing, so the next call can use the stored file even if
    // this printout fails.
    zapiszUpo(katalog, *xml);
    UpoDorvv4_2(UpoDorv::wczytaj(*xml)).drukuj();
    return;
  }
  // The session is asked about only to choose the message: if it gives no status, the sending
  // itself was not found; otherwise just the receipt is missing.
  if (!api->GetSessionStatus(*sesja)) {
    platform::Powiadomienie("Brak faktur w wyszukiwanej wysyłce.");
  } else {
    platform::Niepowodzenie("Brak UPO");
  }
}

// A receipt that is not available yet is passed over without a message; wyslijIPotwierdz tries
// again when it is next called for the registered document.
void WysylkaDorv::zachowajUpo(int rok, const std::string& sesja, const std::string& faktura) {
  if (const auto xml = klient()->GetUpo(sesja, faktura); xml && !xml->empty()) {
    // The header object serves here only to work out the year's folder, so its symbol, month and
    // number are left blank.
    zapiszUpo(NaglowekDorv(rok, "", 0, 0).katalogRoku(), *xml);
  }
}

// The whole way of one document: build, send, wait, keep the receipt. It can be called again at
// any stage, because the stored header decides what is still to be done.
std::optional<WysylkaDorv::Wynik> WysylkaDorv::wyslijIPotwierdz(int rok, const std::string& symbol,
                                                                int miesiac, long long numer) {
  const NaglowekDorv naglowek(rok, symbol, miesiac, numer);
  const NaglowekDorv::Stan stan = naglowek.czytaj();
  if (stan.zarejestrowana()) {
    // Registered before its receipt was kept: only the receipt is fetched.
    std::error_code blad;
    if (!fs::is_regular_file(plikUpo(naglowek.katalogRoku(), stan.dorvRef), blad) && !stan.sesRef.empty() &&
        !stan.refNum.empty()) {
      zachowajUpo(rok, stan.sesRef, stan.refNum);
    }
    // A registered document returns its stored number and status; it is neither built nor sent
    // again.
    return Wynik{stan.dorvRef, kodLiczba(stan.dorvKod), stan.dorvOpis};
  }
  const std::unique_ptr<FA_VAT> formularz = stworz(rok, symbol, miesiac, numer);
  if (!formularz) return std::nullopt;
  // The process id and document number keep parallel runs on one machine apart: process 4321 and
  // document 17 give dorv-4321-17.xml.
  const std::string plik = (fs::temp_directory_path() /
                            ("dorv-" + std::to_string(::getpid()) + "-" + std::to_string(numer) + ".xml"))
                               .string();
  // The temporary file is removed on every way out, including an exception. It has to live through
  // potwierdz, which may fall back on it for the copy, and a failed removal is ignored.
  struct Sprzatanie {
    std::string plik;
    ~Sprzatanie() {
      std::error_code blad;
      fs::remove(plik, blad);
    }
  } sprzatanie{plik};
  formularz->zapisz(plik);
  const auto wyslana = wyslij(rok, symbol, miesiac, numer, plik);
  if (!wyslana) return std::nullopt;
  auto wynik = potwierdz(rok, symbol, miesiac, numer, plik, wyslana->sesja, wyslana->faktura);
  // A receipt is fetched only for an invoice that got its number; without one the result still
  // carries the last status.
  if (wynik && !wynik->numer.empty()) {
    // The header's references: a duplicate's original has its own.
    const NaglowekDorv::Stan po = naglowek.czytaj();
    zachowajUpo(rok, po.sesRef, po.refNum);
  }
  return wynik;
}

namespace {

// Expressions get the number, code and description in this order, or an empty value when there is
// no result. The number may be an empty string, so its presence has to be checked separately.
platform::Value jakoTablica(const std::optional<WysylkaDorv::Wynik>& w) {
  if (!w) return {};
  return platform::Array{w->numer, static_cast<long long>(w->kod), w->opis};
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("WysylkaDorv")
        .classMethod("stworz",
                     [](int rok, const std::string& symbol, int miesiac,
                        long long numer) -> std::shared_ptr<platform::Object> {
                       return WysylkaDorv::stworz(rok, symbol, miesiac, numer);
                     })
        .classMethod(
            "wyslij",
            [](int rok, const std::string& symbol, int miesiac, long long numer, const std::string& plik) {
              const auto w = WysylkaDorv::wyslij(rok, symbol, miesiac, numer, plik);
              // The session comes first and the invoice's reference second, the order in which
              // potwierdz takes them.
              return w ? platform::Value(platform::Array{w->sesja, w->faktura}) : platform::Value();
            })
        .classMethod("potwierdz",
                     [](int rok, const std::string& symbol, int miesiac, long long numer,
                        const std::string& plik, const std::string& sesja, const std::string& faktura) {
                       return jakoTablica(
                           WysylkaDorv::potwierdz(rok, symbol, miesiac, numer, plik, sesja, faktura));
                     })
        .classMethod("upo", &WysylkaDorv::upo)
        .classMethod("wyslijIPotwierdz",
                     [](int rok, const std::string& symbol, int miesiac, long long numer) {
                       return jakoTablica(WysylkaDorv::wyslijIPotwierdz(rok, symbol, miesiac, numer));
                     })};

}  // namespace

}  // namespace dorv
