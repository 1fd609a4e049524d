// The Symfonia text export's tree: a block line ends in "{" and holds no " =", a key's line is split at
// its first " =", a line "}" closes the innermost block.
#include "ksiegi/import/text/SymfoniaDocument.h"

#include "platform/core/Text.h"

namespace ksiegi {

SymfoniaObject::SymfoniaObject(const SymfoniaObject* parent, std::string name, std::string value)
    : parent_(parent), name_(std::move(name)), value_(std::move(value)) {}

SymfoniaObject& SymfoniaObject::addChild(std::unique_ptr<SymfoniaObject> node) {
  children_.push_back(std::move(node));
  return *children_.back();
}

const SymfoniaObject* SymfoniaObject::getChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

void SymfoniaObject::select(std::string_view path, const std::string& prefix,
                            std::vector<const SymfoniaObject*>& out) const {
  for (const auto& c : children_) {
    std::string sciezka = prefix + "/" + c->name_;
    for (size_t p = sciezka.find("/Object/"); p != std::string::npos; p = sciezka.find("/Object/", p))
      sciezka.replace(p, 8, "/");
    if (sciezka == path) out.push_back(c.get());
    c->select(path, sciezka, out);
  }
}

std::vector<const SymfoniaObject*> SymfoniaObject::select(std::string_view path) const {
  std::vector<const SymfoniaObject*> wynik;
  select(path, "", wynik);
  return wynik;
}

const SymfoniaObject* SymfoniaObject::selectSingleNode(std::string_view path) const {
  const auto wynik = select(path);
  return wynik.empty() ? nullptr : wynik.front();
}

std::optional<std::string> SymfoniaObject::selectValue(std::string_view path) const {
  const SymfoniaObject* w = selectSingleNode(path);
  if (!w) return std::nullopt;
  return w->value_;
}

const SymfoniaObject* SymfoniaObject::findSingleNode(std::string_view name) const {
  if (name_ == name) return this;
  for (const auto& c : children_)
    if (const auto* w = c->findSingleNode(name)) return w;
  return nullptr;
}

SymfoniaDocument::SymfoniaDocument() : root_(std::make_unique<SymfoniaObject>(nullptr, "SymfoniaDocument")) {}

SymfoniaDocument& SymfoniaDocument::load(std::string_view text) {
  root_ = std::make_unique<SymfoniaObject>(nullptr, "SymfoniaDocument");
  std::vector<SymfoniaObject*> otwarte = {root_.get()};  // the blocks open, innermost last
  std::string linia;
  const auto wiersz = [&otwarte, &linia]() -> bool {
    SymfoniaObject* biezacy = otwarte.back();
    const bool klucz = linia.find(" =") != std::string::npos;
    if (!linia.empty() && linia.back() == '{' && !klucz) {
      otwarte.push_back(
          &biezacy->addChild(std::make_unique<SymfoniaObject>(biezacy, linia.substr(0, linia.size() - 1))));
    } else if (linia == "}") {
      // A closing line with no block open ends the text.
      if (otwarte.size() == 1) return false;
      otwarte.pop_back();
    } else if (klucz) {
      const size_t p = linia.find(" =");
      biezacy->addChild(std::make_unique<SymfoniaObject>(biezacy, platform::AllTrim(linia.substr(0, p)),
                                                         platform::AllTrim(linia.substr(p + 2))));
    }
    linia.clear();
    return true;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\t') continue;
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (!wiersz()) return *this;
      continue;
    }
    linia += c;
  }
  if (!linia.empty()) wiersz();
  return *this;
}

}  // namespace ksiegi
