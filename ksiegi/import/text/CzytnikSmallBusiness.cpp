// The Small Business export's sections staged through the import window's writer: the register tells
// a sale from a purchase (and a correction), the rate groups "VatN_..." are matched to the rate slots
// of the document's date, and the book column and register come from the kind's import options.
#include "ksiegi/import/text/CzytnikSmallBusiness.h"

#include <cctype>
#include <exception>

#include "ksiegi/import/Konwersje.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;

namespace {

bool zawiera(const std::string& tekst, std::string_view czesc) {
  return tekst.find(czesc) != std::string::npos;
}

bool cyfry(const std::string& t, size_t od, size_t ile) {
  for (size_t i = od; i < od + ile; ++i)
    if (i >= t.size() || std::isdigit(static_cast<unsigned char>(t[i])) == 0) return false;
  return true;
}

}  // namespace

CzytnikSmallBusiness::CzytnikSmallBusiness(PlanImportowania& okno, std::string zrodlo)
    : okno_(okno), zrodlo_(std::move(zrodlo)), opcje_(OpcjeWpisu::wczytaj()) {}

bool CzytnikSmallBusiness::rozpoznaj(const platform::IniFile& dane) {
  return zawiera(dane.find("Info", "Program").value_or(""), "SMALL BUSINESS");
}

CzytnikSmallBusiness::Adres CzytnikSmallBusiness::rozbijAdres(std::string tekst) {
  if (tekst.size() >= 3 && tekst.compare(tekst.size() - 3, 3, " PL") == 0) tekst.resize(tekst.size() - 3);
  // The last hyphen with two digits before it and three after it is a postal code's.
  for (size_t p = tekst.rfind('-'); p != std::string::npos;
       p = p == 0 ? std::string::npos : tekst.rfind('-', p - 1)) {
    if (p >= 2 && cyfry(tekst, p - 2, 2) && cyfry(tekst, p + 1, 3) && p + 4 < tekst.size()) {
      return {platform::AllTrim(tekst.substr(0, p - 2)), platform::AllTrim(tekst.substr(p - 2, 6)),
              platform::AllTrim(tekst.substr(p + 4))};
    }
  }
  return {tekst, "", ""};
}

int CzytnikSmallBusiness::importuj(const platform::IniFile& dane) {
  if (!rozpoznaj(dane)) return 0;
  int ile = 0;
  for (const std::string& sekcja : dane.browse()) {
    if (!zawiera(sekcja, "Dokument")) continue;
    okno_.wybierz();
    try {
      if (dokument(dane, sekcja)) ++ile;
    } catch (const std::exception& e) {
      // The section goes whole; those before it stay staged.
      okno_.porzuc();
      platform::Diagnostyka::raportujBlad(e);
      platform::Niepowodzenie("Wystąpił błąd w trakcie importowania " + sekcja +
                              ". Nieprawidłowa wartość oczekiwanej zmiennej.\r\n\r\nPlik: " + zrodlo_ +
                              "\r\n" + e.what());
    }
  }
  return ile;
}

bool CzytnikSmallBusiness::dokument(const platform::IniFile& dane, const std::string& sekcja) {
  const auto tekst = [&](std::string_view klucz) { return dane.find(sekcja, klucz).value_or(""); };
  const auto data = [&](std::string_view klucz) {
    return platform::ParsujDate(platform::AllTrim(tekst(klucz)));
  };
  const std::string rejestr = tekst("Rejestr");
  const bool sprzedaz = zawiera(rejestr, "FakturySpr");
  if (!sprzedaz && !zawiera(rejestr, "FakturyZak")) return false;
  const OpcjeWpisuTypu& typu = sprzedaz ? opcje_.oPrzychod : opcje_.oKoszt;
  std::string numer = tekst("NrDok");
  if (platform::AllTrim(numer).empty()) numer = tekst("NrPar");
  const std::string symbol = tekst("SymbolKontrahenta");
  PlanImportowania& o = okno_;
  o.recAppend(numer, symbol);
  o.fieldPut("DATA", Value(data("DataWyst")));
  o.fieldPut("DATA_SPRZ", Value(data("DataSprz")));
  o.fieldPut("DATA_OTRZ", Value(data("DataOtrzymania")));
  o.wybierz();
  const Date dataDokumentu = platform::FieldD("DATA");
  o.fieldPut("TYP", Value(0));
  o.fieldPut("NUMER_DOK", Value(numer));
  o.fieldPut("NAZWA_SKR", Value(symbol));
  o.fieldPut("KOREKTA", Value(zawiera(rejestr, "Kor")));
  o.fieldPut("UWAGI", Value(tekst("Uwagi")));
  o.fieldPut("NAZWA_PEL", Value(tekst("NazwaKontrahenta")));
  const Adres adres = rozbijAdres(tekst("AdresKontrahenta"));
  o.fieldPut("ADRES", Value(adres.ulica));
  o.fieldPut("MIASTO", Value(adres.miasto));
  o.fieldPut("KOD", Value(adres.kod));
  o.fieldPut("KRAJ", Value(std::string()));
  if (const std::string nip = tekst("Nip"); nip != "0") o.fieldPut("NIP", Value(nip));
  o.fieldPut("FORMA_P", PlanImportowania::formaPlatnosci(Value(tekst("SposobPlatnosci"))));
  if (!dataDokumentu.isEmpty()) o.fieldPut("TERMIN_P", Value(dataDokumentu + tekst::Liczba(tekst("Termin"))));
  o.fieldPut("KWOTA", Value(tekst::Valex(tekst("Brutto"))));
  int kolumna = -1;
  int rejestrVat = -1;
  if (PlanImportowania::pkpir() && opcje_.lImportujPKPIR)
    kolumna = podstawy::FunkcjeKsiegowe::kolumnaKsiazki(typu.nKolumna);
  if (opcje_.lImportujVAT) rejestrVat = typu.nRejestr;
  o.fieldPut("REJESTR", Value(rejestrVat));
  o.fieldPut("KOLUMNA", Value(kolumna));
  // A rate the document's date has no slot for is named in the remarks, never dropped unseen.
  if (const std::string bez = grupyStawek(dane, sekcja); !bez.empty()) {
    const std::string uwagi = platform::AllTrim(tekst("Uwagi"));
    o.fieldPut("UWAGI", Value(uwagi.empty() ? bez : uwagi + "\r\n" + bez));
  }
  o.uzupelnijBrakujaceDaty();
  o.uzupelnijBrakujaceKonto();
  o.uzupelnijLubPoprawDorv();
  o.rozbijNIP();
  return o.recUnlock(&opcje_);
}

std::string CzytnikSmallBusiness::grupyStawek(const platform::IniFile& dane, const std::string& sekcja) {
  PlanImportowania& o = okno_;
  std::string bezPozycji;
  o.wybierz();
  const auto argumenty = podstawy::ArgumentyStawek::dnia(platform::FieldD("DATA"));
  for (int n = 0;; ++n) {
    const std::string grupa = "Vat" + std::to_string(n);
    const std::string procentTekst = dane.find(sekcja, grupa + "_Procent").value_or("");
    const std::string stawka = dane.find(sekcja, grupa + "_Stawka").value_or("");
    if (procentTekst.empty() || stawka.empty()) return bezPozycji;
    const Decimal procent(tekst::Liczba(procentTekst));
    const Decimal netto = tekst::Valex(dane.find(sekcja, grupa + "_Netto").value_or(""));
    const Decimal vat = tekst::Valex(dane.find(sekcja, grupa + "_Vat").value_or(""));
    if (stawka == "zwol") {
      o.fieldPut("NETTOZWOL", Value(netto));
      continue;
    }
    if (procent.isZero()) {
      o.fieldPut("NETTO0", Value(netto));
      continue;
    }
    // Every slot of the date with that percentage takes the group.
    bool wzieta = false;
    for (const int slot : {22, 12, 7, 3, -1, -2}) {
      if (podstawy::StawkiVAT::wartosc(slot, argumenty) != procent) continue;
      wzieta = true;
      if (slot == -1) {
        o.fieldPut("NETTOZWOL", Value(netto));
      } else if (slot == -2) {
        o.fieldPut("NETTO_NP", Value(netto));
      } else {
        const std::string dwie = (slot < 10 ? "0" : "") + std::to_string(slot);
        o.fieldPut("NETTO" + dwie, Value(netto));
        o.fieldPut("VAT" + dwie, Value(vat));
      }
    }
    if (!wzieta)
      bezPozycji += (bezPozycji.empty() ? "" : "\r\n") + std::string("Stawka ") + procent.toString() +
                    "% bez pozycji w dniu dokumentu: netto " + netto.toString(2) + ", VAT " + vat.toString(2);
  }
}

}  // namespace ksiegi
