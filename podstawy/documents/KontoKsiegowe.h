// Chart-of-accounts lookups of the current accounting year: an account's name and markings, whether a
// document's column, register and type agree with an account row, and the rental and revenue-kind tests
// that the registers ask for every document.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace podstawy {

// Class functions only. A left-out account is the KONTO of the current document row.
// Caches: the rental and revenue-kind answers of accounts that exist are kept per company, year and
// account for a minute (so a register build asks once per account, and a changed flag is seen soon
// after); an account that does not exist is never remembered, so one added later is seen at once.
// zapomnij drops remembered answers at once (the chart editor calls it after a save).
class KontoKsiegowe {
 public:
  KontoKsiegowe() = delete;

  static bool struktura(std::optional<int> konto = {});
  static std::string nazwa(std::optional<int> konto = {});
  // On the current KONTA row: a negative argument is not compared.
  static bool odpowiada(int kolumna, int rejestr, int typFaktury);
  static bool czyWystepujeNajem();
  static bool najemPrywatny(std::optional<int> konto = {});
  static bool najem(std::optional<int> konto = {});
  // najem of every account of the year, read in one query: a build asking it for each document.
  static std::unordered_map<int, bool> kontaNajmu();
  static bool przychodyOKtorychMowaWArt24Ust1Pkt1Lit(std::optional<int> konto = {},
                                                     std::string_view litera = "a");
  // Forgets the answers of one account (of every account when left out).
  static void zapomnij(std::optional<int> konto = {});
  // Forgets one cached test's answer for the account (the current row's when left out): the clear
  // argument of the three tests by name.
  enum class Pytanie { NajemPrywatny, Najem, Art24 };
  static void zapomnij(Pytanie pytanie, std::optional<int> konto, std::string_view litera = "a");
};

}  // namespace podstawy
