"""Name dispatch: the names a class and all its bases read, flattened into one table per class.

Each reading operation of a class used to ask its own features and then each base in turn,
comparing the name with every feature name on the way. Here the walk is done once, by the
generator: every name the class or a base reads gets an index in the class's table, and for
each operation the feature that today's walk reaches first with that name (the first match,
in the operation's own order) is resolved now. The generated operation looks the name up
once (ModelFrame::nameIndex) and switches on the index to the declaring class's own part,
which switches on the feature.

An operation that a hand-written hook joins anywhere in the class's ancestry keeps the walk,
so that the hook runs where it always did.
"""
from __future__ import annotations

from dataclasses import dataclass

from model import Feature, Klass

_MASK = (1 << 64) - 1
_MIX = 0xFF51AFD7ED558CCD


def name_hash(text: str) -> int:
    """ModelFrame::nameHash: the length, the last four UTF-16 units and the four around the
    middle; a name is compared whole after it is found, so the hash need not read it all."""
    data = text.encode("utf-16-le")
    units = [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]
    n = len(units)

    def packed(start: int, count: int) -> int:
        return sum(units[start + i] << (16 * i) for i in range(count))

    tail = packed(n - 4, 4) if n >= 4 else packed(0, n)
    middle = packed(n // 2 - 2, 4) if n >= 8 else 0
    h = ((tail ^ (n << 56)) * _MIX) & _MASK
    h ^= h >> 29
    h = ((h ^ middle) * _MIX) & _MASK
    return h ^ (h >> 32)


def element_names(f: Feature) -> list[str]:
    return [f.long_name, f.short_name]


def names_taken(test: str, f: Feature) -> list[str]:
    """The names a ModelFrame name test accepts for the feature."""
    return {"isElementName": element_names(f), "isValueName": element_names(f) + [f.name],
            "isBareName": [f.name]}[test]


@dataclass
class Target:
    """A feature that an operation reaches with a name: its class, its index there."""
    feature: Feature

    @property
    def owner(self) -> Klass:
        return self.feature.owner

    @property
    def index(self) -> int:
        return self.owner.features.index(self.feature)


class NameTable:
    """Every name that the class and its bases read, in a fixed order, and the slots of an
    open-addressing table of their hashes (linear probing, 0 for an empty slot)."""

    def __init__(self, k: Klass):
        self.k = k
        self.names: list[str] = []
        seen = set()
        for c in [k] + k.ancestors():
            for f in c.features:
                for name in element_names(f) + [f.name]:
                    if name not in seen:
                        seen.add(name)
                        self.names.append(name)
        self.slots = hash_slots(self.names)
        self.index = {name: i for i, name in enumerate(self.names)}


def hash_slots(names: list[str]) -> list[int]:
    """The slots of an open-addressing table of the names' hashes (ModelFrame::nameIndex):
    at least twice as many as names, probed linearly; a name's index + 1, or 0 when empty."""
    size = 8
    while size < 2 * len(names):
        size *= 2
    slots = [0] * size
    for position, name in enumerate(names):
        slot = name_hash(name) & (size - 1)
        while slots[slot]:
            slot = (slot + 1) & (size - 1)
        slots[slot] = position + 1
    return slots


def name_table_source(names: list[str], prefix: str, numbered: bool = False) -> list[str]:
    """The C++ of a NameTable k<prefix>s over the names: its entries k<prefix>List, in order
    (each numbered by its index when asked), and its slots k<prefix>Slots."""
    slots = hash_slots(names)
    out = [f"const NameEntry k{prefix}List[] = {{"]
    out += [f'    {{u"{n}", {len(n)}}},' + (f"  // {i}" if numbered else "") for i, n in enumerate(names)]
    out += ["};", f"const uint16_t k{prefix}Slots[{len(slots)}] = {{"]
    out += ["    " + " ".join(f"{v}," for v in slots[row:row + 16]) for row in range(0, len(slots), 16)]
    out += ["};", f"const NameTable k{prefix}s{{k{prefix}List, k{prefix}Slots, {len(slots) - 1}}};"]
    return out


def walk_own_first(k: Klass):
    """Classes in the order that own-first operations (getSubElementKind, getCVA_...) ask
    them: the class, then each base's walk in declaration order (a shared base comes again)."""
    yield k
    for b in k.base_classes:
        yield from walk_own_first(b)


def walk_bases_first(k: Klass):
    """Classes in the order that bases-first operations (the store... operations) ask them."""
    for b in k.base_classes:
        yield from walk_bases_first(b)
    yield k


def walk_visiting_once(k: Klass, seen: set | None = None):
    """Classes in the order that a walk marking each class visited (the DOM reader's attribute
    list) asks them: each base's walk in declaration order, then the class; a shared base once."""
    seen = set() if seen is None else seen
    if k.name in seen:
        return
    seen.add(k.name)
    for b in k.base_classes:
        yield from walk_visiting_once(b, seen)
    yield k


def resolve(k: Klass, order, takes) -> dict[int, list[Target]]:
    """Name index -> the features reached with it: the first in the walk whose name test
    takes the name (takes(f) answers the names f takes; every one when all is set)."""
    table = NameTable(k)
    found: dict[int, list[Target]] = {}
    for c in order(k):
        for f in c.features:
            for name in takes(f):
                i = table.index[name]
                if i not in found:
                    found[i] = [Target(f)]
    return found


def resolve_all(k: Klass, takes) -> dict[int, list[Target]]:
    """Name index -> every feature of the class and its bases that takes the name, each
    class once, bases first (the DOM reader's attribute list reads an attribute for all)."""
    table = NameTable(k)
    found: dict[int, list[Target]] = {}
    for c in list(reversed(k.ancestors())) + [k]:
        for f in c.features:
            for name in takes(f):
                targets = found.setdefault(table.index[name], [])
                if all(t.feature is not f for t in targets):
                    targets.append(Target(f))
    return found


def hooked(k: Klass, *points: str, below: bool = False) -> bool:
    """Whether a hook joins one of the operations in the class or any base (with below, also
    in any class derived from it: a walk that marks each class visited reaches it as a base)."""
    related = [k] + k.ancestors()
    if below:
        related += [c for c in k.library.classes.values() if k in c.ancestors()]
    return any(c.hooks.get(p) for c in related for p in points)
