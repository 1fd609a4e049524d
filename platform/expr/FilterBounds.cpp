// The bounds of a table filter written in the language: its comparisons of a field with a constant,
// joined by AND at the top, which every passing row meets; the data layer lets an index answer them.
#include <memory>

#include "platform/data/FilterCompiler.h"
#include "platform/expr/Syntax.h"

namespace platform::expr {

namespace {

// A number or date literal, a negative number included.
const Value* Constant(const SyntaxNode& node, Value& negated) {
  if (node.kind == SyntaxKind::Literal && (node.literal.isNumber() || node.literal.isDate()))
    return &node.literal;
  if (node.kind == SyntaxKind::Unary && node.op == Tok::Minus &&
      node.children[0]->kind == SyntaxKind::Literal && node.children[0]->literal.isNumber()) {
    negated = Value(-node.children[0]->literal.asNumber());
    return &negated;
  }
  return nullptr;
}

void Collect(const SyntaxNode& node, std::vector<FilterBound>& bounds) {
  if (node.kind != SyntaxKind::Binary) return;
  if (node.op == Tok::And) {
    Collect(*node.children[0], bounds);
    Collect(*node.children[1], bounds);
    return;
  }
  using Op = FilterBound::Op;
  Op op;
  switch (node.op) {
    case Tok::Eq:
    case Tok::EqEq:
      op = Op::Eq;
      break;
    case Tok::Lt:
      op = Op::Lt;
      break;
    case Tok::Le:
      op = Op::Le;
      break;
    case Tok::Gt:
      op = Op::Gt;
      break;
    case Tok::Ge:
      op = Op::Ge;
      break;
    default:
      return;
  }
  const SyntaxNode* field = node.children[0].get();
  const SyntaxNode* other = node.children[1].get();
  if (field->kind != SyntaxKind::Field) {
    std::swap(field, other);  // "3 < MIES_KS" is "MIES_KS > 3"
    static const Op mirrored[] = {Op::Eq, Op::Gt, Op::Ge, Op::Lt, Op::Le};
    op = mirrored[static_cast<int>(op)];
  }
  Value negated;
  const Value* value = Constant(*other, negated);
  if (field->kind != SyntaxKind::Field || !value) return;
  bounds.push_back({field->alias, field->name, op, *value});
}

std::vector<FilterBound> FindBounds(std::string_view text) {
  std::vector<FilterBound> bounds;
  try {
    Collect(*Parse(text), bounds);
  } catch (const std::exception&) {
    return {};  // the compiler reports what is wrong with the text
  }
  return bounds;
}

const struct FilterBoundsRegistration {
  FilterBoundsRegistration() { UstawGraniceFiltrow(&FindBounds); }
} kFilterBounds;

}  // namespace

}  // namespace platform::expr
