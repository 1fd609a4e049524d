// The monthly vehicle-cost settlement window and its posting.
#include "ksiegi/vehicles/RozliczKosztyPojazdow.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/vehicles/EwidencjaKosztowPojazdow.h"
#include "ksiegi/vehicles/dictionary/POJAZD.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZ.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZEW.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;
using FK = podstawy::FunkcjeKsiegowe;

namespace {

constexpr int kRokUdzialow = 2019;  // from this year the costs are settled by a share, not a limit

bool udzialami() { return platform::host().RokKsiegowy >= kRokUdzialow; }

std::string miesiacMalymi(int miesiac) { return platform::Lower(platform::MiesiacE(miesiac)); }

// The running totals of kwoty[kol] into kwoty[narastajaco].
void narastajaco(std::vector<RozliczKosztyPojazdow::Wiersz>& w, size_t kol, size_t narastajaco) {
  Decimal suma;
  for (auto& wiersz : w) {
    suma += wiersz.kwoty[kol];
    wiersz.kwoty[narastajaco] = suma;
  }
}

}  // namespace

RozliczKosztyPojazdow::RozliczKosztyPojazdow(std::string numerRejestracyjny, std::string numerEwidencji)
    : cNumerRejestracyjny(std::move(numerRejestracyjny)), cNumerEwidencji(std::move(numerEwidencji)) {}

std::optional<Decimal> RozliczKosztyPojazdow::udzialKosztow() const {
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM POJAZD WHERE NUMER_REJ={1}", {platform::AllTrim(cNumerRejestracyjny)}))
    return std::nullopt;
  return platform::Zaokraglij((Decimal(100) - platform::FieldN(kolumny::POJAZD::BEZKUP_P)) / Decimal(100), 2);
}

Decimal RozliczKosztyPojazdow::doZaksiegowania(const Wiersz& w) {
  return w.kwoty.size() == 3 ? w.kwoty[2] : w.kwoty.at(4);
}

void RozliczKosztyPojazdow::przygotujKoszty(std::vector<Wiersz>& wiersze, size_t kol, size_t nar) const {
  const int rok = platform::host().RokKsiegowy;
  platform::KontekstZbioru wybrany;
  const int obszar =
      EwidencjaKosztowPojazdow::otworz(platform::PierwszyDzienRoku(rok), platform::OstatniDzienRoku(rok));
  if (obszar > 0) {
    const std::string numer = platform::AllTrim(cNumerRejestracyjny);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      if (platform::AllTrim(platform::FieldC(kolumny::PKPIR::NUMER_REJ)) != numer) continue;
      const int m = std::clamp(FK::dataKsiegowania().month(), 1, 12);
      wiersze[static_cast<size_t>(m) - 1].kwoty[kol] += FK::wartoscKsiegowa();
    }
    platform::ZamknijZbior();
  }
  narastajaco(wiersze, kol, nar);
}

void RozliczKosztyPojazdow::przygotujLimity(std::vector<Wiersz>& wiersze) const {
  // Opened from the cost list the settlement names no log: the vehicle's general logs give the limit,
  // where a log of blanks would give none and every "Przypis" would be zero.
  std::set<std::string> logi;
  if (!platform::AllTrim(cNumerEwidencji).empty()) {
    logi.insert(platform::AllTrim(cNumerEwidencji));
  } else if (!platform::AllTrim(cNumerRejestracyjny).empty()) {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM PRZEJAZEW WHERE ROK={1} AND NUMER_REJ={2} AND RODZAJ=0",
                    {platform::host().RokKsiegowy, platform::AllTrim(cNumerRejestracyjny)})) {
      while (q.nastepny()) logi.insert(platform::AllTrim(platform::FieldC(kolumny::PRZEJAZEW::NR_EW)));
    }
  }
  for (const std::string& log : logi) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM PRZEJAZ WHERE ROK={1} AND NR_EW={2}", {platform::host().RokKsiegowy, log}))
      continue;
    while (q.nastepny()) {
      const Date data = platform::FieldD(kolumny::PRZEJAZ::DATA_PRZ);
      if (data.isEmpty()) continue;
      wiersze[static_cast<size_t>(data.month()) - 1].kwoty[0] += platform::FieldN(kolumny::PRZEJAZ::WARTOSC);
    }
  }
}

std::vector<RozliczKosztyPojazdow::Wiersz> RozliczKosztyPojazdow::Przygotuj(bool wszystkie,
                                                                            std::optional<Decimal> kup,
                                                                            platform::Window* okno) const {
  platform::KontekstZbioru wybrany;
  const Decimal udzial = kup.value_or(Decimal(1));
  const bool odUdzialow = udzialami();
  std::vector<Wiersz> w;
  for (int m = 1; m <= 12; ++m)
    w.push_back({platform::MiesiacE(m), std::vector<Decimal>(odUdzialow ? 3 : 5)});
  if (odUdzialow) {
    przygotujKoszty(w, 0, 1);
    for (auto& wiersz : w) wiersz.kwoty[2] = wiersz.kwoty[0] * udzial;
  } else {
    przygotujLimity(w);
    narastajaco(w, 0, 2);
    przygotujKoszty(w, 1, 3);
    Decimal wzieto;
    for (auto& wiersz : w) {
      wiersz.kwoty[4] = std::min(wiersz.kwoty[2], wiersz.kwoty[3]) - wzieto;
      wzieto += wiersz.kwoty[4];
    }
  }
  const int biezacy = platform::host().MiesiacKsiegowy;
  if (!wszystkie) {
    for (int m = biezacy + 1; m <= 12; ++m)
      for (Decimal& k : w[static_cast<size_t>(m) - 1].kwoty) k = Decimal();
  }
  if (okno) {
    std::string dodatek;
    if (!wszystkie) dodatek += platform::MiesiacE(biezacy);
    if (udzial != Decimal(1)) dodatek += " KUP " + platform::StrTrim(udzial * Decimal(100), 0, 0) + "%";
    std::string tytul = "Rozliczenie " + cNumerRejestracyjny;
    if (!dodatek.empty()) tytul += " [" + platform::AllTrim(dodatek) + "]";
    okno->setTitle(tytul);
  }
  return w;
}

void RozliczKosztyPojazdow::init() {
  const bool odUdzialow = udzialami();
  platform::OknoModalne okno(platform::Size{odUdzialow ? 560 : 760, 400},
                             "Rozliczenie " + cNumerRejestracyjny + " [" +
                                 platform::MiesiacE(platform::host().MiesiacKsiegowy) + "]");
  okno.create();
  auto& obszar = okno.drawingArea();
  auto& wszystkie = obszar.add<platform::POLEZAZNACZENIA>(platform::Point{10, 365}, "Wszystkie miesiące");
  wszystkie.create();
  obszar.add<platform::Napis>(platform::Point{200, 365}, "Koszty uzyskania przychodu").create();
  auto& kup = obszar.add<platform::PoleZwijane>(platform::Point{380, 285}, platform::Size{100, 100});
  std::vector<Decimal> udzialy;
  if (odUdzialow) udzialy = {Decimal::parse("0.2"), Decimal::parse("0.75")};
  udzialy.push_back(Decimal(1));
  for (const Decimal& u : udzialy) kup.addItem(platform::StrTrim(u * Decimal(100), 0, 0) + "%", Value(u));
  kup.create();
  const std::optional<Decimal> poczatkowy = udzialKosztow();
  for (size_t i = 0; i < udzialy.size(); ++i)
    if (poczatkowy && udzialy[i] == *poczatkowy) kup.pick(static_cast<int>(i) + 1);
  const auto udzial = [&kup]() -> std::optional<Decimal> {
    const Value v = kup.PobierzDana();
    if (kup.position() == 0 || !v.isNumber()) return std::nullopt;
    return v.toNumber();
  };

  auto& lista = obszar.add<platform::Przegladarka>(platform::Point{10, 50},
                                                   platform::Size{odUdzialow ? 540 : 740, 300});
  lista.Wiersze = 2;
  std::vector<Wiersz> wiersze = Przygotuj(false, udzial(), &okno);
  const auto wypelnij = [&lista, &wiersze] {
    lista.aArray.clear();
    for (const Wiersz& w : wiersze) {
      platform::Array a{Value(w.miesiac)};
      for (const Decimal& k : w.kwoty) a.emplace_back(k);
      lista.aArray.emplace_back(std::move(a));
    }
    lista.refreshAll();
  };
  wypelnij();
  const auto odswiez = [&, wypelnij] {
    wiersze = Przygotuj(wszystkie.checked(), udzial(), &okno);
    wypelnij();
  };
  wszystkie.selected = odswiez;
  kup.itemSelected = odswiez;
  lista.addColumn([&lista] { return lista.nPos > 0 ? lista.wiersz().asArray()[0] : Value(); }, 11, "Miesiąc");
  const std::vector<std::string> naglowki =
      odUdzialow
          ? std::vector<std::string>{"Koszty\rbieżące", "Koszty\rnarastająco", "Koszt\ruzyskania przychodu"}
          : std::vector<std::string>{"Limit\rbieżący", "Wydatki\rbieżące", "Limit\rnarastająco",
                                     "Wydatki\rnarastająco", "Przypis"};
  for (size_t i = 0; i < naglowki.size(); ++i) {
    lista.addColumn(
        [&lista, i]() -> Value {
          if (lista.nPos <= 0) return {};
          const Value v = lista.wiersz().asArray()[i + 1];
          return v.toNumber().isZero() ? Value("") : v;  // a zero shown blank
        },
        16, naglowki[i], "N");
  }
  lista.create();
  lista.setLeftFrozen(1);

  const int x = (odUdzialow ? 560 : 760) / 2 - 165;
  auto& ok = obszar.add<platform::PrzyciskZIkona>(platform::Point{x, 10}, platform::Size{100, 25}, "OK", 9);
  ok.activate = [&okno] { okno.destroy(); };
  ok.skrotKlawiszowy(27);
  ok.create();
  auto& drukuj = obszar.add<platform::PrzyciskZIkona>(platform::Point{x + 115, 10}, platform::Size{100, 25},
                                                      "Drukuj", 4);
  drukuj.activate = [this, &wiersze, &okno] { drukujRozliczenie(wiersze, okno.title()); };
  drukuj.skrotKlawiszowy(65652);
  drukuj.create();
  if (odUdzialow) drukuj.disable();
  auto& przyciskKsieguj = obszar.add<platform::PrzyciskZIkona>(platform::Point{x + 230, 10},
                                                               platform::Size{100, 25}, "Księguj", 10);
  przyciskKsieguj.activate = [this, &przyciskKsieguj, &lista, &wiersze] {
    if (lista.nPos < 1) return;
    const int m = lista.nPos;
    ksiegujMenu(przyciskKsieguj, doZaksiegowania(wiersze[static_cast<size_t>(m) - 1]), m);
  };
  przyciskKsieguj.skrotKlawiszowy(65653);
  przyciskKsieguj.create();
  okno.show();
}

void RozliczKosztyPojazdow::drukujRozliczenie(const std::vector<Wiersz>& wiersze,
                                              const std::string& tytul) const {
  platform::Raport raport;
  raport.tytul = tytul;
  raport.okres = "Rok " + std::to_string(platform::host().RokKsiegowy);
  raport.kolumny.emplace_back("Miesiąc", 12);
  const bool odUdzialow = udzialami();
  const std::vector<std::pair<const char*, bool>> kolumny =
      odUdzialow ? std::vector<std::pair<const char*, bool>>{{"Koszty\rbieżące", true},
                                                             {"Koszty\rnarastająco", false},
                                                             {"Koszt uzyskania\rprzychodu", true}}
                 : std::vector<std::pair<const char*, bool>>{{"Limit\rbieżący", true},
                                                             {"Wydatki\rbieżące", true},
                                                             {"Limit\rnarastająco", false},
                                                             {"Wydatki\rnarastająco", false},
                                                             {"Przypis", true}};
  for (const auto& [naglowek, suma] : kolumny)
    raport.kolumny.emplace_back(naglowek, 14, platform::FormatKomorki::Kwota, suma);
  platform::WydrukRaportu wydruk(raport);
  for (const Wiersz& w : wiersze) {
    std::vector<Value> komorki{Value(w.miesiac)};
    for (const Decimal& k : w.kwoty) komorki.emplace_back(k);
    wydruk.wiersz(komorki);
  }
  wydruk.zakoncz();
}

void RozliczKosztyPojazdow::ksiegujMenu(platform::Control& przycisk, const Decimal& wartosc, int miesiac) {
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.create();
  menu.addItem("Księguj bez DW", [this, wartosc, miesiac] { ksieguj(wartosc, false, miesiac); });
  menu.addItem("Księguj z DW", [this, wartosc, miesiac] { ksieguj(wartosc, true, miesiac); });
  menu.popUp(przycisk, {0, 0});
}

EdycjaWpisu* RozliczKosztyPojazdow::ksieguj(const Decimal& wartosc, bool dowodWewnetrzny, int miesiac) {
  std::string nazwa;
  {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM POJAZD WHERE NUMER_REJ={1}", {platform::AllTrim(cNumerRejestracyjny)}))
      nazwa = platform::FieldC(kolumny::POJAZD::NAZWA);
  }
  const auto& h = platform::host();
  if (h.oFirma && h.oFirma->ryczaltWMiesiacu(miesiac)) {
    platform::Niepowodzenie("Nie można zaksięgować tej pozycji prowadząc Ewidencję Przychodów");
    return nullptr;
  }
  if (wartosc.isZero()) {
    platform::Niepowodzenie("Wybierz miesiąc który ma niezerową stawkę przypisu");
    return nullptr;
  }
  const int rok = h.RokKsiegowy;
  const std::string okres = miesiacMalymi(std::clamp(miesiac, 1, 12)) + " " + std::to_string(rok);
  const bool odUdzialow = udzialami();
  const std::string tytul = odUdzialow ? "Księgowanie kosztów pojazdu" : "Księgowanie przejazdów";
  const std::string numer = (odUdzialow ? "Ewidencja kosztów pojazdów " : "Zestawienie przebiegu ") + okres;
  const Date data = platform::OstatniDzienMiesiaca(rok, h.MiesiacKsiegowy);

  auto e = std::make_shared<EdycjaWpisu>(tytul, 0, 0, nullptr, data);
  if (e->isDestroyed()) return nullptr;
  e->niePodlegaRozliczeniu();
  e->ustawKontrahenta(kKontrahentKosztowPojazdow, true);
  e->ustawOpis("Rozliczenie pojazdu " + platform::AllTrim(nazwa) + " " +
               platform::AllTrim(cNumerRejestracyjny));
  e->ustawKwoty(Value(platform::Array{}));
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru = false;
  e->ustawDate(data);
  e->ustawDateZdarzeniaGospodarczego(data);
  e->ustawDateKsiegowania(data);
  e->WlaczeniePol();
  e->ustawNumerDokumentu(numer);
  if (dowodWewnetrzny) e->automatycznieWprowadzDowodWewnetrzny();
  e->ustawKwote(platform::Zaokraglij(wartosc, 2));
  auto& pokazany = platform::GOkno().adopt(e);
  pokazany.show();
  return &pokazany;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("RozliczKosztyPojazdow")
        .creates([](const std::optional<std::string>& numerRejestracyjny,
                    const std::optional<std::string>& numerEwidencji) -> std::shared_ptr<platform::Object> {
          auto r = std::make_shared<RozliczKosztyPojazdow>(numerRejestracyjny.value_or(""),
                                                           numerEwidencji.value_or(""));
          r->init();
          return r;
        })
        .method("ksieguj", [](RozliczKosztyPojazdow& r, Decimal wartosc, bool dw, int miesiac) {
          r.ksieguj(wartosc, dw, miesiac);
        })};
}  // namespace

}  // namespace ksiegi
