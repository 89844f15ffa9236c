// Drive built-ins: DRIVEGETDRIVE, DRIVEGETTYPE, DRIVESPACEFREE, DRIVESPACETOTAL, DRIVESTATUS,
// DRIVEGETFILESYSTEM, DRIVEGETLABEL, DRIVEGETSERIAL, DRIVESETLABEL, DRIVEMAPADD, DRIVEMAPDEL,
// DRIVEMAPGET, CDTRAY.
#include "builtins/drive_services.h"
#include "builtins/process.h"
#include "builtins/system_services.h"
#include "engine/builtin_context.h"
#include "base/text_util.h"

namespace {

using builtins::DriveMapFailure;
using builtins::DriveMapRequest;
using builtins::DriveState;
using builtins::DriveSystem;
using builtins::DriveType;
using builtins::VolumeInfo;

// 2^20. Space is reported as fractional megabytes, so 5368709120 bytes become 5120.0.
constexpr double kBytesPerMegabyte = 1048576.0;

struct TypeName {
  const char* m_name;     // as DRIVEGETDRIVE reads it
  const char* m_display;  // as DRIVEGETTYPE writes it
  DriveType m_type;
};

// kNoRoot has no entry, so DRIVEGETDRIVE cannot ask for drives without a root, and DriveGetType
// falls back to "Unknown" for it.
constexpr TypeName kTypeNames[] = {
    {"unknown", "Unknown", DriveType::kUnknown}, {"removable", "Removable", DriveType::kRemovable},
    {"fixed", "Fixed", DriveType::kFixed},       {"network", "Network", DriveType::kNetwork},
    {"cdrom", "CDROM", DriveType::kCdRom},       {"ramdisk", "RAMDisk", DriveType::kRamDisk},
};

// Indexed by the DriveState value, so the order must follow the enum. The static_assert checks
// only the count, not the order.
constexpr const char* kStateNames[] = {"READY", "INVALID", "READONLY", "NOTREADY", "UNKNOWN"};
static_assert(sizeof kStateNames / sizeof kStateNames[0] ==
                  static_cast<int>(DriveState::kUnknown) + 1,
              "one name per drive state");

DriveSystem& Drives(BuiltinContext& context) { return context.Services().Get<DriveSystem>(); }

// The path argument as a root with its trailing separator.
std::string RootArgument(const ArgList& args) {
  // "C:" becomes "C:\", "C:\" is kept as it is, and an empty argument becomes "\".
  std::string path = ArgText(args, 0);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

// Error code 1 plus a failure value, but the return is still 0, so the script carries on and can
// test the error code.
int Fail(BuiltinContext& context, Variant& result, Variant failed) {
  context.SetErrorCode(1);
  result = failed;
  return 0;
}

// `total` chooses which of the two figures from Space is reported; both are always fetched.
int SpaceInMegabytes(BuiltinContext& context, const ArgList& args, Variant& result, bool total) {
  uint64_t freeBytes = 0, totalBytes = 0;
  if (!Drives(context).Space(RootArgument(args), freeBytes, totalBytes))
    return Fail(context, result, Variant::FromInt(0));
  result.SetDouble(static_cast<double>(total ? totalBytes : freeBytes) / kBytesPerMegabyte);
  return 0;
}

// `field` is any callable taking (const VolumeInfo&, Variant&). It copies one member into the
// result, and it runs only after Volume succeeds.
template <class Field>
int VolumeField(BuiltinContext& context, const ArgList& args, Variant& result, Field field) {
  VolumeInfo info;
  if (!Drives(context).Volume(RootArgument(args), info))
    return Fail(context, result, Variant::FromString(""));
  field(info, result);
  return 0;
}

// `user` and `password` are stored in the request by address. They stay alive because MapAdd
// returns only after Drives(context).MapAdd has finished. A null pointer means the argument was
// not given, which is different from an empty string.
DriveMapFailure MapAdd(BuiltinContext& context, const ArgList& args, std::string& assigned) {
  DriveMapRequest request;
  std::string device = ArgText(args, 0), user = ArgText(args, 3), password = ArgText(args, 4);
  // "*" lets the system choose the device, so no device name is passed.
  request.m_pickDevice = device == "*";
  request.m_device = request.m_pickDevice ? std::string() : device;
  request.m_printer = StartsWithNoCase(device, "LPT");
  request.m_share = ArgText(args, 1);
  request.m_flags = ArgInt(args, 2);
  request.m_user = args.Has(3) ? &user : nullptr;
  request.m_password = args.Has(4) ? &password : nullptr;
  return Drives(context).MapAdd(request, assigned);
}

}  // namespace

namespace builtins {

// "all" lists every letter that has a root; any other word must match a kTypeNames name, ignoring
// case. The result array holds the count first and then the drives: fixed C and D give [2, "c:",
// "d:"].
int DriveGetDrive(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string wanted = ArgText(args, 0);
  bool all = EqualsNoCase(wanted, "all");
  const TypeName* type = nullptr;
  for (const TypeName& entry : kTypeNames) {
    if (EqualsNoCase(wanted, entry.m_name)) type = &entry;
  }
  if (!all && !type) return Fail(context, result, Variant::FromString(""));
  std::vector<std::string> drives;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    DriveType found = Drives(context).Type(std::string(1, letter) + ":\\");
    // When `all` is true, `type` is null, but the conditional never reaches it in that case.
    if (all ? found != DriveType::kNoRoot : found == type->m_type)
      drives.push_back(std::string(1, letter) + ":");
  }
  if (drives.empty()) return Fail(context, result, Variant::FromString(""));
  // One extra slot for the count at element 0.
  result.CreateArray({static_cast<int>(drives.size()) + 1});
  result.Element({0})->SetInt(static_cast<int>(drives.size()));
  for (size_t i = 0; i < drives.size(); ++i)
    result.Element({static_cast<int>(i) + 1})->SetString(drives[i]);
  return 0;
}

// A letter with no root fails with ""; any other type gets its display name.
int DriveGetType(BuiltinContext& context, const ArgList& args, Variant& result) {
  DriveType type = Drives(context).Type(RootArgument(args));
  if (type == DriveType::kNoRoot) return Fail(context, result, Variant::FromString(""));
  result.SetString("Unknown");
  for (const TypeName& entry : kTypeNames) {
    if (entry.m_type == type) result.SetString(entry.m_display);
  }
  return 0;
}

int DriveSpaceFree(BuiltinContext& context, const ArgList& args, Variant& result) {
  return SpaceInMegabytes(context, args, result, false);
}

int DriveSpaceTotal(BuiltinContext& context, const ArgList& args, Variant& result) {
  return SpaceInMegabytes(context, args, result, true);
}

// The state name is always written. Error code 1 is set for every state but READY, READONLY
// included.
int DriveStatus(BuiltinContext& context, const ArgList& args, Variant& result) {
  DriveState state = Drives(context).Status(RootArgument(args));
  result.SetString(kStateNames[static_cast<int>(state)]);
  if (state != DriveState::kReady) context.SetErrorCode(1);
  return 0;
}

int DriveGetFileSystem(BuiltinContext& context, const ArgList& args, Variant& result) {
  return VolumeField(context, args, result, [](const VolumeInfo& info, Variant& out) {
    out.SetString(info.m_fileSystem);
  });
}

int DriveGetLabel(BuiltinContext& context, const ArgList& args, Variant& result) {
  return VolumeField(context, args, result,
                     [](const VolumeInfo& info, Variant& out) { out.SetString(info.m_label); });
}

int DriveGetSerial(BuiltinContext& context, const ArgList& args, Variant& result) {
  return VolumeField(context, args, result, [](const VolumeInfo& info, Variant& out) {
    // Decimal text of the unsigned 32-bit serial, never negative.
    out.SetString(std::to_string(info.m_serial));
  });
}

int DriveSetLabel(BuiltinContext& context, const ArgList& args, Variant& result) {
  // Success or failure is reported only through the 1 or 0 result, with no error code.
  result.SetInt(Drives(context).SetLabel(RootArgument(args), ArgText(args, 1)) ? 1 : 0);
  return 0;
}

int DriveMapAdd(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string assigned;
  DriveMapFailure failure = MapAdd(context, args, assigned);
  // The failure's numeric value (1 to 6) becomes the script's error code.
  if (failure != DriveMapFailure::kNone) {
    context.SetErrorCode(static_cast<int>(failure));
    result.SetInt(0);
  } else if (ArgText(args, 0) == "*") {
    result.SetString(assigned);
  }
  return 0;
}

int DriveMapDel(BuiltinContext& context, const ArgList& args, Variant& result) {
  result.SetInt(Drives(context).MapDelete(ArgText(args, 0)) ? 1 : 0);
  return 0;
}

int DriveMapGet(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string share;
  if (!Drives(context).MapGet(ArgText(args, 0), share))
    return Fail(context, result, Variant::FromString(""));
  result.SetString(share);
  return 0;
}

// Only a CD drive's door is driven, so the drive text reaching the device command is a drive.
int CdTray(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string drive = ArgText(args, 0), action = ArgText(args, 1);
  // The door command takes "closed", so the shorter word is accepted and rewritten.
  if (EqualsNoCase(action, "close")) action = "closed";
  result.SetInt(0);
  if ((!EqualsNoCase(action, "open") && !EqualsNoCase(action, "closed")) ||
      Drives(context).Type(RootArgument(args)) != DriveType::kCdRom) {
    return 0;
  }
  SystemServices& system = context.Services().Get<SystemServices>();
  std::string reply;
  // Opens the drive under the alias "cd"; the later door and close commands refer to that alias.
  if (!system.MediaCommand("open " + drive + " type cdaudio alias cd wait", reply)) return 0;
  bool moved = system.MediaCommand("set cd door " + action + " wait", reply);
  // The alias is released whether or not the door moved. Its reply is ignored.
  system.MediaCommand("close cd wait", reply);
  result.SetInt(moved ? 1 : 0);
  return 0;
}

}  // namespace builtins
