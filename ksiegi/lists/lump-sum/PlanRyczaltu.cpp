// The lump-sum income register view: construction, the period, the stocktaking, the menus, printing,
// the sums window and the JPK_EWP file.
#include "ksiegi/lists/lump-sum/PlanRyczaltu.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ksiegi/dictionary/EP.h"
#include "ksiegi/lists/PolaWiersza.h"
#include "ksiegi/lists/lump-sum/EwidencjaPrzychodowSumy.h"
#include "ksiegi/lists/tax-book/InwentaryzacjeOkresu.h"
#include "ksiegi/lists/tax-book/WidokKsiegi.h"
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/JPK.h"
#include "platform/print/FormatKomorki.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PrzyciskInfo.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "platform/ui/XbpStaticScalable.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace k = kolumny::EP;
using platform::Date;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::Ewidencje;
using podstawy::FunkcjeKsiegowe;

namespace {

// Keeps the register's rows, month bar, stocktaking and title in step with one period. init builds
// the browser, footer, columns, month bar and buttons in that order, because the later parts use
// the earlier ones. Filtruj turns a month, quarter or date range into two dates and has the rows
// built for them; only when that succeeds does it store the period in UstawionyFiltr. Sums, JPK
// and printing read that field, so they follow the rows shown and not a request that failed.
// Whether a month stands for its quarter is looked up in the host's Ryczalt_KW flags each time it
// is needed.
int kwartal(int miesiac) { return (miesiac - 1) / 3 + 1; }

// The check on q keeps the index within the four flags: month 13 gives quarter 5 and the answer is
// false, with no read past the array.
bool kwartalnie(int miesiac) {
  const int q = kwartal(miesiac);
  return q >= 1 && q <= 4 && platform::host().Ryczalt_KW[static_cast<size_t>(q - 1)];
}

}  // namespace

// Month 5 lies in quarter 2, so if that quarter is settled quarterly the result is {3 * 1 + 1, 4 +
// 2} = {4, 6}; otherwise it is {5, 5}. Any month of a quarter gives the same pair, which lets
// Filtruj store just the first one.
std::pair<int, int> PlanRyczaltu::miesiaceOkresu(int miesiac) {
  if (!kwartalnie(miesiac)) return {miesiac, miesiac};
  const int pierwszy = 3 * (kwartal(miesiac) - 1) + 1;
  return {pierwszy, pierwszy + 2};
}

bool PlanRyczaltu::init(platform::Window* parent, std::optional<bool> pokaz) {
  podstawy::POBIERZSTAWKI(stawki_);
  if (!PlanDokumentuZaksiegowanego::init(parent, {795, 500}, kTytul, 55, 19)) return false;
  cOpcje = kTytul;
  auto& obszar = drawingArea();
  utworzPrzegladarke({5, 92}, "PKPiR", 4);
  // Must exist before dodajKolumny, which hands the footer the rate codes of each summed column.
  stopka_.emplace(*Przegladarka);
  oInfo = &obszar.add<platform::XbpStaticScalable>(Point{5, 57}, Size{360, 20});
  oInfo->create();
  auto& napis = oInfo->add<platform::Napis>(Point{0, 0}, "Przekroczono limit dla przychodów z czynszu najmu");
  napis.create();
  oInfo
      ->add<platform::PrzyciskInfo>(
          Point{330, 0},
          "Ustawienie możesz zmienić w Administracja\\Ustawienia\\Opcje -> Księgowość\\Ewidencja przychodów")
      .create();
  // The note starts hidden and disabled; Filtruj passes it to pokazInformacje with the limit flag
  // after each successful build.
  oInfo->disable();
  oInfo->hide();
  dodajKolumny();
  WidokKsiegi::zakonczKolumny(*this, *Przegladarka);

  const auto& firma = *platform::host().oFirma;
  // The same number sizes the bar and caps the opening month below: with 6 months, accounting
  // month 9 opens on month 6.
  const int miesiecy = firma.powrotNaPkpir ? 6 : 12;
  pasek_.emplace(obszar, miesiecy, platform::host().Ryczalt_KW, [this](int miesiac) {
    Filtruj(Value(miesiac));
    setInputFocus();
  });
  dodajPrzyciski();
  // Called by hand now that pasek_ is set: an earlier resize returns before placing the bar and
  // the note.
  drawingAreaResize(drawingAreaCurrentSize());
  // With pokaz false no period is loaded and UstawionyFiltr stays nil, so Sumy, Jpk and drukuj
  // refuse until Filtruj has succeeded.
  if (pokaz.value_or(true)) {
    show();
    Filtruj(Value(std::clamp(platform::host().MiesiacKsiegowy, 1, miesiecy)));
  }
  return true;
}

void PlanRyczaltu::dodajKolumny() {
  auto& p = *Przegladarka;
  // The two extra columns this switches on take no register number: the numbering of the rate
  // columns starts after 4 either way.
  const bool zIdentyfikatorami = platform::host().oFirma->PobierzRodzajEwidencjiPrzychodow() >= 2;
  const auto dataPrzychodu = [] {
    // Past the last row there is no record to work a date out from, so the cell stays empty.
    return platform::Eof() ? Value() : Value(FunkcjeKsiegowe::dataUzyskaniaPrzychodu());
  };
  p.addColumn([] { return platform::FieldGet(k::NR); }, 8, "Lp", "N");
  p.addColumn(dataPrzychodu, 10, naglowek({"Data", "wpisu"}), "D");
  p.addColumn(dataPrzychodu, 10, naglowek({"Data", "uzyskania", "przychodu"}), "D");
  if (zIdentyfikatorami) {
    p.addColumn([] { return Value(tekst(k::DORV_REF)); }, 25,
                naglowek({"Numer identyfikujący", "fakturę wystawioną", "przy użyciu", "Dorv"}), "C");
  }
  p.addColumn([] { return Value(tekst(k::NUMER_DOK)); }, 25, naglowek({"Numer", "dokumentu"}), "C");
  if (zIdentyfikatorami) {
    p.addColumn([] { return Value(tekst(k::NIP_KOD) + tekst(k::NIP)); }, 15,
                naglowek({"Identyfikator", "podatkowy"}), "C");
  }
  // The register's own column numbers: 1 to 4 the number, the two dates and the document number.
  int numer = 4;
  // Register numbers of the rate columns added so far, from which a total's heading names its
  // components.
  std::vector<int> numeryStawek;
  const auto kod = [](int n) { return podstawy::STAWKARYCZALTUCOMBODOBAZA(n); };
  for (const auto& [nazwa, wartosc] : podstawy::POBIERZSTRUKTURERYCZALTU()) {
    // A rate or total the year does not use gets no column and no number, so the numbers shown
    // stay consecutive.
    if (wartosc.isZero()) continue;
    ++numer;
    // The entry's position is the last character of its name read as a digit: STAWKAR4 gives 4.
    const int n = nazwa.back() - '0';
    // The name's prefix decides how the value is read: for STAWKAR entries it is the percentage,
    // for the others the count of preceding rates to add up.
    if (nazwa.rfind("STAWKAR", 0) == 0) {
      // The code is captured by value because the cell is evaluated long after this loop has
      // ended.
      p.addColumn(
           [kodStawki = kod(n)] {
             return platform::Eof() ? Value() : Value(FunkcjeKsiegowe::wartoscKsiegowa(kodStawki));
           },
           13,
           naglowek({"Przychody objęte", "ryczałtem wg"}) + "\rstawki " + platform::StrTrim(wartosc, 0, 1) +
               " %",
           "Z")
          .kolumnaSumowana();
      // Has to follow its own addColumn directly, since the footer ties the codes to the last
      // column added.
      stopka_->sumuj({kod(n)});
      numeryStawek.push_back(numer);
    } else {
      const int ile = static_cast<int>(wartosc.toLongLong());
      std::vector<int> kody;
      // Walks back from the total's own position: n = 5 with ile = 3 takes positions 5, 4 and 3.
      // The test i >= 1 stops the walk when the count reaches past the first rate.
      for (int i = n; i > n - ile && i >= 1; --i) kody.push_back(kod(i));
      std::string skladniki;
      // Picks the last ile numbers: with rate columns 5, 6, 7 and ile = 2, od is 1 and the heading
      // reads (6+7). The comparison comes first because the subtraction is unsigned and would wrap
      // when there are fewer columns than ile.
      const size_t od = numeryStawek.size() > static_cast<size_t>(ile) ? numeryStawek.size() - ile : 0;
      for (size_t i = od; i < numeryStawek.size(); ++i) {
        skladniki += (skladniki.empty() ? "" : "+") + std::to_string(numeryStawek[i]);
      }
      p.addColumn(
           [kody] {
             if (platform::Eof()) return Value(platform::Decimal());
             platform::Decimal suma;
             for (int kodStawki : kody) suma += FunkcjeKsiegowe::wartoscKsiegowa(kodStawki);
             return Value(suma);
           },
           13, "Ogółem przychody\r(" + skladniki + ")", "Z")
          .kolumnaSumowana();
      // The footer gets the same codes as the cell's lambda, so both add up the same rates.
      stopka_->sumuj(kody);
    }
  }
}

void PlanRyczaltu::dodajPrzyciski() {
  auto& r = WidokKsiegi::przyciski(*this, 130);
  // A register kept for private rental has neither the stocktaking nor the JPK button; drukuj
  // leaves the stocktaking out of its footer by the same flag.
  const bool najemPrywatny = platform::host().oFirma->ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego;
  klawisz(r.dodaj("Drukuj", 4, 241, [this] { drukuj(); }), 5);
  klawisz(r.dodaj("Suma i ryczałt", 17, 280, [this] { Sumy(); }), 6);
  klawisz(r.dodaj("Usuń", 12, 0, [this] { usunDokument(); }), 8);
  if (!najemPrywatny) WidokKsiegi::inwentaryzacja(*this, r);
  // Added without an action because the handler needs the button itself to place the menu, and the
  // button is known only once dodaj has returned.
  platform::PrzyciskZIkona* i = &r.dodaj("Inne", 117, 0, {});
  i->activate = [this, i] { Inne(*i); };
  dodajPrzyciskEwidencji(r);
  if (!najemPrywatny) r.dodaj("JPK", 169, 0, [this] { Jpk(); });
  r.rozmiesc(Ewidencje::EwidencjeAktywne ? (najemPrywatny ? 4 : 5) : (najemPrywatny ? 3 : 4));
}

void PlanRyczaltu::Filtruj(const Value& okres) {
  Value f = okres.isNil() ? UstawionyFiltr : okres;
  if (f.isNil()) f = Value(1);
  // Keeps the month as it was asked for, since f may be moved to the quarter's first month below.
  const Value wybrany = f;
  Date od, doDnia;
  std::string naCo;
  if (f.isNumber()) {
    const int m = static_cast<int>(f.toInt());
    // A month outside 1 to 12 ends here, before anything shown has been touched.
    if (m < 1 || m > 12) return;
    const auto [pierwszy, ostatni] = miesiaceOkresu(m);
    const int rok = platform::host().RokKsiegowy;
    od = platform::PierwszyDzienMiesiaca(rok, pierwszy);
    doDnia = platform::OstatniDzienMiesiaca(rok, ostatni);
    naCo = kwartalnie(m) ? "kwartał " + platform::Lower(platform::Liczebnik(kwartal(m)))
                         : "miesiąc " + platform::Lower(platform::MiesiacE(m));
    // Month 5 of a quarterly quarter is stored as 4. Sumy gets that first month, while Jpk and
    // okresWydruku work the whole quarter out of it again.
    f = Value(pierwszy == ostatni ? m : pierwszy);
  } else {
    const auto dni = PasekMiesiecy::dni(f);
    if (!dni) return;
    od = dni->first;
    doDnia = dni->second;
    naCo = PasekMiesiecy::zakres(f);
  }
  // A build that failed leaves the period, its marks and its stocktaking with the rows still shown.
  if (!pokazObszar(EwidencjaPrzychodow::otworz(od, doDnia, numerEwidencji))) return;
  if (wybrany.isNumber()) pasek_->zaznacz(wybrany);
  // The period is passed explicitly because UstawionyFiltr still holds the previous one at this
  // point.
  OdswiezInwentaryzacje(wybrany);
  setTitle(zEwidencja(std::string(kTytul) + " na " + naCo));
  UstawionyFiltr = f;
  pokazInformacje(*oInfo, EwidencjaPrzychodow::lPrzekroczonoLimit);
  // The qualified call is essential: a plain filtruj() would reach this class's override, which
  // calls Filtruj again without end.
  PlanDokumentuZaksiegowanego::filtruj();
}

void PlanRyczaltu::OdswiezInwentaryzacje(const Value& okres) {
  Value f = okres.isNil() ? UstawionyFiltr : okres;
  if (f.isNil()) f = Value(1);
  std::pair<int, int> miesiace;
  if (f.isNumber()) {
    miesiace = miesiaceOkresu(static_cast<int>(f.toInt()));
  } else if (const auto dni = PasekMiesiecy::dni(f)) {
    // A range as the tax book reads it: its first month's opening row, its last month's closing row.
    miesiace = {dni->first.month(), dni->second.month()};
  } else {
    // A value that is neither a month nor a readable range clears both amounts and marks them
    // missing.
    Inwentaryzacja = {};
    Brak = {true, true};
    return;
  }
  const auto spisy = InwentaryzacjeOkresu::odczytaj(miesiace.first, miesiace.second);
  // When the stocktaking cannot be read, the earlier amounts and marks stay as they were.
  if (!spisy) return;
  // A missing stocktaking sets only its mark and leaves the old amount in Inwentaryzacja, so
  // readers must check Brak[i] first, as drukuj does.
  const auto ustaw = [this](size_t i, const std::optional<platform::Decimal>& wartosc) {
    Brak[i] = !wartosc;
    if (wartosc) Inwentaryzacja[i] = *wartosc;
  };
  ustaw(0, spisy->poczatkowa);
  ustaw(1, spisy->koncowa);
}

void PlanRyczaltu::Sumy() {
  // Refuses a date range and also a window where no period has been loaded yet.
  if (!UstawionyFiltr.isNumber()) {
    platform::Niepowodzenie("Nie można wykonać sum dla tego okresu");
    return;
  }
  // Modal: shown and closed before it returns.
  EwidencjaPrzychodowSumy::otworz(static_cast<int>(UstawionyFiltr.toInt()), numerEwidencji);
}

void PlanRyczaltu::Jpk() {
  if (!UstawionyFiltr.isNumber()) {
    platform::Niepowodzenie("Nie można utworzyć JPK dla tego okresu");
    return;
  }
  // Widens the stored month back to its period: 4 in a quarterly quarter gives 1 April to 30 June.
  const auto miesiace = miesiaceOkresu(static_cast<int>(UstawionyFiltr.toInt()));
  const int rok = platform::host().RokKsiegowy;
  WidokKsiegi::zewnetrzne([&] {
    platform::ports::JPK::nowy("JPK_EWP", platform::PierwszyDzienMiesiaca(rok, miesiace.first),
                               platform::OstatniDzienMiesiaca(rok, miesiace.second));
  });
}

void PlanRyczaltu::Inne(platform::Control& przycisk) {
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.create();
  menu.addItem("~Numeracja", [this] { otworzOpcje(); });
  menu.addItem("Niestandardowy ~zakres", [this] { NiestandardowyZakres(); });
  menu.popUp(przycisk, {0, 0});
}

void PlanRyczaltu::NiestandardowyZakres() {
  // The range goes through Filtruj, so a failed build keeps the period shown here too.
  WidokKsiegi::niestandardowyZakres(*this, [this](const Value& zakres) { Filtruj(zakres); });
}

// Expects a period to be set; drukuj checks that before calling.
std::string PlanRyczaltu::okresWydruku() const {
  const int rok = platform::host().RokKsiegowy;
  if (UstawionyFiltr.isNumber()) {
    const int m = static_cast<int>(UstawionyFiltr.toInt());
    if (kwartalnie(m)) return platform::Kwartaly(kwartal(m)) + " " + std::to_string(rok);
    return platform::Lower(platform::MiesiacE(m)) + " " + std::to_string(rok);
  }
  return PasekMiesiecy::zakres(UstawionyFiltr);
}

bool PlanRyczaltu::drukuj() {
  // Before a register was built the list holds no rows of any period.
  if (!Przegladarka || WorkSpace <= 0 || UstawionyFiltr.isNil()) {
    platform::Niepowodzenie("Nie można wydrukować ewidencji przychodów: ewidencja nie została przygotowana.");
    return false;
  }
  const auto opis = [this](size_t i) {
    return Brak[i] ? std::string("Brak") : platform::FormatujKwote(Inwentaryzacja[i]);
  };
  std::string stopka;
  if (!platform::host().oFirma->ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego) {
    stopka = "Inwentaryzacja początkowa: " + opis(0) + "; Inwentaryzacja końcowa: " + opis(1);
  }
  const std::string tytul = zEwidencja(kTytul);
  // Declared before Wybierz changes the selected work area, and alive until DrukujListe has
  // returned.
  platform::KontekstZbioru biezacy;
  platform::Wybierz(WorkSpace);
  return platform::DrukujListe(*Przegladarka, tytul, okresWydruku(), stopka);
}

void PlanRyczaltu::drawingAreaResize(Size size) {
  PlanDokumentuZaksiegowanego::drawingAreaResize(size);
  const Size obszar = drawingAreaCurrentSize();
  if (!pasek_) return;
  pasek_->wysrodkuj(obszar, 5);
  if (oInfo) {
    // Centres the note and puts it 35 off the bar: in an area of 800 by 500 with a bar 40 high, a
    // note 360 wide lands at x = 400 - 180 = 220, y = 500 - 40 - 35 = 425.
    const Size s = oInfo->currentSize();
    oInfo->setPos(
        Point{obszar.width / 2 - s.width / 2, obszar.height - pasek_->ramka().currentSize().height - 5 - 30});
  }
}

namespace {

// Registered during static initialisation, which makes the window available under its class name.
// Filtruj takes only a month or nothing by this route; a missing month becomes a nil Value,
// meaning the period shown again.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanRyczaltu")
        .creates([](std::optional<bool> pokaz) -> std::shared_ptr<platform::Object> {
          return otworzOkno<PlanRyczaltu>(nullptr, pokaz);
        })
        .method("Filtruj", [](PlanRyczaltu& okno, std::optional<int> miesiac) {
          okno.Filtruj(miesiac ? Value(*miesiac) : Value());
        })};

}  // namespace

}  // namespace ksiegi
