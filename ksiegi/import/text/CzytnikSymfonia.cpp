// A Symfonia document block staged through the import window's writer: the contractor from the buyer's
// block (a sale), else the seller's (a purchase), else the document's own values; the currency from
// the document, its settlement or its currency attributes; two passes over the VAT lines, the first
// telling the transaction type, the second writing the amounts into the rate slots of the date.
#include "ksiegi/import/text/CzytnikSymfonia.h"

#include <exception>
#include <vector>

#include "ksiegi/import/Konwersje.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/TypyTransakcji.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;

namespace {

// The transaction types the export's documents take (TYP_FAKT).

std::string wartosc(const SymfoniaObject& w, std::string_view sciezka) {
  return w.selectValue(sciezka).value_or("");
}
Decimal liczba(const SymfoniaObject& w, std::string_view sciezka) {
  return tekst::Valex(wartosc(w, sciezka));
}
Date data(const SymfoniaObject& w, std::string_view sciezka) {
  return platform::ParsujDate(platform::AllTrim(wartosc(w, sciezka)));
}
std::string dwieCyfry(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

bool oss(const std::optional<int>& typ) { return typ && podstawy::FunkcjeMagazynu::OSS(Decimal(*typ)); }

}  // namespace

CzytnikSymfonia::CzytnikSymfonia(PlanImportowania& okno, std::string zrodlo)
    : okno_(okno), zrodlo_(std::move(zrodlo)), opcje_(OpcjeWpisu::wczytaj()) {}

bool CzytnikSymfonia::rozpoznaj(std::string_view bajty) { return bajty.substr(0, 5) == "INFO{"; }

int CzytnikSymfonia::importuj(const SymfoniaDocument& drzewo) {
  int ile = 0;
  for (const SymfoniaObject* d : drzewo.select("/Dokument")) {
    if (tekst::Liczba(wartosc(*d, "/anulowany")) != 0 || tekst::Liczba(wartosc(*d, "/anulowanyFaktura")) != 0)
      continue;
    okno_.wybierz();
    try {
      if (dokument(*d)) ++ile;
    } catch (const std::exception& e) {
      // The document goes whole; those before it stay staged.
      okno_.porzuc();
      platform::Diagnostyka::raportujBlad(e);
      platform::Niepowodzenie("Wystąpił błąd w trakcie importowania dokumentu " + wartosc(*d, "/FK nazwa") +
                              ".\r\n\r\nPlik: " + zrodlo_ + "\r\n" + e.what());
    }
  }
  return ile;
}

bool CzytnikSymfonia::dokument(const SymfoniaObject& d) {
  const SymfoniaObject* nabywca = d.selectSingleNode("/Dane nabywcy");
  const SymfoniaObject* sprzedawca = nabywca ? nullptr : d.selectSingleNode("/Dane sprzedawcy");
  const SymfoniaObject& kh = nabywca ? *nabywca : sprzedawca ? *sprzedawca : d;
  const OpcjeWpisuTypu& typu = sprzedawca ? okno_.oOpcjeWpisu.oKoszt : okno_.oOpcjeWpisu.oPrzychod;
  const std::string numer = wartosc(d, "/FK nazwa");
  const std::string kod = wartosc(kh, "/khkod");
  const Date dataDokumentu = d.selectValue("/data") ? data(d, "/data") : data(d, "/dataWystawienia");
  Date dataSprzedazy = data(d, "/dataSprzedazy");
  if (dataSprzedazy.isEmpty()) dataSprzedazy = dataDokumentu;
  // The currency: the document's, its settlement's, else its currency attributes' (a VAT rate's last).
  std::string waluta = wartosc(d, "/waluta");
  Decimal kurs = liczba(d, "/kurs");
  if (waluta.empty()) {
    waluta = wartosc(d, "/RozrachunekDok/waluta");
    kurs = liczba(d, "/RozrachunekDok/kurs");
  }
  if (waluta.empty()) {
    waluta = wartosc(d, "/AtrybutWaluta/waluta");
    kurs = liczba(d, "/AtrybutWaluta/kurs");
    for (const SymfoniaObject* a : d.select("/AtrybutWaluta")) {
      if (wartosc(*a, "/dane") != "kurs VAT") continue;
      waluta = wartosc(*a, "/waluta");
      kurs = liczba(*a, "/kurs");
    }
  }
  std::string kodKraju = wartosc(kh, "/khKrajKod");
  if (kodKraju.empty()) kodKraju = wartosc(kh, "/kraj/symbol");
  std::string kraj = wartosc(kh, "/khKrajNazwa");
  if (!kodKraju.empty()) kraj = podstawy::KodKraju::kraj(kodKraju);
  std::optional<int> typ;
  const bool automatyczny = typu.cTypTransakcji == "automatyczny";
  if (const size_t p = typu.cTypTransakcji.find("typ transakcji "); !automatyczny && p != std::string::npos)
    typ = tekst::Liczba(std::string_view(typu.cTypTransakcji).substr(p + 15));

  PlanImportowania& o = okno_;
  o.recAppend(numer, kod);
  o.fieldPut("NAZWA_SKR", Value(kod));
  o.fieldPut("NAZWA_PEL", Value(wartosc(kh, "/khnazwa")));
  std::string adres = wartosc(kh, "/khadres") + " " + wartosc(kh, "/khdom");
  if (const std::string lokal = wartosc(kh, "/khlokal"); !lokal.empty()) adres += "/" + lokal;
  o.fieldPut("ADRES", Value(adres));
  o.fieldPut("KRAJ", Value(kraj));
  o.fieldPut("KOD", Value(wartosc(kh, "/khkodpocz")));
  o.fieldPut("MIASTO", Value(wartosc(kh, "/khmiasto")));
  o.fieldPut("NIP", Value(wartosc(kh, "/khnip")));
  o.fieldPut("NIP_KOD", Value(kodKraju));
  o.fieldPut("DATA", Value(dataDokumentu));
  o.fieldPut("DATA_SPRZ", Value(dataSprzedazy));
  o.fieldPut("NUMER_DOK", Value(numer));
  o.fieldPut("OPIS", Value(std::string()));
  o.fieldPut("FORMA_P", Value(wartosc(d, "/forma_platnosci")));
  Decimal razem = liczba(d, "/kwota");
  Decimal suma;

  std::vector<int> pozycje = {22, 12, 7, 3};
  if (podstawy::StawkiVAT::okresPrzejsciowy(dataDokumentu)) pozycje.insert(pozycje.end(), {81, 82, 83, 84});
  const auto naDzien = podstawy::ArgumentyStawek::dnia(dataDokumentu);
  const auto pozycja = [&](const Decimal& stawka) -> std::optional<int> {
    for (const int p : pozycje)
      if (podstawy::StawkiVAT::wartosc(p, naDzien).rounded(2) == stawka) return p;
    return std::nullopt;
  };
  const auto pozycjaOss = [&](const Decimal& stawka) {
    podstawy::ArgumentyStawek a = naDzien;
    a.typFakt = transakcje::kSprzedazNaOdleglosc;
    a.kraj = kraj;
    return podstawy::StawkiVAT::StawkaWBazieDanych(stawka, a);
  };
  const bool polska = podstawy::KodKraju::toPolska(kodKraju);
  const bool unia = podstawy::KodKraju::uniaEuropejska(kodKraju);
  const auto linie = d.select("/Rejestr");
  // The first pass tells the transaction type.
  for (const SymfoniaObject* l : linie) {
    if (const std::string jpk = platform::AllTrim(wartosc(*l, "/JPK_V7"));
        jpk.find("GTU_") != std::string::npos)
      o.fieldPut(jpk, Value(true));
    const Decimal stawka = liczba(*l, "/stawka").rounded(2);
    bool obsluzona = false;
    if (stawka == Decimal(-2)) {
      if (!typ && automatyczny && !polska)
        typ = unia ? transakcje::kPozaTerytoriumKrajuArt100 : transakcje::kPozaTerytoriumKraju;
      obsluzona = true;
    } else if (stawka.isZero()) {
      if (!typ && automatyczny && !polska)
        typ = unia ? transakcje::kWewnatrzwspolnotowa : transakcje::kEksportTowarow;
      obsluzona = true;
    } else if (!oss(typ)) {
      obsluzona = pozycja(stawka).has_value();
      if (obsluzona && nabywca && automatyczny && platform::Upper(platform::AllTrim(kodKraju)) == "SK" &&
          podstawy::Waluta::obca(waluta))
        typ = transakcje::kSprzedazNaOdleglosc;
    }
    if (!obsluzona && (automatyczny || oss(typ)) && pozycjaOss(stawka))
      typ = transakcje::kSprzedazNaOdleglosc;
  }
  if (!typ) typ = transakcje::kKrajowa;
  o.fieldPut("TYP_FAKT", Value(*typ));
  o.fieldPut("WALUTA", Value(waluta));
  o.fieldPut("KURS", Value(kurs));
  // The second pass writes the amounts; lines of one slot sum in its fields.
  const auto wpisz = [&o, &suma](const std::string& pole, const Decimal& kwota) {
    o.fieldPut(pole, Value(kwota));
    suma += kwota;
  };
  for (const SymfoniaObject* l : linie) {
    const Decimal stawka = liczba(*l, "/stawka").rounded(2);
    const Decimal netto = liczba(*l, "/netto");
    const Decimal vat = liczba(*l, "/vat");
    if (stawka == Decimal(-2)) {
      wpisz("NETTO_NP", netto);
    } else if (stawka.isZero()) {
      wpisz("NETTO0", netto);
    } else if (oss(typ)) {
      if (const auto p = pozycjaOss(stawka)) {
        const Decimal nettoWaluta = liczba(*l, "/nettoWaluta");
        const Decimal vatWaluta = liczba(*l, "/vatWaluta");
        const bool wWalucie = !nettoWaluta.isZero() || !vatWaluta.isZero();
        wpisz("NETTO" + dwieCyfry(*p), wWalucie ? nettoWaluta : netto);
        wpisz("VAT" + dwieCyfry(*p), wWalucie ? vatWaluta : vat);
      }
    } else if (const auto p = pozycja(stawka)) {
      wpisz("NETTO" + dwieCyfry(*p), netto);
      wpisz("VAT" + dwieCyfry(*p), vat);
    }
  }
  o.fieldPut("TERMIN_P", Value(data(d, "/plattermin")));
  o.fieldPut("DATA_DOST", Value(d.selectValue("/datasp") ? data(d, "/datasp") : data(d, "/data")));
  // A sale goes to the sales register and the book's column 7; a purchase where the cost options say.
  const auto& firma = platform::host().oFirma;
  if (sprzedawca) {
    if (opcje_.lImportujVAT) o.fieldPut("REJESTR", Value(opcje_.oKoszt.nRejestr));
    if (PlanImportowania::pkpir() && opcje_.lImportujPKPIR)
      o.fieldPut("KOLUMNA", Value(podstawy::FunkcjeKsiegowe::kolumnaKsiazki(opcje_.oKoszt.nKolumna)));
  } else {
    if (firma && firma->wVat && opcje_.lImportujVAT) o.fieldPut("REJESTR", Value(1));
    if (PlanImportowania::pkpir() && opcje_.lImportujPKPIR) o.fieldPut("KOLUMNA", Value(7));
  }
  if (razem.isZero()) razem = suma;
  const Decimal rozrachunek = liczba(d, "/rozrachunek");
  o.fieldPut("KWOTA", Value(podstawy::Waluta::obca(waluta) ? rozrachunek : razem));
  o.fieldPut("WARTOSC_Z", Value(rozrachunek - liczba(d, "/dozaplaty")));
  o.fieldPut("WARTOSC_R", Value(rozrachunek));
  o.uzupelnijBrakujaceDaty();
  o.uzupelnijBrakujaceKonto();
  o.uzupelnijLubPoprawDorv();
  o.rozbijNIP();
  return o.recUnlock(&opcje_);
}

}  // namespace ksiegi
