// The VAT register summary "Sumy": the rows the list shows summed by the two rule tables of the core
// folder into the table of registers and kinds of supply and acquisition and the table of input VAT,
// shown on two tabs, printed, and the VAT not deducted posted through the entry editor.
#include "ksiegi/lists/vat-registers/KontrahentCelu.h"
#include "ksiegi/lists/vat-registers/PlanRejestru.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/expr/DECISIONMATRIX.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoPostepu.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Array;
using platform::Decimal;
using platform::Value;

namespace {

namespace D = kolumny::DZIENNIK;

// Sums the browsed rows in two passes, one for each rule file, and hands the result to a window, a
// printout and a posting. policzSumy fills both tables and the amount to post; Zestawienie shows
// them and wires the buttons, so printing and posting work from the totals already counted and do
// not read the rows again. Cell 0 of a table row is its caption and the rest are amounts, and the
// browser columns, the print headings and kwotaDoZaksiegowania all rely on those positions. The
// posting goes from KsiegujMenu, which refuses some cases, to Ksieguj, which fills an entry
// editor.
constexpr const char* kPlikSum = "Vat/VAT_SUM.text";
constexpr const char* kPlikZwol = "Vat/VAT_ZWOL.text";

// Captions of table rows 2 to 15, found at index row minus 2. The null at index 5 belongs to row
// 7, whose caption policzSumy makes itself; it must stay there to keep the later captions in step.
const char* const kRodzaje[] = {"- Krajowa dostawa towarów i usług",
                                "- Wewnątrzwspólnotowa dostawa towarów",
                                "- Eksport towarów",
                                "- Dostawa towarów i usług poza terytorium kraju",
                                "- W tym świadczenie usług, o których mowa w art.100 ust.1 pkt 4 ustawy",
                                nullptr,
                                "- Krajowe nabycie towarów i usług",
                                "- Wewnątrzwspólnotowe nabycie towarów i usług",
                                "- Wewnątrzwspólnotowe nabycie środków transportu",
                                "- Wewnątrzwspólnotowe nabycie paliw silnikowych",
                                "- Podatnikiem jest nabywca art 17 ust 1. p.5",
                                "- Import towarów",
                                "- Import usług",
                                "- Import usług zgodnie z art 28b ustawy"};

// Each row is constructed as an Array of its own with numeric zeros, so a cell no rule touches
// still shows and sums as a number.
Array tabelaZer(size_t wiersze, size_t komorki) {
  Array t;
  for (size_t w = 0; w < wiersze; ++w) t.emplace_back(Array(komorki, Value(Decimal(0))));
  return t;
}

// The rule table of the core folder; nothing after the failure box naming the file.
std::unique_ptr<platform::DECISIONMATRIX> regula(const char* plik) {
  auto m = std::make_unique<platform::DECISIONMATRIX>();
  const std::string sciezka = platform::host().KatalogRdzenia + plik;
  if (!m->load(sciezka, true)) {
    platform::Niepowodzenie("Nie można wykonać sum rejestrów VAT: nie można odczytać pliku reguł \"" +
                            sciezka + "\" (" + m->error() + ").");
    return nullptr;
  }
  m->defaultValue = Decimal(0);
  return m;
}

// One non-zero net or VAT field of codes 81 to 84 is enough to make the summary keep its eight
// extra columns.
bool przejsciowyWiersz() {
  for (const platform::Column* k :
       {&D::NETTO81, &D::VAT81, &D::NETTO82, &D::VAT82, &D::NETTO83, &D::VAT83, &D::NETTO84, &D::VAT84}) {
    if (!platform::FieldN(*k).isZero()) return true;
  }
  return false;
}

}  // namespace

// Adds the fourth cell of each row and rounds once at the end: 10.004 and 10.004 give 20.01, where
// rounding each first would give 20.00. A row with fewer than four cells makes at() throw.
Decimal PlanRejestru::kwotaDoZaksiegowania(const Array& vat) {
  Decimal suma;
  for (const Value& w : vat) suma += w.asArray().at(3).toNumber();
  return platform::Zaokraglij(suma, 2);
}

// Answers nothing when there are no rows to sum or a rule file cannot be read. Otherwise it
// captions two zero tables, lets the rules add into them row by row, takes them back, and trims
// the register table to what will be shown.
std::optional<PlanRejestru::Sumy> PlanRejestru::policzSumy() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (WorkSpace <= 0 || platform::Eof()) return std::nullopt;
  // The passes below move the same work area the browser uses, so the record is remembered here
  // and returned to afterwards.
  const long long rekord = platform::RecNo();
  Sumy s;
  s.tabela = tabelaZer(21, 25);
  s.vat = tabelaZer(2, 4);
  // Rows are numbered from 1 here and from 0 in the array: row 7 is written to t[6].
  const auto etykieta = [](Array& t, size_t wiersz, const std::string& tekst) {
    t[wiersz - 1].asArray()[0] = tekst;
  };
  etykieta(s.tabela, 1, platform::POLEREJESTRU::opis(1));
  for (size_t w = 2; w <= 15; ++w) {
    // The caption's range follows whether register 7 has a description of at least three bytes: it
    // reads 2-7 if so, 2-5 if not.
    if (w == 7) {
      etykieta(s.tabela, 7,
               platform::POLEREJESTRU::opis(7).size() < 3 ? "2-5 - Opodatkowane nabycie"
                                                          : "2-7 - Opodatkowane nabycie");
    } else {
      etykieta(s.tabela, w, kRodzaje[w - 2]);
    }
  }
  // Registers 2 to 7 land in rows 16 to 21, the last of the 21 rows allocated above.
  for (int r = 2; r <= 7; ++r)
    etykieta(s.tabela, static_cast<size_t>(r) + 14, platform::POLEREJESTRU::opis(r));
  etykieta(s.vat, 1, "zaliczanych u podatnika do środków trwałych");
  etykieta(s.vat, 2, "pozostałych");

  // Both rule tables are read before the first row: an unreadable one stops the summary, never leaving
  // a table of zeros behind.
  auto sumy = regula(kPlikSum);
  if (!sumy) return std::nullopt;
  auto zwolnione = regula(kPlikZwol);
  if (!zwolnione) return std::nullopt;
  // The tables go in with their captions already set and are read back after the passes under
  // these same names, so a name changed here must change there too.
  sumy->ustaw("aTabela", Value(s.tabela));
  zwolnione->ustaw("aVat", Value(s.vat));
  zwolnione->ustaw("WSP_SPVAT", Decimal(1));
  {
    platform::OknoPostepu postep(platform::LastRec() * 2);
    // One pass per rule table, each over the rows the list shows.
    for (platform::DECISIONMATRIX* m : {sumy.get(), zwolnione.get()}) {
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
        m->execute();
        // Both passes walk the same rows, so the check for transitional amounts is made in the
        // first one only; once found, it is not repeated.
        if (m == sumy.get()) s.przejsciowe = s.przejsciowe || przejsciowyWiersz();
        postep.Zrob();
        // Skip moves whichever area is selected, so the list's own area is selected again after
        // the rule and the progress window have run.
        platform::Wybierz(WorkSpace);
      }
    }
    postep.destroy();
  }
  // The arrays the rules added into are the engine's shared ones.
  s.tabela = sumy->zmienna("aTabela").asArray();
  s.vat = zwolnione->zmienna("aVat").asArray();
  platform::Wybierz(WorkSpace);
  platform::GoTo(rekord);
  // The caption, three totals, four rate pairs and five amounts outside the rates make 1 + 3 + 8 +
  // 5 = 17 cells; the four transitional pairs add 8 and make 25.
  const size_t komorki = s.przejsciowe ? 25 : 17;
  Array wynik;
  for (const Value& w : s.tabela) {
    Array wiersz = w.asArray();
    if (wiersz[0].toText().size() < 2) continue;  // a register not in use
    wiersz.resize(komorki);
    wynik.emplace_back(std::move(wiersz));
  }
  s.tabela = std::move(wynik);
  s.doZaksiegowania = kwotaDoZaksiegowania(s.vat);
  return s;
}

// Counts first and opens the window only with a result, so an empty list or an unreadable rule
// file leaves no empty window behind. Both tabs read copies of the tables, and the buttons get the
// totals through their actions.
void PlanRejestru::Zestawienie() {
  const int rok = platform::host().RokKsiegowy;
  // The rate captions of the headers are those of the accounting month, whatever period is shown.
  const auto d =
      podstawy::ArgumentyStawek::dnia(platform::PierwszyDzienMiesiaca(rok, platform::host().MiesiacKsiegowy));
  auto wynik = policzSumy();
  if (!wynik) return;
  // Shared, because the print action keeps the totals for as long as its button exists, beyond the
  // locals of this method.
  auto sumy = std::make_shared<Sumy>(std::move(*wynik));
  using platform::Point;
  using platform::Size;
  auto okno = std::make_shared<platform::OknoModalne>(Size{790, 580}, "Sumy", this);
  okno->create();
  auto& o = okno->drawingArea();
  const Size obszar = okno->drawingAreaCurrentSize();
  auto& zakladki = o.add<platform::GRUPAZAKLADEK>(Point{5, 45}, Size{obszar.width - 10, obszar.height - 50});
  zakladki.create();
  auto& rejestry = zakladki.dodaj("Sumy rejestrów");
  auto& naliczony = zakladki.dodaj("VAT naliczony");
  // Used for the browsers of both tabs. The tab group is already 10 narrower and 50 lower than the
  // window area, so this leaves 20 and 40 inside it for margins and the tabs.
  const Size rozmiar{obszar.width - 30, obszar.height - 90};
  {
    auto& p = rejestry.add<platform::Przegladarka>(Point{10, 10}, rozmiar);
    p.Wiersze = 2;
    p.aArray = sumy->tabela;
    const auto kolumna = [&p](size_t k, int szer, const std::string& naglowek, const char* typ) {
      // The cell index is taken by value because the counter passed in goes on growing; by
      // reference every column would show the last cell. A current row that is not an array gives
      // an empty value.
      p.addColumn([&p, k] { return p.wiersz().isArray() ? p.wiersz().asArray().at(k) : Value(); }, szer,
                  naglowek, typ);
    };
    const auto stawka = [&d](int kod) { return podstawy::StawkiVAT::opis(kod, d); };
    kolumna(0, 40, "Rejestr", "C");
    kolumna(1, 13, "Brutto", "Z");
    kolumna(2, 13, "Netto", "Z");
    kolumna(3, 13, "VAT", "Z");
    // The counter runs on through the calls below, so their order must be the order of the cells:
    // rate pairs take 4 to 11, the amounts outside the rates 12 to 16, the transitional pairs 17
    // to 24.
    size_t k = 4;
    const auto para = [&](int kod) {
      kolumna(k++, 13, "Netto\r" + stawka(kod), "Z");
      kolumna(k++, 13, "VAT\r" + stawka(kod), "Z");
    };
    for (int kod : {22, 12, 7, 3}) para(kod);
    kolumna(k++, 13, "Netto\r0%", "Z");
    kolumna(k++, 13, "Netto\rzwolnione", "Z");
    kolumna(k++, 13, "Bez\rodliczeń", "Z");
    kolumna(k++, 13, "W tym\rVAT", "Z");
    kolumna(k++, 13, "Nie podlega\r(bez VAT)", "Z");
    // Without the flag the rows were cut to 17 cells, and a column reading cell 17 would make at()
    // throw.
    if (sumy->przejsciowe) {
      for (int kod : {81, 82, 83, 84}) para(kod);
    }
    p.setLeftFrozen(1);
    p.create();
    p.refreshAll();
  }
  {
    auto& p = naliczony.add<platform::Przegladarka>(Point{10, 10}, rozmiar);
    p.Wiersze = 3;
    p.aArray = sumy->vat;
    const auto kolumna = [&p](size_t k, int szer, const std::string& naglowek, const char* typ) {
      p.addColumn([&p, k] { return p.wiersz().isArray() ? p.wiersz().asArray().at(k) : Value(); }, szer,
                  naglowek, typ);
    };
    kolumna(0, 40, "Nabycie towarów i usług", "C");
    kolumna(1, 20, "Związane z czynnościami\ropodatkowanymi", "Z");
    kolumna(2, 20, "Związane z czynnościami\ropodatkowanymi i zwolnionymi", "Z");
    kolumna(3, 20, "VAT nieodliczony\rzwiązany z\rsprzedażą zwolnioną", "Z");
    p.setLeftFrozen(1);
    p.create();
    p.refreshAll();
  }
  // Centres the three buttons: widths of 100, 100 and 200 with two gaps of 10 make 420.
  const int x = (obszar.width - 420) / 2;
  // The button belongs to the window, so its action holds a plain pointer; a shared one would make
  // the window keep itself alive.
  platform::OknoModalne* o2 = okno.get();
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{x, 10}, Size{100, 25}, "OK", 9);
  ok.ustawSkrotKlawiszowy(27);
  ok.helpLink = "266";
  ok.activate = [o2] { o2->destroy(); };
  ok.create();
  auto& drukuj = o.add<platform::PrzyciskZIkona>(Point{x + 110, 10}, Size{100, 25}, "Drukuj", 4);
  drukuj.ustawSkrotKlawiszowy(platform::KlawiszF(5));
  drukuj.helpLink = "267";
  drukuj.activate = [this, sumy] { drukujSumy(*sumy); };
  drukuj.create();
  auto& ksieguj =
      o.add<platform::PrzyciskZIkona>(Point{x + 220, 10}, Size{200, 25}, "Księguj nieodliczony VAT", 10);
  ksieguj.ustawSkrotKlawiszowy(platform::KlawiszF(7));
  ksieguj.helpLink = "1617";
  platform::PrzyciskZIkona* ksiegujP = &ksieguj;
  const Decimal kwota = sumy->doZaksiegowania;
  ksieguj.activate = [this, ksiegujP, kwota] { KsiegujMenu(*ksiegujP, kwota); };
  ksieguj.create();
  {
    // Posted automatically as a cost (the share below 100): nothing to post here.
    const Value udzial = platform::XqlValue("SELECT WSP_SPVATA FROM FIRMA WHERE ROK={1}", {rok});
    // A share of 90 disables the button, 100 leaves it enabled, and so does a year with no share
    // stored.
    if (!udzial.isNil() && udzial.toNumber() < Decimal(100)) ksieguj.disable();
  }
  okno->show();
}

// Prints the two tables as separate reports under the list's title as their period. The second is
// started only when the first reports success, so abandoning the first ends the printing.
void PlanRejestru::drukujSumy(const Sumy& sumy) const {
  const auto wydrukuj = [this](const std::string& tytul, const std::vector<platform::KolumnaRaportu>& kolumny,
                               const Array& wiersze) {
    platform::Raport r;
    r.tytul = tytul;
    r.okres = title();
    // The register table has at least 17 columns and goes landscape; the input VAT table has four
    // and goes portrait.
    r.orientacja = kolumny.size() > 6 ? platform::Orientacja::Pozioma : platform::Orientacja::Pionowa;
    r.kolumny = kolumny;
    platform::WydrukRaportu wydruk(r);
    for (const Value& w : wiersze) wydruk.wiersz(w.asArray());
    return wydruk.zakoncz();
  };
  std::vector<platform::KolumnaRaportu> k{{"Rejestr", 30},
                                          {"Brutto", 10, platform::FormatKomorki::Kwota},
                                          {"Netto", 10, platform::FormatKomorki::Kwota},
                                          {"VAT", 10, platform::FormatKomorki::Kwota}};
  // The first row's length stands for all, since policzSumy cut every row to the same 17 or 25
  // cells. With no rows the shorter set of headings is used.
  const size_t komorki = sumy.tabela.empty() ? 17 : sumy.tabela.front().asArray().size();
  const char* naglowki[] = {"Netto 22/23", "VAT 22/23", "Netto 12", "VAT 12",    "Netto 7/8",    "VAT 7/8",
                            "Netto 3/5",   "VAT 3/5",   "Netto 0%", "Zwolnione", "Bez odliczeń", "W tym VAT",
                            "Nie podlega", "Netto 81",  "VAT 81",   "Netto 82",  "VAT 82",       "Netto 83",
                            "VAT 83",      "Netto 84",  "VAT 84"};
  // The first four columns are already in k, so cell 4 takes heading 0, cell 16 takes heading 12
  // and cell 24 takes heading 20, the last one. More cells in a row would need more headings here.
  for (size_t c = 4; c < komorki; ++c) k.emplace_back(naglowki[c - 4], 9, platform::FormatKomorki::Kwota);
  if (!wydrukuj("Sumy rejestrów VAT" + (cTyp.empty() ? std::string() : " - " + cTyp), k, sumy.tabela)) return;
  wydrukuj("VAT naliczony",
           {{"Nabycie towarów i usług", 30},
            {"Związane z czynnościami opodatkowanymi", 15, platform::FormatKomorki::Kwota},
            {"Związane z czynnościami opodatkowanymi i zwolnionymi", 15, platform::FormatKomorki::Kwota},
            {"VAT nieodliczony związany ze sprzedażą zwolnioną", 15, platform::FormatKomorki::Kwota}},
           sumy.vat);
}

// Refuses before offering the menu. The amount is copied into both menu actions, which differ only
// in whether an internal document is entered as well.
void PlanRejestru::KsiegujMenu(platform::Control& przycisk, const Decimal& kwota) {
  if (platform::host().Ryczalt) {
    platform::Niepowodzenie(
        "Nie można zaksięgować nieodliczonego VAT-u rozliczając się według ewidencji przychodów");
    return;
  }
  // The amount arrives rounded to two places, so a remainder such as 0.004 already counts as zero
  // here. A negative amount is let through.
  if (kwota.isZero()) {
    platform::Niepowodzenie(
        "Nie można zaksięgować nieodliczonego VAT-u, gdyż ich suma w tym miesiącu jest równa zeru");
    return;
  }
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.addItem("Księguj bez DW", [this, kwota] { Ksieguj(kwota, false); });
  menu.addItem("Księguj z DW", [this, kwota] { Ksieguj(kwota, true); });
  menu.popUp(przycisk, {0, 0});
}

// Fills a new entry editor and saves nothing itself. The amount is the one shown in the summary,
// set last, after the dates, the document number and the optional internal document.
void PlanRejestru::Ksieguj(const Decimal& kwota, bool zDowodem) {
  namespace e = ports::EdycjaWpisu;
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  const auto& h = platform::host();
  // Always the accounting month, also when a quarter is shown.
  const platform::Date data = platform::OstatniDzienMiesiaca(h.RokKsiegowy, h.MiesiacKsiegowy);
  const std::string miesiac = platform::Lower(platform::MiesiacE(h.MiesiacKsiegowy));
  auto edytor = e::nowy.tryCreate(
      "Księgowanie nieodliczonego VAT-u od zakupów związanych z czynnościami opodatkowanymi i zwolnionymi",
      std::nullopt, std::nullopt);
  // The editor may be missing or already closed when the call returns, and the setters below need
  // a live one.
  if (!edytor || edytor->isDestroyed()) return;
  e::niePodlegaRozliczeniu(*edytor);
  e::ustawKontrahenta(*edytor, KontrahentCelu::pobierz(KontrahentCelu::kNieodliczonyVat), true);
  e::ustawOpis(*edytor, "Nieodliczony VAT za " + miesiac);
  e::ustawKwoty(*edytor, Value(Array{}), Value());
  // Zero is the value the lists treat as outside the registers, so this entry does not add to the
  // gross, net and VAT columns it was counted from.
  e::ustawRejestr(*edytor, 0);
  e::moznaZmienicRodzajRejestru(*edytor, false);
  // The same last day of the accounting month serves as document date, event date and posting
  // date, which keeps all three in one month.
  e::ustawDate(*edytor, data);
  e::ustawDateZdarzeniaGospodarczego(*edytor, data);
  e::ustawDateKsiegowania(*edytor, data, std::nullopt);
  e::wlaczeniePol(*edytor);
  e::ustawNumerDokumentu(*edytor, "Zestawienie VAT " + miesiac + " " + std::to_string(h.RokKsiegowy));
  if (zDowodem) e::automatycznieWprowadzDowodWewnetrzny(*edytor, std::nullopt);
  e::ustawKwote(*edytor, kwota, std::nullopt);
  // The editor stays open for the user to save or abandon; the main window keeps it until then.
  platform::GOkno().adopt(edytor).show();
}

}  // namespace ksiegi
