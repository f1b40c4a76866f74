#!/usr/bin/python3
"""Runs every example command of Markdown documents and compares what it prints with what
the document shows.

An example is a fenced code block of class `console`: a line starting with `$ ` is a
command, the lines after it, up to the next command or the end of the block, are what it
prints (standard output and standard error together). The commands run with bash in the
examples folder (a copy of it, so that an example that writes a file leaves the source tree
as it was), with the folders of the built programs first on PATH. Every file of the examples
folder is used by an example of one of the documents.

Usage: check_doc_examples.py EXAMPLES_DIR PROGRAM_DIRS DOCUMENT...
       (PROGRAM_DIRS: one folder, or several separated by ':')
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile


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
    examples_dir, program_dirs, documents = sys.argv[1], sys.argv[2], sys.argv[3:]
    pairs = []
    for document in documents:
        with open(document, encoding="utf-8") as f:
            found = examples(f.read())
        if not found:
            raise SystemExit(f"{document}: no examples found")
        pairs += found
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    programs = os.pathsep.join(os.path.abspath(d) for d in program_dirs.split(os.pathsep))
    env["PATH"] = programs + os.pathsep + env.get("PATH", "")
    failures = 0
    scratch = tempfile.TemporaryDirectory()
    workdir = os.path.join(scratch.name, "examples")
    shutil.copytree(examples_dir, workdir)
    for command, expected in pairs:
        run = subprocess.run(["bash", "-c", command], cwd=workdir, env=env,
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
    scratch.cleanup()
    print(f"{len(pairs)} examples, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
