// The e-invoice switches of a document: what its e-invoice type marks mean.
#pragma once

#include <string>
#include <string_view>

namespace podstawy {

class FunkcjeDorv {
 public:
  // "OFF" an invoice issued while the national e-invoice system was unavailable, "BFK" an invoice
  // outside it, "DI" a document other than an invoice: the text the entry form shows in place of the
  // e-invoice number; "" for any other mark.
  static std::string opisWedlugTypu(std::string_view typ);
};

}  // namespace podstawy
