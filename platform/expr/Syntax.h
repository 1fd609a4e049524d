// The parsed form of an expression, before its names are bound. Internal to the expression module.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/expr/Lexer.h"

namespace platform::expr {

enum class SyntaxKind {
  Literal,  // literal
  Field,    // alias->name or name
  Call,     // name(children...): a function, IIf, or with a send after it a class
  Send,     // children[0]:name(children[1..])
  Unary,    // op children[0]: Not, Minus, Plus
  Binary,   // children[0] op children[1]
};

struct SyntaxNode {
  SyntaxKind kind = SyntaxKind::Literal;
  Tok op = Tok::End;
  std::string name;
  std::string alias;
  Value literal;
  size_t pos = 0;
  int height = 1;  // levels of the tree below and including this node
  std::vector<std::unique_ptr<SyntaxNode>> children;
};

// Deeper trees are refused: parsing and evaluation recurse along the tree.
constexpr int kMaxNesting = 500;

// Parses a whole expression; throws ExpressionError naming what was expected and where.
std::unique_ptr<SyntaxNode> Parse(std::string_view text);

}  // namespace platform::expr
