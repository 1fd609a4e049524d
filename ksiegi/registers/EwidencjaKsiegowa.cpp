// The register-builder base: the work table, the copy of a row, the walks and the renumbering.
#include "ksiegi/registers/EwidencjaKsiegowa.h"

#include <string>
#include <vector>

#include "ksiegi/dictionary/PKPIR.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace k = kolumny::PKPIR;

EwidencjaKsiegowa::EwidencjaKsiegowa(std::optional<int> obszar) {
  nWorkSpace = obszar.value_or(platform::Wybrany());
  platform::Wybierz(nWorkSpace);
  pominiete_ = {std::string(k::NR.name()), std::string(k::ROK_KS.name())};
  uwzgledniajNiezaksiegowaneDokumenty = platform::opcje().uwzgledniajNiezaksiegowaneDokumenty;
}

bool EwidencjaKsiegowa::kopiuj(int numer, std::optional<bool> oblicz, const std::function<void()>& blok) {
  const int zrodlo = platform::Wybrany();
  // The copy takes REJESTR and BEZODL_P as they are: the source row's, read where its page keeps them,
  // tell most rows apart without reading the copy's.
  const bool bezOdliczen = !oblicz.value_or(true) || bezOdliczenWiersza();
  if (!kopia_) kopia_.emplace(pominiete_);
  if (!kopia_->kopiuj(zrodlo, nWorkSpace)) return false;
  platform::Wybierz(nWorkSpace);
  if (platform::IsFieldVar(k::NR)) platform::FieldPut(k::NR, numer);
  kwotyJakZrodla_ = bezOdliczen || !obliczBezOdliczen();
  if (blok) blok();
  if (platform::Wybrany() != nWorkSpace) platform::Wybierz(nWorkSpace);  // mostly left so by the block
  platform::RecUnlock();
  platform::Wybierz(zrodlo);
  return true;
}

void EwidencjaKsiegowa::uzupelnijRokKsiegowy(const platform::EnumeratorRekordow& enumerator) {
  uzupelnijRokKsiegowy(enumerator.Rok);
}

void EwidencjaKsiegowa::uzupelnijRokKsiegowy(int rok) {
  if (platform::IsFieldVar(k::ROK_KS)) platform::FieldPut(k::ROK_KS, rok);
}

void EwidencjaKsiegowa::kopiujDokumentyOkresu(const std::string& tabela, const std::string& warunek,
                                              const std::function<bool()>& wybrany) {
  int numer = 1;
  platform::EnumeratorRekordow e(tabela, 10, katalogDanych);
  e.OdRoku = dataOd.year();
  e.DoRoku = dataDo.year();
  if (!warunek.empty()) e.sql = zapytanieLat(tabela, 10, e.OdRoku, e.DoRoku, warunek);
  e.Otworz();
  while (e.Nastepny()) {
    if (!wybrany() || !wEwidencji()) continue;
    const platform::Date data = podstawy::FunkcjeKsiegowe::dataKsiegowania(&e);
    if (data.isEmpty() || data.year() < dataOd.year() || data.year() > dataDo.year() ||
        data.month() < dataOd.month() || data.month() > dataDo.month())
      continue;
    kopiuj(numer++, !platform::FieldL(k::KUP), [this, &e] { uzupelnijRokKsiegowy(e); });
  }
  e.Zamknij();
}

bool EwidencjaKsiegowa::wEwidencji() const {
  // Without a sub-register asked the row's own is not read.
  return !numerEwidencji || podstawy::Ewidencje::CzyZgadzaSieEwidencja(
                                numerEwidencji, static_cast<int>(platform::FieldN(k::NR_EWID).toLongLong()));
}

void EwidencjaKsiegowa::przygotuj() {
  przegladajDokumenty("DZIENNIK");
  if (uwzgledniajNiezaksiegowaneDokumenty) przegladajDokumenty("WPISY");
}

void EwidencjaKsiegowa::przenumeruj(int porzadek, int numer, const std::map<int, int>& rokZrodla) {
  const int obszar = platform::Wybrany();
  const auto& ustawienia = platform::host().oUstawieniaFirmy;
  const bool numeryKsiegi =
      ustawienia && ustawienia->ustawione(platform::ustawienia::PKPIR_NR) && platform::IsFieldVar(k::PKPIR);
  platform::Transakcja transakcja;
  platform::UstawPorzadek(porzadek);
  if (numeryKsiegi) {
    // The journal rows whose book number changes, found by the work rows' numbers before renumbering;
    // each is written under its own lock, as another user may hold it.
    struct Zapis {
      int rok;
      std::string uid;
      int numer;
    };
    std::vector<Zapis> zapisy;
    int n = numer;
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1), ++n) {
      if (platform::FieldN(k::PKPIR) == n) continue;
      const std::string uid = platform::FieldC(k::UID);
      if (uid.find_first_not_of(' ') == std::string::npos) continue;
      const auto zrodlo = rokZrodla.find(static_cast<int>(platform::FieldN(k::NR).toLongLong()));
      const int rok = zrodlo != rokZrodla.end() ? zrodlo->second
                      : platform::IsFieldVar(k::ROK_KS) && platform::FieldN(k::ROK_KS) != 0
                          ? static_cast<int>(platform::FieldN(k::ROK_KS).toLongLong())
                          : platform::host().RokKsiegowy;
      zapisy.push_back({rok, uid, n});
    }
    for (const Zapis& z : zapisy) {
      platform::KontekstZbioru dziennik;
      if (dziennik.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {z.rok, z.uid}) &&
          platform::RecLock()) {
        platform::FieldPut(kolumny::DZIENNIK::PKPIR, z.numer);
        platform::RecUnlock();
      }
    }
    platform::Wybierz(obszar);
  }
  // NR in one statement: the rows in the order's columns and ID, from the first number; only the rows
  // whose number changes are written. The layer reloads every area of the table after it. (The window
  // function and the derived table's names in lower case: they are no columns.)
  const std::string tabela = "[" + platform::Alias() + "]";
  std::string kolejnosc;
  if (const platform::IndexDef* indeks = platform::XdlTable(platform::Alias()).index(porzadek))
    for (const std::string& kolumna : indeks->columns) kolejnosc += "[" + kolumna + "], ";
  kolejnosc += "[ID]";
  const std::string nr = "[" + std::string(k::NR.name()) + "]";
  platform::Xql("UPDATE " + tabela + " SET " + nr +
                    " = nowe.nowy FROM (SELECT [ID] AS nid, row_number() over " + "(ORDER BY " + kolejnosc +
                    ") + {1} - 1 AS nowy FROM " + tabela + ") nowe WHERE " + tabela +
                    ".[ID] = nowe.nid AND " + tabela + "." + nr + " <> nowe.nowy",
                {numer});
  platform::Wybierz(obszar);
  transakcja.commit();
  platform::GoTop();
}

void EwidencjaKsiegowa::ustawZakres(std::optional<platform::Date> od, std::optional<platform::Date> doDnia,
                                    std::optional<int> ewidencja, std::optional<bool> niezaksiegowane,
                                    const std::optional<std::string>& katalog) {
  const int rok = platform::host().RokKsiegowy;
  uwzgledniajNiezaksiegowaneDokumenty =
      niezaksiegowane.value_or(platform::opcje().uwzgledniajNiezaksiegowaneDokumenty);
  dataOd = od.value_or(platform::PierwszyDzienRoku(rok));
  dataDo = doDnia.value_or(platform::OstatniDzienRoku(rok));
  numerEwidencji = ewidencja;
  katalogDanych = katalog.value_or("");
}

std::string EwidencjaKsiegowa::zapytanieLat(const std::string& tabela, int porzadek, int odRoku, int doRoku,
                                            const std::string& warunek) {
  // The walk's own order: the years, the index's columns, the row's ID.
  const platform::TableDef& def = platform::XdlTable(tabela);
  std::string tekst = "SELECT * FROM [" + def.name + "] WHERE ROK>=" + std::to_string(odRoku) +
                      " AND ROK<=" + std::to_string(doRoku) + " AND (" + warunek + ") ORDER BY [ROK], ";
  if (const platform::IndexDef* indeks = def.index(porzadek))
    for (const std::string& kolumna : indeks->columns) tekst += "[" + kolumna + "], ";
  return tekst + "[ID]";
}

bool EwidencjaKsiegowa::ustawione(const platform::ustawienia::Flaga& ustawienie) {
  const auto& u = platform::host().oUstawieniaFirmy;
  return u && u->ustawione(ustawienie);
}

const platform::Firma& EwidencjaKsiegowa::daneFirmy() {
  static const platform::Firma pusta;
  const auto& f = platform::host().oFirma;
  return f ? *f : pusta;
}

int EwidencjaKsiegowa::numerPoczatkowyMiesiaca(int rok, int miesiac, NumeryMiesiecy& pamiec,
                                               const std::function<int(int miesiac, int numer)>& otworz) {
  const int obszar = platform::Wybrany();
  if (miesiac < 1 || miesiac > 12) return 1;
  if (pamiec.otwarty && pamiec.numery[miesiac - 1] != 0) return pamiec.numery[miesiac - 1];
  const auto& h = platform::host();
  int n = 1;
  if (h.TypNumeracji == 2 && h.NumeracjaMiesiaca[miesiac - 1] != 0) {
    n = h.NumeracjaMiesiaca[miesiac - 1];
  } else if (h.TypNumeracji != 0 && miesiac != 1) {
    n = numerPoczatkowyMiesiaca(rok, miesiac - 1, pamiec, otworz);
    const int poprzedni = otworz(miesiac - 1, n);
    if (poprzedni > 0) {
      platform::Wybierz(poprzedni);
      n += static_cast<int>(platform::LastRec());
      platform::ZamknijZbior();
    }
    platform::Wybierz(obszar);
  }
  if (pamiec.otwarty) pamiec.numery[miesiac - 1] = n;
  return n;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EwidencjaKsiegowa").classMethod("przenumeruj", [](int porzadek, int numer) {
      EwidencjaKsiegowa::przenumeruj(porzadek, numer);
    })};
}  // namespace

}  // namespace ksiegi
