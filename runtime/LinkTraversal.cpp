/*
 * Follows a pending link to an element and manages the hold that keeps the element's document
 * loaded. traverse gets that hold from locateLinked inside a LinkTarget; moves pass it on, and
 * release gives it back once.
 */
#include <string>
#include <utility>

#include "runtime/LinkTarget.h"
#include "runtime/LinkedDocuments.h"
#include "runtime/SimpleXLink.h"
#include "runtime/XMIParserDOM.h"
#include "runtime/xmltext/XmlText.h"

LinkTarget::LinkTarget(XMIParserDOM* reader, const xercesc::DOMElement* element)
    : reader_(reader), element_(element) {}

LinkTarget::~LinkTarget() { release(); }

LinkTarget::LinkTarget(LinkTarget&& other) noexcept
    : reader_(std::exchange(other.reader_, nullptr)), element_(std::exchange(other.element_, nullptr)) {}

LinkTarget& LinkTarget::operator=(LinkTarget&& other) noexcept {
    if (this != &other) {
        // Gives back the current hold before taking the other's. Without the self check, assigning
        // to itself would drop the element.
        release();
        reader_ = std::exchange(other.reader_, nullptr);
        element_ = std::exchange(other.element_, nullptr);
    }
    return *this;
}

const char* LinkTarget::getPath() const { return reader_ ? reader_->getURL() : ""; }

void LinkTarget::release() {
    element_ = nullptr;
    // releaseLinked answers false for a null reader or one not read for links; that reader goes to
    // FinalizeImport instead.
    if (!zel::releaseLinked(reader_)) FinalizeImport(reader_);
    reader_ = nullptr;
}

namespace {

// A URL scheme ("http:", "file:") or a Windows drive ("C:") before the first separator:
// nothing this reader opens.
bool namesLocalFile(const char* path) {
    if (!path) return true;
    // "C:/a.xml" meets the colon first and is refused; "a/b:c.xml" meets the slash first and
    // passes.
    for (const char* p = path; *p && *p != '/' && *p != '\\'; ++p)
        if (*p == ':') return false;
    return true;
}

}  // namespace

LinkTarget SimpleXLink::traverse(bool& found) {
    found = false;
    if (state_ != linkPending) return LinkTarget();
    try {
        path_.set(xmltext::resolvePath(masterPath_.get(), href_.get()).c_str());
        if (!namesLocalFile(href_.get()) || !namesLocalFile(masterPath_.get())) return LinkTarget();
        LinkTarget target = zel::locateLinked(path_.get(), locatorName_.get(), locatorValue_.get());
        if (!target) return LinkTarget();
        found = true;
        // Set only on success, so a link that found nothing stays pending and can be traversed
        // again.
        state_ = linkResolved;
        return target;
    } catch (...) {
        // out of memory: nothing found
    }
    return LinkTarget();
}
