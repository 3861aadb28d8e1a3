#pragma once

// The MOF library's free functions, exported under their typed C++ signatures.

#include "mof/BrontisApi.h"

class ZEL_ReferenceColl;

namespace mof {

class AssociationEnd;
class ModelElement;

// The element's allSupertypes(); null for null and for an element that is no
// GeneralizableElement.
BRONTIS_API ZEL_ReferenceColl* allSupertypes(ModelElement* element);

// The end's otherEnd(); null for null and for an element that is no AssociationEnd.
BRONTIS_API AssociationEnd* otherEnd(ModelElement* element);

}  // namespace mof
