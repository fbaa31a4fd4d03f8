#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A UTF-8 text as a JSON string, for the small native tools that hand the
// window's data and the engine's texts to the page's build and tests.
inline std::string json_string(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}
