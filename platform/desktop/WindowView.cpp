// A model window's Qt window: built from its controls, refreshed control by control as the model
// reports, and the window's own keys and focus.
#include "platform/desktop/WindowView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/desktop/ControlView.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/services/Dialogs.h"
#include "platform/services/SkrotyKlawiszowe.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/OknoPostepu.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/Window.h"

namespace platform {

// The Qt window itself; it owns the view. Its close box is the model's close box: the window closes
// when the model's window ends, which the model may refuse (a question answered no).
class WindowView::Frame : public QWidget {
 public:
  explicit Frame(QWidget* parent) : QWidget(parent) {}
  ~Frame() override {
    view_ = nullptr;
    owned_.reset();
  }
  WindowView* view() const { return view_; }
  // The size the view gave it (a scroll area's own hint would shrink the window to a few hundred pixels).
  QSize sizeHint() const override { return size(); }
  void own(std::unique_ptr<WindowView> view) {
    view_ = view.get();
    owned_ = std::move(view);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (!view_ || !view_->live()) return event->accept();
    event->ignore();
    WindowView* view = view_;
    view->frontEnd().run([view] { view->window().close(); });
  }

 private:
  WindowView* view_ = nullptr;
  std::unique_ptr<WindowView> owned_;
};

namespace {

// The window itself among its controls: its children go on the Qt window, which the view sizes.
class WindowRootView : public ControlView {
 public:
  WindowRootView(WindowView& view, Window& window, QWidget* frame) : ControlView(view, window, frame) {}
  void place() override {}
  void refresh() override {}
};

}  // namespace

WindowView* WindowView::of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* frame = dynamic_cast<const Frame*>(w)) {
      WindowView* view = frame->view();
      return view && view->live() ? view : nullptr;
    }
  }
  return nullptr;
}

WindowView* WindowView::open(DesktopFrontEnd& frontEnd, Window& window, QMdiArea* area, QWidget* owner) {
  auto* frame = new Frame(nullptr);
  auto view = std::unique_ptr<WindowView>(new WindowView(frontEnd, window, frame));
  WindowView* raw = view.get();
  frame->own(std::move(view));
  if (area && !window.isModal()) {
    QMdiSubWindow* sub =
        area->addSubWindow(frame, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    raw->subWindow_ = sub;
  } else if (window.isModal()) {
    frame->setParent(owner, Qt::Dialog);
    frame->setWindowModality(Qt::ApplicationModal);
  }
  raw->refreshWindow();
  return raw;
}

WindowView::WindowView(DesktopFrontEnd& frontEnd, Window& window, Frame* frame)
    : frontEnd_(frontEnd), window_(window), guard_(std::make_unique<QObject>()), frame_(frame) {
  auto root = std::make_unique<WindowRootView>(*this, window, frame);
  ControlView& rootView = *root;
  byWidget_[frame] = root.get();
  views_[&window] = std::move(root);
  build(rootView, window);
  content_ = widgetOf(window.drawingArea());
  scroll_ = new QScrollArea(frame);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The scroll area only shows the drawing area: the keyboard stays with its controls.
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidget(content_);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
  if (auto* wait = dynamic_cast<OknoOczekiwania*>(&window)) {
    auto* text = new QLabel(content_);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setText(QtText(wait->opis()));
    extra_ = text;
  } else if (dynamic_cast<OknoPostepu*>(&window)) {
    extra_ = new QProgressBar(content_);
  }
}

WindowView::~WindowView() {
  // Qt let go of the window first (the main window closed): the front end forgets it.
  if (live_) frontEnd_.forget(window_);
}

QWidget* WindowView::frame() const { return subWindow_ ? subWindow_ : frame_; }

void WindowView::build(ControlView& parentView, Control& parent) {
  for (const auto& child : parent.children()) add(parentView, *child);
}

ControlView* WindowView::add(ControlView& parentView, Control& child) {
  QWidget* area = parentView.areaFor(child);
  if (!area) return nullptr;
  std::unique_ptr<ControlView> view = MakeControlView(*this, child, area);
  ControlView& made = *view;
  byWidget_[made.widget()] = view.get();
  views_[&child] = std::move(view);
  made.refresh();
  build(made, child);
  if (!child.children().empty()) made.place();  // a frame grows to the children's widgets
  return &made;
}

QSize WindowView::room() const {
  if (subWindow_) {
    auto* sub = static_cast<QMdiSubWindow*>(subWindow_);
    if (QMdiArea* area = sub->mdiArea()) {
      // A main window just shown has not placed its area yet.
      if (QLayout* layout = area->window()->layout()) layout->activate();
      const QStyle* style = sub->style();
      const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
      const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
      return area->viewport()->size() - QSize(2 * border, title + 2 * border);
    }
  }
  const QScreen* screen = frame_->screen();
  if (!screen) return {};
  // Leaves a window manager room for its title bar and borders.
  return screen->availableGeometry().size() - QSize(16, 48);
}

QSize WindowView::reach(const Control& parent, Size given) const {
  int width = given.width;
  int height = given.height;
  for (const auto& child : parent.children()) {
    if (!child->isVisible()) continue;
    const Point at = child->position();
    Size size = child->currentSize();
    if (const QWidget* w = widgetOf(*child)) {
      size.width = std::max(size.width, w->width());
      size.height = std::max(size.height, w->height());
    }
    width = std::max(width, at.x + size.width);
    height = std::max(height, at.y + size.height);
  }
  return {width, height};
}

int WindowView::below(const Control& parent) const {
  int lowest = 0;
  for (const auto& child : parent.children()) {
    if (child->isVisible() && !dynamic_cast<const PoleZwijane*>(child.get()))
      lowest = std::min(lowest, child->position().y);
  }
  return -lowest;
}

void WindowView::layOut() {
  if (!content_ || !scroll_) return;
  const QSize canvas = reach(window_.drawingArea(), window_.drawingAreaCurrentSize());
  // The user's own size of the window stays while the controls keep within the drawing area.
  if (canvas == canvas_ && frame()->isVisible()) return;
  canvas_ = canvas;
  content_->setFixedSize(canvas);
  QSize shown = canvas;
  const QSize most = room();
  if (most.isValid()) shown = shown.boundedTo(most.expandedTo(QSize(160, 80)));
  frame_->setMaximumSize(canvas);
  frame_->setMinimumSize(shown.boundedTo(QSize(160, 80)));
  frame_->resize(shown);
  // The main window's frame around it follows.
  if (subWindow_) subWindow_->adjustSize();
}

void WindowView::refreshWindow() {
  const Size size = window_.drawingAreaCurrentSize();
  layOut();
  frame_->setWindowTitle(QtText(window_.title()));
  if (auto* wait = dynamic_cast<OknoOczekiwania*>(&window_)) {
    auto* text = static_cast<QLabel*>(extra_);
    text->setText(QtText(wait->opis()));
    text->setGeometry(10, 5, size.width - 20, std::max(20, size.height - 50));
  } else if (auto* progress = dynamic_cast<OknoPostepu*>(&window_)) {
    auto* bar = static_cast<QProgressBar*>(extra_);
    bar->setRange(0, static_cast<int>(std::max<long long>(1, progress->steps())));
    bar->setValue(static_cast<int>(std::min(progress->done(), progress->steps())));
    bar->setGeometry(20, size.height / 2 - 12, size.width - 40, 24);
  }
}

void WindowView::show() {
  // The control the model focused before the window showed (the form's first field) has the focus
  // when it opens; where Qt puts the focus while it opens the window is not the user's doing.
  followModelFocus();
  opening_ = true;
  layOut();
  if (subWindow_) {
    // Where the model put the window, kept inside the main window's area. One left at the origin it is
    // built at (the area's lower left in the model) opens at the area's top left, a step right and down
    // from each other window open there, not low in the area.
    const QWidget* area = subWindow_->parentWidget();
    const QSize room = area ? area->size() : QSize();
    int x = 0;
    int y = 0;
    if (window_.position() != Point{}) {
      x = window_.position().x;
      y = room.height() - window_.position().y - subWindow_->height();
    } else if (QMdiArea* mdi = static_cast<QMdiSubWindow*>(subWindow_)->mdiArea()) {
      constexpr int kStep = 24;
      const auto others = static_cast<int>(mdi->subWindowList().size()) - 1;
      x = y = kStep * (std::max(0, others) % 8);
    }
    x = std::clamp(x, 0, std::max(0, room.width() - subWindow_->width()));
    y = std::clamp(y, 0, std::max(0, room.height() - subWindow_->height()));
    subWindow_->move(x, y);
    subWindow_->show();
  } else {
    QWidget* over = QApplication::activeWindow();
    QPoint at = frame_->pos();
    if (over && over != frame_)
      at = over->geometry().center() - QPoint(frame_->width() / 2, frame_->height() / 2);
    if (const QScreen* screen = frame_->screen()) {
      const QRect free = screen->availableGeometry();
      at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - frame_->width())));
      // A window manager adds its title bar above, and its border below, what Qt was asked to show.
      const int decoration = frame_->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
      at.setY(std::clamp(at.y(), free.top(),
                         std::max(free.top(), free.bottom() - frame_->height() - decoration)));
    }
    frame_->move(at);
    frame_->show();
  }
  activate();
  opening_ = false;
  followModelFocus();
}

void WindowView::activate() {
  if (!live_) return;
  if (subWindow_) {
    auto* sub = static_cast<QMdiSubWindow*>(subWindow_);
    if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub) sub->mdiArea()->setActiveSubWindow(sub);
    if (!sub->isActiveWindow()) sub->window()->activateWindow();  // the main window, back from a dialogue
  } else if (!frame_->isActiveWindow()) {
    frame_->raise();
    frame_->activateWindow();
  }
}

void WindowView::detach() {
  if (!live_) return;
  live_ = false;
  guard_.reset();
  QWidget* outer = frame();
  outer->hide();
  outer->deleteLater();
  if (closed) {
    auto done = std::move(closed);
    done();
  }
}

void WindowView::activated() {
  if (live_ && GOkno().active() != &window_) frontEnd_.run([this] { window_.setInputFocus(); });
}

ControlView* WindowView::viewOf(const Control& control) const {
  auto it = views_.find(&control);
  return it == views_.end() ? nullptr : it->second.get();
}

QWidget* WindowView::widgetOf(const Control& control) const {
  ControlView* view = viewOf(control);
  return view ? view->widget() : nullptr;
}

ControlView* WindowView::viewOfWidget(const QWidget* widget) const {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    auto it = byWidget_.find(w);
    if (it != byWidget_.end()) return it->second;
    if (w == frame_) break;
  }
  return nullptr;
}

void WindowView::drop(const Control& control) {
  for (const auto& child : control.children()) drop(*child);
  auto it = views_.find(&control);
  if (it == views_.end()) return;
  QWidget* widget = it->second->widget();
  byWidget_.erase(widget);
  views_.erase(it);
  widget->disconnect();
  widget->hide();
  widget->deleteLater();
}

void WindowView::controlChanged(Control& control) {
  if (!live_) return;
  if (&control == &window_) return refreshWindow();
  if (control.parent() == &window_.drawingArea()) layOut();
  ControlView* view = viewOf(control);
  if (!view) return;
  // A control taken off since: its widget goes, with its children's.
  std::vector<const Control*> zdjete;
  for (const auto& [c, v] : views_) {
    if (v->control().parent() != &control) continue;
    const auto& dzieci = control.children();
    if (std::none_of(dzieci.begin(), dzieci.end(), [c = c](const auto& d) { return d.get() == c; }))
      zdjete.push_back(c);
  }
  for (const Control* c : zdjete) drop(*c);
  // A control added since the window was built: its widget is made now, with its children.
  for (const auto& child : control.children()) {
    if (viewOf(*child)) continue;
    if (ControlView* made = add(*view, *child)) made->widget()->show();
  }
  view->refresh();
  if (control.hasFocus() && !followPending_) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || viewOfWidget(focus) != view) {
      followPending_ = true;
      QMetaObject::invokeMethod(
          guard(), [this] { followModelFocus(); }, Qt::QueuedConnection);
    }
  }
}

void WindowView::rowsChanged(Control& browser) {
  if (!live_) return;
  if (ControlView* view = viewOf(browser)) view->rowsChanged();
}

void WindowView::progressed() {
  if (live_) refreshWindow();
}

void WindowView::placeChildren(Control& parent) {
  for (const auto& child : parent.children()) {
    if (ControlView* view = viewOf(*child)) view->place();
  }
}

void WindowView::followModelFocus() {
  followPending_ = false;
  if (!live_ || !window_.focused()) return;
  // Focus given to a widget of a window in the main window's area brings that window to the front:
  // only the active one follows its model at once, the others when the user goes back to them.
  if (subWindow_) {
    auto* sub = static_cast<QMdiSubWindow*>(subWindow_);
    if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub) return;
  }
  ControlView* view = viewOf(*window_.focused());
  if (!view || !view->widget()->isEnabled() || view->widget()->isHidden()) return;
  QWidget* focus = QApplication::focusWidget();
  if (focus && viewOfWidget(focus) == view) return;
  view->widget()->setFocus(Qt::OtherFocusReason);
}

void WindowView::focusLeft(QWidget* widget) {
  if (!live_) return;
  ControlView* view = viewOfWidget(widget);
  if (view && view->hasPendingEdit()) view->commit();
}

void WindowView::focusEntered(QWidget* widget) {
  if (!live_ || opening_) return;
  ControlView* view = viewOfWidget(widget);
  if (!view || !view->takesFocus() || window_.focused() == &view->control()) return;
  Control& control = view->control();
  frontEnd_.run([&control] { control.setInputFocus(); });
}

bool WindowView::commitPendingEdit() {
  if (!live_) return false;
  // The window's own field in focus, whether the window is the active one or not (a click on a window
  // the system has not made active yet moved no focus out of that field); else a field of it whose
  // typing no focus change handed over.
  ControlView* view = viewOfWidget(frame()->focusWidget());
  if (!view || !view->hasPendingEdit()) {
    view = nullptr;
    for (const auto& [control, candidate] : views_) {
      if (candidate->hasPendingEdit()) view = candidate.get();
    }
  }
  return !view || view->commit();
}

void WindowView::refuse(const std::string& message, QWidget* widget) {
  QPointer<QWidget> field(widget);
  QMetaObject::invokeMethod(
      guard(),
      [this, message, field] {
        frontEnd_.run([&message] { Niepowodzenie(message); });
        if (live_ && field) field->setFocus(Qt::OtherFocusReason);
      },
      Qt::QueuedConnection);
}

bool WindowView::hasHotKey(int code) const {
  bool found = false;
  std::function<void(const Control&)> walk = [&](const Control& parent) {
    for (const auto& child : parent.children()) {
      if (found) return;
      if (child->hotKey() == code && child->isOperable()) found = true;
      walk(*child);
    }
  };
  walk(window_);
  return found;
}

bool WindowView::key(QWidget* receiver, QKeyEvent& event) {
  if (!live_) return false;
  const bool plain = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  int code = plain ? ModelKeyCode(event) : 0;
  const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  if ((event.modifiers() & ~Qt::KeypadModifier) == ctrlShift && event.key() >= Qt::Key_A &&
      event.key() <= Qt::Key_Z)
    code = KlawiszCtrlShift(static_cast<char>('A' + (event.key() - Qt::Key_A)));
  if (code != 0 && (hasHotKey(code) || SkrotyKlawiszowe::ma(code))) {
    frontEnd_.run([this, code] {
      if (commitPendingEdit()) window_.key(code);
    });
    return true;
  }
  if (!plain) return false;
  if (event.key() == Qt::Key_Escape) {
    frontEnd_.run([this] { window_.close(); });
    return true;
  }
  if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
  ControlView* view = viewOfWidget(receiver);
  if (view && view->ownsEnter()) return false;
  // Enter presses the button that has the focus, or else the window's default button.
  Button* button = view ? dynamic_cast<Button*>(&view->control()) : nullptr;
  if (!button) {
    std::function<Button*(const Control&)> find = [&](const Control& parent) -> Button* {
      for (const auto& child : parent.children()) {
        auto* b = dynamic_cast<Button*>(child.get());
        if (b && b->isDefault && b->isOperable()) return b;
        if (Button* inner = find(*child)) return inner;
      }
      return nullptr;
    };
    button = find(window_);
  }
  if (!button) return false;
  frontEnd_.run([this, button] {
    if (commitPendingEdit()) button->press();
  });
  return true;
}

}  // namespace platform
