// The base of every element of the headless window model: labels, fields, buttons, browsers, frames
// and windows. It keeps what the code that builds a window sets (class, caption, position as given,
// size, help, enabled, visible, required, value, event blocks), which is all a renderer needs; there
// is no drawing here: each change of what a control shows is reported to the front end (FrontEnd.h),
// which draws.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "platform/ui/Block.h"
#include "platform/ui/Geometry.h"

namespace platform {

class Window;

// Children are owned by their parent and live as long as it does. A control is made on its parent
// with add<T>(arguments after the parent), the parent first as the windows' `new` takes it:
//   auto& numer = area.add<POLETEKSTOWE>(Point{140, 430}, Size{230, 20}, 45);
//   numer.create(6);
class Control : public Object {
 public:
  Control(Control* parent, Point position, std::optional<Size> size);
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The class a renderer draws it as: the name the windows' code uses ("POLETEKSTOWE", "Napis").
  std::string className() const override = 0;

  Control* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
  template <class T, class... A>
  T& add(A&&... args) {
    auto child = std::make_unique<T>(*this, std::forward<A>(args)...);
    T& ref = *child;
    adopt(std::move(child));
    return ref;
  }
  // The top window the control lies in (the window itself for a window); nullptr when none.
  Window* window() const;
  // Takes a child (with its own) off the control: the input focus leaves it first. The child is kept
  // alive, hidden, until the control itself goes, so that nothing still pointing at it dangles.
  void usun(Control& child);

  Point position() const { return position_; }
  void setPos(Point position);
  const std::optional<Size>& size() const { return size_; }
  void setSize(Size size);
  Size currentSize() const { return size_ ? *size_ : defaultSize(); }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  int helpTopic() const { return helpTopic_; }
  const std::string& hint() const { return hint_; }
  void setHelpTopic(int topic) { helpTopic_ = topic; }
  void setHint(std::string hint);

  // Creates the control, optionally with a help topic number or a hint text.
  Control& create();
  Control& create(int helpTopic);
  Control& create(std::string_view hint);
  bool isCreated() const { return created_; }

  void enable() { setEnabled(true); }
  void disable() { setEnabled(false); }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  virtual void show();
  void hide();
  bool isVisible() const { return visible_; }
  // A user can reach it: it and every parent up to its window are enabled and visible.
  bool isOperable() const;
  Control& wymagane(bool required = true);
  bool isRequired() const { return required_; }
  bool tabStop = true;  // false: the Tab key skips it
  Value cargo;          // whatever the code that built it keeps with it
  // The hot key (65536 + a Windows key code): it presses a button, or moves the focus to a field.
  void skrotKlawiszowy(int code) { hotKey_ = code; }
  void ustawSkrotKlawiszowy(int code) { hotKey_ = code; }
  int hotKey() const { return hotKey_; }

  // The value the control shows: nothing for labels and frames; fields override.
  virtual Value PobierzDana() const { return {}; }
  virtual void UstawDana(const Value& value) {}

  Block killInputFocus;  // runs when the control loses the input focus
  // Moves the input focus here (windows: activates the window).
  virtual void setInputFocus();
  bool hasFocus() const;

  // One line per control, children indented: what a script prints and a test reads.
  void describe(std::ostream& out, int depth = 0) const;

 protected:
  // Tells the front end that what the control shows changed. Every setter of something shown calls
  // it; a subclass calls it after changing what it shows by other means. Nothing is told before the
  // control is whole: placed on its parent (add), or a window shown.
  void notifyChanged();
  void makeLive() { live_ = true; }
  virtual Size defaultSize() const { return {100, 20}; }
  virtual void onCreate() {}  // create() runs it once
  // The class's own properties, appended to its describe line.
  virtual void describeOwn(std::ostream& out) const {}
  // The window moves the focus through these; fields commit their value on focusLost.
  virtual void focusGained() {}
  virtual void focusLost();
  // UiError naming the control when no user could reach it now.
  void requireOperable() const;
  std::string label() const;  // caption, or class and position, for messages
  friend class Window;

 private:
  void adopt(std::unique_ptr<Control> child);

  Control* parent_;
  std::vector<std::unique_ptr<Control>> children_;
  std::vector<std::unique_ptr<Control>> removed_;
  Point position_;
  std::optional<Size> size_;
  std::string caption_;
  int helpTopic_ = 0;
  std::string hint_;
  int hotKey_ = 0;
  bool created_ = false;
  bool live_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  bool required_ = false;
};

// A caption as the user reads it: without its padding and the "~" that marks the accelerator.
std::string ReadCaption(std::string_view caption);

}  // namespace platform
