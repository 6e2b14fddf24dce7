// The platform slot: set once at load time, read by every part of the form
// layer that needs the window system.
#include "vcl/Platform.h"

#include "base/Exception.h"

namespace vcl {
namespace {

Platform* g_platform = nullptr;

}  // namespace

Platform& CurrentPlatform() {
    if (!g_platform) throw Exception("No window system is set up");
    return *g_platform;
}

void SetCurrentPlatform(Platform* platform) { g_platform = platform; }

}  // namespace vcl
