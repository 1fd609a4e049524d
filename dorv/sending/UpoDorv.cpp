// The receipt's template of the core folder, filled from the receipt.
#include "dorv/sending/UpoDorv.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/PlikiRdzenia.h"
#include "platform/print/WygladWydruku.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"

namespace dorv {

namespace fs = std::filesystem;

std::shared_ptr<platform::XmlDocument> UpoDorv::wczytaj(const std::string& tekst) {
  auto xml = std::make_shared<platform::XmlDocument>();
  xml->load(tekst);
  return xml;
}

std::string UpoDorv::dataCzas(std::string tekst) {
  std::replace(tekst.begin(), tekst.end(), 'T', ' ');
  if (tekst.size() > 19) tekst.resize(19);
  return tekst;
}

std::vector<platform::XmlNode> UpoDorv::dokumenty(const std::vector<std::string>& daty) const {
  const auto elementy = oXML->select("/Potwierdzenie/Dokument");
  for (size_t i = 0; i < elementy.size(); ++i) {
    platform::XmlNode dokument = elementy[i];
    dokument.addChild("Lp", std::to_string(i + 1));
    for (const std::string& data : daty) {
      if (platform::XmlNode wezel = dokument.selectSingleNode(data))
        wezel.setValue(dataCzas(wezel.getValue()));
    }
  }
  return oXML->select("/Potwierdzenie/Dokument");
}

std::string UpoDorv::wartosc(const std::string& sciezka) const {
  return oXML->selectValue("/Potwierdzenie" + sciezka);
}

void UpoDorv::drukujSzablon(const std::string& plik, const platform::KontekstWydruku& kontekst,
                            const std::string& nazwa) {
  platform::WygladWydruku wyglad;
  const fs::path wRdzeniu = fs::path(platform::host().KatalogRdzenia) / "Wydruki" / plik;
  std::error_code blad;
  bool wczytany = false;
  if (fs::is_regular_file(wRdzeniu, blad)) {
    wczytany = wyglad.WczytajZPliku(wRdzeniu.string());
  } else if (const auto tekst = platform::WbudowanyPlikRdzenia("Wydruki/" + plik)) {
    wczytany = wyglad.WczytajZTekstu(*tekst, "Wydruki/" + plik);
  } else {
    platform::Niepowodzenie("Brak szablonu wydruku " + wRdzeniu.string());
    return;
  }
  if (!wczytany) {
    platform::Niepowodzenie(wyglad.blad());
    return;
  }
  wyglad.drukuj(kontekst, nazwa);
}

}  // namespace dorv
