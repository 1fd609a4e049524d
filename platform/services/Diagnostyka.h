// The diagnostics of the books: trace lines while the user or "-d" switched them on, and error reports
// always, in the program folder's log "Raporty/Ksiegi.log" and in memory (the latest lines, for tests
// and for a report window).
#pragma once

#include <atomic>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Policies: trace and asercja write only while wlaczona; raportujBlad and zapisz always write. Every
// call is safe from any thread. A log that cannot be written (no program folder, a full disk) loses the
// file line only; the line is still kept in memory. An entry is one line of at most kNajdluzszyWpis
// characters (a whole answer or input traced is cut). Nothing here throws.
class Diagnostyka {
 public:
  static inline std::atomic<bool> wlaczona{false};
  static constexpr size_t kPamietaneWpisy = 200;  // lines kept in memory, the oldest dropped first
  static constexpr size_t kNajdluzszyWpis = 2000;

  static void trace(std::string_view text);
  // The error's text, with the texts of the errors nested in it (std::throw_with_nested) after ": ".
  static void raportujBlad(const std::exception& error);
  static void raportujBlad(std::string_view text);
  // A broken assumption that the work goes on past.
  static void asercja(bool condition, std::string_view text);
  // A line written whatever the switch says (messages nobody was there to see).
  static void zapisz(std::string_view text);

  // host().KatalogProgramu + "Raporty/Ksiegi.log"; empty while the program folder is unknown.
  static std::string sciezkaLogu();
  static std::vector<std::string> ostatnieWpisy();  // oldest first, without the time stamps of the file
  static void wyczyscWpisy();

  // Entry and exit lines of a method: "+EwidencjaVat:otworz" now, "-EwidencjaVat:otworz" at scope end,
  // each written only when diagnostics are on at that moment.
  class Slad {
   public:
    Slad(std::string_view klasa, std::string_view metoda);
    ~Slad();
    Slad(const Slad&) = delete;
    Slad& operator=(const Slad&) = delete;

   private:
    std::string nazwa_;  // "Klasa:metoda"
  };
};

}  // namespace platform
