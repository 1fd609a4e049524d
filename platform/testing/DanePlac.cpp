// Payroll rows for tests.
#include "platform/testing/DanePlac.h"

#include <stdexcept>
#include <string>

#include "platform/data/DataDictionary.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/payroll/dictionary/WYPLATY.h"
#include "platform/services/HostContext.h"

namespace platform::testing {

// Appends payroll rows for tests through DopiszWiersz and hands back the record number it gives,
// which callers use to tie rows together: a payout's id is the number an employee's append
// returned. An employee goes in with surname and first name, and further columns are written in a
// second step on the same record. The owners' table is a dictionary entry, so it has to be added
// before a test opens that table.
long long DopiszPracownika(std::string_view nazwisko, std::string_view imie, const Pola& dalsze, int rok) {
  const long long rekord = DopiszWiersz(
      "PRACOW", {{kolumny::PRACOW::NAZWISKO, Value(nazwisko)}, {kolumny::PRACOW::IMIE_P, Value(imie)}}, rok);
  if (dalsze.size() == 0) return rekord;
  KontekstZbioru obszar;
  // The same rok as in the append, since the record number only means something in that year's
  // table.
  obszar.otworz("PRACOW", 0, rok);
  // GoTo comes first because RecLock takes the current record. On a throw here the row already
  // appended stays, with the two names only.
  if (!GoTo(rekord) || !RecLock()) throw std::runtime_error("Nie można uzupełnić pracownika");
  Wpisz(dalsze);
  RecUnlock();
  return rekord;
}

long long DopiszWyplate(long long id, int miesiac, const Date& wyplacono, std::string_view rodzaj,
                        const Decimal& stawka, const Decimal& kwota, const Decimal& zaliczka, int rok) {
  // The payroll month and the payout date are separate columns and are not compared: miesiac 3
  // with a date in April is stored as given. Nor is id looked up in PRACOW.
  return DopiszWiersz("WYPLATY",
                      {{kolumny::WYPLATY::PRAC_ID, Decimal(id)},
                       {kolumny::WYPLATY::MIESIAC, Decimal(miesiac)},
                       {kolumny::WYPLATY::DATA_WYP, wyplacono},
                       {kolumny::WYPLATY::RODZ_PRZ, Value(rodzaj)},
                       {kolumny::WYPLATY::STAWKA, stawka},
                       {kolumny::WYPLATY::KWOTA_OP, kwota},
                       {kolumny::WYPLATY::ZALICZKA, zaliczka}},
                      rok);
}

void DodajTabeleWspolnikow() {
  // A definition already in the dictionary wins, and the text below is then not added.
  if (DataDictionary::instance().table("WSPOLNIK")) return;
  // Each line gives a column's name, type, width and decimals: UDZIAL01 N 6 2 is numeric, width 6,
  // 2 decimals.
  DataDictionary::global().addText(R"xdl(TABLE WSPOLNIK YEAR
NAZWISKO   C 40
IMIE       C 30
PESEL      C 11
NIP        C 13
DATAURODZE D
KOD_T_UB   C 6
WSP_PESEL  C 11
Z_NAZWISKO C 40
Z_IMIE     C 30
Z_PESEL    C 11
Z_RDOK     N 1
Z_DOKUMENT C 20
URZADSKARB C 80
ULICA      C 60
NRDOMU     C 10
NRLOKALU   C 10
KOD        C 6
MIEJSCOWOS C 50
POCZTA     C 50
GMINA      C 30
POWIAT     C 30
WOJEWODZTW C 30
KRAJ       C 2
KONTO      C 40
MIKRO_R    C 40
NRS        C 40
ULGA_PEME  L
ULGA_R4P   L
ULGA_POW   L
D1FORMA    C 10
D2FORMA    C 10
PIT5L      N 1
POD_OKRES  N 2
SKLADKI    L
PKPIR      L
PKPIR_Z    L
FP_PIT     L
EP_MIES    L
LIMIT_N    N 12 2
BEZ_2_LIM  L
STRATA_LU  N 12 2
INWENT12   L
UDZIAL01   N 6 2
UDZIAL02   N 6 2
UDZIAL03   N 6 2
UDZIAL04   N 6 2
UDZIAL05   N 6 2
UDZIAL06   N 6 2
UDZIAL07   N 6 2
UDZIAL08   N 6 2
UDZIAL09   N 6 2
UDZIAL10   N 6 2
UDZIAL11   N 6 2
UDZIAL12   N 6 2
ZMIANA01   C 120
ZMIANA02   C 120
ZMIANA03   C 120
ZMIANA04   C 120
ZMIANA05   C 120
ZMIANA06   C 120
ZMIANA07   C 120
ZMIANA08   C 120
ZMIANA09   C 120
ZMIANA10   C 120
ZMIANA11   C 120
ZMIANA12   C 120
NAUDZ01    N 6 2
NAUDZ02    N 6 2
NAUDZ03    N 6 2
NAUDZ04    N 6 2
NAUDZ05    N 6 2
NAUDZ06    N 6 2
NAUDZ07    N 6 2
NAUDZ08    N 6 2
NAUDZ09    N 6 2
NAUDZ10    N 6 2
NAUDZ11    N 6 2
NAUDZ12    N 6 2
NAUDZ01E   N 6 2
NAUDZ02E   N 6 2
NAUDZ03E   N 6 2
NAUDZ04E   N 6 2
NAUDZ05E   N 6 2
NAUDZ06E   N 6 2
NAUDZ07E   N 6 2
NAUDZ08E   N 6 2
NAUDZ09E   N 6 2
NAUDZ10E   N 6 2
NAUDZ11E   N 6 2
NAUDZ12E   N 6 2
INDEX 1 NAZWISKO IMIE
END
)xdl",
                                   "WSPOLNIK");
}

}  // namespace platform::testing
