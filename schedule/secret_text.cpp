// Secrets that leave no copy behind in freed memory.
#include "schedule/secret_text.h"

SecretText& SecretText::operator=(const SecretText& other) {
  if (this == &other) return *this;
  // Assigning could move the text into new storage and free the old one unwiped.
  Wipe();
  m_text = other.m_text;
  return *this;
}

void SecretText::Wipe() { WipeText(m_text); }

void WipeText(std::string& text) {
  // Through a volatile pointer, so that the writes cannot be left out as dead stores.
  text.resize(text.capacity());
  volatile char* bytes = &text[0];
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = '\0';
  text.clear();
}
