// The reader of the shop platform's XML export: invoices ("/invoice/item", their VAT given per rate as
// "23%:23,00|8%:0,64" beside the totals) and orders ("/orders/item", a flat list of product rows; a row
// with a total opens its order's document). Each invoice and each order becomes one document whose
// amounts are split by rate: an invoice's rounding residue goes onto one of its rate lines, an order's
// products are summed per rate with the shipping at 23 %. Invoices come first, in file order, then
// orders in the order of their first row with a total. An order whose rows carry its total twice is
// still one document, and a 0 % rate is never divided by.
#pragma once

#include <string>
#include <vector>

#include "ksiegi/import/xml/PlikSkyShopDokument.h"
#include "platform/services/XmlDocument.h"

namespace ksiegi {

class PlikSkyShop {
 public:
  explicit PlikSkyShop(const platform::XmlDocument& xml);

  std::vector<PlikSkyShopDokument> aDokumenty;

  // "2024-03-05" or "2024-03-05 10:15:00" as a date: the dashes dropped, the first eight digits read.
  static platform::Date data(const std::string& tekst);

 private:
  void faktura(const platform::XmlNode& pozycja);
  void zamowienia(const std::vector<platform::XmlNode>& wiersze);
};

}  // namespace ksiegi
