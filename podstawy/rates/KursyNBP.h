// The central bank's average rates of tables A and B: from its JSON interface (one request per
// currency and day) or from its published XML table files found through the year's directory file.
#pragma once

#include <mutex>
#include <vector>

#include "podstawy/rates/Kursy.h"

namespace podstawy {

// The default rate source of Kursy::pobierz. The service in use is the user's choice among three base
// addresses (UstawieniaKursow): the interface address selects the JSON mode, the two file addresses
// the table-file mode. Directory lists and table files are kept in memory for the process. Rates are
// given for as many units as the currency's conversion factor says (Waluta::przelicznik).
class KursyNBP : public Kursy {
 public:
  KursyNBP();
  std::string className() const override { return "KursyNBP"; }
  RodzajZrodla rodzaj() const override { return RodzajZrodla::NBP; }
  OdpowiedzZrodla Pobierz(std::string_view waluta, const platform::Date& dzien,
                          platform::OknoOczekiwania* okno) override;

  static std::string tabelaWaluty(std::string_view kod);  // "A" or "B" of an upper-case code
  static std::string baseUrl();                           // the base address in force
  static bool trybJSON();

 protected:
  std::optional<std::string> Url(const std::string& waluta, const platform::Date& dzien,
                                 const std::string& tabela) override;

 private:
  struct Katalog {
    int rok = 0;
    std::string tabela;
    std::string ostatniDzien;  // yymmdd of the last file listed
    platform::Date pobrany;
    std::string godzina;  // "HH" of the fetch
    std::vector<std::string> pliki;
  };
  std::optional<std::string> plikTabeli(const std::string& baza, const platform::Date& dzien,
                                        const std::string& tabela);

  std::mutex mutexKatalogow_;  // the worker of a cancelled download may still read them
  std::vector<Katalog> aDirs;
};

}  // namespace podstawy
