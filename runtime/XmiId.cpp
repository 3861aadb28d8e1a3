#include "runtime/XmiId.h"

#include <cstdint>
#include <cstring>
#include <ctime>

#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_String.h"

namespace {
// Taken once per process: day of the year, hour and minute, UTC ("%j%H%M", 7 characters).
char stamp[16];
size_t stampLength = 0;
int32_t counter = 1;

// Every object made without an id asks for one: no formatting library, no heap.
size_t writeDecimal(char* text, uint32_t value) {
    char digits[10];
    size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    for (size_t i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
    return count;
}
}  // namespace

namespace zel {

size_t nextXmiId(char* text) {
    if (stampLength == 0) {
        std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        stampLength = std::strftime(stamp, sizeof stamp, "%j%H%M", &utc);
    }
    int32_t value = counter;
    counter = value == INT32_MAX ? 1 : value + 1;
    size_t length = 0;
    std::memcpy(text, "id.", 3);
    length += 3;
    std::memcpy(text + length, stamp, stampLength);
    length += stampLength;
    text[length++] = '.';
    length += writeDecimal(text + length, static_cast<uint32_t>(value));
    text[length] = '\0';
    return length;
}

}  // namespace zel

ZEL_String* Generate_xmi_id() {
    char text[zel::kXmiIdRoom];
    zel::nextXmiId(text);
    return new ZEL_String(text);
}
