// The list of VAT taxpayers asked by tax number for today.
#include "ksiegi/import/RejestrWykazPodatnikow.h"

#include <cctype>

#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/services/HttpClient.h"
#include "platform/services/JsonDocument.h"

namespace ksiegi {

// Looks a taxpayer up by number in the public VAT list and turns the JSON answer into a name and a
// divided address. pobierz checks the number, asks for today's state and passes the address text
// to rozbijAdres, which fills three fields of the same data object. Until a subject is found, each
// failed check returns that object empty.
void RejestrWykazPodatnikow::rozbijAdres(const std::string& adres, DaneRejestru& dane) {
  const std::string tekst = platform::AllTrim(adres);
  // The last comma divides, so "UL. POLNA 1, LOK. 2, 00-950 WARSZAWA" keeps "UL. POLNA 1, LOK. 2"
  // as the street. Without a comma the whole text is the town part.
  const size_t przecinek = tekst.rfind(',');
  const std::string ulica = przecinek == std::string::npos ? std::string() : tekst.substr(0, przecinek);
  const std::string reszta =
      platform::AllTrim(przecinek == std::string::npos ? tekst : tekst.substr(przecinek + 1));
  // The postcode leads the town part: two digits, a dash, three digits.
  const bool kod = reszta.size() >= 6 && std::isdigit(static_cast<unsigned char>(reszta[0])) &&
                   std::isdigit(static_cast<unsigned char>(reszta[1])) && reszta[2] == '-' &&
                   std::isdigit(static_cast<unsigned char>(reszta[3])) &&
                   std::isdigit(static_cast<unsigned char>(reszta[4])) &&
                   std::isdigit(static_cast<unsigned char>(reszta[5]));
  dane.Adres = platform::AllTrim(ulica);
  dane.KodPocztowy = kod ? reszta.substr(0, 6) : std::string();
  dane.Miejscowosc = platform::AllTrim(kod ? reszta.substr(6) : reszta);
}

DaneRejestru RejestrWykazPodatnikow::pobierz(const std::string& rodzaj, const std::string& numer) {
  DaneRejestru dane;
  const std::string nip = platform::AllTrim(numer);
  // The number becomes part of the request's path, hence digits only.
  if (rodzaj != "NIP" || nip.empty() || nip.find_first_not_of("0123456789") != std::string::npos) return dane;
  platform::HttpClient http;
  http.setTimeouts(std::chrono::seconds(5), std::chrono::seconds(20));
  const std::string adres = UstawienieRejestru("AdresWykazPodatnikow", "https://wl-api.mf.gov.pl");
  const std::string odpowiedz =
      http.get(adres + "/api/search/nip/" + nip + "?date=" + platform::Date::today().toIso());
  platform::JsonDocument json;
  if (odpowiedz.empty() || !json.load(odpowiedz)) return dane;
  const platform::JsonNode podmiot = json.selectSingleNode("/result/subject");
  if (!podmiot.isObject()) return dane;
  dane.nazwa = platform::AllTrim(podmiot.selectSingleNode("name").getText());
  std::string siedziba = podmiot.selectSingleNode("workingAddress").getText();
  // If both addresses are blank, the name is still returned, with empty address fields.
  if (platform::AllTrim(siedziba).empty()) siedziba = podmiot.selectSingleNode("residenceAddress").getText();
  rozbijAdres(siedziba, dane);
  return dane;
}

}  // namespace ksiegi
