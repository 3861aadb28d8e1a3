#pragma once

#include "runtime/SharedText.h"

class ObjectBase;

// An entry of an object list and of a table's object index: the object and the id and uuid
// it was entered under (null when it had none), shared with the object when they are its
// own.
struct ObjectCollNode {
    ObjectBase* object = nullptr;
    zel::SharedText id;
    zel::SharedText uuid;
    ObjectCollNode* next = nullptr;
};
