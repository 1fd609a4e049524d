// The e-invoice option pages, laid out row by row from the y the options window gives.
#include "dorv/client/OpcjeDorv.h"

#include <cstdlib>

#include "dorv/client/Dorv.h"
#include "dorv/client/DorvCertyfikaty.h"
#include "dorv/client/Srodowisko.h"
#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Biuro.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace dorv {

using platform::Point;
using platform::Size;

namespace {

// Ties a field's slot on the page to the kind and extension under which DorvCertyfikaty keeps its
// path.
struct Plik {
  OpcjeDorv::Slot slot;
  const char* rodzaj;
  const char* rozszerzenie;
};
// The order must follow the slots, which run on from kCertyfikat without a gap: the office page
// finds its entry by position, as i - kCertyfikat.
constexpr Plik kPlikiFirmy[] = {{OpcjeDorv::kCertyfikat, "Uwierzytelnienie", "crt"},
                                {OpcjeDorv::kKlucz, "Uwierzytelnienie", "key"},
                                {OpcjeDorv::kCertyfikatOffline, "Offline", "crt"},
                                {OpcjeDorv::kKluczOffline, "Offline", "key"}};

// A field that was not created reads as an empty text, so callers can pass a slot without testing
// it.
std::string wartosc(const platform::Field* pole) {
  return pole ? pole->PobierzDana().toText() : std::string();
}

// A certificate or key file: the label, the path field and the line under it; two rows.
platform::Field* polePliku(platform::OpcjeCustom& strona, int& nY, const char* etykieta,
                           const char* objasnienie) {
  // nY is moved down by 60 in all, leaving it at the next free row for the caller.
  strona.add<platform::Napis>(Point{10, nY}, etykieta);
  auto& pole = strona.add<platform::POLETEKSTOWE>(Point{120, nY}, Size{275, 20});
  pole.create();
  nY -= 30;
  strona.add<platform::Napis>(Point{120, nY}, objasnienie);
  nY -= 30;
  return &pole;
}

// The four files of the two pairs under their headings.
void plikiPar(platform::OpcjeCustom& strona, int& nY, platform::Field** pola) {
  // The caller supplies room for four pointers and has already placed the first heading; only the
  // offline one is added here. Four files of two rows and that heading make nine rows, the 9 that
  // Count() adds.
  pola[0] = polePliku(strona, nY, "Certyfikat", "Wybierz certyfikat publiczny używany do uwierzytelnienia");
  pola[1] = polePliku(strona, nY, "Klucz prywatny", "Wybierz klucz prywatny odpowiadający certyfikatowi");
  strona.header(nY, "Certyfikat offline");
  nY -= 30;
  pola[2] = polePliku(strona, nY, "Certyfikat", "Wybierz certyfikat publiczny używany do trybu offline");
  pola[3] = polePliku(strona, nY, "Klucz prywatny", "Wybierz klucz prywatny odpowiadający certyfikatowi");
}

// When there is no client this is a null pointer, which each caller tests before use.
std::shared_ptr<Dorv2Api> klient() { return Dorv::oDorv2Api().value_or(nullptr); }

}  // namespace

int OpcjeDorv::Count() {
  const auto& h = platform::host();
  // Must be kept in step with tworzPola. The 3 are the token heading, the token field and the
  // certificate heading; the 7 are the application heading and its line, the connection heading
  // and four fields. With diagnostics off and no source company the page has 3 + 7 + 9 = 19 rows,
  // and in the network version 3 + 7 + 1 = 11.
  int wiersze = 3 + (platform::Diagnostyka::wlaczona ? 1 : 0) + 7;
  if (h.wersjaSieciowa) return wiersze + 1;
  return wiersze + 9 + (platform::biuro().gFirmaZrodlo.empty() ? 0 : 2);
}

void OpcjeDorv::tworzPola(int& nY) {
  // Slots whose fields are left out below stay null: the environment without diagnostics, the four
  // files in the network version. The other methods rely on that to tell which fields exist.
  Pole.fill(nullptr);
  const auto& h = platform::host();
  if (platform::Diagnostyka::wlaczona) {
    add<platform::Napis>(Point{10, nY}, "Środowisko");
    // The rectangle includes the opened list: it runs from nY - 180 up to nY + 20, so its top edge
    // lines up with a field 20 high on the same row.
    auto& lista = add<platform::PoleZwijane>(Point{120, nY - 180}, Size{275, 200});
    lista.create();
    // Each item pairs a shown name with a host, and the host is what the setting DORV_SRO is saved
    // as and what ensureInitialized is given.
    lista.addItem("Produkcja", std::string(Srodowisko::produkcyjne().host));
    lista.addItem("Przedprodukcja (demo)", std::string(Srodowisko::demo().host));
    lista.addItem("Test", std::string(Srodowisko::testowe().host));
    lista.itemSelected = [this] { odswiez(); };
    Pole[kSrodowisko] = &lista;
    nY -= 30;
  }
  header(nY, "Token");
  nY -= 30;
  add<platform::Napis>(Point{10, nY}, "Token");
  auto& token = add<platform::POLETEKSTOWE>(Point{120, nY}, Size{275, 20}, 116);
  token.unReadable = true;
  token.create();
  Pole[kToken] = &token;
  nY -= 30;
  header(nY, "Certyfikat uwierzytelnienia");
  nY -= 30;
  if (h.wersjaSieciowa) {
    add<platform::Napis>(Point{10, nY},
                         "Certyfikaty należy wprowadzić w aplikacji Serwer w edycji użytkownika dla "
                         "każdego użytkownika osobno.");
    nY -= 30;
  } else {
    if (!platform::biuro().gFirmaZrodlo.empty()) {
      add<platform::Napis>(Point{10, nY},
                           "Certyfikat główny biura należy wprowadzić w Biurze Rachunkowym, w Opcjach Dorv");
      nY -= 30;
      add<platform::Napis>(
          Point{10, nY},
          "lub w przypadku kontroli użytkowników w edycji użytkownika dla każdego użytkownika osobno.");
      nY -= 30;
    }
    platform::Field* pola[4];
    plikiPar(*this, nY, pola);
    // plikiPar fills the array in slot order, so entry i belongs to slot kCertyfikat + i.
    for (size_t i = 0; i < 4; ++i) Pole[kCertyfikat + i] = pola[i];
  }
  header(nY, "Aplikacja");
  nY -= 30;
  // The caption is kept because odswiez changes it and places the link after it; the link itself
  // does not exist until the first successful refresh.
  oNapis = &add<platform::Napis>(Point{10, nY}, "Uruchom aplikację");
  oHyperLacze = nullptr;
  nY -= 30;
  header(nY, "Połączenie");
  nY -= 30;
  const char* etykiety[] = {"Adres", "Identyfikator", "Kod", "Opis"};
  // Remembers the y of each connection row by slot, so that the buttons can be placed beside rows
  // already laid out.
  int wiersz[kOpis + 1] = {};
  for (size_t i = 0; i < 4; ++i) {
    add<platform::Napis>(Point{10, nY}, etykiety[i]);
    auto& pole = add<platform::POLETEKSTOWE>(Point{120, nY}, Size{275, 20}, 100);
    pole.create();
    // These four fields only show the state of the connection; odswiez fills them and zapisz does
    // not read them.
    pole.disable();
    Pole[kAdres + i] = &pole;
    wiersz[kAdres + i] = nY;
    nY -= 30;
  }
  // With Adres at y = 200 the rows below it are 170, 140 and 110. This button starts at 170 and
  // reaches 225, the other starts at 110 and reaches 165, so they share the height of the four
  // rows with 5 between them.
  oRozpocznij =
      &add<platform::PrzyciskZIkona>(Point{400, wiersz[kIdentyfikator]}, Size{175, 55}, "Rozpocznij", 139);
  oRozpocznij->helpLink = "Naciśnij jeśli chcesz rozpocząć sesję";
  oRozpocznij->activate = [this] { rozpocznij(); };
  oRozpocznij->create();
  oZakoncz = &add<platform::PrzyciskZIkona>(Point{400, wiersz[kOpis]}, Size{175, 55}, "Zakończ", 138);
  oZakoncz->helpLink = "Naciśnij jeśli chcesz zakończyć sesję";
  oZakoncz->activate = [this] { zakoncz(); };
  oZakoncz->create();
}

void OpcjeDorv::wczytaj() {
  const auto& ustawienia = platform::host().oUstawieniaFirmy;
  // The environment has to be set before odswiez, which reads it from this field to initialise the
  // client.
  if (Pole[kSrodowisko] != nullptr && ustawienia)
    Pole[kSrodowisko]->UstawDana(ustawienia->pobierz(platform::ustawienia::DORV_SRO));
  odswiez();
  Pole[kToken]->UstawDana(Dorv::token().value_or(""));
  for (const auto& plik : kPlikiFirmy) {
    // The file fields are missing in the network version, so a null slot is skipped.
    if (auto* pole = Pole[plik.slot]) {
      pole->UstawDana(DorvCertyfikaty::wczytaj(plik.rodzaj, plik.rozszerzenie, std::nullopt, false));
    }
  }
}

void OpcjeDorv::odswiez() {
  // The link is rebuilt at each refresh because its address depends on the environment. Clearing
  // the pointer matters: the returns below add no new link, and the next refresh would otherwise
  // remove one already gone.
  if (oHyperLacze != nullptr) {
    usun(*oHyperLacze);
    oHyperLacze = nullptr;
  }
  const auto api = klient();
  if (!api) return;
  // Without the list on the page no environment is passed at all, which differs from passing an
  // empty one.
  const std::optional<std::string> srodowisko =
      Pole[kSrodowisko] != nullptr ? std::optional<std::string>(wartosc(Pole[kSrodowisko])) : std::nullopt;
  if (!api->ensureInitialized(srodowisko)) {
    Pole[kAdres]->UstawDana("brak");
    // Kod is blanked too, and rozpocznij reads a blank as zero, so a start can still be tried from
    // this state.
    for (const Slot pusty : {kIdentyfikator, kKod, kOpis}) Pole[pusty]->UstawDana("");
    oNapis->setCaption("Brak aplikacji");
    return;
  }
  oNapis->setCaption("Uruchom aplikację");
  // An answer that holds nothing counts as not authenticated, just like false.
  const bool uwierzytelniony = api->IsAuthenticated() == std::optional<bool>(true);
  // The position follows from the caption's text, so setCaption has to come first.
  oHyperLacze = &add<platform::Napis>(platform::flowPos(*oNapis),
                                      std::string(Srodowisko::wedlugHosta(api->cEnvironment).aplikacja));
  Pole[kAdres]->UstawDana(Dorv::environmentToUrl(api->cEnvironment));
  Pole[kIdentyfikator]->UstawDana(api->cIdentifier);
  Pole[kKod]->UstawDana(uwierzytelniony ? "200" : "000");
  Pole[kOpis]->UstawDana(uwierzytelniony ? "Uzyskano dostęp" : "Brak autoryzacji");
}

bool OpcjeDorv::rozpocznij() {
  // Decides by the code odswiez last showed: "200" reads as 200 and refuses a second start, while
  // "000" and a blank both read as 0 and let it go on.
  if (std::atol(wartosc(Pole[kKod]).c_str()) != 0) {
    platform::Niepowodzenie("Uzyskano dostęp do Dorv");
    return false;
  }
  const auto api = klient();
  if (api) {
    auto& ustawienia = platform::host().oUstawieniaFirmy;
    // The stored environment is kept aside so that the one picked on the page can serve this login
    // alone. It is put back after ensureAuthenticated, because the user's choice becomes lasting
    // only through zapisz.
    const platform::Value zapisane =
        ustawienia ? ustawienia->pobierz(platform::ustawienia::DORV_SRO) : platform::Value();
    if (Pole[kSrodowisko] != nullptr && ustawienia)
      ustawienia->ustawPoNazwie(platform::ustawienia::DORV_SRO.nazwa(), wartosc(Pole[kSrodowisko]));
    api->ensureAuthenticated();
    if (Pole[kSrodowisko] != nullptr && ustawienia)
      ustawienia->ustawPoNazwie(platform::ustawienia::DORV_SRO.nazwa(), zapisane);
  }
  // The outcome of the login is read back from the client here, so the returned true says only
  // that a start was allowed, not that access was granted.
  odswiez();
  return true;
}

void OpcjeDorv::zakoncz() {
  if (const auto api = klient()) api->TerminateAuthSession();
  odswiez();
}

bool OpcjeDorv::poprawnie() {
  const std::string token = wartosc(Pole[kToken]);
  // An empty token is accepted, as the company may have none. Any other must have exactly 116
  // characters; unlike the token window, this page offers no way to go on with a different length.
  if (!token.empty() && platform::Utf8Length(token) != 116) {
    platform::Niepowodzenie("Token powinien mieć długość 116 znaków");
    return false;
  }
  return true;
}

bool OpcjeDorv::zapisz() {
  auto& ustawienia = platform::host().oUstawieniaFirmy;
  // Saving goes in order: environment, token, then files. A failure in either of the first two
  // returns false at once, and what comes after it is left unsaved.
  if (Pole[kSrodowisko] != nullptr && ustawienia) {
    try {
      ustawienia->zapiszPoNazwie(platform::ustawienia::DORV_SRO.nazwa(), wartosc(Pole[kSrodowisko]));
    } catch (const std::exception& blad) {
      platform::Niepowodzenie(std::string("Nie można zapisać środowiska Dorv: ") + blad.what());
      return false;
    }
  }
  if (!Dorv::ustawToken(wartosc(Pole[kToken]))) return false;
  // The comparison needs a pass of its own before anything is written, since afterwards the stored
  // paths would equal the fields. Only slots up to kKlucz count, so a change to the offline pair
  // alone leaves the session open.
  bool zmiana = false;
  for (const auto& plik : kPlikiFirmy) {
    auto* pole = Pole[plik.slot];
    if (pole == nullptr) continue;
    if (plik.slot <= kKlucz &&
        wartosc(pole) != DorvCertyfikaty::wczytaj(plik.rodzaj, plik.rozszerzenie, std::nullopt, false)) {
      zmiana = true;
    }
  }
  for (const auto& plik : kPlikiFirmy) {
    if (auto* pole = Pole[plik.slot]) {
      DorvCertyfikaty::zapisz(plik.rodzaj, plik.rozszerzenie, std::nullopt, false, wartosc(pole));
    }
  }
  // The session is ended only after the new paths are stored, so a login that follows finds them
  // in place.
  if (zmiana) zakoncz();
  return true;
}

void OpcjeDorvCertyfikatyBiura::tworzPola(int& nY) {
  Pole.fill(nullptr);
  header(nY, "Certyfikat uwierzytelnienia");
  nY -= 30;
  // plikiPar writes straight into the four consecutive slots. This page creates them under no
  // condition, so its other methods use them without a null test.
  plikiPar(*this, nY, &Pole[kCertyfikat]);
}

void OpcjeDorvCertyfikatyBiura::wczytaj() {
  for (size_t i = kCertyfikat; i <= kKluczOffline; ++i) {
    const auto& plik = kPlikiFirmy[i - kCertyfikat];
    // The last argument is true here and false on the company's page, with the same kinds and
    // extensions; it is what keeps the two sets of paths apart.
    Pole[i]->UstawDana(DorvCertyfikaty::wczytaj(plik.rodzaj, plik.rozszerzenie, std::nullopt, true));
  }
}

bool OpcjeDorvCertyfikatyBiura::zapisz() {
  for (size_t i = kCertyfikat; i <= kKluczOffline; ++i) {
    const auto& plik = kPlikiFirmy[i - kCertyfikat];
    // Saving here compares nothing and ends no session, unlike the company's page.
    DorvCertyfikaty::zapisz(plik.rodzaj, plik.rozszerzenie, std::nullopt, true, wartosc(Pole[i]));
  }
  return true;
}

namespace {

// The constructor of the constant below registers both groups while the program's static objects
// are set up, with no explicit call. Count() sits inside the lambda, so the rows are counted when
// the group is built, once the host and office state it depends on can be read.
struct GrupyOpcji {
  GrupyOpcji() {
    platform::OKNOEDYCJIOPCJI::zarejestrujGrupe(
        "Dorv", [](platform::OKNOEDYCJIOPCJI& okno) { okno.dodaj<OpcjeDorv>("Dorv", OpcjeDorv::Count()); });
    platform::OKNOEDYCJIOPCJI::zarejestrujGrupe("Dorv biura", [](platform::OKNOEDYCJIOPCJI& okno) {
      okno.dodaj<OpcjeDorvCertyfikatyBiura>("Certyfikaty biura", OpcjeDorvCertyfikatyBiura::Count());
    });
  }
} const kGrupy;

}  // namespace

}  // namespace dorv
