// The mileage-log picker.
#include "ksiegi/vehicles/PoleEwidencjiPrzejazdow.h"

#include <memory>

#include "ksiegi/vehicles/EdycjaEwidencjiPrzejazdow.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZ.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZEW.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/MainWindow.h"

namespace ksiegi {

using platform::Date;
using platform::Value;
namespace k = kolumny::PRZEJAZEW;

namespace {
int rok() { return platform::host().RokKsiegowy; }
}  // namespace

PoleEwidencjiPrzejazdow::PoleEwidencjiPrzejazdow(platform::Control& parent, platform::Point position,
                                                 std::optional<platform::Size> size)
    : PolePrzegladarki(parent, position, size) {
  plik = "PRZEJAZEW";
  pola = {"NR_EW", "NUMER_REJ", "RODZAJ", "DATA_S", "DATA_K", "ZAKONCZ", "LICZNIK_S"};
  opis = {"Numer", "Numer rejestracyjny", "", "", "", "", ""};
  dlugosc = {5, 25, 0, 0, 0, 0, 0};
  aBrowsable = {true, true, false, false, false, false, false};
  Rekord = {
      Value(""), Value(""), Value(0), Value(Date()), Value(Date()), Value(false), Value(platform::Decimal())};
  const auto edytor = [this](const std::string& tytul, long long rekord) {
    auto okno = std::make_shared<EdycjaEwidencjiPrzejazdow>(tytul, platform::Wybrany(), rekord, Przegladarka);
    if (!okno->isDestroyed()) platform::GOkno().adopt(okno).show();
  };
  bNowy = [edytor] { edytor("Nowa ewidencja przejazdów", 0); };
  bEdytuj = [edytor] {
    if (!platform::Eof()) edytor("Edycja ewidencji przejazdów", platform::RecNo());
  };
  bUsun = [this] { UsunRekord(); };
}

std::string PoleEwidencjiPrzejazdow::cNumerEwidencji() const {
  return platform::AllTrim(Rekord.at(0).toText());
}
std::string PoleEwidencjiPrzejazdow::cNumerRejestracyjny() const {
  return platform::AllTrim(Rekord.at(1).toText());
}
int PoleEwidencjiPrzejazdow::nRodzaj() const { return static_cast<int>(Rekord.at(2).toInt()); }
std::string PoleEwidencjiPrzejazdow::cRodzaj() const { return EdycjaEwidencjiPrzejazdow::Rodzaj(nRodzaj()); }
Date PoleEwidencjiPrzejazdow::dDataRozpoczecia() const {
  return Rekord.at(3).isDate() ? Rekord.at(3).asDate() : Date();
}
Date PoleEwidencjiPrzejazdow::dDataZakonczenia() const {
  return lZakonczono() && Rekord.at(4).isDate() ? Rekord.at(4).asDate() : Date();
}
bool PoleEwidencjiPrzejazdow::lZakonczono() const { return Rekord.at(5).toLogical(); }
platform::Decimal PoleEwidencjiPrzejazdow::nStanLicznika() const { return Rekord.at(6).toNumber(); }

void PoleEwidencjiPrzejazdow::ustawPierwszy() {
  std::string pierwszy;
  {
    platform::KontekstZbioru t;
    if (!t.otworz("PRZEJAZEW")) return;
    platform::UstawPorzadek(1);
    for (platform::GoTop(); !platform::Eof() && pierwszy.empty(); platform::Skip(1))
      pierwszy = platform::AllTrim(platform::FieldC(k::NR_EW));
  }
  if (!pierwszy.empty()) UstawDana(Value(pierwszy));
}

void PoleEwidencjiPrzejazdow::UsunRekord() {
  if (platform::Eof()) return;
  const std::string numer = platform::AllTrim(platform::FieldC(k::NR_EW));
  const std::string odmowa =
      "Nie można usunąć ewidencji " + numer + " ponieważ posiada ona zapisy przejazdów.";
  if (!MoznaUsunac(numer)) {
    platform::Niepowodzenie(odmowa);
    return;
  }
  if (!platform::Pytanie("Czy jesteś pewien, że chcesz usunąć wybraną ewidencję przejazdów " + numer + "?"))
    return;
  {
    platform::Transakcja transakcja;
    if (!platform::RecLock()) {
      platform::Niepowodzenie("Nie można usunąć ewidencji " + numer +
                              ": jest w tej chwili edytowana przez innego użytkownika.");
      return;
    }
    // Asked again under the lock: a trip entered since the question keeps the log.
    if (!MoznaUsunac(numer)) {
      platform::Niepowodzenie(odmowa);
      return;
    }
    if (!platform::UsunRekord()) {
      platform::Niepowodzenie("Nie można usunąć ewidencji " + numer + ".");
      return;
    }
    transakcja.commit();
  }
  UstawDana(Value(""));
  if (bPoUsunieciu) bPoUsunieciu();
}

bool PoleEwidencjiPrzejazdow::IstniejeEwidencja() {
  return platform::XqlExists("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW<>''", {rok()});
}

bool PoleEwidencjiPrzejazdow::MoznaUsunac(const std::string& numer) {
  return !EdycjaEwidencjiPrzejazdow::maPrzejazdy(numer);
}

std::string PoleEwidencjiPrzejazdow::PojazdBezEwidencji() {
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM PRZEJAZ WHERE ROK={1} AND NR_EW='' AND NUMER_REJ<>''", {rok()})) return {};
  return platform::AllTrim(platform::FieldC(kolumny::PRZEJAZ::NUMER_REJ));
}

}  // namespace ksiegi
