/*
 * Builds a UML model whose names, flags and links follow from package and class indexes, so equal
 * arguments give the same structure. buildSampleModel drives one Builder: the profile comes first
 * because classes pick stereotypes from it, then the packages in order, since each links back to
 * the first class and the node of the one before. packagesFor and objectsOf convert between object
 * and package counts with the header's two constants.
 */
#include "examples/SampleModel.h"

#include <string>
#include <vector>

#include "examples/DocumentObjects.h"
#include "runtime/RefTablePtr.h"
#include "uml/UmlClasses.h"
#include "uml/management/UmlEntry.h"

namespace sample {

namespace {

const char* const packageNames[] = {"Orders", "Billing", "Stock", "Shipping", "Customers", "Catalog", "Payments", "Reports"};
const char* const classNames[] = {"Order",   "Invoice",  "Customer", "Address",  "Product",  "Price",
                                  "Line",    "Account",  "Payment",  "Shipment", "Carrier",  "Warehouse",
                                  "Item",    "Discount", "Tax",      "Currency", "Contract", "Supplier",
                                  "Employee", "Report",  "Ledger",   "Batch",    "Voucher",  "Receipt"};
const char* const dataTypeNames[] = {"Money", "Date", "Quantity", "Code"};
const char* const interfaceNames[] = {"Persistent", "Auditable", "Printable"};
const char* const internalNames[] = {"Cache", "Index", "Lock", "Queue"};
// Texts that need escaping, letters beyond ASCII (narrow text is UTF-8), and a line break
// (which keeps a text out of an attribute list).
const char* const commentTexts[] = {
    "Every order belongs to one customer.",
    "Amounts are kept in <Money> & never rounded.",
    "Prix en \342\202\254, taux fix\303\251 par la banque.",  // UTF-8: the euro sign, e acute
    "It's \"net\", not gross.",
    "Two rules:\nfirst the price,\nthen the tax.",
};
// addPackage reads this table and commentTexts with the same index, 0 to 4, so both need at least
// five entries.
const char* const constraintBodies[] = {
    "self.lines->size() > 0",
    "self.total >= 0 and self.total < 1000000",
    "self.customer->notEmpty()",
    "self.code.size() = 8",
    "Set{'open', 'closed'}->includes(self.state)",
};
struct StereotypeLine {
    const char* name;
    const char* table;
};
const StereotypeLine stereotypeLines[] = {
    {"entity", "entities"}, {"control", "controls"}, {"boundary", "boundaries"}, {"utility", "utilities"}};

// Comes to 24. The fixed strides below reach up to index 18 (k * 6 with k = 3), and
// objectsPerPackage counts on this length.
constexpr int32_t classesPerPackage = sizeof classNames / sizeof *classNames;

// T must be a type the created object has: on a mismatch the cast yields null, and callers use the
// result at once.
template <class T>
T* make(const char* name) {
    return dynamic_cast<T*>(UMLCreate(name));
}

// Makes an object of the class and adds it to the composition, which gives it its id and
// table and enters it in the table's index.
template <class T>
T* part(ZEL_ObjectColl& owner, const char* className) {
    T* object = make<T>(className);
    owner.Add(object);
    return object;
}

template <class T>
T* named(ZEL_ObjectColl& owner, const char* className, const std::string& name) {
    T* object = part<T>(owner, className);
    object->setName(name.c_str());
    return object;
}

uml::Constraint* constraint(ZEL_ObjectColl& owner, const std::string& name, const char* body) {
    auto* rule = named<uml::Constraint>(owner, "Constraint", name);
    rule->getBody()->setLanguage("OCL");
    rule->getBody()->setBody(body);
    rule->getBody()->getXid();  // a value held by value gets no id from a composition
    return rule;
}

uml::TaggedValue* taggedValue(uml::TaggedValue* value, const char* tag, const std::string& text) {
    value->setTag(tag);
    value->setValue(text.c_str());
    return value;
}

// Carries over what a package needs from earlier steps: the stereotypes, the previous package's
// first class and its node. These are plain pointers to objects already handed over, so those
// objects must stay alive while building goes on.
class Builder {
public:
    Builder(RefTablePtr* table, DocumentObjects& into) : table_(table), into_(into) {}

    // Makes 21 objects: the namespace and, for each of four stereotypes, the stereotype, two
    // tagged values, a constraint and its body (1 + 4 * 5).
    void addProfile() {
        auto* profile = topLevel<uml::Namespace>("Namespace");
        profile->setName("Profile");
        for (const StereotypeLine& line : stereotypeLines) {
            auto* stereotype = named<uml::Stereotype>(profile->getOwnedElement(), "Stereotype", line.name);
            stereotype->setBaseClass("Class");
            stereotype->setIcon((std::string(line.name) + ".png").c_str());
            taggedValue(part<uml::TaggedValue>(stereotype->getRequiredTag(), "TaggedValue"), "persistent", "true");
            taggedValue(part<uml::TaggedValue>(stereotype->getRequiredTag(), "TaggedValue"), "table", line.table);
            constraint(stereotype->getStereotypeConstraint(), std::string(line.name) + "Rule", "self.isAbstract = false");
            // addClass divides by this list's size, so it must be filled before the first package.
            stereotypes_.push_back(stereotype);
        }
    }

    void addPackage(int32_t number) {
        // Eight names are reused with a rising suffix: number 0 gives Orders1, 7 gives Reports1
        // and 8 gives Orders2.
        const std::string suffix = std::to_string(number / 8 + 1);
        const std::string name = packageNames[number % 8] + suffix;
        auto* package = topLevel<uml::Namespace>("UML:Namespace");
        package->setName(name.c_str());
        ZEL_ObjectColl& owned = package->getOwnedElement();

        std::vector<uml::Class*> classes;
        for (int32_t i = 0; i < classesPerPackage; ++i) classes.push_back(addClass(owned, i));
        for (const char* typeName : dataTypeNames) named<uml::DataType>(owned, "DataType", typeName)->setIsLeaf(true);
        std::vector<uml::Interface*> interfaces;
        for (const char* interfaceName : interfaceNames)
            interfaces.push_back(named<uml::Interface>(owned, "Foundation.Core.Interface", interfaceName));
        auto* internal = named<uml::Namespace>(owned, "Namespace", "internal");
        for (const char* className : internalNames)
            named<uml::Class>(internal->getOwnedElement(), "Class", className)->setVisibility(uml::VisibilityKind_private);

        // Comments go to classes 0, 4, 8, 12 and 16, constraints to 1, 5, 9, 13 and 17. The first
        // of each also reaches back to the previous package, which the first package lacks.
        for (int32_t k = 0; k < 5; ++k) {
            auto* note = named<uml::Comment>(owned, "Comment", commentTexts[k]);
            note->setAnnotatedElement_and_inverse(classes[k * 4]);
            if (k == 0 && previousClass_) note->setAnnotatedElement_and_inverse(previousClass_);
            uml::Constraint* rule = constraint(owned, "inv" + std::to_string(k + 1), constraintBodies[k]);
            classes[k * 4 + 1]->setConstraint_and_inverse(rule);
            if (k == 0 && previousClass_) previousClass_->setConstraint_and_inverse(rule);
        }
        addDeployment(owned, name, classes);

        // These values stand outside the package's composition and name their element by id. Team
        // numbers run from 1 to 7, so number 7 gives team 1 again.
        taggedValue(topLevel<uml::TaggedValue>("TaggedValue"), "author", "team " + std::to_string(number % 7 + 1))
            ->setModelElement_ref(classes[0]->getXid());
        taggedValue(topLevel<uml::TaggedValue>("TaggedValue"), "reviewed", "yes")->setModelElement_ref(classes[1]->getXid());
        taggedValue(topLevel<uml::TaggedValue>("TaggedValue"), "since", "1." + std::to_string(number % 10))
            ->setModelElement_ref(interfaces[0]->getXid());
        auto* multiplicity = topLevel<uml::Multiplicity>("Multiplicity");
        addRange(*multiplicity, 0, 1);
        addRange(*multiplicity, 1, number % 5 + 1);

        // Set last, because the loop above still needs the previous package's class.
        previousClass_ = classes[0];
    }

private:
    // A top-level object: given the table (not entered in it) and an id of its own.
    template <class T>
    T* topLevel(const char* className) {
        T* object = make<T>(className);
        object->setRefTable(table_);
        object->getXid();
        into_.add(object);
        return object;
    }

    // Derives the flags from the index, so the mix is the same in each package: classes 5, 11, 17
    // and 23 are abstract, while 4, 13 and 22 are leaves.
    uml::Class* addClass(ZEL_ObjectColl& owned, int32_t i) {
        auto* type = named<uml::Class>(owned, "Class", classNames[i]);
        type->setVisibility(static_cast<uml::_VisibilityKind>(i % 3));
        type->setIsSpecification(i % 10 == 7);
        type->setIsRoot(i == 0);
        type->setIsLeaf(i % 9 == 4);
        type->setIsAbstract(i % 6 == 5);
        type->setIsActive(i % 8 == 3);
        // Even-numbered classes take the stereotypes in turn: class 0 the first, 2 the second, 8
        // the first again. The reference is added at the stereotype, so its list grows with each
        // package.
        if (i % 2 == 0) stereotypes_[(i / 2) % stereotypes_.size()]->getExtendedElement().AddRefTo(type);
        return type;
    }

    // A component with four classes resident in it, deployed on this package's node and on
    // the previous package's.
    void addDeployment(ZEL_ObjectColl& owned, const std::string& name, const std::vector<uml::Class*>& classes) {
        auto* module = named<uml::Component>(owned, "Component", name + "Module");
        for (int32_t k = 0; k < 4; ++k) {
            auto* residence = part<uml::ElementResidence>(module->getResidentElement(), "ElementResidence");
            residence->setResident_and_inverse(classes[k * 6]);
            residence->setImplementationLocation_ref(module->getXid());
            residence->setVisibility(static_cast<uml::_VisibilityKind>(k % 3));
        }
        auto* host = named<uml::Node>(owned, "Node", name + "Host");
        host->setResident_and_inverse(module);
        // Must run before previousHost_ moves on; otherwise the new node would be given the module
        // twice and the previous node not at all.
        if (previousHost_) previousHost_->setResident_and_inverse(module);
        previousHost_ = host;
    }

    static void addRange(uml::Multiplicity& multiplicity, int32_t lower, int32_t upper) {
        auto* range = part<uml::MultiplicityRange>(multiplicity.getRange(), "MultiplicityRange");
        range->setLower(lower);
        range->setUpper(upper);
    }

    RefTablePtr* table_;
    DocumentObjects& into_;
    std::vector<uml::Stereotype*> stereotypes_;
    uml::Class* previousClass_ = nullptr;
    uml::Node* previousHost_ = nullptr;
};

}  // namespace

// Adding half a package before dividing rounds to the nearest count: 1000 objects give (1000 - 21
// + 32) / 64 = 15, which makes 981. Small requests still give 1, and large results stop at
// INT32_MAX.
int32_t packagesFor(int64_t objects) {
    int64_t packages = (objects - objectsOfProfile + objectsPerPackage / 2) / objectsPerPackage;
    if (packages < 1) return 1;
    return packages > INT32_MAX ? INT32_MAX : static_cast<int32_t>(packages);
}

// The 64 are the package, 24 classes, 4 data types, 3 interfaces, the inner namespace with 4
// classes, 5 comments, 5 constraints with their bodies, a component with 4 residences, a node, 3
// tagged values and a multiplicity with 2 ranges. Widening first keeps 40,000,000 packages from
// overflowing 32 bits.
int64_t objectsOf(int32_t packages) { return objectsOfProfile + int64_t{objectsPerPackage} * packages; }

void buildSampleModel(int32_t packages, RefTablePtr* table, DocumentObjects& into,
                      const std::function<void(int32_t)>& progress) {
    Builder builder(table, into);
    builder.addProfile();
    for (int32_t p = 0; p < packages; ++p) {
        builder.addPackage(p);
        if (progress) progress(p + 1);
    }
}

}  // namespace sample
