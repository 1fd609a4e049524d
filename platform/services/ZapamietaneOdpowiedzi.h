// The answers a user asked the books to remember ("do not ask again"), kept per company in the root
// data folder so that every user of the company's data gets them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The file is host().KatalogKorzenia + "Pytania.ini", section "Odpowiedzi", one key per question with
// "Tak" or "Nie". Every call reads the file afresh (another user may have changed it) and a change is
// written at once. Without a root data folder nothing is remembered: questions are simply asked.
class ZapamietaneOdpowiedzi {
 public:
  static std::optional<bool> pobierz(std::string_view key);
  static void zapamietaj(std::string_view key, bool answer);
  static void usun(std::string_view key);
  // "" without a root data folder.
  static std::string sciezka();
  // The key of a question that has none of its own: the same text always gives the same key.
  static std::string kluczTekstu(std::string_view prefix, std::string_view text);
};

}  // namespace platform
