// The options window: pages (OpcjeCustom) on tabs, OK and Anuluj. OK asks every page poprawnie and,
// when all answer true, has each zapisz; the window then ends, unless a page could not store its
// values: it stays open with the user's values (the pages saved before keep what they stored). Groups
// of pages are registered by name by the libraries that own them; Stworz opens a group.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Window.h"

namespace platform {

class GRUPAZAKLADEK;
class OpcjeCustom;

class OKNOEDYCJIOPCJI : public Window {
 public:
  explicit OKNOEDYCJIOPCJI(std::string title);
  std::string className() const override { return "OKNOEDYCJIOPCJI"; }

  // A page on a new tab: made on the tab (Page(Control& parent, args...)), given its rows (count,
  // the page class's Count) and loaded.
  template <class Page, class... A>
  Page& dodaj(std::string caption, int count, A&&... args) {
    Page& page = tab(std::move(caption)).template add<Page>(std::forward<A>(args)...);
    prepare(page, count);
    return page;
  }
  const std::vector<OpcjeCustom*>& strony() const { return pages_; }

  bool Ok();  // false: a page refused or could not store its values, the window stays
  void Anuluj() { destroy(); }

  // Registers the filler of an option group; Stworz(group) makes the window, fills it and shows it
  // (owned by the main window). An unknown group is reported and answers nullptr.
  using Filler = std::function<void(OKNOEDYCJIOPCJI&)>;
  static void zarejestrujGrupe(std::string group, Filler filler);
  static OKNOEDYCJIOPCJI* Stworz(std::string_view group);
  // The window of the group, filled but not shown; nullptr (reported) for an unknown group.
  static std::unique_ptr<OKNOEDYCJIOPCJI> utworz(std::string_view group);

 protected:
  void onCloseBox() override { Anuluj(); }

 private:
  Control& tab(std::string caption);
  void prepare(OpcjeCustom& page, int count);

  GRUPAZAKLADEK* tabs_;
  std::vector<OpcjeCustom*> pages_;
};

}  // namespace platform
