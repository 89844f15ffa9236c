// The @NAME macros: the engine hands every macro token here.
#pragma once

#include <string>
#include <vector>

#include "builtins/macros_services.h"
#include "engine/builtin_table.h"
#include "engine/variant.h"

class BuiltinContext;

namespace builtins {

// Sets `value` to the macro's value (a BuiltinTable::MacroReader).
MacroResult ReadMacro(BuiltinContext& context, const std::string& upperName, Variant& value);

// The macro names, upper case without the "@", in table order (for the manual).
std::vector<std::string> MacroNames();

// The @OSVERSION text of a system version ("WIN_XP", "WIN_10", ...); "" when it is not known.
std::string OsVersionName(const OsVersion& version);
// The system's version for people: that name, the version numbers and any service pack, e.g.
// "WIN_XP 5.1.2600 Service Pack 3"; "" when it is not known.
std::string OsVersionText(const OsVersion& version);

}  // namespace builtins
