/* A C client: opens libbrontis.so and drives the flat functions of every MOF class, and
   those of the multiplicity, through dlsym, with the runtime's collection and any functions
   found the same way. */
#include "mof/MofFlat.h"
#include "runtime/CollectionFunctions.h"
#include "runtime/CorbaValueFunctions.h"
#include "tests/support/FlatCheck.h"

/* Model elements, typed elements and their strings and references. */
static void driveElements(void* library, CreateFunction create, DestroyFunction destroy) {
    /* A lookup gives an f_ pointer for one library function. C has no access to the classes, so
       objects are plain handles and everything goes through these pointers. */
    LOOKUP(library, setName);
    LOOKUP(library, getName);
    LOOKUP(library, VBgetName);
    LOOKUP(library, setAnnotation);
    LOOKUP(library, VBgetAnnotation);
    LOOKUP(library, getRequiredElements);
    LOOKUP(library, setContainer_ref);
    LOOKUP(library, getContainer_ref);
    LOOKUP(library, getContainer);
    LOOKUP(library, VBgetContainer_ref);
    LOOKUP(library, getConstraints);
    LOOKUP(library, setType_ref);
    LOOKUP(library, getType_ref);
    LOOKUP(library, getType);
    LOOKUP(library, VBgetType_ref);
    /* Going on after a failed lookup could mean calling a null pointer. No object exists yet, so
       leaving here leaks nothing. The count is shared by the whole program, so a failed check in
       one driver also makes the later ones stop at this point. */
    if (failures) return;

    /* The class name is accepted with a colon prefix, with a dot prefix or bare, and the drivers
       use all three. The last object here is no model element and serves as the wrong class
       further down. */
    ZEL_BaseObj* element = create("Model:ModelElement");
    ZEL_BaseObj* alias = create("TypeAlias");
    ZEL_BaseObj* plain = create("ZEL_BaseObj");
    char buffer[8];

    f_setName(alias, "Alpha");
    CHECK(same(f_getName(alias), "Alpha"));
    /* The filler makes it visible which bytes a call has written. */
    memset(buffer, 'x', sizeof buffer);
    /* The result is the full length, not the number of bytes copied. A caller sees the cut by
       comparing: 5 is more than the 3 it offered. */
    CHECK(f_VBgetName(alias, buffer, 3) == 5);
    CHECK(memcmp(buffer, "Alpx", 4) == 0); /* three letters, no terminator */
    /* With 8 bytes there is room for the five letters and the terminator, so the buffer can be
       compared as a string. */
    CHECK(f_VBgetName(alias, buffer, sizeof buffer) == 5 && same(buffer, "Alpha"));
    /* A null buffer asks for the length alone. A caller that allocates from it must add one byte
       for the terminator. */
    CHECK(f_VBgetName(alias, NULL, 8) == 5);
    f_setAnnotation(element, "note");
    CHECK(f_VBgetAnnotation(element, buffer, sizeof buffer) == 4 && same(buffer, "note"));

    f_setContainer_ref(element, "n1");
    /* The bare id gets the prefix anid=, and the length counts it: 5 + 2 = 7. */
    CHECK(same(f_getContainer_ref(element), "anid=n1") && f_VBgetContainer_ref(element, NULL, 0) == 7);
    CHECK(f_getContainer(element) == NULL); /* no table */
    f_setType_ref(alias, "http://x");
    /* An address gets the prefix pntr= instead: 5 + 8 = 13. */
    CHECK(same(f_getType_ref(alias), "pntr=http://x") && f_VBgetType_ref(alias, NULL, 0) == 13);
    CHECK(f_getType(alias) == NULL);
    /* A new object already has its collections, so they can be used without setting anything up. */
    CHECK(f_getRequiredElements(element) != NULL && f_getConstraints(alias) != NULL);

    /* A null handle, or one of another class, does nothing and answers 0 or null. */
    f_setName(NULL, "x");
    f_setName(plain, "x");
    /* This element has a name but no type, so the setter must leave it unchanged. The checks below
       confirm it with a null string and a length of 0. */
    f_setType_ref(element, "t");
    CHECK(f_getName(plain) == NULL && f_getName(NULL) == NULL && f_VBgetName(plain, buffer, 8) == 0);
    CHECK(f_getType_ref(element) == NULL && f_VBgetType_ref(element, buffer, 8) == 0);
    CHECK(f_getConstraints(plain) == NULL && f_getContainer(NULL) == NULL);

    destroy(element);
    destroy(alias);
    destroy(plain);
}

/* Namespaces, generalizable elements, classes and data types. */
static void driveClassifiers(void* library, CreateFunction create, DestroyFunction destroy) {
    LOOKUP(library, getContents);
    LOOKUP(library, setIsRoot);
    LOOKUP(library, isRoot);
    LOOKUP(library, setIsLeaf);
    LOOKUP(library, isLeaf);
    LOOKUP(library, setIsAbstract);
    LOOKUP(library, isAbstract);
    LOOKUP(library, setVisibility);
    LOOKUP(library, getVisibility);
    LOOKUP(library, getSupertypes);
    LOOKUP(library, setIsSingleton);
    LOOKUP(library, isSingleton);
    LOOKUP(library, getTypeCode);
    /* The casts alone give these two their signatures here, so they must be kept in step with the
       library by hand. */
    int32_t (*Count_Object)(ZEL_ObjectColl*) = (int32_t(*)(ZEL_ObjectColl*))dlsym(library, "Count_Object");
    void (*Add_Object)(ZEL_ObjectColl*, ZEL_BaseObj*) = (void (*)(ZEL_ObjectColl*, ZEL_BaseObj*))dlsym(library, "Add_Object");
    CHECK(Count_Object && Add_Object);
    if (failures) return;

    ZEL_BaseObj* package = create("Model.Package");
    ZEL_BaseObj* klass = create("Class");
    ZEL_BaseObj* dataType = create("DataType");
    ZEL_BaseObj* typed = create("TypedElement");

    /* The added class is not destroyed below, because contents belong to their namespace.
       Destroying it separately would free it twice. */
    Add_Object(f_getContents(package), create("Class"));
    CHECK(Count_Object(f_getContents(package)) == 1 && f_getContents(typed) == NULL);
    f_setIsRoot(package, 1);
    /* The low byte of this value is zero, so an implementation that cut the flag down to 8 bits
       would store false. The -2 on the next line likewise defeats a test of the lowest bit. Any
       nonzero number counts as true and is answered as 1. */
    f_setIsLeaf(klass, (int16_t)0x0100);
    f_setIsAbstract(dataType, -2);
    CHECK(f_isRoot(package) == 1 && f_isLeaf(klass) == 1 && f_isAbstract(dataType) == 1);
    f_setIsLeaf(klass, 0);
    CHECK(f_isLeaf(klass) == 0 && f_isRoot(typed) == 0);
    f_setVisibility(klass, 2);
    /* 0 is also a valid visibility, so the answer for an object of the wrong class cannot be told
       from a real first value. */
    CHECK(f_getVisibility(klass) == 2 && f_getVisibility(typed) == 0);
    CHECK(f_getSupertypes(dataType) != NULL && f_getSupertypes(typed) == NULL);
    f_setIsSingleton(klass, 2);
    CHECK(f_isSingleton(klass) == 1);
    /* A data type is no class, so the setter is ignored and the flag still reads 0. */
    f_setIsSingleton(dataType, 1);
    CHECK(f_isSingleton(dataType) == 0);
    /* A data type has its type code from the start, whereas a class or a null handle gives null. */
    CHECK(f_getTypeCode(dataType) != NULL && f_getTypeCode(klass) == NULL && f_getTypeCode(NULL) == NULL);

    destroy(package);
    destroy(klass);
    destroy(dataType);
    destroy(typed);
}

/* The multiplicity's own functions, on the structure itself. */
static void driveMultiplicity(void* library) {
    /* These functions take the structure itself, not the object that holds it. */
    LOOKUP(library, set_lower_MultiplicityType);
    LOOKUP(library, get_lower_MultiplicityType);
    LOOKUP(library, set_is_unique_MultiplicityType);
    LOOKUP(library, get_is_unique_MultiplicityType);
    if (failures) return;
    /* A null structure is what a caller gets after asking an object without a multiplicity, so the
       setter must ignore it and the getters answer 0. */
    f_set_lower_MultiplicityType(NULL, 1);
    CHECK(f_get_lower_MultiplicityType(NULL) == 0 && f_get_is_unique_MultiplicityType(NULL) == 0);
}

/* Features, structural features, attributes, references, operations and parameters. */
static void driveFeatures(void* library, CreateFunction create, DestroyFunction destroy) {
    LOOKUP(library, setScope);
    LOOKUP(library, getScope);
    /* C has no overloading, so where several classes have a property of the same name, the suffix
       says whose it is. */
    LOOKUP(library, setVisibility_Feature);
    LOOKUP(library, getVisibility_Feature);
    LOOKUP(library, getMultiplicity);
    LOOKUP(library, setIsChangeable);
    LOOKUP(library, isChangeable);
    LOOKUP(library, setIsDerived);
    LOOKUP(library, isDerived);
    LOOKUP(library, setExposedEnd_ref);
    LOOKUP(library, getExposedEnd);
    LOOKUP(library, getExposedEnd_ref);
    LOOKUP(library, VBgetExposedEnd_ref);
    LOOKUP(library, setReferencedEnd_ref);
    LOOKUP(library, getReferencedEnd);
    LOOKUP(library, getReferencedEnd_ref);
    LOOKUP(library, VBgetReferencedEnd_ref);
    LOOKUP(library, setIsQuery);
    LOOKUP(library, isQuery);
    LOOKUP(library, getExceptions);
    LOOKUP(library, setDirection);
    LOOKUP(library, getDirection);
    LOOKUP(library, getMultiplicity_Parameter);
    LOOKUP(library, set_upper_MultiplicityType);
    LOOKUP(library, get_upper_MultiplicityType);
    LOOKUP(library, AddRefTo);
    LOOKUP(library, Count_Reference);
    if (failures) return;

    ZEL_BaseObj* attribute = create("Model:Attribute");
    ZEL_BaseObj* reference = create("Reference");
    ZEL_BaseObj* operation = create("Model.Operation");
    ZEL_BaseObj* exception = create("Exception");
    ZEL_BaseObj* parameter = create("Parameter");
    /* Four bytes hold the start of a reference without a terminator, which the check of the
       referenced end relies on. */
    char buffer[4];

    /* Scope is set on an operation and visibility on an attribute, which shows that the feature's
       functions accept objects of derived classes. */
    f_setScope(operation, 1);
    f_setVisibility_Feature(attribute, 2);
    CHECK(f_getScope(operation) == 1 && f_getVisibility_Feature(attribute) == 2 && f_getScope(parameter) == 0);
    f_setScope(parameter, 1); /* no feature */
    CHECK(f_getScope(parameter) == 0);
    /* The pointer leads into the object: the value written through it is found again when the next
       call fetches the structure. */
    f_set_upper_MultiplicityType(f_getMultiplicity(reference), -1);
    CHECK(f_get_upper_MultiplicityType(f_getMultiplicity(reference)) == -1);
    /* The two functions do not stand in for each other, even though both classes have a
       multiplicity. */
    CHECK(f_getMultiplicity(parameter) == NULL && f_getMultiplicity_Parameter(attribute) == NULL);
    f_set_upper_MultiplicityType(f_getMultiplicity_Parameter(parameter), 4);
    CHECK(f_get_upper_MultiplicityType(f_getMultiplicity_Parameter(parameter)) == 4);
    f_setIsChangeable(reference, 7);
    CHECK(f_isChangeable(reference) == 1 && f_isChangeable(operation) == 0);
    f_setIsDerived(attribute, 1);
    /* A reference is a structural feature but no attribute, so isDerived is ignored here while
       isChangeable was accepted above. */
    f_setIsDerived(reference, 1);
    CHECK(f_isDerived(attribute) == 1 && f_isDerived(reference) == 0);

    f_setExposedEnd_ref(reference, "e1");
    f_setReferencedEnd_ref(reference, "uuid=u2");
    /* The string is kept although the object cannot be found, since this reference has no table to
       search. */
    CHECK(same(f_getExposedEnd_ref(reference), "anid=e1") && f_getExposedEnd(reference) == NULL);
    /* The full length is 7, but four bytes fit and no terminator is written, so the buffer is
       compared as memory and not as a string. */
    CHECK(f_VBgetReferencedEnd_ref(reference, buffer, sizeof buffer) == 7 && memcmp(buffer, "uuid", 4) == 0);
    CHECK(f_getReferencedEnd(reference) == NULL && same(f_getReferencedEnd_ref(reference), "uuid=u2"));
    CHECK(f_getExposedEnd_ref(attribute) == NULL && f_VBgetExposedEnd_ref(attribute, buffer, 4) == 0);

    f_setIsQuery(operation, 1);
    /* An exception is a feature like the operation, but it has neither the query flag nor a list
       of exceptions. */
    f_setIsQuery(exception, 1);
    CHECK(f_isQuery(operation) == 1 && f_isQuery(exception) == 0);
    /* A reference can be added and counted without its target existing anywhere. */
    f_AddRefTo(f_getExceptions(operation), "x1");
    CHECK(f_Count_Reference(f_getExceptions(operation)) == 1 && f_getExceptions(exception) == NULL);
    f_setDirection(parameter, 3);
    CHECK(f_getDirection(parameter) == 3 && f_getDirection(NULL) == 0);

    destroy(attribute);
    destroy(reference);
    destroy(operation);
    destroy(exception);
    destroy(parameter);
}

/* Associations, their ends and imports. */
static void driveAssociations(void* library, CreateFunction create, DestroyFunction destroy) {
    LOOKUP(library, setIsDerived_Association);
    LOOKUP(library, isDerived_Association);
    LOOKUP(library, setIsNavigable);
    LOOKUP(library, isNavigable);
    LOOKUP(library, setAggregation);
    LOOKUP(library, getAggregation);
    LOOKUP(library, getMultiplicity_AssociationEnd);
    LOOKUP(library, setIsChangeable_AssociationEnd);
    LOOKUP(library, isChangeable_AssociationEnd);
    LOOKUP(library, setVisibility_Import);
    LOOKUP(library, getVisibility_Import);
    LOOKUP(library, setIsClustered);
    LOOKUP(library, isClustered);
    LOOKUP(library, setImportedNamespace_ref);
    LOOKUP(library, getImportedNamespace);
    LOOKUP(library, getImportedNamespace_ref);
    LOOKUP(library, VBgetImportedNamespace_ref);
    if (failures) return;

    ZEL_BaseObj* association = create("Association");
    ZEL_BaseObj* end = create("AssociationEnd");
    ZEL_BaseObj* import = create("Import");

    f_setIsDerived_Association(association, 1);
    /* An end does not take the association's flag, so this call must change nothing. */
    f_setIsDerived_Association(end, 1);
    CHECK(f_isDerived_Association(association) == 1 && f_isDerived_Association(end) == 0);
    f_setIsNavigable(end, 1);
    f_setAggregation(end, 2);
    f_setIsChangeable_AssociationEnd(end, 1);
    CHECK(f_isNavigable(end) == 1 && f_getAggregation(end) == 2 && f_isChangeable_AssociationEnd(end) == 1);
    /* The end has its multiplicity from the start, reached through a third function beside those
       for structural features and parameters. */
    CHECK(f_getMultiplicity_AssociationEnd(end) != NULL && f_getMultiplicity_AssociationEnd(association) == NULL);
    CHECK(f_isNavigable(association) == 0 && f_getAggregation(NULL) == 0);

    f_setVisibility_Import(import, 1);
    f_setIsClustered(import, 1);
    f_setImportedNamespace_ref(import, "http://x");
    CHECK(f_getVisibility_Import(import) == 1 && f_isClustered(import) == 1);
    /* The import's reference follows the same rules as the type above: prefix pntr=, length 13,
       and a null buffer when just the length is wanted. */
    CHECK(same(f_getImportedNamespace_ref(import), "pntr=http://x") && f_VBgetImportedNamespace_ref(import, NULL, 0) == 13);
    CHECK(f_getImportedNamespace(import) == NULL && f_getVisibility_Import(association) == 0);
    CHECK(f_getImportedNamespace_ref(association) == NULL && f_isClustered(end) == 0);

    destroy(association);
    destroy(end);
    destroy(import);
}

/* Constraints, constants and tags, with the anys they own. */
static void driveValues(void* library, CreateFunction create, DestroyFunction destroy) {
    LOOKUP(library, setExpression);
    LOOKUP(library, getExpression);
    LOOKUP(library, setLanguage);
    LOOKUP(library, getLanguage);
    LOOKUP(library, VBgetLanguage);
    LOOKUP(library, setEvaluationPolicy);
    LOOKUP(library, getEvaluationPolicy);
    LOOKUP(library, getConstrainedElements);
    LOOKUP(library, setConstrainedElements_and_inverse);
    LOOKUP(library, clearConstrainedElements_and_inverse);
    LOOKUP(library, setConstraints_and_inverse);
    LOOKUP(library, getConstraints);
    LOOKUP(library, setValue);
    LOOKUP(library, getValue);
    LOOKUP(library, setTagId);
    LOOKUP(library, getTagId);
    LOOKUP(library, VBgetTagId);
    LOOKUP(library, getValues);
    LOOKUP(library, getElements);
    LOOKUP(library, CreateCORBA_Any);
    LOOKUP(library, setLong4CORBA_Any);
    LOOKUP(library, getLong4CORBA_Any);
    LOOKUP(library, Add_Simple);
    LOOKUP(library, Count_Simple);
    LOOKUP(library, Count_Reference);
    if (failures) return;

    ZEL_BaseObj* constraint = create("Constraint");
    ZEL_BaseObj* constant = create("Constant");
    ZEL_BaseObj* tag = create("Tag");
    ZEL_BaseObj* element = create("Class");
    /* Until it is handed over, this value belongs to the test. */
    CORBA_Any* value = f_CreateCORBA_Any();
    char buffer[8];

    /* A new constraint and a new constant already hold an any, so the getters are usable before
       the first set. */
    CHECK(f_getExpression(constraint) != NULL && f_getValue(constant) != NULL);
    f_setLong4CORBA_Any(value, 42);
    f_setValue(constant, value); /* the constant owns it now */
    /* The same pointer comes back, so the value was taken over and not copied. That is why the
       test does not free it at the end. */
    CHECK(f_getValue(constant) == value && f_getLong4CORBA_Any(f_getValue(constant)) == 42);
    CHECK(f_getValue(constraint) == NULL && f_getExpression(constant) == NULL);
    f_setLanguage(constraint, "OCL");
    CHECK(same(f_getLanguage(constraint), "OCL") && f_VBgetLanguage(constraint, buffer, sizeof buffer) == 3);
    f_setEvaluationPolicy(constraint, 1);
    CHECK(f_getEvaluationPolicy(constraint) == 1 && f_getEvaluationPolicy(tag) == 0);

    /* One call links both sides: the constraint lists the element, and the element lists the
       constraint. The two counts check one side each. */
    f_setConstrainedElements_and_inverse(constraint, element);
    CHECK(f_Count_Reference(f_getConstrainedElements(constraint)) == 1);
    CHECK(f_Count_Reference(f_getConstraints(element)) == 1);
    /* Clearing through the constraint also removes the entry on the element's side, so no half of
       the link remains. */
    f_clearConstrainedElements_and_inverse(constraint, element);
    CHECK(f_Count_Reference(f_getConstraints(element)) == 0);
    f_setConstraints_and_inverse(element, tag); /* a tag is no constraint */
    /* The tag is tried from both directions. A pair that does not fit must leave both sides alone,
       hence the element's count of 0. */
    f_setConstrainedElements_and_inverse(tag, element);
    CHECK(f_Count_Reference(f_getConstraints(element)) == 0 && f_getConstrainedElements(tag) == NULL);

    f_setTagId(tag, "t.id");
    /* Two bytes are too few for the text, but the result is still its full length of 4. */
    CHECK(same(f_getTagId(tag), "t.id") && f_VBgetTagId(tag, buffer, 2) == 4);
    /* C does not know that an any is a kind of collection member, so the cast is written out. The
       collection takes the value over, which is why it is not freed here. */
    f_Add_Simple(f_getValues(tag), (SimpleCollMemberBase*)f_CreateCORBA_Any());
    CHECK(f_Count_Simple(f_getValues(tag)) == 1 && f_getValues(constraint) == NULL);
    CHECK(f_getElements(tag) != NULL && f_getElements(constant) == NULL && f_getTagId(NULL) == NULL);

    /* The constraint and the element were unlinked above, so neither still refers to the other
       when it is destroyed. */
    destroy(constraint);
    destroy(constant);
    destroy(tag);
    destroy(element);
}

/* Opens the library, finds the functions that create and destroy objects, and hands them to the
   drivers. A driver destroys what it has created, so nothing of the library is in use once the
   last one returns. */
int main(void) {
    /* RTLD_NOW resolves the library's undefined functions at once, so a missing one fails here
       with a message and not at its first call. RTLD_LOCAL keeps its symbols out of the global
       scope, so they are reached through the handle. */
    void* library = dlopen(BRONTIS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    CreateFunction create = (CreateFunction)dlsym(library, "MOFCreate");
    DestroyFunction destroy = (DestroyFunction)dlsym(library, "MOFDestroy");
    CHECK(create && destroy);
    /* Without these two functions no driver can work, so the program goes straight to reporting
       the failures. */
    if (!failures) {
        driveElements(library, create, destroy);
        driveClassifiers(library, create, destroy);
        driveMultiplicity(library);
        driveFeatures(library, create, destroy);
        driveAssociations(library, create, destroy);
        driveValues(library, create, destroy);
    }
    /* After this the function pointers and any remaining objects are unusable, so it has to follow
       the drivers. */
    dlclose(library);
    if (failures) fprintf(stderr, "%d failures\n", failures);
    /* The count itself would be a poor exit status: systems that keep 8 bits of it would turn 256
       failures into 0, which means success. */
    return failures ? 1 : 0;
}
