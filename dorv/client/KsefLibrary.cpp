// The API's requests and answers: JSON through nlohmann, HTTP through the platform's client, the keys
// of the system fetched once per library and kept with it.
#include "dorv/client/KsefLibrary.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "dorv/client/KodCertyfikatu.h"
#include "dorv/client/OknaUwierzytelnienia.h"
#include "dorv/client/Srodowisko.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/services/Crypto.h"
#include "platform/services/HttpClient.h"
#include "platform/services/OdczytPliku.h"
#include "platform/services/Xades.h"
#include "platform/services/ZapisPliku.h"

namespace dorv {

using nlohmann::json;
namespace crypto = platform::crypto;

namespace {

// A failed write leaves no half file; the callers name the file in their message.
bool zapiszPlik(const std::string& sciezka, std::string_view tresc) {
  // The reason for a failure goes into powod and is dropped here; callers learn only that the
  // write failed.
  std::string powod;
  return platform::ZapiszPlikWCalosci(sciezka, tresc, powod);
}

// Tells a request which bearer token to carry. Brak sends none, as for the challenge, the public
// keys, and the upload and download addresses that the system hands out.
enum class Token { Brak, Autoryzujacy, Dostepowy, Odnowienia };

struct SzczegolBledu {
  long kod = 0;
  std::string opis;
};

// The last refusal in a form independent of its source. It is filled from either error body of the
// API, or put together here when a login or an export ends with a failing status although the HTTP
// request itself succeeded.
struct BladUslugi {
  std::string referenceNumber, serviceCode, serviceCtx, serviceName, timeStamp;
  std::vector<SzczegolBledu> szczegoly;
};

// One AES key of 32 random bytes with its 16-byte initialization vector. A pair is made per
// session or export, and the system gets the key enciphered under its own public key. Losing the
// pair makes the export's packages unreadable.
struct KluczSesji {
  std::string klucz;  // AES-256
  std::string iv;
};

// The body as received, and its parsed form. dane is filled only when JSON was expected; for
// documents and package parts just tresc counts.
struct Odpowiedz {  // NOLINT(bugprone-exception-escape): json's destructor only asserts
  std::string tresc;
  json dane;
};

// Gives "" for an absent or null member and for a value that is not an object, since find then
// returns end. A value of another type is written as JSON, so the number 5 becomes "5" and callers
// need not care whether the service sent a number or a text.
std::string tekst(const json& obiekt, const char* nazwa) {
  const auto it = obiekt.find(nazwa);
  if (it == obiekt.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// Strict where tekst is lenient: the text "12" and the number 12.5 both give 0, the same as an
// absent member.
long liczba(const json& obiekt, const char* nazwa) {
  const auto it = obiekt.find(nazwa);
  return it != obiekt.end() && it->is_number_integer() ? it->get<long>() : 0;
}

// A status's description with its details after it (what a rejected invoice lacks, a duplicate's
// original number and session), as the user is shown it.
std::string opisStatusu(const json& dane) {
  std::string opis = dane.value("/status/description"_json_pointer, std::string());
  const auto szczegoly = dane.find("status");
  if (szczegoly == dane.end() || !szczegoly->is_object()) return opis;
  const auto lista = szczegoly->find("details");
  if (lista == szczegoly->end() || !lista->is_array()) return opis;
  std::string dopisek;
  for (const json& d : *lista) {
    if (!d.is_string() || d.get<std::string>().empty()) continue;
    // Details that are empty or not texts are skipped without leaving a separator. Description
    // "Duplikat" with details "A", "" and "B" gives "Duplikat: A; B".
    dopisek += (dopisek.empty() ? "" : "; ") + d.get<std::string>();
  }
  return dopisek.empty() ? opis : opis + ": " + dopisek;
}

// Fills an output text the way a fixed buffer is filled: it never ends up shorter than it came in.
// "abc" written into a text of 10 characters is followed by 7 spaces, while a longer value makes
// the text grow. Callers that pass a prepared buffer have to trim the result.
void wpisz(std::string& bufor, const std::string& wartosc) {
  const size_t rozmiar = bufor.size();
  bufor = wartosc;
  if (bufor.size() < rozmiar) bufor.append(rozmiar - bufor.size(), ' ');
}

// Recognises a web page where an API answer was expected, such as a gateway's notice. The first 64
// characters are enough, and leading white space and letter case do not matter.
bool wygladaNaHtml(std::string_view tresc) {
  const std::string poczatek = platform::Lower(platform::AllTrim(tresc.substr(0, 64)));
  return poczatek.starts_with("<!doctype html") || poczatek.starts_with("<html");
}

// Ten characters and the closing zero fill the buffer exactly: 5 March 2024 gives "2024-03-05".
std::string iso(const platform::Date& data) {
  char tekst[11];
  std::snprintf(tekst, sizeof tekst, "%04d-%02d-%02d", data.year(), data.month(), data.day());
  return tekst;
}

// The end of a range whose last day is given: the next day's first moment, where the next range starts.
// An end at 23:59:59 left out an invoice taken in the last second's fraction (the system keeps them),
// and the next range never had it; the moment both ranges hold is listed once.
std::string koniecZakresu(const platform::Date& ostatniDzien) { return iso(ostatniDzien + 1) + "T00:00:00"; }

// A file name of an export package that lands in the export folder and nowhere else.
bool bezpiecznaNazwa(const std::string& nazwa) {
  // Letters, digits, "-", "_" and "." are the whole alphabet, so a path separator cannot occur. A
  // leading dot and ".." are refused as well, and an empty name would point at the folder itself.
  return !nazwa.empty() && nazwa.size() <= 200 && nazwa.front() != '.' &&
         nazwa.find("..") == std::string::npos &&
         std::all_of(nazwa.begin(), nazwa.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; });
}

// Every entry of a ZIP held in memory.
bool rozpakuj(const std::string& zip, std::vector<std::pair<std::string, std::string>>& pliki) {
  zip_error_t blad;
  zip_error_init(&blad);
  // The 0 tells libzip not to free the buffer. The source only refers to the bytes of zip, so that
  // text has to outlive the archive.
  zip_source_t* zrodlo = zip_source_buffer_create(zip.data(), zip.size(), 0, &blad);
  zip_t* archiwum = zrodlo != nullptr ? zip_open_from_source(zrodlo, ZIP_RDONLY, &blad) : nullptr;
  zip_error_fini(&blad);
  if (archiwum == nullptr) {
    // An opened archive owns its source, but a failed opening leaves it with the caller, so it is
    // freed only on this path.
    if (zrodlo != nullptr) zip_source_free(zrodlo);
    return false;
  }
  bool dobre = true;
  const zip_int64_t liczbaPlikow = zip_get_num_entries(archiwum, 0);
  for (zip_int64_t i = 0; dobre && i < liczbaPlikow; ++i) {
    zip_stat_t stat;
    zip_file_t* plik = zip_stat_index(archiwum, static_cast<zip_uint64_t>(i), 0, &stat) == 0
                           ? zip_fopen_index(archiwum, static_cast<zip_uint64_t>(i), 0)
                           : nullptr;
    if (plik == nullptr) {
      dobre = false;
      break;
    }
    std::string tresc(static_cast<size_t>(stat.size), '\0');
    // An entry counts only when all the bytes its directory record promises were read. A short
    // read ends the loop and makes the whole package fail.
    dobre = zip_fread(plik, tresc.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
    zip_fclose(plik);
    pliki.emplace_back(stat.name, std::move(tresc));
  }
  // Discarding closes the archive without trying to write it. It comes after the loop because
  // stat.name points into memory the archive owns.
  zip_discard(archiwum);
  return dobre;
}

// The part of a package from its offset: at most the size given.
bool czytajCzesc(std::ifstream& plik, uintmax_t od, uintmax_t ile, std::string& bufor) {
  // A short read gives false, so the buffer may be used only after a true answer. The stream's
  // state is cleared first because a seek on a failed stream does nothing, and one failed part
  // would spoil the following ones.
  bufor.resize(static_cast<size_t>(ile));
  plik.clear();
  plik.seekg(static_cast<std::streamoff>(od));
  return static_cast<bool>(plik.read(bufor.data(), static_cast<std::streamsize>(ile)));
}

// Cuts the version in brackets: "FA (3)" gives "FA", and a code without " (" stays whole.
std::string formCodeValue(const std::string& systemCode) {
  const size_t nawias = systemCode.find(" (");
  return nawias == std::string::npos ? systemCode : systemCode.substr(0, nawias);
}

}  // namespace

// What a library keeps between calls, and the request engine its public methods share. zapytanie
// turns JSON into a body and passes it to wyslijZadanie, the one place that sends: it clears the
// last failure, picks the token, retries, and reduces every outcome to a result code. A method
// that gets a failing code usually returns it unchanged, with the details left here for the
// GetLast methods. A login goes from a challenge through a signed or enciphered request to
// dokonczUwierzytelnienie, which leaves the access token that later requests need.
struct KsefLibrary::Stan {
  platform::HttpClient http;
  std::string adres;  // the API's base address
  std::string identyfikator;
  std::string srodowisko;
  std::string tokenAutoryzujacy, tokenDostepowy, tokenOdnowienia;
  std::string kluczTokenow, kluczSesji;  // DER certificates of the system's keys, fetched on first need
  std::map<std::string, KluczSesji> sesje;
  // The batch session opened last: its package is read again, part by part, when it is uploaded.
  struct Wsadowa {
    std::string sesja;
    std::string paczka;
    KluczSesji klucz;
    uintmax_t rozmiar = 0;
    json wysylki;  // partUploadRequests
  };
  std::optional<Wsadowa> wsadowa;
  // Exports started, by the reference StartInvoicesExport gave: the whole range asked and its key.
  struct Eksport {
    std::string podmiot;
    platform::Date od, doDnia;
    KluczSesji klucz;
    // The last day of the window of three months that starts on the day (the system's limit).
    platform::Date koniecOkna(const platform::Date& poczatek) const {
      // A window starting on 15 January reaches 14 April, since the day three months later already
      // belongs to the next one. The last window is cut to the end of the range asked.
      return std::min(doDnia, poczatek.addMonths(3) - 1);
    }
    std::string koniecOknaIso(const platform::Date& poczatek) const {
      return koniecZakresu(koniecOkna(poczatek));
    }
  };
  std::map<std::string, Eksport> eksporty;
  // The lists the last queries left, kept as the service's own JSON. The Read methods pick from
  // them by index, and the next query of the same kind replaces them.
  std::vector<json> fakturySesji;
  std::vector<json> podsumowania;
  // The last failure.
  std::string wyjatek, wyjatekSieciowy;
  long statusHttp = 0;
  std::optional<BladUslugi> bladUslugi;

  // Every request starts with this. Methods that can fail before sending anything call it
  // themselves, so that an old failure is not reported as theirs.
  void wyczyscBledy() {
    wyjatek.clear();
    wyjatekSieciowy.clear();
    statusHttp = 0;
    bladUslugi.reset();
  }

  // Stores the text and returns the code in one expression, so a failing method can end with a
  // single return.
  int blad(std::string opis) {
    wyjatek = std::move(opis);
    return kWyjatek;
  }

  std::string naglowekTokenu(Token token) const {
    switch (token) {
      case Token::Autoryzujacy:
        return tokenAutoryzujacy;
      case Token::Dostepowy:
        return tokenDostepowy;
      case Token::Odnowienia:
        return tokenOdnowienia;
      case Token::Brak:
        break;
    }
    return {};
  }

  // The service's error record from either error form of the API.
  void odczytajBladUslugi(const std::string& tresc) {
    // Parsing without exceptions gives a discarded value for a body that is not JSON. Neither
    // branch below takes it, and the raw text is used at the end.
    const json dane = json::parse(tresc, nullptr, false);
    BladUslugi rekord;
    if (dane.is_object() && dane.contains("exception") && dane["exception"].is_object()) {
      const json& w = dane["exception"];
      rekord = {tekst(w, "referenceNumber"), tekst(w, "serviceCode"), tekst(w, "serviceCtx"),
                tekst(w, "serviceName"),     tekst(w, "timestamp"),   {}};
      if (w.contains("exceptionDetailList") && w["exceptionDetailList"].is_array()) {
        for (const json& s : w["exceptionDetailList"]) {
          rekord.szczegoly.push_back({liczba(s, "exceptionCode"), tekst(s, "exceptionDescription")});
        }
      }
    } else if (dane.is_object()) {  // problem details
      // The second form has other names for similar things, so its members are placed by position:
      // the trace id becomes the reference number, the title the service code and the instance the
      // context. The service name stays empty.
      rekord = {tekst(dane, "traceId"),   tekst(dane, "title"),
                tekst(dane, "instance"),  {},
                tekst(dane, "timestamp"), {}};
      const long status = liczba(dane, "status");
      // Each error becomes one detail carrying the HTTP status from the body. Its text is the
      // error itself when it is a text, else its description, else its whole JSON. Without such a
      // list the single "detail" text is used.
      if (dane.contains("errors") && dane["errors"].is_array() && !dane["errors"].empty()) {
        for (const json& e : dane["errors"]) {
          rekord.szczegoly.push_back({status, e.is_string()                     ? e.get<std::string>()
                                              : tekst(e, "description").empty() ? e.dump()
                                                                                : tekst(e, "description")});
        }
      } else {
        rekord.szczegoly.push_back({status, tekst(dane, "detail")});
      }
    }
    // A record always has at least one detail, so a reader starting at index 0 finds something.
    // When the body offered none, the HTTP status and the beginning of the raw answer stand in.
    if (rekord.szczegoly.empty()) rekord.szczegoly.push_back({statusHttp, platform::Shortened(tresc, 500)});
    bladUslugi = std::move(rekord);
  }

  // Exchanges the refresh token for a new access token and tells whether one came. It runs in the
  // middle of another request, so it uses an answer object of its own. The request it makes is
  // barred from renewing, which stops the two methods from calling each other without end. The
  // refresh token is kept as it was.
  bool odnowToken() {
    if (tokenOdnowienia.empty()) return false;
    Odpowiedz o;
    if (zapytanie("POST", "/auth/token/refresh", nullptr, Token::Odnowienia, o, false) != kSukces)
      return false;
    tokenDostepowy = o.dane.value("/accessToken/token"_json_pointer, std::string());
    return !tokenDostepowy.empty();
  }

  // One request of the API with the answer's JSON (or bytes, when json is false); the result code.
  int zapytanie(std::string_view metoda, const std::string& sciezka, const json* tresc, Token token,
                Odpowiedz& o, bool odnawiaj = true, bool jsonOczekiwany = true,
                std::string_view akceptuj = "application/json",
                const platform::HttpClient::Headers& dodatkowe = {}) {
    const std::string cialo = tresc != nullptr ? tresc->dump() : std::string();
    return wyslijZadanie(metoda, sciezka, tresc != nullptr ? &cialo : nullptr, "application/json", token, o,
                         odnawiaj, jsonOczekiwany, akceptuj, dodatkowe);
  }

  // The same with a body of any type as it is.
  int wyslijZadanie(std::string_view metoda, const std::string& sciezka, const std::string* tresc,
                    std::string_view typTresci, Token token, Odpowiedz& o, bool odnawiaj = true,
                    bool jsonOczekiwany = true, std::string_view akceptuj = "application/json",
                    const platform::HttpClient::Headers& dodatkowe = {}) {
    wyczyscBledy();
    if (adres.empty()) return blad("Biblioteka nie jest przygotowana do pracy ze środowiskiem");
    const std::string pusta;
    const std::string& cialo = tresc != nullptr ? *tresc : pusta;
    // The time allowed is read for every request, so a changed value works from the next one on.
    http.setTimeouts(std::chrono::seconds(10), czasOczekiwania());
    bool odnowiony = false;
    // One round is one sending. The loop goes round again only after a renewed token or after a
    // wait that the system asked for; everything else leaves it with a code or with a 2xx answer.
    // The headers are built anew each time, so a repeated request carries the new token.
    for (int proba = 0;; ++proba) {
      platform::HttpClient::Headers naglowki = dodatkowe;
      naglowki.emplace_back("Accept", std::string(akceptuj));
      const std::string wartosc = naglowekTokenu(token);
      // A request that needs a token the library does not hold is not sent. The code names the
      // kind that is missing, and the caller can log in first.
      if (token != Token::Brak && wartosc.empty()) {
        return token == Token::Dostepowy    ? kTokenDostepowy
               : token == Token::Odnowienia ? kTokenOdnowienia
                                            : kTokenAutoryzujacy;
      }
      if (!wartosc.empty()) naglowki.emplace_back("Authorization", "Bearer " + wartosc);
      // A POST without content still gets an empty body, while a GET or DELETE gets none.
      const bool zCialem = tresc != nullptr || metoda == "POST";
      // An upload address of the system's answer is taken whole.
      const std::string url =
          sciezka.starts_with("https://") || sciezka.starts_with("http://") ? sciezka : adres + sciezka;
      o.tresc = http.send(metoda, url, naglowki, zCialem ? &cialo : nullptr, typTresci);
      statusHttp = http.status();
      // A cancel is looked at before the time-out and the status, so the user's own stop is not
      // reported as a network failure.
      if (http.wasCancelled()) return kPrzerwano;
      if (http.timedOut()) {
        wyjatekSieciowy = http.error();
        return kLimitCzasu;
      }
      // A 2xx whose body did not come whole (the connection lost, the answer too large) is no answer:
      // the part that came would pass for an empty object or a document.
      if (statusHttp >= 200 && statusHttp <= 299 && !http.error().empty()) {
        wyjatekSieciowy = http.error();
        return kWyjatekSieciowy;
      }
      // The HTML test comes before the status is judged, so a web page counts as an unreachable
      // service whether it arrived with 200 or with 503.
      const std::string& odebrane = http.status() >= 200 && http.status() <= 299 ? o.tresc : http.errorBody();
      if (wygladaNaHtml(odebrane)) return kNieosiagalny;
      if (statusHttp == 0) {
        wyjatekSieciowy = http.error();
        return kWyjatekSieciowy;
      }
      if (statusHttp >= 200 && statusHttp <= 299) break;
      if (statusHttp == 401) {
        // An access token refused with 401 is renewed once and the request is sent again. A second
        // 401 finds odnowiony set and ends the call, so a service that refuses fresh tokens too
        // cannot keep the loop going. The failure data are cleared because the renewal was a
        // request too and left its own status behind.
        if (token == Token::Dostepowy && odnawiaj && !odnowiony && odnowToken()) {
          odnowiony = true;
          wyczyscBledy();
          continue;
        }
        // The refused token is forgotten, so IsAuthenticated answers 0 from now on.
        if (token == Token::Dostepowy) tokenDostepowy.clear();
        return token == Token::Odnowienia     ? kTokenOdnowienia
               : token == Token::Autoryzujacy ? kTokenAutoryzujacy
                                              : kTokenDostepowy;
      }
      if (statusHttp == 429 && proba < kPonowienia) {
        // atol gives 0 for a missing header or one holding a date, and the clamp raises that to
        // one second. A longer wait than kNajdluzszeCzekanie is cut to it. The wait can be
        // cancelled.
        long sekundy = std::atol(http.answerHeader("Retry-After").c_str());
        sekundy = std::clamp<long>(sekundy, 1, kNajdluzszeCzekanie.count());
        if (!czekanie()(std::chrono::seconds(sekundy))) return kPrzerwano;
        continue;
      }
      // A 4xx is the service's verdict on the request, so its body is read as an error record. 401
      // was dealt with above, and 429 says nothing about the request itself.
      if (statusHttp >= 400 && statusHttp < 500 && statusHttp != 429) {
        odczytajBladUslugi(http.errorBody());
        return kBladUslugi;
      }
      // Reached by a 429 after the last permitted retry and by statuses outside 2xx and 4xx, such
      // as 500.
      wyjatekSieciowy = http.error();
      return kWyjatekSieciowy;
    }
    if (!jsonOczekiwany) return kSukces;
    // An empty body becomes an empty object, so callers can look for members without a case of
    // their own.
    if (o.tresc.empty()) {
      o.dane = json::object();
      return kSukces;
    }
    o.dane = json::parse(o.tresc, nullptr, false);
    // A bare number or text is valid JSON but no answer of this API, so it fails like unreadable
    // content.
    if (o.dane.is_discarded() || !(o.dane.is_object() || o.dane.is_array())) {
      return blad("Odpowiedź systemu na " + std::string(metoda) + " " + sciezka +
                  " nie jest oczekiwanym JSON");
    }
    return kSukces;
  }

  // Fetches the two certificates of the system once: one enciphers login tokens, the other the
  // symmetric keys. Later calls return at once without a request, until SelectEnvironment clears
  // them. Both must be present, so a list with only one of them is an error, and the next call
  // asks again.
  int kluczePubliczne() {
    if (!kluczTokenow.empty() && !kluczSesji.empty()) return kSukces;
    Odpowiedz o;
    if (const int kod = zapytanie("GET", "/security/public-key-certificates", nullptr, Token::Brak, o);
        kod != kSukces) {
      return kod;
    }
    const json& lista = o.dane;
    if (!lista.is_array()) return blad("Nieprawidłowa lista kluczy publicznych systemu");
    for (const json& k : lista) {
      const auto der = crypto::FromBase64(tekst(k, "certificate"));
      // An entry that cannot be decoded or names no usage is passed over; it matters only if a
      // needed key is still missing at the end.
      if (!der || !k.contains("usage") || !k["usage"].is_array()) continue;
      // One certificate may serve both uses. When several entries name the same use, the last one
      // in the list stays.
      for (const json& u : k["usage"]) {
        if (u == "KsefTokenEncryption") kluczTokenow = *der;
        if (u == "SymmetricKeyEncryption") kluczSesji = *der;
      }
    }
    if (kluczTokenow.empty() || kluczSesji.empty())
      return blad("System nie podał kluczy publicznych do szyfrowania");
    return kSukces;
  }

  // After the request was taken: its status until it ends, then the access and refresh tokens.
  int dokonczUwierzytelnienie(const Odpowiedz& start) {
    const std::string numer = tekst(start.dane, "referenceNumber");
    tokenAutoryzujacy = start.dane.value("/authenticationToken/token"_json_pointer, std::string());
    if (numer.empty() || tokenAutoryzujacy.empty()) return blad("System nie rozpoczął uwierzytelnienia");
    // Status 100 means still working and 200 done; any other value is a refusal. With 60 waits of
    // half a second the limit is about 30 seconds, plus the time the requests take.
    for (int proba = 0;; ++proba) {
      Odpowiedz stan;
      if (const int kod = zapytanie("GET", "/auth/" + numer, nullptr, Token::Autoryzujacy, stan);
          kod != kSukces) {
        return kod;
      }
      const long status = stan.dane.value("/status/code"_json_pointer, 0L);
      if (status == 200) break;
      if (status != 100) {
        // The HTTP request succeeded here, so no error record exists yet. One is made from the
        // status, and the caller finds the reason where it finds other refusals.
        bladUslugi =
            BladUslugi{numer, std::to_string(status),
                       {},    "auth",
                       {},    {{status, stan.dane.value("/status/description"_json_pointer, std::string())}}};
        tokenAutoryzujacy.clear();
        return kBladUslugi;
      }
      // The system still at work after half a minute is a time-out the user is told of; only the
      // user's own cancel is quiet.
      if (proba >= 60) {
        tokenAutoryzujacy.clear();
        wyjatekSieciowy = "System nie zakończył uwierzytelnienia " + numer + " w oczekiwanym czasie";
        return kLimitCzasu;
      }
      if (!czekanie()(std::chrono::milliseconds(500))) return kPrzerwano;
    }
    Odpowiedz tokeny;
    // The temporary token is exchanged for the lasting pair and then dropped, as it has no further
    // use.
    if (const int kod = zapytanie("POST", "/auth/token/redeem", nullptr, Token::Autoryzujacy, tokeny);
        kod != kSukces) {
      return kod;
    }
    tokenDostepowy = tokeny.dane.value("/accessToken/token"_json_pointer, std::string());
    // A missing refresh token is accepted: the login works, and only the renewal after a 401 is
    // not possible.
    tokenOdnowienia = tokeny.dane.value("/refreshToken/token"_json_pointer, std::string());
    tokenAutoryzujacy.clear();
    if (tokenDostepowy.empty()) return blad("System nie wydał tokenu dostępowego");
    return kSukces;
  }

  // The challenge in an AuthTokenRequest for the company, signed (XAdES) by the key given.
  int uwierzytelnijPodpisem(const std::string& identyfikatorFirmy, const platform::xades::SigningKey& klucz) {
    Odpowiedz wyzwanie;
    if (const int kod = zapytanie("POST", "/auth/challenge", nullptr, Token::Brak, wyzwanie); kod != kSukces)
      return kod;
    const std::string tresc = tekst(wyzwanie.dane, "challenge");
    // Both texts are joined into the XML below without escaping. Limiting them to letters, digits
    // and "-" keeps "<" or "&" from changing the structure of the document that is about to be
    // signed.
    const auto bezpieczny = [](const std::string& t) {
      return !t.empty() &&
             std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
    };
    if (!bezpieczny(tresc)) return blad("System podał nieprawidłowe wyzwanie uwierzytelnienia");
    if (!bezpieczny(identyfikatorFirmy)) return blad("Nieprawidłowy NIP firmy: " + identyfikatorFirmy);
    const std::string zadanie =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<AuthTokenRequest xmlns=\"http://ksef.mf.gov.pl/auth/token/2.0\">\n"
        "  <Challenge>" +
        tresc +
        "</Challenge>\n"
        "  <ContextIdentifier>\n    <Nip>" +
        identyfikatorFirmy +
        "</Nip>\n  </ContextIdentifier>\n"
        "  <SubjectIdentifierType>certificateSubject</SubjectIdentifierType>\n"
        "</AuthTokenRequest>\n";
    std::string podpisane;
    try {
      // The signed text is sent exactly as it comes back. Reformatting it afterwards could break
      // the signature.
      podpisane = platform::xades::Sign(zadanie, klucz);
    } catch (const crypto::CryptoError& e) {
      return blad(e.what());
    }
    Odpowiedz start;
    if (const int kod =
            wyslijZadanie("POST", "/auth/xades-signature", &podpisane, "application/xml", Token::Brak, start);
        kod != kSukces) {
      return kod;
    }
    return dokonczUwierzytelnienie(start);
  }

  // Orders one export for the window from od to doDnia and gives its reference in numer. The same
  // key and vector go with every window of an Eksport, so one pair opens all its packages.
  // kluczSesji must already be loaded, which StartInvoicesExport sees to before its first call.
  int rozpocznijEksport(const Eksport& e, const std::string& od, const std::string& doDnia,
                        std::string& numer) {
    const json zadanie = {
        {"encryption",
         {{"encryptedSymmetricKey", crypto::Base64(crypto::RsaOaepEncrypt(kluczSesji, e.klucz.klucz))},
          {"initializationVector", crypto::Base64(e.klucz.iv)}}},
        {"filters",
         {{"subjectType", e.podmiot},
          {"dateRange", {{"dateType", "Invoicing"}, {"from", od}, {"to", doDnia}}}}}};
    Odpowiedz o;
    if (const int kod = zapytanie("POST", "/invoices/exports", &zadanie, Token::Dostepowy, o); kod != kSukces)
      return kod;
    numer = tekst(o.dane, "referenceNumber");
    if (numer.empty()) return blad("System nie podał numeru eksportu");
    return kSukces;
  }

  // The export's status until its package is ready.
  int czekajNaEksport(const std::string& numer, json& paczka) {
    // Asks once a second and hands over the package description only together with its list of
    // parts, so rozpakujPaczke can rely on "parts" being an array.
    for (int proba = 0;; ++proba) {
      Odpowiedz o;
      if (const int kod = zapytanie("GET", "/invoices/exports/" + numer, nullptr, Token::Dostepowy, o);
          kod != kSukces) {
        return kod;
      }
      const long status = o.dane.value("/status/code"_json_pointer, 0L);
      if (status == 200) {
        paczka = o.dane.value("package", json::object());
        if (!paczka.contains("parts") || !paczka["parts"].is_array())
          return blad("System nie podał części paczki eksportu " + numer);
        return kSukces;
      }
      if (status != 100) {
        bladUslugi =
            BladUslugi{numer, std::to_string(status),
                       {},    "export",
                       {},    {{status, o.dane.value("/status/description"_json_pointer, std::string())}}};
        return kBladUslugi;
      }
      // Ten minutes still at work is a time-out the user is told of, not a cancel of their own.
      if (proba >= 600) {
        wyjatekSieciowy = "System nie przygotował eksportu " + numer + " w oczekiwanym czasie";
        return kLimitCzasu;
      }
      if (!czekanie()(std::chrono::seconds(1))) return kPrzerwano;
    }
  }

  // The package's parts fetched (without the token), checked against their hashes, deciphered and
  // joined; its invoices written into the folder under names checked first, its list added to faktury.
  int rozpakujPaczke(const json& paczka, const KluczSesji& klucz, const std::string& folder,
                     std::vector<json>& faktury, std::set<std::string>& znane) {
    std::vector<json> czesci(paczka["parts"].begin(), paczka["parts"].end());
    // The parts are slices of one ZIP, so they have to be joined by ordinal number whatever order
    // the answer lists them in.
    std::sort(czesci.begin(), czesci.end(), [](const json& a, const json& b) {
      return liczba(a, "ordinalNumber") < liczba(b, "ordinalNumber");
    });
    std::string zip;
    for (const json& czesc : czesci) {
      Odpowiedz o;
      if (const int kod =
              wyslijZadanie("GET", tekst(czesc, "url"), nullptr, {}, Token::Brak, o, false, false, "*/*");
          kod != kSukces) {
        return kod;
      }
      const std::string nazwa = tekst(czesc, "partName");
      // The hash and the size are compared on the enciphered bytes as downloaded, before any
      // deciphering. A damaged transfer is thus told apart from a wrong key, which shows in the
      // check of the plain hash below.
      if (crypto::Base64(crypto::Sha256(o.tresc)) != tekst(czesc, "encryptedPartHash") ||
          static_cast<long>(o.tresc.size()) != liczba(czesc, "encryptedPartSize")) {
        return blad("Skrót SHA-256 części " + nazwa +
                    " paczki eksportu nie zgadza się z podanym przez system");
      }
      // Each part was enciphered on its own, so each is deciphered from the same starting vector.
      // Deciphering the joined text in one go would fail.
      const auto jawna = crypto::AesCbcDecrypt(klucz.klucz, klucz.iv, o.tresc);
      if (!jawna || crypto::Base64(crypto::Sha256(*jawna)) != tekst(czesc, "partHash"))
        return blad("Nie można odszyfrować części " + nazwa + " paczki eksportu");
      zip += *jawna;
    }
    std::vector<std::pair<std::string, std::string>> pliki;
    if (!rozpakuj(zip, pliki)) return blad("Paczka eksportu nie jest poprawnym archiwum ZIP");
    std::optional<json> metadane;
    // The first pass over the entries only checks names and finds the list, and the second one
    // writes. A package with a bad name or without a readable list therefore leaves none of its
    // invoices in the folder.
    for (const auto& [nazwa, tresc] : pliki) {
      if (nazwa == "_metadata.json") {
        json dane = json::parse(tresc, nullptr, false);
        // A list without "invoices" is taken as an empty one, while an "invoices" that is not an
        // array makes the list unreadable.
        if (dane.is_object() && !dane.contains("invoices")) dane["invoices"] = json::array();
        if (dane.is_object() && dane["invoices"].is_array()) metadane = std::move(dane);
        continue;
      }
      if (!bezpiecznaNazwa(nazwa)) return blad("Niedozwolona nazwa pliku w paczce eksportu: " + nazwa);
    }
    if (!metadane) return blad("Paczka eksportu nie zawiera czytelnego pliku _metadata.json");
    for (const auto& [nazwa, tresc] : pliki) {
      // The package's own list is not written: a later package would overwrite it.
      // DownloadInvoicesExport writes one joined list at the end.
      if (nazwa == "_metadata.json") continue;
      std::string sciezka = folder;
      sciezka.append("/").append(nazwa);
      if (!zapiszPlik(sciezka, tresc)) return blad("Nie można zapisać pliku " + sciezka);
    }
    for (json& f : (*metadane)["invoices"]) {
      // The first entry for a number is kept and repeats are dropped. The set belongs to the
      // caller and spans all packages of the download.
      if (znane.insert(tekst(f, "ksefNumber")).second) faktury.push_back(std::move(f));
    }
    return kSukces;
  }

  // The system number's checks: CRC-8, and the seller's tax number at its start.
  int sprawdzNumer(const std::string& numer) {
    // An invoice that has not been accepted has no number yet, which is no error.
    if (numer.empty()) return kSukces;
    if (!KsefLibrary::poprawnyNumer(numer))
      return blad("Numer KSeF " + numer + " ma nieprawidłową sumę kontrolną");
    // The dash is part of the comparison, so that identifier "123" does not match a number
    // starting with "1234-".
    if (!numer.starts_with(identyfikator + "-")) {
      return blad("Numer KSeF " + numer + " nie należy do sprzedawcy " + identyfikator);
    }
    return kSukces;
  }

  // Bytes of a receipt or invoice, checked against the hash the answer announces.
  int zapiszDokument(const Odpowiedz& o, const std::string& sciezka, const std::string& co) {
    // The header is read from the client's last answer, so this must run directly after the
    // request that fetched o, with no other request between. The hash is compared before the file
    // is written, so a mismatch leaves the target untouched. An answer without the header is
    // written as it came.
    const std::string zapowiedziany = http.answerHeader("x-ms-meta-hash");
    if (!zapowiedziany.empty() && crypto::Base64(crypto::Sha256(o.tresc)) != zapowiedziany) {
      return blad("Skrót SHA-256 pobranego dokumentu " + co + " nie zgadza się z podanym przez system");
    }
    if (!zapiszPlik(sciezka, o.tresc)) return blad("Nie można zapisać pliku " + sciezka);
    return kSukces;
  }
};

// The hook is looked up at each check instead of being copied, so one set after the library was
// created still works. An unset hook means not cancelled.
KsefLibrary::KsefLibrary() : stan_(std::make_unique<Stan>()) {
  stan_->http.setCancelCheck([] { return przerwij() && przerwij()(); });
}

// Defined here because destroying Stan needs its full definition, which stands in this file.
KsefLibrary::~KsefLibrary() = default;

// The wait used between retries and status queries, returned by reference so that it can be
// replaced. The standard one sleeps in slices of at most 100 ms and checks for a cancel before
// each, so a stop is noticed quickly even in a long wait. It may overrun a little: 250 ms takes
// three slices, about 300 ms. False means cancelled.
KsefLibrary::Czekanie& KsefLibrary::czekanie() {
  static Czekanie czekaj = [](std::chrono::milliseconds ile) {
    const auto koniec = std::chrono::steady_clock::now() + ile;
    while (std::chrono::steady_clock::now() < koniec) {
      if (przerwij() && przerwij()()) return false;
      std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(ile, std::chrono::milliseconds(100)));
    }
    return true;
  };
  return czekaj;
}

// Shared by all libraries of the process; 60000 ms unless changed.
std::chrono::milliseconds& KsefLibrary::czasOczekiwania() {
  static std::chrono::milliseconds czas{60000};
  return czas;
}

// The size of a plain part before enciphering. It must be the same when a batch is opened and when
// it is uploaded, because the upload works out each part's offset from it again. A package of
// 250,000,000 bytes gives parts of 100, 100 and 50 million.
uintmax_t& KsefLibrary::rozmiarCzesci() {
  static uintmax_t rozmiar = 100'000'000;
  return rozmiar;
}

// By default a window asks the user for the signature file and password. Replacing the function
// lets a caller supply them without a window.
KsefLibrary::WyborPodpisu& KsefLibrary::wyborPodpisu() {
  static WyborPodpisu wybor = [] { return OknaUwierzytelnienia::podpisKwalifikowany(); };
  return wybor;
}

// Empty until someone sets it. The same hook stops both running requests and waits, for every
// library in the process.
std::function<bool()>& KsefLibrary::przerwij() {
  static std::function<bool()> przerwij;
  return przerwij;
}

// The form is 32 characters, a dash and two upper-case hex digits: the CRC-8 of the first 32. A
// checksum of 10 is therefore "0A", and "0a" is refused. The length is tested first, which makes
// the fixed positions below valid.
bool KsefLibrary::poprawnyNumer(std::string_view numer) {
  if (numer.size() != 35) return false;
  char suma[3];
  std::snprintf(suma, sizeof suma, "%02X", crypto::Crc8(numer.substr(0, 32)));
  return numer.substr(33) == suma && numer[32] == '-';
}

// Tokens, public keys and session keys belong to one environment and one company, so a change of
// either drops them and a new login is needed. Choosing the same pair again keeps the login. The
// address and the CA file are set in both cases, and no request is sent.
int KsefLibrary::SelectEnvironment(const std::string& environment, const std::string& identifier) {
  Stan& s = *stan_;
  if (environment != s.srodowisko || identifier != s.identyfikator) {
    s.tokenAutoryzujacy.clear();
    s.tokenDostepowy.clear();
    s.tokenOdnowienia.clear();
    s.kluczTokenow.clear();
    s.kluczSesji.clear();
    s.sesje.clear();
  }
  s.srodowisko = environment;
  s.identyfikator = identifier;
  s.adres = Srodowisko::adresApi(environment);
  s.http.setCaFile(Srodowisko::plikCA());
  return kSukces;
}

int KsefLibrary::SetDiagnostics(bool) { return kSukces; }

int KsefLibrary::ForceProxy(bool) { return kSukces; }

// Reading the text does not clear it, so it can be asked for again until the next operation resets
// it.
int KsefLibrary::GetLastException(std::string& message) {
  wpisz(message, stan_->wyjatek);
  return kSukces;
}

int KsefLibrary::GetLastWebException(std::string& message) {
  wpisz(message, stan_->wyjatekSieciowy);
  return kSukces;
}

// The status is 0 when no request was made or no HTTP answer came.
int KsefLibrary::GetLastWebExceptionStatusCode(long& status) {
  status = stan_->statusHttp;
  return kSukces;
}

// Gives the shared header of the error record together with one detail, so a caller collects all
// details by raising index from 0 until kZlyIndeks. kBrakDanych means the last failure was not a
// refusal by the service. In both cases the output arguments are left as they were.
int KsefLibrary::GetLastDorvException(long index, std::string& referenceNumber, std::string& serviceCode,
                                      std::string& serviceCtx, std::string& serviceName,
                                      std::string& timeStamp, long& detailCode,
                                      std::string& detailDescription) {
  const auto& blad = stan_->bladUslugi;
  if (!blad) return kBrakDanych;
  if (index < 0 || static_cast<size_t>(index) >= blad->szczegoly.size()) return kZlyIndeks;
  wpisz(referenceNumber, blad->referenceNumber);
  wpisz(serviceCode, blad->serviceCode);
  wpisz(serviceCtx, blad->serviceCtx);
  wpisz(serviceName, blad->serviceName);
  wpisz(timeStamp, blad->timeStamp);
  detailCode = blad->szczegoly[static_cast<size_t>(index)].kod;
  wpisz(detailDescription, blad->szczegoly[static_cast<size_t>(index)].opis);
  return kSukces;
}

// Logs in with a PKCS#12 file. The choice comes from wyborPodpisu; no choice, or no function set,
// counts as the user's cancel and leaves no error text. An unreadable file is reported before any
// request is made.
int KsefLibrary::XadesAuth(const std::string& identifier) {
  Stan& s = *stan_;
  s.wyczyscBledy();
  const auto wybrany = wyborPodpisu() ? wyborPodpisu()() : std::nullopt;
  if (!wybrany) return kPrzerwano;
  const auto plik = platform::CzytajPlikWCalosci(wybrany->sciezka);
  if (!plik) return s.blad("Nie można odczytać pliku podpisu " + wybrany->sciezka);
  platform::xades::SigningKey klucz;
  klucz.pkcs12 = *plik;
  klucz.password = wybrany->haslo;
  return s.uwierzytelnijPodpisem(identifier, klucz);
}

// Logs in with a certificate and a separate private key. Both files are read before the challenge
// is requested, and a wrong password shows only when the request is signed, as the text of a
// kWyjatek.
int KsefLibrary::DorvCertificateAuth(const std::string& identifier, const std::string& certificatePath,
                                     const std::string& keyPath, const std::string& password) {
  Stan& s = *stan_;
  s.wyczyscBledy();
  const auto certyfikat = platform::CzytajPlikWCalosci(certificatePath);
  if (!certyfikat) return s.blad("Nie można odczytać pliku certyfikatu " + certificatePath);
  const auto klucz = platform::CzytajPlikWCalosci(keyPath);
  if (!klucz) return s.blad("Nie można odczytać pliku klucza prywatnego " + keyPath);
  platform::xades::SigningKey podpisujacy;
  podpisujacy.certificatePem = *certyfikat;
  podpisujacy.privateKeyPem = *klucz;
  podpisujacy.password = password;
  return s.uwierzytelnijPodpisem(identifier, podpisujacy);
}

// Logs in with a token issued earlier. The public keys must be there first, as the token travels
// enciphered. The identifier needs no character check here, unlike in the signed login, because
// the JSON library escapes it.
int KsefLibrary::DorvTokenAuth(const std::string& identifier, const std::string& token) {
  Stan& s = *stan_;
  if (const int kod = s.kluczePubliczne(); kod != kSukces) return kod;
  Odpowiedz wyzwanie;
  if (const int kod = s.zapytanie("POST", "/auth/challenge", nullptr, Token::Brak, wyzwanie);
      kod != kSukces) {
    return kod;
  }
  // The token is joined with the time from the challenge: "abc" and 1700000000000 are enciphered
  // as "abc|1700000000000". tekst writes the number out in digits. The time has to come from the
  // same challenge that is sent along.
  const std::string znacznik = tekst(wyzwanie.dane, "timestampMs");
  const json zadanie = {
      {"challenge", tekst(wyzwanie.dane, "challenge")},
      {"contextIdentifier", {{"type", "Nip"}, {"value", identifier}}},
      {"encryptedToken", crypto::Base64(crypto::RsaOaepEncrypt(s.kluczTokenow, token + "|" + znacznik))}};
  Odpowiedz start;
  if (const int kod = s.zapytanie("POST", "/auth/ksef-token", &zadanie, Token::Brak, start); kod != kSukces)
    return kod;
  return s.dokonczUwierzytelnienie(start);
}

// Tells only whether an access token is held. The service is not asked, so a token that has
// expired still gives 1 until a request is refused.
int KsefLibrary::IsAuthenticated(long& authenticated) {
  authenticated = stan_->tokenDostepowy.empty() ? 0 : 1;
  return kSukces;
}

// Without a token there is nothing to end, which is a success. The answer kTokenDostepowy means
// the service no longer accepts the login, so it is treated as ended too. After any other failure
// the tokens and session keys stay, and the call can be repeated.
int KsefLibrary::TerminateAuthSession() {
  Stan& s = *stan_;
  if (s.tokenDostepowy.empty()) return kSukces;
  Odpowiedz o;
  const int kod = s.zapytanie("DELETE", "/auth/sessions/current", nullptr, Token::Dostepowy, o, true, false);
  if (kod == kSukces || kod == kTokenDostepowy) {
    s.tokenDostepowy.clear();
    s.tokenOdnowienia.clear();
    s.sesje.clear();
    return kSukces;
  }
  return kod;
}

// Announces the form and a fresh key to the system, then keeps the key under the session's
// reference. SendOnlineSessionInvoice needs that entry, so it can serve only sessions opened
// through this object. A failed opening stores nothing.
int KsefLibrary::OpenOnlineSession(const std::string& systemCode, const std::string& schemaVersion,
                                   std::string& sessionReference) {
  Stan& s = *stan_;
  if (const int kod = s.kluczePubliczne(); kod != kSukces) return kod;
  KluczSesji klucz{crypto::RandomBytes(32), crypto::RandomBytes(16)};
  const json zadanie = {
      {"formCode",
       {{"systemCode", systemCode}, {"schemaVersion", schemaVersion}, {"value", formCodeValue(systemCode)}}},
      {"encryption",
       {{"encryptedSymmetricKey", crypto::Base64(crypto::RsaOaepEncrypt(s.kluczSesji, klucz.klucz))},
        {"initializationVector", crypto::Base64(klucz.iv)}}}};
  Odpowiedz o;
  if (const int kod = s.zapytanie("POST", "/sessions/online", &zadanie, Token::Dostepowy, o); kod != kSukces)
    return kod;
  const std::string numer = tekst(o.dane, "referenceNumber");
  if (numer.empty()) return s.blad("System nie podał numeru sesji");
  s.sesje[numer] = std::move(klucz);
  wpisz(sessionReference, numer);
  return kSukces;
}

// Sends one invoice file enciphered under its session's key. The session and the file are checked
// locally first, so an unknown reference or an empty file costs no request. The answer's reference
// only says the invoice was taken in; its fate is learned through GetSessionInvoice or
// GetSessionInvoices.
int KsefLibrary::SendOnlineSessionInvoice(const std::string& sessionReference, const std::string& invoicePath,
                                          std::string& invoiceReference) {
  Stan& s = *stan_;
  s.wyczyscBledy();
  const auto sesja = s.sesje.find(sessionReference);
  if (sesja == s.sesje.end()) return s.blad("Sesja " + sessionReference + " nie była otwarta przez program");
  const auto faktura = platform::CzytajPlikWCalosci(invoicePath);
  if (!faktura || faktura->empty()) return s.blad("Nie można odczytać pliku faktury " + invoicePath);
  const std::string szyfrogram = crypto::AesCbcEncrypt(sesja->second.klucz, sesja->second.iv, *faktura);
  // Hash and size are given twice, of the plain file and of the enciphered one, so the receiver
  // can check both the transfer and the deciphering.
  const json zadanie = {{"invoiceHash", crypto::Base64(crypto::Sha256(*faktura))},
                        {"invoiceSize", faktura->size()},
                        {"encryptedInvoiceHash", crypto::Base64(crypto::Sha256(szyfrogram))},
                        {"encryptedInvoiceSize", szyfrogram.size()},
                        {"encryptedInvoiceContent", crypto::Base64(szyfrogram)}};
  Odpowiedz o;
  if (const int kod = s.zapytanie("POST", "/sessions/online/" + sessionReference + "/invoices", &zadanie,
                                  Token::Dostepowy, o);
      kod != kSukces) {
    return kod;
  }
  const std::string numer = tekst(o.dane, "referenceNumber");
  if (numer.empty()) return s.blad("System nie podał numeru faktury w sesji");
  wpisz(invoiceReference, numer);
  return kSukces;
}

int KsefLibrary::CloseOnlineSession(const std::string& sessionReference) {
  Stan& s = *stan_;
  Odpowiedz o;
  const int kod = s.zapytanie("POST", "/sessions/online/" + sessionReference + "/close", nullptr,
                              Token::Dostepowy, o, true, false);
  // The key goes only after a successful close. After a failed one, invoices can still be sent and
  // the close tried again.
  if (kod == kSukces) s.sesje.erase(sessionReference);
  return kod;
}

// Describes a ZIP package to the system and gets an upload address for each part; the content
// itself goes later, in UploadBatchSession. The file is read once, part by part, to work out the
// hash of the whole plain package and the size and hash of each enciphered part. The package must
// stay unchanged on disk until the upload is over.
int KsefLibrary::OpenBatchSession(const std::string& systemCode, const std::string& schemaVersion,
                                  const std::string& zipPath, std::string& sessionReference) {
  Stan& s = *stan_;
  if (const int kod = s.kluczePubliczne(); kod != kSukces) return kod;
  std::error_code blad;
  const uintmax_t rozmiar = std::filesystem::file_size(zipPath, blad);
  std::ifstream plik(zipPath, std::ios::binary);
  if (blad || rozmiar == 0 || !plik) return s.blad("Nie można odczytać paczki faktur " + zipPath);
  Stan::Wsadowa wsadowa{{}, zipPath, {crypto::RandomBytes(32), crypto::RandomBytes(16)}, rozmiar, {}};
  // The hashes of the parts as they will go; the parts themselves are enciphered again when sent, so
  // that no more than one part is held at a time.
  crypto::Sha256Stream calosc;
  json czesci = json::array();
  // At least one byte per part: with zero the loop below would never move on.
  const uintmax_t naCzesc = std::max<uintmax_t>(rozmiarCzesci(), 1);
  std::string czesc;
  for (uintmax_t od = 0; od < rozmiar; od += naCzesc) {
    if (!czytajCzesc(plik, od, std::min(naCzesc, rozmiar - od), czesc))
      return s.blad("Nie można odczytać paczki faktur " + zipPath);
    calosc.update(czesc);
    const std::string szyfrogram = crypto::AesCbcEncrypt(wsadowa.klucz.klucz, wsadowa.klucz.iv, czesc);
    czesci.push_back({{"ordinalNumber", czesci.size() + 1},
                      {"fileSize", szyfrogram.size()},
                      {"fileHash", crypto::Base64(crypto::Sha256(szyfrogram))}});
  }
  // Counted now because the array is moved into the request below and is compared with the answer
  // later.
  const size_t liczbaCzesci = czesci.size();
  const json zadanie = {
      {"formCode",
       {{"systemCode", systemCode}, {"schemaVersion", schemaVersion}, {"value", formCodeValue(systemCode)}}},
      {"batchFile",
       {{"fileSize", rozmiar},
        {"fileHash", crypto::Base64(calosc.digest())},
        {"fileParts", std::move(czesci)}}},
      {"encryption",
       {{"encryptedSymmetricKey", crypto::Base64(crypto::RsaOaepEncrypt(s.kluczSesji, wsadowa.klucz.klucz))},
        {"initializationVector", crypto::Base64(wsadowa.klucz.iv)}}},
      {"offlineMode", false}};
  Odpowiedz o;
  if (const int kod = s.zapytanie("POST", "/sessions/batch", &zadanie, Token::Dostepowy, o); kod != kSukces)
    return kod;
  wsadowa.sesja = tekst(o.dane, "referenceNumber");
  if (wsadowa.sesja.empty()) return s.blad("System nie podał numeru sesji");
  // Fewer or more addresses than parts would leave part of the package unsent or ask for a part
  // that does not exist, so the session is not accepted.
  const auto wysylki = o.dane.find("partUploadRequests");
  if (wysylki == o.dane.end() || !wysylki->is_array() || wysylki->size() != liczbaCzesci)
    return s.blad("System nie podał adresów wysyłki każdej części paczki");
  wsadowa.wysylki = std::move(*wysylki);
  wpisz(sessionReference, wsadowa.sesja);
  // Stored as the last step, so a failed opening leaves the batch opened before as it was. A
  // successful one replaces it: one batch is held at a time.
  s.wsadowa = std::move(wsadowa);
  return kSukces;
}

// Sends the parts of the batch opened last, each to its own address with the method and headers
// the system gave, and without the login token. Every part is enciphered again with the stored key
// and vector, which gives the same bytes whose hashes were announced. The first failure ends the
// call; the batch is kept, so calling again starts from the first part.
int KsefLibrary::UploadBatchSession() {
  Stan& s = *stan_;
  s.wyczyscBledy();
  if (!s.wsadowa) return s.blad("Nie otwarto sesji wsadowej");
  const Stan::Wsadowa& w = *s.wsadowa;
  std::ifstream plik(w.paczka, std::ios::binary);
  const uintmax_t naCzesc = std::max<uintmax_t>(rozmiarCzesci(), 1);
  std::string czesc;
  for (const json& wysylka : w.wysylki) {
    const long numer = liczba(wysylka, "ordinalNumber");
    // The position follows from the part's number, not from its place in the list. With parts of
    // 100,000,000 bytes, number 3 starts at 200,000,000, and in a package of 250,000,000 bytes the
    // remaining 50,000,000 are read. A number below 1 or past the end is refused before anything
    // is read.
    const uintmax_t od = static_cast<uintmax_t>(numer - 1) * naCzesc;
    if (numer < 1 || od >= w.rozmiar)
      return s.blad("System podał nieznaną część paczki " + std::to_string(numer));
    if (!plik || !czytajCzesc(plik, od, std::min(naCzesc, w.rozmiar - od), czesc))
      return s.blad("Nie można odczytać paczki faktur " + w.paczka);
    const std::string szyfrogram = crypto::AesCbcEncrypt(w.klucz.klucz, w.klucz.iv, czesc);
    platform::HttpClient::Headers naglowki;
    if (const auto it = wysylka.find("headers"); it != wysylka.end() && it->is_object()) {
      for (const auto& [nazwa, wartosc] : it->items()) {
        if (wartosc.is_string()) naglowki.emplace_back(nazwa, wartosc.get<std::string>());
      }
    }
    std::string metoda = tekst(wysylka, "method");
    if (metoda.empty()) metoda = "PUT";
    Odpowiedz o;
    if (const int kod =
            s.wyslijZadanie(metoda, tekst(wysylka, "url"), &szyfrogram, "application/octet-stream",
                            Token::Brak, o, false, false, "*/*", naglowki);
        kod != kSukces) {
      return kod;
    }
  }
  return kSukces;
}

int KsefLibrary::CloseBatchSession(const std::string& sessionReference) {
  Stan& s = *stan_;
  Odpowiedz o;
  const int kod = s.zapytanie("POST", "/sessions/batch/" + sessionReference + "/close", nullptr,
                              Token::Dostepowy, o, true, false);
  // The held batch is forgotten only when it is the one closed. Closing another session by its
  // reference leaves it ready for upload.
  if (kod == kSukces && s.wsadowa && s.wsadowa->sesja == sessionReference) s.wsadowa.reset();
  return kod;
}

// The outputs are written only after a successful answer. A rejected session is still kSukces
// here: the verdict lies in statusCode and the description.
int KsefLibrary::GetSessionStatus(const std::string& sessionReference, long& statusCode,
                                  std::string& description) {
  Stan& s = *stan_;
  Odpowiedz o;
  if (const int kod = s.zapytanie("GET", "/sessions/" + sessionReference, nullptr, Token::Dostepowy, o);
      kod != kSukces) {
    return kod;
  }
  statusCode = o.dane.value("/status/code"_json_pointer, 0L);
  wpisz(description, opisStatusu(o.dane));
  return kSukces;
}

// Collects all invoices of a session, page after page, for ReadSessionInvoice. The next page is
// asked for with the token from the previous answer, sent as a header, and an empty token ends the
// loop. The list is cleared at the start and on every failure, so a reader finds either the whole
// list or none.
int KsefLibrary::GetSessionInvoices(const std::string& sessionReference) {
  Stan& s = *stan_;
  s.fakturySesji.clear();
  std::string kontynuacja;
  std::set<std::string> podane;  // a token given again would page without end
  do {
    Odpowiedz o;
    const std::string sciezka =
        "/sessions/" + sessionReference + "/invoices?pageSize=" + std::to_string(kStronaFaktur);
    platform::HttpClient::Headers naglowki;
    if (!kontynuacja.empty()) naglowki.emplace_back("x-continuation-token", kontynuacja);
    const int kod =
        s.zapytanie("GET", sciezka, nullptr, Token::Dostepowy, o, true, true, "application/json", naglowki);
    if (kod != kSukces) {
      s.fakturySesji.clear();
      return kod;
    }
    if (!o.dane.contains("invoices") || !o.dane["invoices"].is_array()) {
      s.fakturySesji.clear();
      return s.blad("Odpowiedź systemu nie zawiera listy faktur sesji");
    }
    for (json& f : o.dane["invoices"]) {
      // One wrong number discards the whole list, since it casts doubt on the answer and not just
      // on one entry.
      if (const int blad = s.sprawdzNumer(tekst(f, "ksefNumber")); blad != kSukces) {
        s.fakturySesji.clear();
        return blad;
      }
      s.fakturySesji.push_back(std::move(f));
    }
    kontynuacja = tekst(o.dane, "continuationToken");
    if (!kontynuacja.empty() && !podane.insert(kontynuacja).second) {
      s.fakturySesji.clear();
      return s.blad("System podał ponownie ten sam token kolejnej strony listy faktur sesji " +
                    sessionReference);
    }
  } while (!kontynuacja.empty());
  return kSukces;
}

// Reads an entry of the list that GetSessionInvoices left. index counts from 0 in the order
// received, while ordinal is the service's own number and need not match it. Past the end comes
// kZlyIndeks, which ends a caller's loop.
int KsefLibrary::ReadSessionInvoice(long index, long& ordinal, std::string& referenceNumber,
                                    std::string& invoiceNumber, std::string& invoiceHash,
                                    std::string& invoicingDate, std::string& dorvNumber, long& statusCode,
                                    std::string& description) {
  const auto& lista = stan_->fakturySesji;
  if (index < 0 || static_cast<size_t>(index) >= lista.size()) return kZlyIndeks;
  const json& f = lista[static_cast<size_t>(index)];
  ordinal = liczba(f, "ordinalNumber");
  wpisz(referenceNumber, tekst(f, "referenceNumber"));
  wpisz(invoiceNumber, tekst(f, "invoiceNumber"));
  wpisz(invoiceHash, tekst(f, "invoiceHash"));
  wpisz(invoicingDate, tekst(f, "invoicingDate"));
  wpisz(dorvNumber, tekst(f, "ksefNumber"));
  statusCode = f.value("/status/code"_json_pointer, 0L);
  wpisz(description, opisStatusu(f));
  return kSukces;
}

// Asks about a single invoice without touching the list of GetSessionInvoices. The system number
// is checked before any output is written, so a bad one leaves the arguments unchanged.
int KsefLibrary::GetSessionInvoice(const std::string& sessionReference, const std::string& invoiceReference,
                                   std::string& invoiceNumber, std::string& invoiceHash,
                                   std::string& dorvNumber, std::string& referenceNumber, long& statusCode,
                                   std::string& description, std::string& invoicingDate) {
  Stan& s = *stan_;
  Odpowiedz o;
  if (const int kod = s.zapytanie("GET", "/sessions/" + sessionReference + "/invoices/" + invoiceReference,
                                  nullptr, Token::Dostepowy, o);
      kod != kSukces) {
    return kod;
  }
  if (const int kod = s.sprawdzNumer(tekst(o.dane, "ksefNumber")); kod != kSukces) return kod;
  wpisz(invoiceNumber, tekst(o.dane, "invoiceNumber"));
  wpisz(invoiceHash, tekst(o.dane, "invoiceHash"));
  wpisz(dorvNumber, tekst(o.dane, "ksefNumber"));
  wpisz(referenceNumber, tekst(o.dane, "referenceNumber"));
  statusCode = o.dane.value("/status/code"_json_pointer, 0L);
  wpisz(description, opisStatusu(o.dane));
  wpisz(invoicingDate, tekst(o.dane, "invoicingDate"));
  return kSukces;
}

// The receipt is taken as bytes instead of JSON, because its hash is compared over exactly what
// was sent.
int KsefLibrary::GetUpo(const std::string& sessionReference, const std::string& invoiceReference,
                        const std::string& path) {
  Stan& s = *stan_;
  Odpowiedz o;
  if (const int kod =
          s.zapytanie("GET", "/sessions/" + sessionReference + "/invoices/" + invoiceReference + "/upo",
                      nullptr, Token::Dostepowy, o, true, false, "application/xml");
      kod != kSukces) {
    return kod;
  }
  return s.zapiszDokument(o, path, "UPO");
}

// Builds the list that ReadInvoiceSummary reads. Three loops lie within each other: windows of up
// to three months, pages in a window, and the invoices of a page. A range from 1 January to 15 May
// is asked as 1 January to 31 March and 1 April to 15 May. Neighbouring windows share one moment,
// and znane drops the repeats. Any failure empties the list, so a part is never taken for the
// whole.
int KsefLibrary::QueryInvoicesMetadata(const std::string& subject, const std::string& from,
                                       const std::string& to) {
  Stan& s = *stan_;
  s.wyczyscBledy();
  s.podsumowania.clear();
  const platform::Date od = platform::Date::fromDtos(from), doDnia = platform::Date::fromDtos(to);
  if (od.isEmpty() || doDnia.isEmpty() || doDnia < od)
    return s.blad("Nieprawidłowy zakres dat " + from + "-" + to);
  std::set<std::string> znane;  // a window started again after a cut list repeats invoices
  // The system answers at most three months a query: a longer range goes window by window.
  for (platform::Date poczatek = od; !(doDnia < poczatek);) {
    const platform::Date koniec = std::min(doDnia, poczatek.addMonths(3) - 1);
    std::string zakresOd = iso(poczatek) + "T00:00:00";
    for (long strona = 0;;) {
      const json zadanie = {
          {"subjectType", subject},
          {"dateRange", {{"dateType", "Invoicing"}, {"from", zakresOd}, {"to", koniecZakresu(koniec)}}}};
      Odpowiedz o;
      const std::string sciezka =
          "/invoices/query/metadata?sortOrder=Asc&pageOffset=" + std::to_string(strona) +
          "&pageSize=" + std::to_string(kStronaMetadanych);
      if (const int kod = s.zapytanie("POST", sciezka, &zadanie, Token::Dostepowy, o); kod != kSukces) {
        s.podsumowania.clear();
        return kod;
      }
      if (!o.dane.contains("invoices") || !o.dane["invoices"].is_array()) {
        s.podsumowania.clear();
        return s.blad("Odpowiedź systemu nie zawiera listy faktur");
      }
      std::string ostatnia;
      for (json& f : o.dane["invoices"]) {
        const std::string numer = tekst(f, "ksefNumber");
        if (!poprawnyNumer(numer)) {
          s.podsumowania.clear();
          return s.blad("Numer KSeF " + numer + " ma nieprawidłową sumę kontrolną");
        }
        // Noted for repeated invoices too, because it marks how far the service's list reached.
        // The list is asked for in ascending order, so the last one seen is the latest.
        ostatnia = tekst(f, "invoicingDate");
        if (znane.insert(numer).second) s.podsumowania.push_back(std::move(f));
      }
      if (o.dane.value("isTruncated", false)) {
        // A cut list with no later place to go on from would pass for the whole one.
        if (ostatnia.empty() || ostatnia == zakresOd) {
          s.podsumowania.clear();
          return s.blad("System obciął listę faktur, nie podając, gdzie ją kontynuować");
        }
        zakresOd = ostatnia;  // the list was cut: on from the last invoice listed
        // The page count belongs to the old start, so it goes back to the first page. The window's
        // end stays the same.
        strona = 0;
        continue;
      }
      if (!o.dane.value("hasMore", false)) break;
      ++strona;
    }
    // The next window starts on the day after this one, and the loop ends once that day lies past
    // the range.
    poczatek = koniec + 1;
  }
  return kSukces;
}

// Reads an entry left by QueryInvoicesMetadata, counting from 0. The schema version is nested
// under the form code and is "" when absent.
int KsefLibrary::ReadInvoiceSummary(long index, std::string& invoiceHash, std::string& invoicingDate,
                                    std::string& dorvNumber, std::string& schemaVersion) {
  const auto& lista = stan_->podsumowania;
  if (index < 0 || static_cast<size_t>(index) >= lista.size()) return kZlyIndeks;
  const json& f = lista[static_cast<size_t>(index)];
  wpisz(invoiceHash, tekst(f, "invoiceHash"));
  wpisz(invoicingDate, tekst(f, "invoicingDate"));
  wpisz(dorvNumber, tekst(f, "ksefNumber"));
  wpisz(schemaVersion, f.value("/formCode/schemaVersion"_json_pointer, std::string()));
  return kSukces;
}

// Fetches one invoice by its system number and writes it unparsed. The access token is renewed
// here if needed.
int KsefLibrary::GetInvoice(const std::string& dorvNumber, const std::string& path) {
  Stan& s = *stan_;
  Odpowiedz o;
  if (const int kod = s.zapytanie("GET", "/invoices/ksef/" + dorvNumber, nullptr, Token::Dostepowy, o, true,
                                  false, "application/xml");
      kod != kSukces) {
    return kod;
  }
  return s.zapiszDokument(o, path, dorvNumber);
}

// Orders the export of the first window only and returns at once with its reference. The whole
// range and the key are kept under that reference, and DownloadInvoicesExport orders the remaining
// windows from them. The dates are checked before the request, so an unusable range never reaches
// the service.
int KsefLibrary::StartInvoicesExport(const std::string& subject, const std::string& from,
                                     const std::string& to, std::string& exportReference) {
  Stan& s = *stan_;
  if (const int kod = s.kluczePubliczne(); kod != kSukces) return kod;
  Stan::Eksport eksport{subject,
                        platform::Date::fromDtos(from),
                        platform::Date::fromDtos(to),
                        {crypto::RandomBytes(32), crypto::RandomBytes(16)}};
  if (eksport.od.isEmpty() || eksport.doDnia.isEmpty() || eksport.doDnia < eksport.od)
    return s.blad("Nieprawidłowy zakres dat " + from + "-" + to);
  std::string numer;
  if (const int kod = s.rozpocznijEksport(eksport, iso(eksport.od) + "T00:00:00",
                                          eksport.koniecOknaIso(eksport.od), numer);
      kod != kSukces) {
    return kod;
  }
  wpisz(exportReference, numer);
  s.eksporty[numer] = std::move(eksport);
  return kSukces;
}

// Waits for the export, unpacks it and orders the following ones until the range is covered. For 1
// January to 15 May the export already started covers January to March, and the one from 1 April
// is ordered here. A cut package is continued from its last invoice within the same window. Files
// written before a failure stay in the folder, but the joined list is written only at the very
// end.
int KsefLibrary::DownloadInvoicesExport(const std::string& exportReference, const std::string& folder) {
  Stan& s = *stan_;
  s.wyczyscBledy();
  const auto znany = s.eksporty.find(exportReference);
  if (znany == s.eksporty.end()) return s.blad("Nieznany eksport " + exportReference);
  // A copy, because the entry is erased on the next line. A reference therefore works once: after
  // a failed download the export has to be started again.
  const Stan::Eksport eksport = znany->second;
  s.eksporty.erase(znany);
  std::error_code blad;
  std::filesystem::create_directories(folder, blad);
  if (!std::filesystem::is_directory(folder, blad)) return s.blad("Nie można utworzyć folderu " + folder);
  std::vector<json> faktury;
  std::set<std::string> znane;  // a cut package's next export starts with its last invoice again
  std::string numer = exportReference;
  // The range window by window (three months each); a package the system cut is followed by another
  // export from its last invoice on.
  for (platform::Date poczatek = eksport.od; !(eksport.doDnia < poczatek);) {
    std::string zakresOd = iso(poczatek) + "T00:00:00";
    for (;;) {
      json paczka;
      if (const int kod = s.czekajNaEksport(numer, paczka); kod != kSukces) return kod;
      if (const int kod = s.rozpakujPaczke(paczka, eksport.klucz, folder, faktury, znane); kod != kSukces)
        return kod;
      if (!paczka.value("isTruncated", false)) break;
      const std::string ostatnia = tekst(paczka, "lastInvoicingDate");
      // No date, or the same start as before, would order the same export over and over.
      if (ostatnia.empty() || ostatnia == zakresOd)
        return s.blad("System obciął paczkę eksportu, nie podając, gdzie ją kontynuować");
      zakresOd = ostatnia;
      if (const int kod = s.rozpocznijEksport(eksport, zakresOd, eksport.koniecOknaIso(poczatek), numer);
          kod != kSukces) {
        return kod;
      }
    }
    // After the last window the start lies one day past the range. The test below then leaves the
    // loop before an export with an empty range would be ordered.
    poczatek = eksport.koniecOkna(poczatek) + 1;
    if (eksport.doDnia < poczatek) break;
    if (const int kod =
            s.rozpocznijEksport(eksport, iso(poczatek) + "T00:00:00", eksport.koniecOknaIso(poczatek), numer);
        kod != kSukces) {
      return kod;
    }
  }
  // One list for the whole range, each number once, in place of the lists of the single packages.
  if (!zapiszPlik(folder + "/_metadata.json", json{{"invoices", faktury}}.dump()))
    return s.blad("Nie można zapisać pliku " + folder + "/_metadata.json");
  return kSukces;
}

// Builds the address under which an invoice can be looked up, without any request. The environment
// and the company come from SelectEnvironment, so that must be called first. The hash arrives in
// Base64, is checked to be 32 bytes long and goes into the path in the form suited to an address.
// The date is inserted as given.
int KsefLibrary::BuildInvoiceVerificationUrl(const std::string& invoiceHash, const std::string& issueDate,
                                             std::string& url) {
  Stan& s = *stan_;
  s.wyczyscBledy();
  const auto skrot = crypto::FromBase64(invoiceHash);
  if (!skrot || skrot->size() != 32) return s.blad("Nieprawidłowy skrót faktury: " + invoiceHash);
  wpisz(url, std::string(Srodowisko::wedlugHosta(s.srodowisko).adresQr) + "/invoice/" + s.identyfikator +
                 "/" + issueDate + "/" + KodCertyfikatu::base64Url(*skrot));
  return kSukces;
}

// Reads both files and leaves the building and signing to KodCertyfikatu. Its exception is turned
// into the usual code and text here, and url is not changed on failure.
int KsefLibrary::BuildCertificateVerificationUrl(const std::string& invoiceHash,
                                                 const std::string& certificatePath,
                                                 const std::string& keyPath, const std::string& password,
                                                 std::string& url) {
  Stan& s = *stan_;
  s.wyczyscBledy();
  const auto certyfikat = platform::CzytajPlikWCalosci(certificatePath);
  if (!certyfikat) return s.blad("Nie można odczytać pliku certyfikatu " + certificatePath);
  const auto klucz = platform::CzytajPlikWCalosci(keyPath);
  if (!klucz) return s.blad("Nie można odczytać pliku klucza prywatnego " + keyPath);
  try {
    wpisz(url, KodCertyfikatu::zbuduj(Srodowisko::wedlugHosta(s.srodowisko).adresQr, s.identyfikator,
                                      invoiceHash, *certyfikat, *klucz, password));
  } catch (const crypto::CryptoError& e) {
    return s.blad(e.what());
  }
  return kSukces;
}

// The factory through which a service library is obtained. It is returned by reference, so another
// implementation can be put in its place; by default each call makes a new library with its own
// tokens and sessions.
ServiceLibrary::Loader& ServiceLibrary::loader() {
  static Loader zaladuj = [] { return std::unique_ptr<ServiceLibrary>(std::make_unique<KsefLibrary>()); };
  return zaladuj;
}

}  // namespace dorv
