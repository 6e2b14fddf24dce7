// One channel of the list: its kind number and display name.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/Component.h"

class TSPInterface : public vcl::TObject {
public:
    std::int32_t InterfaceKind = 0;
    std::string InterfaceName;  // 8-bit, system code page
};
