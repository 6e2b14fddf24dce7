// A failure of another kind reported by a plug-in. Deliberately not a
// vcl::Exception: the guards that show the library's own failures let it
// pass on to the application's last-resort failure display.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

class EForeignFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace velmora
