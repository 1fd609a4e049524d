// A staged stock document (TYP 1) put into the entry editor: its header goes in as the stock document
// the editor takes from the suite's stock, then its dates, contractor data, currency, amounts and
// payment; no book column, register or deduction of its own.
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/PolaWiersza.h"
#include "ksiegi/options/OpcjeWpisuTypu.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/services/HostContext.h"
#include "platform/ui/OknoEdycji.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;
using pola::kwota;
using pola::liczba;
using pola::tekst;
namespace k = kolumny::IMPORT;
namespace e = ports::EdycjaWpisu;

void PlanImportowania::wprowadzMagazynowy(platform::OknoEdycji& w, const std::string& kontrahent, int konto,
                                          bool incydentalny, const OpcjeWpisuTypu& typu) {
  const auto& h = platform::host();
  wprowadzIdentyfikatory(w);
  e::ustawKonto(w, Value(konto));
  wybierz();
  if (!tekst(k::OPIS).empty()) e::ustawOpis(w, tekst(k::OPIS));
  wprowadzOznaczeniaVat(w, typu);

  // Currency and rate: the home currency at 1; a foreign one at the row's rate.
  wybierz();
  std::string waluta = tekst(k::WALUTA);
  Decimal kurs = kwota(k::KURS);
  const bool obca = !podstawy::Waluta::krajowa(waluta);
  if (!obca) {
    waluta = "   ";
    kurs = Decimal(1);
  }
  const int typ = liczba(k::TYP_FAKT);
  // A transaction whose amounts the books keep in złoty takes them converted, and no currency.
  const bool przelicz =
      obca && !podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typ));
  if (przelicz && kurs.isZero()) throw BladImportu("brak kursu waluty " + waluta);
  const auto zl = [&](const Decimal& d) { return przelicz ? podstawy::Kursy::przelicz(d, kurs, waluta) : d; };
  const Decimal doRozliczenia = kwota(k::WARTOSC_R).isZero() ? kwota(k::KWOTA) : kwota(k::WARTOSC_R);

  ports::DokumentMagazynowy d;
  d.symbol = platform::FieldC(k::SYMBOL);
  d.numer = tekst(k::NUMER_D2);
  d.kontrahent = platform::AllTrim(kontrahent);
  d.data = platform::FieldD(k::DATA_OTRZ);
  d.dataFaktury = platform::FieldD(k::DATA);
  d.faktura = platform::FieldL(k::LFAKT);
  d.numerFaktury = tekst(k::NUMER_DOK);
  d.zaplacono = Decimal();
  d.formaPlatnosci = tekst(k::FORMA_P);
  d.terminPlatnosci = platform::FieldD(k::TERMIN_P);
  d.nip = tekst(k::NIP);
  d.nipKod = platform::FieldC(k::NIP_KOD);
  d.typTransakcji = typ;
  d.dataDostawy = platform::FieldD(k::DATA_DOST);
  // Amounts converted into złoty are no document in the currency.
  d.waluta = przelicz ? "   " : waluta;
  d.kurs = przelicz ? Decimal(1) : kurs;
  if (obca && !przelicz) d.doZaplaty = doRozliczenia;
  d.edytowalny = true;
  e::dokumentMagazynowy(w, d);

  if (const auto ks = dataKsiegowania(w, typu, true); ks && !ks->isEmpty())
    e::ustawDateKsiegowania(w, *ks, std::nullopt);
  wybierz();
  const std::string& vat = typu.cMiesiacZaliczeniaDoVAT;
  std::optional<int> miesiacVat;
  if (vat == "data dokumentu") {
    miesiacVat = platform::FieldD(k::DATA).month();
  } else if (vat == "dzisiejsza data") {
    miesiacVat = Date::today().month();
  } else if (vat == "miesiac ksiegowy") {
    miesiacVat = h.MiesiacKsiegowy;
  } else if (liczba(k::MIES_KS) != 0) {
    miesiacVat = liczba(k::MIES_KS);
  }
  if (miesiacVat) e::ustawMiesiacZaliczeniaDoVAT(w, *miesiacVat, std::nullopt);
  e::poprawnoscDaty(w);
  wybierz();
  if (incydentalny || !tekst(k::NAZWA_PEL).empty()) wprowadzDaneKontrahenta(w);
  wybierz();
  if (!przelicz) {
    e::ustawWalute(w, waluta, false);
    wybierz();
    wprowadzKurs(w, kurs);
  }
  // The stock header brings no register or book column: the row's own, as an accounting row's, so
  // that its amounts reach the registers.
  wybierz();
  const int kolumna = liczba(k::KOLUMNA);
  const int rejestr = liczba(k::REJESTR);
  if (pkpir() && oOpcjeWpisu.lImportujPKPIR && kolumna != -1) e::ustawKolumnePKPiR(w, kolumna);
  if (oOpcjeWpisu.lImportujVAT && rejestr != -1) e::ustawRejestr(w, rejestr);
  wybierz();
  bool bezKwot = true;
  e::ustawKwoty(w, Value(kwotyWiersza(zl, podstawy::FunkcjeMagazynu::OSS(Decimal(typ)), bezKwot)), Value());
  e::sumuj(w);
  wybierz();
  e::ustawKwote(w, zl(kwota(k::KWOTA)), std::nullopt);
  wybierz();
  e::ustawNotatki(w, platform::RTrim(platform::FieldC(k::NOTATKI)));
  wprowadzUwagiIPlatnosc(w);
  wprowadzZaplateIEwidencje(w);
  e::wlaczeniePol(w);
}

}  // namespace ksiegi
