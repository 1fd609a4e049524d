// The widget of one control of the model and the two ways between them: refresh() reads what the model
// holds into the widget, the widget's signals call the model's entry points. Every kind of control has
// its view; a control of a class the desktop does not know is drawn as what its base class is (a field
// as a line of text, a button as a push button, anything else as a frame holding its children).
#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

class QKeyEvent;

namespace platform {

class Control;
class WindowView;

class ControlView {
 public:
  ControlView(WindowView& window, Control& control, QWidget* widget);
  virtual ~ControlView();
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  Control& control() const { return control_; }
  QWidget* widget() const { return widget_; }
  WindowView& window() const { return window_; }

  // Where the widget of a child of the control goes; nullptr: the child is part of this control's own
  // drawing (a date field's parts), not a widget of its own.
  virtual QWidget* areaFor(Control& child);
  // Reads what the control shows (place, size, caption, value, enabled, visible, hint) into the widget.
  virtual void refresh();
  // Puts the widget where the model keeps the control: its lower-left corner counted from the
  // parent's lower-left corner.
  virtual void place();
  // Typing the user has not handed to the model yet, and handing it over: false when the model refused
  // the text (the user has been told why; the text stays in the widget to be corrected).
  virtual bool hasPendingEdit() const { return false; }
  virtual bool commit() { return true; }
  // The control the view draws can take the input focus by Tab.
  virtual bool takesFocus() const { return false; }
  // Enter is the control's own key (a browser selects its row, a memo starts a line), not the window's.
  virtual bool ownsEnter() const { return false; }
  // A browser's rows or cursor changed: it repaints (reading its rows then).
  virtual void rowsChanged() {}

 protected:
  // The widget's rectangle from the model's position and size, in the parent widget.
  QRect modelRect() const;
  // Calls into the model for the user, errors shown instead of thrown (DesktopFrontEnd::run).
  void act(const std::function<void()>& call) const;

 private:
  WindowView& window_;
  Control& control_;
  QWidget* widget_;
};

// A frame that cuts its children off (a viewport its field scrolls itself): drawn at its own size.
bool ClipsChildren(const Control& control);

// Makes the view of a control on the parent widget, by the control's class.
std::unique_ptr<ControlView> MakeControlView(WindowView& window, Control& control, QWidget* parent);

// A key as the windows' code numbers it (printable characters their code, Enter 13, Escape 27, the
// function and movement keys 65536 plus the Windows key code: F2 65649); 0 for a key it has no number for.
int ModelKeyCode(const QKeyEvent& event);

// A caption as Qt shows it: "~" before the accelerator letter becomes "&", a literal "&" is doubled.
QString QtCaption(std::string_view caption);
inline QString QtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// A plain frame that holds the widgets of a control's children and puts them back in place when its
// size changes (positions are kept from its lower edge).
class ContainerWidget : public QFrame {
 public:
  explicit ContainerWidget(QWidget* parent) : QFrame(parent) {}
  std::function<void()> resized;
  int below = 0;  // the room under the model's lower edge, for children placed below it

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace platform
