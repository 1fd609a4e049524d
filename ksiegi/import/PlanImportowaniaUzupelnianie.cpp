// Completing the row being staged: the dates a source left out, the account, book column, register,
// VAT marking, description and transaction type, and the amounts of a tax summary put into the rate
// positions of the document's date.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/PolaWiersza.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KontoKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;
namespace k = kolumny::IMPORT;

namespace {

using pola::liczba;

// Fills the gaps of the IMPORT row being staged, which is the state all these methods share: they
// read its fields, derive values and write them back. Dates are completed from one another, the
// account is looked up and then supplies column, register, marking, description and type, and tax
// summaries are spread over the rate positions. pobierzKwotyZSekcji only turns named keys into
// summary lines and hands them to pobierzKwoty. The latter chooses rates by the row's dates,
// country and transaction type, so those should be on the row before the amounts are taken.
void miesiacIDzien(const Date& d) {
  platform::FieldPut(k::MIES_KS, d.month());
  platform::FieldPut(k::DZIEN, d.day());
}

// One missing part is enough, and miesiacIDzien then replaces both, so month and day come from the
// same date.
bool brakMiesiacaLubDnia() { return liczba(k::MIES_KS) == 0 || liczba(k::DZIEN) == 0; }

// The two-digit name of a rate position: NETTO07, VAT22.
std::string nazwaPozycji(const char* przedrostek, int kod) { return przedrostek + platform::StrZero(kod, 2); }

}  // namespace

// The order matters, since later steps use dates filled by earlier ones. A row with only DATA_DOST
// of 5 March gets that day as sale date, then as event date, then as month 3 and day 5, and last
// as document date.
PlanImportowania& PlanImportowania::uzupelnijBrakujaceDaty() {
  wybierz();
  const auto d = [](const platform::Column& c) { return platform::FieldD(c); };
  // A delivery date equal to the receipt date takes precedence here over the sale date, which is
  // tried further down.
  if (d(k::DATA_ZDAR).isEmpty() && !d(k::DATA_DOST).isEmpty() && d(k::DATA_DOST) == d(k::DATA_OTRZ))
    platform::FieldPut(k::DATA_ZDAR, d(k::DATA_DOST));
  if (d(k::DATA_SPRZ).isEmpty() && !d(k::DATA_DOST).isEmpty())
    platform::FieldPut(k::DATA_SPRZ, d(k::DATA_DOST));
  if (d(k::DATA_SPRZ).isEmpty() && !d(k::DATA).isEmpty()) platform::FieldPut(k::DATA_SPRZ, d(k::DATA));
  if (d(k::DATA_ZDAR).isEmpty() && !d(k::DATA_SPRZ).isEmpty())
    platform::FieldPut(k::DATA_ZDAR, d(k::DATA_SPRZ));
  // The first source to give month and day wins, because each later step checks again whether they
  // are missing: booking date, then document date for certain columns or registers, then event
  // date.
  if (!d(k::DATA_KS).isEmpty() && brakMiesiacaLubDnia()) miesiacIDzien(d(k::DATA_KS));
  if (!d(k::DATA).isEmpty() && brakMiesiacaLubDnia() &&
      ((pkpir() && liczba(k::KOLUMNA) > 8) || liczba(k::REJESTR) > 1))
    miesiacIDzien(d(k::DATA));
  if (!d(k::DATA_ZDAR).isEmpty() && brakMiesiacaLubDnia()) miesiacIDzien(d(k::DATA_ZDAR));
  // The first non-empty date of receipt, delivery and sale becomes the document date. This comes
  // after month and day are set, so a borrowed document date does not decide them.
  for (const platform::Column* z : {&k::DATA_OTRZ, &k::DATA_DOST, &k::DATA_SPRZ}) {
    if (d(k::DATA).isEmpty()) platform::FieldPut(k::DATA, d(*z));
  }
  for (const platform::Column* c : {&k::DATA_DOST, &k::DATA_SPRZ, &k::DATA_OTRZ}) {
    if (d(*c).isEmpty()) platform::FieldPut(*c, d(k::DATA));
  }
  if (platform::AllTrim(platform::FieldC(k::NUMER_DOK)).empty())
    platform::FieldPut(k::NUMER_DOK, platform::FieldC(k::NUMER_D2));
  return *this;
}

// Zero means no account, and -1 an unset column, register or type. The row is copied into locals
// first, because the lookups below make other tables current; the results are written back at the
// end of each stage.
void PlanImportowania::uzupelnijBrakujaceKonto() {
  wybierz();
  int konto = liczba(k::KONTO);
  int kolumna = liczba(k::KOLUMNA);
  int rejestr = liczba(k::REJESTR);
  int typ = liczba(k::TYP_FAKT);
  std::string oznaczenie = platform::RTrim(platform::FieldC(k::OZN_VAT));
  std::string opis = platform::RTrim(platform::FieldC(k::OPIS));
  const bool ocr = platform::FieldL(k::OCR);
  int typKonta = -1;
  if (kolumna == -1 && pkpir()) {
    const std::pair<const platform::Column*, int> kwoty[] = {{&k::K_7, 7},   {&k::K_8, 8},   {&k::K_10, 10},
                                                             {&k::K_11, 11}, {&k::K_13, 12}, {&k::K_14, 13}};
    // The first non-zero amount in list order names the column: amounts in both K_8 and K_10 give
    // 8.
    for (const auto& [c, n] : kwoty) {
      if (!platform::FieldN(*c).isZero()) {
        kolumna = n;
        break;
      }
    }
  }
  const std::string kontrahent = znajdzKontrahenta(oOpcjeWpisu, platform::RTrim(platform::FieldC(k::NIP)),
                                                   platform::RTrim(platform::FieldC(k::NAZWA_SKR)),
                                                   platform::RTrim(platform::FieldC(k::NAZWA_PEL)));
  wybierz();
  const bool ryczalt = platform::host().Ryczalt;
  if (konto == 0) {
    konto = znajdzKonto(oOpcjeWpisu, kontrahent, konto, kolumna, rejestr, typ, opis).value_or(0);
    // For a scan whose account was only just found, column 13 gives way to the account's own
    // column, provided that lies within 10 to 16.
    if (ocr && konto != 0 && !ryczalt && kolumna == 13) {
      platform::KontekstZbioru q;
      if (q.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {platform::host().RokKsiegowy, konto})) {
        const int z = podstawy::FunkcjeKsiegowe::kolumnaKsiazki(liczba(kolumny::KONTA::KSIEGA));
        if (z >= 10 && z <= 16) kolumna = z;
      }
    }
    // The row must be current again before the write, and zero is written too when no account was
    // found.
    wybierz();
    fieldPut("KONTO", Value(konto));
  }
  if (konto != 0) {
    // Here the type's options are chosen by the account alone; they are chosen again below once
    // column and register are settled.
    const OpcjeWpisuTypu& typu = oOpcjeWpisu.CzyKoszt(konto) ? oOpcjeWpisu.oKoszt : oOpcjeWpisu.oPrzychod;
    obsluzOpcjeWprowadzaniaKolumnyRejestr(oOpcjeWpisu, typu, konto, kontrahent, kolumna, rejestr);
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {platform::host().RokKsiegowy, konto})) {
      // An account that fails this check gives no column, register or transaction type, but its
      // VAT marking and event description are still considered below.
      if (podstawy::KontoKsiegowe::odpowiada(kolumna, rejestr, -1)) {
        if (kolumna == -1 && !ryczalt)
          kolumna = podstawy::FunkcjeKsiegowe::kolumnaKsiazki(liczba(kolumny::KONTA::KSIEGA));
        if (rejestr == -1) rejestr = liczba(kolumny::KONTA::REJESTR);
        typKonta = liczba(kolumny::KONTA::TYP_FAKT);
      }
      const std::string ozn = platform::RTrim(platform::FieldC(kolumny::KONTA::OZN_VAT));
      // "z konta ksiegowego" replaces the row's marking even with a blank one, while
      // "automatyczne" fills it only when the row has none. The description follows the same
      // pattern.
      if (typu.cOznaczenieVATZKontaKsiegowego == "z konta ksiegowego" ||
          (typu.cOznaczenieVATZKontaKsiegowego == "automatyczne" && oznaczenie.empty()))
        oznaczenie = ozn;
      const std::string zdarzenie = platform::RTrim(platform::FieldC(kolumny::KONTA::ZDARZENIE));
      if (typu.cOpisZdarzeniaGospodarczegoZrodlo == "z konta ksiegowego" ||
          (typu.cOpisZdarzeniaGospodarczegoZrodlo == "automatyczne" && opis.empty()))
        opis = zdarzenie;
    }
    // KONTA has fields of the same names as IMPORT, such as REJESTR and OZN_VAT, so its set is
    // closed before the staged row is written.
    q.zamknij();
    if (opis.empty()) opis = typu.cOpisZdarzeniaGospodarczego;
    fieldPut("KONTO", Value(konto));
    fieldPut("KOLUMNA", Value(kolumna));
    fieldPut("REJESTR", Value(rejestr));
    fieldPut("OZN_VAT", Value(oznaczenie));
    fieldPut("OPIS", Value(opis));
  }
  // Unset values are passed as nullopt, so that 0 or -1 is not judged as a real account, column or
  // register. This runs without an account too.
  const OpcjeWpisuTypu& typu =
      oOpcjeWpisu.CzyKoszt(konto == 0 ? std::nullopt : std::optional<int>(konto),
                           kolumna == -1 ? std::nullopt : std::optional<int>(kolumna),
                           rejestr == -1 ? std::nullopt : std::optional<int>(rejestr))
          ? oOpcjeWpisu.oKoszt
          : oOpcjeWpisu.oPrzychod;
  const std::string& regula = typu.cTypTransakcji;
  if (const auto p = regula.find("typ transakcji "); p != std::string::npos) {
    // The prefix is 15 characters long, so "typ transakcji 21" yields 21, which overrides both the
    // row's and the account's type.
    typ = std::atoi(regula.c_str() + p + 15);
  } else if ((regula == "z konta" || regula == "z konta ksiegowego") && typKonta != -1) {
    typ = typKonta;
  }
  // Whatever the rule, a type still unset takes the account's, if the account passed the check
  // above.
  if (typ == -1 && typKonta != -1) typ = typKonta;
  fieldPut("TYP_FAKT", Value(typ));
}

void PlanImportowania::pobierzKwoty(const std::vector<LiniaPodsumowania>& linie) {
  wybierz();
  // The lines of one rate are summed: a summary may list a rate once per group of its goods.
  std::map<Decimal, std::pair<Decimal, Decimal>> wgStawki;
  for (const auto& l : linie) {
    // Rates are rounded to two places to serve as keys; lines of 100 + 23 and 50 + 11.50 at rate
    // 23 become 150 and 34.50.
    auto& [netto, vat] = wgStawki[l.nRate.rounded(2)];
    netto += l.nNet;
    vat += l.nVat;
  }
  // A rate absent from the summary yields zeros, so wstaw overwrites an amount left in that
  // position.
  const auto kwoty = [&](const Decimal& stawka) {
    const auto it = wgStawki.find(stawka.rounded(2));
    return it == wgStawki.end() ? std::pair<Decimal, Decimal>{} : it->second;
  };
  // Positions -1, -2 and 0 have a net field only; any VAT summed for them is not written. Others
  // build their field names, so 7 becomes NETTO07 and VAT07.
  const auto wstaw = [&](const Decimal& stawka, int pozycja) {
    const auto [netto, vat] = kwoty(stawka);
    if (pozycja == -1) {
      fieldPut("NETTOZWOL", Value(netto));
    } else if (pozycja == -2) {
      fieldPut("NETTO_NP", Value(netto));
    } else if (pozycja == 0) {
      fieldPut("NETTO0", Value(netto));
    } else {
      fieldPut(nazwaPozycji("NETTO", pozycja), Value(netto));
      fieldPut(nazwaPozycji("VAT", pozycja), Value(vat));
    }
  };
  Date data;
  // Receipt, delivery, sale, document: the first non-empty date decides which rates apply.
  for (const platform::Column* c : {&k::DATA_OTRZ, &k::DATA_DOST, &k::DATA_SPRZ, &k::DATA}) {
    if (data.isEmpty()) data = platform::FieldD(*c);
  }
  const std::string kraj = platform::RTrim(platform::FieldC(k::KRAJ));
  const bool zagranica = !podstawy::KodKraju::toPolska(kraj);
  if (zagranica && podstawy::KodKraju::uniaEuropejska(kraj)) {
    // One amount at any of the EU country's own rates is enough to set the type, and the check
    // below then reads the type just written.
    for (const Decimal& s : podstawy::StawkiVAT::DlaKraju(kraj, data)) {
      const auto [netto, vat] = kwoty(s);
      if (!netto.isZero() || !vat.isZero()) {
        platform::FieldPut(k::TYP_FAKT, 21);
        break;
      }
    }
  }
  if (zagranica &&
      podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(platform::FieldN(k::TYP_FAKT))) {
    const auto stawki = podstawy::StawkiVAT::DlaKraju(kraj, data);
    if (!stawki.empty()) {
      // The country's rates go in the order returned into these four positions, which here serve
      // as slots and not as percentages. The return keeps the domestic rates from writing over
      // them.
      const int obce[] = {22, 7, 12, 3};
      for (size_t i = 0; i < stawki.size() && i < 4; ++i) wstaw(stawki[i], obce[i]);
      return;
    }
  }
  std::vector<int> pozycje = {22, 12, 7, 3, -1, -2};
  if (podstawy::StawkiVAT::okresPrzejsciowy(data)) pozycje.insert(pozycje.end(), {81, 82, 83, 84});
  std::vector<Decimal> uzyte;
  for (int pozycja : pozycje) {
    // Negative positions double as their own keys, so a line with rate -1 lands in NETTOZWOL. For
    // the others the number is only a name and the rate is asked for the date: should position 22
    // carry 23, the sum at 23 goes to NETTO22.
    const Decimal stawka = pozycja < 0
                               ? Decimal(pozycja)
                               : podstawy::StawkiVAT::wartosc(pozycja, podstawy::ArgumentyStawek::dnia(data));
    if (pozycja >= 0) {
      // Two positions may share a rate on that date; the first takes the sum and the other is left
      // unwritten, or the amount would be entered twice.
      if (std::find(uzyte.begin(), uzyte.end(), stawka) != uzyte.end()) continue;
      uzyte.push_back(stawka);
    }
    wstaw(stawka, pozycja);
  }
  wstaw(Decimal(0), 0);
}

// Takes amounts from keys such as NETTO-23 and VAT-23, compared without regard to case in the
// given names. The first key of a name counts; a missing or unreadable value is zero.
void PlanImportowania::pobierzKwotyZSekcji(const std::vector<std::pair<std::string, std::string>>& klucze) {
  const auto wartosc = [&](const std::string& klucz) {
    for (const auto& [n, w] : klucze) {
      if (platform::Upper(n) == klucz) return Decimal::tryParse(platform::AllTrim(w)).value_or(Decimal());
    }
    return Decimal();
  };
  // A rate is read under the first of its spellings that gives an amount: 08, 8, 8.0, 8.00.
  std::vector<LiniaPodsumowania> linie;
  wybierz();
  for (const auto& s :
       podstawy::StawkiVAT::Stawki(podstawy::ArgumentyStawek::dnia(platform::FieldD(k::DATA)))) {
    const Decimal& stawka = s.procent;
    // A rate that already gave a line is skipped, since pobierzKwoty adds up lines of the same
    // rate and would double it.
    if (s.kod < 0 || s.kod == 99 || std::any_of(linie.begin(), linie.end(), [&](const LiniaPodsumowania& l) {
          return l.nRate == stawka;
        }))
      continue;
    std::vector<std::string> formy;
    // A whole rate such as 23 is tried as 23, 23.0 and 23.00; a fractional 5.5 only as 5.5 and
    // 5.50.
    if (stawka.rounded(0) == stawka) {
      formy.push_back(platform::StrZero(stawka.toLongLong(), 2));
      if (stawka < Decimal(10)) formy.push_back(std::to_string(stawka.toLongLong()));
    }
    formy.push_back(stawka.toString(1));
    formy.push_back(stawka.toString(2));
    for (const auto& f : formy) {
      const Decimal netto = wartosc("NETTO-" + f);
      const Decimal vat = wartosc("VAT-" + f);
      // Either amount is enough to accept a spelling, and the search stops there, so a section
      // listing both NETTO-08 and NETTO-8 is counted once.
      if (!netto.isZero() || !vat.isZero()) {
        linie.push_back({stawka, netto, vat});
        break;
      }
    }
  }
  pobierzKwoty(linie);
}

}  // namespace ksiegi
