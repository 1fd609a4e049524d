// The front end that shows the window model on the desktop: each window of the model becomes a Qt window
// that draws what the model holds, and everything the user does there goes back through the model's own
// entry points (Field::type, Button::press, Window::key, Window::close, the browsers' moves), the ones
// the headless tests drive. It knows the platform's window classes only, never a deliverable's: a window
// built later of the same controls is shown without a change here.
#pragma once

#include <exception>
#include <memory>
#include <unordered_map>

#include "platform/services/FrontEnd.h"

class QWidget;

namespace platform {

class MainWindowView;
class WindowView;

class DesktopFrontEnd : public FrontEnd {
 public:
  // Needs Qt's application object (Desktop makes it).
  DesktopFrontEnd();
  ~DesktopFrontEnd() override;

  void runModal(Window& modal) override;
  void windowOpened(Window& window) override;
  void windowActivated(Window& window) override;
  void windowClosed(Window& window) override;
  void menuChanged(MainWindow& main) override;
  void pumpEvents() override;
  void controlChanged(Control& control) override;
  void rowsChanged(Control& browser) override;
  bool answer(const DialogRequest& request, bool& rememberTicked) override;
  void progressed(OknoPostepu& window) override;

  // The main window with its menu; the windows opened afterwards open inside it.
  void showMainWindow();
  MainWindowView* mainWindow() const { return main_.get(); }

  // What a test looks at and drives: the Qt window of an open window of the model (nullptr when it has
  // none), and the widget that shows a control.
  WindowView* viewOf(const Window& window) const;
  QWidget* widgetOf(const Control& control) const;

  // Hands the typing not yet given to the model (in the window that has the focus) to it; false when
  // the model refused it (the user is told). Actions that do not start from that window (the main
  // menu) call it first.
  bool commitActiveEdit();
  // A Qt window went without the model's window ending (the main window closed): it is forgotten.
  void forget(const Window& window);

  // Runs a call of the model made for the user (a click, a key, a pick): an error it throws is shown as
  // a failure box instead of reaching Qt. Calls nest; the windows that ended are freed when the
  // outermost call returns.
  template <class F>
  void run(F&& call) {
    Depth depth(*this);
    try {
      call();
    } catch (const std::exception& error) {
      report(error.what());
    }
  }
  bool insideModel() const { return depth_ > 0; }

 private:
  struct Depth {
    explicit Depth(DesktopFrontEnd& f) : frontEnd(f) { ++frontEnd.depth_; }
    ~Depth() { frontEnd.leave(); }
    DesktopFrontEnd& frontEnd;
  };
  class Events;
  void leave();
  void report(const char* message);
  bool answerHere(const DialogRequest& request, bool& rememberTicked);
  void runMenu(Window& menu);
  void collectLater();

  std::unordered_map<const Window*, WindowView*> views_;
  std::unique_ptr<MainWindowView> main_;
  std::unique_ptr<Events> events_;
  int depth_ = 0;
  bool collectPending_ = false;
};

}  // namespace platform
