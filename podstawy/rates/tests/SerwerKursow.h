// The rate services of a test on 127.0.0.1: the central bank's interface and table files and the ECB's
// data service, answering the recorded answers of testdata/ in the published formats.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Text.h"
#include "platform/services/IniFile.h"
#include "platform/testing/LocalHttpServer.h"
#include "podstawy/rates/UstawieniaKursow.h"

namespace podstawy::testy {

// Answers by path: /api/exchangerates/rates/<t>/<c>/<day> from nbp/api/<t>_<c>_<day>.json or .xml,
// /dane/kursy/xml/<file> (also under /strona) from nbp/xml/, /service/data/EXR/D.<C>.EUR.SP00.A from
// ebc/<c>_<yyyy-mm>.xml cut to the period asked. Anything missing: 404 "Brak danych", as the services
// answer. The currency "gbp" never answers; "chf" fails with 500.
class SerwerKursow {
 public:
  SerwerKursow() : serwer_([this](const platform::LocalHttpServer::Request& r) { return odpowiedz(r); }) {}

  std::string api() const { return serwer_.url(); }
  std::string pliki() const { return "http://localhost:" + std::to_string(serwer_.port()); }
  std::string strona() const { return serwer_.url("/strona"); }
  std::string ebc() const { return serwer_.url("/service/"); }
  std::vector<std::string> zapytania() const {
    std::vector<std::string> cele;
    for (const auto& r : serwer_.requests()) cele.push_back(r.target);
    return cele;
  }

  // The program's settings pointing the sources at this server; zrodlo chooses the central-bank mode.
  void ustawienia(const std::string& zrodlo, const std::string& aktualizacja = "") const {
    platform::IniFile ini(UstawieniaKursow::sciezka());
    ini.load();
    ini.set("Aktualizacja", "AdresNBPApi", api());
    ini.set("Aktualizacja", "AdresNBPPliki", pliki());
    ini.set("Aktualizacja", "AdresNBPStrona", strona());
    ini.set("Aktualizacja", "AdresEBC", ebc());
    ini.set("Aktualizacja", "KursyZrodlo", zrodlo);
    ini.set("Aktualizacja", "Kursy", aktualizacja);
    ini.save();
  }

 private:
  static std::optional<std::string> plik(const std::string& nazwa) {
    std::ifstream in(std::string(KSIEGI_TESTDATA) + "/" + nazwa, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream tekst;
    tekst << in.rdbuf();
    return tekst.str();
  }

  static platform::LocalHttpServer::Response brak() {
    return {404, "404 NotFound - Not Found - Brak danych", "text/plain; charset=utf-8", false};
  }

  // The ECB answers only the observations of the period asked.
  static std::string okres(const std::string& tekst, const std::string& koniec) {
    std::string wynik;
    size_t pos = 0;
    while (true) {
      size_t start = tekst.find("<generic:Obs>", pos);
      if (start == std::string::npos) break;
      size_t end = tekst.find("</generic:Obs>", start) + std::string("</generic:Obs>").size();
      wynik += tekst.substr(pos, start - pos);
      size_t d = tekst.find("ObsDimension value=\"", start) + 20;
      if (tekst.substr(d, 10) <= koniec) wynik += tekst.substr(start, end - start);
      pos = end;
    }
    return wynik + tekst.substr(pos);
  }

  platform::LocalHttpServer::Response odpowiedz(const platform::LocalHttpServer::Request& r) {
    std::string cel = r.target;
    if (platform::StartsWith(cel, "/strona")) cel = cel.substr(7);
    if (platform::StartsWith(cel, "/api/exchangerates/rates/")) {
      auto czesci = platform::Split(cel.substr(25), "/");
      if (czesci.size() != 3) return brak();
      if (czesci[1] == "gbp") return {200, "", "text/plain", true};
      if (czesci[1] == "chf") return {500, "Internal Server Error", "text/plain", false};
      const std::string nazwa = "nbp/api/" + czesci[0] + "_" + czesci[1] + "_" + czesci[2];
      if (auto json = plik(nazwa + ".json")) return {200, *json, "application/json; charset=utf-8", false};
      if (auto xml = plik(nazwa + ".xml")) return {200, *xml, "application/xml; charset=utf-8", false};
      return brak();
    }
    if (platform::StartsWith(cel, "/dane/kursy/xml/")) {
      if (auto tekst = plik("nbp/xml/" + cel.substr(16))) return {200, *tekst, "text/xml", false};
      return brak();
    }
    if (platform::StartsWith(cel, "/service/data/EXR/D.")) {
      const std::string waluta = platform::Lower(cel.substr(20, 3));
      size_t od = cel.find("startPeriod="), doDnia = cel.find("&endPeriod=");
      if (od == std::string::npos || doDnia == std::string::npos) return {400, "", "text/plain", false};
      const std::string miesiac = cel.substr(od + 12, 7);
      if (auto tekst = plik("ebc/" + waluta + "_" + miesiac + ".xml"))
        return {200, okres(*tekst, cel.substr(doDnia + 11, 10)), "application/xml", false};
      return {404, "No results found.", "text/plain", false};
    }
    return brak();
  }

  platform::LocalHttpServer serwer_;
};

}  // namespace podstawy::testy
