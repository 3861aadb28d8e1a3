#pragma once

// How deep the object that the tree reader is reading stands, against the nesting limit.
// Internal to the library; one reading at a time, as every call of the system.

#include <cstdint>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace zel {

constexpr int32_t kDefaultNestingLimit = 4096;
int32_t nestingLimit();

// One object being read from its element. The first one entered starts a reading at the
// first level; each one inside it stands a level deeper. One that stands deeper than the
// limit refuses the whole reading: it and every object around it answer refused().
class ObjectLevel {
public:
    explicit ObjectLevel(const xercesc::DOMElement* element);
    ~ObjectLevel();
    ObjectLevel(const ObjectLevel&) = delete;
    ObjectLevel& operator=(const ObjectLevel&) = delete;

    bool refused() const;
};

// A reading that continues below objects already in place (a link followed from a part at
// that depth): objects read inside it stand below them. It ends any refusal before it.
class ReadingBelow {
public:
    explicit ReadingBelow(int32_t depth);
    ~ReadingBelow();
    ReadingBelow(const ReadingBelow&) = delete;
    ReadingBelow& operator=(const ReadingBelow&) = delete;

private:
    int32_t savedDepth_;
    const xercesc::DOMElement* savedRefusal_;
};

// The element of the first object that stood too deep in the last reading; null when the
// last reading was not refused.
const xercesc::DOMElement* refusedElement();

}  // namespace zel
