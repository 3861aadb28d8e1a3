#pragma once

// Values held by value (an expression, a multiplicity) that a document gives only by
// reference: early tools write a multiplicity shared by several ends once, with an id, and
// then as "<Foundation.Data_Types.Multiplicity xmi.idref = 'm1'/>". Both readers read such an
// element as a copy of the value of that id read before it in the same top-level object.
// Internal to the library.

#include <cstddef>
#include <cstring>
#include <string_view>
#include <unordered_map>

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
    static bool copy(const XMLCh* idref, ZEL_BaseObj& member, const char* location);

private:
    // Keyed by the value's own id text, shared rather than copied: a large document notes
    // a value for every few objects.
    struct TextHash {
        size_t operator()(const zel::SharedText& text) const noexcept {
            return std::hash<std::string_view>()(text.get());
        }
    };
    struct TextEqual {
        bool operator()(const zel::SharedText& a, const zel::SharedText& b) const noexcept {
            return std::strcmp(a.get(), b.get()) == 0;
        }
    };
    std::unordered_map<zel::SharedText, ZEL_BaseObj*, TextHash, TextEqual> values_;
    size_t copied_ = 0;
};
