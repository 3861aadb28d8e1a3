/* A C client: opens libtavrel.so and drives ModelElement through its flat functions. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "uml/UmlFlat.h"

static int failures = 0;

#define CHECK(condition)                                                      \
    do {                                                                      \
        if (!(condition)) {                                                   \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                       \
        }                                                                     \
    } while (0)

/* The function of that name in the library, typed as the header declares it. */
#define LOOKUP(library, name) __typeof__(&name) f_##name = (__typeof__(&name))dlsym(library, #name); \
    CHECK(f_##name != NULL)

typedef ZEL_BaseObj* (*CreateFunction)(const char*);
typedef void (*DestroyFunction)(ZEL_BaseObj*);

int main(void) {
    void* library = dlopen(TAVREL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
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
    CHECK(f_VBgetName(element, NULL, 3) == 5);
    CHECK(f_VBgetName(element, buffer, sizeof buffer) == 5 && strcmp(buffer, "Alpha") == 0);
    f_setName(element, NULL);
    CHECK(f_getName(element) == NULL && f_VBgetName(element, buffer, 8) == 0);

    f_setIsSpecification(element, 1);
    CHECK(f_isSpecification(element) == 1);
    f_setIsSpecification(element, (int16_t)0x0000);
    CHECK(f_isSpecification(element) == 0);
    f_setIsSpecification(element, -2);
    CHECK(f_isSpecification(element) == 1);

    f_setVisibility(element, 2);
    CHECK(f_getVisibility(element) == 2);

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
    f_setName(plain, "x");
    CHECK(f_getName(NULL) == NULL && f_getName(plain) == NULL);
    CHECK(f_isSpecification(plain) == 0 && f_getVisibility(NULL) == 0);
    CHECK(f_getClientDependency(plain) == NULL);
    CHECK(f_VBgetName(plain, buffer, 8) == 0);

    destroy(element);
    destroy(plain);
    dlclose(library);
    if (failures) fprintf(stderr, "%d failures\n", failures);
    return failures ? 1 : 0;
}
