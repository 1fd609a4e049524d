// The module class: its hooks, environments, schema registry, remembered token and file names.
#include "dorv/client/Dorv.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dorv/client/Srodowisko.h"
#include "dorv/ports/Dorv.h"
#include "dorv/schemas/DorvFormularz.h"
#include "dorv/sending/NaglowekDorv.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Crypto.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Modul.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/services/XmlDocument.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace dorv {

namespace crypto = platform::crypto;
using platform::ClassRegistry;
using platform::Value;

namespace {

// Finds the schema class for an invoice, loads invoice XML into it, and keeps the enciphered token
// and the file names built from invoice hashes. aDORV lists the form families, schemat asks the
// class registry about one class, and formularz joins the two; loading a file runs from
// wczytajZPliku through wczytaj to formularz and then to the created object. The client is one
// static variable, which inicjalizujZmienne must fill before inicjalizuj or zakoncz do anything.
// Reading a stored token depends on the secret file that kluczTokenu made when it was stored.
struct RodzinaFormularzy {
  std::string nazwa;
  std::string kod;                 // the text of "KodFormularza" of its files
  std::vector<std::string> klasy;  // schema classes, oldest version first
  bool (*warunek)();               // whether the family is offered
};

// Built on first use and constant from then on. The order inside klasy carries meaning: formularz
// walks it backwards to try the newest version first, and kodySystemowe takes the last entry as
// its fallback, so a new schema version belongs at the end.
const std::vector<RodzinaFormularzy>& aDORV() {
  static const std::vector<RodzinaFormularzy> rejestr{
      {"e-Faktura", "FA", {"FA_VAT_1", "FA_VAT_2", "FA_VAT_3"}, [] { return true; }}};
  return rejestr;
}

// Without a settings object the answer is the empty text, so callers treat a missing company and
// an unset value alike.
std::string ustawienie(const platform::ustawienia::Tekst& klucz) {
  const auto& ustawienia = platform::host().oUstawieniaFirmy;
  return ustawienia ? ustawienia->pobierz(klucz).toText() : std::string();
}

// What the registry reads of a schema class: its validity and, of a throwaway instance, its code and
// namespace. A class no library has registered never passes.
struct Schemat {
  platform::Date od;
  platform::Date doDnia;
  std::string kodSystemowy;
  std::string przestrzenNazw;
};

// The validity dates are class methods and need no object; the two codes are instance methods,
// which is why an instance is created and dropped on return. The existence test comes first
// because the later lines call into the class by name.
std::optional<Schemat> schemat(const std::string& klasa) {
  if (!ClassRegistry::hasClass(klasa)) return std::nullopt;
  Schemat s;
  s.od = ClassRegistry::callClassMethod(klasa, "prawidlowyOd").toDate();
  s.doDnia = ClassRegistry::callClassMethod(klasa, "prawidlowyDo").toDate();
  const auto obiekt = ClassRegistry::create(klasa);
  s.kodSystemowy = ClassRegistry::callMethod(*obiekt, "kodSystemowy").toText();
  s.przestrzenNazw = ClassRegistry::callMethod(*obiekt, "nameSpace").toText();
  return s;
}

// The key of the remembered token: a random secret of the company's root folder with the tax number's
// last six characters, so a copied settings table alone gives nothing away.
std::optional<std::string> kluczTokenu(bool utworz) {
  const std::string sciezka = platform::host().KatalogKorzenia + "Dorv.sekret";
  std::string sekret;
  if (std::ifstream plik(sciezka, std::ios::binary); plik) {
    std::ostringstream tresc;
    tresc << plik.rdbuf();
    sekret = std::move(tresc).str();
  }
  // Any length other than 32 bytes counts as no secret; a missing file gives 0. Reading (utworz
  // false) then stops, while storing makes a new secret, after which a token enciphered under the
  // old one no longer decrypts.
  if (sekret.size() != 32) {
    if (!utworz) return std::nullopt;
    sekret = crypto::RandomBytes(32);
    const std::string tymczasowy = sciezka + ".tmp";
    {
      // The rights are narrowed to the owner while the file is still empty, before the secret goes
      // in. The block closes the stream ahead of the rename, so the final name does not show the
      // writing in progress.
      std::ofstream plik(tymczasowy, std::ios::binary | std::ios::trunc);
      ::chmod(tymczasowy.c_str(), S_IRUSR | S_IWUSR);
      if (!plik.write(sekret.data(), static_cast<std::streamsize>(sekret.size()))) return std::nullopt;
    }
    std::error_code blad;
    std::filesystem::rename(tymczasowy, sciezka, blad);
    if (blad) return std::nullopt;
  }
  const auto& firma = platform::host().oFirma;
  const std::string nip = firma ? platform::AllTrim(firma->NIP) : std::string();
  // A tax number of "1234567890" adds "567890" to the secret; one of six characters or fewer is
  // used whole, and without a company nothing is added. When those characters change the key
  // changes too, and a token stored before cannot be read.
  return crypto::Sha256(sekret + (nip.size() > 6 ? nip.substr(nip.size() - 6) : nip));
}

// Turns a Base64 hash into a usable file name: "ab+c/d==" gives "ab-c_d". A '/' left in place
// would split the path into one more folder.
std::string nazwaZHasha(const std::string& hash) {
  std::string nazwa = platform::AllTrim(hash);
  while (!nazwa.empty() && nazwa.back() == '=') nazwa.pop_back();
  std::replace(nazwa.begin(), nazwa.end(), '+', '-');
  std::replace(nazwa.begin(), nazwa.end(), '/', '_');
  return nazwa;
}

// The data folder is used only when no year folder is given at all. "/dane/2025" with the hash
// "ab+c=" and ".xml" gives "/dane/2025/Dorv/ab-c.xml"; the slash is added only where it is
// lacking.
std::string plikWgHasha(const std::string& hash, std::string_view rozszerzenie,
                        const std::optional<std::string>& katalogRoku) {
  std::string folder = katalogRoku.value_or(platform::host().KatalogDanych);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::string sciezka = folder + "Dorv/" + nazwaZHasha(hash) + std::string(rozszerzenie);
  if (platform::Diagnostyka::wlaczona) platform::Diagnostyka::trace(sciezka);
  return sciezka;
}

// ASCII ranges are compared directly, so the locale has no say. The empty text passes, which is
// why parsujNazwePliku tests the length as well.
bool IsDorvToken(std::string_view tekst) {
  return std::all_of(tekst.begin(), tekst.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
  });
}

// The empty text passes here too; both uses test the exact length first.
bool cyfry(std::string_view tekst) {
  return std::all_of(tekst.begin(), tekst.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Returned by reference, so callers change the one shared variable. The optional and the pointer
// in it are empty for different reasons: no value means the module has not started, a null pointer
// means the client was dropped.
std::optional<std::shared_ptr<Dorv2Api>>& Dorv::oDorv2Api() {
  static std::optional<std::shared_ptr<Dorv2Api>> zmienna;
  return zmienna;
}

void Dorv::inicjalizujZmienne() { oDorv2Api() = std::make_shared<Dorv2Api>(); }

void Dorv::inicjalizuj() {
  if (platform::Diagnostyka::wlaczona) platform::Diagnostyka::trace("Dorv:inicjalizuj");
  auto& zmienna = oDorv2Api();
  // This hook only replaces a client; it does not start the module in place of inicjalizujZmienne.
  if (!zmienna) return;
  try {
    // The old client goes before the new one is set up because clients share one loaded library:
    // destroying it later would unload what the new client had just loaded. The separate try
    // blocks let the new client be made even when closing the old one throws.
    if (*zmienna) (*zmienna)->destroy();
    *zmienna = nullptr;
  } catch (const std::exception& blad) {
    platform::Diagnostyka::raportujBlad(blad);
  }
  try {
    *zmienna = std::make_shared<Dorv2Api>();
    (*zmienna)->ensureInitialized(std::nullopt, true);
  } catch (const std::exception& blad) {
    platform::Diagnostyka::raportujBlad(blad);
  }
}

void Dorv::zakoncz() {
  const auto& zmienna = oDorv2Api();
  if (!zmienna || !*zmienna) return;
  // Anything but blanks in the setting asks for the session to be ended; its content is not
  // interpreted.
  if (!platform::AllTrim(ustawienie(platform::ustawienia::DORV_AW)).empty())
    (*zmienna)->TerminateAuthSession();
}

std::string Dorv::environmentShort() {
  const std::string host = platform::AllTrim(ustawienie(platform::ustawienia::DORV_SRO));
  return std::string(Srodowisko::wedlugHosta(host).kod);
}

std::string Dorv::environmentToUrl(std::optional<std::string> host) {
  // A host that is given, even an empty one, is used as it stands; the setting is read only when
  // there is none.
  const std::string nazwa = host ? *host : platform::AllTrim(ustawienie(platform::ustawienia::DORV_SRO));
  return std::string(Srodowisko::wedlugHosta(nazwa).hostApi);
}

// The first fit from the newest class to the oldest wins. The criteria do not fall back on one
// another: a system code that fits no class gives nothing, even where the namespace would have
// fitted.
std::optional<std::string> Dorv::formularz(
    const std::string& rodzina, const std::optional<std::string>& kodSystemowy,
    const std::optional<platform::Date>& data, const std::optional<std::string>& przestrzenNazw,
    std::optional<bool> /*cicho: only a family without classes heeds it*/) {
  if (rodzina.empty()) return std::nullopt;
  // An empty date counts as no date, so today decides.
  const platform::Date dzien = data && !data->isEmpty() ? *data : platform::Date::today();
  const std::string nazwa = platform::AllTrim(rodzina);
  const std::string kodS = kodSystemowy.value_or("");
  const std::string ns = przestrzenNazw.value_or("");
  for (const auto& wpis : aDORV()) {
    if (wpis.nazwa != nazwa && wpis.kod != nazwa) continue;
    for (auto klasa = wpis.klasy.rbegin(); klasa != wpis.klasy.rend(); ++klasa) {
      const auto s = schemat(*klasa);
      if (!s) continue;
      bool pasuje = false;
      if (!kodS.empty()) {
        pasuje = s->kodSystemowy == kodS;
      } else if (!ns.empty()) {
        pasuje = s->przestrzenNazw == ns;
      } else if (!s->od.isEmpty() || !s->doDnia.isEmpty()) {
        // Both limits are inclusive and an empty one is open: with od 2026-02-01 and no doDnia,
        // 2026-02-01 fits and 2026-01-31 does not. A class with neither date is not chosen by
        // date. Under diagnostics the day is not compared, so the newest class with a date wins.
        pasuje = platform::Diagnostyka::wlaczona ||
                 ((s->od.isEmpty() || !(dzien < s->od)) && (s->doDnia.isEmpty() || !(s->doDnia < dzien)));
      }
      if (pasuje) return *klasa;
    }
  }
  if (platform::Diagnostyka::wlaczona) {
    std::string slad = "Nie odnaleziono schematu Dorv \"" + rodzina + "\"";
    if (!kodS.empty()) slad += " dla kodu systemowego " + kodS;
    char napis[11];
    std::snprintf(napis, sizeof napis, "%02d.%02d.%04d", dzien.day(), dzien.month(), dzien.year());
    slad += " dla zadanej daty " + std::string(napis);
    if (!ns.empty()) slad += " z przestrzeni nazw " + ns;
    platform::Diagnostyka::trace(slad);
  }
  return std::nullopt;
}

std::shared_ptr<platform::Object> Dorv::wczytaj(const std::string& xml, std::optional<bool> cicho) {
  auto dokument = std::make_shared<platform::XmlDocument>();
  dokument->load(xml);
  // A document still empty after the load is turned into nullptr by the first test of the other
  // overload.
  return wczytaj(std::move(dokument), cicho);
}

std::shared_ptr<platform::Object> Dorv::wczytaj(std::shared_ptr<platform::XmlDocument> dokument,
                                                std::optional<bool> cicho) {
  if (dokument == nullptr || dokument->isEmpty()) return nullptr;
  const std::string przestrzen = dokument->selectSingleNode("/Faktura").getNamespace();
  const std::string kodFormularza = dokument->selectValue("/Faktura/Naglowek/KodFormularza");
  const std::string kodSystemowy = dokument->selectValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy");
  const auto klasa = formularz(kodFormularza, kodSystemowy, std::nullopt, przestrzen, cicho);
  if (!klasa) return nullptr;
  // The registry creates by name and returns a general object; the cast makes sure that the class
  // is a DorvFormularz before the document is handed to it.
  auto obiekt = std::dynamic_pointer_cast<DorvFormularz>(ClassRegistry::create(*klasa));
  if (obiekt == nullptr) return nullptr;
  obiekt->wczytaj(std::move(dokument));
  return obiekt;
}

std::shared_ptr<platform::Object> Dorv::wczytajZPliku(const std::string& sciezka, std::optional<bool> cicho) {
  try {
    auto dokument = std::make_shared<platform::XmlDocument>();
    // loadFile tells failure by its result; throwing here lets one catch handle it together with
    // whatever is thrown while loading. A document without a fitting schema is no exception and
    // gives nullptr without this message.
    if (!dokument->loadFile(sciezka)) throw std::runtime_error(dokument->error());
    return wczytaj(std::move(dokument), cicho);
  } catch (const std::exception& e) {
    platform::Diagnostyka::raportujBlad(e);
    platform::Niepowodzenie(
        "Wystąpił nieoczekiwany problem w trakcie wczytywania pliku. Plik może być nieprawidłowy.");
    return nullptr;
  }
}

std::string Dorv::kod(const std::string& rodzina) {
  for (const auto& wpis : aDORV()) {
    // The name must match exactly and untrimmed, and the form code is not accepted here as it is
    // in formularz: "e-Faktura" gives "FA", "FA" gives the empty text.
    if (wpis.nazwa == rodzina) return wpis.kod;
  }
  return {};
}

std::vector<std::string> Dorv::listaFormularzy() {
  std::vector<std::string> lista;
  for (const auto& wpis : aDORV()) {
    // The one place where warunek is consulted; formularz still resolves a family that is not
    // offered here.
    if (!wpis.klasy.empty() && (wpis.warunek == nullptr || wpis.warunek())) lista.push_back(wpis.nazwa);
  }
  return lista;
}

// Works by whole years, not days: for 2025 a class valid from 2023-09-01 to 2026-01-31 passes, as
// 2023 <= 2025 <= 2026. The codes come out oldest class first.
std::vector<std::string> Dorv::kodySystemowe(const std::string& rodzina) {
  const int rok = platform::host().RokKsiegowy;
  std::vector<std::string> kody;
  for (const auto& wpis : aDORV()) {
    if (wpis.nazwa != rodzina) continue;
    for (size_t i = 0; i < wpis.klasy.size(); ++i) {
      const auto s = schemat(wpis.klasy[i]);
      // A skipped class cannot serve as the fallback either: if the last one is not registered and
      // no other fits the year, the list is empty.
      if (!s) continue;
      // The newest class is the fallback whatever its dates; the others by their years.
      const bool zapasowy = kody.empty() && i + 1 == wpis.klasy.size();
      const bool wRoku = (!s->od.isEmpty() || !s->doDnia.isEmpty()) &&
                         (s->od.isEmpty() || s->od.year() <= rok) &&
                         (s->doDnia.isEmpty() || s->doDnia.year() >= rok);
      if (zapasowy || wRoku) kody.push_back(s->kodSystemowy);
    }
  }
  // Repeats are dropped wherever they stand; keeping the first occurrence preserves the order.
  std::vector<std::string> bezPowtorzen;
  for (auto& k : kody) {
    if (std::find(bezPowtorzen.begin(), bezPowtorzen.end(), k) == bezPowtorzen.end())
      bezPowtorzen.push_back(k);
  }
  return bezPowtorzen;
}

// Reads the columns of whatever record is current, so the caller must have positioned it. The
// tests go from the strongest: a "T" or "D" environment allows deletion at once, then a DORV_REF
// forbids it, and only then do the session references and the status code count.
bool Dorv::czyMoznaUsunacWarunkowo() {
  const std::string srodowisko = platform::AllTrim(platform::FieldC(kolumny::OBROTYD::DORV_ENV));
  if (srodowisko == "T" || srodowisko == "D") return true;
  if (!platform::AllTrim(platform::FieldC(kolumny::OBROTYD::DORV_REF)).empty()) return false;
  // Taken by the system and not refused: it registers the invoice whether or not its document is here.
  const bool przekazana = !platform::AllTrim(platform::FieldC(kolumny::OBROTYD::SES_REF)).empty() &&
                          !platform::AllTrim(platform::FieldC(kolumny::OBROTYD::REF_NUM)).empty();
  // atol gives 0 for a blank or non-numeric code, so odrzucony then decides on 0.
  return !przekazana || NaglowekDorv::odrzucony(std::atol(
                            platform::AllTrim(platform::FieldC(kolumny::OBROTYD::DORV_KOD)).c_str()));
}

std::optional<std::string> Dorv::token() {
  const std::string zapisany = ustawienie(platform::ustawienia::DORVTKN);
  if (platform::AllTrim(zapisany).empty()) return std::nullopt;
  // false keeps a read from creating a secret, since a new one could not decrypt what is stored.
  // GCM verifies the data, so a wrong key gives nothing instead of garbled text. Callers see each
  // of these failures as if no token were set.
  const auto klucz = kluczTokenu(false);
  const auto szyfrogram = crypto::FromBase64(zapisany);
  if (!klucz || !szyfrogram) return std::nullopt;
  const auto jawny = crypto::AesGcmDecrypt(*klucz, *szyfrogram);
  if (!jawny) return std::nullopt;
  return platform::AllTrim(*jawny);
}

bool Dorv::ustawToken(const std::string& token) {
  auto& ustawienia = platform::host().oUstawieniaFirmy;
  if (!ustawienia) return false;
  try {
    std::optional<std::string> zapis;  // nothing removes the setting
    if (!token.empty()) {
      // true lets the first token create the secret file. The setting is written only after the
      // key is there.
      const auto klucz = kluczTokenu(true);
      if (!klucz) {
        platform::Niepowodzenie(
            "Nie można zapamiętać tokenu: nie można utworzyć pliku klucza w folderze danych");
        return false;
      }
      zapis = crypto::Base64(crypto::AesGcmEncrypt(*klucz, token));
    }
    ustawienia->zapisz(platform::ustawienia::DORVTKN, zapis);
    return true;
  } catch (const std::exception& blad) {
    platform::Niepowodzenie(std::string("Nie można zapamiętać tokenu: ") + blad.what());
    return false;
  }
}

std::string Dorv::plikHash(const std::string& hash, const std::optional<std::string>& katalogRoku) {
  return plikWgHasha(hash, ".xml", katalogRoku);
}

std::string Dorv::plikPodpisuOffline(const std::string& hash, const std::optional<std::string>& katalogRoku) {
  return plikWgHasha(hash, ".txt", katalogRoku);
}

// Only the first two hyphens split the name, so the last part may hold more.
// "1234567890-20260305-0123ABCD-EF.xml" gives the number without ".xml" and the date "20260305";
// the extension may be in either case.
std::optional<Dorv::NazwaPliku> Dorv::parsujNazwePliku(const std::string& sciezka) {
  if (sciezka.empty()) return std::nullopt;
  const std::string plik = std::filesystem::path(sciezka).filename().string();
  const size_t kropka = plik.rfind('.');
  if (plik.empty() || kropka == std::string::npos) return std::nullopt;
  if (platform::Lower(plik.substr(kropka + 1)) != "xml") return std::nullopt;
  const std::string nazwa = plik.substr(0, kropka);
  const size_t pierwszy = nazwa.find('-');
  if (pierwszy == std::string::npos) return std::nullopt;
  const size_t drugi = nazwa.find('-', pierwszy + 1);
  if (drugi == std::string::npos) return std::nullopt;
  const std::string nip = nazwa.substr(0, pierwszy);
  const std::string data = nazwa.substr(pierwszy + 1, drugi - pierwszy - 1);
  const std::string reszta = nazwa.substr(drugi + 1);
  if (nip.size() != 10 || !cyfry(nip)) return std::nullopt;
  if (data.size() != 8 || !cyfry(data)) return std::nullopt;
  const platform::Date dzien = platform::Date::fromDtos(data);
  // Converting the date back and comparing catches a day the calendar lacks, such as 20260231,
  // even if the conversion were to shift it to another day.
  if (dzien.isEmpty() || dzien.toDtos() != data) return std::nullopt;
  if (reszta.size() < 8 || !IsDorvToken(reszta)) return std::nullopt;
  return NazwaPliku{nazwa, data};
}

namespace {

// Registers the methods by name during static initialisation. Lambdas stand where a method is
// overloaded, as with wczytaj, or where its result has to change type for the caller.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Dorv")
        .classMethod("inicjalizujZmienne", &Dorv::inicjalizujZmienne)
        .classMethod("inicjalizuj", &Dorv::inicjalizuj)
        .classMethod("zakoncz", &Dorv::zakoncz)
        .classMethod("environmentShort", &Dorv::environmentShort)
        .classMethod("environmentToUrl", &Dorv::environmentToUrl)
        .classMethod("formularz", &Dorv::formularz)
        .classMethod("kod", &Dorv::kod)
        .classMethod("listaFormularzy", &Dorv::listaFormularzy)
        .classMethod("kodySystemowe", &Dorv::kodySystemowe)
        .classMethod("czyMoznaUsunacWarunkowo", &Dorv::czyMoznaUsunacWarunkowo)
        .classMethod("token",
                     [](std::optional<std::string> nowy) -> std::optional<std::string> {
                       // No argument reads the token; an empty text is an argument and goes to
                       // ustawToken.
                       if (!nowy) return Dorv::token();
                       Dorv::ustawToken(*nowy);
                       return nowy;
                     })
        .classMethod("plikHash", &Dorv::plikHash)
        .classMethod("plikPodpisuOffline", &Dorv::plikPodpisuOffline)
        .classMethod("wczytaj", [](const std::string& xml,
                                   std::optional<bool> cicho) { return Dorv::wczytaj(xml, cicho); })
        .classMethod(ports::Dorv::wczytajZPliku,
                     [](const std::string& sciezka, std::optional<bool> cicho) {
                       return Dorv::wczytajZPliku(sciezka, cicho);
                     })
        .classMethod(ports::Dorv::parsujNazwePliku,
                     [](const std::string& sciezka) -> std::optional<std::string> {
                       const auto nazwa = Dorv::parsujNazwePliku(sciezka);
                       if (!nazwa) return std::nullopt;
                       // Only the number passes through the registry; the date part stays with
                       // direct callers.
                       return nazwa->numer;
                     })
        .classMethod(ports::Dorv::oDorv2Api, []() -> std::shared_ptr<platform::Object> {
          // A module not started and a dropped client both appear here as a null object.
          return Dorv::oDorv2Api().value_or(nullptr);
        })};

const platform::ModulRegistrar kModul{"Dorv",
                                      {&Dorv::inicjalizujZmienne, &Dorv::inicjalizuj, &Dorv::zakoncz}};

}  // namespace

}  // namespace dorv
