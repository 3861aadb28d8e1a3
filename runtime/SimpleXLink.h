#pragma once

#include "runtime/LinkTarget.h"
#include "runtime/OwnedText.h"
#include "runtime/QuellanApi.h"

// A link into another XMI document: its href split into the document part and a locator,
// the locator turned into a normalized reference, and where following it stands.
class QUELLAN_API SimpleXLink {
public:
    enum linkState {
        linkNone = 0,      // never set
        linkPending = 1,   // set to an href with a usable locator, not yet followed
        linkResolved = 2,  // followed, target found
        linkCleared = 3,   // cleared, or set to an href without a usable locator
        linkRefused = 4,   // followed, and refused: it would have made an object a part of a
                           // second owner or of itself, or nested objects too deeply; kept as
                           // it was set, never followed again
    };

    SimpleXLink() = default;
    virtual ~SimpleXLink();
    SimpleXLink(const SimpleXLink&) = delete;
    SimpleXLink& operator=(const SimpleXLink&) = delete;

    // href: "document|locator" or "document#locator"; location: path of the document that
    // holds the link (may be null; a bare file name lies in the current folder).
    void set(const char* href, const char* location);
    // Frees every text; the state becomes linkCleared.
    void clear();

    linkState getState() const { return state_; }
    // The document part of the href, or null.
    const char* getURL() const { return href_.get(); }
    // The href as it was set, or null.
    const char* getHref() const { return fullHref_.get(); }
    // The referring document's folder with its trailing separator ("" for the current
    // folder), or null.
    const char* getMasterPath() const { return masterPath_.get(); }
    // The normalized reference the locator names ("anid=...", "uuid=...", "name=value").
    const char* getReference() const { return reference_.get(); }
    const char* getLocatorName() const { return locatorName_.get(); }
    const char* getLocatorValue() const { return locatorValue_.get(); }
    // The text after "uuid=" when the reference is a UUID one, else "".
    const char* getReferenceUUID() const;
    // The document part without folder and extension, made on first call; null when no href.
    const char* getItemName();
    // The folder part of the document part ("" when it has none); each call makes it anew.
    const char* getOffset();
    // The full path of the other document, as the last traversal formed it (or null).
    const char* getPath() const { return path_.get(); }

    // Opens the other document (the href read from the master path's folder; "\" is a
    // separator; only a local file, never a URL) with the DOM reader and finds the first
    // element of its content that the locator names. found tells whether it was; the state
    // becomes linkResolved then. The element lives as long as the answer does. A document is
    // read once for all links into it while its file stays unchanged (LinkedDocuments.h).
    LinkTarget traverse(bool& found);

private:
    friend class ZEL_ObjectColl;  // settles what a followed link of its placeholder stands for

    void parseLocator(const char* locator);

    linkState state_ = linkNone;
    zel::OwnedText masterPath_;
    zel::OwnedText href_;
    zel::OwnedText locatorName_;
    zel::OwnedText locatorValue_;
    zel::OwnedText path_;
    zel::OwnedText offset_;
    zel::OwnedText itemName_;
    zel::OwnedText reference_;
    zel::OwnedText fullHref_;
};
