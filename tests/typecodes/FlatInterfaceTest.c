/* A C client of libdallowe: opens the library at run time, finds every flat function by
 * name and builds, prints and takes apart a small structure through them. */
#include <dlfcn.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef void* Handle;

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

static int failures = 0;

static void check(bool ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

static void* library;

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
    library = dlopen(DALLOWE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "FAILED: dlopen: %s\n", dlerror());
        return 1;
    }
    size_t count = sizeof kFlatNames / sizeof kFlatNames[0];
    check(count == 51, "fifty-one flat names");
    for (size_t i = 0; i < count; ++i) find(kFlatNames[i]);
    if (failures) return 1;

    Handle (*create)(const char*);
    FIND(create, "DalloweCreate");
    void (*destroy)(Handle);
    FIND(destroy, "DalloweDestroy");
    void (*setName)(Handle, const char*);
    FIND(setName, "setTcName");
    void (*setId)(Handle, const char*);
    FIND(setId, "setTcId");
    const char* (*getName)(Handle);
    FIND(getName, "getTcName");
    const char* (*classType)(Handle);
    FIND(classType, "TCgetClassType");
    int32_t (*kind)(Handle);
    FIND(kind, "getTk_value");
    bool (*isA)(Handle, const char*);
    FIND(isA, "TCisA");
    char* (*toString)(Handle);
    FIND(toString, "toString");
    int32_t (*vbToString)(Handle, char*, int32_t);
    FIND(vbToString, "VBtoString");
    int32_t (*vbName)(Handle, char*, int32_t);
    FIND(vbName, "VBgetTcName");
    void (*exportTc)(void*, Handle);
    FIND(exportTc, "export");
    Handle (*members)(Handle);
    FIND(members, "getMembers");
    Handle (*fieldType)(Handle);
    FIND(fieldType, "getFieldType");
    void (*setLength)(Handle, int32_t);
    FIND(setLength, "setTcLength");
    int32_t (*getLength)(Handle);
    FIND(getLength, "getTcLength");
    int32_t (*getSequenceLength)(Handle);
    FIND(getSequenceLength, "getTcLength_CorbaTcSequence");
    void (*add)(Handle, Handle);
    FIND(add, "TCAdd_Object");
    int32_t (*countOf)(Handle);
    FIND(countOf, "TCCount_Object");
    Handle (*itemAt)(Handle, int32_t);
    FIND(itemAt, "TCItem_Object_inx");
    Handle (*itemKey)(Handle, const char*);
    FIND(itemKey, "TCItem_Object_pKey");
    void (*removeKey)(Handle, const char*);
    FIND(removeKey, "TCRemove_Object_pKey");

    Handle st = create("XMI.CorbaTcStruct");
    check(st != NULL, "create a structure by tag");
    check(create("CorbaTcBase") == NULL && create(NULL) == NULL, "refuse other names");
    setName(st, "S");
    check(strcmp(getName(st), "S") == 0, "name");
    check(strcmp(classType(st), "CorbaTcStruct") == 0 && kind(st) == 15, "class and kind");
    check(isA(st, "CorbaTcBase") && !isA(st, "CorbaTcAlias") && !isA(st, NULL), "isA");

    Handle a = create("CorbaTcField");
    setName(a, "a");
    add(fieldType(a), create("CorbaTcLong"));
    Handle b = create("CorbaTcField");
    setName(b, "b");
    setId(b, "B");
    Handle str = create("CorbaTcString");
    setLength(str, 8);
    check(getLength(str) == 8 && getSequenceLength(str) == 0, "bounds by class");
    add(fieldType(b), str);
    add(members(st), a);
    add(members(st), b);
    add(members(st), b); /* already held: nothing */
    check(countOf(members(st)) == 2 && itemAt(members(st), 2) == b && itemKey(members(st), "B") == b, "members");
    check(members(a) == NULL && countOf(NULL) == 0, "wrong class and null handles");

    char* text = toString(st);
    check(text && strcmp(text, "struct S{long a;string<8> b;}") == 0, "text form");
    free(text); /* the caller frees what toString hands out */
    char buffer[8];
    memset(buffer, 'x', sizeof buffer);
    check(vbToString(st, buffer, 4) == 29 && memcmp(buffer, "strux", 5) == 0, "bounded copy");
    check(vbName(NULL, buffer, 4) == 0, "null handle");
    exportTc(NULL, st); /* no stream: nothing */

    removeKey(members(st), "B");
    check(countOf(members(st)) == 1, "removed by key");
    destroy(st);
    destroy(NULL);

    if (dlclose(library) != 0) check(false, "dlclose");
    if (failures) return 1;
    puts("flat interface: all checks passed");
    return 0;
}
