// libFuzzer harness: a document and up to two neighbours it links into, written as files of a
// folder and read from there, so that links resolve. The first byte chooses the reader (bit 0:
// the event-driven one) and the model (bit 1: MOF); the rest is the document, then each
// neighbour after a marker line. Every object is walked, its placeholders resolved and its
// references followed, then written again and destroyed.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "mof/MofEntry.h"
#include "mof/MofFeatures.h"
#include "runtime/ImportInterface.h"
#include "runtime/LinkResolution.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_ObjectColl.h"
#include "runtime/ZEL_ReferenceColl.h"
#include "tests/fuzz/FuzzModel.h"
#include "uml/UmlFeatures.h"

namespace {

constexpr std::string_view kMarker = "\n--8<--\n";
// The document, then the neighbours that the seeds' links name.
const char* const kFiles[] = {"doc.xml", "a.xml", "b.xml"};

// Goes into every part, resolving placeholders, and follows every reference, taking what a
// link brings in into found. Without recursion: parts may nest as deep as the readers allow.
class Walker {
public:
    // The model library's walk over the features of an object.
    using Visit = bool (*)(ZEL_BaseObj&, Walker&);

    Walker(Visit visit, ZEL_ObjectColl& found) : visit_(visit), found_(found) {}

    void walk(ZEL_BaseObj& object) {
        pending_.push_back(&object);
        while (!pending_.empty()) {
            ZEL_BaseObj* next = pending_.back();
            pending_.pop_back();
            visit_(*next, *this);
        }
    }

    // Values lead nowhere.
    void string(const char*, const char*) {}
    void boolean(const char*, bool) {}
    void integer(const char*, int32_t) {}
    void enumeration(const char*, int32_t) {}
    template <class... Held>
    void structure(const char*, const Held&...) {}
    template <class... Held>
    void any(const char*, const Held&...) {}
    template <class... Held>
    void typeCode(const char*, const Held&...) {}
    template <class... Held>
    void anys(const char*, const Held&...) {}
    void value(const char*, ZEL_BaseObj& held) { pending_.push_back(&held); }
    void single(const char*, const char* reference) { follow(reference); }
    void multi(const char*, ZEL_ReferenceColl& references) {
        for (int32_t i = 1; i <= references.Count(); ++i) {
            references.ReferencedItem(i);
            follow(references.ItemRef(i));
        }
    }
    void parts(const char*, ZEL_ObjectColl& parts) {
        for (int32_t i = 1; i <= parts.Count(); ++i)
            if (ZEL_BaseObj* part = parts.Item(i)) pending_.push_back(part);
    }

private:
    void follow(const char* reference) {
        if (reference) findBySimpleXLink(reference, &found_);
    }

    Visit visit_;
    ZEL_ObjectColl& found_;
    std::vector<ZEL_BaseObj*> pending_;
};

void removeFolder();

// The folder of this process's files, made once and removed at exit.
const std::string& folder() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_links.XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        return pattern;
    }();
    [[maybe_unused]] static const int removed = atexit(removeFolder);  // before path goes
    return path;
}

void removeFolder() { std::filesystem::remove_all(folder()); }

// Written over and then cut: a file first truncated to nothing makes some file systems flush
// it when it is closed, at every input.
void writeFile(const std::string& path, std::string_view text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0 || pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) ||
        ftruncate(fd, static_cast<off_t>(text.size())) != 0)
        abort();
    close(fd);
}

// Writes the document and the neighbours given; those not given are gone.
void writeFiles(std::string_view rest) {
    bool given = true;
    for (size_t i = 0; i < std::size(kFiles); ++i) {
        const std::string path = folder() + "/" + kFiles[i];
        if (!given) {
            std::filesystem::remove(path);
            continue;
        }
        const size_t cut = i + 1 < std::size(kFiles) ? rest.find(kMarker) : std::string_view::npos;
        writeFile(path, rest.substr(0, cut));
        given = cut != std::string_view::npos;
        if (given) rest.remove_prefix(cut + kMarker.size());
    }
}

template <class Context>
void readWalkWrite(bool sax, Walker::Visit visit, void (*destroy)(ZEL_BaseObj*)) {
    Context context;  // its tables go with it
    RefTablePtr* table = PushRefTable("doc", folder().c_str(), &context);
    const std::string path = folder() + "/" + kFiles[0];
    std::vector<ZEL_BaseObj*> objects;
    fuzz::Owner first("first", objects);
    fuzz::Owner second("second", objects);
    XMIParser* reader = sax ? initializeImportSax(path.c_str(), "", 0, &context, &first, "first", &second, "second")
                            : initializeImport(path.c_str(), "", 0);
    fuzz::askOutcome(reader);
    for (int32_t i = 1; i <= countImportableContents(reader); ++i)
        if (ZEL_BaseObj* object = importContentItem(reader, i, table)) objects.push_back(object);
    for (int32_t i = 0; i < countImportableExtensions(reader); ++i)
        if (ZEL_BaseObj* object = importExtensionItem(reader, i, table)) objects.push_back(object);
    {
        ZEL_ObjectColl found;  // what references brought in, destroyed with it
        found.SetRefTable(table);
        Walker walker(visit, found);
        for (ZEL_BaseObj* object : objects) walker.walk(*object);
        // And what they bring in, in turn: an element is read into one object at most, so the
        // walk ends.
        for (int32_t i = 1; i <= found.Count(); ++i)
            if (ZEL_BaseObj* object = found.Item(i)) walker.walk(*object);
        fuzz::writeAndDestroy(objects, destroy);
    }
    finalizeImport(reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    writeFiles(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const bool sax = data[0] & 1;
    if (data[0] & 2) readWalkWrite<MOF_Context>(sax, mof::features::visitObject<Walker>, MOFDestroy);
    else readWalkWrite<UML_Context>(sax, uml::features::visitObject<Walker>, UMLDestroy);
    releaseLinkedDocuments();  // so that no input sees the documents of another
    return 0;
}
