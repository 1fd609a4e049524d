// The Qt window of one window of the model: its widgets made from the window's controls, kept in step
// with what the model reports, and the keyboard as the window binds it (hot keys, Enter for the default
// button, Escape for the close box, the input focus both ways). When the model's window ends, the view
// lets go of it at once, and its widgets go when Qt is done with them.
#pragma once

#include <QObject>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/Geometry.h"

class QKeyEvent;
class QMdiArea;
class QScrollArea;

namespace platform {

class Control;
class ControlView;
class DesktopFrontEnd;
class Window;

class WindowView {
 public:
  // Makes the view of a window just shown: in the main window's area when there is one (modal windows
  // always on their own). The view belongs to its Qt window and goes with it.
  // owner: the main window, which a modal window stays over.
  static WindowView* open(DesktopFrontEnd& frontEnd, Window& window, QMdiArea* area, QWidget* owner);
  // The live view of the window a widget lies in; nullptr when it lies in none.
  static WindowView* of(const QWidget* widget);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  DesktopFrontEnd& frontEnd() const { return frontEnd_; }
  Window& window() const { return window_; }
  bool live() const { return live_; }
  // What opens and closes: the window, or its frame in the main window.
  QWidget* frame() const;
  // The drawing area: what a screenshot shows. It is as large as the window's controls reach (a form
  // may place some above or right of the size it gives); the window shows as much of it as there is
  // room for, and scrolls the rest.
  QWidget* content() const { return content_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // Sizes the drawing area to its controls and the window to the drawing area and the room there is.
  void layOut();
  // How far the visible children of a control reach from its lower-left corner, at least the size
  // given: their widgets' own widths and heights where those are larger than the model's (a label or
  // check box as wide as its text).
  QSize reach(const Control& parent, Size given) const;
  // How far its visible children reach below its lower edge (a drop-down's list left out: it opens
  // over what lies below).
  int below(const Control& parent) const;
  // The context of every connection and queued call the view makes: gone when the view lets go.
  QObject* guard() const { return guard_.get(); }

  void show();
  void activate();
  // The model's window ended: the view no longer touches it, hides and goes away.
  void detach();
  std::function<void()> closed;  // runs once when the model's window ends

  // What the model reported.
  void controlChanged(Control& control);
  void rowsChanged(Control& browser);
  void progressed();

  ControlView* viewOf(const Control& control) const;
  QWidget* widgetOf(const Control& control) const;
  // The view of the control a widget (or a widget inside it) draws; nullptr when none.
  ControlView* viewOfWidget(const QWidget* widget) const;
  void placeChildren(Control& parent);

  // The user's events the window handles itself (true: handled, the widget does not see it).
  bool key(QWidget* receiver, QKeyEvent& event);
  void focusLeft(QWidget* widget);
  void focusEntered(QWidget* widget);
  void activated();
  // Gives the typing not yet handed over to the model; false when the model refused it.
  bool commitPendingEdit();
  // The model refused what was typed into the widget: the user is told why, and the widget gets the
  // focus back with the text as typed.
  void refuse(const std::string& message, QWidget* widget);

 private:
  void drop(const Control& control);  // forgets the widgets of a control taken off the model
  class Frame;
  WindowView(DesktopFrontEnd& frontEnd, Window& window, Frame* frame);
  void build(ControlView& parentView, Control& parent);
  // The view of a child, with its children's; nullptr when the parent draws it itself.
  ControlView* add(ControlView& parentView, Control& child);
  void refreshWindow();
  QSize room() const;  // the most of the window the main window's area or the screen can show
  void followModelFocus();
  bool hasHotKey(int code) const;

  DesktopFrontEnd& frontEnd_;
  Window& window_;
  bool live_ = true;
  std::unique_ptr<QObject> guard_;
  Frame* frame_;
  QWidget* subWindow_ = nullptr;  // the main window's frame around frame_, when it opened there
  QWidget* content_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QSize canvas_;              // the drawing area's size as last laid out
  QWidget* extra_ = nullptr;  // the wait window's text or the progress window's bar
  std::unordered_map<const Control*, std::unique_ptr<ControlView>> views_;
  std::unordered_map<const QWidget*, ControlView*> byWidget_;
  bool followPending_ = false;
  bool opening_ = false;  // show() is under way
};

}  // namespace platform
