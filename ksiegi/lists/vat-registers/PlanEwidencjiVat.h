// The views of one VAT register for a month or a quarter (sales, purchases, and the OSS, IOSS and SME
// views on them): the register of the period built anew by its builder into the list's work table,
// narrowed by the view's condition and the shown sub-register, rows entered by the cash method's
// 180-day rule painted orange. The sales and purchase views supply their condition and columns.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ksiegi/lists/vat-registers/PlanRejestru.h"

namespace ksiegi {

struct OkresRejestru;

class PlanEwidencjiVat : public PlanRejestru {
 public:
  static constexpr long long kKolor180Dni = 21933552;  // RGB 240, 173, 78

  std::string className() const override { return "PlanEwidencjiVat"; }
  // The period's register: the condition of the view, the title before its period, the month (default
  // Filtr[1]) and whether its quarter is meant (default the last one asked).
  void filtrujRejestr(const WarunekRejestru& warunek, const std::string& tytul, std::optional<int> miesiac,
                      std::optional<bool> kwartal);
  void Drukuj() override;
  // The period a correction of the current row belongs to ("2024-03" its delivery's quarter, or with
  // miesiac its month, "2024-07"), "" when the delivery falls in the row's own VAT period or has no
  // date. A row without the sales side's VAT period is judged by its general one.
  static std::string okresKorekty(bool miesiac);
  platform::Value colorBlock(const std::function<platform::Value()>& poprzedni = {}) override;

 protected:
  // The window of the OSS and IOSS views (amounts in euro): the list, its columns (kind of supply with
  // oss, the corrected period's text from korekta) and its buttons, the "Inne" button when inne is set.
  bool utworzOknoEuro(platform::Window* parent, int odleglosc, int pomoc, bool oss,
                      const std::function<std::string()>& korekta,
                      const std::function<void(platform::Control&)>& inne);
  // The register of the period built and shown under the sub-register's condition alone (the OSS and
  // IOSS views: no rate columns), titled "<tytul><period>". False when the build failed: the view keeps
  // the period it showed.
  bool filtrujOkres(const OkresRejestru& okres, const std::string& tytul);
  // The sales or purchase window: sprzedaz chooses the columns and help topic.
  bool utworzOkno(platform::Window* parent, bool sprzedaz, bool pokaz);
};

// The sales register view "Ewidencja VAT sprzedaży".
class PlanEwidencjiVATSprzedazy : public PlanEwidencjiVat {
 public:
  std::string className() const override { return "PlanEwidencjiVATSprzedazy"; }
  bool init(platform::Window* parent = nullptr, bool pokaz = true);
  using PlanRejestru::filtruj;
  void filtruj(std::optional<int> miesiac, std::optional<bool> kwartal = {}) override;
};

// The purchase register view "Ewidencja VAT zakupów".
class PlanEwidencjiVatZakupow : public PlanEwidencjiVat {
 public:
  std::string className() const override { return "PlanEwidencjiVatZakupow"; }
  bool init(platform::Window* parent = nullptr, bool pokaz = true);
  using PlanRejestru::filtruj;
  void filtruj(std::optional<int> miesiac, std::optional<bool> kwartal = {}) override;
};

}  // namespace ksiegi
