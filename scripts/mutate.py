#!/usr/bin/env python3
"""Mutation testing for the rules code: does a one-line slip fail a test?

Applies one small change at a time to the given C++ files (a comparison
loosened or negated, an integer constant one up or down, a draw range one
longer or shorter, + and - exchanged, min and max exchanged, a rounding
exchanged for truncation, one blank taken out of a string literal), rebuilds
incrementally, runs the fast test suite and reports every change that no test
noticed (a survivor) with its file, line and diff.

The changes are made in private copies of the working tree under
build-mutate/ (one copy and one build directory per job), never in the
checkout the tool runs from: several people can run it at once, and an
interrupted run leaves the checkout as it was. A copy's file is restored after
each mutant and on SIGINT/SIGTERM/SIGHUP; a copy left dirty by a hard kill is
brought back in line with the checkout at the start of the next run.

Mutants judged equivalent (no test can tell them apart from the unchanged code) are
listed in tests/mutation_equivalents.txt as `FILE ID REASON`, one per line;
the ID is printed with every survivor. They are skipped and counted apart.

    scripts/mutate.py src/sim/monthly_prices.cpp --jobs 3
    scripts/mutate.py src/cellar --skip '*_screens.cpp' --sample 200 --seed 7
    scripts/mutate.py src/turn/month_loop.cpp:163-215 --list
"""

import argparse
import difflib
import fnmatch
import hashlib
import os
import random
import re
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import threading
import time
from dataclasses import dataclass, field
from pathlib import Path

# Tests the fast suite leaves out: those that open a window or install the
# game, and the slow ones that exercise only the drawing primitives and the
# art tools (they link no rules code). The player bot is a separate ctest
# test and is not run either.
DEFAULT_EXCLUDED_TESTS = [
    "*Window*",
    "*VirtualDisplay*",
    "Install.*",
    "Graphics.*",
    "ArtPipeline.*",
]
CTEST_EXCLUDE = "Window|VirtualDisplay|Install\\.|Graphics\\.|ArtPipeline|PlayerBot|MutateTool"

LOGGING_LINE = re.compile(r"^\s*(traceLine|std::cerr|fprintf\(stderr)\b")

# --------------------------------------------------------------------------
# Scanning: which characters of a line are code, string literal or comment.


def mask_lines(text):
    """Per line, the line with every character that is not code (comments,
    string and character literals) replaced by \\x01, and the spans
    (start, end) of the contents of its string literals. Preprocessor lines
    come back fully masked."""
    lines = text.split("\n")
    masked, strings = [], []
    in_block = False
    for line in lines:
        out = list(line)
        spans = []
        if not in_block and line.lstrip().startswith("#"):
            masked.append("\x01" * len(line))
            strings.append(spans)
            continue
        i, n = 0, len(line)
        while i < n:
            c = line[i]
            if in_block:
                end = line.find("*/", i + 2 if line.startswith("/*", i) else i)
                stop = n if end < 0 else end + 2
                for k in range(i, stop):
                    out[k] = "\x01"
                in_block = end < 0
                i = stop
            elif line.startswith("//", i):
                for k in range(i, n):
                    out[k] = "\x01"
                i = n
            elif line.startswith("/*", i):
                in_block = True
            elif c == '"' or c == "'":
                start = i
                i += 1
                while i < n and line[i] != c:
                    i += 2 if line[i] == "\\" else 1
                end = min(i, n)
                for k in range(start, min(end + 1, n)):
                    out[k] = "\x01"
                if c == '"':
                    spans.append((start + 1, end))
                i = end + 1
            else:
                i += 1
        masked.append("".join(out))
        strings.append(spans)
    return lines, masked, strings


# --------------------------------------------------------------------------
# The mutation operators. Each yields (start, end, replacement) on one line,
# found in the masked line (code only) or in a string literal's contents.

COMPARISON = re.compile(r"(?<=\s)(<=|>=|==|!=|<|>)(?=\s)")
BOUNDARY = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
NEGATION = {"<": ">=", "<=": ">", ">": "<=", ">=": "<"}
INTEGER = re.compile(r"(?<![\w.'])(\d+)(?![\w.'])")
PLUS_MINUS = re.compile(r"(?<=\s)([+-])(=?)(?=\s)")
MIN_MAX = re.compile(r"\b(min|max)\b(?=\s*[<(])")
ROUNDING = [
    (re.compile(r"\bstd::round\("), "std::trunc("),
    (re.compile(r"\bstd::trunc\("), "std::round("),
    (re.compile(r"\bstd::floor\("), "std::ceil("),
    (re.compile(r"\bstd::ceil\("), "std::floor("),
    (re.compile(r"(?<![\w:.])nearest\("), "static_cast<int32_t>("),
    (re.compile(r"\bstd::lround\("), "std::lrint("),
]
RANDOM_CALL = re.compile(r"(?<![\w:.])Random\(")


def op_compare(line, masked, spans):
    for m in COMPARISON.finditer(masked):
        yield m.start(), m.end(), BOUNDARY[m.group(1)]


def op_negate(line, masked, spans):
    for m in COMPARISON.finditer(masked):
        if m.group(1) in NEGATION:
            yield m.start(), m.end(), NEGATION[m.group(1)]


def op_integer(line, masked, spans):
    for m in INTEGER.finditer(masked):
        v = int(m.group(1))
        yield m.start(), m.end(), str(v + 1)
        if v > 0:
            yield m.start(), m.end(), str(v - 1)


def _closing_paren(masked, open_index):
    depth = 0
    for k in range(open_index, len(masked)):
        if masked[k] == "(":
            depth += 1
        elif masked[k] == ")":
            depth -= 1
            if depth == 0:
                return k
    return -1


def op_random(line, masked, spans):
    for m in RANDOM_CALL.finditer(masked):
        close = _closing_paren(masked, m.end() - 1)
        if close < 0:
            continue
        arg = line[m.end():close]
        if arg.strip().isdigit():
            v = int(arg)
            yield m.end(), close, str(v + 1)
            yield m.end(), close, str(v - 1)
        else:
            yield m.end(), close, f"{arg} + 1"
            yield m.end(), close, f"{arg} - 1"


def op_plus_minus(line, masked, spans):
    for m in PLUS_MINUS.finditer(masked):
        yield m.start(1), m.end(1), "-" if m.group(1) == "+" else "+"


def op_min_max(line, masked, spans):
    for m in MIN_MAX.finditer(masked):
        yield m.start(), m.end(), "max" if m.group(1) == "min" else "min"


def op_rounding(line, masked, spans):
    for pattern, replacement in ROUNDING:
        for m in pattern.finditer(masked):
            yield m.start(), m.end(), replacement


def op_blank(line, masked, spans):
    for start, end in spans:
        text = line[start:end]
        if " " not in text:
            continue
        if text.startswith(" "):
            yield start, start + 1, ""
        if text.endswith(" ") and text.strip(" "):
            yield end - 1, end, ""
        inner = text.strip(" ")
        if not inner:
            continue
        offset = start + text.index(inner)
        double = inner.find("  ")
        single = inner.find(" ")
        k = double if double >= 0 else single
        if k >= 0:
            yield offset + k, offset + k + 1, ""


OPERATORS = {
    "random": op_random,  # first: its literal form wins over "integer"
    "compare": op_compare,
    "negate": op_negate,
    "integer": op_integer,
    "plusminus": op_plus_minus,
    "minmax": op_min_max,
    "rounding": op_rounding,
    "blank": op_blank,
}


@dataclass
class Mutant:
    path: str  # relative to the repository
    line: int  # 1-based
    op: str
    original: str
    mutated: str
    ident: str = ""
    result: str = ""  # caught, survived, equivalent, unbuilt
    detail: str = ""
    seconds: float = 0.0
    build_seconds: float = 0.0
    equivalent_reason: str = ""

    def diff(self):
        return f"  - {self.original.strip()}\n  + {self.mutated.strip()}"


def mutant_id(path, original, mutated):
    key = f"{path}\0{original.strip()}\0{mutated.strip()}".encode()
    return hashlib.sha1(key).hexdigest()[:10]


def mutants_of_text(path, text, ops=None, line_range=None, skip_logging=True):
    """Every mutant of one file's text, in line order; the same changed line
    reached by two operators counts once."""
    lines, masked, strings = mask_lines(text)
    result, seen, counts = [], set(), {}
    for index, (line, mline, spans) in enumerate(zip(lines, masked, strings)):
        number = index + 1
        if line_range and not (line_range[0] <= number <= line_range[1]):
            continue
        if not mline.replace("\x01", "").strip():
            continue  # blank, comment or preprocessor line
        if skip_logging and LOGGING_LINE.match(line):
            continue
        if mline.lstrip().startswith("static_assert"):
            continue
        for name, op in OPERATORS.items():
            if ops and name not in ops:
                continue
            for start, end, replacement in op(line, mline, spans):
                mutated = line[:start] + replacement + line[end:]
                if mutated == line or (number, mutated) in seen:
                    continue
                seen.add((number, mutated))
                ident = mutant_id(path, line, mutated)
                counts[ident] = counts.get(ident, 0) + 1
                if counts[ident] > 1:
                    ident = f"{ident}-{counts[ident]}"
                result.append(Mutant(path, number, name, line, mutated, ident))
    return result


def apply_mutant(text, mutant):
    lines = text.split("\n")
    assert lines[mutant.line - 1] == mutant.original, "file changed under the mutant"
    lines[mutant.line - 1] = mutant.mutated
    return "\n".join(lines)


def read_equivalents(path):
    """{(file, id): reason} from the list of equivalent mutants."""
    table = {}
    if not path.exists():
        return table
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split(None, 2)
        if len(parts) < 3:
            sys.exit(f"{path}:{number}: expected FILE ID REASON")
        table[(parts[0], parts[1])] = parts[2]
    return table


# --------------------------------------------------------------------------
# Restoring: every file a worker has changed, with its original bytes.

_dirty_lock = threading.RLock()
_dirty = {}
_children = set()
_stopping = threading.Event()


def _restore_all():
    with _dirty_lock:
        for path, data in list(_dirty.items()):
            Path(path).write_bytes(data)
            del _dirty[path]


def _on_signal(signum, frame):
    _stopping.set()
    with _dirty_lock:
        for proc in list(_children):
            try:
                os.killpg(proc.pid, signal.SIGKILL)
            except OSError:
                pass
        _restore_all()
        print(f"\nmutate: stopped by signal {signum}; the copies are restored", file=sys.stderr)
        sys.stderr.flush()
        os._exit(128 + signum)


def run(cmd, cwd, timeout=None, log=None):
    """Runs cmd in its own process group; (exit code or None on timeout,
    output)."""
    with _dirty_lock:
        if _stopping.is_set():
            raise SystemExit(1)
        proc = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                start_new_session=True, shell=isinstance(cmd, str))
        _children.add(proc)
    try:
        out, _ = proc.communicate(timeout=timeout)
        code = proc.returncode
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        out, _ = proc.communicate()
        code = None
    finally:
        with _dirty_lock:
            _children.discard(proc)
    text = out.decode(errors="replace")
    if log:
        log.write_text(text)
    return code, text


# --------------------------------------------------------------------------
# Workers: a private copy of the tree and its own build directory.


def tree_files(root, work_dir):
    """The checkout's files, tracked or new, but not the copies."""
    out = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                         cwd=root, check=True, stdout=subprocess.PIPE).stdout
    files = [f for f in out.decode().split("\0") if f and (root / f).is_file()]
    return [f for f in files if not (root / f).resolve().is_relative_to(work_dir.resolve())]


class Worker:
    def __init__(self, index, root, work_dir, args):
        self.index = index
        self.root = root
        self.home = work_dir / f"w{index}"
        self.src = self.home / "src"
        self.build = self.home / "build"
        self.args = args
        self.baseline = None

    def sync(self, files):
        """Makes the copy's files the checkout's: writes only those that
        differ (so the build stays incremental) and drops files gone since."""
        self.src.mkdir(parents=True, exist_ok=True)
        manifest = self.home / "files.txt"
        old = set(manifest.read_text().split("\n")) if manifest.exists() else set()
        for f in files:
            data = (self.root / f).read_bytes()
            target = self.src / f
            if not target.exists() or target.read_bytes() != data:
                target.parent.mkdir(parents=True, exist_ok=True)
                target.write_bytes(data)
                shutil.copymode(self.root / f, target)
        for f in old - set(files):
            if f and (self.src / f).is_file():
                (self.src / f).unlink()
        manifest.write_text("\n".join(sorted(files)))

    def build_cmd(self):
        if self.args.build_cmd:
            return self.args.build_cmd.replace("{build}", str(self.build))
        return ["cmake", "--build", str(self.build), "--target", "talvek_rules_tests",
                "talvek_tests", "-j", str(self.args.build_jobs)]

    def rebuild(self):
        """Rebuilds after a change to one source file of the game; (exit
        code, output). With Makefiles only the rules and game libraries, the
        program and the two test programs are built, without the pictures and tools
        that depend on the library too (the rules code draws no picture)."""
        if self.args.build_cmd or not (self.build / "Makefile").exists():
            return run(self.build_cmd(), self.src)
        make = ["make", "-C", str(self.build), "--no-print-directory"]
        steps = [make + ["talvek_platform/fast", "talvek_rules/fast", "talvek_game/fast"],
                 make + ["-j2", "talvek/fast", "talvek_rules_tests/fast", "talvek_tests/fast"]]
        output = ""
        for step in steps:
            code, out = run(step, self.src)
            output += out
            if code != 0:
                return code, output
        return 0, output

    def test_cmd(self):
        if self.args.test_cmd:
            return self.args.test_cmd.replace("{build}", str(self.build))
        if self.args.runner == "ctest":
            return ["ctest", "--test-dir", str(self.build), "-E", CTEST_EXCLUDE, "-j2",
                    "--stop-on-failure", "--timeout", "60"]
        # The rules' tests first (they are quick and catch most mutants of a
        # rule), then the rest; the first failure ends the run.
        excluded = DEFAULT_EXCLUDED_TESTS + self.args.exclude_test
        options = ["--gtest_fail_fast", "--gtest_brief=1", "--gtest_filter=-" + ":".join(excluded)]
        return " && ".join(shlex.join([str(self.build / "tests" / binary), *options])
                           for binary in ("talvek_rules_tests", "talvek_tests"))

    def test_cwd(self):
        tests = self.build / "tests"
        return tests if tests.is_dir() else self.src

    def prepare(self, files):
        print(f"mutate: bringing {self.home} up to date", flush=True)
        self.sync(files)
        if not self.args.build_cmd and not (self.build / "CMakeCache.txt").exists():
            cmd = ["cmake", "-S", str(self.src), "-B", str(self.build), "-DCMAKE_BUILD_TYPE=Release",
                   "-DTALVEK_TESTS=ON", "-DTALVEK_WERROR=OFF",
                   "-DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST"]
            if shutil.which("ld.lld"):
                cmd += [f"-DCMAKE_{kind}_LINKER_FLAGS=-fuse-ld=lld" for kind in ("EXE", "SHARED", "MODULE")]
            code, out = run(cmd, self.home)
            if code != 0:
                sys.exit(f"mutate: configuring {self.build} failed:\n{out[-3000:]}")
        self.build.mkdir(parents=True, exist_ok=True)
        code, out = run(self.build_cmd(), self.src, log=self.home / "build.log")
        if code != 0:
            sys.exit(f"mutate: the unchanged tree does not build in {self.build}:\n{out[-3000:]}")
        start = time.monotonic()
        code, out = run(self.test_cmd(), self.test_cwd(), log=self.home / "test.log")
        if code != 0:
            sys.exit(f"mutate: the fast suite fails on the unchanged tree ({self.home}/test.log):\n"
                     f"{out[-3000:]}")
        self.baseline = time.monotonic() - start

    def try_mutant(self, m):
        path = self.src / m.path
        start = time.monotonic()
        with _dirty_lock:
            if _stopping.is_set():
                raise SystemExit(1)
            original = path.read_bytes()
            mutated = apply_mutant(original.decode("utf-8"), m).encode("utf-8")
            _dirty[str(path)] = original
            path.write_bytes(mutated)
        try:
            code, out = self.rebuild()
            m.build_seconds = time.monotonic() - start
            if code != 0:
                m.result, m.detail = "unbuilt", first_error(out)
                return
            timeout = max(self.args.timeout, 10 * (self.baseline or 1))
            code, out = run(self.test_cmd(), self.test_cwd(), timeout=timeout)
            if code is None:
                m.result, m.detail = "caught", f"timeout after {timeout:.0f} s"
            elif code != 0:
                m.result, m.detail = "caught", first_failure(out)
            else:
                m.result = "survived"
        finally:
            with _dirty_lock:
                path.write_bytes(original)
                _dirty.pop(str(path), None)
            m.seconds = time.monotonic() - start


def first_error(out):
    for line in out.splitlines():
        if "error" in line:
            return line.strip()[:200]
    return "build failed"


def first_failure(out):
    for line in out.splitlines():
        s = line.strip()
        if s.startswith("[  FAILED  ]") or "***Failed" in s or "(Failed)" in s:
            return s[:200]
    return "tests failed"


# --------------------------------------------------------------------------


def parse_targets(root, targets, skip):
    """[(relative path, (first, last) or None)] from files, folders and
    FILE:FROM-TO line ranges."""
    out = []
    for t in targets:
        line_range = None
        m = re.match(r"^(.*):(\d+)-(\d+)$", t)
        if m:
            t, line_range = m.group(1), (int(m.group(2)), int(m.group(3)))
        p = (Path.cwd() / t).resolve()
        if p.is_dir():
            found = sorted(q for q in p.rglob("*.cpp"))
        elif p.is_file():
            found = [p]
        else:
            sys.exit(f"mutate: no such file or folder: {t}")
        for q in found:
            rel = q.relative_to(root).as_posix()
            if any(fnmatch.fnmatch(q.name, s) or fnmatch.fnmatch(rel, s) for s in skip):
                continue
            out.append((rel, line_range))
    return out


def summary(mutants, out=sys.stdout):
    rows = {}
    for m in mutants:
        r = rows.setdefault(m.path, {"tried": 0, "caught": 0, "equivalent": 0, "survived": 0,
                                     "unbuilt": 0})
        r["tried"] += 1
        if m.result:
            r[m.result] += 1
    total = {k: sum(r[k] for r in rows.values()) for k in ("tried", "caught", "equivalent",
                                                           "survived", "unbuilt")}
    width = max([len(p) for p in rows] + [5])
    print(f"\n{'file':<{width}}  tried caught equiv survived unbuilt  caught%", file=out)
    for p, r in sorted(rows.items()) + [("total", total)]:
        counted = r["caught"] + r["survived"]
        pct = f"{100 * r['caught'] / counted:6.1f}" if counted else "     -"
        print(f"{p:<{width}}  {r['tried']:5} {r['caught']:6} {r['equivalent']:5} {r['survived']:8} "
              f"{r['unbuilt']:7}  {pct}", file=out)
    print("(caught% = caught / (caught + survived); equivalent and unbuilt mutants are left out)",
          file=out)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter,
                                     epilog="\n\n".join(__doc__.split("\n\n")[1:]))
    parser.add_argument("targets", nargs="+", help="files, folders (every .cpp below) or FILE:FROM-TO")
    parser.add_argument("--skip", action="append", default=[], metavar="GLOB",
                        help="leave out files matching GLOB (e.g. '*_screens.cpp')")
    parser.add_argument("--sample", type=int, default=0, help="try a random sample of N mutants")
    parser.add_argument("--seed", type=int, default=1, help="seed of the sample (default 1)")
    parser.add_argument("--jobs", type=int, default=1, help="mutants tried at once, each in its own copy")
    parser.add_argument("--build-jobs", type=int, default=0,
                        help="make jobs per copy (default: 6 shared between the copies)")
    parser.add_argument("--ops", default="", help="comma list of operators: " + ",".join(OPERATORS))
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    parser.add_argument("--work-dir", type=Path, help="where the copies live (default build-mutate/)")
    parser.add_argument("--equivalents", type=Path, help="default tests/mutation_equivalents.txt")
    parser.add_argument("--check-equivalents", action="store_true",
                        help="try the mutants listed as equivalent too, to find stale entries")
    parser.add_argument("--survivors", type=Path, help="also write the survivors to this file")
    parser.add_argument("--rerun", type=Path, metavar="FILE",
                        help="try only the mutants of a survivors file written before (after the "
                             "sample is drawn, so the same --sample and --seed give the same ids)")
    parser.add_argument("--runner", choices=("gtest", "ctest"), default="gtest",
                        help="run the test binary once, stopping at the first failure (default), "
                             "or ctest without the window, install and bot tests")
    parser.add_argument("--exclude-test", action="append", default=[], metavar="PATTERN",
                        help="a further gtest filter pattern to leave out")
    parser.add_argument("--timeout", type=float, default=60, help="least test time-out in seconds")
    parser.add_argument("--keep-logging", action="store_true", help="mutate logging lines too")
    parser.add_argument("--build-cmd", help=argparse.SUPPRESS)  # the tool's own tests
    parser.add_argument("--test-cmd", help=argparse.SUPPRESS)
    args = parser.parse_intermixed_args(argv)

    root = Path(subprocess.run(["git", "rev-parse", "--show-toplevel"], check=True,
                               stdout=subprocess.PIPE, text=True).stdout.strip())
    ops = set(filter(None, args.ops.split(",")))
    if ops - set(OPERATORS):
        sys.exit(f"mutate: unknown operators {sorted(ops - set(OPERATORS))}")
    targets = parse_targets(root, args.targets, args.skip)
    mutants = []
    for rel, line_range in targets:
        text = (root / rel).read_text(encoding="utf-8")
        mutants += mutants_of_text(rel, text, ops, line_range, not args.keep_logging)
    total = len(mutants)
    if args.sample and args.sample < total:
        chosen = set(map(id, random.Random(args.seed).sample(mutants, args.sample)))
        mutants = [m for m in mutants if id(m) in chosen]

    if args.rerun:
        wanted = set(re.findall(r"^(\S+):\d+ \[\w+\] (\S+)$", args.rerun.read_text(), re.M))
        mutants = [m for m in mutants if (m.path, m.ident) in wanted]

    equivalents = read_equivalents(args.equivalents or root / "tests" / "mutation_equivalents.txt")
    for m in mutants:
        reason = equivalents.get((m.path, m.ident))
        if reason:
            m.equivalent_reason = reason
            if not args.check_equivalents:
                m.result = "equivalent"

    if args.list:
        for m in mutants:
            mark = "  (equivalent)" if m.equivalent_reason else ""
            print(f"{m.path}:{m.line} [{m.op}] {m.ident}{mark}\n{m.diff()}")
        print(f"{len(mutants)} of {total} mutants")
        return 0

    todo = [m for m in mutants if not m.result]
    jobs = max(1, min(args.jobs, len(todo) or 1))
    if not args.build_jobs:
        args.build_jobs = max(1, 6 // jobs)
    work_dir = args.work_dir or root / "build-mutate"
    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, _on_signal)
    print(f"mutate: {len(mutants)} of {total} mutants, {len(todo)} to try, {jobs} "
          f"cop{'y' if jobs == 1 else 'ies'} in {work_dir}", flush=True)

    files = tree_files(root, work_dir)
    workers = [Worker(i, root, work_dir, args) for i in range(jobs)]
    started = time.monotonic()
    errors = []

    def guarded(fn):
        def inner(*a):
            try:
                fn(*a)
            except SystemExit as e:
                errors.append(e)
                _stopping.set()
        return inner

    threads = [threading.Thread(target=guarded(w.prepare), args=(files,)) for w in workers]
    for t in threads:
        t.start()
    wait_all(threads)
    if errors:
        print(errors[0].code, file=sys.stderr)
        return 1
    print(f"mutate: copies ready in {time.monotonic() - started:.0f} s, fast suite "
          f"{min(w.baseline for w in workers):.1f} s unchanged", flush=True)

    # Mutants of one file after one another: a copy switching files
    # compiles the one it restored once more.
    queue = sorted(todo, key=lambda m: (m.path, m.line))
    queue_lock = threading.Lock()
    print_lock = threading.Lock()
    done = [0]

    def work(w):
        while not _stopping.is_set():
            with queue_lock:
                if not queue:
                    return
                m = queue.pop(0)
            w.try_mutant(m)
            with print_lock:
                done[0] += 1
                status = m.result.upper()
                if m.equivalent_reason and m.result == "caught":
                    status = "CAUGHT, LISTED AS EQUIVALENT"
                print(f"[{done[0]}/{len(todo)}] {status} {m.path}:{m.line} [{m.op}] {m.ident} "
                      f"{m.seconds:.1f} s {m.detail}", flush=True)
                if m.result == "survived":
                    print(m.diff(), flush=True)

    threads = [threading.Thread(target=guarded(work), args=(w,)) for w in workers]
    for t in threads:
        t.start()
    wait_all(threads)
    if errors:
        print(errors[0].code, file=sys.stderr)
        return 1
    elapsed = time.monotonic() - started

    if args.check_equivalents:
        for m in mutants:
            if m.equivalent_reason and m.result != "caught":
                m.result = "equivalent"
    survivors = [m for m in mutants if m.result == "survived"]
    report = "".join(f"{m.path}:{m.line} [{m.op}] {m.ident}\n{m.diff()}\n" for m in survivors)
    if survivors:
        print("\nSurvivors:\n" + report, end="")
    if args.survivors:
        args.survivors.write_text(report)
    summary(mutants)
    tried = [m for m in mutants if m.seconds]
    if tried:
        each = [m.seconds for m in tried]
        builds = [m.build_seconds for m in tried]
        print(f"{len(tried)} mutants built and tested in {elapsed:.0f} s with {jobs} "
              f"cop{'y' if jobs == 1 else 'ies'}: {statistics.mean(each):.1f} s each on average "
              f"(median {statistics.median(each):.1f} s, of which the build "
              f"{statistics.median(builds):.1f} s)")
    return 0


def wait_all(threads):
    # Joined with a time-out so that the main thread still takes signals.
    for t in threads:
        while t.is_alive():
            t.join(0.2)


if __name__ == "__main__":
    sys.exit(main())
