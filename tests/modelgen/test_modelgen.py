"""The generator's checks and its determinism, on small changes to the real UML tables."""
import re
import shutil
import sys
import tempfile
import tomllib
import unittest
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "modelgen"))

import emit_library  # noqa: E402
import kinds  # noqa: E402
import modelgen  # noqa: E402
from model import TableError, load  # noqa: E402

TABLES = ROOT / "uml" / "metamodel"
MOF_TABLES = ROOT / "mof" / "metamodel"

# A small class of the tests' own whose far ends are all built, so that pair operations and
# the part-owner step are generated; it also joins two hook points. Tables.with_widget puts it
# in the roster, with Gadget, a class of the roster that is never built.
WIDGET = '''
[[class]]
name = "Widget"
family = "model"
bases = ["ModelElement"]
hooks = { countCompositions = "widgetExtraParts", storeValue = "widgetStoreValue" }
features = [
  { name = "holder", category = "single", type = "Widget", inverse = "Widget.parts" },
  { name = "parts", category = "multi", type = "Widget", inverse = "Widget.holder" },
  { name = "pieces", category = "composition", type = "Widget", part_owner = "holder" },
]
flat = ["setHolder_ref", "getHolder", "getHolder_ref", "VBgetHolder_ref", "setHolder_and_inverse",
        "clearHolder_and_inverse", "getParts", "setParts_and_inverse", "clearParts_and_inverse",
        "getPieces"]
'''


class Tables:
    """A copy of the UML tables in a temporary folder, to be changed by a test."""

    def __init__(self, source=TABLES):
        self.dir = Path(tempfile.mkdtemp()) / source.parent.name / "metamodel"
        shutil.copytree(source, self.dir)

    def edit(self, file, old, new):
        path = self.dir / file
        text = path.read_text()
        assert old in text, old
        path.write_text(text.replace(old, new, 1))

    def append(self, file, text):
        path = self.dir / file
        path.write_text(path.read_text() + text)

    def with_widget(self, widget=WIDGET):
        self.edit("library.toml", '"Foundation.Core" = [\n', '"Foundation.Core" = [\n  "Gadget", "Widget",\n')
        self.edit("library.toml", "class_count = 112", "class_count = 114")
        self.append("Foundation.Core.toml", widget)

    def problems(self):
        try:
            load(self.dir)
        except TableError as error:
            return error.problems
        return []

    def cleanup(self):
        shutil.rmtree(self.dir.parents[1])


class ChecksTest(unittest.TestCase):
    def setUp(self):
        self.tables = Tables()

    def tearDown(self):
        self.tables.cleanup()

    def assertProblem(self, pattern):
        problems = self.tables.problems()
        self.assertTrue(any(re.search(pattern, p) for p in problems), f"{pattern!r} not in {problems}")

    def test_the_real_tables_pass(self):
        self.assertEqual(self.tables.problems(), [])

    def test_each_inconsistency_is_reported(self):
        cases = [
            ("flat name missing from the list", "Foundation.Core.toml", '"getPartition", ', "",
             r"derived but not listed \['getPartition'\]"),
            ("flat name listed but not derived", "Foundation.Core.toml", '"getPartition", ', '"getPartition", "getX", ',
             r"listed but not derived \['getX'\]"),
            ("wrong class suffix", "Foundation.Core.toml", 'suffix = "ModelElement"', 'suffix = "Element"',
             r"getClassifierRole_Element"),
            ("unknown reference type", "Foundation.Core.toml", 'type = "Namespace"', 'type = "Namespaces"',
             r"type Namespaces does not exist"),
            ("unknown enumeration", "Foundation.Core.toml", 'type = "_VisibilityKind"', 'type = "_Visibility"',
             r"enumeration _Visibility does not exist"),
            ("unknown base", "Foundation.Core.toml", 'bases = ["Element"]', 'bases = ["Elements"]',
             r"base Elements does not exist"),
            ("inverse class unknown", "Foundation.Core.toml", 'inverse = "Flow.source"', 'inverse = "Flows.source"',
             r"inverse class Flows does not exist"),
            ("class counts", "library.toml", "class_count = 112", "class_count = 113",
             r"roster lists 112 classes, class_count says 113"),
            ("class outside the roster", "Foundation.Core.toml", 'name = "Element"\n', 'name = "Elementary"\n',
             r"Elementary: not in the library's roster"),
            ("boolean not named is...", "Foundation.Core.toml", '"isSpecification", category = "boolean"',
             '"specification", category = "boolean"', r"a boolean's name begins with 'is'"),
            ("an option of another kind", "Foundation.Core.toml", '"isSpecification", category = "boolean"',
             '"isSpecification", category = "boolean", back_end = true',
             r"ModelElement feature isSpecification: a boolean feature takes no 'back_end'"),
            ("an option's value of the wrong type", "Foundation.Core.toml", 'part_owner = "modelElement"',
             "part_owner = true", r"feature taggedValue: 'part_owner' must be str"),
            ("a key no kind takes", "Foundation.Core.toml", '"isSpecification", category = "boolean"',
             '"isSpecification", category = "boolean", ordered = true', r"unknown feature keys \['ordered'\]"),
        ]
        for label, file, old, new, pattern in cases:
            with self.subTest(label):
                self.tables.cleanup()
                self.tables = Tables()
                self.tables.edit(file, old, new)
                self.assertProblem(pattern)

    def test_a_complete_library_counts_the_names_its_factory_takes(self):
        # Every class of the UML roster is built, so the checks of a complete library run.
        self.assertTrue(load(self.tables.dir).complete)
        self.tables.edit("library.toml", 'base_names = ["ZEL_BaseObj", "RefBasePkg.ZEL_BaseObj"]',
                         'base_names = ["ZEL_BaseObj", "UML:Actor"]')
        self.assertProblem(r"the factory accepts 337 distinct names, not 338")

    def test_a_flat_name_defined_twice(self):
        self.tables.with_widget(WIDGET.replace('"getPieces"]', '"getPieces", "getName"]')
                           .replace('part_owner = "holder" },', 'part_owner = "holder" },\n  { name = "name", category = "string" },')
                           .replace('"getName"]', '"setName", "getName", "VBgetName"]'))
        self.assertProblem(r"flat name setName is defined by (ModelElement and Widget|Widget and ModelElement)")

    def test_an_inverse_must_point_back(self):
        self.tables.with_widget(WIDGET.replace('inverse = "Widget.holder"', 'inverse = "Widget.pieces"'))
        self.assertProblem(r"Widget.holder: inverse Widget.parts does not point back \(it names Widget.pieces\)")

    def test_an_inverse_toward_a_class_not_built_yet_passes(self):
        # Gadget is in the roster but not built: no problem, and no pair operation is
        # generated toward it until it is.
        self.tables.with_widget(WIDGET.replace(
            '  { name = "pieces"', '  { name = "gadgets", category = "multi", type = "Gadget", inverse = "Gadget.widget" },\n'
            '  { name = "pieces"').replace('"getPieces"]', '"getPieces", "getGadgets", "setGadgets_and_inverse", '
                                           '"clearGadgets_and_inverse"]'))
        library = load(self.tables.dir)
        flat = emit_library.emitted_flat_names(library)
        self.assertNotIn("setGadgets_and_inverse", flat)
        self.assertIn("getGadgets", flat)
        self.assertIn("setParts_and_inverse", flat)

    def test_a_built_far_class_gets_its_pair_operations_and_part_owner_step(self):
        self.tables.with_widget()
        library = load(self.tables.dir)
        texts = {rel: make() for rel, make in modelgen.outputs(library).items()}
        source = texts["uml/foundation/Widget.cpp"]
        self.assertIn("far->getParts().AddRefTo(this);", source)
        self.assertIn("far->setHolder_ref(getXid());", source)
        self.assertIn("readParts(*this, child, location, pieces_, &UMLCreate, &setPiecesOwner);", source)
        self.assertIn("int32_t Widget::countOwnCompositions() { return pieces_.Count() + widgetExtraParts(*this); }",
                      source)
        self.assertIn("    int32_t sum = ModelElement::countCompositions(path);\n"
                      "    sum += countOwnCompositions();\n", source)
        self.assertIn("return widgetStoreValue(*this, name, value);", source)
        self.assertIn("int32_t widgetExtraParts(Widget& self);", texts["uml/foundation/Widget.h"])
        self.assertIn("setParts_and_inverse", emit_library.emitted_flat_names(library))

    def test_a_back_end_may_name_no_class(self):
        texts = {rel: make() for rel, make in modelgen.outputs(load(self.tables.dir)).items()}
        # Its names join the class's table; no operation reads or writes it, so it needs no constant.
        source = texts["uml/foundation/Constraint.cpp"]
        for name in ("Foundation.Core.Constraint.constrainedElement2", "UML:Constraint.constrainedElement2"):
            self.assertIn(f'{{u"{name}", {len(name)}}},', source)
        self.assertNotIn("kConstrainedElement2", source)
        self.tables.edit("Foundation.Core.toml", '"constrainedElement2", category = "single", back_end = true',
                         '"constrainedElement2", category = "single"')
        self.assertProblem(r"Constraint.constrainedElement2: only a back end may name no type")

    def test_a_back_end_composition_is_written_and_a_back_end_reference_is_not(self):
        # What a reader takes in is written back, in the feature's declared place.
        source = modelgen.outputs(load(self.tables.dir))["uml/foundation/ModelElement.cpp"]()
        self.assertIn("    ModelFrame::writeComposition(*this, out, indent, kTemplateParameter, templateParameter_, form);\n"
                      "    ModelFrame::writeComposition(*this, out, indent, kTaggedValue, taggedValue_, form);\n"
                      "    ModelFrame::writeComposition(*this, out, indent, kOwnedDiagram, ownedDiagram_, form);\n",
                      source)
        self.assertIn("templateParameter_.Count() + taggedValue_.Count() + ownedDiagram_.Count()", source)
        for reference in ("kStereotype", "kBehavior", "kPartition", "kElementImport"):
            self.assertNotIn(f"Reference(*this, out, indent, {reference},", source)
            self.assertNotIn(f"refs.single({reference}", source)
            self.assertNotIn(f"refs.multi({reference}", source)
        samples = modelgen.outputs(load(self.tables.dir))["uml/UmlSamples.h"]()
        self.assertIn("dynamic_cast<TaggedValue&>(*part).setModelElement_ref(object.getXid());", samples)

    def test_an_unbounded_integer_reads_a_star_in_each_reader(self):
        source = modelgen.outputs(load(self.tables.dir))["uml/foundation/MultiplicityRange.cpp"]()
        self.assertIn("ModelFrame::storeInteger(value, lower_);", source)  # a plain integer
        self.tables.edit("Foundation.Data_Types.toml", '{ name = "lower", category = "integer" }',
                         '{ name = "lower", category = "integer", unbounded = true }')
        source = modelgen.outputs(load(self.tables.dir))["uml/foundation/MultiplicityRange.cpp"]()
        star = "ModelFrame::IntegerText::StarUnbounded"
        self.assertIn(f"ModelFrame::readIntegerAttribute(value, lower_, {star});", source)
        self.assertIn(f"ModelFrame::readIntegerElement(child, lower_, {star});", source)
        self.assertIn(f"ModelFrame::storeInteger(value, lower_, {star});", source)
        self.tables.edit("Foundation.Data_Types.toml", '{ name = "lower", category = "integer", unbounded = true }',
                         '{ name = "lower", category = "string", unbounded = true }')
        self.assertProblem(r"MultiplicityRange feature lower: a string feature takes no 'unbounded'")

    def test_several_bases_are_asked_in_declaration_order(self):
        # A sum of calls leaves their order to the compiler; the visited path needs it fixed.
        source = modelgen.outputs(load(self.tables.dir))["uml/foundation/Classifier.cpp"]()
        self.assertIn("    int32_t sum = GeneralizableElement::countCompositions(path);\n"
                      "    sum += Namespace::countCompositions(path);\n"
                      "    sum += countOwnCompositions();\n"
                      "    return sum;", source)
        self.assertIn("    int32_t sum = GeneralizableElement::externalizeAttListAssociations(out, path, indent);\n"
                      "    sum += Namespace::externalizeAttListAssociations(out, path, indent);\n", source)

    def test_a_whole_object_step_calls_each_class_once_in_the_order_of_the_walk(self):
        # Bases first in declaration order, a shared base (ModelElement, through
        # GeneralizableElement and Namespace) once, where the walk reaches it first; a class
        # that adds nothing to the step is not called.
        source = modelgen.outputs(load(self.tables.dir))["uml/foundation/Class.cpp"]()
        self.assertIn("    if (path.empty()) {\n"
                      "        int32_t sum = ModelElement::countOwnCompositions();\n"
                      "        sum += Namespace::countOwnCompositions();\n"
                      "        sum += Classifier::countOwnCompositions();\n"
                      "        return sum;\n"
                      "    }\n"
                      '    if (!path.enter("Class")) return 0;\n', source)
        self.assertIn("    if (path.empty()) {\n"
                      "        ModelElement::writeOwnAttributes(out, indent, form);\n"
                      "        GeneralizableElement::writeOwnAttributes(out, indent, form);\n"
                      "        Class::writeOwnAttributes(out, indent, form);\n"
                      "        return;\n"
                      "    }\n", source)
        # A step to which no class adds anything writes nothing.
        source = modelgen.outputs(load(self.tables.dir))["uml/foundation/Element.cpp"]()
        self.assertIn("    if (path.empty()) return;\n"
                      '    if (!path.enter("Element")) return;\n'
                      "    ZEL_BaseObj::externalizeAttributes(out, path, indent, form);\n", source)

    def test_samples_fill_parts_and_give_held_values_an_id(self):
        # The reader gives a held value an id, so a round trip compares equal only if the
        # sample has one; a part's own values are written too, and must come back.
        samples = modelgen.outputs(load(self.tables.dir))["uml/UmlSamples.h"]()
        self.assertIn('object.getBody()->setXid("Constraint.body");', samples)
        self.assertIn('if (withParts) object.getStereotypeConstraint().Add('
                      'samplePart<Constraint>("Constraint", first, second));', samples)
        self.assertIn("fillSample(dynamic_cast<T&>(*part), first, second, false);", samples)

    def test_an_integer_may_wrap_instead_of_saturating(self):
        self.tables.with_widget(WIDGET.replace(
            'part_owner = "holder" },', 'part_owner = "holder" },\n  { name = "laps", category = "integer", wrap = true },')
            .replace('"getPieces"]', '"getPieces", "setLaps", "getLaps"]'))
        texts = {rel: make() for rel, make in modelgen.outputs(load(self.tables.dir)).items()}
        wraps = "laps_, ModelFrame::IntegerText::Wrapping);"
        source = texts["uml/foundation/Widget.cpp"]
        for reader in ("readIntegerAttribute(value, ", "readIntegerElement(child, ", "storeInteger(value, "):
            self.assertIn(reader + wraps, source)
        # The other integers keep the saturating rule.
        self.assertIn("readIntegerAttribute(value, lower_);",
                      texts["uml/foundation/MultiplicityRange.cpp"])
        self.tables.edit("Foundation.Core.toml", '{ name = "name", category = "string" }',
                         '{ name = "name", category = "string", wrap = true }')
        self.assertProblem(r"ModelElement feature name: a string feature takes no 'wrap'")
        self.tables.edit("Foundation.Core.toml", '{ name = "name", category = "string", wrap = true }',
                         '{ name = "name", category = "string" }')
        self.tables.edit("Foundation.Core.toml", 'category = "integer", wrap = true',
                         'category = "integer", wrap = true, unbounded = true')
        self.assertProblem(r"Widget.laps: an integer is either unbounded or wraps")

    def test_a_string_may_leave_an_empty_attribute_unread_by_the_event_reader(self):
        # Widget's storeValue is a walk of the bases (a hook joins it), StubState's one lookup:
        # both pass over an empty value under the bare name only.
        self.tables.with_widget(WIDGET.replace(
            'part_owner = "holder" },',
            'part_owner = "holder" },\n  { name = "label", category = "string", skip_empty_attribute = true },')
            .replace('"getPieces"]', '"getPieces", "setLabel", "getLabel", "VBgetLabel"]'))
        texts = {rel: make() for rel, make in modelgen.outputs(load(self.tables.dir)).items()}
        skip = "if (!value || !*value) return true;  // an empty attribute is not read"
        widget = DispatchTest.function(texts["uml/foundation/Widget.cpp"], "Widget::storeValue")
        self.assertIn(f"    if (ModelFrame::isBareName(name, kLabel)) {{\n        {skip}\n    }}\n"
                      "    if (ModelFrame::isValueName(name, kLabel)) {\n"
                      "        ModelFrame::storeString(value, label_);", widget)
        stub = texts["uml/behavior/StubState.cpp"]
        store = DispatchTest.function(stub, "StubState::storeValue")
        long, short, bare = (names_index(stub, n) for n in (
            "Behavioral_Elements.State_Machines.StubState.referenceState", "UML:StubState.referenceState",
            "referenceState"))
        self.assertIn(f"case {long}: case {short}:  // StubState.referenceState\n"
                      "            return StubState::storeValueOf(0, value, sub);\n"
                      f"        case {bare}:  // StubState.referenceState\n            {skip}\n"
                      "            return StubState::storeValueOf(0, value, sub);", store)
        # Every other string stores an empty text.
        self.assertNotIn(skip, texts["uml/foundation/ModelElement.cpp"])
        self.tables.edit("Foundation.Core.toml", '{ name = "isSpecification", category = "boolean" }',
                         '{ name = "isSpecification", category = "boolean", skip_empty_attribute = true }')
        self.assertProblem(r"ModelElement feature isSpecification: a boolean feature takes no 'skip_empty_attribute'")

    def test_an_unknown_hook_point(self):
        self.tables.with_widget(WIDGET.replace("countCompositions =", "countParts ="))
        self.assertProblem(r"no hook point 'countParts'")


class HeldValueTest(unittest.TestCase):
    """The MOF tables: held values, nested enumerations, the library entry and its globals."""

    def setUp(self):
        self.tables = Tables(MOF_TABLES)

    def tearDown(self):
        self.tables.cleanup()

    def texts(self):
        return {rel: make() for rel, make in modelgen.outputs(load(self.tables.dir)).items()}

    def test_the_real_tables_pass(self):
        self.assertEqual(self.tables.problems(), [])

    def test_each_inconsistency_is_reported(self):
        cases = [
            ("an unknown structure", "Model.toml", '{ name = "typeCode", category = "typecode" }',
             '{ name = "range", category = "structure", type = "_Range" }', r"DataType.range: structure _Range does not exist"),
            ("a held value given a type", "Model.toml", '{ name = "typeCode", category = "typecode" }',
             '{ name = "typeCode", category = "typecode", type = "CORBA_TypeCode" }',
             r"DataType.typeCode: the kind typecode takes no type"),
            ("a nested enumeration named without its class", "Model.toml", 'type = "_VisibilityKind"',
             'type = "_DepthKind"', r"enumeration _DepthKind does not exist"),
            ("a nested enumeration twice", "Model.toml", '{ name = "_DepthKind", literals = ["shallow", "deep"] },',
             '{ name = "_DepthKind", literals = ["shallow", "deep"] }, { name = "_DepthKind", literals = ["x"] },',
             r"enumeration ModelElement::_DepthKind is defined twice"),
            ("a structure without its handle", "library.toml", 'handle = "MOF_MultiplicityType"\n', "",
             r"structure _MultiplicityType: 'handle' is missing"),
            ("no entry", "library.toml", 'entry = "MOF"', 'entry_name = "MOF"', r"'entry' is missing"),
        ]
        for label, file, old, new, pattern in cases:
            with self.subTest(label):
                self.tables.cleanup()
                self.tables = Tables(MOF_TABLES)
                self.tables.edit(file, old, new)
                problems = self.tables.problems()
                self.assertTrue(any(re.search(pattern, p) for p in problems), f"{pattern!r} not in {problems}")

    def test_a_nested_enumeration_is_declared_in_its_class_and_converted_by_its_members(self):
        self.tables.edit("Model.toml", '{ name = "isSingleton", category = "boolean" },',
                         '{ name = "isSingleton", category = "boolean" },\n'
                         '  { name = "depth", category = "enumeration", type = "ModelElement::_DepthKind" },')
        self.tables.edit("Model.toml", 'flat = ["setIsSingleton", "isSingleton"]',
                         'flat = ["setIsSingleton", "isSingleton", "setDepth", "getDepth"]')
        texts = self.texts()
        header, source = texts["mof/model/ModelElement.h"], texts["mof/model/Class.cpp"]
        self.assertIn("    enum _DepthKind : int32_t { DepthKind_shallow = 0, DepthKind_deep = 1 };\n"
                      "    // shallow deep: an unknown literal gives the first, an unknown value \"\".\n"
                      "    static _DepthKind string2DepthKind(const char* text);", header)
        self.assertIn("ModelFrame::readEnumerationElement(child, depth_, &ModelElement::string2DepthKind);", source)
        self.assertIn("ModelElement::DepthKind2string(depth_)", source)
        self.assertIn("    ModelElement::_DepthKind depth_ = DepthKind_shallow;", texts["mof/model/Class.h"])
        self.assertIn("static_cast<mof::ModelElement::_DepthKind>(value)", texts["mof/MofFlat.cpp"])
        self.assertNotIn("DepthKind", texts["mof/model/MofEnumerations.h"])

    def test_held_values_and_the_library_entry(self):
        texts = self.texts()
        source = texts["mof/model/DataType.cpp"]
        self.assertIn("DataType::DataType() {\n    typeCode_.initialize();\n    setClassType(\"DataType\");\n}", source)
        self.assertIn("DataType::~DataType() { typeCode_.terminate(); }", source)
        self.assertIn("ModelFrame::writeValue(out, indent, kTypeCode, typeCode_, form);", source)
        self.assertIn("    unplaced += 1;\n", source)
        self.assertIn('#include "mof/metamodel/MultiplicityTypeFlat.h"', texts["mof/MofFlat.h"])
        entry = texts["mof/MofEntry.cpp"]
        self.assertLess(entry.index("MOF_Context MOFContext;"), entry.index("ZEL_ReferenceColl allSupertypesResult;"))
        self.assertIn("extern BRONTIS_API MOF_Context MOFContext;", texts["mof/MofEntry.h"])
        self.assertIn('#include "mof/metamodel/MofFunctions.h"', texts["mof/MofClasses.h"])


def names_index(source, name):
    """The index of a name in a generated class's name table."""
    return re.search(rf'\{{u"{re.escape(name)}", \d+\}},  // (\d+)', source).group(1)


class DispatchTest(unittest.TestCase):
    """A reading operation looks a name up once in its class's table; each name was resolved
    by the generator to the feature that the walk of the class and its bases reaches first."""

    def setUp(self):
        self.tables = Tables()

    def tearDown(self):
        self.tables.cleanup()

    def widget(self, hooks):
        # Widget's own "name" shares its bare name with ModelElement.name.
        self.tables.with_widget(WIDGET.replace(
            'hooks = { countCompositions = "widgetExtraParts", storeValue = "widgetStoreValue" }', hooks)
            .replace('part_owner = "holder" },',
                     'part_owner = "holder" },\n  { name = "name", category = "string", suffix = "Widget" },')
            .replace('"getPieces"]', '"getPieces", "setName_Widget", "getName_Widget", "VBgetName_Widget"]'))
        return {rel: make() for rel, make in modelgen.outputs(load(self.tables.dir)).items()}

    @staticmethod
    def function(source, name):
        start = source.index(name + "(")
        return source[start:source.index("\n}\n", start)]

    def test_a_bare_name_shared_with_a_base(self):
        source = self.widget("")["uml/foundation/Widget.cpp"]
        long, short, bare = (names_index(source, n)
                             for n in ("Foundation.Core.Widget.name", "UML:Widget.name", "name"))
        # The store operations ask the bases first: the base's feature takes the bare name,
        # the class's own takes its element names.
        store = self.function(source, "Widget::storeValue")
        self.assertRegex(store, rf"\bcase {bare}:[^\n]*// ModelElement.name\n +return ModelElement::storeValueOf\(13, value, sub\);")
        self.assertIn(f"case {long}: case {short}:  // Widget.name\n            return Widget::storeValueOf(3, value, sub);",
                      store)
        # The DOM reader's attribute list gives the attribute to both, the base first.
        attlist = self.function(source, "Widget::internalizeAttList")
        slot = re.search(rf"case {bare}:  // ModelElement.name, Widget.name\n +values\[(\d+)\] = value;", attlist).group(1)
        base = attlist.index(f"if (values[{slot}]) ModelElement::readAttributeOf(13, values[{slot}]);")
        self.assertLess(base, attlist.index(f"if (values[{slot}]) Widget::readAttributeOf(3, values[{slot}]);"))

    def test_the_attribute_list_reads_in_the_order_of_the_walk(self):
        # Whatever order the element's attributes come in, the features read them as the walk
        # did: each base's walk first (a shared base once), a class's values before its
        # references, then the class's own.
        tables = Tables()
        self.addCleanup(tables.cleanup)
        texts = {rel: make() for rel, make in modelgen.outputs(load(tables.dir)).items()}
        attlist = self.function(texts["uml/foundation/Class.cpp"], "Class::internalizeAttList")
        reads = re.findall(r"\) (\w+)::readAttributeOf\((\d+),", attlist)
        owners = [owner for owner, _ in reads]
        self.assertEqual(["ModelElement", "GeneralizableElement", "Classifier", "Class"], list(dict.fromkeys(owners)))
        self.assertEqual(sorted(owners, key=owners.index), owners)
        element = [int(i) for owner, i in reads if owner == "ModelElement"]
        self.assertEqual([13, 14, 15], element[:3])  # name, visibility, isSpecification
        self.assertEqual(len(element), len(set(element)))

    def test_a_hook_keeps_the_walk_where_it_runs(self):
        texts = self.widget('hooks = { internalizeAttList = "widgetAttributes", getCVA_SB_Ptr = "widgetValue" }')
        widget, element = texts["uml/foundation/Widget.cpp"], texts["uml/foundation/ModelElement.cpp"]
        self.assertIn("widgetValue(*this, name)", self.function(widget, "Widget::getCVA_SB_Ptr"))
        self.assertIn("ModelElement::getCVA_SB_Ptr(name)", self.function(widget, "Widget::getCVA_SB_Ptr"))
        self.assertIn("widgetAttributes(*this, element);", self.function(widget, "Widget::internalizeAttList"))
        # A walk that reads each class once reaches its bases' own parts: they keep the walk
        # too, while a class beside them reads its whole table in one pass.
        self.assertIn('if (!path.enter("ModelElement")) return;', self.function(element, "ModelElement::internalizeAttList"))
        self.assertIn("ModelFrame::attributeAt(element, i, kNames, value)",
                      self.function(texts["uml/foundation/Class.cpp"], "Class::internalizeAttList"))
        # An operation no hook joins stays one lookup in the bases as well.
        self.assertIn("ModelFrame::nameIndex(kNames, name)", self.function(element, "ModelElement::storeValue"))


class Tally(kinds.Integer):
    """A kind that exists only here: an integer read by routines of its own, optionally wrapping."""
    category, routine = "counter", "Counter"
    options = {"wraps": bool}

    def parsing(self, f):
        return ", ModelFrame::wrapping" if f.options.get("wraps") else ""


class NewKindTest(unittest.TestCase):
    """A kind is one descriptor: registered, it reaches every generated file, and its options
    are checked, with no emitter told about it."""

    def setUp(self):
        kinds.KINDS["counter"] = Tally()
        self.tables = Tables()

    def tearDown(self):
        del kinds.KINDS["counter"]
        self.tables.cleanup()

    def test_a_new_kind_reaches_every_file(self):
        self.tables.with_widget(WIDGET.replace(
            'part_owner = "holder" },', 'part_owner = "holder" },\n  { name = "hits", category = "counter", wraps = true },')
            .replace('"getPieces"]', '"getPieces", "setHits", "getHits"]'))
        texts = {rel: make() for rel, make in modelgen.outputs(load(self.tables.dir)).items()}
        header, source = texts["uml/foundation/Widget.h"], texts["uml/foundation/Widget.cpp"]
        self.assertIn("    int32_t hits_ = 0;", header)
        for line in ["ModelFrame::writeCounter(out, indent, kHits, hits_, form);",
                     "line.integer(kHits, hits_);",
                     "case 3: {  // hits\n            ModelFrame::readCounterAttribute(value, hits_, ModelFrame::wrapping);",
                     "case 3: {  // hits\n            ModelFrame::readCounterElement(child, hits_, ModelFrame::wrapping);"]:
            self.assertIn(line, source)
        # Its names reach those parts through the class's name table, and its element is a
        # scalar value for the event-driven reader.
        long, short, bare = (names_index(source, n) for n in ("Foundation.Core.Widget.hits", "UML:Widget.hits", "hits"))
        self.assertIn(f"case {long}: case {short}:  // Widget.hits\n            return Widget::readElementOf(3, child, location);",
                      source)
        hits = re.search(rf"case {bare}:  // Widget.hits\n +values\[(\d+)\] = value;", source).group(1)
        self.assertIn(f"if (values[{hits}]) Widget::readAttributeOf(3, values[{hits}]);", source)
        # The class's storeValue hook keeps the walk of its bases and its own name tests.
        self.assertIn("if (ModelFrame::isValueName(name, kHits)) {\n"
                      "        ModelFrame::storeCounter(value, hits_, ModelFrame::wrapping);", source)
        kinds_switch = source[source.index("Widget::getSubElementKind"):source.index("Widget::getCVA_Ptr")]
        scalar = kinds_switch[:kinds_switch.index("return ScalarValuedAtt;")].rsplit("return ", 1)[-1]
        self.assertRegex(scalar, rf"\bcase {long}:.*\bcase {short}:")
        self.assertIn("void setHits(ZEL_BaseObj* object, int32_t value)", texts["uml/UmlFlat.cpp"])
        self.assertIn("object.setHits(-42);", texts["uml/UmlSamples.h"])

    def test_its_options_belong_to_it(self):
        self.tables.edit("Foundation.Core.toml", '"isSpecification", category = "boolean"',
                         '"isSpecification", category = "boolean", wraps = true')
        self.assertIn("Foundation.Core.toml: class ModelElement feature isSpecification: "
                      "a boolean feature takes no 'wraps'", self.tables.problems())


class OutputTest(unittest.TestCase):
    def test_output_is_deterministic_and_written_only_when_changed(self):
        with tempfile.TemporaryDirectory() as out:
            self.assertEqual(modelgen.main([str(TABLES), out]), 0)
            first = {p: p.read_text() for p in Path(out).rglob("*") if p.is_file()}
            stamps = {p: p.stat().st_mtime_ns for p in first}
            self.assertEqual(modelgen.main([str(TABLES), out]), 0)
            second = {p: p.read_text() for p in Path(out).rglob("*") if p.is_file()}
            self.assertEqual(first, second)
            self.assertEqual(stamps, {p: p.stat().st_mtime_ns for p in first})

    def test_the_factory_hash_spreads_all_names_as_designed(self):
        # With every class of the roster, the 338 names fill all 68 buckets, at most 14 each.
        roster = tomllib.loads((TABLES / "library.toml").read_text())["roster"]
        names = [n for package, classes in roster.items() for c in classes
                 for n in (c, "UML:" + c, f"{package}.{c}")] + ["ZEL_BaseObj", "RefBasePkg.ZEL_BaseObj"]
        buckets = Counter(emit_library.c_remainder(emit_library.name_hash(n), 68) for n in names)
        self.assertEqual((len(names), len(buckets), max(buckets.values())), (338, 68, 14))
        self.assertLess(emit_library.name_hash(".."), 0)


if __name__ == "__main__":
    unittest.main()
