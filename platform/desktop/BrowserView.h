// The views of the two browsers: a grid that paints the heading, the rows and the footer, row and cell
// colours, the cursor and the marks, and turns keys, clicks and the scroll bar into the browsers' moves.
// The table browser's grid reads its rows only when it paints, and then only the page the model holds:
// a table of any size costs a page of rows per move.
#pragma once

#include <memory>

#include "platform/desktop/ControlView.h"

namespace platform {

class PROSTAPRZEGLADARKA;
class Przegladarka;
class Value;

std::unique_ptr<ControlView> MakeTableBrowserView(WindowView& window, PROSTAPRZEGLADARKA& browser,
                                                  QWidget* parent);
std::unique_ptr<ControlView> MakeArrayBrowserView(WindowView& window, Przegladarka& browser, QWidget* parent);

// A colour number of the windows as Qt's colour: 0 to 15 the fixed 16-colour palette, from 16777216 on
// red + 256 × green + 65536 × blue + 16777216; anything else (or no number) is no colour.
QColor ColourOf(const Value& number);

}  // namespace platform
