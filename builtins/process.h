// Process, run, drive, clipboard, environment and system built-ins: run and processes in
// process.cpp, the session in system.cpp, drives in drive.cpp, downloads in download.cpp.
// Handlers follow the contract in engine/builtin.h.
#pragma once

#include "engine/builtin.h"

namespace builtins {

int CdTray(BuiltinContext& context, const ArgList& args, Variant& result);
int ClipGet(BuiltinContext& context, const ArgList& args, Variant& result);
int ClipPut(BuiltinContext& context, const ArgList& args, Variant& result);
int DriveGetDrive(BuiltinContext& context, const ArgList& args, Variant& result);
int DriveGetFileSystem(BuiltinContext& context, const ArgList& args, Variant& result);
int DriveGetLabel(BuiltinContext& context, const ArgList& args, Variant& result);
int DriveGetSerial(BuiltinContext& context, const ArgList& args, Variant& result);
int DriveGetType(BuiltinContext& context, const ArgList& args, Variant& result);
int DriveMapAdd(BuiltinContext& context, const ArgList& args, Variant& result);
int DriveMapDel(BuiltinContext& context, const ArgList& args, Variant& result);
int DriveMapGet(BuiltinContext& context, const ArgList& args, Variant& result);
int DriveSetLabel(BuiltinContext& context, const ArgList& args, Variant& result);
int DriveSpaceFree(BuiltinContext& context, const ArgList& args, Variant& result);
int DriveSpaceTotal(BuiltinContext& context, const ArgList& args, Variant& result);
int DriveStatus(BuiltinContext& context, const ArgList& args, Variant& result);
int EnvGet(BuiltinContext& context, const ArgList& args, Variant& result);
int EnvSet(BuiltinContext& context, const ArgList& args, Variant& result);
int EnvUpdate(BuiltinContext& context, const ArgList& args, Variant& result);
int IsAdmin(BuiltinContext& context, const ArgList& args, Variant& result);
// ProcessClose: result 1 when a process matched by executable name or id was ended, otherwise 0.
int ProcessClose(BuiltinContext& context, const ArgList& args, Variant& result);
// ProcessExists: result is the id of the first matching process, or 0 when none matches.
int ProcessExists(BuiltinContext& context, const ArgList& args, Variant& result);
// ProcessSetPriority: takes class 0 to 5; result 1 and error code 0 only when the priority was
// set.
int ProcessSetPriority(BuiltinContext& context, const ArgList& args, Variant& result);
// ProcessWait: polls until a matching process exists, with the second argument as the limit in
// seconds.
int ProcessWait(BuiltinContext& context, const ArgList& args, Variant& result);
// ProcessWaitClose: polls until no process matches, within the same kind of limit.
int ProcessWaitClose(BuiltinContext& context, const ArgList& args, Variant& result);
// Run: starts a command line without waiting; result is the new process id.
int Run(BuiltinContext& context, const ArgList& args, Variant& result);
// RunAsSet: with no arguments drops the run-as credentials; with three or four it stores them for
// later RUN and RUNWAIT calls.
int RunAsSet(BuiltinContext& context, const ArgList& args, Variant& result);
// RunWait: starts the program and waits for it to end; result is its exit code.
int RunWait(BuiltinContext& context, const ArgList& args, Variant& result);
int Shutdown(BuiltinContext& context, const ArgList& args, Variant& result);
int SoundPlay(BuiltinContext& context, const ArgList& args, Variant& result);
int SoundSetWaveVolume(BuiltinContext& context, const ArgList& args, Variant& result);
int UrlDownloadToFile(BuiltinContext& context, const ArgList& args, Variant& result);

}  // namespace builtins
