/*
 * Feeds the attributes, child elements and text of an XML element into a structure or a
 * substitutable base value held by an object. The two outer handlers look the value up by tag and
 * push a field handler for each child element; that handler pushes another of its kind for each
 * nested field it finds. Text is passed on when an element ends. Where a lookup finds nothing, the
 * child element is skipped.
 */
#include <memory>

#include <xercesc/sax/AttributeList.hpp>

#include "bases/ZEL_StructBase.h"
#include "bases/ZEL_SubstitutableBase.h"
#include "runtime/SaxHandlers.h"
#include "runtime/ZEL_BaseObj.h"

using xercesc::AttributeList;

// The structure wins when set; otherwise value_ is used unchecked, so one of the two must be
// non-null. The handlers here test their pointer before they build a target from it.
void SaxFieldTarget::importData(const XMLCh* value, const XMLCh* name) const {
    if (structure_) structure_->importData(value, name);
    else value_->importData(value, name);
}

ZEL_StructBase* SaxFieldTarget::getFieldPtr(const XMLCh* name) const {
    return structure_ ? structure_->getFieldPtr(name, -1) : value_->getFieldPtr(name, -1);
}

SaxSubstitutedBaseAtt::SaxSubstitutedBaseAtt(const SaxScope& scope, ZEL_BaseObj* object, const XMLCh* tag)
    : SaxCollecting(scope, object), value_(object->getCVA_SB_Ptr(tag)) {}

// Each child element is received by the value itself.
void SaxSubstitutedBaseAtt::startElement(const XMLCh*, const AttributeList& attributes) {
    if (!value_) return skip();
    push(std::make_unique<SaxStructureField>(scope(), SaxFieldTarget(value_)), attributes);
}

// The text goes in before the value is stored, so the object receives it complete with what the
// children imported.
void SaxSubstitutedBaseAtt::endElement(const XMLCh* tag) {
    if (!value_) return;
    value_->importData(text_.get(), nullptr);
    object_->storeCVA_SB_Attr(tag, value_);
}

// A structure that reads fields by their position starts over with each element.
SaxStructureValuedAtt::SaxStructureValuedAtt(const SaxScope& scope, ZEL_BaseObj* object, const XMLCh* tag)
    : SaxCollecting(scope, object, tag) {
    if (ZEL_StructBase* structure = object->getCVA_Struct_Ptr(tag)) structure->importData(nullptr, nullptr);
}

void SaxStructureValuedAtt::startElement(const XMLCh*, const AttributeList& attributes) {
    // Looked up anew for each child, as the constructor keeps no pointer to it.
    ZEL_StructBase* structure = object_->getCVA_Struct_Ptr(tag_.c_str());
    if (!structure) return skip();
    push(std::make_unique<SaxStructureField>(scope(), SaxFieldTarget(structure)), attributes);
}

void SaxStructureValuedAtt::endElement(const XMLCh*) {
    // Without collected text nothing is stored, so an element that has only child elements leaves
    // the object with what they imported.
    if (text_.collected()) object_->storeValue(tag_.c_str(), text_.get(), nullptr);
}

void SaxStructureField::doAttributes(const AttributeList& attributes) {
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
        target_.importData(attributes.getValue(i), attributes.getName(i));
}

void SaxStructureField::startElement(const XMLCh* tag, const AttributeList& attributes) {
    // The nested handler targets the field found here, not the enclosing structure, so deeper tags
    // are looked up within that field.
    ZEL_StructBase* field = target_.getFieldPtr(tag);
    if (!field) return skip();
    push(std::make_unique<SaxStructureField>(scope(), SaxFieldTarget(field)), attributes);
}

void SaxStructureField::endElement(const XMLCh* tag) { target_.importData(text_.get(), tag); }
