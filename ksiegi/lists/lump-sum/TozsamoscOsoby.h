// Who a partner is, as another business's partner table may write the same person: the NIP without
// dashes and blanks, the PESEL (only when it has its eleven characters) and the name without Polish
// letters in capitals. A person of another business is the same one only by all three and a NIP or
// PESEL to go by: a name alone never merges two people.
#pragma once

#include <optional>
#include <string>

namespace ksiegi {

struct TozsamoscOsoby {
  std::string nip;
  std::string pesel;
  std::string nazwa;  // surname and first name

  // The current WSPOLNIK row's person.
  static TozsamoscOsoby zBiezacegoWiersza();
  static TozsamoscOsoby z(const std::string& nip, const std::string& pesel, const std::string& nazwisko,
                          const std::string& imie);
  bool taSama(const TozsamoscOsoby& inna) const;
  // The record of the first row of the current company's WSPOLNIK that is this person; none when no
  // row is, or when the table is not there.
  std::optional<long long> znajdzWBiezacejFirmie() const;
};

}  // namespace ksiegi
