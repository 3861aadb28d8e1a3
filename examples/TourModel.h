#pragma once

// A UML model of any size that visits the whole metamodel, the same every time: one model
// holding a package per part of the metamodel (the foundation; features and relationships;
// common behavior; collaborations and use cases; state machines and activity graphs; model
// management, with subsystems that import elements), each holding one package per unit, and
// after the model a few tagged values that name its elements, as tools write them. The
// foundation's unit packages carry a diagram of their classes. Units reach into the unit
// before them, so that references cross packages.

#include <cstdint>
#include <functional>

class RefTablePtr;

namespace sample {

class DocumentObjects;

// Objects of one unit, its values held by value included.
extern const int32_t objectsPerUnit;
// Objects of the model without units (the model, its packages, the profile).
extern const int32_t objectsWithoutUnits;
// The packages of the model, one per part of the metamodel, in their order.
extern const char* const tourPackages[6];

// Units for a model of about that many objects (at least one).
int32_t unitsFor(int64_t objects);
// Objects of a model of that many units.
int64_t objectsOf(int32_t units);

// Builds the model into `into`. The table is the document's: pushed on the UML context,
// given to every top-level object, and through the compositions to every part. progress is
// called after each unit with the number built.
void buildTourModel(int32_t units, RefTablePtr* table, DocumentObjects& into,
                    const std::function<void(int32_t)>& progress = nullptr);

}  // namespace sample
