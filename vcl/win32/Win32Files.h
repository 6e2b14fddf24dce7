// Files and module resources through the 8-bit system calls.
#pragma once

#include "vcl/win32/Win32Api.h"

#include <string>

namespace vcl::win32 {

// The full path of a module's file ("" if the system cannot say); null: the
// process's executable.
std::string ModuleFileName(HMODULE module);
// True only for an existing file, not for a folder.
bool IsExistingFile(const std::string& path) noexcept;
// Reads the whole file, shared for reading only; false when it cannot be
// opened (missing, a folder, locked) or read.
bool ReadFileBytes(const std::string& path, std::string& bytes);
// The RCDATA resource `name` of `module`; false when it has none.
bool ReadModuleResource(HMODULE module, const std::string& name, std::string& bytes);

}  // namespace vcl::win32
