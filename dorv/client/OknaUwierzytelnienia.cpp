// The authentication windows of the gate, laid out in the platform's window model.
#include "dorv/client/OknaUwierzytelnienia.h"

#include "dorv/client/Dorv.h"
#include "dorv/client/Dorv2Api.h"
#include "dorv/client/DorvCertyfikaty.h"
#include "platform/core/Text.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace dorv {

using platform::Point;
using platform::Size;

namespace {

// OK and Anuluj centred at the foot of a window of drawing width w.
platform::PrzyciskZIkona& przyciskiOkAnuluj(platform::OknoModalne& okno, int w) {
  auto& obszar = okno.drawingArea();
  // The pair takes 210 across: two buttons of 100 with a gap of 10. In a window of width 550 OK
  // starts at 170 and Anuluj at 280, ending at 380, which leaves 170 on both sides. OK gets no
  // action here; the caller puts one on the returned reference before it shows the window.
  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2, 10}, Size{100, 25}, "OK", 9);
  ok.skrotKlawiszowy(platform::KlawiszF(2));
  ok.isDefault = true;
  ok.create();
  auto& anuluj =
      obszar.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2 + 110, 10}, Size{100, 25}, "Anuluj", 24);
  // Cancelling only destroys the window and writes no result, so whatever the caller set its
  // result to beforehand is the answer for a cancel.
  anuluj.activate = [&okno] { okno.destroy(); };
  anuluj.create();
  return ok;
}

void odnosnik(platform::OknoModalne& okno, int y, const std::string& opis, const std::string& adres) {
  // The address is placed by flowPos from the finished label, so the label has to be created
  // first.
  auto& napis = okno.drawingArea().add<platform::Napis>(Point{10, y}, opis);
  napis.create();
  okno.drawingArea().add<platform::Napis>(platform::flowPos(napis), adres).create();
}

}  // namespace

OknaUwierzytelnienia::Sposob OknaUwierzytelnienia::wybierzSposob() {
  // Brak stays the answer unless one of the three buttons replaces it, so closing the window in
  // another way reads as a cancel.
  Sposob wybrany = Sposob::Brak;
  platform::OknoModalne okno(Size{550, 80}, "Uwierzytelnianie");
  okno.create();
  auto& obszar = okno.drawingArea();
  obszar.add<platform::Napis>(Point{20, 48}, "Wybierz sposób uwierzytelnienia").create();
  struct Przycisk {
    int x;
    const char* napis;
    int klawisz;
    Sposob sposob;
  };
  // Each button is 170 wide and starts 180 after the one before it: 10, 190 and 370, the last
  // ending at 540 in a window of 550. A new way needs a wider window as well as a row here.
  const Przycisk przyciski[] = {{10, "Podpis kwalifikowany", 2, Sposob::Podpis},
                                {190, "Certyfikat Dorv", 3, Sposob::Certyfikat},
                                {370, "Token", 4, Sposob::Token}};
  platform::Control* pierwszy = nullptr;
  for (const auto& p : przyciski) {
    auto& przycisk = obszar.add<platform::PrzyciskZIkona>(Point{p.x, 10}, Size{170, 25}, p.napis, 116);
    przycisk.skrotKlawiszowy(platform::KlawiszF(p.klawisz));
    // The way is copied into each handler, while the window and the result are held by reference;
    // both are locals that outlive show(), which returns only once the modal window is closed.
    przycisk.activate = [&okno, &wybrany, sposob = p.sposob] {
      wybrany = sposob;
      okno.destroy();
    };
    przycisk.create();
    // The first entry of the table becomes the default button and gets the focus, so reordering
    // the table also changes which way is offered first.
    if (pierwszy == nullptr) {
      przycisk.isDefault = true;
      pierwszy = &przycisk;
    }
  }
  okno.focus(pierwszy);
  okno.show();
  return wybrany;
}

namespace {

// The certificate window of a kind of files ("Uwierzytelnienie", "Offline"); with a remembered password
// (the offline signing) one row more, for the box that keeps it.
OknaUwierzytelnienia::Certyfikat oknoCertyfikatu(const std::string& tytul, const std::string& rodzaj,
                                                 const std::string& adresAplikacji,
                                                 const std::string* zapamietaneHaslo) {
  OknaUwierzytelnienia::Certyfikat wynik;
  // Rows are measured from the foot of the window, so an extra row at the bottom pushes the others
  // up by 30. Offline the certificate sits at 165, the key at 135 and the password at 105, while
  // the box takes 75, where the password stands otherwise.
  const int wiersz = zapamietaneHaslo != nullptr ? 30 : 0;
  platform::OknoModalne okno(Size{580, 170 + wiersz}, tytul);
  okno.create();
  auto& obszar = okno.drawingArea();
  const int w = okno.drawingAreaCurrentSize().width;
  obszar.add<platform::Napis>(Point{10, 135 + wiersz}, "Certyfikat").create();
  auto& plikCertyfikatu = obszar.add<platform::POLETEKSTOWE>(Point{120, 135 + wiersz}, Size{w - 180, 20});
  plikCertyfikatu.create();
  plikCertyfikatu.UstawDana(DorvCertyfikaty::pobierz(rodzaj, "crt"));
  obszar.add<platform::Napis>(Point{10, 105 + wiersz}, "Klucz prywatny").create();
  auto& plikKlucza = obszar.add<platform::POLETEKSTOWE>(Point{120, 105 + wiersz}, Size{w - 180, 20});
  plikKlucza.create();
  plikKlucza.UstawDana(DorvCertyfikaty::pobierz(rodzaj, "key"));
  obszar.add<platform::Napis>(Point{10, 75 + wiersz}, "Hasło").create();
  auto& haslo = obszar.add<platform::POLETEKSTOWE>(Point{120, 75 + wiersz}, Size{w - 130, 20}, 64);
  haslo.unReadable = true;
  haslo.create();
  // The box stays null in the authentication window, so the OK handler has to test the pointer
  // before it reads the tick.
  platform::POLEZAZNACZENIA* zapamietaj = nullptr;
  if (zapamietaneHaslo != nullptr) {
    // A null pointer and an empty string differ here: null leaves the box out altogether, while an
    // empty password still shows it, unticked and with an empty field.
    haslo.UstawDana(*zapamietaneHaslo);
    zapamietaj = &obszar.add<platform::POLEZAZNACZENIA>(Point{120, 75}, "Zapamiętaj hasło");
    zapamietaj->create();
    zapamietaj->UstawDana(!zapamietaneHaslo->empty());
  }
  odnosnik(okno, 45, "Zarządzaj certyfikatami na stronie", adresAplikacji);
  auto& ok = przyciskiOkAnuluj(okno, w);
  // The handler never closes the window itself; it passes the window and the three fields to
  // DorvCertificateAuthOk. When that answers nothing the password becomes "", and a later press of
  // OK overwrites all four members again.
  ok.activate = [&] {
    wynik.certyfikat = plikCertyfikatu.PobierzDana().toText();
    wynik.klucz = plikKlucza.PobierzDana().toText();
    wynik.zapamietaj = zapamietaj != nullptr && zapamietaj->checked();
    wynik.haslo = Dorv2Api::DorvCertificateAuthOk(okno, plikCertyfikatu, plikKlucza, haslo).value_or("");
  };
  okno.focus(&haslo);
  okno.show();
  // The password is the mark of acceptance. A refused OK followed by Anuluj leaves the paths
  // filled in wynik, so the whole result is dropped rather than returned half filled.
  if (wynik.haslo.empty()) return {};
  return wynik;
}

}  // namespace

OknaUwierzytelnienia::Certyfikat OknaUwierzytelnienia::certyfikat(const std::string& adresAplikacji) {
  return oknoCertyfikatu("Uwierzytelnianie za pomocą certyfikatu Dorv", "Uwierzytelnienie", adresAplikacji,
                         nullptr);
}

OknaUwierzytelnienia::Certyfikat OknaUwierzytelnienia::certyfikatOffline(
    const std::string& adresAplikacji, const std::string& zapamietaneHaslo) {
  // The address of the string is passed even when it is empty, which is what brings up the row
  // with the box.
  return oknoCertyfikatu("Podpisywanie dokumentu w trybie offline", "Offline", adresAplikacji,
                         &zapamietaneHaslo);
}

std::optional<KsefLibrary::PlikPodpisu> OknaUwierzytelnienia::podpisKwalifikowany() {
  // The result holds nothing until both checks in the OK handler have passed.
  std::optional<KsefLibrary::PlikPodpisu> wynik;
  platform::OknoModalne okno(Size{580, 110}, "Podpis kwalifikowany");
  okno.create();
  auto& obszar = okno.drawingArea();
  const int w = okno.drawingAreaCurrentSize().width;
  obszar.add<platform::Napis>(Point{10, 75}, "Plik podpisu").create();
  auto& plik = obszar.add<platform::POLETEKSTOWE>(Point{120, 75}, Size{w - 130, 20});
  plik.create();
  obszar.add<platform::Napis>(Point{10, 45}, "Hasło").create();
  auto& haslo = obszar.add<platform::POLETEKSTOWE>(Point{120, 45}, Size{w - 130, 20}, 64);
  haslo.unReadable = true;
  haslo.create();
  auto& ok = przyciskiOkAnuluj(okno, w);
  ok.activate = [&] {
    // Only the path is trimmed, so one made of blanks counts as missing; the password is taken
    // exactly as typed, since blanks may belong to it.
    const std::string sciezka = platform::AllTrim(plik.PobierzDana().toText());
    if (sciezka.empty()) {
      platform::Niepowodzenie("Proszę wybrać plik podpisu kwalifikowanego");
      okno.focus(&plik);
      return;
    }
    // The path is checked before the password, so with both missing the user hears about the file
    // first. Each failed check returns before destroy(), which keeps the window open with the
    // focus on the field to correct.
    if (haslo.PobierzDana().toText().empty()) {
      platform::Niepowodzenie("Proszę podać hasło");
      okno.focus(&haslo);
      return;
    }
    // The fields are read into the result before the window that holds them is destroyed.
    wynik = KsefLibrary::PlikPodpisu{sciezka, haslo.PobierzDana().toText()};
    okno.destroy();
  };
  okno.focus(&plik);
  okno.show();
  return wynik;
}

std::string OknaUwierzytelnienia::token(const std::string& adresAplikacji) {
  std::string wynik;
  platform::OknoModalne okno(Size{580, 140}, "Uwierzytelnianie za pomocą tokenu Dorv");
  okno.create();
  auto& obszar = okno.drawingArea();
  const int w = okno.drawingAreaCurrentSize().width;
  obszar.add<platform::Napis>(Point{10, 105}, "Wprowadź token").create();
  auto& pole = obszar.add<platform::POLETEKSTOWE>(Point{120, 105}, Size{w - 130, 20}, 116);
  pole.unReadable = true;
  pole.create();
  // A token already stored fills the field and ticks the box; without one both start empty.
  const std::string zapamietany = Dorv::token().value_or("");
  pole.UstawDana(zapamietany);
  auto& zapamietaj = obszar.add<platform::POLEZAZNACZENIA>(Point{120, 75}, "Zapamiętaj token");
  zapamietaj.create();
  zapamietaj.UstawDana(!zapamietany.empty());
  odnosnik(okno, 45, "Zarządzaj tokenami na stronie", adresAplikacji);
  auto& ok = przyciskiOkAnuluj(okno, w);
  ok.activate = [&] {
    // The token is not trimmed, so a blank pasted after 116 characters makes 117 and brings up the
    // question about its length.
    const std::string token = pole.PobierzDana().toText();
    if (token.empty()) {
      platform::Niepowodzenie("Proszę wprowadzić token");
      okno.focus(&pole);
      return;
    }
    // The length is counted in characters, not bytes. A different length is only a warning here:
    // the question is asked just in that case, and a refusal leaves the window open for a
    // correction.
    if (platform::Utf8Length(token) != 116 &&
        !platform::Pytanie("Token powinien zawierać 116 znaków. Czy mimo to chcesz kontynuować?")) {
      return;
    }
    // The token is stored before the result is set, so a failed store returns nothing yet and the
    // user can try again or untick the box. Unticked, ustawToken is not called: what is stored
    // stays as it was and the typed token is only returned.
    if (zapamietaj.checked() && !Dorv::ustawToken(token)) return;  // the message said why; the window stays
    wynik = token;
    okno.destroy();
  };
  okno.focus(&pole);
  okno.show();
  return wynik;
}

}  // namespace dorv
