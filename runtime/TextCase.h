#pragma once

#include <string>

// Upper and lower case by Unicode's simple case mapping. Narrow text is UTF-8; a byte that
// is taken as a Latin-1 character stays one byte, and changes only to a Latin-1 character.
namespace zel {

std::string lowerCase(const std::string& text);
std::string upperCase(const std::string& text);
std::u16string lowerCase(const std::u16string& text);
std::u16string upperCase(const std::u16string& text);

}  // namespace zel
