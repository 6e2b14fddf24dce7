#pragma once
// Files a failed GUI test leaves behind for whoever reads the CI log.
#include <string>

namespace wineharness {

// Folder for artefacts: VELMORA_ARTEFACT_DIR (a Windows path), else the
// build tree's wine-artefacts folder the harness was built for. Created
// when missing.
std::string ArtefactDirectory();

// Turns a test name such as "Suite/Param.Case/3" into a file name.
std::string ArtefactFileName(const std::string& name, const std::string& extension);

// Saves a screenshot of the whole screen as <name>.bmp in the artefact
// folder. Returns the path written, empty on failure.
std::string SaveScreenArtefact(const std::string& name);

}  // namespace wineharness
