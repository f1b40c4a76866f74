#!/usr/bin/python3
"""Runs every example command of a Markdown document and compares what it prints with what
the document shows.

An example is a fenced code block of class `console`: a line starting with `$ ` is a
command, the lines after it, up to the next command or the end of the block, are what it
prints (standard output and standard error together). The commands run with bash in the
examples folder, with the folder of the built programs first on PATH.

Usage: check_doc_examples.py DOCUMENT EXAMPLES_DIR PROGRAM_DIR
"""

import os
import re
import subprocess
import sys


def examples(text):
    """(command, expected output) pairs, in the document's order."""
    found = []
    for block in re.findall(r"^```console\n(.*?)^```$", text, re.S | re.M):
        for line in block.splitlines(keepends=True):
            if line.startswith("$ "):
                found.append([line[2:].rstrip("\n"), ""])
            elif found:
                found[-1][1] += line
            else:
                raise SystemExit("output before the first command:\n" + block)
    return found


def main():
    document, examples_dir, program_dir = sys.argv[1:]
    with open(document, encoding="utf-8") as f:
        text = f.read()
    pairs = examples(text)
    if not pairs:
        raise SystemExit(f"{document}: no examples found")
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    env["PATH"] = os.path.abspath(program_dir) + os.pathsep + env.get("PATH", "")
    failures = 0
    for command, expected in pairs:
        run = subprocess.run(["bash", "-c", command], cwd=examples_dir, env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        actual = run.stdout.decode("utf-8", "replace")
        if actual == expected:
            print(f"ok: {command}")
        else:
            failures += 1
            print(f"FAILED: {command}\n--- the document shows:\n{expected}"
                  f"--- the command printed:\n{actual}---")
    # The examples folder holds exactly what the examples use.
    commands = "\n".join(command for command, _ in pairs)
    for name in sorted(os.listdir(examples_dir)):
        if not re.search(r"(?<![\w.-])" + re.escape(name) + r"(?![\w.-])", commands):
            failures += 1
            print(f"FAILED: {name} in {examples_dir} is used by no example")
    print(f"{len(pairs)} examples, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
