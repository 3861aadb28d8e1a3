"""One descriptor per kind of feature: everything the generated code does with a feature of
that kind, from its member to its sample value. The emitters walk a class's features and ask
each feature's kind.

Statements answered for a name test (`read_element`, the SAX reader's `cva...` and `store...`)
are what runs once the name has matched: the emitter writes the test around them and adds
`return true;` unless they answer themselves.
"""
from __future__ import annotations

from cpp import OBJECT, Flat, Function


class Kind:
    """The questions the emitters ask of a feature's kind, each about one feature f. Most
    answer a list (of lines, or of Function and Flat objects); an empty one means the kind
    takes no part there.

    the class       members, construct and destroy (statements of the constructor and the
                    destructor), accessors, flat_functions, helpers (lines for the source's
                    anonymous namespace), header_includes, source_includes
    writing         set_ref_table; write (the element form, in the writing step of the kind's
                    section); attlist (the attribute-list form); part_count (countCompositions)
    the DOM reader  read_attribute (the attribute of the feature's bare name, present and
                    not empty, is `value`); read_element (the child is the feature's element)
    the SAX reader  once a name is the feature's: cva, cva_sb, cva_struct (the getCVA_...
                    operations), store_contained, store_sb (storeCVA_SB_Attr), store_reference;
                    store_value also answers which names it takes
    the tests       sample: statements giving `object`'s feature a value a round trip keeps;
                    sample_includes
    walking         visit: the statement handing `visitor` the feature's value under its
                    label (the declaring class, ".", the feature), without changing the object
    the table       check: the feature's problems; what: the kind in words, for a comment
    """
    category = ""              # the table's name of the kind
    section = "attribute"      # "attribute", "association" or "composition": which steps write and read it
    sub_element_kind = ""      # the SAX reader's answer for the feature's element
    options: dict[str, type] = {}  # table keys the kind takes beyond name, category, type, suffix
    is_reference = False       # a reference: target names, inverse pairs, written as an id
    back_end_read = False      # a back end (an end declared in another package) is read too
    back_end_written = False
    unplaced = False           # never in the attribute list: counts one value placed elsewhere
    cpp_type = ""              # the member's type ("": the feature's type) and its initialiser
    init = ""

    def nothing(self, f) -> list:
        return []

    helpers = construct = destroy = accessors = flat_functions = set_ref_table = write = attlist = nothing
    read_attribute = read_element = cva = cva_sb = cva_struct = nothing
    store_contained = store_sb = store_reference = sample = visit = nothing

    def check(self, f, library) -> list[str]:
        return []

    def what(self, f) -> str:
        return self.category

    def member_type(self, f) -> str:
        return self.cpp_type or f.type

    def member_init(self, f) -> str:
        return self.init

    def value(self, f) -> str:
        """The member as the writers take it."""
        return f.member

    def members(self, f) -> list[str]:
        return [f"{self.member_type(f)} {f.member}{self.member_init(f)};"]

    def header_includes(self, f) -> set[str]:
        return set()

    def source_includes(self, f) -> set[str]:
        return set()

    def sample_includes(self, f) -> set[str]:
        return set()

    def flat_names(self, f) -> list[str]:
        """What the table's `flat` must list for the feature, in accessor order."""
        return [fn.name for fn in self.flat_functions(f)]

    def part_count(self, f) -> str | None:
        return None

    @staticmethod
    def label(f) -> str:
        return f'"{f.owner.name}.{f.name}"'

    def store_value(self, f) -> tuple[str, list[str]] | None:
        """The names taken ("isValueName" or "isBareName") and the statements."""
        return None

    def store_value_guard(self, f, name: str) -> list[str]:
        """Statements that run before the store_value statements when the reader names the
        feature by name (they may answer)."""
        return []


# ---- flat functions ---------------------------------------------------------------------------
def _cls(f) -> str:
    return f"{f.owner.library.namespace}::{f.owner.name}"


def flat_getter(f, name, result, expr, null) -> Flat:
    return Flat(name, result, [OBJECT], [f"auto* self = ModelFrame::as<{_cls(f)}>(object);",
                                         f"return self ? {expr} : {null};"])


def flat_setter(f, name, param, expr) -> Flat:
    return Flat(name, "void", [OBJECT, param], [f"if (auto* self = ModelFrame::as<{_cls(f)}>(object)) {expr};"])


def flat_buffer(f, name, expr) -> Flat:
    return Flat(name, "int32_t", [OBJECT, "char* buffer", "int32_t size"],
                [f"auto* self = ModelFrame::as<{_cls(f)}>(object);",
                 f"return ModelFrame::copyToBuffer(self ? {expr} : nullptr, buffer, size);"])


# ---- values -----------------------------------------------------------------------------------
class Simple(Kind):
    """A value that fits an XML attribute: written there in the positive forms."""
    sub_element_kind = "ScalarValuedAtt"
    routine = ""               # the ModelFrame routines' middle name: writeString, readStringAttribute...

    def check(self, f, library):
        return [f"a {self.category} has no type"] if f.type else []

    def accessors(self, f):
        return [Function("void", "set" + f.cap, [f"{self.member_type(f)} value"], [f"{f.member} = value;"]),
                Function(self.member_type(f), "get" + f.cap, [], [f"return {f.member};"], const=True)]

    def write(self, f):
        return [f"ModelFrame::write{self.routine}(out, indent, {f.constant}, {self.value(f)}, form);"]

    def parsing(self, f) -> str:
        """What the reading routines take after the member."""
        return ""

    def read_attribute(self, f):
        return [f"ModelFrame::read{self.routine}Attribute(value, {f.member}{self.parsing(f)});"]

    def read_element(self, f):
        return [f"ModelFrame::read{self.routine}Element(child, {f.member}{self.parsing(f)});"]

    def store_value(self, f):
        return "isValueName", [f"ModelFrame::store{self.routine}(value, {f.member}{self.parsing(f)});"]

    def read_value(self, f) -> str:
        """The getter's call, as the visitor takes the value."""
        return f"object.get{f.cap}()"

    def visit(self, f):
        return [f"visitor.{self.routine.lower()}({self.label(f)}, {self.read_value(f)});"]


class String(Simple):
    """With `skip_empty_attribute`, the event-driven reader leaves the member as it was for an
    empty value of the object's attribute list, as the DOM reader does; otherwise it stores an
    empty text."""
    category, routine, cpp_type = "string", "String", "zel::OwnedText"
    options = {"skip_empty_attribute": bool}

    def store_value_guard(self, f, name):
        if not f.options.get("skip_empty_attribute") or name != f.name:
            return []
        return ["if (!value || !*value) return true;  // an empty attribute is not read"]

    def accessors(self, f):
        return [Function("void", "set" + f.cap, ["const char* text"], [f"{f.member}.set(text);"]),
                Function("const char*", "get" + f.cap, [], [f"return {f.member}.get();"], const=True)]

    def flat_functions(self, f):
        c, n = f.cap, f.flat
        return [flat_setter(f, n("set" + c), "const char* text", f"self->set{c}(text)"),
                flat_getter(f, n("get" + c), "const char*", f"self->get{c}()", "nullptr"),
                flat_buffer(f, n("VBget" + c), f"self->get{c}()")]

    def value(self, f):
        return f"{f.member}.get()"

    def attlist(self, f):
        return [f"unplaced += line.string({f.constant}, {self.value(f)});"]

    def sample(self, f):
        return [f'object.set{f.cap}("{f.name} \'{f.owner.name}\' & <x>");']


class Boolean(Simple):
    category, routine = "boolean", "Boolean"
    cpp_type, init = "bool", " = false"

    def check(self, f, library):
        named = f.name.startswith("is") and f.name[2:3].isupper()
        return super().check(f, library) + ([] if named else ["a boolean's name begins with 'is'"])

    def accessors(self, f):
        return [Function("void", "set" + f.cap, ["bool value"], [f"{f.member} = value;"]),
                Function("bool", f.name, [], [f"return {f.member};"], const=True)]

    def flat_functions(self, f):
        c, n = f.cap, f.flat
        return [flat_setter(f, n("set" + c), "int16_t value", f"self->set{c}(value != 0)"),
                Flat(n(f.name), "int16_t", [OBJECT], [f"auto* self = ModelFrame::as<{_cls(f)}>(object);",
                                                    f"return self && self->{f.name}() ? 1 : 0;"])]

    def attlist(self, f):
        return [f"line.boolean({f.constant}, {f.member});"]

    def read_value(self, f):
        return f"object.{f.name}()"

    def sample(self, f):
        return [f"object.set{f.cap}(true);"]


class Integer(Simple):
    """With `unbounded`, both readers also take a lone "*" as -1; with `wrap`, digits beyond
    32 bits wrap modulo 2^32 instead of saturating."""
    category, routine = "integer", "Integer"
    cpp_type, init = "int32_t", " = 0"
    options = {"unbounded": bool, "wrap": bool}

    def check(self, f, library):
        both = f.options.get("unbounded") and f.options.get("wrap")
        return super().check(f, library) + (["an integer is either unbounded or wraps"] if both else [])

    def parsing(self, f):
        if f.options.get("wrap"):
            return ", ModelFrame::IntegerText::Wrapping"
        return ", ModelFrame::IntegerText::StarUnbounded" if f.options.get("unbounded") else ""

    def flat_functions(self, f):
        c, n = f.cap, f.flat
        return [flat_setter(f, n("set" + c), "int32_t value", f"self->set{c}(value)"),
                flat_getter(f, n("get" + c), "int32_t", f"self->get{c}()", "0")]

    def attlist(self, f):
        return [f"line.integer({f.constant}, {f.member});"]

    def sample(self, f):
        return [f"object.set{f.cap}(-42);"]


class Enumeration(Simple):
    category, routine = "enumeration", "Enumeration"

    def check(self, f, library):
        return [] if f.type in library.enumerations else [f"enumeration {f.type} does not exist"]

    def what(self, f):
        return f"enumeration {f.type}"

    @staticmethod
    def enumeration(f):
        return f.owner.library.enumerations[f.type]

    def value(self, f):
        e = self.enumeration(f)
        return f"{e.scope}{e.stem}2string({f.member})"

    def parsing(self, f):
        e = self.enumeration(f)
        return f", &{e.scope}string2{e.stem}"

    def member_init(self, f):
        return " = " + self.enumeration(f).enumerator(0)

    def header_includes(self, f):
        e, lib = self.enumeration(f), f.owner.library
        if not e.owner:
            return {lib.enum_header}
        return set() if e.owner == f.owner.name else {lib.classes[e.owner].header}

    def source_includes(self, f):
        lib = f.owner.library
        if self.enumeration(f).owner:
            return set()  # its converters are members of its class
        return {f"{lib.name}/{lib.enum_folder}/{lib.file_prefix}EnumConverters.h"}

    def flat_functions(self, f):
        c, n, ns = f.cap, f.flat, f.owner.library.namespace
        return [flat_setter(f, n("set" + c), "int32_t value", f"self->set{c}(static_cast<{ns}::{f.type}>(value))"),
                flat_getter(f, n("get" + c), "int32_t", f"static_cast<int32_t>(self->get{c}())", "0")]

    def attlist(self, f):
        return [f"line.value({f.constant}, {self.value(f)});"]

    def read_value(self, f):
        return f"static_cast<int32_t>(object.get{f.cap}())"

    def sample(self, f):
        e = self.enumeration(f)
        return [f"object.set{f.cap}({e.scope}{e.enumerator(len(e.literals) - 1)});"]


class ClassValued(Kind):
    """An object of a value class held as a member; with `presence`, written only once its
    getter or a reader marked it present."""
    category = "class"
    sub_element_kind = "ClassValuedAtt"
    options = {"presence": bool}
    unplaced = True

    def check(self, f, library):
        target = library.classes.get(f.type)
        if target is None:
            return [f"class-valued type {f.type} does not exist"]
        return [] if target.family == "value" else [f"class-valued type {f.type} is not a value class"]

    def what(self, f):
        return f"class-valued {f.type}" + (", with a presence flag" if f.presence else "")

    @staticmethod
    def flag(f) -> str:
        return f"{f.name}Present_"

    def mark(self, f) -> list[str]:
        return [f"{self.flag(f)} = true;"] if f.presence else []

    def members(self, f):
        return super().members(f) + ([f"bool {self.flag(f)} = false;"] if f.presence else [])

    def header_includes(self, f):
        return {f.owner.library.classes[f.type].header}

    def accessors(self, f):
        getter = Function(f"{f.type}*", "get" + f.cap, [], self.mark(f) + [f"return &{f.member};"])
        if not f.presence:
            return [getter]
        # whether the value is written, asked without marking it present
        return [getter, Function("bool", "has" + f.cap, [], [f"return {self.flag(f)};"], const=True)]

    def flat_functions(self, f):
        c = f.cap
        return [flat_getter(f, f.flat("get" + c), "ZEL_BaseObj*", f"static_cast<ZEL_BaseObj*>(self->get{c}())",
                            "nullptr")]

    def set_ref_table(self, f):
        return [f"ModelFrame::shareTable({f.member}, table);"]  # never entered in the table

    def write(self, f):
        line = f"ModelFrame::writeClassValued(out, indent, {f.constant}, {f.member}, form);"
        return [f"if ({self.flag(f)}) {line}" if f.presence else line]

    def read_element(self, f):
        flag = f"&{self.flag(f)}" if f.presence else "nullptr"
        return [f"return ModelFrame::readClassValuedElement(child, location, {f.member}, {flag});"]

    def cva(self, f):
        return self.mark(f) + [f"return &{f.member};"]

    def store_contained(self, f):
        return [f"return object == &{f.member};"]  # the reader read into the member itself

    def sample(self, f):
        c = f.cap
        return [f"fillSample(*object.get{c}(), first, second, withParts);",
                f'object.get{c}()->setXid("{f.owner.name}.{f.name}");']

    def visit(self, f):
        line = f"visitor.value({self.label(f)}, *object.get{f.cap}());"
        return [f"if (object.has{f.cap}()) {line}" if f.presence else line]


# ---- association ends -------------------------------------------------------------------------
class End(Kind):
    """A reference or a composition: names a class of the roster; a back end may name none."""
    options = {"back_end": bool}

    def check(self, f, library):
        if f.type is None:
            return [] if f.back_end else ["only a back end may name no type"]
        return [] if f.type in library.roster else [f"type {f.type} does not exist"]


class Reference(End):
    """Written as an id (an attribute in the positive forms) or a reference element; with
    `inverse`, kept in step with the far end by a pair of operations."""
    section = "association"
    sub_element_kind = "NonCompositeRef"
    options = {"back_end": bool, "inverse": str}
    is_reference = True
    routine = ""               # the ModelFrame routines' middle name: writeSingleReference...
    id_routine = ""            # the library's routine taking ids from an attribute value

    def what(self, f):
        return f"{self.category} reference" + (f" to {f.type}" if f.type else "")

    def pair_steps(self, f, far: bool) -> tuple[str, str]:
        """Setting and clearing this end: toward `other` here, or reached as `far` from the other end."""
        raise NotImplementedError

    def check(self, f, library):
        problems = super().check(f, library)
        if f.inverse:
            problems += self.check_inverse(f, library)
        return problems

    @staticmethod
    def check_inverse(f, library) -> list[str]:
        if f.back_end:
            return ["only a written reference keeps an inverse"]
        if "." not in f.inverse:
            return ["inverse must read 'FarClass.farFeature'"]
        far_class = f.inverse_class
        if far_class not in library.roster:
            return [f"inverse class {far_class} does not exist"]
        if f.type != far_class and library.built(f.type) and far_class not in [
                a.name for a in [library.classes[f.type]] + library.classes[f.type].ancestors()]:
            return [f"inverse class {far_class} is not the type {f.type} or above it"]
        if not library.built(far_class):
            return []  # checked again once the far class is built
        far = library.classes[far_class].find_feature(f.inverse_feature)
        if far is None:
            return [f"inverse {f.inverse} does not exist"]
        if not far.kind.is_reference:
            return [f"inverse {f.inverse} is no reference"]
        if far.inverse != f"{f.owner.name}.{f.name}":
            return [f"inverse {f.inverse} does not point back (it names {far.inverse})"]
        return []

    def far(self, f):
        """The far end of a pair whose far class is built, else None."""
        lib = f.owner.library
        if not f.inverse or not lib.built(f.inverse_class):
            return None
        return lib.classes[f.inverse_class].find_feature(f.inverse_feature)

    def pair(self, f) -> list[Function]:
        far = self.far(f)
        if far is None:
            return []
        here_set, here_clear = self.pair_steps(f, far=False)
        far_set, far_clear = far.kind.pair_steps(far, far=True)
        head = [f'{f.inverse_class}* far = ModelFrame::partner<{f.inverse_class}>(other, "{f.inverse_class}");',
                "if (!far) return;"]
        return [Function("void", f"set{f.cap}_and_inverse", ["ZEL_BaseObj* other"], head + [here_set, far_set]),
                Function("void", f"clear{f.cap}_and_inverse", ["ZEL_BaseObj* other"], head + [here_clear, far_clear])]

    def pair_flat_functions(self, f) -> list[Flat]:
        if self.far(f) is None:
            return []
        return [Flat(f.flat(verb + f.cap, "_and_inverse"), "void", [OBJECT, "ZEL_BaseObj* other"],
                     [f'if (auto* self = ModelFrame::partner<{_cls(f)}>(object, "{f.owner.name}")) '
                      f"self->{verb}{f.cap}_and_inverse(other);"]) for verb in ("set", "clear")]

    def flat_names(self, f):
        pair = [f.flat(verb + f.cap, "_and_inverse") for verb in ("set", "clear")] if f.inverse else []
        return [fn.name for fn in self.own_flat_functions(f)] + pair

    def own_flat_functions(self, f) -> list[Flat]:
        raise NotImplementedError

    def flat_functions(self, f):
        return self.own_flat_functions(f) + self.pair_flat_functions(f)

    def source_includes(self, f):
        return {f.owner.library.classes[f.inverse_class].header} if self.far(f) else set()

    def write(self, f):
        return [f"ModelFrame::write{self.routine}Reference"
                f"(*this, out, indent, {f.constant}, {self.value(f)}, form);"]

    def attlist(self, f):
        return [f"refs.{self.category}({f.constant}, {self.value(f)});"]

    def read_attribute(self, f):
        return [f"{self.id_routine}(value, {f.member});"]

    def read_element(self, f):
        return [f"ModelFrame::read{self.routine}ReferenceElement(child, {f.member});"]

    def store_value(self, f):
        return "isBareName", [f"{self.id_routine}(value, {f.member});"]

    def store_reference(self, f):
        return [f"ModelFrame::store{self.routine}Reference(attributeName, value, {f.member});"]


class SingleReference(Reference):
    category, routine, id_routine = "single", "Single", "modelrefs::takeFirstIdRef"
    cpp_type = "zel::OwnedText"

    def value(self, f):
        return f"{f.member}.get()"

    def pair_steps(self, f, far):
        holder, id_ = ("far->", "getXid()") if far else ("", "other->getXid()")
        return f"{holder}set{f.cap}_ref({id_});", f"{holder}set{f.cap}_ref(nullptr);"

    def accessors(self, f):
        c, m = f.cap, f.member
        return [Function("void", f"set{c}_ref", ["const char* text"], [f"modelrefs::assignReference({m}, text);"]),
                Function("ZEL_BaseObj*", "get" + c, [], [f"return ModelFrame::resolve(*this, {m}.get());"]),
                Function("const char*", f"get{c}_ref", [], [f"return {m}.get();"], const=True)] + self.pair(f)

    def own_flat_functions(self, f):
        c, n = f.cap, f.flat
        return [flat_setter(f, n("set" + c, "_ref"), "const char* text", f"self->set{c}_ref(text)"),
                flat_getter(f, n("get" + c), "ZEL_BaseObj*", f"self->get{c}()", "nullptr"),
                flat_getter(f, n("get" + c, "_ref"), "const char*", f"self->get{c}_ref()", "nullptr"),
                flat_buffer(f, n("VBget" + c, "_ref"), f"self->get{c}_ref()")]

    def sample(self, f):
        return [f"object.set{f.cap}_ref(first);"]

    def visit(self, f):
        return [f"visitor.single({self.label(f)}, object.get{f.cap}_ref());"]


class MultiReference(Reference):
    category, routine, id_routine = "multi", "Multi", "modelrefs::addIdRefs"
    cpp_type = "ZEL_ReferenceColl"

    def pair_steps(self, f, far):
        if far:
            return f"far->get{f.cap}().AddRefTo(this);", f"far->get{f.cap}().RemoveRefTo(getXid());"
        return f"{f.member}.AddRefTo(other);", f"{f.member}.RemoveRefTo(other->getXid());"

    def accessors(self, f):
        return [Function("ZEL_ReferenceColl&", "get" + f.cap, [], [f"return {f.member};"])] + self.pair(f)

    def own_flat_functions(self, f):
        return [flat_getter(f, f.flat("get" + f.cap), "ZEL_ReferenceColl*", f"&self->get{f.cap}()", "nullptr")]

    def set_ref_table(self, f):
        return [f"{f.member}.SetRefTable(table);"]

    def sample(self, f):
        return [f"object.get{f.cap}().AddRefTo(first);", f"object.get{f.cap}().AddRefTo(second);"]

    def visit(self, f):
        return [f"visitor.multi({self.label(f)}, object.get{f.cap}());"]


class Composition(End):
    """Parts owned by the collection, made by the library's create function when read; with
    `part_owner`, a part added by either reader gets its single reference of that name set
    to the owner."""
    category = section = "composition"
    sub_element_kind, cpp_type = "CompositeRef", "ZEL_ObjectColl"
    options = {"back_end": bool, "part_owner": str}
    back_end_read = back_end_written = True  # what a reader takes in is written back

    def check(self, f, library):
        problems = super().check(f, library)
        if f.part_owner and library.built(f.type):
            far = library.classes[f.type].find_feature(f.part_owner)
            if far is None or not isinstance(far.kind, SingleReference):
                problems.append(f"part_owner {f.type}.{f.part_owner} is no single reference")
        return problems

    def what(self, f):
        return f"composition of {f.type}"

    @staticmethod
    def owner_step(f) -> str | None:
        """The function naming a part's owner, when the part's class is built."""
        return f"set{f.cap}Owner" if f.part_owner and f.owner.library.built(f.type) else None

    def source_includes(self, f):
        lib = f.owner.library
        return ({lib.entry_header} if f.read else set()) | ({lib.classes[f.type].header} if self.owner_step(f) else set())

    def helpers(self, f):
        if not self.owner_step(f):
            return []
        part = f.type
        owner_feature = f.owner.library.classes[part].find_feature(f.part_owner)
        return ["", f"// A {part} part read or stored under {f.name} names its owner.",
                f"void {self.owner_step(f)}(ZEL_BaseObj& owner, ZEL_BaseObj& part) {{",
                f'    if (auto* p = ModelFrame::partner<{part}>(&part, "{part}")) '
                f"p->set{owner_feature.cap}_ref(owner.getXid());", "}"]

    def accessors(self, f):
        return [Function("ZEL_ObjectColl&", "get" + f.cap, [], [f"return {f.member};"])]

    def flat_functions(self, f):
        return [flat_getter(f, f.flat("get" + f.cap), "ZEL_ObjectColl*", f"&self->get{f.cap}()", "nullptr")]

    def set_ref_table(self, f):
        return [f"{f.member}.SetRefTable(table);"]

    def write(self, f):
        return [f"ModelFrame::writeComposition(*this, out, indent, {f.constant}, {f.member}, form);"]

    def part_count(self, f):
        return f"{f.member}.Count()"

    def read_element(self, f):
        after = f", &{self.owner_step(f)}" if self.owner_step(f) else ""
        return [f"ModelFrame::readParts(*this, child, location, {f.member}, &{f.owner.library.create}{after});"]

    def store_contained(self, f):
        after = [f"if (object) {self.owner_step(f)}(*this, *object);"] if self.owner_step(f) else []
        return [f"{f.member}.Add(object);"] + after

    def visit(self, f):
        return [f"visitor.parts({self.label(f)}, object.get{f.cap}());"]

    def sample(self, f):
        if not f.owner.library.built(f.type):
            return []
        part = f'samplePart<{f.type}>("{f.type}", first, second)'
        if not f.part_owner:
            return [f"if (withParts) object.get{f.cap}().Add({part});"]
        # a reader names the part's owner, so the sample does too
        owner = f.owner.library.classes[f.type].find_feature(f.part_owner).cap
        return ["if (withParts) {", f"    ZEL_BaseObj* part = {part};",
                f"    dynamic_cast<{f.type}&>(*part).set{owner}_ref(object.getXid());",
                f"    object.get{f.cap}().Add(part);", "}"]


# ---- values written inside their feature element ------------------------------------------------
class Held(Kind):
    """A value the object holds and writes with the value's own writer inside the feature
    element, in every naming form; never in the attribute list. The element takes the short
    name only in the positive forms. The DOM reader hands the value the feature element."""
    sub_element_kind = "SubstitutedBaseAtt"
    unplaced = True
    header = ""                # declares the member's type

    def check(self, f, library):
        return [f"the kind {self.category} takes no type"] if f.type else []

    def target(self, f) -> str:
        """The held value, as the writer and the readers take it."""
        return f.member

    def header_includes(self, f):
        return {self.header}

    def write(self, f):
        return [f"ModelFrame::writeValue(out, indent, {f.constant}, {self.target(f)}, form);"]

    def read_element(self, f):
        return [f"{self.target(f)}.internalize(child);"]

    def cva_sb(self, f):
        return [f"return &{self.target(f)};"]

    visitor_call = ""          # the visitor's operation for the value

    def visit(self, f):
        return [f"visitor.{self.visitor_call}({self.label(f)}, object.get{f.cap}());"]

    def getter(self, f, result) -> tuple[Function, Flat]:
        """getX() answering the value itself, and the flat getX answering its address."""
        c = f.cap
        return (Function(f"{result}&", "get" + c, [], [f"return {self.target(f)};"]),
                flat_getter(f, f.flat("get" + c), f"{result}*", f"&self->get{c}()", "nullptr"))


class Structure(Held):
    """A hand-written structure of the library's table (`[structure.T]`), held by value."""
    category, sub_element_kind, visitor_call = "structure", "StructureValuedAtt", "structure"

    def check(self, f, library):
        return [] if f.type in library.structures else [f"structure {f.type} does not exist"]

    def what(self, f):
        return f"structure {f.type}"

    @staticmethod
    def structure(f):
        return f.owner.library.structures[f.type]

    def header_includes(self, f):
        return {self.structure(f).header}

    def accessors(self, f):
        return [self.getter(f, f.type)[0]]

    def flat_names(self, f):
        return [f.flat("get" + f.cap)]  # also for a structure the checks find missing

    def flat_functions(self, f):
        c = f.cap
        return [flat_getter(f, f.flat("get" + c), f"{self.structure(f).handle}*", f"&self->get{c}()", "nullptr")]

    def cva_sb(self, f):
        return []

    def cva_struct(self, f):
        return [f"return &{f.member};"]

    def sample(self, f):
        return [f"object.get{f.cap}().{field} = {value};" for field, value in self.structure(f).sample.items()]


class AnyValue(Held):
    """An owned any, never null: a null one handed to the setter becomes a new empty one."""
    category, cpp_type, header = "any", "zel::OwnedAny", "runtime/OwnedAny.h"
    visitor_call = "any"

    def target(self, f):
        return f"{f.member}.value()"

    def accessors(self, f):
        return [Function("void", "set" + f.cap, ["CORBA_Any* value"], [f"{f.member}.set(value);"]),
                Function("CORBA_Any*", "get" + f.cap, [], [f"return {f.member}.get();"], const=True)]

    def flat_functions(self, f):
        c, n = f.cap, f.flat
        return [flat_setter(f, n("set" + c), "CORBA_Any* value", f"self->set{c}(value)"),
                flat_getter(f, n("get" + c), "CORBA_Any*", f"self->get{c}()", "nullptr")]

    def sample(self, f):
        return [f'object.get{f.cap}()->setString("{f.name} \'{f.owner.name}\' & <x>");']


class TypeCode(Held):
    """A CORBA type code value, which owns the type code it holds."""
    category, cpp_type, header = "typecode", "CORBA_TypeCode", "runtime/CORBA_TypeCode.h"
    visitor_call = "typeCode"

    def construct(self, f):
        return [f"{f.member}.initialize();"]

    def destroy(self, f):
        return [f"{f.member}.terminate();"]

    def accessors(self, f):
        return [self.getter(f, "CORBA_TypeCode")[0]]

    def flat_functions(self, f):
        return [self.getter(f, "CORBA_TypeCode")[1]]

    def sample(self, f):
        return [f'object.get{f.cap}().setTC(DalloweCreate("XMI.CorbaTcString"));']

    def sample_includes(self, f):
        return {"typecodes/DalloweFactory.h"}


class AnyValues(Held):
    """Anys in a simple collection, one element each. The any the event-driven reader fills
    belongs to the object until it is stored."""
    category, cpp_type, header = "anys", "zel::AnyValues", "runtime/OwnedAny.h"
    visitor_call = "anys"

    def target(self, f):
        return f"{f.member}.collection()"

    def accessors(self, f):
        return [self.getter(f, "ZEL_SimpleColl")[0]]

    def flat_functions(self, f):
        return [self.getter(f, "ZEL_SimpleColl")[1]]

    def write(self, f):
        return [f"ModelFrame::writeAnys(out, indent, {f.constant}, {self.target(f)}, form);"]

    def read_element(self, f):
        return [f"ModelFrame::readAnyElement(child, {self.target(f)});"]

    def cva_sb(self, f):
        return [f"return {f.member}.fresh();"]

    def store_sb(self, f):
        return [f"return {f.member}.store(value);"]

    def store_value(self, f):
        return "isElementName", [f"{f.member}.store(sub);"]

    def sample(self, f):
        return [f"object.get{f.cap}().Add(testsupport::sampleAny({value}));" for value in ("7", '"seven"', "-7")]

    def sample_includes(self, f):
        return {"tests/support/SampleAnys.h"}


KINDS: dict[str, Kind] = {k.category: k for k in (
    String(), Boolean(), Integer(), Enumeration(), ClassValued(), SingleReference(), MultiReference(), Composition(),
    Structure(), AnyValue(), TypeCode(), AnyValues())}

COMMON_KEYS = {"name", "category", "type", "suffix"}  # the keys of every feature


def option_keys() -> dict[str, type]:
    """The keys that some kind takes, and the type of their values."""
    return {key: value_type for k in KINDS.values() for key, value_type in k.options.items()}
