/*
 * Replaces an icon from a file: native_ changes and OnChange fires only after reading, parsing and
 * decoding have all returned without a failure.
 */
#include "vcl/Icon.h"

#include "base/Exception.h"
#include "base/IconFile.h"

namespace vcl {

void TIcon::LoadFromFile(const std::string& path) {
    Platform& platform = CurrentPlatform();
    std::string bytes;
    if (!platform.ReadWholeFile(path, bytes)) throw EFOpenError("Cannot open file " + path);
    IconFileInfo info = ParseIconFile(bytes);
    native_ = platform.DecodeIcon(bytes, info);
    if (OnChange) OnChange();
}

}  // namespace vcl
