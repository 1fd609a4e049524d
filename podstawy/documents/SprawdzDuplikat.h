// The search for documents that duplicate a given one (the same document entered twice, possibly once
// in the previous year), in DZIENNIK and WPISY of the document's year and the year before, by the
// columns the company's DUPL_* settings choose.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace podstawy {

struct IdentyfikatorDuplikatu {
  int rok = 0;
  std::string tabela;
  long long rekord = 0;
  std::string uid;
  bool operator==(const IdentyfikatorDuplikatu&) const = default;
};

// The columns of a stored document the test compares, as read from its row (texts with their padding).
struct WierszDuplikatu {
  long long rekord = 0;
  std::string uid, numer, kontrahent, nazwaPelna, nip, nipKod;
  platform::Date data;
  platform::Decimal brutto;
  static WierszDuplikatu biezacy();  // the current row
};

// An object the caller fills (directly or from the current row with uzpelnijZDB) and then checks;
// one object may serve document after document. Members left without a value compare as empty.
class SprawdzDuplikat {
 public:
  SprawdzDuplikat();

  int nRok;               // year of the tested document
  std::string cTabela;    // its table: "DZIENNIK" or "WPISY" lets it pass itself over
  long long nRekord = 0;  // its record number; 0 for a document not yet stored
  std::string cUID;
  std::optional<std::string> cNumerDokumentu;
  std::optional<platform::Date> dDataDokumentu;
  std::optional<std::string> cKontrahent;
  std::optional<std::string> cKontrahentNazwaPelna;
  std::optional<std::string> cNIP;
  std::optional<std::string> cNIPKod;
  std::optional<platform::Decimal> nRazem;
  std::vector<std::string> aPowtorzony;            // at most ten texts, then "i więcej..."
  std::vector<IdentyfikatorDuplikatu> aDuplikaty;  // the tested document, then every duplicate

  static constexpr size_t kNajwiecejOpisow = 10;

  // Fills the members from the current row; left-out arguments are RokKsiegowy, "DZIENNIK" and the
  // row's record number.
  SprawdzDuplikat& uzpelnijZDB(std::optional<int> rok = {}, const std::optional<std::string>& tabela = {},
                               std::optional<long long> rekord = {});
  const std::vector<std::string>& sprawdz();
  static IdentyfikatorDuplikatu identyfikatorDuplikatu(int rok, std::string tabela, long long rekord,
                                                       std::string uid);

 private:
  friend class IndeksDuplikatow;
  void sprawdzWRokuITabeli(int rok, const std::string& tabela);
  void petla(int rok, const std::string& tabela);
  bool tenSamDokument(const WierszDuplikatu& w) const;
  // false once the descriptions are full: the walk of that year's table stops
  bool dodajPowtorzony(int rok, const std::string& tabela, const WierszDuplikatu& w);
};

}  // namespace podstawy
