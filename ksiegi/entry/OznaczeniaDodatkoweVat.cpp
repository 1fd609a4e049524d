// The additional VAT marks of the entry form.
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/ui/UiError.h"

namespace ksiegi {

namespace {

// Splits on commas, trims and uppercases each name, and drops empty ones: " gtu_01,,Tp" gives
// GTU_01 and TP. Duplicates and unknown names pass through; convert deals with those.
std::vector<std::string> rozdziel(const std::string& tekst) {
  std::vector<std::string> out;
  std::string biezacy;
  // The comma added at the end closes the last name, which would otherwise stay in biezacy and be
  // lost.
  for (char c : tekst + ",") {
    if (c == ',') {
      const std::string znak = platform::AllTrim(biezacy);
      if (!znak.empty()) out.push_back(platform::Upper(znak));
      biezacy.clear();
    } else {
      biezacy += c;
    }
  }
  return out;
}

namespace k = kolumny::WPISY;
// The mark columns, in the order of nazwy().
const std::vector<const platform::Column*>& kolumny() {
  // nazwy() is built from this list, and wczytaj, zapisz and saZmiany use one index for both, so a
  // mark is added or moved here alone.
  static const std::vector<const platform::Column*> c = {
      &k::GTU_01, &k::GTU_02,     &k::GTU_03,     &k::GTU_04,   &k::GTU_05, &k::GTU_06,
      &k::GTU_07, &k::GTU_08,     &k::GTU_09,     &k::GTU_10,   &k::GTU_11, &k::GTU_12,
      &k::GTU_13, &k::SW,         &k::EE,         &k::WSTO_EE,  &k::IED,    &k::TP,
      &k::TT_WNT, &k::TT_D,       &k::MR_T,       &k::MR_UZ,    &k::I_42,   &k::I_63,
      &k::B_SPV,  &k::B_SPV_DOST, &k::B_MPV_PROW, &k::ZLY_DLUG, &k::KAS_VAT};
  return c;
}

}  // namespace

OznaczeniaDodatkoweVat::OznaczeniaDodatkoweVat(platform::Control& rodzic, platform::Point polozenie,
                                               std::optional<platform::Size> rozmiar)
    : platform::Field(&rodzic, polozenie, rozmiar) {
  value_ = std::string();
}

// A mark is named as its column.
const std::vector<std::string>& OznaczeniaDodatkoweVat::nazwy() {
  static const std::vector<std::string> k = [] {
    std::vector<std::string> n;
    n.reserve(kolumny().size());
    for (const platform::Column* c : kolumny()) n.emplace_back(c->name());
    return n;
  }();
  return k;
}

// The result is built by walking nazwy() rather than the input, which gives the order and removes
// repeats: "tp,GTU_01,TP" becomes "GTU_01,TP".
platform::Value OznaczeniaDodatkoweVat::convert(const platform::Value& value) const {
  // Kept in the order of the columns, each mark once; an unknown name is a programmer's error.
  const auto podane = rozdziel(value.toText());
  std::string wynik;
  for (const auto& n : nazwy()) {
    if (std::find(podane.begin(), podane.end(), n) == podane.end()) continue;
    if (!wynik.empty()) wynik += ",";
    wynik += n;
  }
  // The loop above passes over unknown names silently, so a second pass over the input is needed
  // to find them.
  for (const auto& p : podane) {
    if (std::find(nazwy().begin(), nazwy().end(), p) == nazwy().end()) {
      throw platform::UiError("Nieznane oznaczenie VAT „" + p + "”");
    }
  }
  return wynik;
}

platform::Value OznaczeniaDodatkoweVat::parse(std::string_view text) const {
  return convert(std::string(text));
}

std::vector<std::string> OznaczeniaDodatkoweVat::wlaczone() const { return rozdziel(value_.toText()); }

void OznaczeniaDodatkoweVat::wczytaj() {
  std::string tekst;
  for (size_t i = 0; i < nazwy().size(); ++i) {
    // IsFieldVar comes first so that FieldL reads only a column the row has.
    if (!platform::IsFieldVar(*kolumny()[i]) || !platform::FieldL(*kolumny()[i])) continue;
    if (!tekst.empty()) tekst += ",";
    tekst += nazwy()[i];
  }
  UstawDana(tekst);
}

void OznaczeniaDodatkoweVat::zapisz() const {
  const auto w = wlaczone();
  for (size_t i = 0; i < nazwy().size(); ++i) {
    const bool on = std::find(w.begin(), w.end(), nazwy()[i]) != w.end();
    // Off is written as well as on; otherwise a mark switched off in the field would stay set in
    // the row.
    if (platform::IsFieldVar(*kolumny()[i])) platform::FieldPut(*kolumny()[i], on);
  }
}

bool OznaczeniaDodatkoweVat::saZmiany() const {
  const auto w = wlaczone();
  for (size_t i = 0; i < nazwy().size(); ++i) {
    // A column the row lacks reads as off, the same as in wczytaj, so both sides follow one rule.
    const bool wiersz = platform::IsFieldVar(*kolumny()[i]) && platform::FieldL(*kolumny()[i]);
    if (wiersz != (std::find(w.begin(), w.end(), nazwy()[i]) != w.end())) return true;
  }
  return false;
}

void OznaczeniaDodatkoweVat::wyczysc() { UstawDana(std::string()); }

void OznaczeniaDodatkoweVat::ustawDana(std::string_view znak, bool wlaczony) {
  auto w = wlaczone();
  const std::string z = platform::Upper(std::string(znak));
  // Removing the mark first means that switching it on twice leaves one entry, and switching off a
  // mark that is not on changes nothing.
  w.erase(std::remove(w.begin(), w.end(), z), w.end());
  if (wlaczony) w.push_back(z);
  std::string tekst;
  for (const auto& n : w) tekst += (tekst.empty() ? "" : ",") + n;
  UstawDana(tekst);
}

bool OznaczeniaDodatkoweVat::pobierzDana(std::string_view znak) const {
  // The name is uppercased but not trimmed: "tp" is found, while " tp" fails the check below.
  const std::string z = platform::Upper(std::string(znak));
  // A misspelt mark would read as off for good: it is a programmer's error, as in UstawDana.
  if (std::find(nazwy().begin(), nazwy().end(), z) == nazwy().end()) {
    throw platform::UiError("Nieznane oznaczenie VAT „" + z + "”");
  }
  const auto w = wlaczone();
  return std::find(w.begin(), w.end(), z) != w.end();
}

}  // namespace ksiegi
