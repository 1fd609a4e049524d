// Year folders of the company's root data folder.
#include "podstawy/common/DaneRoczne.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/CodeBlock.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/common/Host.h"

namespace podstawy {

namespace fs = std::filesystem;

namespace {

std::string katalogRoku(int rok) { return platform::host().KatalogKorzenia + std::to_string(rok); }

int biezacyRokKalendarzowy() { return platform::Date::today().year(); }

// A year's name is the year written plainly: "2023", not "02023", "2023a" or "Dokumenty".
std::optional<int> rokZNazwy(const std::string& nazwa) {
  const std::string n = platform::AllTrim(nazwa);
  if (n.empty() || n.size() > 9 || n[0] == '0') return std::nullopt;
  int rok = 0;
  auto [koniec, blad] = std::from_chars(n.data(), n.data() + n.size(), rok);
  if (blad != std::errc() || koniec != n.data() + n.size() || rok <= 0) return std::nullopt;
  return rok;
}

}  // namespace

bool DaneRoczne::istnieje(int rok) {
  std::error_code blad;
  return fs::is_directory(katalogRoku(rok), blad);
}

std::vector<int> DaneRoczne::dostepneLata() {
  std::vector<int> lata;
  std::error_code blad;
  fs::directory_iterator it(platform::host().KatalogKorzenia, blad);
  if (blad) return lata;
  for (const auto& wpis : it) {
    if (auto rok = rokZNazwy(wpis.path().filename().string())) lata.push_back(*rok);
  }
  std::sort(lata.begin(), lata.end());
  return lata;
}

bool DaneRoczne::ostatniRok(std::optional<int> rok) {
  const int r = rok.value_or(rokKsiegowy());
  const auto lata = dostepneLata();
  if (lata.empty()) return true;
  return lata.back() == r;
}

int DaneRoczne::pobierzOstatniRok(std::optional<int> rok) {
  for (int r = rok.value_or(biezacyRokKalendarzowy()); r >= kPierwszyRok; --r) {
    if (istnieje(r)) return r;
  }
  return 0;
}

int DaneRoczne::pobierzPierwszyRok(std::optional<int> rok) {
  const int ostatni = rok.value_or(biezacyRokKalendarzowy());
  for (int r = kPierwszyRok; r <= ostatni; ++r) {
    if (istnieje(r)) return r;
  }
  return 0;
}

bool DaneRoczne::istniejaJakiekolwiekDane(std::optional<int> rok) { return pobierzOstatniRok(rok) != 0; }

std::vector<int> DaneRoczne::lataWZakresie(const Zakres& zakres) {
  std::vector<int> lata;
  for (int rok : dostepneLata()) {
    if (zakres.od && rok < *zakres.od) continue;
    if (zakres.doRoku && rok > *zakres.doRoku) continue;
    lata.push_back(rok);
  }
  return lata;
}

void DaneRoczne::wybierzRok(Zakres zakres, const std::function<void(int)>& dalej, bool lModalne,
                            const std::string& cNapis) {
  using platform::Point;
  using platform::Size;
  const auto lata = lataWZakresie(zakres);
  if (lata.empty()) return;  // nothing to choose: no window, dalej never runs
  auto okno =
      std::make_unique<platform::OknoModalne>(Size{430, cNapis.empty() ? 75 : 105}, "Wybierz rok księgowy");
  okno->setModal(lModalne);
  okno->create();
  auto& obszar = okno->drawingArea();
  if (!cNapis.empty()) obszar.add<platform::Napis>(Point{10, 75}, cNapis);
  obszar.add<platform::Napis>(Point{10, 45}, "Rok księgowy");
  auto& pole = obszar.add<platform::PoleZwijane>(Point{150, -125}, Size{270, 190});
  pole.create();
  int wybrana = 1;
  for (size_t i = 0; i < lata.size(); ++i) {
    pole.addItem(std::to_string(lata[i]));
    if (lata[i] == rokKsiegowy()) wybrana = static_cast<int>(i) + 1;
  }
  pole.UstawDana(wybrana);

  // The chosen year; the OK action reads it, the modal caller takes it after the window closed.
  auto rok = std::make_shared<std::optional<int>>();
  platform::OknoModalne* o = okno.get();
  const auto zatwierdz = [o, &pole, rok, dalej, lModalne] {
    *rok = std::stoi(pole.text());
    o->destroy();
    if (!lModalne && dalej) dalej(**rok);
  };
  const int x = (okno->drawingAreaCurrentSize().width - 210) / 2;
  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{x, 10}, Size{100, 25}, "OK", 9);
  ok.activate = zatwierdz;
  ok.create();
  auto& anuluj = obszar.add<platform::PrzyciskZIkona>(Point{x + 110, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [o] { o->destroy(); };
  anuluj.create();

  if (lata.size() == 1) {
    zatwierdz();  // the one year is taken without asking
    if (lModalne && dalej) dalej(**rok);
    return;
  }
  if (lModalne) {
    okno->show();
    if (*rok && dalej) dalej(**rok);
    return;
  }
  auto& okienko = platform::GOkno().adopt(std::move(okno));
  okienko.show();
  pole.setInputFocus();
}

namespace {

// Left out: every year; a number: the years from it on; {from, to}: the years within, either bound
// left empty.
using Zakres = std::optional<std::variant<int, std::array<std::optional<int>, 2>>>;

DaneRoczne::Zakres zakresLat(const Zakres& zakres) {
  if (!zakres) return {};
  if (const int* od = std::get_if<int>(&*zakres)) return {*od, std::nullopt};
  const auto& granice = std::get<1>(*zakres);
  return {granice[0], granice[1]};
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("DaneRoczne")
        .classMethod("istnieje", &DaneRoczne::istnieje)
        .classMethod("dostepneLata", &DaneRoczne::dostepneLata)
        .classMethod("ostatniRok", &DaneRoczne::ostatniRok)
        .classMethod("pobierzOstatniRok", &DaneRoczne::pobierzOstatniRok)
        .classMethod("pobierzPierwszyRok", &DaneRoczne::pobierzPierwszyRok)
        .classMethod("istniejaJakiekolwiekDane", &DaneRoczne::istniejaJakiekolwiekDane)
        .classMethod("wybierzRok", [](const Zakres& zakres, const std::function<void(int)>& dalej,
                                      std::optional<bool> modalne, const std::optional<std::string>& napis) {
          DaneRoczne::wybierzRok(zakresLat(zakres), dalej, modalne.value_or(false), napis.value_or(""));
        })};

}  // namespace

}  // namespace podstawy
