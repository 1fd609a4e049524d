// The window of the accounting year's stocktakings, opened from the tax-book and lump-sum views: the
// full view lists the entries with an editor of its own, the simplified view shows an opening and a
// closing stocktaking. Every confirmed change writes the whole list into INWENT at once.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "ksiegi/side-registers/InwentaryzacjeRoku.h"
#include "platform/core/Value.h"
#include "platform/ui/Plan.h"

namespace platform {
class Control;
class OknoModalne;
class PROSTYPRZYCISK;
class Przegladarka;
class PrzyciskZIkona;
}  // namespace platform

namespace ksiegi {

class InwentaryzacjaWidokUproszczony;

class Inwentaryzacja : public platform::Plan {
 public:
  std::string className() const override { return "Inwentaryzacja"; }
  // The fields of the open editor window, by their place in aPole.
  enum PoleEdycji : int { kData = 1, kWartosc, kPodlega, kGrudzien };
  static constexpr int kIkonaUproszczonego = 118;
  static constexpr int kIkonaPelnego = 141;

  // Builds and shows the window; false when the base refused it.
  bool init(platform::Window* parent, std::shared_ptr<platform::Plan> zrodlo);

  // A new entry in the editor window, whatever the base's title.
  void nowy(const std::string& title = {}) override;
  void edytuj();
  bool usun();
  void przelaczTrybWidoku();
  bool zatwierdzUproszczonyWidok();
  bool nowyOk();
  bool nowyAnuluj();
  bool edytujOk();
  bool edytujAnuluj();
  // The date rule of the editor: the December box for a December date of a company with one owner, the
  // "Podlega" box free only on a month's first or last day (on, and fixed, otherwise).
  void dataZmieniona(std::optional<bool> dostepne = {});
  void destroy() override;
  void drawingAreaResize(platform::Size size) override;

  platform::Przegladarka* Przegladarka = nullptr;  // its aArray is the entry list
  std::shared_ptr<platform::Plan> oOknoZrodlowe;
  std::array<platform::Control*, kGrudzien + 1> aPole{};  // set while the editor window is open
  bool widokUproszczony() const { return lWidokUproszczony; }
  InwentaryzacjaWidokUproszczony* widok() const { return oWidokUproszczony; }
  platform::PROSTYPRZYCISK* przyciskWidoku() const { return oPrzyciskWidoku; }

 private:
  void stworzWidokUproszczony();
  bool zapiszDoDbf();
  bool polaWypelnione();
  bool saZmiany();
  // Sorts and writes the list; false, with the list put back as it was, when nothing could be written.
  bool poZmianie(const platform::Array& poprzednia);
  void tworzOknoEdycji(const std::string& tytul, const platform::Date& data, const platform::Decimal& wartosc,
                       bool podlega);
  void zapiszWPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne();
  int nIndex() const;
  bool edytorOtwarty() const;
  WpisInwentaryzacji zPol() const;

  platform::PROSTYPRZYCISK* oPrzyciskWidoku = nullptr;
  bool lWidokUproszczony = false;
  InwentaryzacjaWidokUproszczony* oWidokUproszczony = nullptr;
  std::array<platform::PrzyciskZIkona*, 2> aWidokUproszczonyPrzycisk{};
  std::weak_ptr<platform::OknoModalne> oknoEdycji_;
  // The year as the table last gave it: a save over another user's change since is refused.
  ListaInwentaryzacji wczytana_;
};

}  // namespace ksiegi
