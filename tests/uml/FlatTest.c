/* A C client: opens libtavrel.so and drives a flat function or more of every class of the UML
   library that has one through dlsym, with the runtime's collection functions found the same way;
   then builds a model of its own and writes it. */
#include <stdlib.h>
#include <unistd.h>

#include "runtime/ExportInterface.h"
#include "runtime/ImportInterface.h"
#include "runtime/RefTableFunctions.h"
#include "uml/UmlFlat.h"
#include "uml/management/UmlEntry.h"
#include "tests/support/FlatCheck.h"

/* The runtime's functions, reached through the library that depends on it. */
static void (*setXid)(ZEL_BaseObj*, const char*);
/* Like setXid, these four pointers stay null until main fills them with dlsym, after its own
   checks on a model element and just before it calls the drive functions. A drive function called
   any earlier would jump through a null pointer. */
static int32_t (*Count_Reference)(ZEL_ReferenceColl*);
/* Positions count from 1, so item 1 is the first entry. The answer is the stored reference text
   and not the bare id: an object with the id c1 appears as "anid=c1". */
static const char* (*ItemRef)(ZEL_ReferenceColl*, int32_t);
static int32_t (*Count_Object)(ZEL_ObjectColl*);
/* Adding an object hands it to the owner of the collection. The drive functions therefore never
   destroy an object they have added; it goes when its owner is destroyed, and a destroy call of
   its own would free it twice. */
static void (*Add_Object)(ZEL_ObjectColl*, ZEL_BaseObj*);

/* Namespaces, generalizable elements, classifiers and their kinds. */
static void driveClassifiers(void* library, CreateFunction create, DestroyFunction destroy) {
    /* Each lookup yields a local pointer named f_ plus the symbol, found at run time and not
       linked. A misspelt or unexported name is thus counted as a failure here and does not stop
       the program from linking. */
    LOOKUP(library, getOwnedElement);
    LOOKUP(library, setIsAbstract);
    LOOKUP(library, isAbstract);
    LOOKUP(library, getGeneralization);
    LOOKUP(library, setIsActive);
    LOOKUP(library, isActive);
    LOOKUP(library, getFeature);
    LOOKUP(library, getParticipant);
    LOOKUP(library, getClassifierRole);
    LOOKUP(library, getClassifierRole_ModelElement);
    LOOKUP(library, getDeploymentLocation);
    LOOKUP(library, setDeploymentLocation_and_inverse);
    LOOKUP(library, getResident);
    LOOKUP(library, setResident_and_inverse);
    LOOKUP(library, getResidentElement);
    /* The count of failures is shared by the whole program and is not reset between functions.
       This return keeps the code below from calling a pointer that was not found, and it also
       skips this function when an earlier one has already failed. */
    if (failures) return;

    ZEL_BaseObj* space = create("Namespace");
    ZEL_BaseObj* element = create("ModelElement");
    ZEL_BaseObj* klass = create("UML:Class");
    ZEL_BaseObj* dataType = create("Foundation.Core.DataType");
    ZEL_BaseObj* interface_ = create("Interface");
    ZEL_BaseObj* component = create("Component");
    ZEL_BaseObj* node = create("Node");

    /* A flat function takes a handle of its own class or of a class derived from it. A class is a
       namespace too, so both handles answer a collection, while the plain model element in the
       next check gets null. */
    CHECK(f_getOwnedElement(space) != NULL && f_getOwnedElement(klass) != NULL);
    CHECK(f_getOwnedElement(element) == NULL);
    f_setIsAbstract(dataType, 1);
    CHECK(f_isAbstract(dataType) == 1 && f_isAbstract(element) == 0);
    CHECK(f_getGeneralization(interface_) != NULL && f_getGeneralization(space) == NULL);
    /* Flags are reduced to 0 or 1 when they are stored: 7 goes in and 1 comes out. The data type
       refuses this flag although it is a classifier like the class, because its own class does not
       have it. */
    f_setIsActive(klass, 7);
    CHECK(f_isActive(klass) == 1 && f_isActive(dataType) == 0);
    CHECK(f_getFeature(interface_) != NULL && f_getFeature(space) == NULL);
    CHECK(f_getParticipant(node) != NULL);
    /* The classifier's back end keeps the plain name; a plain model element has none. */
    CHECK(f_getClassifierRole(klass) != NULL && f_getClassifierRole(element) == NULL);
    /* A class holds two separate role collections, one as a classifier and one as a model element.
       The check compares the addresses of the two, so it would catch two flat names that lead to
       the same collection. */
    CHECK(f_getClassifierRole_ModelElement(klass) != f_getClassifierRole(klass));

    /* The ids are set before the two objects are linked, because a link records the other end by
       its id. The checks below rely on that when they expect "anid=c1" on the node's side. */
    setXid(component, "c1");
    setXid(node, "n1");
    f_setDeploymentLocation_and_inverse(component, node);
    f_setResident_and_inverse(node, node); /* a node resides in no node */
    /* The first call was made on the component alone, yet both sides are checked: the component
       lists one location and the node one resident. A count of 1 on the node also shows that the
       refused second call left no half-made link. */
    CHECK(Count_Reference(f_getDeploymentLocation(component)) == 1);
    CHECK(same(ItemRef(f_getResident(node), 1), "anid=c1") && Count_Reference(f_getResident(node)) == 1);
    Add_Object(f_getResidentElement(component), create("ElementResidence")); /* the component owns it */
    CHECK(Count_Object(f_getResidentElement(component)) == 1 && f_getResidentElement(node) == NULL);

    /* The element residence has no destroy call of its own because the component took it above.
       The seven handles here are the ones that nothing else owns. */
    destroy(space);
    destroy(element);
    destroy(klass);
    destroy(dataType);
    destroy(interface_);
    destroy(component);
    destroy(node);
}

/* Comments, constraints, presentation elements, stereotypes and tagged values. */
static void driveAnnotations(void* library, CreateFunction create, DestroyFunction destroy) {
    LOOKUP(library, getComment);
    LOOKUP(library, getConstraint);
    LOOKUP(library, getPresentation);
    LOOKUP(library, setAnnotatedElement_and_inverse);
    LOOKUP(library, getAnnotatedElement);
    LOOKUP(library, setConstraint_and_inverse);
    LOOKUP(library, getConstrainedElement);
    LOOKUP(library, getBody_Constraint);
    /* This name stores a reference by id only and touches no other object, unlike the names that
       end in _and_inverse, which take two handles and update both. That is why a made-up id such
       as s1 can be used below. */
    LOOKUP(library, setConstrainedElement2_ref);
    LOOKUP(library, getConstrainedElement2_ref);
    LOOKUP(library, VBgetConstrainedElement2_ref);
    LOOKUP(library, setSubject_and_inverse);
    LOOKUP(library, getSubject);
    LOOKUP(library, setIcon);
    LOOKUP(library, getIcon);
    LOOKUP(library, VBgetBaseClass);
    LOOKUP(library, getRequiredTag);
    LOOKUP(library, getStereotypeConstraint);
    LOOKUP(library, setTag);
    LOOKUP(library, setValue);
    LOOKUP(library, getValue);
    LOOKUP(library, setStereotype_TaggedValue_ref);
    LOOKUP(library, getStereotype_TaggedValue_ref);
    LOOKUP(library, getStereotype_ref);
    LOOKUP(library, getBody);
    LOOKUP(library, setBody);
    if (failures) return;

    ZEL_BaseObj* klass = create("Class");
    ZEL_BaseObj* comment = create("Comment");
    ZEL_BaseObj* constraint = create("UML:Constraint");
    ZEL_BaseObj* presentation = create("PresentationElement");
    ZEL_BaseObj* stereotype = create("Foundation.Extension_Mechanisms.Stereotype");
    ZEL_BaseObj* tag = create("TaggedValue");
    setXid(klass, "k1");

    /* The call is made on the comment, and the check after it looks at both ends. The presentation
       element passed next is refused, so the comment's count stays at 1 and does not grow to 2. */
    f_setAnnotatedElement_and_inverse(comment, klass);
    f_setAnnotatedElement_and_inverse(comment, presentation); /* not a model element */
    CHECK(Count_Reference(f_getComment(klass)) == 1 && Count_Reference(f_getAnnotatedElement(comment)) == 1);
    f_setConstraint_and_inverse(klass, constraint);
    CHECK(same(ItemRef(f_getConstrainedElement(constraint), 1), "anid=k1"));
    f_setSubject_and_inverse(presentation, klass);
    /* The link is read back from the class's side. Asking the class itself for a subject gives
       null, because only a presentation element has one. */
    CHECK(Count_Reference(f_getPresentation(klass)) == 1 && f_getSubject(klass) == NULL);

    /* The constraint's body is an object of its own, reached through the constraint and never
       destroyed here. The function with the long name answers that object, and plain getBody then
       reads the text inside it, which is why plain getBody on the constraint itself gives null. */
    ZEL_BaseObj* body = f_getBody_Constraint(constraint);
    CHECK(body != NULL && f_getBody_Constraint(comment) == NULL);
    f_setBody(body, "self.isActive");
    CHECK(same(f_getBody(body), "self.isActive") && f_getBody(constraint) == NULL);
    f_setConstrainedElement2_ref(constraint, "s1");
    CHECK(same(f_getConstrainedElement2_ref(constraint), "anid=s1"));
    /* With no buffer the function copies nothing and answers the length of the text. The stored
       text is "anid=s1", so the five characters of the prefix and the two of the id make 7. */
    CHECK(f_VBgetConstrainedElement2_ref(constraint, NULL, 0) == 7);

    f_setIcon(stereotype, "i.png");
    /* No base class was ever set on the stereotype, so its length is 0. The same 0 is what a
       handle of the wrong class gets elsewhere, so a caller cannot tell the two cases apart by the
       length. */
    CHECK(same(f_getIcon(stereotype), "i.png") && f_VBgetBaseClass(stereotype, NULL, 0) == 0);
    f_setTag(tag, "author");
    f_setValue(tag, "me");
    /* The tagged value's reference to its stereotype has a flat name that carries its class. The
       plain getStereotype_ref, checked below, does not see what is stored here. */
    f_setStereotype_TaggedValue_ref(tag, "s1");
    CHECK(same(f_getValue(tag), "me") && same(f_getStereotype_TaggedValue_ref(tag), "anid=s1"));
    CHECK(f_getStereotype_ref(tag) == NULL); /* the model element's function */
    /* From here on the stereotype owns the tag, so the tag is missing from the destroy calls at
       the end. Its handle is still valid for the check that follows, since the stereotype is still
       alive. */
    Add_Object(f_getRequiredTag(stereotype), tag);
    CHECK(Count_Object(f_getRequiredTag(stereotype)) == 1 && f_getStereotypeConstraint(tag) == NULL);

    destroy(klass);
    destroy(comment);
    destroy(constraint);
    destroy(presentation);
    destroy(stereotype);
}

/* The value classes: one set of expression functions serves every kind. */
static void driveValues(void* library, CreateFunction create, DestroyFunction destroy) {
    /* The names go to the factory one by one, and the loop takes its length from the array. A
       further kind of expression needs only a new entry here. */
    static const char* const kinds[] = {
        "Expression", "ActionExpression", "ArgListsExpression", "BooleanExpression", "IterationExpression",
        "MappingExpression", "ObjectSetExpression", "ProcedureExpression", "TimeExpression", "TypeExpression"};
    LOOKUP(library, setLanguage);
    LOOKUP(library, VBgetLanguage);
    LOOKUP(library, getLanguage);
    LOOKUP(library, getRange);
    LOOKUP(library, setLower);
    LOOKUP(library, getLower);
    LOOKUP(library, setUpper);
    LOOKUP(library, getUpper);
    LOOKUP(library, setMultiplicity_ref);
    LOOKUP(library, getMultiplicity_ref);
    LOOKUP(library, getMultiplicity);
    LOOKUP(library, setDefaultElement_and_inverse);
    LOOKUP(library, getDefaultElement_ref);
    LOOKUP(library, getTemplateParameter3);
    LOOKUP(library, setModelElement_ref);
    LOOKUP(library, VBgetModelElement_ref);
    LOOKUP(library, setVisibility_ElementResidence);
    LOOKUP(library, getVisibility_ElementResidence);
    LOOKUP(library, getVisibility);
    LOOKUP(library, setResident_ElementResidence_and_inverse);
    LOOKUP(library, getResident_ElementResidence_ref);
    LOOKUP(library, getElementResidence);
    LOOKUP(library, setImplementationLocation_ref);
    LOOKUP(library, getImplementationLocation_ref);
    if (failures) return;

    char buffer[4];
    for (size_t i = 0; i < sizeof kinds / sizeof kinds[0]; ++i) {
        ZEL_BaseObj* expression = create(kinds[i]);
        CHECK(expression != NULL);
        f_setLanguage(expression, "OCL");
        CHECK(same(f_getLanguage(expression), "OCL"));
        /* The buffer is filled with a known character first, so that a byte the function did not
           write can be told from one it did. */
        memset(buffer, 'x', sizeof buffer);
        /* The size limits what is copied and not what is answered. "OCL" with a size of 2 gives
           the full length 3, puts "OC" in the buffer and leaves the third byte as the filler x, so
           no terminator is written when the text is cut. */
        CHECK(f_VBgetLanguage(expression, buffer, 2) == 3 && memcmp(buffer, "OCx", 3) == 0);
        destroy(expression);
    }

    ZEL_BaseObj* multiplicity = create("Multiplicity");
    ZEL_BaseObj* range = create("UML:MultiplicityRange");
    /* A negative bound must survive the trip: -1 is stored and read back as -1. The multiplicity,
       which is not a range, answers 0 for the same question. */
    f_setLower(range, -1);
    f_setUpper(range, 5);
    f_setMultiplicity_ref(range, "m1");
    CHECK(f_getLower(range) == -1 && f_getUpper(range) == 5 && f_getLower(multiplicity) == 0);
    /* The reference reads back as text even though nothing here has the id m1. The form that
       answers an object has nothing to find and gives null. */
    CHECK(same(f_getMultiplicity_ref(range), "anid=m1") && f_getMultiplicity(range) == NULL);
    /* The range now belongs to the multiplicity and is destroyed with it, so only the multiplicity
       is in the destroy calls below. */
    Add_Object(f_getRange(multiplicity), range);
    CHECK(Count_Object(f_getRange(multiplicity)) == 1 && f_getRange(range) == NULL);

    ZEL_BaseObj* element = create("ModelElement");
    ZEL_BaseObj* parameter = create("TemplateParameter");
    ZEL_BaseObj* residence = create("ElementResidence");
    setXid(element, "e1");
    setXid(parameter, "p1");
    f_setDefaultElement_and_inverse(parameter, element);
    f_setDefaultElement_and_inverse(parameter, residence); /* not a model element */
    /* Had the second call been accepted, the reference would no longer name the element. It still
       reads "anid=e1", and the element's own list still starts with the parameter. */
    CHECK(same(f_getDefaultElement_ref(parameter), "anid=e1"));
    CHECK(same(ItemRef(f_getTemplateParameter3(element), 1), "anid=p1"));
    /* The form of the text decides the prefix. A bare id such as e1 is stored as "anid=e1", while
       a text that begins with http: is stored as a pointer, with "pntr=" in front. */
    f_setModelElement_ref(parameter, "http:x");
    CHECK(f_VBgetModelElement_ref(parameter, NULL, 0) == 11); /* "pntr=http:x" */

    f_setVisibility_ElementResidence(residence, 2);
    /* The plain getVisibility belongs to the model element, which a residence is not. It answers 0
       even though the residence's own visibility was just set to 2. */
    CHECK(f_getVisibility_ElementResidence(residence) == 2 && f_getVisibility(residence) == 0);
    f_setResident_ElementResidence_and_inverse(residence, element);
    CHECK(same(f_getResident_ElementResidence_ref(residence), "anid=e1"));
    CHECK(Count_Reference(f_getElementResidence(element)) == 1);
    /* Only the text is stored, so no component with the id c1 has to exist. The resident set above
       is different: that call took two handles, and the element lists the residence in return. */
    f_setImplementationLocation_ref(residence, "c1");
    CHECK(same(f_getImplementationLocation_ref(residence), "anid=c1"));

    destroy(multiplicity);
    destroy(element);
    destroy(parameter);
    destroy(residence);
}

/* Features, parameters, operations and methods: a feature name that several classes share
   reaches each class only through its own flat name. */
static void driveFeatures(void* library, CreateFunction create, DestroyFunction destroy) {
    LOOKUP(library, setOwner_ref);
    LOOKUP(library, getOwner_ref);
    LOOKUP(library, setOwnerScope);
    LOOKUP(library, getOwnerScope);
    LOOKUP(library, getClassifierRole_Feature);
    LOOKUP(library, setType_ref);
    LOOKUP(library, getType_ref);
    LOOKUP(library, VBgetType_ref);
    LOOKUP(library, getMultiplicity_StructuralFeature);
    LOOKUP(library, getMultiplicity);
    LOOKUP(library, setChangeability);
    LOOKUP(library, getChangeability);
    LOOKUP(library, getInitialValue);
    LOOKUP(library, getAssociationEndRole_Attribute);
    LOOKUP(library, getParameter);
    LOOKUP(library, setIsQuery);
    LOOKUP(library, isQuery);
    LOOKUP(library, setType_Parameter_ref);
    LOOKUP(library, getType_Parameter_ref);
    LOOKUP(library, getDefaultValue);
    LOOKUP(library, setKind);
    LOOKUP(library, getKind);
    LOOKUP(library, setIsRoot_Operation);
    LOOKUP(library, isRoot_Operation);
    LOOKUP(library, isRoot);
    LOOKUP(library, setConcurrency);
    LOOKUP(library, getConcurrency);
    LOOKUP(library, setSpecification_Operation);
    LOOKUP(library, VBgetSpecification_Operation);
    LOOKUP(library, setMethod_and_inverse);
    LOOKUP(library, getMethod);
    LOOKUP(library, getSpecification_Method_ref);
    LOOKUP(library, getBody_Method);
    LOOKUP(library, getBody);
    if (failures) return;

    ZEL_BaseObj* attribute = create("Attribute");
    ZEL_BaseObj* parameter = create("UML:Parameter");
    ZEL_BaseObj* operation = create("Foundation.Core.Operation");
    ZEL_BaseObj* method = create("Method");

    /* The owner is named by id alone, so no classifier is created for it. The text "anid=k1" is
       all that the attribute keeps. */
    f_setOwner_ref(attribute, "k1");
    f_setOwnerScope(attribute, 1);
    CHECK(same(f_getOwner_ref(attribute), "anid=k1") && f_getOwnerScope(attribute) == 1);
    CHECK(f_getClassifierRole_Feature(method) != NULL && f_getClassifierRole_Feature(parameter) == NULL);
    f_setType_ref(attribute, "t1");
    f_setType_ref(parameter, "t1"); /* not a structural feature */
    /* Attribute and parameter both have a type, under two flat names. Different ids are used, t1
       and t2, so a function that reached the wrong class would show the wrong text in the checks
       below. */
    f_setType_Parameter_ref(parameter, "t2");
    CHECK(same(f_getType_ref(attribute), "anid=t1") && f_getType_ref(parameter) == NULL);
    CHECK(same(f_getType_Parameter_ref(parameter), "anid=t2") && f_getType_Parameter_ref(attribute) == NULL);
    /* The attribute's type is the text "anid=t1", 7 characters long. The parameter does have a
       type, but not one that this name can reach, so the answer for it is 0. */
    CHECK(f_VBgetType_ref(attribute, NULL, 0) == 7 && f_VBgetType_ref(parameter, NULL, 0) == 0);
    /* The attribute's multiplicity is reached only through the name that carries its class. The
       plain name is the one used on a multiplicity range earlier and gives null here. */
    CHECK(f_getMultiplicity_StructuralFeature(attribute) != NULL && f_getMultiplicity(attribute) == NULL);
    f_setChangeability(attribute, 2);
    CHECK(f_getChangeability(attribute) == 2);
    CHECK(f_getInitialValue(attribute) != NULL && f_getInitialValue(parameter) == NULL);
    CHECK(f_getAssociationEndRole_Attribute(attribute) != NULL);

    CHECK(f_getDefaultValue(parameter) != NULL && f_getDefaultValue(attribute) == NULL);
    /* The kind is a plain number that comes back as it was stored. An operation has no kind and
       answers 0, which is also a value that a parameter could hold. */
    f_setKind(parameter, 3);
    CHECK(f_getKind(parameter) == 3 && f_getKind(operation) == 0);
    Add_Object(f_getParameter(operation), parameter); /* the operation owns it */
    CHECK(Count_Object(f_getParameter(operation)) == 1 && f_getParameter(parameter) == NULL);
    /* The low byte of 256 is 0, so a conversion that kept only one byte would lose the flag. The
       check expects 1, which holds only if the whole value is compared with 0. */
    f_setIsQuery(method, 256); /* any value but 0 */
    CHECK(f_isQuery(method) == 1 && f_isQuery(attribute) == 0);
    f_setIsRoot_Operation(operation, 1);
    /* The flag set above is the operation's own. Plain isRoot is for other classes, so it answers
       0 for the operation and does not report the 1 that was stored. */
    CHECK(f_isRoot_Operation(operation) == 1 && f_isRoot(operation) == 0);
    f_setConcurrency(operation, 1);
    CHECK(f_getConcurrency(operation) == 1);
    f_setSpecification_Operation(operation, "pre");
    CHECK(f_VBgetSpecification_Operation(operation, NULL, 0) == 3);

    /* The operation needs its id before it is linked, because the method records it as its
       specification and the check expects "anid=o1" there. */
    setXid(operation, "o1");
    f_setMethod_and_inverse(operation, method);
    f_setMethod_and_inverse(operation, attribute); /* not a method */
    /* The attribute offered in the second call was refused, so the operation has one method and
       not two. The method's reference back to the operation was written by the same single call. */
    CHECK(Count_Reference(f_getMethod(operation)) == 1 && same(f_getSpecification_Method_ref(method), "anid=o1"));
    ZEL_BaseObj* body = f_getBody_Method(method);
    /* The body object exists although no text was ever given to it, so the object is not null but
       its text is. The operation, which is not a method, gives null already at the first step. */
    CHECK(body != NULL && f_getBody(body) == NULL && f_getBody_Method(operation) == NULL);

    /* The parameter is left out because the operation took it as one of its parameters. The body
       of the method is left out too, since it was obtained from the method and not created here. */
    destroy(attribute);
    destroy(operation);
    destroy(method);
}

/* Generalizations, flows, associations and dependencies, with the foundation's ends of their
   pairs. */
static void driveRelationships(void* library, CreateFunction create, DestroyFunction destroy) {
    LOOKUP(library, setGeneralization_and_inverse);
    LOOKUP(library, getChild_ref);
    LOOKUP(library, setDiscriminator);
    LOOKUP(library, VBgetDiscriminator);
    LOOKUP(library, setPowertypeRange_and_inverse);
    LOOKUP(library, getPowertype_ref);
    LOOKUP(library, setTargetFlow_and_inverse);
    LOOKUP(library, getTarget);
    LOOKUP(library, getConnection);
    LOOKUP(library, getLink);
    LOOKUP(library, setParticipant_and_inverse);
    LOOKUP(library, getSpecification);
    LOOKUP(library, setIsNavigable);
    LOOKUP(library, isNavigable);
    LOOKUP(library, setAggregation);
    LOOKUP(library, getAggregation);
    LOOKUP(library, getMultiplicity_AssociationEnd);
    LOOKUP(library, setType_AssociationEnd_ref);
    LOOKUP(library, getType_AssociationEnd_ref);
    LOOKUP(library, getQualifier);
    LOOKUP(library, setClientDependency_and_inverse);
    LOOKUP(library, getClient);
    LOOKUP(library, getSupplier);
    LOOKUP(library, getMapping);
    LOOKUP(library, setBinding_and_inverse);
    LOOKUP(library, getBinding_ref);
    LOOKUP(library, getArgument);
    if (failures) return;

    ZEL_BaseObj* klass = create("Class");
    ZEL_BaseObj* generalization = create("Generalization");
    ZEL_BaseObj* flow = create("Flow");
    ZEL_BaseObj* association = create("AssociationClass");
    ZEL_BaseObj* end = create("AssociationEnd");
    ZEL_BaseObj* usage = create("Usage");
    ZEL_BaseObj* abstraction = create("Abstraction");
    ZEL_BaseObj* binding = create("Binding");
    /* The three ids differ, so each reference read back below can be traced to one object. The
       objects without an id are only ever looked at from their own side. */
    setXid(klass, "k1");
    setXid(end, "e1");
    setXid(binding, "b1");

    /* One class takes two parts towards the same generalization, child and powertype, and each is
       kept apart. The association end offered after that has the id e1, so an accepted call would
       turn the powertype into "anid=e1"; it stays "anid=k1". */
    f_setGeneralization_and_inverse(klass, generalization);
    f_setPowertypeRange_and_inverse(klass, generalization);
    f_setPowertypeRange_and_inverse(end, generalization); /* not a classifier */
    CHECK(same(f_getChild_ref(generalization), "anid=k1") && same(f_getPowertype_ref(generalization), "anid=k1"));
    f_setDiscriminator(generalization, "role");
    /* "role" is 4 characters long. A class has no discriminator, so its answer is 0. */
    CHECK(f_VBgetDiscriminator(generalization, NULL, 0) == 4 && f_VBgetDiscriminator(klass, NULL, 0) == 0);
    f_setTargetFlow_and_inverse(klass, flow);
    CHECK(same(ItemRef(f_getTarget(flow), 1), "anid=k1"));

    /* An association class is both an association and a classifier. Its connection comes from the
       first side, and the participant call below uses the same handle as a classifier. */
    CHECK(f_getConnection(association) != NULL && f_getLink(association) != NULL && f_getConnection(end) == NULL);
    f_setParticipant_and_inverse(association, end);
    CHECK(Count_Reference(f_getSpecification(end)) == 1 && f_getSpecification(klass) == NULL);
    f_setIsNavigable(end, 1);
    f_setAggregation(end, 2);
    CHECK(f_isNavigable(end) == 1 && f_getAggregation(end) == 2);
    CHECK(f_getMultiplicity_AssociationEnd(end) != NULL && f_getMultiplicity_AssociationEnd(klass) == NULL);
    /* This sets the type as text only. The reference is written to the end, and the class with the
       id k1 is neither looked up nor told about it. */
    f_setType_AssociationEnd_ref(end, "k1");
    CHECK(same(f_getType_AssociationEnd_ref(end), "anid=k1"));
    /* Ownership is built from the inside out: the attribute goes to the end, and the end then goes
       to the association. Destroying the association later takes all three, so neither the end nor
       the attribute is destroyed separately. */
    Add_Object(f_getQualifier(end), create("Attribute"));
    Add_Object(f_getConnection(association), end); /* the association owns it */
    /* The end is still used through its old handle after the association has taken it. That holds
       as long as the association lives, so the destroy calls must stay after the last use of the
       end. */
    CHECK(Count_Object(f_getConnection(association)) == 1 && Count_Object(f_getQualifier(end)) == 1);

    f_setClientDependency_and_inverse(klass, usage);
    CHECK(same(ItemRef(f_getClient(usage), 1), "anid=k1") && f_getSupplier(klass) == NULL);
    /* The mapping belongs to the abstraction alone, so a usage gives null for it. The client
       collection is shared by the kinds of dependency and is there for the abstraction as well. */
    CHECK(f_getMapping(abstraction) != NULL && f_getMapping(usage) == NULL && f_getClient(abstraction) != NULL);
    f_setBinding_and_inverse(klass, binding);
    /* One call has to write two different kinds of data: a single reference on the class,
       "anid=b1", and an entry in the binding's argument collection, "anid=k1". */
    CHECK(same(f_getBinding_ref(klass), "anid=b1") && same(ItemRef(f_getArgument(binding), 1), "anid=k1"));
    CHECK(f_getArgument(usage) == NULL);

    destroy(klass);
    destroy(generalization);
    destroy(flow);
    destroy(association);
    destroy(usage);
    destroy(abstraction);
    destroy(binding);
}

/* Actions, instances, links, stimuli, signals and receptions. A class whose data are all
   inherited exports nothing of its own: its objects go through the functions of its bases. */
static void driveCommonBehavior(void* library, CreateFunction create, DestroyFunction destroy) {
    LOOKUP(library, getActualArgument);
    LOOKUP(library, setActionSequence_ref);
    LOOKUP(library, getActionSequence_ref);
    LOOKUP(library, getRecurrence);
    LOOKUP(library, getTarget_Action);
    LOOKUP(library, getScript);
    LOOKUP(library, setIsAsynchronous);
    LOOKUP(library, isAsynchronous);
    LOOKUP(library, setTransition_ref);
    LOOKUP(library, VBgetTransition_ref);
    LOOKUP(library, getMessage);
    LOOKUP(library, getAction);
    LOOKUP(library, setAction_Argument_ref);
    LOOKUP(library, getAction_Argument_ref);
    LOOKUP(library, getValue_Argument);
    LOOKUP(library, setOperation_ref);
    LOOKUP(library, getOperation_ref);
    LOOKUP(library, setInstantiation_ref);
    LOOKUP(library, VBgetInstantiation_ref);
    LOOKUP(library, setSignal_and_inverse);
    LOOKUP(library, getSignal_ref);
    LOOKUP(library, getSendAction);
    LOOKUP(library, getClassifier);
    LOOKUP(library, getSlot);
    LOOKUP(library, setComponentInstance_and_inverse);
    LOOKUP(library, getComponentInstance_ref);
    LOOKUP(library, getResident_ComponentInstance);
    LOOKUP(library, setNodeInstance_and_inverse);
    LOOKUP(library, getResident_NodeInstance);
    LOOKUP(library, getConnection_Link);
    LOOKUP(library, setAssociation_Link_ref);
    LOOKUP(library, getAssociation_Link_ref);
    LOOKUP(library, setInstance_LinkEnd_and_inverse);
    LOOKUP(library, getLinkEnd_Instance);
    LOOKUP(library, getQualifiedValue);
    LOOKUP(library, setAttribute_ref);
    LOOKUP(library, getAttribute_ref);
    LOOKUP(library, setValue_AttributeLink_and_inverse);
    LOOKUP(library, getAttributeLink_Instance);
    LOOKUP(library, setSender_and_inverse);
    LOOKUP(library, getStimulus3);
    LOOKUP(library, setCommunicationLink_and_inverse);
    LOOKUP(library, getStimulus_Link);
    LOOKUP(library, setDispatchAction_and_inverse);
    LOOKUP(library, getStimulus);
    LOOKUP(library, setArgument_Stimulus_and_inverse);
    LOOKUP(library, getStimulus1);
    LOOKUP(library, getReception);
    LOOKUP(library, getContext);
    LOOKUP(library, getOccurrence_Signal);
    LOOKUP(library, setSignal_Reception_and_inverse);
    LOOKUP(library, getSignal_Reception_ref);
    LOOKUP(library, setSpecification_Reception);
    LOOKUP(library, VBgetSpecification_Reception);
    LOOKUP(library, setIsLeaf_Reception);
    LOOKUP(library, isLeaf_Reception);
    LOOKUP(library, isLeaf);
    if (failures) return;

    ZEL_BaseObj* sequence = create("Behavioral_Elements.Common_Behavior.ActionSequence");
    ZEL_BaseObj* destroyAction = create("UML:DestroyAction");
    ZEL_BaseObj* call = create("CallAction");
    ZEL_BaseObj* createAction = create("CreateAction");
    ZEL_BaseObj* send = create("SendAction");
    ZEL_BaseObj* argument = create("Argument");
    ZEL_BaseObj* exception = create("Exception");
    ZEL_BaseObj* reception = create("Reception");
    ZEL_BaseObj* object = create("Object");
    ZEL_BaseObj* component = create("ComponentInstance");
    ZEL_BaseObj* node = create("NodeInstance");
    ZEL_BaseObj* linkObject = create("LinkObject");
    ZEL_BaseObj* end = create("LinkEnd");
    ZEL_BaseObj* value = create("AttributeLink");
    ZEL_BaseObj* stimulus = create("Stimulus");
    /* Nearly every object gets an id of its own, so each pair checked below shows which object was
       written at which end. A link made before its id was set could not be checked against these
       short texts. */
    setXid(sequence, "q1");
    setXid(send, "a1");
    setXid(exception, "x1");
    setXid(reception, "r1");
    setXid(object, "o1");
    setXid(component, "c1");
    setXid(node, "n1");
    setXid(linkObject, "k1");
    setXid(end, "e1");
    setXid(value, "v1");
    setXid(stimulus, "s1");

    /* Actions: the kinds reach the action's functions, and only their own. */
    f_setIsAsynchronous(destroyAction, 2);
    /* The flag was set with 2 and is read as 1. An argument is not an action, so it answers 0. */
    CHECK(f_isAsynchronous(destroyAction) == 1 && f_isAsynchronous(argument) == 0);
    CHECK(f_getRecurrence(call) != NULL && f_getTarget_Action(call) != NULL && f_getScript(call) != NULL);
    CHECK(f_getTarget_Action(argument) == NULL && f_getValue_Argument(argument) != NULL);
    f_setActionSequence_ref(destroyAction, "q1");
    CHECK(same(f_getActionSequence_ref(destroyAction), "anid=q1"));
    /* This is the state machine's link to an action, stored as text alone: "anid=t1" has 7
       characters, the length expected on the next line. */
    f_setTransition_ref(destroyAction, "t1");
    CHECK(f_VBgetTransition_ref(destroyAction, NULL, 0) == 7 && f_getMessage(sequence) != NULL);
    f_setAction_Argument_ref(argument, "a1");
    CHECK(same(f_getAction_Argument_ref(argument), "anid=a1") && f_getAction_Argument_ref(call) == NULL);
    f_setOperation_ref(call, "op");
    /* The send action is an action but not a call action, so nothing is stored. The check looks at
       both handles, to show that the call worked on the one and had no effect on the other. */
    f_setOperation_ref(send, "op"); /* not a call action */
    CHECK(same(f_getOperation_ref(call), "anid=op") && f_getOperation_ref(send) == NULL);
    /* The id has one character here, so the stored text "anid=k" has a length of 6. */
    f_setInstantiation_ref(createAction, "k");
    CHECK(f_VBgetInstantiation_ref(createAction, NULL, 0) == 6);
    Add_Object(f_getActualArgument(call), argument); /* the action owns it */
    /* The call action already holds its argument when the sequence takes it, so the argument comes
       along. With the destroy action added next, the sequence owns three other objects, directly
       or through the call. */
    Add_Object(f_getAction(sequence), call);
    Add_Object(f_getAction(sequence), destroyAction);
    CHECK(Count_Object(f_getAction(sequence)) == 2 && f_getAction(call) == NULL);
    CHECK(Count_Object(f_getActualArgument(call)) == 1);

    /* Signals: an exception is a signal; a reception names it. */
    f_setSignal_and_inverse(send, exception);
    /* An exception is accepted where a signal is wanted, and it keeps the list of its senders
       itself. The two texts name opposite ends: x1 is stored on the send action and a1 on the
       exception. */
    CHECK(same(f_getSignal_ref(send), "anid=x1") && same(ItemRef(f_getSendAction(exception), 1), "anid=a1"));
    f_setSignal_Reception_and_inverse(reception, exception);
    CHECK(same(f_getSignal_Reception_ref(reception), "anid=x1") && Count_Reference(f_getReception(exception)) == 1);
    CHECK(f_getContext(exception) != NULL && f_getOccurrence_Signal(exception) != NULL && f_getContext(send) == NULL);
    f_setSpecification_Reception(reception, "on x");
    /* The blank counts as a character: "on x" is 4 long. */
    CHECK(f_VBgetSpecification_Reception(reception, NULL, 0) == 4);
    f_setIsLeaf_Reception(reception, 1);
    CHECK(f_isLeaf_Reception(reception) == 1 && f_isLeaf(reception) == 0);

    /* Instances: residence both ways; a link object is an instance and a link. */
    f_setComponentInstance_and_inverse(object, component);
    /* The component instance sits on the node, and the object sits on the component. The object is
       then offered to the node directly and refused, so the node's list keeps one entry,
       "anid=c1". */
    f_setNodeInstance_and_inverse(component, node);
    f_setNodeInstance_and_inverse(object, node); /* an object is no component instance */
    CHECK(same(f_getComponentInstance_ref(object), "anid=c1") && Count_Reference(f_getResident_ComponentInstance(component)) == 1);
    CHECK(same(ItemRef(f_getResident_NodeInstance(node), 1), "anid=c1") && Count_Reference(f_getResident_NodeInstance(node)) == 1);
    CHECK(f_getClassifier(linkObject) != NULL && f_getSlot(linkObject) != NULL && f_getClassifier(end) == NULL);
    f_setAssociation_Link_ref(linkObject, "as");
    CHECK(same(f_getAssociation_Link_ref(linkObject), "anid=as"));
    /* The link object is used here as an instance, the thing that the end is attached to. A few
       lines further on it is used as a link and takes ownership of that same end. */
    f_setInstance_LinkEnd_and_inverse(end, linkObject);
    CHECK(same(ItemRef(f_getLinkEnd_Instance(linkObject), 1), "anid=e1"));
    f_setAttribute_ref(value, "at");
    /* The attribute link records the object as its value, and the object lists the attribute link
       in return. The attribute itself was given by id only, so it has no second side to check. */
    f_setValue_AttributeLink_and_inverse(value, object);
    CHECK(same(f_getAttribute_ref(value), "anid=at") && same(ItemRef(f_getAttributeLink_Instance(object), 1), "anid=v1"));
    /* The value goes into the end before the end goes into the link object. After these two calls
       the link object owns both, and destroying it is enough for all three. */
    Add_Object(f_getQualifiedValue(end), value);
    Add_Object(f_getConnection_Link(linkObject), end);
    CHECK(Count_Object(f_getConnection_Link(linkObject)) == 1 && f_getQualifiedValue(linkObject) == NULL);

    /* Stimuli: each end kept in step with its instance, link or action. */
    f_setSender_and_inverse(stimulus, object);
    /* The sender and the argument of a stimulus are both instances, but they are listed apart: the
       object finds the stimulus under getStimulus3, the node under getStimulus1. Using two
       different instances keeps a mix-up of the two visible. */
    f_setArgument_Stimulus_and_inverse(stimulus, node);
    f_setCommunicationLink_and_inverse(stimulus, linkObject);
    f_setDispatchAction_and_inverse(stimulus, send);
    f_setDispatchAction_and_inverse(stimulus, object); /* not an action */
    CHECK(same(ItemRef(f_getStimulus3(object), 1), "anid=s1") && same(ItemRef(f_getStimulus1(node), 1), "anid=s1"));
    /* The object passed as a dispatch action was refused, so the send action still counts one
       stimulus. If the refused call had cleared the former link first, the count would be 0. */
    CHECK(same(ItemRef(f_getStimulus_Link(linkObject), 1), "anid=s1") && Count_Reference(f_getStimulus(send)) == 1);
    CHECK(f_getStimulus(linkObject) == NULL); /* the action's */

    /* Ten of the fifteen objects are destroyed by name. The other five go with their owners: the
       call with its argument and the destroy action with the sequence, the link end with its value
       with the link object. */
    destroy(sequence);
    destroy(createAction);
    destroy(send);
    destroy(exception);
    destroy(reception);
    destroy(object);
    destroy(component);
    destroy(node);
    destroy(linkObject);
    destroy(stimulus);
}

/* State machines and activity graphs: a function or more of every class with features. */
static void driveBehavior(void* library, CreateFunction create, DestroyFunction destroy) {
    LOOKUP(library, setContext_StateMachine_ref);
    LOOKUP(library, getContext_StateMachine_ref);
    LOOKUP(library, getTop);
    LOOKUP(library, getTransitions);
    LOOKUP(library, setSubMachineState_and_inverse);
    LOOKUP(library, getSubMachineState);
    LOOKUP(library, getSubmachine_ref);
    LOOKUP(library, clearSubmachine_and_inverse);
    LOOKUP(library, getSubvertex);
    LOOKUP(library, setIsConcurrent);
    LOOKUP(library, isConcurrent);
    LOOKUP(library, getEntry);
    LOOKUP(library, setStateMachine_ref);
    LOOKUP(library, VBgetStateMachine_ref);
    LOOKUP(library, setDeferrableEvent_and_inverse);
    LOOKUP(library, getState_Event);
    LOOKUP(library, setState_Event_and_inverse);
    LOOKUP(library, getParameter_Event);
    LOOKUP(library, setContainer_ref);
    LOOKUP(library, getContainer);
    LOOKUP(library, setOutgoing_and_inverse);
    LOOKUP(library, getSource_Transition_ref);
    LOOKUP(library, setTrigger_and_inverse);
    LOOKUP(library, getTransition_Event);
    LOOKUP(library, getGuard);
    LOOKUP(library, getExpression);
    LOOKUP(library, setTransition_Guard_ref);
    LOOKUP(library, getTransition_Guard_ref);
    LOOKUP(library, setOperation_CallEvent_ref);
    LOOKUP(library, VBgetOperation_CallEvent_ref);
    LOOKUP(library, setSignal_SignalEvent_ref);
    LOOKUP(library, getSignal_SignalEvent_ref);
    LOOKUP(library, getWhen);
    LOOKUP(library, getChangeExpression);
    LOOKUP(library, setKind_Pseudostate);
    LOOKUP(library, getKind_Pseudostate);
    LOOKUP(library, setReferenceState);
    LOOKUP(library, VBgetReferenceState);
    LOOKUP(library, setBound);
    LOOKUP(library, getBound);
    LOOKUP(library, getPartition);
    LOOKUP(library, getPartition_ActivityGraph);
    LOOKUP(library, getContents);
    LOOKUP(library, setActivityGraph_ref);
    LOOKUP(library, getActivityGraph_ref);
    LOOKUP(library, setIsDynamic);
    LOOKUP(library, isDynamic);
    LOOKUP(library, getDynamicArguments);
    LOOKUP(library, setIsDynamic_ActionState);
    LOOKUP(library, isDynamic_ActionState);
    LOOKUP(library, getDynamicMultiplicity_ActionState);
    LOOKUP(library, getParameter_ObjectFlowState);
    LOOKUP(library, setType_ObjectFlowState_ref);
    LOOKUP(library, getType_ObjectFlowState_ref);
    LOOKUP(library, setIsSynch);
    LOOKUP(library, isSynch);
    LOOKUP(library, setType_ClassifierInState_ref);
    LOOKUP(library, getType_ClassifierInState_ref);
    LOOKUP(library, getInState);
    if (failures) return;

    ZEL_BaseObj* graph = create("ActivityGraph");
    ZEL_BaseObj* subactivity = create("Behavioral_Elements.Activity_Graphs.SubactivityState");
    ZEL_BaseObj* final_ = create("UML:FinalState");
    ZEL_BaseObj* transition = create("Transition");
    ZEL_BaseObj* guard = create("Guard");
    ZEL_BaseObj* call = create("CallEvent");
    ZEL_BaseObj* signal = create("SignalEvent");
    ZEL_BaseObj* time = create("TimeEvent");
    ZEL_BaseObj* change = create("ChangeEvent");
    ZEL_BaseObj* pseudostate = create("Pseudostate");
    ZEL_BaseObj* stub = create("StubState");
    ZEL_BaseObj* synch = create("SynchState");
    ZEL_BaseObj* partition = create("Partition");
    ZEL_BaseObj* action = create("ActionState");
    ZEL_BaseObj* callState = create("CallState");
    ZEL_BaseObj* flow = create("ObjectFlowState");
    ZEL_BaseObj* inState = create("ClassifierInState");
    /* Only objects whose references are read back from the other side need an id here. The rest
       are checked through their own features or through references given as text. */
    setXid(graph, "g1");
    setXid(subactivity, "s1");
    setXid(final_, "f1");
    setXid(transition, "t1");
    setXid(call, "e1");

    /* An activity graph is a state machine; its partitions are its own composition. */
    f_setContext_StateMachine_ref(graph, "k1");
    CHECK(same(f_getContext_StateMachine_ref(graph), "anid=k1") && f_getContext_StateMachine_ref(action) == NULL);
    /* The top state and the transitions are two parts of one machine, and their addresses are
       compared to show that the two names do not lead to the same place. */
    CHECK(f_getTop(graph) != NULL && f_getTransitions(graph) != f_getTop(graph) && f_getTop(action) == NULL);
    /* The two collections differ in type as well as in meaning: one holds references and is
       counted with Count_Reference, the other holds objects and is counted with Count_Object. The
       casts to void* are needed to compare their addresses. */
    CHECK(f_getPartition(graph) != NULL && (void*)f_getPartition_ActivityGraph(graph) != (void*)f_getPartition(graph));
    Add_Object(f_getPartition_ActivityGraph(graph), partition); /* the graph owns it */
    CHECK(Count_Object(f_getPartition_ActivityGraph(graph)) == 1 && Count_Reference(f_getPartition(graph)) == 0);
    /* Adding the partition to the graph does not fill in the partition's own reference to the
       graph. It is null until the next call sets it, so a client that wants both must do both. */
    CHECK(f_getActivityGraph_ref(partition) == NULL);
    f_setActivityGraph_ref(partition, "g1");
    CHECK(same(f_getActivityGraph_ref(partition), "anid=g1") && f_getContents(partition) != NULL);

    f_setSubMachineState_and_inverse(graph, subactivity);
    f_setSubMachineState_and_inverse(graph, final_); /* not a submachine state */
    CHECK(Count_Reference(f_getSubMachineState(graph)) == 1 && same(f_getSubmachine_ref(subactivity), "anid=g1"));
    /* The handles come in the other order than in the call that made the link, since this function
       belongs to the state and not to the machine. Clearing from this end has to empty both: the
       graph's count drops to 0 and the state's reference becomes null. */
    f_clearSubmachine_and_inverse(subactivity, graph);
    CHECK(Count_Reference(f_getSubMachineState(graph)) == 0 && f_getSubmachine_ref(subactivity) == NULL);

    /* A subactivity state is a composite state and keeps the plain names of its flag. */
    CHECK(f_getSubvertex(subactivity) != NULL && f_getSubvertex(final_) == NULL);
    /* The final state is a state but not a composite one, so it answers 0 for this flag, while the
       7 stored on the subactivity state reads back as 1. */
    f_setIsConcurrent(subactivity, 7);
    CHECK(f_isConcurrent(subactivity) == 1 && f_isConcurrent(final_) == 0);
    f_setIsDynamic(action, 1); /* the action state's flag has its own functions */
    CHECK(f_isDynamic(action) == 0 && f_isDynamic_ActionState(action) == 0);
    f_setIsDynamic(subactivity, 1);
    /* A call state is accepted by the function of the action state, which it derives from. Each of
       the two flags is then read through its own name, so neither can stand in for the other. */
    f_setIsDynamic_ActionState(callState, 1);
    CHECK(f_isDynamic(subactivity) == 1 && f_isDynamic_ActionState(callState) == 1);
    /* The arguments belong to the subactivity state only, whereas the multiplicity in the next
       check belongs to the action state and its kinds. Each is tried on the other class and gives
       null. */
    CHECK(f_getDynamicArguments(subactivity) != NULL && f_getDynamicArguments(callState) == NULL);
    CHECK(f_getDynamicMultiplicity_ActionState(callState) != NULL);
    CHECK(f_getDynamicMultiplicity_ActionState(subactivity) == NULL);

    /* States, events and the pairs between them. */
    CHECK(f_getEntry(final_) != NULL && f_getEntry(pseudostate) == NULL);
    f_setStateMachine_ref(final_, "g1");
    CHECK(f_VBgetStateMachine_ref(final_, NULL, 0) == 7);
    /* The link starts at the state and is read from the event, which lists "anid=f1". The calls
       below try to add to that same list in two ways that must have no effect. */
    f_setDeferrableEvent_and_inverse(final_, call);
    CHECK(same(ItemRef(f_getState_Event(call), 1), "anid=f1"));
    f_setState_Event_and_inverse(NULL, final_);
    f_setState_Event_and_inverse(call, pseudostate); /* not a state */
    /* Neither the null handle nor the pseudostate has added an entry, so the event still counts
       only the final state. */
    CHECK(Count_Reference(f_getState_Event(call)) == 1);
    CHECK(f_getParameter_Event(time) != NULL && f_getParameter_Event(final_) == NULL);

    f_setContainer_ref(pseudostate, "s1");
    CHECK(f_getContainer(pseudostate) == NULL); /* no table */
    f_setOutgoing_and_inverse(final_, transition);
    CHECK(same(f_getSource_Transition_ref(transition), "anid=f1"));
    /* The call event now takes part in two pairs, one with the state that defers it and one with
       the transition it triggers. They are kept in separate lists, so this one starts with
       "anid=t1" and not with the state. */
    f_setTrigger_and_inverse(transition, call);
    CHECK(same(ItemRef(f_getTransition_Event(call), 1), "anid=t1"));
    /* The transition owns the guard from here on, so the guard is not in the destroy calls. The
       guard's own reference to the transition is still unset and is given by id a few lines below. */
    Add_Object(f_getGuard(transition), guard);
    CHECK(f_getExpression(guard) != NULL && f_getExpression(transition) == NULL);
    f_setTransition_Guard_ref(guard, "t1");
    CHECK(same(f_getTransition_Guard_ref(guard), "anid=t1"));

    f_setOperation_CallEvent_ref(call, "o1");
    CHECK(f_VBgetOperation_CallEvent_ref(call, NULL, 0) == 7 && f_VBgetOperation_CallEvent_ref(signal, NULL, 0) == 0);
    /* A text that already starts with "uuid=" is kept as it is, with no second prefix in front of
       it. */
    f_setSignal_SignalEvent_ref(signal, "uuid=s-1");
    CHECK(same(f_getSignal_SignalEvent_ref(signal), "uuid=s-1"));
    /* Asking twice must give the same object. A function that made a new one at each call would
       pass the test for null but lose whatever a client had stored in the first one. */
    CHECK(f_getWhen(time) != NULL && f_getWhen(time) == f_getWhen(time) && f_getWhen(change) == NULL);
    CHECK(f_getChangeExpression(change) != NULL && f_getChangeExpression(time) == NULL);

    /* The three vertices that are not states. */
    f_setKind_Pseudostate(pseudostate, 4);
    /* A stub state does not count as a pseudostate for this function, so it answers 0 and not the
       4 stored on the other handle. */
    CHECK(f_getKind_Pseudostate(pseudostate) == 4 && f_getKind_Pseudostate(stub) == 0);
    char buffer[4];
    f_setReferenceState(stub, "main");
    memset(buffer, 'x', sizeof buffer);
    /* A size of 2 copies "ma" and leaves the filler behind it, while the answer is the full length
       of "main", which is 4. */
    CHECK(f_VBgetReferenceState(stub, buffer, 2) == 4 && memcmp(buffer, "max", 3) == 0);
    /* The bound is signed, so -3 must come back unchanged. The stub state refuses its 5 and still
       answers 0. */
    f_setBound(synch, -3);
    f_setBound(stub, 5);
    CHECK(f_getBound(synch) == -3 && f_getBound(stub) == 0);

    /* Object flow states and classifiers in state: one-sided references. */
    f_setType_ObjectFlowState_ref(flow, "k1");
    f_setType_ClassifierInState_ref(flow, "k2");
    /* Both calls were made on the same object flow state, but only one of the names is its own.
       The id k2 was dropped, and k1 was not overwritten by it. */
    CHECK(same(f_getType_ObjectFlowState_ref(flow), "anid=k1") && f_getType_ClassifierInState_ref(flow) == NULL);
    f_setType_ClassifierInState_ref(inState, "k2");
    CHECK(same(f_getType_ClassifierInState_ref(inState), "anid=k2"));
    CHECK(f_getParameter_ObjectFlowState(flow) != NULL && f_getInState(inState) != NULL && f_getInState(flow) == NULL);
    f_setIsSynch(flow, 1);
    CHECK(f_isSynch(flow) == 1 && f_isSynch(action) == 0);

    /* The partition and the guard are missing here because the graph and the transition own them. */
    destroy(graph);
    destroy(subactivity);
    destroy(final_);
    destroy(transition);
    destroy(call);
    destroy(signal);
    destroy(time);
    destroy(change);
    destroy(pseudostate);
    destroy(stub);
    destroy(synch);
    destroy(action);
    destroy(callState);
    destroy(flow);
    destroy(inState);
}

/* Collaborations, interactions, messages and the roles. */
static void driveCollaborations(void* library, CreateFunction create, DestroyFunction destroy) {
    LOOKUP(library, getInteraction);
    LOOKUP(library, setRepresentedOperation_ref);
    LOOKUP(library, VBgetRepresentedOperation_ref);
    LOOKUP(library, getRepresentedClassifier);
    LOOKUP(library, getConstrainingElement);
    LOOKUP(library, getMessage_Interaction);
    LOOKUP(library, setContext_Interaction_ref);
    LOOKUP(library, getContext_Interaction_ref);
    LOOKUP(library, getContext);
    LOOKUP(library, setInteraction_Message_ref);
    LOOKUP(library, getInteraction_Message_ref);
    LOOKUP(library, setActivator_and_inverse);
    LOOKUP(library, getActivator_ref);
    LOOKUP(library, getMessage4);
    LOOKUP(library, setSender_Message_and_inverse);
    LOOKUP(library, getSender_Message_ref);
    LOOKUP(library, getSender_ref);
    LOOKUP(library, setMessage1_and_inverse);
    LOOKUP(library, getReceiver_Message_ref);
    LOOKUP(library, setPredecessor_and_inverse);
    LOOKUP(library, getMessage3);
    LOOKUP(library, setCommunicationConnection_and_inverse);
    LOOKUP(library, getMessage_AssociationRole);
    LOOKUP(library, setAction_Message_ref);
    LOOKUP(library, VBgetAction_Message_ref);
    LOOKUP(library, getBase_ClassifierRole);
    LOOKUP(library, getAvailableFeature);
    LOOKUP(library, getMessage2);
    LOOKUP(library, getAvailableContents);
    LOOKUP(library, getMultiplicity_ClassifierRole);
    LOOKUP(library, setBase_AssociationRole_ref);
    LOOKUP(library, getBase_AssociationRole_ref);
    LOOKUP(library, getMultiplicity_AssociationRole);
    LOOKUP(library, getMultiplicity_AssociationEnd);
    LOOKUP(library, setBase_AssociationEndRole_ref);
    LOOKUP(library, VBgetBase_AssociationEndRole_ref);
    LOOKUP(library, getAvailableQualifier);
    LOOKUP(library, getCollaborationMultiplicity);
    if (failures) return;

    ZEL_BaseObj* collaboration = create("Behavioral_Elements.Collaborations.Collaboration");
    ZEL_BaseObj* interaction = create("UML:Interaction");
    ZEL_BaseObj* message = create("Message");
    ZEL_BaseObj* next = create("Message");
    ZEL_BaseObj* role = create("ClassifierRole");
    ZEL_BaseObj* associationRole = create("AssociationRole");
    ZEL_BaseObj* endRole = create("AssociationEndRole");
    ZEL_BaseObj* actor = create("Actor");
    setXid(message, "m1");
    setXid(next, "m2");
    setXid(role, "r1");
    setXid(associationRole, "a1");

    char buffer[4];
    f_setRepresentedOperation_ref(collaboration, "http://x/op");
    memset(buffer, 'x', sizeof buffer);
    CHECK(f_VBgetRepresentedOperation_ref(collaboration, buffer, 3) == 16 && memcmp(buffer, "pntx", 4) == 0);
    /* No classifier was given, so that reference is null. The constraining elements are a
       collection, and a collection is there even when it is empty. */
    CHECK(f_getRepresentedClassifier(collaboration) == NULL && f_getConstrainingElement(collaboration) != NULL);
    /* The interaction goes to the collaboration, and the two messages go to the interaction below.
       One destroy call on the collaboration therefore covers four objects, but the message handles
       stay in use until then. */
    Add_Object(f_getInteraction(collaboration), interaction); /* the collaboration owns it */
    CHECK(Count_Object(f_getInteraction(collaboration)) == 1 && f_getInteraction(interaction) == NULL);
    /* The interaction's names carry its class; the plain ones are the signal's and the action's. */
    f_setContext_Interaction_ref(interaction, "c1");
    CHECK(same(f_getContext_Interaction_ref(interaction), "anid=c1") && f_getContext(interaction) == NULL);
    Add_Object(f_getMessage_Interaction(interaction), message);
    Add_Object(f_getMessage_Interaction(interaction), next);
    f_setInteraction_Message_ref(message, "i1");
    CHECK(same(f_getInteraction_Message_ref(message), "anid=i1") && f_getInteraction_Message_ref(role) == NULL);

    f_setActivator_and_inverse(next, message);
    /* The activation is one link seen from two sides. The later message names its activator,
       "anid=m1", and the earlier one lists what it activates, "anid=m2". */
    CHECK(same(f_getActivator_ref(next), "anid=m1") && same(ItemRef(f_getMessage4(message), 1), "anid=m2"));
    f_setSender_Message_and_inverse(role, message); /* a role's handle is no message */
    f_setSender_Message_and_inverse(message, associationRole); /* nor a sender */
    /* This is checked before the valid call is made, so the null and the 0 prove that both wrong
       calls changed nothing. After the valid call the same places could not show it. */
    CHECK(f_getSender_Message_ref(message) == NULL && Count_Reference(f_getMessage2(role)) == 0);
    f_setSender_Message_and_inverse(message, role);
    CHECK(same(f_getSender_Message_ref(message), "anid=r1") && same(ItemRef(f_getMessage2(role), 1), "anid=m1"));
    CHECK(f_getSender_ref(message) == NULL); /* the stimulus's function */
    /* The link is made from the role's side, with the role as the first handle, while the sender
       was set from the message's side. Either way the message ends up with a single reference to
       the role. */
    f_setMessage1_and_inverse(role, next);
    CHECK(same(f_getReceiver_Message_ref(next), "anid=r1"));
    /* The predecessors of a message form another pair than its activator, with a list of their
       own. The same two messages are used for both, so the check reads getMessage3 and not
       getMessage4. */
    f_setPredecessor_and_inverse(next, message);
    CHECK(same(ItemRef(f_getMessage3(message), 1), "anid=m2"));
    f_setCommunicationConnection_and_inverse(message, associationRole);
    CHECK(same(ItemRef(f_getMessage_AssociationRole(associationRole), 1), "anid=m1"));
    f_setAction_Message_ref(message, "uuid=a-1");
    /* The text "uuid=a-1" was given with its prefix and is stored as it stands, so its length is
       8. */
    CHECK(f_VBgetAction_Message_ref(message, NULL, 0) == 8);

    CHECK(f_getBase_ClassifierRole(role) != NULL && f_getBase_ClassifierRole(actor) == NULL);
    /* The available features and the available contents are two collections of one role. Comparing
       the addresses shows that each name has its own. */
    CHECK(f_getAvailableFeature(role) != f_getAvailableContents(role) && f_getAvailableFeature(message) == NULL);
    CHECK(f_getMultiplicity_ClassifierRole(role) != NULL && f_getMultiplicity_ClassifierRole(actor) == NULL);
    f_setBase_AssociationRole_ref(associationRole, "x9");
    /* An association end role is not an association role, in spite of the similar name. The
       reference is refused, and the id x8 appears nowhere afterwards. */
    f_setBase_AssociationRole_ref(endRole, "x8");
    CHECK(same(f_getBase_AssociationRole_ref(associationRole), "anid=x9"));
    CHECK(f_getBase_AssociationRole_ref(endRole) == NULL);
    CHECK(f_getMultiplicity_AssociationRole(associationRole) != NULL && f_getMultiplicity_AssociationRole(role) == NULL);
    /* An end role holds both multiplicities. */
    CHECK(f_getCollaborationMultiplicity(endRole) != NULL && f_getMultiplicity_AssociationEnd(endRole) != NULL);
    CHECK(f_getCollaborationMultiplicity(endRole) != f_getMultiplicity_AssociationEnd(endRole));
    f_setBase_AssociationEndRole_ref(endRole, "e1");
    CHECK(f_VBgetBase_AssociationEndRole_ref(endRole, NULL, 0) == 7 && f_getAvailableQualifier(endRole) != NULL);

    /* The interaction and both messages are destroyed with the collaboration. The roles belong to
       nothing else and are destroyed one by one. */
    destroy(collaboration);
    destroy(role);
    destroy(associationRole);
    destroy(endRole);
    destroy(actor);
}

/* Use cases, their extension points, extends and includes. */
static void driveUseCases(void* library, CreateFunction create, DestroyFunction destroy) {
    LOOKUP(library, getExtend2);
    LOOKUP(library, setExtend2_and_inverse);
    LOOKUP(library, getExtend);
    LOOKUP(library, getInclude);
    LOOKUP(library, setInclude2_and_inverse);
    LOOKUP(library, getInclude2);
    LOOKUP(library, clearExtensionPoint_and_inverse);
    LOOKUP(library, getExtensionPoint);
    LOOKUP(library, setUseCase_and_inverse);
    LOOKUP(library, getUseCase_ref);
    LOOKUP(library, getExtend_ExtensionPoint);
    LOOKUP(library, setExtend_ExtensionPoint_and_inverse);
    LOOKUP(library, setLocation);
    LOOKUP(library, VBgetLocation);
    LOOKUP(library, getBase);
    LOOKUP(library, getBase_ref);
    LOOKUP(library, setExtension_and_inverse);
    LOOKUP(library, getExtension_ref);
    LOOKUP(library, getExtensionPoint_Extend);
    LOOKUP(library, getCondition);
    LOOKUP(library, setAddition_ref);
    LOOKUP(library, getAddition_ref);
    LOOKUP(library, getBase_Include_ref);
    LOOKUP(library, setBase_Include_ref);
    if (failures) return;

    ZEL_BaseObj* useCase = create("UseCase");
    ZEL_BaseObj* other = create("Behavioral_Elements.Use_Cases.UseCase");
    ZEL_BaseObj* point = create("ExtensionPoint");
    ZEL_BaseObj* extend = create("UML:Extend");
    ZEL_BaseObj* include = create("Include");
    ZEL_BaseObj* actor = create("Actor");
    setXid(useCase, "u1");
    setXid(other, "u2");
    setXid(point, "p1");
    setXid(extend, "x1");
    setXid(include, "n1");

    /* The crossed ends: extend2 is the extend's base, include2 the include's. */
    f_setExtend2_and_inverse(useCase, extend);
    /* The second call starts at the extend and names the other use case as the extension. Each use
       case thus holds the extend in a different list: u1 under getExtend2 as its base, u2 under
       getExtend. */
    f_setExtension_and_inverse(extend, other);
    CHECK(same(f_getBase_ref(extend), "anid=u1") && same(f_getExtension_ref(extend), "anid=u2"));
    CHECK(Count_Reference(f_getExtend2(useCase)) == 1 && Count_Reference(f_getExtend(useCase)) == 0);
    CHECK(same(ItemRef(f_getExtend(other), 1), "anid=x1"));
    f_setInclude2_and_inverse(other, include);
    /* The addition is stored as text on the include only. The base set before it used two handles,
       so that use case does list the include, under getInclude2. */
    f_setAddition_ref(include, "u1");
    CHECK(same(f_getBase_Include_ref(include), "anid=u2") && same(f_getAddition_ref(include), "anid=u1"));
    CHECK(Count_Reference(f_getInclude(other)) == 0 && Count_Reference(f_getInclude2(other)) == 1);
    /* The plain base names are the extend's: an include's handle answers null. */
    f_setBase_Include_ref(extend, "u9");
    /* The include does have a base, "anid=u2", but the plain names do not reach it. The id u9
       offered to the extend was refused in turn, so the extend still names u1. */
    CHECK(f_getBase_ref(include) == NULL && f_getBase(include) == NULL && same(f_getBase_ref(extend), "anid=u1"));
    CHECK(f_getBase(extend) == NULL); /* no table */

    f_setUseCase_and_inverse(point, useCase);
    f_setUseCase_and_inverse(point, actor); /* not a use case */
    CHECK(same(f_getUseCase_ref(point), "anid=u1") && Count_Reference(f_getExtensionPoint(useCase)) == 1);
    /* The link was made from the extension point and is removed from the use case, with the
       handles in the other order. Both ends are empty afterwards, so it does not matter which side
       clears it. */
    f_clearExtensionPoint_and_inverse(useCase, point);
    CHECK(f_getUseCase_ref(point) == NULL && Count_Reference(f_getExtensionPoint(useCase)) == 0);
    f_setExtend_ExtensionPoint_and_inverse(point, extend);
    CHECK(same(ItemRef(f_getExtensionPoint_Extend(extend), 1), "anid=p1"));
    CHECK(same(ItemRef(f_getExtend_ExtensionPoint(point), 1), "anid=x1") && f_getExtend_ExtensionPoint(extend) == NULL);

    char buffer[4];
    f_setLocation(point, "after login");
    memset(buffer, 'x', sizeof buffer);
    /* "after login" has 11 characters, which is the answer although only "aft" is copied. The
       fourth byte keeps the filler. */
    CHECK(f_VBgetLocation(point, buffer, 3) == 11 && memcmp(buffer, "aftx", 4) == 0);
    CHECK(f_VBgetLocation(extend, buffer, 3) == 0);
    CHECK(f_getCondition(extend) != NULL && f_getCondition(include) == NULL);

    destroy(useCase);
    destroy(other);
    destroy(point);
    destroy(extend);
    destroy(include);
    destroy(actor);
}

/* A document read by the event-driven reader into a package: a top-level object that the
   package does not take under the role given ("ownedElement" is no element name) makes the
   read fail with an error record that names it; the composition's element name, in either
   naming form, reads it. */
static void driveSaxRead(void* library, CreateFunction create, DestroyFunction destroy) {
    LOOKUP(library, UMLgetContext);
    LOOKUP(library, PushRefTable);
    LOOKUP(library, PopRefTable);
    LOOKUP(library, initializeImportSax);
    LOOKUP(library, importParseOK);
    LOOKUP(library, getImportErrorInfo);
    LOOKUP(library, finalizeImport);
    LOOKUP(library, getOwnedElement);
    LOOKUP(library, getName);
    /* The symbol's name ends in _inx and the pointer has a shorter one, so the address is taken by
       hand and checked like a lookup. Its positions count from 1, as in the runtime's other item
       functions used here. */
    ZEL_BaseObj* (*itemObject)(ZEL_ObjectColl*, int32_t) =
        (ZEL_BaseObj * (*)(ZEL_ObjectColl*, int32_t)) dlsym(library, "Item_Object_inx");
    CHECK(itemObject != NULL);
    if (failures) return;

    /* mkdtemp writes the final name over the six X characters, so this must be an array that can
       be changed and not a pointer to a literal. */
    char folder[] = "/tmp/tavrel-flat-XXXXXX";
    CHECK(mkdtemp(folder) != NULL);
    char path[64];
    snprintf(path, sizeof path, "%s/model.xml", folder);
    FILE* file = fopen(path, "w");
    CHECK(file != NULL);
    if (!file) return;
    fputs("<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n"
          "<XMI xmi.version = '1.1'>\n"
          "<XMI.content>\n"
          "<UML:Class xmi.id = 'c1' name = 'Order'/>\n"
          "</XMI.content>\n"
          "</XMI>\n",
          file);
    /* The file has to be closed before the reader opens it by path. Text still held in the
       stream's buffer would otherwise not be in the file. */
    fclose(file);

    ZEL_Context* context = f_UMLgetContext();
    const char* roles[] = {"ownedElement", "UML:Namespace.ownedElement", "Foundation.Core.Namespace.ownedElement"};
    /* The three roles are tried on a new package each time. Round 0 uses the name that must be
       refused and rounds 1 and 2 the two accepted forms, so the branch below can go by the index
       alone. */
    for (int i = 0; i < 3; ++i) {
        ZEL_BaseObj* package = create("Package");
        f_PushRefTable("model", folder, context);
        XMIParser* reader = f_initializeImportSax(path, NULL, 0, context, package, roles[i], NULL, NULL);
        CHECK(reader != NULL);
        char source[64], reason[96];
        /* The two sizes go in as the room available and come back as the length of the text. One
           byte is held back from each so that a terminator can be added afterwards. The three
           numbers start at -1, so a value the call did not fill in is noticed. */
        int32_t sourceSize = sizeof source - 1, reasonSize = sizeof reason - 1, code = -1, line = -1, column = -1;
        f_getImportErrorInfo(reader, source, &sourceSize, reason, &reasonSize, &code, &line, &column);
        if (i == 0) {
            /* A parse that failed answers 0 and one that succeeded answers -1, so the result must
               be compared with the exact value. A test for any value but 0 would only work by luck
               of that convention. */
            CHECK(f_importParseOK(reader) == 0);
            /* The class is on the fourth line written, after the declaration and the two opening
               tags. Its tag is 41 characters long, so the position just behind it is column 42. */
            CHECK(code == 1 && line == 4 && column == 42); /* where its start tag ends */
            /* The text is not relied on to be terminated; the length that came back says where the
               terminator goes. It must be placed before strcmp reads the text. */
            reason[reasonSize] = '\0';
            CHECK(strcmp(reason, "UML:Class element not taken by its owner under the role ownedElement") == 0);
            source[sourceSize] = '\0';
            CHECK(strcmp(source, path) == 0);
            CHECK(Count_Object(f_getOwnedElement(package)) == 0);
        } else {
            CHECK(f_importParseOK(reader) == -1);
            /* After a good read the error record is empty: the code is 0 and no reason is given.
               The -1 put in beforehand has been overwritten, so the call does fill the record in
               both cases. */
            CHECK(code == 0 && reasonSize == 0);
            CHECK(Count_Object(f_getOwnedElement(package)) == 1);
            CHECK(same(f_getName(itemObject(f_getOwnedElement(package), 1)), "Order"));
        }
        /* Each round takes down what it set up: the table it pushed, the reader and the package. A
           table left on the stack would still be there when the next round pushes its own. */
        f_PopRefTable(context);
        f_finalizeImport(reader);
        destroy(package);
    }
    unlink(path);
    rmdir(folder);
}

/* ---- A model the client builds itself ------------------------------------------------------ */

/* The runtime's functions that a client that builds and writes a model needs. */
static struct {
    const char* (*getXid)(ZEL_BaseObj*);
    void (*setUuid)(ZEL_BaseObj*, const char*);
    void (*setRefTable)(ZEL_BaseObj*, RefTablePtr*);
    ZEL_Context* (*context)(void);
    /* The type is taken from the declaration in the header, without referring to the function
       itself at run time. If the header changes, the pointer changes with it, and a call that no
       longer fits is seen by the compiler. */
    __typeof__(&PushRefTable) PushRefTable;
    __typeof__(&PopRefTable) PopRefTable;
    __typeof__(&findById) findById;
    __typeof__(&findByUUID) findByUUID;
    __typeof__(&locateRefTableName) locateRefTableName;
    __typeof__(&initializeExportEx) initializeExportEx;
    __typeof__(&initializeContent) initializeContent;
    __typeof__(&xmiExport) exportObject; /* exported as "export" */
    __typeof__(&finalizeContent) finalizeContent;
    __typeof__(&freezeExport) freezeExport;
    __typeof__(&finalizeExportMemA) finalizeExportMemA;
} runtime;

/* The package shop holds the classes Customer, Order and Vip, a generalization of Vip to
   Customer and an association of Customer and Order; each names shop as its namespace. */
enum { kShop, kCustomer, kOrder, kVip, kGeneralization, kAssociation, kBuyer, kBought, kShopObjects };
/* The ids stand in the order of the constants above, so one index selects an object's id, its
   class and its name. A new object needs an entry in each of the tables. */
static const char* const kShopIds[kShopObjects] = {"shop", "c1", "c2", "c3", "g1", "a1", "e1", "e2"};

/* The orders a client may build it in. */
enum { kTableLast = 1, kIdsAfterParts = 2 };

/* Written in naming form 1, into a table with a name, so that every reference is an element. */
static const char* const kShopText =
    "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n"
    "<!DOCTYPE XMI SYSTEM 'uml.dtd' >\n"
    "<XMI >\n"
    "<XMI.content>\n"
    "<UML:Package xmi.id = 'shop' \n"
    "  name = 'shop' visibility = 'public' isSpecification = 'false' \n"
    "  isRoot = 'false' isLeaf = 'false' isAbstract = 'false' >\n"
    "  <UML:Namespace.ownedElement>\n"
    "    <UML:Class xmi.id = 'c1' \n"
    "      name = 'Customer' visibility = 'public' isSpecification = 'false' \n"
    "      isRoot = 'false' isLeaf = 'false' isAbstract = 'false' \n"
    "      isActive = 'false' >\n"
    "      <UML:ModelElement.namespace>\n"
    "        <UML:Namespace xmi.idref = 'shop'/>\n"
    "      </UML:ModelElement.namespace>\n"
    "      <UML:GeneralizableElement.specialization>\n"
    "        <UML:Generalization xmi.idref = 'g1'/>\n"
    "      </UML:GeneralizableElement.specialization>\n"
    "    </UML:Class>\n"
    "    <UML:Class xmi.id = 'c2' \n"
    "      name = 'Order' visibility = 'public' isSpecification = 'false' \n"
    "      isRoot = 'false' isLeaf = 'false' isAbstract = 'false' \n"
    "      isActive = 'false' >\n"
    "      <UML:ModelElement.namespace>\n"
    "        <UML:Namespace xmi.idref = 'shop'/>\n"
    "      </UML:ModelElement.namespace>\n"
    "    </UML:Class>\n"
    "    <UML:Class xmi.id = 'c3' \n"
    "      name = 'Vip' visibility = 'public' isSpecification = 'false' \n"
    "      isRoot = 'false' isLeaf = 'false' isAbstract = 'false' \n"
    "      isActive = 'false' >\n"
    "      <UML:ModelElement.namespace>\n"
    "        <UML:Namespace xmi.idref = 'shop'/>\n"
    "      </UML:ModelElement.namespace>\n"
    "      <UML:GeneralizableElement.generalization>\n"
    "        <UML:Generalization xmi.idref = 'g1'/>\n"
    "      </UML:GeneralizableElement.generalization>\n"
    "    </UML:Class>\n"
    "    <UML:Generalization xmi.id = 'g1' \n"
    "      name = '' visibility = 'public' isSpecification = 'false' \n"
    "      discriminator = '' >\n"
    "      <UML:ModelElement.namespace>\n"
    "        <UML:Namespace xmi.idref = 'shop'/>\n"
    "      </UML:ModelElement.namespace>\n"
    "      <UML:Generalization.child>\n"
    "        <UML:GeneralizableElement xmi.idref = 'c3'/>\n"
    "      </UML:Generalization.child>\n"
    "      <UML:Generalization.parent>\n"
    "        <UML:GeneralizableElement xmi.idref = 'c1'/>\n"
    "      </UML:Generalization.parent>\n"
    "    </UML:Generalization>\n"
    "    <UML:Association xmi.id = 'a1' \n"
    "      name = 'buys' visibility = 'public' isSpecification = 'false' \n"
    "      isRoot = 'false' isLeaf = 'false' isAbstract = 'false' >\n"
    "      <UML:ModelElement.namespace>\n"
    "        <UML:Namespace xmi.idref = 'shop'/>\n"
    "      </UML:ModelElement.namespace>\n"
    "      <UML:Association.connection>\n"
    "        <UML:AssociationEnd xmi.id = 'e1' \n"
    "          name = 'buyer' visibility = 'public' isSpecification = 'false' \n"
    "          isNavigable = 'false' ordering = 'unordered' aggregation = 'none' targetScope = 'instance' changeability = 'changeable' >\n"
    "          <UML:AssociationEnd.multiplicity>\n"
    "            <UML:Multiplicity />\n"
    "          </UML:AssociationEnd.multiplicity>\n"
    "          <UML:AssociationEnd.type>\n"
    "            <UML:Classifier xmi.idref = 'c1'/>\n"
    "          </UML:AssociationEnd.type>\n"
    "        </UML:AssociationEnd>\n"
    "        <UML:AssociationEnd xmi.id = 'e2' \n"
    "          name = 'bought' visibility = 'public' isSpecification = 'false' \n"
    "          isNavigable = 'false' ordering = 'unordered' aggregation = 'none' targetScope = 'instance' changeability = 'changeable' >\n"
    "          <UML:AssociationEnd.multiplicity>\n"
    "            <UML:Multiplicity />\n"
    "          </UML:AssociationEnd.multiplicity>\n"
    "          <UML:AssociationEnd.type>\n"
    "            <UML:Classifier xmi.idref = 'c2'/>\n"
    "          </UML:AssociationEnd.type>\n"
    "        </UML:AssociationEnd>\n"
    "      </UML:Association.connection>\n"
    "    </UML:Association>\n"
    "  </UML:Namespace.ownedElement>\n"
    "</UML:Package>\n"
    "</XMI.content>\n"
    "</XMI>\n";

/* The object written into memory in naming form 1 (the runtime's functions found by driveOwnModel). */
static char* writtenText(ZEL_BaseObj* shop) {
    /* The calls must keep this order: the stream is opened, the content is opened, objects are
       written, the content is closed, and only then is the text asked for. */
    XMIOutputStream* stream = runtime.initializeExportEx(NULL, "uml.dtd", NULL, XMI_MEMORY_STREAM);
    runtime.initializeContent(stream);
    runtime.exportObject(stream, shop, 1);
    runtime.finalizeContent(stream);
    const char* text = runtime.freezeExport(stream);
    /* The text is copied before the next call ends the stream it came from. A missing text becomes
       an empty copy, so the caller can always compare the result and must always free it. */
    char* copy = strdup(text ? text : "");
    runtime.finalizeExportMemA(stream);
    return copy;
}

/* The library's functions that build it. */
static struct {
    /* These pointers are filled by driveOwnModel and used by buildShop, which therefore cannot be
       called before it. */
    __typeof__(&setName) setName;
    __typeof__(&getOwnedElement) getOwnedElement;
    __typeof__(&getConnection) getConnection;
    __typeof__(&setNamespace_ref) setNamespace_ref;
    __typeof__(&setChild_and_inverse) setChild_and_inverse;
    __typeof__(&setParent_and_inverse) setParent_and_inverse;
    __typeof__(&setType_AssociationEnd_ref) setType_AssociationEnd_ref;
} shopFunctions;

/* Builds the whole shop and returns the package, which owns everything else, so the caller
   destroys only that. The two bits of order give four sequences: 0 sets the table and the ids
   first, 1 sets the table last, 2 sets the ids after the parts are added, and 3 does both late. */
static ZEL_BaseObj* buildShop(CreateFunction create, int order, RefTablePtr* table) {
    static const char* const classes[kShopObjects] = {"Package", "Class", "Class", "Class", "Generalization",
                                                      "Association", "AssociationEnd", "AssociationEnd"};
    static const char* const names[kShopObjects] = {"shop", "Customer", "Order", "Vip", NULL, "buys", "buyer", "bought"};
    ZEL_BaseObj* o[kShopObjects];
    for (int i = 0; i < kShopObjects; ++i) {
        o[i] = create(classes[i]);
        /* The generalization has no name in the table and is left without one. It is written as
           name = '' in the expected text. */
        if (names[i]) shopFunctions.setName(o[i], names[i]);
    }
    if (!(order & kTableLast)) runtime.setRefTable(o[kShop], table);
    if (!(order & kIdsAfterParts))
        for (int i = 0; i < kShopObjects; ++i) setXid(o[i], kShopIds[i]);
    /* The package takes the objects from kCustomer to kAssociation, in the order in which they are
       expected in the text. The two ends come after that range because they belong to the
       association and not to the package. */
    for (int i = kCustomer; i <= kAssociation; ++i) Add_Object(shopFunctions.getOwnedElement(o[kShop]), o[i]);
    Add_Object(shopFunctions.getConnection(o[kAssociation]), o[kBuyer]);
    Add_Object(shopFunctions.getConnection(o[kAssociation]), o[kBought]);
    if (order & kIdsAfterParts) {
        char made[64];
        /* The customer has an id at this point even though none was given, and the loop below
           replaces it. The text is copied first, since the former id is still needed for the
           lookup after that. */
        snprintf(made, sizeof made, "%s", runtime.getXid(o[kCustomer]));
        for (int i = 0; i < kShopObjects; ++i) setXid(o[i], kShopIds[i]);
        CHECK(runtime.findById(made, runtime.context()) == NULL); /* the id it was added under is gone */
    }
    /* The references, by the ids the objects have now. */
    for (int i = kCustomer; i <= kAssociation; ++i) shopFunctions.setNamespace_ref(o[i], "shop");
    /* Vip is the child and Customer the parent. The generalization is written with both, and in
       return the classes list g1, Vip under its generalizations and Customer under its
       specializations. */
    shopFunctions.setChild_and_inverse(o[kGeneralization], o[kVip]);
    shopFunctions.setParent_and_inverse(o[kGeneralization], o[kCustomer]);
    /* The ends name their types by id alone, so the classes get no entry in return and the
       expected text shows none in them. */
    shopFunctions.setType_AssociationEnd_ref(o[kBuyer], "c1");
    shopFunctions.setType_AssociationEnd_ref(o[kBought], "c2");
    /* In this order everything has been built without a table, and the package brings its parts
       with it when it gets one. The references made before must still be written as ids of the
       same document. */
    if (order & kTableLast) runtime.setRefTable(o[kShop], table);
    return o[kShop];
}

/* In every order, the package and each of its parts are entered in the table: written, every
   reference is an xmi.idref, and each is found by its id. */
static void driveOwnModel(void* library, CreateFunction create, DestroyFunction destroy) {
    /* The count is remembered here, so failures of earlier drive functions do not skip this one.
       Only a symbol missing from the lookups below does. */
    const int before = failures;
/* Fills one field and counts a failure if the symbol is not found. It expands to two statements,
   so it cannot be the body of an if without braces. */
#define FIND(functions, name, type, symbol) \
    functions.name = (type)dlsym(library, symbol); \
    CHECK(functions.name != NULL)
/* One name serves as the field, the declaration that gives the type, and the symbol. The fields
   above whose symbol or type does not follow this pattern are given one by one. */
#define FIND_DECLARED(functions, name) FIND(functions, name, __typeof__(&name), #name)
    FIND(runtime, getXid, const char* (*)(ZEL_BaseObj*), "getXid");
    FIND(runtime, setUuid, void (*)(ZEL_BaseObj*, const char*), "setUuid");
    FIND(runtime, setRefTable, void (*)(ZEL_BaseObj*, RefTablePtr*), "setRefTable");
    FIND(runtime, context, ZEL_Context* (*)(void), "UMLgetContext");
    FIND(runtime, exportObject, __typeof__(&xmiExport), "export");
    FIND_DECLARED(runtime, PushRefTable);
    FIND_DECLARED(runtime, PopRefTable);
    FIND_DECLARED(runtime, findById);
    FIND_DECLARED(runtime, findByUUID);
    FIND_DECLARED(runtime, locateRefTableName);
    FIND_DECLARED(runtime, initializeExportEx);
    FIND_DECLARED(runtime, initializeContent);
    FIND_DECLARED(runtime, finalizeContent);
    FIND_DECLARED(runtime, freezeExport);
    FIND_DECLARED(runtime, finalizeExportMemA);
    FIND_DECLARED(shopFunctions, setName);
    FIND_DECLARED(shopFunctions, getOwnedElement);
    FIND_DECLARED(shopFunctions, getConnection);
    FIND_DECLARED(shopFunctions, setNamespace_ref);
    FIND_DECLARED(shopFunctions, setChild_and_inverse);
    FIND_DECLARED(shopFunctions, setParent_and_inverse);
    FIND_DECLARED(shopFunctions, setType_AssociationEnd_ref);
    if (failures > before) return;
    ZEL_Context* context = runtime.context();
    /* The values 0 to 3 are all the combinations of the two bits, and the same text is expected
       from each. */
    for (int order = 0; order < 4; ++order) {
        RefTablePtr* table = runtime.PushRefTable("Shop", "", context);
        ZEL_BaseObj* shop = buildShop(create, order, table);
        char* text = writtenText(shop);
        /* The whole text is compared, header included, so the order of the attributes and the
           blanks count as well. */
        if (strcmp(text, kShopText) != 0) {
            fprintf(stderr, "order %d wrote:\n%s", order, text);
            ++failures;
        }
        free(text);
        for (int i = 0; i < kShopObjects; ++i) {
            ZEL_BaseObj* found = runtime.findById(kShopIds[i], context);
            CHECK(found != NULL && same(runtime.getXid(found), kShopIds[i]));
        }
        /* The package is destroyed while its table is still on the stack. The lookups that follow
           therefore show that the objects left the table themselves, and not that the table was
           gone. */
        destroy(shop);
        CHECK(runtime.findById("shop", context) == NULL && runtime.findById("c1", context) == NULL);
        runtime.PopRefTable(context);
    }

    /* Given another table, the package is found in that one only, and so are its parts;
       given none, it is in no table, and its parts stay in theirs. */
    RefTablePtr* table = runtime.PushRefTable("Shop", "", context);
    ZEL_BaseObj* shop = buildShop(create, 0, table);
    /* The handle is found while the shop is still in its first table. It is kept because the
       checks below compare later lookups with this very object. */
    ZEL_BaseObj* customer = runtime.findById("c1", context);
    runtime.setRefTable(shop, runtime.PushRefTable("Other", "", context));
    CHECK(same(runtime.locateRefTableName("shop", context), "Other"));
    runtime.PopRefTable(context); /* the archive is searched after the stack, where Shop is */
    CHECK(same(runtime.locateRefTableName("shop", context), "Other"));
    CHECK(same(runtime.locateRefTableName("c1", context), "Other"));
    /* With no table the package can no longer be found, but the customer is still found by its id,
       and it is the same object as before. */
    runtime.setRefTable(shop, NULL);
    CHECK(runtime.findById("shop", context) == NULL && runtime.findById("c1", context) == customer);

    /* Found by its new uuid, and no longer by the former one. */
    runtime.setUuid(customer, "u-1");
    CHECK(runtime.findByUUID("u-1", context) == customer);
    /* The second uuid replaces the first, so the object must lose its entry under u-1 as well as
       gain one under u-2. */
    runtime.setUuid(customer, "u-2");
    CHECK(runtime.findByUUID("u-1", context) == NULL && runtime.findByUUID("u-2", context) == customer);
    destroy(shop);
    runtime.PopRefTable(context);
}

/* ---- A model that moves to another table --------------------------------------------------- */

/* The package p of table t1 owns the class C (which owns the attribute size) and the class K
   of the document t3, and is then given table t2: written with it, C comes inline and K as
   a link into t3. (The content; the header before it holds the time.) */
static const char* const kMovedContent =
    "<XMI.content>\n"
    "<UML:Package xmi.id = 'p' \n"
    "  name = 'P' visibility = 'public' isSpecification = 'false' \n"
    "  isRoot = 'false' isLeaf = 'false' isAbstract = 'false' >\n"
    "  <UML:Namespace.ownedElement>\n"
    "    <UML:Class xmi.id = 'c' \n"
    "      name = 'C' visibility = 'public' isSpecification = 'false' \n"
    "      isRoot = 'false' isLeaf = 'false' isAbstract = 'false' \n"
    "      isActive = 'false' >\n"
    "      <UML:Classifier.feature>\n"
    "        <UML:Attribute xmi.id = 'a' \n"
    "          name = 'size' visibility = 'public' isSpecification = 'false' \n"
    "          ownerScope = 'instance' \n"
    "          changeability = 'changeable' targetScope = 'instance' >\n"
    "          <UML:StructuralFeature.multiplicity>\n"
    "            <UML:Multiplicity xmi.id = 'm' />\n"
    "          </UML:StructuralFeature.multiplicity>\n"
    "        </UML:Attribute>\n"
    "      </UML:Classifier.feature>\n"
    "    </UML:Class>\n"
    "    <UML:Class xml:link = 'simple' href = 't3.xml|k'/>\n"
    "  </UML:Namespace.ownedElement>\n"
    "</UML:Package>\n"
    "</XMI.content>\n"
    "</XMI>\n";

/* The model as a reader made it: the package with C inline, its attribute, and K still a link. */
static int movedModelIsWhole(ZEL_BaseObj* package, ZEL_ObjectColl* (*getOwnedElement)(ZEL_BaseObj*),
                             ZEL_ObjectColl* (*getFeature)(ZEL_BaseObj*), const char* (*getName)(ZEL_BaseObj*),
                             ZEL_BaseObj* (*itemTransparent)(ZEL_ObjectColl*, int32_t),
                             int16_t (*isPresent)(ZEL_ObjectColl*, int32_t)) {
    /* The owned elements are expected in the order in which they were written: the class C first
       and the link to K second. Presence tells them apart, 1 for an object that is there in full
       and 0 for one that is still only a link. */
    ZEL_ObjectColl* owned = getOwnedElement(package);
    ZEL_BaseObj* klass = itemTransparent(owned, 1);
    ZEL_ObjectColl* features = klass ? getFeature(klass) : NULL;
    return same(getName(package), "P") && Count_Object(owned) == 2 && same(getName(klass), "C") &&
           Count_Object(features) == 1 && same(getName(itemTransparent(features, 1)), "size") &&
           isPresent(owned, 1) == 1 && isPresent(owned, 2) == 0;
}

/* A package given another table takes along the parts of its document, and their parts: the
   document written with it holds them whole, the export succeeds, and both readers read them
   back. A part of another table keeps its own. A class taken out of one table's package keeps
   its entry until another table's package takes it; then it leaves the first table with its
   parts, and is listed once by type. */
static void driveMovedModel(void* library, CreateFunction create, DestroyFunction destroy) {
    const int before = failures;
    LOOKUP(library, UMLgetContext);
    LOOKUP(library, PushRefTable);
    LOOKUP(library, PopRefTable);
    LOOKUP(library, locateRefTableName);
    LOOKUP(library, findById);
    LOOKUP(library, initializeExport);
    LOOKUP(library, initializeContent);
    LOOKUP(library, finalizeContent);
    LOOKUP(library, finalizeExport);
    LOOKUP(library, initializeImport);
    LOOKUP(library, initializeImportSax);
    LOOKUP(library, importParseOK);
    LOOKUP(library, importContentItem);
    LOOKUP(library, finalizeImport);
    LOOKUP(library, getOwnedElement);
    LOOKUP(library, getFeature);
    LOOKUP(library, getMultiplicity_StructuralFeature);
    LOOKUP(library, setName);
    LOOKUP(library, getName);
    /* The symbol is named export, while the header declares the function as xmiExport. The
       declared name gives the type and the other one the address. */
    __typeof__(&xmiExport) exportObject = (__typeof__(&xmiExport))dlsym(library, "export");
    void (*setRefTable)(ZEL_BaseObj*, RefTablePtr*) = (void (*)(ZEL_BaseObj*, RefTablePtr*))dlsym(library, "setRefTable");
    ZEL_BaseObj* (*removeObject)(ZEL_ObjectColl*, int32_t) =
        (ZEL_BaseObj * (*)(ZEL_ObjectColl*, int32_t)) dlsym(library, "Remove_Object_inx");
    ZEL_BaseObj* (*itemTransparent)(ZEL_ObjectColl*, int32_t) =
        (ZEL_BaseObj * (*)(ZEL_ObjectColl*, int32_t)) dlsym(library, "ItemTransparent_Object_inx");
    int16_t (*isPresent)(ZEL_ObjectColl*, int32_t) = (int16_t(*)(ZEL_ObjectColl*, int32_t))dlsym(library, "IsPresent_Object_inx");
    ZEL_ReferenceColl* (*findAllByType)(const char*, int16_t, ZEL_Context*) =
        (ZEL_ReferenceColl * (*)(const char*, int16_t, ZEL_Context*)) dlsym(library, "ZELfindAllByType");
    void (*deleteFound)(ZEL_ReferenceColl*) = (void (*)(ZEL_ReferenceColl*))dlsym(library, "ZELdeleteReferenceColl");
    CHECK(exportObject && setRefTable && removeObject && itemTransparent && isPresent && findAllByType && deleteFound);
    CHECK(runtime.initializeExportEx != NULL); /* for writtenText */
    if (failures > before) return;

    char folder[] = "/tmp/tavrel-moved-XXXXXX";
    CHECK(mkdtemp(folder) != NULL);
    char path[64];
    snprintf(path, sizeof path, "%s/t2.xml", folder);
    ZEL_Context* context = f_UMLgetContext();
    RefTablePtr* t1 = f_PushRefTable("t1", "", context);
    ZEL_BaseObj* package = create("Package");
    ZEL_BaseObj* klass = create("Class");
    ZEL_BaseObj* attribute = create("Attribute");
    ZEL_BaseObj* foreign = create("Class");
    setXid(package, "p");
    setXid(klass, "c");
    setXid(attribute, "a");
    setXid(foreign, "k");
    setXid(f_getMultiplicity_StructuralFeature(attribute), "m"); /* its own, which the DOM reader keeps */
    f_setName(package, "P");
    f_setName(klass, "C");
    f_setName(attribute, "size");
    f_setName(foreign, "K");
    /* The package is in t1 before it takes any part, so the class and its attribute are entered in
       t1 when they are added. The move to t2 then has real entries to take along. */
    setRefTable(package, t1);
    Add_Object(f_getOwnedElement(package), klass);
    Add_Object(f_getFeature(klass), attribute);
    Add_Object(f_getOwnedElement(package), foreign);
    /* K is first added to the package and only then given its own table, t3. When the package
       moves to t2, this is the one part that must stay where it is. */
    setRefTable(foreign, f_PushRefTable("t3", "", context));
    RefTablePtr* t2 = f_PushRefTable("t2", "", context);
    setRefTable(package, t2);
    CHECK(same(f_locateRefTableName("c", context), "t2") && same(f_locateRefTableName("a", context), "t2"));
    CHECK(same(f_locateRefTableName("k", context), "t3"));
    ZEL_ReferenceColl* classes = findAllByType("Class", 0, context);
    /* C and K are the two classes, found across different tables. An entry left behind in t1 would
       make C count twice. The collection is released by its own function and not by destroy. */
    CHECK(Count_Reference(classes) == 2);
    deleteFound(classes);

    XMIOutputStream* stream = f_initializeExport(path, "uml.dtd", NULL, NULL, NULL, NULL, 0);
    CHECK(stream != NULL);
    f_initializeContent(stream);
    exportObject(stream, package, 1);
    f_finalizeContent(stream);
    /* The result is compared with 1, which here stands for an export that succeeded. The file is
       read only after this call has closed it. */
    CHECK(f_finalizeExport(stream) == 1);
    char text[4096];
    FILE* file = fopen(path, "r");
    /* One byte is kept for the terminator. If the file cannot be opened the length is 0 and the
       text is empty, so the comparison below fails and does not read an unset buffer. A document
       longer than the buffer would be cut and fail as well. */
    size_t length = file ? fread(text, 1, sizeof text - 1, file) : 0;
    if (file) fclose(file);
    text[length] = '\0';
    const char* content = strstr(text, "<XMI.content>");
    if (!content || strcmp(content, kMovedContent) != 0) {
        fprintf(stderr, "the moved package wrote:\n%s", text);
        ++failures;
    }

    /* Read back by each reader and written again, it is the same. The SAX reader hands the
       package to a model of a table of its own, pushed before the one it reads with: the
       package takes that table, and its parts with it. */
    RefTablePtr* mine = f_PushRefTable("mine", folder, context);
    ZEL_BaseObj* model = create("Model");
    setRefTable(model, mine);
    RefTablePtr* back = f_PushRefTable("back", folder, context);
    /* The first reader builds the document and gives its objects out on request: item 1 is the
       package, entered in the table called back. The object is still used after the reader has
       been finished. */
    XMIParser* reader = f_initializeImport(path, NULL, 0);
    ZEL_BaseObj* read = f_importParseOK(reader) == -1 ? f_importContentItem(reader, 1, back) : NULL;
    f_finalizeImport(reader);
    /* The second reader puts the package straight into the model under the role given, so it has
       no item to ask for. The package is fetched from the model's collection afterwards and
       belongs to the model. */
    reader = f_initializeImportSax(path, NULL, 0, context, model, "UML:Namespace.ownedElement", NULL, NULL);
    CHECK(f_importParseOK(reader) == -1);
    f_finalizeImport(reader);
    ZEL_BaseObj* readers[2] = {read, itemTransparent(f_getOwnedElement(model), 1)};
    for (int i = 0; i < 2; ++i) {
        CHECK(readers[i] && movedModelIsWhole(readers[i], f_getOwnedElement, f_getFeature, f_getName, itemTransparent,
                                              isPresent));
        char* again = readers[i] ? writtenText(readers[i]) : NULL;
        content = again ? strstr(again, "<XMI.content>") : NULL;
        if (!content || strcmp(content, kMovedContent) != 0) {
            fprintf(stderr, "read back by the %s reader, the moved package wrote:\n%s", i ? "SAX" : "DOM", again);
            ++failures;
        }
        free(again);
    }
    /* The package from the first reader belongs to this function, while the one from the second
       goes with the model. A first read that failed leaves null here, which destroy accepts. */
    destroy(read);
    destroy(model);
    /* The two calls remove back and then mine, the last one pushed first. The tables t1, t3 and t2
       stay on the stack for the rest of the function. */
    f_PopRefTable(context);
    f_PopRefTable(context);
    unlink(path);
    rmdir(folder);

    /* A class with an attribute, out of a package of t1 and into the one of t2. */
    ZEL_BaseObj* giver = create("Package");
    ZEL_BaseObj* moving = create("Class");
    ZEL_BaseObj* its = create("Attribute");
    setXid(giver, "g");
    setXid(moving, "d");
    setXid(its, "b");
    /* The table is given explicitly and need not be the one on top of the stack, which is t2 here. */
    setRefTable(giver, t1);
    Add_Object(f_getOwnedElement(giver), moving);
    Add_Object(f_getFeature(moving), its);
    /* Taking the class out returns the same object, and the package no longer owns it. It is added
       to the other package soon after, which is why it is not destroyed by name. */
    CHECK(removeObject(f_getOwnedElement(giver), 1) == moving);
    CHECK(f_findById("d", context) == moving && same(f_locateRefTableName("d", context), "t1"));
    Add_Object(f_getOwnedElement(package), moving);
    /* The attribute was never moved itself; it follows the class it belongs to. Both ids must now
       lead to t2. */
    CHECK(same(f_locateRefTableName("d", context), "t2") && same(f_locateRefTableName("b", context), "t2"));
    classes = findAllByType("Class", 0, context);
    CHECK(Count_Reference(classes) == 3); /* c, d and k, each once */
    deleteFound(classes);

    /* The objects are destroyed before their tables are popped. The first package takes C, K and
       the moved class with it, and the giver has nothing left to take. */
    destroy(package);
    destroy(giver);
    f_PopRefTable(context);
    f_PopRefTable(context);
    f_PopRefTable(context);
}

int main(void) {
    /* Kept loaded to the end: the XML parser that a read starts is never terminated, and its
       memory would look lost once it were unloaded with the library. */
    void* library = dlopen(TAVREL_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    /* Without the library nothing can be tested, so the reason is printed and the program ends
       with the value that stands for a failure. */
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    CreateFunction create = (CreateFunction)dlsym(library, "UMLCreate");
    DestroyFunction destroy = (DestroyFunction)dlsym(library, "UMLDestroy");
    LOOKUP(library, setName);
    LOOKUP(library, getName);
    LOOKUP(library, VBgetName);
    LOOKUP(library, setIsSpecification);
    LOOKUP(library, isSpecification);
    LOOKUP(library, setVisibility);
    LOOKUP(library, getVisibility);
    LOOKUP(library, setNamespace_ref);
    LOOKUP(library, getNamespace_ref);
    LOOKUP(library, getNamespace);
    LOOKUP(library, VBgetNamespace_ref);
    LOOKUP(library, getClientDependency);
    LOOKUP(library, getTemplateParameter);
    LOOKUP(library, getClassifierRole_ModelElement);
    LOOKUP(library, getCollaboration_ModelElement);
    /* Everything up to here only looked up names. Leaving now avoids a call through a missing
       pointer, and no object has been created that would need to be destroyed. */
    if (!create || !destroy || failures) return 1;

    ZEL_BaseObj* element = create("UML:ModelElement");
    ZEL_BaseObj* plain = create("Element");
    CHECK(element != NULL && plain != NULL);

    char buffer[8];
    f_setName(element, "Alpha");
    CHECK(strcmp(f_getName(element), "Alpha") == 0);
    memset(buffer, 'x', sizeof buffer);
    CHECK(f_VBgetName(element, buffer, 3) == 5);
    CHECK(memcmp(buffer, "Alpx", 4) == 0); /* three characters, no terminator */
    /* Without a buffer the size is ignored and the length is answered all the same. A client can
       ask this way first and then provide enough room. */
    CHECK(f_VBgetName(element, NULL, 3) == 5);
    /* With 8 bytes for 5 characters the text is terminated. The buffer still holds fillers from
       the call before, so strcmp would fail if the terminator were missing. */
    CHECK(f_VBgetName(element, buffer, sizeof buffer) == 5 && strcmp(buffer, "Alpha") == 0);
    /* A null name removes the name: it is read as null afterwards and its length is 0. */
    f_setName(element, NULL);
    CHECK(f_getName(element) == NULL && f_VBgetName(element, buffer, 8) == 0);

    f_setIsSpecification(element, 1);
    CHECK(f_isSpecification(element) == 1);
    f_setIsSpecification(element, (int16_t)0x0000);
    CHECK(f_isSpecification(element) == 0);
    /* A negative value counts as set too and is read back as 1, not as -2. */
    f_setIsSpecification(element, -2);
    CHECK(f_isSpecification(element) == 1);

    f_setVisibility(element, 2);
    CHECK(f_getVisibility(element) == 2);

    /* The bare id gets the prefix "anid=", so n1 is stored as "anid=n1" with a length of 7. The
       object form below has no table to look in and gives null. */
    f_setNamespace_ref(element, "n1");
    CHECK(strcmp(f_getNamespace_ref(element), "anid=n1") == 0);
    CHECK(f_VBgetNamespace_ref(element, NULL, 0) == 7);
    CHECK(f_getNamespace(element) == NULL); /* no table */

    CHECK(f_getClientDependency(element) != NULL);
    CHECK(f_getTemplateParameter(element) != NULL);
    CHECK(f_getClassifierRole_ModelElement(element) != NULL);
    CHECK(f_getCollaboration_ModelElement(element) != f_getClassifierRole_ModelElement(element));

    /* A null handle, or one of another class, does nothing and answers 0 or null. */
    f_setName(NULL, "x");
    /* The plain element derives from no model element, so it has no name to set. The call must
       leave it untouched, which the checks on the next lines read back as null and 0. */
    f_setName(plain, "x");
    CHECK(f_getName(NULL) == NULL && f_getName(plain) == NULL);
    CHECK(f_isSpecification(plain) == 0 && f_getVisibility(NULL) == 0);
    CHECK(f_getClientDependency(plain) == NULL);
    CHECK(f_VBgetName(plain, buffer, 8) == 0);

    destroy(element);
    destroy(plain);

    /* The drive functions share these pointers, and they are not needed before this point. They
       are checked together below, and one missing symbol is enough to skip all of the drive
       functions. */
    setXid = (void (*)(ZEL_BaseObj*, const char*))dlsym(library, "setXid");
    Count_Reference = (int32_t(*)(ZEL_ReferenceColl*))dlsym(library, "Count_Reference");
    ItemRef = (const char* (*)(ZEL_ReferenceColl*, int32_t))dlsym(library, "ItemRef");
    Count_Object = (int32_t(*)(ZEL_ObjectColl*))dlsym(library, "Count_Object");
    Add_Object = (void (*)(ZEL_ObjectColl*, ZEL_BaseObj*))dlsym(library, "Add_Object");
    CHECK(setXid && Count_Reference && ItemRef && Count_Object && Add_Object);
    if (!failures) {
        driveClassifiers(library, create, destroy);
        driveAnnotations(library, create, destroy);
        driveValues(library, create, destroy);
        driveFeatures(library, create, destroy);
        driveRelationships(library, create, destroy);
        driveCommonBehavior(library, create, destroy);
        driveBehavior(library, create, destroy);
        driveCollaborations(library, create, destroy);
        driveUseCases(library, create, destroy);
        driveSaxRead(library, create, destroy);
        /* This must come before driveMovedModel, which writes its text through the pointers that
           this call fills in. */
        driveOwnModel(library, create, destroy);
        driveMovedModel(library, create, destroy);
    }
    dlclose(library);
    if (failures) fprintf(stderr, "%d failures\n", failures);
    /* The exit value is only 0 or 1 and not the count itself, since a count that is a multiple of
       256 would look like success to the caller. */
    return failures ? 1 : 0;
}
