// What the desktop tests share: the desktop front end the test program installed, the Qt window and
// widgets of the model's windows and controls, a user's hands (typing, keys, clicks, answering a box
// that blocks), and the comparison of a window's drawing with a stored screenshot.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/desktop/WindowView.h"

namespace platform {

class Control;
class Window;

namespace desktop_testing {

// The desktop front end of the test program (its main installs it; the tests' own front ends, such as
// scripted dialogues, go over it and pass the windows down to it).
void UseDesktop(DesktopFrontEnd& desktop);
DesktopFrontEnd& Desktop();
// Runs the work Qt has queued (the model's focus followed, repaints, freed windows).
void Settle();

WindowView& ViewOf(const Window& window);  // fails the test (throws) when the window has none
template <class W>
W& WidgetOf(const Control& control) {
  auto* widget = dynamic_cast<W*>(Desktop().widgetOf(control));
  if (!widget) throw std::runtime_error("kontrolka bez widżetu oczekiwanej klasy");
  return *widget;
}

// The user types into the widget (it takes the focus first, as a click does).
void TypeInto(QWidget& widget, const QString& text);
// A key as the user presses it: it goes to the widget that has the focus in the window.
void Press(WindowView& view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks a push button of the window by its caption.
void Click(WindowView& view, const QString& caption);

// The next box or menu that blocks (a modal dialogue, a pop-up menu): the hand runs when it is shown,
// from inside its event loop. Throws when none shows up before the call returns.
class WhenShown {
 public:
  explicit WhenShown(const std::function<void(QWidget&)>& hand);
  ~WhenShown();
  bool done() const { return *done_; }

 private:
  std::shared_ptr<bool> done_;
  std::shared_ptr<bool> cancelled_;
};
// A message box that shows while no WhenShown waits for one fails the running test with its text and
// is closed, so that a test that did not expect it ends instead of waiting for a user. The test main
// installs it once.
void FailOnUnexpectedBoxes();
// Clicks a button of a box by its text.
void ClickIn(QWidget& box, const QString& caption);
// While one lives, message boxes are the test's own business (it reads and answers them).
class ExpectingBoxes {
 public:
  ExpectingBoxes();
  ~ExpectingBoxes();
  ExpectingBoxes(const ExpectingBoxes&) = delete;
  ExpectingBoxes& operator=(const ExpectingBoxes&) = delete;
};

// A menu item clicked as the user clicks it: its action in the main window's menu bar.
void ClickMenu(const QString& menu, const QString& item);
// A list window's grid: its scroll area that is not the window's own; throws when it has none.
QAbstractScrollArea& GridOf(WindowView& view);

// The drawing of a widget (a window's drawing area, a box) against testdata/<name>.png. Both are
// compared at half size in grey: a pixel differs when its grey is off by more than 48 of 255, and at
// most 1% may differ, so that antialiasing and font hinting of another machine pass and a control
// that moved, vanished or shows other text fails. KSIEGI_SCREENSHOTS=write stores the drawing instead.
::testing::AssertionResult LooksLike(QWidget& widget, const std::string& name);

}  // namespace desktop_testing
}  // namespace platform
