// The action list's one setting, in "dcm.ini" beside the program: whether deleting action rows
// asks first. The file holds one line "showcofm=0" once the user chose not to be asked again.
// Plain functions, no state; callable from any thread.
#pragma once

#include <string>

// True unless the first "showcofm=" line of the file says exactly "0"; a missing or unreadable
// file keeps asking.
bool ReadAskBeforeDelete(const std::string& path);
// Replaces the file with its one line; false when it could not be written.
bool WriteAskBeforeDelete(const std::string& path, bool ask);
