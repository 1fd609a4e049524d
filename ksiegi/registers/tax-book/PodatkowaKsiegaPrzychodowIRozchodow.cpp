// The tax book builder: the walk of documents, the numbering of months and the renumbering.
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"

#include <algorithm>
#include <array>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/ports/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/KasowyPIT.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/FreeHeap.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/OknoPostepu.h"
#include "platform/ui/POLEREJESTRU.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
namespace k = kolumny::PKPIR;

namespace {

using Kontekst = EwidencjaKsiegowa::NumeryMiesiecy;
Kontekst& kontekst() {
  static Kontekst k;
  return k;
}

// The book values of the selected row, each of a code it may hold (kodyWiersza).
PodatkowaKsiegaPrzychodowIRozchodow::Wartosci wartosciWiersza() {
  PodatkowaKsiegaPrzychodowIRozchodow::Wartosci w{};
  const std::array<bool, 11> kody = PodatkowaKsiegaPrzychodowIRozchodow::kodyWiersza();
  for (size_t i = 0; i < w.size(); ++i)
    if (kody[i])
      w[i] = podstawy::FunkcjeKsiegowe::wartoscKsiegowa(static_cast<int>(i) + 7, false, false, false, false);
  return w;
}

// The journal's numbers follow the build's own only when no renumbering comes after it.
bool bezPrzenumerowania() {
  const platform::Firma& f = EwidencjaKsiegowa::daneFirmy();
  return !f.KPiRwedlugDatyDokumentu && f.KPiRsortowanieWCiaguDniaJakJest;
}

}  // namespace

PodatkowaKsiegaPrzychodowIRozchodow::PodatkowaKsiegaPrzychodowIRozchodow(std::optional<int> obszar)
    : EwidencjaKsiegowa(obszar) {
  // With 16 and 17 among the shared columns a payment takes its share of them too: left out, a split
  // column 16 entered whole with every payment and a document booked whole in 16 or 17 entered as 0.
  aKolumny = {7, 8, 10, 11, 12, 13, 14, 15, 16, 17};
  aStawki = podstawy::StawkiVAT::wszystkieStawki();
  aStawki.push_back(-3);
}

std::optional<PodatkowaKsiegaPrzychodowIRozchodow::KsiegaRoku>&
PodatkowaKsiegaPrzychodowIRozchodow::ksiegaRoku() {
  static std::optional<KsiegaRoku> k;
  return k;
}

void PodatkowaKsiegaPrzychodowIRozchodow::rozpocznijKontekst() {
  kontekst() = Kontekst{true, {}};
  ksiegaRoku().reset();
}
void PodatkowaKsiegaPrzychodowIRozchodow::zakonczKontekst() {
  kontekst() = Kontekst{};
  ksiegaRoku().reset();
}
bool PodatkowaKsiegaPrzychodowIRozchodow::kontekstOtwarty() { return kontekst().otwarty; }

int PodatkowaKsiegaPrzychodowIRozchodow::otworz(std::optional<Date> od, std::optional<Date> doDnia,
                                                std::optional<int> numerEwidencji,
                                                std::optional<bool> niezaksiegowane,
                                                const std::optional<std::string>& katalog,
                                                std::optional<bool> bezOkna,
                                                std::optional<int> numerPoczatkowy) {
  std::optional<platform::OknoOczekiwania> czekaj;
  if (!bezOkna.value_or(false))
    czekaj.emplace("Trwa przygotowywanie Podatkowej Księgi Przychodów i Rozchodów...");
  const int obszar = platform::OtworzZbior("PKPiR");
  if (obszar <= 0) {
    platform::Niepowodzenie("Nie można przygotować Podatkowej Księgi Przychodów i Rozchodów: " +
                            platform::OstatniBladDanych());
    return obszar;
  }
  // The journal's numbers PKPIR land whole or not at all.
  platform::Transakcja transakcja;
  PodatkowaKsiegaPrzychodowIRozchodow e(obszar);
  e.nNumerPoczatkowy = numerPoczatkowy;
  e.ustawZakres(od, doDnia, numerEwidencji, niezaksiegowane, katalog);
  e.przygotuj();
  czekaj.reset();
  platform::Wybierz(obszar);
  const int pierwszy = e.nNumerPoczatkowy.value_or(1);
  if (daneFirmy().KPiRwedlugDatyDokumentu) {
    EwidencjaKsiegowa::przenumeruj(3, pierwszy, e.rokZrodla_);
  } else if (e.wKolejnosci_ && !ustawione(platform::ustawienia::PKPIR_NR)) {
    // Made in booking order and numbered one after another: the record order is the numbers' order, so
    // the index on NR is made only when a reader asks for it.
    platform::UstawPorzadek(0);
  } else if (daneFirmy().KPiRsortowanieWCiaguDniaJakJest) {
    // The numbers stand as made, in the order of entry.
    platform::UstawPorzadek(1);
  } else {
    EwidencjaKsiegowa::przenumeruj(2, pierwszy, e.rokZrodla_);
  }
  transakcja.commit();
  platform::ReleaseFreeHeap();  // the walk's pages and batches, freed
  platform::Wybierz(obszar);
  platform::GoTop();
  return obszar;
}

void PodatkowaKsiegaPrzychodowIRozchodow::przygotuj() {
  const bool kasowa = metodaJestUzywana(1);
  numeryKsiegi_ = ustawione(platform::ustawienia::PKPIR_NR);
  if (!nNumerPoczatkowy) nNumerPoczatkowy = numerPoczatkowy(dataOd.year(), dataOd.month());
  nNumer = *nNumerPoczatkowy;
  if (kasowa) przegladajZaplaty();
  EwidencjaKsiegowa::przygotuj();
  zaplacDo(std::nullopt);
  zaplatyOkresu_.reset();
}

std::array<bool, 11> PodatkowaKsiegaPrzychodowIRozchodow::kodyWiersza() {
  std::array<bool, 11> kody{};
  if (!platform::IsFieldVar(k::K_7) || !platform::IsFieldVar(k::KSIEGA) ||
      podstawy::FunkcjeKsiegowe::ryczalt()) {
    kody.fill(true);
    return kody;
  }
  static const std::array<std::pair<int, const platform::Column*>, 7> kWpisywane{{{7, &k::K_7},
                                                                                  {8, &k::K_8},
                                                                                  {10, &k::K_10},
                                                                                  {11, &k::K_11},
                                                                                  {13, &k::K_13},
                                                                                  {14, &k::K_14},
                                                                                  {16, &k::K_16}}};
  const int ksiega = static_cast<int>(platform::FieldN(k::KSIEGA).toLongLong());
  if (ksiega >= 7 && ksiega <= 17) kody[static_cast<size_t>(ksiega - 7)] = true;
  for (const auto& [kod, kolumna] : kWpisywane)
    if (kod != ksiega && !platform::FieldN(*kolumna).isZero()) kody[static_cast<size_t>(kod - 7)] = true;
  return kody;
}

int PodatkowaKsiegaPrzychodowIRozchodow::rodzajKsiegi() {
  const auto& f = platform::host().oFirma;
  const int r = f ? f->PobierzRodzajPKPiR({}, platform::host().RokKsiegowy) : 1;
  return r < 1 || r > 4 ? 1 : r;
}

void PodatkowaKsiegaPrzychodowIRozchodow::przegladajRok(
    const Date& od, const Date& doDnia, int ostatni, std::optional<int> numerEwidencji,
    const std::function<void(int, const Wartosci&)>& wiersz) {
  const int rok = platform::host().RokKsiegowy;
  const bool niezaksiegowane = platform::opcje().uwzgledniajNiezaksiegowaneDokumenty;
  auto& pamiec = ksiegaRoku();
  const std::string& firma = platform::host().KatalogKorzenia;
  if (!kontekst().otwarty || !pamiec || pamiec->firma != firma || pamiec->rok != rok ||
      pamiec->ewidencja != numerEwidencji || pamiec->niezaksiegowane != niezaksiegowane) {
    std::optional<KsiegaRoku> ksiega = zbudujRok(rok, numerEwidencji);
    if (!ksiega) return;
    ksiega->firma = firma;
    ksiega->niezaksiegowane = niezaksiegowane;
    pamiec = std::move(ksiega);
  }
  // Each day belongs to one month at most.
  for (const auto& [data, wartosci] : pamiec->dni)
    if (!(data < od) && !(doDnia < data) && data.month() >= 1 && data.month() <= ostatni)
      wiersz(data.month(), wartosci);
  if (!kontekst().otwarty) pamiec.reset();
}

std::optional<PodatkowaKsiegaPrzychodowIRozchodow::KsiegaRoku> PodatkowaKsiegaPrzychodowIRozchodow::zbudujRok(
    int rok, std::optional<int> numerEwidencji) {
  KsiegaRoku wynik;
  wynik.rok = rok;
  wynik.ewidencja = numerEwidencji;
  const auto dodaj = [&wynik](const Date& data) {
    Wartosci& w = wynik.dni[data];
    const Wartosci wiersz = wartosciWiersza();
    for (size_t i = 0; i < w.size(); ++i) w[i] += wiersz[i];
  };
  int ksiega = 0;
  if (ustawione(platform::ustawienia::PKPIR_NR)) {
    // The build carries the book numbers into the journal: the whole book, as the user's own.
    ksiega = otworz(platform::PierwszyDzienRoku(rok), platform::OstatniDzienRoku(rok), numerEwidencji);
    if (ksiega <= 0) return std::nullopt;
  } else {
    // Numbers and order do not change a sum: the rows whose copy would read as the journal row are
    // summed as they are met, only the others copied (and no renumbering).
    std::optional<platform::OknoOczekiwania> czekaj;
    czekaj.emplace("Trwa przygotowywanie Podatkowej Księgi Przychodów i Rozchodów...");
    ksiega = platform::OtworzZbior("PKPiR");
    if (ksiega <= 0) {
      platform::Niepowodzenie("Nie można przygotować Podatkowej Księgi Przychodów i Rozchodów: " +
                              platform::OstatniBladDanych());
      return std::nullopt;
    }
    platform::Transakcja transakcja;
    PodatkowaKsiegaPrzychodowIRozchodow e(ksiega);
    e.ustawZakres(platform::PierwszyDzienRoku(rok), platform::OstatniDzienRoku(rok), numerEwidencji,
                  std::nullopt, std::nullopt);
    e.naZrodle_ = dodaj;
    e.przygotuj();
    transakcja.commit();
  }
  platform::Wybierz(ksiega);
  platform::OknoPostepu postep(platform::LastRec());
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    dodaj(podstawy::FunkcjeKsiegowe::dataKsiegowania());
    postep.Zrob();
  }
  platform::ZamknijZbior();
  return wynik;
}

int PodatkowaKsiegaPrzychodowIRozchodow::numerPoczatkowy(int rok, int miesiac) {
  const auto zbuduj = [&](int od, int doMiesiaca, int numer) {
    return otworz(platform::PierwszyDzienMiesiaca(rok, od), platform::OstatniDzienMiesiaca(rok, doMiesiaca),
                  numerEwidencji, uwzgledniajNiezaksiegowaneDokumenty, std::nullopt, true, numer);
  };
  const platform::Firma& f = daneFirmy();
  // Ordered by document date or by entry, a book of several months numbers its rows otherwise than the
  // months' own books: each month before is built on its own.
  if (miesiac < 1 || miesiac > 12 || f.KPiRwedlugDatyDokumentu || f.KPiRsortowanieWCiaguDniaJakJest)
    return numerPoczatkowyMiesiaca(rok, miesiac, kontekst(),
                                   [&](int m, int numer) { return zbuduj(m, m, numer); });
  auto& pamiec = kontekst();
  const auto& h = platform::host();
  // A month whose first number needs no count: kept in the context, given by the user, or the first.
  const auto znany = [&](int m) -> std::optional<int> {
    if (pamiec.otwarty && pamiec.numery[m - 1] != 0) return pamiec.numery[m - 1];
    if (h.TypNumeracji == 2 && h.NumeracjaMiesiaca[m - 1] != 0) return h.NumeracjaMiesiaca[m - 1];
    if (h.TypNumeracji == 0 || m == 1) return 1;
    return std::nullopt;
  };
  int pierwszy = miesiac;
  while (!znany(pierwszy)) --pierwszy;
  int n = *znany(pierwszy);
  if (pierwszy < miesiac) {
    // One book of the months from the first known one to the month before, numbered in booking order as each
    // month's own book would be (its journal numbers too), counts each month's rows: the year is walked once,
    // not once a month.
    std::array<int, 12> ile{};
    const int obszar = platform::Wybrany();
    const int zbior = zbuduj(pierwszy, miesiac - 1, n);
    if (zbior > 0) {
      platform::Wybierz(zbior);
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
        ++ile[std::clamp(static_cast<int>(platform::FieldN(k::MIES_KS).toLongLong()), pierwszy, miesiac - 1) -
              1];
      platform::ZamknijZbior();
    }
    platform::Wybierz(obszar);
    for (int m = pierwszy; m < miesiac; ++m) {
      if (pamiec.otwarty) pamiec.numery[m - 1] = n;
      n += ile[m - 1];
    }
  }
  if (pamiec.otwarty) pamiec.numery[miesiac - 1] = n;
  return n;
}

void PodatkowaKsiegaPrzychodowIRozchodow::przegladajDokumenty(const std::string& tabela) {
  const platform::Firma& f = daneFirmy();
  if (!f.pkpir && !f.powrotNaPkpir && !f.koloGospodynWiejskich) {
    zaplacDo(std::nullopt);
    nNumerKoncowy = nNumerPoczatkowy.value_or(1);
    return;
  }
  const bool wgDaty = f.KPiRwedlugDatyDokumentu;
  int odRoku = wgDaty ? dataOd.year() - 1 : dataOd.year();
  const int doRoku = wgDaty ? dataDo.year() + 1 : dataDo.year();
  // The hand-over of cash-method revenue on its 730th day needs the two years before, on both backends.
  if (metodaJestUzywana(1)) odRoku -= 2;
  // Year by year in both backends, so the rows come in the same order.
  // A walk of sums takes the rows as they lie.
  const std::string porzadek = naZrodle_ ? "[ROK], [ID]"
                               : wgDaty  ? "[ROK], [DATA], [ID]"
                                         : "[ROK], [MIES_KS], [DZIEN], [ID]";
  platform::EnumeratorRekordow e(tabela, naZrodle_ ? 0 : wgDaty ? 4 : 10, katalogDanych);
  e.sql = platform::XqlParse(
      "SELECT * FROM [" + tabela + "] WHERE ROK>={1} AND ROK<={2} ORDER BY " + porzadek, {odRoku, doRoku});
  e.OdRoku = odRoku;
  e.DoRoku = doRoku;
  podstawy::FunkcjeKsiegowe::uzupelnijBrakujaceUID(tabela, odRoku, doRoku, katalogDanych);
  e.Otworz();
  const Date granicaFP = Date::fromYmd(2020, 10, 1);
  const bool fp = ustawione(platform::ustawienia::PKPIRFP);
  const bool numery = numeryKsiegi_ && bezPrzenumerowania();
  const int pierwszyRok = dataOd.year();
  const int ostatniRok = dataDo.year();
  std::string oznaczenie;
  while (e.Nastepny()) {
    const int ksiega = static_cast<int>(platform::FieldN(k::KSIEGA).toLongLong());
    if (ksiega == 0 || podstawy::FunkcjeKsiegowe::ulgaNaZleDlugiKodu(ksiega) || !wEwidencji()) continue;
    const Date data = platform::FieldD(k::DATA);
    if (platform::AllTrim(platform::FieldCStored(k::OZN_VAT, oznaczenie)) == "FP" && !(data < granicaFP) &&
        !fp)
      continue;
    // The booking month and day read once, for the booking date and the row's place in booking order.
    const long long miesiac = platform::FieldN(k::MIES_KS).toLongLong();
    const long long dzien = platform::FieldN(k::DZIEN).toLongLong();
    const Date ksiegowania = podstawy::FunkcjeKsiegowe::dataKsiegowaniaMiesiacaIDnia(
        &e, static_cast<int>(miesiac), static_cast<int>(dzien));
    const int rok = e.Rok;
    // The year's method first: it is kept per year, the row's test reads the row.
    if (metoda(data) == 1 && !platform::FieldN(k::ROZL_TYP).isZero() &&
        podstawy::FunkcjeKsiegowe::MoznaZastosowacKasowyPIT()) {
      const Date przekazanie = data + 730;
      if ((ksiega == 7 || ksiega == 8) && !(przekazanie < dataOd) && !(dataDo < przekazanie)) {
        // What is left unpaid is asked only of the revenue whose 730th day falls in the period.
        if (const auto reszta = resztaPrzekazania(przekazanie, rok)) {
          // Made as it is met, after the period's payments, as before their rows waited for their days.
          zaplacDo(std::nullopt);
          zaplata(rok, platform::FieldC(k::NAZWA_SKR), platform::FieldC(k::NUMER_DOK), data, przekazanie,
                  *reszta);
        }
      }
      continue;
    }
    if (rok < pierwszyRok || rok > ostatniRok) continue;
    if (f.powrotNaPkpir && ksiegowania < podstawy::FunkcjeKsiegowe::DataPowrotuNaPKPiR()) continue;
    if (ksiegowania < dataOd || dataDo < ksiegowania) continue;
    const Klucz klucz{rok, miesiac, dzien};
    zaplacDo(klucz);
    if (numery && platform::FieldN(k::PKPIR) != nNumer && platform::RecLock()) {
      platform::FieldPut(k::PKPIR, nNumer);
      platform::RecUnlock();
    }
    const bool oblicz = !platform::FieldL(k::KUP);
    if (naZrodle_ && tabela == "DZIENNIK" && kopiaJakZrodlo(oblicz)) {
      naZrodle_(ksiegowania);
      ++nNumer;
      continue;
    }
    // Read only by the renumbering that writes the journal's book numbers.
    if (numeryKsiegi_) rokZrodla_[nNumer] = rok;
    const auto uzupelnij = [this, &e, &klucz, oblicz] {
      uzupelnijRokKsiegowy(e);
      // A copy whose non-deductible VAT moved nothing has its proportion at 100: no VAT to post by hand.
      if (!(oblicz && kwotyJakZrodla_)) uzupelnijNieodliczonyVatRecznie();
      zapamietajKolejnosc(klucz, nNumer);
    };
    // By reference: the block is called before the walk goes on, and so is not copied onto the heap.
    kopiuj(nNumer, oblicz, std::ref(uzupelnij));
    ++nNumer;
  }
  e.Zamknij();
  zaplacDo(std::nullopt);
  nNumerKoncowy = nNumer - 1;
}

void PodatkowaKsiegaPrzychodowIRozchodow::zapamietajKolejnosc(const Klucz& klucz, int numer) {
  if (!wKolejnosci_) return;
  if (numer != nastepnyWKolejnosci_.value_or(nNumerPoczatkowy.value_or(1)) ||
      (ostatniKlucz_ && klucz < *ostatniKlucz_))
    wKolejnosci_ = false;
  ostatniKlucz_ = klucz;
  nastepnyWKolejnosci_ = numer + 1;
}

bool PodatkowaKsiegaPrzychodowIRozchodow::kopiaJakZrodlo(bool oblicz) {
  // The copy differs otherwise only in its number, its year and VAT_NIEODA, none of them a book value.
  if (!oblicz) return true;
  if (!platform::IsFieldVar(k::BEZODL_P) || !platform::FieldN(k::BEZODL_P).isZero()) return false;
  // The VAT year counts only for a register of purchases for both taxed and exempt sales.
  const int rejestr = static_cast<int>(platform::FieldN(k::REJESTR).toLongLong());
  const int rokVat = platform::POLEREJESTRU::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(rejestr)
                         ? EwidencjaVat::rokVat(std::nullopt, std::nullopt)
                         : 0;
  return okreslWspSpVAT(rokVat) == 100;
}

PodatkowaKsiegaPrzychodowIRozchodow& PodatkowaKsiegaPrzychodowIRozchodow::uzupelnijNieodliczonyVatRecznie() {
  if (!platform::IsFieldVar(k::VAT_NIEODL) || !platform::IsFieldVar(k::VAT_NIEODA)) return *this;
  if (platform::FieldN(k::VAT_NIEODL).isZero()) return *this;
  const int rok = EwidencjaVat::rokVat(std::nullopt, std::nullopt);
  if (okreslWspSpVAT(rok) != 100 && okreslWspSpVATA(rok) == 100)
    platform::FieldPut(k::VAT_NIEODA, platform::FieldN(k::VAT_NIEODL));
  return *this;
}

int PodatkowaKsiegaPrzychodowIRozchodow::metoda(const Date& data) {
  if (data.isEmpty()) return 0;
  const int rok = data.year();
  if (rok < 2025) return 0;
  auto it = aKasowyPIT.find(rok);
  if (it == aKasowyPIT.end()) {
    bool kasowy = false;
    {
      platform::KontekstZbioru f;
      if (f.zapytanie("FROM FIRMA WHERE ROK={1}", {rok}) && platform::IsFieldVar(kolumny::FIRMA::KAS_PIT))
        kasowy = platform::FieldL(kolumny::FIRMA::KAS_PIT);
    }
    it = aKasowyPIT.emplace(rok, kasowy).first;
  }
  return it->second ? 1 : 0;
}

bool PodatkowaKsiegaPrzychodowIRozchodow::metodaJestUzywana(int n) {
  const std::vector<int> lata = podstawy::DaneRoczne::dostepneLata();
  for (auto rok = lata.rbegin(); rok != lata.rend(); ++rok)
    if (metoda(platform::PierwszyDzienMiesiaca(*rok, 1)) == n) return true;
  return false;
}

namespace {
namespace P = ports::PodatkowaKsiegaPrzychodowIRozchodow;
using K = PodatkowaKsiegaPrzychodowIRozchodow;
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(P::klasa)
        .inherits("EwidencjaKsiegowa")
        .classMethod(P::rozpocznijKontekst, &K::rozpocznijKontekst)
        .classMethod(P::zakonczKontekst, &K::zakonczKontekst)
        .classMethod(P::otworz, [](Date od, Date doDnia, std::optional<int> ewidencja) {
          return K::otworz(od, doDnia, ewidencja);
        })};
}  // namespace

}  // namespace ksiegi
