#pragma once

// What every generated model class (UML and MOF) calls: the frame of writing and reading
// one object, and one writer, reader and store operation per kind of feature. The
// generated code stays a list of calls in feature order; the rules live here once.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "runtime/ModelCast.h"
#include "runtime/OwnedText.h"
#include "runtime/QuellanApi.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_ObjectColl.h"
#include "runtime/ZEL_ReferenceColl.h"

class ZEL_SimpleColl;

// The length of a name, settled where a table of names is defined.
constexpr uint32_t nameLength(const char* text) {
    return text ? static_cast<uint32_t>(std::char_traits<char>::length(text)) : 0;
}

// The names one class writes and reads.
struct ClassNames {
    constexpr ClassNames(const char* name, const char* longTag, const char* shortTag)
        : name(name), longTag(longTag), shortTag(shortTag), longLength(nameLength(longTag)),
          shortLength(nameLength(shortTag)) {}
    const char* name;      // "ModelElement": class type, visited-path segment, marker kind
    const char* longTag;   // "Foundation.Core.ModelElement" (naming form 0)
    const char* shortTag;  // "UML:ModelElement" (other naming forms)
    uint32_t longLength, shortLength;
};

// The names of one feature, and for a reference the tags of the class it refers to.
struct FeatureNames {
    constexpr FeatureNames(const char* longName, const char* shortName, const char* bare,
                           const char* targetLong = nullptr, const char* targetShort = nullptr)
        : longName(longName), shortName(shortName), bare(bare), targetLong(targetLong), targetShort(targetShort),
          longLength(nameLength(longName)), shortLength(nameLength(shortName)), bareLength(nameLength(bare)) {}
    const char* longName;     // "Foundation.Core.ModelElement.name"
    const char* shortName;    // "UML:ModelElement.name"
    const char* bare;         // "name": the attribute-list name
    const char* targetLong;   // "Foundation.Core.Namespace"
    const char* targetShort;  // "UML:Namespace"
    uint32_t longLength, shortLength, bareLength;
};

// The names a class and all its bases read (generated per class): one lookup finds a name's
// index, on which the class's operations switch.
struct NameEntry {
    const XMLCh* text;
    uint32_t length;
};
struct NameTable {
    const NameEntry* entries;
    const uint16_t* slots;  // by hash (linear probing): an entry's index + 1, or 0 when empty
    uint32_t mask;          // the number of slots less one (a power of two less one)
};

// A library's create function and its accepted names, grouped by the bucket of their hash.
struct FactoryEntry {
    const char* name;
    ZEL_BaseObj* (*make)();
};
struct FactoryBucket {
    const FactoryEntry* entries;
    int32_t count;
};
struct FactoryTable {
    const FactoryBucket* buckets;
    int32_t count;
};
// The same names in a name table, and the maker of each by its index.
struct FactoryTags {
    NameTable names;
    ZEL_BaseObj* (*const* makers)();
};

class QUELLAN_API ModelFrame {
public:
    using Text = zel::OwnedText;
    using MakeId = std::string (*)();
    using Create = ZEL_BaseObj* (*)(const char* name);
    using AfterAdd = void (*)(ZEL_BaseObj& owner, ZEL_BaseObj& part);

    // ---- The frames ----------------------------------------------------------------------
    // The whole element of one object. form 0: long names, every value an element;
    // positive: short names, simple values and references as attributes; negative: short
    // names, every value an element. table: the writing owner's table (null at top level).
    static void externalize(ZEL_BaseObj& object, const ClassNames& names, std::ostream& out, int32_t indent,
                            int32_t form, RefTablePtr* table);
    // The whole reading of one object from its element; an element without an id gets one
    // from makeId. Answers true, or false when objects nest deeper than the nesting limit
    // there (the reading of every object around it is refused too).
    static bool internalize(ZEL_BaseObj& object, const xercesc::DOMElement* element, const char* location,
                            MakeId makeId);

    // Gives the object (its collections and the values it holds) the table as the runtime's
    // own hand-overs do: a reader's new object, a part its composition takes, the value an
    // object holds. The object is neither entered in the table's index nor taken out of the
    // index of the table it had; what enters it is the reader's or the composition's affair,
    // and a held value is never entered. Its parts that had its former table go along, as
    // setRefTable takes them (a reader's new object has none yet).
    static void shareTable(ZEL_BaseObj& object, RefTablePtr* table);
    // The object's link if it has one (none is made).
    QUELLAN_INTERNAL static const SimpleXLink* linkOf(const ZEL_BaseObj& object) { return object.existingLink(); }

    // ---- Element-form writing, at the step's level ----------------------------------------
    static void writeString(std::ostream& out, int32_t indent, const FeatureNames& f, const char* text, int32_t form);
    static void writeBoolean(std::ostream& out, int32_t indent, const FeatureNames& f, bool value, int32_t form);
    static void writeInteger(std::ostream& out, int32_t indent, const FeatureNames& f, int32_t value, int32_t form);
    static void writeEnumeration(std::ostream& out, int32_t indent, const FeatureNames& f, const char* literal,
                                 int32_t form);
    static void writeClassValued(std::ostream& out, int32_t indent, const FeatureNames& f, ZEL_BaseObj& member,
                                 int32_t form);
    static void writeSingleReference(ZEL_BaseObj& owner, std::ostream& out, int32_t indent, const FeatureNames& f,
                                     const char* reference, int32_t form);
    static void writeMultiReference(ZEL_BaseObj& owner, std::ostream& out, int32_t indent, const FeatureNames& f,
                                    const ZEL_ReferenceColl& references, int32_t form);
    static void writeComposition(ZEL_BaseObj& owner, std::ostream& out, int32_t indent, const FeatureNames& f,
                                 ZEL_ObjectColl& parts, int32_t form);

    // ---- Values written by their own writer inside the feature element ----------------------
    // In every naming form; the element takes the short name only in the positive forms.
    template <class V>
    static void writeValue(std::ostream& out, int32_t indent, const FeatureNames& f, V& value, int32_t form) {
        openValue(out, indent, f, form);
        value.externalize(out, indent + 1, form);
        closeValue(out, indent, f, form);
    }
    static void openValue(std::ostream& out, int32_t indent, const FeatureNames& f, int32_t form);
    static void closeValue(std::ostream& out, int32_t indent, const FeatureNames& f, int32_t form);
    // One element for each any; a member that is not an any is passed over.
    static void writeAnys(std::ostream& out, int32_t indent, const FeatureNames& f, const ZEL_SimpleColl& values,
                          int32_t form);

    // ---- Attribute-list writing (positive forms) --------------------------------------------
    // The new line that a class's simple values start on.
    static void beginAttributes(std::ostream& out, int32_t indent);
    // Writes a simple text and answers 0, or answers 1 (the text then goes to an element).
    static int32_t stringAttribute(std::ostream& out, const FeatureNames& f, const char* text);
    static void booleanAttribute(std::ostream& out, const FeatureNames& f, bool value);
    static void integerAttribute(std::ostream& out, const FeatureNames& f, int32_t value);
    static void valueAttribute(std::ostream& out, const FeatureNames& f, const char* value);

    // The room of one gathered line of text (see ModelFrame.cpp).
    struct LineSpace {
        alignas(8) unsigned char bytes[544];
    };

    // A class's simple values on the new line they start, gathered and handed to the stream
    // in one write (a longer line in several) when the line is destroyed.
    class QUELLAN_API AttributeLine {
    public:
        AttributeLine(std::ostream& out, int32_t indent);
        ~AttributeLine();
        AttributeLine(const AttributeLine&) = delete;
        AttributeLine& operator=(const AttributeLine&) = delete;
        // Writes a simple text and answers 0, or answers 1 (the text then goes to an element).
        int32_t string(const FeatureNames& f, const char* text);
        void boolean(const FeatureNames& f, bool value);
        void integer(const FeatureNames& f, int32_t value);
        void value(const FeatureNames& f, const char* value);

    private:
        LineSpace line_;
    };

    // A class's references as attributes; the first one written starts a new line, which
    // goes to the stream in one write when this is destroyed.
    class QUELLAN_API ReferenceAttributes {
    public:
        ReferenceAttributes(ZEL_BaseObj& owner, std::ostream& out, int32_t indent);
        ~ReferenceAttributes();
        ReferenceAttributes(const ReferenceAttributes&) = delete;
        ReferenceAttributes& operator=(const ReferenceAttributes&) = delete;
        void single(const FeatureNames& f, const char* reference);
        void multi(const FeatureNames& f, const ZEL_ReferenceColl& references);
        // How many references must go to elements instead.
        int32_t unplaced() const { return unplaced_; }

    private:
        void begin();
        ZEL_BaseObj& owner_;
        std::ostream& out_;
        int32_t indent_;
        bool begun_ = false;
        int32_t unplaced_ = 0;
        LineSpace line_;
    };

    // How an integer reads its text: as atol does; with StarUnbounded, "*" alone (white space
    // around it aside) is -1 as well, the value an unbounded upper bound is held as; with
    // Wrapping, digits beyond 32 bits wrap modulo 2^32 instead of saturating.
    enum class IntegerText { Decimal, StarUnbounded, Wrapping };

    // ---- Reading the element's attributes ---------------------------------------------------
    // The attribute of the feature's bare name; null when absent or empty.
    static const XMLCh* attributeValue(const xercesc::DOMElement* element, const FeatureNames& f);
    // A feature's value from its attribute's value (present and not empty).
    static void readStringAttribute(const XMLCh* value, Text& member) { storeString(value, member); }
    static void readBooleanAttribute(const XMLCh* value, bool& member) { storeBoolean(value, member); }
    static void readIntegerAttribute(const XMLCh* value, int32_t& member, IntegerText text = IntegerText::Decimal) {
        storeInteger(value, member, text);
    }
    template <class E>
    static void readEnumerationAttribute(const XMLCh* value, E& member, E (*parse)(const char*)) {
        storeEnumeration(value, member, parse);
    }

    // ---- Reading child elements -----------------------------------------------------------
    static bool isFeatureElement(const xercesc::DOMElement* child, const FeatureNames& f);
    static bool hasChildNodes(const xercesc::DOMElement* child);
    static void readStringElement(const xercesc::DOMElement* child, Text& member);
    static void readBooleanElement(const xercesc::DOMElement* child, bool& member);
    static void readIntegerElement(const xercesc::DOMElement* child, int32_t& member,
                                   IntegerText text = IntegerText::Decimal);
    template <class E>
    static void readEnumerationElement(const xercesc::DOMElement* child, E& member, E (*parse)(const char*)) {
        member = parse(valueAttribute(child).c_str());
    }
    // The member reads the first element inside the child; present (when given) is set,
    // also when the child holds no element.
    static bool readClassValuedElement(const xercesc::DOMElement* child, const char* location, ZEL_BaseObj& member,
                                       bool* present);
    // Each element inside the child is a reference; a single one keeps the last.
    static void readSingleReferenceElement(const xercesc::DOMElement* child, Text& member);
    static void readMultiReferenceElement(const xercesc::DOMElement* child, ZEL_ReferenceColl& references);
    // A new any reads the child, and joins the values when the child holds an element.
    static void readAnyElement(const xercesc::DOMElement* child, ZEL_SimpleColl& values);
    // Each element inside the child is made by create from its tag, given the owner's table,
    // read, and added (or destroyed when its reading fails); afterAdd then runs on it.
    static void readParts(ZEL_BaseObj& owner, const xercesc::DOMElement* child, const char* location,
                          ZEL_ObjectColl& parts, Create create, AfterAdd afterAdd = nullptr);

    // ---- Name dispatch ------------------------------------------------------------------------
    // The index of the name in the table, or -1 (also for null).
    static int32_t nameIndex(const NameTable& table, const XMLCh* name);
    // The length, the last four units and the four around the middle (the names of one
    // table differ there; a name found is compared whole); answers the length too. The
    // generator's name_hash (tools/modelgen/dispatch.py) is the same function.
    static uint64_t nameHash(const XMLCh* name, size_t& length);
    // The index of the element's tag in the table, or -1.
    static int32_t tagIndex(const xercesc::DOMElement* element, const NameTable& table);
    // The element's attributes one by one: the index of the i-th one's name in the table,
    // and its value; -1 (value untouched) for a name the table lacks or an empty value.
    static XMLSize_t attributeCount(const xercesc::DOMElement* element);
    static int32_t attributeAt(const xercesc::DOMElement* element, XMLSize_t i, const NameTable& table,
                               const XMLCh*& value);

    // ---- The event-driven reader's names and values -----------------------------------------
    static bool isElementName(const XMLCh* name, const FeatureNames& f);  // long or short
    static bool isValueName(const XMLCh* name, const FeatureNames& f);    // long, short or bare
    static bool isBareName(const XMLCh* name, const FeatureNames& f);
    // A null value is an empty one.
    static void storeString(const XMLCh* value, Text& member);
    static void storeBoolean(const XMLCh* value, bool& member);
    static void storeInteger(const XMLCh* value, int32_t& member, IntegerText text = IntegerText::Decimal);
    template <class E>
    static void storeEnumeration(const XMLCh* value, E& member, E (*parse)(const char*)) {
        char buffer[64];
        std::string spill;
        member = parse(narrow(value, buffer, sizeof buffer, spill));
    }
    // One attribute of a reference element; names that give no reference are ignored.
    static void storeSingleReference(const XMLCh* attributeName, const XMLCh* value, Text& member);
    static void storeMultiReference(const XMLCh* attributeName, const XMLCh* value, ZEL_ReferenceColl& references);

    // ---- Everything else --------------------------------------------------------------------
    // Exact, case-sensitive; false for null.
    static bool sameName(const char* name, const char* literal);
    // The object a stored reference names through the owner's table; null without one.
    static ZEL_BaseObj* resolve(ZEL_BaseObj& owner, const char* reference);
    // The partner of an inverse operation: other as class T when it answers isA(name).
    template <class T>
    static T* partner(ZEL_BaseObj* other, const char* name) {
        return other && other->isA(name) ? zel::modelCast<T>(other) : nullptr;
    }
    // A flat function's handle as class T, or null.
    template <class T>
    static T* as(ZEL_BaseObj* object) {
        return zel::modelCast<T>(object);
    }
    // The "VB" copy into a caller's buffer; answers the text's length (0 for null).
    static int32_t copyToBuffer(const char* text, char* buffer, int32_t size);
    // Parser text as narrow (UTF-8) text, trimmed of surrounding white space ("" for null).
    static std::string narrow(const XMLCh* text);
    // The same text in buffer when it is short ASCII, else in spill.
    static const char* narrow(const XMLCh* text, char* buffer, size_t capacity, std::string& spill);

    // The factory: the hash of a name, and the object made for an accepted name (else null).
    static int32_t nameHash(const char* name);
    static ZEL_BaseObj* create(const char* name, const FactoryTable& table);
    static ZEL_BaseObj* create(const XMLCh* tag, const FactoryTags& table);

    // Enumeration literals: the index of the first equal one (0 when none); the literal of a
    // value (fallback when out of range).
    template <class Char, size_t N>
    static int32_t literalIndex(const Char* const (&literals)[N], const Char* text) {
        for (size_t i = 0; i < N; ++i)
            if (equalText(literals[i], text)) return static_cast<int32_t>(i);
        return 0;
    }
    template <class Char, size_t N>
    static const Char* literalOf(const Char* const (&literals)[N], int32_t value, const Char* fallback) {
        return value >= 0 && static_cast<size_t>(value) < N ? literals[value] : fallback;
    }

private:
    static std::string valueAttribute(const xercesc::DOMElement* child);  // "xmi.value", narrow
    static int32_t integerOf(const XMLCh* text, IntegerText rule);
    static bool isTrue(const XMLCh* value);  // "true" once trimmed; false for null
    static bool equalText(const char* a, const char* b);
    static bool equalText(const XMLCh* a, const XMLCh* b);
};
