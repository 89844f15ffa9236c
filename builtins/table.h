// The table of built-in functions (names upper case) that engines are given.
#pragma once

#include "engine/builtin_table.h"

constexpr int kBuiltinCount = 220;

// The entry at a table index (0 .. kBuiltinCount - 1).
const BuiltinEntry& BuiltinAt(int index);
// Every built-in function and the @macros, for ScriptEngine's constructor.
const BuiltinTable& BuiltinFunctions();
