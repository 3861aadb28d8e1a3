"""The header and the source of one generated model class.

The emitter writes the frame of every operation (the bases, the hooks, the visited path);
what a feature adds to an operation comes from its kind (kinds.py).
"""
from __future__ import annotations

from cpp import (BANNER, DOM, OUT, Function, converter_declarations, converter_definitions, enum_definition,
                 literal_arrays, when, wrap)
from model import Feature, Klass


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
                     self.answer_first("getSubElementKind(name)", "SubElementKind", "kind", "name",
                                       [f"if (ModelFrame::isElementName(name, {f.constant})) "
                                        f"return {f.kind.sub_element_kind};" for f in k.features]),
                     virtual="override"),
            Function("ZEL_BaseObj*", "getCVA_Ptr", ["const XMLCh* name"],
                     self.answer_first("getCVA_Ptr(name)", "ZEL_BaseObj*", "value", "name",
                                       self.name_tests("cva", "isElementName", "name", read, block=True)),
                     virtual="override"),
            Function("ZEL_SubstitutableBase*", "getCVA_SB_Ptr", ["const XMLCh* name"],
                     self.answer_first("getCVA_SB_Ptr(name)", "ZEL_SubstitutableBase*", "value", "name",
                                       self.name_tests("cva_sb", "isElementName", "name", read)),
                     virtual="override"),
            Function("ZEL_StructBase*", "getCVA_Struct_Ptr", ["const XMLCh* name"],
                     self.answer_first("getCVA_Struct_Ptr(name)", "ZEL_StructBase*", "value", "name",
                                       self.name_tests("cva_struct", "isElementName", "name", read)),
                     virtual="override"),
            Function("bool", "storeContainedObject", ["const XMLCh* role", "ZEL_BaseObj* object"],
                     self.bases_first("storeContainedObject(role, object)",
                                      self.name_tests("store_contained", "isElementName", "role", read), "role, object"),
                     virtual="override"),
            Function("bool", "storeCVA_SB_Attr", ["const XMLCh* name", "ZEL_SubstitutableBase* value"],
                     self.bases_first("storeCVA_SB_Attr(name, value)",
                                      self.name_tests("store_sb", "isElementName", "name", read), "name, value"),
                     virtual="override"),
            Function("bool", "storeValue", ["const XMLCh* name", "const XMLCh* value", "ZEL_SubstitutableBase* sub"],
                     self.bases_first("storeValue(name, value, sub)", self.store_value(read), "name, value"),
                     virtual="override"),
            Function("bool", "storeReference", ["const XMLCh* role", "const XMLCh* attributeName", "const XMLCh* value"],
                     self.bases_first("storeReference(role, attributeName, value)",
                                      self.name_tests("store_reference", "isElementName", "role", read),
                                      "role, attributeName, value"), virtual="override"),
            Function("const char*", "getPackageName", [], [f'return "{k.package_literal}";'],
                     virtual="virtual" if k.introduces_package_name else "override"),
        ]

    def steps(self) -> list[Function]:
        k = self.k
        step_params = [OUT, "VisitedPath& path", "int32_t indent", "int32_t form"]
        list_params = [OUT, "VisitedPath& path", "int32_t indent"]
        guard = f'if (!path.enter("{k.name}")) return;'
        guard0 = f'if (!path.enter("{k.name}")) return 0;'
        fs = []

        def element_step(name, section):
            body = [guard] + self.base_calls(f"{name}(out, path, indent, form)")
            body += self.lines("write", self.own(section, written=True))
            if self.hook(name):
                body.append(f"{self.hook(name)}(*this, out, indent, form);")
            fs.append(Function("void", name, step_params, body, virtual="override", section="protected"))

        element_step("externalizeAttributes", "attribute")
        element_step("externalizeAssociations", "association")
        element_step("externalizeCompositions", "composition")

        fs.append(Function("int32_t", "externalizeAttListAttributes", list_params,
                           [guard0] + self.attlist_attributes(), virtual="override", section="protected"))
        fs.append(Function("int32_t", "externalizeAttListAssociations", list_params,
                           [guard0] + self.attlist_references(), virtual="override", section="protected"))
        count = [f.kind.part_count(f) for f in self.own("composition", written=True) if f.kind.part_count(f)]
        if self.hook("countCompositions"):
            count.append(f"{self.hook('countCompositions')}(*this)")
        fs.append(Function("int32_t", "countCompositions", ["VisitedPath& path"],
                           [guard0] + self.base_sum("countCompositions(path)", "count", count),
                           virtual="override", section="protected"))
        fs.append(Function("bool", "internalizeContent", [f"{DOM} child", "const char* location"],
                           self.internalize_content(), virtual="override", section="protected"))
        fs.append(Function("void", "internalizeAttList", [f"{DOM} element", "VisitedPath& path"],
                           [guard] + self.base_calls("internalizeAttList(element, path)") + self.read_attlist(),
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
        body = ["ModelFrame::beginAttributes(out, indent);"] + listed if listed else []
        body += ["unplaced += 1;" for f in features if f.kind.unplaced]
        name = "externalizeAttListAttributes"
        if self.hook(name):
            body.append(f"unplaced += {self.hook(name)}(*this, out, indent);")
        if not body:
            return self.base_sum(f"{name}(out, path, indent)", "unplaced", [])
        return self.base_total(f"{name}(out, path, indent)", "unplaced") + body + ["return unplaced;"]

    def attlist_references(self):
        refs = self.lines("attlist", self.own("association", written=True))
        name = "externalizeAttListAssociations"
        hook = self.hook(name)
        if not refs and not hook:
            return self.base_sum(f"{name}(out, path, indent)", "unplaced", [])
        body = self.base_total(f"{name}(out, path, indent)", "unplaced")
        if refs:
            body += ["ModelFrame::ReferenceAttributes refs(*this, out, indent);"] + refs
            body.append("unplaced += refs.unplaced();")
        if hook:
            body.append(f"unplaced += {hook}(*this, out, indent);")
        return body + ["return unplaced;"]

    def read_attlist(self):
        """The values' attributes, then the references'."""
        lines = self.lines("read_attribute", self.own("attribute", read=True) + self.own("association", read=True))
        if self.hook("internalizeAttList"):
            lines.append(f"{self.hook('internalizeAttList')}(*this, element);")
        return lines

    def internalize_content(self):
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
                out += when(f"ModelFrame::{test}(name, {f.constant})", lines)
        return out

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
        fs = self.accessors() + self.protocol() + self.steps()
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
        for f in k.features:
            target = ""
            if f.kind.is_reference and f.type:
                target = f', "{self.lib.long_name_of(f.type)}", "{self.lib.short_name_of(f.type)}"'
            out.append(f'const FeatureNames {f.constant}{{"{f.long_name}", "{f.short_name}", "{f.name}"{target}}};')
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
        for fn in self.accessors() + self.protocol() + self.steps():
            out.append(fn.definition(k.name))
        out += [f"}}  // namespace {self.lib.namespace}", ""]
        return "\n".join(out)
