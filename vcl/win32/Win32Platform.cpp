#include "vcl/win32/Win32Platform.h"

#include <memory>

#include "vcl/win32/Win32WindowSystem.h"

namespace {

std::unique_ptr<vcl::win32::Win32WindowSystem>& TheWindowSystem() {
    static std::unique_ptr<vcl::win32::Win32WindowSystem> system;
    return system;
}

}  // namespace

void InitWin32Platform(HINSTANCE libraryModule) {
    ShutdownWin32Platform();
    TheWindowSystem() = std::make_unique<vcl::win32::Win32WindowSystem>(libraryModule);
    vcl::SetCurrentPlatform(TheWindowSystem().get());
}

void ShutdownWin32Platform() {
    vcl::SetCurrentPlatform(nullptr);
    TheWindowSystem().reset();
}
