/*
 * Copies the format string to the result one character at a time, replacing "%s" with the
 * arguments in order.
 */
#include "base/Format.h"

namespace vcl {

std::string FormatMessage(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 's') {
                // With no argument left, "%s" is dropped without an error; surplus arguments are
                // ignored.
                if (next != args.end()) out.append(next->data(), next->size()), ++next;
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                out.push_back('%');
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace vcl
