// BLOKPOLA.
#include "platform/ui/BLOKPOLA.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"

namespace platform {

ColumnContent BLOKPOLA(std::string_view field, std::string_view type, int width, int decimals) {
  ColumnContent content;
  content.field = std::string(field);
  // The block keeps its own copy of the name, because the text behind the view may be gone when
  // the block runs.
  content.block = [name = content.field]() -> Value {
    if (Eof()) return {};
    Value v = FieldGet(name);
    if (v.isText()) return RTrim(v.asText());
    return v;
  };
  return content;
}

}  // namespace platform
