// The rate-slot columns of a document row (NETTO22/VAT22 ... NETTO84/VAT84, NETTO0, NETTOZWOL,
// NETTO_NP), the row's totals and the mapping of a slot code from one date to another.
#include <string_view>
#include <utility>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/common/KolumnyWykonania.h"
#include "podstawy/common/TypTransakcji.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;
using platform::FieldN;

namespace {
namespace D = kolumny::DZIENNIK;
using kolumnyWykonania::kolumnaStawki;

std::string nazwaDlaProcentu(std::string_view rodzaj, const Decimal& procent, const Date& data) {
  // Exempt and not-subject rates also have percentage 0, and the test for a negative code keeps
  // them from being taken for the 0% slot. The name of the first match is returned without
  // checking that the current row has such a column.
  for (const StawkaVAT& s : StawkiVAT::Stawki(ArgumentyStawek::dnia(data)))
    if (s.procent == procent && s.kod >= 0) return kolumnaStawki(rodzaj, s.kod);
  return "";
}

Decimal sumaDlaProcentu(std::string_view rodzaj, const Decimal& procent, const Date& data) {
  Decimal suma;
  // Unlike the name lookup above, this adds up every slot with the percentage: if a transitional
  // code and an ordinary one both carry 5% on the date, the amounts of both count.
  for (const StawkaVAT& s : StawkiVAT::Stawki(ArgumentyStawek::dnia(data))) {
    if (s.procent != procent || s.kod < 0) continue;
    const std::string nazwa = kolumnaStawki(rodzaj, s.kod);
    if (platform::IsFieldVar(nazwa)) suma += FieldN(nazwa);  // the 0% slot has no VAT column
  }
  return suma;
}

}  // namespace

// The pointers refer to the dictionary's own columns, so nothing has to be freed. Either may be
// null and must be tested before use.
std::pair<const platform::Column*, const platform::Column*> StawkiVAT::kolumnySlotu(int kod) {
  switch (kod) {
    case 22:
      return {&D::NETTO22, &D::VAT22};
    case 7:
      return {&D::NETTO07, &D::VAT07};
    case 12:
      return {&D::NETTO12, &D::VAT12};
    case 3:
      return {&D::NETTO03, &D::VAT03};
    case 0:
      return {&D::NETTO0, nullptr};
    case 81:
      return {&D::NETTO81, &D::VAT81};
    case 82:
      return {&D::NETTO82, &D::VAT82};
    case 83:
      return {&D::NETTO83, &D::VAT83};
    case 84:
      return {&D::NETTO84, &D::VAT84};
    case -1:
      return {&D::NETTOZWOL, nullptr};
    case -2:
      return {&D::NETTO_NP, nullptr};
    default:
      return {nullptr, nullptr};
  }
}

namespace {

// The third argument comes back: the content read, the value written, or unchanged (nothing when it
// was not given) when the date has no such code or the row no such column.
std::optional<Decimal> poleSBD(bool netto, int kod, const Date& data, std::optional<Decimal> wartosc) {
  // The code must exist on the date, not just as a column: code 81 on a day outside a transitional
  // period is neither read nor written, even where the row has NETTO81.
  if (!StawkiVAT::stawkaKrajowa(kod, data)) return wartosc;
  const auto [kolumnaNetto, kolumnaVat] = StawkiVAT::kolumnySlotu(kod);
  if (const platform::Column* kolumna = netto ? kolumnaNetto : kolumnaVat) {
    // The row in hand may come from a set without this column, so its presence is checked before
    // both reading and writing.
    if (!platform::IsFieldVar(*kolumna)) return wartosc;
    if (wartosc)
      platform::FieldPut(*kolumna, *wartosc);
    else
      wartosc = FieldN(*kolumna);
    return wartosc;
  }
  // A code without a slot of its own here: its column by name, when the row has one.
  if (kod < 0) return wartosc;
  // Of the codes that pass the date check, only 0 asked for its VAT gets this far, since its slot
  // pair has no VAT column. Whether anything is read or written then depends on the row having a
  // column of that name.
  const std::string nazwa = kolumnaStawki(netto ? "NETTO" : "VAT", kod);
  if (!platform::IsFieldVar(nazwa)) return wartosc;
  if (wartosc)
    platform::FieldPut(nazwa, *wartosc);
  else
    wartosc = FieldN(nazwa);
  return wartosc;
}

bool wWalucieDokumentu() { return typ_transakcji::wartosciWWalucieObcej(typ_transakcji::zWiersza()); }

// One-stop-shop amounts are kept in the document currency: to euro with "EUR", else to home currency.
Decimal przeliczWalute(const Decimal& kwota, std::string_view waluta) {
  // Rows of other transaction types are returned as they are, even when "EUR" is asked for.
  if (!wWalucieDokumentu()) return kwota;
  if (waluta == "EUR") {
    if (platform::RTrim(platform::FieldC(D::WALUTA)) == "EUR") return kwota;
    // The amount is divided by the row's KURS_EUR, so 430 at 4.30 gives 100.00. A zero rate leaves
    // the amount unconverted.
    return Kursy::przeliczOdwrotnie(kwota, FieldN(D::KURS_EUR), "EUR");
  }
  return Kursy::przelicz(kwota, FieldN(D::KURS), platform::FieldC(D::WALUTA));
}

// A row fills few of its slots: an empty one is not added (adding 0 changes nothing and costs a sum).
void dodaj(Decimal& wynik, const Decimal& kwota) {
  if (!kwota.isZero()) wynik += kwota;
}

// Reads each column without asking whether the row has it, so the list may hold only columns that
// are sure to be there, and no null pointers.
Decimal suma(std::initializer_list<const platform::Column*> kolumny) {
  Decimal wynik;
  for (const platform::Column* k : kolumny) dodaj(wynik, FieldN(*k));
  return wynik;
}

// Decides whether the gross stored in the row can stand for the total. One-stop-shop rows are
// ruled out first, as their amounts still need converting. A row with REJESTR 0 uses the stored
// gross, and any other row does so unless the company setting REJVBRT is nonzero.
bool bruttoZWiersza() {
  if (wWalucieDokumentu()) return false;
  if (FieldN(D::REJESTR).isZero()) return true;
  const auto& ustawienia = platform::host().oUstawieniaFirmy;
  // Without company settings the answer is the same as for a setting of 0: the stored gross is
  // used.
  return !ustawienia || ustawienia->pobierz(platform::ustawienia::REJVBRT).toNumber().isZero();
}
}  // namespace

std::string StawkiVAT::FieldNettoNazwa(const Decimal& procent, const Date& data) {
  return nazwaDlaProcentu("NETTO", procent, data);
}

std::string StawkiVAT::FieldVATNazwa(const Decimal& procent, const Date& data) {
  return nazwaDlaProcentu("VAT", procent, data);
}

Decimal StawkiVAT::FieldNetto(const Decimal& procent, const Date& data) {
  return sumaDlaProcentu("NETTO", procent, data);
}

Decimal StawkiVAT::FieldVAT(const Decimal& procent, const Date& data) {
  return sumaDlaProcentu("VAT", procent, data);
}

std::optional<Decimal> StawkiVAT::FieldNettoSBD(int kod, const Date& data, std::optional<Decimal> wartosc) {
  return poleSBD(true, kod, data, wartosc);
}

std::optional<Decimal> StawkiVAT::FieldVATSBD(int kod, const Date& data, std::optional<Decimal> wartosc) {
  return poleSBD(false, kod, data, wartosc);
}
}  // namespace podstawy

namespace podstawy {

Decimal StawkiVAT::FieldTotalNetto(bool bezOdliczenia, bool bezNiePodlega, bool bezZwolnionych,
                                   std::string_view waluta) {
  // The slots are summed in the row's own currency and converted once at the end, so a converted
  // total is rounded a single time and not slot by slot.
  Decimal wynik = suma({&D::NETTO22, &D::NETTO12, &D::NETTO07, &D::NETTO03, &D::NETTO81, &D::NETTO82,
                        &D::NETTO83, &D::NETTO84, &D::NETTO0});
  if (!bezZwolnionych) dodaj(wynik, FieldN(D::NETTOZWOL));
  if (!bezOdliczenia) {
    dodaj(wynik, FieldN(D::BEZODL));
    // This column is not in every row, hence the check. With 150 in the slots, 20 in BEZODL and 5
    // here, the total is 165. Both adjustments drop out together under bezOdliczenia.
    static const platform::Column kNieodliczony(kolumnyWykonania::VAT_NIEODA);
    if (platform::IsFieldVar(kNieodliczony)) wynik -= FieldN(kNieodliczony);
  }
  if (!bezNiePodlega) dodaj(wynik, FieldN(D::NETTO_NP));
  return przeliczWalute(wynik, waluta);
}

Decimal StawkiVAT::FieldTotalVat(std::string_view waluta) {
  Decimal wynik =
      suma({&D::VAT22, &D::VAT12, &D::VAT07, &D::VAT03, &D::VAT81, &D::VAT82, &D::VAT83, &D::VAT84});
  // The conversion already rounds, but it returns amounts of other rows untouched; rounding here
  // gives both kinds 2 places.
  return platform::Zaokraglij(przeliczWalute(wynik, waluta), 2);
}

Decimal StawkiVAT::FieldTotalBrutto(bool bezOdliczenia, bool bezNiePodlega, bool bezZwolnionych,
                                    std::string_view waluta) {
  // The stored gross is returned whole: the three flags have no effect on this path.
  if (bruttoZWiersza()) return FieldN(D::BRUTTO);
  // Net and VAT are each converted before the addition, so the gross equals the sum of the two
  // totals shown separately.
  return FieldTotalNetto(bezOdliczenia, bezNiePodlega, bezZwolnionych, waluta) + FieldTotalVat(waluta);
}

Decimal StawkiVAT::FieldTotal(bool bezOdliczenia, bool bezNiePodlega, bool bezZwolnionych,
                              std::string_view waluta) {
  // Rows with REJESTR 0 answer with their gross as stored, without flags or conversion; the others
  // answer with the net total.
  if (FieldN(D::REJESTR).isZero()) return FieldN(D::BRUTTO);
  return FieldTotalNetto(bezOdliczenia, bezNiePodlega, bezZwolnionych, waluta);
}

int StawkiVAT::wDacie(int kod, const Date& zDnia, const Date& naDzien) {
  // These codes have to return early, because the search below goes by percentage: exempt has
  // percentage 0 and would come back as the 0% rate, code 0.
  if (kod == -1 || kod == -2 || kod == -3) return kod;
  const Decimal procent = wartosc(kod, ArgumentyStawek::dnia(zDnia));
  // The percentage is what stays the same between the dates. With the built-in sets, code 22 of
  // 2005 is 22%, which 2012 lacks, so the notice appears and -2 is returned. If the target period
  // is transitional and carries 22% under 81, the answer is 81. A code unknown on the first date
  // counts as 0% and maps to code 0.
  for (const StawkaVAT& s : Stawki(ArgumentyStawek::dnia(naDzien)))
    if (s.procent == procent) return s.kod;
  platform::Powiadomienie(
      "Nie można było zamapować stawki VAT " + platform::StrTrim(procent) + "% z dnia " +
      platform::FormatujDate(zDnia, "DD.MM.RRRR") + " na stawkę w dniu " +
      platform::FormatujDate(naDzien, "DD.MM.RRRR") +
      ". Stawka automatycznie zostanie zamieniona na \"Nie podlega\". Sprawdź czy daty są "
      "datami z sąsiednich okresów stawek VAT oraz czy następujący okres jest okresem "
      "przejściowym.");
  return -2;
}

}  // namespace podstawy
