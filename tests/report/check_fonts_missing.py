#!/usr/bin/env python3
"""rotekar-report without its fonts: exit status 69, the font it could not load named, and
no report left behind, for a PDF and a PNG alike.

Usage: check_fonts_missing.py ROTEKAR_REPORT_WITHOUT_FONTS EMPTY_FONT_FOLDER JOB.json
"""
import os
import subprocess
import sys
import tempfile

REPORT, FOLDER, JOB = sys.argv[1], sys.argv[2], sys.argv[3]
ENV = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


check(os.path.isdir(FOLDER) and not os.listdir(FOLDER), f"{FOLDER} is not an empty folder")
with tempfile.TemporaryDirectory() as out_folder:
    for name in ("report.pdf", "page.png"):
        out = os.path.join(out_folder, name)
        done = subprocess.run([REPORT, JOB, "-o", out], capture_output=True, env=ENV, timeout=60)
        check(done.returncode == 69, f"{name}: status {done.returncode}, {done.stderr!r}")
        expected = (f"rotekar-report: cannot load the font "
                    f"{FOLDER}/LiberationSans-Regular.ttf\n")
        check(done.stderr.decode() == expected, f"{name}: {done.stderr.decode()!r}")
        check(os.listdir(out_folder) == [], f"{name}: left {os.listdir(out_folder)}")
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
