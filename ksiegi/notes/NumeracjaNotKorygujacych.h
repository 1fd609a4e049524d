// Numbers for correction notes in NOTY: numbered within the year, the next one the year's highest plus
// 1. The search takes no lock: the editor checks its number again under kSekcja, held to the commit.
#pragma once

namespace ksiegi {

class NumeracjaNotKorygujacych {
 public:
  // The network section under which a correction note's number is checked and its row written.
  static constexpr const char* kSekcja = "Numeracja not korygujących";
  static constexpr int kNajwyzszy = 99999;
  // The year's highest number plus 1 (kNajwyzszy at most); 1 for a year without notes.
  static int kolejnyWolny(int rok);
  static bool wolny(int rok, int numer);
};

}  // namespace ksiegi
