"""The metamodel tables of one model library, loaded and checked.

A library folder holds library.toml (the library's settings and its roster of classes by
package) and one TOML file per package with the classes and enumerations of that package.
Every inconsistency found is collected; load() raises TableError listing all of them.
"""
from __future__ import annotations

import re
import tomllib
from dataclasses import dataclass, field
from pathlib import Path

from kinds import COMMON_KEYS, KINDS, Kind, option_keys

FAMILIES = ("model", "value")
ROOT = "ZEL_BaseObj"

# Operations a hand-written hook may join; the hook runs after the class's own part.
HOOK_POINTS = (
    "construct", "destroy", "setRefTable",
    "externalizeAttributes", "externalizeAssociations", "externalizeCompositions",
    "externalizeAttListAttributes", "externalizeAttListAssociations", "countCompositions",
    "internalizeAttList", "internalizeContent", "internalizeRefs",
    "getSubElementKind", "getCVA_SB_Ptr", "getCVA_Struct_Ptr",
    "storeContainedObject", "storeCVA_SB_Attr", "storeValue", "storeReference",
)

CLASS_KEYS = {"name", "family", "bases", "features", "flat", "hooks", "members", "includes", "enumerations"}
IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class TableError(Exception):
    def __init__(self, problems):
        super().__init__("\n".join(problems))
        self.problems = problems


def cap(name: str) -> str:
    return name[:1].upper() + name[1:]


@dataclass
class Enumeration:
    name: str                 # "_VisibilityKind"
    literals: list[str]
    package: str
    owner: str | None = None  # the class it is declared in; None: the library's namespace

    @property
    def key(self) -> str:     # the name a feature's type gives: "_VisibilityKind", "Constraint::_EvaluationKind"
        return self.scope + self.name

    @property
    def scope(self) -> str:   # what names its enumerators and converters from outside its class
        return f"{self.owner}::" if self.owner else ""

    @property
    def stem(self) -> str:    # "VisibilityKind": the converters' names
        return self.name.lstrip("_")

    def enumerator(self, index: int) -> str:
        return f"{self.stem}_{self.literals[index]}"


@dataclass
class Feature:
    name: str
    category: str
    type: str | None
    suffix: str | None
    options: dict                 # the keys its kind takes beyond these (kinds.py)
    owner: "Klass" = field(repr=False)

    @property
    def kind(self) -> Kind:
        return KINDS[self.category]

    @property
    def back_end(self) -> bool:
        """An end declared in another package: the kind says whether it is written and read."""
        return self.options.get("back_end", False)

    @property
    def inverse(self) -> str | None:
        return self.options.get("inverse")

    @property
    def presence(self) -> bool:
        return self.options.get("presence", False)

    @property
    def part_owner(self) -> str | None:
        return self.options.get("part_owner")

    @property
    def cap(self) -> str:
        return cap(self.name)

    @property
    def member(self) -> str:
        return self.name + "_"

    @property
    def constant(self) -> str:
        return "k" + self.cap

    @property
    def long_name(self) -> str:
        return f"{self.owner.long_name}.{self.name}"

    @property
    def short_name(self) -> str:
        return f"{self.owner.short_name}.{self.name}"

    @property
    def written(self) -> bool:
        return not self.back_end or self.kind.back_end_written

    @property
    def read(self) -> bool:
        return not self.back_end or self.kind.back_end_read

    def flat(self, stem: str, tail: str = "") -> str:
        """A flat name: the accessor's stem, the feature's class suffix, then "_ref" and the like."""
        suffix = f"_{self.suffix}" if self.suffix else ""
        return f"{stem}{suffix}{tail}"

    @property
    def inverse_class(self) -> str | None:
        return self.inverse.split(".", 1)[0] if self.inverse else None

    @property
    def inverse_feature(self) -> str | None:
        return self.inverse.split(".", 1)[1] if self.inverse else None


@dataclass
class Klass:
    name: str
    package: str
    family: str
    bases: list[str]
    features: list[Feature]
    flat_listed: list[str]
    hooks: dict[str, str]
    members: str | None
    source: str
    library: "Library" = field(repr=False)
    includes: list[str] = field(default_factory=list)  # what the members need, atop the header
    enumerations: list[Enumeration] = field(default_factory=list)  # declared inside the class

    @property
    def long_name(self) -> str:
        return f"{self.package}.{self.name}"

    @property
    def short_name(self) -> str:
        return f"{self.library.short_prefix}{self.name}"

    @property
    def package_literal(self) -> str:
        return self.package.split(".")[-1]

    @property
    def folder(self) -> str:
        return self.library.folder_of(self.package)

    @property
    def header(self) -> str:
        return f"{self.library.name}/{self.folder}/{self.name}.h"

    @property
    def source_file(self) -> str:
        return f"{self.library.name}/{self.folder}/{self.name}.cpp"

    @property
    def base_classes(self) -> list["Klass"]:
        """The bases that exist (a missing one is reported by the checks)."""
        return [self.library.classes[b] for b in self.bases if b in self.library.classes]

    @property
    def introduces_package_name(self) -> bool:
        return self.bases == [ROOT]

    def ancestors(self) -> list["Klass"]:
        """Every class above this one, each once, nearest first along declaration order."""
        seen, order = set(), []
        stack = list(self.base_classes)
        while stack:
            k = stack.pop(0)
            if k.name in seen:
                continue
            seen.add(k.name)
            order.append(k)
            stack.extend(k.base_classes)
        return order

    def find_feature(self, name: str) -> Feature | None:
        for k in [self] + self.ancestors():
            for f in k.features:
                if f.name == name:
                    return f
        return None


@dataclass
class Structure:
    """A hand-written structure that features hold by value (its type as features name it)."""
    name: str
    header: str               # declares the type
    flat_header: str          # C-compatible: its handle type and its own flat functions
    handle: str               # the type as flat functions name it
    sample: dict[str, str]    # field -> value, for the round-trip test


@dataclass
class Global:
    """A library-wide object built at load right after the context, in the same source."""
    name: str
    type: str
    header: str


@dataclass
class Library:
    name: str
    folder: Path
    api: str
    api_header: str
    entry: str                # "UML": UML_Context, UMLContext, UMLCreate, UMLDestroy, UMLgetContext
    entry_header: str
    short_prefix: str
    factory_buckets: int
    base_names: list[str]
    class_count: int
    file_prefix: str
    folders: dict[str, str]
    roster: dict[str, str]                       # class name -> package path
    functions_header: str | None = None          # hand-written free functions of the library
    structures: dict[str, Structure] = field(default_factory=dict)
    globals: list[Global] = field(default_factory=list)
    classes: dict[str, Klass] = field(default_factory=dict)
    enumerations: dict[str, Enumeration] = field(default_factory=dict)

    @property
    def create(self) -> str:
        return f"{self.entry}Create"

    @property
    def context_class(self) -> str:
        return f"{self.entry}_Context"

    def table_path(self, file: str) -> str:
        """A table file as the repository names it ("uml/metamodel/Foundation.Core.toml")."""
        return f"{self.folder.resolve().parent.name}/{self.folder.resolve().name}/{file}"

    def folder_of(self, package: str) -> str:
        return self.folders[package.split(".")[0]]

    @property
    def namespace(self) -> str:
        return self.name

    @property
    def complete(self) -> bool:
        return len(self.classes) == len(self.roster)

    def built(self, name: str) -> bool:
        return name in self.classes

    def ordered_classes(self) -> list[Klass]:
        """Classes in roster order, so every output is deterministic."""
        return [self.classes[n] for n in self.roster if n in self.classes]

    def long_name_of(self, class_name: str) -> str:
        return f"{self.roster[class_name]}.{class_name}"

    def short_name_of(self, class_name: str) -> str:
        return f"{self.short_prefix}{class_name}"

    @property
    def enum_header(self) -> str:
        return f"{self.name}/{self.enum_folder}/{self.file_prefix}Enumerations.h"

    @property
    def namespace_enumerations(self) -> list[Enumeration]:
        """The enumerations declared in the library's namespace, not inside a class."""
        return [e for e in self.enumerations.values() if not e.owner]

    @property
    def enum_folder(self) -> str:
        packages = sorted({e.package for e in self.namespace_enumerations})
        return self.folder_of(packages[0]) if packages else self.folder_of(next(iter(self.roster.values())))


def _get(table, key, kind, problems, where, default=None, required=False):
    if key not in table:
        if required:
            problems.append(f"{where}: '{key}' is missing")
        return default
    value = table[key]
    if not isinstance(value, kind):
        problems.append(f"{where}: '{key}' must be {kind.__name__}")
        return default
    return value


def _load_library(folder: Path, problems) -> Library:
    data = tomllib.loads((folder / "library.toml").read_text())
    lib = data.get("library", {})
    where = "library.toml"
    roster = {}
    for package, names in data.get("roster", {}).items():
        for n in names:
            if n in roster:
                problems.append(f"{where}: class {n} is listed twice in the roster")
            roster[n] = package
    library = Library(
        name=_get(lib, "name", str, problems, where, required=True),
        folder=folder,
        api=_get(lib, "api", str, problems, where, required=True),
        api_header=_get(lib, "api_header", str, problems, where, required=True),
        entry=_get(lib, "entry", str, problems, where, required=True),
        entry_header=_get(lib, "entry_header", str, problems, where, required=True),
        short_prefix=_get(lib, "short_prefix", str, problems, where, required=True),
        factory_buckets=_get(lib, "factory_buckets", int, problems, where, required=True),
        base_names=_get(lib, "base_names", list, problems, where, default=[]),
        class_count=_get(lib, "class_count", int, problems, where, required=True),
        file_prefix=_get(lib, "file_prefix", str, problems, where, required=True),
        folders=_get(lib, "folders", dict, problems, where, default={}),
        roster=roster,
        functions_header=_get(lib, "functions_header", str, problems, where),
    )
    for name, raw in data.get("structure", {}).items():
        swhere = f"{where}: structure {name}"
        library.structures[name] = Structure(
            name=name, header=_get(raw, "header", str, problems, swhere, required=True),
            flat_header=_get(raw, "flat_header", str, problems, swhere, required=True),
            handle=_get(raw, "handle", str, problems, swhere, required=True),
            sample=_get(raw, "sample", dict, problems, swhere, default={}))
    for raw in data.get("global", []):
        library.globals.append(Global(*(_get(raw, key, str, problems, f"{where}: global", required=True)
                                        for key in ("name", "type", "header"))))
    if len(roster) != library.class_count:
        problems.append(f"{where}: the roster lists {len(roster)} classes, class_count says {library.class_count}")
    for package in set(roster.values()):
        if package.split(".")[0] not in library.folders:
            problems.append(f"{where}: no folder for package {package}")
    return library


def _load_feature(raw, owner: Klass, problems, where) -> Feature | None:
    if not isinstance(raw, dict):
        problems.append(f"{where}: a feature must be a table")
        return None
    name = _get(raw, "name", str, problems, where, required=True)
    where = f"{where} feature {name}"
    known = option_keys()
    unknown = set(raw) - COMMON_KEYS - set(known)
    if unknown:
        problems.append(f"{where}: unknown feature keys {sorted(unknown)}")
    category = _get(raw, "category", str, problems, where, required=True)
    kind = KINDS.get(category)
    if kind is None:
        problems.append(f"{where}: unknown category '{category}'")
        return None
    for key in sorted(set(raw) & set(known) - set(kind.options)):
        problems.append(f"{where}: a {category} feature takes no '{key}'")
    options = {}
    for key, value_type in kind.options.items():
        value = _get(raw, key, value_type, problems, where)
        if value is not None:
            options[key] = value
    return Feature(
        name=name or "?",
        category=category,
        type=_get(raw, "type", str, problems, where),
        suffix=_get(raw, "suffix", str, problems, where),
        options=options,
        owner=owner,
    )


def _load_enumeration(raw, package, owner, library: Library, problems, where) -> Enumeration:
    e = Enumeration(name=_get(raw, "name", str, problems, where, required=True) or "?",
                    literals=_get(raw, "literals", list, problems, where, default=[]), package=package, owner=owner)
    if e.key in library.enumerations:
        problems.append(f"{where}: enumeration {e.key} is defined twice")
    if not e.literals:
        problems.append(f"{where}: enumeration {e.key} has no literals")
    library.enumerations[e.key] = e
    return e


def _load_package(path: Path, library: Library, problems):
    data = tomllib.loads(path.read_text())
    where = path.name
    package = _get(data, "package", str, problems, where, required=True)
    if package is None:
        return
    for raw in data.get("enumeration", []):
        _load_enumeration(raw, package, None, library, problems, where)
    for raw in data.get("class", []):
        unknown = set(raw) - CLASS_KEYS
        name = _get(raw, "name", str, problems, where, required=True)
        cwhere = f"{where}: class {name}"
        if unknown:
            problems.append(f"{cwhere}: unknown keys {sorted(unknown)}")
        klass = Klass(
            name=name or "?",
            package=package,
            family=_get(raw, "family", str, problems, cwhere, required=True),
            bases=_get(raw, "bases", list, problems, cwhere, default=[]),
            features=[],
            flat_listed=_get(raw, "flat", list, problems, cwhere, default=[]),
            hooks=_get(raw, "hooks", dict, problems, cwhere, default={}),
            members=_get(raw, "members", str, problems, cwhere),
            includes=_get(raw, "includes", list, problems, cwhere, default=[]),
            source=path.name,
            library=library,
        )
        for e in _get(raw, "enumerations", list, problems, cwhere, default=[]):
            klass.enumerations.append(_load_enumeration(e, package, klass.name, library, problems, cwhere))
        for f in _get(raw, "features", list, problems, cwhere, default=[]):
            feature = _load_feature(f, klass, problems, cwhere)
            if feature:
                klass.features.append(feature)
        if klass.name in library.classes:
            problems.append(f"{cwhere}: defined twice")
        library.classes[klass.name] = klass


def load(folder, checked: bool = True) -> Library:
    """The library's tables; checked=False only parses them (enough to list the outputs)."""
    folder = Path(folder)
    problems: list[str] = []
    library = _load_library(folder, problems)
    for path in sorted(folder.glob("*.toml")):
        if path.name != "library.toml":
            _load_package(path, library, problems)
    if checked and not problems:
        from checks import check  # the checks need a fully loaded library
        check(library, problems)
    if problems:
        raise TableError(problems)
    return library
