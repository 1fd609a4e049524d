// The bad-debt relief register of the lump-sum records.
#include "ksiegi/registers/settlements/UlgaNaZleDlugiRyczalt.h"

#include "ksiegi/dictionary/EP.h"
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/settlements/UlgaNaZleDlugi.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/StawkiRyczaltu.h"
#include "podstawy/owners/OsobaWspolpracujaca.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
namespace k = kolumny::EP;
namespace w = kolumny::WSPOLNIK;

int UlgaNaZleDlugiRyczalt::otworz(std::optional<Date> od, std::optional<Date> doDnia,
                                  std::optional<int> numerEwidencji, std::optional<bool> niezaksiegowane,
                                  const std::optional<std::string>& katalog,
                                  std::optional<long long> wspolnik, std::optional<bool> bezOkna) {
  nWspolnik = wspolnik.value_or(0);
  wczytajWspolnikow();
  int pierwszy = 1;
  const int obszar =
      UlgaNaZleDlugi::zbuduj("EP", "Trwa przygotowywanie ulgi na złe długi w ewidencji przychodów...",
                             bezOkna.value_or(false), [&](int zbior) {
                               UlgaNaZleDlugiRyczalt e(zbior);
                               e.ustawZakres(od, doDnia, numerEwidencji, niezaksiegowane,
                                             katalog.value_or(platform::host().KatalogKorzenia));
                               e.przygotuj();
                               pierwszy = e.nNumerPoczatkowy.value_or(1);
                               // Renumbered in the revenue-date order inside the build's transaction: the
                               // journal's PKPIR numbers follow whole or not at all.
                               platform::Wybierz(zbior);
                               if (daneFirmy().dataUzyskaniaPrzychodu != 0)
                                 EwidencjaKsiegowa::przenumeruj(2, pierwszy);
                             });
  if (obszar <= 0) return obszar;
  platform::UstawPorzadek(daneFirmy().dataUzyskaniaPrzychodu == 0 ? 1 : 2);
  platform::GoTop();
  return obszar;
}

void UlgaNaZleDlugiRyczalt::wczytajWspolnikow(const std::string& prefiks) {
  static const std::array<const platform::Column*, 12> kUdzialy{
      &w::UDZIAL01, &w::UDZIAL02, &w::UDZIAL03, &w::UDZIAL04, &w::UDZIAL05, &w::UDZIAL06,
      &w::UDZIAL07, &w::UDZIAL08, &w::UDZIAL09, &w::UDZIAL10, &w::UDZIAL11, &w::UDZIAL12};
  aWspolnik.clear();
  {
    platform::KontekstZbioru t;
    if (t.otworz(prefiks + "WSPOLNIK")) {
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
        if (podstawy::OsobaWspolpracujaca::toOsobaWspolpracujaca()) continue;
        Wspolnik p{platform::RecNo(), {}};
        bool jakis = false;
        for (size_t m = 0; m < 12; ++m) {
          p.udzial[m] = platform::FieldN(*kUdzialy[m]);
          jakis = jakis || !p.udzial[m].isZero();
        }
        if (jakis) aWspolnik.push_back(p);
      }
    }
  }
  if (aWspolnik.empty()) aWspolnik.push_back({0, {}});
  if (aWspolnik.size() == 1) aWspolnik[0].udzial.fill(Decimal(100));
}

int UlgaNaZleDlugiRyczalt::numerPoczatkowy() {
  const auto& h = platform::host();
  if (h.TypNumeracji == 0) return 1;
  if (h.TypNumeracji == 2) return h.NumeracjaMiesiaca[dataOd.month() - 1];
  // The register takes the period's whole months, so the numbers before it are those of the months
  // before its first one.
  const Date poczatek = platform::PierwszyDzienMiesiaca(dataOd.year(), dataOd.month());
  if (dataOd.month() == 1) return 1;
  const int obszar = platform::Wybrany();
  const std::vector<Wspolnik> wspolnicy = aWspolnik;
  const int przed = otworz(platform::PierwszyDzienRoku(dataOd.year()), poczatek - 1, numerEwidencji,
                           uwzgledniajNiezaksiegowaneDokumenty, std::nullopt, nWspolnik, true);
  aWspolnik = wspolnicy;
  int n = 1;
  if (przed > 0) {
    platform::Wybierz(przed);
    n += static_cast<int>(platform::LastRec());
    platform::ZamknijZbior();
  }
  platform::Wybierz(obszar);
  return n;
}

void UlgaNaZleDlugiRyczalt::przegladajDokumenty(const std::string& tabela) {
  if (aStawka.empty()) {
    podstawy::StawkiRyczaltu stawki{};
    podstawy::POBIERZSTAWKI(stawki);
    aStawka.assign(stawki.begin(), stawki.end());
  }
  if (aWspolnik.empty()) wczytajWspolnikow();
  if (!nNumerPoczatkowy) nNumerPoczatkowy = numerPoczatkowy();
  if (!nNumer_) nNumer_ = *nNumerPoczatkowy;
  const int ileStawek = static_cast<int>(aStawka.size());
  // The period's whole months: an entry booked in a month outside them is not taken.
  const Date od = platform::PierwszyDzienMiesiaca(dataOd.year(), dataOd.month());
  const Date doDnia = platform::OstatniDzienMiesiaca(dataDo.year(), dataDo.month());
  platform::EnumeratorRekordow e(tabela, 10, katalogDanych);
  UlgaNaZleDlugi::otworzPrzeglad(e, tabela, dataOd.year(), dataDo.year(), false);
  while (e.Nastepny()) {
    if (!podstawy::FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie()) continue;
    // A year in which the company went back to the tax book: its rows from the return are the book's.
    if (!podstawy::FunkcjeKsiegowe::ryczalt()) continue;
    if (!podstawy::Ewidencje::CzyZgadzaSieEwidencja(
            numerEwidencji, static_cast<int>(platform::FieldN(k::NR_EWID).toLongLong())))
      continue;
    const int pozycja =
        podstawy::STAWKARYCZALTUBAZADOCOMBO(static_cast<int>(platform::FieldN(k::KSIEGA).toLongLong()));
    if (pozycja < 1 || pozycja > ileStawek) continue;
    const Date data = podstawy::FunkcjeKsiegowe::dataKsiegowania();
    if (data.isEmpty() || data < od || doDnia < data) continue;
    const Decimal calkowita = podstawy::FunkcjeKsiegowe::wartoscKsiegowa();
    Decimal przydzielona;
    std::array<Decimal, 10> przydzielone{};
    for (int p = 1; p <= ileStawek; ++p) {
      const Decimal wartosc =
          podstawy::FunkcjeKsiegowe::wartoscKsiegowa(podstawy::STAWKARYCZALTUCOMBODOBAZA(p));
      if (wartosc.isZero()) continue;
      for (const Wspolnik& wsp : aWspolnik) {
        if (nWspolnik != 0 && wsp.rekord != nWspolnik) continue;
        const Decimal czesc = platform::Zaokraglij(wartosc * wsp.udzial[data.month() - 1] / 100, 10);
        przydzielona += czesc;
        przydzielone[p - 1] += czesc;
      }
    }
    int& numer = *nNumer_;
    kopiuj(numer, true, [&] {
      uzupelnijRokKsiegowy(e);
      EwidencjaPrzychodow::wartoscKsiegowa(przydzielone, przydzielona, calkowita);
    });
    ++numer;
  }
  e.Zamknij();
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("UlgaNaZleDlugiRyczalt")
        .inherits("EwidencjaKsiegowa")
        .classMethod("rozpocznijKontekst", &UlgaNaZleDlugiRyczalt::rozpocznijKontekst)
        .classMethod("zakonczKontekst", &UlgaNaZleDlugiRyczalt::zakonczKontekst)
        .classMethod("otworz",
                     [](std::optional<Date> od, std::optional<Date> doDnia, std::optional<int> ewidencja,
                        std::optional<bool> niezaksiegowane, const std::optional<std::string>& katalog,
                        std::optional<long long> wspolnik, std::optional<bool> bezOkna) {
                       return UlgaNaZleDlugiRyczalt::otworz(od, doDnia, ewidencja, niezaksiegowane, katalog,
                                                            wspolnik, bezOkna);
                     })};
}  // namespace

}  // namespace ksiegi
