// The views of the input fields: a line of text for text, number, date, amount, rate and catalogue
// fields (and any field of a class the desktop does not know), a check box, a drop-down list, a memo and
// a spin field. What the user types stays in the widget until the focus leaves it or an action needs it
// (commit): only then is it typed into the model, which takes it or refuses it with a message.
#pragma once

#include <memory>

#include "platform/desktop/ControlView.h"

namespace platform {

class Field;

std::unique_ptr<ControlView> MakeFieldView(WindowView& window, Field& field, QWidget* parent);

}  // namespace platform
