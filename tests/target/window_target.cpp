// window-target.exe: shows the target window of target_window.h until it is closed.
//
//   window-target [--title TEXT] [--show-after MS] [--close-after MS] [--ignore-close]
//                 [--hang-after MS] [--button]
#include "target_window.h"

int main(int argc, char** argv) { return RunTargetWindow(ParseTargetOptions(argc, argv)); }
