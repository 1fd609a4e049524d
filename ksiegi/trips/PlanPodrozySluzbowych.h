// The list of the accounting year's business trips (PODROZ) with the cost items of the trip under the
// cursor, marking, a print menu, the filter, the change of the posting state, deletion and posting.
// Posting opens the entry editor filled through its typed setters; the trip is marked posted inside
// the document's own save transaction, found by its number, so a trip posted, deleted, held or changed
// meanwhile refuses the document and two editors on one trip make one document. A trip is
// deleted with its items in one transaction. Registered by name ("PlanPodrozySluzbowych").
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/data/OdczytanyRekord.h"
#include "platform/ui/PlanPodwojny.h"
#include "platform/ui/PlanZaznaczanie.h"

namespace ksiegi {

class EdycjaWpisu;
class PasywnaPrzegladarkaPodrozySluzbowej;

// The contractor trips are posted on: a contractor's short name holds 20 characters, too few for
// "Księgowanie podróży służbowych". Made in the catalogue when a posting first needs it.
inline constexpr const char* kKontrahentPodrozy = "Księg. podróży";

class PlanPodrozySluzbowych : public platform::PlanPodwojny, public platform::PlanZaznaczanie {
 public:
  std::string className() const override { return "PlanPodrozySluzbowych"; }
  bool init(platform::Window* parent = nullptr);  // false when the window could not be built

  // The trip window: a new trip, the current one read only or to edit (a posted one is refused), a
  // new trip filled from the current one under the next free number.
  void nowy(const std::string& title = {}) override;
  void podglad();
  void edytuj();
  void klonuj(const std::string& title = {}) override;

  // The posting menu of the current trip ("Księguj bez DW", "Księguj z DW"); a posted trip is told.
  void ksiegujMenu(platform::Control& przycisk);
  // The entry editor it opened, shown; nullptr without a current trip or for a posted one.
  EdycjaWpisu* ksieguj(bool zDowodemWewnetrznym);
  void drukujMenu(platform::Control& przycisk);
  // The marked trips, or the current one when none is marked; plikPdf given: written there instead.
  bool drukujPozycje(const std::string& plikPdf = {});
  // ask: by default only when no row is marked.
  void zmienStanKsiegowania(std::optional<bool> pytaj = {});
  void usun(std::optional<bool> pytaj = {});
  // The filter dialog ("Wybierz filtr"): the switches and values of the last filter confirmed.
  void ustawFiltr();
  // Switches {person, country, from, to} and their values; each missing part keeps its last one.
  void aktualizujFiltr(std::optional<std::array<bool, 4>> zaznacznik = {},
                       std::optional<std::array<platform::Value, 4>> filtr = {});

  PasywnaPrzegladarkaPodrozySluzbowej& pozycje() const { return *pozycje_; }
  std::array<platform::Value, 4> Filtr;
  std::array<bool, 4> Zaznacznik{};
  void destroy() override;

 private:
  PasywnaPrzegladarkaPodrozySluzbowej* pozycje_ = nullptr;
  std::shared_ptr<bool> otwarta_ = std::make_shared<bool>(true);  // for the entry editors it opened
};

// Marks trip numer of the accounting year posted under its row's lock; false (the user told why) when
// it is gone, held, posted already, or changed since its document was filled from it (odczytany). Run
// inside the document's save transaction.
bool ZaznaczPodrozZaksiegowana(int numer, const platform::OdczytanyRekord& odczytany);

}  // namespace ksiegi
