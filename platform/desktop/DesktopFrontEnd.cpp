// The desktop front end: the model's reports turned into Qt windows and their updates, its modal windows
// and waits turned into Qt event loops, its dialogues into message boxes, and the user's keys and focus
// (seen for every widget by one event filter) turned back into the model's entry points.
#include "platform/desktop/DesktopFrontEnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <vector>

#include "platform/core/Text.h"
#include "platform/desktop/ControlView.h"
#include "platform/desktop/MainWindowView.h"
#include "platform/desktop/WindowView.h"
#include "platform/services/Diagnostyka.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoPostepu.h"
#include "platform/ui/XBPCUSTOMMENU.h"

namespace platform {

// Every widget's keys, focus and activation pass here first; those of a model window's widgets go to
// its view.
class DesktopFrontEnd::Events : public QObject {
 public:
  Events() {
    qApp->installEventFilter(this);
    QObject::connect(qApp, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
      if (WindowView* view = WindowView::of(now)) view->focusEntered(now);
    });
  }
  ~Events() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (!object->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(object);
    switch (event->type()) {
      case QEvent::KeyPress: {
        // A key goes to the focus widget first, then up its parents: the window looks at it once.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != widget && widget->isAncestorOf(focus)) return false;
        WindowView* view = WindowView::of(widget);
        return view && view->key(widget, *static_cast<QKeyEvent*>(event));
      }
      case QEvent::FocusOut: {
        // The typing is handed over when the user moves on, not when another window or a pop-up takes
        // the keyboard for a while.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        if (WindowView* view = WindowView::of(widget)) view->focusLeft(widget);
        return false;
      }
      case QEvent::WindowActivate:
        if (widget->isWindow()) {
          if (WindowView* view = WindowView::of(widget)) view->activated();
        }
        return false;
      default:
        return false;
    }
  }
};

DesktopFrontEnd::DesktopFrontEnd() : events_(std::make_unique<Events>()) {
  // Calls posted from other threads run in Qt's loop, queued to the application object.
  FrontEnd::setPostWake([] {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { FrontEnd::runPosted(); }, Qt::QueuedConnection);
  });
}

DesktopFrontEnd::~DesktopFrontEnd() {
  FrontEnd::setPostWake({});
  // The windows still shown let go of the model; Qt frees them with the application.
  for (auto& [window, view] : views_) view->detach();
  views_.clear();
  main_.reset();
}

void DesktopFrontEnd::leave() {
  if (--depth_ == 0 && collectPending_) collectLater();
}

void DesktopFrontEnd::report(const char* message) {
  Diagnostyka::raportujBlad(message);
  Niepowodzenie(message);
}

void DesktopFrontEnd::collectLater() {
  collectPending_ = true;
  QMetaObject::invokeMethod(
      qApp,
      [this] {
        // Only with no model code on the stack: an ended window's own block may still be running.
        if (depth_ > 0 || !collectPending_) return;
        collectPending_ = false;
        GOkno().collect();
      },
      Qt::QueuedConnection);
}

WindowView* DesktopFrontEnd::viewOf(const Window& window) const {
  auto it = views_.find(&window);
  return it == views_.end() ? nullptr : it->second;
}

QWidget* DesktopFrontEnd::widgetOf(const Control& control) const {
  const Window* window = control.window();
  WindowView* view = window ? viewOf(*window) : nullptr;
  return view ? view->widgetOf(control) : nullptr;
}

void DesktopFrontEnd::forget(const Window& window) { views_.erase(&window); }

bool DesktopFrontEnd::commitActiveEdit() {
  WindowView* view = WindowView::of(QApplication::focusWidget());
  return !view || view->commitPendingEdit();
}

void DesktopFrontEnd::showMainWindow() {
  if (main_) return main_->show();
  main_ = std::make_unique<MainWindowView>(*this, GOkno());
  QObject::connect(main_->area(), &QMdiArea::subWindowActivated, main_.get(), [](QMdiSubWindow* sub) {
    if (WindowView* view = sub ? WindowView::of(sub->widget()) : nullptr) view->activated();
  });
  main_->show();
}

void DesktopFrontEnd::windowOpened(Window& window) {
  FrontEnd::windowOpened(window);
  if (dynamic_cast<MainWindow*>(&window) || dynamic_cast<XBPCUSTOMMENU*>(&window) || viewOf(window)) return;
  WindowView* view = WindowView::open(*this, window, main_ ? main_->area() : nullptr, main_.get());
  views_[&window] = view;
  view->show();
}

void DesktopFrontEnd::windowActivated(Window& window) {
  FrontEnd::windowActivated(window);
  if (WindowView* view = viewOf(window)) view->activate();
}

void DesktopFrontEnd::windowClosed(Window& window) {
  FrontEnd::windowClosed(window);
  auto it = views_.find(&window);
  if (it == views_.end()) return;
  WindowView* view = it->second;
  views_.erase(it);
  const bool wasActive = view->frame()->isActiveWindow();
  view->detach();
  // The window the model has on top now takes the keyboard, as a window manager would give it back.
  if (wasActive) {
    WindowView* next = GOkno().active() ? viewOf(*GOkno().active()) : nullptr;
    if (next) {
      next->activate();
    } else if (main_) {
      main_->activateWindow();
    }
  }
  collectPending_ = true;
  if (depth_ == 0) collectLater();
}

void DesktopFrontEnd::runModal(Window& modal) {
  if (dynamic_cast<XBPCUSTOMMENU*>(&modal)) return runMenu(modal);
  WindowView* view = viewOf(modal);
  if (!view) return FrontEnd::runModal(modal);
  Depth depth(*this);
  QEventLoop loop;
  view->closed = [&loop] { loop.quit(); };
  if (modal.isOpen()) loop.exec(QEventLoop::DialogExec);
  if (WindowView* still = viewOf(modal)) still->closed = nullptr;
}

// The pop-up menu as Qt's: its items are the menu window's buttons and its lines Qt's separators, from
// the top down; a pick presses the item's button (which closes the menu and runs the item), no pick
// closes it.
void DesktopFrontEnd::runMenu(Window& window) {
  auto& menu = static_cast<XBPCUSTOMMENU&>(window);
  QMenu popup;
  std::vector<std::pair<QAction*, Button*>> actions;
  for (Control* entry : menu.entries()) {
    auto* item = dynamic_cast<Button*>(entry);
    if (!item) {
      popup.addSeparator();
      continue;
    }
    QAction* action = popup.addAction(QtCaption(item->caption()));
    action->setEnabled(item->isOperable());
    actions.emplace_back(action, item);
  }
  QPoint at = QCursor::pos();
  if (QWidget* button = menu.poppedUpAt() ? widgetOf(*menu.poppedUpAt()) : nullptr) {
    at = button->mapToGlobal(QPoint(menu.position().x, button->height() - menu.position().y));
  }
  QAction* chosen = nullptr;
  QPointer<QWidget> before = QApplication::activeWindow();
  {
    Depth depth(*this);
    chosen = popup.exec(at);
  }
  // The window the menu popped up over takes the keyboard again.
  if (before && before->isVisible()) before->activateWindow();
  auto picked =
      std::find_if(actions.begin(), actions.end(), [chosen](const auto& a) { return a.first == chosen; });
  if (picked != actions.end()) {
    Button* button = picked->second;
    run([button] { button->press(); });
  } else {
    run([&menu] { menu.close(); });
  }
}

void DesktopFrontEnd::menuChanged(MainWindow& main) {
  FrontEnd::menuChanged(main);
  // Rebuilt once the menu's own action (which may be what changed it) has returned.
  if (main_)
    QMetaObject::invokeMethod(
        main_.get(), [this] { main_->menuChanged(); }, Qt::QueuedConnection);
}

void DesktopFrontEnd::pumpEvents() {
  FrontEnd::pumpEvents();
  Depth depth(*this);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void DesktopFrontEnd::controlChanged(Control& control) {
  FrontEnd::controlChanged(control);
  if (auto* main = dynamic_cast<MainWindow*>(&control)) {
    if (main_ && main == &GOkno()) main_->refresh();
    return;
  }
  const Window* window = control.window();
  if (WindowView* view = window ? viewOf(*window) : nullptr) view->controlChanged(control);
}

void DesktopFrontEnd::rowsChanged(Control& browser) {
  FrontEnd::rowsChanged(browser);
  const Window* window = browser.window();
  if (WindowView* view = window ? viewOf(*window) : nullptr) view->rowsChanged(browser);
}

void DesktopFrontEnd::progressed(OknoPostepu& window) {
  FrontEnd::progressed(window);
  if (WindowView* view = viewOf(window)) view->progressed();
  Depth depth(*this);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool DesktopFrontEnd::answer(const DialogRequest& request, bool& rememberTicked) {
  if (QThread::currentThread() == qApp->thread()) return answerHere(request, rememberTicked);
  // A worker's question waits for the GUI thread, which answers it between the steps of its wait.
  bool yes = false;
  QMetaObject::invokeMethod(
      qApp, [&] { yes = answerHere(request, rememberTicked); }, Qt::BlockingQueuedConnection);
  return yes;
}

bool DesktopFrontEnd::answerHere(const DialogRequest& request, bool& rememberTicked) {
  QMessageBox box(main_ ? static_cast<QWidget*>(main_.get()) : QApplication::activeWindow());
  const bool question = request.kind == DialogKind::Pytanie;
  const char* title = question                                    ? "Pytanie"
                      : request.kind == DialogKind::Niepowodzenie ? "Błąd"
                                                                  : "Informacja";
  box.setWindowTitle(!request.caption.empty() && request.rememberKey.empty() ? QtText(request.caption)
                                                                             : QString::fromUtf8(title));
  box.setIcon(question                                    ? QMessageBox::Question
              : request.kind == DialogKind::Niepowodzenie ? QMessageBox::Critical
                                                          : QMessageBox::Information);
  box.setTextFormat(Qt::PlainText);
  box.setText(QtText(Replace(Replace(request.text, "\r\n", "\n"), "\r", "\n")));
  QPushButton* yes = nullptr;
  if (question) {
    yes = box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
  } else {
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
  }
  QCheckBox* remember = nullptr;
  if (!request.rememberKey.empty()) {
    remember = new QCheckBox(QtText(request.caption));
    box.setCheckBox(remember);
  }
  QPointer<QWidget> before = QApplication::activeWindow();
  {
    Depth depth(*this);
    box.exec();
  }
  // The window the question came from takes the keyboard again.
  if (before && before->isVisible()) before->activateWindow();
  rememberTicked = remember && remember->isChecked();
  return yes && box.clickedButton() == yes;
}

}  // namespace platform
