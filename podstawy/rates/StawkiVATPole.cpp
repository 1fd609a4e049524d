// The VAT-rate drop-down of a window: the rates of a date in display order, and the translation between
// a stored code and a position in the field.
#include "platform/ui/PoleZwijane.h"
#include "podstawy/common/TypTransakcji.h"
#include "podstawy/rates/StawkiVAT.h"

namespace podstawy {

namespace {
const StawkaVAT kTechniczna{"X", 99, "0% techniczne", 0, -1, "0%"};
}

void StawkiVAT::wypelnijPole(platform::PoleZwijane& pole, const platform::Date& data, bool przejsciowe,
                             int typFakt, const std::string& kraj, bool techniczna) {
  ArgumentyStawek argumenty = ArgumentyStawek::dnia(data);
  argumenty.przejsciowe = przejsciowe;
  argumenty.typFakt = typFakt;
  argumenty.kraj = kraj;
  std::vector<StawkaVAT> stawki = Stawki(argumenty);
  if (techniczna) stawki.push_back(kTechniczna);
  const bool odwrotne = typ_transakcji::podatnikiemJestNabywca(platform::Decimal(typFakt));
  for (const StawkaVAT& s : Sort(std::move(stawki)))
    pole.addItem(s.kod == -2 && odwrotne ? "Odwrotne obciążenie" : s.opis);
}

int StawkiVAT::wPoluZwijanym(int kod, const ArgumentyStawek& argumenty) {
  const std::vector<StawkaVAT> stawki = Sort(Stawki(argumenty));
  for (size_t i = 0; i < stawki.size(); ++i)
    if (stawki[i].kod == kod) return static_cast<int>(i) + 1;
  return 1;
}

int StawkiVAT::zPolaZwijanego(int pozycja, const ArgumentyStawek& argumenty) {
  if (pozycja <= 0) return 22;
  const std::vector<StawkaVAT> stawki = Sort(Stawki(argumenty));
  if (pozycja <= static_cast<int>(stawki.size())) return stawki[pozycja - 1].kod;
  // Only the technical row, which sorts last, can stand just past the list; nothing stands further.
  return pozycja == static_cast<int>(stawki.size()) + 1 ? kTechniczna.kod : 22;
}

}  // namespace podstawy
