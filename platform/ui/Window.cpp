// A top window: life cycle, input focus, and what a user can do to it.
#include "platform/ui/Window.h"

#include <algorithm>
#include <vector>

#include "platform/services/Diagnostyka.h"
#include "platform/services/FrontEnd.h"
#include "platform/services/SkrotyKlawiszowe.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/UiError.h"

namespace platform {

namespace {

// Every control below root, depth first in creation order.
template <class F>
void walk(const Control& root, F&& visit) {
  for (const auto& child : root.children()) {
    visit(*child);
    walk(*child, visit);
  }
}

}  // namespace

Window::Window(Window* owner, Size size, std::string title) : Control(nullptr, {}, size), owner_(owner) {
  setCaption(std::move(title));
  drawingArea_ = &add<DrawingArea>(size);
}

Window::~Window() {
  // A window dropped without destroy() ends too: nothing may go on showing it. Only its address is of
  // use to the front end by now.
  if (shown_ && !destroyed_) {
    GOkno().closed(*this);
    FrontEnd::current()->windowClosed(*this);
  }
}

Size Window::drawingAreaCurrentSize() const { return drawingArea_->currentSize(); }

void Window::show() {
  makeLive();
  Control::show();
  if (destroyed_) throw UiError("Okno „" + title() + "” zostało już zamknięte");
  if (!isCreated()) create();
  if (!shown_) {
    shown_ = true;
    GOkno().opened(*this);
    FrontEnd::current()->windowOpened(*this);
  }
  setInputFocus();
  if (modal_) {
    FrontEnd::current()->runModal(*this);
    if (isOpen()) {
      // Nobody closed it: the close box, which is Cancel.
      Diagnostyka::zapisz("Okno modalne „" + title() + "” zamknięte bez wyboru użytkownika, jak Anuluj");
      close();
    }
  }
}

void Window::destroy() {
  if (destroyed_ || ending_) return;
  ending_ = true;
  focused_ = nullptr;
  if (bNaKoniec) bNaKoniec();
  destroyed_ = true;
  if (shown_) {
    GOkno().closed(*this);
    FrontEnd::current()->windowClosed(*this);
  }
}

void Window::focus(Control* control) {
  if (focused_ == control) return;
  Control* previous = focused_;
  focused_ = nullptr;
  if (previous) {
    previous->focusLost();
    FrontEnd::current()->controlChanged(*previous);
  }
  if (focused_) return;  // a block of the field left moved the focus on purpose
  focused_ = control;
  if (control) {
    control->focusGained();
    FrontEnd::current()->controlChanged(*control);
  }
}

void Window::setInputFocus() {
  if (shown_ && !destroyed_ && GOkno().raised(*this)) FrontEnd::current()->windowActivated(*this);
}

void Window::key(int code) {
  if (SkrotyKlawiszowe::obsluz(code)) return;
  Control* target = nullptr;
  walk(*this, [&](const Control& c) {
    if (!target && c.hotKey() == code && c.isOperable()) target = const_cast<Control*>(&c);
  });
  if (!target)
    throw UiError("Klawisz " + std::to_string(code) + " nie ma działania w oknie „" + title() + "”");
  if (auto* b = dynamic_cast<Button*>(target)) {
    b->press();
  } else {
    target->setInputFocus();
  }
}

namespace {

// The nearest field right of a label (or a check box) on its row.
Field* FieldRightOf(const Control& label) {
  Field* found = nullptr;
  int bestDistance = 0;
  for (const auto& sibling : label.parent()->children()) {
    auto* f = dynamic_cast<Field*>(sibling.get());
    if (!f || f == &label) continue;
    // The label sits on the field's top row: a list's or a memo's position is its lower edge.
    const int top = f->position().y + f->currentSize().height - 20;
    const int dx = f->position().x - label.position().x;
    if (label.position().y < top - 10 || label.position().y > top + 10 || dx <= 0) continue;
    if (!found || dx < bestDistance) {
      found = f;
      bestDistance = dx;
    }
  }
  return found;
}

}  // namespace

Control* Window::findControl(std::string_view caption, bool wantButton) const {
  // "HEADING > LABEL": the label nearest below that heading (a page may repeat a label under headings).
  const Control* heading = nullptr;
  std::string wanted = ReadCaption(caption);
  if (const size_t cut = wanted.find(" > "); cut != std::string::npos) {
    const std::string headingCaption = ReadCaption(wanted.substr(0, cut));
    wanted = ReadCaption(wanted.substr(cut + 3));
    walk(*this, [&](const Control& c) {
      if (!heading && ReadCaption(c.caption()) == headingCaption) heading = &c;
    });
    if (!heading) return nullptr;
  }
  // Without a heading the first in creation order; under one the nearest below it.
  const auto better = [heading](const Control& c, const Control* best) {
    if (!heading) return best == nullptr;
    if (c.parent() != heading->parent() || c.position().y >= heading->position().y) return false;
    return best == nullptr || c.position().y > best->position().y;
  };
  Control* found = nullptr;
  walk(*this, [&](const Control& c) {
    if (ReadCaption(c.caption()) != wanted || !better(c, found)) return;
    if (wantButton ? dynamic_cast<const Button*>(&c) != nullptr : dynamic_cast<const Field*>(&c) != nullptr) {
      found = const_cast<Control*>(&c);
    }
  });
  if (found || wantButton) return found;
  // A field is found by the label on its row: the nearest field to the right of the label.
  std::vector<const Control*> labels;
  walk(*this, [&](const Control& c) {
    if (dynamic_cast<const Napis*>(&c) && ReadCaption(c.caption()) == wanted &&
        (!heading || better(c, nullptr)))
      labels.push_back(&c);
  });
  if (heading) {
    std::stable_sort(labels.begin(), labels.end(),
                     [](const Control* a, const Control* b) { return a->position().y > b->position().y; });
  }
  for (const Control* label : labels) {
    if (Field* f = FieldRightOf(*label)) return f;
  }
  return nullptr;
}

Field& Window::fieldBeside(std::string_view caption) const {
  const std::string wanted = ReadCaption(caption);
  const Control* label = nullptr;
  walk(*this, [&](const Control& c) {
    if (!label && ReadCaption(c.caption()) == wanted && !dynamic_cast<const Button*>(&c)) label = &c;
  });
  Field* f = label ? FieldRightOf(*label) : nullptr;
  if (!f) throw UiError("Brak pola obok „" + std::string(caption) + "” w oknie „" + title() + "”");
  return *f;
}

Button& Window::button(std::string_view caption) const {
  Control* c = findControl(caption, true);
  // An icon button has no caption: the user knows it by its tooltip.
  if (!c) {
    const std::string wanted = ReadCaption(caption);
    walk(*this, [&](const Control& k) {
      if (!c && dynamic_cast<const Button*>(&k) && k.caption().empty() && ReadCaption(k.hint()) == wanted)
        c = const_cast<Control*>(&k);
    });
  }
  if (!c) throw UiError("Brak przycisku „" + std::string(caption) + "” w oknie „" + title() + "”");
  return static_cast<Button&>(*c);
}

Field& Window::field(std::string_view label) const {
  Control* c = findControl(label, false);
  if (!c) throw UiError("Brak pola „" + std::string(label) + "” w oknie „" + title() + "”");
  return static_cast<Field&>(*c);
}

}  // namespace platform
