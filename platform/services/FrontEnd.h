// The one interface between the window model and whoever shows it to a user: the headless default
// (this class itself), a test's or the host's script, or a desktop renderer. The model tells it what a
// user would see change and hands it the modal windows, the questions and the waits; what a user does
// (typing, clicks, keys, picks, closing) comes back through the model's own entry points (Field::type,
// Button::press, Window::key, Window::close, the browsers' moves), the ones the headless tests drive.
#pragma once

#include <functional>
#include <memory>

#include "platform/services/Dialogs.h"

namespace platform {

class Control;
class MainWindow;
class OknoPostepu;
class Window;

// Every call comes on the GUI thread except answer(), which a worker may call too. A front end installed
// over another (FrontEndScope) passes every call it does not override to the one below; with none
// below, each call does what a run without a user needs: a modal window is left to close as Cancel, a
// question is answered no and logged, a notice is logged, everything else is ignored.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // The front end in use (the headless one when none is installed).
  static std::shared_ptr<FrontEnd> current();

  // A call for the GUI thread, made from any thread (a timer's): kept in the one queue of posted calls
  // and run there in order, by the desktop's event loop (its front end wakes it on each post) or,
  // headless, by pumpEvents and runPosted.
  static void post(std::function<void()> call);
  // Runs the calls posted so far, on the GUI thread; answers how many ran.
  static int runPosted();
  // Called on each post, from the posting thread, while posting is held: the desktop front end schedules
  // runPosted in its loop. Empty: nothing is woken.
  static void setPostWake(std::function<void()> wake);

  // A modal window was shown: work it until it is closed. A window still open when this returns is
  // closed as Cancel.
  virtual void runModal(Window& modal);
  // A window was shown (modal ones too, before runModal), became the active one, or ended. A window
  // dropped without destroy() ends from its destructor: then only its address may be used.
  virtual void windowOpened(Window& window);
  virtual void windowActivated(Window& window);
  virtual void windowClosed(Window& window);
  // The main window's menu changed (its items, or whether they can be picked).
  virtual void menuChanged(MainWindow& main);
  // Handles the user's events that are waiting now and returns; the program calls it between the steps
  // of a wait, so that a wait window's Anuluj can be pressed while a worker runs.
  virtual void pumpEvents();
  // What a control shows changed: caption, position, size, value, enabled, visible, focus.
  virtual void controlChanged(Control& control);
  // A browser's rows or its cursor changed; a renderer repaints it, reading the rows it paints.
  virtual void rowsChanged(Control& browser);
  // A question (true for yes), a failure box or a notice. rememberTicked: the user ticked the
  // "do not ask again" box.
  virtual bool answer(const DialogRequest& request, bool& rememberTicked);
  // A progress window made a step. The user's events are handled here too: closing the window is the
  // user's cancel where its caller checks for it.
  virtual void progressed(OknoPostepu& window);

 private:
  friend class FrontEndScope;
  std::shared_ptr<FrontEnd> below_;
};

// Installs a front end over the current one for the scope's life, then puts the previous one back.
// Scopes nest as the code nests them.
class FrontEndScope {
 public:
  explicit FrontEndScope(std::shared_ptr<FrontEnd> frontEnd);
  ~FrontEndScope();
  FrontEndScope(const FrontEndScope&) = delete;
  FrontEndScope& operator=(const FrontEndScope&) = delete;

 private:
  std::shared_ptr<FrontEnd> previous_;
};

}  // namespace platform
