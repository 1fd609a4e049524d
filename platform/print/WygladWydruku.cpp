// Print templates: read once into elements whose texts are split into literal parts and named values;
// filled and laid out on the pages when printed. A fault of the template or of its values stops the
// printout before any file is made.
#include "platform/print/WygladWydruku.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/print/Drukarka.h"
#include "platform/print/FormatKomorki.h"
#include "platform/print/KodQR.h"
#include "platform/print/KwotaSlownie.h"
#include "platform/print/Raport.h"
#include "platform/services/Dialogs.h"
#include "platform/services/XmlDocument.h"

namespace platform {

namespace {

struct Fragment {
  std::string literal;  // printed as it stands; with a name, the name's value instead
  std::string name;
  std::string format;  // "", "kwota", "slownie", "data"
};
using Text = std::vector<Fragment>;

struct Column {
  std::string heading;
  double width = 10;
  Wyrownanie align = Wyrownanie::DoLewej;
  Text text;
};

struct Element {
  std::string tag;
  std::string where;  // "szablon ..., element 3 <tekst>", for messages
  Text text, label;
  Wyrownanie align = Wyrownanie::DoLewej;
  Styl style = Styl::Zwykly;
  double height = 8;
  std::string list;
  std::vector<Column> columns;
};

// A fault found while reading or filling the template; its text is the message.
struct TemplateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs of blanks and line breaks of the file's indentation become one blank.
std::string collapsed(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

Text parseText(std::string_view text, const std::string& where) {
  Text parts;
  std::string literal;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
      literal += c;
      ++i;
      continue;
    }
    if (c != '{') {
      literal += c;
      continue;
    }
    const size_t end = text.find('}', i);
    if (end == std::string_view::npos) throw TemplateError(where + ": „{” bez zamykającego „}”");
    const std::string inside = AllTrim(text.substr(i + 1, end - i - 1));
    const size_t colon = inside.find(':');
    std::string name = AllTrim(inside.substr(0, colon));
    std::string format = colon == std::string::npos ? std::string() : AllTrim(inside.substr(colon + 1));
    if (name.empty())
      throw TemplateError(where + std::string(": pusta nazwa w „{").append(inside).append("}”"));
    if (!format.empty() && format != "kwota" && format != "slownie" && format != "data") {
      throw TemplateError(where + std::string(": nieznany format „")
                                      .append(format)
                                      .append("” nazwy „")
                                      .append(name)
                                      .append("” (dozwolone: kwota, slownie, data)"));
    }
    if (!literal.empty()) parts.push_back({std::move(literal), {}, {}});
    literal.clear();
    parts.push_back({{}, std::move(name), std::move(format)});
    i = end;
  }
  if (!literal.empty()) parts.push_back({std::move(literal), {}, {}});
  return parts;
}

Wyrownanie alignment(const XmlNode& node, const std::string& where) {
  const std::string value = node.getAtribute("wyrownanie");
  if (value.empty() || value == "lewo") return Wyrownanie::DoLewej;
  if (value == "prawo") return Wyrownanie::DoPrawej;
  if (value == "srodek") return Wyrownanie::DoSrodka;
  throw TemplateError(where + ": wyrównanie „" + value + "” (dozwolone: lewo, prawo, srodek)");
}

Styl style(const XmlNode& node, const std::string& where) {
  const std::string value = node.getAtribute("styl");
  if (value.empty() || value == "zwykly") return Styl::Zwykly;
  if (value == "pogrubiony") return Styl::Pogrubiony;
  if (value == "maly") return Styl::Maly;
  throw TemplateError(where + ": styl „" + value + "” (dozwolone: zwykly, pogrubiony, maly)");
}

double positiveNumber(const XmlNode& node, const char* attribute, double byDefault,
                      const std::string& where) {
  const std::string value = node.getAtribute(attribute);
  if (value.empty()) return byDefault;
  const auto number = Decimal::tryParse(value);
  if (!number || number->sign() <= 0) {
    throw TemplateError(where + ": " + attribute + " „" + value + "” nie jest liczbą dodatnią");
  }
  return number->toDouble();
}

Element readElement(const XmlNode& node, const std::string& where) {
  Element e;
  e.tag = node.getName();
  e.where = where;
  if (e.tag == "naglowek" || e.tag == "tekst") {
    e.text = parseText(collapsed(node.getValue()), where);
    e.align = e.tag == "naglowek" ? Wyrownanie::DoSrodka : alignment(node, where);
    e.style = e.tag == "naglowek" ? Styl::Tytul : style(node, where);
  } else if (e.tag == "pole") {
    e.label = parseText(node.getAtribute("etykieta"), where);
    e.text = parseText(collapsed(node.getValue()), where);
  } else if (e.tag == "odstep") {
    e.height = positiveNumber(node, "wysokosc", 8, where);
  } else if (e.tag == "kodqr") {
    e.text = parseText(AllTrim(node.getValue()), where);
    e.label = parseText(node.getAtribute("etykieta"), where);
    e.height = positiveNumber(node, "rozmiar", 100, where);
  } else if (e.tag == "tabela") {
    e.list = AllTrim(node.getAtribute("lista"));
    if (e.list.empty()) throw TemplateError(where + ": brak atrybutu lista");
    int n = 0;
    for (const XmlNode& child : node.getChildList()) {
      const std::string at = where + ", kolumna " + std::to_string(++n);
      if (child.getName() != "kolumna")
        throw TemplateError(at + ": nieznany element <" + child.getName() + ">");
      e.columns.push_back({child.getAtribute("naglowek"), positiveNumber(child, "szerokosc", 10, at),
                           alignment(child, at), parseText(collapsed(child.getValue()), at)});
    }
    if (e.columns.empty()) throw TemplateError(where + ": tabela bez kolumn");
  } else if (e.tag != "linia") {
    throw TemplateError(
        where + ": nieznany element (dozwolone: naglowek, tekst, pole, odstep, linia, kodqr, tabela)");
  }
  return e;
}

// The text of a value in the format.
std::string formatted(const Value& value, const std::string& format, const std::string& name,
                      const std::string& where) {
  if (format.empty()) return TekstKomorki(value, FormatKomorki::Liczba);
  const std::string text = AllTrim(value.isText() ? value.toText() : std::string());
  if (format == "data") {
    const Date date = value.isDate() ? value.asDate() : ParsujDate(text);
    if (date.isEmpty() && !text.empty()) {
      throw TemplateError(where + ": wartość „" + text + "” nazwy „" + name + "” nie jest datą");
    }
    return FormatujDate(date, "DD.MM.RRRR");
  }
  std::optional<Decimal> amount;
  if (value.isNumber()) amount = value.asNumber();
  if (value.isText()) amount = Decimal::tryParse(text);
  if (!amount) {
    throw TemplateError(where + ": wartość „" + value.toText() + "” nazwy „" + name + "” nie jest kwotą");
  }
  return format == "kwota" ? FormatujKwote(*amount) : KwotaSlownie(*amount);
}

// The text with its names' values; record: the table row's, looked up first.
std::string fill(const Text& text, const KontekstWydruku& context, const KontekstWydruku* record,
                 const std::string& where) {
  std::string out;
  for (const Fragment& part : text) {
    if (part.name.empty()) {
      out += part.literal;
      continue;
    }
    const Value* value = record ? record->wartosc(part.name) : nullptr;
    if (!value) value = context.wartosc(part.name);
    if (!value) {
      const bool list = (record && record->lista(part.name)) || context.lista(part.name);
      throw TemplateError(where + (list ? ": „" + part.name + "” jest listą, a nie wartością"
                                        : ": nieznana nazwa „" + part.name + "”"));
    }
    out += formatted(*value, part.format, part.name, where);
  }
  return out;
}

}  // namespace

struct WygladWydruku::Layout {
  std::string source;
  Text title;
  Orientacja orientation = Orientacja::Pionowa;
  std::vector<Element> elements;
};

WygladWydruku::WygladWydruku() = default;
WygladWydruku::~WygladWydruku() = default;

bool WygladWydruku::fail(std::string message) {
  layout_.reset();
  blad_ = std::move(message);
  return false;
}

bool WygladWydruku::WczytajZPliku(const std::string& plik) {
  std::ifstream in(plik, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) return fail("Nie można odczytać szablonu wydruku " + plik);
  return WczytajZTekstu(bytes.str(), "szablon wydruku " + plik);
}

bool WygladWydruku::WczytajZTekstu(std::string_view xml, const std::string& source) {
  blad_.clear();
  XmlDocument document;
  if (!document.load(xml)) return fail(source + " nie jest poprawnym plikiem XML: " + document.error());
  const std::vector<XmlNode> roots = document.getRootElement().getChildList();
  if (roots.empty() || roots.front().getName() != "wydruk") {
    return fail(source + ": głównym elementem szablonu musi być <wydruk>");
  }
  const XmlNode& root = roots.front();
  try {
    auto layout = std::make_unique<Layout>();
    layout->source = source;
    layout->title = parseText(root.getAtribute("tytul"), source + ", tytuł");
    const std::string orientation = root.getAtribute("orientacja");
    if (orientation == "pozioma") {
      layout->orientation = Orientacja::Pozioma;
    } else if (!orientation.empty() && orientation != "pionowa") {
      throw TemplateError(source + ": orientacja „" + orientation + "” (dozwolone: pionowa, pozioma)");
    }
    int n = 0;
    for (const XmlNode& node : root.getChildList()) {
      layout->elements.push_back(
          readElement(node, source + ", element " + std::to_string(++n) + " <" + node.getName() + ">"));
    }
    layout_ = std::move(layout);
    return true;
  } catch (const TemplateError& e) {
    return fail(e.what());
  }
}

bool WygladWydruku::drukuj(const KontekstWydruku& kontekst, std::string_view nazwa) {
  return print(kontekst, {}, true, nazwa);
}

bool WygladWydruku::zapisz(const KontekstWydruku& kontekst, const std::string& plikPdf) {
  return print(kontekst, plikPdf, false, {});
}

bool WygladWydruku::print(const KontekstWydruku& kontekst, const std::string& plik, bool toPrinter,
                          std::string_view nazwa) {
  std::string name(nazwa);
  if (!layout_) {
    Niepowodzenie(blad_.empty() ? std::string("Nie wczytano szablonu wydruku.") : blad_);
    return false;
  }
  try {
    const std::string title = fill(layout_->title, kontekst, nullptr, layout_->source + ", tytuł");
    if (name.empty()) name = title.empty() ? "Wydruk" : title;
    PdfPages pages(layout_->orientation, FirmaNaWydruku::biezaca().nazwa, title, name);
    const double width = pages.width();
    for (const Element& e : layout_->elements) {
      if (e.tag == "naglowek" || e.tag == "tekst") {
        pages.add({{{fill(e.text, kontekst, nullptr, e.where), 0, width, e.align, e.style}}});
      } else if (e.tag == "pole") {
        pages.add({{{fill(e.label, kontekst, nullptr, e.where), 0, width * 0.35, Wyrownanie::DoLewej,
                     Styl::Pogrubiony},
                    {fill(e.text, kontekst, nullptr, e.where), width * 0.35, width * 0.65,
                     Wyrownanie::DoLewej, Styl::Zwykly}}});
      } else if (e.tag == "odstep") {
        pages.space(e.height);
      } else if (e.tag == "linia") {
        pages.rule();
      } else if (e.tag == "kodqr") {
        // An empty text has no code: nothing is drawn, as a document without one prints none.
        const std::string tresc = fill(e.text, kontekst, nullptr, e.where);
        if (const auto kod = KodQR::zakoduj(tresc))
          pages.image(*kod, 0, e.height, fill(e.label, kontekst, nullptr, e.where));
      } else {
        const std::vector<KontekstWydruku>* records = kontekst.lista(e.list);
        if (!records) {
          throw TemplateError(e.where + (kontekst.wartosc(e.list) ? ": „" + e.list + "” nie jest listą"
                                                                  : ": nieznana lista „" + e.list + "”"));
        }
        double total = 0;
        for (const Column& c : e.columns) total += c.width;
        PdfPages::Row heading;
        heading.ruleAbove = heading.ruleBelow = true;
        double x = 0;
        for (const Column& c : e.columns) {
          heading.cells.push_back(
              {c.heading, x, width * c.width / total, Wyrownanie::DoSrodka, Styl::Pogrubiony});
          x += width * c.width / total;
        }
        pages.add(heading);
        pages.setRepeated({heading});
        for (const KontekstWydruku& record : *records) {
          PdfPages::Row row;
          for (size_t i = 0; i < e.columns.size(); ++i) {
            const PdfPages::Cell& h = heading.cells[i];
            row.cells.push_back({fill(e.columns[i].text, kontekst, &record, e.where), h.x, h.width,
                                 e.columns[i].align, Styl::Zwykly});
          }
          pages.add(row);
        }
        pages.setRepeated({});
        pages.rule();
      }
    }
    const std::string file = toPrinter ? PlikTymczasowyWydruku() : plik;
    if (!pages.finish(file)) {
      Niepowodzenie("Nie udało się przygotować wydruku „" + name + "”: " + pages.error());
      std::error_code ec;
      if (toPrinter && !file.empty())
        std::filesystem::remove(file, ec);  // the temporary file, not the user's
      return false;
    }
    return toPrinter ? OddajWydruk(file, name) : true;
  } catch (const TemplateError& e) {
    blad_ = e.what();
    Niepowodzenie("Nie wydrukowano „" + (name.empty() ? layout_->source : name) + "”: " + blad_);
    return false;
  }
}

}  // namespace platform
