// The trip list of the mileage logs: the chosen log's trips of one month, with new, clone, preview,
// edit, print, settle, storno and delete. Without a log it opens the log editor instead and itself
// again once the log is saved.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ksiegi/lists/NumeracjaRejestru.h"
#include "ksiegi/vehicles/PlanEwidencjiPrzejazdow.h"

namespace ksiegi {

class EdycjaPrzejazdu;

class PlanPrzejazdow : public PlanEwidencjiPrzejazdow, public NumeracjaRejestru {
 public:
  std::string className() const override { return "PlanPrzejazdow"; }

  // False when no list was built: the log editor opened in its place (nowaEwidencja).
  bool init(platform::Window* parent);
  void Filtruj(std::optional<int> miesiac = {}) override;
  std::shared_ptr<EdycjaPrzejazdu> Nowy();
  std::shared_ptr<EdycjaPrzejazdu> Edycja();
  std::shared_ptr<EdycjaPrzejazdu> Podglad();
  std::shared_ptr<EdycjaPrzejazdu> Klonuj();
  void Usun();
  void Storno();
  void Rozlicz();
  void Drukuj();
  // Attaches the trips of the log's vehicle that belong to no log to that log, in one transaction;
  // trips of other logs are never touched. False (told) when a trip is held by another user.
  static bool AktualizujEwidencje(const std::string& numerEwidencji);

  int nMiesiac = 1;
  std::shared_ptr<platform::OknoEdycji> nowaEwidencja;

 private:
  std::shared_ptr<EdycjaPrzejazdu> edytor(const std::string& tytul, long long rekord);
  bool zakonczona(const char* czynnosc) const;  // refuses on a closed log, telling why
};

}  // namespace ksiegi
