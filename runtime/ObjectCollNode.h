#pragma once

#include "runtime/OwnedText.h"

class ObjectBase;

// An entry of an object list and of a table's object index: the object and copies of the
// id and uuid it was entered under (null when it had none).
struct ObjectCollNode {
    ObjectBase* object = nullptr;
    zel::OwnedText id;
    zel::OwnedText uuid;
    ObjectCollNode* next = nullptr;
};
