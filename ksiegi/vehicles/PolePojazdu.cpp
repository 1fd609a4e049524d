// The vehicle field and the vehicle catalogue behind it.
#include "ksiegi/vehicles/PolePojazdu.h"

#include "ksiegi/vehicles/dictionary/POJAZD.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/ui/Katalogi.h"

namespace ksiegi {

namespace k = kolumny::POJAZD;

PolePojazdu::PolePojazdu(platform::Control& parent, platform::Point position,
                         std::optional<platform::Size> size)
    : CatalogueField(parent, position, size, "POJAZD", Kind::Text) {}

bool PolePojazdu::istniejePojazd() {
  platform::KontekstZbioru t;
  if (!t.otworz("POJAZD")) return false;
  return !platform::Eof();
}

void PolePojazdu::ustawPierwszy() {
  std::string pierwszy;
  {
    platform::KontekstZbioru t;
    if (!t.otworz("POJAZD")) return;
    platform::UstawPorzadek(1);
    platform::GoTop();
    if (platform::Eof()) return;
    pierwszy = platform::AllTrim(platform::FieldC(k::NUMER_REJ));
  }
  UstawDana(platform::Value(pierwszy));
}

std::string PolePojazdu::cNumerRejestracyjny() const { return platform::AllTrim(PobierzDana().toText()); }

std::string PolePojazdu::cNazwaPojazdu() const {
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM POJAZD WHERE NUMER_REJ={1}", {cNumerRejestracyjny()})) return {};
  return platform::AllTrim(platform::FieldC(k::NAZWA));
}

namespace {
const bool kKatalog = [] {
  platform::ZarejestrujKatalog(
      "POJAZD",
      platform::Katalog{[](const platform::Value& kod) -> std::string {
                          const std::string numer = platform::AllTrim(kod.toText());
                          platform::KontekstZbioru q;
                          if (numer.empty() || q.zapytanie("FROM POJAZD WHERE NUMER_REJ={1}", {numer}))
                            return {};
                          return "Brak pojazdu o numerze rejestracyjnym " + numer + " w kartotece pojazdów";
                        },
                        {}});
  return true;
}();
}  // namespace

}  // namespace ksiegi
