// The compound number field: its parts, the numbering menu and the value {year, month, number}.
#include "ksiegi/proofs/PoleNumeruWRoku.h"

#include <string>
#include <utility>

#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWYBIORCZE.h"
#include "platform/ui/PRZYCISKPOLA.h"
#include "platform/ui/XBPCUSTOMMENU.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
using platform::Value;

namespace {

// A sub-field's text as a number: its leading digits, 0 for none.
int liczba(const Value& v) {
  if (v.isNumber()) return static_cast<int>(v.toInt());
  const std::string tekst = v.isText() ? v.asText() : std::string();
  size_t i = 0;
  while (i < tekst.size() && tekst[i] == ' ') ++i;
  int wynik = 0;
  for (; i < tekst.size() && tekst[i] >= '0' && tekst[i] <= '9' && wynik < 10000000; ++i) {
    wynik = wynik * 10 + (tekst[i] - '0');
  }
  return wynik;
}

}  // namespace

PoleNumeruWRoku::PoleNumeruWRoku(platform::Control& parent, Point position, std::optional<Size> size,
                                 bool zMiesiacem, Numeracja pierwszy, Numeracja kolejny)
    : XbpStaticScalable(parent, position, size.value_or(Size{130, 20})),
      bPierwszyWolny([this] {
        if (const auto n = pierwszy_(rok(), miesiac())) numer(*n);
      }),
      bKolejnyWolny([this] {
        if (const auto n = kolejny_(rok(), miesiac())) numer(*n);
      }),
      pierwszy_(std::move(pierwszy)),
      kolejny_(std::move(kolejny)),
      numer_(&add<platform::POLEWYBIORCZE>(Point{0, 0}, Size{37, 20}, 5, "1234567890")) {
  numer_->alignment = 2;
  if (zMiesiacem) {
    miesiac_ = &add<platform::POLELICZBY>(Point{47, 0}, Size{18, 20});
    miesiac_->ustaw(2, 0, false);
    rok_ = &add<platform::POLETEKSTOWE>(Point{75, 0}, Size{35, 20}, 4);
  } else {
    rok_ = &add<platform::POLETEKSTOWE>(Point{47, 0}, Size{63, 20}, 4);
  }
}

void PoleNumeruWRoku::onCreate() {
  numer_->create(820);
  add<platform::Napis>(Point{39, 3}, "/");
  if (miesiac_) {
    miesiac_->create(976);
    add<platform::Napis>(Point{67, 3}, "/");
  }
  rok_->create();
  rok_->disable();
  numer_->UstawDana(Value("1"));
  if (miesiac_) miesiac_->UstawDana(Value(platform::host().MiesiacKsiegowy));
  rok_->UstawDana(Value(std::to_string(platform::host().RokKsiegowy)));
  przycisk_ = &add<platform::PRZYCISKPOLA>(Point{110, 0}, 20, 40);
  przycisk_->tabStop = false;
  przycisk_->helpLink = "821";
  przycisk_->activate = [this] { menu(); };
  przycisk_->create();
  kolejnyWolny();
  if (miesiac_) miesiac_->bZmiana = [this] { kolejnyWolny(); };
}

void PoleNumeruWRoku::ustawDana(const std::optional<std::array<int, 3>>& dana) {
  const std::array<int, 3> d =
      dana ? *dana
           : std::array<int, 3>{platform::host().RokKsiegowy,
                                static_cast<int>(platform::FieldN("MIESIAC").toLongLong()),
                                static_cast<int>(platform::FieldN("NUMER").toLongLong())};
  numer(d[2]);
  miesiac(d[1]);
  rok_->UstawDana(Value(std::to_string(d[0])));
}

Value PoleNumeruWRoku::PobierzDana() const {
  const auto d = pobierzDana();
  return Value(platform::Array{Value(d[0]), Value(d[1]), Value(d[2])});
}

void PoleNumeruWRoku::UstawDana(const Value& value) {
  if (!value.isArray() || value.asArray().size() < 3) {
    ustawDana();
    return;
  }
  const auto& a = value.asArray();
  ustawDana(std::array<int, 3>{liczba(a[0]), liczba(a[1]), liczba(a[2])});
}

int PoleNumeruWRoku::numer(int nowy) {
  numer_->UstawDana(Value(std::to_string(nowy)));
  return numer();
}

int PoleNumeruWRoku::numer() const { return liczba(numer_->PobierzDana()); }

int PoleNumeruWRoku::miesiac(int nowy) {
  if (miesiac_) miesiac_->UstawDana(Value(nowy));
  return miesiac();
}

int PoleNumeruWRoku::miesiac() const { return miesiac_ ? liczba(miesiac_->PobierzDana()) : 0; }

int PoleNumeruWRoku::rok() const { return liczba(rok_->PobierzDana()); }

void PoleNumeruWRoku::bZmianaNumeru(std::function<void(int, int)> akcja) {
  numer_->bZmiana = [akcja = std::move(akcja)](const Value& przed, const Value& po) {
    akcja(liczba(przed), liczba(po));
  };
}

void PoleNumeruWRoku::bZmianaMiesiaca(std::function<void(int, int)> akcja) {
  if (!miesiac_) return;
  miesiac_->bZmiana = [akcja = std::move(akcja)](const Value& przed, const Value& po) {
    akcja(liczba(przed), liczba(po));
  };
}

PoleNumeruWRoku& PoleNumeruWRoku::ustawRok(int rok) {
  rok_->UstawDana(Value(std::to_string(rok)));
  return kolejnyWolny();
}

PoleNumeruWRoku& PoleNumeruWRoku::pierwszyWolny() {
  if (bPierwszyWolny) bPierwszyWolny();
  return *this;
}

PoleNumeruWRoku& PoleNumeruWRoku::kolejnyWolny() {
  if (bKolejnyWolny) bKolejnyWolny();
  return *this;
}

void PoleNumeruWRoku::menu() {
  platform::XBPCUSTOMMENU menu(*this);
  menu.addItem("~Pierwszy wolny", [this] { pierwszyWolny(); });
  menu.addItem("~Kolejny wolny", [this] { kolejnyWolny(); });
  menu.popUp(*przycisk_, Point{0, 0});
}

PoleNumeruWRoku& PoleNumeruWRoku::wlacz() {
  numer_->enable();
  if (przycisk_) przycisk_->enable();
  return *this;
}

void PoleNumeruWRoku::wylacz() {
  numer_->disable();
  if (miesiac_) miesiac_->disable();
  if (przycisk_) przycisk_->disable();
}

bool PoleNumeruWRoku::numerWlaczony() const { return numer_->isEnabled(); }

void PoleNumeruWRoku::setInputFocus() { numer_->setInputFocus(); }

}  // namespace ksiegi
