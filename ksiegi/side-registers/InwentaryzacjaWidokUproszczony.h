// The simplified view of a year's stocktakings: the opening and the closing stocktaking, each with its
// "Podlega" box, value and month, and the owner's December switch. Offered only for a list of that shape.
#pragma once

#include <array>
#include <string>

#include "ksiegi/side-registers/InwentaryzacjeRoku.h"
#include "platform/ui/XbpStaticScalable.h"

namespace platform {
class Napis;
}  // namespace platform

namespace ksiegi {

class InwentaryzacjaWidokUproszczony : public platform::XbpStaticScalable {
 public:
  // The controls, by their place in aPole.
  enum Kontrolka : int {
    kPoczatkowaPodlega = 1,
    kPoczatkowaWartosc,
    kPoczatkowaMiesiac,
    kKoncowaPodlega,
    kKoncowaWartosc,
    kKoncowaMiesiac,
    kGrudzien,
    kWskazowka,
    kRysunek
  };

  InwentaryzacjaWidokUproszczony(platform::Control& parent, platform::Point position,
                                 std::optional<platform::Size> size = {});
  std::string className() const override { return "InwentaryzacjaWidokUproszczony"; }

  // Builds the panel and its controls; the December box is disabled unless the company has one owner.
  InwentaryzacjaWidokUproszczony& create();
  // The panel in the upper-left corner, the hint and its picture in the lower-right one.
  void setSize(platform::Size size);
  void zmianaPodleganiaInwentaryzacjiPoczatkowej();
  void zmianaPodleganiaInwentaryzacjiKoncowej();
  // The panel's two entries (both, ticked or not) sorted by date; the December box, when it is enabled,
  // stored as the owner's switch.
  ListaInwentaryzacji toArray();
  // Why the panel cannot be taken ("" when it can): an opening month after the closing one would be
  // stored with the closing stocktaking as the year's opening.
  std::string odmowa() const;
  void fromArray(const ListaInwentaryzacji& lista);
  // No entry, an opening on the first of a month, or that followed by a closing on the last day of a
  // month of the accounting year.
  static bool czyMoznaPokazacWidokUproszczony(const ListaInwentaryzacji& lista);

  platform::XbpStaticScalable* oPanel = nullptr;
  std::array<platform::Control*, kRysunek + 1> aPole{};  // from 1
};

}  // namespace ksiegi
