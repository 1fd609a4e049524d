// The array helpers of the function library, over shared value arrays (positions count from 1).
#pragma once

#include <string_view>

#include "platform/core/Value.h"

namespace platform {

bool AInBound(const Array& array, long long position);
Array ASplit(std::string_view text, std::string_view separator);
std::string AJoin(const Array& array, std::string_view separator);
void AErase(Array& array, long long position);  // removes; the array shrinks
void AFill(Array& array, const Value& value);   // every cell, nested arrays included
Value ALast(const Array& array);                // Nil for an empty array
bool AContains(const Array& array, const Value& value);
Array ADistinct(const Array& array);  // first occurrences kept, in order
Array AConcat(const Array& first, const Array& second);
bool ACompare(const Array& first, const Array& second);  // equal elements, nested arrays compared deep
bool AEmptyColumn(const Array& rows, long long column);  // every row's element empty

}  // namespace platform
