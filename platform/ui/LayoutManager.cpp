// The place of the next control of a row.
#include "platform/ui/LayoutManager.h"

namespace platform {

Point flowPos(const Control& after) {
  return {after.position().x + after.currentSize().width, after.position().y};
}

}  // namespace platform
