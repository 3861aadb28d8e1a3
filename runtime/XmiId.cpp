#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_String.h"

namespace {
// Taken once per process: day of the year, hour and minute, UTC.
std::string stamp;
int32_t counter = 1;
}  // namespace

ZEL_String* Generate_xmi_id() {
    if (stamp.empty()) {
        std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        char text[16];
        std::strftime(text, sizeof text, "%j%H%M", &utc);
        stamp = text;
    }
    int32_t value = counter;
    counter = value == INT32_MAX ? 1 : value + 1;
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(value));
    return new ZEL_String(("id." + stamp + "." + number).c_str());
}
