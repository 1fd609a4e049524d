// The edit-window base: the edit protocol around the subclass's form.
#include "platform/ui/OknoEdycji.h"

#include <exception>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/OdczytanyRekord.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Field.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace platform {

namespace {

void collectFields(const Control& root, std::vector<Field*>& out) {
  for (const auto& child : root.children()) {
    if (auto* f = dynamic_cast<Field*>(child.get())) out.push_back(f);
    collectFields(*child, out);
  }
}

// A stored value and a form's value as the column would store it: texts without their padding (or
// trimmed both sides), nothing equal to an empty value.
bool takSamo(const Value& stored, const Value& form, bool przytnij) {
  if (stored.isText() || form.isText()) {
    const std::string a = stored.toText();
    const std::string b = form.toText();
    return przytnij ? AllTrim(a) == AllTrim(b) : RTrim(a) == RTrim(b);
  }
  if (stored.isNil()) return form.isEmpty();
  if (form.isNil()) return stored.isEmpty();
  return stored == form;
}

}  // namespace

std::string OdmowaZapisuZmian() {
  return PowodOdmowy() == Odmowa::Usuniety
             ? "Nie można zapisać zmian: pozycja została już usunięta przez innego użytkownika."
             : "Nie można zapisać zmian: pozycja jest w tej chwili edytowana przez innego użytkownika. "
               "Zmiany pozostają w oknie: spróbuj zapisać je ponownie, gdy tamten użytkownik skończy.";
}

OknoEdycji::OknoEdycji() : Window(nullptr, {600, 400}, {}) {}

OknoEdycji::~OknoEdycji() { closeOwnTable(); }

void OknoEdycji::Init(std::string cTitle, int nWorkArea, long long nRecNo, PROSTAPRZEGLADARKA* oBrowser) {
  setTitle(std::move(cTitle));
  WorkSpace = nWorkArea;
  Rekord = nRecNo;
  browser_ = oBrowser;

  auto& ok = drawingArea().add<PrzyciskZIkona>(Point{}, Size{100, 25}, "OK", 0);
  ok.isDefault = true;
  ok.activate = [this] { Ok(); };
  auto& cancel = drawingArea().add<PrzyciskZIkona>(Point{}, Size{100, 25}, "Anuluj", 0);
  cancel.activate = [this] { Anuluj(); };
  Przycisk.append(&ok);
  Przycisk.append(&cancel);

  TworzPola();
  setSize(Rozmiar);
  drawingArea().setSize(Rozmiar);
  for (Field* f : fields()) initial_.emplace_back(f, f->PobierzDana());

  KontekstZbioru keep;
  if (WorkSpace == 0 && !WewnetrznyZbior.empty()) {
    const int area = OtworzZbior(WewnetrznyZbior);
    if (area <= 0) {
      Niepowodzenie(OstatniBladDanych());
      destroy();
      return;
    }
    ownArea_ = WorkSpace = area;
  }
  if (Rekord != 0) {
    Wybierz(WorkSpace);
    if (!GoTo(Rekord < 0 ? -Rekord : Rekord)) {
      Niepowodzenie("Nie znaleziono edytowanej pozycji: mogła zostać usunięta przez innego użytkownika.");
      destroy();
      return;
    }
    loaded_ = OdczytajRekord();
    WypelnijPola();
  }
  if (isPreview()) {
    for (Field* f : fields()) f->disable();
    Przycisk[1]->disable();
  }
  for (Field* f : fields()) f->markUnchanged();
  organizujPrzyciski();
  create();
  if (PierwszePole > 0 && Pole.has(PierwszePole)) Pole[PierwszePole]->setInputFocus();
}

std::vector<Field*> OknoEdycji::fields() const {
  std::vector<Field*> out;
  collectFields(drawingArea(), out);
  return out;
}

bool OknoEdycji::SaZmiany() {
  for (Field* f : fields()) {
    bool bound = false;
    for (const auto& b : bindings_) bound = bound || b.field == f;
    if ((!bound || Rekord <= 0) && f->changed()) return true;
  }
  if (bindings_.empty() || Rekord <= 0) return false;
  KontekstZbioru keep;
  Wybierz(WorkSpace);
  if (RecNo() != Rekord && !GoTo(Rekord)) return true;  // gone meanwhile: the save tells the user
  return powiazaneZmienione();
}

bool OknoEdycji::ZapiszZmiany() {
  if (!zablokujDoZapisu()) return false;
  zapiszPowiazane();
  RecUnlock();
  return true;
}

void OknoEdycji::powiaz(Control& field, const Column& column, Przeliczenie przeliczenie) {
  bindings_.push_back({&field, &column, std::move(przeliczenie), {}});
}

void OknoEdycji::powiaz(PowiazanieWlasne powiazanie) {
  bindings_.push_back({nullptr, nullptr, {}, std::move(powiazanie)});
}

void OknoEdycji::wypelnijPowiazane() {
  for (const auto& b : bindings_) {
    if (!b.field) {
      b.wlasne.wczytaj();
      continue;
    }
    const Value stored = FieldGet(*b.column);
    b.field->UstawDana(b.przeliczenie.doPola ? b.przeliczenie.doPola(stored) : stored);
  }
}

void OknoEdycji::zapiszPowiazane() {
  for (const auto& b : bindings_) {
    if (!b.field) {
      b.wlasne.zapisz();
      continue;
    }
    const Value shown = b.field->PobierzDana();
    FieldPut(*b.column, b.przeliczenie.doKolumny ? b.przeliczenie.doKolumny(shown) : shown);
  }
}

bool OknoEdycji::powiazaneZmienione() const {
  for (const auto& b : bindings_) {
    if (!b.field) {
      if (b.wlasne.zmienione()) return true;
      continue;
    }
    const Przeliczenie& p = b.przeliczenie;
    if (p.porownuj && !p.porownuj()) continue;
    const Value stored = FieldGet(*b.column);
    const Value shown = b.field->PobierzDana();
    if (takSamo(stored, p.doKolumny ? p.doKolumny(shown) : shown, p.przytnij)) continue;
    if (p.jakPole && takSamo(p.doPola ? p.doPola(stored) : stored, shown, p.przytnij)) continue;
    return true;
  }
  return false;
}

bool OknoEdycji::zablokujDoZapisu() {
  if (Rekord == 0) return true;  // the row Ok appended, locked since
  if (!RecLock()) {
    Niepowodzenie(OdmowaZapisuZmian());
    return false;
  }
  // The lock has read the row again: what another user saved since the form loaded it is not overwritten.
  if (!loaded_.empty() && RekordZmieniony(loaded_)) {
    RecUnlock();
    Niepowodzenie(
        "Nie można zapisać zmian: pozycja została w międzyczasie zmieniona przez innego użytkownika. Zmiany "
        "pozostają w oknie: zanotuj je, zamknij okno bez zapisu i otwórz pozycję ponownie, aby zobaczyć ją "
        "w obecnej postaci.");
    return false;
  }
  return true;
}

bool OknoEdycji::recAppend() {
  Wybierz(WorkSpace);
  return RecAppend(true);
}

bool OknoEdycji::Ok() {
  if (isDestroyed()) return false;
  focus(nullptr);  // the field being edited is committed first
  if (isPreview()) {
    destroy();
    return true;
  }
  // The checks may read the tables (whether the stored row changed, a number already taken): what they
  // cannot read is told as a failed save.
  const auto nieudanyZapis = [this](const std::exception& e) {
    Niepowodzenie("Podczas zapisywania „" + title() + "”: " + e.what());
    return false;
  };
  bool zmiany = true;
  try {
    zmiany = Rekord <= 0 || SaZmiany();
    if (zmiany && !PolaWypelnione()) return false;
  } catch (const std::exception& e) {
    return nieudanyZapis(e);
  }
  if (!zmiany) {
    if (!delayDestroy_) destroy();
    return true;
  }

  KontekstZbioru keep;
  long long saved = Rekord;
  try {
    // Made before the transaction: it runs after the rollback and before the failure is shown.
    struct NieudanyZapis {
      OknoEdycji* okno = nullptr;
      ~NieudanyZapis() {
        if (!okno) return;
        okno->sekcjaZapisu_.reset();
        okno->poNieudanymZapisie();
      }
    } nieudany;
    Transakcja transaction;
    Wybierz(WorkSpace);
    if (Rekord == 0) {
      if (!recAppend()) {
        Niepowodzenie("Nie można dodać nowej pozycji do tabeli " + Alias() + ".");
        return false;
      }
      saved = RecNo();
    } else if (!GoTo(Rekord)) {
      Niepowodzenie("Nie znaleziono edytowanej pozycji: mogła zostać usunięta przez innego użytkownika.");
      return false;
    }
    nieudany.okno = this;
    if (!ZapiszZmiany()) return false;  // the transaction takes back what was written
    transaction.commit();
    nieudany.okno = nullptr;
    sekcjaZapisu_.reset();
    // A window that stays on the row checks its next save against the row as this one left it.
    if (Rekord > 0) {
      Wybierz(WorkSpace);
      if (GoTo(Rekord)) loaded_ = OdczytajRekord();
    }
  } catch (const std::exception& e) {
    return nieudanyZapis(e);
  }

  if (browser_) {
    browser_->RefreshAll();
    browser_->idzDoRekordu(saved);
  }
  for (Field* f : fields()) f->markUnchanged();
  poZapisie();
  if (bNaOk) bNaOk();
  finishAfterSave();
  return true;
}

bool OknoEdycji::trzymajSekcjeDoKoncaZapisu(std::string_view sekcja) {
  sekcjaZapisu_ = std::make_unique<WSekcjiSieciowej>(sekcja);
  if (!*sekcjaZapisu_) sekcjaZapisu_.reset();
  return sekcjaZapisu_ != nullptr;
}

void OknoEdycji::finishAfterSave() {
  if (nextEntry_) {
    auto* klucz = KluczPowtarzalny && PozycjaKlucza > 0 && Pole.has(PozycjaKlucza)
                      ? dynamic_cast<Field*>(Pole[PozycjaKlucza])
                      : nullptr;
    const Value wartoscKlucza = klucz ? klucz->PobierzDana() : Value();
    Rekord = 0;
    przygotujKolejny();
    if (klucz) klucz->UstawDana(wartoscKlucza);
    for (Field* f : fields()) f->markUnchanged();
    if (PierwszePole > 0 && Pole.has(PierwszePole)) Pole[PierwszePole]->setInputFocus();
    return;
  }
  if (!delayDestroy_) destroy();
}

void OknoEdycji::przygotujKolejny() {
  for (auto& [field, value] : initial_) field->UstawDana(value);
}

void OknoEdycji::Anuluj() {
  if (isDestroyed()) return;
  if (naAnuluj) naAnuluj();
  destroy();
}

bool OknoEdycji::NieprawidlowePole(std::string_view text, int field) {
  if (!Pole.has(field)) {
    Niepowodzenie(text);
    return false;
  }
  return NieprawidlowePole(text, *Pole[field]);
}

bool OknoEdycji::NieprawidlowePole(std::string_view text, Control& field) {
  Niepowodzenie(text);
  field.setInputFocus();
  return false;
}

void OknoEdycji::show() {
  if (!lUkryj) Window::show();
}

void OknoEdycji::destroy() {
  Window::destroy();
  closeOwnTable();
}

void OknoEdycji::closeOwnTable() {
  if (ownArea_ <= 0) return;
  const int previous = Wybrany();
  Wybierz(ownArea_);
  ZamknijZbior();
  if (previous != ownArea_) Wybierz(previous);
  ownArea_ = 0;
}

PROSTYPRZYCISK& OknoEdycji::dodajMalyPrzycisk(int icon, std::string hint) {
  auto& button = drawingArea().add<PROSTYPRZYCISK>(Point{}, Size{25, 25}, std::string(), icon);
  button.setHint(std::move(hint));
  maleprzyciski.push_back(&button);
  return button;
}

void OknoEdycji::organizujPrzyciski() {
  constexpr int kGap = 10;
  constexpr int kBottom = 10;
  int x = Rozmiar.width - kGap;
  for (int i = Przycisk.size(); i >= 1; --i) {
    Button* b = Przycisk[i];
    if (!b) continue;
    x -= b->currentSize().width;
    b->setPos({x, kBottom});
    x -= kGap;
  }
  int left = kGap;
  for (PROSTYPRZYCISK* b : maleprzyciski) {
    b->setPos({left, kBottom});
    left += b->currentSize().width + 5;
  }
}

}  // namespace platform
