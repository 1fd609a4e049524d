// The modal window.
#include "platform/ui/OknoModalne.h"

namespace platform {

OknoModalne::OknoModalne(Size size, std::string title, Window* owner)
    : Window(owner, size, std::move(title)) {
  setModal(true);
}

}  // namespace platform
