#pragma once

#include <string>

/// Where a lab run writes its results, checked before the first fight so that a bad path
/// costs no run: each check false with `error` naming the output and why.
namespace LabOutputs {

/// A file that can be created or overwritten (`option` names it in the message: "--report").
/// Nothing is left behind: a file the check made is removed again, an existing one untouched.
bool CheckFile(const std::string& option, const std::string& file, std::string& error);
/// A folder that exists or can be made, and in which files can be written.
bool CheckFolder(const std::string& option, const std::string& folder, std::string& error);
/// Standard output is open for writing (`what` names what goes there: "the summary").
bool CheckStdout(const std::string& what, std::string& error);

}  // namespace LabOutputs
