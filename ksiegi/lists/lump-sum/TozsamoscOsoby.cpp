// The identity of a partner across businesses.
#include "ksiegi/lists/lump-sum/TozsamoscOsoby.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/dictionary/WSPOLNIK.h"

namespace ksiegi {

namespace w = kolumny::WSPOLNIK;

namespace {

// Reduces a partner's NIP, PESEL and name to one plain spelling, so that rows typed differently
// can be compared by string equality. Every identity is made by z, also the one read from a table
// row, so both sides of taSama have gone through the same steps. znajdzWBiezacejFirmie walks the
// WSPOLNIK table and applies that comparison row by row.
std::string bezPolskichZnakow(std::string tekst) {
  static const std::array<std::pair<std::string_view, std::string_view>, 18> kZnaki{{{"ą", "a"},
                                                                                     {"ć", "c"},
                                                                                     {"ę", "e"},
                                                                                     {"ł", "l"},
                                                                                     {"ń", "n"},
                                                                                     {"ó", "o"},
                                                                                     {"ś", "s"},
                                                                                     {"ź", "z"},
                                                                                     {"ż", "z"},
                                                                                     {"Ą", "A"},
                                                                                     {"Ć", "C"},
                                                                                     {"Ę", "E"},
                                                                                     {"Ł", "L"},
                                                                                     {"Ń", "N"},
                                                                                     {"Ó", "O"},
                                                                                     {"Ś", "S"},
                                                                                     {"Ź", "Z"},
                                                                                     {"Ż", "Z"}}};
  // Both cases are in the table because z calls this before Upper, so the capitals do not depend
  // on how Upper treats letters of more than one byte.
  for (const auto& [polska, lacinska] : kZnaki) tekst = platform::Replace(tekst, polska, lacinska);
  return tekst;
}

}  // namespace

TozsamoscOsoby TozsamoscOsoby::z(const std::string& nip, const std::string& pesel,
                                 const std::string& nazwisko, const std::string& imie) {
  TozsamoscOsoby t;
  // "526-025-02-74" and "526 025 02 74" both become "5260250274".
  t.nip = platform::AllTrim(platform::Replace(platform::Replace(nip, "-", ""), " ", ""));
  t.pesel = platform::AllTrim(pesel);
  // A PESEL of any other length counts as not given, so the person can then be recognised only by
  // NIP and name.
  if (t.pesel.size() != 11) t.pesel.clear();
  // Each part is trimmed on its own, and the outer trim removes the joining blank when one part is
  // empty: " Łoś " and "Jan" give "LOS JAN".
  t.nazwa = platform::Upper(platform::AllTrim(platform::AllTrim(bezPolskichZnakow(nazwisko)) + " " +
                                              platform::AllTrim(bezPolskichZnakow(imie))));
  return t;
}

// Reads the selected work area, so WSPOLNIK must be selected and standing on a row.
TozsamoscOsoby TozsamoscOsoby::zBiezacegoWiersza() {
  return z(platform::FieldC(w::NIP), platform::FieldC(w::PESEL), platform::FieldC(w::NAZWISKO),
           platform::FieldC(w::IMIE));
}

bool TozsamoscOsoby::taSama(const TozsamoscOsoby& inna) const {
  // Without this, two people with no numbers and the same name would compare equal. Checking this
  // side is enough, as the equality below carries it over to the other. A number present on one
  // side only makes them different.
  if (nip.empty() && pesel.empty()) return false;
  return nip == inna.nip && pesel == inna.pesel && nazwa == inna.nazwa;
}

std::optional<long long> TozsamoscOsoby::znajdzWBiezacejFirmie() const {
  if (!platform::TableExists("WSPOLNIK")) return std::nullopt;
  platform::KontekstZbioru t;
  // A table that exists but cannot be opened gives the same empty result as no match.
  if (!t.otworz("WSPOLNIK")) return std::nullopt;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    // The record number is taken while the table is still open and positioned on the matching row.
    if (taSama(zBiezacegoWiersza())) return platform::RecNo();
  }
  return std::nullopt;
}

}  // namespace ksiegi
