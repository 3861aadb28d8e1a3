"""The header and the source of one generated model class.

The emitter writes the frame of every operation (the bases, the hooks, the visited path);
what a feature adds to an operation comes from its kind (kinds.py).
"""
from __future__ import annotations

import re

from cpp import (BANNER, DOM, OUT, Function, converter_declarations, converter_definitions, enum_definition,
                 literal_arrays, when, wrap)
from dispatch import (NameTable, element_names, name_table_source, hooked, names_taken, resolve, resolve_all, walk_bases_first,
                      walk_own_first, walk_visiting_once)
from model import Feature, Klass


class ReadOperation:
    """A reading operation dispatched by name. lines(f): what runs once a name is the
    feature's (empty: the feature takes no part); takes(f): the names of the feature that
    reach it. The declaring class runs those lines for one of its features in its own
    function (own, by feature index); the operation's walk asks the bases first or last."""

    def __init__(self, name, result, params, own, own_params, none, bases_first, lines, takes=element_names,
                 hook_points=None, visits_once=False, guard=None):
        self.name, self.result, self.params = name, result, params
        self.own, self.own_params, self.none, self.bases_first = own, own_params, none, bases_first
        self._lines, self._takes, self._guard = lines, takes, guard
        self.hook_points = (name,) if hook_points is None else hook_points
        self.visits_once = visits_once  # the walk marks each class visited: a shared base reads once

    def lines(self, f: Feature) -> list[str]:
        return self._lines(f) if f.read else []

    def takes(self, f: Feature) -> list[str]:
        return self._takes(f) if self.lines(f) else []

    def guard(self, f: Feature, name: str) -> list[str]:
        """What runs before the own part when the feature is reached by that name."""
        return self._guard(f, name) if self._guard else []

    @staticmethod
    def names(params) -> list[str]:
        return [p.split()[-1].lstrip("*&") for p in params]

    def call(self, params=None) -> str:
        return f"{self.name}({', '.join(self.names(self.params if params is None else params))})"


def _kind_lines(part):
    return lambda f: getattr(f.kind, part)(f)


def _store_value_lines(f: Feature) -> list[str]:
    answer = f.kind.store_value(f)
    return answer[1] if answer else []


def _store_value_names(f: Feature) -> list[str]:
    return names_taken(f.kind.store_value(f)[0], f)


def _bare_name(f: Feature) -> list[str]:
    return [f.name]


# The event-driven reader's operations on an object, each with the own part that the class
# declaring the feature runs. getCVA_Ptr has no hook point.
READ_OPERATIONS = [
    ReadOperation("getCVA_Ptr", "ZEL_BaseObj*", ["const XMLCh* name"], "cvaOf", [], "return nullptr;", False,
                  _kind_lines("cva"), hook_points=()),
    ReadOperation("getCVA_SB_Ptr", "ZEL_SubstitutableBase*", ["const XMLCh* name"], "cvaSBOf", [], "return nullptr;",
                  False, _kind_lines("cva_sb")),
    ReadOperation("getCVA_Struct_Ptr", "ZEL_StructBase*", ["const XMLCh* name"], "cvaStructOf", [],
                  "return nullptr;", False, _kind_lines("cva_struct")),
    ReadOperation("storeContainedObject", "bool", ["const XMLCh* role", "ZEL_BaseObj* object"], "storeContainedOf",
                  ["ZEL_BaseObj* object"], "return false;", True, _kind_lines("store_contained")),
    ReadOperation("storeCVA_SB_Attr", "bool", ["const XMLCh* name", "ZEL_SubstitutableBase* value"], "storeSBOf",
                  ["ZEL_SubstitutableBase* value"], "return false;", True, _kind_lines("store_sb")),
    ReadOperation("storeValue", "bool", ["const XMLCh* name", "const XMLCh* value", "ZEL_SubstitutableBase* sub"],
                  "storeValueOf", ["const XMLCh* value", "ZEL_SubstitutableBase* sub"], "return false;", True,
                  _store_value_lines, _store_value_names, guard=lambda f, name: f.kind.store_value_guard(f, name)),
    ReadOperation("storeReference", "bool", ["const XMLCh* role", "const XMLCh* attributeName", "const XMLCh* value"],
                  "storeReferenceOf", ["const XMLCh* attributeName", "const XMLCh* value"], "return false;", True,
                  _kind_lines("store_reference")),
]

# The DOM reader's: an attribute of the object's element (every feature of that bare name
# reads it), and a child element (references and parts only when it has content).
ATTRIBUTE_READING = ReadOperation("internalizeAttList", "void", [f"{DOM} element", "VisitedPath& path"],
                                  "readAttributeOf", ["const XMLCh* value"], "", True, _kind_lines("read_attribute"),
                                  _bare_name, visits_once=True)
ELEMENT_READING = ReadOperation("internalizeContent", "bool", [f"{DOM} child", "const char* location"],
                                "readElementOf", [f"{DOM} child", "const char* location"], "return false;", True,
                                _kind_lines("read_element"), hook_points=("internalizeContent", "internalizeRefs"))


class ClassEmitter:
    def __init__(self, klass: Klass):
        self.k = klass
        self.lib = klass.library
        self.bases = klass.bases  # C++ names of the direct bases

    # ---- small pieces ------------------------------------------------------------------
    def hook(self, point):
        return self.k.hooks.get(point)

    def own(self, *sections, written=None, read=None) -> list[Feature]:
        """The class's own features of the sections (all when none), in declaration order."""
        return [f for f in self.k.features
                if (not sections or f.kind.section in sections)
                and (written is None or f.written == written) and (read is None or f.read == read)]

    @staticmethod
    def lines(method: str, features: list[Feature]) -> list[str]:
        return [line for f in features for line in getattr(f.kind, method)(f)]

    def name_tests(self, method: str, test: str, arg: str, features: list[Feature], block=False) -> list[str]:
        """For each feature whose kind answers method: the test of arg against its names, then
        the answer."""
        out = []
        for f in features:
            lines = getattr(f.kind, method)(f)
            if lines:
                out += when(f"ModelFrame::{test}({arg}, {f.constant})", lines, block)
        return out

    def base_calls(self, call: str) -> list[str]:
        return [f"{b}::{call};" for b in self.bases]

    def base_total(self, call: str, var: str) -> list[str]:
        """var declared as the sum of the bases' answers, one statement per base: the visited
        path must reach the bases in declaration order."""
        first, *rest = [f"{b}::{call}" for b in self.bases]
        return [f"int32_t {var} = {first};"] + [f"{var} += {r};" for r in rest]

    def base_sum(self, call: str, var: str, own: list[str]) -> list[str]:
        """return the bases' answers plus the own terms."""
        if len(self.bases) == 1:
            return ["return " + " + ".join([f"{self.bases[0]}::{call}"] + own) + ";"]
        return self.base_total(call, var) + ["return " + " + ".join([var] + own) + ";"]

    def answer_first(self, call: str, result_type: str, var: str, params: str, own: list[str]) -> list[str]:
        """The own answers, the hook's, then the bases' in declaration order: the first that is
        not 0 or null."""
        point = call.split("(")[0]
        body = list(own)
        if self.hook(point):
            body.append(f"if ({result_type} {var} = {self.hook(point)}(*this, {params})) return {var};")
        *first, last = self.bases
        body += [f"if ({result_type} {var} = {b}::{call}) return {var};" for b in first]
        return body + [f"return {last}::{call};"]

    def bases_first(self, call: str, own: list[str], params: str) -> list[str]:
        """The bases in declaration order (the first true ends it), the own tests, the hook."""
        point = call.split("(")[0]
        if not own and not self.hook(point):
            return ["return " + " || ".join(f"{b}::{call}" for b in self.bases) + ";"]
        body = [f"if ({b}::{call}) return true;" for b in self.bases] + own
        return body + [f"return {self.hook(point)}(*this, {params});" if self.hook(point) else "return false;"]

    # ---- the functions -----------------------------------------------------------------
    def lifecycle(self):
        k = self.k
        ctor_body = self.lines("construct", k.features)
        if self.hook("construct"):
            ctor_body.append(f"{self.hook('construct')}(*this);")
        ctor_body.append(f'setClassType("{k.name}");')
        dtor_body = self.lines("destroy", k.features)
        if self.hook("destroy"):
            dtor_body.append(f"{self.hook('destroy')}(*this);")
        return ctor_body, dtor_body

    def accessors(self) -> list[Function]:
        fs = []
        for f in self.k.features:
            group = f.kind.accessors(f)
            if group:
                group[0].comment = f"{f.name}: {self.describe(f)}"
            fs += group
        return fs

    def describe(self, f: Feature) -> str:
        what = f.kind.what(f)
        if f.back_end:
            what = "back end, " + what
        if f.inverse:
            what += f"; kept in step with {f.inverse}"
            if not self.lib.built(f.inverse_class):
                what += f" (the pair operations come with {f.inverse_class})"
        return what

    def protocol(self) -> list[Function]:
        k = self.k
        read = self.own(read=True)
        return [
            Function("bool", "isA", ["const char* className"],
                     [f'return ModelFrame::sameName(className, "{k.name}") || '
                      + " || ".join(f"{b}::isA(className)" for b in self.bases) + ";"], virtual="override"),
            Function("void", "setRefTable", ["RefTablePtr* table"], self.set_ref_table(), virtual="override"),
            Function("void", "externalize", [OUT, "int32_t indent", "int32_t form", "RefTablePtr* table"],
                     ["ModelFrame::externalize(*this, kThisClass, out, indent, form, table);"], virtual="override"),
            Function("bool", "internalize", [f"{DOM} element", "const char* location"],
                     ["return ModelFrame::internalize(*this, element, location, &modelrefs::makeAnonymousXmiId);"],
                     virtual="override"),
            Function("ZEL_BaseObj::SubElementKind", "getSubElementKind", ["const XMLCh* name"],
                     self.sub_element_kind(), virtual="override"),
        ] + [Function(op.result, op.name, op.params, self.read_operation(op), virtual="override")
             for op in READ_OPERATIONS] + [
            Function("const char*", "getPackageName", [], [f'return "{k.package_literal}";'],
                     virtual="virtual" if k.introduces_package_name else "override"),
        ]

    # The writing steps: (step, own part, result, parameters besides the path). A step called
    # with an empty path writes the whole object: it calls the own parts of the class and its
    # bases directly, in the order the walk that marks each class visited reaches them.
    WRITE_STEPS = [
        ("externalizeAttributes", "writeOwnAttributes", "void", [OUT, "int32_t indent", "int32_t form"]),
        ("externalizeAssociations", "writeOwnAssociations", "void", [OUT, "int32_t indent", "int32_t form"]),
        ("externalizeCompositions", "writeOwnCompositions", "void", [OUT, "int32_t indent", "int32_t form"]),
        ("externalizeAttListAttributes", "writeOwnAttListAttributes", "int32_t", [OUT, "int32_t indent"]),
        ("externalizeAttListAssociations", "writeOwnAttListAssociations", "int32_t", [OUT, "int32_t indent"]),
        ("countCompositions", "countOwnCompositions", "int32_t", []),
    ]

    def own_step(self, step: str) -> list[str]:
        """The class's own part of a writing step (empty when it adds nothing)."""
        sections = {"externalizeAttributes": "attribute", "externalizeAssociations": "association",
                    "externalizeCompositions": "composition"}
        if step in sections:
            body = self.lines("write", self.own(sections[step], written=True))
            if self.hook(step):
                body.append(f"{self.hook(step)}(*this, out, indent, form);")
            return body
        if step == "externalizeAttListAttributes":
            return self.attlist_attributes()
        if step == "externalizeAttListAssociations":
            return self.attlist_references()
        count = [f.kind.part_count(f) for f in self.own("composition", written=True) if f.kind.part_count(f)]
        if self.hook(step):
            count.append(f"{self.hook(step)}(*this)")
        return ["return " + " + ".join(count) + ";"] if count else []

    @staticmethod
    def sequence(result: str, calls: list[str]) -> list[str]:
        """The calls one after the other; an int32_t result is their sum."""
        if result == "void":
            return [f"{c};" for c in calls]
        if not calls:
            return ["return 0;"]
        first, *rest = calls
        return [f"int32_t sum = {first};"] + [f"sum += {c};" for c in rest] + ["return sum;"] if rest \
            else [f"return {first};"]

    def steps(self) -> list[Function]:
        k = self.k
        fs = []
        levels = list(walk_visiting_once(k))
        for step, own_name, result, params in self.WRITE_STEPS:
            args = ", ".join(re.match(r".*?(\w+)$", p).group(1) for p in params)
            own = self.own_step(step)
            if own:
                fs.append(Function(result, own_name, params, own, section="protected"))
            flat = self.sequence(result, [f"{c.name}::{own_name}({args})" for c in levels
                                          if ClassEmitter(c).own_step(step)])
            skip = "return;" if result == "void" else "return 0;"
            if result == "void":
                flat.append("return;")
            body = when("path.empty()", flat, answers=False)
            body.append(f'if (!path.enter("{k.name}")) {skip}')
            path_args = ", ".join(([args.split(", ")[0], "path"] + args.split(", ")[1:]) if params else ["path"])
            base_calls = [f"{b}::{step}({path_args})" for b in self.bases]
            own_call = [f"{own_name}({args})"] if own else []
            body += self.sequence(result, base_calls + own_call)
            full = [OUT, "VisitedPath& path"] + params[1:] if params else ["VisitedPath& path"]
            fs.append(Function(result, step, full, body, virtual="override", section="protected"))

        fs.append(Function("bool", "internalizeContent", [f"{DOM} child", "const char* location"],
                           self.internalize_content(), virtual="override", section="protected"))
        fs.append(Function("void", "internalizeAttList", [f"{DOM} element", "VisitedPath& path"],
                           self.internalize_attlist(f'if (!path.enter("{k.name}")) return;'),
                           virtual="override", section="protected"))
        fs.append(Function("bool", "internalizeRefs", [f"{DOM} child", "const char* location"],
                           self.internalize_refs(), virtual="override", section="protected"))
        return fs

    # ---- bodies ------------------------------------------------------------------------
    def set_ref_table(self):
        body = self.base_calls("setRefTable(table)") + self.lines("set_ref_table", self.k.features)
        if self.hook("setRefTable"):
            body.append(f"{self.hook('setRefTable')}(*this, table);")
        return body

    def attlist_attributes(self):
        """The values that fit the list (on a new line), then one count for each that never does."""
        features = self.own("attribute", written=True)
        listed = self.lines("attlist", features)
        body = ["ModelFrame::AttributeLine line(out, indent);"] + listed if listed else []
        name = "externalizeAttListAttributes"
        if listed and self.hook(name):  # the line goes out before the hook writes
            body = ["{"] + ["    " + line for line in body] + ["}"]
        body += ["unplaced += 1;" for f in features if f.kind.unplaced]
        if self.hook(name):
            body.append(f"unplaced += {self.hook(name)}(*this, out, indent);")
        if not body:
            return []
        if not any("unplaced" in line for line in body):
            return body + ["return 0;"]
        return ["int32_t unplaced = 0;"] + body + ["return unplaced;"]

    def attlist_references(self):
        refs = self.lines("attlist", self.own("association", written=True))
        hook = self.hook("externalizeAttListAssociations")
        if not refs and not hook:
            return []
        body = ["int32_t unplaced = 0;"]
        if refs:
            body += ["ModelFrame::ReferenceAttributes refs(*this, out, indent);"] + refs
            body.append("unplaced += refs.unplaced();")
        if hook:
            body.append(f"unplaced += {hook}(*this, out, indent);")
        return body + ["return unplaced;"]

    def read_attlist(self):
        """The values' attributes, then the references'."""
        lines = []
        for f in self.own("attribute", read=True) + self.own("association", read=True):
            read = f.kind.read_attribute(f)
            if read:
                lines += when(f"const XMLCh* value = ModelFrame::attributeValue(element, {f.constant})", read, answers=False)
        if self.hook("internalizeAttList"):
            lines.append(f"{self.hook('internalizeAttList')}(*this, element);")
        return lines

    def internalize_attlist(self, guard):
        if not self.flat(ATTRIBUTE_READING):
            return [guard] + self.base_calls("internalizeAttList(element, path)") + self.read_attlist()
        found = resolve_all(self.k, ATTRIBUTE_READING.takes)
        body = ["ZEL_BaseObj::internalizeAttList(element, path);"]
        if not found:
            return body
        # One pass over the element's attributes finds the values; the features then read them
        # in the order the walk over the class and its bases always read them.
        slots = {i: slot for slot, i in enumerate(sorted(found))}
        cases = {i: (self.label(targets), [f"values[{slots[i]}] = value;", "break;"]) for i, targets in found.items()}
        walk = {c.name: n for n, c in enumerate(walk_visiting_once(self.k))}
        section = {"attribute": 0, "association": 1}
        reads = sorted(((t, slots[i]) for i, targets in found.items() for t in targets),
                       key=lambda r: (walk[r[0].owner.name], section.get(r[0].feature.kind.section, 2), r[0].index))
        body += [f"const XMLCh* values[{len(slots)}] = {{}};",
                 "for (XMLSize_t i = 0, n = ModelFrame::attributeCount(element); i < n; ++i) {",
                 "    const XMLCh* value = nullptr;"] + [
            "    " + line for line in self.switch("ModelFrame::attributeAt(element, i, kNames, value)", cases)] + ["}"]
        return body + [f"if (values[{slot}]) {t.owner.name}::readAttributeOf({t.index}, values[{slot}]);"
                       for t, slot in reads]

    def internalize_content(self):
        if self.flat(ELEMENT_READING):
            return self.read_operation(ELEMENT_READING, "ModelFrame::tagIndex(child, kNames)")
        body = [f"if ({b}::internalizeContent(child, location)) return true;" for b in self.bases]
        body += self.name_tests("read_element", "isFeatureElement", "child", self.own("attribute", read=True))
        if self.hook("internalizeContent"):
            body.append(f"if ({self.hook('internalizeContent')}(*this, child, location)) return true;")
        body.append(f"return {self.k.name}::internalizeRefs(child, location);")
        return body

    def internalize_refs(self):
        read = self.own("association", "composition", read=True)
        hook = self.hook("internalizeRefs")
        if not read and not hook:
            return ["return false;"]
        body = ["if (!ModelFrame::hasChildNodes(child)) return false;"]
        body += self.name_tests("read_element", "isFeatureElement", "child", read)
        body.append(f"return {hook}(*this, child, location);" if hook else "return false;")
        return body

    def store_value(self, read):
        out = []
        for f in read:
            answer = f.kind.store_value(f)
            if answer:
                test, lines = answer
                guard = f.kind.store_value_guard(f, f.name)
                if guard:
                    out += when(f"ModelFrame::isBareName(name, {f.constant})", guard, block=True, answers=False)
                out += when(f"ModelFrame::{test}(name, {f.constant})", lines)
        return out

    # ---- name dispatch -----------------------------------------------------------------
    def flat(self, op: ReadOperation) -> bool:
        """Whether the operation is one lookup in the class's name table: no hook joins it."""
        return not hooked(self.k, *op.hook_points, below=op.visits_once)

    @staticmethod
    def label(targets) -> str:
        return ", ".join(f"{t.owner.name}.{t.feature.name}" for t in targets)

    @staticmethod
    def switch(index: str, cases: dict) -> list[str]:
        """switch (index) over name indices -> (comment, lines); indices with the same lines
        share them, in the order of their first index."""
        groups: dict[tuple, list] = {}
        for i, (comment, lines) in sorted(cases.items()):
            group = groups.setdefault(tuple(lines), [[], comment])
            group[0].append(i)
        out = [f"switch ({index}) {{"]
        for lines, (indices, comment) in groups.items():
            labels = [""]
            for i in indices:
                label = f"case {i}:"
                if labels[-1] and len(labels[-1]) + len(label) >= 96:
                    labels.append("")
                labels[-1] += (" " if labels[-1] else "") + label
            out += ["    " + label for label in labels]
            if comment:
                out[-1] += f"  // {comment}"
            out += ["        " + line for line in lines]
        return out + ["    default:", "        break;", "}"]

    def sub_element_kind(self) -> list[str]:
        if hooked(self.k, "getSubElementKind"):
            return self.answer_first("getSubElementKind(name)", "SubElementKind", "kind", "name",
                                     [f"if (ModelFrame::isElementName(name, {f.constant})) "
                                      f"return {f.kind.sub_element_kind};" for f in self.k.features])
        found = resolve(self.k, walk_own_first, lambda f: element_names(f) if f.kind.sub_element_kind else [])
        cases = {i: ("", [f"return {t.feature.kind.sub_element_kind};"]) for i, [t] in found.items()}
        body = self.switch("ModelFrame::nameIndex(kNames, name)", cases) if cases else []
        return body + ["return ZEL_BaseObj::getSubElementKind(name);"]

    def read_operation(self, op: ReadOperation, index: str = "") -> list[str]:
        """The operation's body: one lookup, then the declaring class's own part; with a hook
        anywhere above, the walk of the bases instead."""
        if not self.flat(op):
            return self.chained(op)
        found = resolve(self.k, walk_bases_first if op.bases_first else walk_own_first, op.takes)
        rest = "".join(", " + n for n in op.names(op.own_params))
        names = NameTable(self.k).names
        cases = {i: (self.label(targets), op.guard(targets[0].feature, names[i]) +
                     [f"return {targets[0].owner.name}::{op.own}({targets[0].index}{rest});"])
                 for i, targets in found.items()}
        body = self.switch(index or f"ModelFrame::nameIndex(kNames, {op.names(op.params)[0]})", cases) if cases else []
        root = f"ZEL_BaseObj::{op.call()}"
        if op.bases_first:
            return [f"if ({root}) return true;"] + body + [op.none] if body else [f"return {root};"]
        return body + [f"return {root};"]

    def chained(self, op: ReadOperation) -> list[str]:
        """The operation as a walk: the class's own name tests and the bases' operations."""
        read = self.own(read=True)
        name = op.names(op.params)[0]
        if op.name == "storeValue":
            return self.bases_first("storeValue(name, value, sub)", self.store_value(read), "name, value")
        part = {"getCVA_Ptr": "cva", "getCVA_SB_Ptr": "cva_sb", "getCVA_Struct_Ptr": "cva_struct",
                "storeContainedObject": "store_contained", "storeCVA_SB_Attr": "store_sb",
                "storeReference": "store_reference"}[op.name]
        own = self.name_tests(part, "isElementName", name, read, block=op.name == "getCVA_Ptr")
        if op.bases_first:
            return self.bases_first(op.call(), own, ", ".join(op.names(op.params)))
        return self.answer_first(op.call(), op.result, "value", name, own)

    def own_part(self, op: ReadOperation) -> Function | None:
        """The class's part of the operation for one of its own features, by its index."""
        cases = [(i, f) for i, f in enumerate(self.k.features) if op.lines(f)]
        if not cases:
            return None
        body = ["switch (feature) {"]
        for i, f in cases:
            lines = list(op.lines(f))
            if op is ELEMENT_READING and f.kind.section != "attribute":
                lines = ["if (!ModelFrame::hasChildNodes(child)) return false;"] + lines
            if op.result == "void":
                lines.append("return;")
            elif not lines[-1].startswith("return "):
                lines.append("return true;")
            body += [f"    case {i}: {{  // {f.name}"] + ["        " + line for line in lines] + ["    }", ]
        body += ["    default:", "        break;", "}"]
        if op.none:
            body.append(op.none)
        return Function(op.result, op.own, ["int32_t feature"] + op.own_params, body, section="protected")

    def own_parts(self) -> list[Function]:
        parts = [self.own_part(op) for op in READ_OPERATIONS + [ATTRIBUTE_READING, ELEMENT_READING]]
        parts = [p for p in parts if p]
        if parts:
            parts[0].comment = "The class's part of each reading operation, for one of its own features."
        return parts

    def name_table(self) -> list[str]:
        return ["", "// The names that the class and its bases read; a name's index is its place here."] + \
            name_table_source(NameTable(self.k).names, "Name", numbered=True)

    # ---- files -------------------------------------------------------------------------
    def includes_for_header(self):
        inc = {'"runtime/ModelFrame.h"', f'"{self.lib.api_header}"'} | {f'"{i}"' for i in self.k.includes}
        for b in self.k.base_classes:
            inc.add(f'"{b.header}"')
        for f in self.k.features:
            inc |= {f'"{path}"' for path in f.kind.header_includes(f)}
        return sorted(inc)

    def header(self) -> str:
        k = self.k
        fs = self.accessors() + self.protocol() + self.steps() + self.own_parts()
        bases = ", ".join(("public virtual " if k.family == "model" else "public ") + b for b in self.bases)
        out = [BANNER.format(table=self.lib.table_path(k.source)), "#pragma once\n"]
        out += [f"#include {i}" for i in self.includes_for_header()]
        hooks = self.hook_declarations()
        out += ["", f"namespace {self.lib.namespace} {{", ""]
        if hooks:
            out += [f"class {k.name};"] + hooks + [""]
        out += [f"// {k.long_name}: {self.family_words()}.",
                f"class {self.lib.api} {k.name} : {bases} {{", "public:",
                f"    {k.name}();", f"    ~{k.name}() override;",
                f"    {k.name}(const {k.name}&) = delete;", f"    {k.name}& operator=(const {k.name}&) = delete;"]
        for e in k.enumerations:
            out += ["", "    // Values count from 0 in the order of the literals.", f"    {enum_definition(e)}"]
            out += ["    " + line for line in converter_declarations(e, "static ")]
        for section in ("public", "protected"):
            if section == "protected":
                if k.members:
                    out += ["", "    // Members written by hand for this class.", f'#include "{k.members}"']
                out += ["", "protected:"]
            for fn in fs:
                if fn.section != section:
                    continue
                if fn.comment:
                    out += [""] + [f"    // {line}" for line in wrap(fn.comment, 92)]
                elif fn.name == "isA":
                    out += ["", "    // The persistence protocol."]
                out.append(fn.declaration())
        out += ["", "private:"]
        out += ["    " + line for line in self.lines("members", k.features)]
        out += ["};", "", f"}}  // namespace {self.lib.namespace}", ""]
        return "\n".join(out)

    def family_words(self):
        if self.k.family == "model":
            return "a model element, its generalizations inherited virtually"
        return "a value class with one plain base"

    def hook_declarations(self):
        k = self.k.name
        sig = {
            "construct": f"void {{}}({k}& self)", "destroy": f"void {{}}({k}& self)",
            "setRefTable": f"void {{}}({k}& self, RefTablePtr* table)",
            "externalizeAttributes": f"void {{}}({k}& self, std::ostream& out, int32_t indent, int32_t form)",
            "externalizeAssociations": f"void {{}}({k}& self, std::ostream& out, int32_t indent, int32_t form)",
            "externalizeCompositions": f"void {{}}({k}& self, std::ostream& out, int32_t indent, int32_t form)",
            "externalizeAttListAttributes": f"int32_t {{}}({k}& self, std::ostream& out, int32_t indent)",
            "externalizeAttListAssociations": f"int32_t {{}}({k}& self, std::ostream& out, int32_t indent)",
            "countCompositions": f"int32_t {{}}({k}& self)",
            "internalizeAttList": f"void {{}}({k}& self, const xercesc::DOMElement* element)",
            "internalizeContent": f"bool {{}}({k}& self, const xercesc::DOMElement* child, const char* location)",
            "internalizeRefs": f"bool {{}}({k}& self, const xercesc::DOMElement* child, const char* location)",
            "getSubElementKind": f"ZEL_BaseObj::SubElementKind {{}}({k}& self, const XMLCh* name)",
            "getCVA_SB_Ptr": f"ZEL_SubstitutableBase* {{}}({k}& self, const XMLCh* name)",
            "getCVA_Struct_Ptr": f"ZEL_StructBase* {{}}({k}& self, const XMLCh* name)",
            "storeContainedObject": f"bool {{}}({k}& self, const XMLCh* role, ZEL_BaseObj* object)",
            "storeCVA_SB_Attr": f"bool {{}}({k}& self, const XMLCh* name, ZEL_SubstitutableBase* value)",
            "storeValue": f"bool {{}}({k}& self, const XMLCh* name, const XMLCh* value)",
            "storeReference": f"bool {{}}({k}& self, const XMLCh* role, const XMLCh* attributeName, const XMLCh* value)",
        }
        lines = []
        for point, function in sorted(self.k.hooks.items()):
            lines.append(f"// Written by hand: runs after {k}'s own part of {point}.")
            lines.append(sig[point].format(function) + ";")
        return lines

    def source(self) -> str:
        k = self.k
        out = [BANNER.format(table=self.lib.table_path(k.source)), f'#include "{k.header}"', ""]
        inc = {'"runtime/modelrefs/ModelRefs.h"'}
        for f in k.features:
            inc |= {f'"{path}"' for path in f.kind.source_includes(f)}
        inc.discard(f'"{k.header}"')
        out += [f"#include {i}" for i in sorted(inc)]
        out += ["", f"namespace {self.lib.namespace} {{", "", "namespace {", "",
                f'const ClassNames kThisClass{{"{k.name}", "{k.long_name}", "{k.short_name}"}};']
        functions = self.accessors() + self.protocol() + self.steps() + self.own_parts()
        code = "\n".join(line for fn in functions for line in fn.body)
        code += "\n".join(self.lines("helpers", k.features) + [line for lines in self.lifecycle() for line in lines])
        for f in k.features:
            if not re.search(rf"\b{f.constant}\b", code):
                continue  # a name only the class's name table holds
            target = ""
            if f.kind.is_reference and f.type:
                target = f', "{self.lib.long_name_of(f.type)}", "{self.lib.short_name_of(f.type)}"'
            out.append(f'const FeatureNames {f.constant}{{"{f.long_name}", "{f.short_name}", "{f.name}"{target}}};')
        if any("kNames" in line for fn in functions for line in fn.body):
            out += self.name_table()
        out += self.lines("helpers", k.features)
        for e in k.enumerations:
            out += literal_arrays(e)
        out += ["", "}  // namespace", ""]
        ctor, dtor = self.lifecycle()
        out.append(Function("", k.name, [], ctor).definition(k.name))
        if dtor:
            out.append(Function("", "~" + k.name, [], dtor).definition(k.name))
        else:
            out.append(f"{k.name}::~{k.name}() = default;\n")
        for e in k.enumerations:
            out += converter_definitions(e, k.name)
        for fn in functions:
            out.append(fn.definition(k.name))
        out += [f"}}  // namespace {self.lib.namespace}", ""]
        return "\n".join(out)
