// The schedules of receivables and payables: the open documents of one contractor or of all, over a
// window of accounting years, optionally as of a day, gathered in memory with the open stock documents;
// and the row colours of a settlement browser.
//
// An entry has 26 elements: 1 year, 2 number, 3 short name, 4 full name, 5 address, 6 postcode, 7 town,
// 8 NIP country code, 9 NIP, 10 date, 11 settlement value, 12 its VAT, 13 payment form, 14 due date,
// 15 paid (as of the day), 16 remarks, 17 notes, 18 transaction type, 19 settlement kind, 20 currency,
// 21 value, 22 paid and 23 to pay in the currency, then how many rows of WPISY (24), of DZIENNIK (25)
// and stock documents (26) it sums.
#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace podstawy {

namespace w = wiersz;
namespace dok = kolumny::DZIENNIK;
namespace mag = kolumny::OBROTYD;
using platform::Array;
using platform::Date;
using platform::Decimal;
using platform::Value;

namespace {

enum class Rodzaj { Naleznosci, Zobowiazania };

// Elements summed when an equal entry is added (1-based), and those that make two entries equal.
constexpr int kSumowane[] = {11, 12, 15, 21, 22, 23, 24, 25, 26};
constexpr int kRowne[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14};

const Date kPoczatek2018 = Date::fromYmd(2018, 1, 1);

// A schedule being built: an entry equal to one already there (elements 1 to 10, 13 and 14) is summed
// into it, found through an index so that a schedule of many documents builds in linear time.
class Budowa {
 public:
  void dodaj(Array wpis) {
    const auto [it, nowy] = indeks_.try_emplace(klucz(wpis), wpisy_.size());
    if (nowy) {
      wpisy_.emplace_back(std::move(wpis));
      return;
    }
    Array& e = wpisy_[it->second].asArray();
    for (int i : kSumowane) e[i - 1] = e[i - 1].toNumber() + wpis[i - 1].toNumber();
  }
  // Drops the settled entries: the value equals the paid amount at home and in the currency (a foreign
  // document without its rate is worth 0 at home, paid or not).
  void usunZerowe() {
    std::erase_if(wpisy_, [](const Value& wpis) {
      const Array& e = wpis.asArray();
      if (e[10] != e[14] || e[20] != e[21]) return false;
      if (platform::Diagnostyka::wlaczona) {
        platform::Diagnostyka::trace("Usuwam zerowy dokument " + platform::AllTrim(e[1].toText()) + " " +
                                     platform::AllTrim(e[3].toText()));
      }
      return true;
    });
    indeks_.clear();
    for (size_t i = 0; i < wpisy_.size(); ++i) indeks_.emplace(klucz(wpisy_[i].asArray()), i);
  }
  Array wynik() { return std::move(wpisy_); }

 private:
  static std::string klucz(const Array& wpis) {
    std::string k;
    for (int i : kRowne) {
      k += wpis[i - 1].typeLetter();
      k += wpis[i - 1].toText();
      k += '\x1f';
    }
    return k;
  }

  Array wpisy_;
  std::unordered_map<std::string, size_t> indeks_;
};

int latWstecz() {
  return static_cast<int>(ustawieniaFirmy().pobierz(platform::ustawienia::TNLLPP).toNumber().toLongLong()) +
         5;
}

struct Lata {
  int od;
  int doRoku;
};

// The last year is that of the day (today when none); the first lies TNLLPP + 5 years before it. The
// receivables reach one year further in December, when next year's documents are being issued.
Lata oknoLat(const Date& naDzien, Rodzaj rodzaj) {
  const Date d = naDzien.isEmpty() ? Date::today() : naDzien;
  Lata lata{d.year() - latWstecz(), d.year()};
  if (rodzaj == Rodzaj::Naleznosci && d.month() == 12) ++lata.doRoku;
  return lata;
}

std::string pole(const platform::Column& kolumna) { return platform::FieldC(kolumna); }

// The columns an entry takes from its row: an accounting document's or a stock document's.
struct Zrodlo {
  const platform::Column& numer;
  const platform::Column& data;
  const platform::Column& forma;
  const platform::Column& termin;
  const platform::Column& notatki;
};
const Zrodlo kDokument{dok::NUMER_DOK, dok::DATA, dok::FORMA_P, dok::TERMIN_P, dok::NOTATKI};
const Zrodlo kMagazynowy{mag::FAKTURA, mag::DATA_FAKT, mag::ZAPLATA, mag::TERMIN, mag::OPIS};

Array wpis(const Zrodlo& z, int rok, const Decimal& zaplacono, const Decimal& zaplaconoWWalucie,
           const std::string& uwagi, int rozliczenie, std::array<int, 3> wiersze) {
  const Decimal wartoscWWalucie = FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
  Array e{rok, pole(z.numer)};
  for (const platform::Column* k :
       {&dok::NAZWA_SKR, &dok::NAZWA_PEL, &dok::ADRES, &dok::KOD, &dok::MIASTO, &dok::NIP_KOD, &dok::NIP}) {
    e.emplace_back(pole(*k));
  }
  for (Value v : {Value(w::data(z.data)), Value(FunkcjeRozliczenia::wartoscRozrachunku()),
                  Value(FunkcjeRozliczenia::vatRozrachunku()), Value(pole(z.forma)), Value(w::data(z.termin)),
                  Value(zaplacono), Value(uwagi), Value(pole(z.notatki)), Value(w::liczba(dok::TYP_FAKT)),
                  Value(rozliczenie), Value(pole(dok::WALUTA)), Value(wartoscWWalucie),
                  Value(zaplaconoWWalucie), Value(wartoscWWalucie - zaplaconoWWalucie)}) {
    e.push_back(std::move(v));
  }
  for (int n : wiersze) e.emplace_back(n);
  return e;
}

// Paid as of the day at home and in the currency, as the check that drops settled entries compares
// both; the row's own remarks on both backends (no query per row).
Array wpisDokumentu(int rok, const Date& naDzien, bool zWpisow) {
  const Decimal wWalucie = naDzien.isEmpty() ? FunkcjeRozliczenia::zaplaconoWWalucie()
                                             : FunkcjeRozliczenia::zaplaconoWWalucieDoDnia(naDzien, rok);
  return wpis(kDokument, rok, FunkcjeRozliczenia::zaplacono(false, naDzien, rok), wWalucie, pole(dok::UWAGI),
              w::liczba(dok::ROZL_TYP), {zWpisow ? 1 : 0, zWpisow ? 0 : 1, 0});
}

Array wpisMagazynowy(Rodzaj rodzaj) {
  return wpis(kMagazynowy, w::data(mag::DATA_FAKT).year(), FunkcjeRozliczenia::zaplacono(),
              FunkcjeRozliczenia::zaplaconoWWalucie(), std::string(), rodzaj == Rodzaj::Naleznosci ? 1 : 2,
              {0, 0, 1});
}

bool ten(const std::string& nazwaSkr) {
  return nazwaSkr.empty() || platform::RTrim(pole(dok::NAZWA_SKR)) == platform::RTrim(nazwaSkr);
}

bool tnkput(std::string_view rodzajTerminarza) {
  return rodzajTerminarza == "Faktura" && ustawieniaFirmy().pobierz(platform::ustawienia::TNKPUT).toLogical();
}

// Accounting documents of both tables over the years; on both backends the query's condition lets the
// engine drop settled documents, but never by today's paid amount when the schedule is as of a day.
void dokumenty(Budowa& terminarz, Rodzaj rodzaj, const std::string& nazwaSkr, const Date& naDzien,
               std::string_view rodzajTerminarza) {
  const Lata lata = oknoLat(naDzien, rodzaj);
  for (const char* tabela : {"DZIENNIK", "WPISY"}) {
    std::string warunek = "ROZL_TYP!=0";
    if (naDzien.isEmpty()) warunek += " AND (WARTOSC_R != WARTOSC_Z OR WARTOSC_Z = 0)";
    platform::Params parametry;
    if (!nazwaSkr.empty()) {
      warunek.insert(0, "NAZWA_SKR={1} AND ").append(" AND ROK>={2} AND ROK<={3}");
      parametry = {nazwaSkr, lata.od, lata.doRoku};
    } else {
      warunek += " AND ROK>={1} AND ROK<={2}";
      parametry = {lata.od, lata.doRoku};
    }
    platform::EnumeratorRekordow e(tabela);
    e.OdRoku = lata.od;
    e.DoRoku = lata.doRoku;
    e.sql = platform::XqlParse(
        "SELECT * FROM [" + std::string(tabela) + "] WHERE " + warunek + " ORDER BY [ID]", parametry);
    if (!e.Otworz()) continue;
    while (e.Nastepny()) {
      if (!ten(nazwaSkr)) continue;
      if (!naDzien.isEmpty() && w::data(dok::DATA) > naDzien) continue;
      const bool bierz =
          rodzaj == Rodzaj::Naleznosci
              ? FunkcjeRozliczenia::uwzglednijWTerminarzuNaleznosci(naDzien, e.Rok, rodzajTerminarza)
              : FunkcjeRozliczenia::uwzglednijWTerminarzuZobowiazan(naDzien, e.Rok);
      if (bierz) terminarz.dodaj(wpisDokumentu(e.Rok, naDzien, tabela[0] == 'W'));
    }
    e.Zamknij();
  }
}

// The open stock documents with an invoice number, not posted; the receivables of every kind on both
// backends, the cash-register sales ("RA ", "KRA") of all contractors included.
void magazynowe(Budowa& terminarz, Rodzaj rodzaj, const std::string& nazwaSkr,
                std::string_view rodzajTerminarza) {
  const Lata lata = oknoLat({}, rodzaj);
  const std::vector<std::string> symbole =
      rodzaj == Rodzaj::Naleznosci
          ? std::vector<std::string>{"WZ ", "WZ+", "KWZ", "FA ", "FA+", "KFA", "PA ", "KPA", "RA ", "KRA"}
          : std::vector<std::string>{"PZ ", "KPZ", "RR ", "KRR"};
  std::string zapytanie =
      "FROM OBROTYD WHERE ROK>={1} AND ROK<={2} AND STAN=0 AND FAKTURA!='' AND "
      "WARTOSC_Z!=WARTOSC_F";
  platform::Params parametry{lata.od, lata.doRoku};
  if (!nazwaSkr.empty()) {
    zapytanie += " AND NAZWA_SKR={3}";
    parametry.push_back(nazwaSkr);
  }
  platform::KontekstZbioru q;
  if (!q.zapytanie(zapytanie + " ORDER BY ID", parametry)) return;
  const bool pominNiewymagalne = tnkput(rodzajTerminarza);
  const Date dzis = Date::today();
  while (q.nastepny()) {
    if (!ten(nazwaSkr)) continue;
    if (std::find(symbole.begin(), symbole.end(), pole(mag::SYMBOL)) == symbole.end()) continue;
    if (w::liczba(mag::STAN) != 0 || platform::AllTrim(pole(mag::FAKTURA)).empty()) continue;
    if (!FunkcjeRozliczenia::nieRozliczony()) continue;
    if (pominNiewymagalne && w::data(mag::TERMIN) > dzis) continue;
    terminarz.dodaj(wpisMagazynowy(rodzaj));
  }
}

Array terminarz(Rodzaj rodzaj, std::string_view nazwaSkr, const Date& naDzien,
                std::string_view rodzajTerminarza) {
  platform::KontekstZbioru obszar;
  Budowa t;
  const std::string skr(nazwaSkr);
  dokumenty(t, rodzaj, skr, naDzien, rodzajTerminarza);
  t.usunZerowe();
  // As of a day, stock documents are left out: their payments are not dated.
  if (naDzien.isEmpty()) {
    magazynowe(t, rodzaj, skr, rodzajTerminarza);
    t.usunZerowe();
  }
  return t.wynik();
}

// Whether the current row is taken: open documents of the schedule's own kind; with T_ROZL_TYP empty
// also those of the other kind that are overpaid (from 2018 on), which turn into the opposite debt.
bool uwzglednij(Rodzaj rodzaj, const Date& naDzien, std::optional<int> rok) {
  const int wlasny = rodzaj == Rodzaj::Naleznosci ? 1 : 2;
  const int typ = w::liczba(dok::ROZL_TYP);
  if (ustawieniaFirmy().pobierz(platform::ustawienia::T_ROZL_TYP).isEmpty()) {
    if (typ == wlasny) return FunkcjeRozliczenia::niedoplata(naDzien, rok);
    return typ == 3 - wlasny && w::data(dok::DATA) > kPoczatek2018 &&
           FunkcjeRozliczenia::nadplata(naDzien, rok);
  }
  return typ == wlasny && FunkcjeRozliczenia::nieRozliczony(naDzien, rok);
}

}  // namespace

Array FunkcjeRozliczenia::przygotujTerminarzNaleznosciWPamieci(std::string_view nazwaSkr, const Date& naDzien,
                                                               std::string_view rodzaj) {
  return terminarz(Rodzaj::Naleznosci, nazwaSkr, naDzien, rodzaj);
}

Array FunkcjeRozliczenia::przygotujTerminarzZobowiazanWPamieci(std::string_view nazwaSkr,
                                                               const Date& naDzien) {
  return terminarz(Rodzaj::Zobowiazania, nazwaSkr, naDzien, {});
}

bool FunkcjeRozliczenia::uwzglednijWTerminarzuNaleznosci(const Date& naDzien, std::optional<int> rok,
                                                         std::string_view rodzaj) {
  const Date d = naDzien.isEmpty() ? Date::today() : naDzien;
  if (tnkput(rodzaj) && w::liczba(dok::ROZL_TYP) == 1 && w::data(dok::TERMIN_P) > d) return false;
  return uwzglednij(Rodzaj::Naleznosci, naDzien, rok);
}

bool FunkcjeRozliczenia::uwzglednijWTerminarzuZobowiazan(const Date& naDzien, std::optional<int> rok) {
  return uwzglednij(Rodzaj::Zobowiazania, naDzien, rok);
}

std::vector<int> FunkcjeRozliczenia::wybierzLataDoPrzygotowania(std::optional<int> rok) {
  const int od = rok.value_or(rokKsiegowy()) - latWstecz();
  std::vector<int> lata = DaneRoczne::dostepneLata();
  std::erase_if(lata, [od](int r) { return r < od; });
  return lata;
}

Value FunkcjeRozliczenia::colorBlock() {
  const bool poTerminie = w::data(dok::TERMIN_P) < Date::today();
  if (niedoplata()) {
    // Red when past due (a darker red in dark mode), orange while not yet due.
    constexpr long long kCzerwony = 21976025;
    constexpr long long kCiemnyCzerwony = (1LL << 24) | (29 << 16) | (38 << 8) | 142;
    return Array{Value(),
                 poTerminie ? (platform::opcje().darkMode ? kCiemnyCzerwony : kCzerwony) : 21933552LL};
  }
  if (nadplata()) return Array{Value(), poTerminie ? 22853724LL : 24819507LL};
  return {};
}

}  // namespace podstawy
