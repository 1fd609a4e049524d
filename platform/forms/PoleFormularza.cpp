// The fields of the tax-form pages.
#include "platform/forms/PoleFormularza.h"

#include <algorithm>
#include <ostream>

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/ui/Napis.h"
#include "platform/ui/UiError.h"

namespace platform {

namespace {

bool cyfry(std::string_view tekst) {
  return !tekst.empty() && tekst.find_first_not_of("0123456789") == std::string_view::npos;
}

// A date text of the form: DDMMYYYY (the frame's own), DD.MM.YYYY or YYYY-MM-DD; the empty date for
// anything else.
Date dataZTekstu(std::string_view tekst) {
  const std::string t = AllTrim(tekst);
  if (t.size() == 8 && cyfry(t)) {
    const auto d =
        Date::tryFromYmd(std::stoi(t.substr(4, 4)), std::stoi(t.substr(2, 2)), std::stoi(t.substr(0, 2)));
    return d.value_or(Date());
  }
  return ParsujDate(t);
}

}  // namespace

PoleFormularza::PoleFormularza(Control& strona, int numer, OpisPola opis)
    : Field(&strona, {kLewyBrzeg, kGoraPol - 30 * numer},
            Size{opis.rodzaj == OpisPola::Rodzaj::Tekst ? 400 : 120, 20}),
      strona_(dynamic_cast<FORMULARZ&>(strona)),
      numer_(numer),
      opis_(std::move(opis)) {
  value_ = std::string();
  setCaption(opis_.etykieta);
  typ_ = opis_.rodzaj == OpisPola::Rodzaj::Data ? 4 : 0;
  create();
}

void PoleFormularza::ustawTresc(std::string tekst) { value_ = std::move(tekst); }

Value PoleFormularza::wartosc() const {
  const std::string& t = tresc();
  switch (opis_.rodzaj) {
    case OpisPola::Rodzaj::Data:
      return dataZTekstu(t);
    case OpisPola::Rodzaj::Kwota:
    case OpisPola::Rodzaj::Wybor:
      return Decimal::tryParse(AllTrim(t)).value_or(Decimal());
    case OpisPola::Rodzaj::Tekst:
      break;
  }
  return t;
}

std::string PoleFormularza::tekstWartosci(const Value& w) const {
  switch (opis_.rodzaj) {
    case OpisPola::Rodzaj::Data: {
      const Date d = w.isDate() ? w.asDate() : dataZTekstu(w.toText());
      return d.isEmpty() ? std::string() : FormatujDate(d, "DDMMRRRR");
    }
    case OpisPola::Rodzaj::Kwota: {
      if (w.isNumber()) return w.asNumber().toString(2);
      const std::string t = AllTrim(w.toText());
      const auto n = Decimal::tryParse(t);
      return n ? n->toString(2) : t;
    }
    case OpisPola::Rodzaj::Wybor:
      if (w.isNumber()) return w.asNumber().isZero() ? std::string() : w.asNumber().toString(0);
      return AllTrim(w.toText());
    case OpisPola::Rodzaj::Tekst:
      break;
  }
  return w.isNil() ? std::string() : w.toText();
}

void PoleFormularza::ustaw(const Value& w) { value_ = tekstWartosci(w); }

void PoleFormularza::ustawTyp(int typ) {
  typ_ = typ;
  for (Control* c : {static_cast<Control*>(this), static_cast<Control*>(etykieta_)}) {
    if (c == nullptr) continue;
    if (typ == -2)
      c->hide();
    else
      c->show();
  }
}

Value PoleFormularza::parse(std::string_view text) const {
  const std::string t = AllTrim(text);
  if (t.empty()) return std::string();
  switch (opis_.rodzaj) {
    case OpisPola::Rodzaj::Data: {
      const Date d = dataZTekstu(t);
      if (d.isEmpty()) throw UiError("„" + Shortened(t) + "” nie jest datą");
      return FormatujDate(d, "DDMMRRRR");
    }
    case OpisPola::Rodzaj::Kwota: {
      const auto n = Decimal::tryParse(t);
      if (!n || n->sign() < 0 || n->scale() > 2) throw UiError("„" + Shortened(t) + "” nie jest kwotą");
      return n->toString(2);
    }
    case OpisPola::Rodzaj::Wybor: {
      // A code the form does not know would go into the declaration as it was typed.
      const bool znany =
          opis_.kody.empty()
              ? cyfry(t) && (opis_.dlugosc == 0 || t.size() <= static_cast<size_t>(opis_.dlugosc))
              : std::find(opis_.kody.begin(), opis_.kody.end(), t) != opis_.kody.end();
      if (!znany) {
        throw UiError("„" + Shortened(t) + "” nie jest numerem do wyboru" +
                      (opis_.kody.empty() ? std::string() : " (" + Join(opis_.kody, ", ") + ")"));
      }
      return t;
    }
    case OpisPola::Rodzaj::Tekst:
      break;
  }
  if (opis_.dlugosc > 0 && Utf8Length(text) > static_cast<size_t>(opis_.dlugosc)) {
    throw UiError("Tekst „" + Shortened(text) + "” jest dłuższy niż " + std::to_string(opis_.dlugosc) +
                  " znaków");
  }
  // The e-declaration and the stored form are XML, which cannot carry control characters.
  if (const size_t znak = FirstCharOutsideXml(text); znak != 0) {
    throw UiError("Tekst zawiera niedozwolony znak (znak " + std::to_string(znak) +
                  ", np. znak sterujący wklejony z innego programu); usuń go i wpisz tekst ponownie");
  }
  return std::string(text);
}

void PoleFormularza::changedByUser(const Value& previous, const Value& current) {
  Field::changedByUser(previous, current);
  strona_.zmienionePole(previous, numer_);
}

void PoleFormularza::describeOwn(std::ostream& out) const {
  Field::describeOwn(out);
  if (typ_ != 0) out << " typ " << typ_;
}

}  // namespace platform
