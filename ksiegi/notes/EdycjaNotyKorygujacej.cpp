// The correction-note editor: its form, loading, change detection, validation and the save with the
// print question after it.
#include "ksiegi/notes/EdycjaNotyKorygujacej.h"

#include "ksiegi/notes/NumeracjaNotKorygujacych.h"
#include "ksiegi/notes/WydrukNotyKorygujacej.h"
#include "ksiegi/notes/dictionary/NOTY.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEOBROTOWE.h"
#include "platform/ui/POLEOPISU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
using platform::Value;
namespace k = kolumny::NOTY;

namespace {

// Shown by both checks of the number: the early one in PolaWypelnione and the deciding one in
// ZapiszZmiany.
constexpr const char* kNumerZajety = "Dokument z takim numerem już istnieje";

// The columns and the fields that show them, in the order a change is looked for.
struct Kolumna {
  const platform::Column& kolumna;
  int pole;
  // True where the column is compared and saved as text without trailing blanks; false where the
  // field's value is compared and put as it is.
  bool tekst;
};
// SaZmiany and ZapiszZmiany both walk this table, so a column added here is compared and saved at
// once. Loading does not use it: a new column also needs its line in wstawDane and its field in
// TworzPola.
const Kolumna kKolumny[] = {{k::NUMER, EdycjaNotyKorygujacej::Numer, false},
                            {k::DATA, EdycjaNotyKorygujacej::Data, false},
                            {k::ODBIORCA, EdycjaNotyKorygujacej::Odbiorca, true},
                            {k::NAZWA_SKR, EdycjaNotyKorygujacej::Sprzedawca, true},
                            {k::NABYWCA, EdycjaNotyKorygujacej::Nabywca, true},
                            {k::KOREKTA, EdycjaNotyKorygujacej::Korekta, false},
                            {k::FAKTURA, EdycjaNotyKorygujacej::Faktura, true},
                            {k::DATA_F, EdycjaNotyKorygujacej::DataFaktury, false},
                            {k::DATA_SP, EdycjaNotyKorygujacej::DataDostawy, false},
                            {k::TRESC_KOR, EdycjaNotyKorygujacej::TrescKorygowana, true},
                            {k::TRESC_PR, EdycjaNotyKorygujacej::TrescPrawidlowa, true},
                            {k::MIESIAC, EdycjaNotyKorygujacej::MiesiacIRok, false}};

// A stored text as it was written: the column's padding is not part of it.
std::string tekst(const platform::Column& kolumna) { return platform::RTrim(platform::FieldC(kolumna)); }

// Brings the field's value and the column's value to the same plain int, so the checks of the
// number compare like with like.
int numer(const Value& v) { return static_cast<int>(v.toNumber().toLongLong()); }

}  // namespace

EdycjaNotyKorygujacej::EdycjaNotyKorygujacej(std::string cTitle, int nWorkArea, long long nRecNo,
                                             platform::PROSTAPRZEGLADARKA* oBrowser) {
  // Called from this class's constructor, where virtual calls already reach its own overrides. The
  // lines below write to Pole, so the fields have to exist by the time it returns.
  Init(std::move(cTitle), nWorkArea, nRecNo, oBrowser);
  // Init can leave the window destroyed; its fields are then not touched.
  if (Rekord == 0 && !isDestroyed()) {
    // After Init, so the proposed number replaces whatever number the loading may have put in the
    // field.
    kolejnyWolny();
    Pole[Data]->UstawDana(Value(platform::Date::today()));  // a new note is dated today, a clone too
  }
}

EdycjaNotyKorygujacej::~EdycjaNotyKorygujacej() = default;

void EdycjaNotyKorygujacej::TworzPola() {
  using namespace platform;
  // Slots count from 1 and Nabywca, 12, is the highest of them. A slot added above it has to take
  // its place here.
  Pole.resize(Nabywca);
  Rozmiar = {630, 450};
  WewnetrznyZbior = "NOTY";  // opened by the window itself when it is given no work area
  if (Rekord == 0) Poruszanie = false;
  PierwszePole = Numer;
  auto& area = drawingArea();

  // The y coordinate grows upwards: the form starts at 390 and each lower row has a smaller y.
  area.add<Napis>(Point{10, 390}, "Numer noty");
  Pole[Numer] =
      &area.add<POLEOBROTOWE>(Point{130, 390}, Size{115, 20}, 1, NumeracjaNotKorygujacych::kNajwyzszy)
           .create(1556);
  area.add<Napis>(Point{280, 390}, "Data noty");
  Pole[Data] = &area.add<POLEDATY>(Point{380, 390}).create(1557);

  // One contractor row: the caption and a required field at the same height, put into its slot.
  // The field is returned so that the caller can attach a handler to it.
  auto kontrahent = [&](int slot, int y, const char* etykieta, int pomoc) -> POLEKLIENTA& {
    area.add<Napis>(Point{10, y}, etykieta);
    auto& pole = area.add<POLEKLIENTA>(Point{130, y}, Size{250, 20});
    pole.create(pomoc);
    pole.wymagane();
    Pole[slot] = &pole;
    return pole;
  };
  auto& odbiorca = kontrahent(Odbiorca, 360, "Odbiorca noty", 1735);
  kontrahent(Sprzedawca, 330, "Sprzedawca", 1558);
  kontrahent(Nabywca, 300, "Nabywca", 1741);
  // Choosing the recipient fills the seller only while that is blank: an empty seller becomes
  // "ABC" with the recipient "ABC", but a seller already entered stays. The buyer is not touched.
  odbiorca.itemSelected = [this] {
    if (platform::AllTrim(Pole[Sprzedawca]->PobierzDana().toText()).empty())
      Pole[Sprzedawca]->UstawDana(Pole[Odbiorca]->PobierzDana());
  };

  Pole[Korekta] = &area.add<POLEZAZNACZENIA>(Point{10, 270}, "Nota dotyczy faktury korygującej").create(1559);
  area.add<Napis>(Point{10, 240}, "Nota do faktury");
  Pole[Faktura] = &area.add<POLETEKSTOWE>(Point{130, 240}, Size{230, 20}, 45).create(1560);
  area.add<Napis>(Point{385, 240}, "Z dnia");
  Pole[DataFaktury] = &area.add<POLEDATY>(Point{485, 240}).create(1561);
  area.add<Napis>(Point{385, 220}, "Z datą dostawy");
  area.add<Napis>(Point{385, 205}, "zakończenia usł.");
  Pole[DataDostawy] = &area.add<POLEDATY>(Point{485, 210}).create(1562);
  Pole[MiesiacIRok] =
      &area.add<POLEZAZNACZENIA>(Point{385, 185}, "Miesiąc i rok jako data zakończenia dostawy/usługi")
           .create(std::string_view("Zaznacz to pole jeśli na nocie ma być wydrukowana data zakończenia "
                                    "dostawy/usługi w postaci miesiąca i roku"));
  // A text's label stands over it: the field takes its caption too, the name the user knows it by.
  const auto tresc = [&](int slot, int y, const char* etykieta, int pomoc) {
    // The text field is 50 high, so y + 50 puts the caption just over its top edge: at 180 for the
    // field at 130.
    area.add<Napis>(Point{10, y + 50}, etykieta);
    auto& pole = area.add<POLEOPISU>(Point{10, y}, Size{600, 50});
    pole.setCaption(etykieta);
    Pole[slot] = &pole.create(pomoc).wymagane();
  };
  tresc(TrescKorygowana, 130, "Treść korygowana", 1563);
  tresc(TrescPrawidlowa, 50, "Treść prawidłowa", 1564);
}

void EdycjaNotyKorygujacej::WypelnijPola() {
  // FieldN, FieldGet and wstawDane read the selected area, so the note's own area is selected
  // before them.
  platform::Wybierz(WorkSpace);
  Pole[Numer]->UstawDana(Value(platform::FieldN(k::NUMER)));
  Pole[Data]->UstawDana(platform::FieldGet(k::DATA));
  wstawDane();
}

bool EdycjaNotyKorygujacej::wstawDane() {
  const std::string sprzedawca = tekst(k::NAZWA_SKR);
  // A row without a recipient or buyer shows the seller in their place: with NAZWA_SKR "ABC" and
  // ODBIORCA empty, the recipient field gets "ABC".
  const auto zastepczy = [&sprzedawca](const std::string& s) { return s.empty() ? sprzedawca : s; };
  Pole[Sprzedawca]->UstawDana(Value(sprzedawca));
  Pole[Odbiorca]->UstawDana(Value(zastepczy(tekst(k::ODBIORCA))));
  Pole[Nabywca]->UstawDana(Value(zastepczy(tekst(k::NABYWCA))));
  Pole[Korekta]->UstawDana(Value(platform::FieldL(k::KOREKTA)));
  Pole[Faktura]->UstawDana(Value(tekst(k::FAKTURA)));
  Pole[DataFaktury]->UstawDana(platform::FieldGet(k::DATA_F));
  Pole[DataDostawy]->UstawDana(platform::FieldGet(k::DATA_SP));
  Pole[TrescKorygowana]->UstawDana(Value(tekst(k::TRESC_KOR)));
  Pole[TrescPrawidlowa]->UstawDana(Value(tekst(k::TRESC_PR)));
  Pole[MiesiacIRok]->UstawDana(Value(platform::FieldL(k::MIESIAC)));
  return true;
}

bool EdycjaNotyKorygujacej::kolejnyWolny() {
  // Only a proposal: nothing reserves the number while the form is open, which is why it is
  // checked again on saving.
  Pole[Numer]->UstawDana(Value(NumeracjaNotKorygujacych::kolejnyWolny(platform::host().RokKsiegowy)));
  return true;
}

void EdycjaNotyKorygujacej::utworzNaPodstawieDokumentuMagazynowego(const std::string& kontrahent,
                                                                   bool korekta, const std::string& faktura,
                                                                   const platform::Date& dataFaktury,
                                                                   const platform::Date& dataDostawy) {
  // The document names one contractor, who starts in all three roles. Nothing is saved here, and
  // the two required texts are left for the user: PolaWypelnione refuses the note while either is
  // blank.
  for (const int p : {Odbiorca, Nabywca, Sprzedawca}) Pole[p]->UstawDana(Value(kontrahent));
  Pole[Korekta]->UstawDana(Value(korekta));
  Pole[Faktura]->UstawDana(Value(faktura));
  Pole[DataFaktury]->UstawDana(Value(dataFaktury));
  Pole[DataDostawy]->UstawDana(Value(dataDostawy));
}

bool EdycjaNotyKorygujacej::SaZmiany() {
  platform::KontekstZbioru keep;
  platform::Wybierz(WorkSpace);
  for (const Kolumna& c : kKolumny) {
    const Value pole = Pole[c.pole]->PobierzDana();
    // The first difference ends the search. Texts are compared without the column's padding, so a
    // stored "FV/1   " equals "FV/1" in the field; other values are compared as they are.
    if (c.tekst ? pole.toText() != tekst(c.kolumna) : pole != platform::FieldGet(c.kolumna)) return true;
  }
  return false;
}

bool EdycjaNotyKorygujacej::PolaWypelnione() {
  // A field of blanks alone counts as empty.
  const auto pusty = [this](int p) { return platform::AllTrim(Pole[p]->PobierzDana().toText()).empty(); };
  const int nr = numer(Pole[Numer]->PobierzDana());
  if (nr <= 0) return NieprawidlowePole("Proszę wprowadzić numer noty korygującej", Numer);
  if (pusty(Odbiorca)) return NieprawidlowePole("Pole odbiorcy noty nie zostało wypełnione", Odbiorca);
  if (pusty(Nabywca)) return NieprawidlowePole("Pole nabywcy nie zostało wypełnione", Nabywca);
  if (pusty(Sprzedawca)) return NieprawidlowePole("Pole sprzedawcy nie zostało wypełnione", Sprzedawca);
  if (pusty(TrescKorygowana))
    return NieprawidlowePole("Pole treści korygowanej nie zostało wypełnione", TrescKorygowana);
  if (pusty(TrescPrawidlowa))
    return NieprawidlowePole("Pole treści prawidłowej nie zostało wypełnione", TrescPrawidlowa);
  // Stays 0 for a new note. As nr is above 0 by now, a new note's number is always checked below.
  int zapisany = 0;
  if (Rekord > 0) {
    platform::KontekstZbioru keep;
    platform::Wybierz(WorkSpace);
    zapisany = numer(Value(platform::FieldN(k::NUMER)));
  }
  // A note keeping its number is not checked, since its own row already holds it: 7 saved again as
  // 7 passes, 7 changed to 9 asks whether 9 is free.
  if (nr != zapisany && !NumeracjaNotKorygujacych::wolny(platform::host().RokKsiegowy, nr))
    return NieprawidlowePole(kNumerZajety, Numer);
  return true;
}

bool EdycjaNotyKorygujacej::ZapiszZmiany() {
  if (!zablokujDoZapisu()) return false;
  const int nr = numer(Pole[Numer]->PobierzDana());
  // Read before the loop below overwrites NUMER; afterwards the old number could no longer be told
  // from the new one.
  const int staryNumer = numer(Value(platform::FieldN(k::NUMER)));
  // Held to the save's end: no other writer checks this number before the note is visible.
  if (!trzymajSekcjeDoKoncaZapisu(NumeracjaNotKorygujacych::kSekcja)) {
    // No column of the note has been put yet, so the user can simply save again.
    platform::Niepowodzenie("Nie można teraz nadać numeru noty korygującej: spróbuj zapisać ją ponownie.");
    return false;
  }
  // The answer counts only because the section is already held; asked before it, another writer
  // could take the number in between. A new note is checked whatever its row holds in NUMER.
  if ((Rekord == 0 || nr != staryNumer) &&
      !NumeracjaNotKorygujacych::wolny(platform::host().RokKsiegowy, nr)) {
    opuscSekcjeZapisu();  // before the message, which waits on the user
    return NieprawidlowePole(kNumerZajety, Numer);
  }
  // Texts lose their trailing blanks on the way to the row, the same form in which SaZmiany reads
  // them back.
  for (const Kolumna& c : kKolumny) {
    const Value pole = Pole[c.pole]->PobierzDana();
    platform::FieldPut(c.kolumna, c.tekst ? Value(platform::RTrim(pole.toText())) : pole);
  }
  // Rekord is 0 for a new note, so the row's number is taken here, while the row is still the
  // current one, for poZapisie to print.
  zapisany_ = platform::RecNo();
  platform::RecUnlock();
  return true;
}

void EdycjaNotyKorygujacej::poZapisie() {
  // The printout is made from the row just written, not from the form's fields.
  if (platform::Pytanie("Czy chcesz teraz wydrukować notę korygującą?"))
    WydrukNotyKorygujacej(WorkSpace, zapisany_).drukuj();
}

namespace {
// A static object, so the class is registered by name when the program starts. Arguments left out
// give the title of a new note, area 0 and record 0. The method names are strings: renaming a C++
// method does not rename them.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EdycjaNotyKorygujacej")
        .creates([](const std::optional<std::string>& tytul, std::optional<int> obszar,
                    std::optional<long long> rekord) {
          return std::make_shared<EdycjaNotyKorygujacej>(
              tytul.value_or("Wprowadzanie nowej noty korygującej"), obszar.value_or(0), rekord.value_or(0));
        })
        .method("wstawDane", &EdycjaNotyKorygujacej::wstawDane)
        .method("kolejnyWolny", &EdycjaNotyKorygujacej::kolejnyWolny)
        .method("utworzNaPodstawieDokumentuMagazynowego",
                &EdycjaNotyKorygujacej::utworzNaPodstawieDokumentuMagazynowego)};
}  // namespace

}  // namespace ksiegi
