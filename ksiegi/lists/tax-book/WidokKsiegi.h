// What the book views (the tax book, the KGW statement, the rental records) build alike: the closing
// notes column with the frozen number and the preview on a row's choice, and the buttons each opens
// and closes with.
#pragma once

#include <optional>

namespace platform {
class PROSTAPRZEGLADARKA;
class PrzyciskZIkona;
class RAMKAPRZYCISKOW;
}  // namespace platform

namespace ksiegi {

class PlanDokumentuZaksiegowanego;

struct WidokKsiegi {
  static void klawisz(platform::PrzyciskZIkona& przycisk, int f);
  // The notes column last, the row number frozen, a row's choice previews its document.
  static void zakonczKolumny(PlanDokumentuZaksiegowanego& plan, platform::PROSTAPRZEGLADARKA& p);
  // The window's button frame, created, opening with the preview (F3) and the edit (F4).
  static platform::RAMKAPRZYCISKOW& przyciski(PlanDokumentuZaksiegowanego& plan,
                                              std::optional<int> dlugoscPrzycisku = {});
  // Delete (F8) and, with sub-registers, the choice of the shown one (F11).
  static void usunIEwidencja(PlanDokumentuZaksiegowanego& plan, platform::RAMKAPRZYCISKOW& r);
};

}  // namespace ksiegi
