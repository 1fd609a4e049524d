// The node kinds of a bound expression, made by the binder. Internal to the expression module.
#pragma once

#include <string>
#include <vector>

#include "platform/expr/Args.h"
#include "platform/expr/Lexer.h"
#include "platform/expr/Program.h"
#include "platform/expr/TypedCall.h"

namespace platform::expr {

NodePtr MakeLiteral(Value value);
NodePtr MakeField(int slot);
NodePtr MakeNot(NodePtr operand);
NodePtr MakeSign(Tok op, NodePtr operand);                    // unary Plus or Minus
NodePtr MakeLogical(Tok op, NodePtr left, NodePtr right);     // And, Or: the right side only when needed
NodePtr MakeComparison(Tok op, NodePtr left, NodePtr right);  // Eq EqEq Ne Lt Le Gt Ge Dollar
NodePtr MakeArithmetic(Tok op, NodePtr left, NodePtr right);  // Plus Minus Star Slash Percent Power
NodePtr MakeIIf(NodePtr condition, NodePtr whenTrue, NodePtr whenFalse);  // only the chosen branch runs
// A function or class method; a failure other than ExpressionError gets the name added.
NodePtr MakeCall(std::string name, Callable callable, std::vector<NodePtr> args);
// A member of the object the target gives, looked up by its class when evaluated.
NodePtr MakeSend(NodePtr target, std::string method, std::vector<NodePtr> args);

}  // namespace platform::expr
