// The values of a print template.
#include "platform/print/KontekstWydruku.h"

#include "platform/services/XmlDocument.h"

namespace platform {

// Erasing the name from the other map first is what keeps a name in one map at a time, so
// wartosc() and lista() cannot both find it.
void KontekstWydruku::UstawWartosc(const std::string& nazwa, Value wartosc) {
  listy_.erase(nazwa);
  wartosci_[nazwa] = std::move(wartosc);
}

void KontekstWydruku::UstawWartosc(const std::string& nazwa, std::vector<KontekstWydruku> lista) {
  wartosci_.erase(nazwa);
  listy_[nazwa] = std::move(lista);
}

// The order of the elements is kept. Children sharing a name overwrite each other, the last one
// staying, and no elements at all still store a list, an empty one.
void KontekstWydruku::UstawWartosc(const std::string& nazwa, const std::vector<XmlNode>& elementy) {
  std::vector<KontekstWydruku> lista;
  lista.reserve(elementy.size());
  for (const XmlNode& element : elementy) {
    KontekstWydruku rekord;
    for (const XmlNode& child : element.getChildList())
      rekord.UstawWartosc(child.getName(), child.getValue());
    lista.push_back(std::move(rekord));
  }
  UstawWartosc(nazwa, std::move(lista));
}

const Value* KontekstWydruku::wartosc(std::string_view nazwa) const {
  const auto it = wartosci_.find(nazwa);
  return it == wartosci_.end() ? nullptr : &it->second;
}

// The pointer leads into the map, so setting the name again changes the list behind it, or ends
// its life when a single value takes over.
const std::vector<KontekstWydruku>* KontekstWydruku::lista(std::string_view nazwa) const {
  const auto it = listy_.find(nazwa);
  return it == listy_.end() ? nullptr : &it->second;
}

}  // namespace platform
