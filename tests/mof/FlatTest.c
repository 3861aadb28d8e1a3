/* A C client: opens libbrontis.so and drives the flat functions of every MOF class built so
   far, and those of the multiplicity, through dlsym, with the runtime's collection
   functions found the same way. */
#include "mof/MofFlat.h"
#include "tests/support/FlatCheck.h"

/* Model elements, typed elements and their strings and references. */
static void driveElements(void* library, CreateFunction create, DestroyFunction destroy) {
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
    if (failures) return;

    ZEL_BaseObj* element = create("Model:ModelElement");
    ZEL_BaseObj* alias = create("TypeAlias");
    ZEL_BaseObj* plain = create("ZEL_BaseObj");
    char buffer[8];

    f_setName(alias, "Alpha");
    CHECK(same(f_getName(alias), "Alpha"));
    memset(buffer, 'x', sizeof buffer);
    CHECK(f_VBgetName(alias, buffer, 3) == 5);
    CHECK(memcmp(buffer, "Alpx", 4) == 0); /* three letters, no terminator */
    CHECK(f_VBgetName(alias, buffer, sizeof buffer) == 5 && same(buffer, "Alpha"));
    CHECK(f_VBgetName(alias, NULL, 8) == 5);
    f_setAnnotation(element, "note");
    CHECK(f_VBgetAnnotation(element, buffer, sizeof buffer) == 4 && same(buffer, "note"));

    f_setContainer_ref(element, "n1");
    CHECK(same(f_getContainer_ref(element), "anid=n1") && f_VBgetContainer_ref(element, NULL, 0) == 7);
    CHECK(f_getContainer(element) == NULL); /* no table */
    f_setType_ref(alias, "http://x");
    CHECK(same(f_getType_ref(alias), "pntr=http://x") && f_VBgetType_ref(alias, NULL, 0) == 13);
    CHECK(f_getType(alias) == NULL);
    CHECK(f_getRequiredElements(element) != NULL && f_getConstraints(alias) != NULL);

    /* A null handle, or one of another class, does nothing and answers 0 or null. */
    f_setName(NULL, "x");
    f_setName(plain, "x");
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
    int32_t (*Count_Object)(ZEL_ObjectColl*) = (int32_t(*)(ZEL_ObjectColl*))dlsym(library, "Count_Object");
    void (*Add_Object)(ZEL_ObjectColl*, ZEL_BaseObj*) = (void (*)(ZEL_ObjectColl*, ZEL_BaseObj*))dlsym(library, "Add_Object");
    CHECK(Count_Object && Add_Object);
    if (failures) return;

    ZEL_BaseObj* package = create("Model.Package");
    ZEL_BaseObj* klass = create("Class");
    ZEL_BaseObj* dataType = create("DataType");
    ZEL_BaseObj* typed = create("TypedElement");

    Add_Object(f_getContents(package), create("Class"));
    CHECK(Count_Object(f_getContents(package)) == 1 && f_getContents(typed) == NULL);
    f_setIsRoot(package, 1);
    f_setIsLeaf(klass, (int16_t)0x0100);
    f_setIsAbstract(dataType, -2);
    CHECK(f_isRoot(package) == 1 && f_isLeaf(klass) == 1 && f_isAbstract(dataType) == 1);
    f_setIsLeaf(klass, 0);
    CHECK(f_isLeaf(klass) == 0 && f_isRoot(typed) == 0);
    f_setVisibility(klass, 2);
    CHECK(f_getVisibility(klass) == 2 && f_getVisibility(typed) == 0);
    CHECK(f_getSupertypes(dataType) != NULL && f_getSupertypes(typed) == NULL);
    f_setIsSingleton(klass, 2);
    CHECK(f_isSingleton(klass) == 1);
    f_setIsSingleton(dataType, 1);
    CHECK(f_isSingleton(dataType) == 0);
    CHECK(f_getTypeCode(dataType) != NULL && f_getTypeCode(klass) == NULL && f_getTypeCode(NULL) == NULL);

    destroy(package);
    destroy(klass);
    destroy(dataType);
    destroy(typed);
}

/* The multiplicity's own functions, on the structure itself. */
static void driveMultiplicity(void* library) {
    LOOKUP(library, set_lower_MultiplicityType);
    LOOKUP(library, get_lower_MultiplicityType);
    LOOKUP(library, set_is_unique_MultiplicityType);
    LOOKUP(library, get_is_unique_MultiplicityType);
    if (failures) return;
    f_set_lower_MultiplicityType(NULL, 1);
    CHECK(f_get_lower_MultiplicityType(NULL) == 0 && f_get_is_unique_MultiplicityType(NULL) == 0);
}

int main(void) {
    void* library = dlopen(BRONTIS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    CreateFunction create = (CreateFunction)dlsym(library, "MOFCreate");
    DestroyFunction destroy = (DestroyFunction)dlsym(library, "MOFDestroy");
    CHECK(create && destroy);
    if (!failures) {
        driveElements(library, create, destroy);
        driveClassifiers(library, create, destroy);
        driveMultiplicity(library);
    }
    dlclose(library);
    if (failures) fprintf(stderr, "%d failures\n", failures);
    return failures ? 1 : 0;
}
