#include "runtime/SimpleXLink.h"

// Following a link opens the other document with the DOM reader, which this library does
// not have yet: until then no target is ever found and the link stays as it is.
const xercesc::DOMElement* SimpleXLink::traverse(bool& found) {
    found = false;
    return nullptr;
}
