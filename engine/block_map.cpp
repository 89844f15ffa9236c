// BlockMap: matching openers with their closers and markers.
#include "engine/block_map.h"

#include <array>

namespace {

// A block If: "Then" followed by the end of the line somewhere on a line that starts with If.
bool IsBlockIf(const TokenView& tokens) {
  if (!tokens[0].Is(Keyword::kIf)) return false;
  for (size_t i = 1; i < tokens.Size(); ++i) {
    // A line with "Then" followed by the end of the line opens a block, while "If x Then y" with
    // text after Then is a one-line If and opens none.
    if (tokens[i].Is(Keyword::kThen) && tokens[i + 1].IsEnd()) return true;
  }
  return false;
}

// Each Pair holds an opener, its closer, and the message reported on the opening line when the
// closer is missing.
struct Pair {
  Keyword m_opener;
  Keyword m_closer;
  Message m_missingMessage;
};
constexpr std::array<Pair, 5> kPairs = {{
    {Keyword::kIf, Keyword::kEndIf, kMessageIfWithoutEndIf},
    {Keyword::kWhile, Keyword::kWend, kMessageWhileWithoutWend},
    {Keyword::kDo, Keyword::kUntil, kMessageDoWithoutUntil},
    {Keyword::kFor, Keyword::kNext, kMessageForWithoutNext},
    {Keyword::kSelect, Keyword::kEndSelect, kMessageSelectWithoutCase},
}};

const Pair& PairOf(Keyword opener) {
  for (const Pair& pair : kPairs) {
    if (pair.m_opener == opener) return pair;
  }
  // An opener that is not in the table falls back to the If pair.
  return kPairs[0];
}

// Blocks of one kind nest only within their own kind: a line opens, closes or lies inside.
bool Opens(const TokenView& tokens, Keyword opener) {
  return opener == Keyword::kIf ? IsBlockIf(tokens) : tokens[0].Is(opener);
}

}  // namespace

// Select blocks collect Case marks, and If blocks collect Else and ElseIf marks; lines of any
// other kind are ignored.
void BlockShape::NoteInner(int line, const TokenView& tokens) {
  const Token& first = tokens[0];
  if (m_opener == Keyword::kSelect && first.Is(Keyword::kCase)) {
    m_marks.push_back({line, MarkKind::kCase, kMessageNone, 0});
    return;
  }
  if (m_opener != Keyword::kIf || !(first.Is(Keyword::kElse) || first.Is(Keyword::kElseIf))) return;
  // After an Else, any further Else or ElseIf becomes an error mark, and m_complete stops later
  // lines from being noted.
  if (m_elseSeen) {
    m_marks.push_back({line, MarkKind::kError, kMessageTooManyElse, ErrorReport::kNoColumn});
    m_complete = true;
    return;
  }
  bool isElse = first.Is(Keyword::kElse);
  // Only an Else sets m_elseSeen, so any number of ElseIf lines may come before it.
  m_elseSeen = isElse;
  // An Else followed by text is an error at the column where that text starts.
  if (isElse && !tokens[1].IsEnd()) {
    m_marks.push_back({line, MarkKind::kError, kMessageTextAfterStatement, tokens[1].m_column});
    m_complete = true;
    return;
  }
  m_marks.push_back({line, isElse ? MarkKind::kElse : MarkKind::kElseIf, kMessageNone, 0});
}

void BlockShape::Finish(int openingLine) {
  // A Select holds only Case marks, so having no marks means it has no Case.
  bool caseMissing = m_opener == Keyword::kSelect && m_marks.empty();
  // An m_closing of 0 means no closer was found, because lines are numbered from 1.
  if (m_closing == 0 || caseMissing) {
    m_marks.push_back(
        {openingLine, MarkKind::kError, PairOf(m_opener).m_missingMessage, ErrorReport::kNoColumn});
  }
}

int BlockMap::Resolve() {
  // The shapes are indexed by line number from 1 to LineCount, and slot 0 is left unused.
  m_blocks.assign(static_cast<size_t>(m_lines.LineCount()) + 1, BlockShape());
  std::array<std::vector<int>, kPairs.size()> open;  // per kind, the opening lines not yet closed
  for (int line = 1; line <= m_lines.LineCount(); ++line) {
    LineCache::TokensPtr list = m_lines.TokensOf(line);
    // When a line's tokens cannot be had, the method stops and returns 1; it returns 0 once every
    // block is finished.
    if (!list) return 1;
    TokenView tokens = list->View();
    // Each kind keeps its own stack of open lines, so the same line can open one kind while it
    // lies inside, or closes, another.
    for (size_t kind = 0; kind < kPairs.size(); ++kind) {
      const Pair& pair = kPairs[kind];
      std::vector<int>& openings = open[kind];
      if (Opens(tokens, pair.m_opener)) {
        m_blocks[static_cast<size_t>(line)].m_opener = pair.m_opener;
        openings.push_back(line);
        continue;
      }
      if (openings.empty()) continue;
      BlockShape& shape = m_blocks[static_cast<size_t>(openings.back())];
      if (tokens[0].Is(pair.m_closer)) {
        // A block already ended by an error mark records no closing line, but the closer still
        // pops it; Finish then reports it as missing its closer as well.
        if (!shape.m_complete) shape.m_closing = line;
        shape.m_complete = true;
        openings.pop_back();
      } else if (!shape.m_complete) {
        shape.NoteInner(line, tokens);
      }
    }
  }
  for (int line = 1; line <= m_lines.LineCount(); ++line) {
    BlockShape& shape = m_blocks[static_cast<size_t>(line)];
    // A line whose m_opener is still kCount opened no block.
    if (shape.m_opener != Keyword::kCount) shape.Finish(line);
  }
  return 0;
}

// The shapes are cached by line, regardless of the opener passed, and a shape is cached only when
// it has been read to its end.
const BlockShape* BlockMap::ReadShape(int line, Keyword opener) {
  auto found = m_shapes.find(line);
  if (found != m_shapes.end()) return found->second.get();
  auto shape = std::make_unique<BlockShape>();
  shape->m_opener = opener;
  const Pair& pair = PairOf(opener);
  int nesting = 0;
  // The scan counts nested openers of the same kind and stops at the closer that matches at
  // nesting 0, or once NoteInner marks an error.
  for (int next = line + 1; next <= m_lines.LineCount() && !shape->m_complete; ++next) {
    LineCache::TokensPtr list = m_lines.TokensOf(next);
    // A line without tokens gives nullptr, and nothing is cached for that line.
    if (!list) return nullptr;
    TokenView tokens = list->View();
    if (Opens(tokens, opener)) {
      ++nesting;
    } else if (tokens[0].Is(pair.m_closer)) {
      if (nesting == 0) {
        shape->m_closing = next;
        shape->m_complete = true;
      } else {
        --nesting;
      }
    } else if (nesting == 0) {
      shape->NoteInner(next, tokens);
    }
  }
  shape->Finish(line);
  return m_shapes.emplace(line, std::move(shape)).first->second.get();
}
