// The list of internal proofs.
#include "ksiegi/proofs/windows/PlanDowodowWewnetrznych.h"

#include <memory>

#include "ksiegi/proofs/PasywnaPrzegladarkaDowodowWewnetrznych.h"
#include "ksiegi/proofs/UsuwanieZPozycjami.h"
#include "ksiegi/proofs/WydrukDowoduWewnetrznego.h"
#include "ksiegi/proofs/windows/EdycjaDowoduWewnetrznego.h"
#include "ksiegi/proofs/windows/KsiegowanieDowoduWewnetrznego.h"
#include "ksiegi/proofs/windows/PodgladDowoduWewnetrznego.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DW.h"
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
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Point;
using platform::Value;
namespace d = kolumny::DW;

namespace {
int liczba(const platform::Column& c) { return static_cast<int>(platform::FieldN(c).toLongLong()); }
}  // namespace

bool PlanDowodowWewnetrznych::init(platform::Window* parent) {
  using namespace platform;
  if (!Plan::init(parent, {600, 500}, "Dowody wewnętrzne", std::nullopt, 10)) return false;
  if (!utworzPrzegladarkeRoku("DW")) return false;
  UstawPorzadek(1);
  auto& p = *Przegladarka;
  p.addColumn(
      [] { return Value(Eof() ? std::string() : podstawy::FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego()); },
      12, "Numer", "C", Value(), 1);
  p.addColumn(BlokPola("DATA", "D"), 10, "Data\rdowodu", "D", Value(), 2);
  p.addColumn(BlokPola("RAZEM", "N"), 12, "Wartość", "Z");
  p.addColumn(BlokPola("UWAGI", "C"), 35, "Uwagi", "C");
  p.addColumn([] { return Eof() ? Value() : Value(FieldN(d::STAN).isZero() ? "Nie" : "Tak"); }, 5,
              "Zaksięgowany", "C");
  p.ItemSelected = [this] { itemSelected(); };

  pozycje_ = &drawingArea().add<PasywnaPrzegladarkaDowodowWewnetrznych>(Point{5, 100});
  aktualizujPrzegladarkeDodatkowa = [this] {
    KontekstZbioru keep;
    Wybierz(WorkSpace);
    if (Eof()) {
      pozycje_->aktualizuj(-1, -1);
      return;
    }
    pozycje_->aktualizuj(liczba(d::MIESIAC), liczba(d::NUMER));
  };
  utworzZakladke(drawingArea(), *pozycje_);

  Ramka = &drawingArea().add<RAMKAPRZYCISKOW>();
  Ramka->dodaj("Nowy", 6, 1403, [this] { nowy(); }).skrotKlawiszowy(KlawiszF(2));
  Ramka->dodaj("Klonuj", 119, 1409, [this] { klonuj(); });
  Ramka->dodaj("Podgląd", 15, 0, [this] { podglad(); }).skrotKlawiszowy(KlawiszF(3));
  Ramka->dodaj("Edytuj", 8, 1404, [this] { Edytuj(); }).skrotKlawiszowy(KlawiszF(4));
  Ramka->dodaj("Drukuj", 4, 0, [this] { drukuj(); }).skrotKlawiszowy(KlawiszF(5));
  Ramka->dodaj("Księguj", 10, 1405, [this] { ksieguj(); }).skrotKlawiszowy(KlawiszF(7));
  Ramka->dodaj("     Zmień stan ks", 77, 1407, [this] { zmienStanKsiegowania(); });
  Ramka->dodaj("Usuń", 12, 1408, [this] { usun(); }).skrotKlawiszowy(KlawiszF(8));
  Ramka->rozmiesc(4);
  show();
  Przegladarka->skoczNaKoniec();
  return true;
}

void PlanDowodowWewnetrznych::nowy(const std::string& title) {
  platform::KontekstZbioru keep;
  platform::Wybierz(WorkSpace);
  pokaz(std::make_shared<EdycjaDowoduWewnetrznego>(
      title.empty() ? "Wprowadzanie nowego dowodu wewnętrznego" : title, WorkSpace, 0, Przegladarka));
}

void PlanDowodowWewnetrznych::podglad() {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  pokaz(std::make_shared<PodgladDowoduWewnetrznego>("Podgląd dowodu wewnętrznego", WorkSpace,
                                                    platform::RecNo(), Przegladarka));
}

void PlanDowodowWewnetrznych::Edytuj(const std::string& title) {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  if (liczba(d::STAN) != 0) {
    platform::Niepowodzenie("Nie można edytować zaksięgowanego dowodu wewnętrznego");
    return;
  }
  pokaz(std::make_shared<EdycjaDowoduWewnetrznego>(title.empty() ? "Edycja dowodu wewnętrznego" : title,
                                                   WorkSpace, platform::RecNo(), Przegladarka));
}

void PlanDowodowWewnetrznych::itemSelected() {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  if (liczba(d::STAN) == 0) {
    Edytuj();
  } else {
    podglad();
  }
}

void PlanDowodowWewnetrznych::klonujDoRoku(std::optional<int> rok, const std::string& title) {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  const int rokKsiegowy = platform::host().RokKsiegowy;
  if (!rok) {
    podstawy::DaneRoczne::wybierzRok(
        {rokKsiegowy, std::nullopt}, [this, title](int r) { klonujDoRoku(r, title); }, true,
        "Wybierz rok w którym ma być utworzony dowód wewnętrzny");
    return;
  }
  const long long zrodlo = platform::RecNo();
  const std::string tytul = title.empty() ? "Klonowanie dowodu wewnętrznego" : title;
  int obszar = WorkSpace;
  if (*rok != rokKsiegowy) {
    // The other year's table stays open while the clone's window lives.
    obszar = platform::OtworzZbior(platform::host().KatalogKorzenia + std::to_string(*rok) + "/DW");
    if (obszar <= 0) {
      platform::Niepowodzenie("Nie można otworzyć dowodów wewnętrznych roku " + std::to_string(*rok) + ".");
      return;
    }
  }
  const auto zamknijInnyRok = [obszar, this] {
    if (obszar == WorkSpace) return;
    platform::KontekstZbioru k;
    platform::Wybierz(obszar);
    platform::ZamknijZbior();
  };
  auto okno = std::make_shared<EdycjaDowoduWewnetrznego>(tytul, obszar, 0,
                                                         obszar == WorkSpace ? Przegladarka : nullptr);
  if (okno->isDestroyed()) {
    zamknijInnyRok();
    return;
  }
  if (*rok != rokKsiegowy) {
    okno->ustawRok(*rok);
    okno->bNaKoniec = zamknijInnyRok;
  }
  platform::Wybierz(WorkSpace);
  if (!platform::GoTo(zrodlo)) {
    okno->destroy();
    return;
  }
  okno->WstawDane(platform::host().MiesiacKsiegowy);
  okno->kolejnyWolny();
  pokaz(okno);
}

EdycjaWpisu* PlanDowodowWewnetrznych::ksieguj() {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return nullptr;
  return KsiegowanieDowoduWewnetrznego(WorkSpace);
}

void PlanDowodowWewnetrznych::zmienStanKsiegowania(bool pytaj) {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  if (pytaj &&
      !platform::Pytanie("Czy jesteś pewien, że chcesz zmienić stan zaksięgowania dowodu wewnętrznego?"))
    return;
  if (!platform::RecLock()) {
    platform::Niepowodzenie(
        "Nie można zmienić stanu zaksięgowania: dowód wewnętrzny jest w tej chwili używany przez innego "
        "użytkownika.");
    return;
  }
  platform::FieldPut(d::STAN, liczba(d::STAN) == 1 ? 0 : 1);
  platform::RecUnlock();
  Przegladarka->RefreshAll();
}

void PlanDowodowWewnetrznych::usun() {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  const int rok = platform::host().RokKsiegowy;
  const int miesiac = liczba(d::MIESIAC);
  const int numer = liczba(d::NUMER);
  if (!platform::Pytanie("Czy jesteś pewien, że chcesz usunąć dowód wewnętrzny numer " +
                         podstawy::FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(rok, miesiac, numer, false) +
                         "?"))
    return;
  if (usunZPozycjami(WorkSpace, "DWT", "ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, numer},
                     "dowodu wewnętrznego", "używany"))
    Przegladarka->RefreshAll();
}

bool PlanDowodowWewnetrznych::drukujDowod(const std::string& plikPdf) {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return false;
  return WydrukDowoduWewnetrznego("Dowód wewnętrzny", WorkSpace, platform::RecNo()).drukuj(plikPdf);
}

bool PlanDowodowWewnetrznych::drukuj() {
  return platform::DrukujListe(*Przegladarka, "Dowody wewnętrzne",
                               std::to_string(platform::host().RokKsiegowy));
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanDowodowWewnetrznych")
        .creates([]() -> std::shared_ptr<platform::Plan> {
          auto okno = std::make_shared<PlanDowodowWewnetrznych>();
          if (!okno->init()) return nullptr;
          return okno;
        })
        .method("klonujDoRoku", [](PlanDowodowWewnetrznych& p, int rok) { p.klonujDoRoku(rok); })};
}  // namespace

}  // namespace ksiegi
