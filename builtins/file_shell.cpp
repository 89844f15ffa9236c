// Shell-link and dialog built-ins: FILECREATESHORTCUT, FILEGETSHORTCUT, FILEOPENDIALOG,
// FILESAVEDIALOG, FILESELECTFOLDER.
#include "builtins/file.h"
#include "builtins/file_services.h"
#include "builtins/keyboard_services.h"
#include "builtins/send_keys.h"
#include "builtins/shell_services.h"
#include "engine/builtin_context.h"
#include "base/files.h"

namespace {

using builtins::FileDialogKind;
using builtins::FileDialogRequest;
using builtins::ShellServices;
using builtins::Shortcut;

// The link's hotkey modifier bits.
constexpr int kLinkShift = 1, kLinkCtrl = 2, kLinkAlt = 4;

// Each call fetches the shell service from the engine's registry, so no service pointer is kept
// between built-in calls.
ShellServices& Shell(BuiltinContext& context) { return context.Services().Get<ShellServices>(); }

// A link's hotkey always holds Ctrl and Alt, and Shift when the key string asks for it.
void SetHotkey(BuiltinContext& context, const std::string& text, Shortcut& shortcut) {
  // Empty or unparseable key text leaves the shortcut's hotkey fields as constructed, so the link
  // gets no hotkey. Ctrl and Alt are set whatever the text asks for; only Shift is taken from the
  // parsed key.
  ParsedHotkey hotkey;
  if (text.empty() || !SendKeys::ParseHotkey(text, context.Services().Get<KeyboardPort>(), hotkey))
    return;
  shortcut.m_hotkeyKey = hotkey.m_virtualKey;
  shortcut.m_hotkeyModifiers = kLinkCtrl | kLinkAlt | (hotkey.m_shift ? kLinkShift : 0);
}

// Arguments are the title, initial folder, filter description, option bits and default name. The
// patterns are the text inside the description's first "(" and the next ")": "Text (*.txt;*.log)"
// gives "*.txt;*.log".
int FileDialog(BuiltinContext& context, const ArgList& args, Variant& result, FileDialogKind kind) {
  FileDialogRequest request;
  request.m_kind = kind;
  request.m_title = ArgText(args, 0);
  request.m_initialFolder = ArgText(args, 1);
  request.m_filterDescription = ArgText(args, 2);
  size_t open = request.m_filterDescription.find('(');
  // With no "(", `close` stays npos too, so a missing "(" and a missing ")" both end in the filter
  // error before any result is set.
  size_t close = open == std::string::npos ? open : request.m_filterDescription.find(')', open);
  if (close == std::string::npos)
    return context.ReportError(kMessageBadFilter, BuiltinContext::kNoColumn);
  request.m_filterPatterns = request.m_filterDescription.substr(open + 1, close - open - 1);
  int options = ArgInt(args, 3);
  // Any value outside the five option bits, such as 32 or -1, turns every option off rather than
  // keeping the low bits.
  if (options < 0 || options > 31) options = 0;
  request.m_fileMustExist = (options & 1) != 0;
  request.m_pathMustExist = (options & 2) != 0;
  request.m_multipleSelection = (options & 4) != 0;
  request.m_createPrompt = (options & 8) != 0;
  request.m_overwritePrompt = (options & 16) != 0;
  request.m_defaultName = ArgText(args, 4);
  std::vector<std::string> chosen;
  // The result is cleared first so that a cancelled dialog or an empty selection returns "" along
  // with @error 1.
  result.SetString("");
  if (!Shell(context).ShowFileDialog(request, chosen) || chosen.empty()) {
    context.SetErrorCode(1);
    return 0;
  }
  std::string text = chosen[0];
  // Selections are joined with "|", so {"a", "b", "c"} becomes "a|b|c".
  for (size_t i = 1; i < chosen.size(); ++i) text += "|" + chosen[i];
  result.SetString(text);
  return 0;
}

}  // namespace

namespace builtins {

// Arguments are target, link, working folder, arguments, description, icon file, hotkey, icon
// number and show state (default 1). ".lnk" is appended unless present in any case: "Notes"
// becomes "Notes.lnk", while "A.LNK" is kept. The link path is made absolute before the shell
// writes it, and failure returns 0 without setting @error.
int FileCreateShortcut(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string link = ArgText(args, 1);
  if (!HasExtensionNoCase(link, ".lnk")) link += ".lnk";
  Shortcut shortcut;
  shortcut.m_target = ArgText(args, 0);
  shortcut.m_folder = ArgText(args, 2);
  shortcut.m_arguments = ArgText(args, 3);
  shortcut.m_description = ArgText(args, 4);
  shortcut.m_iconFile = ArgText(args, 5);
  SetHotkey(context, ArgText(args, 6), shortcut);
  shortcut.m_iconNumber = ArgInt(args, 7);
  shortcut.m_showState = ArgInt(args, 8, 1);
  std::string path = context.Services().Get<FileSystem>().FullPath(link);
  result.SetInt(Shell(context).CreateShortcut(path, shortcut) ? 1 : 0);
  return 0;
}

// On success the result is a seven-element array: five texts, then icon number and show state; the
// hotkey is not returned. An unreadable link gives "" and @error 1.
int FileGetShortcut(BuiltinContext& context, const ArgList& args, Variant& result) {
  Shortcut shortcut;
  std::string path = context.Services().Get<FileSystem>().FullPath(ArgText(args, 0));
  if (!Shell(context).ReadShortcut(path, shortcut)) {
    result.SetString("");
    context.SetErrorCode(1);
    return 0;
  }
  const std::string texts[] = {shortcut.m_target, shortcut.m_folder, shortcut.m_arguments,
                               shortcut.m_description, shortcut.m_iconFile};
  result.CreateArray({7});
  for (int i = 0; i < 5; ++i) result.Element({i})->SetString(texts[i]);
  result.Element({5})->SetInt(shortcut.m_iconNumber);
  result.Element({6})->SetInt(shortcut.m_showState);
  return 0;
}

int FileOpenDialog(BuiltinContext& context, const ArgList& args, Variant& result) {
  return FileDialog(context, args, result, FileDialogKind::kOpen);
}

int FileSaveDialog(BuiltinContext& context, const ArgList& args, Variant& result) {
  return FileDialog(context, args, result, FileDialogKind::kSave);
}

int FileSelectFolder(BuiltinContext& context, const ArgList& args, Variant& result) {
  FolderBrowseRequest request;
  request.m_text = ArgText(args, 0);
  request.m_root = ArgText(args, 1);
  // Bit 1 turns on both the new-folder button and the new style, bit 2 only the new style, and bit
  // 4 the edit box; flag 2 thus gives the new style without a button.
  int flag = ArgInt(args, 2);
  request.m_newFolderButton = (flag & 1) != 0;
  request.m_newStyle = (flag & 3) != 0;
  request.m_editBox = (flag & 4) != 0;
  std::string chosen;
  if (Shell(context).BrowseForFolder(request, chosen)) {
    result.SetString(chosen);
  } else {
    result.SetString("");
    context.SetErrorCode(1);
  }
  return 0;
}

}  // namespace builtins
