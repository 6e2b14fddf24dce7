// The column names of a result, found by name with ASCII case ignored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

class ColumnNames {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void Add(std::u16string_view name);
    std::size_t Count() const { return lowered_.size(); }

    // The index of the first column named `wanted` (8-bit text in the system
    // code page), or npos.
    std::size_t Find(std::string_view wanted) const;

private:
    std::vector<std::u16string> lowered_;  // ASCII letters in lower case
};

}  // namespace ado
