#!/usr/bin/env python3
"""Generates the model files with two versions of the generator and compares them byte for byte.

  compare_trees.py OLD [NEW] [--tables DIR]... [--keep DIR]

OLD and NEW are each a git revision of this repository (main, HEAD~1, a1b2c3) or a folder
holding modelgen.py; NEW defaults to this checkout's generator. Both versions run over the
same tables: those given with --tables, else every library of this checkout
(*/metamodel/library.toml). --keep leaves the two trees in DIR/old and DIR/new.

Answers 0 when every file is the same, 1 when files differ (each is listed with its first
differing line), 2 when a generator fails or a revision cannot be read.
"""
from __future__ import annotations

import argparse
import io
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent


class Failure(Exception):
    pass


def files_of(folder: Path) -> dict[str, Path]:
    return {p.relative_to(folder).as_posix(): p for p in sorted(folder.rglob("*")) if p.is_file()}


def first_difference(a: bytes, b: bytes) -> str:
    left, right = a.split(b"\n"), b.split(b"\n")
    for number, (x, y) in enumerate(zip(left, right), 1):
        if x != y:
            return f"line {number}: {x[:120]!r} / {y[:120]!r}"
    return f"one has {len(left)} lines, the other {len(right)}"


def compare_folders(old: Path, new: Path) -> list[str]:
    """Every difference between two trees, one line each; empty when they are equal."""
    a, b = files_of(old), files_of(new)
    problems = [f"only in old: {rel}" for rel in a if rel not in b]
    problems += [f"only in new: {rel}" for rel in b if rel not in a]
    for rel in sorted(a.keys() & b.keys()):
        x, y = a[rel].read_bytes(), b[rel].read_bytes()
        if x != y:
            problems.append(f"differs: {rel}: {first_difference(x, y)}")
    return problems


def generator(version: str, scratch: Path) -> Path:
    """The folder of modelgen.py for a folder or a git revision (extracted under scratch)."""
    if (Path(version) / "modelgen.py").is_file():
        return Path(version).resolve()
    archive = subprocess.run(["git", "-C", str(REPO), "archive", "--format=tar", version, "tools/modelgen"],
                             capture_output=True)
    if archive.returncode != 0:
        raise Failure(f"{version}: neither a generator folder nor a revision with tools/modelgen "
                      f"({archive.stderr.decode().strip()})")
    target = scratch / "src"
    with tarfile.open(fileobj=io.BytesIO(archive.stdout)) as tar:
        tar.extractall(target, filter="data")
    return target / "tools" / "modelgen"


def generate(folder: Path, tables: list[Path], out: Path) -> None:
    environment = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    for table in tables:
        run = subprocess.run([sys.executable, str(folder / "modelgen.py"), str(table), str(out)],
                             capture_output=True, text=True, env=environment)
        if run.returncode != 0:
            raise Failure(f"{folder} failed on {table}:\n{run.stderr}")


def default_tables() -> list[Path]:
    return sorted(p.parent for p in REPO.glob("*/metamodel/library.toml"))


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old")
    parser.add_argument("new", nargs="?", default=str(HERE))
    parser.add_argument("--tables", action="append", type=Path)
    parser.add_argument("--keep", type=Path)
    args = parser.parse_args(argv)
    tables = args.tables or default_tables()
    scratch = Path(tempfile.mkdtemp(prefix="compare_trees."))
    try:
        trees = {}
        for side, version in (("old", args.old), ("new", args.new)):
            trees[side] = (args.keep or scratch) / side
            shutil.rmtree(trees[side], ignore_errors=True)
            generate(generator(version, scratch / f"{side}-generator"), tables, trees[side])
        problems = compare_folders(trees["old"], trees["new"])
        count = len(files_of(trees["new"]))
    except Failure as failure:
        print(f"compare_trees: {failure}", file=sys.stderr)
        return 2
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for problem in problems:
        print(problem)
    if problems:
        print(f"compare_trees: {len(problems)} differences", file=sys.stderr)
        return 1
    print(f"compare_trees: {args.old} and {args.new} write the same {count} files "
          f"from {', '.join(str(t) for t in tables)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
