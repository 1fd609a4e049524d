// Each column of the document row bound once to what shows it on the entry form: loading a row, the
// change test and the save all follow from these bindings (OknoEdycji::powiaz), in their order here.
#include <algorithm>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/entry/WartoscWpisu.h"
#include "ksiegi/ports/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWALUTY.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/Pole.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;
namespace k = kolumny::WPISY;
using FK = podstawy::FunkcjeKsiegowe;

namespace {

Value przyciety(const Value& v) { return platform::AllTrim(v.toText()); }
Value bezDopelnienia(const Value& v) { return platform::RTrim(v.toText()); }
Value dopelnienieDo100(const Value& v) { return Decimal(100) - v.toNumber(); }
Value negacja(const Value& v) { return !v.toLogical(); }

int liczba(const platform::Column& c) { return static_cast<int>(platform::FieldN(c).toLongLong()); }

// The VAT month of a side of the current row: by the register builder when it is there, else the
// row's own month and year.
Date miesiacVat(const char* strona) {
  if (ports::EwidencjaVat::dataZaliczeniaDoVat.available()) {
    return ports::EwidencjaVat::dataZaliczeniaDoVat(std::string(strona));
  }
  const bool sprzedaz = std::string(strona) == "S";
  const int m = liczba(sprzedaz ? k::MIES_VAT_D : k::MIES_VAT_O);
  const int r = liczba(sprzedaz ? k::ROK_VAT_D : k::ROK_VAT_O);
  return m >= 1 && m <= 12 && r > 0 ? Date::fromYmd(r, m, 1) : Date();
}

std::string polacz(const std::string& a, const std::string& b) { return platform::AllTrim(a + " " + b); }

// A date the row may lack, shown as the row's other dates give it.
platform::Przeliczenie dataZZastepstwem(Date (*zastepcza)(), std::function<bool()> porownuj = {}) {
  platform::Przeliczenie p{
      [zastepcza](const Value&) { return Value(zastepcza()); }, {}, false, true, std::move(porownuj)};
  return p;
}

}  // namespace

// Each plain field's column, with its conversion where the form shows it otherwise than it is stored;
// then the values kept over several columns; the compound fields' amounts and the totals they would
// sum over come last, so that a row loads its totals as stored.
void EdycjaWpisu::powiazPola() {
  // The account's rental kind and vehicle number are the chart's, written when the account changes:
  // first, while the row still holds the account it had.
  powiaz({[] {}, [this] { return platform::FieldN(k::NAJEM_TYP) != Decimal(oKonto.nNajemTyp); },
          [this] {
            if (tylkoRozliczenie_ || platform::FieldN(k::KONTO) == Decimal(konto())) return;
            platform::FieldPut(k::NAJEM_TYP, oKonto.nNajemTyp);
            platform::FieldPut(k::NUMER_REJ, oKonto.cNumerRej);
          }});
  powiaz(*Pole[PoleWpisu::Konto], k::KONTO);
  powiaz(*Pole[PoleWpisu::Ksiega], k::KSIEGA);
  powiaz(*Pole[PoleWpisu::Kontrahent], k::NAZWA_SKR, {bezDopelnienia, {}});
  powiaz(*Pole[PoleWpisu::NumerDokumentu], k::NUMER_DOK, {bezDopelnienia, {}, true});
  powiaz(*Pole[PoleWpisu::DataDokumentu], k::DATA);
  powiaz(*Pole[PoleWpisu::Opis], k::OPIS, {przyciety, {}, true});
  powiaz(*Pole[PoleWpisu::Uwagi], k::UWAGI, {bezDopelnienia, {}, true});
  powiaz(*Pole[PoleWpisu::Rejestr], k::REJESTR);
  powiaz(*Pole[PoleWpisu::Korekta], k::KOREKTA);
  powiaz(*Pole[PoleWpisu::NieZdrowotne], k::N_ZDROW);
  powiaz(*Pole[PoleWpisu::RodzajRozrachunku], k::ROZL_TYP);
  powiaz(*Pole[PoleWpisu::FormaPlatnosci], k::FORMA_P, {bezDopelnienia, {}, true});
  powiaz(*Pole[PoleWpisu::TerminPlatnosci], k::TERMIN_P);
  powiaz(*Pole[PoleWpisu::TypTransakcji], k::TYP_FAKT);
  powiaz(*Pole[PoleWpisu::OznaczenieVat], k::OZN_VAT, {bezDopelnienia, {}});
  powiaz(*Pole[PoleWpisu::UdzialKosztow], k::BEZKUP_P, {dopelnienieDo100, dopelnienieDo100});
  powiaz(*oWaluta, k::WALUTA, {bezDopelnienia, {}});
  powiaz(*oKurs, k::KURS);
  powiaz(wartosc([this] { return Value(oKurs->tabela); },
                 [this](const Value& v) { oKurs->tabela = v.toText(); }),
         k::TABELA, {bezDopelnienia, {}, true});
  powiaz(wartosc([this] { return Value(oKurs->dataTabeli); },
                 [this](const Value& v) { oKurs->dataTabeli = v.toDate(); }),
         k::TABELA_D);
  powiaz(*Pole[PoleWpisu::Notatki], k::NOTATKI, {bezDopelnienia, {}, true});
  powiaz(*Pole[PoleWpisu::OpisKDBR], k::OPIS_KDBR, {bezDopelnienia, {}, true});
  powiaz(*oUstawieniaVat->oNazwaUslugi, k::NAZWA_USL, {bezDopelnienia, {}, true});
  powiaz(*oUstawieniaVat->oDataZlyDlug, k::ZLY_DLUG_D);
  powiaz(*oUstawieniaVat->oOdliczenieVAT, k::BEZODL_P, {dopelnienieDo100, dopelnienieDo100});
  powiaz(*oUstawieniaVat->oNieZaliczajDoKup, k::KUP);
  powiaz(*oUstawieniaVat->oUwzgledniajWSprzedazyOgolem, k::NSP_OGOL, {negacja, negacja});
  if (Pole.has(PoleWpisu::TypDorv))
    powiaz(*Pole[PoleWpisu::TypDorv], k::DORV_TYP, {bezDopelnienia, {}, true});
  // The e-invoice system's number is none while the document names an e-invoice type instead.
  powiaz(wartosc([this] { return Value(numerDorv()); },
                 [this](const Value& v) { Pole[PoleWpisu::NumerDorv]->UstawDana(v); }),
         k::DORV_REF, {bezDopelnienia, {}, true});
  if (Pole.has(PoleWpisu::KasowyPIT)) powiaz(*Pole[PoleWpisu::KasowyPIT], k::KAS_PIT);
  powiazDaty();
  // What the editor keeps outside its fields.
  powiaz(wartosc([this] { return Value(cUID); }, [this](const Value& v) { cUID = v.toText(); }), k::UID,
         {bezDopelnienia, {}, true});
  powiaz(wartosc([this] { return Value(nUID_SYNC); },
                 [this](const Value& v) { nUID_SYNC = static_cast<int>(v.toInt()); }),
         k::UID_SYNC);
  powiaz(wartosc([this] { return Value(dDorvData); }, [this](const Value& v) { dDorvData = v.toDate(); }),
         k::DORV_DATA);
  powiaz(wartosc([this] { return Value(nMaxOdl); }, [this](const Value& v) { nMaxOdl = v.toNumber(); }),
         k::MAXODL);
  // The sub-register a row was entered in is read only while the sub-registers are in use.
  powiaz(wartosc([this] { return Value(numerEwidencji.value_or(0)); },
                 [this](const Value& v) {
                   if (podstawy::Ewidencje::EwidencjeAktywne) numerEwidencji = static_cast<int>(v.toInt());
                 }),
         k::NR_EWID);
  // Whether the document has attachments is the attachments' own: the row only records it.
  powiaz(wartosc([this] { return Value(saZalaczniki()); }, [](const Value&) {}), k::ZALACZNIK);
  powiazKursVat();
  powiazKontrahenta();
  powiazKwoty();
  powiaz(*Pole[PoleWpisu::Razem], k::BRUTTO);
  powiaz(*Pole[PoleWpisu::Zdrowotne], k::ZDROW);
  powiaz(*Pole[PoleWpisu::DoZaplaty], k::WARTOSC_R);
  powiaz(*Pole[PoleWpisu::Zaplacono], k::WARTOSC_Z);
}

// The booking date (kept as its day and month in the year of the row), the event date and the VAT
// settings' dates and months. A date the row lacks shows as its other dates give it, and is no change.
void EdycjaWpisu::powiazDaty() {
  powiaz({[this] {
            const int miesiac = liczba(k::MIES_KS);
            if (miesiac < 1 || miesiac > 12) return;
            const int ostatni = platform::OstatniDzienMiesiaca(rokWiersza_, miesiac).day();
            Pole[PoleWpisu::DataKsiegowania]->UstawDana(
                Date::fromYmd(rokWiersza_, miesiac, std::clamp(liczba(k::DZIEN), 1, ostatni)));
          },
          [this] {
            return platform::FieldN(k::DZIEN) != Decimal(dataKsiegowania().day()) ||
                   platform::FieldN(k::MIES_KS) != Decimal(dataKsiegowania().month());
          },
          [this] {
            platform::FieldPut(k::DZIEN, dataKsiegowania().day());
            platform::FieldPut(k::MIES_KS, dataKsiegowania().month());
          }});
  powiaz(*Pole[PoleWpisu::DataZdarzenia], k::DATA_ZDAR,
         dataZZastepstwem([] { return FK::dataZdarzeniaGospodarczego(); }));
  // The VAT months before the dates: a real settings field may derive nothing from the dates then.
  powiaz({[this] {
            oUstawieniaVat->UstawDateZaliczeniaDoVatSprzedazy(miesiacVat("S"));
            oUstawieniaVat->UstawDateZaliczeniaDoVatZakupow(miesiacVat("Z"));
          },
          [this] {
            // Against what the form writes: a side the document lacks is written empty.
            if (rodzajRejestru() == 0) return false;
            return liczba(k::MIES_VAT) != miesiacZaliczeniaDoVAT() ||
                   liczba(k::ROK_VAT) != rokZaliczeniaDoVAT() ||
                   liczba(k::MIES_VAT_D) != miesiacZaliczeniaDoVAT("D") ||
                   liczba(k::ROK_VAT_D) != rokZaliczeniaDoVAT("D") ||
                   liczba(k::MIES_VAT_O) != miesiacZaliczeniaDoVAT("O") ||
                   liczba(k::ROK_VAT_O) != rokZaliczeniaDoVAT("O");
          },
          [this] {
            platform::FieldPut(k::MIES_VAT, miesiacZaliczeniaDoVAT());
            platform::FieldPut(k::ROK_VAT, rokZaliczeniaDoVAT());
            platform::FieldPut(k::MIES_VAT_D, miesiacZaliczeniaDoVAT("D"));
            platform::FieldPut(k::ROK_VAT_D, rokZaliczeniaDoVAT("D"));
            platform::FieldPut(k::MIES_VAT_O, miesiacZaliczeniaDoVAT("O"));
            platform::FieldPut(k::ROK_VAT_O, rokZaliczeniaDoVAT("O"));
          }});
  const auto zRejestrem = [this] { return rodzajRejestru() != 0; };
  powiaz(wartosc([this] { return Value(dataSprzedazy()); },
                 [this](const Value& v) { oUstawieniaVat->UstawDateSprzedazy(v.toDate()); }),
         k::DATA_SPRZ, dataZZastepstwem([] { return FK::dataSprzedazy(); }, zRejestrem));
  powiaz(wartosc([this] { return Value(dataObowiazkuPodatkowego()); },
                 [this](const Value& v) { oUstawieniaVat->UstawDateObowiazkuPodatkowego(v.toDate()); }),
         k::DATA_DOST, dataZZastepstwem([] { return FK::dataObowiazkuPodatkowego(); }, zRejestrem));
  powiaz(wartosc([this] { return Value(dataOtrzymania()); },
                 [this](const Value& v) { oUstawieniaVat->UstawDateOtrzymania(v.toDate()); }),
         k::DATA_OTRZ, dataZZastepstwem([] { return FK::dataOtrzymania(); }));
}

// The VAT rate with its table. A row without a rate of its own reads the document's; a document kept in
// the foreign currency writes none, and its row's own (empty) one is compared.
void EdycjaWpisu::powiazKursVat() {
  powiaz({[this] {
            oKursVAT->UstawDana(podstawy::Pole::KURSV());
            oKursVAT->tabela = podstawy::Pole::TABELAV();
            oKursVAT->dataTabeli = podstawy::Pole::TABELA_DV();
          },
          [this] {
            const auto rozne = [](const std::string& a, const std::string& b) {
              return platform::AllTrim(a) != platform::AllTrim(b);
            };
            if (podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typTransakcji()))) {
              return platform::FieldN(k::KURSV) != kursVAT() ||
                     rozne(platform::FieldC(k::TABELAV), kursVATTabela()) ||
                     platform::FieldD(k::TABELA_DV) != kursVatDataTabeli();
            }
            return podstawy::Pole::KURSV() != kursVAT() ||
                   rozne(podstawy::Pole::TABELAV(), kursVATTabela()) ||
                   podstawy::Pole::TABELA_DV() != kursVatDataTabeli();
          },
          [this] {
            platform::FieldPut(k::KURSV, kursVAT());
            platform::FieldPut(k::TABELAV, kursVATTabela());
            platform::FieldPut(k::TABELA_DV, kursVatDataTabeli());
          }});
}

// The contractor's tax number as the form keeps it, its name and address shown; saved, the contractor's
// data as at the save, from the catalogue (or as a caller gave them).
void EdycjaWpisu::powiazKontrahenta() {
  powiaz({[this] {
            cNipKod = platform::AllTrim(platform::FieldC(k::NIP_KOD));
            cNipNumer = platform::AllTrim(platform::FieldC(k::NIP));
            Pole[PoleWpisu::Nip]->UstawDana(nip());
            Pole[PoleWpisu::NazwaKontrahenta]->UstawDana(platform::RTrim(platform::FieldC(k::NAZWA_PEL)));
            Pole[PoleWpisu::AdresKontrahenta]->UstawDana(
                polacz(polacz(platform::AllTrim(platform::FieldC(k::ADRES)), platform::FieldC(k::KOD)),
                       platform::FieldC(k::MIASTO)));
          },
          [this] {
            return platform::AllTrim(platform::AllTrim(platform::FieldC(k::NIP_KOD)) +
                                     platform::AllTrim(platform::FieldC(k::NIP))) != platform::AllTrim(nip());
          },
          [this] {
            const std::string skrot = platform::RTrim(platform::FieldC(k::NAZWA_SKR));
            if (!skrot.empty()) podstawy::Kontrahent::wstawDane(skrot, true);
            zapiszDaneKontrahenta();
          }});
}

// The compound fields bind their own columns: the additional VAT marks, the VAT amounts (the
// transition-period rates shown when the row holds one of them) and the book columns of the row's year.
void EdycjaWpisu::powiazKwoty() {
  auto& oznaczenia = Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe);
  powiaz({[&oznaczenia] { oznaczenia.wczytaj(); }, [&oznaczenia] { return oznaczenia.saZmiany(); },
          [&oznaczenia] { oznaczenia.zapisz(); }});
  static const std::vector<const platform::Column*> przejsciowe = {
      &k::NETTO81, &k::VAT81, &k::NETTO82, &k::VAT82, &k::NETTO83, &k::VAT83, &k::NETTO84, &k::VAT84};
  powiaz({[this] {
            PoleStawekVAT->OkresPrzejsciowy =
                std::any_of(przejsciowe.begin(), przejsciowe.end(),
                            [](const auto* c) { return !platform::FieldN(*c).isZero(); });
            PoleStawekVAT->UtworzStawkiVAT();
            PoleStawekVAT->WypelnijPola();
          },
          [this] { return PoleStawekVAT->SaZmiany(); },
          [this] {
            // Every rate's slot is emptied first: a rate the form no longer shows keeps no amount.
            for (const platform::Column* c : {&k::NETTO22, &k::VAT22, &k::NETTO12, &k::VAT12, &k::NETTO07,
                                              &k::VAT07, &k::NETTO03, &k::VAT03}) {
              platform::FieldPut(*c, Decimal());
            }
            for (const platform::Column* c : przejsciowe) platform::FieldPut(*c, Decimal());
            PoleStawekVAT->ZapiszZmiany(false);
          }});
  powiaz({[this] {
            PoleKolumn->nRejestr = rodzajRejestru();
            PoleKolumn->ZmienKsiege(static_cast<int>(Pole[PoleWpisu::Ksiega]->PobierzDana().toInt()));
            PoleKolumn->UtworzKolumny(rokWiersza_);
            PoleKolumn->WypelnijPola();
          },
          [this] { return PoleKolumn->SaZmiany(); }, [this] { PoleKolumn->ZapiszZmiany(false); }});
}

platform::Control& EdycjaWpisu::wartosc(std::function<Value()> pobierz,
                                        std::function<void(const Value&)> ustaw) {
  return *wartosci_.emplace_back(std::make_unique<WartoscWpisu>(std::move(pobierz), std::move(ustaw)));
}

}  // namespace ksiegi
