/* A C client of libdallowe: opens the library at run time, finds every flat function by
 * name, typed as the C header declares it, and builds, prints and takes apart a small
 * structure through them. */
#include <dlfcn.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "typecodes/DalloweFlat.h"

/* The names exactly as the library exports them, which is what dlsym looks for. */
static const char* const kFlatNames[] = {
    "DalloweCreate", "DalloweDestroy", "setTk_value", "getTk_value", "setTcName", "getTcName", "setTcId",
    "getTcId", "TCgetClassType", "setToolObjectTC", "getToolObjectTC", "setToolPointerTC", "getToolPointerTC",
    "TCisA", "toString", "VBgetTcName", "VBgetTcId", "TCVBgetClassType", "VBtoString", "export", "getAliased",
    "setTcLength_CorbaTcArray", "getTcLength_CorbaTcArray", "getArrayType", "setTcLength_CorbaTcSequence",
    "getTcLength_CorbaTcSequence", "getItemType", "setTcLength", "getTcLength", "setTcLength_CorbaTcWstring",
    "getTcLength_CorbaTcWstring", "setMember_count", "getMember_count", "getMembers",
    "setMember_count_CorbaTcExcept", "getMember_count_CorbaTcExcept", "getMembers_CorbaTcExcept", "getFieldType",
    "getLabels", "setUnPrefix", "getUnPrefix", "VBgetUnPrefix", "getDiscriminator", "getMembers2", "getUnionType",
    "TCAdd_Object", "TCCount_Object", "TCItem_Object_inx", "TCItem_Object_pKey", "TCRemove_Object_inx",
    "TCRemove_Object_pKey",
};

/* A failed check is counted and the run goes on, so one run can report several failures; the count
   decides the exit code. */
static int failures = 0;

static void check(bool ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

static void* library;

/* A missing name is reported and counted, and the caller gets null, which must not be called. */
static void* find(const char* name) {
    void* f = dlsym(library, name);
    if (!f) {
        fprintf(stderr, "FAILED: no function %s\n", name);
        ++failures;
    }
    return f;
}

/* ISO C does not convert void* to a function pointer; copy the bits, as POSIX allows. */
#define FIND(var, name)                     \
    do {                                    \
        void* found_ = find(name);          \
        memcpy(&(var), &found_, sizeof(var)); \
    } while (0)

int main(void) {
    /* RTLD_NOW resolves the library's own references at once, so an unresolved one fails here and
       not in a later call. RTLD_LOCAL keeps its names out of the global scope, so they are reached
       through the handle. */
    library = dlopen(DALLOWE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "FAILED: dlopen: %s\n", dlerror());
        return 1;
    }
    size_t count = sizeof kFlatNames / sizeof kFlatNames[0];
    check(count == 51, "fifty-one flat names");
    /* Every name is looked up before any is used, so all missing ones are listed together. The
       program then stops, because the steps below would call through null pointers. */
    for (size_t i = 0; i < count; ++i) find(kFlatNames[i]);
    if (failures) return 1;

    /* __typeof__ takes only the type from the header's declaration and does not refer to the
       function itself, so the program needs no link to the library and still has its calls checked
       against the header. */
    __typeof__(&DalloweCreate) create;
    FIND(create, "DalloweCreate");
    __typeof__(&DalloweDestroy) destroy;
    FIND(destroy, "DalloweDestroy");
    __typeof__(&setTcName) setName;
    FIND(setName, "setTcName");
    __typeof__(&setTcId) setId;
    FIND(setId, "setTcId");
    __typeof__(&getTcName) getName;
    FIND(getName, "getTcName");
    __typeof__(&TCgetClassType) classType;
    FIND(classType, "TCgetClassType");
    __typeof__(&getTk_value) kind;
    FIND(kind, "getTk_value");
    __typeof__(&TCisA) isA;
    FIND(isA, "TCisA");
    /* The variable's name comes into scope only after its declarator, so the type is still that of
       the header's function; from here on the name means the pointer. */
    __typeof__(&toString) toString;
    FIND(toString, "toString");
    __typeof__(&VBtoString) vbToString;
    FIND(vbToString, "VBtoString");
    __typeof__(&VBgetTcName) vbName;
    FIND(vbName, "VBgetTcName");
    /* The exported name is a reserved word in C++, so the header declares the function under
       another name and only the lookup uses "export". */
    __typeof__(&dalloweExport) exportTc;
    FIND(exportTc, "export");
    __typeof__(&getMembers) members;
    FIND(members, "getMembers");
    __typeof__(&getFieldType) fieldType;
    FIND(fieldType, "getFieldType");
    __typeof__(&setTcLength) setLength;
    FIND(setLength, "setTcLength");
    __typeof__(&getTcLength) getLength;
    FIND(getLength, "getTcLength");
    __typeof__(&getTcLength_CorbaTcSequence) getSequenceLength;
    FIND(getSequenceLength, "getTcLength_CorbaTcSequence");
    __typeof__(&TCAdd_Object) add;
    FIND(add, "TCAdd_Object");
    __typeof__(&TCCount_Object) countOf;
    FIND(countOf, "TCCount_Object");
    __typeof__(&TCItem_Object_inx) itemAt;
    FIND(itemAt, "TCItem_Object_inx");
    __typeof__(&TCItem_Object_pKey) itemKey;
    FIND(itemKey, "TCItem_Object_pKey");
    __typeof__(&TCRemove_Object_pKey) removeKey;
    FIND(removeKey, "TCRemove_Object_pKey");

    CorbaTcBase* st = create("XMI.CorbaTcStruct");
    check(st != NULL, "create a structure by tag");
    check(create("CorbaTcBase") == NULL && create(NULL) == NULL, "refuse other names");
    setName(st, "S");
    check(strcmp(getName(st), "S") == 0, "name");
    check(strcmp(classType(st), "CorbaTcStruct") == 0 && kind(st) == 15, "class and kind");
    check(isA(st, "CorbaTcBase") && !isA(st, "CorbaTcAlias") && !isA(st, NULL), "isA");

    CorbaTcBase* a = create("CorbaTcField");
    setName(a, "a");
    /* A field holds its type in a collection, so the type is added to it rather than set, and from
       then on belongs to the field. */
    add(fieldType(a), create("CorbaTcLong"));
    CorbaTcBase* b = create("CorbaTcField");
    setName(b, "b");
    /* The id must be there before b is added below, since later lookups by key use the id from the
       time of adding. */
    setId(b, "B");
    CorbaTcBase* str = create("CorbaTcString");
    setLength(str, 8);
    /* The string's bound is read by the general function, while the sequence's own getter answers
       0 for a string. */
    check(getLength(str) == 8 && getSequenceLength(str) == 0, "bounds by class");
    add(fieldType(b), str);
    add(members(st), a);
    add(members(st), b);
    add(members(st), b); /* already held: nothing */
    check(countOf(members(st)) == 2 && itemAt(members(st), 2) == b && itemKey(members(st), "B") == b, "members");
    /* A field has no members, so asking gives null, and counting a null collection gives 0. Calls
       can therefore be nested without a check between them. */
    check(members(a) == NULL && countOf(NULL) == 0, "wrong class and null handles");

    char* text = toString(st);
    check(text && strcmp(text, "struct S{long a;string<8> b;}") == 0, "text form");
    free(text); /* the caller frees what toString hands out */
    char buffer[8];
    memset(buffer, 'x', sizeof buffer);
    /* The result is the whole length, 29, though only the four bytes "stru" are copied; the fifth
       byte is still the filling 'x', so no terminator was written. */
    check(vbToString(st, buffer, 4) == 29 && memcmp(buffer, "strux", 5) == 0, "bounded copy");
    check(vbName(NULL, buffer, 4) == 0, "null handle");
    exportTc(NULL, st); /* no stream: nothing */

    /* Removing b destroys it together with its string, so neither b nor str may be used after
       this. */
    removeKey(members(st), "B");
    check(countOf(members(st)) == 1, "removed by key");
    /* The structure takes its remaining field and that field's type with it, so a is not destroyed
       separately. */
    destroy(st);
    destroy(NULL);

    /* Closing comes last, since the function pointers found above are not valid once the library
       is unloaded. */
    if (dlclose(library) != 0) check(false, "dlclose");
    if (failures) return 1;
    puts("flat interface: all checks passed");
    return 0;
}
