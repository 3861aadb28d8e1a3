#pragma once

#include <string>

// Upper and lower case by Unicode's simple case mapping. Narrow text is Latin-1: a byte
// changes only when its mapped character is a Latin-1 character too.
namespace zel {

std::string lowerCase(const std::string& text);
std::string upperCase(const std::string& text);
std::u16string lowerCase(const std::u16string& text);
std::u16string upperCase(const std::u16string& text);

}  // namespace zel
