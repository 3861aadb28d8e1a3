#!/usr/bin/env python3
"""Fails when a shared library exports a name it should not.

Usage: check_exports.py LIB [--allow REGEX ...] [--forbid REGEX ...]
                        [--require NAME ...] [--require-tables DIR ...] [--own-calls-bound]
Every defined dynamic symbol (demangled) must match one --allow pattern when any is
given, and none may match a --forbid pattern. Every --require name, and every flat name
that the generator writes for the metamodel tables in a --require-tables folder, must be
exported. With --own-calls-bound, no dynamic relocation of the library may name a function
it defines itself: its calls to its own functions are bound when it is linked, so that they
stay in the library whichever other library exports the same name. Internal text routines are always forbidden. Weak instantiations of the standard library are ignored: the compiler
emits them with default visibility whatever the library asks (a function template's
demangled name may begin with its return type). A unique global symbol (kind "u": a static
of an inline function or a template, the standard library's included) always fails: the
loader then keeps the library for good, and dlclose cannot unload it. The marks that a
sanitizer adds to a library built with it (one that calls into the sanitizer's runtime) are
ignored: g++'s AddressSanitizer exports "__odr_asan" markers, clang's
UndefinedBehaviorSanitizer the weak type information of every function type it checks calls
against.
"""
import argparse
import re
import pathlib
import subprocess
import sys

LINKER_SYMBOLS = {"_init", "_fini", "_edata", "_end", "__bss_start"}
ALWAYS_FORBIDDEN = [r"\bxmltext::"]
STD_WEAK = re.compile(r"^(?:(?:unsigned |signed |long |short |const )*\w+[&*]* )?(std::|__gnu_cxx::|(typeinfo|typeinfo name|vtable|VTT|construction vtable|guard variable) for std::)")
SANITIZER_RUNTIME = re.compile(r"^__(asan|ubsan)_")
FUNCTION_TYPE_INFO = re.compile(r"^(typeinfo|typeinfo name) for .*\)( noexcept)?$")


def nm(lib, *options):
    return subprocess.run(["nm", "-D", *options, lib], check=True, capture_output=True, text=True).stdout


def sanitized(lib):
    return any(SANITIZER_RUNTIME.match(name) for line in nm(lib, "--undefined-only").splitlines()
               for name in line.split()[-1:])


def exported(lib):
    marks = sanitized(lib)
    for line in nm(lib, "--defined-only", "-C").splitlines():
        parts = line.split(None, 2)
        if len(parts) < 3:
            continue
        kind, name = parts[1], parts[2]
        if name in LINKER_SYMBOLS:
            continue
        if marks and (name.startswith("__odr_asan") or kind in "VW" and FUNCTION_TYPE_INFO.match(name)):
            continue
        yield kind, name


def own_functions_relocated(lib):
    """The functions the library defines that a dynamic relocation of its own names."""
    defined = {line.split()[-1] for line in nm(lib, "--defined-only").splitlines()
               if len(line.split()) >= 3 and line.split()[1] in "TWi"}
    relocated = set()
    dump = subprocess.run(["objdump", "-R", lib], check=True, capture_output=True, text=True).stdout
    for line in dump.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1].startswith("R_X86_64_"):
            relocated.add(re.split(r"[+@]", parts[2])[0])
    return sorted(defined & relocated)


def table_flat_names(folder):
    """The flat names the generator writes for the tables: those the tables list, but for
    pair operations toward a class not built yet."""
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "modelgen"))
    import emit_library
    import model
    return emit_library.emitted_flat_names(model.load(folder))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("lib")
    parser.add_argument("--allow", action="append", default=[])
    parser.add_argument("--forbid", action="append", default=[])
    parser.add_argument("--require", action="append", default=[])
    parser.add_argument("--require-tables", action="append", default=[])
    parser.add_argument("--own-calls-bound", action="store_true")
    args = parser.parse_args()
    required = set(args.require)
    for folder in args.require_tables:
        required.update(table_flat_names(folder))
    allow = [re.compile(p) for p in args.allow]
    forbid = [re.compile(p) for p in ALWAYS_FORBIDDEN + args.forbid]
    bad = []
    names = set()
    for kind, name in exported(args.lib):
        names.add(name)
        if kind == "u":
            bad.append(f"{kind} {name} (a unique global symbol: the library could never be unloaded)")
            continue
        if kind in "WV" and STD_WEAK.search(name):
            continue
        if any(p.search(name) for p in forbid) or (allow and not any(p.search(name) for p in allow)):
            bad.append(f"{kind} {name}")
    missing = sorted(required - names)
    for line in bad:
        print(f"{args.lib}: exports {line}")
    for name in missing:
        print(f"{args.lib}: does not export {name}")
    unbound = own_functions_relocated(args.lib) if args.own_calls_bound else []
    for name in unbound:
        print(f"{args.lib}: calls its own {name} through the loader (not linked with -Bsymbolic-functions?)")
    return 1 if bad or missing or unbound else 0


if __name__ == "__main__":
    sys.exit(main())
