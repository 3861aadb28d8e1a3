#include "runtime/xmltext/XercesSetup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/framework/XMLElementDecl.hpp>
#include <xercesc/framework/XMLNotationDecl.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/validators/DTD/DTDAttDef.hpp>
#include <xercesc/validators/DTD/DTDElementDecl.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include "runtime/xmltext/DocumentFile.h"
#include "runtime/xmltext/XmlText.h"

namespace xmltext {

using namespace xercesc;

bool initializeXerces() {
    static bool started = false;
    if (started) return true;
    try {
        XMLPlatformUtils::Initialize();
        started = true;
    } catch (...) {
        return false;
    }
    return true;
}

namespace {

// Entity expansion stays small: model documents declare no entities of their own.
constexpr XMLSize_t kEntityExpansionLimit = 1000;

// A parse may hold this much, or this many times its document's size if that is more: a
// tree takes up to about 30 times the bytes of a document of tiny elements.
constexpr uint64_t kMemoryFloor = uint64_t(40) << 20;
constexpr uint64_t kMemoryPerByte = 40;
// Entity references may produce this much text, or this many times the document's size.
constexpr uint64_t kExpansionFloor = uint64_t(256) << 10;
constexpr uint64_t kExpansionPerByte = 4;
// What an element from an entity counts for at least.
constexpr uint64_t kExpandedElementCost = 256;

uint64_t saturatingProduct(uint64_t a, uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; }

int64_t lineOf(const Locator* locator) { return locator ? static_cast<int64_t>(locator->getLineNumber()) : 0; }
int64_t columnOf(const Locator* locator) { return locator ? static_cast<int64_t>(locator->getColumnNumber()) : 0; }

std::string tooManyAttributes() { return "an element has more than " + std::to_string(kMostAttributes) + " attributes"; }

// The parser's memory, counted against a cap: an allocation beyond it fails as if the
// machine had run out, which the parser is built to survive. What the parser leaves behind
// (it leaks the record of a validated document's DTD) is freed with this.
//
// The scanner's list of the attributes of a tag grows by one for each attribute beyond those
// of the widest tag before, while the tag is read: an allocation while it holds more than an
// element may have fails in the same way, so that such a tag ends before the rest is read.
class BoundedMemory : public MemoryManager {
public:
    explicit BoundedMemory(uint64_t cap) : cap_(cap) {}
    ~BoundedMemory() override {
        while (live_.next != &live_) release(live_.next);
    }
    BoundedMemory(const BoundedMemory&) = delete;
    BoundedMemory& operator=(const BoundedMemory&) = delete;

    MemoryManager* getExceptionMemoryManager() override { return XMLPlatformUtils::fgMemoryManager; }

    void* allocate(XMLSize_t size) override {
        if (!refused_ && attributes_ && attributes_->size() > kMostAttributes) refuse(tooManyAttributes());
        if (size > cap_ || used_ > cap_ - size) {
            if (!refused_)
                refuse("the document needs more than " + std::to_string(cap_ >> 20) +
                       " MiB of memory to read, more than its size allows");
            throw OutOfMemoryException();
        }
        auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
        if (!block) throw OutOfMemoryException();
        block->size = size;
        block->prev = &live_;
        block->next = live_.next;
        live_.next->prev = block;
        live_.next = block;
        used_ += size;
        return block + 1;
    }

    void deallocate(void* p) override {
        if (p) release(static_cast<Block*>(p) - 1);
    }

    // Once the tree is built, nothing more is refused: later work on it must not fail.
    void lift() {
        cap_ = UINT64_MAX;
        attributes_ = nullptr;
    }
    // The parser being run (null: none).
    void watch(const Locator* locator, const RefVectorOf<XMLAttr>* attributes) {
        locator_ = locator;
        attributes_ = attributes;
    }
    bool refused() const { return refused_; }
    ParseRefusal refusal() const { return ParseRefusal(reason_, line_, column_); }

private:
    // Every block handed out, in a ring, before the memory it heads.
    struct alignas(alignof(std::max_align_t)) Block {
        Block* prev;
        Block* next;
        uint64_t size;
    };

    void release(Block* block) {
        block->prev->next = block->next;
        block->next->prev = block->prev;
        used_ -= block->size;
        std::free(block);
    }

    // Records the first refusal, and fails the allocation.
    [[noreturn]] void refuse(std::string reason) {
        refused_ = true;
        reason_ = std::move(reason);
        line_ = lineOf(locator_);
        column_ = columnOf(locator_);
        throw OutOfMemoryException();
    }

    uint64_t cap_;
    uint64_t used_ = 0;
    Block live_{&live_, &live_, 0};
    const Locator* locator_ = nullptr;
    const RefVectorOf<XMLAttr>* attributes_ = nullptr;
    bool refused_ = false;
    std::string reason_;
    int64_t line_ = 0;
    int64_t column_ = 0;
};

bool isBareFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// What the guard reads of the scanner: the entity references it has expanded so far, in
// content and in attribute values alike (it counts them for its own limit, and a reference
// in an attribute value reaches no handler otherwise), and its list of attributes.
struct ScannerMembers : XMLScanner {
    static XMLSize_t XMLScanner::*expansionCount() { return &ScannerMembers::fEntityExpansionCount; }
    static RefVectorOf<XMLAttr>* XMLScanner::*attributeList() { return &ScannerMembers::fAttrList; }
};

// The slots of the tree's table of names (a document's pool of element and attribute names).
constexpr XMLSize_t kNameTableSlots = 257;
// The attribute names that the record of an element name keeps.
constexpr size_t kKeptAttributeNames = 32;

// What a DTD declares into a tree besides its names, each kind in a table of its own whose
// slots never grow either.
enum class Declared { Entity, Notation, AttributeList };
constexpr XMLSize_t kDeclarationSlots = 193;
constexpr const char* kDeclaredKinds[] = {"entities", "notations", "attribute lists"};

// The distinct names that a parse has met, against their bounds: those of its elements and
// attributes, and those that its DTD declares into the same table of names of a tree (of
// entities, notations, and the elements and attributes of attribute lists). An element name
// is known by its declaration; each keeps the attribute names met on it, in the order first
// met, so that the attributes of most elements are known at once.
//
// Each of these answers empty while within the bounds, else the reason to refuse the document.
class NameCensus {
public:
    // A name that the DTD declares: of an attribute of an attribute list.
    std::string declare(const XMLCh* name) {
        std::string refusal;
        if (name) add(name, refusal);
        return refusal;
    }

    // A name that the DTD declares of that kind (the name of an attribute list is its element's).
    std::string declare(const XMLCh* name, Declared kind) {
        std::string refusal;
        const std::u16string_view* known = name ? add(name, refusal) : nullptr;
        if (!known) return refusal;
        Declarations& declared = declared_[static_cast<size_t>(kind)];
        if (declared.names.count(*known)) return refusal;
        size_t& inSlot = declared.slots[declarationSlot(name)];
        if (inSlot >= kMostNamesPerSlot) {
            const std::string what = kDeclaredKinds[static_cast<size_t>(kind)];
            return "the document declares more than " + std::to_string(kMostNamesPerSlot) + " " + what +
                   " whose names share a slot of the parser's table of " + what;
        }
        ++inSlot;
        declared.names.insert(*known);
        return refusal;
    }

    // An attribute that the DTD declares for the element: no more than a tag may give it (a
    // tree walks all of them again at each attribute list of the element).
    std::string define(const XMLElementDecl& element) {
        if (++definitions_[&element] > kMostAttributes) return tooManyAttributes();
        return std::string();
    }

    // The names of a tag.
    std::string meet(const XMLElementDecl& element, const RefVectorOf<XMLAttr>& attributes, XMLSize_t count) {
        std::string refusal;
        Recent& recent = recent_[(reinterpret_cast<uintptr_t>(&element) / alignof(XMLElementDecl)) % kRecent];
        if (recent.element != &element) {
            auto [record, isNew] = elements_.try_emplace(&element);
            if (isNew && !add(element.getFullName(), refusal)) return refusal;
            recent = Recent{&element, &record->second};
        }
        std::vector<std::u16string_view>& kept = *recent.kept;
        for (XMLSize_t i = 0; i < count; ++i) {
            const XMLCh* name = attributes.elementAt(i)->getQName();
            if (i < kept.size() && isName(kept[i], name)) continue;
            if (std::any_of(kept.begin(), kept.end(), [name](std::u16string_view k) { return isName(k, name); }))
                continue;
            const std::u16string_view* known = add(name, refusal);
            if (!known) return refusal;
            if (kept.size() < kKeptAttributeNames) kept.push_back(*known);
        }
        return refusal;
    }

private:
    // The name as kept; null, with the reason, when it would pass a bound.
    const std::u16string_view* add(const XMLCh* name, std::string& refusal) {
        const std::u16string_view view(name, wideLength(name));
        auto found = names_.find(view);
        if (found != names_.end()) return &*found;
        size_t& inSlot = slots_[nameSlot(name)];
        if (names_.size() >= kMostNames) {
            refusal = "the document uses more than " + std::to_string(kMostNames) + " names of " + kNamed;
        } else if (inSlot >= kMostNamesPerSlot) {
            refusal = "the document uses more than " + std::to_string(kMostNamesPerSlot) + " names of " + kNamed +
                      " that share a slot of the parser's table of names";
        } else {
            ++inSlot;
            return &*names_.insert(stored_.emplace_back(view)).first;
        }
        return nullptr;
    }

    static constexpr const char* kNamed = "elements, attributes, entities and notations";

    static bool isName(std::u16string_view kept, const XMLCh* name) {
        for (char16_t c : kept)
            if (*name++ != c) return false;
        return *name == 0;
    }

    // The element names met last, by where their declarations lie, with what each keeps.
    struct Recent {
        const XMLElementDecl* element = nullptr;
        std::vector<std::u16string_view>* kept = nullptr;
    };
    static constexpr size_t kRecent = 64;

    struct Declarations {
        std::unordered_set<std::u16string_view> names;
        size_t slots[kDeclarationSlots] = {};
    };

    std::unordered_map<const XMLElementDecl*, std::vector<std::u16string_view>> elements_;
    Recent recent_[kRecent];
    std::deque<std::u16string> stored_;  // the names, where they stay put
    std::unordered_set<std::u16string_view> names_;
    size_t slots_[kNameTableSlots] = {};
    Declarations declared_[std::size(kDeclaredKinds)];
    std::unordered_map<const XMLElementDecl*, size_t> definitions_;
};

}  // namespace

size_t nameSlot(const XMLCh* name) { return XMLString::hash(name, kNameTableSlots); }

size_t declarationSlot(const XMLCh* name) { return XMLString::hash(name, kDeclarationSlots); }

ParseLimits ParseLimits::forDocument(uint64_t documentBytes, int32_t objectLimit) {
    ParseLimits limits;
    limits.memoryBytes = std::max(kMemoryFloor, saturatingProduct(documentBytes, kMemoryPerByte));
    limits.expandedCharacters = std::max(kExpansionFloor, saturatingProduct(documentBytes, kExpansionPerByte));
    const int64_t objects = objectLimit > 0 ? objectLimit : 1;
    // The frame's two levels, then at most two levels per object and a few for its values.
    limits.elementDepth = 4 * objects + 16;
    limits.keepPositionsFrom = objects + 3;
    return limits;
}

// Where the parse stands in the DOCTYPE: the DTD it names may be opened only between the
// end of the internal subset and the start of the external one, and only once.
enum class DoctypePhase { Before, InternalSubset, AwaitingDtd, After };

struct SafeParsing::Impl : EntityResolver {
    Impl(bool validate, std::string folder, const ParseLimits& limits)
        : validate(validate), folder(std::move(folder)), limits(limits), memory(limits.memoryBytes) {
        security.setEntityExpansionLimit(kEntityExpansionLimit);
    }

    // Opens nothing but the DTD that the DOCTYPE names, as a bare file name in the document's
    // folder, and only when the document is validated; every other entity is empty text.
    InputSource* resolveEntity(const XMLCh* const, const XMLCh* const systemId) override {
        if (validate && phase == DoctypePhase::AwaitingDtd && equals(systemId, dtd.c_str())) {
            phase = DoctypePhase::After;
            std::string name = toNarrow(systemId);
            if (isBareFileName(name)) {
                DocumentFile file(folder.empty() ? name : folder + "/" + name);
                // A DTD that cannot be opened is an empty stream, which the parser reports.
                return file.takeInput(systemId).release();
            }
        }
        static const XMLByte nothing[] = {0};
        return new MemBufInputSource(nothing, 0, systemId, false);
    }

    void refuse(const std::string& reason, const Locator* locator) const {
        throw ParseRefusal(reason, lineOf(locator), columnOf(locator));
    }

    void countExpansion(uint64_t characters, const Locator* locator) {
        expanded += characters;
        if (expanded > limits.expandedCharacters)
            refuse("entity expansion exceeds " + std::to_string(limits.expandedCharacters) + " characters", locator);
    }

    bool validate;
    std::string folder;
    ParseLimits limits;
    SecurityManager security;
    BoundedMemory memory;
    HandlerBase quiet;  // the event parser reports DOCTYPE events only to a handler

    DoctypePhase phase = DoctypePhase::Before;
    std::u16string dtd;
    int64_t entityDepth = 0;
    uint64_t expanded = 0;
    uint64_t referencesSeen = 0;     // the scanner's count of expansions at the last start tag
    uint64_t contentReferences = 0;  // references in content since then
    NameCensus names;
    int64_t elementDepth = 0;
    std::unordered_map<const DOMElement*, TextPosition> positions;
};

SafeParsing::SafeParsing(bool validate, std::string documentFolder, const ParseLimits& limits)
    : impl_(std::make_unique<Impl>(validate, std::move(documentFolder), limits)) {}

SafeParsing::~SafeParsing() = default;

const ParseLimits& SafeParsing::limits() const { return impl_->limits; }

TextPosition SafeParsing::positionOf(const DOMElement* element) const {
    auto found = impl_->positions.find(element);
    return found == impl_->positions.end() ? TextPosition() : found->second;
}

// ---- The guarded parsers --------------------------------------------------------------------

template <class Parser>
GuardedParser<Parser>::GuardedParser(SafeParsing& safe) : Parser(nullptr, &safe.impl().memory), safe_(safe) {
    SafeParsing::Impl& impl = safe_.impl();
    this->setDoNamespaces(false);
    this->setDoSchema(false);
    this->setValidationScheme(impl.validate ? Parser::Val_Always : Parser::Val_Never);
    this->setLoadExternalDTD(impl.validate);
    this->setDisableDefaultEntityResolution(true);
    this->setSecurityManager(&impl.security);
    this->setEntityResolver(&impl);
    if constexpr (std::is_base_of_v<AbstractDOMParser, Parser>) {
        // Character data from an entity or a character reference stays text.
        this->setCreateEntityReferenceNodes(false);
    } else {
        this->setDocumentHandler(&impl.quiet);
        this->setDTDHandler(&impl.quiet);
    }
    impl.memory.watch(locator(), scanner().*ScannerMembers::attributeList());
}

template <class Parser>
GuardedParser<Parser>::~GuardedParser() {
    safe_.impl().memory.watch(nullptr, nullptr);
}

template <class Parser>
const Locator* GuardedParser<Parser>::locator() const {
    if constexpr (std::is_base_of_v<AbstractDOMParser, Parser>) return this->getScanner()->getLocator();
    else return this->getScanner().getLocator();
}

template <class Parser>
const XMLScanner& GuardedParser<Parser>::scanner() const {
    if constexpr (std::is_base_of_v<AbstractDOMParser, Parser>) return *this->getScanner();
    else return this->getScanner();
}

template <class Parser>
void GuardedParser<Parser>::read(const InputSource& input) {
    SafeParsing::Impl& impl = safe_.impl();
    try {
        Parser::parse(input);
    } catch (const OutOfMemoryException&) {
        if (impl.memory.refused()) throw impl.memory.refusal();
        throw;
    }
    if (impl.memory.refused()) throw impl.memory.refusal();
    impl.memory.lift();
}

template <class Parser>
void GuardedParser<Parser>::doctypeDecl(const DTDElementDecl& root, const XMLCh* const publicId,
                                        const XMLCh* const systemId, const bool hasIntSubset,
                                        const bool hasExtSubset) {
    SafeParsing::Impl& impl = safe_.impl();
    impl.dtd = systemId ? systemId : u"";
    impl.phase = hasIntSubset ? DoctypePhase::InternalSubset : DoctypePhase::AwaitingDtd;
    Parser::doctypeDecl(root, publicId, systemId, hasIntSubset, hasExtSubset);
}

template <class Parser>
void GuardedParser<Parser>::endIntSubset() {
    safe_.impl().phase = DoctypePhase::AwaitingDtd;
    Parser::endIntSubset();
}

template <class Parser>
void GuardedParser<Parser>::startExtSubset() {
    safe_.impl().phase = DoctypePhase::After;
    Parser::startExtSubset();
}

// A tree enters every entity (parameter entities too), notation and attribute list that a
// DTD declares in tables by name; the event parser builds nothing of them, but refuses the
// same documents.
template <class Parser>
void GuardedParser<Parser>::entityDecl(const DTDEntityDecl& entity, const bool isPEDecl, const bool isIgnored) {
    refuseUnlessEmpty(safe_.impl().names.declare(entity.getName(), Declared::Entity));
    Parser::entityDecl(entity, isPEDecl, isIgnored);
}

template <class Parser>
void GuardedParser<Parser>::notationDecl(const XMLNotationDecl& notation, const bool isIgnored) {
    refuseUnlessEmpty(safe_.impl().names.declare(notation.getName(), Declared::Notation));
    Parser::notationDecl(notation, isIgnored);
}

template <class Parser>
void GuardedParser<Parser>::attDef(const DTDElementDecl& element, const DTDAttDef& attribute, const bool ignoring) {
    NameCensus& names = safe_.impl().names;
    refuseUnlessEmpty(names.declare(element.getFullName(), Declared::AttributeList));
    refuseUnlessEmpty(names.declare(attribute.getFullName()));
    if (!ignoring) refuseUnlessEmpty(names.define(element));
    Parser::attDef(element, attribute, ignoring);
}

template <class Parser>
void GuardedParser<Parser>::refuseUnlessEmpty(const std::string& refusal) {
    if (!refusal.empty()) safe_.impl().refuse(refusal, locator());
}

template <class Parser>
void GuardedParser<Parser>::startEntityReference(const XMLEntityDecl& entity) {
    ++safe_.impl().entityDepth;
    ++safe_.impl().contentReferences;
    Parser::startEntityReference(entity);
}

template <class Parser>
void GuardedParser<Parser>::endEntityReference(const XMLEntityDecl& entity) {
    --safe_.impl().entityDepth;
    Parser::endEntityReference(entity);
}

template <class Parser>
void GuardedParser<Parser>::docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) {
    if (safe_.impl().entityDepth > 0) safe_.impl().countExpansion(length, locator());
    Parser::docCharacters(chars, length, cdataSection);
}

template <class Parser>
void GuardedParser<Parser>::ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length,
                                                const bool cdataSection) {
    if (safe_.impl().entityDepth > 0) safe_.impl().countExpansion(length, locator());
    Parser::ignorableWhitespace(chars, length, cdataSection);
}

template <class Parser>
void GuardedParser<Parser>::docComment(const XMLCh* const comment) {
    if (safe_.impl().entityDepth > 0) safe_.impl().countExpansion(wideLength(comment) + 7, locator());
    Parser::docComment(comment);
}

template <class Parser>
void GuardedParser<Parser>::docPI(const XMLCh* const target, const XMLCh* const data) {
    if (safe_.impl().entityDepth > 0) safe_.impl().countExpansion(wideLength(target) + wideLength(data) + 5, locator());
    Parser::docPI(target, data);
}

template <class Parser>
void GuardedParser<Parser>::startElement(const XMLElementDecl& element, const unsigned int uriId,
                                         const XMLCh* const prefix, const RefVectorOf<XMLAttr>& attributes,
                                         const XMLSize_t attributeCount, const bool isEmpty, const bool isRoot) {
    SafeParsing::Impl& impl = safe_.impl();
    const int64_t depth = impl.elementDepth + 1;
    if (depth > impl.limits.elementDepth) impl.refuse(kNestedTooDeeply, locator());
    if (attributeCount > kMostAttributes) impl.refuse(tooManyAttributes(), locator());
    refuseUnlessEmpty(impl.names.meet(element, attributes, attributeCount));
    // The expansions since the last start tag, beyond those in content, were in this one's
    // attribute values.
    const uint64_t references = scanner().*ScannerMembers::expansionCount();
    const bool referencesInValues = references > impl.referencesSeen + impl.contentReferences;
    impl.referencesSeen = references;
    impl.contentReferences = 0;
    if (impl.entityDepth > 0) {
        // The element as text: its tag, its attributes and their values; but at least what
        // holding it once read costs, so that an entity cannot make objects in their thousands.
        uint64_t size = wideLength(element.getFullName()) + 3;
        for (XMLSize_t i = 0; i < attributeCount; ++i) {
            const XMLAttr* attribute = attributes.elementAt(i);
            size += wideLength(attribute->getQName()) + wideLength(attribute->getValue()) + 4;
        }
        impl.countExpansion(std::max(size, kExpandedElementCost), locator());
    } else {
        // What the DTD put in: each default whole, and the values of a tag whose values hold
        // references (which of them does is not told, so all of them count).
        uint64_t size = 0;
        for (XMLSize_t i = 0; i < attributeCount; ++i) {
            const XMLAttr* attribute = attributes.elementAt(i);
            if (!attribute->getSpecified())
                size += wideLength(attribute->getQName()) + wideLength(attribute->getValue()) + 4;
            else if (referencesInValues)
                size += wideLength(attribute->getValue());
        }
        if (size > 0) impl.countExpansion(size, locator());
    }
    // Where it begins, before the parser moves on; the element itself exists only after.
    const TextPosition position{lineOf(locator()), columnOf(locator())};
    // The tree parser ends an empty element through endElement, the event parser does not.
    impl.elementDepth = depth;
    Parser::startElement(element, uriId, prefix, attributes, attributeCount, isEmpty, isRoot);
    if constexpr (!std::is_base_of_v<AbstractDOMParser, Parser>) {
        if (isEmpty) impl.elementDepth = depth - 1;
    }
    if constexpr (std::is_base_of_v<AbstractDOMParser, Parser>) {
        if (depth >= impl.limits.keepPositionsFrom) {
            const DOMNode* node = isEmpty ? (this->fCurrentParent ? this->fCurrentParent->getLastChild() : nullptr)
                                          : this->fCurrentParent;
            if (node && node->getNodeType() == DOMNode::ELEMENT_NODE)
                impl.positions[static_cast<const DOMElement*>(node)] = position;
        }
    }
}

template <class Parser>
void GuardedParser<Parser>::endElement(const XMLElementDecl& element, const unsigned int uriId, const bool isRoot,
                                       const XMLCh* const prefix) {
    --safe_.impl().elementDepth;
    Parser::endElement(element, uriId, isRoot, prefix);
}

template class GuardedParser<XercesDOMParser>;
template class GuardedParser<SAXParser>;

// ---- Encodings and folders ---------------------------------------------------------------------

namespace {

enum class Units { Narrow, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Unknown };

Units unitsOf(const unsigned char* b, size_t n) {
    // The 32-bit mark FF FE 00 00 begins with the 16-bit one: it is looked for first.
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) return Units::Utf32LE;
    if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) return Units::Utf32BE;
    if (n >= 4 && b[0] == '<' && b[1] == 0 && b[2] == 0 && b[3] == 0) return Units::Utf32LE;
    if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == '<') return Units::Utf32BE;
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) return Units::Utf16LE;
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) return Units::Utf16BE;
    if (n >= 4 && b[0] == '<' && b[1] == 0 && b[2] == '?' && b[3] == 0) return Units::Utf16LE;
    if (n >= 4 && b[0] == 0 && b[1] == '<' && b[2] == 0 && b[3] == '?') return Units::Utf16BE;
    if (n >= 2 && b[0] == '<' && b[1] == '?') return Units::Narrow;
    return Units::Unknown;
}

// The encoding name of an XML declaration at the start of narrow text, upper-cased; "" when none.
std::string declaredEncoding(const std::string& start) {
    if (start.compare(0, 5, "<?xml") != 0) return std::string();
    size_t end = start.find("?>");
    std::string declaration = start.substr(0, end);
    size_t at = declaration.find("encoding");
    if (at == std::string::npos) return std::string();
    at += 8;
    auto skipBlanks = [&] {
        while (at < declaration.size() && isNarrowSpace(static_cast<unsigned char>(declaration[at]))) ++at;
    };
    skipBlanks();
    if (at >= declaration.size() || declaration[at] != '=') return std::string();
    ++at;
    skipBlanks();
    if (at >= declaration.size() || (declaration[at] != '\'' && declaration[at] != '"')) return std::string();
    size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string::npos) return std::string();
    std::string name = declaration.substr(at + 1, close - at - 1);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

bool namesWideEncoding(const std::string& name) {
    for (const char* prefix : {"UTF-16", "UCS-2", "UTF-32", "UCS-4", "ISO-10646-UCS"})
        if (name.compare(0, std::strlen(prefix), prefix) == 0) return true;
    return false;
}

constexpr size_t kDeclarationWindow = 256;

}  // namespace

std::u16string trueEncoding(const unsigned char* bytes, size_t length) {
    if (!bytes) return std::u16string();
    switch (unitsOf(bytes, length)) {
        case Units::Utf16LE:
            return u"UTF-16LE";
        case Units::Utf16BE:
            return u"UTF-16BE";
        // The parser's own names: its converters of these skip a mark, those of "UTF-32LE"
        // and "UTF-32BE" do not.
        case Units::Utf32LE:
            return u"UCS-4LE";
        case Units::Utf32BE:
            return u"UCS-4BE";
        case Units::Narrow: {
            std::string start(reinterpret_cast<const char*>(bytes), std::min(length, kDeclarationWindow));
            return namesWideEncoding(declaredEncoding(start)) ? u"ISO-8859-1" : u"";
        }
        case Units::Unknown:
            break;
    }
    return std::u16string();
}

std::string folderOf(const char* path) {
    if (!path) return std::string();
    std::string text(path);
    size_t cut = text.find_last_of("/\\");
    if (cut == std::string::npos) return std::string();
    return text.substr(0, cut == 0 ? 1 : cut);  // the root keeps its separator
}

}  // namespace xmltext
