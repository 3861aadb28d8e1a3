#include "examples/TourModel.h"

#include <string>
#include <vector>

#include "examples/DocumentObjects.h"
#include "examples/TourBehavior.h"
#include "runtime/ModelCast.h"
#include "runtime/RefTablePtr.h"
#include "uml/UmlClasses.h"
#include "uml/management/UmlEntry.h"

namespace sample {

const char* const tourPackages[6] = {"Foundation",
                                     "Features and relationships",
                                     "Common behavior",
                                     "Collaborations and use cases",
                                     "State machines and activity graphs",
                                     "Model management"};

namespace {

const char* const unitNames[] = {"Orders", "Billing", "Stock", "Shipping", "Customers", "Catalog", "Payments", "Reports"};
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

constexpr int32_t classesPerUnit = sizeof classNames / sizeof *classNames;

// The classes of a unit's features and relationships, with the data type of their attributes.
struct FeatureClass {
    const char* name;
    const char* attributes[2];
    int32_t dataType;  // into dataTypeNames
    const char* operation;
};
const FeatureClass featureClasses[] = {
    {"Party", {"name", "code"}, 3, "rename"},          {"Customer", {"rating", "since"}, 1, "rate"},
    {"Supplier", {"terms", "since"}, 1, "negotiate"},  {"Order", {"total", "placed"}, 0, "place"},
    {"Line", {"quantity", "price"}, 2, "split"},        {"Product", {"price", "code"}, 0, "reprice"},
    {"Invoice", {"amount", "due"}, 0, "settle"},
};
enum FeatureClassIndex { kParty, kCustomer, kSupplier, kOrder, kLine, kProduct, kInvoice, kFeatureClasses };

template <class T>
T* make(const char* name) {
    return zel::modelCast<T>(UMLCreate(name));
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

// An element of the namespace that names it back, as tools write it.
template <class T>
T* member(uml::Namespace& space, const char* className, const std::string& name) {
    T* object = named<T>(space.getOwnedElement(), className, name);
    object->setNamespace_ref(space.getXid());
    return object;
}

// A feature of the classifier that names it back.
template <class T>
T* feature(uml::Classifier& owner, const char* className, const std::string& name) {
    T* object = named<T>(owner.getFeature(), className, name);
    object->setOwner_ref(owner.getXid());
    return object;
}

void expression(uml::Expression& value, const char* language, const std::string& body) {
    value.setLanguage(language);
    value.setBody(body.c_str());
}

void addRange(uml::Multiplicity& multiplicity, int32_t lower, int32_t upper) {
    auto* range = part<uml::MultiplicityRange>(multiplicity.getRange(), "MultiplicityRange");
    range->setLower(lower);
    range->setUpper(upper);
}

uml::Constraint* constraint(ZEL_ObjectColl& owner, const std::string& name, const char* body) {
    auto* rule = named<uml::Constraint>(owner, "Constraint", name);
    expression(*rule->getBody(), "OCL", body);
    return rule;
}

uml::TaggedValue* taggedValue(uml::TaggedValue* value, const char* tag, const std::string& text) {
    value->setTag(tag);
    value->setValue(text.c_str());
    return value;
}

uml::Attribute* attribute(uml::Classifier& owner, const std::string& name, ZEL_BaseObj* type, int32_t upper,
                          const char* initial) {
    auto* a = feature<uml::Attribute>(owner, "Attribute", name);
    a->setType_ref(type->getXid());
    a->setVisibility(uml::VisibilityKind_private);
    addRange(*a->getMultiplicity(), upper == 1 ? 1 : 0, upper);
    if (initial) expression(*a->getInitialValue(), "Java", initial);
    return a;
}

uml::AssociationEnd* end(uml::Association& association, const std::string& name, ZEL_BaseObj& type,
                         int32_t upper) {
    auto* e = named<uml::AssociationEnd>(association.getConnection(), "AssociationEnd", name);
    e->setAssociation_ref(association.getXid());
    e->setType_ref(type.getXid());
    e->setIsNavigable(true);
    addRange(*e->getMultiplicity(), upper == 1 ? 1 : 0, upper);
    return e;
}

// Each action of a sequence names it, and has one argument.
template <class T>
T* action(uml::ActionSequence& sequence, const char* className, const std::string& name, const char* argument) {
    auto* a = named<T>(sequence.getAction(), className, name);
    a->setActionSequence_ref(sequence.getXid());
    auto* value = named<uml::Argument>(a->getActualArgument(), "Argument", std::string(argument));
    value->setAction_ref(a->getXid());
    expression(*value->getValue(), "Java", argument);
    expression(*a->getScript(), "Java", name + "(" + argument + ")");
    return a;
}

uml::LinkEnd* linkEnd(uml::Link& link, uml::Instance& instance, uml::AssociationEnd& associationEnd) {
    auto* e = part<uml::LinkEnd>(link.getConnection(), "LinkEnd");
    e->setLink_ref(link.getXid());
    e->setInstance_and_inverse(&instance);
    e->setAssociationEnd_ref(associationEnd.getXid());
    return e;
}

uml::Transition& transition(ZEL_ObjectColl& parts, uml::StateVertex& from, uml::StateVertex& to) {
    auto* t = part<uml::Transition>(parts, "Transition");
    t->setSource_and_inverse(&from);
    t->setTarget_and_inverse(&to);
    return *t;
}

// What the units after a unit reach into.
struct Unit {
    uml::Package* foundation = nullptr;
    std::vector<uml::Class*> classes;
    std::vector<uml::DataType*> dataTypes;
    std::vector<uml::Interface*> interfaces;
    uml::Component* component = nullptr;
    uml::Node* node = nullptr;
    std::vector<uml::Class*> featureClasses;
    uml::Association* places = nullptr;
    uml::Attribute* position = nullptr;
    uml::AssociationClass* delivery = nullptr;
    uml::Class* warehouse = nullptr;
    uml::StateMachine* machine = nullptr;
};

class Builder {
public:
    Builder(RefTablePtr* table, DocumentObjects& into) : table_(table), into_(into) {}

    void addModel() {
        model_ = topLevel<uml::Model>("Model");
        model_->setName("Tour");
        for (int32_t i = 0; i < 6; ++i) packages_[i] = member<uml::Package>(*model_, "Package", tourPackages[i]);
        addProfile(*packages_[0]);
        tour::giveHeldValuesIds(*packages_[0]);
    }

    void addUnit(int32_t number) {
        Unit unit;
        name_ = unitNames[number % 8] + std::to_string(number / 8 + 1);
        addFoundation(unit);
        addFeatures(unit);
        addCommonBehavior(unit);
        addCollaborationsAndUseCases(number);
        addStateMachines(unit, number);
        addManagement(unit);
        for (uml::Package* package : packages_) {
            ZEL_ObjectColl& units = package->getOwnedElement();
            tour::giveHeldValuesIds(*units.Item(units.Count()));
        }

        taggedValue(topLevel<uml::TaggedValue>("TaggedValue"), "author", "team " + std::to_string(number % 7 + 1))
            ->setModelElement_ref(unit.foundation->getXid());
        taggedValue(topLevel<uml::TaggedValue>("TaggedValue"), "reviewed", "yes")
            ->setModelElement_ref(unit.featureClasses[kOrder]->getXid());
        previous_ = unit;
        hasPrevious_ = true;
    }

private:
    // A top-level object: given the table and an id of its own, with which it is entered in
    // the table, as the readers enter what they read, so that references to it resolve.
    template <class T>
    T* topLevel(const char* className) {
        T* object = make<T>(className);
        object->setRefTable(table_);
        object->getXid();
        into_.add(object);
        return object;
    }

    uml::Package* unitPackage(int32_t part) { return member<uml::Package>(*packages_[part], "Package", name_); }

    void addProfile(uml::Package& foundation) {
        auto* profile = member<uml::Package>(foundation, "Package", "Profile");
        for (const StereotypeLine& line : stereotypeLines) {
            auto* stereotype = member<uml::Stereotype>(*profile, "Stereotype", line.name);
            stereotype->setBaseClass("Class");
            stereotype->setIcon((std::string(line.name) + ".png").c_str());
            taggedValue(part<uml::TaggedValue>(stereotype->getRequiredTag(), "TaggedValue"), "persistent", "true");
            taggedValue(part<uml::TaggedValue>(stereotype->getRequiredTag(), "TaggedValue"), "table", line.table);
            constraint(stereotype->getStereotypeConstraint(), std::string(line.name) + "Rule", "self.isAbstract = false");
            stereotypes_.push_back(stereotype);
        }
    }

    // ---- The foundation: classifiers, annotations, deployment, a diagram ----------------------

    void addFoundation(Unit& unit) {
        uml::Package& package = *(unit.foundation = unitPackage(0));
        for (int32_t i = 0; i < classesPerUnit; ++i) unit.classes.push_back(addClass(package, i));
        for (const char* typeName : dataTypeNames) {
            unit.dataTypes.push_back(member<uml::DataType>(package, "DataType", typeName));
            unit.dataTypes.back()->setIsLeaf(true);
        }
        for (const char* interfaceName : interfaceNames)
            unit.interfaces.push_back(member<uml::Interface>(package, "Foundation.Core.Interface", interfaceName));
        auto* internal = member<uml::Namespace>(package, "Namespace", "internal");
        for (const char* className : internalNames)
            member<uml::Class>(*internal, "Class", className)->setVisibility(uml::VisibilityKind_private);

        for (int32_t k = 0; k < 5; ++k) {
            auto* note = named<uml::Comment>(package.getOwnedElement(), "Comment", commentTexts[k]);
            note->setAnnotatedElement_and_inverse(unit.classes[k * 4]);
            if (k == 0 && hasPrevious_) note->setAnnotatedElement_and_inverse(previous_.classes[0]);
            uml::Constraint* rule = constraint(package.getOwnedElement(), "inv" + std::to_string(k + 1), constraintBodies[k]);
            unit.classes[k * 4 + 1]->setConstraint_and_inverse(rule);
            if (k == 0 && hasPrevious_) previous_.classes[0]->setConstraint_and_inverse(rule);
        }
        // A template: the ledger is kept in a currency, money unless bound otherwise.
        auto* parameter = part<uml::TemplateParameter>(unit.classes[20]->getTemplateParameter(), "TemplateParameter");
        parameter->setModelElement_ref(unit.classes[15]->getXid());
        parameter->setDefaultElement_and_inverse(unit.dataTypes[0]);
        addDeployment(unit);
        addDiagram(unit);
    }

    uml::Class* addClass(uml::Package& package, int32_t i) {
        auto* type = member<uml::Class>(package, "Class", classNames[i]);
        type->setVisibility(static_cast<uml::_VisibilityKind>(i % 3));
        type->setIsSpecification(i % 10 == 7);
        type->setIsRoot(i == 0);
        type->setIsLeaf(i % 9 == 4);
        type->setIsAbstract(i % 6 == 5);
        type->setIsActive(i % 8 == 3);
        if (i % 2 == 0) stereotypes_[(i / 2) % stereotypes_.size()]->getExtendedElement().AddRefTo(type);
        return type;
    }

    // A component with four classes resident in it, deployed on this unit's node and on the
    // previous unit's.
    void addDeployment(Unit& unit) {
        auto* module = member<uml::Component>(*unit.foundation, "Component", name_ + "Module");
        for (int32_t k = 0; k < 4; ++k) {
            auto* residence = part<uml::ElementResidence>(module->getResidentElement(), "ElementResidence");
            residence->setResident_and_inverse(unit.classes[k * 6]);
            residence->setImplementationLocation_ref(module->getXid());
            residence->setVisibility(static_cast<uml::_VisibilityKind>(k % 3));
        }
        auto* host = member<uml::Node>(*unit.foundation, "Node", name_ + "Host");
        host->setResident_and_inverse(module);
        if (hasPrevious_) previous_.node->setResident_and_inverse(module);
        unit.component = module;
        unit.node = host;
    }

    // The package's class diagram: six of its classes, each drawn as a box.
    void addDiagram(Unit& unit) {
        auto* diagram = part<uml::Diagram>(unit.foundation->getOwnedDiagram(), "Diagram");
        diagram->setName((name_ + " classes").c_str());
        diagram->setToolName("zel example");
        diagram->setDiagramType("ClassDiagram");
        diagram->setStyle("grid=10;font=Sans 9");
        diagram->setOwner_ref(unit.foundation->getXid());
        diagram->setSubject_and_inverse(unit.foundation);
        for (int32_t k = 0; k < 6; ++k) {
            auto* box = part<uml::DiagramElement>(diagram->getElement(), "DiagramElement");
            box->setGeometry(("Left=" + std::to_string(20 + 160 * (k % 3)) + ";Top=" + std::to_string(20 + 120 * (k / 3)) +
                              ";Right=" + std::to_string(160 + 160 * (k % 3)) + ";Bottom=" + std::to_string(110 + 120 * (k / 3)) + ";")
                                 .c_str());
            box->setStyle(k % 2 ? "fill=#ffffcc" : "fill=#ccffff;bold=1");
            box->setDiagram_ref(diagram->getXid());
            box->setSubject_and_inverse(unit.classes[k]);
        }
    }

    // ---- Features and relationships -----------------------------------------------------------

    void addFeatures(Unit& unit) {
        uml::Package& package = *unitPackage(1);
        for (const FeatureClass& c : featureClasses) {
            auto* type = member<uml::Class>(package, "Class", c.name);
            attribute(*type, c.attributes[0], unit.dataTypes[c.dataType], 1, "0");
            attribute(*type, c.attributes[1], unit.dataTypes[1], -1, nullptr);
            auto* operation = feature<uml::Operation>(*type, "Operation", c.operation);
            operation->setConcurrency(uml::CallConcurrencyKind_guarded);
            operation->setSpecification(("void " + std::string(c.operation) + "(int by)").c_str());
            auto* by = named<uml::Parameter>(operation->getParameter(), "Parameter", "by");
            by->setBehavioralFeature_ref(operation->getXid());
            by->setType_ref(unit.dataTypes[2]->getXid());
            expression(*by->getDefaultValue(), "Java", "1");
            auto* result = named<uml::Parameter>(operation->getParameter(), "Parameter", "result");
            result->setBehavioralFeature_ref(operation->getXid());
            result->setKind(uml::ParameterDirectionKind_return);
            result->setType_ref(unit.dataTypes[0]->getXid());
            auto* method = feature<uml::Method>(*type, "Method", c.operation);
            method->setSpecification_and_inverse(operation);
            expression(*method->getBody(), "Java", "{ return by; }");
            unit.featureClasses.push_back(type);
        }
        std::vector<uml::Class*>& classes = unit.featureClasses;
        for (FeatureClassIndex child : {kCustomer, kSupplier}) {
            auto* generalization = member<uml::Generalization>(package, "Generalization", "");
            generalization->setChild_and_inverse(classes[child]);
            generalization->setParent_and_inverse(classes[kParty]);
            generalization->setDiscriminator("role");
        }

        auto* places = member<uml::Association>(package, "Association", "places");
        end(*places, "customer", *classes[kCustomer], 1);
        end(*places, "orders", *classes[kOrder], -1)->setOrdering(uml::OrderingKind_ordered);
        // An order holds its lines, each found by its position.
        auto* contains = member<uml::Association>(package, "Association", "contains");
        auto* whole = end(*contains, "order", *classes[kOrder], 1);
        whole->setAggregation(uml::AggregationKind_composite);
        auto* position = named<uml::Attribute>(whole->getQualifier(), "Attribute", "position");
        position->setAssociationEnd_ref(whole->getXid());
        position->setType_ref(unit.dataTypes[2]->getXid());
        addRange(*position->getMultiplicity(), 1, 1);
        end(*contains, "lines", *classes[kLine], -1)->setChangeability(uml::ChangeableKind_addOnly);
        // A delivery links an order to a product, with a date of its own.
        auto* delivery = member<uml::AssociationClass>(package, "AssociationClass", "Delivery");
        end(*delivery, "order", *classes[kOrder], -1);
        end(*delivery, "product", *classes[kProduct], -1);
        attribute(*delivery, "date", unit.dataTypes[1], 1, "today()");

        dependency<uml::Dependency>(package, "Dependency", "needs", *classes[kInvoice], *classes[kOrder]);
        auto* realizes = dependency<uml::Abstraction>(package, "Abstraction", "realizes", *classes[kOrder],
                                                      *unit.interfaces[0]);
        expression(*realizes->getMapping(), "OCL", "self.total = Persistent.value");
        dependency<uml::Usage>(package, "Usage", "uses", *classes[kInvoice], *classes[kProduct]);
        auto* binds = dependency<uml::Binding>(package, "Binding", "binds", *classes[kLine], *unit.classes[20]);
        binds->setArgument_and_inverse(unit.dataTypes[0]);
        dependency<uml::Permission>(package, "Permission", "imports", package, *unit.foundation);
        auto* flow = member<uml::Flow>(package, "Flow", "becomes");
        flow->setSource_and_inverse(classes[kOrder]);
        flow->setTarget_and_inverse(classes[kInvoice]);
        unit.places = places;
        unit.position = position;
        unit.delivery = delivery;
    }

    template <class T>
    T* dependency(uml::Package& package, const char* className, const char* name, uml::ModelElement& client,
                  uml::ModelElement& supplier) {
        auto* d = member<T>(package, className, name);
        d->setClient_and_inverse(&client);
        d->setSupplier_and_inverse(&supplier);
        return d;
    }

    // ---- Common behavior ----------------------------------------------------------------------

    void addCommonBehavior(Unit& unit) {
        uml::Package& package = *unitPackage(2);
        std::vector<uml::Class*>& classes = unit.featureClasses;
        auto* warehouse = member<uml::Class>(package, "Class", "Warehouse");
        auto* ship = feature<uml::Operation>(*warehouse, "Operation", "ship");
        named<uml::Parameter>(ship->getParameter(), "Parameter", "order")->setType_ref(classes[kOrder]->getXid());
        auto* shipped = member<uml::Signal>(package, "Signal", "Shipped");
        attribute(*shipped, "when", unit.dataTypes[1], 1, nullptr);
        shipped->getContext().AddRefTo(ship);
        auto* reception = feature<uml::Reception>(*warehouse, "Reception", "shipped");
        reception->setSignal_and_inverse(shipped);
        reception->setSpecification("on shipped: close the order");
        member<uml::Exception>(package, "Exception", "OutOfStock")->getContext().AddRefTo(ship);

        // Objects with slots, a link between two of them (its order end qualified), a link
        // object, and the instances of the component and the node that run them.
        auto* order = member<uml::Object>(package, "Object", "order1");
        order->getClassifier().AddRefTo(classes[kOrder]);
        auto* customer = member<uml::Object>(package, "Object", "customer1");
        customer->getClassifier().AddRefTo(classes[kCustomer]);
        auto* store = member<uml::Object>(package, "Object", "store1");
        store->getClassifier().AddRefTo(warehouse);
        auto* total = member<uml::DataValue>(package, "DataValue", "42");
        total->getClassifier().AddRefTo(unit.dataTypes[0]);
        ZEL_ObjectColl& orderFeatures = classes[kOrder]->getFeature();
        for (int32_t k = 1; k <= 2; ++k) {
            auto* slot = part<uml::AttributeLink>(order->getSlot(), "AttributeLink");
            slot->setName(dynamic_cast<uml::ModelElement&>(*orderFeatures.Item(k)).getName());
            slot->setInstance_ref(order->getXid());
            slot->setAttribute_ref(orderFeatures.Item(k)->getXid());
            slot->setValue_and_inverse(total);
        }
        ZEL_ObjectColl& placesEnds = unit.places->getConnection();
        auto* placed = member<uml::Link>(package, "Link", "places1");
        placed->setAssociation_ref(unit.places->getXid());
        linkEnd(*placed, *customer, dynamic_cast<uml::AssociationEnd&>(*placesEnds.Item(1)));
        auto* ordered = linkEnd(*placed, *order, dynamic_cast<uml::AssociationEnd&>(*placesEnds.Item(2)));
        auto* qualified = part<uml::AttributeLink>(ordered->getQualifiedValue(), "AttributeLink");
        qualified->setLinkEnd_ref(ordered->getXid());
        qualified->setAttribute_ref(unit.position->getXid());
        qualified->setValue_and_inverse(total);
        auto* delivered = member<uml::LinkObject>(package, "LinkObject", "delivery1");
        delivered->setAssociation_ref(unit.delivery->getXid());
        delivered->getClassifier().AddRefTo(unit.delivery);
        ZEL_ObjectColl& deliveryEnds = unit.delivery->getConnection();
        linkEnd(*delivered, *order, dynamic_cast<uml::AssociationEnd&>(*deliveryEnds.Item(1)));
        linkEnd(*delivered, *store, dynamic_cast<uml::AssociationEnd&>(*deliveryEnds.Item(2)));
        auto* server = member<uml::ComponentInstance>(package, "ComponentInstance", "server1");
        server->getClassifier().AddRefTo(unit.component);
        server->setResident_and_inverse(order);
        server->setResident_and_inverse(customer);
        auto* host = member<uml::NodeInstance>(package, "NodeInstance", "host1");
        host->getClassifier().AddRefTo(unit.node);
        host->setResident_and_inverse(server);

        // One action of each kind, in a sequence that holds a sequence of its own.
        auto* fulfil = member<uml::ActionSequence>(package, "ActionSequence", "fulfil");
        action<uml::CreateAction>(*fulfil, "CreateAction", "create", "order")
            ->setInstantiation_ref(classes[kOrder]->getXid());
        auto* call = action<uml::CallAction>(*fulfil, "CallAction", "ship", "order1");
        call->setOperation_ref(ship->getXid());
        expression(*call->getTarget(), "Java", "store1");
        auto* send = action<uml::SendAction>(*fulfil, "SendAction", "notify", "now");
        send->setSignal_and_inverse(shipped);
        send->setIsAsynchronous(true);
        action<uml::ReturnAction>(*fulfil, "ReturnAction", "answer", "order1");
        action<uml::DestroyAction>(*fulfil, "DestroyAction", "drop", "order1");
        auto* retry = named<uml::ActionSequence>(fulfil->getAction(), "ActionSequence", "retry");
        retry->setActionSequence_ref(fulfil->getXid());
        expression(*retry->getRecurrence(), "Java", "*[3]");
        action<uml::UninterpretedAction>(*retry, "UninterpretedAction", "wait", "1000");
        action<uml::TerminateAction>(*retry, "TerminateAction", "stop", "order1");

        auto* shipment = member<uml::Stimulus>(package, "Stimulus", "ship1");
        shipment->setArgument_and_inverse(order);
        shipment->setSender_and_inverse(customer);
        shipment->setReceiver_and_inverse(store);
        shipment->setCommunicationLink_and_inverse(placed);
        shipment->setDispatchAction_and_inverse(send);
        unit.warehouse = warehouse;
    }

    // ---- Collaborations and use cases -----------------------------------------------------------

    void addCollaborationsAndUseCases(int32_t number) {
        uml::Package& package = *unitPackage(3);
        const tour::Maker make("u" + std::to_string(number + 1) + ".");
        tour::addCollaboration(package.getOwnedElement(), make);
        tour::addUseCases(package.getOwnedElement(), make);
        auto* purchase = member<uml::UseCaseInstance>(package, "UseCaseInstance", "purchase1");
        purchase->getClassifier().AddRefTo(make.id("uc1").c_str());
    }

    // ---- State machines and activity graphs -------------------------------------------------------

    void addStateMachines(Unit& unit, int32_t number) {
        uml::Package& package = *unitPackage(4);
        ZEL_ObjectColl& owned = package.getOwnedElement();
        const tour::Maker make("u" + std::to_string(number + 1) + ".");
        tour::addStateMachine(owned, make);
        auto* doorMachine = dynamic_cast<uml::StateMachine*>(owned.Item(owned.Count()));
        tour::addActivityGraph(owned, make);
        auto* ordering = dynamic_cast<uml::StateMachine*>(owned.Item(owned.Count()));
        const std::string door = make.id("k1");

        // A lock that runs the door's machine inside a state of its own, and waits for an
        // alarm, for time, and for a change.
        auto* alarm = member<uml::Signal>(package, "Signal", "alarm");
        auto* alarmed = member<uml::SignalEvent>(package, "SignalEvent", "alarmed");
        alarmed->setSignal_ref(alarm->getXid());
        auto* later = member<uml::TimeEvent>(package, "TimeEvent", "later");
        expression(*later->getWhen(), "", "after 30 s");
        auto* emptied = member<uml::ChangeEvent>(package, "ChangeEvent", "emptied");
        expression(*emptied->getChangeExpression(), "OCL", "self.items->isEmpty()");
        auto* lock = member<uml::StateMachine>(package, "StateMachine", "lock");
        lock->setContext_ref(door.c_str());
        auto* top = named<uml::CompositeState>(lock->getTop(), "CompositeState", "top");
        auto* initial = part<uml::Pseudostate>(top->getSubvertex(), "Pseudostate");
        auto* running = named<uml::SubmachineState>(top->getSubvertex(), "SubmachineState", "running");
        running->setSubmachine_and_inverse(doorMachine);
        auto* opened = named<uml::StubState>(running->getSubvertex(), "StubState", "open");
        opened->setReferenceState(make.id("s3").c_str());
        auto* joined = named<uml::SynchState>(top->getSubvertex(), "SynchState", "both");
        joined->setBound(2);
        auto* locked = named<uml::FinalState>(top->getSubvertex(), "FinalState", "locked");
        ZEL_ObjectColl& transitions = lock->getTransitions();
        transition(transitions, *initial, *running);
        transition(transitions, *opened, *joined).setTrigger_and_inverse(alarmed);
        transition(transitions, *running, *joined).setTrigger_and_inverse(emptied);
        transition(transitions, *joined, *locked).setTrigger_and_inverse(later);

        // Restocking runs the ordering graph for each missing item, on a door that is idle.
        auto* idleDoor = member<uml::ClassifierInState>(package, "ClassifierInState", "Door[idle]");
        idleDoor->setType_ref(door.c_str());
        idleDoor->getInState().AddRefTo(make.id("s1").c_str());
        auto* restock = member<uml::ActivityGraph>(package, "ActivityGraph", "restock");
        restock->setContext_ref(door.c_str());
        auto* steps = part<uml::CompositeState>(restock->getTop(), "CompositeState");
        auto* begin = part<uml::Pseudostate>(steps->getSubvertex(), "Pseudostate");
        auto* reorder = named<uml::SubactivityState>(steps->getSubvertex(), "SubactivityState", "reorder");
        reorder->setSubmachine_and_inverse(ordering);
        reorder->setIsDynamic(true);
        expression(*reorder->getDynamicArguments(), "", "(item)");
        addRange(*reorder->getDynamicMultiplicity(), 0, -1);
        auto* waiting = named<uml::ObjectFlowState>(steps->getSubvertex(), "ObjectFlowState", "door");
        waiting->setType_ref(idleDoor->getXid());
        auto* finished = part<uml::FinalState>(steps->getSubvertex(), "FinalState");
        ZEL_ObjectColl& flows = restock->getTransitions();
        transition(flows, *begin, *waiting);
        transition(flows, *waiting, *reorder);
        transition(flows, *reorder, *finished);
        unit.machine = lock;
    }

    // ---- Model management --------------------------------------------------------------------------

    // A subsystem that offers the unit's services and imports what they use from the other
    // packages; the unit's package imports the lock's machine.
    void addManagement(Unit& unit) {
        uml::Package& package = *unitPackage(5);
        auto* services = member<uml::Subsystem>(package, "Subsystem", name_ + "Services");
        services->setIsInstantiable(true);
        feature<uml::Operation>(*services, "Operation", "serve")->setIsQuery(true);
        member<uml::Interface>(*services, "Interface", name_ + "Api");
        const std::pair<ZEL_BaseObj*, const char*> imports[] = {
            {unit.classes[0], "FoundationOrder"}, {unit.featureClasses[kOrder], "Order"}, {unit.warehouse, nullptr}};
        for (auto [element, alias] : imports) {
            auto* import = part<uml::ElementImport>(services->getElementImport(), "ElementImport");
            import->setPackage_ref(services->getXid());
            import->setModelElement_ref(element->getXid());
            if (alias) import->setAlias(alias);
            import->setVisibility(alias ? uml::VisibilityKind_public : uml::VisibilityKind_protected);
        }
        auto* machine = part<uml::ElementImport>(package.getElementImport(), "ElementImport");
        machine->setPackage_ref(package.getXid());
        machine->setModelElement_ref(unit.machine->getXid());
    }

    RefTablePtr* table_;
    DocumentObjects& into_;
    uml::Model* model_ = nullptr;
    uml::Package* packages_[6] = {};
    std::vector<uml::Stereotype*> stereotypes_;
    std::string name_;
    Unit previous_;
    bool hasPrevious_ = false;
};

}  // namespace

const int32_t objectsWithoutUnits = 28;
const int32_t objectsPerUnit = 424;

int32_t unitsFor(int64_t objects) {
    int64_t units = (objects - objectsWithoutUnits + objectsPerUnit / 2) / objectsPerUnit;
    if (units < 1) return 1;
    return units > INT32_MAX ? INT32_MAX : static_cast<int32_t>(units);
}

int64_t objectsOf(int32_t units) { return objectsWithoutUnits + int64_t{objectsPerUnit} * units; }

void buildTourModel(int32_t units, RefTablePtr* table, DocumentObjects& into,
                    const std::function<void(int32_t)>& progress) {
    Builder builder(table, into);
    builder.addModel();
    for (int32_t u = 0; u < units; ++u) {
        builder.addUnit(u);
        if (progress) progress(u + 1);
    }
}

}  // namespace sample
