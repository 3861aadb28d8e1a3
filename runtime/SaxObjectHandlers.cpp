#include <memory>

#include <xercesc/sax/AttributeList.hpp>

#include "runtime/HeldValueCopies.h"
#include "runtime/ModelFrame.h"
#include "runtime/RefTablePtr.h"
#include "runtime/SaxHandlers.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "runtime/ZEL_ObjectColl.h"
#include "runtime/xmltext/XmlText.h"

using xercesc::AttributeList;
using xmltext::equals;
using xmltext::transcodeTextA;

namespace {

// The object of an element, made by its tag through the context and given the context's
// current table (it is not entered in it); null when the context knows no such tag.
std::unique_ptr<ZEL_BaseObj> makeObject(ZEL_Context& context, const XMLCh* tag) {
    std::unique_ptr<ZEL_BaseObj> object(context.CreateObjectByTag(tag));
    if (object) ModelFrame::shareTable(*object, context.GetRefTable());
    return object;
}

// Nearly every other attribute name differs at its first unit.
bool isLinkName(const XMLCh* name) { return name && name[0] == u'x' && equals(name, "xml:link"); }

// "XMI.extension", "XMI.difference" and the like: blocks of the frame, not objects.
bool isXmiBlock(const XMLCh* tag) {
    return tag && tag[0] == u'X' && tag[1] == u'M' && tag[2] == u'I' && tag[3] == u'.';
}

// The handler of an object the reader made: it owns the object until the owner takes it.
std::unique_ptr<SaxBase> owningHandler(const SaxScope& scope, std::unique_ptr<ZEL_BaseObj> object,
                                       ZEL_BaseObj* owner, const XMLCh* role, SaxModelElement::Ownership ownership) {
    auto handler = std::make_unique<SaxModelElement>(scope, object.get(), owner, role, ownership);
    object.release();
    return handler;
}

}  // namespace

void SaxXMI_Content::startElement(const XMLCh* tag, const AttributeList& attributes) {
    HeldValueCopies::forget();  // the objects read before belong to their owners now
    std::unique_ptr<ZEL_BaseObj> object = makeObject(*context(), tag);
    if (!object) {
        // A document of another metamodel, say: it does not come through whole.
        if (!isXmiBlock(tag)) reportProblem(xmltext::toNarrow(tag) + " element not known", position());
        return skip();
    }
    const bool second = made_ > 0 && owners_.second && owners_.secondRole;
    if (made_ < INT32_MAX) ++made_;
    ZEL_BaseObj* owner = second ? owners_.second : owners_.first;
    const std::u16string& role = second ? *owners_.secondRole : owners_.firstRole;
    ZEL_BaseObj& made = *object;
    push(owningHandler(scope(), std::move(object), owner, role.c_str(), SaxModelElement::Ownership::Owned),
         attributes);
    // Entered by the id its attributes gave it, as a part is when its composition takes it.
    enterObject(context()->GetRefTable(), made);
}

SaxModelElement::SaxModelElement(const SaxScope& scope, ZEL_BaseObj* object, ZEL_BaseObj* owner, const XMLCh* role,
                                 Ownership ownership)
    : SaxBase(scope), level_(scope.nesting), object_(object), owner_(owner), role_(role ? role : u""),
      owned_(ownership != Ownership::HeldByOwner), ownerIsModel_(ownership == Ownership::OwnedPart),
      topLevel_(ownership == Ownership::Owned) {
    if (topLevel_) start_ = position();
}

SaxModelElement::~SaxModelElement() {
    if (!owned_) return;
    HeldValueCopies::forget();
    delete object_;  // it never reached its owner
}

void SaxModelElement::doAttributes(const AttributeList& attributes) {
    // The names are asked once: both passes below read them.
    constexpr XMLSize_t kKept = 32;
    const XMLCh* kept[kKept];
    const XMLSize_t count = attributes.getLength();
    auto nameAt = [&](XMLSize_t i) { return i < kKept ? kept[i] : attributes.getName(i); };
    for (XMLSize_t i = 0; i < count; ++i) {
        const XMLCh* name = attributes.getName(i);
        if (i < kKept) kept[i] = name;
        // A link into another document: the object only stands for the one there, as when the
        // DOM reader reads it, until its collection brings that one in.
        if (isLinkName(name) && equals(attributes.getValue(i), "simple")) {
            object_->getXLink().set(transcodeTextA(attributes.getValue(u"href")).c_str(), scope().location);
            linkOnly_ = true;
            return;
        }
    }
    for (XMLSize_t i = 0; i < count; ++i) object_->storeValue(nameAt(i), attributes.getValue(i), nullptr);
    // An object the reader made is entered by its id when its owner takes it.
    if (const char* id = object_->storedXid(); id && owned_)
        if (RefTablePtr* table = object_->getRefTable()) table->getObjects().expect(id);
}

void SaxModelElement::startElement(const XMLCh* tag, const AttributeList& attributes) {
    if (linkOnly_) return skip();
    if (equals(tag, "XMI.extension")) return push(std::make_unique<SaxExtension>(scope(), object_));
    switch (object_->getSubElementKind(tag)) {
        case ZEL_BaseObj::ScalarValuedAtt:
            return push(std::make_unique<SaxScalarValuedAtt>(scope(), object_), attributes);
        case ZEL_BaseObj::ClassValuedAtt:
            return push(std::make_unique<SaxClassValuedAtt>(scope(), object_, tag));
        case ZEL_BaseObj::SubstitutedBaseAtt:
            return push(std::make_unique<SaxSubstitutedBaseAtt>(scope(), object_, tag));
        case ZEL_BaseObj::StructureValuedAtt:
            return push(std::make_unique<SaxStructureValuedAtt>(scope(), object_, tag));
        case ZEL_BaseObj::NonCompositeRef:
            return push(std::make_unique<SaxNonCompositeRef>(scope(), object_, tag));
        case ZEL_BaseObj::CompositeRef:
            return push(std::make_unique<SaxCompositeRef>(scope(), object_, tag));
        default:
            return skip();
    }
}

void SaxModelElement::endElement(const XMLCh* tag) {
    const bool owned = owned_;
    owned_ = false;  // whatever the owner answers, this handler no longer holds the object
    if (!owner_->storeContainedObject(role_, object_)) {
        if (owned) {
            HeldValueCopies::forget();
            delete object_;
        }
        if (topLevel_) {
            const std::string element = xmltext::toNarrow(tag);
            reportProblem(element + " element not taken by its owner under the role " + xmltext::toNarrow(role_), start_);
        }
        return;
    }
    // A model object that takes a part keeps it in a composition of its own.
    if (ownerIsModel_)
        if (ZEL_ObjectColl* parts = object_->container()) parts->noteOwner(*owner_);
}

// <XMI.extension ...><XMI.reference xmi.idref = 'id'/></XMI.extension>: only the first
// child counts, as on the DOM path.
void SaxExtension::startElement(const XMLCh* tag, const AttributeList& attributes) {
    if (!sawChild_) {
        sawChild_ = true;
        const XMLCh* id = attributes.getValue(u"xmi.idref");
        if (equals(tag, "XMI.reference") && id) object_->setExtensionID(transcodeTextA(id).c_str());
    }
    skip();
}

void SaxScalarValuedAtt::doAttributes(const AttributeList& attributes) {
    if (const XMLCh* value = attributes.getValue(u"xmi.value")) text_.set(value);
}

void SaxScalarValuedAtt::endElement(const XMLCh* tag) { object_->storeValue(tag, text_.get(), nullptr); }

// The nested element is read into the value object the owner holds; an element that only
// names another value takes a copy of it. A second element would be read into the same
// value, mixing the two: it is passed over, as the DOM reader passes it over.
void SaxClassValuedAtt::startElement(const XMLCh*, const AttributeList& attributes) {
    if (sawValue_) return skip();
    sawValue_ = true;
    ZEL_BaseObj* member = object_->getCVA_Ptr(tag_.c_str());
    if (!member) return skip();
    const XMLCh* id = attributes.getValue(u"xmi.id");
    const XMLCh* idref = attributes.getValue(u"xmi.idref");
    if (HeldValueCopies::isReference(idref, id)) {
        HeldValueCopies::copy(idref, *member, scope().location);
        return skip();
    }
    HeldValueCopies::readingInto(*member);
    push(std::make_unique<SaxModelElement>(scope(), member, object_, tag_.c_str(),
                                           SaxModelElement::Ownership::HeldByOwner),
         attributes);
    if (id && *id) HeldValueCopies::note(*member);
}

void SaxNonCompositeRef::startElement(const XMLCh*, const AttributeList& attributes) {
    push(std::make_unique<SaxModelElementStub>(scope(), object_, tag_.c_str()), attributes);
}

// The first id or uuid attribute is the reference; without one, the href is a link into
// another document (xml:link = 'simple') or a plain hyperlink.
void SaxModelElementStub::doAttributes(const AttributeList& attributes) {
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
        const XMLCh* name = attributes.getName(i);
        if (equals(name, "xmi.idref") || equals(name, "xmi.uuidref") || equals(name, "xmi.uuid")) {
            object_->storeReference(tag_, name, attributes.getValue(i));
            return;
        }
    }
    const XMLCh* href = attributes.getValue(u"href");
    if (!href) return;
    const bool simple = equals(attributes.getValue(u"xml:link"), "simple");
    object_->storeReference(tag_, simple ? u"xml:link" : u"href", href);
}

void SaxCompositeRef::startElement(const XMLCh* tag, const AttributeList& attributes) {
    std::unique_ptr<ZEL_BaseObj> part = makeObject(*context(), tag);
    if (!part) return skip();
    push(owningHandler(scope(), std::move(part), object_, tag_.c_str(), SaxModelElement::Ownership::OwnedPart),
         attributes);
}
