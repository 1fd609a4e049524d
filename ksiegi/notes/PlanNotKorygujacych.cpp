// The list of correction notes.
#include "ksiegi/notes/PlanNotKorygujacych.h"

#include <memory>

#include "ksiegi/notes/EdycjaNotyKorygujacej.h"
#include "ksiegi/notes/WydrukNotyKorygujacej.h"
#include "ksiegi/notes/dictionary/NOTY.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/BlokPola.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"

namespace ksiegi {

using platform::Point;
using platform::Value;
namespace k = kolumny::NOTY;

bool PlanNotKorygujacych::init(platform::Window* parent) {
  using namespace platform;
  if (!Plan::init(parent, {600, 500}, "Noty korygujące", std::nullopt, 13)) return false;
  if (!utworzPrzegladarkeRoku("NOTY")) return false;
  auto& p = *Przegladarka;
  const auto tekst = [](const Column& c) { return Eof() ? std::string() : AllTrim(FieldC(c)); };
  p.addColumn(BlokPola("NUMER", "N"), 10, "Numer", "N");
  p.addColumn(BlokPola("DATA", "D"), 10, "Data", "D");
  p.addColumn(
      [tekst] {
        const std::string odbiorca = tekst(k::ODBIORCA);
        return Value(odbiorca.empty() ? tekst(k::NAZWA_SKR) : odbiorca);
      },
      25, "Odbiorca\rnoty", "C");
  p.addColumn(BlokPola("NAZWA_SKR", "C"), 25, "Sprzedawca", "C");
  p.addColumn(BlokPola("NABYWCA", "C"), 25, "Nabywca", "C");
  p.addColumn(BlokPola("FAKTURA", "C"), 40, "Numer\rfaktury", "C");
  p.addColumn(BlokPola("DATA_F", "D"), 10, "Data\rfaktury", "D");
  // A delivery printed as month and year shows so here too.
  p.addColumn(
      [] {
        if (Eof()) return Value("");
        const Date dostawa = FieldD(k::DATA_SP);
        if (FieldL(k::MIESIAC) && !dostawa.isEmpty())
          return Value(MiesiacE(dostawa.month()) + " " + std::to_string(dostawa.year()));
        return Value(FormatujDate(dostawa, "DD.MM.RRRR"));
      },
      10, "Z datą\rdostawy", "C");
  p.addColumn(BlokPola("MIESIAC", "L"), 2, "Miesiąc i rok\rjako data dostawy", "L", Value(true));
  p.ItemSelected = [this] { Edytuj(); };
  p.setLeftFrozen(1);

  Ramka = &drawingArea().add<RAMKAPRZYCISKOW>();
  Ramka->dodaj("Nowy", 6, 1565, [this] { nowy(); }).skrotKlawiszowy(KlawiszF(2));
  Ramka->dodaj("Klonuj", 119, 1570, [this] { klonuj(); }).skrotKlawiszowy(KlawiszF(3));
  Ramka->dodaj("Edytuj", 8, 1566, [this] { Edytuj(); }).skrotKlawiszowy(KlawiszF(4));
  Ramka->dodaj("Drukuj notę", 4, 1567, [this] { drukujn(); }).skrotKlawiszowy(KlawiszF(5));
  Ramka->dodaj("Drukuj", 4, 1568, [this] { drukuj(); }).skrotKlawiszowy(KlawiszF(6));
  Ramka->dodaj("Usuń", 12, 1569, [this] { usun(); }).skrotKlawiszowy(KlawiszF(8));
  Ramka->rozmiesc(3);
  show();
  Przegladarka->skoczNaKoniec();
  return true;
}

void PlanNotKorygujacych::nowy(const std::string& title) {
  platform::KontekstZbioru keep;
  platform::Wybierz(WorkSpace);
  pokaz(std::make_shared<EdycjaNotyKorygujacej>(title.empty() ? "Wprowadzanie nowej noty korygującej" : title,
                                                WorkSpace, 0, Przegladarka));
}

void PlanNotKorygujacych::Edytuj(const std::string& title) {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  pokaz(std::make_shared<EdycjaNotyKorygujacej>(title.empty() ? "Edycja noty korygującej" : title, WorkSpace,
                                                platform::RecNo(), Przegladarka));
}

void PlanNotKorygujacych::klonuj(const std::string& title) {
  pokazKlon<EdycjaNotyKorygujacej>(title.empty() ? "Klonowanie noty korygującej" : title);
}

void PlanNotKorygujacych::usun() {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  const long long numer = platform::FieldN(k::NUMER).toLongLong();
  if (!platform::Pytanie("Czy jesteś pewien, że chcesz usunąć notę korygującą o numerze " +
                         std::to_string(numer) + "?"))
    return;
  if (!platform::UsunRekord()) {
    platform::Niepowodzenie(
        "Nie można usunąć noty korygującej: jest w tej chwili używana przez innego użytkownika.");
    return;
  }
  Przegladarka->RefreshAll();
}

bool PlanNotKorygujacych::drukujn(const std::string& plikPdf) {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return false;
  return WydrukNotyKorygujacej(WorkSpace, platform::RecNo()).drukuj(plikPdf);
}

bool PlanNotKorygujacych::drukuj() {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return false;
  return platform::DrukujListe(*Przegladarka, "Noty korygujące",
                               std::to_string(platform::host().RokKsiegowy));
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanNotKorygujacych").creates([]() -> std::shared_ptr<platform::Plan> {
      auto okno = std::make_shared<PlanNotKorygujacych>();
      if (!okno->init()) return nullptr;
      return okno;
    })};
}  // namespace

}  // namespace ksiegi
