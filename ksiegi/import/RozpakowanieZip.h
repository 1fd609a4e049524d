// A ZIP archive unpacked for the import into a temporary folder of its own, removed with everything in
// it when the object goes, whatever happened. Entries that would leave the folder ("..", an absolute
// path), links, and archives past the bounds of entries and unpacked bytes refuse the whole archive:
// nothing of it is imported.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ksiegi {

class RozpakowanieZip {
 public:
  struct Granice {
    int pliki = 10000;
    std::uintmax_t bajty = std::uintmax_t{2} << 30;  // all entries unpacked
  };
  // Throws BladArchiwum (a Polish message naming the archive and the entry) when it cannot be unpacked.
  RozpakowanieZip(const std::string& archiwum, const Granice& granice);
  explicit RozpakowanieZip(const std::string& archiwum);
  ~RozpakowanieZip();
  RozpakowanieZip(const RozpakowanieZip&) = delete;
  RozpakowanieZip& operator=(const RozpakowanieZip&) = delete;

  // The files unpacked, subfolders' included, in the archive's order.
  const std::vector<std::string>& pliki() const { return pliki_; }
  const std::string& katalog() const { return katalog_; }

  class BladArchiwum : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

 private:
  void rozpakuj(const std::string& archiwum, const Granice& granice);

  std::string katalog_;
  std::vector<std::string> pliki_;
};

}  // namespace ksiegi
