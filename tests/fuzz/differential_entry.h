// A differential corpus entry: a script, a separator line holding a checksum, and the recorded
// run the script must reproduce. The checksum covers the script and the record, so an entry the
// fuzzer has mutated anywhere reads as a bare script and is only run, never compared.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace fuzz {

constexpr char kRecordSeparator[] = "=== recorded run ";

inline std::string EntryChecksum(const std::string& script, const std::string& record) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
  auto mix = [&hash](const std::string& text) {
    for (char c : text) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  };
  mix(script);
  mix(std::string(1, '\0'));
  mix(record);
  char hex[20];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// `script` must end with a line feed, as a generated one does.
inline std::string ComposeEntry(const std::string& script, const std::string& record) {
  return script + kRecordSeparator + EntryChecksum(script, record) + "\n" + record;
}

struct Entry {
  std::string m_script;
  std::optional<std::string> m_record;  // only where the checksum still matches
};

inline Entry ParseEntry(const std::string& bytes) {
  const std::string separator = std::string("\n") + kRecordSeparator;
  const size_t at = bytes.find(separator);
  if (at == std::string::npos) return {bytes, std::nullopt};
  Entry entry{bytes.substr(0, at + 1), std::nullopt};
  const size_t checksumAt = at + separator.size();
  const size_t lineEnd = bytes.find('\n', checksumAt);
  if (lineEnd == std::string::npos) return entry;
  std::string record = bytes.substr(lineEnd + 1);
  if (bytes.compare(checksumAt, lineEnd - checksumAt, EntryChecksum(entry.m_script, record)) == 0)
    entry.m_record = std::move(record);
  return entry;
}

}  // namespace fuzz
