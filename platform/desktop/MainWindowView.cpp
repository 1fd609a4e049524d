// The main window: menu, title and the area of the other windows.
#include "platform/desktop/MainWindowView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>

#include "platform/core/Words.h"
#include "platform/desktop/ControlView.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/CiemnaRamka.h"
#include "platform/ui/MainWindow.h"

namespace platform {

namespace {
const QColor kCiemne(59, 59, 59);  // the console's dark background
}  // namespace

MainWindowView::MainWindowView(DesktopFrontEnd& frontEnd, MainWindow& main)
    : frontEnd_(frontEnd), main_(main), area_(new QMdiArea(this)) {
  setCentralWidget(area_);
  areaBackground_ = area_->background();
  area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  // As large as the model asks, within the screen, from its top left: a window manager's title bar and
  // a panel must not push its lower edge, where the windows' buttons are, off the screen.
  const Size size = main.currentSize();
  QSize shown(size.width, size.height);
  if (const QScreen* screen = this->screen()) {
    const QRect free = screen->availableGeometry();
    shown = shown.boundedTo(free.size() - QSize(16, 48));
    move(free.topLeft());
  }
  resize(shown);
  refresh();
  menuChanged();
}

MainWindowView::~MainWindowView() = default;

void MainWindowView::refresh() {
  QString title = QtText(main_.title());
  const HostContext& h = host();
  const std::string company = h.oFirma && !h.oFirma->nazwa.empty() ? h.oFirma->nazwa : h.KatalogKorzenia;
  if (!company.empty()) title += QStringLiteral(" — ") + QtText(company);
  if (h.RokKsiegowy > 0 && h.MiesiacKsiegowy >= 1 && h.MiesiacKsiegowy <= 12) {
    title +=
        QStringLiteral(" — ") + QtText(MiesiacE(h.MiesiacKsiegowy)) + u' ' + QString::number(h.RokKsiegowy);
  }
  setWindowTitle(title);
}

void MainWindowView::menuChanged() {
  guard_ = std::make_unique<QObject>();
  setMenuBar(new QMenuBar(this));  // the old bar goes with its menus
  // The dark scheme's colours: the console's dark background, light text.
  if (main_.darkMenu())
    menuBar()->setStyleSheet(QStringLiteral(
        "QMenuBar, QMenu { background-color: rgb(59, 59, 59); color: rgb(255, 255, 255); }"
        "QMenuBar::item:selected, QMenu::item:selected { background-color: rgb(90, 90, 90); }"));
  // The dark scheme's frame: the main window's, and through it the title bars and backgrounds of the
  // windows inside it.
  QPalette palette = QApplication::palette();
  if (CiemnaRamka()) {
    palette.setColor(QPalette::Window, kCiemne);
    palette.setColor(QPalette::WindowText, Qt::white);
  }
  setPalette(palette);
  area_->setBackground(CiemnaRamka() ? QBrush(kCiemne) : areaBackground_);
  for (const MainWindow::Menu& menu : main_.menu()) {
    QMenu* top = menuBar()->addMenu(QtCaption(menu.caption));
    for (const MainWindow::MenuItem& item : menu.items) {
      if (item.separator) {
        top->addSeparator();
        continue;
      }
      QAction* action = top->addAction(QtCaption(item.caption));
      action->setEnabled(item.enabled);
      QObject::connect(action, &QAction::triggered, guard_.get(),
                       [this, topCaption = menu.caption, caption = item.caption] {
                         frontEnd_.run([this, &topCaption, &caption] {
                           if (frontEnd_.commitActiveEdit()) main_.pickMenuItem(topCaption, caption);
                         });
                       });
    }
  }
}

void MainWindowView::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::quit();
}

}  // namespace platform
