// The window of the sales record: the takings of the shown sub-register narrowed by a filter of dates,
// month and amounts, printed, and posted as one accounting document for the sum of the rows shown.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/lists/NumeracjaRejestru.h"
#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "platform/core/Value.h"

namespace ksiegi {

class EwidencjaSprzedazy : public PlanDokumentuZaksiegowanego, public NumeracjaRejestru {
 public:
  std::string className() const override { return "EwidencjaSprzedazy"; }
  // The filter's conditions, by their place in Filtr and Zaznacznik (from 1).
  enum Warunek : int { kOd = 1, kDo, kNieudokumentowana, kUdokumentowana, kMiesiac };
  static constexpr int kWarunkow = kMiesiac;

  bool init(platform::Window* parent = nullptr);
  // The title, the filter, then the rows from the last one; the books' change stamp is recorded, so a
  // return of the focus does not filter again unless the books changed.
  void filtruj() override;
  // Stores the switches, values and signs given (the members' own when left out) and filters the rows:
  // one SQL condition on the server, one compiled expression in year folders.
  void aktualizujFiltr(std::optional<std::array<bool, kWarunkow>> zaznacznik = {},
                       std::optional<std::array<platform::Value, kWarunkow>> filtr = {},
                       std::optional<std::array<std::string, 2>> znak = {});
  void ustawFiltr();  // the dialog "Wybierz filtr"
  void usun();
  // The entry editor on a new document for the sum of the rows shown; nothing for a sum of 0.
  void ksieguj();
  void drukuj();
  // "Sprzedaż", then the month and the days the filter names.
  std::string opis() const;
  // The filter in force, in words, as the printout heads it.
  std::string filtrSlownie() const;

  std::array<platform::Value, kWarunkow> Filtr;
  std::array<std::string, 2> Znak{"<", "<"};
  std::array<bool, kWarunkow> Zaznacznik{};

 private:
  const platform::Value& f(int n) const { return Filtr[static_cast<size_t>(n - 1)]; }
  // The filter as an SQL condition, its literals bound: what numbers the rows and sums them in one
  // statement on either backend.
  std::string warunekSql_;
  bool z(int n) const { return Zaznacznik[static_cast<size_t>(n - 1)]; }
};

}  // namespace ksiegi
