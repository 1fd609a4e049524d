// The update dialog's employee list of versions 13 to 15, filled by one walk of PRACOW in its name order.
#include "dektar/current/ListaPracownikowDektaru.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/forms/FormHost.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/services/HostContext.h"

namespace dektar {

using namespace platform;

void ListaPracownikowDektaru::onCreate() {
  clear();
  rekordy_.clear();
  KontekstZbioru tabela;
  if (!tabela.otworz("PRACOW", 3, 0)) return;
  const int rok = host().RokKsiegowy;
  const int nazwisko = FieldPos(kolumny::PRACOW::NAZWISKO), imie = FieldPos(kolumny::PRACOW::IMIE_P);
  const int zw = FieldPos(kolumny::PRACOW::DATA_ZW);
  for (; !Eof(); Skip(1)) {
    const Date zwolniony = FieldGetPos(zw).toDate();
    if (!zwolniony.isEmpty() && zwolniony.year() < rok) continue;
    addItem(AllTrim(FieldGetPos(nazwisko).toText()) + " " + AllTrim(FieldGetPos(imie).toText()));
    rekordy_.push_back(platform::RecNo());
  }
  if (rekordy_.empty()) return;
  value_ = Decimal(1);
  UstawDana(Value(formHost().DektarPracownik));
}

}  // namespace dektar
