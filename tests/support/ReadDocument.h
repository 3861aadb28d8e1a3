#pragma once

// A whole document read by one reader of a model library, and its objects written again.
// The library is a type L as tests/support/ModelTestSupport.h describes.

#include <string>
#include <utility>
#include <vector>

#include "runtime/ExportInterface.h"
#include "runtime/ImportInterface.h"
#include "runtime/XMIFrame.h"
#include "tests/runtime/XmiFixtures.h"
#include "tests/support/ModelTestSupport.h"

namespace modeltest {

// The top-level objects of a document, read by one reader into a table of their own (named
// with empty text, so that ids count as simple); the table stays pushed while they live.
template <class L>
class ReadDocument {
public:
    struct FromFile {};

    // The text, read from memory by the DOM reader, or from a file of it by the event-driven one.
    ReadDocument(const std::string& text, bool sax) : table_(push()) {
        if (sax) readFile(dir_.write("doc.xml", text), true);
        else read(initializeImportMemA(text.c_str(), nullptr, 0));
    }
    // The file itself, by either reader.
    ReadDocument(FromFile, const std::string& path, bool sax) : table_(push()) { readFile(path, sax); }

    ~ReadDocument() {
        objects_.clear();
        delete L::context().PopRefTable();
    }
    ReadDocument(const ReadDocument&) = delete;
    ReadDocument& operator=(const ReadDocument&) = delete;

    bool ok() const { return ok_; }
    // The reader's error record: "" when it has none.
    const std::string& error() const { return error_; }
    RefTablePtr* table() const { return table_; }
    const std::vector<Owned<L>>& objects() const { return objects_; }
    std::vector<ZEL_BaseObj*> pointers() const {
        std::vector<ZEL_BaseObj*> out;
        for (const Owned<L>& object : objects_) out.push_back(object.get());
        return out;
    }
    template <class T>
    T& at(size_t i) const {
        return dynamic_cast<T&>(*objects_.at(i));
    }

    // The objects written again, as a whole document in one naming form.
    std::string written(int32_t form) const {
        XMIOutputStream* stream = initializeExportEx(nullptr, "model.dtd", nullptr, XMI_MEMORY_STREAM);
        initializeContent(stream);
        for (const Owned<L>& object : objects_) xmiExport(stream, object.get(), form);
        finalizeContent(stream);
        const char* frozen = freezeExport(stream);
        std::string text = frozen ? frozen : "";
        finalizeExportMemA(stream);
        return text;
    }

private:
    static RefTablePtr* push() {
        RefTablePtr* table = L::context().CreateRefTable("", "");
        L::context().PushRefTable(table);
        return table;
    }

    void readFile(const std::string& path, bool sax) {
        if (sax) {
            Owner<L> owner;
            xmitest::Reader reader(
                initializeImportSax(path.c_str(), nullptr, 0, &L::context(), &owner, "top", nullptr, nullptr));
            finish(reader.get());
            objects_ = std::move(owner.objects);
        } else {
            read(initializeImport(path.c_str(), nullptr, 0));
        }
        table_->setName("");  // the DOM reader names it after the file
    }

    void read(XMIParser* parser) {
        xmitest::Reader reader(parser);
        finish(reader.get());
        for (int32_t i = 1; i <= countImportableContents(reader.get()); ++i)
            objects_.emplace_back(importContentItem(reader.get(), i, table_));
    }

    void finish(XMIParser* reader) {
        ok_ = importParseOK(reader) == -1;
        char reason[256] = {};
        int32_t reasonSize = sizeof reason - 1, sourceSize = 0, code = 0, line = 0, column = 0;
        if (reader) getImportErrorInfo(reader, nullptr, &sourceSize, reason, &reasonSize, &code, &line, &column);
        error_.assign(reason, reasonSize > 0 && reasonSize < int32_t{sizeof reason} ? reasonSize : 0);
        if (code != 0 && error_.empty()) error_ = "error code " + std::to_string(code);
    }

    xmitest::TempDir dir_;
    RefTablePtr* table_;
    bool ok_ = false;
    std::string error_;
    std::vector<Owned<L>> objects_;
};

}  // namespace modeltest
