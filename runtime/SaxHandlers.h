#pragma once

// The element handlers of the event-driven reader, from the document's root down to the
// values of one object. Internal to the library.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/SaxBase.h"

class ZEL_BaseObj;
class ZEL_SubstitutableBase;
struct ZEL_StructBase;

// The owners that take the top-level objects of a document: the first one takes the first
// object, and the second one (when it and its role are given) every object after it.
struct SaxOwners {
    ZEL_BaseObj* first = nullptr;
    std::u16string firstRole;
    ZEL_BaseObj* second = nullptr;
    std::optional<std::u16string> secondRole;
};

// A handler that collects its element's character data.
template <class Base>
class SaxCollecting : public Base {
public:
    using Base::Base;
    void characters(const XMLCh* text, XMLSize_t length) override { text_.append(text, length); }

protected:
    SaxText text_;
};

// ---- The frame and the header (SaxHeaderHandlers.cpp) -----------------------------------

// "XMI": every attribute becomes a header item; "XMI.header" and "XMI.content" are read.
class SaxXMI : public SaxBase {
public:
    SaxXMI(const SaxScope& scope, const SaxOwners& owners) : SaxBase(scope), owners_(owners) {}
    void doAttributes(const xercesc::AttributeList& attributes) override;
    void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) override;

private:
    SaxOwners owners_;
};

class SaxXMI_Header : public SaxBase {
public:
    using SaxBase::SaxBase;
    void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) override;
};

// Its own text becomes the item "documentation"; its item elements become items of their own.
class SaxXMI_Documentation : public SaxCollecting<SaxBase> {
public:
    using SaxCollecting::SaxCollecting;
    void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) override;
    void endElement(const XMLCh* tag) override;
};

// "XMI.exporter" and the like: the item named by the tag without "XMI.".
class SaxXMI_XDocumentationItem : public SaxCollecting<SaxBase> {
public:
    SaxXMI_XDocumentationItem(const SaxScope& scope, const XMLCh* tag);
    void endElement(const XMLCh* tag) override;

private:
    std::u16string itemName_;
};

// "XMI.model", "XMI.metamodel", "XMI.metametamodel": the name and version attributes.
class SaxXMI_XModelItem : public SaxBase {
public:
    SaxXMI_XModelItem(const SaxScope& scope, const XMLCh* tag) : SaxBase(scope), tag_(tag) {}
    void doAttributes(const xercesc::AttributeList& attributes) override;

private:
    std::u16string tag_;
};

// ---- Objects and their features (SaxObjectHandlers.cpp) ---------------------------------

// "XMI.content": each child element is a top-level object, handed to its owner at its end;
// one that the context makes no object for (other than an "XMI." block) is a problem of the
// read.
class SaxXMI_Content : public SaxBase {
public:
    SaxXMI_Content(const SaxScope& scope, const SaxOwners& owners) : SaxBase(scope), owners_(owners) {}
    void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) override;

private:
    int32_t made_ = 0;
    SaxOwners owners_;
};

// The element of one object: its attributes are values, each child element is dispatched
// on the object's answer to getSubElementKind, and at the end tag the owner takes the
// object under the role. An object the handler owns (made by the reader) is destroyed when
// the owner refuses it or when the handler is released before the end tag; a value object
// held by its owner (class-valued) never is. A top-level object that its owner refuses is
// a problem of the read.
class SaxModelElement : public SaxBase {
public:
    // Owned: a top-level object the reader made; OwnedPart: a part the reader made, for an
    // owner the reader made too; HeldByOwner: a value object its owner holds.
    enum class Ownership { Owned, OwnedPart, HeldByOwner };
    SaxModelElement(const SaxScope& scope, ZEL_BaseObj* object, ZEL_BaseObj* owner, const XMLCh* role,
                    Ownership ownership);
    ~SaxModelElement() override;
    void doAttributes(const xercesc::AttributeList& attributes) override;
    void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) override;
    void endElement(const XMLCh* tag) override;

private:
    SaxObjectLevel level_;  // first: an object too deep is refused before anything is held
    ZEL_BaseObj* object_;
    ZEL_BaseObj* owner_;
    const XMLCh* role_;  // held by the owner's handler or the document's owners, which outlive this one
    bool owned_;
    bool ownerIsModel_;
    bool topLevel_;          // an owner of the document's takes it: a refusal is a problem of the read
    SaxPosition start_;      // of a top-level object: where its start tag ended
    bool linkOnly_ = false;  // the element is a link into another document
};

// "XMI.extension": the tool's extension block, whose reference gives the extension id.
class SaxExtension : public SaxBase {
public:
    SaxExtension(const SaxScope& scope, ZEL_BaseObj* object) : SaxBase(scope), object_(object) {}
    void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) override;

private:
    ZEL_BaseObj* object_;
    bool sawChild_ = false;
};

// The handler of a feature element of one object. A handler that needs the element's tag
// only at its end takes it from the end tag, which is the start tag's name.
class SaxFeature : public SaxBase {
public:
    SaxFeature(const SaxScope& scope, ZEL_BaseObj* object) : SaxBase(scope), object_(object) {}

protected:
    ZEL_BaseObj* object_;
};

// A feature handler that names its feature while its child elements begin: it keeps the tag.
class SaxNamedFeature : public SaxFeature {
public:
    SaxNamedFeature(const SaxScope& scope, ZEL_BaseObj* object, const XMLCh* tag)
        : SaxFeature(scope, object), tag_(tag) {}

protected:
    SaxName tag_;
};

class SaxScalarValuedAtt : public SaxCollecting<SaxFeature> {
public:
    using SaxCollecting::SaxCollecting;
    void doAttributes(const xercesc::AttributeList& attributes) override;
    void endElement(const XMLCh* tag) override;
};

// One value, read from the first element inside; the elements after it are passed over.
class SaxClassValuedAtt : public SaxNamedFeature {
public:
    using SaxNamedFeature::SaxNamedFeature;
    void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) override;

private:
    bool sawValue_ = false;
};

class SaxNonCompositeRef : public SaxNamedFeature {
public:
    using SaxNamedFeature::SaxNamedFeature;
    void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) override;
};

// One reference element: its id, uuid or link attribute goes to the object's storeReference.
class SaxModelElementStub : public SaxFeature {
public:
    // The tag is the reference's, held by its handler, which outlives this one.
    SaxModelElementStub(const SaxScope& scope, ZEL_BaseObj* object, const XMLCh* tag)
        : SaxFeature(scope, object), tag_(tag) {}
    void doAttributes(const xercesc::AttributeList& attributes) override;

private:
    const XMLCh* tag_;
};

// Each child element is a part, made through the context and taken by the composing object.
class SaxCompositeRef : public SaxNamedFeature {
public:
    using SaxNamedFeature::SaxNamedFeature;
    void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) override;
};

// ---- Structured and substitutable values (SaxValueHandlers.cpp) -------------------------

// What a field handler fills: a structure or a substitutable value, whichever it was made over.
class SaxFieldTarget {
public:
    explicit SaxFieldTarget(ZEL_StructBase* structure) : structure_(structure) {}
    explicit SaxFieldTarget(ZEL_SubstitutableBase* value) : value_(value) {}
    void importData(const XMLCh* value, const XMLCh* name) const;
    ZEL_StructBase* getFieldPtr(const XMLCh* name) const;

private:
    ZEL_StructBase* structure_ = nullptr;
    ZEL_SubstitutableBase* value_ = nullptr;
};

class SaxSubstitutedBaseAtt : public SaxCollecting<SaxFeature> {
public:
    // Asks the object for the value that receives the attribute.
    SaxSubstitutedBaseAtt(const SaxScope& scope, ZEL_BaseObj* object, const XMLCh* tag);
    void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) override;
    void endElement(const XMLCh* tag) override;

private:
    ZEL_SubstitutableBase* value_;
};

class SaxStructureValuedAtt : public SaxCollecting<SaxNamedFeature> {
public:
    // Tells the structure that its element begins.
    SaxStructureValuedAtt(const SaxScope& scope, ZEL_BaseObj* object, const XMLCh* tag);
    void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) override;
    void endElement(const XMLCh* tag) override;
};

// One element received by a structure or value: its attributes and its text go to the
// target's importData, its children to the structures that getFieldPtr answers.
class SaxStructureField : public SaxCollecting<SaxBase> {
public:
    SaxStructureField(const SaxScope& scope, SaxFieldTarget target) : SaxCollecting(scope), target_(target) {}
    void doAttributes(const xercesc::AttributeList& attributes) override;
    void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) override;
    void endElement(const XMLCh* tag) override;

private:
    SaxFieldTarget target_;
};
