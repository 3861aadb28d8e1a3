/*
 * Creates UML objects by name from one factory table, whether asked through the context or the C
 * functions.
 */
#include "uml/management/UmlEntry.h"

#include "runtime/ModelFrame.h"
#include "uml/UmlFactoryTable.h"

UML_Context UMLContext;

UML_Context::~UML_Context() = default;

ZEL_BaseObj* UML_Context::CreateObject(const char* name) { return UMLCreate(name); }

extern "C" {

TAVREL_API ZEL_BaseObj* UMLCreate(const char* name) { return ModelFrame::create(name, uml::factoryTable()); }

// Derived objects are deleted through their base pointer, which requires a virtual ZEL_BaseObj
// destructor.
TAVREL_API void UMLDestroy(ZEL_BaseObj* object) { delete object; }

TAVREL_API UML_Context* UMLgetContext() { return &UMLContext; }

}  // extern "C"
