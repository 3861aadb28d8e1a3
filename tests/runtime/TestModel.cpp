/*
 * Makes small model objects by name, writes them as XML in two tag spellings, reads them back, and
 * parses test texts with Xerces. TestThing::externalize produces the markup, and two reading paths
 * take it in. On the DOM path internalize reads the attributes and hands each child element to
 * internalizeContent; on the event-driven path getSubElementKind classifies a tag and the store
 * methods accept the values. Both paths fill the same name, reference and parts, with featureOf
 * reducing either spelling to one feature name. References are kept as text, and getOther can
 * resolve them only once the object has a table.
 */
#include "tests/runtime/TestModel.h"

#include <cstring>
#include <ostream>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "runtime/ModelFrame.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/RefTablePtr.h"
#include "runtime/References.h"
#include "runtime/ZEL_ReferenceColl.h"
#include "runtime/xmltext/XercesSetup.h"
#include "runtime/xmltext/XmlText.h"

using namespace xmltext;

namespace testmodel {

namespace {

bool isOneOf(const char* name, const char* a, const char* b, const char* c) {
    return std::strcmp(name, a) == 0 || std::strcmp(name, b) == 0 || std::strcmp(name, c) == 0;
}

const char* tagFor(int32_t form) { return form != 0 ? "Test:Thing" : "Test.Thing"; }

void openFeature(std::ostream& out, int32_t indent, const char* tag, const char* feature) {
    Indent(out, indent);
    out << "<" << tag << "." << feature << ">";
    endLine(out);
}

void closeFeature(std::ostream& out, int32_t indent, const char* tag, const char* feature) {
    Indent(out, indent);
    out << "</" << tag << "." << feature << ">";
    endLine(out);
}

// The first blank-separated id of an id list, as a reference.
std::string firstIdRef(const std::string& list) {
    size_t begin = list.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return std::string();
    // For the list " a1 b2" begin is 1 and end is 3, which gives "anid=a1". If no blank follows
    // the id, end is npos and the rest of the text is taken.
    size_t end = list.find_first_of(" \t\r\n", begin);
    return "anid=" + list.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

}  // namespace

// The caller owns the new object. Names match exactly, including case, and null is turned away
// first because strcmp must not receive a null pointer.
ZEL_BaseObj* createTestObject(const char* name) {
    if (!name) return nullptr;
    if (isOneOf(name, "Test.Thing", "Test:Thing", "TestThing")) return new TestThing;
    if (isOneOf(name, "Test.SubThing", "Test:SubThing", "TestSubThing")) return new TestSubThing;
    if (std::strcmp(name, "ZEL_BaseObj") == 0) return new ZEL_BaseObj;
    return nullptr;
}

int TestThing::destroyed = 0;

TestThing::TestThing() { setClassType("TestThing"); }

TestThing::~TestThing() { ++destroyed; }

// Null clears the reference. Only the literal prefix "http:" selects the "pntr=" form; everything
// else goes through normalize.
void TestThing::setOther_ref(const char* reference) {
    if (reference && std::strncmp(reference, "http:", 5) == 0) other_.set(("pntr=" + std::string(reference)).c_str());
    else if (reference) other_.set(ZEL_ReferenceColl::normalize(reference).c_str());
    else other_.clear();
}

// Looks the stored text up again on each call. Without a table there is no context to search, so
// the result is null.
ZEL_BaseObj* TestThing::getOther() {
    RefTablePtr* table = getRefTable();
    return table ? GetNormalizedReference(other_.get(), table->getContext()) : nullptr;
}

bool TestThing::isA(const char* className) {
    return (className && std::strcmp(className, "TestThing") == 0) || ZEL_BaseObj::isA(className);
}

void TestThing::setRefTable(RefTablePtr* table) {
    ZEL_BaseObj::setRefTable(table);
    parts_.SetRefTable(table);
}

// Tries three shapes in order and returns after the first that fits: a refused link, a link into
// another document, the full element. Attributes for name and reference need form > 0, while
// tagFor only asks whether form is nonzero.
void TestThing::externalize(std::ostream& out, int32_t indent, int32_t form, RefTablePtr* table) {
    const char* tag = tagFor(form);
    RefTablePtr* own = getRefTable();
    MarkExportedItem(out, indent, getClassType(), getQualifiedName());
    Indent(out, indent);
    out << "<" << tag << " ";
    // A placeholder whose link was refused is written as the link it was read from.
    if (getXLink().getState() == SimpleXLink::linkRefused) {
        out << "xml:link = 'simple' href = '" << escapeTextA(getXLink().getHref(), '\'') << "'/>";
        endLine(out);
        return;
    }
    const char* id = storedXid();
    // An object whose table is not the one being written goes out as a link of the shape path,
    // document, ".xml|", id. If no document name is found for the id, control falls through and
    // the object is written in full.
    if (id && *id && table && table != own) {
        const char* document = locateRefTableName(id, table->getContext());
        if (document && *document) {
            out << "xml:link = 'simple' href = '"
                << relativePath(table->getLocation(), own ? own->getLocation() : nullptr) << document << ".xml|" << id
                << "'/>";
            endLine(out);
            return;
        }
    }
    if (id && *id) out << "xmi.id = '" << escapeTextA(id, '\'') << "' ";
    if (getUuid() && *getUuid()) out << "xmi.uuid = '" << escapeTextA(getUuid(), '\'') << "' ";

    ZEL_Context* context = own ? own->getContext() : nullptr;
    // Form 0 writes the name element even for a null name, with empty content. The reference is
    // written only if one is set.
    bool nameAsElement = form <= 0 || !isSimpleString(getName());
    bool otherAsElement = other_.get() && (form <= 0 || !isSimpleReference(other_.get(), context));
    if (form > 0) {
        if (!nameAsElement) out << "name = '" << escapeTextA(getName() ? getName() : "", '\'') << "' ";
        if (other_.get() && !otherAsElement) out << "other = '" << escapeTextA(AttListEdit(other_.get()), '\'') << "' ";
        // Everything fitted into attributes, so the element closes itself and no end tag may
        // follow.
        if (!nameAsElement && !otherAsElement && parts_.Count() == 0) {
            out << "/>";
            endLine(out);
            return;
        }
    }
    out << ">";
    endLine(out);
    if (nameAsElement) {
        Indent(out, indent + 1);
        out << "<" << tag << ".name>" << escapeTextA(getName() ? getName() : "", 0) << "</" << tag << ".name>";
        endLine(out);
    }
    if (otherAsElement) {
        openFeature(out, indent + 1, tag, "other");
        externalizeReferenceTo(out, indent + 2, other_.get(), tag, own);
        closeFeature(out, indent + 1, tag, "other");
    }
    if (parts_.Count() > 0) {
        openFeature(out, indent + 1, tag, "parts");
        for (int32_t i = 1; i <= parts_.Count(); ++i) {
            // Positions count from 1. Where Item yields null, ItemTransparent is asked for what
            // the slot holds, and that is written only if its link was refused; its own
            // externalize then takes the first branch. Other unresolved slots leave nothing in the
            // output.
            ZEL_BaseObj* part = parts_.Item(i);
            ZEL_BaseObj* kept = part ? nullptr : parts_.ItemTransparent(i);
            if (kept && kept->getXLink().getState() == SimpleXLink::linkRefused) part = kept;  // refused now
            // Parts are compared with this object's own table, not the caller's, so a part becomes
            // a link only if its table differs from its parent's.
            if (part) part->externalize(out, indent + 2, form, own);
        }
        closeFeature(out, indent + 1, tag, "parts");
    }
    Indent(out, indent);
    out << "</" << tag << ">";
    endLine(out);
}

bool TestThing::internalize(const xercesc::DOMElement* element, const char* location) {
    if (!element) return false;
    // A link element only records its target and the location it was read from; ids, name and
    // children are not looked at.
    if (equals(attribute(element, "xml:link"), "simple")) {
        getXLink().set(transcodeTextA(attribute(element, "href")).c_str(), location);
        return true;
    }
    std::string id = transcodeTextA(attribute(element, "xmi.id"));
    if (!id.empty()) setXid(id.c_str());
    std::string uuid = transcodeTextA(attribute(element, "xmi.uuid"));
    if (!uuid.empty()) setUuid(uuid.c_str());
    if (const XMLCh* name = attribute(element, "name"); name && *name) setName(transcodeTextA(name).c_str());
    if (const XMLCh* other = attribute(element, "other"); other && *other)
        other_.set(firstIdRef(transcodeTextA(other)).c_str());
    // The result of internalizeContent is dropped, so an unrecognised child is skipped and the
    // read still succeeds.
    for (const xercesc::DOMElement* child = firstChildElement(element); child; child = nextSiblingElement(child))
        internalizeContent(child, location);
    return true;
}

// "Test.Thing.name" and "Test:Thing.name" both give "name". The remainder is not checked against
// the known features, so callers compare it themselves.
std::string TestThing::featureOf(const XMLCh* tag) {
    std::string name = toNarrow(tag);
    for (const char* prefix : {"Test.Thing.", "Test:Thing."})
        if (name.compare(0, std::strlen(prefix), prefix) == 0) return name.substr(std::strlen(prefix));
    return std::string();
}

bool TestThing::internalizeContent(const xercesc::DOMElement* child, const char* location) {
    if (ZEL_BaseObj::internalizeContent(child, location)) return true;
    std::string feature = featureOf(child->getTagName());
    if (feature == "name") {
        setName(transcodeTextA(getNodeText(child).c_str()).c_str());
    } else if (feature == "other") {
        // Each child element overwrites the one before, so the last reference stays.
        for (const xercesc::DOMElement* e = firstChildElement(child); e; e = nextSiblingElement(e))
            other_.set(transcodeTextA(getNormalizedReference(e).c_str()).c_str());
    } else if (feature == "parts") {
        ModelFrame::readParts(*this, child, location, parts_, &createTestObject);
    } else {
        return false;
    }
    return true;
}

ZEL_BaseObj::SubElementKind TestThing::getSubElementKind(const XMLCh* name) {
    std::string feature = featureOf(name);
    if (feature == "name") return ScalarValuedAtt;
    if (feature == "other") return NonCompositeRef;
    if (feature == "parts") return CompositeRef;
    return ZEL_BaseObj::getSubElementKind(name);
}

// A refusal comes before Add, so parts_ is unchanged when false is returned.
bool TestThing::storeContainedObject(const XMLCh* role, ZEL_BaseObj* object) {
    if (featureOf(role) != "parts" || !object) return false;
    parts_.Add(object);
    return true;
}

// The name arrives either as the bare attribute or under its element tag. "other" is matched only
// as an attribute here, because its element form comes through storeReference.
bool TestThing::storeValue(const XMLCh* name, const XMLCh* value, ZEL_SubstitutableBase* sub) {
    if (ZEL_BaseObj::storeValue(name, value, sub)) return true;
    if (equals(name, "name") || featureOf(name) == "name") {
        setName(transcodeTextA(value).c_str());
        return true;
    }
    if (equals(name, "other")) {
        std::string reference = firstIdRef(transcodeTextA(value));
        // A blank list is still accepted as handled, but leaves the earlier reference in place.
        if (!reference.empty()) other_.set(reference.c_str());
        return true;
    }
    return false;
}

bool TestThing::storeReference(const XMLCh* role, const XMLCh* attributeName, const XMLCh* value) {
    if (featureOf(role) != "other") return false;
    other_.set(transcodeTextA(makeNormalizedReference(attributeName, value).c_str()).c_str());
    return true;
}

TestSubThing::TestSubThing() { setClassType("TestSubThing"); }

bool TestSubThing::isA(const char* className) {
    return (className && std::strcmp(className, "TestSubThing") == 0) || TestThing::isA(className);
}

// Xerces must be initialised before any parser exists. The input source reads the bytes of text in
// place, which is enough because parsing ends inside this constructor.
ParsedXml::ParsedXml(const std::string& text) {
    initializeXerces();
    safe_ = std::make_unique<SafeParsing>(false, "", ParseLimits::forDocument(text.size(), 4096));
    parser_ = std::make_unique<GuardedDOMParser>(*safe_);
    xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "test");
    parser_->parse(input);
}

// Defined here because the header only declares SafeParsing and the parser, and unique_ptr needs
// the complete types to delete them.
ParsedXml::~ParsedXml() = default;

const xercesc::DOMElement* ParsedXml::root() const {
    xercesc::DOMDocument* document = parser_->getDocument();
    return document ? document->getDocumentElement() : nullptr;
}

}  // namespace testmodel
