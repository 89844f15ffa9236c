// File, directory, INI and registry built-ins: files by name in file.cpp, by handle in
// file_handles.cpp, folders and the recycle bin in dir.cpp, links and dialogs in file_shell.cpp,
// INI files in ini.cpp, the registry in registry.cpp. Handlers follow the contract in
// engine/builtin.h.
#pragma once

#include "engine/builtin.h"

namespace builtins {

// Each handler takes the call context, its arguments and a result variant, and returns 0 after
// filling the result or the value of context.ReportError for a script error.
int DirCopy(BuiltinContext& context, const ArgList& args, Variant& result);
int DirCreate(BuiltinContext& context, const ArgList& args, Variant& result);
int DirMove(BuiltinContext& context, const ArgList& args, Variant& result);
int DirRemove(BuiltinContext& context, const ArgList& args, Variant& result);
// Result 1 when the current folder could be changed, else 0.
int FileChangeDir(BuiltinContext& context, const ArgList& args, Variant& result);
int FileClose(BuiltinContext& context, const ArgList& args, Variant& result);
// FILECOPY, FILEINSTALL and FILEMOVE share one routine taking a source pattern, a destination and
// a replace flag; result 1 only when every named file was handled.
int FileCopy(BuiltinContext& context, const ArgList& args, Variant& result);
int FileCreateShortcut(BuiltinContext& context, const ArgList& args, Variant& result);
// Deletes the files a pattern or folder names and refuses root paths and empty text.
int FileDelete(BuiltinContext& context, const ArgList& args, Variant& result);
int FileExists(BuiltinContext& context, const ArgList& args, Variant& result);
// Takes a slot from the same 64-slot table as FILEOPEN and returns its number or -1;
// FILEFINDNEXTFILE first hands back the name found on opening, then error 1 once the search runs
// out.
int FileFindFirstFile(BuiltinContext& context, const ArgList& args, Variant& result);
int FileFindNextFile(BuiltinContext& context, const ArgList& args, Variant& result);
int FileGetAttrib(BuiltinContext& context, const ArgList& args, Variant& result);
int FileGetLongName(BuiltinContext& context, const ArgList& args, Variant& result);
int FileGetShortcut(BuiltinContext& context, const ArgList& args, Variant& result);
int FileGetShortName(BuiltinContext& context, const ArgList& args, Variant& result);
int FileGetSize(BuiltinContext& context, const ArgList& args, Variant& result);
int FileGetTime(BuiltinContext& context, const ArgList& args, Variant& result);
int FileGetVersion(BuiltinContext& context, const ArgList& args, Variant& result);
int FileInstall(BuiltinContext& context, const ArgList& args, Variant& result);
int FileMove(BuiltinContext& context, const ArgList& args, Variant& result);
// Mode 0 reads, 1 appends, 2 empties and writes; result is the slot number or -1, and a full table
// is a script error.
int FileOpen(BuiltinContext& context, const ArgList& args, Variant& result);
int FileOpenDialog(BuiltinContext& context, const ArgList& args, Variant& result);
// Reads and writes accept either a handle or a file name, which is then opened just for that call.
int FileRead(BuiltinContext& context, const ArgList& args, Variant& result);
int FileReadLine(BuiltinContext& context, const ArgList& args, Variant& result);
int FileRecycle(BuiltinContext& context, const ArgList& args, Variant& result);
int FileRecycleEmpty(BuiltinContext& context, const ArgList& args, Variant& result);
int FileSaveDialog(BuiltinContext& context, const ArgList& args, Variant& result);
int FileSelectFolder(BuiltinContext& context, const ArgList& args, Variant& result);
// Both take a pattern, the change and a recurse flag that is honoured only when it equals 1.
int FileSetAttrib(BuiltinContext& context, const ArgList& args, Variant& result);
int FileSetTime(BuiltinContext& context, const ArgList& args, Variant& result);
int FileWrite(BuiltinContext& context, const ArgList& args, Variant& result);
int FileWriteLine(BuiltinContext& context, const ArgList& args, Variant& result);
int IniDelete(BuiltinContext& context, const ArgList& args, Variant& result);
int IniRead(BuiltinContext& context, const ArgList& args, Variant& result);
int IniWrite(BuiltinContext& context, const ArgList& args, Variant& result);
int RegDelete(BuiltinContext& context, const ArgList& args, Variant& result);
int RegEnumKey(BuiltinContext& context, const ArgList& args, Variant& result);
int RegEnumVal(BuiltinContext& context, const ArgList& args, Variant& result);
int RegRead(BuiltinContext& context, const ArgList& args, Variant& result);
int RegWrite(BuiltinContext& context, const ArgList& args, Variant& result);

}  // namespace builtins
