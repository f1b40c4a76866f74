#!/usr/bin/env python3
"""rotekar-job --import through the real program, with no display and a GUI platform asked
for that cannot start: each example job file comes into the register (status 0, one line
saying which machine and job, the rows there); a bad, a missing, an unreadable file, a file
that is not a register and a register of a newer schema are refused with their status and a
message that names the file, and leave the register byte for byte as it was, with nothing
made beside it; the command line's own mistakes are refused with 64.

Usage: check_import.py ROTEKAR_JOB EXAMPLES_FOLDER"""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

PROGRAM, EXAMPLES = sys.argv[1], sys.argv[2]
EXAMPLE_FILES = ["job.json", "trim.json", "manual-example.json", "one-plane.jsonl",
                 "one-plane-check.jsonl", "two-plane.jsonl"]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    # A QApplication would abort on this platform without a display: the import must make none.
    env["QT_QPA_PLATFORM"] = "xcb"
    env["LANG"] = "ru_RU.UTF-8"
    done = subprocess.run([PROGRAM, *args], capture_output=True, env=env, timeout=60)
    return done.returncode, done.stdout.decode("utf-8", "replace"), \
        done.stderr.decode("utf-8", "replace")


def rows(register, sql):
    # Read-only and immutable: looking must not change what is compared afterwards.
    with sqlite3.connect(f"file:{register}?mode=ro", uri=True) as db:
        return db.execute(sql).fetchone()[0]


def folder_state(folder):
    return {name: open(os.path.join(folder, name), "rb").read()
            for name in sorted(os.listdir(folder))}


# Each example: added, said, its rows there; a second import of it joins the same machine.
for name in EXAMPLE_FILES:
    with tempfile.TemporaryDirectory() as folder:
        register = os.path.join(folder, "register.sqlite")
        path = os.path.join(EXAMPLES, name)
        status, out, err = run("--register", register, "--import", path)
        check(status == 0, f"{name}: status {status}, stderr {err!r}")
        check(err == "", f"{name}: stderr {err!r}")
        lines = out.splitlines()
        check(len(lines) == 1 and "добавлено задание № 1 машины «" in out
              and "машина добавлена в реестр" in out and register in out,
              f"{name}: stdout {out!r}")
        if status != 0:
            continue
        check(rows(register, "SELECT count(*) FROM machines") == 1, f"{name}: one machine")
        check(rows(register, "SELECT count(*) FROM jobs") == 1, f"{name}: one job")
        check(rows(register, "SELECT count(*) FROM runs") >= 1, f"{name}: runs")
        check(rows(register, "SELECT count(*) FROM readings") >= 2, f"{name}: readings")
        check(rows(register, "SELECT count(*) FROM corrections") >= 1, f"{name}: correction")
        check(rows(register, "SELECT count(*) FROM influence_tables") == 1, f"{name}: table")
        status, out, err = run("--register", register, "--import", path)
        check(status == 0 and "задание № 2" in out and "машина уже была в реестре" in out,
              f"{name} again: {status} {out!r} {err!r}")
        check(rows(register, "SELECT count(*) FROM machines") == 1, f"{name} again: machines")
        check(rows(register, "SELECT count(*) FROM jobs") == 2, f"{name} again: jobs")

# The default register, in XDG_DATA_HOME, its folder made.
with tempfile.TemporaryDirectory() as folder:
    os.environ["XDG_DATA_HOME"] = os.path.join(folder, "data")
    status, out, err = run("--import", os.path.join(EXAMPLES, "job.json"))
    register = os.path.join(folder, "data", "rotekar", "register.sqlite")
    check(status == 0 and os.path.isfile(register), f"default register: {status} {err!r}")
    del os.environ["XDG_DATA_HOME"]

JOB = open(os.path.join(EXAMPLES, "job.json"), encoding="utf-8").read()


def good_register(folder):
    register = os.path.join(folder, "register.sqlite")
    status, _, err = run("--register", register, "--import", os.path.join(EXAMPLES,
                                                                         "two-plane.jsonl"))
    assert status == 0, err
    return register


def newer_register(folder):
    register = good_register(folder)
    with sqlite3.connect(register) as db:
        db.execute("PRAGMA user_version = 99")
    db.close()
    return register


def text_register(folder):
    register = os.path.join(folder, "register.sqlite")
    with open(register, "w", encoding="utf-8") as f:
        f.write("машина;место\nДН-17;3\n")
    return register


def no_register(folder):
    return os.path.join(folder, "register.sqlite")


def write(text):
    def make(folder):
        path = os.path.join(folder, "bad.json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path
    return make


def missing(folder):
    return os.path.join(folder, "no-such-job\x1b[31m.json")


def unreadable(folder):
    path = os.path.join(folder, "locked.json")
    shutil.copy(os.path.join(EXAMPLES, "job.json"), path)
    os.chmod(path, 0)
    return path


def example(folder):
    return os.path.join(EXAMPLES, "job.json")


# (what, register, job file, status, words in the message)
REFUSALS = [
    ("a file that is not JSON", good_register, write('{"fields": '), 65,
     ["bad.json", "файл задания не принят", "реестр не изменён"]),
    ("an empty file", good_register, write("\n"), 65, ["bad.json", "не принят"]),
    ("a request without a reading", good_register,
     write(JOB.replace('"EditV10": "7,2", ', "")), 65, ["bad.json", "EditV10"]),
    # Refused only after the machine, the job and its runs were written: all of it goes.
    ("a check run's reading that is no number", good_register,
     write(JOB.replace('"Vo2": "0,9"', '"Vo2": "0,9,"')), 65, ["bad.json", "check_run"]),
    # Three requests, one a line: a batch for rotekar-calc --jsonl, not one job.
    ("a file of several jobs", good_register,
     lambda folder: os.path.join(EXAMPLES, "jobs.jsonl"), 65, ["jobs.jsonl", "line 2"]),
    ("a missing file", good_register, missing, 66,
     ["no-such-job\\u001b[31m.json", "не открывается или не читается"]),
    ("a missing file and no register yet", no_register, missing, 66, ["no-such-job"]),
    ("a bad file and no register yet", no_register, write("[]"), 65, ["bad.json"]),
    ("a register that is a text file", text_register, example, 73,
     ["register.sqlite", "это не реестр «Тримона»", "ничего не добавлено"]),
    ("a register of a newer schema", newer_register, example, 73,
     ["register.sqlite", "более новой версией программы", "schema version 99"]),
]
if os.geteuid() != 0:
    REFUSALS.append(("an unreadable file", good_register, unreadable, 66, ["locked.json"]))

for what, make_register, make_job, expected, words in REFUSALS:
    with tempfile.TemporaryDirectory() as folder:
        register = make_register(folder)
        job = make_job(folder)
        before = folder_state(folder)
        status, out, err = run("--register", register, "--import", job)
        check(status == expected, f"{what}: status {status}, expected {expected}; {err!r}")
        check(out == "", f"{what}: stdout {out!r}")
        check(err.startswith("rotekar-job: ") and err.count("\n") == 1,
              f"{what}: one line on stderr: {err!r}")
        check("\x1b" not in err, f"{what}: an escape reached the terminal: {err!r}")
        for word in words:
            check(word in err, f"{what}: {word!r} not in {err!r}")
        check(folder_state(folder) == before, f"{what}: the folder changed")
        if os.path.exists(job):
            os.chmod(job, 0o600)

# The command line.
USAGE = [
    (["--frobnicate"], ["неизвестный ключ '--frobnicate'", "Справка: rotekar-job --help."]),
    (["job.json"], ["лишний аргумент 'job.json'"]),
    (["--import"], ["--import: нужно значение"]),
    (["--register="], ["--register: имя файла пустое"]),
    (["--import", "a.json", "--import=b.json"], ["ключ задан дважды: --import"]),
    (["-platform", "offscreen"], ["неизвестный ключ '-platform'"]),
]
for args, words in USAGE:
    status, out, err = run(*args)
    check(status == 64, f"{args}: status {status}")
    check(out == "", f"{args}: stdout {out!r}")
    for word in words:
        check(word in err, f"{args}: {word!r} not in {err!r}")

status, out, err = run("--help")
check(status == 0 and out.startswith("Использование: rotekar-job") and "73" in out and err == "",
      f"--help: {status} {out!r} {err!r}")
status, out, err = run("--version")
check(status == 0 and out.startswith("rotekar-job ") and err == "", f"--version: {out!r}")

if failures:
    print(f"{len(failures)} failed")
    sys.exit(1)
print("all passed")
