// SecretText: a text such as a password that is overwritten in memory before its storage is
// given back, whenever the object is assigned, cleared or destroyed. Copies are secrets of their
// own. Not thread-safe; each object belongs to one thread at a time.
#pragma once

#include <string>

class SecretText {
 public:
  SecretText() = default;
  explicit SecretText(std::string text) : m_text(std::move(text)) {}
  SecretText(const SecretText& other) : m_text(other.m_text) {}
  SecretText& operator=(const SecretText& other);
  ~SecretText() { Wipe(); }

  const std::string& Text() const { return m_text; }
  bool Empty() const { return m_text.empty(); }
  // Overwrites every character of the storage, then empties the text.
  void Wipe();

 private:
  std::string m_text;
};

// Overwrites the whole storage of `text` (its capacity, not only its length) and empties it.
void WipeText(std::string& text);
