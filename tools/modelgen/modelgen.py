#!/usr/bin/env python3
"""Generates the model classes of one library from its metamodel tables.

  modelgen.py TABLES OUT            write every file under OUT (only those whose text changed)
  modelgen.py TABLES OUT --list     print the files it would write, one a line (for CMake)
  modelgen.py TABLES --check        check the tables only

TABLES is a folder with library.toml and one TOML file per package (README.md says how).
The build fails, with every problem listed, when the tables are inconsistent.
"""
from __future__ import annotations

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from emit_class import ClassEmitter  # noqa: E402
import emit_library as el  # noqa: E402
from model import Library, TableError, load  # noqa: E402


def outputs(library: Library) -> dict[str, callable]:
    """Relative path -> a function making its text. Headers first, then sources."""
    lib, p = library.name, library.file_prefix
    files: dict[str, callable] = {}
    for k in library.ordered_classes():
        e = ClassEmitter(k)
        files[k.header] = e.header
        files[k.source_file] = e.source
    folder = library.enum_folder
    files[library.enum_header] = lambda: el.enum_header(library)
    files[f"{lib}/{folder}/{p}EnumConverters.h"] = lambda: el.converters_header(library)
    files[f"{lib}/{folder}/{p}EnumConverters.cpp"] = lambda: el.converters_source(library)
    files[f"{lib}/{p}Classes.h"] = lambda: el.classes_header(library)
    files[f"{lib}/{p}Samples.h"] = lambda: el.samples_header(library)
    files[f"{lib}/{p}Features.h"] = lambda: el.features_header(library)
    files[f"{lib}/{p}Flat.h"] = lambda: el.flat_header(library)
    files[f"{lib}/{p}Flat.cpp"] = lambda: el.flat_source(library)
    files[f"{lib}/{p}FactoryTable.h"] = lambda: el.factory_header(library)
    files[f"{lib}/{p}FactoryTable.cpp"] = lambda: el.factory_source(library)
    files[library.entry_header] = lambda: el.entry_header(library)
    files[library.entry_header.removesuffix(".h") + ".cpp"] = lambda: el.entry_source(library)
    return dict(sorted(files.items(), key=lambda item: (not item[0].endswith(".h"), item[0])))


def write_if_changed(path: Path, text: str) -> bool:
    if path.exists() and path.read_text() == text:
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    return True


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tables")
    parser.add_argument("out", nargs="?")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--stamp", help="a file touched after a successful run")
    args = parser.parse_args(argv)
    try:
        library = load(args.tables, checked=not args.list)
        files = outputs(library)
        if args.check:
            for make in files.values():
                make()  # emission has checks of its own (the factory's hash)
            return 0
        if not args.out:
            parser.error("OUT is needed")
        out = Path(args.out)
        if args.list:
            print(";".join(str(out / rel) for rel in files))
            return 0
        texts = {rel: make() for rel, make in files.items()}
    except TableError as error:
        for problem in error.problems:
            print(f"modelgen: {args.tables}: {problem}", file=sys.stderr)
        return 1
    for rel, text in texts.items():
        write_if_changed(out / rel, text)
    if args.stamp:
        Path(args.stamp).parent.mkdir(parents=True, exist_ok=True)
        Path(args.stamp).write_text("".join(f"{rel}\n" for rel in texts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
