// The main window on the desktop: the model's main window (GOkno) with its menu, which the deliverables
// fill, and the area the other windows open in. Closing it ends the program's event loop.
#pragma once

#include <QBrush>
#include <QMainWindow>
#include <memory>

class QMdiArea;

namespace platform {

class DesktopFrontEnd;
class MainWindow;

class MainWindowView : public QMainWindow {
 public:
  MainWindowView(DesktopFrontEnd& frontEnd, MainWindow& main);
  ~MainWindowView() override;

  QMdiArea* area() const { return area_; }
  // The menu rebuilt from the model's (items, their accelerators, whether they can be picked).
  void menuChanged();
  // The title: the program's and the open company's.
  void refresh();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  DesktopFrontEnd& frontEnd_;
  MainWindow& main_;
  QMdiArea* area_;
  QBrush areaBackground_;           // the area's own, out of the dark scheme
  std::unique_ptr<QObject> guard_;  // the menu's connections, dropped with the menu
};

}  // namespace platform
