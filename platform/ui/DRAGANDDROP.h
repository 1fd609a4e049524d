// Files dropped on a table browser: the kinds of file the browser takes and the action that gets their
// paths. The desktop offers a drag only to a browser that takes it; a script drops by the same door.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class PROSTAPRZEGLADARKA;

class DRAGANDDROP {
 public:
  using Akcja = std::function<void(const std::vector<std::string>& pliki)>;

  // The browser takes files whose extension is one of rozszerzenia ("PDF", "JPG"; any letter case);
  // akcja gets the paths of the files dropped together, in the order they came.
  static void allowDrop(PROSTAPRZEGLADARKA& browser, const std::vector<std::string>& rozszerzenia,
                        Akcja akcja);

  DRAGANDDROP(const std::vector<std::string>& rozszerzenia, Akcja akcja);
  // Every file is of a kind taken. No file at all passes: the action tells the user there was none.
  bool przyjmuje(const std::vector<std::string>& pliki) const;
  // Hands the files to the action; false, and nothing done, when one of them is of another kind.
  bool upusc(const std::vector<std::string>& pliki) const;

 private:
  std::vector<std::string> rozszerzenia_;  // upper case, without the dot
  Akcja akcja_;
};

}  // namespace platform
