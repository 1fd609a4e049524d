// The vehicle field and the vehicle catalogue behind it.
#include "ksiegi/vehicles/PolePojazdu.h"

#include <memory>

#include "ksiegi/vehicles/EdycjaPojazdu.h"
#include "ksiegi/vehicles/dictionary/POJAZD.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/UiError.h"

namespace ksiegi {

using platform::Value;
namespace k = kolumny::POJAZD;

PolePojazdu::PolePojazdu(platform::Control& parent, platform::Point position,
                         std::optional<platform::Size> size)
    : PolePrzegladarki(parent, position, size) {
  plik = "POJAZD";
  pola = {"NUMER_REJ", "NAZWA"};
  opis = {"Numer rejestracyjny", "Nazwa"};
  dlugosc = {20, 40};
  Rekord = {Value(""), Value("")};
  const auto edytor = [this](const std::string& tytul, long long rekord) {
    auto okno = std::make_shared<EdycjaPojazdu>(tytul, platform::Wybrany(), rekord, Przegladarka);
    if (!okno->isDestroyed()) platform::GOkno().adopt(okno).show();
  };
  bNowy = [edytor] { edytor("Nowy pojazd", 0); };
  bEdytuj = [edytor] {
    if (!platform::Eof()) edytor("Edycja pojazdu", platform::RecNo());
  };
  bUsun = [this] { UsunRekord(); };
}

Value PolePojazdu::parse(std::string_view text) const {
  const std::string numer = platform::AllTrim(text);
  if (!numer.empty() && !platform::XqlExists("FROM POJAZD WHERE NUMER_REJ={1}", {numer}))
    throw platform::UiError("Brak pojazdu o numerze rejestracyjnym " + numer + " w kartotece pojazdów");
  return PolePrzegladarki::parse(text);
}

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
  UstawDana(Value(pierwszy));
}

std::string PolePojazdu::cNumerRejestracyjny() const { return platform::AllTrim(PobierzDana().toText()); }

std::string PolePojazdu::cNazwaPojazdu() const { return platform::AllTrim(Rekord.at(1).toText()); }

std::string PolePojazdu::Uzycie(const std::string& numerRejestracyjny) {
  const int rok = platform::host().RokKsiegowy;
  const struct {
    const char* zapytanie;
    const char* powod;
  } uzycia[] = {
      {"FROM PRZEJAZEW WHERE ROK={1} AND NUMER_REJ={2}", "ma ewidencję przebiegu"},
      {"FROM PRZEJAZ WHERE ROK={1} AND NUMER_REJ={2}", "ma zapisane przejazdy"},
      {"FROM DZIENNIK WHERE ROK={1} AND NUMER_REJ={2}", "ma zaksięgowane dokumenty"},
      {"FROM WPISY WHERE ROK={1} AND NUMER_REJ={2}", "ma wprowadzane dokumenty"},
  };
  for (const auto& u : uzycia) {
    if (platform::XqlExists(u.zapytanie, {rok, numerRejestracyjny}))
      return std::string(u.powod) + " w roku " + std::to_string(rok);
  }
  return {};
}

void PolePojazdu::UsunRekord() {
  if (platform::Eof()) return;
  const std::string numer = platform::AllTrim(platform::FieldC(k::NUMER_REJ));
  const auto odmowa = [&numer](const std::string& powod) {
    platform::Niepowodzenie("Nie można usunąć pojazdu " + numer + ", ponieważ " + powod + ".");
  };
  if (const std::string powod = Uzycie(numer); !powod.empty()) return odmowa(powod);
  if (!platform::Pytanie("Czy jesteś pewien, że chcesz usunąć pojazd " + numer + "?")) return;
  {
    platform::Transakcja transakcja;
    if (!platform::RecLock()) {
      platform::Niepowodzenie("Nie można usunąć pojazdu " + numer +
                              ": jest w tej chwili edytowany przez innego użytkownika.");
      return;
    }
    // Asked again under the lock: a log or a document of the vehicle entered since the question keeps it.
    if (const std::string powod = Uzycie(numer); !powod.empty()) return odmowa(powod);
    if (!platform::UsunRekord()) {
      platform::Niepowodzenie("Nie można usunąć pojazdu " + numer + ".");
      return;
    }
    transakcja.commit();
  }
  if (cNumerRejestracyjny() == numer) UstawDana(Value(""));
  if (bPoUsunieciu) bPoUsunieciu();
}

}  // namespace ksiegi
