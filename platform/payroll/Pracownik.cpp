// The payroll's employee records as the forms read them.
#include "platform/payroll/Pracownik.h"

#include "platform/data/DataLayer.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/services/HostContext.h"

namespace platform {

namespace {

// PRACOW of the current year, open and selected while the guard lives; the caller's area afterwards.
class TabelaPracownikow {
 public:
  TabelaPracownikow() : otwarta_(tabela_.otworz("PRACOW", 0, 0)) {}
  bool otwarta() const { return otwarta_; }
  // GoTo acts on the selected work area, so it runs only once PRACOW is known to be open, and not
  // for numbers below 1.
  bool idzDo(long long rekord) const { return otwarta_ && rekord >= 1 && GoTo(rekord); }

 private:
  // Must stay declared before otwarta_: members are built in declaration order, and otwarta_ gets
  // its value from a call on this one.
  KontekstZbioru tabela_;
  bool otwarta_;
};

}  // namespace

// Copies the fields while the guard keeps the row current; the result holds no tie to the table
// and stays usable after the guard is gone.
std::optional<Pracownik> Pracownik::wczytaj(long long rekord) {
  TabelaPracownikow tabela;
  if (!tabela.idzDo(rekord)) return std::nullopt;
  Pracownik p;
  p.rekord = rekord;
  p.nazwisko = FieldC(kolumny::PRACOW::NAZWISKO);
  p.imie = FieldC(kolumny::PRACOW::IMIE_P);
  p.imieOjca = FieldC(kolumny::PRACOW::IMIE_O);
  p.imieMatki = FieldC(kolumny::PRACOW::IMIE_M);
  p.nip = FieldC(kolumny::PRACOW::NIP);
  p.pesel = FieldC(kolumny::PRACOW::PESEL);
  p.miejsceUrodzenia = FieldC(kolumny::PRACOW::MIEJSCE_UR);
  p.dataUrodzenia = FieldD(kolumny::PRACOW::DATA_UR);
  p.dataZatrudnienia = FieldD(kolumny::PRACOW::DATA_ZA);
  p.dataZwolnienia = FieldD(kolumny::PRACOW::DATA_ZW);
  p.urzadSkarbowy = FieldC(kolumny::PRACOW::US);
  p.numerZagraniczny = FieldC(kolumny::PRACOW::ZAGRNUMID);
  p.rodzajNumeru = static_cast<int>(FieldN(kolumny::PRACOW::RODZZNI).toLongLong());
  p.krajWydania = FieldC(kolumny::PRACOW::KRAJZNI);
  p.kraj = FieldC(kolumny::PRACOW::KRAJ);
  p.miejscowosc = FieldC(kolumny::PRACOW::MIEJSCOWOS);
  p.kodPocztowy = FieldC(kolumny::PRACOW::KOD_POCZT);
  p.ulica = FieldC(kolumny::PRACOW::ULICA);
  p.nrDomu = FieldC(kolumny::PRACOW::NR_DOMU);
  p.nrLokalu = FieldC(kolumny::PRACOW::NR_LOKALU);
  p.rodzajPrzychodu = FieldC(kolumny::PRACOW::RODZ_PRZ);
  return p;
}

long long Pracownik::pierwszyZatrudnionyWRoku(int rok) {
  TabelaPracownikow tabela;
  if (!tabela.otwarta()) return 0;
  const Date pierwszy = PierwszyDzienRoku(rok);
  const Date ostatni = OstatniDzienRoku(rok);
  const int za = FieldPos(kolumny::PRACOW::DATA_ZA);
  const int zw = FieldPos(kolumny::PRACOW::DATA_ZW);
  for (GoTop(); !Eof(); Skip(1)) {
    const Date zatrudniony = FieldGetPos(za).toDate();
    const Date zwolniony = FieldGetPos(zw).toDate();
    // The employment must overlap the year: for 2025, a hiring on 2025-12-31 or a dismissal on
    // 2025-01-01 still counts. RecNo is read here while the guard still has PRACOW selected.
    if (zatrudniony <= ostatni && (zwolniony.isEmpty() || zwolniony >= pierwszy)) return RecNo();
  }
  return 0;
}

bool Pracownik::saPracownicy() {
  // A table just opened that already stands at its end has no rows.
  TabelaPracownikow tabela;
  return tabela.otwarta() && !Eof();
}

std::optional<std::string> FormularzPracownika::odczytaj(long long rekord) {
  TabelaPracownikow tabela;
  if (!tabela.idzDo(rekord)) return std::nullopt;
  return FieldC(kolumny::PRACOW::DEKTAR);
}

FormularzPracownika::Zapis FormularzPracownika::zapisz(long long rekord, const std::string& tekst) {
  TabelaPracownikow tabela;
  if (!tabela.idzDo(rekord)) return Zapis::BrakPracownika;
  // A lock that is refused ends the call before anything is written, and the caller learns it from
  // a result other than the one for a missing row.
  if (!RecLock()) return Zapis::Zablokowany;
  try {
    FieldPut(kolumny::PRACOW::DEKTAR, tekst);
    RecUnlock();
  } catch (...) {
    // The lock must go on the error path too, or the row would stay locked after the exception
    // leaves.
    RecUnlock();
    throw;
  }
  return Zapis::Zapisano;
}

}  // namespace platform
