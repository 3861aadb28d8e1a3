/*
 * Free functions over a single model object that test the object pointer for null and forward to
 * the method of the same name. On a null object setters do nothing and getters give null or 0. The
 * variants that fill a caller's buffer go through the plain getters here, so the null rule for an
 * object is kept in one place and copyToBuffer settles the copying and the result.
 */
#include "runtime/ObjectFunctions.h"

#include "runtime/BufferCopy.h"
#include "runtime/ZEL_BaseObj.h"

// Only the object is tested, here and in the setters below: a null text, tool or table is passed
// on to the method as it is.
void setXid(ZEL_BaseObj* object, const char* id) {
    if (object) object->setXid(id);
}
void setExtensionID(ZEL_BaseObj* object, const char* id) {
    if (object) object->setExtensionID(id);
}
void setQualifiedName(ZEL_BaseObj* object, const char* name) {
    if (object) object->setQualifiedName(name);
}
void setUuid(ZEL_BaseObj* object, const char* uuid) {
    if (object) object->setUuid(uuid);
}
const char* getXid(ZEL_BaseObj* object) { return object ? object->getXid() : nullptr; }
const char* getExtensionID(ZEL_BaseObj* object) { return object ? object->getExtensionID() : nullptr; }
const char* getQualifiedName(ZEL_BaseObj* object) { return object ? object->getQualifiedName() : nullptr; }
const char* getUuid(ZEL_BaseObj* object) { return object ? object->getUuid() : nullptr; }
const char* getClassType(ZEL_BaseObj* object) { return object ? object->getClassType() : nullptr; }

void setToolIndex(ZEL_BaseObj* object, int32_t index) {
    if (object) object->setToolIndex(index);
}
// A result of 0 is ambiguous: the object may be null or may hold index 0.
int32_t getToolIndex(ZEL_BaseObj* object) { return object ? object->getToolIndex() : 0; }
void setToolObject(ZEL_BaseObj* object, ZEL_ToolObject* tool) {
    if (object) object->setToolObject(tool);
}
ZEL_ToolObject* getToolObject(ZEL_BaseObj* object) { return object ? object->getToolObject() : nullptr; }
void setToolPointer(ZEL_BaseObj* object, ZEL_ToolBase* tool) {
    if (object) object->setToolPointer(tool);
}
ZEL_ToolBase* getToolPointer(ZEL_BaseObj* object) { return object ? object->getToolPointer() : nullptr; }

// Both pointers are tested before the method runs, so a null className answers 0 and never reaches
// it.
int16_t isA(ZEL_BaseObj* object, const char* className) {
    return object && className && object->isA(className) ? 1 : 0;
}
void setRefTable(ZEL_BaseObj* object, RefTablePtr* table) {
    if (object) object->setRefTable(table);
}

// A null object arrives at copyToBuffer as a null text, with buffer and size passed on untested.
int32_t VBgetXid(ZEL_BaseObj* object, char* buffer, int32_t size) {
    return zel::copyToBuffer(getXid(object), buffer, size);
}
int32_t VBgetClassType(ZEL_BaseObj* object, char* buffer, int32_t size) {
    return zel::copyToBuffer(getClassType(object), buffer, size);
}
int32_t VBgetExtensionID(ZEL_BaseObj* object, char* buffer, int32_t size) {
    return zel::copyToBuffer(getExtensionID(object), buffer, size);
}
int32_t VBgetQualifiedName(ZEL_BaseObj* object, char* buffer, int32_t size) {
    return zel::copyToBuffer(getQualifiedName(object), buffer, size);
}
int32_t VBgetUuid(ZEL_BaseObj* object, char* buffer, int32_t size) {
    return zel::copyToBuffer(getUuid(object), buffer, size);
}
