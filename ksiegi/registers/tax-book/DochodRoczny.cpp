// The yearly income window and its printout.
#include "ksiegi/registers/tax-book/DochodRoczny.h"

#include <algorithm>
#include <memory>

#include "ksiegi/registers/tax-book/DochodRocznyObliczenia.h"
#include "platform/core/Words.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
using platform::Value;

DochodRoczny::DochodRoczny(int miesiac, std::optional<int> numerEwidencji, bool pokaz)
    : OknoModalne(Size{700, 360}, "Dochód roczny"), miesiac_(std::clamp(miesiac, 1, 12)) {
  DochodRocznyObliczenia obliczenia;
  for (const auto& p : obliczenia.przygotuj(miesiac_, numerEwidencji))
    aDochodRoczny_.push_back(Value(platform::Array{Value(p.opis), Value(p.kwota)}));
  create();
  auto& obszar = drawingArea();
  przegladarka_ = &obszar.add<platform::Przegladarka>(Point{10, 45}, Size{700 - 20, 360 - 55});
  auto& p = *przegladarka_;
  p.aArray = aDochodRoczny_;
  p.addColumn([&p] { return p.wiersz().asArray().at(0); }, 75,
              "Wyliczenia dla " + platform::MiesiacE(miesiac_), "C");
  p.addColumn([&p] { return p.wiersz().asArray().at(1); }, 15, "Kwota", "Z");
  p.create();
  p.setLeftFrozen(1);
  p.refreshAll();
  const int x = (700 - 210) / 2;
  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{x, 10}, Size{100, 25}, "OK", 9);
  ok.skrotKlawiszowy(27);
  ok.activate = [this] { destroy(); };
  ok.create(603);
  auto& druk = obszar.add<platform::PrzyciskZIkona>(Point{x + 110, 10}, Size{100, 25}, "Drukuj", 4);
  druk.skrotKlawiszowy(platform::KlawiszF(5));
  druk.activate = [this] { DrukujDochodRoczny(miesiac_, aDochodRoczny_); };
  druk.create(210);
  if (pokaz) show();
}

bool DrukujDochodRoczny(int miesiac, const platform::Array& wiersze) {
  platform::Raport raport;
  raport.tytul = "Dochód roczny";
  raport.okres =
      "Styczeń - " + platform::MiesiacE(miesiac) + " " + std::to_string(platform::host().RokKsiegowy);
  raport.kolumny.emplace_back("Wyliczenia dla " + platform::MiesiacE(miesiac), 75);
  raport.kolumny.emplace_back("Kwota", 15, platform::FormatKomorki::Kwota);
  platform::WydrukRaportu wydruk(raport);
  for (const Value& w : wiersze) wydruk.wiersz({w.asArray().at(0), w.asArray().at(1)});
  return wydruk.zakoncz();
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("DochodRoczny").creates([](int miesiac, std::optional<int> ewidencja) {
      return std::make_shared<DochodRoczny>(miesiac, ewidencja);
    })};
}  // namespace

}  // namespace ksiegi
