/* A C client of the runtime: opens libquellan.so, finds the flat functions by name and
   drives strings, anys, simple collections and reference collections through them. */

#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* The type stays incomplete, so this client can hold and pass handles but never look inside them.
   Strings, anys, collections, contexts and model objects share it, which means the compiler cannot
   notice a handle of the wrong kind. */
typedef struct Opaque Opaque;
/* The width is fixed at 16 bits because wchar_t has 32 on Linux. Wide texts below are therefore
   spelled out as arrays ending in 0 and not as L"" literals. */
typedef uint16_t XMLCh16;

/* A failed check and a missing symbol both raise failed. It also decides whether a section may
   call through its pointers, and the exit status. */
static int passed, failed;

static void check(int ok, const char* what, int line) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        printf("FAILED line %d: %s\n", line, what);
    }
}
/* A macro is needed so that #cond and __LINE__ describe the place of the call. Comparing with 0
   turns a pointer or a count into 0 or 1. A failed check does not leave the function. */
#define CHECK(cond) check((cond) != 0, #cond, __LINE__)

/* main fills both handles before the first section runs, since Q searches quellan and S searches
   shim. */
static void* quellan;
static void* shim;

/* A missing name is counted and reported but not fatal here, so one run lists the names a section
   lacks before that section returns. */
static void* find(void* library, const char* name) {
    void* f = dlsym(library, name);
    if (!f) {
        printf("missing symbol %s\n", name);
        ++failed;
    }
    return f;
}
/* Declares a local variable named like the exported function, and #name makes the text to look up,
   so the spelling must match the symbol exactly. The cast is unchecked: the type given must agree
   with the function's real signature. */
#define Q(type, name) type name = (type)find(quellan, #name)
#define S(type, name) type name = (type)find(shim, #name)

typedef Opaque* (*NewFn)(void);
typedef void (*DestroyFn)(Opaque*);
typedef Opaque* (*CreateStringFn)(const char*);
typedef Opaque* (*CreateWStringFn)(const XMLCh16*);
typedef const char* (*GetTextFn)(Opaque*);
typedef const char* (*GetTextAtFn)(Opaque*, int32_t);
typedef Opaque* (*SliceFn)(Opaque*, int32_t);
typedef Opaque* (*MidFn)(Opaque*, int32_t, int32_t);
typedef int32_t (*CountFn)(Opaque*);
typedef int32_t (*BufferFn)(Opaque*, char*, int32_t);
typedef int32_t (*BufferAtFn)(Opaque*, int32_t, char*, int32_t);
typedef int16_t (*TwoFn)(Opaque*, Opaque*);
typedef void (*TextFn)(Opaque*, const char*);
typedef void (*AtFn)(Opaque*, int32_t);
typedef void (*AddFn)(Opaque*, Opaque*);
typedef Opaque* (*ItemFn)(Opaque*, int32_t);
typedef int32_t (*IndexFn)(Opaque*, const char*);
typedef Opaque* (*FindAllFn)(const char*, int16_t, Opaque*);
typedef Opaque* (*PushFn)(const char*, const char*, Opaque*);
typedef Opaque* (*ByNameFn)(const char*);
typedef Opaque* (*CollOfFn)(Opaque*);
typedef Opaque* (*CreateIntFn)(int32_t);
typedef Opaque* (*CreateDoubleFn)(double);
typedef int32_t (*GetIntFn)(Opaque*);
typedef double (*GetDoubleFn)(Opaque*);
typedef void (*SetTableFn)(Opaque*, Opaque*);
typedef void (*SetIntFn)(Opaque*, int32_t);
typedef void (*SetWideFn)(Opaque*, const XMLCh16*);
typedef const XMLCh16* (*GetWideFn)(Opaque*);

static void strings(void) {
    Q(CreateStringFn, CreateString);
    Q(DestroyFn, DestroyString);
    Q(GetTextFn, GetString);
    Q(MidFn, Mid);
    Q(SliceFn, Left);
    Q(CountFn, Len);
    Q(BufferFn, GetStringVB);
    Q(TwoFn, Contains);
    Q(TextFn, AppendChars);
    Q(CreateWStringFn, CreateWString);
    Q(DestroyFn, DestroyWString);
    Q(BufferFn, GetWStringVB);
    Q(CountFn, LenW);
    /* Must stay ahead of the first call, as a pointer may be null. Because failed is never reset,
       a failure in an earlier section also makes a later one return here. */
    if (failed) return;

    Opaque* s = CreateString("abcdef");
    /* Positions start at 1 and a length of 0 takes the rest, so 2 and 0 on "abcdef" give "bcdef". */
    Opaque* mid = Mid(s, 2, 0);
    CHECK(strcmp(GetString(mid), "bcdef") == 0);
    Opaque* left = Left(s, 3);
    CHECK(strcmp(GetString(left), "abc") == 0);
    CHECK(Contains(s, left) == 1);
    CHECK(Contains(left, s) == 0);
    CHECK(Contains(s, NULL) == 0);
    /* Changes s in place: 6 characters become 7, the length that the buffer checks below expect. */
    AppendChars(s, "!");
    CHECK(Len(s) == 7);
    char buffer[8];
    /* The dots show which bytes a call writes. With size 3 the result is still the full length 7,
       but only "abc" is copied and the fourth byte stays a dot, so no terminating zero is added. */
    memset(buffer, '.', sizeof buffer);
    CHECK(GetStringVB(s, buffer, 3) == 7);
    CHECK(memcmp(buffer, "abc.....", 8) == 0);
    CHECK(GetStringVB(s, buffer, -1) == 7);
    CHECK(GetString(NULL) == NULL);
    CHECK(Len(NULL) == 0);
    DestroyString(mid);
    DestroyString(left);
    DestroyString(s);

    const XMLCh16 wide[] = {'w', 0xE9, 0};
    Opaque* w = CreateWString(wide);
    /* LenW counts 16-bit units, here 2. The byte count is 3, because 'w' takes one byte in UTF-8
       and 0xE9 takes two. */
    CHECK(LenW(w) == 2);
    CHECK(GetWStringVB(w, buffer, 0) == 3); /* UTF-8 bytes */
    /* strcmp needs a zero after the third byte, so a buffer with room to spare must get a
       terminated text. */
    CHECK(GetWStringVB(w, buffer, 8) == 3 && strcmp(buffer, "w\xc3\xa9") == 0);
    DestroyWString(w);
}

static void simpleCollections(void) {
    S(NewFn, shim_newSimpleColl);
    Q(DestroyFn, DestroySimpleColl);
    Q(AddFn, Add_Simple);
    Q(AtFn, Remove_Simple);
    Q(ItemFn, Item_Simple);
    Q(CountFn, Count_Simple);
    Q(CreateIntFn, CreateSimple_Int);
    Q(CreateDoubleFn, CreateSimple_Double);
    Q(CreateStringFn, CreateSimple_String);
    Q(GetIntFn, GetSimple_Int);
    Q(GetDoubleFn, GetSimple_Double);
    Q(GetTextFn, GetSimple_String);
    Q(BufferFn, VBGetSimple_String);
    if (failed) return;

    Opaque* values = shim_newSimpleColl();
    Add_Simple(values, CreateSimple_Int(-42));
    Add_Simple(values, CreateSimple_Double(2.5));
    Add_Simple(values, CreateSimple_String("text"));
    /* A null member is not stored, so four calls leave a count of 3. */
    Add_Simple(values, NULL);
    CHECK(Count_Simple(values) == 3);
    CHECK(GetSimple_Int(Item_Simple(values, 0)) == -42); /* 1 or less: the first */
    CHECK(GetSimple_Double(Item_Simple(values, 2)) == 2.5);
    CHECK(GetSimple_Int(Item_Simple(values, 2)) == 0); /* another kind reads as 0 */
    CHECK(strcmp(GetSimple_String(Item_Simple(values, 3)), "text") == 0);
    CHECK(GetSimple_String(Item_Simple(values, 1)) == NULL);
    /* The two ends differ: a position past the last gives NULL, whereas 0 above gives the first
       member. */
    CHECK(Item_Simple(values, 4) == NULL);
    char buffer[4] = "...";
    /* Size 2 copies "te" and leaves the third byte a dot, while the result is the whole length of
       "text", 4. */
    CHECK(VBGetSimple_String(Item_Simple(values, 3), buffer, 2) == 4 && memcmp(buffer, "te.", 3) == 0);
    Remove_Simple(values, 1);
    CHECK(Count_Simple(values) == 2);
    CHECK(Count_Simple(NULL) == 0);
    DestroySimpleColl(values);
}

static void anys(void) {
    Q(NewFn, CreateCORBA_Any);
    Q(DestroyFn, DestroyCORBA_Any);
    Q(SetIntFn, setLong4CORBA_Any);
    Q(TextFn, setString4CORBA_Any);
    Q(SetWideFn, setWString4CORBA_Any);
    Q(GetIntFn, getTp4CORBA_Any);
    Q(GetIntFn, getLong4CORBA_Any);
    Q(GetTextFn, getString4CORBA_Any);
    Q(GetWideFn, getWString4CORBA_Any);
    Q(DestroyFn, WStringToStringCORBA_Any);
    Q(CollOfFn, CreateSimple_Any);
    Q(CollOfFn, GetSimple_Any);
    Q(GetIntFn, GetSimple_Long);
    S(NewFn, shim_newSimpleColl);
    Q(DestroyFn, DestroySimpleColl);
    Q(AddFn, Add_Simple);
    Q(ItemFn, Item_Simple);
    if (failed) return;

    Opaque* any = CreateCORBA_Any();
    /* The kind is a character code returned as an integer, and 0 means that the any holds nothing. */
    CHECK(getTp4CORBA_Any(any) == 0);
    setLong4CORBA_Any(any, -5);
    CHECK(getTp4CORBA_Any(any) == 'l' && getLong4CORBA_Any(any) == -5);
    CHECK(getString4CORBA_Any(any) == NULL); /* the getters answer their own kind only */
    /* Setting another kind replaces the value, so the long set before reads as 0 afterwards. */
    setString4CORBA_Any(any, "text");
    CHECK(getTp4CORBA_Any(any) == 's' && strcmp(getString4CORBA_Any(any), "text") == 0);
    CHECK(getLong4CORBA_Any(any) == 0);
    /* Setting a null string empties the any instead of storing an empty text. */
    setString4CORBA_Any(any, NULL);
    CHECK(getTp4CORBA_Any(any) == 0);
    const XMLCh16 wide[] = {'c', 0xE9, ' ', 0x3B1, 0};
    setWString4CORBA_Any(any, wide);
    CHECK(getTp4CORBA_Any(any) == 'w' && getWString4CORBA_Any(any)[3] == 0x3B1);
    /* Converts the same any in place, from 'w' to 's'. Both 0xE9 and 0x3B1 become two bytes, so
       four units turn into six bytes. */
    WStringToStringCORBA_Any(any);
    CHECK(getTp4CORBA_Any(any) == 's' && strcmp(getString4CORBA_Any(any), "c\xc3\xa9 \xce\xb1") == 0);
    CHECK(getTp4CORBA_Any(NULL) == 0 && getString4CORBA_Any(NULL) == NULL);

    Opaque* values = shim_newSimpleColl();
    Opaque* member = CreateSimple_Any(any); /* the member owns the any now */
    Add_Simple(values, member);
    /* Compares handles, so the member must hold this very any and not a copy. */
    CHECK(GetSimple_Any(Item_Simple(values, 1)) == any);
    CHECK(GetSimple_Long(Item_Simple(values, 1)) == 0);
    DestroySimpleColl(values);

    Opaque* own = CreateCORBA_Any();
    setLong4CORBA_Any(own, 3);
    CHECK(GetSimple_Any(own) == own); /* an any is a member of its own */
    /* No member was made for this one, so it is still the test's to destroy, unlike the any above. */
    DestroyCORBA_Any(own);
    DestroyCORBA_Any(NULL);
}

static void referenceCollections(void) {
    S(NewFn, shim_newReferenceColl);
    S(NewFn, shim_newContext);
    S(DestroyFn, shim_deleteContext);
    S(ByNameFn, shim_newObject);
    S(DestroyFn, shim_deleteObject);
    S(CollOfFn, shim_parts);
    Q(DestroyFn, DestroyReferenceColl);
    Q(DestroyFn, ZELdeleteReferenceColl);
    Q(TextFn, AddRefTo);
    Q(TextFn, RemoveRefTo);
    Q(AtFn, RemoveRefAt);
    Q(GetTextAtFn, ItemRef);
    Q(IndexFn, ReferenceIndex);
    Q(CountFn, Count_Reference);
    Q(BufferAtFn, VBItemRef);
    Q(ItemFn, ReferencedItem);
    Q(FindAllFn, ZELfindAllByType);
    Q(PushFn, PushRefTable);
    Q(SetTableFn, setRefTable);
    Q(AddFn, Add_Object);
    Q(CountFn, Count_Object);
    Q(TextFn, setXid);
    Q(GetTextFn, getXid);
    if (failed) return;

    Opaque* refs = shim_newReferenceColl();
    AddRefTo(refs, "abc");
    AddRefTo(refs, "pntr=http://x");
    CHECK(Count_Reference(refs) == 2);
    /* A bare id comes back with "anid=" in front, yet ReferenceIndex finds it by the bare "abc". */
    CHECK(strcmp(ItemRef(refs, 1), "anid=abc") == 0);
    CHECK(ReferenceIndex(refs, "abc") == 1);
    CHECK(ReferenceIndex(refs, "nope") == -1);
    /* A null collection answers 0, which keeps it apart from -1 for a text that was not found. */
    CHECK(ReferenceIndex(NULL, "abc") == 0);
    char buffer[8];
    memset(buffer, '.', sizeof buffer);
    /* "anid=abc" has 8 characters. Size 4 copies "anid" and leaves the other four dots alone. */
    CHECK(VBItemRef(refs, 1, buffer, 4) == 8 && memcmp(buffer, "anid....", 8) == 0);
    CHECK(ReferencedItem(refs, 1) == NULL); /* no table */
    RemoveRefTo(refs, "nope");
    RemoveRefAt(refs, 0); /* below 1: nothing */
    CHECK(Count_Reference(refs) == 2);
    RemoveRefTo(refs, "abc");
    CHECK(Count_Reference(refs) == 1);
    DestroyReferenceColl(refs);

    /* From here the references lead to real objects, which takes a context, a table pushed on it,
       and an owner that has the table before its parts are added. */
    Opaque* context = shim_newContext();
    Opaque* table = PushRefTable("Doc", "", context);
    Opaque* owner = shim_newObject("Test:Thing");
    setRefTable(owner, table);
    Opaque* part = shim_newObject("Test:SubThing");
    setXid(part, "p1");
    Add_Object(shim_parts(owner), part);
    Add_Object(shim_parts(owner), shim_newObject("TestThing"));
    CHECK(Count_Object(shim_parts(owner)) == 2);

    /* Three objects were made above and this search gives two of them. The next one gives just the
       part "p1". Types are named without the colon used to create them. */
    Opaque* all = ZELfindAllByType("TestThing", 1, context);
    CHECK(Count_Reference(all) == 2);
    Opaque* subs = ZELfindAllByType("TestSubThing", 0, context);
    CHECK(Count_Reference(subs) == 1);
    CHECK(strcmp(ItemRef(subs, 1), "anid=p1") == 0);
    CHECK(ReferencedItem(subs, 1) == part);
    CHECK(strcmp(getXid(ReferencedItem(subs, 1)), "p1") == 0);
    /* The caller releases the collections a search returns. The objects they refer to stay with
       their owner. */
    ZELdeleteReferenceColl(all);
    ZELdeleteReferenceColl(subs);
    CHECK(ZELfindAllByType("TestThing", 1, NULL) == NULL);

    /* The owner refers to a table that was pushed on the context, so it goes before the context.
       Its parts are not deleted here one by one. */
    shim_deleteObject(owner);
    shim_deleteContext(context);
}

int main(void) {
    /* RTLD_LOCAL keeps the symbols out of the global scope, so they are reached through the handle
       and dlsym. The build must define both library paths. */
    quellan = dlopen(QUELLAN_LIB, RTLD_NOW | RTLD_LOCAL);
    shim = dlopen(SHIM_LIB, RTLD_NOW | RTLD_LOCAL);
    if (!quellan || !shim) {
        printf("cannot open the libraries: %s\n", dlerror());
        return 1;
    }
    strings();
    anys();
    simpleCollections();
    referenceCollections();
    printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
