// File built-ins by handle: FILEOPEN, FILECLOSE, FILEREAD, FILEREADLINE, FILEWRITE,
// FILEWRITELINE, FILEFINDFIRSTFILE, FILEFINDNEXTFILE, and the engine's 64 handle slots that open
// files and searches share.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "builtins/file.h"
#include "builtins/file_services.h"
#include "engine/builtin_context.h"

namespace {

using builtins::FileSearch;
using builtins::FoundFile;

enum OpenMode { kRead = 0, kAppend = 1, kWrite = 2 };

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct Slot {
  FilePtr m_file;
  int m_mode = kRead;
  std::unique_ptr<FileSearch> m_search;
  std::string m_firstName;
  bool m_firstPending = false;

  bool Used() const { return m_file || m_search; }
};

// The engine's handle slots. Whatever a run leaves open is closed when the run ends, so that a
// robot that forgets FILECLOSE cannot use up the slots of a program that stays running.
class HandleTable {
 public:
  static constexpr int kSlots = 64;

  static std::unique_ptr<HandleTable> CreateDefault() { return std::make_unique<HandleTable>(); }

  // The lowest free slot, or -1 when all are in use.
  int FreeSlot() const {
    for (int i = 0; i < kSlots; ++i) {
      if (!m_slots[static_cast<size_t>(i)].Used()) return i;
    }
    return -1;
  }
  Slot& At(int handle) { return m_slots[static_cast<size_t>(handle)]; }
  // The slot of a handle argument when it is in use and of the wanted kind, else null.
  Slot* Find(const Variant& handle, bool search) {
    int index = handle.AsInt();
    if (index < 0 || index >= kSlots) return nullptr;
    Slot& slot = At(index);
    bool right = search ? slot.m_search != nullptr : slot.m_file != nullptr;
    return right ? &slot : nullptr;
  }
  void CloseAll() {
    for (Slot& slot : m_slots) slot = Slot();
  }

  bool m_closedAtRunEnd = false;

 private:
  std::vector<Slot> m_slots = std::vector<Slot>(kSlots);
};

HandleTable& Handles(BuiltinContext& context) {
  HandleTable& table = context.Services().Get<HandleTable>();
  if (!table.m_closedAtRunEnd) {
    table.m_closedAtRunEnd = true;
    HandleTable* handles = &table;
    context.SetRunEndHandler("file handles", [handles] { handles->CloseAll(); });
  }
  return table;
}

int ReportBadHandle(BuiltinContext& context) {
  return context.ReportError(kMessageBadHandle, BuiltinContext::kNoColumn);
}

// Reads one line: up to a line feed, a carriage return, both together, or the end of the file.
// False at the end of the file with nothing read.
bool ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::getc(file);
  if (c == EOF) return false;
  while (c != EOF && c != '\n' && c != '\r') {
    line += static_cast<char>(c);
    c = std::getc(file);
  }
  if (c == '\r') {
    int next = std::getc(file);
    if (next != '\n' && next != EOF) std::ungetc(next, file);
  }
  return true;
}

// The stream a read or write works on: the handle's, or the named file opened for this call.
class Stream {
 public:
  enum class Result { kReady, kRefused, kBadHandle };

  Stream(BuiltinContext& context, const Variant& argument, bool forWriting) {
    if (argument.IsText()) {
      m_owned.reset(std::fopen(argument.AsString().c_str(), forWriting ? "a+b" : "rb"));
      m_file = m_owned.get();
      m_result = m_file ? Result::kReady : Result::kRefused;
      return;
    }
    Slot* slot = Handles(context).Find(argument, false);
    if (!slot) {
      m_result = Result::kBadHandle;
      return;
    }
    bool readable = slot->m_mode == kRead;
    m_file = slot->m_file.get();
    m_result = readable == !forWriting ? Result::kReady : Result::kRefused;
  }
  Result Status() const { return m_result; }
  std::FILE* File() const { return m_file; }

 private:
  FilePtr m_owned;
  std::FILE* m_file = nullptr;
  Result m_result = Result::kRefused;
};

// Reading built-ins: error 1 when the stream is refused; the engine message for a bad handle.
template <class Read>
int ReadFrom(BuiltinContext& context, const ArgList& args, Variant& result, Read read) {
  Stream stream(context, args[0], false);
  if (stream.Status() == Stream::Result::kBadHandle) return ReportBadHandle(context);
  result.SetString("");
  if (stream.Status() == Stream::Result::kRefused) {
    context.SetErrorCode(1);
    return 0;
  }
  std::string text;
  if (read(stream.File(), text))
    result.SetString(text);
  else
    context.SetErrorCode(-1);
  return 0;
}

int WriteTo(BuiltinContext& context, const ArgList& args, Variant& result,
            const std::string& text) {
  Stream stream(context, args[0], true);
  if (stream.Status() == Stream::Result::kBadHandle) return ReportBadHandle(context);
  bool written = stream.Status() == Stream::Result::kReady &&
                 std::fwrite(text.data(), 1, text.size(), stream.File()) == text.size() &&
                 std::fflush(stream.File()) == 0;
  result.SetInt(written ? 1 : 0);
  return 0;
}

}  // namespace

namespace builtins {

int FileOpen(BuiltinContext& context, const ArgList& args, Variant& result) {
  static const char* const kModes[] = {"rb", "a+b", "w+b"};
  HandleTable& handles = Handles(context);
  int mode = ArgInt(args, 1);
  result.SetInt(-1);
  if (mode < kRead || mode > kWrite) return 0;
  // Checked before opening: opening for writing empties the file.
  int handle = handles.FreeSlot();
  if (handle < 0) return context.ReportError(kMessageTooManyFiles, BuiltinContext::kNoColumn);
  FilePtr file(std::fopen(ArgText(args, 0).c_str(), kModes[mode]));
  if (!file) return 0;
  if (mode == kAppend) std::fseek(file.get(), 0, SEEK_END);
  Slot& slot = handles.At(handle);
  slot.m_file = std::move(file);
  slot.m_mode = mode;
  result.SetInt(handle);
  return 0;
}

int FileClose(BuiltinContext& context, const ArgList& args, Variant&) {
  HandleTable& handles = Handles(context);
  Slot* slot = handles.Find(args[0], false);
  if (!slot) slot = handles.Find(args[0], true);
  if (!slot) return ReportBadHandle(context);
  *slot = Slot();
  return 0;
}

int FileReadLine(BuiltinContext& context, const ArgList& args, Variant& result) {
  int lineNumber = ArgInt(args, 1);
  bool numbered = args.Has(1);
  return ReadFrom(context, args, result,
                  [numbered, lineNumber](std::FILE* file, std::string& line) {
                    if (!numbered) return ReadLine(file, line);
                    std::rewind(file);
                    for (int i = 1; i < lineNumber; ++i) {
                      if (!ReadLine(file, line)) return false;
                    }
                    return ReadLine(file, line);
                  });
}

int FileRead(BuiltinContext& context, const ArgList& args, Variant& result) {
  int count = ArgInt(args, 1);
  return ReadFrom(context, args, result, [count](std::FILE* file, std::string& bytes) {
    // Read in pieces: a huge count must not reserve memory the file does not fill.
    char piece[65536];
    size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
    while (bytes.size() < wanted) {
      size_t got = std::fread(piece, 1, std::min(sizeof piece, wanted - bytes.size()), file);
      bytes.append(piece, got);
      if (got == 0) break;
    }
    return !bytes.empty();
  });
}

int FileWrite(BuiltinContext& context, const ArgList& args, Variant& result) {
  return WriteTo(context, args, result, ArgText(args, 1));
}

int FileWriteLine(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string text = ArgText(args, 1);
  if (text.empty() || (text.back() != '\r' && text.back() != '\n')) text += "\r\n";
  return WriteTo(context, args, result, text);
}

int FileFindFirstFile(BuiltinContext& context, const ArgList& args, Variant& result) {
  HandleTable& handles = Handles(context);
  FoundFile first;
  std::unique_ptr<FileSearch> search =
      context.Services().Get<FileSystem>().FindFiles(ArgText(args, 0), first);
  result.SetInt(-1);
  if (!search) return 0;
  int handle = handles.FreeSlot();
  if (handle < 0) return context.ReportError(kMessageTooManyFiles, BuiltinContext::kNoColumn);
  Slot& slot = handles.At(handle);
  slot.m_search = std::move(search);
  slot.m_firstName = first.m_name;
  slot.m_firstPending = true;
  result.SetInt(handle);
  return 0;
}

int FileFindNextFile(BuiltinContext& context, const ArgList& args, Variant& result) {
  Slot* slot = Handles(context).Find(args[0], true);
  if (!slot) return ReportBadHandle(context);
  result.SetString("");
  if (slot->m_firstPending) {
    slot->m_firstPending = false;
    result.SetString(slot->m_firstName);
    return 0;
  }
  FoundFile found;
  if (slot->m_search->Next(found))
    result.SetString(found.m_name);
  else
    context.SetErrorCode(1);
  return 0;
}

}  // namespace builtins
