// An attachment of an e-declaration, written under its "Zalaczniki".
#pragma once

#include "platform/core/Value.h"
#include "platform/services/XmlDocument.h"

namespace platform {

class EDEKLARACJAZALACZNIK : public Object {
 public:
  virtual XmlNode StworzXML(XmlNode& zalaczniki) = 0;
  // Puts what the attachment of a declaration's document holds back into the open form.
  virtual void WypelnijFormularzPodgladu(const XmlDocument& dokument) {}
};

}  // namespace platform
