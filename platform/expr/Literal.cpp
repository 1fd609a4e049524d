// Literals of the expression language for pasted values.
#include "platform/expr/Literal.h"

#include <vector>

#include "platform/expr/ExpressionError.h"

namespace platform {

namespace {

// Writes values as expression text. ExpressionLiteral() picks the form by type and leaves texts to
// textLiteral(), which looks for a quote the text does not contain; XqlDbfParse() hands
// ExpressionLiteral to XqlParse as the writer of parameters.
std::string textLiteral(const std::string& text) {
  if (text.find('"') == std::string::npos) return '"' + text + '"';
  if (text.find('\'') == std::string::npos) return '\'' + text + '\'';
  // Both quotes: runs of double quotes go between single ones, everything else between double ones.
  std::vector<std::string> pieces;
  size_t i = 0;
  while (i < text.size()) {
    // Each pass takes the longest run that is all double quotes or has none: a"b'c becomes
    // ("a"+'"'+"b'c").
    const bool quotes = text[i] == '"';
    size_t end = i;
    while (end < text.size() && (text[end] == '"') == quotes) ++end;
    const char delimiter = quotes ? '\'' : '"';
    pieces.push_back(delimiter + text.substr(i, end - i) + delimiter);
    i = end;
  }
  // The parentheses keep the join a single operand wherever it is pasted.
  std::string joined = "(";
  for (size_t p = 0; p < pieces.size(); ++p) joined += (p ? "+" : "") + pieces[p];
  return joined + ")";
}

}  // namespace

std::string ExpressionLiteral(const Value& value) {
  switch (value.type()) {
    case Value::Type::Nil:
      return "NIL";
    case Value::Type::Logical:
      return value.asLogical() ? ".T." : ".F.";
    case Value::Type::Number: {
      const std::string text = value.asNumber().toString();
      // Pasted after a minus, -5 gives X-(-5) and not two signs in a row.
      return value.asNumber().sign() < 0 ? "(" + text + ")" : text;
    }
    case Value::Type::Text:
      return textLiteral(value.asText());
    case Value::Type::Date:
      return value.asDate().isEmpty() ? "0d00000000" : "0d" + value.asDate().toDtos();
    case Value::Type::Array:
    case Value::Type::Object:
      break;
  }
  throw ExpressionError("Tablicy ani obiektu nie można wpisać do wyrażenia");
}

std::string XqlDbfParse(std::string_view text, const Params& params) {
  return XqlParse(text, params, &ExpressionLiteral);
}

}  // namespace platform
