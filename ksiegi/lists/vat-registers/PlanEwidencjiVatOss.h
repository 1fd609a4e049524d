// The OSS register view: the one-stop-shop distance sales (transaction types 21 and 23) of a quarter,
// their amounts in euro, the kind of supply, the period a correction belongs to and each document's
// euro rate; the update of the quarter's posted documents to the euro rate of its last day, and the
// OSS return (VIU-DO) started as an e-declaration.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "ksiegi/lists/vat-registers/PlanEwidencjiVat.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

class PlanEwidencjiVatOss : public PlanEwidencjiVat {
 public:
  std::string className() const override { return "PlanEwidencjiVatOss"; }
  bool init(platform::Window* parent = nullptr);
  // The quarter of the month (kwartal, the default) or the month alone.
  using PlanRejestru::filtruj;
  void filtruj(std::optional<int> miesiac, std::optional<bool> kwartal = {}) override;
  platform::Value colorBlock(const std::function<platform::Value()>& poprzedni = {}) override;

  void inne(platform::Control& przycisk);
  // The euro rate of the quarter's last day written into its posted OSS documents; each currency's
  // rate asked once.
  void aktualizujKurs();
  void edeklaracja();
  // "Dostawa towarów", "Świadczenie usług" or "" for the current row's transaction type.
  static std::string rodzajDostaw();
  // The European Central Bank's rate of the currency on the day (or the next day published within a
  // week); 0 when none could be had. Rates found are kept for the process; a missing one is asked again.
  static platform::Decimal pobierzKurs(const std::string& waluta, const platform::Date& data);
  static void wyczyscKursy();  // forgets the rates kept (tests)

  static inline int nKwartal = 1;  // the quarter any OSS window showed last

 private:
  static std::map<std::string, platform::Decimal>& kursy();
};

}  // namespace ksiegi
