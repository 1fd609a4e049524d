// The columns of a list of document rows (the documents being entered, the journal): one list, with
// what tells the two windows apart given as options.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "podstawy/documents/StawkiRyczaltu.h"

namespace platform {
class PROSTAPRZEGLADARKA;
}  // namespace platform

namespace ksiegi {

class PlanDokumentu;

struct KolumnyDokumentow {
  using Suma = std::function<std::optional<platform::Decimal>()>;
  using Sumy = std::optional<std::array<platform::Decimal, 3>>;

  std::string tabela;  // the rows' table, for the notes read from their own file
  int szerokoscKontrahenta = 25;
  bool nipPrzedKontrahentem = false;
  bool nipZPrzycietychCzesci = false;  // the country code and the number trimmed each before joining
  bool kolumnyDorv = false;
  bool pozycjaPkpir = false;
  bool notatki = false;
  platform::Value pustaWartosc;  // of the VAT month and the settlement columns on rows without them
  int szerokoscZaplacono = 13;
  // The footer's totals of gross, net and VAT by the window's own query (none: the rows are walked).
  Suma sumaBrutto, sumaNetto, sumaVat;
  // The three by one query (gross, net, VAT), run when the gross is totalled and kept for the other two.
  void sumyJednymZapytaniem(std::function<Sumy()> policz);

  // stawki: the window's lump-sum rates, read here when the company pays the lump sum.
  void dodaj(PlanDokumentu& plan, platform::PROSTAPRZEGLADARKA& p, podstawy::StawkiRyczaltu& stawki) const;
};

}  // namespace ksiegi
