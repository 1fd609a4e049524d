// The journal's summaries of the rows its filter passes: gross, net and VAT by the place in the income
// books (one pass over DZIENNIK, and over WPISY on request), and by account.
#include <algorithm>

#include "ksiegi/lists/PlanDziennika.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "podstawy/documents/KontoKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using platform::Decimal;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::StawkiVAT;

namespace {

// Reads the current row of the selected area. Rows marked "FP" are left out of both summaries.
bool fakturaDoParagonu() { return platform::AllTrim(platform::FieldC(K::OZN_VAT)) == "FP"; }

// Adds the current row of the selected area, so the caller must have placed the cursor on a row
// that counts.
void dodaj(SumaZestawienia& s) {
  s.brutto += StawkiVAT::FieldTotalBrutto();
  s.netto += StawkiVAT::FieldTotal();
  s.vat += StawkiVAT::FieldTotalVat();
}

}  // namespace

void PlanDziennika::zestawienieMenu(platform::Control& przycisk) {
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.create();
  menu.addItem("~Ogólne", [this] { zestawienie(); });
  menu.addItem("Według ~kont księgowych", [this] { zestawienieWgKontKsiegowych(); });
  menu.popUp(przycisk, {0, 0});
}

// Opens the tables in contexts of its own and leaves the list's work area and cursor alone, unlike
// policzWgKont(). Both tables go through the same row classifier, so posted and unposted documents
// are sorted by identical rules.
PlanDziennika::Zestawienie PlanDziennika::policzZestawienie(bool zWpisami) const {
  Zestawienie z;
  const bool ryczalt = platform::host().Ryczalt;
  const auto wiersz = [&] {
    const int ksiega = static_cast<int>(platform::FieldN(K::KSIEGA).toLongLong());
    // KSIEGA 0 means no place in the books, so the row adds to no total.
    if (fakturaDoParagonu() || ksiega == 0) return;
    // Under Ryczalt whatever is not 0 or 5 is income. Costs stay 0, and the result computed at the
    // end equals the income.
    if (ryczalt) {
      if (ksiega != 5) dodaj(z.przychody);
    } else if (ksiega == 7 || ksiega == 8) {
      dodaj(z.przychody);
    } else if (ksiega >= 10 && ksiega <= 14) {
      dodaj(z.koszty);
    } else if (ksiega == 16) {
      dodaj(z.pozaBilansowe);
    }
  };
  // The posted table comes first, so the break can drop WPISY without touching the journal's sums.
  // The context is created inside the loop, one for each table.
  for (const std::string tabela : {"DZIENNIK", "WPISY"}) {
    if (tabela == "WPISY" && !zWpisami) break;
    platform::KontekstZbioru zbior;
    if (platform::XdlIsSqlTable(tabela)) {
      // The list's filter is applied to both tables, so it may name only columns that both have.
      // It follows WHERE directly and must therefore never be empty.
      if (zbior.zapytanie("#SELECT * FROM " + tabela + " WHERE " + cFiltrSql)) {
        while (zbior.nastepny()) wiersz();
      }
    } else if (zbior.otworz(tabela)) {
      // Set before GoTop(), so that the walk begins at the first row the filter passes.
      platform::UstawFiltr(cFiltrDbf);
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) wiersz();
    }
  }
  // Computed once, after all rows: net income of 1000 and net costs of 400 give 600, and a loss
  // comes out negative. The off-balance sums take no part.
  z.dochod = {z.przychody.brutto - z.koszty.brutto, z.przychody.netto - z.koszty.netto,
              z.przychody.vat - z.koszty.vat};
  return z;
}

// Offers to include unposted documents only when the filter finds some in WPISY, then counts once
// and uses that one result for both the window and the printout.
void PlanDziennika::zestawienie() {
  bool zWpisami = false;
  {
    platform::KontekstZbioru wpisy;
    bool jest = false;
    if (platform::XdlIsSqlTable("WPISY")) {
      jest = platform::XqlExists("#SELECT * FROM WPISY WHERE " + cFiltrSql);
    } else if (wpisy.otworz("WPISY")) {
      platform::UstawFiltr(cFiltrDbf);
      platform::GoTop();
      // Under the filter, standing at the end right after GoTop() means that no row passes.
      jest = !platform::Eof();
    }
    // Closed before the question, so the table is not held open while the user thinks.
    wpisy.zamknij();
    zWpisami =
        jest && platform::Pytanie("Czy w zestawieniu chcesz uwzględnić dokumenty jeszcze nie zaksięgowane?");
  }
  Zestawienie z;
  {
    // The inner block ends the waiting window before the result window opens.
    platform::OknoOczekiwania czekaj("");
    z = policzZestawienie(zWpisami);
  }
  platform::OknoModalne okno(Size{470, 170}, "Zestawienie", this);
  okno.create();
  auto& o = okno.drawingArea();
  o.add<platform::Napis>(Point{100, 140}, "Brutto").create();
  o.add<platform::Napis>(Point{220, 140}, "Netto").create();
  o.add<platform::Napis>(Point{340, 140}, "VAT").create();
  // Places one line of three read-only amounts. They start at x 100 and step by 120, giving 100,
  // 220 and 340 as in the headings above, so a change of spacing has to be made in both places.
  const auto wiersz = [&](int y, const char* etykieta, const SumaZestawienia& s) {
    o.add<platform::Napis>(Point{10, y}, etykieta).create();
    int x = 100;
    for (const Decimal& d : {s.brutto, s.netto, s.vat}) {
      auto& pole = o.add<platform::POLEZLOTOWKI>(Point{x, y}, Size{120, 20});
      pole.create();
      pole.Ustaw(13, 2, true);
      pole.UstawDana(d);
      pole.disable();
      x += 120;
    }
  };
  wiersz(120, "Przychód", z.przychody);
  wiersz(100, "Koszty", z.koszty);
  wiersz(80, "Poza bilansem", z.pozaBilansowe);
  wiersz(50, "Dochód", z.dochod);
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{130, 10}, Size{100, 25}, "OK", 9);
  ok.skrotKlawiszowy(27);
  ok.activate = [&] { okno.destroy(); };
  ok.create();
  auto& drukuj = o.add<platform::PrzyciskZIkona>(Point{240, 10}, Size{100, 25}, "Drukuj", 4);
  drukuj.skrotKlawiszowy(platform::KlawiszF(5));
  // Prints the totals already on screen without counting again, so paper and window agree even if
  // the journal has changed meanwhile.
  drukuj.activate = [&] {
    platform::Raport r;
    r.tytul = "Zestawienie dokumentów zaksięgowanych";
    r.okres = "Rok " + std::to_string(platform::host().RokKsiegowy);
    // Joins the criteria with "; " and puts nothing before the first, so two of them read "A; B".
    for (const auto& k : kryterium()) r.filtr += (r.filtr.empty() ? "" : "; ") + k;
    r.kolumny = {{"", 20},
                 {"Brutto", 15, platform::FormatKomorki::Kwota},
                 {"Netto", 15, platform::FormatKomorki::Kwota},
                 {"VAT", 15, platform::FormatKomorki::Kwota}};
    platform::WydrukRaportu w(r);
    w.wiersz({"Przychód", z.przychody.brutto, z.przychody.netto, z.przychody.vat});
    w.wiersz({"Koszty", z.koszty.brutto, z.koszty.netto, z.koszty.vat});
    w.wiersz({"Poza bilansem", z.pozaBilansowe.brutto, z.pozaBilansowe.netto, z.pozaBilansowe.vat});
    w.wiersz({"Dochód", z.dochod.brutto, z.dochod.netto, z.dochod.vat});
    w.zakoncz();
  };
  drukuj.create();
  okno.focus(&ok);
  okno.show();
}

// Walks the list's own work area, so the rows are those the list currently passes, and puts the
// cursor back afterwards. Accounts are collected in order of appearance and sorted by number at
// the end.
std::vector<PlanDziennika::PozycjaKonta> PlanDziennika::policzWgKont() {
  std::vector<PozycjaKonta> konta;
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  const long long rekord = platform::RecNo();
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    if (fakturaDoParagonu()) continue;
    const int konto = static_cast<int>(platform::FieldN(K::KONTO).toLongLong());
    auto it =
        std::find_if(konta.begin(), konta.end(), [&](const PozycjaKonta& p) { return p.konto == konto; });
    if (it == konta.end()) {
      konta.push_back({konto, platform::AllTrim(podstawy::KontoKsiegowe::nazwa(konto)), {}, {}, {}});
      // The account name is looked up elsewhere and may leave another area selected; without this
      // the sums and the next Skip() could act on the wrong table.
      platform::Wybierz(WorkSpace);
      // push_back may move the vector's storage, which makes the old iterator invalid, so it is
      // taken afresh.
      it = konta.end() - 1;
    }
    it->netto += StawkiVAT::FieldTotal();
    it->vat += StawkiVAT::FieldTotalVat();
    it->brutto += StawkiVAT::FieldTotalBrutto();
  }
  // Record number 0 means there was no row to go back to.
  if (rekord != 0) platform::GoTo(rekord);
  std::sort(konta.begin(), konta.end(),
            [](const PozycjaKonta& a, const PozycjaKonta& b) { return a.konto < b.konto; });
  return konta;
}

// Counts first and opens the window only when there is an account to show. The grid and the
// printout are both filled from the same sorted vector.
void PlanDziennika::zestawienieWgKontKsiegowych() {
  const std::vector<PozycjaKonta> konta = policzWgKont();
  if (konta.empty()) {
    platform::Niepowodzenie("Brak danych");
    return;
  }
  platform::OknoModalne okno(Size{590, 390}, "Zestawienie według kont księgowych", this);
  okno.create();
  auto& o = okno.drawingArea();
  const Size obszar = okno.drawingAreaCurrentSize();
  auto& p = o.add<platform::Przegladarka>(Point{10, 45}, Size{obszar.width - 20, obszar.height - 55});
  p.create();
  p.Wiersze = 2;
  for (const auto& k : konta) {
    // The order of these cells is the index that kolumna() reads: 0 account, 1 name, 2 net, 3 VAT,
    // 4 gross. Moving one means changing the columns below as well.
    p.aArray.push_back(
        platform::Array{Value(k.konto), Value(k.nazwa), Value(k.netto), Value(k.vat), Value(k.brutto)});
  }
  p.setLeftFrozen(1);
  // Builds the reader of one column. The index is captured by value because the reader outlives
  // this call; with no current row, or one that is too short, it returns an empty value instead of
  // reading past the end.
  const auto kolumna = [&p](size_t i) {
    return [&p, i] {
      const Value w = p.wiersz();
      return w.isArray() && i < w.asArray().size() ? w.asArray()[i] : Value();
    };
  };
  p.addColumn(kolumna(0), 1, "Konto\rksięgowe", "N");
  p.addColumn(kolumna(1), 30, "Nazwa", "C");
  p.addColumn(kolumna(2), 16, "Netto", "Z");
  p.addColumn(kolumna(3), 16, "VAT", "Z");
  p.addColumn(kolumna(4), 16, "Brutto", "Z");
  const int w = obszar.width;
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [&] { okno.destroy(); };
  ok.create();
  auto& drukuj = o.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2 + 110, 10}, Size{100, 25}, "Drukuj", 4);
  drukuj.activate = [&] {
    platform::Raport r;
    r.tytul = "Zestawienie według kont księgowych";
    r.okres = "Rok " + std::to_string(platform::host().RokKsiegowy);
    r.kolumny = {{"Konto", 8, platform::FormatKomorki::Liczba},
                 {"Nazwa", 30},
                 {"Netto", 15, platform::FormatKomorki::Kwota, true},
                 {"VAT", 15, platform::FormatKomorki::Kwota, true},
                 {"Brutto", 15, platform::FormatKomorki::Kwota, true}};
    platform::WydrukRaportu wydruk(r);
    for (const auto& k : konta) wydruk.wiersz({k.konto, k.nazwa, k.netto, k.vat, k.brutto});
    wydruk.zakoncz();
  };
  drukuj.create();
  // Called once rows and columns are both in place, so the grid is first drawn complete.
  p.refreshAll();
  okno.show();
}

}  // namespace ksiegi
