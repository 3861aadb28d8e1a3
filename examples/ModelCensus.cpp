#include "examples/ModelCensus.h"

#include "examples/DocumentObjects.h"
#include "uml/UmlClasses.h"

namespace sample {

namespace {

// Visits each object once through the features that a document carries.
class Walker {
public:
    Walker(bool resolve, const Resolver& byText) : resolve_(resolve), byText_(byText) {}

    void object(ZEL_BaseObj* object) {
        if (!object) return;
        ++census.objects;
        ++census.byClass[object->getClassType()];
        if (auto* element = dynamic_cast<uml::ModelElement*>(object)) modelElement(*element);
        if (auto* space = dynamic_cast<uml::Namespace*>(object)) parts(space->getOwnedElement());
        if (auto* general = dynamic_cast<uml::GeneralizableElement*>(object)) {
            refs(general->getGeneralization());
            refs(general->getSpecialization());
        }
        if (auto* classifier = dynamic_cast<uml::Classifier*>(object)) {
            parts(classifier->getFeature());
            refs(classifier->getParticipant());
            refs(classifier->getPowertypeRange());
        }
        if (auto* stereotype = dynamic_cast<uml::Stereotype*>(object)) {
            parts(stereotype->getRequiredTag());
            refs(stereotype->getExtendedElement());
            parts(stereotype->getStereotypeConstraint());
        }
        if (auto* component = dynamic_cast<uml::Component*>(object)) {
            refs(component->getDeploymentLocation());
            parts(component->getResidentElement());
        }
        if (auto* node = dynamic_cast<uml::Node*>(object)) refs(node->getResident());
        if (auto* note = dynamic_cast<uml::Comment*>(object)) refs(note->getAnnotatedElement());
        if (auto* rule = dynamic_cast<uml::Constraint*>(object)) {
            refs(rule->getConstrainedElement());
            this->object(rule->getBody());
        }
        if (auto* view = dynamic_cast<uml::PresentationElement*>(object)) refs(view->getSubject());
        valueObject(object);
    }

    Census census;

private:
    void modelElement(uml::ModelElement& e) {
        single(e.getNamespace_ref(), [&] { return e.getNamespace(); });
        for (ZEL_ReferenceColl* c : {&e.getClientDependency(), &e.getConstraint(), &e.getSupplierDependency(),
                                     &e.getPresentation(), &e.getTargetFlow(), &e.getSourceFlow(),
                                     &e.getTemplateParameter3(), &e.getComment(), &e.getElementResidence(),
                                     &e.getTemplateParameter2()})
            refs(*c);
        single(e.getBinding_ref(), [&] { return e.getBinding(); });
        parts(e.getTemplateParameter());
    }

    // The value classes: no model element, plain base.
    void valueObject(ZEL_BaseObj* object) {
        if (auto* value = dynamic_cast<uml::TaggedValue*>(object)) {
            single(value->getStereotype_ref(), [&] { return value->getStereotype(); });
            single(value->getModelElement_ref(), [&] { return value->getModelElement(); });
        } else if (auto* residence = dynamic_cast<uml::ElementResidence*>(object)) {
            single(residence->getResident_ref(), [&] { return residence->getResident(); });
            single(residence->getImplementationLocation_ref(), [&] { return residence->getImplementationLocation(); });
        } else if (auto* multiplicity = dynamic_cast<uml::Multiplicity*>(object)) {
            parts(multiplicity->getRange());
        } else if (auto* range = dynamic_cast<uml::MultiplicityRange*>(object)) {
            single(range->getMultiplicity_ref(), [&] { return range->getMultiplicity(); });
        } else if (auto* parameter = dynamic_cast<uml::TemplateParameter*>(object)) {
            single(parameter->getDefaultElement_ref(), [&] { return parameter->getDefaultElement(); });
            single(parameter->getModelElement_ref(), [&] { return parameter->getModelElement(); });
            single(parameter->getModelElement2_ref(), [&] { return parameter->getModelElement2(); });
        }
    }

    void parts(ZEL_ObjectColl& parts) {
        for (int32_t i = 1; i <= parts.Count(); ++i) object(parts.Item(i));
    }

    void refs(ZEL_ReferenceColl& references) {
        census.references += references.Count();
        if (!resolve_) return;
        for (int32_t i = 1; i <= references.Count(); ++i)
            if (byText_ ? byText_(references.ItemRef(i)) : references.ReferencedItem(i) != nullptr) ++census.resolved;
    }

    template <class Resolve>
    void single(const char* reference, Resolve resolve) {
        if (!reference || !*reference) return;
        ++census.references;
        if (resolve_ && (byText_ ? byText_(reference) : resolve() != nullptr)) ++census.resolved;
    }

    bool resolve_;
    const Resolver& byText_;
};

}  // namespace

Census takeCensus(const DocumentObjects& objects, bool resolve, const Resolver& byText) {
    Walker walker(resolve, byText);
    for (ZEL_BaseObj* object : objects.items()) walker.object(object);
    return walker.census;
}

}  // namespace sample
