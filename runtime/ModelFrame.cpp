#include "runtime/ModelFrame.h"

#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>

#include "runtime/BufferCopy.h"
#include "runtime/CORBA_Any.h"
#include "runtime/HashedObjectCollection.h"
#include "runtime/HeldValueCopies.h"
#include "runtime/LinkedObjects.h"
#include "runtime/ReadNesting.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ReferencePrefix.h"
#include "runtime/References.h"
#include "runtime/ZEL_Context.h"
#include "runtime/ZEL_SimpleColl.h"
#include "runtime/xmltext/LineBuffer.h"
#include "runtime/xmltext/XmlText.h"

using xercesc::DOMElement;

namespace {

// A name with its length.
struct Name {
    const char* text;
    size_t length;
};

Name tagOf(const FeatureNames& f, int32_t form) {
    return form == 0 ? Name{f.longName, f.longLength} : Name{f.shortName, f.shortLength};
}
Name valueTagOf(const FeatureNames& f, int32_t form) {
    return form > 0 ? Name{f.shortName, f.shortLength} : Name{f.longName, f.longLength};
}
const char* targetOf(const FeatureNames& f, int32_t form) { return form == 0 ? f.targetLong : f.targetShort; }
bool isEmpty(const char* text) { return !text || !*text; }

using xmltext::LineBuffer;

[[gnu::noinline]] void openFeature(std::ostream& out, int32_t indent, Name name) {
    LineBuffer(out).indent(indent).put('<').put(name.text, name.length).put('>').endLine();
}

[[gnu::noinline]] void closeFeature(std::ostream& out, int32_t indent, Name name) {
    LineBuffer(out).indent(indent).put("</").put(name.text, name.length).put('>').endLine();
}

// One attribute of an attribute list: name = 'value' and a blank; ids, uuids and references
// go between apostrophes escaped.
void putAttribute(LineBuffer& line, const FeatureNames& f, const char* value, bool escape) {
    line.put(f.bare, f.bareLength).put(" = '");
    if (escape) line.escaped(value, '\'');
    else line.put(value);
    line.put("' ");
}

void writeAttribute(std::ostream& out, const FeatureNames& f, const char* value, bool escape) {
    LineBuffer line(out);
    putAttribute(line, f, value, escape);
}

// An integer goes through the stream, in the stream's own number form.
void putInteger(LineBuffer& line, std::ostream& out, const FeatureNames& f, int32_t value) {
    line.put(f.bare, f.bareLength).put(" = '").send();
    out << value;
    line.put("' ");
}

// The gathered line that an attribute list's line space holds.
static_assert(sizeof(LineBuffer) <= sizeof(ModelFrame::LineSpace) && alignof(LineBuffer) <= 8,
              "a line space holds a line buffer");

LineBuffer& lineIn(ModelFrame::LineSpace& space) { return *std::launder(reinterpret_cast<LineBuffer*>(space.bytes)); }

// The line feed ends the line before (with its flush); the new line starts indented.
LineBuffer& startLine(ModelFrame::LineSpace& space, std::ostream& out, int32_t indent) {
    LineBuffer* line = new (space.bytes) LineBuffer(out);
    if (xmltext::hasSilentSync(out)) line->put('\n');
    else line->endLine();
    return line->indent(indent);
}

ZEL_Context* contextOf(const ZEL_BaseObj& owner) {
    RefTablePtr* table = owner.getRefTable();
    return table ? table->getContext() : nullptr;
}

// A decision of SimpleDecisions below.
struct Decision {
    const ZEL_BaseObj* owner;
    const void* key;
    bool simple;
};

// A local id's answer, as isSimpleReference gave it during one outermost writing.
struct KnownId {
    static constexpr size_t longest = 46;  // a slot fills one cache line
    uint64_t writing = 0;
    const ZEL_Context* context = nullptr;
    uint8_t length = 0;
    bool simple = false;
    char id[longest];
};
static_assert(sizeof(KnownId) == 64, "a known id fills one cache line");

// What the writing of objects keeps off the stack, per thread: the decisions of the objects
// being written, and the answers for the local ids their references name. Those are kept
// while one outermost object (and everything inside it) is written: siblings mostly name the
// same few objects, a lookup in a large table costs a few cache misses, and nothing changes
// a table while an object is written.
struct Writing {
    // The repeats are close together: four times as many slots answered under 2% more of the
    // lookups of a large model, and cost a page fault each 64 slots the first time a thread
    // writes.
    static constexpr size_t knownSlots = 256;
    std::vector<Decision> decisions;
    size_t frameBegin = 0;  // where the decisions of the object written now begin
    int32_t depth = 0;
    uint64_t outermost = 0;  // counts the outermost writings begun
    std::unique_ptr<KnownId[]> known;
};

// Reached from the thread pointer (the library's static TLS): every decision asks for it.
Writing& writing() {
    static thread_local Writing state __attribute__((tls_model("initial-exec")));
    return state;
}

// isSimpleReference, asked once per local id in an outermost writing. The id is hashed
// once, for the cache and for the index.
bool isSimpleKnown(Writing& state, const char* reference, ZEL_Context* context) {
    if (!zel::hasPrefix(reference, "anid=")) return isSimpleReference(reference, context);  // no lookup
    const char* id = reference + 5;
    const size_t length = std::strlen(id);
    const uint32_t hash = HashedObjectCollection::hashOf(id, length);
    if (state.depth == 0 || length > KnownId::longest) return isSimpleLocalId(id, hash, context);
    if (!state.known) {
        state.known.reset(new (std::nothrow) KnownId[Writing::knownSlots]);
        if (!state.known) return isSimpleLocalId(id, hash, context);
    }
    KnownId& known = state.known[hash % Writing::knownSlots];
    if (known.writing == state.outermost && known.context == context && known.length == length &&
        std::memcmp(known.id, id, length) == 0)
        return known.simple;
    const bool simple = isSimpleLocalId(id, hash, context);
    known.writing = state.outermost;
    known.context = context;
    known.length = static_cast<uint8_t>(length);
    known.simple = simple;
    std::memcpy(known.id, id, length);
    return simple;
}

// Without a table of its own an object has no simple references.
bool isSimple(Writing& state, const ZEL_BaseObj& owner, const char* reference) {
    ZEL_Context* context = contextOf(owner);
    return context && reference && isSimpleKnown(state, reference, context);
}

// The index slots of a list's local ids, fetched together before the ids are looked up one
// by one: in a large table each lookup would otherwise wait for its own cache miss.
void expectIds(const ZEL_ReferenceColl& references, ZEL_Context& context) {
    const RefTablePtr* top = context.GetRefTable();
    if (!top) return;
    for (int32_t i = 1; i <= references.Count(); ++i) {
        const char* reference = references.ItemRef(i);
        if (zel::hasPrefix(reference, "anid=")) top->getObjects().expect(reference + 5);
    }
}

bool allSimple(Writing& state, const ZEL_BaseObj& owner, const ZEL_ReferenceColl& references) {
    ZEL_Context* context = contextOf(owner);
    if (!context) return false;
    if (references.Count() > 2) expectIds(references, *context);
    for (int32_t i = 1; i <= references.Count(); ++i) {
        const char* reference = references.ItemRef(i);
        if (!reference || !isSimpleKnown(state, reference, context)) return false;
    }
    return true;
}

// Whether a reference (by its text) or a collection of them goes into the attribute list is
// decided once per object written: while its attribute list is written, and taken again
// when its elements are. The decisions live off the stack, which deep nesting needs whole:
// each object's writing marks where its own begin, and drops them when it ends.
class SimpleDecisions {
public:
    SimpleDecisions() : state_(writing()), begin_(state_.decisions.size()), outerBegin_(state_.frameBegin) {
        state_.frameBegin = begin_;
        if (state_.depth++ == 0) ++state_.outermost;
    }
    ~SimpleDecisions() {
        state_.decisions.resize(begin_);
        state_.frameBegin = outerBegin_;
        --state_.depth;
    }
    SimpleDecisions(const SimpleDecisions&) = delete;
    SimpleDecisions& operator=(const SimpleDecisions&) = delete;

    static bool reference(const ZEL_BaseObj& owner, const char* text) {
        return decided(owner, text, [&](Writing& state) { return isSimple(state, owner, text); });
    }
    static bool collection(const ZEL_BaseObj& owner, const ZEL_ReferenceColl& references) {
        return decided(owner, &references, [&](Writing& state) { return allSimple(state, owner, references); });
    }

private:
    // Among the decisions of the object being written now (the owner), the newest first;
    // the objects around it decided for themselves.
    template <class Decide>
    static bool decided(const ZEL_BaseObj& owner, const void* key, Decide decide) {
        Writing& state = writing();
        std::vector<Decision>& all = state.decisions;
        for (size_t i = all.size(); i-- > state.frameBegin;) {
            if (all[i].owner == &owner && all[i].key == key) return all[i].simple;
        }
        const bool simple = decide(state);
        try {
            all.push_back({&owner, key, simple});
        } catch (...) {
            // no memory: decided again when asked again
        }
        return simple;
    }

    Writing& state_;
    size_t begin_;
    size_t outerBegin_;
};

// The link case of the frame: an object whose own document is another than the writing
// owner's is written as a link into that document. An object without a table of its own
// is never written so.
bool writeLink(ZEL_BaseObj& object, LineBuffer& line, RefTablePtr* table) {
    const char* id = object.storedXid();
    RefTablePtr* own = object.getRefTable();
    if (isEmpty(id) || !table || !own || table == own || !table->getContext()) return false;
    const char* document = table->getContext()->locateRefTableName(id);
    if (isEmpty(document)) return false;
    std::string href = xmltext::relativePath(table->getLocation(), own->getLocation());
    href += document;
    href += ".xml|";
    href += id;
    line.put("xml:link = 'simple' href = '").escaped(href.c_str(), '\'').put("'/>").endLine();
    return true;
}

// A placeholder whose link was refused, or that stands in for an object (still to be
// followed), is written as the link it was read from.
bool writeHeldLink(const ZEL_BaseObj& object, LineBuffer& line) {
    const SimpleXLink* link = ModelFrame::linkOf(object);
    if (!link || !link->getHref()) return false;
    if (link->getState() != SimpleXLink::linkRefused && link->getState() != SimpleXLink::linkPending) return false;
    line.put("xml:link = 'simple' href = '").escaped(link->getHref(), '\'').put("'/>").endLine();
    return true;
}

// The tool's extension block: its reference line is an element both readers read back.
[[gnu::noinline]] void writeExtension(std::ostream& out, const char* extensionId) {
    LineBuffer line(out);
    line.put("<XMI.extension xmi.extender = 'Korvane.Dav.1' xmi.extenderID = 'korvane'>").endLine();
    line.put("<XMI.reference xmi.idref = '").escaped(extensionId, '\'').put("'/>").endLine();
    line.put("</XMI.extension>").endLine();
}

// The marker and the start of the element; true when the object was written as a link. Out
// of line, as every line buffer of the writing is, so that nested objects find the stack free.
[[gnu::noinline]] bool writeOpening(ZEL_BaseObj& object, const ClassNames& names, Name tag, std::ostream& out,
                                    int32_t indent, RefTablePtr* table) {
    xmltext::MarkExportedItem(out, indent, names.name, object.getQualifiedName());
    LineBuffer line(out);
    line.indent(indent).put('<').put(tag.text, tag.length).put(' ');
    if (writeHeldLink(object, line) || writeLink(object, line, table)) return true;
    if (const char* id = object.storedXid(); !isEmpty(id)) line.put("xmi.id = '").escaped(id, '\'').put("' ");
    if (const char* uuid = object.getUuid(); !isEmpty(uuid)) line.put("xmi.uuid = '").escaped(uuid, '\'').put("' ");
    return false;
}

// The object's slot in the index that its parts' references to it will be looked up in (the
// top table in the attribute-list forms, its own table otherwise) is fetched now, while its
// attributes are written: parts name their owner, and the first to do so finds the slot cached.
void expectOwnId(const ZEL_BaseObj& object, int32_t form) {
    RefTablePtr* table = object.getRefTable();
    if (table && form > 0) {
        ZEL_Context* context = table->getContext();
        table = context ? context->GetRefTable() : nullptr;
    }
    if (table) table->getObjects().expect(object.storedXid());
}

// The end of an element's start tag: "/>" for an empty element, else ">".
[[gnu::noinline]] void endStartTag(std::ostream& out, bool empty) {
    LineBuffer line(out);
    if (empty) line.put("/>");
    else line.put('>');
    line.endLine();
}

// The attributes the frame reads of every element, found in one pass over its attributes
// (the first of a name, as getAttributeNode finds it); null when absent.
struct FrameAttributes {
    const XMLCh* link = nullptr;
    const XMLCh* id = nullptr;
    const XMLCh* uuid = nullptr;

    explicit FrameAttributes(const DOMElement* element) {
        const xercesc::DOMNamedNodeMap* attributes = element->getAttributes();
        for (XMLSize_t i = 0, n = attributes ? attributes->getLength() : 0; i < n; ++i) {
            const auto* attribute = static_cast<const xercesc::DOMAttr*>(attributes->item(i));
            const XMLCh** slot = slotOf(attribute->getName());
            if (slot && !*slot) *slot = xmltext::valueOf(attribute);
        }
    }

private:
    const XMLCh** slotOf(const XMLCh* name) {
        if (name[0] != u'x' || name[1] != u'm') return nullptr;  // nearly every name
        if (xmltext::equals(name, u"xmi.id")) return &id;
        if (xmltext::equals(name, u"xmi.uuid")) return &uuid;
        if (xmltext::equals(name, u"xml:link")) return &link;
        return nullptr;
    }
};

}  // namespace

// Given the table first, the object finds no change of table when its setRefTable runs.
void ModelFrame::shareTable(ZEL_BaseObj& object, RefTablePtr* table) {
    object.refTable_ = table;
    object.setRefTable(table);
}

// ---- The frames ------------------------------------------------------------------------------

void ModelFrame::externalize(ZEL_BaseObj& object, const ClassNames& names, std::ostream& out, int32_t indent,
                             int32_t form, RefTablePtr* table) {
    const Name tag = form == 0 ? Name{names.longTag, names.longLength} : Name{names.shortTag, names.shortLength};
    if (writeOpening(object, names, tag, out, indent, table)) return;
    expectOwnId(object, form);

    VisitedPath path;
    SimpleDecisions decisions;
    // In the positive forms, what the attribute list leaves out goes to elements: a pass
    // whose every value went into the list writes no element.
    bool attributeElements = true, associationElements = true;
    if (form > 0) {
        const int32_t attributes = object.externalizeAttListAttributes(out, path, indent + 1);
        path.reset();
        const int32_t associations = object.externalizeAttListAssociations(out, path, indent + 1);
        path.reset();
        attributeElements = attributes != 0;
        associationElements = associations != 0;
        if (!attributeElements && !associationElements && object.countCompositions(path) == 0 &&
            isEmpty(object.getExtensionID())) {
            endStartTag(out, true);
            return;
        }
    }
    endStartTag(out, false);
    path.reset();
    if (attributeElements) object.externalizeAttributes(out, path, indent + 1, form);
    if (!isEmpty(object.getExtensionID())) writeExtension(out, object.getExtensionID());
    path.reset();
    if (associationElements) object.externalizeAssociations(out, path, indent + 1, form);
    path.reset();
    object.externalizeCompositions(out, path, indent + 1, form);
    closeFeature(out, indent, tag);
}

bool ModelFrame::internalize(ZEL_BaseObj& object, const DOMElement* element, const char* location, MakeId makeId) {
    if (!element) return false;
    // An object deeper than the limit refuses the whole reading, and so does every object
    // around it: none is left half-read.
    zel::ObjectLevel level(element);
    if (level.refused()) return false;
    const FrameAttributes own(element);
    if (own.link && xmltext::equals(own.link, "simple")) {
        object.getXLink().set(narrow(xmltext::attribute(element, u"href")).c_str(), location);
        return true;
    }
    if (own.id && *own.id) xmltext::withNarrowText(own.id, [&](const char* text, size_t) { object.setXid(text); });
    else object.setXid(makeId().c_str());
    if (own.uuid && *own.uuid) object.setUuid(narrow(own.uuid).c_str());
    VisitedPath path;
    object.internalizeAttList(element, path);
    xmltext::ChildElements children(element);
    for (const DOMElement* child = children.next(); child && !level.refused(); child = children.next())
        object.internalizeContent(child, location);
    return !level.refused();
}

// ---- Element-form writing ---------------------------------------------------------------------

void ModelFrame::writeString(std::ostream& out, int32_t indent, const FeatureNames& f, const char* text,
                             int32_t form) {
    if (form > 0 && xmltext::isSimpleString(text)) return;  // in the attribute list
    const Name name = tagOf(f, form);
    LineBuffer line(out);
    line.indent(indent).put('<').put(name.text, name.length).put('>').escaped(text, 0);
    line.put("</").put(name.text, name.length).put('>').endLine();
}

void ModelFrame::writeBoolean(std::ostream& out, int32_t indent, const FeatureNames& f, bool value, int32_t form) {
    if (form > 0) return;
    const Name name = tagOf(f, form);
    LineBuffer(out)
        .indent(indent)
        .put('<')
        .put(name.text, name.length)
        .put(value ? " xmi.value = \"true\"/>" : " xmi.value = \"false\"/>")
        .endLine();
}

void ModelFrame::writeInteger(std::ostream& out, int32_t indent, const FeatureNames& f, int32_t value,
                              int32_t form) {
    if (form > 0) return;
    const Name name = tagOf(f, form);
    LineBuffer line(out);
    line.indent(indent).put('<').put(name.text, name.length).put('>').send();
    out << value;  // in the stream's own number form
    line.put("</").put(name.text, name.length).put('>').endLine();
}

void ModelFrame::writeEnumeration(std::ostream& out, int32_t indent, const FeatureNames& f, const char* literal,
                                  int32_t form) {
    if (form > 0) return;
    const Name name = tagOf(f, form);
    LineBuffer(out).indent(indent).put('<').put(name.text, name.length).put(" xmi.value = \"").put(literal).put("\" />").endLine();
}

void ModelFrame::writeClassValued(std::ostream& out, int32_t indent, const FeatureNames& f, ZEL_BaseObj& member,
                                  int32_t form) {
    openFeature(out, indent, tagOf(f, form));
    member.externalize(out, indent + 1, form, nullptr);
    closeFeature(out, indent, tagOf(f, form));
}

void ModelFrame::writeSingleReference(ZEL_BaseObj& owner, std::ostream& out, int32_t indent, const FeatureNames& f,
                                      const char* reference, int32_t form) {
    if (!reference || (form > 0 && SimpleDecisions::reference(owner, reference))) return;
    openFeature(out, indent, tagOf(f, form));
    owner.externalizeReferenceTo(out, indent + 1, reference, targetOf(f, form), owner.getRefTable());
    closeFeature(out, indent, tagOf(f, form));
}

void ModelFrame::writeMultiReference(ZEL_BaseObj& owner, std::ostream& out, int32_t indent, const FeatureNames& f,
                                     const ZEL_ReferenceColl& references, int32_t form) {
    if (references.Count() == 0 || (form > 0 && SimpleDecisions::collection(owner, references))) return;
    openFeature(out, indent, tagOf(f, form));
    for (int32_t i = 1; i <= references.Count(); ++i)
        owner.externalizeReferenceTo(out, indent + 1, references.ItemRef(i), targetOf(f, form), owner.getRefTable());
    closeFeature(out, indent, tagOf(f, form));
}

namespace {

// Whether the object is a placeholder whose link was refused.
bool isRefused(const ZEL_BaseObj* object) {
    const SimpleXLink* link = object ? ModelFrame::linkOf(*object) : nullptr;
    return link && link->getState() == SimpleXLink::linkRefused;
}

// The lines around a part's base object: the classes above it lie before it in the object.
void prefetchObject(const ObjectBase* object) {
    constexpr int before = 7, after = 1;  // the largest classes span about eight lines
    const char* at = reinterpret_cast<const char*>(static_cast<const ZEL_BaseObj*>(object));
    for (int line = -before; line <= after; ++line) __builtin_prefetch(at + 64 * line);
}

// While one part is written (with everything inside it), the next part's object is fetched,
// and the list entry after it: in a large model each would otherwise be a cache miss when
// its turn comes. The entry at position was read just now, and the next one a part earlier.
void prefetchAfter(const ZEL_ObjectColl& parts, int32_t position) {
    const ObjectCollNode* node = parts.nodeAt(position);
    const ObjectCollNode* next = node ? node->next : nullptr;
    if (!next) return;
    if (next->object) prefetchObject(next->object);
    if (next->next) __builtin_prefetch(next->next);
}

}  // namespace

void ModelFrame::writeComposition(ZEL_BaseObj& owner, std::ostream& out, int32_t indent, const FeatureNames& f,
                                  ZEL_ObjectColl& parts, int32_t form) {
    if (parts.Count() == 0) return;
    openFeature(out, indent, tagOf(f, form));
    for (int32_t i = 1; i <= parts.Count(); ++i) {
        ZEL_BaseObj* part = parts.Item(i);
        ZEL_BaseObj* entry = parts.ItemTransparent(i);
        // Refused now, or standing in for a top-level object of this document (written once,
        // at the top): the placeholder is written, as its link.
        if (!part ? isRefused(entry) : part != entry && part->getRefTable() == owner.getRefTable()) part = entry;
        prefetchAfter(parts, i);
        if (part) part->externalize(out, indent + 1, form, owner.getRefTable());
    }
    closeFeature(out, indent, tagOf(f, form));
}

// ---- Values written inside their feature element ----------------------------------------------

void ModelFrame::openValue(std::ostream& out, int32_t indent, const FeatureNames& f, int32_t form) {
    openFeature(out, indent, valueTagOf(f, form));
}

void ModelFrame::closeValue(std::ostream& out, int32_t indent, const FeatureNames& f, int32_t form) {
    closeFeature(out, indent, valueTagOf(f, form));
}

void ModelFrame::writeAnys(std::ostream& out, int32_t indent, const FeatureNames& f, const ZEL_SimpleColl& values,
                           int32_t form) {
    for (int32_t i = 1; i <= values.Count(); ++i)
        if (auto* any = dynamic_cast<CORBA_Any*>(values.Item(i))) writeValue(out, indent, f, *any, form);
}

// ---- Attribute-list writing -------------------------------------------------------------------

void ModelFrame::beginAttributes(std::ostream& out, int32_t indent) {
    xmltext::endLine(out);
    xmltext::Indent(out, indent);
}

int32_t ModelFrame::stringAttribute(std::ostream& out, const FeatureNames& f, const char* text) {
    if (!xmltext::isSimpleString(text)) return 1;
    writeAttribute(out, f, text, true);
    return 0;
}

void ModelFrame::booleanAttribute(std::ostream& out, const FeatureNames& f, bool value) {
    valueAttribute(out, f, value ? "true" : "false");
}

void ModelFrame::integerAttribute(std::ostream& out, const FeatureNames& f, int32_t value) {
    LineBuffer line(out);
    putInteger(line, out, f, value);
}

void ModelFrame::valueAttribute(std::ostream& out, const FeatureNames& f, const char* value) {
    writeAttribute(out, f, value, false);
}

ModelFrame::AttributeLine::AttributeLine(std::ostream& out, int32_t indent) { startLine(line_, out, indent); }

ModelFrame::AttributeLine::~AttributeLine() { lineIn(line_).~LineBuffer(); }

int32_t ModelFrame::AttributeLine::string(const FeatureNames& f, const char* text) {
    if (!xmltext::isSimpleString(text)) return 1;
    putAttribute(lineIn(line_), f, text, true);
    return 0;
}

void ModelFrame::AttributeLine::boolean(const FeatureNames& f, bool value) {
    LineBuffer& line = lineIn(line_);
    line.put(f.bare, f.bareLength);
    if (value) line.put(" = 'true' ");
    else line.put(" = 'false' ");
}

void ModelFrame::AttributeLine::integer(const FeatureNames& f, int32_t value) {
    LineBuffer& line = lineIn(line_);
    putInteger(line, line.stream(), f, value);
}

void ModelFrame::AttributeLine::value(const FeatureNames& f, const char* value) {
    putAttribute(lineIn(line_), f, value, false);
}

ModelFrame::ReferenceAttributes::ReferenceAttributes(ZEL_BaseObj& owner, std::ostream& out, int32_t indent)
    : owner_(owner), out_(out), indent_(indent) {}

ModelFrame::ReferenceAttributes::~ReferenceAttributes() {
    if (begun_) lineIn(line_).~LineBuffer();
}

void ModelFrame::ReferenceAttributes::begin() {
    if (begun_) return;
    startLine(line_, out_, indent_);
    begun_ = true;
}

void ModelFrame::ReferenceAttributes::single(const FeatureNames& f, const char* reference) {
    if (!reference) return;
    if (!SimpleDecisions::reference(owner_, reference)) {
        ++unplaced_;
        return;
    }
    begin();
    putAttribute(lineIn(line_), f, AttListEdit(reference), true);
}

void ModelFrame::ReferenceAttributes::multi(const FeatureNames& f, const ZEL_ReferenceColl& references) {
    if (references.Count() == 0) return;
    if (!SimpleDecisions::collection(owner_, references)) {
        ++unplaced_;
        return;
    }
    begin();
    LineBuffer& line = lineIn(line_);
    line.put(f.bare, f.bareLength).put(" = '");
    for (int32_t i = 1; i <= references.Count(); ++i) {
        if (i > 1) line.put(i % 20 == 0 ? '\n' : ' ');  // a long list breaks before every 20th id
        line.escaped(AttListEdit(references.ItemRef(i)), '\'');
    }
    line.put("' ");
}

// ---- Reading attributes and child elements -----------------------------------------------------

const XMLCh* ModelFrame::attributeValue(const DOMElement* element, const FeatureNames& f) {
    const XMLCh* value = xmltext::attribute(element, f.bare);
    return value && *value ? value : nullptr;
}

int32_t ModelFrame::integerOf(const XMLCh* text, IntegerText rule) {
    if (rule == IntegerText::StarUnbounded && text) {
        const XMLCh* p = text;
        while (*p && xmltext::isWideSpace(*p)) ++p;
        if (*p == u'*') {
            ++p;
            while (*p && xmltext::isWideSpace(*p)) ++p;
            if (!*p) return -1;
        }
    }
    return rule == IntegerText::Wrapping ? xmltext::parseInt32Wrapped(text) : xmltext::parseInt32(text);
}

bool ModelFrame::isFeatureElement(const DOMElement* child, const FeatureNames& f) {
    return xmltext::hasTag(child, f.longName) || xmltext::hasTag(child, f.shortName);
}

bool ModelFrame::hasChildNodes(const DOMElement* child) { return child && child->hasChildNodes(); }

void ModelFrame::readStringElement(const DOMElement* child, Text& member) {
    member.set(narrow(xmltext::getNodeText(child).c_str()).c_str());
}

void ModelFrame::readBooleanElement(const DOMElement* child, bool& member) {
    member = isTrue(xmltext::attribute(child, u"xmi.value"));
}

void ModelFrame::readIntegerElement(const DOMElement* child, int32_t& member, IntegerText text) {
    member = integerOf(xmltext::getNodeText(child).c_str(), text);
}

bool ModelFrame::readClassValuedElement(const DOMElement* child, const char* location, ZEL_BaseObj& member,
                                        bool* present) {
    if (present) *present = true;
    const DOMElement* value = xmltext::getChildElement(child);
    if (!value) return true;  // empty, or only text: the member stays as it was
    const XMLCh* id = xmltext::attribute(value, u"xmi.id");
    const XMLCh* idref = xmltext::attribute(value, u"xmi.idref");
    if (HeldValueCopies::isReference(idref, id)) {
        HeldValueCopies::copy(idref, member, location);
        return true;
    }
    HeldValueCopies::readingInto(member);
    const bool read = member.internalize(value, location);
    if (id && *id) HeldValueCopies::note(member);
    return read;
}

// A reference element that names nothing (none of the reference attributes) is skipped.
void ModelFrame::readSingleReferenceElement(const DOMElement* child, Text& member) {
    xmltext::ChildElements children(child);
    for (const DOMElement* e = children.next(); e; e = children.next())
        if (const ReferenceAttribute given(e); given.name) storeSingleReference(given.name, given.value, member);
}

void ModelFrame::readMultiReferenceElement(const DOMElement* child, ZEL_ReferenceColl& references) {
    xmltext::ChildElements children(child);
    for (const DOMElement* e = children.next(); e; e = children.next())
        if (const ReferenceAttribute given(e); given.name) storeMultiReference(given.name, given.value, references);
}

void ModelFrame::readAnyElement(const DOMElement* child, ZEL_SimpleColl& values) {
    auto any = std::make_unique<CORBA_Any>();
    if (any->internalize(child)) values.Add(any.release());
}

void ModelFrame::readParts(ZEL_BaseObj& owner, const DOMElement* child, const char* location, ZEL_ObjectColl& parts,
                           Create create, AfterAdd afterAdd) {
    xmltext::ChildElements children(child);
    for (const DOMElement* e = children.next(); e; e = children.next()) {
        ZEL_BaseObj* part =
            xmltext::withNarrowText(e->getTagName(), [&](const char* name, size_t) { return create(name); });
        if (!part) continue;
        shareTable(*part, owner.getRefTable());
        if (!part->internalize(e, location)) {
            HeldValueCopies::forget();
            delete part;  // through its virtual destructor, the creating library's code
            if (zel::refusedElement()) return;  // the whole reading is refused
            continue;
        }
        parts.Add(part);
        parts.noteOwner(owner);
        zel::notePartRead(*part, e);
        if (afterAdd) afterAdd(owner, *part);
    }
}

// ---- Name dispatch --------------------------------------------------------------------------------

namespace {

uint64_t unitAt(const XMLCh* at, size_t i) { return static_cast<uint64_t>(static_cast<uint16_t>(at[i])) << (16 * i); }
uint64_t fourUnits(const XMLCh* at) { return unitAt(at, 0) | unitAt(at, 1) | unitAt(at, 2) | unitAt(at, 3); }

// Whether two texts of count units are equal. Names are short: compared in blocks, the last
// one overlapping those before, without a call.
bool sameUnits(const XMLCh* a, const XMLCh* b, size_t count) {
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    const size_t bytes = count * sizeof(XMLCh);
    auto same = [&](size_t at, size_t width) {
        uint64_t u = 0, v = 0;
        std::memcpy(&u, x + at, width);
        std::memcpy(&v, y + at, width);
        return u == v;
    };
    if (bytes < 8) return bytes < 4 ? bytes == 0 || same(0, 2) : same(0, 4) && same(bytes - 4, 4);
    if (bytes <= 16) return same(0, 8) && same(bytes - 8, 8);
#if defined(__SSE2__)
    auto block = [&](size_t at) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + at));
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + at));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(u, v)) == 0xFFFF;
    };
    for (size_t at = 0; at + 16 < bytes; at += 16)
        if (!block(at)) return false;
    return block(bytes - 16);
#else
    for (size_t at = 0; at + 8 < bytes; at += 8)
        if (!same(at, 8)) return false;
    return same(bytes - 8, 8);
#endif
}

}  // namespace

uint64_t ModelFrame::nameHash(const XMLCh* name, size_t& length) {
    constexpr uint64_t mix = 0xFF51AFD7ED558CCDull;
    const size_t n = xmltext::wideLength(name);
    length = n;
    uint64_t tail = 0;
    if (n >= 4) tail = fourUnits(name + n - 4);
    else
        for (size_t i = 0; i < n; ++i) tail |= unitAt(name, i);
    const uint64_t middle = n >= 8 ? fourUnits(name + n / 2 - 2) : 0;
    uint64_t hash = (tail ^ (static_cast<uint64_t>(n) << 56)) * mix;
    hash ^= hash >> 29;
    hash = (hash ^ middle) * mix;
    return hash ^ (hash >> 32);
}

int32_t ModelFrame::nameIndex(const NameTable& table, const XMLCh* name) {
    if (!name) return -1;
    size_t length = 0;
    const uint64_t hash = nameHash(name, length);
    for (uint32_t slot = static_cast<uint32_t>(hash) & table.mask;; slot = (slot + 1) & table.mask) {
        const uint16_t entry = table.slots[slot];
        if (entry == 0) return -1;
        const NameEntry& e = table.entries[entry - 1];
        if (e.length == length && sameUnits(e.text, name, length)) return entry - 1;
    }
}

int32_t ModelFrame::tagIndex(const DOMElement* element, const NameTable& table) {
    return element ? nameIndex(table, element->getTagName()) : -1;
}

XMLSize_t ModelFrame::attributeCount(const DOMElement* element) {
    const xercesc::DOMNamedNodeMap* attributes = element ? element->getAttributes() : nullptr;
    return attributes ? attributes->getLength() : 0;
}

int32_t ModelFrame::attributeAt(const DOMElement* element, XMLSize_t i, const NameTable& table, const XMLCh*& value) {
    const auto* attribute = static_cast<const xercesc::DOMAttr*>(element->getAttributes()->item(i));
    const int32_t index = attribute ? nameIndex(table, attribute->getName()) : -1;
    if (index < 0) return -1;
    const XMLCh* text = xmltext::valueOf(attribute);
    if (!*text) return -1;  // an empty value reads as none
    value = text;
    return index;
}

// ---- The event-driven reader ----------------------------------------------------------------------

bool ModelFrame::isElementName(const XMLCh* name, const FeatureNames& f) {
    return name && (xmltext::equals(name, f.longName) || xmltext::equals(name, f.shortName));
}

bool ModelFrame::isValueName(const XMLCh* name, const FeatureNames& f) {
    return isElementName(name, f) || isBareName(name, f);
}

bool ModelFrame::isBareName(const XMLCh* name, const FeatureNames& f) { return name && xmltext::equals(name, f.bare); }

void ModelFrame::storeString(const XMLCh* value, Text& member) {
    xmltext::withNarrowText(value, [&](const char* text, size_t length) { member.set(text, length); });
}

void ModelFrame::storeBoolean(const XMLCh* value, bool& member) { member = isTrue(value); }

void ModelFrame::storeInteger(const XMLCh* value, int32_t& member, IntegerText text) {
    member = value ? integerOf(value, text) : 0;
}

namespace {
// The normalized reference of a reference attribute, narrowed into buffer as narrow() would
// (the prefix keeps the value's leading white space): its length, 0 for another attribute,
// or kNoFit.
size_t narrowReference(const XMLCh* attributeName, const XMLCh* value, char* buffer, size_t capacity) {
    const char* prefix = normalizedReferencePrefix(attributeName);
    if (!prefix) return 0;
    const size_t length = std::strlen(prefix);
    const size_t rest = xmltext::transcodeAsciiInto(value ? value : u"", buffer + length, capacity - length, true);
    if (rest == xmltext::kNoFit) return rest;
    std::memcpy(buffer, prefix, length);
    return length + rest;
}
}  // namespace

void ModelFrame::storeSingleReference(const XMLCh* attributeName, const XMLCh* value, Text& member) {
    char buffer[256];
    if (size_t length = narrowReference(attributeName, value, buffer, sizeof buffer); length != xmltext::kNoFit) {
        if (length) member.set(buffer, length);
        return;
    }
    std::string reference = narrow(makeNormalizedReference(attributeName, value ? value : u"").c_str());
    if (!reference.empty()) member.set(reference.c_str());
}

void ModelFrame::storeMultiReference(const XMLCh* attributeName, const XMLCh* value, ZEL_ReferenceColl& references) {
    char buffer[256];
    if (size_t length = narrowReference(attributeName, value, buffer, sizeof buffer); length != xmltext::kNoFit) {
        if (length) references.AddRefTo(buffer);
        return;
    }
    std::string reference = narrow(makeNormalizedReference(attributeName, value ? value : u"").c_str());
    if (!reference.empty()) references.AddRefTo(reference.c_str());
}

// ---- Everything else ------------------------------------------------------------------------------

bool ModelFrame::sameName(const char* name, const char* literal) { return name && std::strcmp(name, literal) == 0; }

ZEL_BaseObj* ModelFrame::resolve(ZEL_BaseObj& owner, const char* reference) {
    ZEL_Context* context = contextOf(owner);
    return reference && context ? GetNormalizedReference(reference, context) : nullptr;
}

int32_t ModelFrame::copyToBuffer(const char* text, char* buffer, int32_t size) {
    return zel::copyToBuffer(text, buffer, size);
}

std::string ModelFrame::narrow(const XMLCh* text) { return xmltext::transcodeTextA(text); }

const char* ModelFrame::narrow(const XMLCh* text, char* buffer, size_t capacity, std::string& spill) {
    if (xmltext::transcodeAsciiInto(text, buffer, capacity) != xmltext::kNoFit) return buffer;
    spill = xmltext::transcodeTextA(text);
    return spill.c_str();
}

std::string ModelFrame::valueAttribute(const DOMElement* child) {
    return narrow(xmltext::attribute(child, u"xmi.value"));
}

// Trimmed as every other value is, so that an element whose xmi.value the event-driven reader
// gets with the element's blank text after it reads as the DOM reader reads it.
bool ModelFrame::isTrue(const XMLCh* value) {
    // The two texts written for a boolean, told apart without narrowing.
    if (xmltext::equals(value, "true")) return true;
    if (xmltext::equals(value, "false")) return false;
    char text[8];  // trimmed, "true" fits; other text (non-ASCII, longer) is not true
    return xmltext::transcodeAsciiInto(value, text, sizeof text) == 4 && std::memcmp(text, "true", 4) == 0;
}

bool ModelFrame::equalText(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

bool ModelFrame::equalText(const XMLCh* a, const XMLCh* b) { return a && b && xmltext::equals(a, b); }

// The first character, those at the Fibonacci positions 2, 3, 5, 8, ... (counted from 1)
// and the last, each as a signed byte less 'A'.
int32_t ModelFrame::nameHash(const char* name) {
    size_t length = std::strlen(name);
    auto at = [name](size_t i) {
        return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(name[i])) - 'A');
    };
    uint32_t sum = at(0);
    for (size_t previous = 1, position = 2; position <= length;) {
        sum += at(position - 1);
        size_t next = previous + position;
        previous = position;
        position = next;
    }
    sum += at(length - 1);
    return static_cast<int32_t>(sum);
}

namespace {

// A factory's object, or null when there is no memory for it: nothing leaves the library.
ZEL_BaseObj* made(ZEL_BaseObj* (*make)()) {
    try {
        return make();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

ZEL_BaseObj* ModelFrame::create(const char* name, const FactoryTable& table) {
    if (!name || !*name || table.count <= 0) return nullptr;
    int32_t bucket = nameHash(name) % table.count;
    if (bucket < 0) return nullptr;
    const FactoryBucket& entries = table.buckets[bucket];
    for (int32_t i = 0; i < entries.count; ++i) {
        if (std::strcmp(entries.entries[i].name, name) == 0) return made(entries.entries[i].make);
    }
    return nullptr;
}

ZEL_BaseObj* ModelFrame::create(const XMLCh* tag, const FactoryTags& table) {
    const int32_t index = nameIndex(table.names, tag);
    return index < 0 ? nullptr : made(table.makers[index]);
}
