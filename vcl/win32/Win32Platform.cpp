#include "vcl/win32/Win32Platform.h"

#include <memory>

#include "vcl/win32/Win32WindowSystem.h"

namespace {

// The holder itself is never destroyed, so only ShutdownWin32Platform takes
// the window system down: at process exit the library leaves it alone, and a
// static destructor would otherwise unregister the window classes anyway.
std::unique_ptr<vcl::win32::Win32WindowSystem>& TheWindowSystem() {
    static auto* system = new std::unique_ptr<vcl::win32::Win32WindowSystem>();
    return *system;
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
