#pragma once

// Names for parameterised GoogleTest cases taken from their numbers, so a
// case keeps its name from build to build and can be picked with ctest -R:
// 149.5 -> "149_5", -3 -> "minus_3", 1.5e120 -> "1_5e120".

#include <cstdio>
#include <string>

inline std::string case_name(double number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", number);
    std::string name;
    for (const char* c = text; *c; ++c) {
        if (*c == '.')
            name += '_';
        else if (*c == '-')
            name += "minus_";
        else if (*c != '+')
            name += *c;
    }
    return name;
}
