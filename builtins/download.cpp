// URLDOWNLOADTOFILE: the download runs on a worker while the engine keeps pumping, so the window
// stays alive and the end hotkey or a stop ends it at once, leaving the target file as it was.
#include "builtins/file_services.h"
#include "builtins/process.h"
#include "builtins/web_services.h"
#include "engine/builtin_context.h"

namespace builtins {

int UrlDownloadToFile(BuiltinContext& context, const ArgList& args, Variant& result) {
  result.SetInt(0);
  std::string target = context.Services().Get<FileSystem>().FullPath(ArgText(args, 1));
  std::unique_ptr<Download> download =
      context.Services().Get<WebClient>().Start(ArgText(args, 0), target);
  if (!download) return 0;
  WaitRequest request;
  request.m_poll = [&download](Variant&) {
    return download->Finished() ? WaitPoll::kDone : WaitPoll::kPending;
  };
  Variant ignored;
  int status = context.Wait(request, ignored);
  result.SetInt(download->Finished() && download->Succeeded() ? 1 : 0);
  return status;
}

}  // namespace builtins
