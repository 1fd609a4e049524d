// The base of the catalogue fields (contractor, account, book, currency ...): the code of an entry of
// a catalogue table, typed or picked. `itemSelected` runs when the user chooses an entry, by picking
// it or by leaving the field with a changed code. The lookups behind each catalogue are added by the
// subsystems that own those tables.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Field.h"

namespace platform {

class CatalogueField : public Field {
 public:
  enum class Kind { Text, Number };
  CatalogueField(Control& parent, Point position, std::optional<Size> size, std::string catalogue, Kind kind);
  const std::string& catalogue() const { return catalogue_; }  // the table the entries come from
  Block itemSelected;
  // The field's button: opens the catalogue's list to choose from (set by the subsystem that owns the
  // catalogue; without it the button does nothing).
  Block lista;
  // A condition on the catalogue's row (the expression language) that a chosen entry must meet; ""
  // none. The subsystem that owns the catalogue tests an entry with sprawdzFiltr: "" when it meets
  // the condition, else the Polish reason. The user's choice of an entry that does not is refused
  // with that reason and the field keeps its value.
  std::string filtr;
  std::function<std::string(const Value& code)> sprawdzFiltr;

  // Driving: the user chooses the entry with that code from the catalogue's list.
  void pick(const Value& code);
  void otworzListe();                         // the user presses the field's button
  void type(std::string_view text) override;  // the code, as typed

 protected:
  Value parse(std::string_view text) const override;
  Value convert(const Value& value) const override;
  void changedByUser(const Value& previous, const Value& current) override;
  void describeOwn(std::ostream& out) const override;

 private:
  bool przyjmij(const Value& code) const;  // false: refused, the user told why
  std::string catalogue_;
  Kind kind_;
  Value chosen_;  // the entry itemSelected last ran for
};

}  // namespace platform
