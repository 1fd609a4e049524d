// The refusal of a text past the language's limit.
#include "platform/expr/TextLimit.h"

#include "platform/expr/ExpressionError.h"

namespace platform::expr {

void CheckTextLength(size_t bytes) {
  if (bytes > kMaxTextBytes)
    throw ExpressionError("Tekst byłby dłuższy niż 16 MB, na co wyrażenie nie pozwala");
}

}  // namespace platform::expr
