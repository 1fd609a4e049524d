// The sales record's list window.
#include "ksiegi/side-registers/EwidencjaSprzedazy.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/side-registers/EdycjaSprzedazy.h"
#include "ksiegi/side-registers/UsunWybranaPozycje.h"
#include "ksiegi/side-registers/dictionary/ESPRZED.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/PozycjaWiersza.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Literal.h"
#include "platform/expr/Port.h"
#include "platform/expr/ReportError.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEWYBORUMIESIACA.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::Ewidencje;
namespace k = kolumny::ESPRZED;
namespace e = ports::EdycjaWpisu;

namespace {

constexpr const char* kTytul = "Ewidencja sprzedaży";
// The contractor kept for the sales postings: "Księgowanie sprzedaży" is one letter longer than a
// contractor's short name may be, and a longer one would make the document unsavable.
constexpr const char* kKontrahent = "Księg. sprzedaży";
constexpr std::array<const char*, 5> kZnaki{">", ">=", "=", "<=", "<"};

Value pole(const platform::Column& c) { return platform::Eof() ? Value() : platform::FieldGet(c); }

std::string data(const Value& v) { return platform::FormatujDate(v.toDate(), "DD.MM.RRRR"); }

// A sign the filter compares with; anything else is the first one's default.
std::string znak(const std::string& z) {
  for (const char* s : kZnaki)
    if (z == s) return z;
  return "<";
}

}  // namespace

bool EwidencjaSprzedazy::init(platform::Window* parent) {
  if (!PlanDokumentuZaksiegowanego::init(parent, {795, 500}, kTytul, std::nullopt, 11)) return false;
  oOknoEdycji = [](const std::string& title, int area, long long recNo,
                   platform::PROSTAPRZEGLADARKA* browser) {
    return std::make_unique<EdycjaSprzedazy>(title, area, recNo, browser);
  };
  cTabela = "ESPRZED";
  const Date dzis = Date::today();
  Filtr = {Value(dzis), Value(dzis), Value(Decimal()), Value(Decimal()),
           Value(platform::host().MiesiacKsiegowy)};
  Znak = {"<", "<"};
  Zaznacznik = {};

  Przegladarka =
      &drawingArea().add<platform::PROSTAPRZEGLADARKA>(this, Point{5, 57}, std::nullopt, "ESPRZED");
  auto& p = *Przegladarka;
  p.Wiersze = 2;
  p.create();
  WorkSpace = p.workArea();
  p.addColumn(
      [this] {
        const std::optional<long long> numer = numerWiersza();
        return numer && *numer != 0 ? Value(std::to_string(*numer)) : Value("");
      },
      5, "Lp", "N");
  if (Ewidencje::EwidencjeAktywne) p.addColumn([] { return pole(k::NR_EWID); }, 3, "Numer\rewidencji", "N");
  p.addColumn([] { return pole(k::DATA); }, 10, "Data", "D");
  p.addColumn([] { return pole(k::KWOTA_NU); }, 14, "Kwota przychodu\rnie udokumentowanego", "Z");
  p.addColumn([] { return pole(k::KWOTA_U); }, 14, "Kwota przychodu\rudokumentowanego", "Z");
  p.addColumn(
      [] {
        return platform::Eof() ? Value()
                               : Value(platform::FieldN(k::KWOTA_U) + platform::FieldN(k::KWOTA_NU));
      },
      14, "Suma", "Z");
  p.addColumn([] { return pole(k::UWAGI); }, 40, "Uwagi", "C");
  p.ItemSelected = [this] { Edytuj("Edycja wprowadzonej sprzedaży"); };
  p.setLeftFrozen(1);

  Ramka = &drawingArea().add<platform::RAMKAPRZYCISKOW>(Point{5, 5});
  auto& r = *Ramka;
  const auto klawisz = [](platform::PrzyciskZIkona& b, int f) { b.skrotKlawiszowy(platform::KlawiszF(f)); };
  klawisz(r.dodaj("Nowy", 6, 392, [this] { nowy("Wprowadzanie nowej sprzedaży"); }), 2);
  klawisz(r.dodaj("Edytuj", 15, 393, [this] { Edytuj("Edycja wprowadzonej sprzedaży"); }), 4);
  klawisz(r.dodaj("Drukuj", 4, 394, [this] { drukuj(); }), 5);
  klawisz(r.dodaj("Filtry", 16, 395, [this] { ustawFiltr(); }), 6);
  klawisz(r.dodaj("Księguj", 10, 396, [this] { ksieguj(); }), 7);
  klawisz(r.dodaj("Usuń", 12, 397, [this] { usun(); }), 8);
  if (Ewidencje::EwidencjeAktywne)
    klawisz(r.dodaj("Ewidencja", 18, 1536, [] { Ewidencje::ZmienPokazywana(); }), 11);
  r.rozmiesc(7);
  drawingAreaResize(drawingAreaCurrentSize());
  // Filtered before it is shown: the focus it gets then finds the books' change stamp recorded and
  // filters nothing again.
  filtruj();
  show();
  return true;
}

void EwidencjaSprzedazy::filtruj() {
  setTitle(Ewidencje::CzyPowinienPokazacNumer(numerEwidencji)
               ? std::string(kTytul) + " [" + Ewidencje::PelenNumer(numerEwidencji) + "]"
               : std::string(kTytul));
  aktualizujFiltr();
  PlanDokumentuZaksiegowanego::filtruj();
}

void EwidencjaSprzedazy::aktualizujFiltr(std::optional<std::array<bool, kWarunkow>> zaznacznik,
                                         std::optional<std::array<Value, kWarunkow>> filtr,
                                         std::optional<std::array<std::string, 2>> znaki) {
  if (zaznacznik) Zaznacznik = *zaznacznik;
  if (filtr) Filtr = *filtr;
  if (znaki) Znak = {znak((*znaki)[0]), znak((*znaki)[1])};
  // The same condition twice: an expression for year folders, SQL for the server (which also numbers
  // and sums the rows on either backend). A month is its days in the accounting year on both.
  std::string dbf;
  std::string sql = "[ROK]={6}";
  const auto dodaj = [&](const std::string& d, const std::string& s) {
    dbf += (dbf.empty() ? "" : ".AND.") + d;
    sql += " AND " + s;
  };
  if (Ewidencje::CzyBrakEwidencji(numerEwidencji)) {
    dodaj("(FIELD->NR_EWID==0)", "[NR_EWID]=0");
  } else if (!Ewidencje::CzyWszystkieEwidencje(numerEwidencji)) {
    const std::string n = std::to_string(*numerEwidencji);
    dodaj("(FIELD->NR_EWID==" + n + ")", "[NR_EWID]=" + n);
  }
  if (z(kOd)) dodaj("(FIELD->DATA>={1})", "[DATA]>={1}");
  if (z(kDo)) dodaj("(FIELD->DATA<={2})", "[DATA]<={2}");
  if (z(kNieudokumentowana)) dodaj("(FIELD->KWOTA_NU" + Znak[0] + "{3})", "[KWOTA_NU]" + Znak[0] + "{3}");
  if (z(kUdokumentowana)) dodaj("(FIELD->KWOTA_U" + Znak[1] + "{4})", "[KWOTA_U]" + Znak[1] + "{4}");
  if (z(kMiesiac)) dodaj("(FIELD->DATA>={7}.AND.FIELD->DATA<={8})", "[DATA]>={7} AND [DATA]<={8}");
  const int rok = platform::host().RokKsiegowy;
  const int miesiac = std::clamp(static_cast<int>(f(kMiesiac).toInt()), 1, 12);
  platform::Params parametry(Filtr.begin(), Filtr.end());
  parametry.emplace_back(rok);
  parametry.emplace_back(platform::PierwszyDzienMiesiaca(rok, miesiac));
  parametry.emplace_back(platform::OstatniDzienMiesiaca(rok, miesiac));
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  const bool naSerwerze = platform::XdlIsSqlTable("ESPRZED");
  warunekSql_ = platform::XqlParse(sql, parametry);
  // No condition: no filter, so the rows are listed without a test of each.
  const std::string warunek = dbf.empty()  ? std::string()
                              : naSerwerze ? warunekSql_
                                           : platform::XqlDbfParse(dbf, parametry);
  platform::WierszyStrony(1);  // the filter finds its first row only: the list reads its page next
  platform::UstawFiltr(warunek);
  ponumeruj(warunekSql_);
  if (Przegladarka) Przegladarka->RefreshAll(naSerwerze ? warunek : std::string());
}

void EwidencjaSprzedazy::ustawFiltr() {
  auto okno = std::make_shared<platform::OknoModalne>(Size{340, 225}, "Wybierz filtr");
  okno->create();
  auto& a = okno->drawingArea();
  std::array<platform::POLEZAZNACZENIA*, kWarunkow> przelaczniki{};
  std::array<platform::Field*, kWarunkow> wartosci{};
  const auto przelacznik = [&](int n, Point at, const char* podpis, int pomoc) {
    auto& box = a.add<platform::POLEZAZNACZENIA>(at, podpis);
    box.create(pomoc);
    box.UstawDana(Value(z(n)));
    przelaczniki[static_cast<size_t>(n - 1)] = &box;
  };
  const auto wartosc = [&](int n, platform::Field& pole, int pomoc) {
    pole.create(pomoc);
    pole.UstawDana(f(n));
    wartosci[static_cast<size_t>(n - 1)] = &pole;
  };
  przelacznik(kMiesiac, {10, 195}, "Miesiąc", 587);
  wartosc(kMiesiac, a.add<platform::POLEWYBORUMIESIACA>(Point{170, 195}, Size{100, 20}), 588);
  a.add<platform::Napis>(Point{10, 165}, "Data");
  przelacznik(kOd, {10, 135}, "Od", 490);
  wartosc(kOd, a.add<platform::POLEDATY>(Point{170, 135}), 491);
  przelacznik(kDo, {10, 105}, "Do", 492);
  wartosc(kDo, a.add<platform::POLEDATY>(Point{170, 105}), 493);
  std::array<platform::PoleZwijane*, 2> znaki{};
  const auto kwota = [&](int n, int y, const char* podpis, int pomoc) {
    przelacznik(n, {10, y}, podpis, pomoc);
    auto& z = a.add<platform::PoleZwijane>(Point{170, y}, Size{50, 20});
    for (const char* s : kZnaki) z.addItem(s, Value(s));
    z.create(pomoc + 1);
    const size_t i = n == kNieudokumentowana ? 0 : 1;
    z.UstawDana(Value(Znak[i]));
    znaki[i] = &z;
    auto& pole = a.add<platform::POLEZLOTOWKI>(Point{230, y}, Size{80, 20});
    pole.Ustaw(10, 2, true);
    wartosc(n, pole, pomoc + 2);
  };
  kwota(kNieudokumentowana, 75, "Kwota nieudokumentowana", 494);
  kwota(kUdokumentowana, 45, "Kwota udokumentowana", 497);
  platform::OknoModalne* o = okno.get();
  auto& ok = a.add<platform::PrzyciskZIkona>(Point{65, 10}, Size{100, 25}, "OK", 9);
  ok.create(178);
  ok.activate = [this, o, przelaczniki, wartosci, znaki] {
    std::array<bool, kWarunkow> zaznacznik{};
    std::array<Value, kWarunkow> filtr;
    for (size_t i = 0; i < kWarunkow; ++i) {
      zaznacznik[i] = przelaczniki[i]->PobierzDana().toLogical();
      filtr[i] = wartosci[i]->PobierzDana();
    }
    aktualizujFiltr(zaznacznik, filtr, std::array<std::string, 2>{znaki[0]->text(), znaki[1]->text()});
    o->destroy();
    if (Przegladarka) Przegladarka->setInputFocus();
  };
  auto& anuluj = a.add<platform::PrzyciskZIkona>(Point{175, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.create(179);
  anuluj.activate = [o] { o->destroy(); };
  platform::GOkno().adopt(okno).show();
}

void EwidencjaSprzedazy::usun() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return;
  if (!platform::Pytanie("Czy jesteś pewien, że chcesz usunąć zaznaczony wpis?")) return;
  UsunWybranaPozycje();
  Przegladarka->RefreshAll();
}

std::string EwidencjaSprzedazy::opis() const {
  std::string opis = "Sprzedaż";
  if (z(kMiesiac))
    opis += " za miesiąc " + platform::Lower(platform::MiesiacE(static_cast<int>(f(kMiesiac).toInt())));
  if (z(kOd) && z(kDo) && f(kOd).toDate() == f(kDo).toDate()) {
    opis += " z dnia " + data(f(kOd));
  } else {
    if (z(kOd)) opis += " od " + data(f(kOd));
    if (z(kDo)) opis += " do " + data(f(kDo));
  }
  return opis;
}

void EwidencjaSprzedazy::ksieguj() {
  // The rows the list shows, summed by one aggregate: on the server by the list's own filter, in the
  // year folders by its SQL form (the compiled filter is known only row by row).
  Decimal suma;
  {
    platform::KontekstZbioru q;
    if (platform::XdlIsSqlTable("ESPRZED")) {
      platform::Wybierz(WorkSpace);
      const std::vector<Decimal> sumy =
          platform::SumujPola({std::string(k::KWOTA_NU.name()), std::string(k::KWOTA_U.name())});
      suma = sumy[0] + sumy[1];
    } else {
      static constinit platform::Column sumaNu{"SUMA_NU"}, sumaU{"SUMA_U"};
      if (q.zapytanie("SELECT SUM(KWOTA_NU) AS " + std::string(sumaNu.name()) + ", SUM(KWOTA_U) AS " +
                      std::string(sumaU.name()) + " FROM ESPRZED WHERE " + warunekSql_))
        suma = platform::FieldGet(sumaNu).toNumber() + platform::FieldGet(sumaU).toNumber();
    }
  }
  if (suma.isZero()) return;
  std::shared_ptr<platform::OknoEdycji> edytor;
  try {
    edytor = e::nowy("Wprowadzanie sprzedaży", std::nullopt, std::nullopt);
    e::ustawKontrahenta(*edytor, kKontrahent, true);
    e::ustawOpis(*edytor, opis());
    e::ustawKwoty(*edytor, Value(platform::Array{}), Value());
    e::ustawRejestr(*edytor, 0);
    e::moznaZmienicRodzajRejestru(*edytor, true);
    e::wlaczeniePol(*edytor);
    e::ustawKwote(*edytor, suma, true);
  } catch (const std::exception& blad) {
    if (edytor) edytor->destroy();
    platform::ReportExpressionFailure(std::string("Podczas księgowania sprzedaży: ") + blad.what());
    return;
  }
  // The bookkeeper checks and saves the document; the main window keeps the editor until it closes.
  if (!edytor->isDestroyed()) platform::GOkno().adopt(edytor).show();
}

std::string EwidencjaSprzedazy::filtrSlownie() const {
  std::vector<std::string> czesci;
  if (z(kMiesiac))
    czesci.push_back("Miesiąc - " +
                     platform::Lower(platform::MiesiacE(static_cast<int>(f(kMiesiac).toInt()))));
  if (z(kOd)) czesci.push_back("Od - " + data(f(kOd)));
  if (z(kDo)) czesci.push_back("Do - " + data(f(kDo)));
  if (z(kNieudokumentowana))
    czesci.push_back("Kwota nieudokumentowana " + Znak[0] + " " +
                     platform::FormatujKwote(f(kNieudokumentowana).toNumber()));
  if (z(kUdokumentowana))
    czesci.push_back("Kwota udokumentowana " + Znak[1] + " " +
                     platform::FormatujKwote(f(kUdokumentowana).toNumber()));
  std::string tekst;
  for (const std::string& c : czesci) tekst += (tekst.empty() ? "" : "; ") + c;
  return tekst;
}

void EwidencjaSprzedazy::drukuj() {
  platform::Raport raport;
  raport.tytul = title();
  raport.okres = "Rok " + std::to_string(platform::host().RokKsiegowy);
  raport.filtr = filtrSlownie();
  raport.kolumny.emplace_back("Data", 10, platform::FormatKomorki::Data);
  raport.kolumny.emplace_back("Kwota przychodu\rnie udokumentowanego", 14, platform::FormatKomorki::Kwota,
                              true);
  raport.kolumny.emplace_back("Kwota przychodu\rudokumentowanego", 14, platform::FormatKomorki::Kwota, true);
  raport.kolumny.emplace_back("Suma", 14, platform::FormatKomorki::Kwota, true);
  raport.kolumny.emplace_back("Uwagi", 40);
  platform::WydrukRaportu wydruk(raport);
  {
    platform::KontekstZbioru obszar;
    platform::Wybierz(WorkSpace);
    const long long rekord = platform::RecNo();
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      const Decimal nu = platform::FieldN(k::KWOTA_NU);
      const Decimal u = platform::FieldN(k::KWOTA_U);
      wydruk.wiersz({Value(platform::FieldD(k::DATA)), Value(nu), Value(u), Value(nu + u),
                     Value(platform::AllTrim(platform::FieldC(k::UWAGI)))});
    }
    if (rekord != 0) platform::GoTo(rekord);
  }
  wydruk.zakoncz();
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EwidencjaSprzedazy").creates([]() -> std::shared_ptr<platform::Object> {
      auto okno = std::make_shared<EwidencjaSprzedazy>();
      if (!okno->init()) return nullptr;
      return okno;
    })};
}  // namespace

}  // namespace ksiegi
