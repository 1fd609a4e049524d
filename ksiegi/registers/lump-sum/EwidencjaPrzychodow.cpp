// The lump-sum income register builder: its build, the walk of documents, the partners, the amounts of
// a row, the merge of rows of one number, the starting number and the income of a period.
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"

#include <algorithm>
#include <memory>

#include "ksiegi/dictionary/EP.h"
#include "ksiegi/ports/EwidencjaPrzychodow.h"
#include "ksiegi/registers/KasowyPIT.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/FreeHeap.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KontoKsiegowe.h"
#include "podstawy/documents/StawkiRyczaltu.h"
#include "podstawy/owners/OsobaWspolpracujaca.h"
#include "podstawy/owners/Wspolnik.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
namespace k = kolumny::EP;
namespace w = kolumny::WSPOLNIK;

namespace {

// Position matters: element j belongs to the rate at aStawka[j], and kWspolnika below runs in the
// same order. A column moved in one list must be moved in the other, or amounts land under another
// rate.
const std::array<const platform::Column*, 10> kKolumny{&k::K_7,  &k::K_8,  &k::K_9,  &k::K_10, &k::K_11,
                                                       &k::K_12, &k::K_13, &k::K_14, &k::K_15, &k::K_16};
const std::array<const platform::Column*, 10> kWspolnika{
    &k::K_7_WSP,  &k::K_8_WSP,  &k::K_9_WSP,  &k::K_10_WSP, &k::K_11_WSP,
    &k::K_12_WSP, &k::K_13_WSP, &k::K_14_WSP, &k::K_15_WSP, &k::K_16_WSP};
// The net and VAT amounts a row takes over from its document. They are cleared when the row
// carries only a part of the document, and summed when rows of one number are merged.
const std::array<const platform::Column*, 21> kStawkiVat{
    &k::NETTO22, &k::VAT22,   &k::NETTO12, &k::VAT12,     &k::NETTO07, &k::VAT07,      &k::NETTO03,
    &k::VAT03,   &k::NETTO81, &k::VAT81,   &k::NETTO82,   &k::VAT82,   &k::NETTO83,    &k::VAT83,
    &k::NETTO84, &k::VAT84,   &k::NETTO0,  &k::NETTOZWOL, &k::BEZODL,  &k::VAT_BEZODL, &k::NETTO_NP};

Decimal R(const Decimal& x, int miejsca) { return platform::Zaokraglij(x, miejsca); }

const Decimal kCalosc(100);  // a whole share, in percent
const Decimal kZero;

// A partner's share of an amount, to ten places; a share of 100 is the amount itself, which has no more
// than ten (an amount never has more places than its column keeps).
Decimal czescWspolnika(const Decimal& udzial, const Decimal& kwota) {
  if (udzial == kCalosc) return kwota;
  // The ten places keep fractions of a grosz until the final sum: a share of 33.33 in 10.01 is
  // 3.336333, not 3.34.
  return R(udzial * kwota / 100, 10);
}

// The selected area has none of the partner's columns: a row copied from it leaves them 0.
bool bezKolumnWspolnika() {
  if (platform::IsFieldVar(k::WSP_IDX) || platform::IsFieldVar(k::ZDROW_WSP)) return false;
  return std::none_of(kWspolnika.begin(), kWspolnika.end(),
                      [](const platform::Column* c) { return platform::IsFieldVar(*c); });
}

// A build inside another leaves the outer one's partners, partner and limit flag as they were.
class StanKlasy {
 public:
  // Takes the copies at construction, so it must stand before the call to otworz, which overwrites
  // all three values. The destructor puts them back on every way out, an exception included.
  StanKlasy()
      : wspolnicy_(EwidencjaPrzychodow::aWspolnik),
        rekord_(EwidencjaPrzychodow::nWspolnikRekord),
        limit_(EwidencjaPrzychodow::lPrzekroczonoLimit) {}
  ~StanKlasy() {
    EwidencjaPrzychodow::aWspolnik = wspolnicy_;
    EwidencjaPrzychodow::nWspolnikRekord = rekord_;
    EwidencjaPrzychodow::lPrzekroczonoLimit = limit_;
  }
  StanKlasy(const StanKlasy&) = delete;
  StanKlasy& operator=(const StanKlasy&) = delete;

 private:
  std::vector<EwidencjaPrzychodow::Wspolnik> wspolnicy_;
  long long rekord_;
  bool limit_;
};

// Whether the current row's OZN_VAT is "FP", blanks at either end aside: compared where the row keeps
// the text (made holds it where it must be made), where AllTrim made two copies of it.
bool oznaczenieFP(std::string& made) {
  std::string_view t = platform::FieldCStored(k::OZN_VAT, made);
  t.remove_prefix(std::min(t.find_first_not_of(" \t\r\n"), t.size()));
  return t == "FP";
}

// A setting counts as 0 when no company settings are loaded, so the range of years built from it
// is then not widened.
int liczbaUstawienia(const platform::ustawienia::Liczba& ustawienie) {
  const auto& u = platform::host().oUstawieniaFirmy;
  return u ? static_cast<int>(u->pobierz(ustawienie).toInt()) : 0;
}

}  // namespace

EwidencjaPrzychodow::EwidencjaPrzychodow(std::optional<int> obszar) : EwidencjaKsiegowa(obszar) {
  aStawki = podstawy::StawkiVAT::wszystkieStawki();
  aStawki.push_back(-3);
}

// Sets the class-wide state first (the partner filter, the limit flag, the partner list), then
// opens EP, lets a local builder fill it in one transaction, and returns the area selected on its
// first row. Because that state is shared by the class, a caller that runs a build inside another
// has to hold a StanKlasy. An area of 0 or less means that EP did not open.
int EwidencjaPrzychodow::otworz(std::optional<Date> od, std::optional<Date> doDnia,
                                std::optional<int> numerEwidencji, std::optional<bool> niezaksiegowane,
                                const std::optional<std::string>& katalog,
                                std::optional<long long> wspolnikRekord, std::optional<bool> bezOkna) {
  const int rok = platform::host().RokKsiegowy;
  nWspolnikRekord = wspolnikRekord.value_or(0);
  lPrzekroczonoLimit = false;
  const std::string korzen = katalog.value_or("");
  // A given folder gets a separator if it lacks one, then the year: "dane" and 2024 give
  // "dane/2024/". Without a folder the partners come from the default place.
  if (korzen.empty())
    wczytajWspolnikow();
  else
    wczytajWspolnikow(korzen + (korzen.back() == '/' || korzen.back() == '\\' ? "" : "/") +
                      std::to_string(rok) + "/");
  std::unique_ptr<platform::OknoOczekiwania> czekaj;
  if (!bezOkna.value_or(false))
    czekaj = std::make_unique<platform::OknoOczekiwania>("Trwa przygotowywanie Ewidencji Przychodów...");
  const int obszar = platform::OtworzZbior("EP");
  // Rows go in in record order: an index order would re-read the table's order at each append.
  if (obszar > 0) platform::UstawPorzadek(0);
  if (obszar <= 0) {
    // The waiting window is closed before the message, so that the two are not on the screen
    // together.
    czekaj.reset();
    platform::Niepowodzenie("Nie można przygotować ewidencji przychodów: " + platform::OstatniBladDanych());
    return obszar;
  }
  int pierwszy = 1;
  bool wPorzadkuNumerow = false;
  {
    EwidencjaPrzychodow e(obszar);
    e.uwzgledniajNiezaksiegowaneDokumenty =
        niezaksiegowane.value_or(platform::opcje().uwzgledniajNiezaksiegowaneDokumenty);
    // A missing bound falls back to the first or last day of the accounting year, so a call
    // without dates covers the whole year.
    e.dataOd = od.value_or(platform::PierwszyDzienRoku(rok));
    e.dataDo = doDnia.value_or(platform::OstatniDzienRoku(rok));
    e.numerEwidencji = numerEwidencji;
    e.katalogDanych = korzen.empty() ? platform::host().KatalogKorzenia : korzen;
    // One transaction for the build's writes, as the VAT register's and the book's: on the server its
    // walk's cursor streams, where the first write outside one had the rest of its rows kept aside.
    platform::Transakcja transakcja;
    e.przygotuj();
    transakcja.commit();
    // Both values are taken while the builder still exists; the choice of order or renumbering
    // after the block depends on them.
    pierwszy = e.nNumerPoczatkowy.value_or(1);
    wPorzadkuNumerow = !e.najemWRejestrze_ && !e.numeryNieRosna_;
  }
  platform::ReleaseFreeHeap();  // the walk's pages and batches, freed
  czekaj.reset();
  platform::Wybierz(obszar);
  const platform::Firma* firma = platform::host().oFirma.get();
  if (!firma || firma->dataUzyskaniaPrzychodu == 0)
    // Rows appended in rising numbers, none removed or merged after: the record order is the numbers'
    // order, and the index on NR is made only when a reader asks for it.
    platform::UstawPorzadek(wPorzadkuNumerow ? 0 : 1);
  else
    EwidencjaKsiegowa::przenumeruj(2, pierwszy);
  platform::GoTop();
  return obszar;
}

// The order is fixed. The starting number comes before any row, as rows are numbered from it;
// payments go in before the documents; the rental walk needs the rows of all partners still apart;
// and merging comes last, when the rows numbered -1 are already gone.
void EwidencjaPrzychodow::przygotuj() {
  kontaNajmu_.reset();
  najemWRejestrze_ = false;
  numeryNieRosna_ = false;
  ostatniNumer_.reset();
  // Payments are walked when any available year uses the cash method, not just the year of the
  // period: a document of a cash year may be paid in a later one.
  const bool kasowa = metodaJestUzywana(1);
  if (!nNumerPoczatkowy) nNumerPoczatkowy = numerPoczatkowy(dataOd.year(), dataOd.month());
  nNumer = std::max(*nNumerPoczatkowy, 1);
  if (kasowa) przegladajZaplaty();
  EwidencjaKsiegowa::przygotuj();
  przygotujNajem();
  kompresujTeSameNumery();
}

bool EwidencjaPrzychodow::kopiuj(int numer, std::optional<bool> oblicz, const std::function<void()>& blok) {
  // The account is read before the copy is made, from the row being copied.
  const bool najem = kontoNajmu(static_cast<int>(platform::FieldN(k::KONTO).toLongLong()));
  if (!EwidencjaKsiegowa::kopiuj(numer, oblicz, blok)) return false;
  zapamietajKopie(numer, najem);
  return true;
}

// The same copy for a caller that already knows whether the row is rental, so the account is not
// looked up again for each partner's row.
bool EwidencjaPrzychodow::kopiujWiersz(int numer, bool najem, const std::function<void()>& blok) {
  if (!EwidencjaKsiegowa::kopiuj(numer, std::nullopt, blok)) return false;
  zapamietajKopie(numer, najem);
  return true;
}

// Records what the later steps need to know: a rental row, or one numbered below 0, makes the
// rental walk necessary, and a number not above the previous one shows that rows may need merging.
// If neither happens, both walks are skipped and otworz can keep the record order. For example 5,
// 6, 7 leaves the flag down, while 5, 6, 6 raises it.
void EwidencjaPrzychodow::zapamietajKopie(int numer, bool najem) {
  if (najem || numer < 0) najemWRejestrze_ = true;
  if (ostatniNumer_ && numer <= *ostatniNumer_) numeryNieRosna_ = true;
  ostatniNumer_ = numer;
}

// The map of rental accounts is kept for one accounting year and read again when the year of the
// host changes, as it does within przychodZaOkres. An account that is not in the map is not
// rental.
bool EwidencjaPrzychodow::kontoNajmu(int konto) {
  const int rok = platform::host().RokKsiegowy;
  if (!kontaNajmu_ || rokKontNajmu_ != rok) {
    kontaNajmu_ = podstawy::KontoKsiegowe::kontaNajmu();
    rokKontNajmu_ = rok;
  }
  const auto it = kontaNajmu_->find(konto);
  return it != kontaNajmu_->end() && it->second;
}

// Turns each accepted document into one row, or for rental accounts and a chosen partner into one
// row per partner. A document under the cash method is left to its payments. The others must have
// their income date in the period, except rentals from earlier in the same year, which enter under
// the number -1 so that przygotujNajem can count them towards the limit and then remove them.
void EwidencjaPrzychodow::przegladajDokumenty(const std::string& tabela) {
  przygotujStawkiIWspolnikow();
  kodyStawek_.clear();
  // The codes are set in the order of aStawka, so that wartosciStawek_[j], filled for each
  // document, is the amount at the rate aStawka[j].
  for (size_t j = 0; j < aStawka.size(); ++j)
    kodyStawek_.push_back(podstawy::STAWKARYCZALTUCOMBODOBAZA(static_cast<int>(j) + 1));
  wartosciStawek_.assign(kodyStawek_.size(), Decimal());
  // The date of a document and the date of its income may fall in different years, so neighbouring
  // years are read too. With a period in 2026 and both settings 0 the walk covers 2025 to 2027.
  int odRoku = dataOd.year() - 1 - liczbaUstawienia(platform::ustawienia::RLW);
  const int doRoku = dataDo.year() + 1 + liczbaUstawienia(platform::ustawienia::RLP);
  platform::EnumeratorRekordow e(tabela, 10, katalogDanych);
  // Two years more reach back to documents whose 730th day falls in the period: in the example of
  // 2026 the walk then starts with 2023.
  e.OdRoku = metodaJestUzywana(1) ? odRoku - 2 : odRoku;
  e.DoRoku = doRoku;
  const Date progFP = Date::fromYmd(2020, 10, 1);
  const platform::Firma* firma = platform::host().oFirma.get();
  const bool ryczalt = firma && firma->ryczalt;
  // Under the lump sum only rows of its book codes are taken.
  if (ryczalt) e.sql = zapytanieLat(tabela, 10, e.OdRoku, e.DoRoku, "KSIEGA>0 AND KSIEGA<>5");
  // Done before the walk is opened, over the same years and folder, so that the rows it reads
  // already have their identifiers.
  podstawy::FunkcjeKsiegowe::uzupelnijBrakujaceUID(tabela, e.OdRoku, e.DoRoku, katalogDanych);
  e.Otworz();
  const bool pkpirFP = ustawione(platform::ustawienia::PKPIRFP);
  // Whether the walk's area lacks the partner's columns, asked again when the area or year changes.
  std::pair<int, int> obszarWspolnika{-1, 0};
  bool bezWspolnika = false;
  const int pierwszyRok = dataOd.year();
  const int ostatniRok = dataDo.year();
  std::string oznaczenie;
  while (e.Nastepny()) {
    const bool najemPrywatny = podstawy::FunkcjeKsiegowe::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego();
    const int kod = static_cast<int>(platform::FieldN(k::KSIEGA).toLongLong());
    // Repeats the condition of the query for the lump sum. Without the lump sum a row enters only
    // as private rental.
    if (!((ryczalt && kod > 0 && kod != 5) || (!ryczalt && najemPrywatny))) continue;
    if (podstawy::FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcieKodu(kod) || !wEwidencji()) continue;
    const Date data = platform::FieldD(k::DATA);
    if (oznaczenieFP(oznaczenie) && data >= progFP && !pkpirFP) continue;
    const Date przychod = podstawy::FunkcjeKsiegowe::dataUzyskaniaPrzychodu(&e);
    int rokPrzychodu = 0, miesiacPrzychodu = 0, dzienPrzychodu = 0;
    przychod.ymd(rokPrzychodu, miesiacPrzychodu, dzienPrzychodu);
    // The year's method first: it is kept per year, the row's test reads the row. A document outside
    // the settlements has no payments to follow: it enters on its own date, as in the tax book.
    const int metodaWiersza = !data.isEmpty() && metoda(data) == 1 &&
                                      !platform::FieldN(k::ROZL_TYP).isZero() &&
                                      podstawy::FunkcjeKsiegowe::MoznaZastosowacKasowyPIT()
                                  ? 1
                                  : 0;
    if (metodaWiersza == 1) {
      // Entered by its payments; the rest unpaid on the 730th day enters as paid then, asked only of the
      // revenue whose 730th day falls in the period.
      const Date przekazanie = data + 730;
      if (przekazanie >= dataOd && przekazanie <= dataDo)
        if (const auto reszta = resztaPrzekazania(przekazanie, e.Rok)) {
          // The rest settles the row; a foreign document's earlier payments are in its currency, so
          // that is said outright and the row's share of them given in złoty.
          const bool obca = podstawy::Waluta::obca(platform::FieldC(k::WALUTA));
          zaplata(e.Rok, platform::FieldC(k::NAZWA_SKR), platform::FieldC(k::NUMER_DOK), data, przekazanie,
                  *reszta,
                  obca ? std::optional<Decimal>(podstawy::FunkcjeRozliczenia::wartoscRozrachunku() - *reszta)
                       : std::nullopt,
                  obca ? std::optional<bool>(true) : std::nullopt);
        }
      // Ends the row whether or not a rest was entered: under the cash method it must not also
      // enter on its own date, or the income would count twice.
      continue;
    }
    // A coarse test by year; the day is tested below. It lets through income from before dataOd in
    // the same year, which rentals need. For a period from 15 March 2024, income of February 2024
    // passes and that of December 2023 does not.
    if (rokPrzychodu < pierwszyRok || rokPrzychodu > ostatniRok) continue;
    int pozycja = 0;
    if (najemPrywatny) {
      for (size_t j = 0; j < aStawka.size(); ++j)
        if (aStawka[j] == Decimal::parse("8.5")) pozycja = static_cast<int>(j) + 1;
    } else {
      // The position counts from 1, and 0 stands for no rate found. A row whose rate has no place
      // in aStawka is left out.
      pozycja = podstawy::STAWKARYCZALTUBAZADOCOMBO(kod);
    }
    if (pozycja < 1 || pozycja > static_cast<int>(aStawka.size())) continue;
    const bool najem = kontoNajmu(static_cast<int>(platform::FieldN(k::KONTO).toLongLong()));
    // Rental is split by partner because each has a limit of their own. Other income is split only
    // when the register of one partner is asked for; otherwise it makes a single row for the whole
    // business.
    const bool osobno = najem || nWspolnikRekord != 0;
    bool dalej = false;
    const size_t przebiegi = osobno ? aWspolnik.size() : 1;
    // The row's values, the same for each partner: asked of the row once, when a partner first needs them.
    bool wartosciRzedu = false;
    Decimal calkowita, zdrowotna;
    podstawy::FunkcjeKsiegowe::KwotyWiersza kwoty;
    for (size_t i = 0; i < przebiegi; ++i) {
      const Wspolnik& wspolnik = aWspolnik.at(osobno ? i : 0);
      // With a partner chosen, the rows of the others are not made, but i still counts the whole
      // list, so the index written to the row keeps pointing at the right partner.
      if (osobno && nWspolnikRekord != 0 && wspolnik.rekord != nWspolnikRekord) continue;
      if (!wartosciRzedu) {
        if (najemPrywatny)
          calkowita = podstawy::FunkcjeKsiegowe::wartoscKsiegowa();
        else
          calkowita = podstawy::FunkcjeKsiegowe::wartosciKsiegowe(kodyStawek_, wartosciStawek_, &kwoty);
        if (platform::IsFieldVar(k::ZDROW)) zdrowotna = platform::FieldN(k::ZDROW);
        wartosciRzedu = true;
      }
      Decimal przydzielona;
      std::array<Decimal, 10> przydzielone{};
      Decimal udzial = kCalosc;
      if (osobno && miesiacPrzychodu >= 1)
        udzial = podstawy::Wspolnik::udzialNaDzien(data, wspolnik.zmiany[miesiacPrzychodu - 1],
                                                   wspolnik.udzial[miesiacPrzychodu - 1]);
      // The contribution takes the tenth place of the array and stays out of przydzielona, so it
      // does not enter BRUTTO. In wartoscKsiegowa it goes to ZDROW_WSP.
      if (!zdrowotna.isZero()) przydzielone[9] += czescWspolnika(udzial, zdrowotna);
      for (size_t j = 0; j < aStawka.size(); ++j) {
        const Decimal& wartosc = !najemPrywatny                        ? wartosciStawek_[j]
                                 : aStawka[j] == Decimal::parse("8.5") ? calkowita
                                                                       : kZero;
        if (wartosc.isZero()) continue;
        const Decimal czesc = czescWspolnika(udzial, wartosc);
        przydzielona += czesc;
        przydzielone[j] += czesc;
      }
      // By the day: a range need not start or end with a month.
      if (przychod > dataDo) continue;
      int nr = 0;
      // Inside the period the row takes the current number. Before it, a rental row gets -1 and is
      // kept only to use up the limit, and other income is dropped.
      if (przychod >= dataOd) {
        nr = nNumer;
        dalej = true;
      } else if (najem) {
        nr = -1;
      } else {
        continue;
      }
      const int indeks = osobno ? static_cast<int>(i) + 1 : 0;
      if (obszarWspolnika.first != platform::Wybrany() || obszarWspolnika.second != e.Rok) {
        obszarWspolnika = {platform::Wybrany(), e.Rok};
        bezWspolnika = bezKolumnWspolnika();
      }
      // Filled in this order because the later steps rely on the earlier ones: the book code of a
      // private rental is set before the amounts are written, and the partner's index goes in with
      // them.
      const auto uzupelnij = [&] {
        uzupelnijRokKsiegowy(e);
        if (najemPrywatny) oznaczJakoNajemPrywatny();
        if (indeks != 0 || !bezWspolnika) zapiszWspolnika(indeks);
        wartoscKsiegowa(przydzielone, przydzielona, calkowita, bezWspolnika,
                        kwotyJakZrodla_ ? &kwoty : nullptr);
      };
      // By reference: the block is called before the walk goes on, and so is not copied onto the heap.
      kopiujWiersz(nr, najem, std::ref(uzupelnij));
    }
    // Moves on once per document, not per partner: the rows of two partners share one number,
    // which is how kompresujTeSameNumery finds them. Rows numbered -1 use up no number.
    if (dalej) ++nNumer;
  }
  e.Zamknij();
}

// Rebuilds the list of partners and leaves at least one entry in it, so the walk may take the
// first without asking. Someone with no share in any of the twelve months is left out, as are
// those recognised as cooperating persons. The place on the list, counted from 1, is what rows
// store in WSP_IDX.
void EwidencjaPrzychodow::wczytajWspolnikow(std::optional<std::string> folder) {
  platform::KontekstZbioru t;
  aWspolnik.clear();
  if (t.otworz(folder ? *folder + "WSPOLNIK" : std::string("WSPOLNIK"))) {
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      if (podstawy::OsobaWspolpracujaca::toOsobaWspolpracujaca()) continue;
      const std::array<const platform::Column*, 12> udzialy{
          &w::UDZIAL01, &w::UDZIAL02, &w::UDZIAL03, &w::UDZIAL04, &w::UDZIAL05, &w::UDZIAL06,
          &w::UDZIAL07, &w::UDZIAL08, &w::UDZIAL09, &w::UDZIAL10, &w::UDZIAL11, &w::UDZIAL12};
      const std::array<const platform::Column*, 12> zmiany{
          &w::ZMIANA01, &w::ZMIANA02, &w::ZMIANA03, &w::ZMIANA04, &w::ZMIANA05, &w::ZMIANA06,
          &w::ZMIANA07, &w::ZMIANA08, &w::ZMIANA09, &w::ZMIANA10, &w::ZMIANA11, &w::ZMIANA12};
      Wspolnik p;
      bool jakis = false;
      for (int m = 0; m < 12; ++m) {
        p.udzial[m] = platform::FieldN(*udzialy[m]);
        jakis = jakis || !p.udzial[m].isZero();
        p.zmiany[m] = platform::IsFieldVar(*zmiany[m]) ? platform::AllTrim(platform::FieldC(*zmiany[m])) : "";
      }
      if (!jakis) continue;
      p.nazwa = platform::AllTrim(platform::FieldC(w::NAZWISKO)) + " " +
                platform::AllTrim(platform::FieldC(w::IMIE));
      p.pesel = platform::AllTrim(platform::FieldC(w::PESEL));
      p.rekord = platform::RecNo();
      p.epMies = platform::FieldL(w::EP_MIES);
      // A limit given for the partner replaces both default limits; when the column is absent or
      // 0, the defaults of the structure stay.
      if (platform::IsFieldVar(w::LIMIT_N) && !platform::FieldN(w::LIMIT_N).isZero())
        p.limity = {platform::FieldN(w::LIMIT_N), platform::FieldN(w::LIMIT_N)};
      p.dwaLimity = !(platform::IsFieldVar(w::BEZ_2_LIM) && platform::FieldL(w::BEZ_2_LIM));
      aWspolnik.push_back(p);
    }
  }
  // With no table, or no partner with a share, a nameless one stands for the owner.
  if (aWspolnik.empty()) {
    Wspolnik domyslny;
    aWspolnik.push_back(domyslny);
  }
  // A sole partner takes everything in every month, whatever shares the table gives, and changes
  // within a month are dropped with them. The next step of the walk then gets amounts undivided.
  if (aWspolnik.size() == 1) {
    aWspolnik[0].udzial.fill(Decimal(100));
    aWspolnik[0].zmiany.fill("");
  }
}

// The index 0 marks a row of the whole business, and n the n-th partner of aWspolnik;
// przygotujNajem reads it in this sense. A table without the column is left alone.
void EwidencjaPrzychodow::zapiszWspolnika(int indeks) {
  if (platform::IsFieldVar(k::WSP_IDX)) platform::FieldPut(k::WSP_IDX, indeks);
}

// Writes one row's amounts by rate, both in the document's columns and in the partner's. If their
// sum is less than the whole document, the document's columns are then cleared. For half of a
// 100.00 document at the first rate, K_7 ends as 0, K_7_WSP as 50 and BRUTTO as 50.00; for the
// whole of it, both columns hold 100.
void EwidencjaPrzychodow::wartoscKsiegowa(const std::array<Decimal, 10>& przydzielone, const Decimal& suma,
                                          const Decimal& calkowita, bool bezWspolnika,
                                          const podstawy::FunkcjeKsiegowe::KwotyWiersza* kopia) {
  // What the row already holds is not written again: a copy keeps the document's columns as the journal
  // row had them, and the partner's 0 when its source had none of them.
  static const podstawy::FunkcjeKsiegowe::KwotyWiersza kNieznane;
  // Without a copy's amounts the unset ones are used, and then each field is read before it is
  // compared.
  const auto& znane = kopia ? *kopia : kNieznane;
  const auto zapisz = [](const platform::Column& c, const std::optional<Decimal>& jest,
                         const Decimal& wartosc) {
    if ((jest ? *jest : platform::FieldN(c)) != wartosc) platform::FieldPut(c, wartosc);
  };
  const auto zapiszWspolnika = [bezWspolnika](const platform::Column& c, const Decimal& wartosc) {
    if (!(bezWspolnika && wartosc.isZero())) platform::FieldPut(c, wartosc);
  };
  // Each share has at most ten places where it is made (czescWspolnika, the book values), and so has a
  // sum of them: they are written as they are.
  const std::array<Decimal, 10>& kwoty = przydzielone;
  // Both sides of the later comparison are rounded to two places, so a difference in the far
  // places of the shares does not make a whole document look like a part.
  const Decimal brutto = R(suma, 2);
  zapisz(k::BRUTTO, znane.brutto, brutto);
  for (size_t j = 0; j < 9; ++j) zapisz(*kKolumny[j], znane.kolumny[j], kwoty[j]);
  for (size_t j = 0; j < 9; ++j) zapiszWspolnika(*kWspolnika[j], kwoty[j]);
  zapiszWspolnika(k::ZDROW_WSP, kwoty[9]);
  if (brutto == R(calkowita, 2)) return;
  // Only part of the document: BRUTTO and the partner's columns carry it.
  platform::FieldPut(k::REJESTR, 0);
  for (const platform::Column* c : kStawkiVat) platform::FieldPut(*c, Decimal());
  for (const platform::Column* c : kKolumny) platform::FieldPut(*c, Decimal());
  platform::FieldPut(k::ZDROW, Decimal());
}

// Finds the book code of a rate. The rate must be in aStawka and its column must hold a non-zero
// value in aTabela; a position that fails the second test does not end the search, as the same
// rate may stand further on. On failure the user is told and 0 comes back, which both callers take
// as a sign not to change the rate.
int EwidencjaPrzychodow::ksiega(const Decimal& stawka) {
  for (int n = 1; n <= static_cast<int>(aStawka.size()); ++n) {
    if (aStawka[static_cast<size_t>(n - 1)] != stawka) continue;
    const std::string_view kolumna = podstawy::kolumnaStawkiRyczaltu(n).name();
    for (const auto& [nazwa, wartosc] : aTabela) {
      if (nazwa == kolumna && !wartosc.isZero()) return podstawy::STAWKARYCZALTUCOMBODOBAZA(n);
    }
  }
  nieodnalezionoStawki(stawka);
  return 0;
}

void EwidencjaPrzychodow::nieodnalezionoStawki(const Decimal& stawka) {
  // The message appears once: the flag set below silences later misses, so a register with many
  // rows over the limit does not stop at each of them.
  if (lNieodnalezionoStawki.value_or(false)) return;
  const std::string s = platform::StrTrim(stawka);
  platform::Niepowodzenie(
      "Przekroczony został limit opodatkowania stawką ryczałtu 8.5%.\r\n\r\nNie odnaleziono stawki "
      "ryczałtu " +
      s + "%.\r\n\r\n1. Wprowadź stawkę ryczałtu " + s +
      "% w opcji \"Księgowość\\Ustawienia\\Stawki ryczałtu\"\r\n\r\nlub\r\n\r\n2. Wyłącz opcję "
      "\"Administracja\\Ustawienia\\Opcje\" -> \"Księgowość\\Ewidencja przychodu\\Kontroluj limit "
      "100 000 zł/200 000 zł dla przychodów z czynszu najmu\".");
  lNieodnalezionoStawki = true;
}

void EwidencjaPrzychodow::przygotujStawkiIWspolnikow() {
  // Gives the flag a value only if it has none. A flag already set stays set, and the message is
  // not repeated.
  if (!lNieodnalezionoStawki) lNieodnalezionoStawki = false;
  // aStawka and aTabela are loaded together, since ksiega looks up in one the column named by a
  // position in the other.
  if (aStawka.empty()) {
    podstawy::StawkiRyczaltu stawki{};
    podstawy::POBIERZSTAWKI(stawki);
    aStawka.assign(stawki.begin(), stawki.end());
    aTabela = podstawy::POBIERZSTRUKTURERYCZALTU();
  }
  if (aWspolnik.empty()) wczytajWspolnikow();
}

// Returns the running sums for one PESEL and rate, adding zeros on the first request. Place 0
// holds the total, 1 and 2 the amounts within and above the first limit, 3 and 4 those for the
// second. The reference points into a vector that grows, so it must not be kept across another
// call.
std::array<Decimal, 5>& EwidencjaPrzychodow::znajdzSumeDlaWspolnikStawka(const std::string& pesel,
                                                                         const Decimal& stawka) {
  const std::string p = platform::AllTrim(pesel);
  auto it = std::find_if(aSumy.begin(), aSumy.end(),
                         [&](const Sumy& s) { return platform::AllTrim(s.pesel) == p; });
  if (it == aSumy.end()) it = aSumy.insert(aSumy.end(), Sumy{p, {}});
  for (auto& [s, sumy] : it->stawki)
    if (s == stawka) return sumy;
  it->stawki.push_back({stawka, {}});
  return it->stawki.back().second;
}

// Walks the finished register, adds up each partner's rental at 8.5% and moves what exceeds the
// limit to 12.5%. Rows use up the limit in record order, so the row that crosses it is split and
// later ones change rate whole. The area selected on entry is selected again at the end.
void EwidencjaPrzychodow::przygotujNajem() {
  const int zrodlo = platform::Wybrany();
  przygotujStawkiIWspolnikow();
  platform::Wybierz(nWorkSpace);
  platform::UstawPorzadek(0);
  // Without a rental row or one before the period the walk has nothing to do.
  if (!najemWRejestrze_) {
    platform::Wybierz(zrodlo);
    return;
  }
  const platform::Firma* firma = platform::host().oFirma.get();
  const bool kontroluj =
      platform::host().RokKsiegowy >= 2018 && firma && firma->ewidencjaPrzychoduKontrolujLimitNajmu;
  const Decimal osiemIPol = Decimal::parse("8.5");
  const Decimal dwanascieIPol = Decimal::parse("12.5");
  // Removal waits until the walk is over, so that it does not disturb the move to the next row.
  std::vector<long long> doUsuniecia;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    const bool prywatny = podstawy::FunkcjeKsiegowe::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego();
    const int konto = static_cast<int>(platform::FieldN(k::KONTO).toLongLong());
    if (kontoNajmu(konto)) {
      const int rok = static_cast<int>(platform::FieldN(k::ROK_KS).toLongLong());
      const int miesiac = static_cast<int>(platform::FieldN(k::MIES_KS).toLongLong());
      const Decimal calkowita = podstawy::FunkcjeKsiegowe::wartoscKsiegowa();
      const int wspIdx = static_cast<int>(platform::FieldN(k::WSP_IDX).toLongLong());
      const bool prywatneKonto = podstawy::KontoKsiegowe::najemPrywatny(konto);
      Decimal przychod, wLimicie, ponad;
      std::array<Decimal, 10> kwoty{};
      for (size_t i = 0; i < aStawka.size(); ++i) {
        const Decimal wartosc = prywatny ? (aStawka[i] == osiemIPol ? calkowita : Decimal())
                                         : podstawy::FunkcjeKsiegowe::wartoscKsiegowa(
                                               podstawy::STAWKARYCZALTUCOMBODOBAZA(static_cast<int>(i) + 1));
        if (wartosc.isZero()) continue;
        // The row's income counts once; a row of the whole business goes to each partner by its share.
        przychod += wartosc;
        kwoty[i] += wartosc;
        for (size_t j = 0; j < aWspolnik.size(); ++j) {
          // A row with a partner's index counts for that partner alone.
          if (wspIdx != 0 && wspIdx != static_cast<int>(j) + 1) continue;
          if (!(kontroluj && aStawka[i] == osiemIPol)) continue;
          const Wspolnik& w = aWspolnik[j];
          Decimal czesc = wartosc;
          // Only a row of the whole business is divided here; a partner's row already holds the
          // share. With 1000 and a share of 40 the part is 400.
          if (wspIdx == 0 && aWspolnik.size() > 1 && miesiac >= 1 && miesiac <= 12)
            czesc = platform::Zaokraglij(wartosc * w.udzial[miesiac - 1] / 100, 10);
          // Up to June 2023 the limit is 100000 for everyone. From July 2023 the partner's own
          // limits apply, so a row of 2023-06 and one of 2023-07 may be measured against different
          // amounts.
          const bool wczesnie = rok <= 2022 || (rok == 2023 && miesiac >= 1 && miesiac <= 6);
          const bool drugi = w.dwaLimity && prywatneKonto;
          const Decimal limit = wczesnie ? Decimal(100000) : (drugi ? w.limity[1] : w.limity[0]);
          // A private rental account of a partner with two limits is counted in places 3 and 4,
          // apart from the other rentals, so neither kind uses up the limit of the other.
          const size_t wPoz = drugi ? 3 : 1;
          const size_t ponadPoz = drugi ? 4 : 2;
          auto& s = znajdzSumeDlaWspolnikStawka(w.pesel, aStawka[i]);
          Decimal wewnatrz, powyzej;
          // With a limit of 100000 and 95000 already used, a part of 8000 gives 5000 within and
          // 3000 above. A part that reaches the limit exactly is still within it.
          if (s[wPoz] < limit && s[wPoz] + czesc <= limit) {
            wewnatrz = czesc;
          } else if (s[wPoz] < limit) {
            wewnatrz = limit - s[wPoz];
            powyzej = czesc - wewnatrz;
          } else {
            powyzej = czesc;
          }
          s[0] += czesc;
          s[wPoz] += wewnatrz;
          s[ponadPoz] += powyzej;
          wLimicie += wewnatrz;
          ponad += powyzej;
        }
      }
      // A row that crosses the limit keeps one record with two rates, while a row wholly above it
      // changes its rate. A row wholly within it is left as it is.
      if (!wLimicie.isZero() && !ponad.isZero()) {
        platform::RecLock();
        rozbijStawke(dwanascieIPol, wLimicie, ponad);
        platform::RecUnlock();
        lPrzekroczonoLimit = true;
      } else if (!ponad.isZero()) {
        platform::RecLock();
        zmienStawke(kwoty, przychod, calkowita, dwanascieIPol);
        platform::RecUnlock();
        lPrzekroczonoLimit = true;
      }
    }
    // Rows from before the period have now done their work in the sums, and must not be seen in
    // the register.
    if (platform::FieldN(k::NR) < 0) doUsuniecia.push_back(platform::RecNo());
  }
  for (const long long r : doUsuniecia)
    if (platform::GoTo(r)) platform::UsunRekord();
  platform::Wybierz(zrodlo);
}

// Divides one row between its old rate and the given one, for instance 5000 in the 8.5% column and
// 3000 in the 12.5% column, with 8000 in BRUTTO. KSIEGA keeps the old code, as one code can't name
// both. If the new rate has no code, the row stays unchanged.
void EwidencjaPrzychodow::rozbijStawke(const Decimal& stawka, const Decimal& wLimicie,
                                       const Decimal& ponadLimit) {
  const int kod = ksiega(stawka);
  if (kod == 0) return;
  const int stara =
      podstawy::STAWKARYCZALTUBAZADOCOMBO(static_cast<int>(platform::FieldN(k::KSIEGA).toLongLong()));
  const int nowa = podstawy::STAWKARYCZALTUBAZADOCOMBO(kod);
  // The amounts from the document are cleared first, because the two parts written below replace
  // them.
  platform::FieldPut(k::REJESTR, 0);
  platform::FieldPut(k::BRUTTO, wLimicie + ponadLimit);
  for (const platform::Column* c : kStawkiVat) platform::FieldPut(*c, Decimal());
  for (int j = 0; j < 9; ++j) platform::FieldPut(*kKolumny[j], Decimal());
  for (const platform::Column* c : kWspolnika) platform::FieldPut(*c, Decimal());
  platform::FieldPut(k::ZDROW_WSP, Decimal());
  // Positions count from 1 and the columns from 0. A code without a position among the nine rates
  // writes nothing.
  if (stara >= 1 && stara <= 9) {
    platform::FieldPut(*kKolumny[stara - 1], wLimicie);
    platform::FieldPut(*kWspolnika[stara - 1], wLimicie);
  }
  if (nowa >= 1 && nowa <= 9) {
    platform::FieldPut(*kKolumny[nowa - 1], ponadLimit);
    platform::FieldPut(*kWspolnika[nowa - 1], ponadLimit);
  }
}

// Moves the whole row to another rate. The amounts are taken by value, since they are shifted here
// between positions without touching the caller's array. When the rate has no code, the row keeps
// its rate and its amounts are written as they came.
void EwidencjaPrzychodow::zmienStawke(std::array<Decimal, 10> kwoty, const Decimal& przychod,
                                      const Decimal& calkowita, const Decimal& stawka) {
  const int kod = ksiega(stawka);
  if (kod != 0) {
    // The old position must be read before KSIEGA is overwritten, or it would come out equal to
    // the new one.
    const int stara =
        podstawy::STAWKARYCZALTUBAZADOCOMBO(static_cast<int>(platform::FieldN(k::KSIEGA).toLongLong()));
    const int nowa = podstawy::STAWKARYCZALTUBAZADOCOMBO(kod);
    platform::FieldPut(k::KSIEGA, kod);
    if (stara >= 1 && stara <= 9 && nowa >= 1 && nowa <= 9) {
      kwoty[nowa - 1] += kwoty[stara - 1];
      kwoty[stara - 1] = Decimal();
      platform::FieldPut(*kKolumny[nowa - 1],
                         platform::FieldN(*kKolumny[nowa - 1]) + platform::FieldN(*kKolumny[stara - 1]));
      platform::FieldPut(*kKolumny[stara - 1], Decimal());
    }
  }
  wartoscKsiegowa(kwoty, przychod, calkowita);
}

// A private rental may come without a book code. It gets the code of 8.5% here, because
// rozbijStawke and zmienStawke find the old column from KSIEGA. A code already present is kept.
void EwidencjaPrzychodow::oznaczJakoNajemPrywatny() {
  if (!platform::FieldN(k::KSIEGA).isZero()) return;
  int pozycja = 0;
  for (size_t i = 0; i < aStawka.size(); ++i)
    if (aStawka[i] == Decimal::parse("8.5")) pozycja = static_cast<int>(i) + 1;
  if (pozycja > 0) platform::FieldPut(k::KSIEGA, podstawy::STAWKARYCZALTUCOMBODOBAZA(pozycja));
}

// Joins neighbouring rows of one number into the first of them, so that a rental split between
// partners shows as one entry. It relies on such rows standing next to each other in record order,
// as the walk adds them.
void EwidencjaPrzychodow::kompresujTeSameNumery() {
  platform::Wybierz(nWorkSpace);
  platform::UstawPorzadek(0);
  // Rows appended in rising numbers, none changed or removed by the rental walk: no two of one number
  // follow each other.
  if (!najemWRejestrze_ && !numeryNieRosna_) return;
  // The order of both lists matters: the partner's ten columns and ZDROW_WSP stand first here, and
  // the ten document columns and ZDROW follow the same order below. The sum at place i thus serves
  // both.
  std::vector<const platform::Column*> sumowane(kWspolnika.begin(), kWspolnika.end());
  sumowane.push_back(&k::ZDROW_WSP);
  sumowane.push_back(&k::BRUTTO);
  sumowane.insert(sumowane.end(), kStawkiVat.begin(), kStawkiVat.end());
  std::vector<const platform::Column*> ksiegowe(kKolumny.begin(), kKolumny.end());
  ksiegowe.push_back(&k::ZDROW);

  struct Ciag {
    long long pierwszy = 0;
    int dlugosc = 0;
    std::vector<Decimal> sumy;
  };
  // A run of one row needs no writing. For a longer one the sums go to its first row, and the walk
  // is then put back where it was.
  auto zapisz = [&](const Ciag& c) {
    if (c.dlugosc <= 1) return;
    const long long biezacy = platform::RecNo();
    platform::GoTo(c.pierwszy);
    platform::ForceRecLock();
    for (size_t i = 0; i < sumowane.size(); ++i) platform::FieldPut(*sumowane[i], c.sumy[i]);
    // The document's columns take the partners' sums, not their own: in partial rows they were
    // cleared. Two halves of 50 thus give 100 in both K_7 and K_7_WSP.
    for (size_t i = 0; i < ksiegowe.size(); ++i) platform::FieldPut(*ksiegowe[i], c.sumy[i]);
    platform::RecUnlock();
    if (biezacy > 0) platform::GoTo(biezacy);
  };
  std::vector<long long> doUsuniecia;
  Ciag ciag;
  Decimal numer = 0;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    const Decimal nr = platform::FieldN(k::NR);
    // The length is tested too because numer starts at 0: a first row numbered 0 would otherwise
    // be taken as the continuation of a run that does not exist.
    if (nr != numer || ciag.dlugosc == 0) {
      zapisz(ciag);
      ciag = Ciag{platform::RecNo(), 0, std::vector<Decimal>(sumowane.size())};
      numer = nr;
    } else {
      doUsuniecia.push_back(platform::RecNo());
    }
    for (size_t i = 0; i < sumowane.size(); ++i) ciag.sumy[i] += platform::FieldN(*sumowane[i]);
    ++ciag.dlugosc;
  }
  // The last run has no following number to close it, so it is written here.
  zapisz(ciag);
  for (const long long r : doUsuniecia)
    if (platform::GoTo(r)) platform::UsunRekord();
}

// Returns 1 for a year under the cash method and 0 otherwise. Years up to 2024 and an empty date
// give 0 without a query. For later years the answer is kept, a negative one as well, so FIRMA is
// asked once per year. A missing row or column counts as no.
int EwidencjaPrzychodow::metoda(const Date& data) {
  if (data.isEmpty()) return 0;
  const int rok = data.year();
  if (rok <= 2024) return 0;
  for (const auto& [r, on] : aKasowyPIT)
    if (r == rok) return on ? 1 : 0;
  bool on = false;
  {
    platform::KontekstZbioru firma;
    if (firma.zapytanie("FROM FIRMA WHERE ROK={1}", {rok}))
      on = platform::IsFieldVar(kolumny::FIRMA::KAS_PIT) && platform::FieldL(kolumny::FIRMA::KAS_PIT);
  }
  aKasowyPIT.emplace_back(rok, on);
  return on ? 1 : 0;
}

// Goes from the end of the list of years and stops at the first match. The method is set per year,
// so 1 January may stand for all of it.
bool EwidencjaPrzychodow::metodaJestUzywana(int n) {
  const std::vector<int> lata = podstawy::DaneRoczne::dostepneLata();
  for (auto r = lata.rbegin(); r != lata.rend(); ++r)
    if (metoda(Date::fromYmd(*r, 1, 1)) == n) return true;
  return false;
}

// Gives the number of the first row, according to the kind of numbering: through the year, by
// month, or from 1. The period is taken from dataOd.
int EwidencjaPrzychodow::numerPoczatkowy(int, int) {
  const auto& h = platform::host();
  switch (h.TypNumeracji) {
    case 1: {
      // Also ends the recursion: the build below starts on 1 January, so its own call returns
      // here.
      if (dataOd.month() == 1 && dataOd.day() == 1) return 1;
      const int zrodlo = platform::Wybrany();
      // The inner build overwrites the class's partners and flag, and the outer one still needs
      // them.
      StanKlasy stan;
      const int obszar = otworz(platform::PierwszyDzienRoku(dataOd.year()), dataOd - 1, numerEwidencji,
                                uwzgledniajNiezaksiegowaneDokumenty, std::nullopt, nWspolnikRekord);
      int wynik = 1;
      if (obszar > 0) {
        platform::Wybierz(obszar);
        long long wiersze = 0;
        platform::UstawPorzadek(0);
        for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) ++wiersze;
        // The register from 1 January to the day before the period is built and counted. If
        // January and February give 41 rows, a period from 1 March starts with 42.
        wynik = static_cast<int>(wiersze) + 1;
        platform::ZamknijZbior();
      }
      platform::Wybierz(zrodlo);
      return wynik;
    }
    case 2:
      // Months count from 1 and the array from 0; an unset or zero number becomes 1.
      return std::max(h.NumeracjaMiesiaca[dataOd.month() - 1], 1);
    default:
      return 1;
  }
}

// Builds the register of the period in a table of its own, adds up the partner columns and closes
// it. The accounting year, the class state and the selected area are put back, so a caller in the
// middle of another build can go on. If the table does not open, the result is 0.
Decimal EwidencjaPrzychodow::przychodZaOkres(const Date& od, const Date& doDnia,
                                             std::optional<long long> rekordWspolnika,
                                             std::optional<bool> zNajmemPrywatnym,
                                             std::optional<bool> sumaZwykla, const platform::Value& cicho) {
  podstawy::StawkiRyczaltu stawki{};
  const int n = podstawy::POBIERZSTAWKI(stawki);
  const bool zNajmem = zNajmemPrywatnym.value_or(true);
  const bool zwykla = sumaZwykla.value_or(true);
  auto& h = platform::host();
  const int rok = h.RokKsiegowy;
  // The accounting year of the period for the time of the build, put back on every path.
  struct Rok {
    int zapamietany;
    ~Rok() { platform::host().RokKsiegowy = zapamietany; }
  } przywroc{rok};
  // Set before otworz, which takes the folder of the partners and the default dates from the
  // accounting year.
  h.RokKsiegowy = od.year();
  const int zrodlo = platform::Wybrany();
  StanKlasy stan;
  Decimal suma;
  const int obszar = otworz(od, doDnia, std::nullopt, std::nullopt, std::nullopt, rekordWspolnika.value_or(0),
                            cicho.toLogical());
  if (obszar > 0) {
    platform::Wybierz(obszar);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      const Date przychod = podstawy::FunkcjeKsiegowe::dataUzyskaniaPrzychodu();
      if (przychod.isEmpty()) continue;
      if (!zNajmem &&
          podstawy::KontoKsiegowe::najemPrywatny(static_cast<int>(platform::FieldN(k::KONTO).toLongLong())))
        continue;
      // Without the plain sum, rows marked N_ZDROW are left out, and a row with a contribution
      // adds just that contribution in place of its income.
      if (!zwykla && platform::FieldL(k::N_ZDROW)) continue;
      if (!zwykla && !platform::FieldN(k::ZDROW_WSP).isZero()) {
        suma += platform::FieldN(k::ZDROW_WSP);
        continue;
      }
      // All nine partner columns: the period's year may hold rates at positions the current one does not.
      (void)n;
      for (int j = 0; j < 9; ++j) suma += platform::FieldN(*kWspolnika[j]);
    }
    platform::ZamknijZbior();
  }
  platform::Wybierz(zrodlo);
  // Rounded once, at the end: two shares of 0.004 give 0.01, where rounding each would give 0.
  return R(suma, 2);
}

namespace {
// Makes the class reachable by name for the rest of the program. The limit flag is registered as a
// function, so it is read at the moment of the call and shows the latest build.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(ports::EwidencjaPrzychodow::klasa)
        .inherits("EwidencjaKsiegowa")
        .classMethod("otworz", &EwidencjaPrzychodow::otworz)
        .classMethod(ports::EwidencjaPrzychodow::przychodZaOkres, &EwidencjaPrzychodow::przychodZaOkres)
        .classMethod("lPrzekroczonoLimit", [] { return EwidencjaPrzychodow::lPrzekroczonoLimit; })};
}  // namespace

}  // namespace ksiegi
