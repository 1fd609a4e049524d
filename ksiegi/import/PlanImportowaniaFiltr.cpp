// The import window's filter: seventeen kept criteria turned into one SQL condition with its numbered
// values bound as literals, which the engine answers on either backend (no row it refuses is read); the
// dialog "Wybierz filtr".
//
// A text the user types is a literal everywhere (a searched text's own '%' and '_' escaped), texts
// compare with the column's blanks trimmed, and the remarks are the staged row's own.
#include <algorithm>
#include <array>
#include <memory>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/FiltrSql.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEFORMYZAPLATY.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEKONTAKSIEGOWEGO.h"
#include "platform/ui/POLEKSIEGI.h"
#include "platform/ui/POLEOPISUZDARZENIA.h"
#include "platform/ui/POLEOZNACZENIADOKUMENTUVAT.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWYBIORCZE.h"
#include "platform/ui/POLEWYBORUMIESIACA.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POMOCNICZEPOLAFILTROW.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PRZYCISKOZNACZENDODATKOWYCHVAT.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Value;

namespace {

namespace K = kolumny::IMPORT;
std::string wSql(const platform::Column& k) { return "[" + std::string(k.name()) + "]"; }
std::string trim(const Value& v) { return platform::AllTrim(v.toText()); }

// A LIKE pattern finding the text anywhere, its own '%', '_' and '!' taken literally (ESCAPE '!').
Value zawiera(const Value& v) {
  std::string wzorzec = "%";
  for (const char c : trim(v)) {
    if (c == '%' || c == '_' || c == '!') wzorzec += '!';
    wzorzec += c;
  }
  return Value(wzorzec + "%");
}

}  // namespace

std::vector<Value> PlanImportowania::filtrPoczatkowy() {
  const auto& h = platform::host();
  const platform::Date pierwszy = platform::Date::fromYmd(h.RokKsiegowy, h.MiesiacKsiegowy, 1);
  const platform::Date ostatni =
      platform::Date::fromYmd(h.MiesiacKsiegowy == 12 ? h.RokKsiegowy + 1 : h.RokKsiegowy,
                              h.MiesiacKsiegowy % 12 + 1, 1) +
      -1;
  return {Value(1),  Value(1),    Value(1),  Value(1),        Value(""),      Value(""),
          Value(""), Value(""),   Value(""), Value(pierwszy), Value(ostatni), Value(1),
          Value(""), Value(true), Value(1),  Value(""),       Value("")};
}

PlanImportowania::WarunkiFiltru PlanImportowania::warunkiFiltru(const std::vector<bool>& zaznacznik,
                                                                std::vector<Value> f) {
  const auto z = [&](int n) { return zaznacznik[static_cast<size_t>(n - 1)]; };
  const auto w = [&](int n) -> Value& { return f[static_cast<size_t>(n - 1)]; };
  std::string sql;
  const auto dodaj = [&](const std::string& s) { sql += (sql.empty() ? "" : " AND ") + s; };
  // Texts compare with the column's blanks trimmed; a text searched for is a bound pattern.
  const auto rowny = [&](const platform::Column& k, int n) {
    w(n) = Value(trim(w(n)));
    dodaj("TRIM(" + wSql(k) + ")={" + std::to_string(n) + "}");
  };
  const auto zawierajacy = [&](const platform::Column& k, int n) {
    w(n) = zawiera(w(n));
    dodaj(wSql(k) + " LIKE {" + std::to_string(n) + "} ESCAPE '!'");
  };
  if (z(1)) dodaj(wSql(K::MIES_KS) + "={1}");
  if (z(2)) {
    w(2) = Value(podstawy::FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(w(2).toInt())));
    dodaj(wSql(K::KOLUMNA) + "={2}");
  }
  if (z(3)) dodaj("(" + platform::POLEREJESTRU::filtr(static_cast<int>(w(3).toInt()), true) + ")");
  if (z(4) && w(4).toInt() != 0) dodaj(wSql(K::KONTO) + "={4}");
  if (z(5)) {
    // Each digit of the pattern bounds its place of the account number; "?" any digit.
    std::string maska = trim(w(5));
    if (maska.size() < 3) maska.insert(0, 3 - maska.size(), '0');
    w(5) = Value(maska);
    const int dzielnik[] = {1000, 100, 10};
    const int krok[] = {100, 10, 1};
    for (size_t i = 0; i < 3; ++i) {
      if (maska[i] < '0' || maska[i] > '9') continue;
      const int d = maska[i] - '0';
      const std::string k = i == 0 ? wSql(K::KONTO) : wSql(K::KONTO) + " % " + std::to_string(dzielnik[i]);
      std::string zakres = "(";
      zakres.append(k).append(">=").append(std::to_string(d * krok[i])).append(" AND ").append(k);
      dodaj(zakres.append("<").append(std::to_string((d + 1) * krok[i])).append(")"));
    }
  }
  if (z(6)) rowny(K::NAZWA_SKR, 6);
  if (z(7)) zawierajacy(K::OPIS, 7);
  if (z(8)) zawierajacy(K::UWAGI, 8);
  if (z(9)) rowny(K::FORMA_P, 9);
  if (z(10)) dodaj(wSql(K::DATA) + ">={10}");
  if (z(11)) dodaj(wSql(K::DATA) + "<={11}");
  if (z(12)) dodaj(wSql(K::TYP_FAKT) + "={12}");
  if (z(13)) zawierajacy(K::NUMER_DOK, 13);
  if (z(14)) dodaj(wSql(K::ZLY_DLUG) + (f[13].toLogical() ? "=1" : "=0"));
  if (z(15)) dodaj(wSql(K::ROZL_TYP) + "={15}");
  if (z(16)) rowny(K::OZN_VAT, 16);
  if (z(17)) {
    const auto& tagi = platform::PRZYCISKOZNACZENDODATKOWYCHVAT::znaneTagiPola();
    for (const std::string& kawalek : platform::Split(w(17).toText(), ",")) {
      const std::string tag = platform::AllTrim(kawalek);
      // Only a known mark that IMPORT has names a column; anything else typed is no column name.
      if (std::find(tagi.begin(), tagi.end(), tag) == tagi.end()) continue;
      if (!platform::XdlTable("IMPORT").column(tag)) continue;
      dodaj("[" + tag + "]=1");
    }
  }
  platform::Params parametry(f.begin(), f.begin() + 16);
  parametry[14] = Value(f[14].toInt() - 1);
  return {sql, std::move(parametry)};
}

void PlanImportowania::aktualizujFiltr(const std::optional<std::vector<bool>>& zaznacznik,
                                       const std::optional<std::vector<Value>>& filtr) {
  if (zaznacznik && zaznacznik->size() == kKryteria) Zaznacznik = *zaznacznik;
  if (filtr && filtr->size() == kKryteria) Filtr = *filtr;
  const WarunkiFiltru w = warunkiFiltru(Zaznacznik, Filtr);
  platform::KontekstZbioru powrot;
  wybierz();
  // One condition the engine answers on either backend: no row it refuses is read. On the server the
  // browser sets it as it reloads; the list starts again from its first row, or shows none.
  const std::string warunek = w.sql.empty() ? std::string() : platform::XqlParse(w.sql, w.parametry);
  if (!Przegladarka || !platform::XdlIsSqlTable("IMPORT")) platform::UstawFiltrSql(warunek);
  numeracja_.ponumeruj(warunek.empty() ? kWszystkieWiersze : warunek);
  if (Przegladarka) Przegladarka->RefreshAll(warunek);
}

void PlanImportowania::ustawFiltr() {
  using platform::Point;
  using platform::Size;
  auto okno = std::make_shared<platform::OknoModalne>(Size{430, 585}, "Wybierz filtr", this);
  okno->create();
  auto& o = okno->drawingArea();
  std::array<platform::POLEZAZNACZENIA*, kKryteria + 1> pola{};
  std::array<platform::Control*, kKryteria + 1> wartosci{};
  int y = 585 - 30;
  const int x = 10;
  const auto wiersz = [&](int n, const std::string& napis, platform::Control* pole) {
    auto& p = o.add<platform::POLEZAZNACZENIA>(Point{x, y}, napis);
    p.create();
    pola[n] = &p;
    pole->create();
    wartosci[n] = pole;
    y -= 30;
  };
  const auto zwijane = [&](int n, const std::string& napis,
                           const std::vector<std::pair<std::string, Value>>& pozycje) {
    auto& p = o.add<platform::PoleZwijane>(Point{x + 140, y - 180}, Size{260, 200});
    wiersz(n, napis, &p);
    for (const auto& [t, v] : pozycje) p.addItem(t, v);
  };
  wiersz(6, "Kontrahent", &o.add<platform::POLEKLIENTA>(Point{x + 140, y}, Size{240, 20}));
  wiersz(1, "Miesiąc zaksięgowania", &o.add<platform::POLEWYBORUMIESIACA>(Point{x + 140, y}, Size{260, 20}));
  o.add<platform::Napis>(Point{x, y}, "Data dokumentu").create();
  const Point okres{x + 140, y};
  y -= 30;
  wiersz(10, "Od", &o.add<platform::POLEDATY>(Point{x + 140, y}));
  wiersz(11, "Do", &o.add<platform::POLEDATY>(Point{x + 140, y}));
  platform::POMOCNICZEPOLAFILTROW::poleOkresuDlaOdDo(o, okres, Size{110, 20}, *pola[10], *wartosci[10],
                                                     *pola[11], *wartosci[11]);
  wiersz(13, "Numer dokumentu", &o.add<platform::POLETEKSTOWE>(Point{x + 140, y}, Size{260, 20}, 100));
  wiersz(2, platform::POLEKSIEGI::napis(platform::host().Ryczalt),
         &o.add<platform::POLEKSIEGI>(Point{x + 140, y}, Size{260, 20}, platform::host().Ryczalt));
  {
    auto& r = o.add<platform::POLEREJESTRU>(Point{x + 140, y - 280}, Size{260, 300}, true);
    wiersz(3, "Rejestr VAT", &r);
    r.dlaFiltru();
  }
  wiersz(12, "Transakcja", &o.add<platform::PoleTypuTransakcji>(Point{x + 140, y}, Size{260, 20}));
  wiersz(16, "Oznaczenie dokumentu",
         &o.add<platform::POLEOZNACZENIADOKUMENTUVAT>(Point{x + 140, y - 180}, Size{260, 200}));
  zwijane(14, "Zły dług",
          {{"Korekta VAT związana z nieterminową płatnością", true}, {"Zwykły dokument", false}});
  wiersz(4, "Konto księgowe", &o.add<platform::POLEKONTAKSIEGOWEGO>(Point{x + 140, y}, Size{240, 20}));
  wiersz(5, "Format konta ks",
         &o.add<platform::POLEWYBIORCZE>(Point{x + 140, y}, Size{90, 20}, 3, "1234567890?"));
  wiersz(7, "Opis zdarzenia", &o.add<platform::POLEOPISUZDARZENIA>(Point{x + 140, y}, Size{240, 20}));
  wiersz(9, "Forma płatności", &o.add<platform::POLEFORMYZAPLATY>(Point{x + 140, y}, Size{240, 20}));
  zwijane(15, "Rodzaj rozrachunku", {{"Nie podlega rozrachunkom", 1}, {"Należność", 2}, {"Zobowiązanie", 3}});
  wiersz(8, "Uwagi", &o.add<platform::POLETEKSTOWE>(Point{x + 140, y}, Size{260, 20}, 100));
  {
    auto& znaki = o.add<platform::PRZYCISKOZNACZENDODATKOWYCHVAT>(Point{x + 140, y}, Size{240, 20});
    znaki.lWszystkieOpcje = true;
    wiersz(17, "Ozn. dokumentu", &znaki);
  }
  if (platform::host().oFirma->powrotNaPkpir) {
    pola[2]->disable();
    wartosci[2]->disable();
  }
  for (int n = 1; n <= kKryteria; ++n) {
    wartosci[n]->UstawDana(Filtr[static_cast<size_t>(n - 1)]);
    pola[n]->UstawDana(Value(static_cast<bool>(Zaznacznik[static_cast<size_t>(n - 1)])));
  }
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{105, 10}, Size{100, 25}, "OK", 9);
  platform::OknoModalne* oknoP = okno.get();
  ok.activate = [this, oknoP, pola, wartosci] {
    std::vector<bool> zaznaczone(kKryteria, false);
    std::vector<Value> nowe(kKryteria);
    for (int n = 1; n <= kKryteria; ++n) {
      zaznaczone[static_cast<size_t>(n - 1)] = pola[n]->PobierzDana().toLogical();
      nowe[static_cast<size_t>(n - 1)] = wartosci[n]->PobierzDana();
    }
    oknoP->destroy();
    aktualizujFiltr(zaznaczone, nowe);
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(Point{215, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [oknoP] { oknoP->destroy(); };
  anuluj.create();
  okno->focus(wartosci[7]);
  okno->show();
}

}  // namespace ksiegi
