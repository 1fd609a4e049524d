// The XML dispatch by root element and the three stagers of field-value lists: the e-invoice schema
// class's, the JPK reader's and the INVOIC XML reader's, each list staged by ListaPol.
#include "ksiegi/import/text/ImportXml.h"

#include <array>
#include <filesystem>
#include <string_view>

#include "dorv/ports/Dorv.h"
#include "dorv/ports/FakturaImportu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/text/ListaPol.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/core/Date.h"
#include "platform/ports/INVOIC_XML.h"
#include "platform/ports/JPK.h"
#include "platform/ports/KonwersjaJPK.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/OdczytPliku.h"
#include "platform/services/XmlDocument.h"
#include "platform/services/ZapisPliku.h"

namespace ksiegi {

namespace fs = std::filesystem;
namespace cz = ports::CzytnikiImportu;
namespace jpk = platform::ports::JPK;

namespace {

// The other programs' exports by root element, and the order the fallback offers a file to them.
struct Eksport {
  std::string_view korzen;
  const cz::Czytnik* czytnik;
};
const std::array<Eksport, 8> kEksporty = {{{"invoice", &cz::importujSkyShop},
                                           {"invoices", &cz::importujFakturownia},
                                           {"FormatXML", &cz::importujSage},
                                           {"ROOT", &cz::importujOptima},
                                           {"RAKS", &cz::importujRaks},
                                           {"RAKS_R3", &cz::importujRaksR3},
                                           {"MAGIK_EKSPORT", &cz::importujWapro},
                                           {"DocumentElement", &cz::importujXml01}}};
constexpr std::string_view kInvoic = "Document-Invoice";
// An e-invoice number (35 characters) and ".xml".
constexpr size_t kDlugoscNazwyDorv = 39;

// The date an e-invoice number is known by: the name's "YYYYMMDD" or the system's "YYYY-MM-DD...".
std::optional<platform::Date> dataNumeru(const std::string& tekst) {
  if (tekst.empty()) return std::nullopt;
  const platform::Date d = platform::ParsujDate(tekst.size() > 10 ? tekst.substr(0, 10) : tekst);
  if (d.isEmpty()) return std::nullopt;
  return d;
}

}  // namespace

ImportXml::ImportXml(PlanImportowania& okno) : okno_(okno) {}

namespace {

PlanImportowania& plan(const std::shared_ptr<platform::Plan>& okno) {
  auto* p = dynamic_cast<PlanImportowania*>(okno.get());
  if (!p) throw BladImportu("Czytnik plików XML otrzymał okno inne niż okno importowania dokumentów.");
  return *p;
}

}  // namespace

int ImportXml::xml(const std::shared_ptr<platform::Plan>& okno, const std::string& plik) {
  return ImportXml(plan(okno)).importujXml(plik);
}

int ImportXml::dorv(const std::shared_ptr<platform::Plan>& okno, const std::string& plik,
                    const std::string& numer, const std::string& data) {
  return ImportXml(plan(okno)).importujDorv(plik, numer, data);
}

void ImportXml::zrodlo(const std::string& plik) {
  nazwa_ = fs::path(plik).filename().string();
  const auto tresc = platform::CzytajPlikWCalosci(plik);
  if (!tresc) throw BladImportu("Nie można odczytać pliku " + plik + ".");
  okno_.zrodlo(nazwa_, *tresc);
  zrodloUstalone_ = true;
}

int ImportXml::importujXml(const std::string& plik) {
  if (!zrodloUstalone_) zrodlo(plik);
  const std::string korzen = platform::XmlDocument::getRootElementName(plik);
  // No reader takes a file that is no XML: it is told as the file's own fault, by its name alone, and
  // the files beside it go on.
  if (korzen.empty()) {
    platform::Niepowodzenie("Plik „" + nazwa_ + "” nie jest prawidłowym plikiem XML.");
    return 0;
  }
  if (korzen == "JPK") {
    if (!jpk::wczytajZPliku.available()) return 0;
    return importujJpk(jpk::wczytajZPliku(plik, true));
  }
  if (korzen == "Faktura") {
    if (!dorv::ports::Dorv::wczytajZPliku.available()) return 0;
    const auto f = dorv::ports::Dorv::wczytajZPliku(plik, true);
    return f ? faktura(plik, f) : 0;
  }
  if (korzen == kInvoic) return importujINVOIC_XML(plik);
  for (const Eksport& e : kEksporty) {
    if (korzen != e.korzen) continue;
    if (!e.czytnik->available()) return 0;
    return (*e.czytnik)(okno_.shared_from_this(), plik);
  }
  return zapasowo(plik);
}

int ImportXml::faktura(const std::string& plik, const std::shared_ptr<platform::Object>& f) {
  const std::string nazwa = fs::path(plik).filename().string();
  const auto numer = nazwa.size() == kDlugoscNazwyDorv ? dorv::ports::Dorv::parsujNazwePliku(plik)
                                                       : std::optional<std::string>();
  if (!numer) {
    platform::Niepowodzenie("Nie można zaimportować faktury z pliku " + plik +
                            ".\r\n\r\nFakturę Dorv można zaimportować tylko jeżeli nazwa pliku zawiera "
                            "numer Dorv");
    return 0;
  }
  // The invoice is kept under its number, where the download keeps its files and the attachments
  // find it; a copy made here goes again when nothing was staged from it, and one kept before stays.
  const std::string folder = platform::host().KatalogDanych + "Dorv/";
  const std::string kopia = folder + nazwa;
  std::error_code blad;
  bool nowaKopia = false;
  if (!fs::exists(kopia, blad)) {
    fs::create_directories(folder, blad);
    const auto tresc = platform::CzytajPlikWCalosci(plik);
    std::string powod = "nie można odczytać pliku";
    if (tresc && platform::ZapiszPlikWCalosci(kopia, *tresc, powod)) {
      nowaKopia = true;
    } else {
      platform::Niepowodzenie("Kopia faktury " + nazwa + " nie została zapisana w folderze " + folder + ": " +
                              powod + ".");
    }
  }
  int ile = 0;
  try {
    ile = importujDorv(f, *numer, numer->substr(11, 8));
  } catch (...) {
    if (nowaKopia) fs::remove(kopia, blad);
    throw;
  }
  if (ile == 0 && nowaKopia) fs::remove(kopia, blad);
  return ile;
}

int ImportXml::zapasowo(const std::string& plik) {
  if (jpk::wczytajZPliku.available()) {
    if (const auto czytnik = jpk::wczytajZPliku(plik, true)) return importujJpk(czytnik);
  }
  if (dorv::ports::Dorv::wczytajZPliku.available()) {
    if (const auto f = dorv::ports::Dorv::wczytajZPliku(plik, true)) return importujDorv(f, {}, {});
  }
  // The first reader that stages the file is the file's: no other stages it again.
  for (const Eksport& e : kEksporty) {
    if (e.korzen == "DocumentElement") {
      if (const int ile = importujINVOIC_XML(plik); ile > 0) return ile;
    }
    if (!e.czytnik->available()) continue;
    if (const int ile = (*e.czytnik)(okno_.shared_from_this(), plik); ile > 0) return ile;
  }
  return 0;
}

int ImportXml::importujDorv(const std::string& plik, const std::string& numer, const std::string& data) {
  if (!dorv::ports::Dorv::wczytajZPliku.available()) return 0;
  const auto f = dorv::ports::Dorv::wczytajZPliku(plik, true);
  if (!f) return 0;
  zrodlo(plik);
  return importujDorv(f, numer, data);
}

int ImportXml::importujDorv(const std::shared_ptr<platform::Object>& f, const std::string& numer,
                            const std::string& data) {
  const platform::Value lista = dorv::ports::FakturaImportu::importuj(
      *f, numer.empty() ? std::nullopt : std::optional<std::string>(numer), dataNumeru(data));
  return ListaPol(okno_, nazwa_).importuj(lista);
}

int ImportXml::importujJpk(const std::shared_ptr<platform::Object>& czytnik) {
  if (!czytnik) return 0;
  return ListaPol(okno_, nazwa_).importuj(jpk::importuj(*czytnik));
}

int ImportXml::importujINVOIC_XML(const std::string& plik) {
  namespace invoic = platform::ports::INVOIC_XML;
  if (!invoic::importuj.available()) return 0;
  return ListaPol(okno_, nazwa_).importujDokument(invoic::importuj(plik));
}

std::optional<int> ImportXml::importujJpkCsv(const std::string& plik) {
  namespace konwersja = platform::ports::KonwersjaJPK;
  if (!konwersja::CSVNaXML.available()) return std::nullopt;
  const auto xml = konwersja::CSVNaXML(plik);
  if (!xml || xml->empty()) return std::nullopt;
  // The converter's file goes whatever became of the import.
  struct Usun {
    std::string plik;
    ~Usun() {
      std::error_code blad;
      fs::remove(plik, blad);
    }
  } usun{*xml};
  // The CSV file is the source: its documents are known by its content, not by the converter's file.
  zrodlo(plik);
  return importujXml(*xml);
}

}  // namespace ksiegi
