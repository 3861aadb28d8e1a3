#pragma once

// What the harnesses do with the objects a reader made of a fuzzed document: write each in
// every naming form (which follows its links into other documents) and destroy it.

#include <ostream>
#include <streambuf>
#include <vector>

#include "runtime/XMIParser.h"
#include "runtime/ImportInterface.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/xmltext/XmlText.h"
#include "uml/management/UmlEntry.h"

namespace fuzz {

// Swallows what is written.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Objects are destroyed by the library that made them.
inline void writeAndDestroy(std::vector<ZEL_BaseObj*>& objects, void (*destroy)(ZEL_BaseObj*) = UMLDestroy) {
    NullBuffer buffer;
    std::ostream out(&buffer);
    for (ZEL_BaseObj* object : objects)
        for (int32_t form : {0, 1, -1}) object->externalize(out, 0, form, nullptr);
    for (ZEL_BaseObj* object : objects) destroy(object);
    objects.clear();
}

// Takes every top-level object that the event-driven reader hands to it under its role.
class Owner : public ZEL_BaseObj {
public:
    Owner(const char* role, std::vector<ZEL_BaseObj*>& objects) : role_(role), objects_(objects) {}
    bool storeContainedObject(const XMLCh* role, ZEL_BaseObj* object) override {
        if (!xmltext::equals(role, role_)) return false;
        objects_.push_back(object);
        return true;
    }

private:
    const char* role_;
    std::vector<ZEL_BaseObj*>& objects_;
};

// Everything a client asks of a reader after the parse.
inline void askOutcome(XMIParser* reader) {
    char source[64], reason[64], exporter[64];
    int32_t sourceSize = sizeof source, reasonSize = sizeof reason, exporterSize = sizeof exporter;
    int32_t code = 0, line = 0, column = 0;
    importParseOK(reader);
    getImportErrorInfo(reader, source, &sourceSize, reason, &reasonSize, &code, &line, &column);
    getExporter(reader, exporter, &exporterSize);
    getImportHeaderItem(getImportHeader(reader), "timestamp");
}

}  // namespace fuzz
