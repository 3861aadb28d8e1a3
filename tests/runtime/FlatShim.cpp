// Test-only: gives a C client the handles a model library would give it (a context,
// model objects and their collections), so that a C test can drive the runtime's flat
// functions.

#include "runtime/ZEL_ReferenceColl.h"
#include "runtime/ZEL_SimpleColl.h"
#include "tests/runtime/TestModel.h"

#define SHIM_API extern "C" __attribute__((visibility("default")))

SHIM_API ZEL_Context* shim_newContext() { return new testmodel::TestContext; }
SHIM_API void shim_deleteContext(ZEL_Context* context) { delete static_cast<testmodel::TestContext*>(context); }
SHIM_API ZEL_BaseObj* shim_newObject(const char* name) { return testmodel::createTestObject(name); }
SHIM_API void shim_deleteObject(ZEL_BaseObj* object) { delete object; }
SHIM_API ZEL_ObjectColl* shim_parts(ZEL_BaseObj* object) {
    auto* thing = dynamic_cast<testmodel::TestThing*>(object);
    return thing ? &thing->getParts() : nullptr;
}
SHIM_API ZEL_SimpleColl* shim_newSimpleColl() { return new ZEL_SimpleColl; }
SHIM_API ZEL_ReferenceColl* shim_newReferenceColl() { return new ZEL_ReferenceColl; }
