// The frame's sending window of e-declarations ("Wysyłka e-deklaracji"): the declaration just made from
// the open form, and the ones marked as sent before, each with its description; the chosen one's XML
// saved to a file; the new one marked as sent with the reference number and status the ministry's
// gateway gave (this program reaches no gateway and signs nothing), which keeps it with the company; a
// sent one shown again as its form.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/OknoModalne.h"

namespace platform {

class EDEKLARACJA;
class Napis;
class POLETEKSTOWE;
class PoleZwijane;

class OknoWysylkiEDeklaracji : public OknoModalne {
 public:
  // Builds the declaration (Stworz, StworzXML) and shows the window modally until it is closed.
  static void otworz(std::shared_ptr<EDEKLARACJA> deklaracja);

  explicit OknoWysylkiEDeklaracji(std::shared_ptr<EDEKLARACJA> deklaracja);
  std::string className() const override { return "OknoWysylkiEDeklaracji"; }

  // The declaration of a list entry (1: the new one); a sent one is made again from its class and XML.
  std::shared_ptr<EDEKLARACJA> deklaracja(int pozycja) const;

 private:
  struct Wyslana {
    long long rekord = 0;
    std::string klasa, numer, status, nazwa;
  };
  void wczytajWyslane();
  void wybrano();
  void zapiszDoPliku();
  void oznaczJakoWyslana();
  void podglad();
  std::string xml(int pozycja) const;

  std::shared_ptr<EDEKLARACJA> nowa_;
  std::vector<Wyslana> wyslane_;
  PoleZwijane* lista_ = nullptr;
  Napis* opis_ = nullptr;
  POLETEKSTOWE* plik_ = nullptr;
  POLETEKSTOWE* numer_ = nullptr;
  POLETEKSTOWE* status_ = nullptr;
};

}  // namespace platform
