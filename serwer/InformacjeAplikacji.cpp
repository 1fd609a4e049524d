// The information windows.
#include "serwer/InformacjeAplikacji.h"

#include "platform/expr/ClassRegistry.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "serwer/Wersja.h"

namespace serwer {

using platform::Point;
using platform::Size;

namespace {

const platform::ClassRegistrar kLicencje{
    platform::ClassDef("LicencjeOpenSource").creates(LicencjeOpenSource)};
const platform::ClassRegistrar kPolityka{
    platform::ClassDef("PolitykaPrywatnosci").creates(PolitykaPrywatnosci)};
const platform::ClassRegistrar kOProgramie{platform::ClassDef("OProgramie").creates(OProgramie)};

}  // namespace

OknoInformacji::OknoInformacji(std::string tytul, const std::vector<std::string>& linie)
    : OknoModalne(Size{560, 80 + 20 * static_cast<int>(linie.size())}, std::move(tytul)) {
  int y = 50 + 20 * static_cast<int>(linie.size());
  for (const std::string& linia : linie) {
    drawingArea().add<platform::Napis>(Point{10, y}, linia, Size{540, 20});
    y -= 20;
  }
  auto& zamknij = drawingArea().add<platform::PrzyciskZIkona>(Point{230, 10}, Size{100, 25}, "Zamknij", 24);
  zamknij.activate = [this] { destroy(); };
  zamknij.create();
}

std::shared_ptr<OknoInformacji> LicencjeOpenSource() {
  return std::make_shared<OknoInformacji>(
      "Licencje open source",
      std::vector<std::string>{
          "Program korzysta z następujących składników open source:", "Qt 6 – GNU LGPL 3.0",
          "SQLite – domena publiczna", "libpq (PostgreSQL) – licencja PostgreSQL",
          "libzip – licencja BSD (3 klauzule)", "zlib – licencja zlib", "libxml2 – licencja MIT",
          "XML Security Library (xmlsec) – licencja MIT", "OpenSSL – licencja Apache 2.0",
          "cairo – GNU LGPL 2.1 lub Mozilla Public License 1.1", "Pango – GNU LGPL 2.0 lub nowsza",
          "Poppler – GNU GPL 2.0 lub nowsza", "libjpeg-turbo – licencja IJG i licencja BSD (3 klauzule)"});
}

std::shared_ptr<OknoInformacji> PolitykaPrywatnosci() {
  return std::make_shared<OknoInformacji>(
      "Polityka prywatności",
      std::vector<std::string>{
          "Dane firm pozostają w katalogu danych programu albo na serwerze SQL wskazanym w ustawieniach.",
          "Program nie przesyła danych producentowi ani innym podmiotom bez polecenia użytkownika.",
          "Dokumenty trafiają do krajowego systemu e-faktur i urzędu skarbowego tylko na polecenie",
          "użytkownika, z uprawnieniami, które użytkownik nadał.",
          "Dziennik diagnostyczny programu (katalog Raporty) pozostaje na tym komputerze."});
}

std::shared_ptr<OknoInformacji> OProgramie() {
  return std::make_shared<OknoInformacji>(
      "O programie", std::vector<std::string>{kNazwaProgramu, std::string("Wersja ") + kNumerWersji});
}

}  // namespace serwer
