// A top window of the model: caption, size, drawing area, input focus, close box and life cycle.
// Shown windows are listed by the main window (GOkno) and reported to the front end; a modal one is
// handed to the front end in show(), which returns when it is closed.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Control.h"

namespace platform {

class Button;
class DrawingArea;
class Field;

class Window : public Control {
 public:
  // owner: the window it belongs to (nullptr: the main window); size as given, the title its caption.
  Window(Window* owner, Size size, std::string title);
  ~Window() override;
  std::string className() const override { return "Okno"; }

  Window* owner() const { return owner_; }
  const std::string& title() const { return caption(); }
  void setTitle(std::string title) { setCaption(std::move(title)); }
  DrawingArea& drawingArea() const { return *drawingArea_; }
  Size drawingAreaCurrentSize() const;

  bool isModal() const { return modal_; }
  void setModal(bool modal) { modal_ = modal; }
  // Registers the window with the main window and activates it; a modal window returns only when
  // it has been closed.
  void show() override;
  // Ends the window: runs bNaKoniec once, leaves the main window's list. Safe to call twice.
  virtual void destroy();
  // The close box, which is Cancel.
  void close() { onCloseBox(); }
  bool isOpen() const { return shown_ && !destroyed_; }
  bool isDestroyed() const { return destroyed_; }
  int status() const { return destroyed_ ? 0 : 1; }  // 1 while the window exists
  Block bNaKoniec;                                   // runs when the window ends

  // Input focus inside the window. Moving it commits the field that had it: the field's change
  // block runs when its value changed. A block that moves the focus itself wins.
  Control* focused() const { return focused_; }
  void focus(Control* control);
  void setInputFocus() override;  // activates the window (subclasses refresh here, calling the base)

  // Driving, as a user would. Each throws UiError when no user could do it.
  void key(int code);  // a hot key: presses the button (or focuses the field) bound to it
  Button& button(std::string_view caption) const;  // an operable button by its caption
  // A field by the label beside it (a Napis on its row, left of it) or by its own caption. A label a
  // window repeats under several headings is told apart as "HEADING > LABEL": the one nearest below
  // the heading (a control of that caption on the same parent).
  Field& field(std::string_view label) const;
  // The field right of the check box or label of that caption, on its row (a filter's value beside
  // its switch).
  Field& fieldBeside(std::string_view caption) const;

 protected:
  virtual void onCloseBox() { destroy(); }
  // The control, among this window's, whose label or caption is that text.
  Control* findControl(std::string_view caption, bool wantButton) const;

 private:
  Window* owner_;
  DrawingArea* drawingArea_;
  Control* focused_ = nullptr;
  bool modal_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
  bool ending_ = false;
};

// Key codes of the hot keys: 65536 plus the Windows virtual-key code (F2 65649 .. F8 65655).
constexpr int KlawiszF(int n) { return 65536 + 111 + n; }

}  // namespace platform
