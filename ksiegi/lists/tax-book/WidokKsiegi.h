// What the book views (the tax book, the KGW statement, the rental records, the lump-sum register)
// build alike: the closing notes column with the frozen number and the preview on a row's choice, the
// buttons each opens and closes with, the stocktaking button, the custom range and the calls of
// outside classes.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/Value.h"

namespace platform {
class PROSTAPRZEGLADARKA;
class RAMKAPRZYCISKOW;
}  // namespace platform

namespace ksiegi {

class PlanDokumentuZaksiegowanego;

struct WidokKsiegi {
  // The notes column last, the row number frozen, a row's choice previews its document.
  static void zakonczKolumny(PlanDokumentuZaksiegowanego& plan, platform::PROSTAPRZEGLADARKA& p);
  // The window's button frame, created, opening with the preview (F3) and the edit (F4).
  static platform::RAMKAPRZYCISKOW& przyciski(PlanDokumentuZaksiegowanego& plan,
                                              std::optional<int> dlugoscPrzycisku = {});
  // Delete (F8) and, with sub-registers, the choice of the shown one (F11).
  static void usunIEwidencja(PlanDokumentuZaksiegowanego& plan, platform::RAMKAPRZYCISKOW& r);
  // "   Inwentaryzacja" (F9): the stocktaking window over the view.
  static void inwentaryzacja(PlanDokumentuZaksiegowanego& plan, platform::RAMKAPRZYCISKOW& r);
  // The dialog "Wybierz parametry"; its two days go to filtruj as the period {first day, last day},
  // and the browser gets the focus.
  static void niestandardowyZakres(PlanDokumentuZaksiegowanego& plan,
                                   const std::function<void(const platform::Value&)>& filtruj);
  // A call of an outside class reached by name: its failure (or its absence) told, never taken for
  // success.
  static void zewnetrzne(const std::function<void()>& wywolanie);
};

}  // namespace ksiegi
