/*
 * Decides where test artefacts go, turns test names into names a file system accepts, and writes
 * screen captures there. Saving captures the screen first, then resolves and creates the folder,
 * then writes the BMP.
 */
#include "tests/wine/harness/Artefacts.h"

#include <windows.h>

#include <cstdlib>

#include "tests/wine/harness/Screenshot.h"

#ifndef VELMORA_ARTEFACT_DIR_DEFAULT
#define VELMORA_ARTEFACT_DIR_DEFAULT "wine-artefacts"
#endif

namespace wineharness {

namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

void CreateDirectories(const std::string& path) {
    // Create each level in turn; existing levels just fail with
    // ERROR_ALREADY_EXISTS.
    for (size_t i = 0; i <= path.size(); ++i) {
        // Drive prefixes are skipped: "C:\out\run" creates "C:\out" and then, at the end of the
        // string, the whole path.
        if (i == path.size() || (i > 0 && IsSeparator(path[i]) && path[i - 1] != ':')) {
            CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
        }
    }
}
}  // namespace

std::string ArtefactDirectory() {
    const char* configured = std::getenv("VELMORA_ARTEFACT_DIR");
    // A variable that is set but empty counts as unset.
    std::string directory = (configured && *configured) ? configured : VELMORA_ARTEFACT_DIR_DEFAULT;
    while (directory.size() > 1 && IsSeparator(directory.back())) directory.pop_back();
    CreateDirectories(directory);
    return directory;
}

std::string ArtefactFileName(const std::string& name, const std::string& extension) {
    std::string file;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        // "Suite/Param.Case/3" becomes "Suite_Param.Case_3". Different names can therefore map to
        // the same file.
        file += plain ? c : '_';
    }
    if (file.empty()) file = "artefact";
    return file + "." + extension;
}

std::string SaveScreenArtefact(const std::string& name) {
    const Screenshot screen = Screenshot::OfScreen();
    const std::string path = ArtefactDirectory() + "\\" + ArtefactFileName(name, "bmp");
    return screen.SaveBmp(path) ? path : std::string();
}

}  // namespace wineharness
