// The stand-in's routes. Everything it keeps is guarded by one mutex: the server answers each
// connection on a thread of its own.
#include "platform/testing/KsefStandIn.h"

#include <openssl/x509.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>

#include "platform/core/Date.h"
#include "platform/services/Crypto.h"
#include "platform/services/Xades.h"
#include "platform/services/XmlDocument.h"
#include "platform/testing/KsefStandInCA.h"

namespace platform {

using nlohmann::json;

namespace {

LocalHttpServer::Response jsonAnswer(int status, const json& body) {
  LocalHttpServer::Response r;
  r.status = status;
  r.body = body.dump();
  r.contentType = "application/json";
  return r;
}

// An error in the shape the client reads: the code and text given go into the detail list, and the
// other fields are fixed, so the same refusal reads the same in every run.
LocalHttpServer::Response blad(int status, long kod, const std::string& opis) {
  return jsonAnswer(
      status, {{"exception",
                {{"serviceCtx", "srvTEST"},
                 {"serviceCode", "20250101-EX-TEST"},
                 {"serviceName", "stand-in"},
                 {"timestamp", "2025-01-01T00:00:00Z"},
                 {"referenceNumber", "20250101-EX-TEST"},
                 {"exceptionDetailList", {{{"exceptionCode", kod}, {"exceptionDescription", opis}}}}}}});
}

LocalHttpServer::Response nieautoryzowany() {
  return jsonAnswer(401, {{"title", "Unauthorized"},
                          {"status", 401},
                          {"detail", "Brak ważnego tokenu"},
                          {"timestamp", "2025-01-01T00:00:00Z"}});
}

// Upper-case hexadecimal padded with zeros to at least the width: 26 at width 10 gives 000000001A.
// A longer number is not cut, and the buffer holds the 16 digits a 64-bit size can need.
std::string hex(size_t n, size_t width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*zX", static_cast<int>(width), n);
  return text;
}

// The token after "Bearer ", or "" when the header is missing or of another scheme. A caller
// comparing it with a stored token must first check that the stored one is not empty, or a request
// without a token would match.
std::string bearer(const LocalHttpServer::Request& r) {
  const auto it = r.headers.find("authorization");
  if (it == r.headers.end() || !it->second.starts_with("Bearer ")) return {};
  return it->second.substr(7);
}

// Splits a path at its slashes, skipping the leading one: "/sessions/online/X/invoices" gives four
// parts, so routes can test the count and then index. A trailing slash adds an empty last part,
// which changes the count.
std::vector<std::string> czesci(const std::string& sciezka) {
  std::vector<std::string> wynik;
  size_t start = 1;
  while (start <= sciezka.size()) {
    const size_t koniec = sciezka.find('/', start);
    wynik.push_back(sciezka.substr(start, koniec == std::string::npos ? std::string::npos : koniec - start));
    if (koniec == std::string::npos) break;
    start = koniec + 1;
  }
  return wynik;
}

// Both pairs are made at the first call, whichever is asked for, and live until the process ends,
// so the references Stan holds to them stay good. 0 is the pair for tokens, 1 the pair for session
// keys.
const crypto::KeyAndCertificate& klucz(int ktory) {
  static const crypto::KeyAndCertificate klucze[] = {crypto::NewSelfSignedKey("KSeF token stand-in"),
                                                     crypto::NewSelfSignedKey("KSeF session stand-in")};
  return klucze[ktory];
}

// The day of an ISO date-time text ("2025-09-01T...").
std::optional<Date> dzienIso(const std::string& t) {
  // The fields are read by position, so the text must have at least the ten characters of a date;
  // whatever follows them is ignored.
  if (t.size() < 10) return std::nullopt;
  return Date::tryFromYmd(std::atoi(t.substr(0, 4).c_str()), std::atoi(t.substr(5, 2).c_str()),
                          std::atoi(t.substr(8, 2).c_str()));
}

// A moment of an ISO date-time text, comparable as text: its date and time with the fraction of a
// second to nine places ("2025-09-30T23:59:59.400000000"). The offset is left out: the stand-in's
// invoices and the client's ranges are all on Warsaw's clock.
std::string chwila(const std::string& t) {
  // "2025-09-01T10:00:05+02:00" becomes "2025-09-01T10:00:05.000000000". A text too short to hold
  // a whole time counts as midnight of its day.
  std::string wynik = t.substr(0, 10) + (t.size() >= 19 ? t.substr(10, 9) : "T00:00:00") + ".";
  // Copies the digits after a point at position 19 and stops at the first other character, such as
  // the sign of the offset or a Z. Without a fraction nothing is copied.
  for (size_t i = 20; t.size() >= 19 && i < t.size() && t[19] == '.' && std::isdigit(t[i]) != 0; ++i)
    wynik += t[i];
  // The 19 characters of date and time, the point and nine digits make 29. Shorter fractions are
  // filled with zeros and longer ones cut, so texts of equal length compare in the order of time.
  wynik.resize(29, '0');
  return wynik;
}

// The refusal of a query's date range: both moments, in order, at most three months apart.
std::optional<LocalHttpServer::Response> bladZakresu(const json& warunki) {
  // A missing end reads as "", which has no day, so it is refused like a malformed one.
  const std::string od = warunki.value("/dateRange/from"_json_pointer, std::string());
  const std::string doChwili = warunki.value("/dateRange/to"_json_pointer, std::string());
  const auto pierwszy = dzienIso(od);
  if (!pierwszy || !dzienIso(doChwili) || chwila(doChwili) < chwila(od))
    return blad(400, 21405, "Nieprawidłowy zakres dat");
  // The limit keeps the time of day of the start and is itself allowed: a range from
  // 2025-07-01T00:00:00 may end at 2025-10-01T00:00:00, and a fraction of a second later is
  // refused.
  const std::string poTrzechMiesiacach = pierwszy->addMonths(3).toIso() + chwila(od).substr(10);
  if (poTrzechMiesiacach < chwila(doChwili)) return blad(400, 21405, "Zakres dat przekracza 3 miesiące");
  return std::nullopt;
}

// The tax number a signing certificate names: a person's serialNumber "TINPL-..." (or "NIP-..."), a
// seal's organizationIdentifier "VATPL-..."; "" when it names none.
std::string nipPodpisujacego(const std::string& der) {
  // d2i_X509 moves the pointer it is given past what it read, so it gets a variable of its own.
  // The certificate it returns belongs to this function.
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  X509* certyfikat = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
  if (certyfikat == nullptr) return {};
  const X509_NAME* nazwa = X509_get_subject_name(certyfikat);
  // The first entry of that kind in the subject, or "" when there is none. The bytes are copied
  // into a string because the entry lies inside the certificate.
  auto pole = [&](int nid) -> std::string {
    const int indeks = X509_NAME_get_index_by_NID(nazwa, nid, -1);
    if (indeks < 0) return {};
    const ASN1_STRING* dane = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nazwa, indeks));
    return {reinterpret_cast<const char*>(ASN1_STRING_get0_data(dane)),
            static_cast<size_t>(ASN1_STRING_length(dane))};
  };
  // Both fields are taken out before the certificate is freed, since nazwa points into it.
  const std::string osoba = pole(NID_serialNumber);
  const std::string organizacja = pole(NID_organizationIdentifier);
  X509_free(certyfikat);
  std::smatch m;
  // The first ten digits in a row after the prefix are the number: "TINPL-1234567890" gives
  // 1234567890. The prefix is a group here too, so the number is group 2, against group 1 in the
  // seal's pattern. A person's number is tried first.
  static const std::regex kOsoba("(TINPL|NIP).*?(\\d{10})");
  static const std::regex kOrganizacja("VATPL.*?(\\d{10})");
  if (std::regex_search(osoba, m, kOsoba)) return m[2];
  if (std::regex_search(organizacja, m, kOrganizacja)) return m[1];
  return {};
}

}  // namespace

struct KsefStandIn::Stan {
  std::mutex mutex;
  std::string nip;
  std::string token;
  // Made once per process: a key of 2048 bits takes a good part of a second.
  const crypto::KeyAndCertificate& kluczTokenow = klucz(0);
  const crypto::KeyAndCertificate& kluczSesji = klucz(1);
  // Answers ordered by a test, each with the path prefix it waits for; one is removed when it is
  // given.
  std::deque<std::pair<std::string, LocalHttpServer::Response>> wymuszone;
  // Path fragments, each holding back one answer and then removed.
  std::vector<std::string> zawieszone;
  // How many answers have been held back so far.
  int wstrzymane = 0;
  // The most invoices on one page; a request's pageSize can lower it but not raise it.
  size_t strona = 100;
  // One counter behind every number and token made here, whatever its kind, so no two of them
  // share a value.
  int licznik = 0;
  int uwierzytelnienia = 0;
  int pobraniaKluczy = 0;
  int odswiezenia = 0;
  std::map<std::string, long> wyzwania;  // challenge -> timestampMs
  // An authentication under way. Code 200 is the one that lets its token be exchanged for an
  // access token; the others only tell the client why it failed or that it must wait.
  struct Operacja {
    int kod = 100;
    std::string opis;
    std::string metoda;  // "Token" or "QualifiedSignature"
  };
  std::map<std::string, Operacja> operacje;  // authentication token -> its state
  int podpisy = 0;                           // signed requests taken
  int zapytaniaMetadanych = 0;               // metadata queries answered
  // The most invoices put in one export; when more match, the package is marked as truncated.
  size_t limitPaczki = 10000;
  // The bytes of the plain ZIP in each part before enciphering, 1 MiB unless a test sets another
  // size.
  size_t czescEksportu = 1 << 20;
  // Extra files by name and content, added at the end of every package exported after they were
  // given.
  std::vector<std::pair<std::string, std::string>> dodatkiPaczki;
  struct Eksport {    // NOLINT(bugprone-exception-escape): json's destructor only asserts
    int pytania = 0;  // status asked: the first answer is "in progress"
    json paczka;      // the package's description, parts with their addresses
    std::vector<std::string> czesci;
  };
  std::map<std::string, Eksport> eksporty;
  // The one pair of tokens in force. Empty means nobody is signed in, and a new sign-in replaces
  // both, so the earlier access token stops working.
  std::string dostep, odnowienie;
  struct Sesja {
    std::string klucz, iv;
    bool zamknieta = false;
    // Indexes and not pointers, because the list of all invoices moves in memory as it grows.
    std::vector<size_t> faktury;  // indexes into faktury
    bool wsadowa = false;
    json paczka;                         // batchFile as declared
    std::map<long, std::string> czesci;  // enciphered parts uploaded, by ordinal number
    int status = 100;                    // a batch's processing status
    std::string opis = "Sesja wsadowa rozpoczęta";
  };
  std::map<std::string, Sesja> sesje;
  std::vector<Faktura> faktury;

  // The AES-256 key and IV a request sends wrapped with our session key; none when they do not unwrap
  // to their sizes.
  std::optional<std::pair<std::string, std::string>> kluczAes(const json& cialo) const {
    // A field that is absent or not Base64 ends in the same refusal as a key wrapped for the wrong
    // certificate: the result is empty and the caller answers with its own error.
    const auto zaszyfrowany =
        crypto::FromBase64(cialo.value("/encryption/encryptedSymmetricKey"_json_pointer, std::string()));
    auto klucz =
        zaszyfrowany ? crypto::RsaOaepDecrypt(kluczSesji.privateKeyPem, *zaszyfrowany) : std::nullopt;
    auto iv = crypto::FromBase64(cialo.value("/encryption/initializationVector"_json_pointer, std::string()));
    if (!klucz || klucz->size() != 32 || !iv || iv->size() != 16) return std::nullopt;
    return std::pair{std::move(*klucz), std::move(*iv)};
  }

  // The key of a session being opened; the refusal when its form is not FA(3) or its key is wrong.
  std::optional<LocalHttpServer::Response> otwierana(const json& cialo, Sesja& sesja) const {
    // The session passed in is filled in only when both the form and the key are accepted, so a
    // refused request leaves nothing to store.
    if (cialo.value("/formCode/value"_json_pointer, std::string()) != "FA" ||
        cialo.value("/formCode/systemCode"_json_pointer, std::string()) != "FA (3)") {
      return blad(400, 21405, "Nieobsługiwany kod formularza");
    }
    auto klucz = kluczAes(cialo);
    if (!klucz) return blad(400, 21406, "Nieprawidłowy klucz sesji");
    std::tie(sesja.klucz, sesja.iv) = std::move(*klucz);
    return std::nullopt;
  }

  // With the counter at 9, the next session number is 20250901-SO-000000000A-00. The two letters
  // tell the kinds apart for a reader; the counter makes the number unique.
  std::string nowy(const char* rodzaj) {
    return "20250901-" + std::string(rodzaj) + "-" + hex(++licznik, 10) + "-00";
  }

  // The tax number, a fixed day and twelve hexadecimal digits of the counter, then a checksum in
  // two digits. The checksum covers the text before the last dash, so it must be computed once the
  // rest is complete.
  std::string numerKsef() {
    const std::string dane = nip + "-20250901-" + hex(static_cast<size_t>(++licznik), 12);
    char suma[3];
    std::snprintf(suma, sizeof suma, "%02X", crypto::Crc8(dane));
    return dane + "-" + suma;
  }

  // What the system says of an invoice that is not the FA(3) it takes; "" for one it takes.
  static std::string bladFaktury(const std::string& xml) {
    // A search for two pieces of text, not a parse: the root must be written without a namespace
    // prefix and the attribute with double quotes and this spacing.
    if (xml.find("<Faktura") == std::string::npos || xml.find("kodSystemowy=\"FA (3)\"") == std::string::npos)
      return "To nie jest faktura FA(3)";
    return {};
  }

  size_t dodajFakture(const std::string& sesja, const std::string& xml) {
    char data[64];
    // Each invoice is dated one second after the one before, from 10:00:00: the one at index 75
    // gets 10:01:15. The moments are therefore distinct and in order of arrival until a test
    // changes them.
    std::snprintf(data, sizeof data, "2025-09-01T%02zu:%02zu:%02zu+02:00", 10 + faktury.size() / 3600,
                  faktury.size() / 60 % 60, faktury.size() % 60);
    // The hash is of the plain XML, kept so that lists, receipts and downloads all give the same
    // value.
    faktury.push_back({sesja, nowy("EE"), numerKsef(), xml, crypto::Base64(crypto::Sha256(xml)), data});
    // The session must already exist: indexing the map with an unknown number would create an
    // empty one.
    sesje[sesja].faktury.push_back(faktury.size() - 1);
    return faktury.size() - 1;
  }

  static json metadane(const Faktura& f) {
    return {{"ksefNumber", f.numerKsef},
            {"invoiceNumber", "FA/" + f.numer},
            {"invoiceHash", f.skrot},
            {"invoicingDate", f.data},
            {"formCode", {{"systemCode", "FA (3)"}, {"schemaVersion", "1-0E"}, {"value", "FA"}}}};
  }

  // The invoices the filters name, in the order of their invoicing moments, both ends of the range
  // taken in: the company is the seller of every one.
  std::vector<const Faktura*> wybierz(const json& filtry) const {
    // The pointers returned lead into the list of invoices and hold only until one is added, so
    // they must be used under the same lock.
    const std::string od = chwila(filtry.value("/dateRange/from"_json_pointer, std::string()));
    const std::string doChwili = chwila(filtry.value("/dateRange/to"_json_pointer, std::string()));
    std::vector<const Faktura*> wybrane;
    // Queries for any other role find nothing, and that is an empty result, not an error.
    if (filtry.value("subjectType", "") != "Subject1") return wybrane;
    for (const Faktura& f : faktury) {
      // Both sides go through chwila, so a range end given as a bare day means the midnight that
      // begins it.
      if (od <= chwila(f.data) && chwila(f.data) <= doChwili) wybrane.push_back(&f);
    }
    // A test may have changed the dates, so the order of arrival is not enough. Invoices of the
    // same moment keep that order, which keeps pages and packages the same from one query to the
    // next.
    std::stable_sort(wybrane.begin(), wybrane.end(),
                     [](const Faktura* a, const Faktura* b) { return chwila(a->data) < chwila(b->data); });
    return wybrane;
  }

  // A ZIP of the named files, made in memory.
  static std::string zip(const std::vector<std::pair<std::string, std::string>>& pliki) {
    zip_error_t blad;
    zip_error_init(&blad);
    zip_source_t* bufor = zip_source_buffer_create(nullptr, 0, 0, &blad);
    zip_t* archiwum = zip_open_from_source(bufor, ZIP_TRUNCATE, &blad);
    zip_error_fini(&blad);
    // Closing the archive gives up its reference to the buffer; this second one keeps the finished
    // bytes readable afterwards and is released at the end.
    zip_source_keep(bufor);
    for (const auto& [nazwa, tresc] : pliki) {
      // libzip neither copies nor frees the content here and reads it when the archive is closed,
      // so the strings must outlive that call.
      zip_source_t* plik = zip_source_buffer(archiwum, tresc.data(), tresc.size(), 0);
      zip_file_add(archiwum, nazwa.c_str(), plik, ZIP_FL_ENC_UTF_8);
    }
    // The archive is written into the buffer only now, which is why its size is asked for after
    // this.
    zip_close(archiwum);
    std::string wynik;
    zip_stat_t stat;
    if (zip_source_stat(bufor, &stat) == 0 && zip_source_open(bufor) == 0) {
      wynik.resize(static_cast<size_t>(stat.size));
      zip_source_read(bufor, wynik.data(), stat.size);
      zip_source_close(bufor);
    }
    zip_source_free(bufor);
    return wynik;
  }

  // A closed batch: its parts deciphered and joined into the package declared, each invoice in it
  // taken; the status says what failed.
  void przetworz(const std::string& numer) {
    Sesja& sesja = sesje[numer];
    // Sets the outcome the client reads when it asks for the session's status. It returns nothing,
    // so a failing step can record its result and leave in one statement.
    const auto nieudana = [&sesja](int kod, std::string opis) {
      sesja.status = kod;
      sesja.opis = std::move(opis);
    };
    const json& czesci = sesja.paczka["fileParts"];
    std::string paczka;
    for (const json& czesc : czesci) {
      // Parts are joined in the order the client declared them, not in the order they were
      // uploaded; the ordinal number only finds the upload.
      const auto przyslana = sesja.czesci.find(czesc.value("ordinalNumber", 0L));
      if (przyslana == sesja.czesci.end()) return nieudana(405, "Nie przesłano wszystkich części paczki");
      // Each part is a ciphertext of its own under the session's key and IV, so it is deciphered
      // before joining; the joined ciphertexts would not decipher as one.
      const auto jawna = crypto::AesCbcDecrypt(sesja.klucz, sesja.iv, przyslana->second);
      if (!jawna) return nieudana(435, "Błąd odszyfrowania zaszyfrowanych części archiwum");
      paczka += *jawna;
    }
    // The package's hash and size are those of the plain ZIP, unlike the ones declared for each
    // part, which the upload route checks against the enciphered bytes.
    if (crypto::Base64(crypto::Sha256(paczka)) != sesja.paczka.value("fileHash", "") ||
        paczka.size() != sesja.paczka.value("fileSize", 0UL)) {
      return nieudana(405, "Skrót lub rozmiar paczki się nie zgadza");
    }
    zip_error_t blad;
    zip_error_init(&blad);
    // The archive reads straight from paczka, which must therefore live until the archive is
    // discarded.
    zip_source_t* zrodlo = zip_source_buffer_create(paczka.data(), paczka.size(), 0, &blad);
    zip_t* archiwum = zrodlo != nullptr ? zip_open_from_source(zrodlo, ZIP_RDONLY, &blad) : nullptr;
    zip_error_fini(&blad);
    if (archiwum == nullptr) {
      // A failed open leaves the source with the caller, who must free it. After a successful one
      // it belongs to the archive, and zip_discard releases it.
      if (zrodlo != nullptr) zip_source_free(zrodlo);
      return nieudana(430, "Błąd dekompresji pierwotnego archiwum");
    }
    std::vector<std::string> pliki;
    const zip_int64_t liczba = zip_get_num_entries(archiwum, 0);
    for (zip_int64_t i = 0; i < liczba; ++i) {
      zip_stat_t stat;
      zip_file_t* plik = zip_stat_index(archiwum, static_cast<zip_uint64_t>(i), 0, &stat) == 0
                             ? zip_fopen_index(archiwum, static_cast<zip_uint64_t>(i), 0)
                             : nullptr;
      // Any entry that cannot be read ends the loop early; the count after it then falls short of
      // the number of entries, and the whole batch is refused.
      if (plik == nullptr) break;
      std::string tresc(static_cast<size_t>(stat.size), '\0');
      const zip_int64_t przeczytane = zip_fread(plik, tresc.data(), stat.size);
      zip_fclose(plik);
      if (przeczytane != static_cast<zip_int64_t>(stat.size)) break;
      pliki.push_back(std::move(tresc));
    }
    zip_discard(archiwum);
    if (pliki.size() != static_cast<size_t>(liczba))
      return nieudana(430, "Błąd dekompresji pierwotnego archiwum");
    for (const std::string& xml : pliki) {
      // All invoices are checked before the first is taken, so one bad file refuses the batch and
      // leaves none of its invoices in the list.
      if (const std::string b = bladFaktury(xml); !b.empty()) return nieudana(445, b);
    }
    for (const std::string& xml : pliki) dodajFakture(numer, xml);
    // The same setter records success: 200 is the final status of a batch that passed every step.
    nieudana(200, "Sesja wsadowa przetworzona pomyślnie");
  }

  // A started authentication: its temporary token, whose status then tells the outcome.
  LocalHttpServer::Response operacja(Operacja stan) {
    // This token is the key under which the state is kept. The reference number in the answer is
    // not stored, so the client must send the token to ask for the status or to redeem it.
    const std::string autoryzujacy = "auth-" + hex(static_cast<size_t>(++licznik), 8);
    operacje[autoryzujacy] = std::move(stan);
    return jsonAnswer(
        202, {{"referenceNumber", nowy("AU")},
              {"authenticationToken", {{"token", autoryzujacy}, {"validUntil", "2030-01-01T00:00:00Z"}}}});
  }

  // The ordinal counts from 1 within the session, and the invoice number shown is built from it,
  // so the caller must pass the position in the session and not the one on the page.
  json fakturaJson(const Faktura& f, size_t porzadkowy) const {
    return {{"ordinalNumber", porzadkowy},
            {"referenceNumber", f.numer},
            {"invoiceNumber", "FA/" + std::to_string(porzadkowy)},
            {"ksefNumber", f.numerKsef},
            {"invoiceHash", f.skrot},
            {"invoicingDate", f.data},
            {"status", {{"code", 200}, {"description", "Sukces"}}}};
  }
};

namespace {

// The stand-in's TLS certificate from its test CA, made once per process.
const LocalHttpServer::Tls& certyfikatSerwera() {
  static const LocalHttpServer::Tls tls = [] {
    const auto wystawiony = KsefStandInCA::glowne().serwer();
    return LocalHttpServer::Tls{wystawiony.certyfikatPem, wystawiony.kluczPem};
  }();
  return tls;
}

}  // namespace

// The server's handler holds this, so the object must stay at its address while the server can
// still call it.
KsefStandIn::KsefStandIn(std::string nip, std::string token, bool tls)
    : tls_(tls),
      stan_(std::make_shared<Stan>()),
      server_(tls ? LocalHttpServer([this](const LocalHttpServer::Request& r) { return obsluz(r); },
                                    certyfikatSerwera())
                  : LocalHttpServer([this](const LocalHttpServer::Request& r) { return obsluz(r); })) {
  stan_->nip = std::move(nip);
  stan_->token = std::move(token);
}

void KsefStandIn::zapiszUstawienia(const std::string& katalog, std::string_view hostSrodowiska) const {
  std::string ustawienia = "[Adresy]\n" + std::string(hostSrodowiska) + "=" + adres() + "\n";
  if (tls_) {
    const std::string ca = (std::filesystem::path(katalog) / "ksef-ca.pem").string();
    std::ofstream(ca, std::ios::binary) << KsefStandInCA::glowne().certyfikatPem();
    ustawienia += "[TLS]\nCA=" + ca + "\n";
  }
  std::ofstream(std::filesystem::path(katalog) / "Dorv.ini", std::ios::binary) << ustawienia;
}

// The prefix is compared with the path after "/v2" is taken off. Two answers given for one prefix
// serve two matching requests, in the order they were given.
void KsefStandIn::wymus(std::string prefiks, LocalHttpServer::Response odpowiedz) {
  std::lock_guard lock(stan_->mutex);
  stan_->wymuszone.emplace_back(std::move(prefiks), std::move(odpowiedz));
}

// The fragment may stand anywhere in the path, and the query string is not searched. It holds back
// the answer to one request; to hold two, call this twice.
void KsefStandIn::zawies(std::string fragment) {
  std::lock_guard lock(stan_->mutex);
  stan_->zawieszone.push_back(std::move(fragment));
}

// Lets a test wait until a request has reached the point of being held. The count grows and does
// not go down.
int KsefStandIn::zawieszone() const {
  std::lock_guard lock(stan_->mutex);
  return stan_->wstrzymane;
}

// Replaces the access token with a text no client was given, so the next call with the old one
// gets 401. The refresh token is untouched, which lets the client recover by refreshing.
void KsefStandIn::wygasDostep() {
  std::lock_guard lock(stan_->mutex);
  stan_->dostep = "wygasly";
}

// The index is the order of arrival, and one out of range throws. The invoice keeps its place in
// the list; queries sort by the new date themselves.
void KsefStandIn::ustawDate(size_t faktura, std::string data) {
  std::lock_guard lock(stan_->mutex);
  stan_->faktury.at(faktura).data = std::move(data);
}

void KsefStandIn::ustawStrone(size_t faktur) {
  std::lock_guard lock(stan_->mutex);
  stan_->strona = faktur;
}

// A copy made under the lock, so a test can read it while the server goes on taking invoices.
std::vector<KsefStandIn::Faktura> KsefStandIn::faktury() const {
  std::lock_guard lock(stan_->mutex);
  return stan_->faktury;
}

int KsefStandIn::uwierzytelnienia() const {
  std::lock_guard lock(stan_->mutex);
  return stan_->uwierzytelnienia;
}

int KsefStandIn::podpisy() const {
  std::lock_guard lock(stan_->mutex);
  return stan_->podpisy;
}

// Affects exports asked for afterwards. The part size must be above zero, since the loop cutting
// the package advances by it.
void KsefStandIn::ustawEksport(size_t faktur, size_t bajtowCzesci) {
  std::lock_guard lock(stan_->mutex);
  stan_->limitPaczki = faktur;
  stan_->czescEksportu = bajtowCzesci;
}

void KsefStandIn::dodajDoPaczki(std::string nazwa, std::string tresc) {
  std::lock_guard lock(stan_->mutex);
  stan_->dodatkiPaczki.emplace_back(std::move(nazwa), std::move(tresc));
}

// Finished exports are kept, so the size of the map is the number ordered so far.
int KsefStandIn::eksporty() const {
  std::lock_guard lock(stan_->mutex);
  return static_cast<int>(stan_->eksporty.size());
}

int KsefStandIn::zapytaniaMetadanych() const {
  std::lock_guard lock(stan_->mutex);
  return stan_->zapytaniaMetadanych;
}

int KsefStandIn::pobraniaKluczy() const {
  std::lock_guard lock(stan_->mutex);
  return stan_->pobraniaKluczy;
}

int KsefStandIn::odswiezenia() const {
  std::lock_guard lock(stan_->mutex);
  return stan_->odswiezenia;
}

LocalHttpServer::Response KsefStandIn::obsluz(const LocalHttpServer::Request& r) {
  // Answered before the lock is taken here, because odpowiedz locks the same mutex. It also means
  // that a held request has already had its effect: an invoice may be stored though the client
  // gets no reply.
  LocalHttpServer::Response wynik = odpowiedz(r);
  std::lock_guard lock(stan_->mutex);
  auto& zawieszone = stan_->zawieszone;
  const std::string sciezka = r.target.substr(0, r.target.find('?'));
  for (auto it = zawieszone.begin(); it != zawieszone.end(); ++it) {
    if (sciezka.find(*it) != std::string::npos) {
      // The iterator is no longer valid after this, so the loop must be left at once.
      zawieszone.erase(it);
      ++stan_->wstrzymane;
      wynik.hang = true;
      break;
    }
  }
  return wynik;
}

// Tried in this order: answers a test has forced, uploads and downloads, which take no token, the
// signing-in routes, then everything that needs an access token. The first match answers, so a
// route's place here decides what has been checked before it.
LocalHttpServer::Response KsefStandIn::odpowiedz(const LocalHttpServer::Request& r) {
  Stan& s = *stan_;
  std::lock_guard lock(s.mutex);
  std::string sciezka = r.target;
  std::string zapytanie;
  if (const size_t q = sciezka.find('?'); q != std::string::npos) {
    zapytanie = sciezka.substr(q + 1);
    sciezka.resize(q);
  }
  // Only the three characters of "/v2" go: "/v2/auth/challenge" becomes "/auth/challenge". A path
  // without it is left as it is and turned away further down, unless it is an upload or a
  // download.
  if (sciezka.starts_with("/v2/")) sciezka.erase(0, 3);
  for (auto it = s.wymuszone.begin(); it != s.wymuszone.end(); ++it) {
    if (sciezka.starts_with(it->first)) {
      // Copied before the entry holding it is erased. A forced answer comes ahead of every check,
      // so the request changes nothing else in the state.
      auto odpowiedz = it->second;
      s.wymuszone.erase(it);
      return odpowiedz;
    }
  }
  if (r.method == "PUT" && sciezka.starts_with("/upload/")) {
    const auto c = czesci(sciezka);
    // The path must be exactly upload, session number and part number; any other shape is treated
    // as an unknown session.
    const auto sesja = c.size() == 3 ? s.sesje.find(c[1]) : s.sesje.end();
    if (sesja == s.sesje.end() || !sesja->second.wsadowa || sesja->second.zamknieta)
      return blad(400, 21180, "Nieznana lub zamknięta sesja wsadowa");
    // The address itself is the permission to upload, so a client that sends its access token here
    // as well is refused and the mistake shows in the test.
    if (r.headers.count("authorization") != 0)
      return blad(400, 21181, "Adres wysyłki części nie przyjmuje tokenu");
    const long numer = std::atol(c[2].c_str());
    for (const json& czesc : sesja->second.paczka["fileParts"]) {
      if (czesc.value("ordinalNumber", 0L) != numer) continue;
      // The declared hash and size are compared with the body as it came, still enciphered;
      // deciphering waits until the batch is closed.
      if (crypto::Base64(crypto::Sha256(r.body)) != czesc.value("fileHash", "") ||
          r.body.size() != czesc.value("fileSize", 0UL)) {
        return blad(400, 21182, "Skrót lub rozmiar części się nie zgadza");
      }
      // The same part sent again replaces the earlier one.
      sesja->second.czesci[numer] = r.body;
      LocalHttpServer::Response przyjeta;
      przyjeta.status = 201;
      return przyjeta;
    }
    return blad(400, 21183, "Nieznana część paczki");
  }
  if (r.method == "GET" && sciezka.starts_with("/download/")) {
    const auto c = czesci(sciezka);
    const auto eksport = c.size() == 3 ? s.eksporty.find(c[1]) : s.eksporty.end();
    if (eksport == s.eksporty.end()) return blad(404, 21190, "Nieznana paczka");
    if (r.headers.count("authorization") != 0)
      return blad(400, 21181, "Adres pobrania części nie przyjmuje tokenu");
    // Parts are numbered from 1. A text that is no number reads as 0 and is refused by the range
    // check.
    const size_t numer = std::strtoul(c[2].c_str(), nullptr, 10);
    if (numer < 1 || numer > eksport->second.czesci.size()) return blad(404, 21191, "Nieznana część paczki");
    LocalHttpServer::Response czesc;
    czesc.contentType = "application/octet-stream";
    czesc.body = eksport->second.czesci[numer - 1];
    return czesc;
  }
  // Looks at the target as received, because sciezka has already lost its prefix.
  if (r.target.compare(0, 4, "/v2/") != 0) return blad(404, 404, "Nieznany adres");
  const auto c = czesci(sciezka);
  const bool xml = sciezka == "/auth/xades-signature";
  // The signed request is XML and is parsed by its own route. An empty body becomes an empty
  // object, so routes can read fields with defaults; malformed JSON gives a discarded value
  // instead of an exception.
  const json cialo = r.body.empty() || xml ? json::object() : json::parse(r.body, nullptr, false);
  if (cialo.is_discarded()) return blad(400, 21405, "Nieprawidłowy JSON");

  if (r.method == "GET" && sciezka == "/security/public-key-certificates") {
    ++s.pobraniaKluczy;
    // Two certificates, told apart by their usage: the client must encrypt its token with the
    // first and its session keys with the second, as each route decrypts with its own private key.
    return jsonAnswer(200, json::array({{{"certificate", crypto::Base64(s.kluczTokenow.certificateDer)},
                                         {"certificateId", "token-1"},
                                         {"publicKeyId", "token-1"},
                                         {"validFrom", "2025-01-01T00:00:00Z"},
                                         {"validTo", "2030-01-01T00:00:00Z"},
                                         {"usage", {"KsefTokenEncryption"}}},
                                        {{"certificate", crypto::Base64(s.kluczSesji.certificateDer)},
                                         {"certificateId", "session-1"},
                                         {"publicKeyId", "session-1"},
                                         {"validFrom", "2025-01-01T00:00:00Z"},
                                         {"validTo", "2030-01-01T00:00:00Z"},
                                         {"usage", {"SymmetricKeyEncryption"}}}}));
  }
  if (r.method == "POST" && sciezka == "/auth/challenge") {
    const std::string wyzwanie = s.nowy("CR");
    // nowy has just advanced the counter, so each challenge has a timestamp of its own: with the
    // counter at 1 it is 1756700000001.
    const long znacznik = 1756700000000L + s.licznik;
    s.wyzwania[wyzwanie] = znacznik;
    return jsonAnswer(200, {{"challenge", wyzwanie},
                            {"timestamp", "2025-09-01T10:00:00Z"},
                            {"timestampMs", znacznik},
                            {"clientIp", "127.0.0.1"}});
  }
  if (r.method == "POST" && sciezka == "/auth/ksef-token") {
    const std::string wyzwanie = cialo.value("challenge", "");
    const auto znany = s.wyzwania.find(wyzwanie);
    if (znany == s.wyzwania.end()) return blad(400, 21401, "Nieznane wyzwanie");
    const auto szyfrogram = crypto::FromBase64(cialo.value("encryptedToken", ""));
    const auto jawny =
        szyfrogram ? crypto::RsaOaepDecrypt(s.kluczTokenow.privateKeyPem, *szyfrogram) : std::nullopt;
    if (!jawny) return blad(400, 21402, "Nie można odszyfrować tokenu");
    // The client must encrypt the token, a bar and the challenge's timestamp, as in
    // "TOKEN|1756700000001". This ties the ciphertext to one challenge, so it does not serve for
    // another.
    const bool zgodny = *jawny == s.token + "|" + std::to_string(znany->second) &&
                        cialo.value("/contextIdentifier/value"_json_pointer, std::string()) == s.nip;
    // Erased after the comparison, which still reads the timestamp from it. From here on the
    // challenge is spent, whether the token was right or not.
    s.wyzwania.erase(znany);
    // A wrong token is not an error of this request: the answer is 202 either way, and the client
    // learns of the failure, code 450, when it asks for the status.
    return s.operacja(
        zgodny ? Stan::Operacja{200, "Uwierzytelnianie zakończone sukcesem", "Token"}
               : Stan::Operacja{450, "Uwierzytelnianie zakończone niepowodzeniem z powodu błędnego tokenu",
                                "Token"});
  }
  if (r.method == "POST" && sciezka == "/auth/xades-signature") {
    XmlDocument zadanie;
    if (!zadanie.load(r.body) || !zadanie.selectSingleNode("/AuthTokenRequest"))
      return blad(400, 21401, "Nieprawidłowy dokument AuthTokenRequest");
    const auto znany = s.wyzwania.find(zadanie.selectValue("/AuthTokenRequest/Challenge"));
    if (znany == s.wyzwania.end()) return blad(400, 21401, "Nieznane wyzwanie");
    // A challenge serves one signed request, even when its signature then proves wrong.
    s.wyzwania.erase(znany);
    ++s.podpisy;
    // The signature is checked over the body exactly as received, and its certificate against the
    // test CA, so a certificate from another issuer ends in status 460.
    const auto weryfikacja = xades::Verify(r.body, KsefStandInCA::glowne().certyfikatPem());
    const std::string kontekst = zadanie.selectValue("/AuthTokenRequest/ContextIdentifier/Nip");
    const std::string metoda = "QualifiedSignature";
    if (!weryfikacja.valid) {
      return s.operacja(
          {460, "Uwierzytelnianie zakończone niepowodzeniem z powodu błędu certyfikatu: " + weryfikacja.error,
           metoda});
    }
    if (kontekst != s.nip || nipPodpisujacego(weryfikacja.signerCertificateDer) != s.nip)
      return s.operacja(
          {415, "Uwierzytelnianie zakończone niepowodzeniem: brak przypisanych uprawnień", metoda});
    return s.operacja({200, "Uwierzytelnianie zakończone sukcesem", metoda});
  }
  if (r.method == "GET" && c.size() == 2 && c[0] == "auth") {
    // Found by the token alone; the reference number in the path is not compared.
    const auto operacja = s.operacje.find(bearer(r));
    if (operacja == s.operacje.end()) return nieautoryzowany();
    return jsonAnswer(200,
                      {{"startDate", "2025-09-01T10:00:00Z"},
                       {"authenticationMethod", operacja->second.metoda},
                       {"status", {{"code", operacja->second.kod}, {"description", operacja->second.opis}}}});
  }
  if (r.method == "POST" && sciezka == "/auth/token/redeem") {
    const auto operacja = s.operacje.find(bearer(r));
    if (operacja == s.operacje.end() || operacja->second.kod != 200) return nieautoryzowany();
    // An authentication can be redeemed once: a second try with the same token finds nothing and
    // gets 401.
    s.operacje.erase(operacja);
    ++s.uwierzytelnienia;
    s.dostep = "access-" + hex(static_cast<size_t>(++s.licznik), 8);
    s.odnowienie = "refresh-" + hex(static_cast<size_t>(++s.licznik), 8);
    return jsonAnswer(200,
                      {{"accessToken", {{"token", s.dostep}, {"validUntil", "2030-01-01T00:00:00Z"}}},
                       {"refreshToken", {{"token", s.odnowienie}, {"validUntil", "2030-01-01T00:00:00Z"}}}});
  }
  if (r.method == "POST" && sciezka == "/auth/token/refresh") {
    // The emptiness check matters: after signing out, a request without a token would otherwise
    // equal the empty stored one. The refresh token stays the same after use, and only the access
    // token changes.
    if (s.odnowienie.empty() || bearer(r) != s.odnowienie) return nieautoryzowany();
    ++s.odswiezenia;
    s.dostep = "access-" + hex(static_cast<size_t>(++s.licznik), 8);
    return jsonAnswer(200, {{"accessToken", {{"token", s.dostep}, {"validUntil", "2030-01-01T00:00:00Z"}}}});
  }

  // Everything below needs the access token.
  if (s.dostep.empty() || bearer(r) != s.dostep) return nieautoryzowany();

  if (r.method == "DELETE" && sciezka == "/auth/sessions/current") {
    // Clearing both ends refreshing too, so the client has to begin again with a challenge.
    s.dostep.clear();
    s.odnowienie.clear();
    LocalHttpServer::Response pusta;
    pusta.status = 204;
    return pusta;
  }
  if (r.method == "POST" && sciezka == "/sessions/online") {
    Stan::Sesja sesja;
    if (auto odmowa = s.otwierana(cialo, sesja)) return *odmowa;
    const std::string numer = s.nowy("SO");
    s.sesje[numer] = std::move(sesja);
    return jsonAnswer(201, {{"referenceNumber", numer}, {"validUntil", "2030-01-01T00:00:00Z"}});
  }
  if (r.method == "POST" && c.size() == 4 && c[0] == "sessions" && c[1] == "online" && c[3] == "invoices") {
    const auto sesja = s.sesje.find(c[2]);
    if (sesja == s.sesje.end() || sesja->second.zamknieta) return blad(400, 21170, "Sesja nie jest otwarta");
    const auto szyfrogram = crypto::FromBase64(cialo.value("encryptedInvoiceContent", ""));
    if (!szyfrogram) return blad(400, 21405, "Treść faktury nie jest w Base64");
    // The ciphertext is checked before it is deciphered, and the plain XML after, so the refusal
    // tells damage on the way from a wrong key or a wrong hash of the invoice.
    if (crypto::Base64(crypto::Sha256(*szyfrogram)) != cialo.value("encryptedInvoiceHash", "") ||
        szyfrogram->size() != cialo.value("encryptedInvoiceSize", 0UL)) {
      return blad(400, 21405, "Skrót lub rozmiar zaszyfrowanej faktury się nie zgadza");
    }
    const auto xml = crypto::AesCbcDecrypt(sesja->second.klucz, sesja->second.iv, *szyfrogram);
    if (!xml) return blad(400, 21405, "Nie można odszyfrować faktury");
    const std::string skrot = crypto::Base64(crypto::Sha256(*xml));
    if (skrot != cialo.value("invoiceHash", "") || xml->size() != cialo.value("invoiceSize", 0UL)) {
      return blad(400, 21405, "Skrót lub rozmiar faktury się nie zgadza");
    }
    if (const std::string b = Stan::bladFaktury(*xml); !b.empty()) return blad(400, 21405, b);
    // The invoice is accepted at once, but the client gets only its reference; the KSeF number
    // comes from the session's list or the invoice's status.
    return jsonAnswer(202, {{"referenceNumber", s.faktury[s.dodajFakture(c[2], *xml)].numer}});
  }
  if (r.method == "POST" && sciezka == "/sessions/batch") {
    Stan::Sesja sesja;
    if (auto odmowa = s.otwierana(cialo, sesja)) return *odmowa;
    const json paczka = cialo.value("batchFile", json::object());
    if (!paczka.contains("fileParts") || !paczka["fileParts"].is_array() || paczka["fileParts"].empty())
      return blad(400, 21405, "Brak części paczki");
    const std::string numer = s.nowy("SB");
    sesja.wsadowa = true;
    // Kept whole, because closing the batch needs the declared parts, hash and size to check what
    // was uploaded.
    sesja.paczka = paczka;
    s.sesje[numer] = std::move(sesja);
    json wysylki = json::array();
    // One address for each declared part, carrying the session and the ordinal number that the
    // upload route takes apart again.
    for (const json& czesc : paczka["fileParts"]) {
      const long porzadkowy = czesc.value("ordinalNumber", 0L);
      wysylki.push_back({{"ordinalNumber", porzadkowy},
                         {"method", "PUT"},
                         {"url", server_.url("/upload/" + numer + "/" + std::to_string(porzadkowy))},
                         {"headers", {{"x-ms-blob-type", "BlockBlob"}}}});
    }
    return jsonAnswer(201, {{"referenceNumber", numer}, {"partUploadRequests", wysylki}});
  }
  if (r.method == "POST" && c.size() == 4 && c[0] == "sessions" && c[1] == "batch" && c[3] == "close") {
    const auto sesja = s.sesje.find(c[2]);
    if (sesja == s.sesje.end() || !sesja->second.wsadowa) return blad(400, 21170, "Nieznana sesja");
    sesja->second.zamknieta = true;
    // Processed within the request, so the next status query already has the outcome. The answer
    // is 204 even for a batch that failed; the status tells why.
    s.przetworz(c[2]);
    LocalHttpServer::Response pusta;
    pusta.status = 204;
    return pusta;
  }
  if (r.method == "POST" && c.size() == 4 && c[0] == "sessions" && c[1] == "online" && c[3] == "close") {
    const auto sesja = s.sesje.find(c[2]);
    if (sesja == s.sesje.end()) return blad(400, 21170, "Nieznana sesja");
    sesja->second.zamknieta = true;
    LocalHttpServer::Response pusta;
    pusta.status = 204;
    return pusta;
  }
  if (r.method == "GET" && c.size() >= 2 && c[0] == "sessions") {
    const auto sesja = s.sesje.find(c[1]);
    if (sesja == s.sesje.end()) return blad(400, 21170, "Nieznana sesja");
    const auto& faktury = sesja->second.faktury;
    if (c.size() == 2) {
      const bool zamknieta = sesja->second.zamknieta;
      const bool wsadowa = sesja->second.wsadowa;
      // A batch reports what its processing found, while an interactive session has just two
      // states: 100 while open and 200 once closed.
      const int kod = wsadowa ? sesja->second.status : zamknieta ? 200 : 100;
      const std::string opis = wsadowa     ? sesja->second.opis
                               : zamknieta ? "Sesja interaktywna przetworzona pomyślnie"
                                           : "Sesja interaktywna otwarta";
      return jsonAnswer(200, {{"status", {{"code", kod}, {"description", opis}}},
                              {"dateCreated", "2025-09-01T10:00:00Z"},
                              {"dateUpdated", "2025-09-01T10:00:00Z"},
                              {"invoiceCount", faktury.size()},
                              {"successfulInvoiceCount", faktury.size()},
                              {"failedInvoiceCount", 0}});
    }
    if (c.size() == 3 && c[2] == "invoices") {
      // The continuation token is the index of the first invoice not yet given. With 250 invoices
      // and pages of 100, the answers carry "100", then "200", then none.
      size_t od = 0;
      const auto kontynuacja = r.headers.find("x-continuation-token");
      if (kontynuacja != r.headers.end() && !kontynuacja->second.empty())
        od = std::stoul(kontynuacja->second);
      size_t strona = s.strona;
      if (const size_t p = zapytanie.find("pageSize="); p != std::string::npos) {
        // The 9 skips "pageSize=", and the number ends at the first character that is no digit, so
        // further parameters may follow.
        strona = std::min(strona, static_cast<size_t>(std::stoul(zapytanie.substr(p + 9))));
      }
      json lista = json::array();
      for (size_t i = od; i < faktury.size() && i < od + strona; ++i) {
        lista.push_back(s.fakturaJson(s.faktury[faktury[i]], i + 1));
      }
      json odpowiedz = {{"invoices", lista}};
      if (od + strona < faktury.size()) odpowiedz["continuationToken"] = std::to_string(od + strona);
      return jsonAnswer(200, odpowiedz);
    }
    if ((c.size() == 4 || (c.size() == 5 && c[4] == "upo")) && c[2] == "invoices") {
      for (size_t i = 0; i < faktury.size(); ++i) {
        const Faktura& f = s.faktury[faktury[i]];
        if (f.numer != c[3]) continue;
        // The position in the session gives the same ordinal as the session's list does.
        if (c.size() == 4) return jsonAnswer(200, s.fakturaJson(f, i + 1));
        LocalHttpServer::Response upo;
        upo.contentType = "application/xml";
        upo.body =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<Potwierdzenie xmlns=\"http://upo.schematy.mf.gov.pl/KSeF/v4-3\">\n"
            "\t<NazwaPodmiotuPrzyjmujacego>Ministerstwo Finansów</NazwaPodmiotuPrzyjmujacego>\n"
            "\t<NumerReferencyjnySesji>" +
            f.sesja +
            "</NumerReferencyjnySesji>\n"
            "\t<Uwierzytelnienie>\n\t\t<IdKontekstu>\n\t\t\t<Nip>" +
            s.nip +
            "</Nip>\n\t\t</IdKontekstu>\n"
            "\t\t<SkrotDokumentuUwierzytelniajacego>" +
            f.skrot +
            "</SkrotDokumentuUwierzytelniajacego>\n"
            "\t</Uwierzytelnienie>\n"
            "\t<NazwaStrukturyLogicznej>Schemat_FA(3)_v1-0E.xsd</NazwaStrukturyLogicznej>\n"
            "\t<KodFormularza>FA (3)</KodFormularza>\n"
            "\t<Dokument>\n\t\t<NipSprzedawcy>" +
            s.nip +
            "</NipSprzedawcy>\n"
            "\t\t<NumerKSeFDokumentu>" +
            f.numerKsef +
            "</NumerKSeFDokumentu>\n"
            "\t\t<NumerFaktury>FA/" +
            std::to_string(i + 1) +
            "</NumerFaktury>\n"
            "\t\t<DataWystawieniaFaktury>2025-09-01</DataWystawieniaFaktury>\n"
            "\t\t<DataPrzeslaniaDokumentu>2025-09-01T10:00:00.000+02:00</DataPrzeslaniaDokumentu>\n"
            "\t\t<DataNadaniaNumeruKSeF>2025-09-01T10:00:01.000+02:00</DataNadaniaNumeruKSeF>\n"
            "\t\t<SkrotDokumentu>" +
            f.skrot +
            "</SkrotDokumentu>\n"
            "\t\t<TrybWysylki>Online</TrybWysylki>\n\t</Dokument>\n</Potwierdzenie>\n";
        // Computed last, over the finished body, so that a client can check the receipt it
        // downloaded.
        upo.headers.emplace_back("x-ms-meta-hash", crypto::Base64(crypto::Sha256(upo.body)));
        return upo;
      }
      return blad(400, 21178, "Nieznana faktura w sesji");
    }
  }
  if (r.method == "POST" && sciezka == "/invoices/exports") {
    // This key belongs to the one export and enciphers its parts; it has nothing to do with the
    // keys of sessions.
    const auto klucz = s.kluczAes(cialo);
    if (!klucz) return blad(400, 21406, "Nieprawidłowy klucz szyfrowania paczki");
    const json filtry = cialo.value("filters", json::object());
    if (auto odmowa = bladZakresu(filtry)) return *odmowa;
    const auto wybrane = s.wybierz(filtry);
    // With a limit of 2 and three matches, the first two by date are packed, the package is marked
    // as truncated and its last date is the second invoice's, from which the client can ask for
    // the rest.
    const bool obcieta = wybrane.size() > s.limitPaczki;
    std::vector<std::pair<std::string, std::string>> pliki;
    json metadane = json::array();
    for (size_t i = 0; i < wybrane.size() && i < s.limitPaczki; ++i) {
      pliki.emplace_back(wybrane[i]->numerKsef + ".xml", wybrane[i]->tresc);
      metadane.push_back(Stan::metadane(*wybrane[i]));
    }
    // The metadata lists just the invoices packed, in the same order as their files.
    pliki.emplace_back("_metadata.json", json{{"invoices", metadane}}.dump());
    for (const auto& dodatek : s.dodatkiPaczki) pliki.push_back(dodatek);
    const std::string paczka = Stan::zip(pliki);
    const std::string numer = s.nowy("EX");
    Stan::Eksport eksport;
    json czesciPaczki = json::array();
    // The plain ZIP is cut first and each piece enciphered by itself, so a client must decipher
    // the parts one by one and then join them. At 1 MiB a part, a ZIP of 2.5 MiB makes three, the
    // last of half a MiB.
    for (size_t od = 0; od < paczka.size(); od += s.czescEksportu) {
      const std::string jawna = paczka.substr(od, s.czescEksportu);
      eksport.czesci.push_back(crypto::AesCbcEncrypt(klucz->first, klucz->second, jawna));
      // Refers to the element just added and is used only in this turn, as the next addition may
      // move it.
      const std::string& szyfrogram = eksport.czesci.back();
      const size_t porzadkowy = eksport.czesci.size();
      czesciPaczki.push_back({{"ordinalNumber", porzadkowy},
                              {"partName", numer + "-" + std::to_string(porzadkowy) + ".zip.aes"},
                              {"method", "GET"},
                              {"url", server_.url("/download/" + numer + "/" + std::to_string(porzadkowy))},
                              {"partSize", jawna.size()},
                              {"partHash", crypto::Base64(crypto::Sha256(jawna))},
                              {"encryptedPartSize", szyfrogram.size()},
                              {"encryptedPartHash", crypto::Base64(crypto::Sha256(szyfrogram))},
                              {"expirationDate", "2030-01-01T00:00:00Z"}});
    }
    eksport.paczka = {{"invoiceCount", metadane.size()},
                      {"size", paczka.size()},
                      {"parts", czesciPaczki},
                      {"isTruncated", obcieta}};
    // The invoices are in order of time, so the last one has the latest date. A package without
    // invoices carries no such field.
    if (!metadane.empty()) eksport.paczka["lastInvoicingDate"] = metadane.back()["invoicingDate"];
    s.eksporty[numer] = std::move(eksport);
    return jsonAnswer(201, {{"referenceNumber", numer}});
  }
  if (r.method == "GET" && c.size() == 3 && c[0] == "invoices" && c[1] == "exports") {
    const auto eksport = s.eksporty.find(c[2]);
    if (eksport == s.eksporty.end()) return blad(400, 21190, "Nieznany eksport");
    // The package is complete already; the first question is still answered as in progress, which
    // makes the client ask again.
    if (eksport->second.pytania++ == 0)
      return jsonAnswer(200, {{"status", {{"code", 100}, {"description", "Eksport faktur w toku"}}}});
    return jsonAnswer(200,
                      {{"status", {{"code", 200}, {"description", "Eksport faktur zakończony sukcesem"}}},
                       {"completedDate", "2025-09-01T10:00:00Z"},
                       {"package", eksport->second.paczka}});
  }
  if (r.method == "POST" && sciezka == "/invoices/query/metadata") {
    if (auto odmowa = bladZakresu(cialo)) return *odmowa;
    // Counted after the range check, so refused queries do not show in the number.
    ++s.zapytaniaMetadanych;
    // The offset counts pages, not invoices: offset 2 with pages of 100 gives the invoices at 200
    // to 299, and more remain if there are over 300.
    size_t offset = 0, strona = s.strona;
    if (const size_t p = zapytanie.find("pageOffset="); p != std::string::npos)
      offset = std::stoul(zapytanie.substr(p + 11));
    if (const size_t p = zapytanie.find("pageSize="); p != std::string::npos)
      strona = std::min(strona, static_cast<size_t>(std::stoul(zapytanie.substr(p + 9))));
    const auto wybrane = s.wybierz(cialo);
    json lista = json::array();
    for (size_t i = offset * strona; i < wybrane.size() && i < (offset + 1) * strona; ++i)
      lista.push_back(Stan::metadane(*wybrane[i]));
    return jsonAnswer(
        200,
        {{"invoices", lista}, {"hasMore", (offset + 1) * strona < wybrane.size()}, {"isTruncated", false}});
  }
  if (r.method == "GET" && c.size() == 3 && c[0] == "invoices" && c[1] == "ksef") {
    for (const Faktura& f : s.faktury) {
      if (f.numerKsef != c[2]) continue;
      LocalHttpServer::Response faktura;
      faktura.contentType = "application/xml";
      faktura.body = f.tresc;
      // The hash stored when the invoice was taken, so a client can compare it with the one it
      // computes from the body.
      faktura.headers.emplace_back("x-ms-meta-hash", f.skrot);
      return faktura;
    }
    return blad(400, 21164, "Faktura o podanym numerze nie istnieje");
  }
  // Reached only with a valid access token, since a request without one has been answered with 401
  // before.
  return blad(404, 404, "Nieznany adres " + r.method + " " + sciezka);
}

}  // namespace platform
