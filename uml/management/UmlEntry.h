#pragma once

// The front door of the UML library: its context and its create and destroy functions.
// C clients read it too; to them the context is a ZEL_Context handle.

#include "runtime/QuellanHandles.h"
#include "uml/TavrelApi.h"

#ifdef __cplusplus
#include "runtime/ZEL_Context.h"

// The context a client hands to the readers of a UML document: through it they create
// every object of the document by element name.
class TAVREL_API UML_Context : public ZEL_Context {
public:
    UML_Context() = default;
    ~UML_Context() override;

    // UMLCreate(name).
    ZEL_BaseObj* CreateObject(const char* name) override;
};
#else
typedef struct ZEL_Context UML_Context;
#endif

// The library's one context, from its loading to its unloading.
extern TAVREL_API UML_Context UMLContext;

#ifdef __cplusplus
extern "C" {
#endif

// A new object of the class that name gives, as its ZEL_BaseObj part; the caller owns it.
// Accepted, exactly: each class's bare name ("Class"), its "UML:" name and its package-path
// name ("Foundation.Core.Class"), and "ZEL_BaseObj" and "RefBasePkg.ZEL_BaseObj" for a plain
// base object. Anything else, null and "" answer null.
TAVREL_API ZEL_BaseObj* UMLCreate(const char* name);
// Destroys an object that the caller owns, with everything it owns; null is ignored.
TAVREL_API void UMLDestroy(ZEL_BaseObj* object);
// The address of UMLContext.
TAVREL_API UML_Context* UMLgetContext(void);

#ifdef __cplusplus
}  // extern "C"
#endif
