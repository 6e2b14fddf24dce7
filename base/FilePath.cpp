#include "base/FilePath.h"

#include "base/Text.h"

namespace vcl {

std::string ExtractFilePath(const std::string& path) {
    size_t end = 0;  // one past the last separator seen
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (IsLeadByte(c) && i + 1 < path.size()) {
            ++i;  // skip the trail byte, whatever its value
            continue;
        }
        if (c == '\\' || c == ':') end = i + 1;
    }
    return path.substr(0, end);
}

}  // namespace vcl
