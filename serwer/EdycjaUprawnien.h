// What the group and the user editor share: the list of known permission keys with the edited group's
// or user's access, the two-level tree of windows and the calls made in them, the two lists that show
// it with their three access columns, the default-access choice, the write of the permission rows, the
// OK and Anuluj buttons and the messages of a save that failed.
// The permission part exists only while the server's setting "NADAWAJ UPRAWNIENIA" is "T".
//
// Keys: a window's is "Otworzenie okna "NAME"" padded with blanks to 100 characters (a longer one
// whole); a call's begins "Wywołanie w oknie "WINDOW"" and ends with its label in quotation marks; any
// other key stands for itself. Access: "T" allowed, "N" not, "?" none defined (the default applies).
// The tables keep texts without their trailing blanks, so a key is found by its exact text: the empty
// key, or one that begins another, never reaches another key's row.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/OknoModalne.h"

namespace platform {
class Control;
class PoleZwijane;
class Przegladarka;
}  // namespace platform

namespace serwer {

class EdycjaUprawnien : public platform::OknoModalne {
 public:
  struct Uprawnienie {
    std::string klucz;
    std::string dostep;
  };
  // The edited thing's noun and the words that agree with it in the save's messages.
  struct Odmiana {
    const char* rzeczownik;  // "Grupa"
    const char* usuniety;    // "została usunięta"
    const char* zmieniany;   // "zmieniana"
  };
  struct Wezel {
    std::string etykieta;
    std::string klucz;
    std::vector<std::pair<std::string, std::string>> dzieci;  // label and key
  };

  static constexpr int kSzerokoscKlucza = 100;
  static constexpr int kSzerokoscNazwy = 25;
  static constexpr const char* kWszystkie = "<WSZYSTKIE>";
  // The window's key, padded to 100.
  static std::string KluczOkna(std::string_view okno);
  // A call's key: the window, then the call's label.
  static std::string KluczWywolania(std::string_view okno, std::string_view etykieta);
  // A name as the tables' keys seek it: padded with blanks to 25 characters.
  static std::string Nazwa(std::string_view nazwa);
  // The server's setting "NADAWAJ UPRAWNIENIA" is "T".
  static bool NadawajUprawnienia();
  // The default-access list's items: 1 "?", 2 "T", 3 "N"; a stored value other than "T" and "N" is 1.
  static int PozycjaDostepu(std::string_view dostep);
  static std::string DostepPozycji(int pozycja);

  // The edited group's or user's name padded to 25; blank for a new one.
  virtual std::string Element() const = 0;
  std::vector<Uprawnienie> Uprawnienia() const;
  static std::vector<Wezel> UtworzDrzewo(const std::vector<Uprawnienie>& lista);
  platform::Array UprawnieniaNadrzedne() const;
  platform::Array UprawnieniaPodrzedne(const std::string& etykieta);
  std::string Dostep(const std::string& klucz) const;
  void AktualizujUprawnieniaPodrzedne();
  void ZmienUprawnienie(std::optional<int> przesuniecie, const std::string& dostep);
  void ZmienPodUprawnienie(std::optional<int> przesuniecie, const std::string& dostep);

  std::string cPlik;  // "KGRUP" or "KUZYTKOWNIKOW"
  std::optional<size_t> nDrzewo;
  std::vector<Uprawnienie> aUprawnienia;
  std::vector<Wezel> aDrzewo;
  platform::Przegladarka* oUprawnienia = nullptr;
  platform::Przegladarka* oPodUprawnienia = nullptr;
  platform::PoleZwijane* oDomyslne = nullptr;  // the default-access list

  void Anuluj();

 protected:
  // What a save ended with; the message is told after the transaction has ended.
  enum class Wynik { Zapisano, NazwaZajeta, Brak, Zablokowany };
  EdycjaUprawnien(platform::Size size, std::string title);
  // The OK and Anuluj buttons on the drawing area; OK calls the editor's save.
  void TworzPrzyciski(std::function<void()> zapisz);
  // The two permission lists, side by side between the buttons and the panel of that height.
  void UlozListy(platform::Size obszar, int wysokoscPanelu);
  // Tells the user why the save of the named element did not happen; true when it did.
  static bool Zglos(Wynik wynik, const Odmiana& odmiana, const std::string& nazwa);
  // The default-access list with its label on the panel; then the list, the tree and both lists on the
  // drawing area.
  void TworzCzescUprawnien(platform::Control& panel, platform::Point etykieta, platform::Point miejsce);
  // Writes every entry into cPlik under the name (padded), inside the caller's transaction: one read of
  // the name's rows, then a write per entry. False, with nothing more written, when another station
  // holds one of the rows.
  bool ZapiszUprawnienia(const std::string& nazwa) const;
  // The record numbers of the table's rows whose column holds the name.
  static std::vector<long long> Wiersze(const std::string& tabela, const std::string& kolumna,
                                        const std::string& nazwa);
  // Deletes those rows, or changes the column in each; false at the first row another station holds
  // (the caller's transaction then writes nothing).
  static bool UsunWiersze(const std::string& tabela, const std::vector<long long>& wiersze);
  static bool Zmien(const std::string& tabela, const std::vector<long long>& wiersze,
                    const std::string& kolumna, const platform::Value& wartosc);
  // The default access chosen, for the element's own row; nullopt without the permission part.
  std::optional<std::string> DomyslnyDostep() const;

  platform::Control* ok_ = nullptr;
  platform::Control* anuluj_ = nullptr;

 private:
  void zindeksuj();
  std::unordered_map<std::string, size_t> poKluczu_;      // entry by its exact key
  std::unordered_map<std::string, size_t> poPrzycietym_;  // first entry by its trimmed key
};

}  // namespace serwer
