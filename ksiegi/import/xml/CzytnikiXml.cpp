// The readers of the other programs' XML exports registered by name, as the XML dispatch reaches them:
// each loads the file, reads it with its format's reader and stages the records it found.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/xml/ImportDokumentowXml.h"
#include "ksiegi/import/xml/PlikFakturownia.h"
#include "ksiegi/import/xml/PlikOptima.h"
#include "ksiegi/import/xml/PlikRaks.h"
#include "ksiegi/import/xml/PlikRaksR3.h"
#include "ksiegi/import/xml/PlikSage.h"
#include "ksiegi/import/xml/PlikSkyShop.h"
#include "ksiegi/import/xml/PlikWapro.h"
#include "ksiegi/import/xml/PlikXml01.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/XmlDocument.h"

namespace ksiegi {

namespace {

namespace cz = ports::CzytnikiImportu;

PlanImportowania& plan(const std::shared_ptr<platform::Plan>& okno) {
  auto* p = dynamic_cast<PlanImportowania*>(okno.get());
  if (!p) throw BladImportu("Czytnik plików XML otrzymał okno inne niż okno importowania dokumentów.");
  return *p;
}

// The file loaded (the dispatch has named it to the writer already); a file that is no XML the loader
// takes is the file's own fault, named.
struct Plik {
  explicit Plik(const std::string& sciezka) : nazwa(std::filesystem::path(sciezka).filename().string()) {
    std::ifstream we(sciezka, std::ios::binary);
    if (!we) throw BladImportu("Nie można odczytać pliku " + sciezka + ".");
    std::ostringstream tresc;
    tresc << we.rdbuf();
    if (!xml.load(tresc.str()))
      throw BladImportu("Plik „" + nazwa + "” nie jest prawidłowym plikiem XML: " + xml.error());
  }
  std::string nazwa;
  platform::XmlDocument xml;
};

constexpr FormatXml kOptima{"NETTOZWOL", "NETTO_NP", true, true};
constexpr FormatXml kFakturownia{"NETTOZWOL", "NETTO_NP", false, true, false, true};
constexpr FormatXml kRaks{"ZWOL", "NP", false, false, true, false, false, true};
constexpr FormatXml kXml01{"NETTOZWOL", "NETTO_NP", true, true};
constexpr FormatXml kWapro{"ZWOL", "NP", false, true, false, false, true, true, true};
constexpr FormatXml kSage{"NETTOZWOL", "NETTO_NP", false, true};
constexpr FormatXml kRaksR3{"ZWOL", "NP", false, false, false, false, false, true};
// The shop platform's documents are sales of their own record; the format's table does not apply.
constexpr FormatXml kSkyShop{};

// A reader made of the loaded file alone, its records staged in the format's way.
template <class Czytnik, const FormatXml& format>
int importujFormat(const std::shared_ptr<platform::Plan>& okno, const std::string& sciezka) {
  PlanImportowania& p = plan(okno);
  Plik plik(sciezka);
  Czytnik czytnik(plik.xml);
  return ImportDokumentowXml(p, plik.nazwa, format).importuj(czytnik.aDokumenty);
}

int importujOptima(const std::shared_ptr<platform::Plan>& okno, const std::string& sciezka) {
  PlanImportowania& p = plan(okno);
  Plik plik(sciezka);
  PlikOptima czytnik(plik.xml);
  for (const std::string& numer : czytnik.bezKwotyVat)
    platform::Niepowodzenie("Nie można prawidłowo odczytać dokumentu " + numer + " z pliku " + plik.nazwa +
                            ": pozycja bez kwoty VAT i brutto, VAT przyjęto jako 0. Poproszę o kontakt z "
                            "pomocą techniczną.");
  return ImportDokumentowXml(p, plik.nazwa, kOptima).importuj(czytnik.aDokumenty);
}

// The export is parsed as its content filter leaves it.
int importujWapro(const std::shared_ptr<platform::Plan>& okno, const std::string& sciezka) {
  PlanImportowania& p = plan(okno);
  const std::string nazwa = std::filesystem::path(sciezka).filename().string();
  platform::XmlDocument xml;
  if (!xml.loadFile(sciezka, &PlikWapro::contentManipulate))
    throw BladImportu("Plik „" + nazwa + "” nie jest prawidłowym plikiem XML: " + xml.error());
  PlikWapro czytnik(xml);
  return ImportDokumentowXml(p, nazwa, kWapro).importuj(czytnik.aDokumenty);
}

int importujFakturownia(const std::shared_ptr<platform::Plan>& okno, const std::string& sciezka) {
  PlanImportowania& p = plan(okno);
  Plik plik(sciezka);
  PlikFakturownia czytnik(plik.xml, OpcjeWpisu::wczytaj());
  return ImportDokumentowXml(p, plik.nazwa, kFakturownia).importuj(czytnik.aDokumenty);
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(std::string(cz::klasaXml))
        .classMethod(cz::importujSkyShop, &importujFormat<PlikSkyShop, kSkyShop>)
        .classMethod(cz::importujOptima, &importujOptima)
        .classMethod(cz::importujFakturownia, &importujFakturownia)
        .classMethod(cz::importujRaks, &importujFormat<PlikRaks, kRaks>)
        .classMethod(cz::importujRaksR3, &importujFormat<PlikRaksR3, kRaksR3>)
        .classMethod(cz::importujSage, &importujFormat<PlikSage, kSage>)
        .classMethod(cz::importujWapro, &importujWapro)
        .classMethod(cz::importujXml01, &importujFormat<PlikXml01, kXml01>)};

}  // namespace

}  // namespace ksiegi
