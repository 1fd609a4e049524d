// The yearly income computation, from the compact tax-book totals and the stocktakings of the year.
#include "ksiegi/registers/tax-book/DochodRocznyObliczenia.h"

#include <algorithm>
#include <memory>

#include "ksiegi/dictionary/INWENT.h"
#include "ksiegi/ports/DochodRocznyObliczenia.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Expression.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

using platform::Decimal;

namespace {

std::string folderRoku(int rok) { return platform::host().KatalogKorzenia + std::to_string(rok) + "/"; }

// Another year's company data for the time of a computation: the accounting year, its data folder and
// the opened company are the caller's again on every exit, an exception's too.
class InnyRok {
 public:
  explicit InnyRok(int rok) : rok_(platform::host().RokKsiegowy), katalog_(platform::host().KatalogDanych) {
    if (rok == rok_) return;
    przelaczone_ = true;
    platform::host().RokKsiegowy = rok;
    platform::host().KatalogDanych = folderRoku(rok);
    try {
      platform::EvaluateText("WybierzTaFirme(.T.)");
    } catch (...) {
      wroc();
      throw;
    }
  }
  ~InnyRok() {
    if (przelaczone_) wroc();
  }
  InnyRok(const InnyRok&) = delete;
  InnyRok& operator=(const InnyRok&) = delete;

 private:
  void wroc() noexcept {
    przelaczone_ = false;
    platform::host().RokKsiegowy = rok_;
    platform::host().KatalogDanych = katalog_;
    try {
      platform::EvaluateText("WybierzTaFirme(.T.)");
    } catch (...) {
      // The year and folder are back; the company is reopened by the next choice of the user.
    }
  }

  int rok_;
  std::string katalog_;
  bool przelaczone_ = false;
};

}  // namespace

DochodRocznyObliczenia::DochodRocznyObliczenia(std::optional<int> rok)
    : nRok(rok.value_or(platform::host().RokKsiegowy)) {}

const std::vector<DochodRocznyObliczenia::Pozycja>& DochodRocznyObliczenia::przygotuj(
    std::optional<int> miesiac, std::optional<int> numerEwidencji) {
  const int obszar = platform::Wybrany();
  const int m = std::clamp(miesiac.value_or(12), 1, 12);
  std::vector<std::shared_ptr<PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca>> miesiace;
  {
    InnyRok zakres(nRok);
    PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia sumy;
    miesiace = sumy.przygotuj(m, numerEwidencji);
    const auto [poczatek, koniec] = inwentaryzacja(folderRoku(nRok), m);
    nWartoscSpisuZNaturyNaPoczatekRokuPodatkowego = poczatek;
    nWartoscSpisuZNaturyNaKoniecRokuPodatkowego = koniec;
  }
  platform::Wybierz(obszar);
  const auto& mc = *miesiace.at(m - 1);
  const Decimal przychod = mc.nPrzychodNarastajaco;
  const Decimal k10 = mc.aKolumnyNarastajaco[10], k11 = mc.aKolumnyNarastajaco[11],
                k15 = mc.aKolumnyNarastajaco[15];
  const Decimal& poczatek = nWartoscSpisuZNaturyNaPoczatekRokuPodatkowego;
  const Decimal& koniec = nWartoscSpisuZNaturyNaKoniecRokuPodatkowego;
  const Decimal koszty = poczatek + k10 + k11 - koniec + k15 - Decimal();
  aDochodRoczny = {{"1. Przychód (kol.9)", przychod},
                   {"2. Wartość spisu z natury na początek roku podatkowego", poczatek},
                   {"    plus wydatki na zakup towarów handlowych i materiałów (kol.10)", k10},
                   {"    plus wydatki na koszty uboczne zakupu (kol.11)", k11},
                   {"    minus wartość spisu z natury na koniec roku podatkowego", koniec},
                   {"    plus kwota wydatków (kol.14)", k15},
                   {"    minus wartość wynagrodzeń w naturze ujętych w innych kolumnach księgi", Decimal()},
                   {"    Razem koszty uzyskania przychodu", koszty},
                   {"3. PRZYCHÓD", przychod},
                   {"    minus KOSZTY UZYSKANIA PRZYCHODÓW", koszty},
                   {"   DOCHÓD", przychod - koszty}};
  nRazemKosztyUzyskaniaPrzychodu = koszty;
  nPrzychod = przychod;
  nDochodOsiagniety = przychod - koszty;
  return aDochodRoczny;
}

std::pair<Decimal, Decimal> DochodRocznyObliczenia::inwentaryzacja(const std::string& katalog, int miesiac) {
  namespace I = kolumny::INWENT;
  Decimal poczatek, koniec;
  platform::KontekstZbioru inwent;
  std::string sciezka = katalog;
  if (!sciezka.empty() && sciezka.back() != '/') sciezka += '/';
  if (!inwent.otworz(sciezka + "INWENT")) return {};
  platform::GoTop();
  if (platform::Eof()) return {};
  poczatek = platform::FieldN(I::WARTOSC);
  int i = 1;
  for (; !platform::Eof() && i <= miesiac + 1; platform::Skip(1), ++i) {
    if (platform::FieldL(I::PODLEGA)) {
      poczatek = platform::FieldN(I::WARTOSC);
      break;
    }
  }
  koniec = poczatek;
  if (!platform::Eof()) {
    platform::Skip(1);
    ++i;
  }
  for (; !platform::Eof() && i <= miesiac + 1; platform::Skip(1), ++i)
    if (platform::FieldL(I::PODLEGA)) koniec = platform::FieldN(I::WARTOSC);
  return {poczatek, koniec};
}

namespace {
namespace P = ports::DochodRocznyObliczenia;
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(P::klasa)
        .creates(P::nowy,
                 [](int rok) -> std::shared_ptr<platform::Object> {
                   return std::make_shared<DochodRocznyObliczenia>(rok);
                 })
        .method(P::przygotuj, [](DochodRocznyObliczenia& d) { d.przygotuj(); })
        .method(P::nPrzychod, &DochodRocznyObliczenia::nPrzychod)
        .method("nDochodOsiagniety", &DochodRocznyObliczenia::nDochodOsiagniety)};
}  // namespace

}  // namespace ksiegi
