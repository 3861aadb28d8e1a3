#include "runtime/HeldValueCopies.h"

#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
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

// The text of a copy, up to a limit: a write that would pass it is refused, and so is every
// write after it.
class BoundedText : public std::streambuf {
public:
    struct Passed {};

    explicit BoundedText(size_t limit) : limit_(limit) {}
    const std::string& text() const { return text_; }
    bool passed() const { return passed_; }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char one = traits_type::to_char_type(c);
        xsputn(&one, 1);
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        const size_t length = static_cast<size_t>(count);
        if (passed_ || length > limit_ - text_.size()) {
            passed_ = true;
            throw Passed();  // ends the writing, whoever catches it
        }
        text_.append(text, length);
        return count;
    }

private:
    std::string text_;
    size_t limit_;
    bool passed_ = false;
};

}  // namespace

HeldValueCopies::Reading::Reading(HeldValueCopies& copies) : copies_(copies), outer_(current) { current = &copies; }

HeldValueCopies::Reading::~Reading() {
    // The objects belong to the client now.
    std::vector<Noted>().swap(copies_.noted_);
    copies_.tooLarge_.clear();
    copies_.slots_.reset();
    copies_.slotCount_ = copies_.indexed_ = 0;
    current = outer_;
}

void HeldValueCopies::note(ZEL_BaseObj& value) {
    if (current && value.storedXid()) current->noted_.push_back({value.sharedXid(), &value});
}

void HeldValueCopies::forget() {
    if (!current) return;
    current->noted_.clear();
    current->tooLarge_.clear();
    // Made again at the next copy from what is noted by then, so that forgetting costs
    // nothing while no copy is made.
    current->slots_.reset();
    current->slotCount_ = current->indexed_ = 0;
}

bool HeldValueCopies::isReference(const XMLCh* idref, const XMLCh* id) {
    return idref && *idref && !(id && *id);
}

size_t HeldValueCopies::hashOf(const char* id, size_t length) {
    return std::hash<std::string_view>()(std::string_view(id, length));
}

void HeldValueCopies::index() {
    if ((noted_.size() + 1) * 2 > slotCount_) {
        size_t count = slotCount_ ? slotCount_ : 16;
        while ((noted_.size() + 1) * 2 > count) count *= 2;
        slots_ = std::make_unique<size_t[]>(count);  // zeroed: every slot free
        slotCount_ = count;
        indexed_ = 0;
    }
    const size_t mask = slotCount_ - 1;
    for (; indexed_ < noted_.size(); ++indexed_) {
        const char* id = noted_[indexed_].id.get();
        const size_t length = std::strlen(id);
        size_t at = hashOf(id, length) & mask;
        while (slots_[at] && std::strcmp(noted_[slots_[at] - 1].id.get(), id) != 0) at = (at + 1) & mask;
        slots_[at] = indexed_ + 1;  // a later value of the id takes the slot of an earlier one
    }
}

ZEL_BaseObj* HeldValueCopies::find(const char* id, size_t length) {
    index();
    const size_t mask = slotCount_ - 1;
    for (size_t at = hashOf(id, length) & mask; slots_[at]; at = (at + 1) & mask) {
        const Noted& noted = noted_[slots_[at] - 1];
        if (std::strcmp(noted.id.get(), id) == 0) return noted.value;
    }
    return nullptr;
}

void HeldValueCopies::readingInto(const ZEL_BaseObj& member) {
    if (current && !current->tooLarge_.empty()) current->tooLarge_.erase(&member);
}

bool HeldValueCopies::copy(const XMLCh* idref, ZEL_BaseObj& member, const char* location) {
    if (!current || !isReference(idref, nullptr) || current->copied_ >= kBudget) return false;
    ZEL_BaseObj* value =
        xmltext::withNarrowText(idref, [](const char* id, size_t length) { return current->find(id, length); });
    if (!value || !value->isA(member.getClassType()) || current->tooLarge_.count(value)) return false;
    BoundedText copied(kBudget - current->copied_);
    try {
        std::ostream out(&copied);
        value->externalize(out, 0, 1, nullptr);
    } catch (const BoundedText::Passed&) {
        // passed the budget: nothing is copied
    }
    if (copied.passed()) {
        current->tooLarge_.insert(value);
        return false;
    }
    const std::string& text = copied.text();
    current->copied_ += text.size();
    readingInto(member);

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
