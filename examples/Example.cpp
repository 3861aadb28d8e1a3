// The example client: builds what the libraries offer so far and shows it.
#include <cstdio>

#include "bases/ZEL_StructBase.h"
#include "examples/Sections.h"

int main() {
    ZEL_StructBase value;
    value.tag = 1;
    ZEL_StructBase copy(value);
    std::printf("Fennick: a structured value copied with its member (%d), no field named 'x': %s\n",
                copy.tag, copy.getFieldPtr(u"x", -1) == nullptr ? "yes" : "no");
    int failures = copy.tag == 1 ? 0 : 1;
    failures += showTypeCodes();
    failures += showUmlModel();
    return failures == 0 ? 0 : 1;
}
