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
    ReadDocument(const std::string& text, bool sax) : table_(L::context().CreateRefTable("", "")) {
        L::context().PushRefTable(table_);
        if (sax) {
            const std::string path = dir_.write("doc.xml", text);
            Owner<L> owner;
            xmitest::Reader reader(
                initializeImportSax(path.c_str(), nullptr, 0, &L::context(), &owner, "top", nullptr, nullptr));
            ok_ = importParseOK(reader.get()) == -1;
            objects_ = std::move(owner.objects);
        } else {
            xmitest::Reader reader(initializeImportMemA(text.c_str(), nullptr, 0));
            ok_ = importParseOK(reader.get()) == -1;
            for (int32_t i = 1; i <= countImportableContents(reader.get()); ++i)
                objects_.emplace_back(importContentItem(reader.get(), i, table_));
        }
    }
    ~ReadDocument() {
        objects_.clear();
        delete L::context().PopRefTable();
    }
    ReadDocument(const ReadDocument&) = delete;
    ReadDocument& operator=(const ReadDocument&) = delete;

    bool ok() const { return ok_; }
    RefTablePtr* table() const { return table_; }
    const std::vector<Owned<L>>& objects() const { return objects_; }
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
    xmitest::TempDir dir_;
    RefTablePtr* table_;
    bool ok_ = false;
    std::vector<Owned<L>> objects_;
};

}  // namespace modeltest
