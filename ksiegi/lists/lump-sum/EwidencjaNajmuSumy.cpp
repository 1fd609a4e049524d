// The rental records' sums window.
#include "ksiegi/lists/lump-sum/EwidencjaNajmuSumy.h"

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/ports/EwidencjaNajmuSumy.h"
#include "ksiegi/registers/lump-sum/EwidencjaNajmu.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Array;
using platform::Decimal;
using platform::Point;
using platform::Size;
using platform::Value;

namespace {

// Adds up the rental register by month and kind, shows the monthly and the cumulated table on two
// tabs and prints them. The sums are computed once, while the window is being constructed, and
// both the browsers and the printout read that stored result. Nothing recomputes them later, so
// another month or sub-register needs a new window. The registration at the end makes the window
// available by class name.
constexpr int kEsc = 27;

Array wiersze(const EwidencjaNajmuSumy::Tabela& t) {
  Array out;
  for (const auto& w : t) out.emplace_back(Array{Value(w[0]), Value(w[1]), Value(w[2])});
  return out;
}

}  // namespace

// Collects income and cost first, then derives the profit and the running totals in a second pass.
// The order matters: the profit needs the finished month and each cumulated row needs the one
// before it.
EwidencjaNajmuSumy::Sumy EwidencjaNajmuSumy::przygotuj(int miesiac, podstawy::SelektorEwidencji ewidencja) {
  Sumy s{};
  const int rok = platform::host().RokKsiegowy;
  {
    platform::KontekstZbioru biezacy;
    const int obszar = EwidencjaNajmu::otworz(platform::PierwszyDzienMiesiaca(rok, 1),
                                              platform::OstatniDzienMiesiaca(rok, 12), ewidencja);
    // When no register could be opened the loop is skipped and the sums stay zero.
    if (obszar > 0) {
      platform::Wybierz(obszar);
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
        const long long m = platform::FieldN(kolumny::PKPIR::MIES_KS).toLongLong();
        const long long typ = platform::FieldN(kolumny::PKPIR::NAJEM_TYP).toLongLong();
        // The register covers the whole year, so months after the requested one are dropped here.
        if (m < 1 || m > miesiac || (typ != 1 && typ != 2)) continue;
        // A cost row (kind 2) of March goes to miesiace[2][1]: both indexes are one below the
        // stored number.
        s.miesiace[static_cast<size_t>(m - 1)][static_cast<size_t>(typ - 1)] +=
            podstawy::FunkcjeKsiegowe::wartoscKsiegowa();
      }
      // Closing takes no area as an argument, so the register is made the current one first.
      platform::Wybierz(obszar);
      platform::ZamknijZbior();
    }
  }
  for (int i = 1; i <= miesiac && i <= 12; ++i) {
    auto& w = s.miesiace[static_cast<size_t>(i - 1)];
    // Income 1000 and cost 300 give a profit of 700. If February then has a profit of -200, its
    // cumulated profit is 500.
    w[2] = w[0] - w[1];
    for (size_t j = 0; j < 3; ++j) {
      s.narastajaco[static_cast<size_t>(i - 1)][j] =
          (i > 1 ? s.narastajaco[static_cast<size_t>(i - 2)][j] : Decimal()) + w[j];
    }
  }
  return s;
}

EwidencjaNajmuSumy::EwidencjaNajmuSumy(int miesiac, podstawy::SelektorEwidencji ewidencja,
                                       std::optional<bool> pokaz)
    : OknoModalne(Size{450, 420}, "Sumy"),
      miesiac_(miesiac),
      ewidencja_(ewidencja),
      sumy_(przygotuj(miesiac, ewidencja)) {
  create();
  auto& obszar = drawingArea();
  auto& zakladki = obszar.add<platform::GRUPAZAKLADEK>(Point{5, 40}, Size{440, 375});
  const std::array<const char*, 2> podpisy{"Sumy poszczególnych miesięcy", "Sumy narastająco miesięcy"};
  const std::array<const Tabela*, 2> tabele{&sumy_.miesiace, &sumy_.narastajaco};
  for (size_t t = 0; t < 2; ++t) {
    auto& p = zakladki.dodaj(podpisy[t]).add<platform::Przegladarka>(Point{10, 10}, Size{410, 330});
    p.aArray = wiersze(*tabele[t]);
    // The month's name comes from the row position, which works because row 1 is January and no
    // row is left out.
    p.addColumn([&p] { return Value(platform::MiesiacE(p.nPos)); }, 11, "Miesiąc", "C");
    const std::array<const char*, 3> naglowki{"Przychód", "Koszt", "Dochód"};
    for (size_t k = 0; k < 3; ++k) {
      // The block runs when a cell is needed and reads the row current at that time. k is copied
      // because the loop variable is gone by then.
      p.addColumn([&p, k] { return p.wiersz().isArray() ? p.wiersz().asArray().at(k) : Value(); }, 13,
                  naglowki[k], "N", Value(), Value(), Value(), Value("N"));
    }
    p.setLeftFrozen(1);
    p.create();
    p.refreshAll();
    aPrzegladarka[t] = &p;
  }
  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{115, 10}, Size{100, 25}, "OK", 9);
  ok.skrotKlawiszowy(kEsc);
  ok.activate = [this] { destroy(); };
  ok.create(603);
  auto& druk = obszar.add<platform::PrzyciskZIkona>(Point{225, 10}, Size{100, 25}, "Drukuj", 4);
  druk.skrotKlawiszowy(platform::KlawiszF(5));
  druk.activate = [this] { drukuj(); };
  druk.create(604);
  // No value means show; an explicit false leaves the built window hidden for its caller.
  if (pokaz.value_or(true)) show();
}

// Prints the stored sums, not the browsers' contents. The result is what closing the printout
// returns.
bool EwidencjaNajmuSumy::drukuj() {
  platform::Raport raport;
  raport.tytul = "Ewidencja najmu, podnajmu, dzierżawy - sumy";
  raport.okres = "styczeń - " + platform::Lower(platform::MiesiacE(miesiac_)) + " " +
                 std::to_string(platform::host().RokKsiegowy);
  if (podstawy::Ewidencje::CzyPowinienPokazacNumer(ewidencja_)) {
    raport.filtr = "Ewidencja: " + podstawy::Ewidencje::PelenNumer(ewidencja_);
  }
  raport.kolumny.emplace_back("Miesiąc", 14);
  for (const char* n : {"Przychód", "Koszt", "Dochód"}) {
    raport.kolumny.emplace_back(n, 12, platform::FormatKomorki::Kwota);
  }
  platform::WydrukRaportu wydruk(raport);
  const std::array<const char*, 2> grupy{"Sumy poszczególnych miesięcy", "Sumy narastająco miesięcy"};
  const std::array<const Tabela*, 2> tabele{&sumy_.miesiace, &sumy_.narastajaco};
  for (size_t t = 0; t < 2; ++t) {
    wydruk.grupa(grupy[t]);
    // The tabs hold twelve rows, but the printout ends at the chosen month.
    for (int m = 1; m <= miesiac_ && m <= 12; ++m) {
      const auto& w = (*tabele[t])[static_cast<size_t>(m - 1)];
      wydruk.wiersz({Value(platform::MiesiacE(m)), Value(w[0]), Value(w[1]), Value(w[2])});
    }
  }
  return wydruk.zakoncz();
}

namespace {

// A static object, so the class is registered during program start-up without a call from
// elsewhere.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(ports::EwidencjaNajmuSumy::klasa)
        .creates(ports::EwidencjaNajmuSumy::nowy,
                 [](int miesiac, std::optional<int> ewidencja) -> std::shared_ptr<platform::Window> {
                   // The rental view shows the window it is given.
                   return std::make_shared<EwidencjaNajmuSumy>(miesiac, ewidencja, false);
                 })
        .method("drukuj", &EwidencjaNajmuSumy::drukuj)};

}  // namespace

}  // namespace ksiegi
