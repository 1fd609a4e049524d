// The list of accounting notes and their posting into the books.
#include "ksiegi/notes/PlanNotKsiegowych.h"

#include <memory>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/notes/EdycjaNotyKsiegowej.h"
#include "ksiegi/notes/NumerNotyKsiegowej.h"
#include "ksiegi/notes/PasywnaPrzegladarkaNotKsiegowych.h"
#include "ksiegi/notes/WydrukNotyKsiegowej.h"
#include "ksiegi/notes/dictionary/NKS.h"
#include "ksiegi/proofs/OznaczenieZaksiegowania.h"
#include "ksiegi/proofs/UsuwanieZPozycjami.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/OdczytanyRekord.h"
#include "platform/expr/BlokPola.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi {

using platform::Decimal;
using platform::Point;
using platform::Value;
namespace n = kolumny::NKS;

namespace {

int liczba(const platform::Column& kolumna) {
  return static_cast<int>(platform::FieldN(kolumna).toLongLong());
}

// Marks the posted note, found by its key, inside the document's save transaction: a note posted,
// deleted, held or changed (odczytany: the row the document was filled from) meanwhile refuses the
// document.
bool oznaczZaksiegowana(int rok, int miesiac, int numer, const platform::OdczytanyRekord& odczytany) {
  const std::string nr = NumerNotyKsiegowej::zrob(rok, miesiac, numer);
  return oznaczZaksiegowany(
      "NKS", n::STAN, "ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, numer},
      {"Nie można zaksięgować noty księgowej " + nr +
           ": nota została w międzyczasie usunięta przez innego użytkownika.",
       "Nie można zaksięgować noty księgowej " + nr +
           ": nota jest w tej chwili używana przez innego użytkownika.",
       "Nie można zaksięgować noty księgowej, która jest już zaksięgowana",
       "Nie można zaksięgować noty księgowej " + nr +
           ": nota została w międzyczasie zmieniona. Zamknij okno bez zapisu i zaksięguj "
           "notę ponownie."},
      odczytany);
}

}  // namespace

bool PlanNotKsiegowych::init(platform::Window* parent) {
  using namespace platform;
  if (!Plan::init(parent, {600, 500}, "Noty księgowe", std::nullopt, 247)) return false;
  if (!utworzPrzegladarkeRoku("NKS")) return false;
  UstawPorzadek(1);
  auto& p = *Przegladarka;
  p.addColumn(
      [] { return Value(Eof() ? std::string() : podstawy::FunkcjeKsiegowe::pelenNumerNotyKsiegowej()); }, 10,
      "Numer", "U", Value(), 1);
  p.addColumn(BlokPola("DATA", "D"), 10, "Data", "D", Value(), 2);
  p.addColumn(BlokPola("NAZWA_SKR", "C"), 25, "Kontrahent", "C", Value(), "3");
  p.addColumn(BlokPola("IF(NOTA, RAZEM, 0.00)", "UN"), 14, "Wartość\ruznaniowa", "Z").kolumnaSumowana();
  p.addColumn(BlokPola("IF(NOTA, 0.00, RAZEM)", "UN"), 14, "Wartość\robciążeniowa", "Z").kolumnaSumowana();
  p.addColumn(BlokPola("WALUTA", "N"), 3, "Waluta", "N");
  p.addColumn(
      [] { return platform::Eof() ? Value() : Value(platform::FieldN(n::STAN).isZero() ? "Nie" : "Tak"); },
      10, "Nota\rzaksięgowana", "C");
  p.ItemSelected = [this] { edytuj(); };
  p.setLeftFrozen(1);

  pozycje_ = &drawingArea().add<PasywnaPrzegladarkaNotKsiegowych>(Point{5, 100});
  aktualizujPrzegladarkeDodatkowa = [this] {
    KontekstZbioru keep;
    Wybierz(WorkSpace);
    if (Eof()) {
      pozycje_->aktualizuj(host().RokKsiegowy, -1, -1);
      return;
    }
    pozycje_->aktualizuj(host().RokKsiegowy, liczba(n::MIESIAC), liczba(n::NUMER));
  };
  utworzZakladke(drawingArea(), *pozycje_);

  Ramka = &drawingArea().add<RAMKAPRZYCISKOW>();
  Ramka->dodaj("Nowa", 6, 1693, [this] { nowy(); }).skrotKlawiszowy(KlawiszF(2));
  Ramka->dodaj("Klonuj", 119, 1699, [this] { klonuj(); }).skrotKlawiszowy(KlawiszF(3));
  Ramka->dodaj("Edytuj", 8, 1694, [this] { edytuj(); }).skrotKlawiszowy(KlawiszF(4));
  Ramka->dodaj("Księguj", 10, 1695, [this] { ksieguj(); });
  Ramka->dodaj("Drukuj", 4, 1696, [this] { drukuj(); }).skrotKlawiszowy(KlawiszF(5));
  Ramka->dodaj("     Zmień stan ks", 77, 1697, [this] { zmienStanKsiegowania(); });
  Ramka->dodaj("Usuń", 12, 1698, [this] { usun(); }).skrotKlawiszowy(KlawiszF(8));
  Ramka->rozmiesc(4);
  show();
  Przegladarka->skoczNaKoniec();
  return true;
}

void PlanNotKsiegowych::destroy() {
  *otwarta_ = false;
  PlanPodwojny::destroy();
}

void PlanNotKsiegowych::nowy(const std::string& title) {
  platform::KontekstZbioru keep;
  platform::Wybierz(WorkSpace);
  pokaz(std::make_shared<EdycjaNotyKsiegowej>(title.empty() ? "Wprowadzanie nowej noty księgowej" : title,
                                              WorkSpace, 0, Przegladarka));
}

void PlanNotKsiegowych::edytuj() {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  if (liczba(n::STAN) != 0) {
    platform::Niepowodzenie("Nie można edytować zaksięgowanej noty");
    return;
  }
  pokaz(std::make_shared<EdycjaNotyKsiegowej>("Edycja noty księgowej", WorkSpace, platform::RecNo(),
                                              Przegladarka));
}

void PlanNotKsiegowych::klonuj(const std::string& title) {
  pokazKlon<EdycjaNotyKsiegowej>(title.empty() ? "Klonowanie noty księgowej" : title);
}

EdycjaWpisu* PlanNotKsiegowych::ksieguj() {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return nullptr;
  if (liczba(n::STAN) == 1) {
    platform::Powiadomienie("Nie można zaksięgować noty księgowej, która jest już zaksięgowana");
    return nullptr;
  }
  const int rok = platform::host().RokKsiegowy;
  const int numer = liczba(n::NUMER);
  const int miesiac = liczba(n::MIESIAC);
  const std::string waluta = platform::AllTrim(platform::FieldC(n::WALUTA));
  Decimal kwota = platform::FieldN(n::RAZEM);
  if (podstawy::Waluta::obca(waluta))
    kwota = podstawy::Kursy::przelicz(kwota, platform::FieldN(n::KURS), waluta);
  const platform::Date data = platform::FieldD(n::DATA);
  const std::string kontrahent = platform::AllTrim(platform::FieldC(n::NAZWA_SKR));
  // The row the document is filled from: a note saved anew meanwhile refuses the document.
  const platform::OdczytanyRekord odczytany = platform::OdczytajRekord();

  auto e = std::make_shared<EdycjaWpisu>("Księgowanie noty księgowej", 0, 0, nullptr, data);
  if (e->isDestroyed()) return nullptr;
  e->ustawKontrahenta(kontrahent);
  e->ustawNumerDokumentu(NumerNotyKsiegowej::kPrefiks +
                         podstawy::FunkcjeKsiegowe::pelenNumerNotyKsiegowej(rok, miesiac, numer));
  e->ustawKwoty(Value(platform::Array{}));
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru = false;
  e->WlaczeniePol();
  e->ustawKwote(platform::Zaokraglij(kwota, 2));
  e->ustawDate(data);
  e->ustawDateZdarzeniaGospodarczego(data);
  e->ustawDateKsiegowania(data);
  e->bWTransakcji = [rok, miesiac, numer, odczytany] {
    return oznaczZaksiegowana(rok, miesiac, numer, odczytany);
  };
  e->bNaOk = [this, otwarta = otwarta_] {
    if (*otwarta) Przegladarka->RefreshAll();
  };
  auto& pokazany = platform::GOkno().adopt(e);
  pokazany.show();
  return &pokazany;
}

bool PlanNotKsiegowych::drukuj(const std::string& plikPdf) {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return false;
  return WydrukNotyKsiegowej(WorkSpace, platform::RecNo()).drukuj(plikPdf);
}

void PlanNotKsiegowych::zmienStanKsiegowania(bool pytaj) {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  if (pytaj && !platform::Pytanie("Czy jesteś pewien, że chcesz zmienić stan zaksięgowania noty księgowej?"))
    return;
  if (!platform::RecLock()) return;
  platform::FieldPut(n::STAN, liczba(n::STAN) == 1 ? 0 : 1);
  platform::RecUnlock();
  Przegladarka->RefreshAll();
}

void PlanNotKsiegowych::usun() {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  const int miesiac = liczba(n::MIESIAC);
  const int numer = liczba(n::NUMER);
  if (!platform::Pytanie("Czy jesteś pewien, że chcesz usunąć notę księgową numer " + std::to_string(numer) +
                         "?")) {
    return;
  }
  if (usunZPozycjami(WorkSpace, "NKST", "ROK={1} AND MIESIAC={2} AND NUMER={3}",
                     {platform::host().RokKsiegowy, miesiac, numer}, "noty księgowej", "używana"))
    Przegladarka->RefreshAll();
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanNotKsiegowych").creates([]() -> std::shared_ptr<platform::Plan> {
      auto okno = std::make_shared<PlanNotKsiegowych>();
      if (!okno->init()) return nullptr;
      return okno;
    })};
}  // namespace

}  // namespace ksiegi
