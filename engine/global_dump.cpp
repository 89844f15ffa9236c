// DumpGlobals: value forms and row-major element lines.
#include "engine/global_dump.h"

namespace {

// A 2 by 3 array gives "array[2][3]".
std::string Shape(const Variant& array) {
  std::string text = "array";
  for (int size : array.Dimensions()) text += "[" + std::to_string(size) + "]";
  return text;
}

// Numbers go bare; strings are quoted with inner quotes doubled, so a"b becomes "a""b".
std::string ValueText(const Variant& value) {
  if (value.IsArray()) return Shape(value);
  if (value.IsNumber()) return value.AsString();
  std::string quoted = "\"";
  for (char c : value.AsString()) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Turns a flat index into subscripts with the last dimension varying fastest: with sizes {2, 3},
// index 4 gives [1][1].
std::string Subscripts(int64_t index, const std::vector<int>& sizes) {
  std::string text;
  for (size_t d = sizes.size(); d-- > 0;) {
    text = "[" + std::to_string(index % sizes[d]) + "]" + text;
    index /= sizes[d];
  }
  return text;
}

}  // namespace

std::string DumpGlobals(const VariableTable& variables) {
  std::string out;
  for (const auto& entry : variables.Globals()) {
    const Variant& value = *entry.m_value;
    out += "$" + entry.m_name + " = " + ValueText(value) + "\n";
    if (!value.IsArray()) continue;
    // Elements for which ExistingElement gives null are not listed.
    for (int64_t i = 0; i < value.ElementCount(); ++i) {
      if (const Variant* element = value.ExistingElement(i)) {
        out += "$" + entry.m_name + Subscripts(i, value.Dimensions()) + " = " +
               ValueText(*element) + "\n";
      }
    }
  }
  return out;
}
