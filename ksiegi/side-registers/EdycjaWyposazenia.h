// The item editor of the equipment register: a new item, a copy, or a change of one. It never disposes
// of an item (that is EdycjaWyposazeniaLikwiduj's); a disposed item's date and reason stay editable here.
#pragma once

#include <string>

#include "platform/ui/OknoEdycji.h"

namespace ksiegi {

class EdycjaWyposazenia : public platform::OknoEdycji {
 public:
  // The form's fields, in the order they are made and walked.
  enum PoleWyposazenia : int {
    kDataNabycia = 1,
    kNumer,
    kNazwa,
    kWartosc,
    kPozycjaPKPiR,
    kDataLikwidacji,
    kPrzyczyna
  };

  EdycjaWyposazenia(std::string title, int workArea, long long recNo, platform::PROSTAPRZEGLADARKA* browser);
  std::string className() const override { return "EdycjaWyposazenia"; }

  void TworzPola() override;
  void WypelnijPola() override;
  bool PolaWypelnione() override;
  void show() override;

  // Below this initial value the tax book's rules keep an item out of the register: asked, not refused.
  static constexpr long long kProgWartosci = 1500;

 private:
  bool zlikwidowane() const;  // the row as stored holds a disposal date
};

// The message of a disposal date before the acquisition date, which both equipment editors give.
inline constexpr const char* kDataLikwidacjiPrzedZakupem =
    "Data likwidacji lub zbycia wyposażenia nie może być mniejsza od daty zakupu wyposażenia";
// The message of an empty disposal date beside an empty acquisition date, which the order check lets by.
inline constexpr const char* kBrakDatyLikwidacji = "Pole daty likwidacji lub zbycia nie zostało wypełnione";
inline constexpr const char* kBrakPrzyczynyLikwidacji =
    "Pole powodu likwidacji lub zbycia nie zostało wypełnione";

}  // namespace ksiegi
