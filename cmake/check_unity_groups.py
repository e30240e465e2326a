#!/usr/bin/env python3
"""Finds names that two sources of one unity batch both define in an unnamed
namespace.

    cmake/check_unity_groups.py BUILD_DIR [-j N]

A clash of two such variables or classes stops the compiler, but two functions
of one name may both compile, and then a call in one file can quietly go to the
other file's overload. Each source of every batch in BUILD_DIR (a build with
FROSTRIKE_UNITY_BUILD on) is compiled alone without optimisation, and the
names its object file defines in an unnamed namespace are compared with those
of the other sources of its batch. Exits 1 if any name is shared.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile


def batches(build_dir):
    """(unity file, its sources, its compile arguments) for every batch."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        commands = json.load(f)
    for entry in commands:
        unity = entry["file"]
        if "/Unity/unity_" not in unity:
            continue
        with open(unity) as f:
            sources = re.findall(r'^#include "([^"]+)"', f.read(), re.M)
        args = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        yield unity, sources, args, entry["directory"]


def source_command(args, source, obj):
    """The batch's compile arguments for one source, unoptimised, into obj."""
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-c"):
            skip = True
            continue
        if re.fullmatch(r"-O\d|-g\d?", a):
            continue
        out.append(a)
    return out + ["-O0", "-c", source, "-o", obj]


def local_names(obj):
    """Names the object defines inside an unnamed namespace, without arguments."""
    text = subprocess.run(["nm", "-C", obj], capture_output=True, text=True, check=True).stdout
    names = set()
    marker = "(anonymous namespace)::"
    for line in text.splitlines():
        parts = line.split(" ", 2)
        if len(parts) < 3 or not parts[1].islower() or marker not in parts[2]:
            continue
        symbol = parts[2]
        at = symbol.rfind(marker)
        name = re.split(r"[(<]", symbol[at + len(marker):], 1)[0]
        scope = symbol[:at].split(" ")[-1]
        names.add(scope + name)
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("-j", type=int, default=2, help="compilers at once (default 2)")
    options = parser.parse_args()

    found = list(batches(options.build_dir))
    if not found:
        sys.exit(f"{options.build_dir}: no unity batches in compile_commands.json")
    names = {}
    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(options.j) as pool:
        jobs = {}
        for unity, sources, args, directory in found:
            for source in sources:
                obj = os.path.join(tmp, f"{len(jobs)}.o")
                command = source_command(args, source, obj)
                jobs[source] = (pool.submit(subprocess.run, command, cwd=directory, capture_output=True,
                                            text=True), obj)
        for source, (job, obj) in jobs.items():
            result = job.result()
            if result.returncode != 0:
                sys.exit(f"{source} does not compile on its own:\n{result.stderr}")
            names[source] = local_names(obj)

    shared = 0
    for unity, sources, _, _ in found:
        for i, a in enumerate(sources):
            for b in sources[i + 1:]:
                for name in sorted(names[a] & names[b]):
                    print(f"{os.path.basename(unity)}: {name} in both {a} and {b}")
                    shared += 1
    print(f"{sum(len(s) for _, s, _, _ in found)} sources in {len(found)} batches, {shared} shared names")
    sys.exit(1 if shared else 0)


if __name__ == "__main__":
    main()
