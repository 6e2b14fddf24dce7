// Reads a form layout from its text form:
//
//   object FrmSPSet: TFrmSPSet          a component: instance name and class
//     Caption = 'SP...'                 16-bit text, UTF-8 in the file, '' escapes '
//     ClientWidth = 331                 integers: decimal, -decimal or $hex
//     BorderStyle = bsDialog            identifiers (also True / False)
//     Anchors = [akLeft, akTop]         sets of identifiers
//     DesignSize = (331 401)            lists (kept as a set of their tokens)
//     SkinStream = {00FF}               binary data in hex
//     Parameters = <>                   an empty collection
//     Font.Name = 'x'                   dotted property paths
//     object Shape2: TShape ... end     nested components, in creation order
//   end
//
// Anything else fails with EReadError naming the line.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/LayoutValue.h"

namespace vcl {

struct LayoutNode {
    std::string name;
    std::string className;
    std::vector<std::pair<std::string, LayoutValue>> properties;
    std::vector<LayoutNode> children;
};

LayoutNode ReadLayout(std::string_view text);

}  // namespace vcl
