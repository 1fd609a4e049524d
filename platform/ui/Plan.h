// The list-window base: a window with a browser over a table's work area, a button frame, and the
// editor class that opens over a row. The subclass builds the browser and the frame in its own init,
// after Plan::init.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/data/DataLayer.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Window.h"

namespace platform {

class OknoEdycji;
class PROSTAPRZEGLADARKA;
class RAMKAPRZYCISKOW;

// The editor class of a list: makes an editor (its constructor runs Init) over a row of the area.
using KlasaOknaEdycji = std::function<std::unique_ptr<OknoEdycji>(
    const std::string& title, int workArea, long long recNo, PROSTAPRZEGLADARKA* browser)>;

class Plan : public Window {
 public:
  Plan();
  ~Plan() override;
  std::string className() const override { return "Plan"; }

  // parent, {width, height}, title, the distance kept free for the subclass's own controls (none:
  // the default), the window number. True when the window was built.
  bool init(Window* parent, Size size, std::string title, std::optional<int> distance, int windowNumber);
  int windowNumber() const { return windowNumber_; }

  // Opens an editor of class oOknoEdycji over the current row of WorkSpace, shown and owned by the
  // main window; nowy opens oOknoNowego (or oOknoEdycji) on a new row; klonuj one filled from the
  // current row that saves as a new row.
  virtual void Edytuj(const std::string& title = {});
  void edytuj(const std::string& title = {}) { Edytuj(title); }
  virtual void nowy(const std::string& title = {});
  virtual void klonuj(const std::string& title = {});

  // The window's options: the group of the options window registered under cOpcje.
  void otworzOpcje();
  void setInputFocus() override;  // sent on every focus; subclasses refresh and call the base
  virtual void drawingAreaResize(Size size);
  void destroy() override;

  static constexpr int kDomyslnaOdleglosc = 100;
  int Odleglosc = kDomyslnaOdleglosc;
  int WorkSpace = 0;
  PROSTAPRZEGLADARKA* Przegladarka = nullptr;
  RAMKAPRZYCISKOW* Ramka = nullptr;
  std::string cTabela;
  std::string cOpcje;
  KlasaOknaEdycji oOknoEdycji;
  KlasaOknaEdycji oOknoNowego;

 protected:
  // The editor made and shown; nullptr when the class is missing or the editor ended at once.
  OknoEdycji* otworzEdytor(const KlasaOknaEdycji& klasa, const std::string& title, long long recNo);
  // The browser over the accounting year's rows of tabela (cTabela), its headings on two lines, its
  // work area WorkSpace; false when the area did not open.
  bool utworzPrzegladarkeRoku(const std::string& tabela);
  // Selects WorkSpace; false when the list has no current row.
  bool naWierszu() const;
  // The window shown and owned by the main window; nullptr when it ended at once.
  template <class Okno>
  static Okno* pokaz(std::shared_ptr<Okno> okno) {
    if (okno->isDestroyed()) return nullptr;
    GOkno().adopt(okno).show();
    return okno.get();
  }
  // An editor of class Edycja on a new row, filled from the current row under the next free number and
  // shown; nothing without a current row.
  template <class Edycja>
  void pokazKlon(const std::string& title) {
    KontekstZbioru keep;
    if (!naWierszu()) return;
    const long long zrodlo = RecNo();
    auto okno = std::make_shared<Edycja>(title, WorkSpace, 0, Przegladarka);
    if (okno->isDestroyed()) return;
    Wybierz(WorkSpace);
    if (!GoTo(zrodlo)) return;
    okno->wstawDane();
    okno->kolejnyWolny();
    pokaz(okno);
  }

 private:
  int windowNumber_ = 0;
  const PROSTAPRZEGLADARKA* ulozona_ = nullptr;  // the browser the layout sizes (made without a size)
};

}  // namespace platform
