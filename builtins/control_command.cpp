// CONTROLCOMMAND: the table of sub-commands on tabs, combo and list boxes, buttons and edits.
#include <algorithm>

#include "builtins/control.h"
#include "builtins/keyboard_services.h"
#include "builtins/window_messages.h"
#include "builtins/window_search.h"
#include "engine/builtin_context.h"
#include "base/text_util.h"

namespace {

using builtins::ControlMatch;
// The sub-command name is argument 3 and its option is argument 4; arguments 0 to 2 find the
// window and the control.
constexpr int kCommandArg = 3;
constexpr int kOptionArg = 4;
// The buffer size, in characters, for the single edit line read by GETLINE.
constexpr size_t kLineChars = 32768;
// Whole edit texts and list items are read up to this many characters.
constexpr size_t kWholeTextChars = size_t{1} << 24;
// The key-up lParam flags: a repeat count of 1, with bits 30 and 31 set for a key that was down
// and is being released.
constexpr uint32_t kKeyUpFlags = 0xC0000001;

// Everything one sub-command needs, borrowed from ControlCommand for the length of a single call.
struct CommandCall {
  BuiltinContext& m_context;
  WindowSystem& m_windows;
  ControlMatch m_match;
  std::string m_identifier;  // the control argument as written
  const Variant& m_option;
  Variant& m_result;

  WindowRef Control() const { return m_match.m_control; }
  void Fail() { m_context.SetErrorCode(1); }
  // A message's answer; -1 (the lists' error answer) when the control did not answer in time.
  intptr_t Send(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    return m_windows.Send(Control(), message, wParam, lParam).value_or(-1);
  }
  intptr_t SendText(unsigned message, uintptr_t wParam, const std::string& text) {
    return m_windows.SendText(Control(), message, wParam, text).value_or(-1);
  }
};

// The messages of a combo box and of a list box, chosen by the identifier the script wrote
// (not the control's real class).
struct ListMessages {
  // The field order must match the brace lists of kComboMessages and kListMessages below, which
  // fill the fields by position.
  unsigned m_add, m_delete, m_find, m_setSelection, m_getSelection, m_textLength, m_text, m_select;
  // The two notification codes NotifySelection sends after a change: selection change and end-ok
  // for a combo box, selection change and double click for a list box.
  int m_selectionChanged, m_secondNotification;
};

constexpr ListMessages kComboMessages = {winmsg::kCbAddString,       winmsg::kCbDeleteString,
                                         winmsg::kCbFindStringExact, winmsg::kCbSetCurSel,
                                         winmsg::kCbGetCurSel,       winmsg::kCbGetLbTextLen,
                                         winmsg::kCbGetLbText,       winmsg::kCbSelectString,
                                         winmsg::kCbnSelChange,      winmsg::kCbnSelEndOk};
constexpr ListMessages kListMessages = {winmsg::kLbAddString,       winmsg::kLbDeleteString,
                                        winmsg::kLbFindStringExact, winmsg::kLbSetCurSel,
                                        winmsg::kLbGetCurSel,       winmsg::kLbGetTextLen,
                                        winmsg::kLbGetText,         winmsg::kLbSelectString,
                                        winmsg::kLbnSelChange,      winmsg::kLbnDblClk};

const ListMessages* ListNamed(const std::string& identifier, const char* comboPrefix,
                              const char* listPrefix) {
  // Matches a prefix without case. With the short names, "Combo1" picks the combo messages, while
  // the class-name form needs "ComboBox1". Any other identifier gives nullptr.
  if (StartsWithNoCase(identifier, comboPrefix)) return &kComboMessages;
  if (StartsWithNoCase(identifier, listPrefix)) return &kListMessages;
  return nullptr;
}
const ListMessages* ListByShortName(const CommandCall& call) {
  return ListNamed(call.m_identifier, "Combo", "List");
}
const ListMessages* ListByClassName(const CommandCall& call) {
  return ListNamed(call.m_identifier, "ComboBox", "ListBox");
}

// Tells the parent that the selection changed, as a user's choice would.
void NotifySelection(CommandCall& call, const ListMessages& messages) {
  WindowRef control = call.Control();
  WindowRef parent = call.m_windows.Parent(control);
  // The low word of the command's wParam is the control's dialog id and the high word is the
  // notification code; lParam carries the control. Both codes are sent to the parent, one after
  // the other.
  uintptr_t id = static_cast<uint16_t>(call.m_windows.DialogId(control));
  for (int code : {messages.m_selectionChanged, messages.m_secondNotification}) {
    call.m_windows.Send(parent, winmsg::kCommand, id | static_cast<uintptr_t>(code) << 16,
                        static_cast<intptr_t>(control));
  }
}

void PostArrow(CommandCall& call, int virtualKey) {
  // The scan code goes into bits 16 to 23 of lParam. The key-down adds a repeat count of 1; the
  // key-up adds kKeyUpFlags.
  uint32_t scan =
      static_cast<uint32_t>(call.m_context.Services().Get<KeyboardPort>().ScanCode(virtualKey))
      << 16;
  call.m_windows.Post(call.Control(), winmsg::kKeyDown, static_cast<uintptr_t>(virtualKey),
                      static_cast<intptr_t>(scan | 1));
  call.m_context.Host().SleepMs(0);
  call.m_windows.Post(call.Control(), winmsg::kKeyUp, static_cast<uintptr_t>(virtualKey),
                      static_cast<intptr_t>(scan | kKeyUpFlags));
}

void ClickWhenChecked(CommandCall& call, int checkState) {
  // Clicks only when the button is in `checkState`. CHECK passes 0, so an unchecked box is
  // clicked; UNCHECK passes 1; a box in any other state is left alone.
  if (call.Send(winmsg::kBmGetCheck) != checkState) return;
  call.m_windows.SetActiveWindow(call.m_match.m_window);
  builtins::PostClickAtCentre(call.m_windows, call.Control(), winmsg::kLButtonDown,
                              winmsg::kMkLButton);
}

void IsVisible(CommandCall& call) {
  call.m_result.SetInt(call.m_windows.IsVisible(call.Control()) ? 1 : 0);
}
void IsEnabled(CommandCall& call) {
  call.m_result.SetInt(call.m_windows.IsEnabled(call.Control()) ? 1 : 0);
}
void TabLeft(CommandCall& call) { PostArrow(call, winmsg::kVkLeft); }
void TabRight(CommandCall& call) { PostArrow(call, winmsg::kVkRight); }

void CurrentTab(CommandCall& call) {
  intptr_t tab = call.Send(winmsg::kTcmGetCurSel);
  // The tab index counts from 0 in the control and from 1 for the script. A -1 answer, or no
  // answer, gives 0 and error code 1.
  call.m_result.SetInt(tab < 0 ? 0 : static_cast<int>(tab) + 1);
  if (tab < 0) call.Fail();
}

void ShowDropDown(CommandCall& call) {
  // An answer of 0 or less sets the error code, including the -1 that stands for no answer.
  if (call.Send(winmsg::kCbShowDropDown, 1) <= 0) call.Fail();
}
void HideDropDown(CommandCall& call) {
  if (call.Send(winmsg::kCbShowDropDown, 0) <= 0) call.Fail();
}

void AddString(CommandCall& call) {
  const ListMessages* list = ListByShortName(call);
  // An identifier that names neither a combo box nor a list box does nothing and sets no error.
  if (list && call.SendText(list->m_add, 0, call.m_option.AsString()) < 0) call.Fail();
}

void DelString(CommandCall& call) {
  const ListMessages* list = ListByShortName(call);
  if (list && call.Send(list->m_delete, static_cast<uintptr_t>(call.m_option.AsInt())) < 0)
    call.Fail();
}

// The search starts after item 1 and wraps round to the start.
void FindString(CommandCall& call) {
  const ListMessages* list = ListByShortName(call);
  if (!list) {
    call.Fail();
    return;
  }
  intptr_t index = call.SendText(list->m_find, 1, call.m_option.AsString());
  // A miss, or no answer, gives -1 and error code 1; a hit gives the control's 0-based index.
  call.m_result.SetInt(index < 0 ? -1 : static_cast<int>(index));
  if (index < 0) call.Fail();
}

void SetCurrentSelection(CommandCall& call) {
  const ListMessages* list = ListByShortName(call);
  if (!list) return;
  // Only an answer of exactly -1 counts as failure. On success the parent is notified as if the
  // user had chosen the item.
  if (call.Send(list->m_setSelection, static_cast<uintptr_t>(call.m_option.AsInt())) == -1) {
    call.Fail();
    return;
  }
  NotifySelection(call, *list);
}

void GetCurrentSelection(CommandCall& call) {
  // Needs the class-name form of the identifier ("ComboBox", "ListBox"), unlike ADDSTRING and the
  // others that use the short names.
  const ListMessages* list = ListByClassName(call);
  if (!list) return;
  intptr_t selected = call.Send(list->m_getSelection);
  // The length is asked for only when there is a real selection. A -1 here means no selection or
  // no answer, and the read is skipped.
  intptr_t length =
      selected < 0 ? -1 : call.Send(list->m_textLength, static_cast<uintptr_t>(selected));
  std::string text;
  if (length < 0 ||
      call.m_windows
              .ReadText(call.Control(), list->m_text, static_cast<uintptr_t>(selected),
                        std::min(static_cast<size_t>(length), kWholeTextChars) + 1, text)
              .value_or(-1) < 0) {
    call.Fail();
    return;
  }
  call.m_result.SetString(text);
}

void SelectString(CommandCall& call) {
  const ListMessages* list = ListByClassName(call);
  if (!list) return;
  // Like FINDSTRING, the search begins after item 1; the parent is notified only when an item was
  // selected.
  if (call.SendText(list->m_select, 1, call.m_option.AsString()) == -1) {
    call.Fail();
    return;
  }
  NotifySelection(call, *list);
}

void IsChecked(CommandCall& call) {
  // Only the checked state gives 1; an indeterminate box, or no answer, gives 0.
  call.m_result.SetInt(call.Send(winmsg::kBmGetCheck) == winmsg::kBstChecked ? 1 : 0);
}
void Check(CommandCall& call) { ClickWhenChecked(call, 0); }
void Uncheck(CommandCall& call) { ClickWhenChecked(call, 1); }

void GetSelected(CommandCall& call) {
  int start = 0, end = 0;
  std::optional<std::string> text;
  // Requires a non-empty selection; the whole text is read and the selection is cut out of it.
  if (call.m_windows.Selection(call.Control(), start, end) && start >= 0 && start < end) {
    text = call.m_windows.MessageText(call.Control(), kWholeTextChars);
  }
  if (!text || static_cast<size_t>(start) >= text->size()) {
    call.Fail();
    return;
  }
  // For "abcdefg" with start 2 and end 5 the result is "cde"; an end past the text just shortens
  // the result.
  call.m_result.SetString(
      text->substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

void GetLineCount(CommandCall& call) {
  intptr_t count = call.Send(winmsg::kEmGetLineCount);
  // The count is stored even when it is -1, and error code 1 is set as well.
  call.m_result.SetInt(static_cast<int>(count));
  if (count < 0) call.Fail();
}

void GetCurrentLine(CommandCall& call) {
  // A wParam of -1 asks the edit control for the line that holds the caret. Lines count from 0
  // there and from 1 for the script, so a failure stores 0.
  intptr_t line = call.Send(winmsg::kEmLineFromChar, static_cast<uintptr_t>(-1));
  call.m_result.SetInt(static_cast<int>(line) + 1);
  if (line < 0) call.Fail();
}

// The column counts from 1 at the first character of the selection start's line.
void GetCurrentCol(CommandCall& call) {
  int start = 0, end = 0;
  intptr_t line = call.m_windows.Selection(call.Control(), start, end)
                      ? call.Send(winmsg::kEmLineFromChar, static_cast<uintptr_t>(start))
                      : -1;
  intptr_t lineStart =
      line < 0 ? -1 : call.Send(winmsg::kEmLineIndex, static_cast<uintptr_t>(line));
  if (lineStart < 0) {
    call.Fail();
    return;
  }
  // The column counts from 1: a selection starting at character 25 on a line that begins at 20
  // gives column 6.
  call.m_result.SetInt(start - static_cast<int>(lineStart) + 1);
}

void EditPaste(CommandCall& call) {
  // A wParam of 1 makes the replacement undoable. The answer is ignored, so this sub-command never
  // sets the error code.
  call.SendText(winmsg::kEmReplaceSel, 1, call.m_option.AsString());
}

void GetLine(CommandCall& call) {
  int line = call.m_option.AsInt();
  std::string text;
  // Lines count from 1. An empty line reads 0 characters and so fails like a missing one, storing
  // "" and error code 1.
  if (line < 1 || call.m_windows
                          .ReadText(call.Control(), winmsg::kEmGetLine,
                                    static_cast<uintptr_t>(line - 1), kLineChars, text)
                          .value_or(0) <= 0) {
    call.m_result.SetString("");
    call.Fail();
    return;
  }
  call.m_result.SetString(text);
}

struct SubCommand {
  const char* m_name;
  void (*m_run)(CommandCall& call);
};

// Names are matched without case and the first hit wins. A name not in the table runs nothing and
// sets no error code.
constexpr SubCommand kSubCommands[] = {
    {"ISVISIBLE", IsVisible},
    {"ISENABLED", IsEnabled},
    {"TABLEFT", TabLeft},
    {"TABRIGHT", TabRight},
    {"CURRENTTAB", CurrentTab},
    {"SHOWDROPDOWN", ShowDropDown},
    {"HIDEDROPDOWN", HideDropDown},
    {"ADDSTRING", AddString},
    {"DELSTRING", DelString},
    {"FINDSTRING", FindString},
    {"SETCURRENTSELECTION", SetCurrentSelection},
    {"GETCURRENTSELECTION", GetCurrentSelection},
    {"SELECTSTRING", SelectString},
    {"ISCHECKED", IsChecked},
    {"CHECK", Check},
    {"UNCHECK", Uncheck},
    {"GETSELECTED", GetSelected},
    {"GETLINECOUNT", GetLineCount},
    {"GETCURRENTLINE", GetCurrentLine},
    {"GETCURRENTCOL", GetCurrentCol},
    {"EDITPASTE", EditPaste},
    {"GETLINE", GetLine},
};

}  // namespace

namespace builtins {

int ControlCommand(BuiltinContext& context, const ArgList& args, Variant& result) {
  ControlMatch match = LookUpControl(context, ArgText(args, 0), ArgText(args, 1), ArgText(args, 2));
  if (match.m_control == 0) {
    context.SetErrorCode(1);
    return 0;
  }
  std::string command = ArgText(args, kCommandArg);
  for (const SubCommand& sub : kSubCommands) {
    if (!EqualsNoCase(command, sub.m_name)) continue;
    WindowSystem& windows = context.Services().Get<WindowSystem>();
    // Input is attached only once a sub-command name has matched, and stays attached until that
    // sub-command returns.
    std::unique_ptr<InputAttachment> attached = windows.AttachInput(match.m_window);
    // The identifier is argument 2 as the script wrote it, which the list sub-commands test for
    // their prefixes.
    CommandCall call{context, windows, match, ArgText(args, 2), args[kOptionArg], result};
    sub.m_run(call);
    break;
  }
  return 0;
}

}  // namespace builtins
