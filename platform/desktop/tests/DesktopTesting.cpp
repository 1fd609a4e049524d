// The desktop tests' shared hands and eyes.
#include "DesktopTesting.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "platform/desktop/MainWindowView.h"
#include "platform/services/FrontEnd.h"
#include "platform/ui/Window.h"

namespace platform::desktop_testing {

namespace {
DesktopFrontEnd* installed = nullptr;
int handsWaiting = 0;  // WhenShown objects not yet done

class UnexpectedBoxes : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show || handsWaiting > 0) return false;
    auto* box = qobject_cast<QMessageBox*>(object);
    if (!box) return false;
    ADD_FAILURE() << "nieoczekiwane okno komunikatu: " << box->text().toStdString();
    QMetaObject::invokeMethod(
        box, [box] { box->reject(); }, Qt::QueuedConnection);
    return false;
  }
};
}  // namespace

void FailOnUnexpectedBoxes() { qApp->installEventFilter(new UnexpectedBoxes); }

void UseDesktop(DesktopFrontEnd& desktop) { installed = &desktop; }

DesktopFrontEnd& Desktop() {
  if (!installed) throw std::runtime_error("brak pulpitu: test musi ruszać spod DesktopTestMain");
  return *installed;
}

void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

WindowView& ViewOf(const Window& window) {
  WindowView* view = Desktop().viewOf(window);
  if (!view) throw std::runtime_error("okno „" + window.title() + "” nie ma widoku na pulpicie");
  return *view;
}

namespace {
// A click makes its window the active one: under a window manager whose focus follows the pointer, a
// window the pointer never reached is not. The hands wait for the window system to say so (a window
// made active later moves the focus under what they typed); it is a wait, not a limit of the test.
void Activate(QWidget& widget) {
  if (widget.window()->isActiveWindow()) return;
  widget.window()->activateWindow();
  static_cast<void>(QTest::qWaitForWindowActive(widget.window()));
  Settle();
}
}  // namespace

void TypeInto(QWidget& widget, const QString& text) {
  Activate(widget);
  widget.setFocus(Qt::MouseFocusReason);
  Settle();
  QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);  // the text there is replaced
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(&widget, c.toLatin1());
    } else {  // a Polish letter, which a keyboard layout gives as text of no key of its own
      QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

void Press(WindowView& view, int key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  QWidget* target = focus && view.frame()->isAncestorOf(focus) ? focus : view.frame();
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void Click(WindowView& view, const QString& caption) {
  for (QPushButton* button : view.frame()->findChildren<QPushButton*>()) {
    if (button->text().remove(u'&') == caption && button->isVisible()) {
      Activate(*button);
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  throw std::runtime_error("brak przycisku „" + caption.toStdString() + "”");
}

WhenShown::WhenShown(const std::function<void(QWidget&)>& hand)
    : done_(std::make_shared<bool>(false)), cancelled_(std::make_shared<bool>(false)) {
  ++handsWaiting;
  // Looks for the box each time Qt handles its events: a box's own event loop does so as soon as the
  // box is up. A timer of no interval is a turn of the event loop, not a wait.
  auto* timer = new QTimer(qApp);
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, hand, done = done_, cancelled = cancelled_] {
    if (*cancelled) return timer->deleteLater();
    QWidget* shown = QApplication::activePopupWidget();
    if (!shown) shown = QApplication::activeModalWidget();
    if (!shown || !shown->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    *done = true;
    --handsWaiting;
    hand(*shown);
  });
  timer->start();
}

WhenShown::~WhenShown() {
  if (!*done_) --handsWaiting;
  *cancelled_ = true;
  EXPECT_TRUE(*done_) << "nie pokazało się żadne okno modalne ani menu";
}

void ClickIn(QWidget& box, const QString& caption) {
  for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
    if (button->text().remove(u'&') == caption) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  ADD_FAILURE() << "brak przycisku „" << caption.toStdString() << "”";
}

ExpectingBoxes::ExpectingBoxes() { ++handsWaiting; }
ExpectingBoxes::~ExpectingBoxes() { --handsWaiting; }

void ClickMenu(const QString& menu, const QString& item) {
  QMenuBar* bar = Desktop().mainWindow()->menuBar();
  for (QAction* top : bar->actions()) {
    if (top->text().remove(u'&') != menu || !top->menu()) continue;
    for (QAction* action : top->menu()->actions()) {
      if (action->text().remove(u'&') == item) {
        action->trigger();
        Settle();
        return;
      }
    }
  }
  throw std::runtime_error("brak pozycji menu " + menu.toStdString() + " > " + item.toStdString());
}

QAbstractScrollArea& GridOf(WindowView& view) {
  QAbstractScrollArea* grid = nullptr;
  for (QAbstractScrollArea* g : view.content()->findChildren<QAbstractScrollArea*>()) {
    if (!qobject_cast<QScrollArea*>(g)) grid = g;
  }
  if (!grid) throw std::runtime_error("okno „" + view.window().title() + "” bez listy");
  return *grid;
}

namespace {

QImage Reduced(const QImage& image) {
  return image.scaled(image.width() / 2, image.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_Grayscale8);
}

}  // namespace

::testing::AssertionResult LooksLike(QWidget& widget, const std::string& name) {
  Settle();
  const QImage full = widget.grab().toImage();
  const QImage drawn = Reduced(full);
  const QString stored = QString::fromUtf8(KSIEGI_TESTDATA) + "/" + QString::fromStdString(name) + ".png";
  const char* mode = std::getenv("KSIEGI_SCREENSHOTS");
  if (mode && std::string(mode) == "write") {
    if (!drawn.save(stored)) return ::testing::AssertionFailure() << "nie zapisano " << stored.toStdString();
    return ::testing::AssertionSuccess();
  }
  const QImage expected(stored);
  // The drawing, at full size, is kept beside the build for a look when it does not match.
  const QString seen = QDir::currentPath() + "/screenshots/" + QString::fromStdString(name) + ".png";
  auto fail = [&](const std::string& why) {
    QDir().mkpath(QDir::currentPath() + "/screenshots");
    full.save(seen);
    return ::testing::AssertionFailure()
           << name << ": " << why << " (rysunek w " << seen.toStdString() << ")";
  };
  if (expected.isNull()) return fail("brak wzorca " + stored.toStdString());
  const QImage wanted = expected.convertToFormat(QImage::Format_Grayscale8);
  if (wanted.size() != drawn.size()) {
    return fail("rozmiar " + std::to_string(drawn.width()) + "x" + std::to_string(drawn.height()) +
                " zamiast " + std::to_string(wanted.width()) + "x" + std::to_string(wanted.height()));
  }
  long long differing = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    const uchar* a = drawn.constScanLine(y);
    const uchar* b = wanted.constScanLine(y);
    for (int x = 0; x < drawn.width(); ++x) differing += std::abs(int(a[x]) - int(b[x])) > 48 ? 1 : 0;
  }
  const long long allowed = static_cast<long long>(drawn.width()) * drawn.height() / 100;
  if (differing > allowed) {
    return fail(std::to_string(differing) + " pikseli innych niż we wzorcu (dopuszczalne " +
                std::to_string(allowed) + ")");
  }
  return ::testing::AssertionSuccess();
}

}  // namespace platform::desktop_testing
