#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "bases/ZEL_SubstitutableBase.h"
#include "runtime/QuellanApi.h"
#include "runtime/SimpleCollMembers.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

// A CORBA any: empty, a 32-bit long, a narrow text or a wide text, which it owns. It is a
// simple-collection member of its own (tag 15) and a substitutable value that the
// event-driven reader fills from an "XMI.any" element.
class QUELLAN_API CORBA_Any : public SimpleCollMemberBase, public ZEL_SubstitutableBase {
public:
    // The kind is the character of the XMI type's initial.
    enum AnyKind : int32_t { anyEmpty = 0, anyLong = 'l', anyString = 's', anyWString = 'w' };

    CORBA_Any();
    ~CORBA_Any() override;

    // Empty again; the text it held is freed.
    void initialize();

    int32_t getTp() const { return kind_; }
    // The value of the kind held; 0 or null for any other kind. Texts stay owned.
    int32_t getLong() const { return kind_ == anyLong ? long_ : 0; }
    const char* getString() const { return kind_ == anyString ? narrow_.c_str() : nullptr; }
    const XMLCh* getWString() const { return kind_ == anyWString ? wide_.c_str() : nullptr; }

    void setLong(int32_t value);
    // A copy; null leaves the any empty.
    void setString(const char* text);
    void setWString(const XMLCh* text);
    // A wide text becomes narrow (UTF-8; nothing is lost); other kinds stay.
    void WStringToString();

    // One line: the "XMI.any" element at the indentation level. form is not used.
    void externalize(std::ostream& out, int32_t indent, int32_t form);
    // Reads the parent's first child element when it is an "XMI.any"; false when the parent
    // has no child element. An unknown type stores nothing.
    bool internalize(const xercesc::DOMElement* parent);
    // "xmi.type" sets the kind, the "XMI.any" element's text the value; other names and a
    // null name change nothing.
    void importData(const XMLCh* value, const XMLCh* name) override;

private:
    // A change of kind drops the value of the kind left.
    void setKind(int32_t kind);
    // "long", "uLong", "string" or "wstring" sets the kind; false for any other type.
    bool takeType(const XMLCh* type);
    // The value of the kind held, from the element's text (null: none).
    void takeText(const XMLCh* text);

    int32_t kind_ = anyEmpty;
    int32_t long_ = 0;
    std::string narrow_;
    std::u16string wide_;
    // The XMI type was "uLong": its text wraps to a signed long instead of saturating.
    bool unsignedLong_ = false;
};
