// The catalogue windows' list base.
#include "podstawy/catalogues/KatalogOkno.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/BlokPola.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/contractors/NIP.h"

namespace podstawy {

using namespace platform;

std::string SprawdzNIP(const std::string& nip) {
  const std::string czysty = NIP::normalizuj(AllTrim(nip), true);
  if (czysty.empty()) return {};
  if (czysty.size() != 10 || czysty.find_first_not_of("0123456789") != std::string::npos)
    return "NIP „" + AllTrim(nip) + "” nie ma dziesięciu cyfr";
  if (!NIP::crc(czysty)) return "NIP „" + AllTrim(nip) + "” ma błędną cyfrę kontrolną";
  return {};
}

bool KatalogOkno::zacznij(const std::string& title, const std::string& tabela, const std::string& zapytanie,
                          const Column& klucz, Wybor wybor) {
  if (!init(nullptr, {640, 420}, title, std::nullopt, 1)) return false;
  cTabela = tabela;
  klucz_ = &klucz;
  wybor_ = std::move(wybor);
  Przegladarka = &drawingArea().add<PROSTAPRZEGLADARKA>(this, Point{5, 70}, Size{630, 345}, tabela,
                                                        XqlParse(zapytanie, {host().RokKsiegowy}));
  Przegladarka->create();
  WorkSpace = Wybrany();
  UstawPorzadek(1);
  return true;
}

void KatalogOkno::zakoncz() {
  Przegladarka->ItemSelected = [this] {
    if (!wybor_) return Edytuj("Edycja");
    KontekstZbioru keep;
    Wybierz(WorkSpace);
    if (Eof()) return;
    const Value kod = FieldGet(*klucz_);
    Wybor wybor = wybor_;
    destroy();
    wybor(kod);
  };
  Przegladarka->RefreshAll();
  Ramka = &drawingArea().add<RAMKAPRZYCISKOW>();
  if (wybor_) Ramka->dodaj("Wybierz", 9, 0, [this] { Przegladarka->select(); });
  Ramka->dodaj("Nowy", 1, 0, [this] { nowy("Nowy"); }).skrotKlawiszowy(KlawiszF(2));
  Ramka->dodaj("Edytuj", 8, 0, [this] { Edytuj("Edycja"); });
  Ramka->dodaj("Usuń", 12, 0, [this] { usun(); });
  Ramka->rozmiesc(wybor_ ? 4 : 3);
  show();
}

void KatalogOkno::usun() {
  KontekstZbioru keep;
  Wybierz(WorkSpace);
  if (Eof()) return;
  const std::string kod = AllTrim(FieldGet(*klucz_).toText());
  if (!Pytanie("Czy usunąć „" + kod + "”?")) return;
  if (!UsunRekord()) Niepowodzenie("Nie można usunąć „" + kod + "”: edytuje go inny użytkownik.");
  Przegladarka->RefreshAll();
}

}  // namespace podstawy
