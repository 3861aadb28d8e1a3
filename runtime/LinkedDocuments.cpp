#include "runtime/LinkedDocuments.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <list>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/util/XMLString.hpp>

#include "runtime/ImportInterface.h"
#include "runtime/ReadNesting.h"
#include "runtime/XMIParserDOM.h"
#include "runtime/xmltext/XmlText.h"

using xercesc::DOMElement;

namespace {

// The file a path names, and what tells that a reading of it still stands: a file written
// again differs in its size or its times, and the nesting limit bounds what a parse takes.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};
    struct timespec changed = {};
    int32_t nestingLimit = 0;

    bool sameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
    // What names the reading of this file, for the objects made from its elements.
    std::string key() const {
        char text[160];
        std::snprintf(text, sizeof text, "%llu:%llu:%lld:%lld.%ld:%lld.%ld", static_cast<unsigned long long>(device),
                      static_cast<unsigned long long>(inode), static_cast<long long>(size),
                      static_cast<long long>(modified.tv_sec), static_cast<long>(modified.tv_nsec),
                      static_cast<long long>(changed.tv_sec), static_cast<long>(changed.tv_nsec));
        return text;
    }
    bool unchanged(const FileIdentity& other) const {
        return size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec && nestingLimit == other.nestingLimit;
    }
};

// False for a path that names no regular file: nothing is read from it.
bool identify(const char* path, FileIdentity& identity) {
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.size = st.st_size;
    identity.modified = st.st_mtim;
    identity.changed = st.st_ctim;
    identity.nestingLimit = zel::nestingLimit();
    return true;
}

std::u16string_view viewOf(const XMLCh* text) {
    return text ? std::u16string_view(text, xercesc::XMLString::stringLen(text)) : std::u16string_view();
}

// The next element after node in document order within the subtree of top, or null.
const DOMElement* nextInSubtree(const DOMElement* node, const DOMElement* top) {
    if (const DOMElement* child = node->getFirstElementChild()) return child;
    while (node != top && !node->getNextElementSibling()) node = static_cast<const DOMElement*>(node->getParentNode());
    return node == top ? nullptr : node->getNextElementSibling();
}

// One document read for links, and what has been looked up in it.
class LinkedDocument {
public:
    // Reads the document. One that does not read is kept without its reader: nothing is
    // found in it until its file changes.
    LinkedDocument(const char* path, const FileIdentity& identity) : identity_(identity), key_(identity.key()) {
        reader_ = StartDOMParse(path, 0);
        if (!reader_) throw std::bad_alloc();
        if (reader_->get_inError()) {
            FinalizeImport(reader_);
            reader_ = nullptr;
        }
    }
    ~LinkedDocument() { FinalizeImport(reader_); }
    LinkedDocument(const LinkedDocument&) = delete;
    LinkedDocument& operator=(const LinkedDocument&) = delete;

    const FileIdentity& identity() const { return identity_; }
    XMIParserDOM* reader() const { return reader_; }
    // What keeping it counts: the text of its tree, and what any document costs besides.
    uint64_t weight() const { return (reader_ ? static_cast<uint64_t>(identity_.size) : 0) + (uint64_t{16} << 10); }

    const DOMElement* locate(const char* name, const char* value) {
        if (!reader_ || !name || !value) return nullptr;
        if (items_ < 0) items_ = CountImportContents(reader_);
        const int32_t count = items_;
        if (count < 1) return nullptr;
        if (!*name) return GetContentItem(reader_, 1);
        if (*value) {
            if (!indexed_) index(count);
            const std::u16string wideName = xmltext::toWide(name), wideValue = xmltext::toWide(value);
            auto found = byAttribute_.find(Key{wideName, wideValue});
            return found == byAttribute_.end() ? nullptr : found->second;
        }
        // The element without the attribute (or with it empty): found once for each name.
        const std::u16string wideName = xmltext::toWide(name);
        auto known = withoutAttribute_.find(wideName);
        if (known != withoutAttribute_.end()) return known->second;
        const DOMElement* found = nullptr;
        for (int32_t position = 1; position <= count && !found; ++position) {
            bool hit = false;
            found = SearchItems(GetContentItem(reader_, position), name, "", &hit);
        }
        withoutAttribute_.emplace(wideName, found);
        return found;
    }

    bool place(const DOMElement* element, zel::ElementPlace& place) {
        if (!reader_ || !element) return false;
        if (!placed_) placeElements();
        auto at = std::lower_bound(places_.begin(), places_.end(), element,
                                   [](const Place& p, const DOMElement* e) { return p.element < e; });
        if (at == places_.end() || at->element != element) return false;
        place.document = &key_;
        place.ordinal = at->ordinal;
        place.end = at->end;
        return true;
    }

    // Holds that answers have on it; one that is no longer kept goes with the last.
    int64_t holds = 0;
    bool kept = true;

private:
    // An attribute's name and non-empty value, as the tree holds them.
    struct Key {
        std::u16string_view name;
        std::u16string_view value;
        bool operator==(const Key& other) const { return name == other.name && value == other.value; }
    };
    struct KeyHash {
        size_t operator()(const Key& key) const {
            const std::hash<std::u16string_view> hash;
            return hash(key.name) * 31 + hash(key.value);
        }
    };

    // Every attribute with a value, to the first element that has it, in the order a search
    // meets them. Depth first without recursion: documents may nest deeply.
    void index(int32_t count) {
        for (int32_t position = 1; position <= count; ++position) {
            const DOMElement* item = GetContentItem(reader_, position);
            for (const DOMElement* node = item; node; node = nextInSubtree(node, item)) {
                const xercesc::DOMNamedNodeMap* attributes = node->getAttributes();
                for (XMLSize_t i = 0, n = attributes ? attributes->getLength() : 0; i < n; ++i) {
                    const auto* attribute = static_cast<const xercesc::DOMAttr*>(attributes->item(i));
                    const std::u16string_view value = viewOf(attribute->getValue());
                    if (!value.empty()) byAttribute_.emplace(Key{viewOf(attribute->getName()), value}, node);
                }
            }
        }
        indexed_ = true;
    }

    // Every element of the content items with its ordinal and the ordinal past its subtree,
    // by address. Depth first without recursion.
    void placeElements() {
        if (items_ < 0) items_ = CountImportContents(reader_);
        uint32_t next = 0;
        std::vector<size_t> open;  // the elements whose descendants are being numbered
        for (int32_t position = 1; position <= items_; ++position) {
            const DOMElement* item = GetContentItem(reader_, position);
            for (const DOMElement* node = item; node;) {
                places_.push_back({node, next++, 0});
                if (const DOMElement* child = node->getFirstElementChild()) {
                    open.push_back(places_.size() - 1);
                    node = child;
                    continue;
                }
                places_.back().end = next;
                for (;;) {
                    if (node == item) {
                        node = nullptr;
                        break;
                    }
                    if (const DOMElement* sibling = node->getNextElementSibling()) {
                        node = sibling;
                        break;
                    }
                    Place& parent = places_[open.back()];
                    open.pop_back();
                    parent.end = next;
                    node = parent.element;
                }
            }
        }
        std::sort(places_.begin(), places_.end(), [](const Place& a, const Place& b) { return a.element < b.element; });
        placed_ = true;
    }

    struct Place {
        const DOMElement* element;
        uint32_t ordinal;
        uint32_t end;
    };

    FileIdentity identity_;
    std::string key_;
    std::vector<Place> places_;
    bool placed_ = false;
    XMIParserDOM* reader_ = nullptr;
    int32_t items_ = -1;  // counted at the first search
    bool indexed_ = false;
    std::unordered_map<Key, const DOMElement*, KeyHash> byAttribute_;
    std::unordered_map<std::u16string, const DOMElement*> withoutAttribute_;
};

// The documents kept, the one used last first, each once however its path is spelled. They
// are kept while they weigh no more than the budget together; the one used last is kept
// whatever it weighs.
class LinkedDocuments {
public:
    static constexpr uint64_t kBudget = uint64_t{4} << 20;

    // The document of the file at path, read now unless it is kept and its file unchanged;
    // null when the path names no regular file.
    LinkedDocument* open(const char* path) {
        FileIdentity identity;
        if (!identify(path, identity)) return nullptr;
        for (auto at = documents_.begin(); at != documents_.end(); ++at) {
            LinkedDocument& document = **at;
            if (!document.kept || !document.identity().sameFile(identity)) continue;
            if (document.identity().unchanged(identity)) {
                documents_.splice(documents_.begin(), documents_, at);
                return &document;
            }
            leave(at);  // written again since
            break;
        }
        documents_.push_front(std::make_unique<LinkedDocument>(path, identity));
        keepWithinBudget();
        return documents_.front().get();
    }

    LinkedDocument* of(XMIParserDOM* reader) {
        for (const auto& document : documents_)
            if (document->reader() == reader) return document.get();
        return nullptr;
    }

    bool release(XMIParserDOM* reader) {
        for (auto at = documents_.begin(); at != documents_.end(); ++at) {
            if ((*at)->reader() != reader) continue;
            --(*at)->holds;
            if (!(*at)->kept && (*at)->holds <= 0) documents_.erase(at);
            return true;
        }
        return false;
    }

private:
    using Documents = std::list<std::unique_ptr<LinkedDocument>>;

    // No longer kept: it goes now, or with the last answer that holds it.
    void leave(Documents::iterator at) {
        (*at)->kept = false;
        if ((*at)->holds <= 0) documents_.erase(at);
    }

    void keepWithinBudget() {
        uint64_t weight = 0;
        for (auto at = documents_.begin(); at != documents_.end();) {
            auto next = std::next(at);
            if ((*at)->kept) {
                weight += (*at)->weight();
                if (weight > kBudget && at != documents_.begin()) leave(at);
            }
            at = next;
        }
    }

    Documents documents_;
};

LinkedDocuments& linkedDocuments() {
    static LinkedDocuments documents;
    return documents;
}

}  // namespace

namespace zel {

LinkTarget locateLinked(const char* path, const char* name, const char* value) {
    LinkedDocument* document = path ? linkedDocuments().open(path) : nullptr;
    const DOMElement* element = document ? document->locate(name, value) : nullptr;
    if (!element) return LinkTarget();
    ++document->holds;
    return LinkTarget(document->reader(), element);
}

bool releaseLinked(XMIParserDOM* reader) { return reader && linkedDocuments().release(reader); }

bool placeOfLinked(XMIParserDOM* reader, const DOMElement* element, ElementPlace& place) {
    LinkedDocument* document = reader ? linkedDocuments().of(reader) : nullptr;
    return document && document->place(element, place);
}

}  // namespace zel
