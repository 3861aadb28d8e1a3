"""The library-wide files: flat functions, the factory's name table, enumerations, class list."""
from __future__ import annotations

import textwrap

from dispatch import name_table_source
from cpp import BANNER, Flat, converter_declarations, converter_definitions, enum_definition, literal_arrays
from model import Klass, Library, TableError


def banner(library: Library) -> str:
    return BANNER.format(table=library.table_path("*.toml"))


# ---- flat functions -------------------------------------------------------------------------
def flat_functions(k: Klass) -> list[Flat]:
    return [fn for f in k.features for fn in f.kind.flat_functions(f)]


def flat_header(library: Library) -> str:
    api = library.api
    lines = [banner(library), "// The flat functions of the library: plain C functions on object handles.",
             "// Another model library may export many of these names too, some with other types: a",
             "// translation unit includes one model library's flat header, and a program that loads",
             "// two takes each library's functions from dlsym on its own handle (a call through",
             "// these declarations binds to whichever of them the loader finds first).",
             "#pragma once", "", "#include <stdint.h>", "", '#include "runtime/QuellanHandles.h"',
             f'#include "{library.api_header}"']
    lines += [f'#include "{s.flat_header}"' for s in sorted(library.structures.values(), key=lambda s: s.flat_header)]
    lines += ["", "#ifdef __cplusplus", 'extern "C" {', "#endif"]
    for k in library.ordered_classes():
        fs = flat_functions(k)
        if not fs:
            continue
        lines += ["", f"/* {k.name} */"]
        for fn in fs:
            if fn.cpp_name != fn.name:
                lines += ["#ifdef __cplusplus",
                          f'{api} {fn.signature(fn.cpp_name)} __asm__("{fn.name}");', "#else",
                          f"{api} {fn.signature(fn.name)};", "#endif"]
            else:
                lines.append(f"{api} {fn.signature(fn.name)};")
    lines += ["", "#ifdef __cplusplus", "}", "#endif", ""]
    return "\n".join(lines)


def flat_source(library: Library) -> str:
    lines = [banner(library), f'#include "{library.name}/{library.file_prefix}Flat.h"', "",
             f'#include "{library.name}/{library.file_prefix}Classes.h"', "", 'extern "C" {']
    for k in library.ordered_classes():
        fs = flat_functions(k)
        if not fs:
            continue
        lines += ["", f"// ---- {k.name}"]
        for fn in fs:
            lines.append(f"{library.api} {fn.signature(fn.cpp_name)} {{")
            lines += [f"    {b}" for b in fn.body]
            lines.append("}")
    lines += ["", '}  // extern "C"', ""]
    return "\n".join(lines)


def emitted_flat_names(library: Library) -> list[str]:
    return [fn.name for k in library.ordered_classes() for fn in flat_functions(k)]


# ---- the factory ------------------------------------------------------------------------------
def name_hash(name: str) -> int:
    """The factory's dispatch value: first char, chars at Fibonacci positions, last char."""
    data = name.encode("latin-1")

    def c(i):
        b = data[i]
        return (b - 256 if b >= 128 else b) - 65

    n = len(data)
    h = c(0)
    a, b = 1, 2
    while b <= n:
        h += c(b - 1)
        a, b = b, a + b
    return h + c(n - 1)


def c_remainder(h: int, m: int) -> int:
    r = abs(h) % m
    return -r if h < 0 else r


def accepted_names(library: Library) -> list[tuple[str, str | None]]:
    """(name, class) for every name the factory takes; class None makes a plain base object."""
    names = []
    for k in library.ordered_classes():
        names += [(k.name, k.name), (k.short_name, k.name), (k.long_name, k.name)]
    names += [(n, None) for n in library.base_names]
    return names


def factory_buckets(library: Library) -> list[list[tuple[str, str | None]]]:
    buckets = [[] for _ in range(library.factory_buckets)]
    bad = []
    for name, klass in accepted_names(library):
        r = c_remainder(name_hash(name), library.factory_buckets)
        if r < 0:
            bad.append(f"the factory cannot accept {name}: its hash is negative")
            continue
        buckets[r].append((name, klass))
    if bad:
        raise TableError(bad)
    return buckets


def factory_header(library: Library) -> str:
    return "\n".join([banner(library), "#pragma once", "", '#include "runtime/ModelFrame.h"', "",
                      f"namespace {library.namespace} {{", "",
                      "// The names the library's create function accepts, by bucket of their hash.",
                      "const FactoryTable& factoryTable();",
                      "// The same names as the XML parser gives them, each with its maker.",
                      "const FactoryTags& factoryTags();", "", f"}}  // namespace {library.namespace}", ""])


def maker(klass: str | None) -> str:
    """The factory's maker of a name's class (a plain object for a name without one)."""
    return f"&make<{klass or 'ZEL_BaseObj'}>"


def factory_source(library: Library) -> str:
    ns = library.namespace
    lines = [banner(library), f'#include "{library.name}/{library.file_prefix}FactoryTable.h"', "",
             f'#include "{library.name}/{library.file_prefix}Classes.h"', "",
             f"namespace {ns} {{", "", "namespace {", "",
             "template <class T>", "ZEL_BaseObj* make() {", "    return new T;", "}", ""]
    buckets = factory_buckets(library)
    for i, bucket in enumerate(buckets):
        if not bucket:
            continue
        lines.append(f"const FactoryEntry kBucket{i}[] = {{")
        for name, klass in bucket:
            lines.append(f'    {{"{name}", {maker(klass)}}},')
        lines.append("};")
    lines += ["", f"const FactoryBucket kBuckets[{len(buckets)}] = {{"]
    for i, bucket in enumerate(buckets):
        lines.append(f"    {{kBucket{i}, {len(bucket)}}}," if bucket else "    {nullptr, 0},")
    lines += ["};"]
    accepted = accepted_names(library)
    lines += ["", "// The same names as wide text, so that a reader's tag needs no narrowing."]
    lines += name_table_source([name for name, _ in accepted], "Tag")
    lines += ["ZEL_BaseObj* (*const kTagMakers[])() = {"]
    lines += [f"    {maker(klass)}," for _, klass in accepted]
    lines += ["};", "", "}  // namespace", "",
              "const FactoryTable& factoryTable() {",
              f"    static const FactoryTable table{{kBuckets, {len(buckets)}}};", "    return table;", "}", "",
              "const FactoryTags& factoryTags() {",
              "    static const FactoryTags tags{kTags, kTagMakers};",
              "    return tags;", "}", "",
              f"}}  // namespace {ns}", ""]
    return "\n".join(lines)


# ---- enumerations -----------------------------------------------------------------------------
def enum_header(library: Library) -> str:
    lines = [banner(library), "#pragma once", "", "#include <cstdint>", "", f"namespace {library.namespace} {{", "",
             "// Values count from 0 in the order of the literals; a feature may hold any 32-bit value."]
    lines += [enum_definition(e) for e in library.namespace_enumerations]
    lines += ["", f"}}  // namespace {library.namespace}", ""]
    return "\n".join(lines)


def converters_header(library: Library) -> str:
    lines = [banner(library),
             "// Between an enumeration value and its XMI literal. Internal to the library.",
             "#pragma once", "", "#include <xercesc/util/XercesDefs.hpp>", "",
             f'#include "{library.enum_header}"', "", f"namespace {library.namespace} {{", ""]
    for e in library.namespace_enumerations:
        lines += converter_declarations(e) + [""]
    lines += [f"}}  // namespace {library.namespace}", ""]
    return "\n".join(lines)


def converters_source(library: Library) -> str:
    lines = [banner(library), f'#include "{library.name}/{library.enum_folder}/{library.file_prefix}EnumConverters.h"',
             "", "#include <cstring>", "", '#include "runtime/ModelFrame.h"', "",
             f"namespace {library.namespace} {{", "", "namespace {", ""]
    for e in library.namespace_enumerations:
        lines += literal_arrays(e)
    lines += ["", "}  // namespace", ""]
    for e in library.namespace_enumerations:
        lines += converter_definitions(e)
    lines += [f"}}  // namespace {library.namespace}", ""]
    return "\n".join(lines)


# ---- the list of classes ----------------------------------------------------------------------
def classes_header(library: Library) -> str:
    macro = f"{library.name.upper()}_CLASSES"
    lines = [banner(library), "// Every generated class of the library.", "#pragma once", ""]
    lines += [f'#include "{k.header}"' for k in library.ordered_classes()]
    if library.functions_header:
        lines += ["", "// The library's hand-written free functions.", f'#include "{library.functions_header}"']
    lines += ["", f"// {macro}(X) expands X(Class, \"Package.Path\") for each class, in roster order.",
              f"#define {macro}(X) \\"]
    lines += [f'    X({k.name}, "{k.package}") \\' for k in library.ordered_classes()]
    lines += ["", f"#define {library.name.upper()}_CLASS_COUNT {len(library.classes)}", ""]
    return "\n".join(lines)


# ---- sample values for the tests ----------------------------------------------------------------
def samples_header(library: Library) -> str:
    """fillSample(object, first, second) per class: a value in every written feature, so that
    a round trip can compare what is written before and after reading. References name the
    ids first and second; each composition gets one part, itself filled but without parts of
    its own. Held values are given an id, since the reader gives them one."""
    ns = library.namespace
    extra = sorted({i for k in library.ordered_classes() for f in k.features for i in f.kind.sample_includes(f)})
    lines = [banner(library), "// Test support: sample values for every generated class.", "#pragma once", "",
             f'#include "{library.name}/{library.file_prefix}Classes.h"',
             f'#include "{library.entry_header}"'] + [f'#include "{i}"' for i in extra]
    lines += ["", f"namespace {ns}::samples {{", ""]
    for k in library.ordered_classes():
        lines.append(f"inline void fillSample({k.name}& object, const char* first, const char* second, "
                     "bool withParts = true);")
    lines += ["", "// A new part of class T, filled without parts of its own.", "template <class T>",
              "ZEL_BaseObj* samplePart(const char* name, const char* first, const char* second) {",
              f"    ZEL_BaseObj* part = {library.create}(name);",
              "    fillSample(dynamic_cast<T&>(*part), first, second, false);", "    return part;", "}", ""]
    for k in library.ordered_classes():
        body = [f"fillSample(static_cast<{b.name}&>(object), first, second, withParts);" for b in k.base_classes]
        body += [line for f in k.features if f.written for line in f.kind.sample(f)]
        lines.append(f"inline void fillSample({k.name}& object, const char* first, const char* second, bool withParts) {{")
        lines += [f"    {b}" for b in body]
        lines += ["    (void)object;", "    (void)first;", "    (void)second;", "    (void)withParts;", "}", ""]
    lines += [f"}}  // namespace {ns}::samples", ""]
    return "\n".join(lines)


# ---- walking a model ------------------------------------------------------------------------------
def walked_features(k: Klass) -> list:
    """The written features of the class and of every class above it, each once: the bases'
    in declaration order, then the class's own, each class's in table order."""
    seen, order = set(), []

    def walk(c: Klass):
        if c.name in seen:
            return
        seen.add(c.name)
        for b in c.base_classes:
            walk(b)
        order.extend(f for f in c.features if f.written)

    walk(k)
    return order


def features_header(library: Library) -> str:
    """visitFeatures(object, visitor) per class: every feature the object writes, handed to
    the visitor without changing the object; visitObject does it for an object of any class."""
    ns, macro = library.namespace, f"{library.name.upper()}_CLASSES"
    lines = [banner(library), "// Walking a model: every written feature of an object of any generated class.",
             "#pragma once", "", "#include <cstdint>", "#include <string_view>", "#include <unordered_map>", "",
             f'#include "{library.name}/{library.file_prefix}Classes.h"', '#include "runtime/ModelCast.h"', "",
             f"namespace {ns}::features {{", "",
             "// The visitor is called once per feature of the class and of its bases, bases first, each",
             "// under its label (\"ModelElement.name\"): string, boolean, integer and enumeration (the value",
             "// as int32_t) with the value; value with a class-valued value (one with a presence flag",
             "// only when present); single with the reference text; multi with the reference collection;",
             "// parts with the composition; structure, any, typeCode and anys with the held value."]
    for k in library.ordered_classes():
        body = [line for f in walked_features(k) for line in f.kind.visit(f)]
        lines += ["template <class Visitor>",
                  f"void visitFeatures({k.name}& object, Visitor& visitor) {{"]
        lines += [f"    {b}" for b in body] + ["    (void)object;", "    (void)visitor;", "}", ""]
    lines += ["// The features of an object of any generated class, by its class type; false for another",
              "// object (a plain base object).", "template <class Visitor>",
              "bool visitObject(ZEL_BaseObj& object, Visitor& visitor) {",
              "    using Visit = void (*)(ZEL_BaseObj&, Visitor&);",
              "    static const std::unordered_map<std::string_view, Visit> byClass = {",
              "#define ZEL_VISIT_CLASS(Class, Package) \\",
              "    {#Class, [](ZEL_BaseObj& o, Visitor& v) { visitFeatures(*zel::modelCast<Class>(&o), v); }},",
              f"        {macro}(ZEL_VISIT_CLASS)", "#undef ZEL_VISIT_CLASS", "    };",
              "    auto found = byClass.find(object.getClassType());",
              "    if (found == byClass.end()) return false;", "    found->second(object, visitor);",
              "    return true;", "}", "", f"}}  // namespace {ns}::features", ""]
    return "\n".join(lines)


# ---- the library's entry ------------------------------------------------------------------------
def entry_header(library: Library) -> str:
    e, context, api, ns = library.entry, library.context_class, library.api, library.namespace
    example = "Class" if "Class" in library.roster else next(iter(library.roster))
    cxx = sorted({"runtime/ZEL_Context.h"} | {g.header for g in library.globals})
    lines = [banner(library), "#pragma once", "",
             f"// The front door of the {e} library: its context and its create and destroy functions.",
             "// C clients read it too; to them the context is a ZEL_Context handle.", "",
             '#include "runtime/QuellanHandles.h"', f'#include "{library.api_header}"', "", "#ifdef __cplusplus"]
    lines += [f'#include "{h}"' for h in cxx]
    lines += ["", f"// The context a client hands to the readers of a {e} document: through it they create",
              "// every object of the document by element name.",
              f"class {api} {context} : public ZEL_Context {{", "public:",
              f"    {context}() = default;", f"    ~{context}() override;", "",
              f"    // {library.create}(name).", "    ZEL_BaseObj* CreateObject(const char* name) override;",
              "    // The same names looked up as wide text.",
              "    ZEL_BaseObj* CreateObjectByTag(const XMLCh* tag) override;", "};"]
    for g in library.globals:
        lines += ["", f"namespace {ns} {{",
                  f"// Internal to the library: built at load right after {e}Context, and destroyed before it.",
                  f"extern {g.type} {g.name};", f"}}  // namespace {ns}"]
    lines += ["#else", f"typedef struct ZEL_Context {context};", "#endif", "",
              "// The library's one context, from its loading to its unloading.",
              f"extern {api} {context} {e}Context;", "", "#ifdef __cplusplus", 'extern "C" {', "#endif", ""]
    bases = " and ".join(f'"{n}"' for n in library.base_names)
    about = (f'Accepted, exactly: each class\'s bare name ("{example}"), its "{library.short_prefix}" name and '
             f'its package-path name ("{library.long_name_of(example)}"), and {bases} for a plain base object. '
             'Anything else, null and "" answer null.')
    lines += ["// A new object of the class that name gives, as its ZEL_BaseObj part; the caller owns it."]
    lines += [f"// {line}" for line in textwrap.wrap(about, 89, break_on_hyphens=False)]
    lines += [f"{api} ZEL_BaseObj* {library.create}(const char* name);",
              "// Destroys an object that the caller owns, with everything it owns; null is ignored.",
              f"{api} void {e}Destroy(ZEL_BaseObj* object);", f"// The address of {e}Context.",
              f"{api} {context}* {e}getContext(void);", "", "#ifdef __cplusplus", '}  // extern "C"', "#endif", ""]
    return "\n".join(lines)


def entry_source(library: Library) -> str:
    e, context, api, ns = library.entry, library.context_class, library.api, library.namespace
    includes = sorted(["runtime/ModelFrame.h", f"{library.name}/{library.file_prefix}FactoryTable.h"])
    lines = [banner(library), f'#include "{library.entry_header}"', ""] + [f'#include "{h}"' for h in includes]
    lines += ["", f"{context} {e}Context;"]
    if library.globals:
        lines += ["", f"namespace {ns} {{"] + [f"{g.type} {g.name};" for g in library.globals] + [f"}}  // namespace {ns}"]
    lines += ["", f"{context}::~{context}() = default;", "",
              f"ZEL_BaseObj* {context}::CreateObject(const char* name) {{ return {library.create}(name); }}", "",
              f"ZEL_BaseObj* {context}::CreateObjectByTag(const XMLCh* tag) {{",
              f"    return ModelFrame::create(tag, {ns}::factoryTags());", "}", "",
              'extern "C" {', "",
              f"{api} ZEL_BaseObj* {library.create}(const char* name) "
              f"{{ return ModelFrame::create(name, {ns}::factoryTable()); }}", "",
              f"{api} void {e}Destroy(ZEL_BaseObj* object) {{ delete object; }}", "",
              f"{api} {context}* {e}getContext() {{ return &{e}Context; }}", "", '}  // extern "C"', ""]
    return "\n".join(lines)
