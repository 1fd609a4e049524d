// Sub-register selectors, labels and the EWID entries.
#include "podstawy/documents/Ewidencje.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/EWID.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/CodeBlock.h"
#include "platform/ports/PlanEwidencjiKsiegowych.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/PRZYCISKGRAFICZNY.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/documents/PoleNumeruEwidencji.h"

namespace podstawy {

namespace {
// Answers questions about sub-registers from the process-wide class variables and, where those are
// not enough, from table EWID. The chooser hands its result to a callback, and Zmien uses that to
// write the number for new documents, the shown selector and the label together. Table reads open
// EWID through a local KontekstZbioru, and the field and movement calls that follow name no table,
// so they depend on it being opened first. The registrar at the end offers the same functions by
// name, turning loosely typed Values into selectors on the way.
constexpr const char* kBrak = "<Brak ewidencji>";
constexpr const char* kWszystkie = "<Wszystkie ewidencje>";
constexpr const char* kBrakIWszystkie = "<Brak ewidencji/Wszystkie ewidencje>";
}  // namespace

// Repeats the initialisers in the class declaration, so a changed default has to be changed in
// both places.
void Ewidencje::InitClass() {
  EwidencjeAktywne = true;
  NumerEwidencji = 0;
  PokazNumerEwidencji.reset();
  OpisEwidencji = kWszystkie;
}

bool Ewidencje::CzyZgadzaSieEwidencja(SelektorEwidencji filtr, int numerDokumentu) {
  // The first test is for a missing value, not for zero: filter 0 passes only documents numbered
  // 0, while an empty filter passes every document.
  return !filtr || *filtr == numerDokumentu;
}

int Ewidencje::FaktycznyNumerEwidencji(std::optional<int> numer) {
  // Only a left-out argument falls back to NumerEwidencji. An explicit 0 stays 0 even when
  // NumerEwidencji is 5, and -1 also becomes 0.
  const int n = numer.value_or(NumerEwidencji);
  return n > 0 ? n : 0;
}

bool Ewidencje::CzyPowinienPokazacNumer(SelektorEwidencji s) { return EwidencjeAktywne && s.has_value(); }

std::string Ewidencje::PelenNumer(SelektorEwidencji s) {
  if (!s) return kWszystkie;
  if (*s == 0) return kBrak;
  // The current sub-register is labelled from the class variables, without opening EWID, so this
  // text follows OpisEwidencji and not the table row.
  if (*s == NumerEwidencji) return std::to_string(NumerEwidencji) + " - " + platform::AllTrim(OpisEwidencji);
  platform::KontekstZbioru ewid;
  ewid.otworz("EWID");
  if (ewid.otwarty()) {
    platform::UstawPorzadek(1);
    if (platform::Seek({*s})) {
      return std::to_string(platform::FieldN(kolumny::EWID::NR_EWID).toLongLong()) + " - " +
             platform::AllTrim(platform::FieldC(kolumny::EWID::OPIS));
    }
  }
  // Reached both when EWID cannot be opened and when it has no such row; 7 then gives "7 -
  // <Nieznana ewidencja>".
  return std::to_string(*s) + " - <Nieznana ewidencja>";
}

std::string Ewidencje::KrotkiNumer(SelektorEwidencji s) {
  if (!EwidencjeAktywne || !s) return {};
  // Pads to three digits, so 7 becomes 007 and the selector for none becomes 000.
  return platform::StrZero(*s, 3);
}

int Ewidencje::DomyslnaEwidencja() {
  platform::KontekstZbioru ewid;
  ewid.otworz("EWID");
  if (!ewid.otwarty()) return 0;
  platform::UstawPorzadek(0);
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
    // The first flagged row wins if several are flagged. With no flagged row or no table the
    // result is 0, the same number as no sub-register.
    if (platform::FieldL(kolumny::EWID::DOMYSLNA))
      return static_cast<int>(platform::FieldN(kolumny::EWID::NR_EWID).toLongLong());
  }
  return 0;
}

std::vector<PozycjaEwidencji> Ewidencje::OdczytajEwidencje(bool brak, bool wszystkie) {
  std::vector<PozycjaEwidencji> lista;
  if (!EwidencjeAktywne) {
    // With sub-registers off both flags are ignored and this is the sole entry: documents get 0
    // and the lists show everything.
    lista.push_back({0, std::nullopt, false, kBrakIWszystkie});
    return lista;
  }
  if (brak) lista.push_back({0, 0, false, kBrak});
  if (brak && wszystkie) lista.push_back({0, std::nullopt, false, kWszystkie});
  platform::KontekstZbioru ewid;
  ewid.otworz("EWID");
  // The fixed entries added above are still returned when the table cannot be opened.
  if (!ewid.otwarty()) return lista;
  platform::UstawPorzadek(0);
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
    const int numer = static_cast<int>(platform::FieldN(kolumny::EWID::NR_EWID).toLongLong());
    lista.push_back({numer, numer, platform::FieldL(kolumny::EWID::DOMYSLNA),
                     platform::AllTrim(platform::FieldC(kolumny::EWID::OPIS))});
  }
  return lista;
}

// The button handlers hold references to locals of this call (the window, the field, the
// callback), so they must not run after it returns.
void Ewidencje::Wybierz(SelektorEwidencji biezacy, bool wszystkie, Wybrano wybrano) {
  if (!EwidencjeAktywne) {
    AktywujEwidencje();
    return;
  }
  using platform::Point;
  using platform::Size;
  platform::OknoModalne okno(Size{340, 80}, "Zmień ewidencję");
  okno.create();
  auto& obszar = okno.drawingArea();
  obszar.add<platform::Napis>(Point{10, 50}, "Ewidencja");
  Point pozycja{100, 50};
  Size rozmiar{210, 20};
  auto& pole = obszar.add<PoleNumeruEwidencji>(pozycja, rozmiar, wszystkie);
  pole.create();
  pole.ustawDana(biezacy);
  auto& lista = obszar.add<platform::PRZYCISKGRAFICZNY>(Point{315, 50}, Size{20, 20}, 8);
  lista.tabStop = false;
  lista.activate = [&okno] {
    // The chooser closes without calling wybrano, so the selection stays as it was; if no
    // catalogue can be created, nothing else happens.
    okno.destroy();
    // The catalogue window lives until the user closes it.
    if (auto katalog = platform::ports::PlanEwidencjiKsiegowych::nowy.tryCreate())
      platform::GOkno().adopt(katalog);
  };
  lista.create();
  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{60, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [&okno, &pole, &wybrano] {
    // The field belongs to the window, so its values are read before destroy, and the main window
    // is refreshed last so that it sees what the callback wrote. An empty callback is allowed.
    if (wybrano) wybrano(pole.pobierzNumerEwidencji(), pole.pobierzPokazNumerEwidencji(), pole.opis());
    okno.destroy();
    platform::GOkno().Aktualizuj();
  };
  ok.create();
  auto& anuluj = obszar.add<platform::PrzyciskZIkona>(Point{170, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&okno] { okno.destroy(); };
  anuluj.create();
  okno.show();
}

void Ewidencje::Zmien(bool pokazywana) {
  // The flag sets the starting entry and whether all sub-registers are offered; "OK" writes all
  // three variables in either mode. NumerEwidencji 0 is passed as the selector for none, not for
  // all.
  Wybierz(pokazywana ? PokazNumerEwidencji : SelektorEwidencji(NumerEwidencji), pokazywana,
          [](int numer, SelektorEwidencji pokazNumer, const std::string& opis) {
            NumerEwidencji = numer;
            PokazNumerEwidencji = pokazNumer;
            OpisEwidencji = opis;
          });
}

void Ewidencje::AktywujEwidencje() {
  if (platform::Pytanie(
          "Funkcjonalność ta będzie dostępna dopiero wtedy, gdy zostanie włączona opcja prowadzenia "
          "wielu ewidencji.\r\n\r\nCzy chcesz to zrobić teraz?")) {
    platform::OKNOEDYCJIOPCJI::Stworz("Ewidencje");
  }
}

namespace {

using platform::Value;

// A selector: a number one sub-register (0 none), anything else every sub-register.
SelektorEwidencji selektor(const Value& v) {
  return v.isNumber() ? SelektorEwidencji(static_cast<int>(v.asNumber().toLongLong())) : std::nullopt;
}
template <class R>
auto zSelektorem(R (*f)(SelektorEwidencji)) {
  // The function pointer is captured by value, so the returned wrapper can outlive this call.
  return [f](const Value& s) { return f(selektor(s)); };
}

}  // namespace

}  // namespace podstawy

namespace platform {

// A chooser entry: number, shown number, default flag, label.
template <>
struct Conversion<podstawy::PozycjaEwidencji> : ConversionBase {
  static std::string typeName() { return "tablica (numer, pokazywany numer, domyślna, opis)"; }
  static Value to(const podstawy::PozycjaEwidencji& p) {
    // A missing shown number becomes an empty Value and not 0, which would mean documents without
    // a sub-register.
    return Array{p.numer, p.pokazNumer ? Value(*p.pokazNumer) : Value(), p.domyslna, p.opis};
  }
};

}  // namespace platform

namespace podstawy {
namespace {

// Built during static initialisation, so the class is registered without an explicit call. The
// variables are wrapped in lambdas that read them at each call; passing their values here would
// freeze the initial ones.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Ewidencje")
        .classMethod("EwidencjeAktywne", [] { return Ewidencje::EwidencjeAktywne; })
        .classMethod("NumerEwidencji", [] { return Ewidencje::NumerEwidencji; })
        .classMethod("PokazNumerEwidencji", [] { return Ewidencje::PokazNumerEwidencji; })
        .classMethod("OpisEwidencji", [] { return Ewidencje::OpisEwidencji; })
        .classMethod("InitClass", &Ewidencje::InitClass)
        .classMethod("BrakEwidencji", &Ewidencje::BrakEwidencji)
        .classMethod("WszystkieEwidencje", &Ewidencje::WszystkieEwidencje)
        .classMethod("CzyEwidencja", zSelektorem(&Ewidencje::CzyEwidencja))
        .classMethod("CzyBrakEwidencji", zSelektorem(&Ewidencje::CzyBrakEwidencji))
        .classMethod("CzyWszystkieEwidencje", zSelektorem(&Ewidencje::CzyWszystkieEwidencje))
        .classMethod("CzyZgadzaSieEwidencja",
                     [](const Value& filtr, int numer) {
                       return Ewidencje::CzyZgadzaSieEwidencja(selektor(filtr), numer);
                     })
        .classMethod("FaktycznyNumerEwidencji", &Ewidencje::FaktycznyNumerEwidencji)
        .classMethod("CzyPowinienPokazacNumer", zSelektorem(&Ewidencje::CzyPowinienPokazacNumer))
        .classMethod("PelenNumer", zSelektorem(&Ewidencje::PelenNumer))
        .classMethod("KrotkiNumer", zSelektorem(&Ewidencje::KrotkiNumer))
        .classMethod("DomyslnaEwidencja", &Ewidencje::DomyslnaEwidencja)
        .classMethod("OdczytajEwidencje",
                     [](std::optional<bool> brak, std::optional<bool> wszystkie) {
                       return Ewidencje::OdczytajEwidencje(brak.value_or(false), wszystkie.value_or(false));
                     })
        .classMethod("Wybierz",
                     [](const Value& biezacy, std::optional<bool> wszystkie,
                        const std::function<void(int, SelektorEwidencji, const std::string&)>& wybrano) {
                       Ewidencje::Wybierz(selektor(biezacy), wszystkie.value_or(false), wybrano);
                     })
        .classMethod("Zmien", &Ewidencje::Zmien)
        .classMethod("ZmienPokazywana", &Ewidencje::ZmienPokazywana)};

}  // namespace

}  // namespace podstawy
