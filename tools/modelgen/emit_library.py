"""The library-wide files: flat functions, the factory's name table, enumerations, class list."""
from __future__ import annotations

from cpp import BANNER, Flat
from model import Klass, Library, TableError


def banner(library: Library) -> str:
    return BANNER.format(table=library.table_path("*.toml"))


# ---- flat functions -------------------------------------------------------------------------
def flat_functions(k: Klass) -> list[Flat]:
    return [fn for f in k.features for fn in f.kind.flat_functions(f)]


def flat_header(library: Library) -> str:
    api = library.api
    lines = [banner(library), "// The flat functions of the library: plain C functions on object handles.",
             "#pragma once", "", "#include <stdint.h>", "", '#include "runtime/QuellanHandles.h"',
             f'#include "{library.api_header}"', "", "#ifdef __cplusplus", 'extern "C" {', "#endif"]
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
                      "const FactoryTable& factoryTable();", "", f"}}  // namespace {library.namespace}", ""])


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
            maker = f"&make<{klass}>" if klass else "&make<ZEL_BaseObj>"
            lines.append(f'    {{"{name}", {maker}}},')
        lines.append("};")
    lines += ["", f"const FactoryBucket kBuckets[{len(buckets)}] = {{"]
    for i, bucket in enumerate(buckets):
        lines.append(f"    {{kBucket{i}, {len(bucket)}}}," if bucket else "    {nullptr, 0},")
    lines += ["};", "", "}  // namespace", "",
              "const FactoryTable& factoryTable() {",
              f"    static const FactoryTable table{{kBuckets, {len(buckets)}}};", "    return table;", "}", "",
              f"}}  // namespace {ns}", ""]
    return "\n".join(lines)


# ---- enumerations -----------------------------------------------------------------------------
def enum_header(library: Library) -> str:
    lines = [banner(library), "#pragma once", "", "#include <cstdint>", "", f"namespace {library.namespace} {{", "",
             "// Values count from 0 in the order of the literals; a feature may hold any 32-bit value."]
    for e in library.enumerations.values():
        items = ", ".join(f"{e.enumerator(i)} = {i}" for i in range(len(e.literals)))
        lines.append(f"enum {e.name} : int32_t {{ {items} }};")
    lines += ["", f"}}  // namespace {library.namespace}", ""]
    return "\n".join(lines)


def converters_header(library: Library) -> str:
    lines = [banner(library),
             "// Between an enumeration value and its XMI literal. Internal to the library.",
             "#pragma once", "", "#include <xercesc/util/XercesDefs.hpp>", "",
             f'#include "{library.enum_header}"', "", f"namespace {library.namespace} {{", ""]
    for e in library.enumerations.values():
        s = e.stem
        lines += [f"// {' '.join(e.literals)}: an unknown literal gives the first, an unknown value \"\".",
                  f"{e.name} string2{s}(const char* text);", f"{e.name} wstring2{s}(const XMLCh* text);",
                  f"const char* {s}2string({e.name} value);", f"const XMLCh* {s}2wstring({e.name} value);", ""]
    lines += [f"}}  // namespace {library.namespace}", ""]
    return "\n".join(lines)


def converters_source(library: Library) -> str:
    lines = [banner(library), f'#include "{library.name}/{library.enum_folder}/{library.file_prefix}EnumConverters.h"',
             "", "#include <cstring>", "", '#include "runtime/ModelFrame.h"', "",
             f"namespace {library.namespace} {{", "", "namespace {", ""]
    for e in library.enumerations.values():
        narrow = ", ".join(f'"{l}"' for l in e.literals)
        wide = ", ".join(f'u"{l}"' for l in e.literals)
        lines += [f"const char* const k{e.stem}[] = {{{narrow}}};",
                  f"const XMLCh* const k{e.stem}W[] = {{{wide}}};"]
    lines += ["", "}  // namespace", ""]
    for e in library.enumerations.values():
        s, t = e.stem, e.name
        lines += [
            f"{t} string2{s}(const char* text) {{ return static_cast<{t}>(ModelFrame::literalIndex(k{s}, text)); }}",
            f"{t} wstring2{s}(const XMLCh* text) {{ return static_cast<{t}>(ModelFrame::literalIndex(k{s}W, text)); }}",
            f"const char* {s}2string({t} value) {{ return ModelFrame::literalOf(k{s}, value, \"\"); }}",
            f"const XMLCh* {s}2wstring({t} value) {{ return ModelFrame::literalOf(k{s}W, value, u\"\"); }}", ""]
    lines += [f"}}  // namespace {library.namespace}", ""]
    return "\n".join(lines)


# ---- the list of classes ----------------------------------------------------------------------
def classes_header(library: Library) -> str:
    macro = f"{library.name.upper()}_CLASSES"
    lines = [banner(library), "// Every generated class of the library.", "#pragma once", ""]
    lines += [f'#include "{k.header}"' for k in library.ordered_classes()]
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
    lines = [banner(library), "// Test support: sample values for every generated class.", "#pragma once", "",
             f'#include "{library.name}/{library.file_prefix}Classes.h"',
             f'#include "{library.entry_header}"', "", f"namespace {ns}::samples {{", ""]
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
