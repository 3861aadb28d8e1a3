#pragma once

// Values held by value (an expression, a multiplicity) that a document gives only by
// reference: early tools write a multiplicity shared by several ends once, with an id, and
// then as "<Foundation.Data_Types.Multiplicity xmi.idref = 'm1'/>". Both readers read such an
// element as a copy of the value of that id read before it in the same top-level object.
// Internal to the library.

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

#include "runtime/SharedText.h"

class ZEL_BaseObj;

class HeldValueCopies {
public:
    // What copies of one document may add, in bytes of the values' text: a document cannot
    // make the reader build much more than it holds.
    static constexpr size_t kBudget = size_t{1} << 20;

    // While it lives, the readers note and copy the values of `copies`' document.
    class Reading {
    public:
        explicit Reading(HeldValueCopies& copies);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        HeldValueCopies& copies_;
        HeldValueCopies* outer_;
    };

    // The value was read from an element with an xmi id of its own.
    static void note(ZEL_BaseObj& value);
    // Objects read so far may be gone (the reader destroyed one, or their owner took them):
    // none of the values noted until now is copied.
    static void forget();
    // An element of a value that names another by xmi.idref and has no xmi.id is a reference.
    static bool isReference(const XMLCh* idref, const XMLCh* id);
    // The member becomes a copy of the value the idref names, when one of its class (or of a
    // class derived from it) was noted and the budget allows; false when nothing was copied.
    // A copy's text is refused as soon as it passes what the budget has left.
    static bool copy(const XMLCh* idref, ZEL_BaseObj& member, const char* location);
    // The member is about to be read (or copied) into: it may be another value from now.
    static void readingInto(const ZEL_BaseObj& member);

private:
    // Every value noted since the last forget, in reading order, each with its own id text
    // (shared rather than copied). Noting only appends: a large document notes a value for
    // every few objects and copies few or none. The index by id is made at the first copy and
    // then takes in what was noted since; the newest value of an id is the one copied.
    struct Noted {
        zel::SharedText id;
        ZEL_BaseObj* value;
    };
    // Catches the index up with the values noted, growing it when half full.
    void index();
    // The newest value noted under the id; null for none.
    ZEL_BaseObj* find(const char* id, size_t length);
    static size_t hashOf(const char* id, size_t length);

    // Values whose text passed what the budget had left: with less left from then on, each
    // is refused again without being written, until it is read into again.
    std::unordered_set<const ZEL_BaseObj*> tooLarge_;
    std::vector<Noted> noted_;
    std::unique_ptr<size_t[]> slots_;  // 1 + a position in noted_; 0 is a free slot
    size_t slotCount_ = 0;             // 0 or a power of two
    size_t indexed_ = 0;               // how many of noted_ the slots hold
    size_t copied_ = 0;
};
