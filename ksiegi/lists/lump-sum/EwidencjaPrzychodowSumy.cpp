// The lump-sum sums and tax window: the partners, the reading of the year's registers, the browsers,
// the printout and the tax transfer.
#include "ksiegi/lists/lump-sum/EwidencjaPrzychodowSumy.h"

#include <algorithm>
#include <exception>
#include <map>

#include "ksiegi/dictionary/EP.h"
#include "ksiegi/lists/lump-sum/DzialalnosciOsoby.h"
#include "ksiegi/lists/lump-sum/TozsamoscOsoby.h"
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/settlements/UlgaNaZleDlugiRyczalt.h"
#include "ksiegi/registers/settlements/ZUSOsobyWspolpracujacej.h"
#include "ksiegi/registers/settlements/ZUSWspolnika.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/EdycjaPrzelewuPodatki.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/services/Biuro.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskInfo.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/USTAWIENIAOKNA.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KontoKsiegowe.h"
#include "podstawy/owners/OsobaWspolpracujaca.h"

namespace ksiegi {

using platform::Array;
using platform::Date;
using platform::Decimal;
using platform::Point;
using platform::Size;
using platform::Value;
namespace w = kolumny::WSPOLNIK;

namespace {

// Computes the lump-sum tax of one partner or of all together, shows it by period in up to three
// browsers, prints it and prepares the tax transfer. Opening loads the rates and partners,
// computes, copies the result into plain arrays and then builds the controls on those arrays. The
// computation reads the open company and, when chosen, the person's other businesses into one
// result object before deriving the tax. Changing the partner or the option repeats the
// computation and refills the browsers. Most of the amount getters read the arrays, so they follow
// the last refill.
constexpr int kEsc = 27;

// The partner's column of rate position k (1..9) in EP.
const platform::Column& kolumnaWspolnika(int k) {
  // Position 1 is K_7_WSP and position 9 is K_15_WSP, so the column number is the position plus 6.
  static const std::array<const platform::Column*, 9> kKolumny{
      &kolumny::EP::K_7_WSP,  &kolumny::EP::K_8_WSP,  &kolumny::EP::K_9_WSP,
      &kolumny::EP::K_10_WSP, &kolumny::EP::K_11_WSP, &kolumny::EP::K_12_WSP,
      &kolumny::EP::K_13_WSP, &kolumny::EP::K_14_WSP, &kolumny::EP::K_15_WSP};
  // at() throws for a position outside 1..9 instead of reading past the table.
  return *kKolumny.at(static_cast<size_t>(k - 1));
}

// The person of the current company's WSPOLNIK record; none when the table or the row is not there.
std::optional<TozsamoscOsoby> tozsamoscWspolnika(long long rekord) {
  platform::KontekstZbioru t;
  // The conditions run in this order on purpose: the table must be open before moving, and the
  // identity is read from the row moved to.
  if (!t.otworz("WSPOLNIK") || !platform::GoTo(rekord) || platform::Eof()) return std::nullopt;
  return TozsamoscOsoby::zBiezacegoWiersza();
}

std::string stawkaNaglowka(const Decimal& stawka) { return platform::StrTrim(stawka, 0, 1) + "%"; }

// The background of the totals, darker in the user's dark mode.
Value kolorWyroznienia() {
  constexpr int kJasny = 16777216 + 91 + 256 * 192 + 65536 * 222;
  constexpr int kCiemny = 16777216 + 32 + 256 * 82 + 65536 * 149;
  // A pair whose first element is left nil, so just the second one carries a colour.
  return Value(Array{Value(), Value(platform::opcje().darkMode ? kCiemny : kJasny)});
}

// Decides what counts as nothing when columns are hidden: nil, a zero number or blank text. An
// array never counts as empty, whatever it holds.
bool pusty(const Value& v) {
  if (v.isNil()) return true;
  if (v.isNumber()) return v.toNumber().isZero();
  if (v.isArray()) return false;
  return platform::AllTrim(v.toText()).empty();
}

}  // namespace

// Takes over just the quarterly settings for the periods. Loading and computing are left to init,
// because they can fail and a constructor could not return that.
EwidencjaPrzychodowSumy::EwidencjaPrzychodowSumy()
    : OknoModalne(Size{895, 560}, "Sumy"), okresy_(platform::host().Ryczalt_KW) {}

// Returns null when init refuses, so a caller gets either a computed window or nothing. Without a
// value for pokaz the window is shown.
std::shared_ptr<EwidencjaPrzychodowSumy> EwidencjaPrzychodowSumy::otworz(
    std::optional<int> miesiac, podstawy::SelektorEwidencji ewidencja, std::optional<bool> pokaz,
    std::optional<long long> wspolnik) {
  auto okno = std::make_shared<EwidencjaPrzychodowSumy>();
  if (!okno->init(miesiac, ewidencja, pokaz.value_or(true), wspolnik)) return nullptr;
  return okno;
}

// The steps depend on each other: rates and partners before the computation, the arrays before the
// controls. A false result comes from the missing rates, before anything is computed or built.
bool EwidencjaPrzychodowSumy::init(std::optional<int> miesiac, podstawy::SelektorEwidencji ewidencja,
                                   bool pokaz, std::optional<long long> wspolnik) {
  nLiczbaStawek = podstawy::POBIERZSTAWKI(aStawka);
  // A year may leave a rate slot empty between two in use: the k-th rate is the k-th one set, read
  // from its own slot's column, so that no rate's revenue is left out.
  for (int i = 1; i <= 9; ++i) {
    // With slots 1, 2 and 4 in use, pozycje_ is {1, 2, 4}: the third rate is then slot 4, and its
    // revenue is read from K_10_WSP.
    if (!aStawka[static_cast<size_t>(i - 1)].isZero()) pozycje_.push_back(i);
  }
  // Kept for the window's life: it is the default silence of later computations, and destroy()
  // uses it to decide about the placement.
  lSilent = !pokaz;
  // No month means the host's current one; the clamp turns 0 into 1 and 13 into 12, so the later
  // quarter and period lookups stay in range.
  nMiesiac = std::clamp(miesiac.value_or(platform::host().MiesiacKsiegowy), 1, 12);
  nNumerEwidencji = ewidencja;
  if (nLiczbaStawek <= 0) {
    platform::Niepowodzenie(
        "Brak wprowadzonych stawek ryczałtu.\r\nProszę wprowadzić stawki w \"Księgowość\\Ustawienia\\Stawki "
        "ryczałtu\".");
    return false;
  }
  wczytajWspolnikow();
  // The partner by its record; a record no listed partner has takes the default choice.
  std::optional<int> pozycja;
  if (wspolnik) {
    // Positions count from 1, so 0 can stand for all partners together. Record 0 asks for exactly
    // that and is kept.
    pozycja = 0;
    for (size_t i = 0; i < aWspolnik.size(); ++i) {
      if (aWspolnik[i].rekord == *wspolnik) pozycja = static_cast<int>(i) + 1;
    }
    // A record that is neither 0 nor listed is cleared, and przygotuj then picks the first
    // partner.
    if (*wspolnik != 0 && *pozycja == 0) pozycja.reset();
  }
  // The choice about all businesses is left open here, so a remembered one can decide.
  przygotuj(pozycja, std::nullopt, lSilent);
  // Has to run before utworzOkno: the browsers are given these arrays and the hideable columns are
  // picked from them.
  pokazTylkoNiektoreMiesiace();
  // Placed where the user left it, before the controls are laid out on its room.
  if (pokaz) platform::USTAWIENIAOKNA::odczytaj(*this, kNazwa);
  // Built for a window that stays hidden as well, since the printout and zwolnieniaZPrzychodu rely
  // on the browsers.
  utworzOkno();
  if (pokaz) {
    automatycznieUkryjKolumny();
    // Browser 0 lies on the second tab added, not the first: tabs and browsers are numbered
    // differently.
    oGrupaZakladek->ustawAktywna(2);
    aPrzegladarka[0]->idzDoPozycji(nPos);
    show();
  }
  return true;
}

void EwidencjaPrzychodowSumy::destroy() {
  // A window made only to compute was never placed by the user: its placement is not kept.
  if (!lSilent && !isDestroyed()) platform::USTAWIENIAOKNA::zapisz(*this, kNazwa);
  OknoModalne::destroy();
}

// Fills the list that nWspolnik indexes from 1. Persons who merely cooperate are left out, as are
// those with no share in any month.
void EwidencjaPrzychodowSumy::wczytajWspolnikow() {
  aWspolnik.clear();
  platform::KontekstZbioru t;
  // Without the table the list stays empty, and the partner choice is then clamped to 0.
  if (!t.otworz("WSPOLNIK")) return;
  static const std::array<const platform::Column*, 12> kUdzialy{
      &w::UDZIAL01, &w::UDZIAL02, &w::UDZIAL03, &w::UDZIAL04, &w::UDZIAL05, &w::UDZIAL06,
      &w::UDZIAL07, &w::UDZIAL08, &w::UDZIAL09, &w::UDZIAL10, &w::UDZIAL11, &w::UDZIAL12};
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    if (podstawy::OsobaWspolpracujaca::toOsobaWspolpracujaca()) continue;
    // One month with a share is enough to be listed, so somebody who joined or left during the
    // year is kept.
    if (std::all_of(kUdzialy.begin(), kUdzialy.end(),
                    [](const platform::Column* c) { return platform::FieldN(*c).isZero(); }))
      continue;
    // The record number is stored because the partner's row is read again later, for the reliefs,
    // the transfer and the identity.
    aWspolnik.push_back({platform::AllTrim(platform::FieldC(w::NAZWISKO)) + " " +
                             platform::AllTrim(platform::FieldC(w::IMIE)),
                         platform::RecNo(), platform::FieldL(w::EP_MIES)});
  }
}

// Gathers the input, starts a fresh result, adds the revenue of the businesses and then derives
// the tax. It also changes state outside the result: the remembered choice, the check box, the
// period position and the count of businesses read.
const ObliczeniaRyczaltu& EwidencjaPrzychodowSumy::obliczenia(std::optional<int> wspolnik,
                                                              std::optional<bool> wszystkie,
                                                              std::optional<bool> cicho) {
  auto& host = platform::host();
  const int rok = host.RokKsiegowy;
  const bool bezGlosu = cicho.value_or(lSilent);
  // All the person's businesses are offered for one partner only, and where their folders are in reach.
  if (wspolnik.value_or(nWspolnik) == 0 && oAktualizacjaWszystkichDzialalnosci) {
    // Both the value and the check box are turned off, so the screen agrees with what is computed.
    wszystkie = false;
    oAktualizacjaWszystkichDzialalnosci->UstawDana(Value(false));
  }
  // The condition asks whether a choice is remembered at all, not whether it is yes. A choice
  // passed in wins and is written back; otherwise the remembered one is used.
  if (auto& zapamietana = platform::biuro().FormAktualizujWszystkieDzialalnosci) {
    if (!wszystkie) wszystkie = *zapamietana;
    zapamietana = *wszystkie;
  }
  // Placed after the remembering, so being out of reach affects this computation without
  // overwriting the remembered choice.
  if (!wszystkieDzialalnosciWZasiegu()) wszystkie = false;
  WejscieRyczaltu we;
  we.rok = rok;
  we.miesiac = nMiesiac;
  we.kwartalnie = host.Ryczalt_KW;
  // The rates go in by k, without the empty slots, so rate k of the result is the same k used for
  // the columns and the headings.
  for (int k = 1; k <= nLiczbaStawek; ++k) we.stawki.push_back(stawka(k));
  we.najemPrywatny = host.oFirma->ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego;
  we.zaokraglaj = host.oFirma->zaokraglajSumyRyczaltu;
  // Company settings may not be loaded; the flag is then false.
  we.epnpp = host.oUstawieniaFirmy && host.oUstawieniaFirmy->pobierz(platform::ustawienia::EPNPP).toLogical();
  long long rekord = 0;
  std::string pesel;
  // For all partners together this block is skipped: the record stays 0, the PESEL empty and the
  // partner's reliefs at their defaults.
  if (nWspolnik > 0 && nWspolnik <= static_cast<int>(aWspolnik.size())) {
    rekord = aWspolnik[static_cast<size_t>(nWspolnik - 1)].rekord;
    platform::KontekstZbioru t;
    if (t.otworz("WSPOLNIK")) {
      platform::GoTo(rekord);
      // From 2022 on the stored flag is ignored: for 2021 it is read, for 2022 it is false
      // whatever the row says.
      we.epMies = rok < 2022 && platform::FieldL(w::EP_MIES);
      we.ulgaR4p = platform::FieldL(w::ULGA_R4P);
      we.ulgaPeme = platform::FieldL(w::ULGA_PEME);
      we.ulgaPow = platform::FieldL(w::ULGA_POW);
      we.strata = platform::FieldN(w::STRATA_LU);
      pesel = platform::FieldC(w::PESEL);
    }
    // When there is nothing for this person and year, the insurance amounts stay as the input was
    // created.
    if (const auto zus = ZUSWspolnika::wczytaj(pesel, rok)) {
      for (int m = 1; m <= 12; ++m) {
        // Month 1 is stored at index 0, month 12 at index 11.
        we.zdrowotneWspolnika[static_cast<size_t>(m - 1)] = zus->ubezpieczenieZdrowotneDoOdliczenia(m);
        we.spoleczneWspolnika[static_cast<size_t>(m - 1)] = zus->ubezpieczenieSpoleczneDoOdliczenia(m);
      }
    }
  }
  // Without one partner there is no person to look for in the other businesses of the office: their
  // revenue is never taken in, whatever choice is remembered.
  if (rekord == 0) wszystkie = false;
  ZUSOsobyWspolpracujacej wspolpracujace(rok, pesel);
  // Called before the two arrays are taken over, because they are copied as they stand.
  wspolpracujace.aktualizuj();
  we.zdrowotneWspolpracujacych = wspolpracujace.aZdrowotneDoOdliczenia;
  we.spoleczneWspolpracujacych = wspolpracujace.aSpoleczneDoOdliczenia;
  // Destroys the previous result, so a reference kept from an earlier call is no longer valid. The
  // input is moved in and must not be used below this line.
  wynik_.emplace(std::move(we));
  // The chosen month translated to its period, which is also the row to stand on when the window
  // opens.
  nPos = okresy_.okresKsiegowy(nMiesiac);
  aNazwyOkresow = okresy_.nazwy();
  // Counts the businesses read in this computation; the open company alone makes it 1.
  nLiczbaKatalogowZKtorychOdczytano = 0;
  // The company open is read once, under its own folders; the walk leaves it out.
  czytajZKatalogu("", rekord, bezGlosu);
  if (wszystkie.value_or(false)) {
    // A folder where the person isn't found is skipped without stopping the walk.
    for (const std::string& katalog : DzialalnosciOsoby::katalogi())
      czytajZKatalogu(katalog, rekord, bezGlosu);
  }
  // Whenever no other business was read the option is turned off with the notice, so that sums of one
  // business never pass for those of all.
  if (wszystkie.value_or(false) && !bezGlosu && nLiczbaKatalogowZKtorychOdczytano <= 1) {
    platform::Powiadomienie(
        "Nie pobrano danych z wielu działalności.\r\n\r\nSprawdź czy imię, nazwisko, NIP oraz PESEL osoby "
        "fizycznej w różnych działalnościach są zgodne.\r\n\r\nOpcja aktualizacji wielu działalności "
        "zostanie "
        "wyłączona.");
    if (oAktualizacjaWszystkichDzialalnosci) oAktualizacjaWszystkichDzialalnosci->UstawDana(Value(false));
    if (auto& zapamietana = platform::biuro().FormAktualizujWszystkieDzialalnosci) zapamietana = false;
  }
  // Runs after the last business, so the tax is derived from the revenue of them all together and
  // not business by business.
  wynik_->oblicz();
  return *wynik_;
}

// Adds one business's revenue and revenue changes to wynik_. False means the person wasn't found
// and nothing was added; true means the business was read, even if its registers held no rows.
bool EwidencjaPrzychodowSumy::czytajZKatalogu(const std::string& katalog, long long rekordWspolnika,
                                              bool cicho) {
  const int rok = platform::host().RokKsiegowy;
  const Date od = Date::fromYmd(rok, 1, 1), doDnia = Date::fromYmd(rok, 12, 31);
  // Lives to the end of the method, so both registers are opened under the other company's
  // folders. Being declared before biezacy, it ends after it.
  std::optional<DzialalnosciOsoby::Przelaczenie> tam;
  if (!katalog.empty()) {
    // The partner is the same person in the other business's own partner table, or that business is
    // not the partner's and is left unread.
    std::optional<TozsamoscOsoby> osoba;
    if (rekordWspolnika != 0) {
      // Must come before the switch: the record number is valid in the open company's partner
      // table alone.
      osoba = tozsamoscWspolnika(rekordWspolnika);
      if (!osoba) return false;
    }
    // From here on the table lookups go to the other business.
    tam.emplace(katalog);
    if (osoba) {
      const auto rekord = osoba->znajdzWBiezacejFirmie();
      if (!rekord) return false;
      // The same person usually has another record number there, so the parameter is replaced
      // before the registers are asked for it.
      rekordWspolnika = *rekord;
    }
    // Loaded only once the person is found; a business that isn't theirs needs no more than the
    // folder switch.
    tam->wybierzFirme();
  }
  ++nLiczbaKatalogowZKtorychOdczytano;
  const int n = wynik_->n();
  // The open company is passed as no folder rather than as an empty one.
  const std::optional<std::string> folder = katalog.empty() ? std::nullopt : std::optional(katalog);
  platform::KontekstZbioru biezacy;
  // An empty date gives period 0, which both loops below skip.
  const auto okres = [&](const Date& data) {
    const int p = okresy_.okresKsiegowy(data.month());
    return data.isEmpty() ? 0 : p;
  };
  if (const int ep = EwidencjaPrzychodow::otworz(od, doDnia, nNumerEwidencji, std::nullopt, folder,
                                                 rekordWspolnika, cicho);
      ep > 0) {
    platform::Wybierz(ep);
    // Each account's private-rental mark asked once: the chart keeps no answer for an account it lacks
    // (a sale's account 0), which would be a query a row.
    std::map<int, bool> najemPrywatny;
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      // Revenue is placed by the date it was obtained, while the changes further down go by the
      // posting date.
      const int p = okres(podstawy::FunkcjeKsiegowe::dataUzyskaniaPrzychodu());
      // A row without a usable period is left out of the sums.
      if (p < 1 || p > wynik_->P()) continue;
      const int konto = static_cast<int>(platform::FieldN(kolumny::EP::KONTO).toLongLong());
      auto znane = najemPrywatny.find(konto);
      if (znane == najemPrywatny.end())
        znane = najemPrywatny.emplace(konto, podstawy::KontoKsiegowe::najemPrywatny(konto)).first;
      const bool prywatny = znane->second;
      for (int k = 1; k <= n; ++k) {
        const Decimal v = platform::FieldN(kolumnaWspolnika(pozycje_[static_cast<size_t>(k - 1)]));
        // An account is wholly private rental or wholly not, so one of the two amounts is zero:
        // 500 on a rental account is added as 0 and 500.
        wynik_->dodajPrzychod(p, k, prywatny ? Decimal() : v, prywatny ? v : Decimal());
      }
    }
    // The account lookups run between the rows, so the register is selected again before the
    // current area is closed.
    platform::Wybierz(ep);
    platform::ZamknijZbior();
  }
  // Read in the same way as the revenue register, under the same folder, sub-register and partner.
  if (const int ulga = UlgaNaZleDlugiRyczalt::otworz(od, doDnia, nNumerEwidencji, std::nullopt, folder,
                                                     rekordWspolnika, cicho);
      ulga > 0) {
    platform::Wybierz(ulga);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      const int p = okres(podstawy::FunkcjeKsiegowe::dataKsiegowania());
      if (p < 1 || p > wynik_->P()) continue;
      // These changes are added to the period as a whole, not to a rate.
      wynik_->dodajZmianyPrzychodu(
          p, podstawy::FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod(),
          podstawy::FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod());
    }
    platform::Wybierz(ulga);
    platform::ZamknijZbior();
  }
  return true;
}

// Without a choice the first partner is taken, or 0 when there is none. The clamp turns 5 into 3
// when three partners are listed.
const ObliczeniaRyczaltu& EwidencjaPrzychodowSumy::przygotuj(std::optional<int> wspolnik,
                                                             std::optional<bool> wszystkie,
                                                             std::optional<bool> cicho) {
  nPos = 1;
  nWspolnik = std::clamp(wspolnik.value_or(aWspolnik.empty() ? 0 : 1), 0, static_cast<int>(aWspolnik.size()));
  return obliczenia(nWspolnik, wszystkie, cicho);
}

// Copies the result into three tables of values: the bases and tax, the revenue, and the
// deductions. The first two have a row per period up to doOkresu and a closing total row.
Array EwidencjaPrzychodowSumy::tablice(int doOkresu) const {
  Array podstawy, przychody, odliczenia;
  // Before the first computation the caller still gets three tables, each of them empty.
  if (!wynik_) return {Value(podstawy), Value(przychody), Value(odliczenia)};
  const ObliczeniaRyczaltu& o = *wynik_;
  const int n = o.n();
  std::vector<int> wiersze;
  for (int i = 1; i <= std::min(doOkresu, o.P()); ++i) wiersze.push_back(i);
  // The total is always the row after the last period of the result. With 12 periods and doOkresu
  // 3 the rows are 1, 2, 3 and 13, so rows must be counted in the table, not by period number.
  wiersze.push_back(o.P() + 1);
  for (int i : wiersze) {
    Array podstawa, przychod;
    // The columns of rate k are 2k-1 for the base and 2k for the tax; the totals follow from 2n+1.
    // With three rates the tax to pay, 2n+3, is column 9.
    for (int c = 1; c <= 2 * n + 10; ++c) podstawa.emplace_back(o.podstawa(i, c));
    for (int c = 1; c <= n + 7; ++c) przychod.emplace_back(o.przychod(i, c));
    for (int k = 1; k <= n; ++k) {
      const auto& [inny, najem] = o.para(i, k);
      // The split into other and private-rental revenue follows the n+7 plain columns, so with
      // three rates the pair of rate 1 is column 11.
      przychod.emplace_back(Array{Value(inny), Value(najem)});
    }
    podstawy.emplace_back(std::move(podstawa));
    przychody.emplace_back(std::move(przychod));
  }
  for (const auto& od : o.odliczenia()) {
    // The code is not given a browser column; zwolnieniaZPrzychodu finds the amount by it.
    odliczenia.emplace_back(Array{Value(od.nazwa), Value(od.kwota), Value(od.kod)});
  }
  return {Value(podstawy), Value(przychody), Value(odliczenia)};
}

// Refreshes the arrays the window works on from the last result. Call it after each computation,
// or the browsers and getters keep the earlier amounts.
void EwidencjaPrzychodowSumy::pokazTylkoNiektoreMiesiace() {
  const int ostatni = maxUwzglednianyOkres() - 1;
  const Array t = tablice(ostatni);
  aPodstawaIRyczalt = t[0].asArray();
  aPrzychodyWOkresach = t[1].asArray();
  aOdliczenia = t[2].asArray();
  aNazwyOkresow.clear();
  // The names are cut at the same period as the rows and closed with "Razem", so name i belongs to
  // row i.
  for (int i = 1; i <= std::min(ostatni, okresy_.ilosc()); ++i) {
    aNazwyOkresow.push_back(okresy_.nazwy().at(static_cast<size_t>(i - 1)));
  }
  aNazwyOkresow.emplace_back("Razem");
}

void EwidencjaPrzychodowSumy::refreshTitle() {
  // Months 4 to 6 give 2: for May, (5 - 1) / 3 + 1 is 2.
  const int q = (nMiesiac - 1) / 3 + 1;
  std::string tytul = "Sumy dla ";
  // The quarterly setting is held per quarter, so one year can mix monthly and quarterly periods.
  if (platform::host().Ryczalt_KW[static_cast<size_t>(q - 1)]) {
    tytul += "kwartał " + platform::Lower(platform::Liczebnik(q));
  } else {
    tytul += platform::Lower(platform::MiesiacE(nMiesiac));
  }
  const bool wybrany = nWspolnik > 0 && nWspolnik <= static_cast<int>(aWspolnik.size());
  // With a single partner the name would tell nothing, so it is left out.
  if (wybrany && aWspolnik.size() > 1) tytul += " - " + aWspolnik[static_cast<size_t>(nWspolnik - 1)].nazwa;
  setTitle(tytul);
  // The box exists for years up to 2021 alone, and for all partners together it has no single
  // value to show.
  if (oZUSmiesiecznie && wybrany) {
    oZUSmiesiecznie->UstawDana(Value(aWspolnik[static_cast<size_t>(nWspolnik - 1)].epMies));
  }
}

// Lays out the option rows, the tabs and the buttons. Positions grow upwards: the buttons are at
// 10 and the tabs start at 45. y moves down from the top edge with each option row while gora adds
// up the room these rows take.
void EwidencjaPrzychodowSumy::utworzOkno() {
  const auto& host = platform::host();
  create();
  auto& obszar = drawingArea();
  int y = drawingAreaCurrentSize().height - 30;
  int gora = 5;
  if (host.RokKsiegowy <= 2021) {
    oZUSmiesiecznie =
        &obszar.add<platform::POLEZAZNACZENIA>(Point{10, y}, "ZUS rozliczany miesięcznie/kwartalnie");
    oZUSmiesiecznie->create();
    // The box just shows the partner's setting; it can't be changed in this window.
    oZUSmiesiecznie->disable();
    obszar
        .add<platform::PrzyciskInfo>(Point{300, y},
                                     "Ustawienie to można zmienić w danych właściciela/wspólnika.")
        .create();
    gora = 35;
    y -= 30;
  }
  if (aWspolnik.size() > 1) {
    obszar.add<platform::Napis>(Point{10, y}, "Wspólnik").create();
    // The height includes the opened list, so the field is placed 180 lower: y - 180 + 200 puts
    // its top at y + 20, level with the label's row.
    oPoleWspolnika = &obszar.add<platform::PoleZwijane>(Point{100, y - 180}, Size{230, 200});
    oPoleWspolnika->addItem("wszyscy", Value(0));
    for (size_t i = 0; i < aWspolnik.size(); ++i) {
      // The value is the partner's position, the same number nWspolnik holds; 0 above is all of
      // them.
      oPoleWspolnika->addItem(aWspolnik[i].nazwa, Value(static_cast<int>(i) + 1));
    }
    oPoleWspolnika->create();
    // Set before the handler is attached, so filling in the initial partner doesn't start another
    // computation.
    oPoleWspolnika->UstawDana(Value(nWspolnik));
    oPoleWspolnika->itemSelected = [this] { ustawWspolnika(); };
    gora += 30;
    y -= 30;
  }
  oAktualizacjaWszystkichDzialalnosci =
      &obszar.add<platform::POLEZAZNACZENIA>(Point{10, y}, "Aktualizacja wszystkich działalności");
  oAktualizacjaWszystkichDzialalnosci->setHint(
      "Zaznacz tę opcję, jeśli chcesz obliczyć podatek na podstawie wszystkich działalności wprowadzonych "
      "przy "
      "pomocy Tirnel i modułu Biuro. UWAGA! Nie dotyczy przypadku, gdy program jest zainstalowany w kilku "
      "katalogach!");
  oAktualizacjaWszystkichDzialalnosci->create();
  oAktualizacjaWszystkichDzialalnosci->selected = [this] { zmianaAktualizacjiWszystkichDzialalnosci(); };
  if (!wszystkieDzialalnosciWZasiegu()) {
    oAktualizacjaWszystkichDzialalnosci->disable();
  } else if (platform::biuro().FormAktualizujWszystkieDzialalnosci) {
    oAktualizacjaWszystkichDzialalnosci->UstawDana(
        Value(*platform::biuro().FormAktualizujWszystkieDzialalnosci));
  }
  gora += 30;
  // After the controls, because it also sets the insurance box when there is one.
  refreshTitle();
  const Size s = drawingAreaCurrentSize();
  // What is left between the buttons and the option rows. For 2021 with two partners gora is 35 +
  // 30 + 30 = 95; for 2024 with one it is 35.
  oGrupaZakladek =
      &obszar.add<platform::GRUPAZAKLADEK>(Point{5, 45}, Size{s.width - 10, s.height - 45 - gora});
  dodajPrzegladarki();
  // Three buttons of 100 and two gaps of 10 take 320, and the rest is split evenly on both sides.
  const int x = (s.width - (3 * 100 + 2 * 10)) / 2;
  const auto przycisk = [&](int i, const char* napis, int ikona, std::function<void()> akcja, int pomoc) {
    auto& b = obszar.add<platform::PrzyciskZIkona>(Point{x + i * 110, 10}, Size{100, 25}, napis, ikona);
    b.activate = std::move(akcja);
    b.create(pomoc);
    return &b;
  };
  przycisk(
      0, "OK", 9, [this] { destroy(); }, 286)
      ->skrotKlawiszowy(kEsc);
  przycisk(
      1, "Drukuj", 4, [this] { drukuj(); }, 287)
      ->skrotKlawiszowy(platform::KlawiszF(5));
  przycisk(
      2, "Przelew", 80, [this] { przelew(); }, 0)
      ->skrotKlawiszowy(platform::KlawiszF(6));
}

// Builds the browsers on the arrays filled before. Their numbers (1 tax, 2 revenue, 3 deductions)
// are fixed and used by the hiding, the printout and the transfer, although the revenue tab is the
// first one added.
void EwidencjaPrzychodowSumy::dodajPrzegladarki() {
  const int n = nLiczbaStawek;
  const bool tylkoNajem = platform::host().oFirma->ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego;
  const bool do2021 = platform::host().RokKsiegowy <= 2021;
  auto& podatek = oGrupaZakladek->dodaj("Przychody w poszczególnych miesiącach");
  auto& ryczalt = oGrupaZakladek->dodaj("Podstawa obliczenia ryczałtu i obliczony ryczałt");
  // A company kept just for private rental has no deductions tab, so the third browser pointer
  // stays null and its users have to test it.
  platform::Control* odliczenia =
      tylkoNajem ? nullptr : &oGrupaZakladek->dodaj("Odliczenia od przychodu i zwolnienia");
  const Size rozmiar{oGrupaZakladek->currentSize().width - 20, oGrupaZakladek->currentSize().height - 50};
  const auto przegladarka = [&](platform::Control& zakladka, int numer, const Array& wiersze) {
    auto& p = zakladka.add<platform::Przegladarka>(Point{10, 10}, rozmiar);
    p.aArray = wiersze;
    p.Wiersze = 2;
    aPrzegladarka[static_cast<size_t>(numer - 1)] = &p;
    return &p;
  };
  // Makes a block that reads element e, counted from 1, of whatever row is current when it is
  // called. The printout uses this by moving nPos and evaluating the columns.
  const auto element = [](platform::Przegladarka* p, int e) {
    return [p, e] {
      return p->wiersz().isArray() ? p->wiersz().asArray().at(static_cast<size_t>(e - 1)) : Value();
    };
  };
  const auto okres = [this](platform::Przegladarka* p) {
    // A position without a name, such as 0 in an empty browser, gives an empty cell.
    return [this, p] {
      return p->nPos >= 1 && p->nPos <= static_cast<int>(aNazwyOkresow.size())
                 ? Value(aNazwyOkresow[static_cast<size_t>(p->nPos - 1)])
                 : Value();
    };
  };
  // Rows of the opening computation: a rate's columns hide only when it had nothing at opening.
  const auto pustaWszedzie = [](const Array& wiersze, int e) {
    return std::all_of(wiersze.begin(), wiersze.end(),
                       [e](const Value& w) { return pusty(w.asArray().at(static_cast<size_t>(e - 1))); });
  };
  const auto kolumna = [&](platform::Przegladarka* p, int numer, int e, const std::string& naglowek,
                           bool chowa) {
    // Element numbers are those of tablice(), independent of the order in which the columns are
    // added.
    auto& k = p->addColumn(element(p, e), 12, naglowek, "N", Value(), Value(), Value("Z"));
    // Just the columns noted here are ever hidden or shown again later; the others are left alone.
    if (chowa) aAutomatycznieUkryjKolumny.emplace_back(numer, e, &k);
    return &k;
  };
  // The total row stands out, and on the tax browser the tax to pay of every period.
  const auto wyrozniaj = [](platform::Przegladarka* p, const platform::Kolumna* kolumnaPodatku) {
    // The tax column is recognised by address, so passing null colours the total row alone.
    p->colorBlock = [p, kolumnaPodatku](const platform::Kolumna& k) {
      const bool razem = p->nPos == static_cast<int>(p->aArray.size());
      return razem || &k == kolumnaPodatku ? kolorWyroznienia() : Value();
    };
  };

  // The columns stand in reading order and not in table order: total revenue, element 2n+6, comes
  // right after the period.
  auto* t = przegladarka(ryczalt, 1, aPodstawaIRyczalt);
  t->addColumn(okres(t), 12, "Okres", "C");
  kolumna(t, 1, 2 * n + 6, "Razem\rprzychód", false);
  if (!tylkoNajem) {
    kolumna(t, 1, 2 * n + 7, "Przychód\rzwolniony", false);
    kolumna(t, 1, 2 * n + 4, "Odliczenia\rod przychodu", false);
    kolumna(t, 1, 2 * n + 8, "Zwiększenia\rprzychodu", true);
    kolumna(t, 1, 2 * n + 9, "Zmniejszenia\rprzychodu", true);
  }
  kolumna(t, 1, 2 * n + 1, "Razem\rpodstawa", false);
  for (int k = 1; k <= n; ++k) {
    // A rate becomes hideable only if both its base and its tax were empty on opening, so a rate
    // in use keeps its pair of columns.
    const bool chowa = pustaWszedzie(aPodstawaIRyczalt, 2 * k - 1) && pustaWszedzie(aPodstawaIRyczalt, 2 * k);
    const std::string naglowekStawki = stawkaNaglowka(stawka(k));
    kolumna(t, 1, 2 * k - 1, "Podstawa\r" + naglowekStawki, chowa);
    kolumna(t, 1, 2 * k, "Ryczałt\r" + naglowekStawki, chowa);
  }
  if (do2021) {
    kolumna(t, 1, 2 * n + 2, "Razem\rryczałt", false);
    kolumna(t, 1, 2 * n + 5, "Odliczenia\rod ryczałtu", false);
  }
  // This element, 2n+3, is also what kwota, razemRyczalt and przelew read; a change of the layout
  // has to reach them too.
  wyrozniaj(t, kolumna(t, 1, 2 * n + 3, "Ryczałt\rdo zapłaty", false));
  // Keeps the period names in view while the rate columns are scrolled.
  t->setLeftFrozen(1);
  t->create();

  auto* r = przegladarka(podatek, 2, aPrzychodyWOkresach);
  r->addColumn(okres(r), 12, "Okres");
  for (int k = 1; k <= n; ++k) {
    // Element k is the whole revenue of rate k; the pairs further along the row are for the
    // getters and get no column.
    kolumna(r, 2, k, "Przychód\r" + stawkaNaglowka(stawka(k)), pustaWszedzie(aPrzychodyWOkresach, k));
  }
  kolumna(r, 2, n + 1, "Razem\rprzychód", false);
  if (!tylkoNajem) {
    kolumna(r, 2, n + 2, "Ub. społeczne\rdo odliczenia", false);
    kolumna(r, 2, n + 3, "Ub. zdrowotne\rdo odliczenia", false);
    kolumna(r, 2, n + 4, "Zwiększenia\rprzychodu", true);
    kolumna(r, 2, n + 5, "Zmniejszenia\rprzychodu", true);
  }
  // No column is singled out here, so just the total row is coloured.
  wyrozniaj(r, nullptr);
  r->setLeftFrozen(1);
  r->create();

  if (odliczenia) {
    auto* d = przegladarka(*odliczenia, 3, aOdliczenia);
    // The deduction headings have one line, unlike the two-line ones of the other browsers.
    d->Wiersze = 1;
    d->addColumn(element(d, 1), 40, "Odliczenia od przychodu");
    d->addColumn(element(d, 2), 12, "Wartość", "N", Value(), Value(), Value("Z"));
    d->create();
  }
  for (auto* p : aPrzegladarka) {
    if (p) p->refreshAll();
  }
}

// Recomputes for another partner or option and refills the open browsers. Arguments left out are
// taken from the controls, which is how the partner field's own handler calls it.
void EwidencjaPrzychodowSumy::ustawWspolnika(std::optional<int> wspolnik, std::optional<bool> wszystkie) {
  if (!wspolnik && oPoleWspolnika) {
    const Value v = oPoleWspolnika->PobierzDana();
    if (v.isNumber()) wspolnik = static_cast<int>(v.toInt());
  }
  if (!wszystkie && oAktualizacjaWszystkichDzialalnosci)
    wszystkie = oAktualizacjaWszystkichDzialalnosci->checked();
  // When neither an argument nor the field gives a partner, the current one stays.
  nWspolnik = std::clamp(wspolnik.value_or(nWspolnik), 0, static_cast<int>(aWspolnik.size()));
  obliczenia(nWspolnik, wszystkie, lSilent);
  pokazTylkoNiektoreMiesiace();
  const std::array<const Array*, 3> wiersze{&aPodstawaIRyczalt, &aPrzychodyWOkresach, &aOdliczenia};
  for (size_t i = 0; i < 3; ++i) {
    auto* p = aPrzegladarka[i];
    if (!p) continue;
    p->aArray = *wiersze[i];
    // The new table may be shorter, as with the deductions: position 5 in a table of 3 rows
    // becomes 3.
    p->nPos = std::min(p->nPos, static_cast<int>(p->aArray.size()));
    p->refreshAll();
  }
  // After the refill, because the hiding looks at the rows the browsers now hold.
  automatycznieUkryjKolumny();
  refreshTitle();
}

void EwidencjaPrzychodowSumy::zmianaAktualizacjiWszystkichDzialalnosci() {
  const bool wszystkie = oAktualizacjaWszystkichDzialalnosci->checked();
  // Updated just where a choice is already held; otherwise the click affects this window alone.
  if (auto& zapamietana = platform::biuro().FormAktualizujWszystkieDzialalnosci) zapamietana = wszystkie;
  // The choice is passed on explicitly, so it takes precedence over the remembered one.
  ustawWspolnika(std::nullopt, wszystkie);
}

bool EwidencjaPrzychodowSumy::wszystkieDzialalnosciWZasiegu() {
  // Out of reach in the network edition, on a local copy of the office's data and on the server.
  const auto& host = platform::host();
  // One of the three is enough to put the other businesses out of reach.
  return !host.wersjaSieciowa && !host.BiuroNaLokalnejKopiiDanych && !platform::IsSql();
}

// Works both ways: a rate hidden for one partner comes back when the next one has an amount in it.
void EwidencjaPrzychodowSumy::automatycznieUkryjKolumny() {
  for (const auto& [numer, e, kolumna] : aAutomatycznieUkryjKolumny) {
    const auto* p = aPrzegladarka[static_cast<size_t>(numer - 1)];
    if (!p) continue;
    // The total row takes part too, and a browser without rows hides its noted columns, since no
    // cell speaks against it.
    const bool ukryj = std::all_of(p->aArray.begin(), p->aArray.end(), [e = e](const Value& w) {
      return pusty(w.asArray().at(static_cast<size_t>(e - 1)));
    });
    if (ukryj) {
      kolumna->hide();
    } else {
      kolumna->unhide();
    }
  }
}

// A row outside the table or a value that isn't a number counts as zero, so callers may pass a
// position of 0 when nothing is selected.
Decimal EwidencjaPrzychodowSumy::liczba(const Array& wiersze, int wiersz, int element) {
  if (wiersz < 1 || wiersz > static_cast<int>(wiersze.size())) return {};
  const Value& v = wiersze[static_cast<size_t>(wiersz - 1)].asArray().at(static_cast<size_t>(element - 1));
  return v.isNumber() ? v.toNumber() : Decimal();
}

// Goes from the k-th rate in use to its slot: with slots 1, 2 and 4 in use, k = 3 gives the rate
// of slot 4.
const Decimal& EwidencjaPrzychodowSumy::stawka(int k) const {
  return aStawka.at(static_cast<size_t>(pozycje_.at(static_cast<size_t>(k - 1)) - 1));
}

// The tax to pay in the period of the chosen month, wherever the user stands in the browser.
Decimal EwidencjaPrzychodowSumy::kwota() const {
  return liczba(aPodstawaIRyczalt, okresKsiegowy(nMiesiac), 2 * nLiczbaStawek + 3);
}

Decimal EwidencjaPrzychodowSumy::razemPrzychod(const Decimal& szukana, std::optional<int> wiersz,
                                               std::optional<bool> najemPrywatny) const {
  // Without a row the last one is taken, which is the total.
  const int w = wiersz.value_or(static_cast<int>(aPrzychodyWOkresach.size()));
  if (w < 1 || w > static_cast<int>(aPrzychodyWOkresach.size())) return {};
  for (int k = 1; k <= nLiczbaStawek; ++k) {
    // Compared at two decimals, so a difference further on doesn't keep a rate from being found.
    if (platform::Zaokraglij(szukana, 2) != platform::Zaokraglij(stawka(k), 2)) continue;
    // With four rates the pair of the second one has index 4 + 7 + 2 - 1 = 12.
    const Array& para = aPrzychodyWOkresach[static_cast<size_t>(w - 1)]
                            .asArray()
                            .at(static_cast<size_t>(nLiczbaStawek + 7 + k - 1))
                            .asArray();
    // The first of the pair is other revenue, the second private rental. A rate not in use falls
    // through to zero below.
    return para.at(najemPrywatny.value_or(false) ? 1 : 0).toNumber();
  }
  return {};
}

// Reads the result itself rather than the window's arrays, and goes over all its periods, so the
// rows cut from view are counted as well. Every slot with the given rate is added.
Decimal EwidencjaPrzychodowSumy::razemPrzychodDoRozliczeniaRocznego(const Decimal& szukana,
                                                                    std::optional<bool> najemPrywatny) const {
  Decimal suma;
  if (!wynik_) return suma;
  for (int k = 1; k <= nLiczbaStawek; ++k) {
    if (platform::Zaokraglij(szukana, 2) != platform::Zaokraglij(stawka(k), 2)) continue;
    for (int i = 1; i <= wynik_->P(); ++i) {
      const auto& [inny, najem] = wynik_->przychodRoczny(i, k);
      suma += najemPrywatny.value_or(false) ? najem : inny;
    }
  }
  return suma;
}

// Without a row this is the tax to pay of the total row.
Decimal EwidencjaPrzychodowSumy::razemRyczalt(std::optional<int> wiersz) const {
  return liczba(aPodstawaIRyczalt, wiersz.value_or(static_cast<int>(aPodstawaIRyczalt.size())),
                2 * nLiczbaStawek + 3);
}

Decimal EwidencjaPrzychodowSumy::razemUbezpieczenieSpoleczneDoOdliczenia(std::optional<int> wiersz) const {
  // Element n+2 is the social insurance column of the revenue table and n+3 the health insurance
  // one; both getters take the total row by default.
  return liczba(aPrzychodyWOkresach, wiersz.value_or(static_cast<int>(aPrzychodyWOkresach.size())),
                nLiczbaStawek + 2);
}

Decimal EwidencjaPrzychodowSumy::razemUbezpieczenieZdrowotneDoOdliczeniaOdPrzychodu(
    std::optional<int> wiersz) const {
  return liczba(aPrzychodyWOkresach, wiersz.value_or(static_cast<int>(aPrzychodyWOkresach.size())),
                nLiczbaStawek + 3);
}

Decimal EwidencjaPrzychodowSumy::zwolnieniaZPrzychodu(int kod) const {
  // Without the deductions tab there is nothing to report, whatever the array holds.
  if (!aPrzegladarka[2]) return {};
  for (const Value& w : aOdliczenia) {
    const Array& a = w.asArray();
    // The first deduction with the code decides; an unknown code gives zero.
    if (a.at(2).toInt() == kod) return a.at(1).toNumber();
  }
  return {};
}

// Prepares a transfer for the row selected in the tax browser, which need not be the month the
// window was opened for. It opens the editor with the fields filled in.
void EwidencjaPrzychodowSumy::przelew() {
  auto* p = aPrzegladarka[0];
  const int wiersz = p ? p->nPos : 0;
  const Decimal podatek = liczba(aPodstawaIRyczalt, wiersz, 2 * nLiczbaStawek + 3);
  // A negative amount is refused together with zero, before an editor is created.
  if (podatek <= 0) {
    platform::Niepowodzenie("Nie można wprowadzić przelewu gdyż kwota podatku jest równa zero.");
    return;
  }
  std::string zleceniodawca, urzad, nip, rachunek, pesel;
  // For all partners together there is no single payer, so these fields go to the editor empty.
  if (nWspolnik > 0 && nWspolnik <= static_cast<int>(aWspolnik.size())) {
    platform::KontekstZbioru t;
    if (t.otworz("WSPOLNIK")) {
      platform::GoTo(aWspolnik[static_cast<size_t>(nWspolnik - 1)].rekord);
      const auto pole = [](const platform::Column& c) { return platform::AllTrim(platform::FieldC(c)); };
      std::string dom;
      if (!pole(w::NRDOMU).empty() || !pole(w::NRLOKALU).empty()) {
        // House 12 with flat 3 gives " 12/3"; the leading blank separates it from the street.
        dom = " " + pole(w::NRDOMU);
        if (!pole(w::NRLOKALU).empty()) dom += "/" + pole(w::NRLOKALU);
      }
      const bool ulica = !pole(w::ULICA).empty();
      // Three parts divided by "|": name, street line, postal line. Where there is no street, the
      // locality takes its place before the house number and the post office closes the postal
      // line.
      zleceniodawca = pole(w::NAZWISKO) + " " + pole(w::IMIE) + "|" +
                      (ulica ? pole(w::ULICA) : pole(w::MIEJSCOWOS)) + dom + "|" + pole(w::KOD) + " " +
                      (ulica ? pole(w::MIEJSCOWOS) : pole(w::POCZTA));
      urzad = pole(w::URZADSKARB);
      nip = pole(w::NIP);
      rachunek = pole(w::KONTO);
      pesel = pole(w::PESEL);
    }
  }
  // The period is taken by name from the same row as the tax, so the two agree.
  const std::string okres = wiersz >= 1 && wiersz <= static_cast<int>(aNazwyOkresow.size())
                                ? aNazwyOkresow[static_cast<size_t>(wiersz - 1)]
                                : "";
  namespace e = platform::ports::EDYCJAPRZELEWUPODATKI;
  try {
    auto edytor =
        e::nowy("Przelew do urzędu skarbowego (PPE)", Value(), Value(), Value(), Value(), "PRZELEWP");
    e::ustawNazweOrganuPodatkowego(*edytor, urzad);
    e::ustawKwote(*edytor, podatek);
    e::ustawNazweZleceniodawcy(*edytor, zleceniodawca);
    e::ustawNIP(*edytor, nip);
    e::ustawSymbol(*edytor, "PPE");
    e::ustawNumerRachunkuZleceniodawcy(*edytor, rachunek);
    // The PESEL identifies the payer just when there is no NIP.
    if (nip.empty()) e::UstawPesel(*edytor, pesel);
    const int rok = platform::host().RokKsiegowy;
    static const std::array<const char*, 4> kKwartaly{"Kwartał I", "Kwartał II", "Kwartał III", "Kwartał IV"};
    for (int q = 1; q <= 4; ++q) {
      // Quarters and months are recognised by their names, so these texts must match the ones used
      // for the periods. The "Razem" row matches neither loop and sets no period.
      if (okres == kKwartaly[static_cast<size_t>(q - 1)]) e::ustawOkres(*edytor, rok, "K", q);
    }
    for (int m = 1; m <= 12; ++m) {
      if (okres == platform::MiesiacE(m)) e::ustawOkres(*edytor, rok, "M", m);
    }
  } catch (const std::exception& blad) {
    // A failure while the editor is being filled becomes a message instead of leaving the button's
    // handler as an exception.
    platform::Niepowodzenie(std::string("Nie można przygotować przelewu: ") + blad.what());
  }
}

std::string EwidencjaPrzychodowSumy::okresWydruku() const {
  const int q = (nMiesiac - 1) / 3 + 1;
  const std::string rok = std::to_string(platform::host().RokKsiegowy);
  // Follows the same quarterly setting as the window's title: the quarter where that quarter is
  // settled as one, otherwise the month.
  if (platform::host().Ryczalt_KW[static_cast<size_t>(q - 1)]) return platform::Kwartaly(q) + " " + rok;
  return platform::Lower(platform::MiesiacE(nMiesiac)) + " " + rok;
}

// Prints what the browsers show, by evaluating their own columns row by row. Hidden columns are
// therefore left out and the cells come from the same blocks as on screen.
void EwidencjaPrzychodowSumy::drukuj() {
  platform::Raport raport;
  raport.tytul = "Ewidencja przychodów - sumy i ryczałt";
  raport.okres = okresWydruku();
  std::string filtr;
  if (nWspolnik > 0 && nWspolnik <= static_cast<int>(aWspolnik.size()) && aWspolnik.size() > 1) {
    filtr = "Wspólnik: " + aWspolnik[static_cast<size_t>(nWspolnik - 1)].nazwa;
  }
  if (podstawy::Ewidencje::CzyPowinienPokazacNumer(nNumerEwidencji)) {
    // The separator is added just when a partner has been named before it.
    filtr += std::string(filtr.empty() ? "" : "; ") +
             "Ewidencja: " + podstawy::Ewidencje::PelenNumer(nNumerEwidencji);
  }
  raport.filtr = filtr;
  raport.orientacja = platform::Orientacja::Pozioma;
  // The widest table decides the columns; the narrower ones leave the rest empty.
  size_t szerokosc = 2;
  for (const auto* p : aPrzegladarka) {
    // Hidden columns are counted as well, so this is an upper limit and no row can be wider than
    // the report.
    if (p) szerokosc = std::max(szerokosc, p->columns().size());
  }
  raport.kolumny.emplace_back("", 14);
  for (size_t i = 1; i < szerokosc; ++i) raport.kolumny.emplace_back("", 10, platform::FormatKomorki::Kwota);
  platform::WydrukRaportu wydruk(raport);
  const std::array<const char*, 3> grupy{"Podstawa obliczenia ryczałtu i obliczony ryczałt",
                                         "Przychody w poszczególnych miesiącach",
                                         "Odliczenia od przychodu i zwolnienia"};
  for (size_t b = 0; b < 3; ++b) {
    auto* p = aPrzegladarka[b];
    if (!p) continue;
    wydruk.grupa(grupy[b]);
    std::vector<Value> naglowek;
    for (const auto& k : p->columns()) {
      if (!k->hidden()) naglowek.emplace_back(platform::Replace(k->heading(), "\r", " "));
    }
    // Pads the line with empty values to the report's width; the headings are printed as an
    // ordinary row because each table has its own.
    naglowek.resize(szerokosc);
    wydruk.wiersz(naglowek);
    // The column blocks read the browser's position, so it is moved through the rows and put back
    // afterwards to leave the user's selection alone.
    const int zapamietany = p->nPos;
    for (int i = 1; i <= static_cast<int>(p->aArray.size()); ++i) {
      p->nPos = i;
      std::vector<Value> komorki;
      for (const auto& k : p->columns()) {
        if (!k->hidden()) komorki.push_back(k->evaluate());
      }
      komorki.resize(szerokosc);
      wydruk.wiersz(komorki);
    }
    p->nPos = zapamietany;
  }
  wydruk.zakoncz();
}

namespace {

// Makes the window and its sums callable by name. Creation goes through otworz, so without rates
// the caller receives null.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(EwidencjaPrzychodowSumy::kNazwa)
        .creates([](std::optional<int> miesiac, std::optional<int> ewidencja, std::optional<bool> pokaz,
                    std::optional<long long> wspolnik) -> std::shared_ptr<platform::Object> {
          return EwidencjaPrzychodowSumy::otworz(miesiac, ewidencja, pokaz, wspolnik);
        })
        .method("obliczenia",
                [](EwidencjaPrzychodowSumy& okno, std::optional<int> wspolnik) {
                  // The computation runs first, as the argument, and tablice then reads the new
                  // result. All periods are returned here, not just those the window shows.
                  return okno.tablice(okno.obliczenia(wspolnik).P());
                })
        .method("przygotuj",
                [](EwidencjaPrzychodowSumy& okno, std::optional<int> wspolnik) {
                  return okno.tablice(okno.przygotuj(wspolnik).P());
                })
        .method("ustawWspolnika", [](EwidencjaPrzychodowSumy& okno,
                                     std::optional<int> wspolnik) { okno.ustawWspolnika(wspolnik); })
        .method("przelew", &EwidencjaPrzychodowSumy::przelew)
        .method("drukuj", &EwidencjaPrzychodowSumy::drukuj)
        .method("okresKsiegowy", &EwidencjaPrzychodowSumy::okresKsiegowy)
        .method("kwota", &EwidencjaPrzychodowSumy::kwota)
        .method("razemPrzychod", &EwidencjaPrzychodowSumy::razemPrzychod)
        .method("razemPrzychodDoRozliczeniaRocznego",
                &EwidencjaPrzychodowSumy::razemPrzychodDoRozliczeniaRocznego)
        .method("razemRyczalt", &EwidencjaPrzychodowSumy::razemRyczalt)
        .method("razemUbezpieczenieSpoleczneDoOdliczenia",
                &EwidencjaPrzychodowSumy::razemUbezpieczenieSpoleczneDoOdliczenia)
        .method("razemUbezpieczenieZdrowotneDoOdliczeniaOdPrzychodu",
                &EwidencjaPrzychodowSumy::razemUbezpieczenieZdrowotneDoOdliczeniaOdPrzychodu)
        .method("zwolnieniaZPrzychodu", &EwidencjaPrzychodowSumy::zwolnieniaZPrzychodu)};

}  // namespace

}  // namespace ksiegi
