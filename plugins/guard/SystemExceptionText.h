// The operator-facing description of a system exception, as the library
// reports a processor fault in a plug-in:
//   "Access violation at address 1234ABCD. Write of address 00000000"
//   "Integer divide by zero"
//   "External exception C0000135"   (a code without a description of its own)
#pragma once

#include <windows.h>

#include <string>

namespace velmora {

std::string DescribeSystemException(DWORD code, const void* address, DWORD argumentCount, const ULONG_PTR* arguments);

}  // namespace velmora
