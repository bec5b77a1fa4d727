#!/usr/bin/env python3
"""Runs two builds of the programs with the same seeded random input and
compares what they do: the interactive programs through a pipe (standard
output a file, the transcript mode) and on a pseudo-terminal, mpc2dat on the
test catalogues with several options (the files it writes, its output, its
exit status). Called by scripts/compare-behaviour; exit 0 when everything is
identical, 1 at the first differences (they are kept in WORK/differences)."""

import argparse
import ast
import concurrent.futures
import fcntl
import gzip
import os
import pathlib
import pty
import random
import re
import select
import shutil
import struct
import subprocess
import sys
import termios
import time

PROGRAMS = {
    "ephemeris": "src/ephemeris/ephemeris",
    "cometephemeris": "src/cometephemeris/cometephemeris",
    "planetguide": "src/guides/planetguide",
    "cometguide": "src/guides/cometguide",
}
MPC2DAT = "src/mpc2dat/mpc2dat"

# Element files of the comet folder, each ten numbers (the form of the
# minor planets' sample files).
COMET_FILES = {
    "halley": "1986\n2\n9.4589\n0.967277\n0.587104\n162.2422\n58.8601\n111.8657\n6.0\n4.0\n",
    "atlas": "2024\n9\n27.7405\n1.000118\n0.391424\n139.1109\n21.5597\n308.4924\n4.0\n4.9\n",
    "parabel": "2025 3 1.5 1.0 1.2 45 100 200 4 8\n",
    "encke": "2027\n2\n10.2276\n0.847319\n0.338603\n11.3480\n334.0197\n187.2873\n4.0\n14.4\n",
}
# Files that fail in their own ways, in both folders.
BROKEN_FILES = {
    "kurz": "2020\n5\n31.0\n0.07\n",
    "kaputt": "2020\n5\nabc\n0.07\n2.7\n10\n80\n73\n162\n3.4\n",
    "leer": "",
    "null": "2020 5 31 0.5 0 10 80 73 162 3.4\n",
    "ende": "2020 5 31\x1a 0.5 2.7 10 80 73 162 3.4\n",
}
MINOR_NAMES = ["ceres", "juno", "pallas", "vesta"]
COMET_NAMES = list(COMET_FILES)
OTHER_NAMES = list(BROKEN_FILES) + ["nix", "Ceres", "a/b", "ordner", "x" * 20, "ceres.dat", ""]


# ---------------------------------------------------------------- random input

def real_text(rng, low, high, decimals=3):
    value = rng.uniform(low, high)
    return f"{value:.{rng.randint(0, decimals)}f}"


def bad_number(rng):
    return rng.choice(["abc", "1,5", "12x", "-", "+", ".", "1e", "1e99", "$", "--3", "1.2.3",
                       "\u00e4", "0x10", "1d5"])


def answer(rng, token):
    """One answer line: the token with some editing, blanks and a line end."""
    text = token
    roll = rng.random()
    if roll < 0.05:
        text = "zz\x08\x08" + text  # taken back with Backspace
    elif roll < 0.08:
        text = "999\x1b" + text  # taken back with Escape
    elif roll < 0.11:
        text = " \t " + text + "  "
    elif roll < 0.13:
        text = "\n" + text  # an empty line first
    elif roll < 0.14:
        text = text + " " + text  # a second token for the next read
    return text + rng.choice(["\n", "\n", "\n", "\r", "\r\n"])


def number(rng, valid, bad_rate=0.012):
    return bad_number(rng) if rng.random() < bad_rate else valid


def date_answers(rng, year_range):
    year = rng.choice([str(rng.randint(*year_range)), real_text(rng, *year_range, 1), "1582",
                       "2000", "-500", "0"])
    month = rng.choice([str(rng.randint(1, 12))] * 6 + ["0", "13", "2.5", "-1"])
    day = rng.choice([str(rng.randint(1, 28))] * 4 + ["31", "15.5", "0", "4.75", "40"])
    return [number(rng, year), number(rng, month), number(rng, day)]


def step_answer(rng):
    step = rng.choice([str(rng.randint(-60, 60))] * 20 + ["0", "1", "32767", "-32768", "40000",
                      "-40000", "1.5", "$1F", "$FFFF", "+7", "365"])
    return number(rng, step)


def yes_no(rng):
    return rng.choice(["j", "J", "n", "N", "j", "n", "x", "", "ja", "nein", " j"])


def minor_elements(rng):
    out = date_answers(rng, (1900, 2100))
    if rng.random() < 0.15:
        out.append(rng.choice(["1", "1.5", "-0.1", "2"]))  # refused, asked again
    out.append(number(rng, real_text(rng, 0, 0.5, 7)))
    if rng.random() < 0.15:
        out.append(rng.choice(["0", "-2.5"]))
    out.append(number(rng, real_text(rng, 0.8, 6, 7)))
    for low, high in [(0, 40), (0, 360), (0, 360), (0, 360), (3, 18)]:
        out.append(number(rng, real_text(rng, low, high, 5)))
    return out


def comet_elements(rng):
    out = date_answers(rng, (1950, 2060))
    if rng.random() < 0.1:
        out.append(rng.choice(["-0.5", "-1"]))
    out.append(number(rng, rng.choice([real_text(rng, 0, 0.99, 6), "1", "1.0",
                                       real_text(rng, 1, 3, 6), "0"])))
    if rng.random() < 0.15:
        out.append(rng.choice(["0", "-1.2"]))
    out.append(number(rng, real_text(rng, 0.05, 8, 6)))
    for low, high in [(0, 180), (0, 360), (0, 360), (0, 8), (0, 16)]:
        out.append(number(rng, real_text(rng, low, high, 4)))
    return out


def calculation_script(rng, names, elements):
    """The keys of one run of ephemeris or cometephemeris."""
    lines = []
    title = rng.random()
    if title < 0.2:
        lines.append(" ")  # the space the title asks for, then the answers
    for _ in range(rng.choice([1, 1, 1, 2, 2, 3])):
        lines += date_answers(rng, (1800, 2200))
        lines.append(step_answer(rng))
        use_file = rng.random() < 0.55
        lines.append(rng.choice(["j", "J"]) if use_file else rng.choice(["n", "N", "x", ""]))
        if use_file:
            roll = rng.random()
            lines.append(rng.choice(names) if roll < 0.8 else rng.choice(OTHER_NAMES))
        else:
            lines += elements(rng)
        lines.append(yes_no(rng))
    keys = "".join(answer(rng, line) for line in lines)
    return finish(rng, keys)


def guide_script(rng):
    keys = rng.choice(["", " ", "\n", "x", "j\n", "\x1b", "abc\n1993\n", "\x03", " \n \n"])
    return finish(rng, keys)


def finish(rng, keys):
    data = keys.encode("utf-8")
    if rng.random() < 0.03 and data:
        at = rng.randrange(len(data))
        data = data[:at] + b"\x03" + data[at:]  # Ctrl-C somewhere
    if rng.random() < 0.2 and data:
        data = data[:rng.randrange(len(data))]  # the input ends early
    return data


def script_for(program, rng):
    if program == "ephemeris":
        return calculation_script(rng, MINOR_NAMES, minor_elements)
    if program == "cometephemeris":
        return calculation_script(rng, COMET_NAMES, comet_elements)
    return guide_script(rng)


# ------------------------------------------------------------------- the runs

def make_home(home, samples):
    klein = home / "daten" / "klein"
    komet = home / "daten" / "komet"
    klein.mkdir(parents=True)
    komet.mkdir(parents=True)
    for f in sorted(pathlib.Path(samples).glob("*.dat")):
        shutil.copy(f, klein / f.name)
    for name, text in COMET_FILES.items():
        (komet / f"{name}.dat").write_text(text)
    for folder in (klein, komet):
        for name, text in BROKEN_FILES.items():
            (folder / f"{name}.dat").write_text(text)
        (folder / "ordner.dat").mkdir()


def environment(home):
    return {"HOME": str(home), "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "TERM": "xterm"}


def run_piped(binary, keys, env, out_path, arguments=()):
    with open(out_path, "wb") as out:
        try:
            r = subprocess.run([binary, *arguments], input=keys, stdout=out, stderr=subprocess.PIPE,
                               env=env, timeout=30)
            status, err = r.returncode, r.stderr
        except subprocess.TimeoutExpired:
            status, err = "timeout", b""
    return status, pathlib.Path(out_path).read_bytes(), err


def run_on_pty(binary, keys, env, timeout=20.0):
    """The program on a pseudo-terminal of 80x25. The keys are typed in small
    groups, each once the output has stopped for a while, so that the paints
    do not depend on how fast the keys arrive."""
    pid, fd = pty.fork()
    if pid == 0:
        # The size before the program starts: a later change would be a
        # SIGWINCH and a repaint at a moment of its own.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.execve(binary, [binary], env)
    output = bytearray()
    deadline = time.monotonic() + timeout

    def drain(quiet):
        while time.monotonic() < deadline:
            ready, _, _ = select.select([fd], [], [], quiet)
            if not ready:
                return True
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                return False
            if not chunk:
                return False
            output.extend(chunk)
        return False

    alive = drain(0.3)
    # Whole answer lines at a time; Ctrl-C alone.
    groups = re.findall(rb"[^\n\r\x03]*(?:\r\n|[\n\r\x03])|[^\n\r\x03]+$", keys)
    for group in groups:
        if not alive:
            break
        try:
            os.write(fd, group.replace(b"\n", b"\r"))
        except OSError:
            break
        alive = drain(0.05)
    if alive:
        os.write(fd, b"\x03")  # a terminal never ends its input: Ctrl-C ends the run
        drain(0.3)
    while drain(0.2):
        if time.monotonic() >= deadline:
            break
    status = "timeout"
    end = time.monotonic() + 5
    while time.monotonic() < end:
        done, raw = os.waitpid(pid, os.WNOHANG)
        if done:
            status = os.waitstatus_to_exitcode(raw)
            break
        drain(0.05)
    if status == "timeout":
        os.kill(pid, 9)
        os.waitpid(pid, 0)
    os.close(fd)
    return status, bytes(output), b""


def compare_interactive(args, work, runs_done, reach):
    home = work / "home"
    make_home(home, args.samples)
    env = environment(home)
    differences = []

    def one(task):
        program, index, mode = task
        rng = random.Random(f"{args.seed}:{program}:{index}:{mode}")
        keys = script_for(program, rng)
        results = []
        for side, build in (("old", args.old), ("new", args.new)):
            binary = str(pathlib.Path(build) / PROGRAMS[program])
            if mode == "pipe":
                out = work / "out" / f"{program}-{index}-{side}"
                results.append(run_piped(binary, keys, env, out))
                out.unlink()
            else:
                results.append(run_on_pty(binary, keys, env))
        return task, keys, results

    (work / "out").mkdir()
    # The command lines first: --help, --version and the usage errors.
    command_lines = [["--help"], ["--version"], ["--bogus"], ["ceres"], ["--help", "x"], ["-"]]
    for program in PROGRAMS:
        for arguments in command_lines:
            results = [run_piped(str(pathlib.Path(build) / PROGRAMS[program]), b"", env,
                                 work / "out" / "arguments", arguments)
                       for build in (args.old, args.new)]
            runs_done["command line"] = runs_done.get("command line", 0) + 1
            if results[0] != results[1]:
                task = (program, " ".join(arguments), "command line")
                differences.append((task, b"", results[0], results[1]))
    tasks = [(p, i, "pipe") for p in PROGRAMS for i in range(args.runs)]
    tasks += [(p, i, "pty") for p in PROGRAMS for i in range(args.pty_runs)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for task, keys, (old, new) in pool.map(one, tasks):
            runs_done[task[2]] = runs_done.get(task[2], 0) + 1
            if task[2] == "pipe":
                # How deep the runs reach: their endings and the tables shown.
                seen = reach.setdefault(task[0], {"tables": 0, "status": {}})
                seen["tables"] += old[1].count("K-E [AE]".encode())
                seen["status"][old[0]] = seen["status"].get(old[0], 0) + 1
            if old != new:
                differences.append((task, keys, old, new))
    return differences


def catalogue_strings(header):
    """The catalogue lines of a test header: its string constants."""
    text = pathlib.Path(header).read_text()
    lines = []
    for body in re.findall(r"inline const std::string \w+ =\s*((?:\"(?:[^\"\\]|\\.)*\"\s*)+);",
                           text):
        parts = re.findall(r"\"((?:[^\"\\]|\\.)*)\"", body)
        lines.append("".join(ast.literal_eval('"' + p + '"') for p in parts))
    return lines


def mpc2dat_cases(args, work):
    cat = work / "catalogues"
    cat.mkdir()
    fixtures = pathlib.Path(args.fixtures)
    minor = catalogue_strings(fixtures / "catalogue_lines.h")
    comets = catalogue_strings(fixtures / "comet_lines.h")
    (cat / "minor.txt").write_text("".join(line + "\n" for line in minor))
    (cat / "comets.txt").write_text("".join(line + "\n" for line in comets))
    mixed = "".join(line + "\r\n" for line in minor + comets)
    (cat / "mixed.txt").write_text(mixed)
    with gzip.open(cat / "mixed.txt.gz", "wt") as f:
        f.write(mixed)
    (cat / "truncated.gz").write_bytes((cat / "mixed.txt.gz").read_bytes()[:-30])
    (cat / "folder").mkdir()
    catalogues = ["minor.txt", "comets.txt", "mixed.txt", "mixed.txt.gz", "truncated.gz",
                  "folder", "missing.txt", "-"]
    if args.catalogue_samples and pathlib.Path(args.catalogue_samples).is_dir():
        for f in sorted(pathlib.Path(args.catalogue_samples).glob("*")):
            if f.suffix.lower() in (".dat", ".txt"):
                shutil.copy(f, cat / f.name)
                catalogues.append(f.name)
    # Objects: the designations and names of the lines, and some that are none.
    objects = ["Ceres", "ceres", "CERES", "1", "00001", "Pallas", "2", "433", "3708", "1974 FV1",
               "100000", "A0000", "620000", "~0000", "Astronautica", "1P", "Halley", "0001P",
               "C/2023 A3", "CK23A030", "2P", "Encke", "12P", "Pons-Brooks", "nix", "",
               "2019 AB", "K19A00B"]
    for line in minor:
        objects.append(line[:7].strip())
        objects.append(line[166:194].strip().strip("()").split(") ")[-1])
    for line in comets:
        objects.append(line[102:158].strip())
    objects = sorted(set(objects))
    options = [[], [], ["--stdout"], ["--equinox", "J2000"], ["--equinox", "epoch"],
               ["--equinox", "2027.5"], ["--equinox=2027-03-15"], ["--equinox", "1700"],
               ["--equinox", "2024-02-30"], ["--force"], ["--folder", "out"],
               ["--folder", "missing/deeper"], ["--bogus"], ["--help"], ["--version"], ["--"]]
    rng = random.Random(f"{args.seed}:mpc2dat")
    cases = []
    for index in range(args.mpc2dat_runs):
        opts = list(rng.choice(options))
        if rng.random() < 0.3:
            opts += rng.choice(options)
        chosen = rng.sample(objects, rng.choice([0, 1, 1, 1, 2, 3, 5]))
        if len(chosen) == 1 and rng.random() < 0.3:
            opts += ["--name", rng.choice(["x", "neu", "a" * 16, "a/b", ".", "-x"])]
        cases.append((index, opts, rng.choice(catalogues), chosen, rng.random() < 0.3))
    return cases


def snapshot(root):
    files = {}
    for path in sorted(root.rglob("*")):
        rel = str(path.relative_to(root))
        files[rel] = path.read_bytes() if path.is_file() else "folder"
    return files


def compare_mpc2dat(args, work, reach):
    differences = []
    cases = mpc2dat_cases(args, work)
    home = work / "mpc2dat-home"
    stdin_catalogue = (work / "catalogues" / "mixed.txt").read_bytes()
    for case in cases:
        index, opts, catalogue, objects, existing = case
        results = []
        for build in (args.old, args.new):
            if home.exists():
                shutil.rmtree(home)
            (home / "daten" / "klein").mkdir(parents=True)
            if existing:
                (home / "daten" / "klein" / "ceres.dat").write_text("alt\n")
                (home / "daten" / "komet").mkdir()
                (home / "daten" / "komet" / "halley.dat").write_text("alt\n")
            source = catalogue if catalogue == "-" else str(work / "catalogues" / catalogue)
            command = [str(pathlib.Path(build) / MPC2DAT)] + opts + [source] + objects
            try:
                r = subprocess.run(command, input=stdin_catalogue if catalogue == "-" else b"",
                                   capture_output=True, env=environment(home), cwd=home,
                                   timeout=30)
                results.append((r.returncode, r.stdout, r.stderr, snapshot(home)))
            except subprocess.TimeoutExpired:
                results.append(("timeout",))
        if results[0] != results[1]:
            differences.append((case, results[0], results[1]))
        old = results[0]
        if old[0] != "timeout":
            reach["status"][old[0]] = reach["status"].get(old[0], 0) + 1
            reach["files"] += sum(1 for name in old[3] if name.endswith(".dat"))
    return len(cases), differences


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--old", required=True, help="build folder of the revision")
    parser.add_argument("--new", required=True, help="build folder of the working tree")
    parser.add_argument("--work", required=True, help="an empty folder for the runs")
    parser.add_argument("--samples", required=True, help="the sample element files")
    parser.add_argument("--fixtures", required=True, help="the folder of catalogue_lines.h and comet_lines.h")
    parser.add_argument("--catalogue-samples", help="a folder of real catalogue lines")
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--pty-runs", type=int, default=100)
    parser.add_argument("--mpc2dat-runs", type=int, default=400)
    parser.add_argument("--seed", default="1")
    parser.add_argument("--jobs", type=int, default=6)
    args = parser.parse_args()
    args.old = os.path.abspath(args.old)
    args.new = os.path.abspath(args.new)
    work = pathlib.Path(args.work).resolve()

    started = time.monotonic()
    runs_done = {}
    reach = {}
    interactive = compare_interactive(args, work, runs_done, reach)
    reach_mpc2dat = {"status": {}, "files": 0}
    mpc2dat_runs, mpc2dat = compare_mpc2dat(args, work, reach_mpc2dat)
    seconds = time.monotonic() - started
    print(f"compare-behaviour: {runs_done.get('command line', 0)} command lines, "
          f"{runs_done.get('pipe', 0)} runs through a pipe, "
          f"{runs_done.get('pty', 0)} on a pseudo-terminal ({len(PROGRAMS)} programs), "
          f"{mpc2dat_runs} runs of mpc2dat, in {seconds:.0f} s")
    for program, seen in reach.items():
        endings = ", ".join(f"{status}: {count}" for status, count in
                            sorted(seen["status"].items(), key=lambda item: str(item[0])))
        print(f"  {program}: {seen['tables']} tables; exit statuses {endings}")
    endings = ", ".join(f"{status}: {count}"
                        for status, count in sorted(reach_mpc2dat["status"].items()))
    print(f"  mpc2dat: {reach_mpc2dat['files']} element files; exit statuses {endings}")
    if not interactive and not mpc2dat:
        print("identical")
        return 0
    keep = work / "differences"
    keep.mkdir(exist_ok=True)
    for n, ((program, index, mode), keys, old, new) in enumerate(interactive):
        stem = keep / re.sub(r"[^A-Za-z0-9.-]+", "_", f"{program}-{mode}-{index}")
        stem.with_suffix(".keys").write_bytes(keys)
        for side, result in (("old", old), ("new", new)):
            stem.with_suffix(f".{side}.out").write_bytes(result[1])
            stem.with_suffix(f".{side}.err").write_bytes(result[2])
            stem.with_suffix(f".{side}.status").write_text(f"{result[0]}\n")
        if n < 10:
            print(f"differs: {program} ({mode}), run {index}: status {old[0]} / {new[0]}; "
                  f"keys in {stem}.keys")
    for n, (case, old, new) in enumerate(mpc2dat):
        index, opts, catalogue, objects, existing = case
        if n < 10:
            print(f"differs: mpc2dat {' '.join(opts)} {catalogue} {' '.join(objects)}"
                  f"{' (files there)' if existing else ''}: status {old[0]} / {new[0]}")
    print(f"{len(interactive)} interactive and {len(mpc2dat)} mpc2dat runs differ "
          f"(kept in {keep})")
    return 1


if __name__ == "__main__":
    sys.exit(main())
