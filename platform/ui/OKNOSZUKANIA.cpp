// The search window of the list windows.
#include "platform/ui/OKNOSZUKANIA.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace platform {

OKNOSZUKANIA::OKNOSZUKANIA(std::vector<const Column*> pola, std::vector<std::string> opisy, int obszar,
                           PROSTAPRZEGLADARKA& przegladarka, Window* owner)
    : OknoModalne(Size{420, 105}, "Wyszukaj", owner),
      pola_(std::move(pola)),
      obszar_(obszar),
      przegladarka_(przegladarka) {
  create();
  auto& o = drawingArea();
  o.add<Napis>(Point{10, 75}, "Szukaj w").create();
  pole_ = &o.add<PoleZwijane>(Point{110, 75 - 200}, Size{300, 220});
  pole_->create();
  for (size_t i = 0; i < opisy.size(); ++i) pole_->addItem(opisy[i], static_cast<int>(i + 1));
  pole_->UstawDana(1);
  o.add<Napis>(Point{10, 45}, "Szukany tekst").create();
  tekst_ = &o.add<POLETEKSTOWE>(Point{110, 45}, Size{300, 20}, 100);
  tekst_->create();
  auto& szukajP = o.add<PrzyciskZIkona>(Point{105, 10}, Size{100, 25}, "Szukaj", 5);
  szukajP.activate = [this] {
    if (szukaj()) destroy();
  };
  szukajP.create();
  auto& anuluj = o.add<PrzyciskZIkona>(Point{215, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [this] { destroy(); };
  anuluj.create();
  focus(tekst_);
}

bool OKNOSZUKANIA::szukaj() {
  const long long wybor = pole_->PobierzDana().toInt();
  if (wybor < 1 || wybor > static_cast<long long>(pola_.size())) return false;
  const Column& pole = *pola_[static_cast<size_t>(wybor - 1)];
  const std::string szukany = Upper(AllTrim(tekst_->PobierzDana().toText()));
  if (szukany.empty()) return false;
  KontekstZbioru obszar;
  Wybierz(obszar_);
  const long long start = przegladarka_.current();
  const auto pasuje = [&] { return Upper(FieldGet(pole).toText()).find(szukany) != std::string::npos; };
  // From the row after the current one to the end, then from the top up to the current one.
  if (start != 0 && GoTo(start)) {
    for (Skip(1); !Eof(); Skip(1)) {
      if (pasuje()) return przegladarka_.idzDoRekordu(RecNo());
    }
  }
  for (GoTop(); !Eof() && RecNo() != start; Skip(1)) {
    if (pasuje()) return przegladarka_.idzDoRekordu(RecNo());
  }
  if (start != 0 && GoTo(start) && pasuje()) return true;
  Niepowodzenie("Nie znaleziono \"" + Shortened(AllTrim(tekst_->PobierzDana().toText())) + "\".");
  if (start != 0) GoTo(start);
  return false;
}

}  // namespace platform
