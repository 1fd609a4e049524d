// EDI++ documents: the header's fields into the staged row, the contents' rows into amounts per rate
// code (a row whose rate has no code at the document's date is named in the remarks, never dropped
// unseen), the rate slots reconciled with the header, and the JPK marks of this file's documents.
#include "ksiegi/import/text/CzytnikEpp.h"

#include <exception>
#include <iterator>
#include <optional>
#include <set>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/TypyTransakcji.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;
using E = PlikEpp;

namespace {

constexpr const char* kDomyslneRodzaje = "FZ|FR|FS|RZ|RS|KFZ|KFS|KRZ|KRS|FWN|FWO|KWN|KWO|FM|2|1";
constexpr const char* kSprzedaz = "FS|RS|KFS|KRS|WZ|VWZ|ZW|PA|2|1";
constexpr const char* kZakup = "FZ|FR|RZ|KFZ|KRZ|PZ|VPZ";
constexpr int kSloty[] = {22, 12, 7, 3, 81, 82, 83, 84};
// The transaction type of an intra-Community distance sale of goods.

// A kind is taken when it equals one of the listed, never when it is only a part of one ("F").
bool naLiscie(const std::string& lista, const std::string& rodzaj) {
  if (rodzaj.empty()) return false;
  for (const auto& r : platform::Split(lista, "|"))
    if (platform::AllTrim(r) == rodzaj) return true;
  return false;
}

// The transaction type of header field 55; -1 not set.
int typTransakcji(int pole55, bool ue) {
  switch (pole55) {
    case 0:
    case 3:
    case 22:
      return 0;
    case 1:
      return 3;
    case 2:
      return 1;
    case 4:
    case 11:
      return 19;
    case 6:
      return 2;
    case 10:
    case 19:
      return 5;
    case 12:
      return ue ? 6 : 4;
    case 13:
      return 16;
    case 14:
      return 8;
    case 15:
      return 12;
    case 16:
      return 13;
    case 17:
      return 14;
    case 18:
      return 15;
    case 20:
      return 10;
    case 23:
      return 21;
    default:
      return -1;
  }
}

std::string kolumnaStawki(const char* przedrostek, int kod) {
  return std::string(przedrostek) + (kod < 10 ? "0" : "") + std::to_string(kod);
}

bool ustawione(const platform::ustawienia::Flaga& f) {
  const auto& u = platform::host().oUstawieniaFirmy;
  return u && u->ustawione(f);
}

}  // namespace

CzytnikEpp::CzytnikEpp(PlanImportowania& okno, std::string plik)
    : okno_(okno), plik_(std::move(plik)), opcje_(OpcjeWpisu::wczytaj()) {}

int CzytnikEpp::importuj(PlikEpp& dane) {
  int ile = 0;
  std::string bledy;
  const auto blad = [&bledy](const PlikEpp::Sekcja& s, const std::string& co) {
    bledy += "\r\nsekcja „" + s.nazwa + "” w wierszu " + std::to_string(s.linia) + ": " + co;
  };
  // A header and the contents after it are read before the document is staged: the memory of one
  // document, whatever the file's length.
  bool jest = dane.nastepna();
  while (jest) {
    const PlikEpp::Sekcja naglowek = std::move(dane.sekcja());
    Sekcje zawartosc;
    while ((jest = dane.nastepna()) && dane.sekcja().nazwa == "ZAWARTOSC")
      zawartosc.push_back(std::move(dane.sekcja()));
    if (naglowek.nazwa != "NAGLOWEK") {
      if (!naglowek.blad.empty()) blad(naglowek, naglowek.blad);
      for (const auto& z : zawartosc)
        if (!z.blad.empty()) blad(z, z.blad);
      continue;
    }
    const bool znacznikiJpk =
        !naglowek.wiersze.empty() && E::tekst(naglowek.wiersze.front(), 1) == "DOKUMENTYZNACZNIKIJPKVAT";
    if (znacznikiJpk) {
      // The marks' rows that could be read are applied; the others are told.
      for (const auto& z : zawartosc)
        if (!z.blad.empty()) blad(z, z.blad);
      znaczniki(zawartosc);
      continue;
    }
    try {
      // A document with a row that could not be read goes whole, told by its header's line.
      if (!naglowek.blad.empty()) throw BladImportu(naglowek.blad);
      for (const auto& z : zawartosc)
        if (!z.blad.empty()) throw BladImportu("sekcja „ZAWARTOSC”, " + z.blad);
      if (naglowek.wiersze.empty()) continue;
      if (dokument(naglowek.wiersze.front(), zawartosc)) ++ile;
    } catch (const std::exception& e) {
      // The document goes whole; those before and after it are staged.
      okno_.porzuc();
      platform::Diagnostyka::raportujBlad(e);
      blad(naglowek, e.what());
    }
  }
  if (!bledy.empty())
    platform::Niepowodzenie("Nie zaimportowano niektórych dokumentów z pliku " + plik_ + ":" + bledy);
  return ile;
}

bool CzytnikEpp::dokument(const std::vector<std::string>& h, const Sekcje& zawartosc) {
  const auto& u = platform::host().oUstawieniaFirmy;
  const std::string rodzaj = platform::AllTrim(E::tekst(h, 1));
  const std::string lista = u && u->ustawione(platform::ustawienia::EPP_SYMB)
                                ? u->pobierz(platform::ustawienia::EPP_SYMB).toText()
                                : kDomyslneRodzaje;
  if (!naLiscie(lista, rodzaj) || E::liczba(h, 2) == Decimal(2)) return false;
  const bool sprzedaz = naLiscie(kSprzedaz, rodzaj);
  if (!sprzedaz && !naLiscie(kZakup, rodzaj)) return false;
  const bool ue = E::liczba(h, 62) > Decimal(0);
  // A fraction names no transaction type.
  const Decimal pole55 = E::liczba(h, 55);
  const int typ = pole55.rounded(0) == pole55 ? typTransakcji(static_cast<int>(pole55.toLongLong()), ue) : -1;
  const std::string tozsamosc =
      platform::AllTrim(platform::AllTrim(E::tekst(h, 1, 3)) + " " + E::tekst(h, 7, 40));
  int poleNumeru = 5;
  if (u && u->ustawione(platform::ustawienia::EPP_NUMDOK))
    poleNumeru = static_cast<int>(u->pobierz(platform::ustawienia::EPP_NUMDOK).toNumber().toLongLong());
  std::string numer = E::tekst(h, poleNumeru, 40);
  if (platform::AllTrim(numer).empty()) numer = E::tekst(h, 7, 40);
  if (platform::AllTrim(numer).empty()) numer = E::tekst(h, 5, 40);
  if (ustawione(platform::ustawienia::EPP_PREF)) numer = rodzaj + " " + platform::AllTrim(numer);
  numer = platform::AllTrim(numer);

  const OpcjeWpisuTypu& typu = sprzedaz ? opcje_.oPrzychod : opcje_.oKoszt;
  int kolumna = -1;
  int rejestr = -1;
  if (PlanImportowania::pkpir() && opcje_.lImportujPKPIR)
    kolumna = podstawy::FunkcjeKsiegowe::kolumnaKsiazki(typu.nKolumna);
  if (opcje_.lImportujVAT) rejestr = typu.nRejestr;
  const auto bezLinii = [](const std::string& t) {
    return platform::Replace(platform::Replace(t, "\r", ""), "\n", "");
  };
  // A date that cannot be read drops the document: left empty, it was filled from another date and
  // put the document in another VAT month.
  const auto dataPola = [&h](int pole) {
    const Date d = E::data(h, pole);
    const std::string t = platform::AllTrim(E::tekst(h, pole));
    if (d.isEmpty() && !t.empty())
      throw BladImportu("nieprawidłowa data \"" + platform::Utf8Substr(t, 0, 20) + "\" w polu " +
                        std::to_string(pole) + ".");
    return d;
  };
  const std::string skrot = bezLinii(E::tekst(h, 13, 25));
  const std::string pelna = bezLinii(E::tekst(h, 14, 100));
  const std::string kraj = E::tekst(h, 60, 45);
  const std::string waluta = E::tekst(h, 47, 3);
  // Only a leading "PL" (or the EU prefix of field 61) leaves the tax number: digits stay whole.
  const std::string prefiks = platform::AllTrim(E::tekst(h, 61, 2));
  std::string nip = platform::AllTrim(E::tekst(h, 18, 20));
  if (nip.rfind("PL", 0) == 0) nip = platform::AllTrim(nip.substr(2));
  if (!prefiks.empty() && nip.rfind(prefiks, 0) == 0) nip = platform::AllTrim(nip.substr(prefiks.size()));

  PlanImportowania& o = okno_;
  o.wybierz();
  o.recAppend(numer, skrot);
  o.fieldPut("TYP", Value(0));
  o.fieldPut("NUMER_DOK", Value(numer));
  o.fieldPut("NAZWA_SKR", Value(skrot));
  o.fieldPut("DATA", Value(dataPola(22)));
  o.fieldPut("UWAGI", Value(E::tekst(h, 49, 100)));
  o.fieldPut("REJESTR", Value(rejestr));
  o.fieldPut("KOLUMNA", Value(kolumna));
  o.fieldPut("KONTO", Value(0));
  const Date sprzedazy = dataPola(23);
  Date otrzymania = sprzedazy;
  if (!sprzedaz && o.oOpcjeWpisu.oKoszt.cMiesiacZaliczeniaDoVAT != "data dokumentu" &&
      !platform::AllTrim(E::tekst(h, 24)).empty())
    otrzymania = dataPola(24);
  o.fieldPut("DATA_OTRZ", Value(otrzymania));
  o.fieldPut("DATA_DOST", Value(otrzymania));
  o.fieldPut("DATA_SPRZ", Value(sprzedazy));
  o.fieldPut("NAZWA_PEL", Value(pelna));
  o.fieldPut("ADRES", Value(E::tekst(h, 17, 50)));
  o.fieldPut("MIASTO", Value(E::tekst(h, 15, 30)));
  o.fieldPut("KOD", Value(E::tekst(h, 16, 6)));
  o.fieldPut("KRAJ", Value(kraj));
  o.fieldPut("NIP", Value(nip));
  o.fieldPut("NIP_KOD", Value(ue ? prefiks : std::string()));
  o.fieldPut("TYP_FAKT", Value(typ));
  o.fieldPut("NOTATKI", Value(E::tekst(h, 50, 50)));
  o.fieldPut("FORMA_P", PlanImportowania::formaPlatnosci(Value(E::tekst(h, 34, 30))));
  o.fieldPut("TERMIN_P", Value(dataPola(35)));
  o.fieldPut("NR_EWID", Value(0));
  o.fieldPut("KWOTA", Value(E::liczba(h, 30).rounded(2)));
  o.fieldPut("WARTOSC_Z", Value(E::liczba(h, 36).rounded(2)));
  o.fieldPut("KOREKTA", Value(!rodzaj.empty() && rodzaj.front() == 'K'));
  o.fieldPut("WALUTA", Value(waluta));
  o.fieldPut("KURS", Value(E::liczba(h, 48)));
  o.fieldPut("OZN_VAT", Value(std::string(rodzaj == "FR" ? "VAT_RR" : "")));
  // The prefix of a known contractor of the same tax number.
  namespace k = kolumny::IMPORT;
  o.wybierz();
  if (platform::AllTrim(platform::FieldC(k::NIP_KOD)).empty() &&
      !platform::AllTrim(platform::FieldC(k::NIP)).empty()) {
    const std::string rNip = platform::AllTrim(platform::FieldC(k::NIP));
    const std::string znany = PlanImportowania::znajdzKontrahenta(
        o.oOpcjeWpisu, rNip, platform::AllTrim(platform::FieldC(k::NAZWA_SKR)),
        platform::AllTrim(platform::FieldC(k::NAZWA_PEL)));
    std::string kod;
    if (!znany.empty()) {
      platform::KontekstZbioru q;
      if (q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {znany}) &&
          platform::AllTrim(platform::FieldC(kolumny::KLIENT::NIP)) == rNip)
        kod = platform::AllTrim(platform::FieldC(kolumny::KLIENT::NIP_KOD));
    }
    o.fieldPut("NIP_KOD", Value(kod));
  }
  o.uzupelnijBrakujaceDaty();
  o.uzupelnijBrakujaceKonto();
  o.wybierz();
  const Date data = platform::FieldD(k::DATA);
  int typFakt = static_cast<int>(platform::FieldN(k::TYP_FAKT).toLongLong());
  const bool automatyczny = typu.cTypTransakcji == "automatyczny";

  // The contents: each row's net and VAT under its rate code.
  KwotyStawek kwoty;
  bool bylWiersz = false;
  std::string nieprzypisane;
  for (const auto& sekcja : zawartosc) {
    const auto& w = sekcja.wiersze;
    if (w.empty()) continue;
    const bool pozycje = E::liczba(w.front(), 1) == Decimal(1);
    for (const auto& r : w) {
      bylWiersz = true;
      const std::string symbol = pozycje ? std::string() : platform::Lower(platform::AllTrim(E::tekst(r, 1)));
      const Decimal procent = E::liczba(r, pozycje ? 16 : 2);
      const Decimal netto = E::liczba(r, pozycje ? 17 : 3);
      const Decimal vat = E::liczba(r, pozycje ? 18 : 4);
      std::optional<int> kod;
      if (symbol == "np" || symbol == "npo") {
        kod = -2;
      } else if (symbol == "zw") {
        kod = -1;
      } else if (symbol == "ue" || symbol == "ex") {
        kod = 0;
      } else {
        podstawy::ArgumentyStawek a = podstawy::ArgumentyStawek::dnia(data);
        a.typFakt = typFakt;
        a.kraj = kraj;
        kod = podstawy::StawkiVAT::StawkaWBazieDanych(procent, a);
        if (!kod && typFakt == 0 && procent == Decimal(7))
          kod = podstawy::StawkiVAT::StawkaWBazieDanych(Decimal(8), a);
        // Left to the program, a sale to Slovakia in its currency, or a rate only the buyer's country
        // has, is a distance sale: its rates hold for the rows after it and for the totals.
        if (automatyczny && typFakt == 0 && kraj == "Słowacja" && podstawy::Waluta::obca(waluta)) {
          typFakt = transakcje::kSprzedazNaOdleglosc;
          o.fieldPut("TYP_FAKT", Value(typFakt));
        }
        if (automatyczny && !kod && !podstawy::FunkcjeMagazynu::OSS(Decimal(typFakt))) {
          a.typFakt = transakcje::kSprzedazNaOdleglosc;
          if ((kod = podstawy::StawkiVAT::StawkaWBazieDanych(procent, a))) {
            typFakt = transakcje::kSprzedazNaOdleglosc;
            o.fieldPut("TYP_FAKT", Value(typFakt));
          }
        }
      }
      if (!kod ||
          (*kod > 0 && *kod != 22 && *kod != 12 && *kod != 7 && *kod != 3 && (*kod < 81 || *kod > 84))) {
        nieprzypisane += "stawka " + procent.toString() + "%: netto " + netto.toString(2) + ", VAT " +
                         vat.toString(2) + "; ";
        continue;
      }
      kwoty[*kod].netto += netto;
      kwoty[*kod].vat += vat;
    }
  }
  std::map<int, Decimal> procenty;
  for (int slot : kSloty) {
    podstawy::ArgumentyStawek a = podstawy::ArgumentyStawek::dnia(data);
    a.typFakt = typFakt;
    a.kraj = kraj;
    procenty[slot] = podstawy::StawkiVAT::wartosc(slot, a);
  }
  uzgodnij(kwoty, E::liczba(h, 28).rounded(2), E::liczba(h, 30).rounded(2), !bylWiersz, procenty);
  for (const auto& [kod, kw] : kwoty) {
    const std::string netto = kod == 0    ? "NETTO0"
                              : kod == -1 ? "NETTOZWOL"
                              : kod == -2 ? "NETTO_NP"
                                          : kolumnaStawki("NETTO", kod);
    if (!kw.netto.isZero()) o.fieldPut(netto, Value(kw.netto));
    if (kod > 0 && !kw.vat.isZero()) o.fieldPut(kolumnaStawki("VAT", kod), Value(kw.vat));
  }
  // What has no slot is told, not lost: the remarks name each rate and its amounts.
  if (!nieprzypisane.empty()) {
    o.wybierz();
    const std::string uwagi = platform::AllTrim(platform::FieldC(k::UWAGI));
    o.fieldPut("UWAGI", Value((uwagi.empty() ? "" : uwagi + " ") + "Nieprzypisane kwoty: " + nieprzypisane));
  }
  o.uzupelnijBrakujaceDaty();
  o.uzupelnijBrakujaceKonto();
  o.uzupelnijLubPoprawDorv();
  if (!o.recUnlock(&opcje_)) return false;
  o.wybierz();
  staged_.emplace(numer, platform::RecNo());
  if (tozsamosc != numer) staged_.emplace(tozsamosc, platform::RecNo());
  return true;
}

void CzytnikEpp::uzgodnij(KwotyStawek& kwoty, Decimal netto, Decimal brutto, bool bezPozycji,
                          const std::map<int, Decimal>& procent) {
  const auto k = [&procent](int slot) {
    const auto it = procent.find(slot);
    return (Decimal(100) + (it == procent.end() ? Decimal() : it->second)) / Decimal(100);
  };
  const auto r = [](const Decimal& d) { return d.rounded(2); };
  if (bezPozycji) {
    // The header alone: its totals go to the first slot whose rate they fit, else the basic one.
    int cel = 22;
    for (int slot : kSloty) {
      if (netto == r(brutto / k(slot)) || brutto == r(netto * k(slot))) {
        cel = slot;
        break;
      }
    }
    kwoty[cel] = {netto, brutto - netto};
    return;
  }
  // The header's totals hold the zero, exempt and not-subject amounts too: they are taken off, so
  // that only the eight slots are brought into line.
  for (int kod : {0, -1, -2}) {
    const auto it = kwoty.find(kod);
    if (it == kwoty.end()) continue;
    netto -= it->second.netto;
    brutto -= it->second.netto;
  }
  Decimal sumaN;
  Decimal sumaB;
  for (int slot : kSloty) {
    const auto it = kwoty.find(slot);
    if (it == kwoty.end()) continue;
    sumaN += it->second.netto;
    sumaB += it->second.netto + it->second.vat;
  }
  sumaN = r(sumaN);
  sumaB = r(sumaB);
  if (sumaN == netto && sumaB == brutto) return;
  if (sumaN.isZero() && sumaB.isZero()) return;  // nothing placed: nothing to scale
  if (sumaN != netto && sumaB != brutto && !brutto.isZero() && !sumaB.isZero()) {
    Decimal noweN;
    Decimal noweB;
    for (int slot : kSloty) {
      const auto it = kwoty.find(slot);
      if (it == kwoty.end()) continue;
      Decimal b = it->second.netto + it->second.vat;
      Decimal n = r(b / k(slot));
      n = r(n * brutto / sumaB);
      b = r(b * brutto / sumaB);
      it->second = {n, b - n};
      noweN += n;
      noweB += b;
    }
    if (noweN != netto || noweB != brutto) {
      for (int slot : kSloty) {
        const auto it = kwoty.find(slot);
        if (it == kwoty.end()) continue;
        Decimal n = it->second.netto;
        Decimal b = n + it->second.vat;
        if (!n.isZero()) {
          n += netto - noweN;
          noweN = netto;
        }
        if (!b.isZero()) {
          b += brutto - noweB;
          noweB = brutto;
        }
        it->second = {n, b - n};
      }
    }
    return;
  }
  // One total agrees: the other is made from it in every slot.
  const bool wgBrutto = sumaB == brutto;
  for (int slot : kSloty) {
    const auto it = kwoty.find(slot);
    if (it == kwoty.end()) continue;
    Decimal n = it->second.netto;
    Decimal b = n + it->second.vat;
    if (wgBrutto) {
      n = r(b / k(slot));
    } else {
      b = r(n * k(slot));
    }
    it->second = {n, b - n};
  }
}

void CzytnikEpp::znaczniki(const Sekcje& zawartosc) {
  static const char* const kRodzaje[] = {"FZ",  "FR", "FS",  "RZ",  "RS",  "KFZ", "KFS", "KRZ", "KRS",
                                         "MMW", "PZ", "WZ",  "VPZ", "VWZ", "PW",  "RW",  "ZW",  "ZD",
                                         "ZK",  "PA", "FWN", "FWO", "KWN", "KWO", "FM"};
  namespace k = kolumny::IMPORT;
  // The marks of a row's fields 2 to 13, then of 16 to 28.
  const platform::Column* const znaczniki[] = {&k::SW,   &k::EE,    &k::TP,         &k::TT_WNT,
                                               &k::TT_D, &k::MR_T,  &k::MR_UZ,      &k::I_42,
                                               &k::I_63, &k::B_SPV, &k::B_SPV_DOST, &k::B_MPV_PROW};
  const platform::Column* const gtu[] = {&k::GTU_01, &k::GTU_02, &k::GTU_03, &k::GTU_04, &k::GTU_05,
                                         &k::GTU_06, &k::GTU_07, &k::GTU_08, &k::GTU_09, &k::GTU_10,
                                         &k::GTU_11, &k::GTU_12, &k::GTU_13};
  for (const auto& sekcja : zawartosc) {
    for (const auto& w : sekcja.wiersze) {
      const std::string id = platform::AllTrim(E::tekst(w, 1));
      std::vector<std::string> kandydaci = {id};
      for (const char* r : kRodzaje) {
        const std::string p = std::string(r) + " ";
        if (id.rfind(p, 0) == 0) {
          kandydaci.push_back(platform::AllTrim(id.substr(p.size())));
          break;
        }
      }
      // Only this file's documents take the marks, found by their rows: a row staged by another file
      // under the same number keeps its own.
      std::set<long long> wiersze;
      for (const auto& c : kandydaci) {
        const auto [od, doKonca] = staged_.equal_range(c);
        for (auto it = od; it != doKonca; ++it) wiersze.insert(it->second);
      }
      okno_.wybierz();
      for (const long long wiersz : wiersze) {
        if (!platform::GoTo(wiersz) || !platform::RecLock()) continue;
        for (size_t n = 0; n < std::size(znaczniki); ++n)
          platform::FieldPut(*znaczniki[n], Value(E::logiczna(w, static_cast<int>(n) + 2)));
        platform::FieldPut(k::WSTO_EE, Value(false));
        platform::FieldPut(k::IED, Value(false));
        for (size_t n = 0; n < std::size(gtu); ++n)
          platform::FieldPut(*gtu[n], Value(E::logiczna(w, static_cast<int>(n) + 16)));
        if (E::logiczna(w, 14)) platform::FieldPut(k::TYP_FAKT, Value(20));
        platform::RecUnlock();
      }
    }
  }
}

}  // namespace ksiegi
