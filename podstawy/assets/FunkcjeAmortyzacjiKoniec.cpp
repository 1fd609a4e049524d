// The month in which an asset's depreciation ends, run forward through the recalculation without
// writing or traced back through its write-offs; and an asset's value in a month copy of the tables.
#include <algorithm>
#include <filesystem>

#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/AMORTYZ.h"
#include "platform/data/dictionary/SRODKI.h"
#include "platform/services/HostContext.h"
#include "podstawy/assets/FunkcjeAmortyzacji.h"
#include "podstawy/assets/MiesiacAmortyzacji.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;
using platform::Value;
namespace S = kolumny::SRODKI;
namespace A = kolumny::AMORTYZ;

namespace {

// Bounds the forward run: an asset still holding value after this many recalculated months gets
// the text answer instead of a month.
constexpr int kNajwiecejMiesiecy = 120;
// One limit for both runs of idle months, suspended or without a write-off: 13 in a row are
// tolerated, the 14th ends the search. It has to exceed 11, because an asset written off once a
// year ("R") has 11 empty months between two Decembers.
constexpr int kNajdluzszaPrzerwa = 13;

std::string nazwa(const MiesiacAmortyzacji& m) {
  // The clamp keeps the name lookup within 1 to 12 even when the month came from a text that holds
  // none.
  return platform::MiesiacE(std::clamp(m.miesiac, 1, 12)) + " " + std::to_string(m.rok);
}

Decimal r2(const Decimal& kwota) { return platform::Zaokraglij(kwota, 2); }

}  // namespace

std::string FunkcjeAmortyzacji::dataZakonczeniaAmortyzacji() {
  const Date likwidacja = platform::FieldD(S::DATA_LIK);
  if (!likwidacja.isEmpty()) return nazwa({likwidacja.year(), likwidacja.month()});
  const int rokKsiegowy = platform::host().RokKsiegowy;
  const Date ostatnia = platform::FieldD(S::DATA_OAM);
  const MiesiacAmortyzacji namor = MiesiacAmortyzacji::zTekstu(platform::FieldC(S::MIES_NAMOR));
  MiesiacAmortyzacji m{rokKsiegowy, 1};
  if (!ostatnia.isEmpty())
    m = {ostatnia.year(), ostatnia.month()};
  else if (namor.rok == rokKsiegowy)
    m = {rokKsiegowy, namor.miesiac};
  const std::string nrInwen = platform::RTrim(platform::FieldC(S::NR_INWEN));
  // This is the plain value, with unsettled documents counted in, whereas przelicz left to itself
  // would start from the settled one. That is why it is passed in below.
  Decimal reszta = WartoscInwentarzowa(nrInwen, platform::FieldN(S::WART_POCZ),
                                       platform::FieldN(S::UMORZENIE), platform::FieldD(S::DATA_ZAK));
  if (r2(reszta) > Decimal(0)) {
    if (platform::FieldL(S::BRAK_AMO)) return {};
    const int obszar = platform::Wybrany();
    // After the last recalculated month; an asset never recalculated runs from its first month of
    // depreciation (or January), which writes off as well.
    if (!ostatnia.isEmpty()) m = m.nastepny();
    int bezOdpisu = 0;
    int zawieszone = 0;
    for (int runda = 1; runda <= kNajwiecejMiesiecy; ++runda) {
      platform::Wybierz(obszar);
      // Nothing is written, so the row's UMORZENIE stays the same in every round and only reszta
      // carries the progress. For a quarterly or yearly asset the inner monthly calls do not
      // receive it, but the outer call still caps their sum at it.
      const platform::Array wynik = przelicz(m.rok, m.miesiac, false, reszta);
      const Decimal odpis = wynik[0].toNumber();
      if (wynik[4].toLogical()) {
        ++zawieszone;
        // A suspended month breaks the run of months without a write-off, and an active one breaks
        // the run of suspended months, so each counter holds consecutive months only.
        bezOdpisu = 0;
      } else {
        zawieszone = 0;
        bezOdpisu = r2(odpis).isZero() ? bezOdpisu + 1 : 0;
      }
      reszta = r2(reszta - odpis);
      // The month that uses the value up answers, the 120th as well.
      if (!(reszta > Decimal(0))) return nazwa(m);
      if (zawieszone > kNajdluzszaPrzerwa) return {};
      m = m.nastepny();
      if (bezOdpisu > kNajdluzszaPrzerwa) return nazwa(m);
    }
    platform::Wybierz(obszar);
    return "(więcej niż 10 lat)";
  }
  // Read before the loop, while SRODKI is still the current area. Without this date there is no
  // walk back and the starting month is the answer.
  const Date dataPrz = platform::FieldD(S::DATA_PRZ);
  // Stops at the month of taking into use, which is answered without a query: for 15 March the
  // first of April is later and is checked, the first of March is not.
  while (!dataPrz.isEmpty() && dataPrz < Date::fromYmd(m.rok, m.miesiac, 1)) {
    platform::KontekstZbioru q;
    // The year is tested first so that the query is not run for a year without data.
    if (rokZDanymi(m.rok) &&
        q.zapytanie("FROM AMORTYZ WHERE ROK={1} AND MSC_AMO={2} AND NR_INWEN={3}",
                    {Value(m.rok), Value(m.miesiac), Value(nrInwen)}) &&
        !platform::FieldN(A::WARTOSC).isZero())
      break;
    m = m.poprzedni();
  }
  return nazwa(m);
}

namespace {

// Switches the accounting year and data folder to a month copy for the length of a walk.
class FolderMiesiaca {
 public:
  FolderMiesiaca(int rok, const std::string& katalog)
      : rok_(platform::host().RokKsiegowy), katalog_(platform::host().KatalogDanych) {
    platform::host().RokKsiegowy = rok;
    platform::host().KatalogDanych = katalog;
  }
  // Runs on every way out, exceptions included, so the caller gets its own year and folder back.
  ~FolderMiesiaca() {
    platform::host().RokKsiegowy = rok_;
    platform::host().KatalogDanych = katalog_;
  }
  FolderMiesiaca(const FolderMiesiaca&) = delete;
  FolderMiesiaca& operator=(const FolderMiesiaca&) = delete;

 private:
  int rok_;
  std::string katalog_;
};

}  // namespace

Value FunkcjeAmortyzacji::WartoscInwentarzowaSrodkaTrwalego(const std::string& nrInwen,
                                                            const std::string& miesiac) {
  const MiesiacAmortyzacji m = MiesiacAmortyzacji::zTekstu(miesiac);
  const std::string folder = platform::host().KatalogKorzenia + platform::StrZero(m.rok, 4) + "/ST-" +
                             platform::StrZero(m.miesiac, 2) + "/";
  // Tested before anything is switched, so a month without a copy leaves the host context
  // untouched.
  if (!std::filesystem::is_directory(folder)) return {};
  Value wynik;
  // Needed before the value is computed, since documents are counted up to the accounting year.
  // Declared ahead of t, it is destroyed after it, so the table is released while the copy's
  // folder is still set.
  const FolderMiesiaca przelaczony(m.rok, folder);
  platform::KontekstZbioru t;
  if (!t.otworz(folder + "SRODKI")) return {};
  const std::string szukany = platform::AllTrim(nrInwen);
  // The scan runs to the end of the table; if a number occurs twice, the last row gives the value.
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    if (platform::AllTrim(platform::FieldC(S::NR_INWEN)) != szukany) continue;
    wynik = Value(WartoscInwentarzowa(platform::RTrim(platform::FieldC(S::NR_INWEN)),
                                      platform::FieldN(S::WART_POCZ), platform::FieldN(S::UMORZENIE),
                                      platform::FieldD(S::DATA_ZAK)));
  }
  return wynik;
}

}  // namespace podstawy
