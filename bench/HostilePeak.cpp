// Peak memory of reading hostile documents of under 1 MB, by hand: each document is read by
// each reader in a child process of its own, and the child's peak resident memory beyond
// what it held before the reading is printed.
//
//   build/bench/hostile_peak

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Measured.h"
#include "runtime/ImportInterface.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_BaseObj.h"
#include "uml/management/UmlEntry.h"

namespace {

std::string repeated(const std::string& text, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

std::string frame(const std::string& content, const std::string& doctype = "") {
    return "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n" + doctype + "<XMI xmi.version = '1.1'>\n<XMI.content>\n" +
           content + "</XMI.content>\n</XMI>\n";
}

struct Document {
    const char* what;
    std::string text;
};

std::vector<Document> documents() {
    const std::string entity(300000, 'x');
    std::string laughs = "<!DOCTYPE XMI [<!ENTITY a 'haha'>";
    for (char c = 'b'; c <= 'j'; ++c)
        laughs += std::string("<!ENTITY ") + c + " '" + repeated(std::string("&") + char(c - 1) + ";", 10) + "'>";
    std::string nested;
    for (int i = 0; i < 9000; ++i) nested += "<UML:Namespace><UML:Namespace.ownedElement>";
    return {
        {"entity text in an element", frame("<UML:Class><UML:ModelElement.name>" + repeated("&e;", 999) +
                                                "</UML:ModelElement.name></UML:Class>",
                                            "<!DOCTYPE XMI [<!ENTITY e '" + entity + "'>]>")},
        {"entity text in an attribute",
         frame("<UML:Class name = '" + repeated("&e;", 999) + "'/>", "<!DOCTYPE XMI [<!ENTITY e '" + entity + "'>]>")},
        {"billion laughs", frame("<UML:Class name = '&j;'/>", laughs + "]>")},
        {"markup from an entity", frame(repeated("&e;", 999), "<!DOCTYPE XMI [<!ENTITY e \"" +
                                                                  repeated("<UML:Class name = 'a'/>", 1000) + "\">]>")},
        {"9,000 nested namespaces", frame(nested)},
        {"300,000 nested elements", frame(repeated("<a>", 300000))},
        {"80,000 classes", frame(repeated("<UML:Class/>", 80000))},
        {"20,000 elements of 10 empty attributes",
         frame(repeated("<a b='' c='' d='' e='' f='' g='' h='' i='' j='' k=''/>", 20000))},
    };
}

long residentKb() {
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class Owner : public ZEL_BaseObj {
public:
    bool storeContainedObject(const XMLCh*, ZEL_BaseObj* object) override {
        objects.push_back(object);
        return true;
    }
    std::vector<ZEL_BaseObj*> objects;
};

struct Peak {
    bool ok = false;
    int64_t beyondKb = 0;
    int64_t peakKb = 0;
    int32_t objects = 0;
};

Peak readInChild(const std::string& path, bool sax) {
    return bench::inChild<Peak>(
        [&] {
            Peak peak;
            const long before = residentKb();
            RefTablePtr* table = UMLContext.CreateRefTable("doc", "");
            UMLContext.PushRefTable(table);
            std::vector<ZEL_BaseObj*> objects;
            XMIParser* reader = nullptr;
            Owner owner;
            if (sax) {
                reader = initializeImportSax(path.c_str(), nullptr, 0, &UMLContext, &owner, "top", nullptr, nullptr);
                objects = owner.objects;
            } else {
                reader = initializeImport(path.c_str(), nullptr, 0);
                for (int32_t i = 1; i <= countImportableContents(reader); ++i)
                    if (ZEL_BaseObj* object = importContentItem(reader, i, table)) objects.push_back(object);
            }
            peak.ok = importParseOK(reader) == -1;
            peak.objects = static_cast<int32_t>(objects.size());
            peak.beyondKb = bench::peakResidentKb() - before;
            return peak;
        },
        &Peak::peakKb);
}

}  // namespace

int main() {
    char pattern[] = "/tmp/hostile-peak-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    std::printf("| document | bytes | reader | read | objects | peak beyond the baseline (MB) |\n|---|--:|---|---|--:|--:|\n");
    for (const Document& d : documents()) {
        const std::string path = dir + "/doc.xml";
        std::ofstream(path, std::ios::binary) << d.text;
        for (bool sax : {false, true}) {
            Peak peak = readInChild(path, sax);
            std::printf("| %s | %zu | %s | %s | %d | %.1f |\n", d.what, d.text.size(), sax ? "SAX" : "DOM",
                        peak.ok ? "read" : "refused", peak.objects, peak.beyondKb / 1024.0);
        }
        std::remove(path.c_str());
    }
    rmdir(dir.c_str());
    return 0;
}
