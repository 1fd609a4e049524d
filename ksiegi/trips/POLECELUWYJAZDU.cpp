// The trip-purpose field and the catalogue's editor.
#include "ksiegi/trips/POLECELUWYJAZDU.h"

#include <memory>
#include <utility>

#include "ksiegi/trips/dictionary/CELE.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/UiError.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
using platform::Value;
namespace k = kolumny::CELE;

namespace {

constexpr int kDlugoscOpisu = 100;  // CELE's OPIS

class EdycjaCeluWyjazdu : public platform::OknoEdycji {
 public:
  enum PoleCelu : int { kOpis = 1 };
  EdycjaCeluWyjazdu(std::string title, int area, long long recNo, platform::PROSTAPRZEGLADARKA* browser) {
    Init(std::move(title), area, recNo, browser);
  }
  std::string className() const override { return "EdycjaCeluWyjazdu"; }

  void TworzPola() override {
    Pole.resize(kOpis);
    Rozmiar = {560, 110};
    Poruszanie = false;
    auto& area = drawingArea();
    area.add<platform::Napis>(Point{10, 50}, "Cel podróży");
    auto& opis = area.add<platform::POLETEKSTOWE>(Point{110, 50}, Size{430, 20}, kDlugoscOpisu);
    opis.create();
    opis.wymagane();
    Pole[kOpis] = &opis;
    powiaz(opis, k::OPIS, {{}, {}, true});
  }
  void WypelnijPola() override {
    wypelnijPowiazane();
    wczytany_ = platform::AllTrim(Pole[kOpis]->PobierzDana().toText());
  }
  bool PolaWypelnione() override {
    const std::string opis = platform::AllTrim(Pole[kOpis]->PobierzDana().toText());
    if (opis.empty()) return NieprawidlowePole("Pole celu podróży nie zostało wypełnione", kOpis);
    if (opis != wczytany_ && platform::XqlExists("FROM CELE WHERE OPIS={1}", {opis}))
      return NieprawidlowePole("Cel podróży „" + opis + "” już jest w katalogu", kOpis);
    return true;
  }

 private:
  std::string wczytany_;
};

}  // namespace

POLECELUWYJAZDU::POLECELUWYJAZDU(platform::Control& parent, platform::Point position,
                                 std::optional<platform::Size> size, int dlugosc)
    : PolePrzegladarki(parent, position, size), dlugosc_(dlugosc) {
  plik = "CELE";
  pola = {"OPIS"};
  opis = {"Cel podróży"};
  dlugosc = {60};
  Rekord = {Value("")};
  const auto edytor = [this](const std::string& tytul, long long rekord) {
    auto okno = std::make_shared<EdycjaCeluWyjazdu>(tytul, platform::Wybrany(), rekord, Przegladarka);
    if (!okno->isDestroyed()) platform::GOkno().adopt(okno).show();
  };
  bNowy = [edytor] { edytor("Nowy cel podróży", 0); };
  bEdytuj = [edytor] {
    if (!platform::Eof()) edytor("Edycja celu podróży", platform::RecNo());
  };
  // A purpose deleted from the catalogue stays in the trips that name it: they keep their own text.
  bUsun = [] {
    if (platform::Eof()) return;
    const std::string cel = platform::AllTrim(platform::FieldC(k::OPIS));
    if (!platform::Pytanie("Czy usunąć cel podróży „" + cel + "” z katalogu?")) return;
    platform::Transakcja transakcja;
    if (!platform::RecLock()) {
      platform::Niepowodzenie("Nie można usunąć celu podróży „" + cel +
                              "”: jest w tej chwili edytowany przez innego użytkownika.");
      return;
    }
    if (!platform::UsunRekord()) {
      platform::Niepowodzenie("Nie można usunąć celu podróży „" + cel + "”.");
      return;
    }
    transakcja.commit();
  };
}

// Any purpose may be typed; only its length is bound by the column that keeps it.
platform::Value POLECELUWYJAZDU::parse(std::string_view text) const {
  const std::string cel = platform::RTrim(text);
  if (platform::Utf8Length(cel) > static_cast<size_t>(dlugosc_))
    throw platform::UiError("Cel podróży „" + platform::Shortened(cel) + "” jest dłuższy niż " +
                            std::to_string(dlugosc_) + " znaków");
  return cel;
}

}  // namespace ksiegi
