#pragma once

// The behaviour of a model as users draw it: a state machine, an activity graph, a
// collaboration and use cases. The example's model holds one of each per unit; the tests of
// the behavioural packages (tests/uml/BehaviorModelTest.cpp) build them alone, with the
// prefix "", and check the texts they write.

#include <string>

#include "runtime/ModelCast.h"
#include "uml/UmlClasses.h"

namespace tour {

// Makes parts with stored ids, the prefix before each local id ("k1"), so that the parts of
// many units keep ids of their own. Parts are added top-down to owners that already have the
// document's table, so that every part is entered in it and every reference between them is
// simple.
class Maker {
public:
    explicit Maker(std::string prefix = "") : prefix_(std::move(prefix)) {}

    std::string id(const char* local) const { return prefix_ + local; }

    template <class T = uml::ModelElement>
    T& add(ZEL_ObjectColl& parts, const char* className, const char* local, const char* name = nullptr) const {
        ZEL_BaseObj* object = create(className);
        object->setXid(id(local).c_str());
        parts.Add(object);
        if (name) dynamic_cast<uml::ModelElement&>(*object).setName(name);
        return *zel::modelCast<T>(object);
    }

private:
    static ZEL_BaseObj* create(const char* className);
    std::string prefix_;
};

// A class "Door" with two operations, call events on them, and a state machine of the door:
// its top composite state holds simple states with entry actions and internal transitions, a
// fork, and a composite state with a final state; its transitions have guards, effects and
// call-event triggers.
void addStateMachine(ZEL_ObjectColl& owned, const Maker& make);
// An activity graph of the class the state machine made ("k1"), with two partitions, action,
// call and object flow states.
void addActivityGraph(ZEL_ObjectColl& owned, const Maker& make);
// A collaboration that stands for an operation: classifier roles based on two classes, an
// association role with its end roles, and an interaction whose messages pass between the
// roles (one activated by another, one after a predecessor, one performing an action).
void addCollaboration(ZEL_ObjectColl& owned, const Maker& make);
// Use cases: one extended at an extension point under a condition, one included, and an actor.
void addUseCases(ZEL_ObjectColl& owned, const Maker& make);

// Every value held by value below the object (an expression, a multiplicity) that has no id
// yet gets one: its owner's id, ".", the feature ("ca1.recurrence"). A reader gives such a
// value an id of the document's own otherwise, and the copy would not write the same text.
void giveHeldValuesIds(ZEL_BaseObj& object);

}  // namespace tour
