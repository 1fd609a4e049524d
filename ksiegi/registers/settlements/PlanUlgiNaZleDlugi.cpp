// The bad-debt relief list window of the tax book.
#include "ksiegi/registers/settlements/PlanUlgiNaZleDlugi.h"

#include <algorithm>
#include <memory>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/registers/settlements/UlgaNaZleDlugi.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/WydrukListy.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
using platform::Value;
namespace k = kolumny::PKPIR;

namespace {

// Shows the bad-debt relief register as a list with two summed amount columns, a strip of twelve
// month buttons and a bar of document actions. init builds the controls and, when the window is
// shown, calls filtruj. That method turns a month or a pair of days into dates, has
// rodzaj().otworz build the register and passes the result to pokazObszar; marks, title and the
// remembered period change only after that succeeds. Cells read the list's current row and are
// empty past its end. The virtual rodzaj() supplies what differs between the twin windows.
Value pole(const platform::Column& c) { return platform::Eof() ? Value() : platform::FieldGet(c); }

}  // namespace

const PlanUlgiNaZleDlugi::Rodzaj& PlanUlgiNaZleDlugi::rodzaj() const {
  // Static, because init and filtruj work through the returned reference. The lambda captures
  // nothing, which lets it convert to the plain function pointer that otworz is.
  static const Rodzaj r{
      "Ulga na złe długi w podatku dochodowym",
      "PKPiR",
      "Wartość\rzobowiązań i wierzytelności\rzwiększająca podstawę\robliczenia podatku",
      "Wartość\rzobowiązań i wierzytelności\rzmniejszająca podstawę\robliczenia podatku",
      &podstawy::FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe,
      &podstawy::FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe,
      [](const platform::Date& od, const platform::Date& doDnia, std::optional<int> ewidencja) {
        return UlgaNaZleDlugi::otworz(od, doDnia, ewidencja);
      }};
  return r;
}

bool PlanUlgiNaZleDlugi::init(platform::Window* parent, std::optional<bool> pokaz) {
  // Called from init and not from a constructor, so the virtual call reaches the derived window's
  // record.
  const Rodzaj& r = rodzaj();
  if (!PlanDokumentuZaksiegowanego::init(parent, {795, 500}, r.tytul, 57, 24)) return false;
  Przegladarka = &drawingArea().add<platform::PROSTAPRZEGLADARKA>(this, Point{5, 57}, std::nullopt, r.tabela);
  Przegladarka->create();
  Przegladarka->Wiersze = 4;
  WorkSpace = Przegladarka->workArea();
  auto& p = *Przegladarka;
  p.addColumn([] { return pole(k::NR); }, 8, "Lp", "N");
  p.addColumn([] { return pole(k::NAZWA_SKR); }, 25, "Kontrahent", "C");
  p.addColumn([] { return pole(k::NIP); }, 15, "NIP", "C");
  p.addColumn([] { return pole(k::NUMER_DOK); }, 25, "Numer\rdokumentu", "C");
  p.addColumn([] { return pole(k::DATA); }, 10, "Data\rdokumentu", "D");
  // The amount function takes no arguments and is called for each cell, so it is skipped past the
  // last row, where there is no entry to work from.
  p.addColumn([f = r.zwiekszajaca] { return platform::Eof() ? Value() : Value(f()); }, 14,
              r.naglowekZwiekszajacej, "Z")
      .kolumnaSumowana();
  p.addColumn([f = r.zmniejszajaca] { return platform::Eof() ? Value() : Value(f()); }, 14,
              r.naglowekZmniejszajacej, "Z")
      .kolumnaSumowana();
  p.setLeftFrozen(1);
  p.ItemSelected = [this] { podglad(); };

  // Twelve buttons of 63 and a margin of 7 on either side make 770, which fits the window's 795.
  // The last button starts at 700 and ends at 763.
  pasek_ = &drawingArea().add<platform::RAMKA>(Point{}, Size{63 * 12 + 14, 40});
  for (int i = 1; i <= 12; ++i) {
    auto& b = pasek_->add<platform::PROSTYPRZYCISK>(Point{7 + (i - 1) * 63, 10}, Size{63, 25},
                                                    platform::MiesiacE(i));
    // filtruj compares this month number to decide which button to mark.
    b.cargo = i;
    b.activate = [this, i] { filtruj(i); };
    b.create(195);
    przyciski_[i - 1] = &b;
  }
  pasek_->create();

  Ramka = &drawingArea().add<platform::RAMKAPRZYCISKOW>(Point{5, 5});
  auto& ramka = *Ramka;
  const auto klawisz = [](platform::PrzyciskZIkona& b, int f) { b.skrotKlawiszowy(platform::KlawiszF(f)); };
  klawisz(ramka.dodaj("Podgląd", 15, 196, [this] { podglad(); }), 3);
  klawisz(ramka.dodaj("Edytuj", 8, 0, [this] { edytujDokument("DZIENNIK"); }), 4);
  klawisz(ramka.dodaj("Drukuj", 4, 600, [this] { platform::DrukujListe(*Przegladarka, title()); }), 5);
  klawisz(ramka.dodaj("Usuń", 12, 0, [this] { usunDokument("DZIENNIK"); }), 8);
  if (podstawy::Ewidencje::EwidencjeAktywne)
    klawisz(ramka.dodaj("Ewidencja", 18, 1536, [] { podstawy::Ewidencje::ZmienPokazywana(); }), 11);
  ramka.rozmiesc(8);
  // Called again by hand because the strip did not exist when the base window was set up.
  drawingAreaResize(drawingAreaCurrentSize());
  if (pokaz.value_or(true)) {
    show();
    // An accounting month of 0 opens January. With pokaz false nothing is listed and no period is
    // remembered.
    filtruj(std::max(1, platform::host().MiesiacKsiegowy));
  }
  return true;
}

void PlanUlgiNaZleDlugi::drawingAreaResize(Size size) {
  PlanDokumentuZaksiegowanego::drawingAreaResize(size);
  // A resize can come before init has created the strip.
  if (!pasek_) return;
  const Size obszar = drawingAreaCurrentSize();
  const Size pasek = pasek_->currentSize();
  // Heights count from the bottom: in an area of 795 by 500 the strip goes to x = 397 - 385 = 12
  // and y = 500 - 40 - 5 = 455.
  pasek_->setPos(Point{obszar.width / 2 - pasek.width / 2, obszar.height - pasek.height - 5});
}

void PlanUlgiNaZleDlugi::filtruj(std::optional<int> miesiac,
                                 std::optional<std::pair<platform::Date, platform::Date>> dni) {
  if (!miesiac && !dni) {
    // The remembered value is a number for a month and an array of two dates for a range; this is
    // how a refresh without arguments repeats the last period.
    if (ustawionyFiltr_.isNumber()) {
      miesiac = static_cast<int>(ustawionyFiltr_.toInt());
    } else if (ustawionyFiltr_.isArray()) {
      dni = std::make_pair(ustawionyFiltr_.asArray()[0].asDate(), ustawionyFiltr_.asArray()[1].asDate());
    } else {
      return;
    }
  }
  const int rok = platform::host().RokKsiegowy;
  // A month takes precedence when both are given. Month 2 of 2024 gives 1 to 29 February.
  const platform::Date od = miesiac ? platform::PierwszyDzienMiesiaca(rok, *miesiac) : dni->first;
  const platform::Date doDnia = miesiac ? platform::OstatniDzienMiesiaca(rok, *miesiac) : dni->second;
  // A build that failed leaves the period shown, its mark and title with its rows and totals.
  if (!pokazObszar(rodzaj().otworz(od, doDnia, numerEwidencji))) return;
  for (auto* b : przyciski_) {
    if (!b) continue;
    // With a range of days no button matches, so the earlier mark is cleared from the whole strip.
    if (miesiac && b->cargo.toInt() == *miesiac)
      b->UstawKolorRamki(kKolorWybranego);
    else
      b->UstawKolorRamki();
  }
  std::string tytul = std::string(rodzaj().tytul) + " ";
  if (miesiac)
    tytul += platform::Lower(platform::MiesiacE(*miesiac));
  else
    tytul += platform::FormatujDate(od, "DD.MM.RRRR") + " - " + platform::FormatujDate(doDnia, "DD.MM.RRRR");
  if (podstawy::Ewidencje::CzyPowinienPokazacNumer(numerEwidencji))
    tytul += " [" + podstawy::Ewidencje::PelenNumer(numerEwidencji) + "]";
  setTitle(tytul);
  // Stored only now, so after a failed build a refresh still repeats the period on screen.
  ustawionyFiltr_ = miesiac ? Value(*miesiac) : Value(platform::Array{Value(od), Value(doDnia)});
  // The qualified name calls the base version; a plain filtruj() would come back to this class's
  // override and recurse without end.
  PlanDokumentuZaksiegowanego::filtruj();
}

namespace {
// A window whose init answers false is dropped and the caller gets nullptr.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanUlgiNaZleDlugi")
        .creates([](std::optional<bool> pokaz) -> std::shared_ptr<platform::Object> {
          auto okno = std::make_shared<PlanUlgiNaZleDlugi>();
          if (!okno->init(nullptr, pokaz)) return nullptr;
          return okno;
        })};
}  // namespace

}  // namespace ksiegi
