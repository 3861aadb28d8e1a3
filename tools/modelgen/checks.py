"""Consistency checks over a loaded library; each problem found is appended as one line."""
from __future__ import annotations

from collections import Counter

from emit_library import accepted_names
from model import FAMILIES, HOOK_POINTS, IDENTIFIER, ROOT, Feature, Klass, Library


def class_flat_names(klass: Klass) -> list[str]:
    return [n for f in klass.features for n in f.kind.flat_names(f)]


def _check_class(library: Library, k: Klass, problems):
    where = f"{k.source}: class {k.name}"
    if k.name not in library.roster:
        problems.append(f"{where}: not in the library's roster")
    elif library.roster[k.name] != k.package:
        problems.append(f"{where}: the roster puts it in {library.roster[k.name]}, not {k.package}")
    if k.family not in FAMILIES:
        problems.append(f"{where}: family must be one of {FAMILIES}")
    if not k.bases:
        problems.append(f"{where}: has no base")
    if len(set(k.bases)) != len(k.bases):
        problems.append(f"{where}: a base is listed twice")
    for b in k.bases:
        if b == ROOT:
            if len(k.bases) > 1:
                problems.append(f"{where}: {ROOT} can only be the one base")
            continue
        base = library.classes.get(b)
        if base is None:
            problems.append(f"{where}: base {b} does not exist")
        elif base.family != k.family:
            problems.append(f"{where}: base {b} is of the {base.family} family")
    if k.family == "value" and len(k.bases) != 1:
        problems.append(f"{where}: a value class has exactly one base")
    for point, function in k.hooks.items():
        if point not in HOOK_POINTS:
            problems.append(f"{where}: no hook point '{point}' (known: {', '.join(HOOK_POINTS)})")
        if not isinstance(function, str) or not IDENTIFIER.match(function):
            problems.append(f"{where}: hook '{point}' must name a function")
    names = Counter(f.name for f in k.features)
    for n, count in names.items():
        if count > 1:
            problems.append(f"{where}: feature {n} is declared twice")
    for f in k.features:
        _check_feature(library, k, f, problems)
    derived, listed = Counter(class_flat_names(k)), Counter(k.flat_listed)
    missing, extra = sorted((listed - derived).elements()), sorted((derived - listed).elements())
    if missing or extra:
        problems.append(f"{where}: flat names differ from the table's list: "
                        f"listed but not derived {missing}, derived but not listed {extra}")


def _check_feature(library: Library, k: Klass, f: Feature, problems):
    where = f"{k.source}: {k.name}.{f.name}"
    if not IDENTIFIER.match(f.name):
        problems.append(f"{where}: not a name")
    if f.suffix is not None and not IDENTIFIER.match(f.suffix):
        problems.append(f"{where}: suffix must be a name")
    problems += [f"{where}: {problem}" for problem in f.kind.check(f, library)]


def check(library: Library, problems):
    for k in library.classes.values():
        _check_class(library, k, problems)
    for name, e in library.enumerations.items():
        if not IDENTIFIER.match(e.name) or not all(IDENTIFIER.match(l) for l in e.literals):
            problems.append(f"enumeration {name}: names must be identifiers")
        if len(set(e.literals)) != len(e.literals):
            problems.append(f"enumeration {name}: a literal is listed twice")
    _check_cycles(library, problems)
    owners: dict[str, str] = {}
    for k in library.ordered_classes():
        for n in class_flat_names(k):
            if n in owners:
                problems.append(f"flat name {n} is defined by {owners[n]} and {k.name}")
            owners.setdefault(n, k.name)
    if library.complete:
        # What the factory takes, each name once: a base name that is also a class's would be
        # made by whichever entry its bucket lists first.
        accepted = len({name for name, _ in accepted_names(library)})
        expected = 3 * library.class_count + len(library.base_names)
        if len(library.classes) != library.class_count:
            problems.append(f"the library has {len(library.classes)} classes, not {library.class_count}")
        if accepted != expected:
            problems.append(f"the factory accepts {accepted} distinct names, not {expected}")


def _check_cycles(library: Library, problems):
    state: dict[str, int] = {}

    def visit(name, trail):
        if state.get(name) == 2 or name not in library.classes:
            return
        if state.get(name) == 1:
            problems.append(f"class {name} derives from itself: {' -> '.join(trail + [name])}")
            return
        state[name] = 1
        for b in library.classes[name].bases:
            visit(b, trail + [name])
        state[name] = 2

    for name in library.classes:
        visit(name, [])
