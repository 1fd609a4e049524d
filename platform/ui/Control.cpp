// The base of every element of the window model.
#include "platform/ui/Control.h"

#include <algorithm>
#include <ostream>

#include "platform/core/Text.h"
#include "platform/services/FrontEnd.h"
#include "platform/ui/UiError.h"
#include "platform/ui/Window.h"

namespace platform {

Control::Control(Control* parent, Point position, std::optional<Size> size)
    : parent_(parent), position_(position), size_(size) {}

Control::~Control() = default;

void Control::adopt(std::unique_ptr<Control> child) {
  // Until now the child's setters stayed silent, even those called in its constructor; the notice
  // below is the parent's and is sent once the child is in the list.
  child->makeLive();
  children_.push_back(std::move(child));
  notifyChanged();
}

void Control::usun(Control& child) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return;
  if (Window* w = window()) {
    // The focus may lie on the child or deeper inside it, so the search climbs from the focused
    // control. It is cleared while the child is still attached and visible, so that a field being
    // edited can commit its value first.
    for (const Control* c = w->focused(); c; c = c->parent()) {
      if (c == &child) {
        w->focus(nullptr);
        break;
      }
    }
  }
  // The flags are set directly to avoid a notice for each. With them off, isOperable is false for
  // the child and for the controls below it, up to their window.
  child.visible_ = false;
  child.enabled_ = false;
  // Ownership moves out before the erase, which then destroys only an empty pointer and not the
  // control.
  removed_.push_back(std::move(*it));
  children_.erase(it);
  notifyChanged();
}

void Control::notifyChanged() {
  if (live_) FrontEnd::current()->controlChanged(*this);
}

void Control::setPos(Point position) {
  position_ = position;
  notifyChanged();
}

void Control::setSize(Size size) {
  size_ = size;
  notifyChanged();
}

void Control::setCaption(std::string caption) {
  caption_ = std::move(caption);
  notifyChanged();
}

void Control::setHint(std::string hint) {
  hint_ = std::move(hint);
  notifyChanged();
}

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  notifyChanged();
}

void Control::show() {
  visible_ = true;
  notifyChanged();
}

void Control::hide() {
  visible_ = false;
  notifyChanged();
}

Window* Control::window() const {
  // The walk starts at the control itself, so a window finds itself, and it stops at the nearest
  // window above.
  for (const Control* c = this; c; c = c->parent_) {
    if (auto* w = dynamic_cast<const Window*>(c)) return const_cast<Window*>(w);
  }
  return nullptr;
}

Control& Control::create() {
  if (!created_) {
    // The flag is set before onCreate, so a create() called from within it does not start it
    // again.
    created_ = true;
    onCreate();
  }
  return *this;
}

Control& Control::create(int helpTopic) {
  // The topic is stored first, so onCreate can already read it; a repeated call still replaces it.
  helpTopic_ = helpTopic;
  return create();
}

Control& Control::create(std::string_view hint) {
  hint_ = std::string(hint);
  return create();
}

bool Control::isOperable() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->enabled_ || !c->visible_) return false;
    // The window's own flags have been tested by this point; whatever the window itself lies in
    // does not count.
    if (dynamic_cast<const Window*>(c)) break;
  }
  return true;
}

Control& Control::wymagane(bool required) {
  required_ = required;
  notifyChanged();
  return *this;
}

void Control::setInputFocus() {
  if (Window* w = window()) w->focus(this);
}

bool Control::hasFocus() const {
  Window* w = window();
  return w && w->focused() == this;
}

void Control::focusLost() {
  if (killInputFocus) killInputFocus();
}

std::string Control::label() const {
  if (!caption_.empty()) return "„" + caption_ + "”";
  return className() + " (" + std::to_string(position_.x) + ", " + std::to_string(position_.y) + ")";
}

void Control::requireOperable() const {
  if (!isOperable()) {
    throw UiError("Element " + label() + " jest niedostępny (wyłączony lub ukryty)");
  }
}

void Control::describe(std::ostream& out, int depth) const {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << className();
  if (!caption_.empty()) out << " \"" << caption_ << '"';
  out << " @" << position_.x << ',' << position_.y;
  // Only a size given explicitly is printed; a control using defaultSize shows just its position,
  // for example: Napis "Kwota" @10,20.
  if (size_) out << ' ' << size_->width << 'x' << size_->height;
  if (!enabled_) out << " [wyłączone]";
  if (!visible_) out << " [ukryte]";
  if (required_) out << " [wymagane]";
  if (hasFocus()) out << " [fokus]";
  describeOwn(out);
  out << '\n';
  for (const auto& child : children_) child->describe(out, depth + 1);
}

// Trimming comes after the "~" is removed, so blanks it was hiding go too: "~ Zapisz" becomes
// "Zapisz".
std::string ReadCaption(std::string_view caption) { return AllTrim(Replace(caption, "~", "")); }

}  // namespace platform
