#include "runtime/LinkedDocuments.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <list>
#include <memory>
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
#include "runtime/xmltext/DocumentFile.h"
#include "runtime/xmltext/XmlText.h"

using xercesc::DOMElement;

namespace {

constexpr int64_t kSecond = 1000000000;

int64_t nanoseconds(const struct timespec& time) { return int64_t{time.tv_sec} * kSecond + time.tv_nsec; }

int64_t now() {
    struct timespec time = {};
    clock_gettime(CLOCK_REALTIME, &time);
    return nanoseconds(time);
}

// How long after a change of a file another change may leave its time as it was: the step
// its file system keeps times in, as far as the time shows it (whole seconds may be steps of
// two, as some keep them), and the clock tick that the kernel's file times lag behind.
int64_t unsettledFor(const struct timespec& time) {
    constexpr int64_t kTick = 20000000;
    if (time.tv_nsec == 0) return 2 * kSecond + kTick;
    int64_t step = 1;
    for (long rest = time.tv_nsec; rest % 10 == 0; rest /= 10) step *= 10;
    return step + kTick;
}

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
    // What names a reading of this file, for the objects made from its elements: the same for
    // the same bytes of the same file, however often it is read again.
    std::string key(size_t length, uint64_t digest) const {
        char text[96];
        std::snprintf(text, sizeof text, "%llu:%llu:%llu:%llx", static_cast<unsigned long long>(device),
                      static_cast<unsigned long long>(inode), static_cast<unsigned long long>(length),
                      static_cast<unsigned long long>(digest));
        return text;
    }
    bool unchanged(const FileIdentity& other) const {
        return size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec && nestingLimit == other.nestingLimit;
    }
    // Whether a rewrite after the moment given (taken before the file was looked at) changes
    // the times: only when both lie far enough before it.
    bool settledAt(int64_t moment) const {
        return moment - nanoseconds(modified) >= unsettledFor(modified) &&
               moment - nanoseconds(changed) >= unsettledFor(changed);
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

// The bytes of the regular file at path; false when it cannot be read.
bool readFile(const char* path, std::string& bytes) {
    const xmltext::DocumentFile file(path);
    return file.readAll(bytes);
}

uint64_t digestOf(const std::string& bytes) { return std::hash<std::string_view>()(bytes); }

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
    // Reads the document from the bytes read of its file, looked at (identity) at the moment
    // given and then read. One that does not read is kept without its reader: nothing is
    // found in it until its file changes.
    LinkedDocument(const char* path, const FileIdentity& identity, int64_t moment, const std::string& bytes)
        : identity_(identity), length_(bytes.size()), digest_(digestOf(bytes)), settled_(identity.settledAt(moment)),
          key_(identity.key(length_, digest_)) {
        reader_ = new XMIParserDOM;
        if (!reader_->loadFileBytes(path, bytes.data(), bytes.size())) {
            FinalizeImport(reader_);
            reader_ = nullptr;
        }
    }
    ~LinkedDocument() { FinalizeImport(reader_); }
    LinkedDocument(const LinkedDocument&) = delete;
    LinkedDocument& operator=(const LinkedDocument&) = delete;

    const FileIdentity& identity() const { return identity_; }
    XMIParserDOM* reader() const { return reader_; }

    // A reading whose file may have been rewritten since without its times showing it is
    // checked against the file's bytes; it stands while they are the bytes it was read from,
    // and once it is checked late enough after the file's last change, its times tell.
    bool settled() const { return settled_; }
    bool standsFor(const std::string& bytes, int64_t moment) {
        if (bytes.size() != length_ || digestOf(bytes) != digest_) return false;
        settled_ = identity_.settledAt(moment);
        return true;
    }
    // What keeping it counts: the text of its tree, and what any document costs besides.
    uint64_t weight() const { return (reader_ ? uint64_t{length_} : 0) + (uint64_t{16} << 10); }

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
    size_t length_;
    uint64_t digest_;
    bool settled_;
    std::string key_;
    std::vector<Place> places_;
    bool placed_ = false;
    XMIParserDOM* reader_ = nullptr;
    int32_t items_ = -1;  // counted at the first search
    bool indexed_ = false;
    std::unordered_map<Key, const DOMElement*, KeyHash> byAttribute_;
    std::unordered_map<std::u16string, const DOMElement*> withoutAttribute_;
};

// The documents kept, the one used last first, each once however its path is spelled. The
// one used last is kept whatever it weighs; the others while they weigh no more than the
// budget together, which holds a few documents of a few megabytes (a model split over files).
class LinkedDocuments {
public:
    static constexpr uint64_t kBudget = uint64_t{10} << 20;

    // The document of the file at path, read now unless it is kept and its file holds what
    // was read; null when the path names no regular file or it cannot be read.
    LinkedDocument* open(const char* path) {
        const int64_t moment = now();
        FileIdentity identity;
        if (!identify(path, identity)) return nullptr;
        std::string bytes;
        bool read = false;
        for (auto at = documents_.begin(); at != documents_.end(); ++at) {
            LinkedDocument& document = **at;
            if (!document.kept || !document.identity().sameFile(identity)) continue;
            if (document.identity().unchanged(identity)) {
                if (!document.settled()) {
                    read = readFile(path, bytes);
                    if (!read) return nullptr;
                    if (!document.standsFor(bytes, moment)) {
                        leave(at);  // written again within the step of its times
                        break;
                    }
                }
                documents_.splice(documents_.begin(), documents_, at);
                keepWithinBudget();
                return &document;
            }
            leave(at);  // written again since
            break;
        }
        if (!read && !readFile(path, bytes)) return nullptr;
        documents_.push_front(std::make_unique<LinkedDocument>(path, identity, moment, bytes));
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

    // None is kept from now; each goes now, or with the last answer that holds it.
    void releaseAll() {
        for (auto at = documents_.begin(); at != documents_.end();) {
            auto next = std::next(at);
            if ((*at)->kept) leave(at);
            at = next;
        }
    }

private:
    using Documents = std::list<std::unique_ptr<LinkedDocument>>;

    // No longer kept: it goes now, or with the last answer that holds it.
    void leave(Documents::iterator at) {
        (*at)->kept = false;
        if ((*at)->holds <= 0) documents_.erase(at);
    }

    void keepWithinBudget() {
        if (documents_.empty()) return;
        uint64_t weight = 0;
        for (auto at = std::next(documents_.begin()); at != documents_.end();) {
            auto next = std::next(at);
            if ((*at)->kept) {
                weight += (*at)->weight();
                if (weight > kBudget) leave(at);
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

void releaseLinkedDocuments(void) { linkedDocuments().releaseAll(); }
