// VAT markings of the current row for the document lists (text, icon, the FP filter), the correction
// periods of the OSS and IOSS returns, and whether a row is a sales or a purchase document.
#include <array>
#include <vector>

#include "platform/core/Arrays.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/RozliczenieKwartalne.h"

namespace podstawy {

namespace w = wiersz;

namespace {

namespace D = kolumny::DZIENNIK;

// The goods groups GTU_01 ... GTU_13 (written "GTU-01"), then the procedure marks, in the order the
// markings column lists them; each mark is written as its column is named.
const platform::Column* const kGrupyTowarowe[] = {&D::GTU_01, &D::GTU_02, &D::GTU_03, &D::GTU_04, &D::GTU_05,
                                                  &D::GTU_06, &D::GTU_07, &D::GTU_08, &D::GTU_09, &D::GTU_10,
                                                  &D::GTU_11, &D::GTU_12, &D::GTU_13};
const platform::Column* const kProcedury[] = {&D::SW,     &D::EE,    &D::WSTO_EE,    &D::IED,       &D::TP,
                                              &D::TT_WNT, &D::TT_D,  &D::MR_T,       &D::MR_UZ,     &D::I_42,
                                              &D::I_63,   &D::B_SPV, &D::B_SPV_DOST, &D::B_MPV_PROW};

}  // namespace

// Collects the marks in a fixed order and joins them: a row with OZN_VAT "FP" and the flags GTU_01
// and MR_T set gives "FP, GTU-01, MR_T". A row with no marks gives an empty text.
std::string FunkcjeKsiegowe::ov() {
  std::vector<std::string> oznaczenia;
  if (std::string dokument = w::tekst(D::OZN_VAT); !dokument.empty())
    oznaczenia.push_back(std::move(dokument));
  for (const platform::Column* grupa : kGrupyTowarowe) {
    if (w::logiczna(*grupa)) oznaczenia.push_back(platform::Replace(grupa->name(), "_", "-"));
  }
  for (const platform::Column* procedura : kProcedury) {
    if (w::logiczna(*procedura)) oznaczenia.emplace_back(procedura->name());
  }
  // The sign of BRUTTO picks the paragraph: -1230.00 gives "ust.1", while zero or a positive
  // amount gives "ust.4". Where the row has no such column the sign is unknown, so both paragraphs
  // are named.
  if (w::logiczna(D::ZLY_DLUG)) {
    if (!w::ma(D::BRUTTO)) {
      oznaczenia.emplace_back("korekta art. 89a ust.1/4");
    } else {
      oznaczenia.emplace_back(w::kwota(D::BRUTTO).sign() < 0 ? "korekta art. 89a ust.1"
                                                             : "korekta art. 89a ust.4");
    }
  }
  if (w::ma(D::KAS_VAT) && w::logiczna(D::KAS_VAT)) oznaczenia.emplace_back(D::KAS_VAT.name());
  return platform::Join(oznaczenia, ", ");
}

// The order of the tests is the priority, as a row shows one icon. A row with type "OFF" and an
// attachment gets DorvOffline. A type other than "OFF" rules out both Dorv icons, even with a
// reference present, and leaves the attachment to decide.
IkonaDokumentu FunkcjeKsiegowe::ikona() {
  const std::string typ = w::tekst(D::DORV_TYP);
  if (!w::tekst(D::DORV_REF).empty() && typ.empty()) return IkonaDokumentu::Dorv;
  if (typ == "OFF") return IkonaDokumentu::DorvOffline;
  if (w::logiczna(D::ZALACZNIK)) return IkonaDokumentu::Spinacz;
  return IkonaDokumentu::Brak;
}

std::string FunkcjeKsiegowe::ikonaSlownie() {
  switch (ikona()) {
    case IkonaDokumentu::Dorv:
      return "Dorv";
    case IkonaDokumentu::DorvOffline:
      return "Dorv offline";
    case IkonaDokumentu::Spinacz:
      return "Załącznik";
    case IkonaDokumentu::Brak:
      break;
  }
  return "";
}

// Returns the text of a filter, which is evaluated later against the rows and not here. Rows other
// than FP pass; an FP row passes only for periods before October 2020. Zero padding makes text
// order follow time: September gives "202009", which is below "202010".
std::string FunkcjeKsiegowe::warunekFP() {
  return "(AllTrim(OZN_VAT) # 'FP' .OR. "
         "StrZero(EwidencjaVat():rokVat(),4)+StrZero(EwidencjaVat():miesiacVat(),2) "
         "< '202010')";
}

// True when the delivery falls in another month than the VAT period. The year is compared too: a
// delivery in January 2023 settled in January 2024 has equal months but is still a correction.
bool FunkcjeKsiegowe::korektaVIIDO() {
  const platform::Date dostawa = w::data(D::DATA_DOST);
  return dostawa.month() != w::liczba(D::MIES_VAT_D) || dostawa.year() != w::liczba(D::ROK_VAT_D);
}

int FunkcjeKsiegowe::korektaVIIDOrok() { return w::data(D::DATA_DOST).year(); }

int FunkcjeKsiegowe::korektaVIIDOmiesiac() { return w::data(D::DATA_DOST).month(); }

// The quarterly counterpart: a delivery in April settled in June of the same year is no
// correction, while one settled in July is.
bool FunkcjeKsiegowe::korektaVIUDO() {
  const platform::Date dostawa = w::data(D::DATA_DOST);
  return RozliczenieKwartalne::Kwartal(dostawa.month()) !=
             RozliczenieKwartalne::Kwartal(w::liczba(D::MIES_VAT_D)) ||
         dostawa.year() != w::liczba(D::ROK_VAT_D);
}

int FunkcjeKsiegowe::korektaVIUDOrok() { return w::data(D::DATA_DOST).year(); }

int FunkcjeKsiegowe::korektaVIUDOkwartal() {
  return RozliczenieKwartalne::Kwartal(w::data(D::DATA_DOST).month());
}

// The VAT register is asked first and the book entry only if that does not settle it. KSIEGA is a
// code, so it is translated by kolumnaKsiazki before being compared with columns 7 and 8.
bool FunkcjeKsiegowe::dokumentSprzedazowy() {
  if (firma().CzyWVATWogole() && w::liczba(D::REJESTR) == 1) return true;
  const int ksiega = w::liczba(D::KSIEGA);
  if (!ryczalt()) {
    const int kolumna = kolumnaKsiazki(ksiega);
    return kolumna == 7 || kolumna == 8;
  }
  // Under the lump sum there are no columns to tell apart, so any non-zero entry counts as a sale.
  return ksiega != 0;
}

// Not the opposite of dokumentSprzedazowy: a tax-book row with REJESTR 0 in column 9 is neither.
// Under the lump sum only the VAT registers can make a row a purchase.
bool FunkcjeKsiegowe::dokumentZakupowy() {
  const int rejestr = w::liczba(D::REJESTR);
  if (firma().CzyWVATWogole() && rejestr >= 2 && rejestr <= 7) return true;
  if (ryczalt()) return false;
  const int kolumna = kolumnaKsiazki(w::liczba(D::KSIEGA));
  return kolumna >= 10 && kolumna <= 15;
}

}  // namespace podstawy
