// The sub-register drop-down field.
#include "podstawy/documents/PoleNumeruEwidencji.h"

#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"

namespace podstawy {

namespace {
constexpr int kLista = 180;  // the height of the open list below the box
}

platform::Point PoleNumeruEwidencji::obnizona(platform::Point& pozycja) {
  pozycja.y -= kLista;
  return pozycja;
}

platform::Size PoleNumeruEwidencji::wydluzony(platform::Size& rozmiar) {
  rozmiar.height += kLista;
  return rozmiar;
}

PoleNumeruEwidencji::PoleNumeruEwidencji(platform::Control& parent, platform::Point& pozycja,
                                         platform::Size& rozmiar, bool lPokazywanie)
    : PoleZwijane(parent, obnizona(pozycja), wydluzony(rozmiar)),
      aEwidencje(Ewidencje::OdczytajEwidencje(true, lPokazywanie)),
      lPokazywanieEwidencji(lPokazywanie) {}

PoleNumeruEwidencji& PoleNumeruEwidencji::create() {
  PoleZwijane::create();
  for (const auto& e : aEwidencje) {
    addItem(Ewidencje::CzyEwidencja(e.numer) ? std::to_string(e.numer) + " - " + platform::AllTrim(e.opis)
                                             : e.opis);
  }
  return *this;
}

PoleNumeruEwidencji& PoleNumeruEwidencji::ustawDana(SelektorEwidencji selektor) {
  // Every matching entry is selected in turn, so of equal values the last one stays.
  for (size_t i = 0; i < aEwidencje.size(); ++i) {
    const auto& e = aEwidencje[i];
    const SelektorEwidencji wartosc = lPokazywanieEwidencji ? e.pokazNumer : SelektorEwidencji(e.numer);
    if (wartosc == selektor) UstawDana(static_cast<int>(i) + 1);
  }
  return *this;
}

const PozycjaEwidencji* PoleNumeruEwidencji::wybrana() const {
  const int p = position();
  if (p < 1 || static_cast<size_t>(p) > aEwidencje.size()) return nullptr;
  return &aEwidencje[static_cast<size_t>(p) - 1];
}

SelektorEwidencji PoleNumeruEwidencji::pobierzDana() const {
  const auto* e = wybrana();
  if (!e) return 0;
  return lPokazywanieEwidencji ? e->pokazNumer : SelektorEwidencji(e->numer);
}

int PoleNumeruEwidencji::pobierzNumerEwidencji() const {
  const auto* e = wybrana();
  return e ? e->numer : 0;
}

SelektorEwidencji PoleNumeruEwidencji::pobierzPokazNumerEwidencji() const {
  const auto* e = wybrana();
  return e ? e->pokazNumer : SelektorEwidencji(0);
}

bool PoleNumeruEwidencji::domyslna() const {
  const auto* e = wybrana();
  return e && e->domyslna;
}

std::string PoleNumeruEwidencji::opis() const {
  const auto* e = wybrana();
  return e ? e->opis : std::string();
}

}  // namespace podstawy

namespace platform {

// {x, y} and {width, height}, as the windows' code writes them.
template <>
struct Conversion<Point> : ConversionBase {
  static std::string typeName() { return "tablica (x, y)"; }
  static Point from(const Value& v) {
    const auto xy = Conversion<std::array<int, 2>>::from(v);
    return {xy[0], xy[1]};
  }
};
template <>
struct Conversion<Size> : ConversionBase {
  static std::string typeName() { return "tablica (szerokość, wysokość)"; }
  static Size from(const Value& v) {
    const auto wh = Conversion<std::array<int, 2>>::from(v);
    return {wh[0], wh[1]};
  }
};

}  // namespace platform

namespace podstawy {
namespace {

// The field belongs to its parent, as every control does; by name it is lent, valid while the parent
// lives.
std::shared_ptr<PoleNumeruEwidencji> pozyczone(PoleNumeruEwidencji& pole) {
  return std::shared_ptr<PoleNumeruEwidencji>(std::shared_ptr<PoleNumeruEwidencji>(), &pole);
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PoleNumeruEwidencji")
        .creates([](platform::Control& rodzic, platform::Point pozycja, platform::Size rozmiar,
                    std::optional<bool> pokazywana) {
          return pozyczone(rodzic.add<PoleNumeruEwidencji>(pozycja, rozmiar, pokazywana.value_or(false)));
        })
        .method("create", [](PoleNumeruEwidencji& pole) { return pozyczone(pole.create()); })
        .method("ustawDana",
                [](PoleNumeruEwidencji& pole, const platform::Value& selektor) {
                  return pozyczone(pole.ustawDana(selektor.isNumber() ? SelektorEwidencji(static_cast<int>(
                                                                            selektor.asNumber().toLongLong()))
                                                                      : std::nullopt));
                })
        .method("pobierzDana", &PoleNumeruEwidencji::pobierzDana)
        .method("pobierzNumerEwidencji", &PoleNumeruEwidencji::pobierzNumerEwidencji)
        .method("pobierzPokazNumerEwidencji", &PoleNumeruEwidencji::pobierzPokazNumerEwidencji)
        .method("domyslna", &PoleNumeruEwidencji::domyslna)
        .method("opis", &PoleNumeruEwidencji::opis)};

}  // namespace
}  // namespace podstawy
