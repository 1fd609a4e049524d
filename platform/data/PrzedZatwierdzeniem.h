// For tests of a crash inside a transaction: a function called as the outermost transaction commits,
// after its writes and before the engines commit them. A forked child sets it, reports that it stands
// there and is killed; the parent then checks that nothing of the transaction is left. None is set
// otherwise.
#pragma once

#include <functional>

namespace platform::data {

void PrzedZatwierdzeniem(std::function<void()> fn);

}  // namespace platform::data
