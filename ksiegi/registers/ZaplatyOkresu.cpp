#include "ksiegi/registers/ZaplatyOkresu.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <tuple>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/services/Dialogs.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
namespace d = kolumny::DZIENNIK;
namespace z = kolumny::ZAPLATK;

namespace {

Decimal R2(const Decimal& x) { return platform::Zaokraglij(x, 2); }
// A text as the row keeps it (without its trailing blanks) padded to the column's width, as FieldC reads it.
std::string dopelniony(std::string_view tekst, size_t szerokosc) {
  const size_t dlugosc = platform::Utf8Length(tekst);
  std::string wynik;
  wynik.reserve(tekst.size() + (dlugosc < szerokosc ? szerokosc - dlugosc : 0));
  wynik.append(tekst);
  if (dlugosc < szerokosc) wynik.append(szerokosc - dlugosc, ' ');
  return wynik;
}
// |x| < 0.005, read from the digits: asked for every empty rate of every payment.
bool ponizejPolGrosza(const Decimal& x) {
  if (x.scale() < 3) return x.isZero();
  __int128 granica = 5;
  for (int i = 3; i < x.scale(); ++i) granica *= 10;
  const __int128 m = x.mantissa();
  return m < granica && -m < granica;
}
// The amount of a slot's column on the current row; 0 where the row has no such column.
Decimal kwotaKolumny(const platform::Column& kolumna) {
  return platform::IsFieldVar(kolumna) ? platform::FieldN(kolumna) : Decimal();
}
constexpr const char* kDokument =
    "FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}";
// The columns a register reads by ID that the walk and the registers' rules read of a payment's journal
// row (its document, settlement, currency and the cash methods' exclusions): kept with it, so that no rule
// asks the journal again.
const std::vector<std::string> kCzytane = [] {
  std::vector<std::string> nazwy;
  for (const platform::Column* c :
       {&d::UID, &d::NAZWA_SKR, &d::NUMER_DOK, &d::DZIEN, &d::ROZL_TYP, &d::WALUTA, &d::KURS, &d::KAS_VAT,
        &d::KAS_PIT, &d::STORNO, &d::ZLY_DLUG, &d::TP, &d::NIP, &d::KUP})
    nazwy.emplace_back(c->name());
  return nazwy;
}();

}  // namespace

Decimal nettoStawki(int kod, const Date& data) {
  if (kod == -3) return platform::IsFieldVar(d::BEZODL) ? platform::FieldN(d::BEZODL) : Decimal();
  return podstawy::StawkiVAT::FieldNettoSBD(kod, data).value_or(Decimal());
}

Decimal vatStawki(int kod, const Date& data) {
  if (kod < 0) return {};
  return podstawy::StawkiVAT::FieldVATSBD(kod, data).value_or(Decimal());
}

// The documents of another company's folder are asked one by one, as they always were.
ZaplatyOkresu::ZaplatyOkresu(const Zakres& zakres)
    : wPamieci_(zakres.wPamieci && zakres.katalogDanych.empty()),
      od_(zakres.od),
      nieWczesniejNizDokument_(zakres.nieWczesniejNizDokument) {
  // Every year's payments: a payment of the period may settle a document of any earlier year.
  const std::vector<int> lata = podstawy::DaneRoczne::dostepneLata();
  platform::EnumeratorRekordow e("ZAPLATK", 0, zakres.katalogDanych);
  e.OdRoku = lata.empty() ? zakres.od.year() - zakres.latWstecz : std::min(lata.front(), zakres.od.year());
  e.DoRoku =
      lata.empty() ? zakres.doDnia.year() + zakres.latNaprzod : std::max(lata.back(), zakres.doDnia.year());
  // A payment dated before its document, where it counts on the document's date, belongs to the period of
  // that date: paid in the month before, it is read with its document's month.
  e.sql =
      platform::XqlParse(zakres.nieWczesniejNizDokument
                             ? "SELECT * FROM ZAPLATK WHERE (DATA >= {1} OR DATA_DOK >= {1}) AND DATA <= {2}"
                             : "SELECT * FROM ZAPLATK WHERE DATA >= {1} AND DATA <= {2}",
                         {zakres.od, zakres.doDnia});
  // Each document's groups, by its number; a document has few groups, told apart by their day, currency
  // and payment identifier.
  ZaplatyDokumentow& dokumenty = zaplatyDokumentow_;
  std::vector<std::vector<size_t>> grupyDokumentow;
  std::map<std::tuple<int, std::string, std::string, Date>, std::string> waluty;
  std::vector<Przeczytana> przeczytane;  // the walk's payments as they stand, kept with the documents' rows
  // The document's texts read as the row keeps them, without their padding, which the key drops: the
  // group's own padded as FieldC pads them.
  const auto szerokoscSkrotu = static_cast<size_t>(platform::XdlLength("ZAPLATK", z::NAZWA_SKR));
  const auto szerokoscNumeru = static_cast<size_t>(platform::XdlLength("ZAPLATK", z::NUMER_DOK));
  std::string zrobionySkrot, zrobionyNumer;
  std::vector<std::pair<const std::string*, const std::string*>> tekstyDokumentow;  // in teksty_
  e.Otworz();
  while (e.Nastepny()) {
    const Date dataDok = platform::FieldD(z::DATA_DOK);
    Date data = platform::FieldD(z::DATA);
    const Decimal kwota = platform::FieldN(z::KWOTA);
    const std::string_view skrot = platform::FieldCStored(z::NAZWA_SKR, zrobionySkrot);
    const std::string_view numer = platform::FieldCStored(z::NUMER_DOK, zrobionyNumer);
    const size_t dokument = dokumenty.numer({e.Rok, skrot, numer, dataDok});
    if (wPamieci_) {
      const int rokWiersza = static_cast<int>(platform::FieldN(z::ROK).toLongLong());
      const Dokument& klucz = dokumenty.dokument(dokument);
      przeczytane.push_back({e.Rok, rokWiersza, platform::FieldN(z::ID).toLongLong(),
                             rokWiersza == e.Rok ? dokument
                                                 : dokumenty.numer({rokWiersza, std::get<1>(klucz),
                                                                    std::get<2>(klucz), dataDok}),
                             data, kwota});
    }
    if (zakres.nieWczesniejNizDokument && data < dataDok) data = dataDok;
    if (data < zakres.od || data > zakres.doDnia) continue;
    // Padded once a document, for all its groups.
    if (tekstyDokumentow.size() <= dokument) tekstyDokumentow.resize(dokument + 1);
    auto& [skrotGrupy, numerGrupy] = tekstyDokumentow[dokument];
    if (!skrotGrupy) {
      skrotGrupy = &teksty_.emplace_back(dopelniony(skrot, szerokoscSkrotu));
      numerGrupy = &teksty_.emplace_back(dopelniony(numer, szerokoscNumeru));
    }
    Grupa g{e.Rok, *skrotGrupy, *numerGrupy, dataDok, data, {}, kwota, {}, dokument};
    if (zakres.walutaDokumentu && wPamieci_) {
      // The document's currency, the same for all its payments, is taken from its rows once they are read.
    } else if (zakres.walutaDokumentu) {
      // A document's currency asked once for all its payments.
      const auto dokument = std::make_tuple(g.rok, g.skrot, g.numer, g.dataDok);
      auto waluta = waluty.find(dokument);
      if (waluta == waluty.end()) {
        const int obszar = platform::Wybrany();
        waluta = waluty
                     .emplace(dokument, podstawy::FunkcjeRozliczenia::walutaDokumentu(g.rok, g.skrot, g.numer,
                                                                                      g.dataDok))
                     .first;
        platform::Wybierz(obszar);
      }
      g.waluta = waluta->second;
    } else {
      g.waluta = platform::FieldC(z::WALUTA);
    }
    if (!(zakres.walutaDokumentu && wPamieci_) && podstawy::Waluta::krajowa(g.waluta)) g.waluta = "   ";
    // Groups found by their document: a year's payments are many, a linear search per payment would not do.
    if (grupyDokumentow.size() <= dokument) grupyDokumentow.resize(dokument + 1);
    std::vector<size_t>& grupyDokumentu = grupyDokumentow[dokument];
    const auto ta = std::find_if(grupyDokumentu.begin(), grupyDokumentu.end(), [&](size_t i) {
      return grupy_[i].data == g.data && grupy_[i].waluta == g.waluta && grupy_[i].uid == g.uid;
    });
    if (ta != grupyDokumentu.end()) {
      grupy_[*ta].kwota += g.kwota;
      continue;
    }
    grupyDokumentu.push_back(grupy_.size());
    grupy_.push_back(std::move(g));
  }
  e.Zamknij();
  if (wPamieci_ && !grupy_.empty()) wczytajDokumenty(zakres, przeczytane);
  // By day, a day's groups in the walk's order; their places are sorted, not the groups themselves.
  std::vector<size_t> kolejnosc(grupy_.size());
  for (size_t i = 0; i < kolejnosc.size(); ++i) kolejnosc[i] = i;
  std::stable_sort(kolejnosc.begin(), kolejnosc.end(),
                   [&](size_t a, size_t b) { return grupy_[a].data < grupy_[b].data; });
  std::vector<Grupa> poDniach;
  poDniach.reserve(grupy_.size());
  for (size_t i : kolejnosc) poDniach.push_back(std::move(grupy_[i]));
  grupy_ = std::move(poDniach);
  std::vector<unsigned char> dalszeGrupy(zaplatyDokumentow_.ile(), 0);
  for (auto g = grupy_.rbegin(); g != grupy_.rend(); ++g) {
    g->ostatniaDokumentu = !dalszeGrupy[g->dokument];
    dalszeGrupy[g->dokument] = 1;
  }
  if (wPamieci_) {
    // Each group's document rows found once, not at each walk of the groups.
    wierszeGrup_.reserve(grupy_.size());
    for (const Grupa& g : grupy_) {
      const std::vector<size_t>* numery =
          g.dokument < wierszeDokumentow_.size() ? &wierszeDokumentow_[g.dokument] : nullptr;
      wierszeGrup_.push_back(numery && !numery->empty() ? numery : nullptr);
    }
  }
}

void ZaplatyOkresu::wczytajDokumenty(const Zakres& zakres, const std::vector<Przeczytana>& przeczytane) {
  int odRoku = grupy_.front().rok, doRoku = odRoku;
  for (const Grupa& g : grupy_) {
    odRoku = std::min(odRoku, g.rok);
    doRoku = std::max(doRoku, g.rok);
  }
  // The documents having a payment of the period: those of the payments the walk read, by the year the
  // payment row names.
  const size_t dokumenty = zaplatyDokumentow_.ile();
  std::vector<unsigned char> okresu(dokumenty, 0);
  for (const Przeczytana& p : przeczytane) okresu[p.dokument] = 1;
  // Their rows, in one query: what the walk would ask per payment. The engine finds them by number (an
  // index of both backends serves it); the other parts of the key are checked here. In the index's order:
  // in the IDs' the engine would sort the whole wide rows, and each document's rows are put in order here.
  struct Wiersz {
    long long id;
    size_t numer;
    bool rozliczany;
    std::string waluta;
  };
  std::vector<std::vector<Wiersz>> wiersze(dokumenty);  // by document
  if (zakres.obszarWierszy) wiersze_.zawez(zakres.obszarWierszy, kCzytane);
  {
    // Only the columns kept are read: the rest of a row is read by ID when asked.
    std::string kolumny;
    for (const std::string& k : wiersze_.kolumnyZapytania(odRoku, doRoku))
      kolumny += (kolumny.empty() ? "" : ", ") + k;
    platform::KontekstZbioru dziennik;
    if (dziennik.zapytanie(
            (kolumny.empty() ? std::string() : "SELECT " + kolumny + " ") +
                "FROM DZIENNIK WHERE ROK>={1} AND ROK<={2} AND NUMER_DOK IN "
                "(SELECT NUMER_DOK FROM ZAPLATK WHERE DATA>={3} AND DATA<={4}) ORDER BY NUMER_DOK, ID",
            {odRoku, doRoku, zakres.od, zakres.doDnia})) {
      // A key's texts without their padding, which the key drops.
      std::string zrobiony, zrobionySkrot, zrobionyNumer;
      while (dziennik.nastepny()) {
        const std::optional<size_t> klucz = zaplatyDokumentow_.znajdz(
            {static_cast<int>(platform::FieldN(d::ROK).toLongLong()),
             platform::RTrimView(platform::FieldCStored(d::NAZWA_SKR, zrobionySkrot)),
             platform::RTrimView(platform::FieldCStored(d::NUMER_DOK, zrobionyNumer)),
             platform::FieldD(d::DATA)});
        if (!klucz || !okresu[*klucz]) continue;
        // A row without its identifier is given one by the build's walk after this: kept whole, its
        // payments show none, as the payment found it, and merge as they did.
        const size_t numer = wiersze_.zapamietaj(!platform::FieldCStored(d::UID, zrobiony).empty());
        wiersze[*klucz].push_back({platform::FieldN(d::ID).toLongLong(), numer,
                                   !platform::FieldN(d::ROZL_TYP).isZero(), platform::FieldC(d::WALUTA)});
      }
    }
  }
  std::vector<std::optional<std::string>> waluty(wiersze.size());
  wierszeDokumentow_.assign(wiersze.size(), {});
  for (size_t dok = 0; dok < wiersze.size(); ++dok) {
    std::vector<Wiersz>& lista = wiersze[dok];
    // A document's rows in the order of their IDs, as a query of its key gives them.
    std::sort(lista.begin(), lista.end(), [](const Wiersz& a, const Wiersz& b) { return a.id < b.id; });
    std::vector<size_t>& numery = wierszeDokumentow_[dok];
    std::optional<std::string>& waluta = waluty[dok];
    for (const Wiersz& w : lista) {
      numery.push_back(w.numer);
      if (w.rozliczany) waluta = w.waluta;
    }
  }
  if (zakres.walutaDokumentu) {
    std::vector<unsigned char> ustalone(waluty.size(), 0);
    for (size_t i = 0; i < grupy_.size(); ++i) {
      Grupa& g = grupy_[i];
      std::optional<std::string>& waluta = waluty[g.dokument];
      unsigned char& ustalona = ustalone[g.dokument];
      if (!waluta) {
        // No posted row settles it: the rows being entered decide, as they rarely do.
        const int obszar = platform::Wybrany();
        waluta = podstawy::FunkcjeRozliczenia::walutaDokumentu(g.rok, g.skrot, g.numer, g.dataDok);
        platform::Wybierz(obszar);
      }
      // Told once a document: the home currency is blank.
      if (!ustalona && podstawy::Waluta::krajowa(*waluta)) *waluta = "   ";
      ustalona = 1;
      g.waluta = *waluta;
    }
  }
  // The documents' payments up to the period's end, for the shares of the earlier ones: those of the
  // period are the walk's, the earlier ones are asked.
  const auto wZakresie = [&](const Przeczytana& p) {
    return p.rok >= odRoku && p.rok <= doRoku && p.rokWiersza >= odRoku && p.rokWiersza <= doRoku;
  };
  {
    std::vector<size_t> ile(dokumenty, 0);
    for (const Przeczytana& p : przeczytane)
      if (wZakresie(p)) ++ile[p.dokument];
    for (size_t dok = 0; dok < dokumenty; ++dok)
      if (ile[dok]) zaplatyDokumentow_.zarezerwuj(dok, ile[dok]);
  }
  for (const Przeczytana& p : przeczytane)
    if (wZakresie(p)) zaplatyDokumentow_.dodaj(p.dokument, p.id, p.data, p.kwota);
  // Their payments before it match the period's in a walk of the table, which is cheaper than an
  // index: payments dated before the period are few.
  zaplatyDokumentow_.wczytaj(odRoku, doRoku,
                             "DATA<{3} AND (ROK, NAZWA_SKR, NUMER_DOK, DATA_DOK) IN (SELECT ROK, NAZWA_SKR, "
                             "NUMER_DOK, DATA_DOK FROM ZAPLATK WHERE DATA>={3} AND DATA<={4})",
                             {zakres.od, zakres.doDnia});
}

bool ZaplatyOkresu::otworzDokument(size_t grupa, platform::KontekstZbioru& dziennik) const {
  const Grupa& g = grupy_[grupa];
  if (!wPamieci_) return dziennik.zapytanie(kDokument, {g.rok, g.skrot, g.numer, g.dataDok});
  const std::vector<size_t>* numery = wierszeGrup_[grupa];
  return numery && wiersze_.otworz(*numery) && dziennik.przejmij();
}

void ZaplatyOkresu::rozdziel(const std::string& metoda,
                             const std::function<std::optional<Decimal>(const Grupa&)>& pozostalo,
                             const std::function<void(const Grupa&, const Decimal&)>& ujmij) {
  // A kept row's currency, read at its first payment, by its number.
  std::vector<std::optional<std::string>> walutyWierszy(wPamieci_ ? wiersze_.ile() : 0);
  // Kept rows: every group's rows, group after group, in one area opened once.
  platform::KontekstZbioru wszystkie;
  if (wPamieci_) {
    std::vector<size_t> numery;
    for (const std::vector<size_t>* w : wierszeGrup_)
      if (w) numery.insert(numery.end(), w->begin(), w->end());
    if (numery.empty() || !wiersze_.otworz(numery) || !wszystkie.przejmij()) return;
  }
  for (size_t i = 0; i < grupy_.size(); ++i) {
    Grupa& g = grupy_[i];
    const std::vector<size_t>* numery = wPamieci_ ? wierszeGrup_[i] : nullptr;
    if (wPamieci_ && !numery) continue;
    platform::KontekstZbioru wlasny;
    if (!wPamieci_ && !otworzDokument(i, wlasny)) continue;
    platform::KontekstZbioru& dziennik = wPamieci_ ? wszystkie : wlasny;
    size_t miejsce = 0;
    std::optional<Decimal> doRozdzielenia;
    bool splacaWWalucie = false;
    while ((!numery || miejsce < numery->size()) && dziennik.nastepny()) {
      wiersz_.reset();
      if (numery) wiersz_ = (*numery)[miejsce];
      ++miejsce;
      if (doRozdzielenia && doRozdzielenia->isZero() && !splacaWWalucie) break;
      const std::optional<Decimal> reszta = pozostalo(g);
      if (!reszta) continue;
      std::string walutaWiersza;
      if (!wiersz_) {
        walutaWiersza = platform::AllTrim(platform::FieldC(d::WALUTA));
      } else {
        // A kept row does not change.
        std::optional<std::string>& w = walutyWierszy[*wiersz_];
        if (!w) w = platform::AllTrim(platform::FieldC(d::WALUTA));
        walutaWiersza = *w;
      }
      if (platform::AllTrim(g.waluta).empty() && !walutaWiersza.empty() &&
          g.kwota == platform::FieldN(d::WARTOSC_Z))
        g.waluta = walutaWiersza;
      if (!doRozdzielenia) {
        doRozdzielenia = wZlotych(i, walutaWiersza, metoda, splacaWWalucie);
        if (!doRozdzielenia) break;
        dziennik.wybierz();
      }
      // Parts converted one by one may come a grosz off the document's złoty: the payment that pays it
      // off in its currency takes each row's rest.
      const Decimal czesc =
          splacaWWalucie || doRozdzielenia->abs() > reszta->abs() ? *reszta : *doRozdzielenia;
      dopelniaWiersz_ = czesc == *reszta;
      ujmij(g, czesc);
      dziennik.wybierz();
      *doRozdzielenia -= czesc;
    }
    // The group's rows not stepped to are passed over: the next group's come after them.
    if (numery)
      for (; miejsce < numery->size(); ++miejsce) dziennik.nastepny();
  }
  wiersz_.reset();
  dopelniaWiersz_ = false;
}

void ZaplatyOkresu::rozdzielDoWartosci(const std::string& metoda,
                                       const std::function<std::optional<Decimal>(const Grupa&)>& wartosc,
                                       const std::function<void(const Grupa&, const Decimal&)>& ujmij) {
  // A journal row by its document and UID; a row without one by its place among the document's rows.
  using Klucz = std::tuple<int, std::string, std::string, Date, std::string>;
  std::map<Klucz, Decimal> otrzymane;
  const Grupa* biezaca = nullptr;
  int miejsce = 0;
  std::optional<Decimal> przed;  // the document's payments before the period not yet laid on a row
  auto uid = [&] {
    std::string u = platform::AllTrim(platform::FieldC(d::UID));
    if (u.empty()) u = "#" + std::to_string(miejsce);
    return u;
  };
  // Kept rows: each one's entry by its number, as a row comes back at each payment of its document; the
  // rows of one document and UID share one, found among the document's rows met before (a document has
  // few), as the key finds it.
  std::vector<Decimal*> wpisyWierszy(wPamieci_ ? wiersze_.ile() : 0, nullptr);
  std::vector<std::string> uidWierszy(wpisyWierszy.size());
  std::deque<Decimal> wpisy;  // the kept rows' entries, where they stay
  auto wpisWiersza = [&](const Grupa& g, size_t wiersz) {
    std::string u = uid();
    Decimal* wpis = nullptr;
    for (size_t inny : wierszeDokumentow_[g.dokument])
      if (wpisyWierszy[inny] && uidWierszy[inny] == u) wpis = wpisyWierszy[inny];
    uidWierszy[wiersz] = std::move(u);
    return wpisyWierszy[wiersz] = wpis ? wpis : &wpisy.emplace_back();
  };
  // The entry of the row just asked: the row whose share is entered next.
  Decimal* biezacy = nullptr;
  rozdziel(
      metoda,
      [&](const Grupa& g) -> std::optional<Decimal> {
        if (&g != biezaca) {
          biezaca = &g;
          miejsce = 0;
          przed.reset();
        }
        ++miejsce;
        const std::optional<Decimal> w = wartosc(g);
        if (!w) return std::nullopt;
        if (!wiersz_)
          biezacy = &otrzymane.try_emplace(Klucz{g.rok, g.skrot, g.numer, g.dataDok, uid()}).first->second;
        else if (!(biezacy = wpisyWierszy[*wiersz_]))
          biezacy = wpisWiersza(g, *wiersz_);
        Decimal reszta = *w - *biezacy;
        if (!przed) przed = zaplaconoPrzed(g).abs();
        if (!przed->isZero()) {
          const Decimal wczesniej = std::min(*przed, w->abs());
          *przed -= wczesniej;
          reszta = *w < Decimal() ? reszta + wczesniej : reszta - wczesniej;
        }
        if (reszta.isZero() || ((reszta < Decimal()) != (*w < Decimal()))) return std::nullopt;
        wczesniejWiersza_.reset();
        if (miejsce > 1) wczesniejWiersza_ = *w - reszta;
        return reszta;
      },
      [&](const Grupa& g, const Decimal& czesc) {
        *biezacy += czesc;
        ujmij(g, czesc);
      });
}

Decimal ZaplatyOkresu::zaplaconoPrzed(const Grupa& g) const {
  // A payment dated before its document counts on the document's date where the period's do.
  if (nieWczesniejNizDokument_ && !(g.dataDok < od_)) return {};
  Decimal suma;
  if (wPamieci_) {
    for (const auto& [data, kwota] : zaplatyDokumentow_.zaplaty(g.dokument))
      if (data < od_) suma += kwota;
  } else {
    const int obszar = platform::Wybrany();
    suma = zaplatyDokumentu(g.rok, g.skrot, g.numer, g.dataDok, od_, Decimal()).second;
    platform::Wybierz(obszar);
  }
  if (suma.isZero() || podstawy::Waluta::krajowa(g.waluta)) return suma;
  return podstawy::Kursy::przelicz(suma, platform::FieldN(d::KURS), platform::AllTrim(g.waluta));
}

std::optional<Decimal> ZaplatyOkresu::wZlotych(size_t grupa, const std::string& walutaWiersza,
                                               const std::string& metoda, bool& splacaWWalucie) const {
  const Grupa& g = grupy_[grupa];
  splacaWWalucie = false;
  if (podstawy::Waluta::krajowa(g.waluta)) return g.kwota;
  if (walutaWiersza != platform::AllTrim(g.waluta)) {
    platform::Niepowodzenie("W metodzie " + metoda + " dla dokumentu " + platform::AllTrim(g.numer) +
                            " waluta zapłaty " + platform::AllTrim(g.waluta) +
                            " jest obca i inna niż waluta dokumentu " + walutaWiersza);
    return std::nullopt;
  }
  const Decimal przeliczona = podstawy::Kursy::przelicz(g.kwota, platform::FieldN(d::KURS), walutaWiersza);
  Decimal wWalucie, wZlotych;
  {
    platform::KontekstZbioru wiersze;
    if (otworzDokument(grupa, wiersze)) {
      while (wiersze.nastepny()) {
        if (platform::FieldN(d::ROZL_TYP).isZero()) continue;
        wWalucie += podstawy::FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
        wZlotych += podstawy::FunkcjeRozliczenia::wartoscRozrachunku();
      }
    }
  }
  // A payment of the whole document settles exactly its home-currency value.
  if (R2(wWalucie) == R2(g.kwota) && R2(przeliczona) != R2(wZlotych)) return wZlotych;
  splacaWWalucie = !wWalucie.isZero() && R2(zaplaconoWWalucie(g) + g.kwota) == R2(wWalucie);
  return przeliczona;
}

Decimal ZaplatyOkresu::zaplaconoWWalucie(const Grupa& g) const {
  if (!wPamieci_) {
    const int obszar = platform::Wybrany();
    const Decimal suma =
        zaplatyDokumentu(g.rok, g.skrot, g.numer, g.dataDok, g.data, Decimal(), nieWczesniejNizDokument_)
            .second;
    platform::Wybierz(obszar);
    return suma;
  }
  Decimal suma;
  for (const auto& [data, kwota] : zaplatyDokumentow_.zaplaty(g.dokument))
    if ((nieWczesniejNizDokument_ ? std::max(data, g.dataDok) : data) < g.data) suma += kwota;
  return suma;
}

std::pair<ZaplatyOkresu::Zaplaty, Decimal> ZaplatyOkresu::zaplatyDokumentu(
    int rok, const std::string& nazwaSkr, const std::string& numerDok, const Date& dataDok,
    const Date& dataZaplaty, const Decimal& kwota, bool nieWczesniejNizDokument) {
  Zaplaty zaplaty;
  Decimal wczesniej;
  {
    platform::KontekstZbioru zap;
    if (zap.zapytanie("FROM ZAPLATK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4}",
                      {rok, nazwaSkr, numerDok, dataDok})) {
      while (zap.nastepny()) {
        Date dz = platform::FieldD(z::DATA);
        // On the document's day a payment dated before it is that day's own, not one before itself.
        if (nieWczesniejNizDokument && dz < dataDok) dz = dataDok;
        if (dz < dataZaplaty) {
          zaplaty.emplace_back(dz, platform::FieldN(z::KWOTA));
          wczesniej += platform::FieldN(z::KWOTA);
        }
      }
    }
  }
  std::stable_sort(zaplaty.begin(), zaplaty.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  ZaplatyDokumentow::polaczDni(zaplaty);
  zaplaty.emplace_back(dataZaplaty, kwota);
  return {zaplaty, wczesniej};
}

std::vector<ZaplatyOkresu::Udzialy> ZaplatyOkresu::udzialyStawek(const std::vector<int>& kody,
                                                                 const Zaplaty& zaplaty, size_t ile,
                                                                 const Date& data, bool bezNP) {
  PamiecUdzialow pamiec;
  const Zaplaty pierwsze(zaplaty.begin(),
                         zaplaty.begin() + static_cast<std::ptrdiff_t>(std::min(ile, zaplaty.size())));
  return udzialyStawek(kody, pierwsze, data, bezNP, pamiec);
}

const std::vector<ZaplatyOkresu::Udzialy>& ZaplatyOkresu::udzialyStawek(const std::vector<int>& kody,
                                                                        const Zaplaty& zaplaty,
                                                                        const Date& data, bool bezNP,
                                                                        PamiecUdzialow& pamiec) {
  wczytajStawki(kody, data, bezNP, pamiec);
  return udzialyStawek(zaplaty, pamiec);
}

Decimal ZaplatyOkresu::stawkaVAT(int kod, const Date& data) {
  if (kod < 0) return {};
  return std::max(podstawy::StawkiVAT::wartoscVAT(kod, podstawy::ArgumentyStawek::dnia(data)), Decimal());
}

void ZaplatyOkresu::wczytajStawki(const std::vector<int>& kody, const Date& data, bool bezNP,
                                  PamiecUdzialow& pamiec,
                                  const std::vector<std::pair<bool, Decimal>>* dzien) {
  Decimal G = platform::FieldN(d::BRUTTO);
  if (bezNP) G -= nettoStawki(-2, data);
  // The rates' amounts of the current journal row, read once; a code the day lacks has none.
  std::vector<std::tuple<int, Decimal, Decimal, Decimal>> stawki;
  stawki.reserve(kody.size());
  for (size_t i = 0; i < kody.size(); ++i) {
    const int r = kody[i];
    if (bezNP && r == -2) continue;
    if (!dzien) {
      stawki.emplace_back(r, nettoStawki(r, data), vatStawki(r, data), stawkaVAT(r, data));
    } else if (r == -3 || (*dzien)[i].first) {
      // The day has the code: its slot's columns are read without asking the day again.
      const auto [netto, vat] = podstawy::StawkiVAT::kolumnySlotu(r);
      if (netto)
        stawki.emplace_back(r, kwotaKolumny(*netto), vat ? kwotaKolumny(*vat) : Decimal(),
                            (*dzien)[i].second);
      else
        stawki.emplace_back(r, nettoStawki(r, data), vatStawki(r, data), (*dzien)[i].second);
    } else {
      stawki.emplace_back(r, Decimal(), Decimal(), (*dzien)[i].second);
    }
  }
  if (pamiec.podstawa == G && pamiec.stawki == stawki) return;
  pamiec.podstawa = G;
  pamiec.stawki = std::move(stawki);
  pamiec.kwoty.clear();
  pamiec.udzialy.clear();
}

const std::vector<ZaplatyOkresu::Udzialy>& ZaplatyOkresu::udzialyStawek(const Zaplaty& zaplaty,
                                                                        PamiecUdzialow& pamiec) {
  const Decimal& G = pamiec.podstawa;
  // Each payment's shares follow from the base, the rates and the payments up to it alone.
  size_t j = 0;
  while (j < pamiec.kwoty.size() && j < zaplaty.size() && pamiec.kwoty[j] == zaplaty[j].second) ++j;
  pamiec.kwoty.resize(j);
  pamiec.udzialy.resize(j);
  for (; j < zaplaty.size(); ++j) {
    Udzialy biezacy;
    Decimal C;
    for (const auto& [r, N, V, T] : pamiec.stawki) {
      std::pair<Decimal, Decimal> Q;
      if (j > 0) {
        const auto it = pamiec.udzialy[j - 1].find(r);
        if (it != pamiec.udzialy[j - 1].end()) Q = it->second;
      }
      // A rate without amounts that took nothing before takes nothing now and hands the carried rounding
      // on unchanged, while that stays under half a grosz: its share of {0, 0} is left out of the list.
      if (N.isZero() && V.isZero() && Q.first.isZero() && Q.second.isZero() && ponizejPolGrosza(C)) continue;
      // A base of 0 has no proportional part (the callers report such a document before it gets here);
      // a rate that is the whole base takes the whole payment, without a division.
      const Decimal NV = N + V;
      const Decimal czesc = G.isZero() ? Decimal()
                            : NV == G  ? zaplaty[j].second
                                       : (zaplaty[j].second * NV) / G;
      // Only an optimisation, as nothing carried is not subtracted: a part of whole grosze rounds to
      // itself and carries nothing.
      Decimal X = (Q.first + Q.second) + czesc;
      if (!C.isZero()) X = X - C;
      const Decimal S = R2(X);
      C = X.scale() <= 2 ? Decimal() : platform::Zaokraglij(S, 4) - platform::Zaokraglij(X, 4);
      // A rate holding only VAT (or only net) has nothing of the other to give: its rate would split one.
      const Decimal sNetto = N.isZero() == V.isZero() ? R2(S / (Decimal(1) + T)) : V.isZero() ? S : Decimal();
      biezacy.insert_or_assign(biezacy.end(), r,
                               std::pair<Decimal, Decimal>{sNetto - Q.first, (S - sNetto) - Q.second});
    }
    pamiec.kwoty.push_back(zaplaty[j].second);
    pamiec.udzialy.push_back(std::move(biezacy));
  }
  return pamiec.udzialy;
}

std::vector<std::vector<Decimal>> ZaplatyOkresu::udzialyKwot(const std::vector<Decimal>& kwoty,
                                                             const Decimal& podstawa,
                                                             const Zaplaty& zaplaty) {
  PamiecKwot pamiec;
  return udzialyKwot(kwoty, podstawa, zaplaty, pamiec);
}

const std::vector<std::vector<Decimal>>& ZaplatyOkresu::udzialyKwot(const std::vector<Decimal>& kwoty,
                                                                    const Decimal& podstawa,
                                                                    const Zaplaty& zaplaty,
                                                                    PamiecKwot& pamiec) {
  if (pamiec.kwoty != kwoty || pamiec.podstawa != podstawa) {
    pamiec.kwoty = kwoty;
    pamiec.podstawa = podstawa;
    pamiec.zaplaty.clear();
    pamiec.udzialy.clear();
  }
  // Each payment's shares follow from the amounts, the base and the payments up to it alone.
  size_t j = 0;
  while (j < pamiec.zaplaty.size() && j < zaplaty.size() && pamiec.zaplaty[j] == zaplaty[j].second) ++j;
  pamiec.zaplaty.resize(j);
  pamiec.udzialy.resize(j);
  for (; j < zaplaty.size(); ++j) {
    std::vector<Decimal> biezacy(kwoty.size());
    Decimal C;
    for (size_t m = 0; m < kwoty.size(); ++m) {
      if (kwoty[m].isZero()) continue;
      const Decimal P = j > 0 ? pamiec.udzialy[j - 1][m] : Decimal();
      // An amount that is the whole base takes the whole payment, without a division.
      const Decimal czesc = podstawa.isZero()      ? Decimal()
                            : kwoty[m] == podstawa ? zaplaty[j].second
                                                   : zaplaty[j].second * kwoty[m] / podstawa;
      const Decimal t = P + czesc - C;
      const Decimal u = R2(t);
      C = platform::Zaokraglij(u, 4) - platform::Zaokraglij(t, 4);
      biezacy[m] = R2(u - P);
    }
    pamiec.zaplaty.push_back(zaplaty[j].second);
    pamiec.udzialy.push_back(std::move(biezacy));
  }
  return pamiec.udzialy;
}

std::pair<Decimal, Decimal> ZaplatyOkresu::udzialOstatniej(int kod, const std::pair<Decimal, Decimal>& kwoty,
                                                           const std::vector<Udzialy>& udzialy, bool splaca,
                                                           bool bezNP) {
  std::pair<Decimal, Decimal> udzial;
  if (splaca) {
    if (bezNP && kod == -2) return udzial;
    udzial = kwoty;
    for (size_t j = 0; j + 1 < udzialy.size(); ++j) {
      const auto it = udzialy[j].find(kod);
      if (it == udzialy[j].end()) continue;
      udzial.first -= it->second.first;
      udzial.second -= it->second.second;
    }
  } else if (!udzialy.empty()) {
    const auto it = udzialy.back().find(kod);
    if (it != udzialy.back().end()) udzial = it->second;
  }
  return udzial;
}

std::vector<Decimal> ZaplatyOkresu::udzialyKwotWNetto(const std::vector<Decimal>& kwoty,
                                                      const Decimal& podstawa, const Zaplaty& zaplaty,
                                                      size_t j, const Decimal& netto) {
  Zaplaty lista(zaplaty.begin(), zaplaty.begin() + static_cast<std::ptrdiff_t>(j + 1));
  const Decimal platnosc = lista.back().second;
  if (!platnosc.isZero()) {
    for (auto& p : lista) p.second = p.second * netto / platnosc;
    lista.back().second = netto;
  }
  return udzialyKwot(kwoty, podstawa, lista).back();
}

void ZaplatyOkresu::naWiersz(Zaplaty& zaplaty, Decimal& wczesniej, const Decimal& wczesniejWiersza) {
  const Decimal przedWierszem = wczesniej - wczesniejWiersza;
  if (przedWierszem.isZero() || przedWierszem < Decimal() || wczesniejWiersza < Decimal() ||
      std::any_of(zaplaty.begin(), zaplaty.end(), [](const auto& z) { return z.second < Decimal(); }))
    return;
  size_t wiersza = 0;
  Decimal doTej;  // the payments before the current one, summed
  wczesniej = Decimal();
  for (size_t j = 0; j + 1 < zaplaty.size(); ++j) {
    const Decimal poTej = doTej + zaplaty[j].second;
    if (przedWierszem < poTej) {
      zaplaty[wiersza] = {zaplaty[j].first, poTej - std::max(doTej, przedWierszem)};
      wczesniej += zaplaty[wiersza++].second;
    }
    doTej = poTej;
  }
  zaplaty[wiersza++] = zaplaty.back();
  zaplaty.resize(wiersza);
}

void ZaplatyOkresu::wZlotych(Zaplaty& zaplaty, Decimal& wczesniej, const Decimal& kurs,
                             const std::string& waluta) {
  wczesniej = Decimal();
  for (size_t j = 0; j + 1 < zaplaty.size(); ++j) {
    zaplaty[j].second = podstawy::Kursy::przelicz(zaplaty[j].second, kurs, waluta);
    wczesniej += zaplaty[j].second;
  }
}

Decimal ZaplatyOkresu::nettoUdzialow(const Udzialy& udzialy, const std::vector<int>& kody) {
  Decimal suma;
  for (int kod : kody) {
    const auto it = udzialy.find(kod);
    if (it != udzialy.end()) suma += it->second.first;
  }
  return suma;
}

}  // namespace ksiegi
