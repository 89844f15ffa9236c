// Drive built-ins: DRIVEGETDRIVE, DRIVEGETTYPE, DRIVESPACEFREE, DRIVESPACETOTAL, DRIVESTATUS,
// DRIVEGETFILESYSTEM, DRIVEGETLABEL, DRIVEGETSERIAL, DRIVESETLABEL, DRIVEMAPADD, DRIVEMAPDEL,
// DRIVEMAPGET, CDTRAY.
#include "builtins/drive_services.h"
#include "builtins/process.h"
#include "builtins/system_services.h"
#include "engine/script_engine.h"
#include "base/text_util.h"

namespace {

using builtins::DriveMapFailure;
using builtins::DriveMapRequest;
using builtins::DriveState;
using builtins::DriveSystem;
using builtins::DriveType;
using builtins::VolumeInfo;

constexpr double kBytesPerMegabyte = 1048576.0;

struct TypeName {
  const char* m_name;     // as DRIVEGETDRIVE reads it
  const char* m_display;  // as DRIVEGETTYPE writes it
  DriveType m_type;
};

constexpr TypeName kTypeNames[] = {
    {"unknown", "Unknown", DriveType::kUnknown}, {"removable", "Removable", DriveType::kRemovable},
    {"fixed", "Fixed", DriveType::kFixed},       {"network", "Network", DriveType::kNetwork},
    {"cdrom", "CDROM", DriveType::kCdRom},       {"ramdisk", "RAMDisk", DriveType::kRamDisk},
};

constexpr const char* kStateNames[] = {"READY", "INVALID", "READONLY", "NOTREADY", "UNKNOWN"};
static_assert(sizeof kStateNames / sizeof kStateNames[0] ==
                  static_cast<int>(DriveState::kUnknown) + 1,
              "one name per drive state");

DriveSystem& Drives(ScriptEngine& engine) { return engine.Services().Get<DriveSystem>(); }

// The path argument as a root with its trailing separator.
std::string RootArgument(const ArgList& args) {
  std::string path = ArgText(args, 0);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

int Fail(ScriptEngine& engine, Variant& result, Variant failed) {
  engine.SetErrorCode(1);
  result = failed;
  return 0;
}

int SpaceInMegabytes(ScriptEngine& engine, const ArgList& args, Variant& result, bool total) {
  uint64_t freeBytes = 0, totalBytes = 0;
  if (!Drives(engine).Space(RootArgument(args), freeBytes, totalBytes))
    return Fail(engine, result, Variant::FromInt(0));
  result.SetDouble(static_cast<double>(total ? totalBytes : freeBytes) / kBytesPerMegabyte);
  return 0;
}

template <class Field>
int VolumeField(ScriptEngine& engine, const ArgList& args, Variant& result, Field field) {
  VolumeInfo info;
  if (!Drives(engine).Volume(RootArgument(args), info))
    return Fail(engine, result, Variant::FromString(""));
  field(info, result);
  return 0;
}

DriveMapFailure MapAdd(ScriptEngine& engine, const ArgList& args, std::string& assigned) {
  DriveMapRequest request;
  std::string device = ArgText(args, 0), user = ArgText(args, 3), password = ArgText(args, 4);
  request.m_pickDevice = device == "*";
  request.m_device = request.m_pickDevice ? std::string() : device;
  request.m_printer = StartsWithNoCase(device, "LPT");
  request.m_share = ArgText(args, 1);
  request.m_flags = ArgInt(args, 2);
  request.m_user = args.Has(3) ? &user : nullptr;
  request.m_password = args.Has(4) ? &password : nullptr;
  return Drives(engine).MapAdd(request, assigned);
}

}  // namespace

namespace builtins {

int DriveGetDrive(ScriptEngine& engine, const ArgList& args, Variant& result) {
  std::string wanted = ArgText(args, 0);
  bool all = EqualsNoCase(wanted, "all");
  const TypeName* type = nullptr;
  for (const TypeName& entry : kTypeNames) {
    if (EqualsNoCase(wanted, entry.m_name)) type = &entry;
  }
  if (!all && !type) return Fail(engine, result, Variant::FromString(""));
  std::vector<std::string> drives;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    DriveType found = Drives(engine).Type(std::string(1, letter) + ":\\");
    if (all ? found != DriveType::kNoRoot : found == type->m_type)
      drives.push_back(std::string(1, letter) + ":");
  }
  if (drives.empty()) return Fail(engine, result, Variant::FromString(""));
  result.CreateArray({static_cast<int>(drives.size()) + 1});
  result.Element({0})->SetInt(static_cast<int>(drives.size()));
  for (size_t i = 0; i < drives.size(); ++i)
    result.Element({static_cast<int>(i) + 1})->SetString(drives[i]);
  return 0;
}

int DriveGetType(ScriptEngine& engine, const ArgList& args, Variant& result) {
  DriveType type = Drives(engine).Type(RootArgument(args));
  if (type == DriveType::kNoRoot) return Fail(engine, result, Variant::FromString(""));
  result.SetString("Unknown");
  for (const TypeName& entry : kTypeNames) {
    if (entry.m_type == type) result.SetString(entry.m_display);
  }
  return 0;
}

int DriveSpaceFree(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return SpaceInMegabytes(engine, args, result, false);
}

int DriveSpaceTotal(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return SpaceInMegabytes(engine, args, result, true);
}

int DriveStatus(ScriptEngine& engine, const ArgList& args, Variant& result) {
  DriveState state = Drives(engine).Status(RootArgument(args));
  result.SetString(kStateNames[static_cast<int>(state)]);
  if (state != DriveState::kReady) engine.SetErrorCode(1);
  return 0;
}

int DriveGetFileSystem(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return VolumeField(engine, args, result, [](const VolumeInfo& info, Variant& out) {
    out.SetString(info.m_fileSystem);
  });
}

int DriveGetLabel(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return VolumeField(engine, args, result,
                     [](const VolumeInfo& info, Variant& out) { out.SetString(info.m_label); });
}

int DriveGetSerial(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return VolumeField(engine, args, result, [](const VolumeInfo& info, Variant& out) {
    out.SetString(std::to_string(info.m_serial));
  });
}

int DriveSetLabel(ScriptEngine& engine, const ArgList& args, Variant& result) {
  result.SetInt(Drives(engine).SetLabel(RootArgument(args), ArgText(args, 1)) ? 1 : 0);
  return 0;
}

int DriveMapAdd(ScriptEngine& engine, const ArgList& args, Variant& result) {
  std::string assigned;
  DriveMapFailure failure = MapAdd(engine, args, assigned);
  if (failure != DriveMapFailure::kNone) {
    engine.SetErrorCode(static_cast<int>(failure));
    result.SetInt(0);
  } else if (ArgText(args, 0) == "*") {
    result.SetString(assigned);
  }
  return 0;
}

int DriveMapDel(ScriptEngine& engine, const ArgList& args, Variant& result) {
  result.SetInt(Drives(engine).MapDelete(ArgText(args, 0)) ? 1 : 0);
  return 0;
}

int DriveMapGet(ScriptEngine& engine, const ArgList& args, Variant& result) {
  std::string share;
  if (!Drives(engine).MapGet(ArgText(args, 0), share))
    return Fail(engine, result, Variant::FromString(""));
  result.SetString(share);
  return 0;
}

// Only a CD drive's door is driven, so the drive text reaching the device command is a drive.
int CdTray(ScriptEngine& engine, const ArgList& args, Variant& result) {
  std::string drive = ArgText(args, 0), action = ArgText(args, 1);
  if (EqualsNoCase(action, "close")) action = "closed";
  result.SetInt(0);
  if ((!EqualsNoCase(action, "open") && !EqualsNoCase(action, "closed")) ||
      Drives(engine).Type(RootArgument(args)) != DriveType::kCdRom) {
    return 0;
  }
  SystemServices& system = engine.Services().Get<SystemServices>();
  std::string reply;
  if (!system.MediaCommand("open " + drive + " type cdaudio alias cd wait", reply)) return 0;
  bool moved = system.MediaCommand("set cd door " + action + " wait", reply);
  system.MediaCommand("close cd wait", reply);
  result.SetInt(moved ? 1 : 0);
  return 0;
}

}  // namespace builtins
