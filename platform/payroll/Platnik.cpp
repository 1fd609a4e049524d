// The payer read from the company's or an owner's row.
#include "platform/payroll/Platnik.h"

#include "platform/data/DataLayer.h"

namespace platform {

namespace {

void adres(Platnik& p) {
  p.nip = FieldC("NIP");
  p.kraj = FieldC("KRAJ");
  p.wojewodztwo = FieldC("WOJEWODZTW");
  p.powiat = FieldC("POWIAT");
  p.gmina = FieldC("GMINA");
  p.ulica = FieldC("ULICA");
  p.nrDomu = FieldC("NRDOMU");
  p.nrLokalu = FieldC("NRLOKALU");
  p.miejscowosc = FieldC("MIEJSCOWOS");
  p.kod = FieldC("KOD");
  p.poczta = FieldC("POCZTA");
}

}  // namespace

Platnik Platnik::zFirmy() {
  KontekstZbioru tabela;
  Platnik p;
  if (!tabela.otworz("FIRMA", 0, 0) || Eof()) return p;
  adres(p);
  p.nazwaPelna = FieldC("NAZWAPELNA");
  p.regon = FieldC("REGON");
  return p;
}

std::optional<Platnik> Platnik::zWspolnika(long long rekord) {
  KontekstZbioru tabela;
  if (!tabela.otworz("WSPOLNIK", 1, 0) || rekord < 1 || !GoTo(rekord)) return std::nullopt;
  Platnik p;
  p.firma = false;
  p.rekordWspolnika = rekord;
  adres(p);
  p.nazwisko = FieldC("NAZWISKO");
  p.imie = FieldC("IMIE");
  p.dataUrodzenia = FieldD("DATAURODZE");
  return p;
}

}  // namespace platform
