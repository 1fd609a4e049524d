// The server's files check and the repair offered on it.
#include "serwer/PlikiSerwera.h"

#include "platform/data/DataLayer.h"
#include "platform/host/Logowanie.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/Proces.h"

namespace serwer {

std::string SprawdzPlikiSerwera() {
  for (const char* tabela :
       {"SERWER", "UZYTK", "GRUPA", "FUNKCJE", "KUZYTKOWNIKOW", "KGRUP", "ZADANIA", "KONTROLA"}) {
    platform::KontekstZbioru zbior;
    if (!zbior.otworz(tabela))
      return std::string("Nie można otworzyć tabeli ") + tabela +
             " serwera: " + platform::OstatniBladDanych();
  }
  // A password kept in clear text (an old or restored table) keeps only its hash from now on.
  platform::ZabezpieczHasla();
  return {};
}

bool OfertaNaprawy(const std::string& uszkodzenie) {
  if (uszkodzenie.empty()) return true;
  if (platform::Pytanie(uszkodzenie + "\r\n\r\nCzy chcesz spróbować naprawić serwer teraz?")) {
    const std::string program = platform::host().KatalogProgramu + "Pellam";
    std::string blad;
    if (!platform::UruchomOdlaczony(program, {"-nr"}, &blad))
      platform::Niepowodzenie("Nie można uruchomić programu " + program + ": " + blad);
  }
  return false;
}

}  // namespace serwer
