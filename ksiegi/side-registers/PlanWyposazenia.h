// The window "Ewidencja wyposażenia": the equipment register, disposed items coloured, with new, copy,
// edit, print, disposal and deletion.
#pragma once

#include <string>

#include "platform/ui/Plan.h"

namespace ksiegi {

class PlanWyposazenia : public platform::Plan {
 public:
  std::string className() const override { return "PlanWyposazenia"; }
  // Builds and shows the window; false when the base refused to open it.
  bool init(platform::Window* parent = nullptr);

  void likwiduj();  // the selected item in use goes to the disposal editor
  void usun();      // the selected item, after a question

  // The background of a disposed row.
  static constexpr long long kKolorZlikwidowanego = 16777216 + 217 + 256 * 83 + 65536 * 79;
  static constexpr long long kKolorZlikwidowanegoCiemny = 16777216 + 142 + 256 * 38 + 65536 * 29;
};

}  // namespace ksiegi
