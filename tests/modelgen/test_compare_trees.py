"""The comparison of the files written by two generator versions."""
import contextlib
import io
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
GENERATOR = ROOT / "tools" / "modelgen"
sys.path.insert(0, str(GENERATOR))

import compare_trees  # noqa: E402


def tree(folder: Path, files: dict[str, bytes]) -> Path:
    for rel, data in files.items():
        (folder / rel).parent.mkdir(parents=True, exist_ok=True)
        (folder / rel).write_bytes(data)
    return folder


def run(*args) -> tuple[int, str]:
    out = io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
        code = compare_trees.main([str(a) for a in args])
    return code, out.getvalue()


class CompareFoldersTest(unittest.TestCase):
    def test_each_difference_is_found(self):
        base = {"uml/A.h": b"one\ntwo\n", "uml/sub/B.cpp": b"x\n"}
        cases = [
            ("same files", {}, []),
            ("one byte", {"uml/A.h": b"one\ntwo!\n"}, [r"differs: uml/A.h: line 2: b'two' / b'two!'"]),
            ("line ends only", {"uml/A.h": b"one\r\ntwo\r\n"}, ["differs: uml/A.h: line 1: b'one' / b'one\\r'"]),
            ("a last newline", {"uml/A.h": b"one\ntwo"}, ["differs: uml/A.h: one has 3 lines, the other 2"]),
            ("a file more", {"uml/C.h": b""}, ["only in new: uml/C.h"]),
            ("a file fewer", {"uml/sub/B.cpp": None}, ["only in old: uml/sub/B.cpp"]),
        ]
        for label, change, expected in cases:
            with self.subTest(label), tempfile.TemporaryDirectory() as scratch:
                new = {**base, **change}
                old = tree(Path(scratch) / "old", base)
                new = tree(Path(scratch) / "new", {k: v for k, v in new.items() if v is not None})
                self.assertEqual(compare_trees.compare_folders(old, new), expected)


class CompareGeneratorsTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Path(tempfile.mkdtemp())

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def test_the_same_generator_writes_the_same_files(self):
        code, out = run(GENERATOR, GENERATOR, "--keep", self.scratch)
        self.assertEqual(code, 0, out)
        self.assertTrue((self.scratch / "new" / "uml" / "UmlFlat.h").is_file())

    def test_a_changed_generator_is_caught_in_the_file_it_changes(self):
        changed = self.scratch / "changed"
        shutil.copytree(GENERATOR, changed, ignore=shutil.ignore_patterns("__pycache__"))
        source = changed / "kinds.py"
        text = source.read_text()
        self.assertIn('object.set{f.cap}(-42);', text)
        source.write_text(text.replace('object.set{f.cap}(-42);', 'object.set{f.cap}(-41);'))
        code, out = run(GENERATOR, changed)
        self.assertEqual(code, 1)
        found = [line for line in out.splitlines() if line.startswith(("differs", "only"))]
        self.assertEqual(len(found), 1, out)
        self.assertRegex(found[0], r"^differs: uml/UmlSamples.h: line \d+: b'.*\(-42\);' / b'.*\(-41\);'$")

    def test_a_generator_that_fails_is_reported(self):
        broken = self.scratch / "broken"
        shutil.copytree(GENERATOR, broken, ignore=shutil.ignore_patterns("__pycache__"))
        (broken / "kinds.py").write_text("raise SystemExit('no kinds')\n")
        code, out = run(GENERATOR, broken)
        self.assertEqual(code, 2)
        self.assertIn("no kinds", out)

    @unittest.skipUnless(shutil.which("git") and subprocess.run(
        ["git", "-C", str(ROOT), "rev-parse", "HEAD"], capture_output=True).returncode == 0, "not a git checkout")
    def test_a_revision_is_a_generator_version(self):
        code, out = run("HEAD", "HEAD")
        self.assertEqual(code, 0, out)
        code, out = run("no-such-revision")
        self.assertEqual(code, 2)
        self.assertIn("no-such-revision", out)


if __name__ == "__main__":
    unittest.main()
