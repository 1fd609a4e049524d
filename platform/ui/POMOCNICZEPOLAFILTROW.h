// Helpers of the filter dialogs: the period chooser beside a pair of "from" and "to" date criteria,
// which fills both dates and switches both criteria on when the user picks a period.
#pragma once

#include "platform/ui/Geometry.h"

namespace platform {

class Control;
class PoleZwijane;

class POMOCNICZEPOLAFILTROW {
 public:
  POMOCNICZEPOLAFILTROW() = delete;
  // The drop-down at the position (its list hanging below): "dowolny okres", the accounting month, the
  // month before it, the accounting month's quarter and the accounting year.
  static PoleZwijane& poleOkresuDlaOdDo(Control& parent, Point position, Size size, Control& zaznaczOd,
                                        Control& poleOd, Control& zaznaczDo, Control& poleDo);
};

}  // namespace platform
