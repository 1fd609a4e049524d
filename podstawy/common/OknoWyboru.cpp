// The chooser of the searches, one window for the goods and the stock documents alike.
#include "podstawy/common/OknoWyboru.h"

#include "platform/ui/DrawingArea.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace podstawy {

using platform::Value;

void OknoWyboru(const std::string& tytul, platform::Array wiersze, const std::vector<KolumnaWyboru>& kolumny,
                const std::function<void(int numer, const Value& wiersz)>& wybrano) {
  platform::OknoModalne okno(platform::Size{700, 480}, tytul);
  okno.create();
  auto& obszar = okno.drawingArea();
  auto& lista = obszar.add<platform::Przegladarka>(platform::Point{10, 45}, platform::Size{680, 420});
  lista.Wiersze = 2;
  lista.aArray = std::move(wiersze);
  lista.create();
  for (size_t i = 0; i < kolumny.size(); ++i) {
    lista.addColumn(
        [&lista, i]() -> Value {
          const Value wiersz = lista.wiersz();
          return wiersz.isArray() ? wiersz.asArray()[i] : Value();
        },
        kolumny[i].szerokosc, kolumny[i].naglowek, kolumny[i].typ);
  }
  const auto pokazWybrany = [&okno, &lista, wybrano] {
    const int numer = lista.nPos;
    const Value wiersz = lista.wiersz();
    okno.destroy();
    wybrano(numer, wiersz);
  };
  auto& ok = obszar.add<platform::PrzyciskZIkona>(platform::Point{245, 10}, platform::Size{100, 25}, "OK", 9);
  ok.activate = pokazWybrany;
  ok.create();
  auto& anuluj =
      obszar.add<platform::PrzyciskZIkona>(platform::Point{355, 10}, platform::Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&okno] { okno.destroy(); };
  anuluj.create();
  lista.itemSelected = pokazWybrany;
  lista.setInputFocus();
  lista.refreshAll();
  okno.show();
}

}  // namespace podstawy
