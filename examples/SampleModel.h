#pragma once

// A UML model of any size, the same every time: a profile of stereotypes, then packages
// (namespaces owning classes, data types, interfaces, a nested namespace, comments,
// constraints, a component with its residences and a node), each followed by top-level
// tagged values that name elements of the package and a multiplicity. Comments,
// constraints, residences and deployments reach into the previous package too.

#include <cstdint>
#include <functional>

class RefTablePtr;

namespace sample {

class DocumentObjects;

// Objects of one package with what follows it (the package itself counts one).
constexpr int32_t objectsPerPackage = 64;
// Objects of the profile.
constexpr int32_t objectsOfProfile = 21;

// Packages for a model of about that many objects (at least one).
int32_t packagesFor(int64_t objects);
// Objects of a model with that many packages.
int64_t objectsOf(int32_t packages);

// Builds the model into `into`. The table is the document's: pushed on the UML context,
// given to every top-level object, and through the compositions to every part. progress is
// called after each package with the number built.
void buildSampleModel(int32_t packages, RefTablePtr* table, DocumentObjects& into,
                      const std::function<void(int32_t)>& progress = nullptr);

}  // namespace sample
