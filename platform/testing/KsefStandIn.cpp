// The stand-in's routes. Everything it keeps is guarded by one mutex: the server answers each
// connection on a thread of its own.
#include "platform/testing/KsefStandIn.h"

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/services/Crypto.h"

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

std::string hex(size_t n, size_t width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*zX", static_cast<int>(width), n);
  return text;
}

std::string bearer(const LocalHttpServer::Request& r) {
  const auto it = r.headers.find("authorization");
  if (it == r.headers.end() || !it->second.starts_with("Bearer ")) return {};
  return it->second.substr(7);
}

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

const crypto::KeyAndCertificate& klucz(int ktory) {
  static const crypto::KeyAndCertificate klucze[] = {crypto::NewSelfSignedKey("KSeF token stand-in"),
                                                     crypto::NewSelfSignedKey("KSeF session stand-in")};
  return klucze[ktory];
}

}  // namespace

struct KsefStandIn::Stan {
  std::mutex mutex;
  std::string nip;
  std::string token;
  // Made once per process: a key of 2048 bits takes a good part of a second.
  const crypto::KeyAndCertificate& kluczTokenow = klucz(0);
  const crypto::KeyAndCertificate& kluczSesji = klucz(1);
  std::deque<std::pair<std::string, LocalHttpServer::Response>> wymuszone;
  std::vector<std::string> zawieszone;
  int wstrzymane = 0;
  size_t strona = 100;
  int licznik = 0;
  int uwierzytelnienia = 0;
  int pobraniaKluczy = 0;
  int odswiezenia = 0;
  std::map<std::string, long> wyzwania;  // challenge -> timestampMs
  std::map<std::string, int> operacje;   // authentication token -> status code
  std::string dostep, odnowienie;
  struct Sesja {
    std::string klucz, iv;
    bool zamknieta = false;
    std::vector<size_t> faktury;  // indexes into faktury
  };
  std::map<std::string, Sesja> sesje;
  std::vector<Faktura> faktury;

  std::string nowy(const char* rodzaj) {
    return "20250901-" + std::string(rodzaj) + "-" + hex(++licznik, 10) + "-00";
  }

  std::string numerKsef() {
    const std::string dane = nip + "-20250901-" + hex(static_cast<size_t>(++licznik), 12);
    char suma[3];
    std::snprintf(suma, sizeof suma, "%02X", crypto::Crc8(dane));
    return dane + "-" + suma;
  }

  json fakturaJson(const Faktura& f, size_t porzadkowy) const {
    return {{"ordinalNumber", porzadkowy},
            {"referenceNumber", f.numer},
            {"invoiceNumber", "FA/" + std::to_string(porzadkowy)},
            {"ksefNumber", f.numerKsef},
            {"invoiceHash", f.skrot},
            {"invoicingDate", "2025-09-01T10:00:00+02:00"},
            {"status", {{"code", 200}, {"description", "Sukces"}}}};
  }
};

KsefStandIn::KsefStandIn(std::string nip, std::string token)
    : stan_(std::make_shared<Stan>()),
      server_([this](const LocalHttpServer::Request& r) { return obsluz(r); }) {
  stan_->nip = std::move(nip);
  stan_->token = std::move(token);
}

void KsefStandIn::wymus(std::string prefiks, LocalHttpServer::Response odpowiedz) {
  std::lock_guard lock(stan_->mutex);
  stan_->wymuszone.emplace_back(std::move(prefiks), std::move(odpowiedz));
}

void KsefStandIn::zawies(std::string fragment) {
  std::lock_guard lock(stan_->mutex);
  stan_->zawieszone.push_back(std::move(fragment));
}

int KsefStandIn::zawieszone() const {
  std::lock_guard lock(stan_->mutex);
  return stan_->wstrzymane;
}

void KsefStandIn::wygasDostep() {
  std::lock_guard lock(stan_->mutex);
  stan_->dostep = "wygasly";
}

void KsefStandIn::ustawStrone(size_t faktur) {
  std::lock_guard lock(stan_->mutex);
  stan_->strona = faktur;
}

std::vector<KsefStandIn::Faktura> KsefStandIn::faktury() const {
  std::lock_guard lock(stan_->mutex);
  return stan_->faktury;
}

int KsefStandIn::uwierzytelnienia() const {
  std::lock_guard lock(stan_->mutex);
  return stan_->uwierzytelnienia;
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
  LocalHttpServer::Response wynik = odpowiedz(r);
  std::lock_guard lock(stan_->mutex);
  auto& zawieszone = stan_->zawieszone;
  const std::string sciezka = r.target.substr(0, r.target.find('?'));
  for (auto it = zawieszone.begin(); it != zawieszone.end(); ++it) {
    if (sciezka.find(*it) != std::string::npos) {
      zawieszone.erase(it);
      ++stan_->wstrzymane;
      wynik.hang = true;
      break;
    }
  }
  return wynik;
}

LocalHttpServer::Response KsefStandIn::odpowiedz(const LocalHttpServer::Request& r) {
  Stan& s = *stan_;
  std::lock_guard lock(s.mutex);
  std::string sciezka = r.target;
  std::string zapytanie;
  if (const size_t q = sciezka.find('?'); q != std::string::npos) {
    zapytanie = sciezka.substr(q + 1);
    sciezka.resize(q);
  }
  if (!sciezka.starts_with("/v2/")) return blad(404, 404, "Nieznany adres");
  sciezka.erase(0, 3);
  for (auto it = s.wymuszone.begin(); it != s.wymuszone.end(); ++it) {
    if (sciezka.starts_with(it->first)) {
      auto odpowiedz = it->second;
      s.wymuszone.erase(it);
      return odpowiedz;
    }
  }
  const auto c = czesci(sciezka);
  const json cialo = r.body.empty() ? json::object() : json::parse(r.body, nullptr, false);
  if (cialo.is_discarded()) return blad(400, 21405, "Nieprawidłowy JSON");

  if (r.method == "GET" && sciezka == "/security/public-key-certificates") {
    ++s.pobraniaKluczy;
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
    const bool zgodny = *jawny == s.token + "|" + std::to_string(znany->second) &&
                        cialo.value("/contextIdentifier/value"_json_pointer, std::string()) == s.nip;
    s.wyzwania.erase(znany);
    const std::string autoryzujacy = "auth-" + hex(static_cast<size_t>(++s.licznik), 8);
    s.operacje[autoryzujacy] = zgodny ? 200 : 450;
    return jsonAnswer(
        202, {{"referenceNumber", s.nowy("AU")},
              {"authenticationToken", {{"token", autoryzujacy}, {"validUntil", "2030-01-01T00:00:00Z"}}}});
  }
  if (r.method == "GET" && c.size() == 2 && c[0] == "auth") {
    const auto operacja = s.operacje.find(bearer(r));
    if (operacja == s.operacje.end()) return nieautoryzowany();
    const int kod = operacja->second;
    return jsonAnswer(200,
                      {{"startDate", "2025-09-01T10:00:00Z"},
                       {"authenticationMethod", "Token"},
                       {"status",
                        {{"code", kod},
                         {"description", kod == 200 ? "Uwierzytelnianie zakończone sukcesem"
                                                    : "Uwierzytelnianie zakończone niepowodzeniem z powodu "
                                                      "błędnego tokenu"}}}});
  }
  if (r.method == "POST" && sciezka == "/auth/token/redeem") {
    const auto operacja = s.operacje.find(bearer(r));
    if (operacja == s.operacje.end() || operacja->second != 200) return nieautoryzowany();
    s.operacje.erase(operacja);
    ++s.uwierzytelnienia;
    s.dostep = "access-" + hex(static_cast<size_t>(++s.licznik), 8);
    s.odnowienie = "refresh-" + hex(static_cast<size_t>(++s.licznik), 8);
    return jsonAnswer(200,
                      {{"accessToken", {{"token", s.dostep}, {"validUntil", "2030-01-01T00:00:00Z"}}},
                       {"refreshToken", {{"token", s.odnowienie}, {"validUntil", "2030-01-01T00:00:00Z"}}}});
  }
  if (r.method == "POST" && sciezka == "/auth/token/refresh") {
    if (s.odnowienie.empty() || bearer(r) != s.odnowienie) return nieautoryzowany();
    ++s.odswiezenia;
    s.dostep = "access-" + hex(static_cast<size_t>(++s.licznik), 8);
    return jsonAnswer(200, {{"accessToken", {{"token", s.dostep}, {"validUntil", "2030-01-01T00:00:00Z"}}}});
  }

  // Everything below needs the access token.
  if (s.dostep.empty() || bearer(r) != s.dostep) return nieautoryzowany();

  if (r.method == "DELETE" && sciezka == "/auth/sessions/current") {
    s.dostep.clear();
    s.odnowienie.clear();
    LocalHttpServer::Response pusta;
    pusta.status = 204;
    return pusta;
  }
  if (r.method == "POST" && sciezka == "/sessions/online") {
    if (cialo.value("/formCode/value"_json_pointer, std::string()) != "FA" ||
        cialo.value("/formCode/systemCode"_json_pointer, std::string()) != "FA (3)") {
      return blad(400, 21405, "Nieobsługiwany kod formularza");
    }
    const auto zaszyfrowany =
        crypto::FromBase64(cialo.value("/encryption/encryptedSymmetricKey"_json_pointer, std::string()));
    const auto klucz =
        zaszyfrowany ? crypto::RsaOaepDecrypt(s.kluczSesji.privateKeyPem, *zaszyfrowany) : std::nullopt;
    const auto iv =
        crypto::FromBase64(cialo.value("/encryption/initializationVector"_json_pointer, std::string()));
    if (!klucz || klucz->size() != 32 || !iv || iv->size() != 16)
      return blad(400, 21406, "Nieprawidłowy klucz sesji");
    const std::string numer = s.nowy("SO");
    s.sesje[numer] = Stan::Sesja{*klucz, *iv, false, {}};
    return jsonAnswer(201, {{"referenceNumber", numer}, {"validUntil", "2030-01-01T00:00:00Z"}});
  }
  if (r.method == "POST" && c.size() == 4 && c[0] == "sessions" && c[1] == "online" && c[3] == "invoices") {
    const auto sesja = s.sesje.find(c[2]);
    if (sesja == s.sesje.end() || sesja->second.zamknieta) return blad(400, 21170, "Sesja nie jest otwarta");
    const auto szyfrogram = crypto::FromBase64(cialo.value("encryptedInvoiceContent", ""));
    if (!szyfrogram) return blad(400, 21405, "Treść faktury nie jest w Base64");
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
    if (xml->find("<Faktura") == std::string::npos ||
        xml->find("kodSystemowy=\"FA (3)\"") == std::string::npos) {
      return blad(400, 21405, "To nie jest faktura FA(3)");
    }
    const std::string numer = s.nowy("EE");
    s.faktury.push_back({c[2], numer, s.numerKsef(), *xml, skrot});
    sesja->second.faktury.push_back(s.faktury.size() - 1);
    return jsonAnswer(202, {{"referenceNumber", numer}});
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
      return jsonAnswer(200, {{"status",
                               {{"code", zamknieta ? 200 : 100},
                                {"description", zamknieta ? "Sesja interaktywna przetworzona pomyślnie"
                                                          : "Sesja interaktywna otwarta"}}},
                              {"dateCreated", "2025-09-01T10:00:00Z"},
                              {"dateUpdated", "2025-09-01T10:00:00Z"},
                              {"invoiceCount", faktury.size()},
                              {"successfulInvoiceCount", faktury.size()},
                              {"failedInvoiceCount", 0}});
    }
    if (c.size() == 3 && c[2] == "invoices") {
      size_t od = 0;
      const auto kontynuacja = r.headers.find("x-continuation-token");
      if (kontynuacja != r.headers.end() && !kontynuacja->second.empty())
        od = std::stoul(kontynuacja->second);
      size_t strona = s.strona;
      if (const size_t p = zapytanie.find("pageSize="); p != std::string::npos) {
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
        upo.headers.emplace_back("x-ms-meta-hash", crypto::Base64(crypto::Sha256(upo.body)));
        return upo;
      }
      return blad(400, 21178, "Nieznana faktura w sesji");
    }
  }
  if (r.method == "GET" && c.size() == 3 && c[0] == "invoices" && c[1] == "ksef") {
    for (const Faktura& f : s.faktury) {
      if (f.numerKsef != c[2]) continue;
      LocalHttpServer::Response faktura;
      faktura.contentType = "application/xml";
      faktura.body = f.tresc;
      faktura.headers.emplace_back("x-ms-meta-hash", f.skrot);
      return faktura;
    }
    return blad(400, 21164, "Faktura o podanym numerze nie istnieje");
  }
  return blad(404, 404, "Nieznany adres " + r.method + " " + sciezka);
}

}  // namespace platform
