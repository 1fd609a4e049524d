// The VAT settings field: its sub-fields, their layout by the document's sides, the date rules, the
// getters and the check before 2017.
#include "ksiegi/entry/vat/PoleUstawienVat.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Text.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleMiesiaca.h"
#include "platform/ui/PrzyciskInfo.h"

namespace ksiegi {

using platform::Control;
using platform::Date;
using platform::Point;
using platform::Size;

namespace {

// An empty date stays empty instead of being taken apart into year and month; 17 May 2024 becomes
// 1 May 2024. The date rules below store a VAT month in this form, as the first day of that month.
Date pierwszyDzien(const Date& d) { return d.isEmpty() ? Date() : Date::fromYmd(d.year(), d.month(), 1); }

void widoczny(Control& c, bool tak) {
  if (tak) {
    c.show();
  } else {
    c.hide();
  }
}

// A label with its input: both shown, the input enabled as asked; or both hidden, the input disabled.
void pokaz(Control& napis, Control& pole, bool widoczne, bool wlaczone) {
  widoczny(napis, widoczne);
  widoczny(pole, widoczne);
  pole.setEnabled(widoczne && wlaczone);
}

}  // namespace

PoleUstawienVat::PoleUstawienVat(Control& rodzic, Point polozenie, Size rozmiar)
    : UstawieniaVat(rodzic, polozenie, rozmiar) {
  // Both sides count as present from the start. The getters test these two flags, so clearing one
  // makes that side read as empty or 0, while its inputs are hidden only at the next
  // ustawWidocznosc.
  lSprzedaz = true;
  lZakup = true;
}

// The mixed case is asked first, so a register that answered yes to both questions would be class
// 1. uklad turns the class into rows: 1 shows the coefficient caption with its info button, 2 the
// caption for exempt activities, 3 neither.
int PoleUstawienVat::rodzajOdliczenia(int rejestr) {
  if (platform::POLEREJESTRU::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(rejestr)) return 1;
  if (platform::POLEREJESTRU::nabycieZwiazaneZCzynnosciamiZwolnionymi(rejestr)) return 2;
  return 3;
}

// Builds every sub-field once; a side the document lacks is later hidden, not destroyed. The
// coordinates given here are provisional, since uklad places the controls again. ustawWidocznosc
// reads oNazwaUslugi without a null test, so it must not run before this method.
void PoleUstawienVat::onCreate() {
  // The place and size at creation are the base for every later layout. uklad measures its growth
  // from them and not from the current frame, so repeated layouts do not add up.
  polozenie_ = position();
  rozmiar_ = currentSize();
  const platform::HostContext& h = platform::host();
  // The owner's callback takes precedence over the host's accounting month. A month outside 1 to
  // 12, or a year that is not positive, gives an empty start date, and both VAT months then begin
  // empty.
  const int miesiac = bMiesiacKsiegowy ? bMiesiacKsiegowy() : h.MiesiacKsiegowy;
  const Date start = miesiac >= 1 && miesiac <= 12 && h.RokKsiegowy > 0
                         ? platform::PierwszyDzienMiesiaca(h.RokKsiegowy, miesiac)
                         : Date();
  const platform::Firma* firma = h.oFirma.get();
  sprzedazZwolniona_ = firma && firma->sprzedazZwolniona;
  // The lower of the company's two coefficients is shown: with 80 and 75 the caption says 75.
  // Without a company it falls back to 100. The value goes only into the caption text and takes no
  // part in a computation here.
  const platform::Decimal udzial =
      firma ? (firma->WSP_SPVAT < firma->WSP_SPVATA ? firma->WSP_SPVAT : firma->WSP_SPVATA)
            : platform::Decimal(100);

  const auto napis = [this](int x, int y, std::string tekst) -> platform::Napis& {
    return add<platform::Napis>(Point{x, y}, std::move(tekst));
  };
  const auto data = [this](int x, int y, int pomoc) -> platform::POLEDATY& {
    auto& pole = add<platform::POLEDATY>(Point{x, y});
    pole.create(pomoc);
    return pole;
  };
  // The month input is handed back as a plain date input, so the rules and the layout treat months
  // and dates alike. Its value is a whole date, set after create.
  const auto msc = [this](int x, int y, int pomoc, const Date& d) -> platform::POLEDATY& {
    auto& pole = add<platform::PoleMiesiaca>(Point{x, y}, Size{40, 20});
    pole.create(pomoc);
    pole.UstawDana(d);
    return pole;
  };

  oDataSprzedazyNapis = &napis(0, 90, "Data sprzedaży");
  oDataSprzedazy = &data(80, 90, 3);
  oDataObowiazkuPodatkowegoNapis = &napis(0, 60, "Data ob.podat.");
  oDataObowiazkuPodatkowego = &data(80, 60, 27);
  oMiesiacZaliczeniaDoVatDostawyNapis = &napis(0, 30, "Msc VAT należny");
  oMiesiacZaliczeniaDoVatDostawy = &msc(110, 30, 28, start);
  oDataZlyDlugNapis = &napis(0, 0, "Data upływu terminu płatności/Data zapłaty");
  oDataZlyDlug = &add<platform::POLEDATY>(Point{280, 0});
  oDataZlyDlug->create(
      "Data upływu terminu płatności w przypadku korekt dokonanych zgodnie z art. 89a ust. 1 ustawy lub data "
      "uregulowania lub zbycia należności w przypadku korekty dokonanej zgodnie z art. 89a ust. 4 ustawy");
  oDataOtrzymaniaNapis = &napis(200, 60, "Data wpływu");
  oDataOtrzymania = &data(280, 60, 52);
  oMiesiacZaliczeniaDoVatOtrzymaniaNapis = &napis(200, 30, "Msc VAT naliczony");
  oMiesiacZaliczeniaDoVatOtrzymania = &msc(310, 30, 184, start);
  oOdliczenieVATNapis = &napis(0, 0, "Odliczenie VAT");
  oOdliczenieVAT = &add<platform::POLEZLOTOWKI>(Point{80, 0}, Size{50, 20}, "%");
  oOdliczenieVAT->Ustaw(3, 2, false);
  oOdliczenieVAT->create(
      "Wprowadź procent odliczenia VAT dla pozycji. Program automatycznie po zaksięgowaniu, ujmie "
      "odpowiednie "
      "kwoty, w odpowiednich pozycjach zarówno w PKPiR jak i rejestrach VAT. Nie odliczony VAT zostanie "
      "uwzględniony jako koszt.");
  // Full deduction is the starting value; uklad returns to the same 100 when the document has no
  // purchase side.
  oOdliczenieVAT->UstawDana(100);
  oOdliczenieWspolczynnikVATNapis = &napis(
      0, -30,
      "Odliczenie VAT związane z czynnościami opodatkowanymi " + platform::StrTrim(udzial, 0, 2) + " %");
  oOdliczenieWspolczynnikVATNapis->hide();
  oOdliczenieWspolczynnikVATPrzycisk = &add<platform::PrzyciskInfo>(
      platform::flowPos(*oOdliczenieWspolczynnikVATNapis),
      "Współczynnik udziału sprzedaży opodatkowanej w sprzedaży ogółem można zmienić w opcji "
      "Administracja\\Ustawienia\\Opcje\\Księgowość\\Ewidencja VAT\\Opcje sprzedaży zwolnionej");
  oOdliczenieWspolczynnikVATPrzycisk->create();
  oOdliczenieWspolczynnikVATPrzycisk->hide();
  oBrakOdliczeniaWspolcznnikVATNapis = &napis(0, -30,
                                              "Odliczenie VAT związane z czynnościami zwolnionymi " +
                                                  platform::StrTrim(platform::Decimal(), 0, 2) + " %");
  // The box stands 15 past the end of the percent input. uklad repeats this step, because the box
  // belongs to no row and would otherwise stay behind when the percent moves.
  const Point poProcencie = platform::flowPos(*oOdliczenieVAT);
  oNieZaliczajDoKup = &add<platform::POLEZAZNACZENIA>(Point{poProcencie.x + 15, poProcencie.y},
                                                      "Nie zaliczaj do KUP nieodliczonego VAT");
  oNieZaliczajDoKup->tabStop = false;
  oNieZaliczajDoKup->create(
      "Zaznacz jeżeli nieodliczony VAT, wynikający z zastosowanego odliczenia, ma nie był zaliczony do "
      "Kosztów "
      "Uzyskania Przychodów.");
  oNieZaliczajDoKup->UstawDana(false);
  // The service name starts hidden and disabled. The layout does not show it by itself: uklad only
  // reads whether the input is visible and gives it a row if so.
  oNazwaUslugiNapis = &napis(0, 0, "Nazwa usł.");
  oNazwaUslugiNapis->hide();
  oNazwaUslugi = &add<platform::POLETEKSTOWE>(Point{90, 0}, Size{305, 20}, 40);
  oNazwaUslugi->create(1641);
  oNazwaUslugi->disable();
  oNazwaUslugi->hide();
  oUwzgledniajWSprzedazyOgolem =
      &add<platform::POLEZAZNACZENIA>(Point{0, -30}, "Uwzględniaj w sprzedaży opodatkowanej i ogółem");
  oUwzgledniajWSprzedazyOgolem->tabStop = false;
  oUwzgledniajWSprzedazyOgolem->create(
      "Zaznacz jeżeli chcesz uwzględniać zapis księgowy w sprzedaży opodatkowanej oraz sprzedaży ogólem w "
      "celu "
      "wyliczenia proporcji VAT.");
  oUwzgledniajWSprzedazyOgolem->hide();
  oUwzgledniajWSprzedazyOgolem->UstawDana(true);

  // The callbacks are attached last, when every control they reach exists. The starting values set
  // above therefore cannot set off the date rules.
  oDataSprzedazy->dataZmieniona = [this] { zmianaDatySprzedazy(); };
  oDataObowiazkuPodatkowego->dataZmieniona = [this] { zmianaDatyObowiazkuPodatkowego(); };
  oDataOtrzymania->dataZmieniona = [this] { zmianaDatyOtrzymania(); };
  // A new sales month first has the VAT rates rebuilt, if there is a rates field, and is then
  // copied to the purchase month while that input is enabled. The copy goes one way: the purchase
  // month's own callback leaves the sales month alone, so a user can still make the two differ,
  // which waliduj checks.
  oMiesiacZaliczeniaDoVatDostawy->dataZmieniona = [this] {
    if (oPoleStawekVAT) oPoleStawekVAT->UtworzStawkiVAT();
    if (oMiesiacZaliczeniaDoVatOtrzymania->isEnabled())
      UstawDateZaliczeniaDoVatZakupow(pobierzDateZaliczeniaDoVatSprzedazy());
  };
  oMiesiacZaliczeniaDoVatOtrzymania->dataZmieniona = [this] {
    if (oPoleStawekVAT) oPoleStawekVAT->UtworzStawkiVAT();
  };
}

// A missing callback counts as no. The setter, the getter and the layout all ask this one
// question, so they agree on when the bad-debt date exists.
bool PoleUstawienVat::zlyDlugPrzechowywany() const {
  return bRodzajRejestru && bRodzajRejestru() == 1 && zlyDlug();
}

// A date given while the document cannot keep one is dropped silently. The register and the
// bad-debt mark must therefore be in place before the date is set.
void PoleUstawienVat::ustawDateDoZlegoDlugu(const Date& d) {
  if (zlyDlugPrzechowywany()) UstawieniaVat::ustawDateDoZlegoDlugu(d);
}

Date PoleUstawienVat::pobierzDateDoZlegoDlugu() const {
  return zlyDlugPrzechowywany() ? UstawieniaVat::pobierzDateDoZlegoDlugu() : Date();
}

Date PoleUstawienVat::pobierzDateSprzedazy() const {
  return lSprzedaz ? UstawieniaVat::pobierzDateSprzedazy() : Date();
}
Date PoleUstawienVat::pobierzDateObowiazkuPodatkowego() const {
  return lSprzedaz ? UstawieniaVat::pobierzDateObowiazkuPodatkowego() : Date();
}
Date PoleUstawienVat::pobierzDateOtrzymania() const {
  return lZakup ? UstawieniaVat::pobierzDateOtrzymania() : Date();
}
// The 0 for a side the document lacks is more than a default: miesiacSprzedazy takes it as "no
// month here" and turns to the other side.
int PoleUstawienVat::pobierzMiesiacDostawy() const {
  return lSprzedaz ? UstawieniaVat::pobierzMiesiacDostawy() : 0;
}
int PoleUstawienVat::pobierzRokDostawy() const { return lSprzedaz ? UstawieniaVat::pobierzRokDostawy() : 0; }
int PoleUstawienVat::pobierzMiesiacOtrzymania() const {
  return lZakup ? UstawieniaVat::pobierzMiesiacOtrzymania() : 0;
}
int PoleUstawienVat::pobierzRokOtrzymania() const {
  return lZakup ? UstawieniaVat::pobierzRokOtrzymania() : 0;
}
// A sales-register document with both sides (a posting without a window has both) is dated by its
// sales side: taking the purchase side first would give a sale the month of a purchase it has not got.
bool PoleUstawienVat::miesiacSprzedazy() const {
  const bool sprzedazNajpierw = bRodzajRejestru && bRodzajRejestru() == 1;
  const int pierwszy = sprzedazNajpierw ? pobierzMiesiacDostawy() : pobierzMiesiacOtrzymania();
  // In the sales register a delivery month of 5 gives true, and a month of 0 gives false, so the
  // purchase side is used. In other registers a receipt month of 5 gives false and 0 gives true.
  // When both sides are 0, the result is 0 whichever is chosen.
  return pierwszy != 0 ? sprzedazNajpierw : !sprzedazNajpierw;
}
int PoleUstawienVat::pobierzMiesiac() const {
  return miesiacSprzedazy() ? pobierzMiesiacDostawy() : pobierzMiesiacOtrzymania();
}
// Month and year rest on the same choice of side and must go on doing so. With sales in 12/2023
// and purchases in 1/2024, separate choices could combine into 12/2024, a month neither side has.
int PoleUstawienVat::pobierzRok() const {
  return miesiacSprzedazy() ? pobierzRokDostawy() : pobierzRokOtrzymania();
}

void PoleUstawienVat::ustawWidocznosc() {
  const int rejestr = bRodzajRejestru ? bRodzajRejestru() : 0;
  const bool z = zlyDlugPrzechowywany();
  const int c = rodzajOdliczenia(rejestr);
  // The three optionals are empty before the first call, which forces the first layout. The
  // deduction class and the visibility of the service name are recorded inside uklad, the other
  // three values below. lDisabled is not compared, so disable() has to switch the inputs off
  // itself.
  if (!lOstatniaSprzedaz || !lOstatniZakup || !lOstatniZlyDlug || *lOstatniZakup != lZakup ||
      *lOstatniaSprzedaz != lSprzedaz || *lOstatniZlyDlug != z || nOdliczenieVATRodzaj != c ||
      lOstatniaNazwaUslugi != oNazwaUslugi->isVisible()) {
    uklad(c, z);
  }
  lOstatniZakup = lZakup;
  lOstatniaSprzedaz = lSprzedaz;
  lOstatniZlyDlug = z;
}

// Rows 30 apart from the top, the origin at the frame's lower left: the visible rows one under the
// other, the top one at 90. More rows than the frame holds grow it downwards (its top edge stays), so
// that no row lies below it, over what the window has there.
void PoleUstawienVat::uklad(int c, bool z) {
  ++nUkladow_;
  nOdliczenieVATRodzaj = c;
  // The kept date alone is not enough: z speaks of the register and the mark, while the row also
  // needs the sales side to be present.
  const bool zlyDlugWidoczny = lSprzedaz && z;
  const bool wlaczone = !lDisabled;
  pokaz(*oDataSprzedazyNapis, *oDataSprzedazy, lSprzedaz, wlaczone);
  pokaz(*oDataObowiazkuPodatkowegoNapis, *oDataObowiazkuPodatkowego, lSprzedaz, wlaczone);
  pokaz(*oMiesiacZaliczeniaDoVatDostawyNapis, *oMiesiacZaliczeniaDoVatDostawy, lSprzedaz, wlaczone);
  // Enabled without regard to lDisabled, unlike the other dates, so a layout done after disable()
  // makes a visible bad-debt date editable again.
  pokaz(*oDataZlyDlugNapis, *oDataZlyDlug, zlyDlugWidoczny, true);
  // The date is stored only where it is offered, so one the document cannot keep is not kept unseen.
  if (!zlyDlugWidoczny) UstawieniaVat::ustawDateDoZlegoDlugu(Date());
  pokaz(*oDataOtrzymaniaNapis, *oDataOtrzymania, lZakup, wlaczone);
  pokaz(*oMiesiacZaliczeniaDoVatOtrzymaniaNapis, *oMiesiacZaliczeniaDoVatOtrzymania, lZakup, wlaczone);
  pokaz(*oOdliczenieVATNapis, *oOdliczenieVAT, lZakup, wlaczone);
  widoczny(*oNieZaliczajDoKup, lZakup);
  oNieZaliczajDoKup->setEnabled(lZakup && wlaczone);
  // A percent or a mark entered while the document had a purchase side must not linger in hidden
  // inputs, so both go back to their starting values.
  if (!lZakup) {
    oOdliczenieVAT->UstawDana(100);
    oNieZaliczajDoKup->UstawDana(false);
  }
  widoczny(*oOdliczenieWspolczynnikVATNapis, c == 1);
  widoczny(*oOdliczenieWspolczynnikVATPrzycisk, c == 1);
  widoczny(*oBrakOdliczeniaWspolcznnikVATNapis, c == 2);
  // The box needs three things together: a company with exempt sales, a sales side and no purchase
  // side. Hiding it leaves its value unchanged.
  widoczny(*oUwzgledniajWSprzedazyOgolem, sprzedazZwolniona_ && lSprzedaz && !lZakup);
  lOstatniaNazwaUslugi = oNazwaUslugi->isVisible();

  // Each row: its controls with their x; a row whose first control is hidden takes no room. A date or
  // the percent stands past the longest label of the left column ("Data sprzedaży").
  constexpr int kPole = 95;
  using Wiersz = std::vector<std::pair<Control*, int>>;
  std::vector<Wiersz> wiersze;
  // With both sides the sale and receipt dates share a row, and so do the two months, the purchase
  // side standing in the right column from x 200. The tax-obligation date has no counterpart and
  // keeps a row to itself.
  if (lSprzedaz && lZakup) {
    wiersze.push_back({{oDataSprzedazyNapis, 0},
                       {oDataSprzedazy, kPole},
                       {oDataOtrzymaniaNapis, 200},
                       {oDataOtrzymania, 280}});
    wiersze.push_back({{oDataObowiazkuPodatkowegoNapis, 0}, {oDataObowiazkuPodatkowego, kPole}});
    wiersze.push_back({{oMiesiacZaliczeniaDoVatDostawyNapis, 0},
                       {oMiesiacZaliczeniaDoVatDostawy, 110},
                       {oMiesiacZaliczeniaDoVatOtrzymaniaNapis, 200},
                       {oMiesiacZaliczeniaDoVatOtrzymania, 310}});
  } else {
    // With one side at most, everything stands in the left column. The rows of both sides are
    // listed all the same; those of the absent side are hidden and use up no height.
    wiersze.push_back({{oDataSprzedazyNapis, 0}, {oDataSprzedazy, kPole}});
    wiersze.push_back({{oDataObowiazkuPodatkowegoNapis, 0}, {oDataObowiazkuPodatkowego, kPole}});
    wiersze.push_back({{oMiesiacZaliczeniaDoVatDostawyNapis, 0}, {oMiesiacZaliczeniaDoVatDostawy, 110}});
    wiersze.push_back({{oDataOtrzymaniaNapis, 0}, {oDataOtrzymania, kPole}});
    wiersze.push_back(
        {{oMiesiacZaliczeniaDoVatOtrzymaniaNapis, 0}, {oMiesiacZaliczeniaDoVatOtrzymania, 110}});
  }
  wiersze.push_back({{oDataZlyDlugNapis, 0}, {oDataZlyDlug, 280}});
  wiersze.push_back({{oOdliczenieVATNapis, 0}, {oOdliczenieVAT, kPole}});
  wiersze.push_back({{oOdliczenieWspolczynnikVATNapis, 0}, {oOdliczenieWspolczynnikVATPrzycisk, -1}});
  wiersze.push_back({{oBrakOdliczeniaWspolcznnikVATNapis, 0}});
  wiersze.push_back({{oUwzgledniajWSprzedazyOgolem, 0}});
  // The input comes before its label although it stands to the right of it, because the first
  // control of a row decides whether the row counts. Swapping them would make the label's
  // visibility decide.
  wiersze.push_back({{oNazwaUslugi, 80}, {oNazwaUslugiNapis, 0}});
  const auto widoczne = static_cast<int>(std::count_if(
      wiersze.begin(), wiersze.end(), [](const Wiersz& w) { return w.front().first->isVisible(); }));

  constexpr int kOdstep = 30;
  // The y of the top row. With a frame 112 high it is 90, enough for four rows at 90, 60, 30 and
  // 0. Six visible rows need 5 * 30 = 150, so the top row moves to 150 and the lowest still lands
  // on 0.
  const int gora = std::max(rozmiar_.height - 22, (widoczne - 1) * kOdstep);
  int y = gora;
  for (const Wiersz& w : wiersze) {
    // A hidden row stands on the next one's place, never below the frame.
    const int wiersz = std::max(y, 0);
    Control* poprzedni = nullptr;
    for (const auto& [kontrolka, x] : w) {
      // -1: right after the control before it on the row.
      kontrolka->setPos(x >= 0 || !poprzedni ? Point{x, wiersz} : platform::flowPos(*poprzedni));
      poprzedni = kontrolka;
    }
    // Only a visible row moves the position down, by the same test that counted the rows for the
    // height. If the two tests differed, rows would overlap or fall below the frame.
    if (w.front().first->isVisible()) y -= kOdstep;
  }
  // Taken after the loop, since the place depends on where the percent input has just been put.
  const Point poProcencie = platform::flowPos(*oOdliczenieVAT);
  oNieZaliczajDoKup->setPos(Point{poProcencie.x + 15, poProcencie.y});
  // The frame last: it grows to its rows as they now stand.
  const int nadmiar = gora - (rozmiar_.height - 22);
  // The origin is the lower left corner, so growing downwards means lowering y by the excess and
  // adding the same to the height. With y 200, height 112 and excess 60 the frame gets y 140 and
  // height 172, and its top stays at 312. Without excess the original frame comes back.
  setPos(Point{polozenie_.x, polozenie_.y - nadmiar});
  setSize(Size{rozmiar_.width, rozmiar_.height + nadmiar});
}

PoleUstawienVat& PoleUstawienVat::disable() {
  for (Control* c : {static_cast<Control*>(oDataSprzedazy), static_cast<Control*>(oDataObowiazkuPodatkowego),
                     static_cast<Control*>(oDataZlyDlug), static_cast<Control*>(oDataOtrzymania)}) {
    if (c->isEnabled()) c->disable();
  }
  oMiesiacZaliczeniaDoVatDostawy->disable();
  oMiesiacZaliczeniaDoVatOtrzymania->disable();
  oOdliczenieVAT->disable();
  oNieZaliczajDoKup->disable();
  // uklad reads this flag; without it the next layout would enable the inputs of each visible side
  // again.
  lDisabled = true;
  return *this;
}

// The sale date sets the tax-obligation date and the receipt date, and each of those sets its VAT
// month. With every input enabled, 17 May 2024 gives both dates 17 May and both months 1 May. The
// enabled test also keeps the change away from an absent side, whose inputs the layout has
// disabled.
void PoleUstawienVat::zmianaDatySprzedazy() {
  if (oDataObowiazkuPodatkowego->isEnabled()) {
    UstawDateObowiazkuPodatkowego(oDataSprzedazy->date());
    zmianaDatyObowiazkuPodatkowego();
  }
  if (oDataOtrzymania->isEnabled()) {
    UstawDateOtrzymania(oDataSprzedazy->date());
    zmianaDatyOtrzymania();
  }
}

// The VAT month is overwritten on each change of the date, even if the user had chosen another
// one, and an empty date empties it. A disabled month input is left as it is.
void PoleUstawienVat::zmianaDatyObowiazkuPodatkowego() {
  if (oMiesiacZaliczeniaDoVatDostawy->isEnabled())
    UstawDateZaliczeniaDoVatSprzedazy(pierwszyDzien(oDataObowiazkuPodatkowego->date()));
}

// The purchase counterpart of the rule above: the month follows the date of receipt, not the
// tax-obligation date.
void PoleUstawienVat::zmianaDatyOtrzymania() {
  if (oMiesiacZaliczeniaDoVatOtrzymania->isEnabled())
    UstawDateZaliczeniaDoVatZakupow(pierwszyDzien(oDataOtrzymania->date()));
}

// A document with one side has no second month to differ from. Equal months pass in any year;
// different ones pass without a question only if both lie in 2017 or later, so 1/2017 with 2/2017
// passes and 12/2016 with 1/2017 asks.
bool PoleUstawienVat::waliduj() {
  if (!lSprzedaz || !lZakup) return true;
  const Date s = pobierzDateZaliczeniaDoVatSprzedazy();
  const Date z = pobierzDateZaliczeniaDoVatZakupow();
  // An empty date counts as year 0, so one empty and one filled month lead to the question, while
  // two empty ones are equal and pass.
  const auto rok = [](const Date& d) { return d.isEmpty() ? 0 : d.year(); };
  if (s == z || (rok(s) >= 2017 && rok(z) >= 2017)) return true;
  if (platform::Pytanie(
          "Ustawienie różnych dat miesiąca zaliczenia do VAT do ewidencji VAT zakupów oraz sprzedaży "
          "jest możliwe jedynie od stycznia 2017. Dla wcześniejszych dat należy wprowadzić oddzielne "
          "dokumenty.\r\n\r\nCzy na pewno chcesz kontynuować?")) {
    return true;
  }
  // A refusal leaves both months as entered and returns the user to the sales month; a yes above
  // accepts the difference.
  oMiesiacZaliczeniaDoVatDostawy->setInputFocus();
  return false;
}

}  // namespace ksiegi
