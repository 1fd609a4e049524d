// The bound form of an expression: a tree of nodes evaluated over a row. Internal to the expression
// module; Binder.cpp builds it from the parsed tree.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/expr/Expression.h"

namespace platform::expr {

class Node {
 public:
  virtual ~Node() = default;
  virtual Value eval(const Row& row) const = 0;
  // The value where it already lives (a field of an in-memory row, a literal) or in scratch; lets a
  // comparison read a text without copying it. Only an optimisation.
  virtual const Value& ref(const Row& row, Value& scratch) const {
    scratch = eval(row);
    return scratch;
  }
  // The value as a logical; any other type is an error.
  virtual bool test(const Row& row) const;
};

using NodePtr = std::unique_ptr<const Node>;

struct FieldName {
  std::string alias;  // as written: "", "FIELD" or a table name
  std::string name;
};

struct Program {
  std::string text;
  NodePtr root;
  bool dataBound = false;             // compiled against the data layer's selected work area
  std::vector<FieldName> dataFields;  // then: the field of each slot
};

// Binds a parsed text: fields through the scope, functions and class methods through the registries.
// Throws ExpressionError for an unknown name or a wrong number of arguments.
NodePtr Bind(std::string_view text, FieldScope& scope);

// Parses and binds; a failure's message names the expression.
std::shared_ptr<Program> CompileProgram(std::string_view text, FieldScope& scope);
// The message of a failure in that expression: W wyrażeniu "text": what.
ExpressionError InExpression(std::string_view text, const std::exception& error);

}  // namespace platform::expr
