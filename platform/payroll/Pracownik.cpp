// The payroll's employee records as the forms read them.
#include "platform/payroll/Pracownik.h"

#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"

namespace platform {

namespace {

// PRACOW of the current year, open and selected while the guard lives; the caller's area afterwards.
class TabelaPracownikow {
 public:
  TabelaPracownikow() : otwarta_(tabela_.otworz("PRACOW", 0, 0)) {}
  bool otwarta() const { return otwarta_; }
  bool idzDo(long long rekord) const { return otwarta_ && rekord >= 1 && GoTo(rekord); }

 private:
  KontekstZbioru tabela_;
  bool otwarta_;
};

}  // namespace

std::optional<Pracownik> Pracownik::wczytaj(long long rekord) {
  TabelaPracownikow tabela;
  if (!tabela.idzDo(rekord)) return std::nullopt;
  Pracownik p;
  p.rekord = rekord;
  p.nazwisko = FieldC("NAZWISKO");
  p.imie = FieldC("IMIE_P");
  p.imieOjca = FieldC("IMIE_O");
  p.imieMatki = FieldC("IMIE_M");
  p.nip = FieldC("NIP");
  p.pesel = FieldC("PESEL");
  p.miejsceUrodzenia = FieldC("MIEJSCE_UR");
  p.dataUrodzenia = FieldD("DATA_UR");
  p.dataZatrudnienia = FieldD("DATA_ZA");
  p.dataZwolnienia = FieldD("DATA_ZW");
  p.urzadSkarbowy = FieldC("US");
  p.numerZagraniczny = FieldC("ZAGRNUMID");
  p.rodzajNumeru = static_cast<int>(FieldN("RODZZNI").toLongLong());
  p.krajWydania = FieldC("KRAJZNI");
  p.kraj = FieldC("KRAJ");
  p.miejscowosc = FieldC("MIEJSCOWOS");
  p.kodPocztowy = FieldC("KOD_POCZT");
  p.ulica = FieldC("ULICA");
  p.nrDomu = FieldC("NR_DOMU");
  p.nrLokalu = FieldC("NR_LOKALU");
  p.rodzajPrzychodu = FieldC("RODZ_PRZ");
  return p;
}

long long Pracownik::pierwszyZatrudnionyWRoku(int rok) {
  TabelaPracownikow tabela;
  if (!tabela.otwarta()) return 0;
  const Date pierwszy = PierwszyDzienRoku(rok);
  const Date ostatni = OstatniDzienRoku(rok);
  const int za = FieldPos("DATA_ZA");
  const int zw = FieldPos("DATA_ZW");
  for (GoTop(); !Eof(); Skip(1)) {
    const Date zatrudniony = FieldGetPos(za).toDate();
    const Date zwolniony = FieldGetPos(zw).toDate();
    if (zatrudniony <= ostatni && (zwolniony.isEmpty() || zwolniony >= pierwszy)) return RecNo();
  }
  return 0;
}

bool Pracownik::saPracownicy() {
  TabelaPracownikow tabela;
  return tabela.otwarta() && !Eof();
}

std::optional<std::string> FormularzPracownika::odczytaj(long long rekord) {
  TabelaPracownikow tabela;
  if (!tabela.idzDo(rekord)) return std::nullopt;
  return FieldC("DEKTAR");
}

FormularzPracownika::Zapis FormularzPracownika::zapisz(long long rekord, const std::string& tekst) {
  TabelaPracownikow tabela;
  if (!tabela.idzDo(rekord)) return Zapis::BrakPracownika;
  if (!RecLock()) return Zapis::Zablokowany;
  try {
    FieldPut("DEKTAR", tekst);
    RecUnlock();
  } catch (...) {
    RecUnlock();
    throw;
  }
  return Zapis::Zapisano;
}

}  // namespace platform
