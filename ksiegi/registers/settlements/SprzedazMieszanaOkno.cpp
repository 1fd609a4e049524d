// The window of the annual input-VAT correction: the share and the corrections of a year, its print,
// its posting and the switch between the year before the accounting year and the accounting year.
#include <memory>
#include <string>
#include <vector>

#include "ksiegi/registers/settlements/SprzedazMieszana.h"
#include "platform/core/Text.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace ksiegi {

using platform::Point;
using platform::Size;

namespace {

constexpr int kEsc = 27;
constexpr const char* kTytul = "Roczna korekta podatku naliczonego";

std::string procent(const platform::Decimal& udzial) { return platform::StrTrim(udzial, 0, 2) + "%"; }

// The rows as the browse shows them, printed.
void drukuj(const platform::Przegladarka& przegladarka, const std::string& tytul) {
  platform::Raport raport;
  raport.tytul = tytul;
  raport.kolumny.emplace_back("Opis", 60);
  raport.kolumny.emplace_back("Wartość", 18);
  platform::WydrukRaportu wydruk(raport);
  for (const platform::Value& wiersz : przegladarka.aArray) {
    const platform::Array& w = wiersz.asArray();
    wydruk.wiersz({w.at(0), w.at(1).isNumber() ? platform::Value(platform::StrTrim(w.at(1).asNumber(), 0, 2))
                                               : w.at(1)});
  }
  wydruk.zakoncz();
}

}  // namespace

platform::Array SprzedazMieszana::uaktualnijInformacjeDoWyswietlenia(platform::OknoModalne* oOkno,
                                                                     platform::Przegladarka* oPrzegladarka) {
  using platform::Value;
  auto wiersz = [](const char* opis, Value wartosc) {
    return Value(platform::Array{Value(opis), std::move(wartosc)});
  };
  platform::Array wiersze{
      wiersz("Prognozowany udział sprzedaży opodatkowanej w sprzedaży ogółem",
             procent(nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem)),
      wiersz("Rzeczywista sprzedaż opodatkowana", nSprzedazOpodatkowana),
      wiersz("Rzeczywista sprzedaż ogółem", nSprzedazOgolem),
      wiersz("Rzeczywisty udział sprzedaży opodatkowanej w sprzedaży ogółem",
             procent(nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem)),
      wiersz("VAT naliczony od nabycia środków trwałych", nVATNaliczonyOdNabyciaSrodkowTrwalych),
      wiersz("Skorygowany VAT do naliczenia od nabyć środków trwałych",
             nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych),
      wiersz("Korekta podatku naliczonego od nabycia środków trwałych",
             nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych),
      wiersz("VAT naliczony od pozostałych nabyć", nVATNaliczonyOdPozostalychNabyc),
      wiersz("Skorygowany VAT do naliczenia od pozostałych nabyć",
             nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc),
      wiersz("Korekta podatku naliczonego od pozostałych nabyć",
             nKorektaPodatkuNaliczonegoOdPozostalychNabyc),
  };
  if (oOkno) oOkno->setTitle(std::string(kTytul) + " za rok " + std::to_string(nRok));
  if (oPrzegladarka) {
    oPrzegladarka->aArray = wiersze;
    oPrzegladarka->refreshAll();
  }
  return wiersze;
}

void SprzedazMieszana::ustawPrzyciskZmianyRoku(platform::OknoModalne* oOkno,
                                               platform::Przegladarka* oPrzegladarka,
                                               platform::PrzyciskZIkona* oPrzyciskZmianaRoku) {
  const int poprzedni = platform::host().RokKsiegowy - 1;
  oPrzyciskZmianaRoku->setCaption(nRok == poprzedni ? std::string("Za bieżący rok")
                                                    : "Za rok " + std::to_string(poprzedni));
  oPrzyciskZmianaRoku->activate = [this, oOkno, oPrzegladarka, oPrzyciskZmianaRoku] {
    const int rok = platform::host().RokKsiegowy;
    obliczKorekte(nRok == rok - 1 ? rok : rok - 1);
    uaktualnijInformacjeDoWyswietlenia(oOkno, oPrzegladarka);
    ustawPrzyciskZmianyRoku(oOkno, oPrzegladarka, oPrzyciskZmianaRoku);
  };
}

void SprzedazMieszana::RozmiescPrzyciski(platform::OknoModalne& oOkno,
                                         const std::vector<platform::PrzyciskZIkona*>& przyciski) {
  int szerokosc = (static_cast<int>(przyciski.size()) - 1) * 10;
  for (const auto* p : przyciski) szerokosc += p->currentSize().width;
  int x = oOkno.drawingAreaCurrentSize().width / 2 - szerokosc / 2;
  for (auto* p : przyciski) {
    p->setPos(Point{x, 10});
    x += p->currentSize().width + 10;
  }
}

std::shared_ptr<platform::OknoModalne> SprzedazMieszana::okno() {
  obliczKorekte();
  auto okno = std::make_shared<platform::OknoModalne>(Size{780, 320}, kTytul);
  okno->create();
  uaktualnijInformacjeDoWyswietlenia(okno.get());
  auto& obszar = okno->drawingArea();
  auto& przegladarka = obszar.add<platform::Przegladarka>(Point{10, 45}, Size{760, 260});
  przegladarka.aArray = uaktualnijInformacjeDoWyswietlenia();
  przegladarka.addColumn([&przegladarka] { return przegladarka.wiersz().asArray().at(0); }, 40, "Opis", "C");
  przegladarka.addColumn([&przegladarka] { return przegladarka.wiersz().asArray().at(1); }, 15, "Wartość",
                         "N");
  przegladarka.create();
  przegladarka.refreshAll();

  std::vector<platform::PrzyciskZIkona*> przyciski;
  auto przycisk = [&](int szerokosc, const char* podpis, int ikona,
                      int klawisz) -> platform::PrzyciskZIkona& {
    auto& p = obszar.add<platform::PrzyciskZIkona>(Point{}, Size{szerokosc, 25}, podpis, ikona);
    p.skrotKlawiszowy(klawisz);
    p.create();
    przyciski.push_back(&p);
    return p;
  };
  auto& rok = przycisk(140, "", 1, platform::KlawiszF(3));
  ustawPrzyciskZmianyRoku(okno.get(), &przegladarka, &rok);
  platform::OknoModalne* o = okno.get();
  przycisk(100, "OK", 9, kEsc).activate = [o] { o->destroy(); };
  przycisk(100, "Drukuj", 4, platform::KlawiszF(5)).activate = [o, &przegladarka] {
    drukuj(przegladarka, o->title());
  };
  przycisk(100, "Księguj", 10, platform::KlawiszF(6)).activate = [this] { ksieguj(); };
  RozmiescPrzyciski(*okno, przyciski);
  okno->show();
  return okno;
}

namespace {
const platform::FunctionRegistrar kFunkcje{{
    {"ROCZNAKOREKTAPODATKUNALICZONEGO", 0, 1,
     [](const platform::Args& a) -> platform::Value {
       std::optional<int> rok;
       if (!a[0].isNil()) rok = static_cast<int>(a[0].toInt());
       auto okno = ROCZNAKOREKTAPODATKUNALICZONEGO(rok);
       if (!okno) return {};
       return platform::Value(std::static_pointer_cast<platform::Object>(okno));
     }},
}};
}  // namespace

}  // namespace ksiegi
