#pragma once

#include <cctype>
#include <string>

// A table case's name for its test: the words of its description joined,
// each capitalised ("in 61 s" is "In61S").
inline std::string caseName(const char* what)
{
    std::string name;
    bool upper = true;
    for (const char* c = what; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}
