// The REGON register's search by tax number.
#include "ksiegi/import/RejestrRegon.h"

#include "platform/core/Text.h"
#include "platform/services/HttpClient.h"
#include "platform/services/XmlDocument.h"

namespace ksiegi {

namespace {

// Asks the REGON register for an entity by tax number, in three SOAP calls to one address: log in,
// search, log out. Each request is wrapped by koperta and sent with this content type, and wynik
// cuts the answer's text out of the reply. The login's text is the session identifier, which must
// be set as a header before the search. The search's text is an XML document of its own, parsed
// into the name and address. Any step without a result returns the data still empty.
constexpr std::string_view kTyp = "application/soap+xml; charset=utf-8";

// The body is inserted as it stands, so callers pass finished XML using the ns and dat prefixes
// declared here. The action is the bare operation name, appended to the service's path.
std::string koperta(const std::string& adres, std::string_view akcja, const std::string& tresc) {
  return std::string(
             "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
             "xmlns:ns=\"http://CIS/BIR/PUBL/2014/07\" "
             "xmlns:dat=\"http://CIS/BIR/PUBL/2014/07/DataContract\">"
             "<soap:Header xmlns:wsa=\"http://www.w3.org/2005/08/addressing\"><wsa:To>") +
         adres + "</wsa:To><wsa:Action>http://CIS/BIR/PUBL/2014/07/IUslugaBIRzewnPubl/" + std::string(akcja) +
         "</wsa:Action></soap:Header><soap:Body>" + tresc + "</soap:Body></soap:Envelope>";
}

// The ampersand is decoded last. Done first, a doubly escaped "&amp;lt;" would turn into "&lt;"
// and then into a bracket; in this order it ends as the text "&lt;".
std::string dekoduj(std::string t) {
  for (const auto& [z, na] : {std::pair<const char*, const char*>{"&lt;", "<"},
                              {"&gt;", ">"},
                              {"&quot;", "\""},
                              {"&apos;", "'"},
                              {"&#xD;", "\r"},
                              {"&amp;", "&"}})
    t = platform::Replace(t, z, na);
  return t;
}

bool tylkoCyfry(const std::string& t) {
  return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::string RejestrRegon::wynik(std::string_view odpowiedz, std::string_view nazwa) {
  // Found by local name whatever the prefix: the service may wrap the envelope in a multipart answer.
  size_t od = 0;
  while ((od = odpowiedz.find(nazwa, od)) != std::string_view::npos) {
    const size_t koniecNazwy = od + nazwa.size();
    // The name counts only as a whole one: after an opening bracket or a prefix's colon, and
    // before a closing bracket or a space. A longer name or the same word in plain text is passed
    // over and the search goes on behind it.
    const bool poczatek = od > 0 && (odpowiedz[od - 1] == '<' || odpowiedz[od - 1] == ':');
    if (!poczatek || koniecNazwy >= odpowiedz.size() ||
        (odpowiedz[koniecNazwy] != '>' && odpowiedz[koniecNazwy] != ' ')) {
      od = koniecNazwy;
      continue;
    }
    const size_t zamkniecie = odpowiedz.find('>', koniecNazwy);
    if (zamkniecie == std::string_view::npos) return {};
    if (odpowiedz[zamkniecie - 1] == '/') return {};
    // The nearest closing tag ends the text, which works because the inner XML comes escaped and
    // so holds no raw tags.
    const size_t koniec = odpowiedz.find("</", zamkniecie);
    if (koniec == std::string_view::npos) return {};
    return dekoduj(std::string(odpowiedz.substr(zamkniecie + 1, koniec - zamkniecie - 1)));
  }
  return {};
}

DaneRejestru RejestrRegon::pobierz(const std::string& rodzaj, const std::string& numer) {
  DaneRejestru dane;
  const std::string nip = platform::AllTrim(numer);
  const std::string klucz = UstawienieRejestru("KluczRegon", "");
  // Checked before any request: the number goes into the XML unescaped, so only digits are let
  // through.
  if (rodzaj != "NIP" || !tylkoCyfry(nip) || klucz.empty()) return dane;
  const std::string adres =
      UstawienieRejestru("AdresRegon", "https://wyszukiwarkaregon.stat.gov.pl/wsBIR/UslugaBIRzewnPubl.svc");
  platform::HttpClient http;
  http.setTimeouts(std::chrono::seconds(5), std::chrono::seconds(20));
  const std::string sesja =
      platform::AllTrim(wynik(http.post(adres,
                                        koperta(adres, "Zaloguj",
                                                "<ns:Zaloguj><ns:pKluczUzytkownika>" + klucz +
                                                    "</ns:pKluczUzytkownika></ns:Zaloguj>"),
                                        kTyp),
                              "ZalogujResult"));
  if (sesja.empty()) return dane;
  // Set after the login, as the identifier comes from it; the search and the logout both carry it.
  http.setHeader("sid", sesja);
  const std::string xml =
      wynik(http.post(adres,
                      koperta(adres, "DaneSzukajPodmioty",
                              "<ns:DaneSzukajPodmioty><ns:pParametryWyszukiwania><dat:Nip>" + nip +
                                  "</dat:Nip></ns:pParametryWyszukiwania></ns:DaneSzukajPodmioty>"),
                      kTyp),
            "DaneSzukajPodmiotyResult");
  // Logs out before the answer is looked at, so the early returns below do not leave the session
  // open. Its reply is ignored.
  http.post(
      adres,
      koperta(adres, "Wyloguj",
              "<ns:Wyloguj><ns:pIdentyfikatorSesji>" + sesja + "</ns:pIdentyfikatorSesji></ns:Wyloguj>"),
      kTyp);
  platform::XmlDocument dokument;
  if (xml.empty() || !dokument.load(xml)) return dane;
  const platform::XmlNode podmiot = dokument.selectSingleNode("/root/dane");
  // An entity not found answers its error code instead of a name.
  if (!podmiot || !podmiot.selectValue("ErrorCode").empty()) return dane;
  const auto pole = [&](const char* n) { return platform::AllTrim(podmiot.selectValue(n)); };
  dane.nazwa = pole("Nazwa");
  std::string ulica = pole("Ulica");
  // Where there is no street, the locality takes its place: house 12 and flat 3 in Polna give
  // "Polna 12/3".
  if (ulica.empty()) ulica = pole("Miejscowosc");
  std::string dom = pole("NrNieruchomosci");
  if (!pole("NrLokalu").empty()) dom += "/" + pole("NrLokalu");
  dane.Adres = platform::AllTrim(ulica + " " + dom);
  // The post office's town is preferred, as it goes with the postcode; the locality stands in when
  // it is missing.
  dane.Miejscowosc = pole("MiejscowoscPoczty").empty() ? pole("Miejscowosc") : pole("MiejscowoscPoczty");
  dane.KodPocztowy = pole("KodPocztowy");
  return dane;
}

}  // namespace ksiegi
