// BlockMap: a script's block structure (each opening line's closer and its ElseIf, Else and Case
// lines), matched once when the script is prepared. Held by the engine; it reads the lines through
// the engine's LineCache, which outlives it. Engine thread only.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/error_report.h"
#include "engine/line_cache.h"
#include "engine/messages.h"
#include "engine/token.h"

// An opening line's block: its depth-0 markers in line order, and its closer. A fault the
// markers show (a misplaced Else, a missing closer) is a kError mark, reported only when
// execution reaches it, as if the block were read then.
struct BlockShape {
  enum class MarkKind { kElseIf, kElse, kCase, kError };
  struct Mark {
    int m_line;
    MarkKind m_kind;
    Message m_message;
    int m_column;
  };
  Keyword m_opener = Keyword::kCount;  // kCount: the line opens no block
  std::vector<Mark> m_marks;
  int m_closing = 0;  // 0: the script ended before the closer
  // While the lines are read: the closer or a misplaced Else ended the reading; an Else came.
  bool m_complete = false;
  bool m_elseSeen = false;
  // A line at depth 0 of the block, before its closer: notes an ElseIf, Else or Case.
  void NoteInner(int line, const TokenView& tokens);
  // After the reading: a missing closer, or a Select without Case, becomes the last mark.
  void Finish(int openingLine);
};

class BlockMap {
 public:
  explicit BlockMap(LineCache& lines) : m_lines(lines) {}

  // Matches every opening line with its closer and markers, in one pass. 1 when a line failed to
  // tokenize (reported).
  int Resolve();
  // The block `line` opens as `opener`; a statement that is not the line's first (an If's Then
  // part) has its block read from the lines the first time it runs. nullptr when a line failed to
  // tokenize (reported).
  const BlockShape* ShapeOf(int line, Keyword opener) {
    return IsOpener(line, opener) ? &m_blocks[static_cast<size_t>(line)] : ReadShape(line, opener);
  }
  // True when `line` opens an `opener` block with its first statement.
  bool IsOpener(int line, Keyword opener) const {
    const size_t index = static_cast<size_t>(line);
    return index < m_blocks.size() && m_blocks[index].m_opener == opener;
  }
  // The closer of the block `line` opens with its first statement, whatever its kind; 0 when it
  // opens none or the script ends before the closer.
  int ClosingOf(int line) const {
    const size_t index = static_cast<size_t>(line);
    return index < m_blocks.size() ? m_blocks[index].m_closing : 0;
  }
  // The blocks read at run time follow the lines' tokens, which an option change makes stale.
  void ForgetReadShapes() { m_shapes.clear(); }

 private:
  const BlockShape* ReadShape(int line, Keyword opener);

  LineCache& m_lines;
  std::vector<BlockShape> m_blocks;                               // by line, from Resolve
  std::unordered_map<int, std::unique_ptr<BlockShape>> m_shapes;  // from ReadShape
};
