// The console's restore run.
#include "serwer/BackDown.h"

#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "serwer/Okno.h"
#include "serwer/TrybAdministracyjny.h"
#include "serwer/Wersja.h"

namespace serwer {

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("BackDown").creates([](const std::string& plik) {
      auto przywracanie = std::make_shared<BackDown>();
      przywracanie->uruchom(plik);
      return przywracanie;
    })};

// Puts the three folders back however the update ends.
struct Katalogi {
  std::string rdzenia = platform::host().KatalogRdzenia;
  std::string danych = platform::host().KatalogDanych;
  std::string korzenia = platform::host().KatalogKorzenia;
  ~Katalogi() {
    platform::host().KatalogRdzenia = rdzenia;
    platform::host().KatalogDanych = danych;
    platform::host().KatalogKorzenia = korzenia;
  }
};

}  // namespace

void UaktualnijBazeDanych() {
  for (const char* tabela : {"SERWER", "KONTROLA", "UZYTK", "GRUPA", "ZADANIA"}) {
    platform::KontekstZbioru zbior;
    zbior.otworz(tabela);
  }
}

void BackDown::init() {
  bWarunek = [] { return TrybAdministracyjny::wlaczony(); };
  const std::string odmowa = TrybAdministracyjny::wejdz();
  cBlad = odmowa.empty() ? std::string() : "Nie można przywrócić kopii bezpieczeństwa: \r\n" + odmowa;
  cKatalogArchiwizacji = platform::host().KatalogKorzenia;
  cOpis = std::string("Archiwum programu ") + kNazwaProgramu;
}

void BackDown::przygotowanieDoPrzywroceniaKopiiBezpieczenstwa() {
  // Only the console's own tables close: administrative mode keeps every other program out until the
  // copy is wholly back.
  if (Okno* okno = Okno::GOkno()) okno->ZamknijPliki();
}

void BackDown::poZakonczeniu() {
  TrybAdministracyjny::opusc();
  // The console's connections were opened on the data as they were: they read the restored data anew.
  platform::CloseCompanyData(platform::host().KatalogKorzenia);
  auto& h = platform::host();
  {
    const Katalogi kept;
    h.KatalogRdzenia = h.KatalogProgramu + "Reror/Serwer/";
    h.KatalogDanych = h.KatalogProgramu + "Dane/Serwer/";
    h.KatalogKorzenia = h.KatalogProgramu + "Dane/";
    UaktualnijBazeDanych();
  }
  h.KatalogRdzenia = h.KatalogProgramu + "Reror/Serwer/";
}

void BackDown::destroy() { TrybAdministracyjny::opusc(); }

}  // namespace serwer
