// The readers of other programs' files registered by name, as the import window's dispatch reaches
// them: each takes the window and a file and answers how many documents it staged.
#include "ksiegi/ports/CzytnikiImportu.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/text/CzytnikComarchErpKlasyka.h"
#include "ksiegi/import/text/CzytnikCsv.h"
#include "ksiegi/import/text/CzytnikEpp.h"
#include "ksiegi/import/text/CzytnikIni.h"
#include "ksiegi/import/text/CzytnikKadryIPlace.h"
#include "ksiegi/import/text/CzytnikSmallBusiness.h"
#include "ksiegi/import/text/CzytnikSymfonia.h"
#include "ksiegi/import/text/ImportXml.h"
#include "ksiegi/import/text/PlikDsv.h"
#include "ksiegi/import/text/RaportySprzedazy.h"
#include "platform/core/Codepage.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/IniFile.h"

namespace ksiegi {

namespace {

namespace cz = ports::CzytnikiImportu;

PlanImportowania& plan(const std::shared_ptr<platform::Plan>& okno) {
  auto* p = dynamic_cast<PlanImportowania*>(okno.get());
  if (!p) throw BladImportu("Czytnik plików importu otrzymał okno inne niż okno importowania dokumentów.");
  return *p;
}

// Messages name a file as the user sees it in the folder.
std::string nazwa(const std::string& plik) { return std::filesystem::path(plik).filename().string(); }

std::string zawartosc(const std::string& plik) {
  std::ifstream we(plik, std::ios::binary);
  if (!we) throw BladImportu("Nie można odczytać pliku " + plik + ".");
  std::ostringstream tresc;
  tresc << we.rdbuf();
  return tresc.str();
}

int importujIni(const std::shared_ptr<platform::Plan>& okno, const std::string& plik) {
  PlanImportowania& p = plan(okno);
  const std::string tresc = zawartosc(plik);
  platform::IniFile dane;
  dane.loadText(tresc);
  p.zrodlo(nazwa(plik), tresc);
  return CzytnikIni(p, nazwa(plik), false).importuj(dane);
}

int importujCsv(const std::shared_ptr<platform::Plan>& okno, const std::string& plik) {
  PlanImportowania& p = plan(okno);
  if (const auto jpk = ImportXml(p).importujJpkCsv(plik)) return *jpk;
  // Read record by record: a file of any length stages in the memory of one record.
  PlikDsv dane = PlikDsv::zPliku(plik);
  p.zrodloSkrotu(nazwa(plik), dane.skrot());
  if (const auto raport = RaportySprzedazy::rozpoznaj(dane))
    return RaportySprzedazy(p, nazwa(plik)).importuj(*raport, dane);
  return CzytnikCsv(p, nazwa(plik)).importuj(dane);
}

int importujEpp(const std::shared_ptr<platform::Plan>& okno, const std::string& plik) {
  PlanImportowania& p = plan(okno);
  PlikEpp dane = PlikEpp::zPliku(plik);
  p.zrodloSkrotu(nazwa(plik), dane.skrot());
  return CzytnikEpp(p, nazwa(plik)).importuj(dane);
}

int importujSmallBusiness(const std::shared_ptr<platform::Plan>& okno, const std::string& plik) {
  PlanImportowania& p = plan(okno);
  const std::string tresc = zawartosc(plik);
  platform::IniFile dane;
  dane.loadText(tresc);
  if (!CzytnikSmallBusiness::rozpoznaj(dane)) return 0;
  p.zrodlo(nazwa(plik), tresc);
  return CzytnikSmallBusiness(p, nazwa(plik)).importuj(dane);
}

int importujSymfonia(const std::shared_ptr<platform::Plan>& okno, const std::string& plik) {
  PlanImportowania& p = plan(okno);
  const std::string tresc = zawartosc(plik);
  if (!CzytnikSymfonia::rozpoznaj(tresc)) return 0;
  p.zrodlo(nazwa(plik), tresc);
  SymfoniaDocument dokument;
  dokument.load(platform::ToUtf8Guess(tresc));
  return CzytnikSymfonia(p, nazwa(plik)).importuj(dokument);
}

int importujKadryIPlace(const std::shared_ptr<platform::Plan>& okno, const std::string& plik) {
  PlanImportowania& p = plan(okno);
  const std::string tresc = zawartosc(plik);
  const auto linie = CzytnikKadryIPlace::linie(platform::ToUtf8Guess(tresc));
  if (!CzytnikKadryIPlace::rozpoznaj(linie)) return 0;
  p.zrodlo(nazwa(plik), tresc);
  return CzytnikKadryIPlace(p, nazwa(plik)).importuj(linie);
}

int importujIniDane(const std::shared_ptr<platform::Plan>& okno, const std::string& tresc,
                    const std::string& domyslne, bool zPortalu) {
  PlanImportowania& p = plan(okno);
  platform::IniFile dane;
  dane.loadText(tresc);
  if (!domyslne.empty()) {
    auto d = std::make_shared<platform::IniFile>();
    d->loadText(domyslne);
    dane.withDefault(d);
  }
  p.zrodlo(zPortalu ? "portal" : "dane", tresc);
  return CzytnikIni(p, zPortalu ? "portal" : "dane", zPortalu).importuj(dane);
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(std::string(cz::klasa))
        .classMethod(cz::importujCsv, &importujCsv)
        .classMethod(cz::importujEpp, &importujEpp)
        .classMethod(cz::importujXml, &ImportXml::xml)
        .classMethod(cz::importujDorv, &ImportXml::dorv)
        .classMethod(cz::importujIni, &importujIni)
        .classMethod(cz::importujIniDane, &importujIniDane)
        .classMethod(cz::importujSmallBusiness, &importujSmallBusiness)
        .classMethod(cz::ImportujComarchErpKlasyka, &importujComarchErpKlasyka)
        .classMethod(cz::ImportujSymfonia, &importujSymfonia)
        .classMethod(cz::ImportujKadryIPlace, &importujKadryIPlace)};

}  // namespace

}  // namespace ksiegi
