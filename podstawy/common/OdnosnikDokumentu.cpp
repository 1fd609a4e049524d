// A document reference as the expressions pass it.
#include "podstawy/common/OdnosnikDokumentu.h"

#include "platform/core/Text.h"

platform::Value platform::Conversion<podstawy::OdnosnikDokumentu>::to(const podstawy::OdnosnikDokumentu& o) {
  return Array{o.tabela, o.rekord};
}

podstawy::OdnosnikDokumentu platform::Conversion<podstawy::OdnosnikDokumentu>::from(const Value& v) {
  if (!v.isArray() || v.asArray().size() != 2) ThrowMismatch(typeName(), v);
  const Array& para = v.asArray();
  return {platform::AllTrim(conversion::Element<std::string>(para[0], 0)),
          conversion::Element<long long>(para[1], 1)};
}
