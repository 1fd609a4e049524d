// The frame of the backup and the restore run.
#include "serwer/PrzebiegKopii.h"

#include "platform/services/Dialogs.h"

namespace serwer {

std::string PrzebiegKopii::uruchom(const std::string& plik) {
  init();
  std::string wynik = wykonaj(plik);
  destroy();
  return wynik;
}

std::string PrzebiegKopii::Zakoncz(std::string wynik, const std::string& powodzenie) {
  if (wynik.empty()) {
    platform::Powiadomienie(powodzenie);
  } else {
    platform::Niepowodzenie(wynik);
  }
  return wynik;
}

}  // namespace serwer
