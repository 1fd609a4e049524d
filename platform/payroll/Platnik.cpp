// The payer read from the company's or an owner's row.
#include "platform/payroll/Platnik.h"

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/WSPOLNIK.h"

namespace platform {

namespace {

// Builds a payer from the current row of FIRMA or WSPOLNIK. The address helper serves both tables
// through the FIRMA column constants, so it relies on WSPOLNIK having columns of the same names,
// and it must run after the table is opened and the row reached.
void adres(Platnik& p) {
  p.nip = FieldC(kolumny::FIRMA::NIP);
  p.kraj = FieldC(kolumny::FIRMA::KRAJ);
  p.wojewodztwo = FieldC(kolumny::FIRMA::WOJEWODZTW);
  p.powiat = FieldC(kolumny::FIRMA::POWIAT);
  p.gmina = FieldC(kolumny::FIRMA::GMINA);
  p.ulica = FieldC(kolumny::FIRMA::ULICA);
  p.nrDomu = FieldC(kolumny::FIRMA::NRDOMU);
  p.nrLokalu = FieldC(kolumny::FIRMA::NRLOKALU);
  p.miejscowosc = FieldC(kolumny::FIRMA::MIEJSCOWOS);
  p.kod = FieldC(kolumny::FIRMA::KOD);
  p.poczta = FieldC(kolumny::FIRMA::POCZTA);
}

}  // namespace

Platnik Platnik::zFirmy() {
  KontekstZbioru tabela;
  Platnik p;
  if (!tabela.otworz("FIRMA", 0, 0) || Eof()) return p;
  adres(p);
  p.nazwaPelna = FieldC(kolumny::FIRMA::NAZWAPELNA);
  p.regon = FieldC(kolumny::FIRMA::REGON);
  return p;
}

std::optional<Platnik> Platnik::zWspolnika(long long rekord) {
  KontekstZbioru tabela;
  // The order matters: GoTo acts on the selected work area, so the table is opened first, and
  // numbers below 1 are turned away before the jump.
  if (!tabela.otworz("WSPOLNIK", 1, 0) || rekord < 1 || !GoTo(rekord)) return std::nullopt;
  Platnik p;
  p.firma = false;
  p.rekordWspolnika = rekord;
  adres(p);
  p.nazwisko = FieldC(kolumny::WSPOLNIK::NAZWISKO);
  p.imie = FieldC(kolumny::WSPOLNIK::IMIE);
  p.dataUrodzenia = FieldD(kolumny::WSPOLNIK::DATAURODZE);
  return p;
}

}  // namespace platform
