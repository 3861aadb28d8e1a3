#!/usr/bin/env python3
"""Fails when a header that declares flat functions cannot be read by a C compiler.

Usage: check_c_headers.py --cc CC --root DIR [--root DIR ...]
                          --library NAME=FOLDER[,FOLDER...] [--library ...]
A flat header is one with an extern "C" block. Each flat header of each library's folders,
looked up under every root (the sources and the generated tree), must compile alone as C99,
strictly; then all of a library's flat headers together with those of the libraries listed
after it, as a client of that library would include them.
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile

FLAGS = ["-std=c99", "-pedantic-errors", "-Wall", "-Wextra", "-Wstrict-prototypes", "-Werror", "-fsyntax-only"]


def flat_headers(roots, folder):
    found = []
    for root in roots:
        for path in sorted((root / folder).rglob("*.h")):
            if 'extern "C"' in path.read_text(encoding="utf-8"):
                found.append(path.relative_to(root).as_posix())
    return found


def compiles(cc, roots, includes, what):
    with tempfile.NamedTemporaryFile("w", suffix=".c") as source:
        source.write("".join(f'#include "{h}"\n' for h in includes))
        source.flush()
        command = [cc, *FLAGS, *[f"-I{r}" for r in roots], source.name]
        result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        print(f"{what} does not compile as C:\n{result.stderr}")
    return result.returncode == 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cc", required=True)
    parser.add_argument("--root", action="append", required=True, type=pathlib.Path)
    parser.add_argument("--library", action="append", required=True)
    args = parser.parse_args()
    ok = True
    for spec in args.library:
        name, folders = spec.split("=", 1)
        folders = folders.split(",")
        own = flat_headers(args.root, folders[0])
        if not own:
            print(f"{name}: no flat header under {folders[0]}/")
            ok = False
        for header in own:
            ok &= compiles(args.cc, args.root, [header], header)
        together = [h for folder in folders for h in flat_headers(args.root, folder)]
        ok &= compiles(args.cc, args.root, together, f"{name}'s flat headers with its dependencies'")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
