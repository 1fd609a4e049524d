// One row per record: the header in the writer's order (the country and the tax number before its
// prefix), the amounts into the slots of their rates, the completions, the row released.
#include "ksiegi/import/xml/ImportDokumentowXml.h"

#include <exception>
#include <optional>
#include <string_view>

#include "ksiegi/import/Konwersje.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;

namespace {

std::string dwieCyfry(int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

// Where a line's amounts go: the net slot and the VAT slot (empty for a slot without VAT).
struct Cel {
  std::string netto;
  std::string vat;
};

// The slot of a stored rate code; none for a code without slot columns (exempt and not subject have
// their own, chosen by text).
std::optional<Cel> celStawki(const std::optional<int>& kod) {
  if (!kod || *kod < 0) return std::nullopt;
  if (*kod == 0) return Cel{"NETTO0", {}};
  return Cel{"NETTO" + dwieCyfry(*kod), "VAT" + dwieCyfry(*kod)};
}

// A line of the remarks naming amounts that went into no slot: why, then the amounts.
void dopisz(std::string& uwagi, const std::string& dlaczego, const Decimal& netto, const Decimal& vat) {
  uwagi += std::string(uwagi.empty() ? "" : "\r\n") + dlaczego + ": netto " + netto.toString(2) + ", VAT " +
           vat.toString(2);
}

std::string bezPozycji(const std::string& stawka) {
  return "Stawka " + stawka + " bez pozycji w dniu dokumentu";
}

// The lines' amounts into their slots, then the row completed and released.
template <class Linia>
bool zakoncz(PlanImportowania& o, const std::vector<Cel>& cele, const std::vector<Linia>& linie,
             const OpcjeWpisu& opcje) {
  for (size_t i = 0; i < linie.size(); ++i) {
    if (!cele[i].netto.empty()) o.fieldPut(cele[i].netto, Value(linie[i].nNetto));
    if (!cele[i].vat.empty()) o.fieldPut(cele[i].vat, Value(linie[i].nVAT));
  }
  o.uzupelnijBrakujaceDaty();
  o.uzupelnijBrakujaceKonto();
  o.uzupelnijLubPoprawDorv();
  o.rozbijNIP();
  return o.recUnlock(&opcje);
}

}  // namespace

ImportDokumentowXml::ImportDokumentowXml(PlanImportowania& okno, std::string plik, const FormatXml& format)
    : okno_(okno), plik_(std::move(plik)), format_(format), opcje_(OpcjeWpisu::wczytaj()) {}

template <class Dokument>
int ImportDokumentowXml::wszystkie(std::vector<Dokument>& dokumenty) {
  int ile = 0;
  std::string bledy;
  for (Dokument& d : dokumenty) {
    okno_.wybierz();
    try {
      if (dokument(d)) ++ile;
    } catch (const std::exception& e) {
      // The document goes whole; the others are staged.
      okno_.porzuc();
      platform::Diagnostyka::raportujBlad(e);
      bledy +=
          "\r\ndokument " + (d.cNumerDok.empty() ? std::string("bez numeru") : d.cNumerDok) + ": " + e.what();
    }
  }
  if (!bledy.empty())
    platform::Niepowodzenie("Nie zaimportowano niektórych dokumentów z pliku " + plik_ + ":" + bledy);
  return ile;
}

int ImportDokumentowXml::importuj(std::vector<PlikXmlDokument>& dokumenty) { return wszystkie(dokumenty); }

int ImportDokumentowXml::importuj(std::vector<PlikSkyShopDokument>& dokumenty) {
  return wszystkie(dokumenty);
}

bool ImportDokumentowXml::dokument(PlikXmlDokument& d) {
  const OpcjeWpisu& okna = okno_.oOpcjeWpisu;
  // The slots first: a rate without one on the document's date is told in the remarks.
  std::vector<Cel> cele;
  std::string uwagi = d.cUwagi;
  podstawy::ArgumentyStawek stawki = podstawy::ArgumentyStawek::dnia(d.dData);
  stawki.typFakt = d.nTypTransakcji.value_or(0);
  stawki.kraj = d.cKraj;
  for (const PlikXmlDokumentKwota& k : d.aKwoty) {
    if (k.cStawkaVAT == format_.zwolniony) {
      cele.push_back({"NETTOZWOL", {}});
      continue;
    }
    if (k.cStawkaVAT == format_.niePodlega) {
      cele.push_back({"NETTO_NP", {}});
      continue;
    }
    const Decimal procent = tekst::Valex(k.cStawkaVAT);
    // A text that is no number names no rate: never taken for 0 %.
    const size_t poczatek = k.cStawkaVAT.find_first_not_of(" \t");
    const bool liczba =
        poczatek != std::string::npos &&
        std::string_view("0123456789-+.,").find(k.cStawkaVAT[poczatek]) != std::string_view::npos;
    const std::optional<Cel> cel =
        celStawki(liczba ? podstawy::StawkiVAT::StawkaWBazieDanych(procent, stawki) : std::nullopt);
    if (!cel)
      dopisz(uwagi, bezPozycji(liczba ? procent.toString() + "%" : "„" + k.cStawkaVAT + "”"), k.nNetto,
             k.nVAT);
    cele.push_back(cel.value_or(Cel{}));
  }
  if (format_.kolumnaWgOpcji) {
    const OpcjeWpisuTypu& typu = d.lSprzedaz ? okna.oPrzychod : okna.oKoszt;
    if (!okna.lImportujPKPIR)
      d.nKolumna = 0;
    else if (d.nKolumna < 0)
      d.nKolumna = podstawy::FunkcjeKsiegowe::kolumnaKsiazki(typu.nKolumna);
  }

  PlanImportowania& o = okno_;
  o.recAppend(d.cNumerDok, d.cNazwaSkr);
  o.fieldPut("TYP", Value(d.nTyp));
  o.fieldPut("NUMER_DOK", Value(d.cNumerDok));
  o.fieldPut("NAZWA_SKR", Value(d.cNazwaSkr));
  o.fieldPut("DATA", Value(d.dData));
  o.fieldPut("OPIS", Value(d.cOpis));
  o.fieldPut("UWAGI", Value(uwagi));
  o.fieldPut("REJESTR", Value(okna.lImportujVAT ? d.nRejestr : 0));
  o.fieldPut("KOLUMNA", Value(okna.lImportujPKPIR ? d.nKolumna : 0));
  o.fieldPut("KONTO", Value(d.nKonto));
  o.fieldPut("DATA_OTRZ", Value(d.dDataOtrz));
  o.fieldPut("DATA_DOST", Value(format_.dataSprzedazy ? d.dDataSprz : d.dDataOtrz));
  o.fieldPut("DATA_SPRZ", Value(format_.dataSprzedazy ? d.dDataSprz : d.dDataOtrz));
  if (format_.dzienKsiegowania) {
    o.fieldPut("DZIEN", Value(d.dDataKs.isEmpty() ? 0 : d.dDataKs.day()));
    o.fieldPut("MIES_KS", Value(d.dDataKs.isEmpty() ? 0 : d.dDataKs.month()));
  }
  o.fieldPut("NAZWA_PEL", Value(d.cNazwaPel));
  o.fieldPut("ADRES", Value(d.cAdres));
  o.fieldPut("MIASTO", Value(d.cMiasto));
  o.fieldPut("KOD", Value(d.cKod));
  o.fieldPut("KRAJ", Value(d.cKraj));
  o.fieldPut("NIP", Value(d.cNIP));
  o.fieldPut("NIP_KOD", Value(d.cNIP_Kod));
  if (d.nTypTransakcji) o.fieldPut("TYP_FAKT", Value(*d.nTypTransakcji));
  o.fieldPut("NOTATKI", Value(d.cNotatki));
  o.fieldPut("FORMA_P", PlanImportowania::formaPlatnosci(Value(d.cFormaZaplaty)));
  o.fieldPut("TERMIN_P", Value(d.dTerminZaplaty));
  if (format_.nrEwid) o.fieldPut("NR_EWID", Value(d.nNrEwid));
  o.fieldPut("KWOTA", Value(d.nKwota));
  o.fieldPut("WARTOSC_Z", Value(d.nWartoscZaplacona));
  o.fieldPut("KOREKTA", Value(d.lKorekta));
  if (format_.oznaczenieVat) o.fieldPut("OZN_VAT", Value(d.cOznaczenieVat));
  if (format_.nrEwid) {
    for (int n = 1; n <= 13; ++n) o.fieldPut("GTU_" + dwieCyfry(n), Value(d.lGTU[n - 1]));
    o.fieldPut("SW", Value(d.lSW));
    o.fieldPut("EE", Value(d.lEE));
    o.fieldPut("WSTO_EE", Value(d.lWSTO_EE));
    o.fieldPut("IED", Value(d.lIED));
    o.fieldPut("TP", Value(d.lTP));
    o.fieldPut("TT_WNT", Value(d.lTT_WNT));
    o.fieldPut("TT_D", Value(d.lTT_D));
    o.fieldPut("MR_T", Value(d.lMR_T));
    o.fieldPut("MR_UZ", Value(d.lMR_UZ));
    o.fieldPut("I_42", Value(d.lI_42));
    o.fieldPut("I_63", Value(d.lI_63));
    o.fieldPut("B_SPV", Value(d.lB_SPV));
    o.fieldPut("B_SPV_DOST", Value(d.lB_SPV_DOSTAWA));
    o.fieldPut("B_MPV_PROW", Value(d.lB_SPV_PROWIZJA));
  }
  if (format_.waluta) {
    o.fieldPut("WALUTA", Value(d.cWaluta));
    o.fieldPut("KURS", Value(d.nKurs));
  }
  if (format_.kolumnaWgOpcji && d.lFP) o.fieldPut("OZN_VAT", Value(std::string("FP")));
  if (format_.datyPrzedKwotami) o.uzupelnijBrakujaceDaty();
  return zakoncz(o, cele, d.aKwoty, opcje_);
}

// The reader gives 0 % also to totals that fit no rate: such a line has VAT, and is named in the remarks
// rather than taken for 0 %.
bool ImportDokumentowXml::dokument(const PlikSkyShopDokument& d) {
  const OpcjeWpisu& okna = okno_.oOpcjeWpisu;
  std::vector<Cel> cele;
  std::string uwagi;
  const podstawy::ArgumentyStawek sprzedazy = podstawy::ArgumentyStawek::dnia(d.dDataOtrz);
  for (const PlikSkyShopDokumentStawka& s : d.aStawki) {
    const bool bezStawki = s.nStawka.isZero() && !s.nVAT.isZero();
    const std::optional<Cel> cel =
        celStawki(bezStawki ? std::nullopt : podstawy::StawkiVAT::StawkaWBazieDanych(s.nStawka, sprzedazy));
    if (!cel)
      dopisz(uwagi, bezStawki ? "Kwoty bez pasującej stawki VAT" : bezPozycji(s.nStawka.toString() + "%"),
             s.nNetto, s.nVAT);
    cele.push_back(cel.value_or(Cel{}));
  }
  const Decimal brutto = d.brutto();

  PlanImportowania& o = okno_;
  o.recAppend(d.cNumerDok, d.cNazwaSkr);
  o.fieldPut("TYP", Value(0));
  o.fieldPut("NUMER_DOK", Value(d.cNumerDok));
  o.fieldPut("NAZWA_SKR", Value(d.cNazwaSkr));
  o.fieldPut("DATA", Value(d.dData));
  o.fieldPut("OPIS", Value(d.cOpis));
  if (!uwagi.empty()) o.fieldPut("UWAGI", Value(uwagi));
  o.fieldPut("REJESTR", Value(okna.lImportujVAT ? 1 : 0));
  o.fieldPut("KOLUMNA", Value(okna.lImportujPKPIR ? 7 : 0));
  o.fieldPut("DATA_OTRZ", Value(d.dDataOtrz));
  o.fieldPut("DATA_DOST", Value(d.dDataOtrz));
  o.fieldPut("DATA_SPRZ", Value(d.dDataOtrz));
  o.fieldPut("NAZWA_PEL", Value(d.cNazwaPel));
  o.fieldPut("ADRES", Value(d.cAdres));
  o.fieldPut("MIASTO", Value(d.cMiasto));
  o.fieldPut("KOD", Value(d.cKod));
  o.fieldPut("KRAJ", Value(d.cKraj));
  o.fieldPut("NIP", Value(d.cNIP));
  o.fieldPut("TERMIN_P", Value(d.dData));
  o.fieldPut("KWOTA", Value(brutto));
  o.fieldPut("WARTOSC_Z", Value(brutto));
  return zakoncz(o, cele, d.aStawki, opcje_);
}

}  // namespace ksiegi
