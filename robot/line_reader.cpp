// Reads a text file line by line, without the line ends.
#include "robot/line_reader.h"

#include <fstream>
#include <iterator>

LineReader::LineReader(const std::string& path, Decoding decoding) {
  // Binary mode keeps CR bytes in the text for Next to strip.
  std::ifstream file(path, std::ios::in | std::ios::binary);
  m_open = file.is_open();
  if (!m_open) return;
  m_text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (decoding == Decoding::kAsStored) return;
  // On any problem the decoded text is empty, so Next returns false at once.
  DecodedText decoded = DecodeFileText(m_text);
  m_text = std::move(decoded.m_text);
  m_problem = decoded.m_problem;
}

bool LineReader::Next(std::string& line) {
  line.clear();
  if (m_at >= m_text.size()) return false;
  std::size_t end = m_text.find('\n', m_at);
  if (end == std::string::npos) end = m_text.size();
  line = m_text.substr(m_at, end - m_at);
  // Steps past the '\n'. For "a\n", m_at becomes 2, the size, so no empty last line follows.
  m_at = end + 1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}
