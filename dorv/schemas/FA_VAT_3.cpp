// The FA(3) schema class: its constants, the document's kept number and hash, and the element writers
// the invoice writer shares (address, role of a further party, additional description).
#include "dorv/schemas/FA_VAT_3.h"

#include "dorv/schemas/CzytnikFaktury.h"
#include "dorv/schemas/PisarzFaktury.h"
#include "platform/core/Text.h"
#include "podstawy/contractors/Kontrahent.h"

namespace dorv {

const platform::Date FA_VAT_3::prawidlowyOd = platform::Date::fromYmd(2026, 2, 1);
const std::optional<platform::Date> FA_VAT_3::prawidlowyDo = std::nullopt;

FA_VAT_3::FA_VAT_3(std::optional<int> rok, const std::optional<std::string>& symbol,
                   std::optional<int> miesiac, std::optional<long long> numer)
    : FakturaDokumentu(rok, symbol, miesiac, numer) {
  schema = "FA_VAT(3)_v1-0E.xsd";
  styleSheet = "FA_VAT(3)_v1-0E.xsl";
  nameSpace = "http://crd.gov.pl/wzor/2025/06/25/13775/";
  kodFormularza = "FA";
  kodSystemowy = "FA (3)";
  wersjaSchemy = "1-0E";
  wariantFormularza = "3";
  czytajZachowane();
}

void FA_VAT_3::wypelnijXml() { PisarzFaktury(*this, Struktura::FA3).pisz(); }

std::vector<PolaImportu> FA_VAT_3::importuj(const std::string& numerDorv,
                                            const std::optional<platform::Date>& data) {
  return CzytnikFaktury::importuj(*oXml, Struktura::FA3, numerDorv, data);
}

void FA_VAT_3::dodajAdres(platform::XmlNode element, std::string_view kraj, std::string_view ulica,
                          std::string_view dom, std::string_view lokal, std::string_view miejscowosc,
                          std::string_view kod) {
  element.addChild("KodKraju", formatujKraj(kraj));
  std::string linia1 = podstawy::Kontrahent::zbudujAdres(platform::AllTrim(ulica), platform::AllTrim(dom),
                                                         platform::AllTrim(lokal));
  const std::string linia2 =
      podstawy::Kontrahent::zbudujAdres({}, {}, {}, platform::AllTrim(kod), platform::AllTrim(miejscowosc));
  if (platform::AllTrim(linia1).empty()) linia1 = "Brak";
  element.addChild("AdresL1", formatujTekst512(linia1));
  if (!platform::AllTrim(linia2).empty()) element.addChild("AdresL2", formatujTekst512(linia2));
}

void FA_VAT_3::rola(platform::XmlNode element, std::string_view nazwa, const platform::Decimal& udzial) {
  static const std::pair<std::string_view, const char*> kRole[] = {
      {"faktor", "1"},       {"odbiorca", "2"},      {"pierwotny", "3"},    {"nabywca", "4"},
      {"wystawca", "5"},     {"płatnik", "6"},       {"JST wystawca", "7"}, {"JST odbiorca", "8"},
      {"CGV wystawca", "9"}, {"CGV odbiorca", "10"}, {"pracownik", "11"}};
  for (const auto& [n, kod] : kRole)
    if (nazwa == n) {
      element.addChild("Rola", kod);
      if (n == "nabywca")
        element.addChild("Udzial", platform::AllTrim(platform::Zaokraglij(udzial, 2).toString(2)));
      return;
    }
  element.addChild("RolaInna", formatujWybor1(true));
  element.addChild("OpisRoli", nazwa);
}

void FA_VAT_3::dodatkowyOpis(platform::XmlNode element, std::string_view klucz, std::string_view wartosc,
                             std::string_view nrWiersza) {
  const std::string tekst = platform::AllTrim(wartosc);
  const size_t dlugosc = platform::Utf8Length(tekst);
  const std::string wiersz = platform::AllTrim(nrWiersza);
  for (size_t start = 0, czesc = 1; start < dlugosc; start += 256, ++czesc) {
    auto opis = element.addChild("DodatkowyOpis");
    if (!wiersz.empty() && wiersz != "0") opis.addChild("NrWiersza", wiersz);
    opis.addChild("Klucz",
                  dlugosc > 256 ? std::string(klucz) + " " + std::to_string(czesc) : std::string(klucz));
    opis.addChild("Wartosc", platform::Utf8Substr(tekst, start, 256));
  }
}

}  // namespace dorv
