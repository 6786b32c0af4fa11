#!/usr/bin/env python3
"""Tests of scripts/mutate.py: where its operators change a line and where
they must not, and that a run reports, skips and restores as it says."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

TOOL = Path(__file__).resolve().parent.parent / "scripts" / "mutate.py"
sys.path.insert(0, str(TOOL.parent))
import mutate  # noqa: E402


def changed(line, ops=None):
    """The mutated versions of one line of code, with their operators."""
    return [(m.op, m.mutated.strip()) for m in mutate.mutants_of_text("a.cpp", line + "\n", ops)]


class Operators(unittest.TestCase):
    def test_each_operator_on_its_own_line(self):
        cases = [
            ("if (a < b) f();", "compare", ["if (a <= b) f();"]),
            ("if (a >= b) f();", "compare", ["if (a > b) f();"]),
            ("if (a == b) f();", "compare", ["if (a != b) f();"]),
            ("if (a > b) f();", "negate", ["if (a <= b) f();"]),
            ("x = a + b;", "plusminus", ["x = a - b;"]),
            ("x -= b;", "plusminus", ["x += b;"]),
            ("x = std::min(a, b);", "minmax", ["x = std::max(a, b);"]),
            ("x = std::max<int64_t>(a, b);", "minmax", ["x = std::min<int64_t>(a, b);"]),
            ("x = nearest(y);", "rounding", ["x = static_cast<int32_t>(y);"]),
            ("x = std::trunc(y);", "rounding", ["x = std::round(y);"]),
            ("x = 10;", "integer", ["x = 11;", "x = 9;"]),
            ("x = 0;", "integer", ["x = 1;"]),
            ("x = Random(n * 2);", "random", ["x = Random(n * 2 + 1);", "x = Random(n * 2 - 1);"]),
            ("x = Random(f(a), 3);", "random", ["x = Random(f(a), 3 + 1);", "x = Random(f(a), 3 - 1);"]),
            ('s = " Ja  Nein ";', "blank", ['s = "Ja  Nein ";', 's = " Ja  Nein";', 's = " Ja Nein ";']),
            ('s = "Ja Nein";', "blank", ['s = "JaNein";']),
        ]
        for line, op, expected in cases:
            with self.subTest(line=line, op=op):
                self.assertEqual([m for o, m in changed(line, {op})], expected)

    def test_a_literal_draw_range_is_one_mutant_per_direction(self):
        self.assertEqual(changed("x = Random(5);"),
                         [("random", "x = Random(6);"), ("random", "x = Random(4);")])

    def test_nothing_outside_code(self):
        for line in [
            "// if (a < b) return 1 + 2;",
            "#include <vector>",
            "#define LIMIT 10",
            "/* a < b */",
            'traceLine("pause " + std::to_string(ms));',
            "static_assert(sizeof(int) == 4);",
            "std::vector<int16_t> v;",
            "p->x >>= y << z;",
            "x = 1.5 * 0x1F * 2u;",
            "char c = '<';",
        ]:
            with self.subTest(line=line):
                self.assertEqual(changed(line), [])

    def test_a_string_holds_no_code_and_a_block_comment_spans_lines(self):
        text = 'f("a < b + 3");\n/* x < 1\n y + 2 */ z = 4;\n'
        got = [(m.line, m.mutated) for m in mutate.mutants_of_text("a.cpp", text)]
        self.assertEqual(got, [(1, 'f("a< b + 3");'), (3, " y + 2 */ z = 5;"),
                               (3, " y + 2 */ z = 3;")])

    def test_ids_follow_the_text_not_the_line_number(self):
        a = mutate.mutants_of_text("a.cpp", "x = 1;\n")
        b = mutate.mutants_of_text("a.cpp", "\n\ny = 2;\nx = 1;\n")
        self.assertEqual([m.ident for m in a], [m.ident for m in b if m.line == 4])
        other = mutate.mutants_of_text("b.cpp", "x = 1;\n")
        self.assertNotEqual(a[0].ident, other[0].ident)
        twice = mutate.mutants_of_text("a.cpp", "x = 1;\nx = 1;\n")
        self.assertEqual(len({m.ident for m in twice}), 4)


class Runs(unittest.TestCase):
    """The tool run on a one-file repository, with a shell command standing in
    for the build and the tests."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = Path(self.dir.name)
        self.source = "int f(int a) {\n  if (a < 5) return 1;\n  return a + 2;\n}\n"
        (self.root / "src").mkdir()
        (self.root / "src" / "a.cpp").write_text(self.source)
        (self.root / "tests").mkdir()
        subprocess.run(["git", "init", "-q"], cwd=self.root, check=True)
        subprocess.run(["git", "add", "."], cwd=self.root, check=True)
        subprocess.run(["git", "-c", "user.name=t", "-c", "user.email=t@t", "commit", "-qm", "a"],
                       cwd=self.root, check=True)

    def tearDown(self):
        self.dir.cleanup()

    def tool(self, *args, **kw):
        return subprocess.Popen([sys.executable, str(TOOL), "src/a.cpp", "--build-cmd", "true", *args],
                                cwd=self.root, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                text=True, **kw)

    def test_the_test_command_decides_caught_and_survived(self):
        ids = {m.mutated.strip(): m.ident for m in mutate.mutants_of_text("src/a.cpp", self.source)}
        (self.root / "tests" / "mutation_equivalents.txt").write_text(
            f"# comment\nsrc/a.cpp {ids['return a + 3;']} stands for a test that cannot tell\n")
        # Only a change to the comparison's line fails "the tests".
        proc = self.tool("--test-cmd", "grep -q 'if (a < 5) return 1;' src/a.cpp",
                         "--survivors", "surv.txt")
        out, _ = proc.communicate(timeout=60)
        self.assertEqual(proc.returncode, 0, out)
        total = [line for line in out.splitlines() if line.startswith("total")]
        # 9 mutants: the 6 on the comparison's line caught; of the 3 on
        # "return a + 2" the listed one is equivalent, the 2 others survive.
        self.assertEqual(total[0].split()[1:6], ["9", "6", "1", "2", "0"], out)
        survivors = (self.root / "surv.txt").read_text()
        self.assertIn("src/a.cpp:3 [plusminus]", survivors)
        self.assertIn("+ return a - 2;", survivors)
        self.assertNotIn("return a + 3;", survivors)
        self.assertEqual((self.root / "src" / "a.cpp").read_text(), self.source)
        self.assertEqual((self.root / "build-mutate" / "w0" / "src" / "src" / "a.cpp").read_text(),
                         self.source)
        # Trying the survivors again tries those two only.
        again = self.tool("--test-cmd", "grep -q 'if (a < 5) return 1;' src/a.cpp",
                          "--rerun", "surv.txt")
        out, _ = again.communicate(timeout=60)
        total = [line for line in out.splitlines() if line.startswith("total")]
        self.assertEqual(total[0].split()[1:6], ["2", "0", "0", "2", "0"], out)

    def test_a_build_failure_is_not_counted_as_caught(self):
        proc = self.tool("--ops", "minmax,compare", "--build-cmd", "grep -q '<=' src/a.cpp && exit 1; true",
                         "--test-cmd", "true")
        out, _ = proc.communicate(timeout=60)
        total = [line for line in out.splitlines() if line.startswith("total")]
        self.assertEqual(total[0].split()[1:6], ["1", "0", "0", "0", "1"], out)

    def test_a_signal_restores_the_copy_and_leaves_the_checkout_alone(self):
        # The unchanged file passes at once, a mutant's "tests" run on.
        original = Path(self.dir.name + "-original.cpp")
        original.write_text(self.source)
        self.addCleanup(original.unlink)
        copy = self.root / "build-mutate" / "w0" / "src" / "src" / "a.cpp"
        for signum in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=signum):
                proc = self.tool("--test-cmd", f"cmp -s src/a.cpp {original} || sleep 60",
                                 start_new_session=True)
                deadline = time.monotonic() + 30
                while time.monotonic() < deadline:
                    if copy.exists() and copy.read_text() != self.source:
                        break
                    time.sleep(0.05)
                self.assertNotEqual(copy.read_text(), self.source, "no mutant was written")
                time.sleep(0.3)  # the test command is running
                os.kill(proc.pid, signum)
                out, _ = proc.communicate(timeout=30)
                self.assertEqual(proc.returncode, 128 + signum, out)
                self.assertEqual(copy.read_text(), self.source)
                self.assertEqual((self.root / "src" / "a.cpp").read_text(), self.source)
                status = subprocess.run(["git", "status", "--porcelain", "--untracked-files=no"],
                                        cwd=self.root, stdout=subprocess.PIPE, text=True).stdout
                self.assertEqual(status, "")

    def test_a_copy_left_dirty_by_a_hard_kill_is_mended_by_the_next_run(self):
        copy = self.root / "build-mutate" / "w0" / "src" / "src" / "a.cpp"
        copy.parent.mkdir(parents=True)
        copy.write_text(self.source.replace("<", "<="))
        proc = self.tool("--test-cmd", "grep -q 'if (a < 5)' src/a.cpp", "--ops", "minmax")
        out, _ = proc.communicate(timeout=60)
        # No mutant, but the unchanged run must pass: the copy was mended.
        self.assertEqual(proc.returncode, 0, out)
        self.assertEqual(copy.read_text(), self.source)


if __name__ == "__main__":
    unittest.main()
