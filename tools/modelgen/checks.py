"""Consistency checks over a loaded library; each problem found is appended as one line."""
from __future__ import annotations

from collections import Counter

from model import CATEGORIES, FAMILIES, HOOK_POINTS, IDENTIFIER, REFERENCES, ROOT, Feature, Klass, Library


def flat_names(feature: Feature) -> list[str]:
    """The flat functions a feature stands for, in the order of its accessors."""
    f, c = feature, feature.cap
    match f.category:
        case "string":
            names = [f.flat("set" + c), f.flat("get" + c), f.flat("VBget" + c)]
        case "boolean":
            names = [f.flat("set" + c), f.flat(f.name)]
        case "integer" | "enumeration":
            names = [f.flat("set" + c), f.flat("get" + c)]
        case "class" | "multi" | "composition":
            names = [f.flat("get" + c)]
        case "single":
            names = [f.flat("set" + c, "_ref"), f.flat("get" + c), f.flat("get" + c, "_ref"),
                     f.flat("VBget" + c, "_ref")]
        case _:
            names = []
    if f.inverse:
        names += [f.flat("set" + c, "_and_inverse"), f.flat("clear" + c, "_and_inverse")]
    return names


def class_flat_names(klass: Klass) -> list[str]:
    return [n for f in klass.features for n in flat_names(f)]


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
    if f.category not in CATEGORIES:
        return
    if f.category == "boolean" and not (f.name.startswith("is") and f.name[2:3].isupper()):
        problems.append(f"{where}: a boolean's name begins with 'is'")
    if f.category in ("string", "boolean", "integer"):
        if f.type:
            problems.append(f"{where}: a {f.category} has no type")
    elif f.category == "enumeration":
        if f.type not in library.enumerations:
            problems.append(f"{where}: enumeration {f.type} does not exist")
    elif f.category == "class":
        target = library.classes.get(f.type)
        if target is None:
            problems.append(f"{where}: class-valued type {f.type} does not exist")
        elif target.family != "value":
            problems.append(f"{where}: class-valued type {f.type} is not a value class")
    elif f.type is None:
        if not f.back_end:  # a back end has getters only; its parts, if any, write themselves
            problems.append(f"{where}: only a back end may name no type")
    elif f.type not in library.roster:
        problems.append(f"{where}: type {f.type} does not exist")
    if f.back_end and f.category not in REFERENCES + ("composition",):
        problems.append(f"{where}: only references and compositions can be back ends")
    if f.unbounded and f.category != "integer":
        problems.append(f"{where}: only an integer reads '*' as unbounded")
    if f.presence and f.category != "class":
        problems.append(f"{where}: only class-valued attributes carry a presence flag")
    if f.suffix is not None and not IDENTIFIER.match(f.suffix):
        problems.append(f"{where}: suffix must be a name")
    if f.part_owner:
        if f.category != "composition":
            problems.append(f"{where}: part_owner is a step of compositions only")
        elif library.built(f.type):
            far = library.classes[f.type].find_feature(f.part_owner)
            if far is None or far.category != "single":
                problems.append(f"{where}: part_owner {f.type}.{f.part_owner} is no single reference")
    if f.inverse:
        _check_inverse(library, k, f, where, problems)


def _check_inverse(library: Library, k: Klass, f: Feature, where, problems):
    if f.category not in REFERENCES or f.back_end:
        problems.append(f"{where}: only a written reference keeps an inverse")
        return
    if "." not in f.inverse:
        problems.append(f"{where}: inverse must read 'FarClass.farFeature'")
        return
    far_class, far_name = f.inverse_class, f.inverse_feature
    if far_class not in library.roster:
        problems.append(f"{where}: inverse class {far_class} does not exist")
        return
    if f.type != far_class and library.built(f.type) and far_class not in [
            a.name for a in [library.classes[f.type]] + library.classes[f.type].ancestors()]:
        problems.append(f"{where}: inverse class {far_class} is not the type {f.type} or above it")
    if not library.built(far_class):
        return  # checked again once the far class is built
    far = library.classes[far_class].find_feature(far_name)
    if far is None:
        problems.append(f"{where}: inverse {f.inverse} does not exist")
    elif far.category not in REFERENCES:
        problems.append(f"{where}: inverse {f.inverse} is no reference")
    elif far.inverse != f"{k.name}.{f.name}":
        problems.append(f"{where}: inverse {f.inverse} does not point back (it names {far.inverse})")


def check(library: Library, problems):
    for k in library.classes.values():
        _check_class(library, k, problems)
    for name, e in library.enumerations.items():
        if not IDENTIFIER.match(name) or not all(IDENTIFIER.match(l) for l in e.literals):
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
        accepted = 3 * len(library.classes) + len(library.base_names)
        if len(library.classes) != library.class_count:
            problems.append(f"the library has {len(library.classes)} classes, not {library.class_count}")
        if accepted != 3 * library.class_count + len(library.base_names):
            problems.append(f"the factory accepts {accepted} names")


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
