#include "runtime/HeldValueCopies.h"

#include <sstream>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "runtime/ReadNesting.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/xmltext/XercesSetup.h"
#include "runtime/xmltext/XmlText.h"

using xercesc::DOMElement;

namespace {

// The document being read; null outside a reading.
HeldValueCopies* current = nullptr;

// The copy is another object: it takes none of the value's ids, and a reference of its parts
// to the value itself goes.
void loosen(DOMElement* root, const XMLCh* valueId) {
    std::vector<DOMElement*> pending{root}, references;
    while (!pending.empty()) {
        DOMElement* element = pending.back();
        pending.pop_back();
        element->removeAttribute(u"xmi.id");
        element->removeAttribute(u"xmi.uuid");
        if (element != root && xercesc::XMLString::equals(element->getAttribute(u"xmi.idref"), valueId)) {
            references.push_back(element);
            continue;
        }
        for (DOMElement* child = element->getFirstElementChild(); child; child = child->getNextElementSibling())
            pending.push_back(child);
    }
    for (DOMElement* reference : references) reference->getParentNode()->removeChild(reference)->release();
}

}  // namespace

HeldValueCopies::Reading::Reading(HeldValueCopies& copies) : copies_(copies), outer_(current) { current = &copies; }

HeldValueCopies::Reading::~Reading() {
    copies_.values_.clear();  // the objects belong to the client now
    current = outer_;
}

void HeldValueCopies::note(ZEL_BaseObj& value) {
    if (current && value.storedXid()) current->values_[value.sharedXid()] = &value;
}

void HeldValueCopies::forget() {
    if (current) current->values_.clear();
}

bool HeldValueCopies::isReference(const XMLCh* idref, const XMLCh* id) {
    return idref && *idref && !(id && *id);
}

bool HeldValueCopies::copy(const XMLCh* idref, ZEL_BaseObj& member, const char* location) {
    if (!current || !isReference(idref, nullptr)) return false;
    auto found = current->values_.find(zel::SharedText(xmltext::transcodeTextA(idref).c_str()));
    if (found == current->values_.end() || !found->second->isA(member.getClassType())) return false;
    std::ostringstream out;
    found->second->externalize(out, 0, 1, nullptr);
    const std::string text = out.str();
    if (text.size() > kBudget - current->copied_) return false;
    current->copied_ += text.size();

    xmltext::SafeParsing safe(false, "", xmltext::ParseLimits::forDocument(text.size(), zel::nestingLimit()));
    xmltext::GuardedDOMParser parser(safe);
    try {
        xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "value");
        parser.parse(input);
    } catch (...) {
        return false;
    }
    xercesc::DOMDocument* document = parser.getDocument();
    DOMElement* root = document && parser.getErrorCount() == 0 ? document->getDocumentElement() : nullptr;
    if (!root) return false;
    loosen(root, idref);
    return member.internalize(root, location);
}
