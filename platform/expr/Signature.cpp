// Signatures of methods reached by name: the check of a call's number of arguments, the readable form.
#include "platform/expr/Signature.h"

#include "platform/expr/ExpressionError.h"

namespace platform {

namespace {

// Checks a call's number of arguments against a signature and writes the signature as text, with
// Polish plural forms in the messages.
std::string Arguments(size_t n) {
  if (n == 1) return "1 argument";
  const size_t last = n % 10;
  // 2 to 4 and 22 to 24 take "argumenty"; 0, 5, 12 to 14 and 21 take "argumentów".
  const bool few = last >= 2 && last <= 4 && (n % 100 < 12 || n % 100 > 14);
  return std::to_string(n) + (few ? " argumenty" : " argumentów");
}

}  // namespace

// Any count from required up to the number of parameters passes, both ends included.
void Signature::checkCount(size_t count, const std::string& what) const {
  if (variadic) return;
  if (count > parameters.size()) {
    throw ExpressionError(what + " przyjmuje najwyżej " + Arguments(parameters.size()) + ", podano " +
                          std::to_string(count));
  }
  if (count < required) {
    throw ExpressionError(what + " wymaga " + Arguments(required) + ", podano " + std::to_string(count));
  }
}

std::string Signature::text() const {
  std::string out = (result.empty() ? "nic" : result) + "(";
  if (variadic) return out + "...)";
  for (size_t i = 0; i < parameters.size(); ++i) out += (i ? ", " : "") + parameters[i];
  return out + ")";
}

}  // namespace platform
