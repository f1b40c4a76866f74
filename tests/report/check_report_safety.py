#!/usr/bin/env python3
"""rotekar-report against a hostile or careless user: the report is written only to a file of
its own name (never through a symbolic link, never into a device, a pipe or a folder, never
leaving a temporary file behind), the texts of a job act on nothing (a terminal, the PDF's
title and metadata), keep their line breaks, and are bounded in what the report draws; a bad
output name or request file gets a clear message.

Usage: check_report_safety.py ROTEKAR_REPORT ROTEKAR_CALC JOB.json
"""
import json
import os
import re
import resource
import signal
import stat
import subprocess
import sys
import tempfile

REPORT, CALC, EXAMPLE = (os.path.abspath(a) for a in sys.argv[1:4])
ENV = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
ENV.pop("DISPLAY", None)
ENV.pop("WAYLAND_DISPLAY", None)
with open(EXAMPLE, encoding="utf-8") as f:
    REQUEST = json.load(f)
JOB = REQUEST["job"]
TEMPORARY = ".rotekar-report-"
# Bytes that would act on a terminal or reorder a line, wherever they turned up.
ACTING = re.compile("[\x00-\x08\x0b-\x1f\x7f-\x9f\u200e\u200f\u202a-\u202e\u2066-\u2069]")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def run(args, stdin=None, cwd=None, preexec=None):
    return subprocess.run(args, input=stdin, capture_output=True, env=ENV, timeout=60, cwd=cwd,
                          preexec_fn=preexec)


def write_job(folder, request, name="job.json"):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(request, ensure_ascii=False) + "\n")
    return path


def leftovers(*folders):
    return [os.path.join(f, n) for f in folders for n in os.listdir(f) if n.startswith(TEMPORARY)]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def pdf_text(path):
    return run(["pdftotext", path, "-"]).stdout.decode()


def check_refused_names():
    """A name that is a link (to a file, to a pipe standing for a device, to nothing), a pipe
    or a folder: status 73, a message saying so, nothing written anywhere."""
    with tempfile.TemporaryDirectory() as folder:
        job = write_job(folder, REQUEST)
        out = os.path.join(folder, "out")
        elsewhere = os.path.join(folder, "elsewhere")
        os.mkdir(out)
        os.mkdir(elsewhere)
        secret = os.path.join(elsewhere, "secret.pdf")
        with open(secret, "wb") as f:
            f.write(b"kept")
        os.chmod(secret, 0o600)
        fifo = os.path.join(elsewhere, "device.pdf")
        os.mkfifo(fifo)
        os.symlink(secret, os.path.join(out, "to-file.pdf"))
        os.symlink(fifo, os.path.join(out, "to-device.pdf"))
        os.symlink(os.path.join(elsewhere, "ghost.pdf"), os.path.join(out, "dangling.pdf"))
        os.symlink("to-file.pdf", os.path.join(out, "chain.pdf"))
        os.mkfifo(os.path.join(out, "pipe.pdf"))
        os.mkdir(os.path.join(out, "folder.png"))
        link = "the name is a symbolic link, and a report is never written through one"
        cases = [("to-file.pdf", link), ("to-device.pdf", link), ("dangling.pdf", link),
                 ("chain.pdf", link), ("pipe.pdf", "the name is not a regular file (a device, a "
                                                   "pipe or a socket)"),
                 ("folder.png", "the name is a folder")]
        before = {f: sorted(os.listdir(f)) for f in (out, elsewhere)}
        for name, reason in cases:
            path = os.path.join(out, name)
            done = run([REPORT, job, "-o", path])
            check(done.returncode == 73, f"{name}: status {done.returncode}")
            expected = f"rotekar-report: cannot write {path}: {reason}\n"
            check(done.stderr.decode() == expected, f"{name}: {done.stderr.decode()!r}")
            check({f: sorted(os.listdir(f)) for f in (out, elsewhere)} == before,
                  f"{name}: files made: {os.listdir(out)} {os.listdir(elsewhere)}")
        check(read(secret) == b"kept", "the link's target was written")
        check(stat.S_IMODE(os.stat(secret).st_mode) == 0o600, "the link's target changed mode")
        check(stat.S_ISFIFO(os.stat(fifo).st_mode), "the pipe behind the link was replaced")
        for name in ("to-file.pdf", "to-device.pdf", "dangling.pdf", "chain.pdf"):
            check(os.path.islink(os.path.join(out, name)), f"{name}: no longer a link")


def check_written_names():
    """A new file honours the umask; an existing one is replaced by a new file (not written
    into: another name for the old one keeps the old content) with its permissions kept; a
    folder named through a link is a folder like any other; nothing temporary stays."""
    with tempfile.TemporaryDirectory() as folder:
        job = write_job(folder, REQUEST)
        real = os.path.join(folder, "real")
        os.mkdir(real)
        os.symlink(real, os.path.join(folder, "via-link"))

        new = os.path.join(real, "new.pdf")
        done = run([REPORT, job, "-o", new], preexec=lambda: os.umask(0o027))
        check(done.returncode == 0, f"new: status {done.returncode} {done.stderr!r}")
        check(read(new)[:5] == b"%PDF-", "new: not a PDF")
        check(stat.S_IMODE(os.stat(new).st_mode) == 0o640,
              f"new: mode {oct(os.stat(new).st_mode)} under umask 027")

        old = os.path.join(real, "old.pdf")
        other_name = os.path.join(real, "other-name.pdf")
        with open(old, "wb") as f:
            f.write(b"old")
        os.chmod(old, 0o604)
        os.link(old, other_name)
        done = run([REPORT, job, "-o", old])
        check(done.returncode == 0, f"replace: status {done.returncode} {done.stderr!r}")
        check(read(old)[:5] == b"%PDF-", "replace: the old content stayed")
        check(read(other_name) == b"old", "replace: written into the old file")
        check(stat.S_IMODE(os.stat(old).st_mode) == 0o604,
              f"replace: mode {oct(os.stat(old).st_mode)}, not the old file's")

        done = run([REPORT, job, "-o", "page.png"], cwd=os.path.join(folder, "via-link"))
        check(done.returncode == 0, f"folder through a link: status {done.returncode}")
        check(os.path.isfile(os.path.join(real, "page.png")), "folder through a link: no file")
        check(leftovers(folder, real) == [], f"left behind: {leftovers(folder, real)}")


def limit_file_size(ignore_signal):
    def apply():
        resource.setrlimit(resource.RLIMIT_FSIZE, (2000, 2000))
        if ignore_signal:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    return apply


def check_failed_writes():
    """A write that fails half-way (the file size limit, as a full disk would) leaves the old
    file and no temporary one, whether the program reports it (73) or the limit's signal ends
    the program."""
    with tempfile.TemporaryDirectory() as folder:
        job = write_job(folder, REQUEST)
        out = os.path.join(folder, "r.pdf")
        with open(out, "wb") as f:
            f.write(b"old")
        done = run([REPORT, job, "-o", out], preexec=limit_file_size(True))
        check(done.returncode == 73, f"size limit: status {done.returncode}")
        check(done.stderr.decode().startswith(f"rotekar-report: cannot write {out}: "),
              f"size limit: {done.stderr.decode()!r}")
        done = run([REPORT, job, "-o", out], preexec=limit_file_size(False))
        check(done.returncode == -signal.SIGXFSZ,
              f"size limit's signal: status {done.returncode} {done.stderr!r}")
        check(read(out) == b"old", "size limit: the old file was changed")
        check(sorted(os.listdir(folder)) == ["job.json", "r.pdf"],
              f"size limit: left {os.listdir(folder)}")


def check_output_name_rule():
    """A file name that is only the ending is refused whatever folder is before it."""
    with tempfile.TemporaryDirectory() as folder:
        job = write_job(folder, REQUEST)
        os.mkdir(os.path.join(folder, "sub"))
        for name in (".pdf", "./.pdf", "sub/.PNG", os.path.join(folder, ".png")):
            done = run([REPORT, job, "-o", name], cwd=folder)
            check(done.returncode == 64, f"{name}: status {done.returncode}")
            expected = (f"rotekar-report: the output's file name is only its ending: give it a "
                        f"name before .pdf or .png, got '{name}'\n"
                        f"Try 'rotekar-report --help'.\n")
            check(done.stderr.decode() == expected, f"{name}: {done.stderr.decode()!r}")
        check(sorted(os.listdir(folder)) == ["job.json", "sub"] and
              os.listdir(os.path.join(folder, "sub")) == [], "a hidden report was written")
        done = run([REPORT, job, "-o", "x.pdf"], cwd=folder)
        check(done.returncode == 0, f"x.pdf: status {done.returncode}")


def check_quoted_in_messages():
    """A key, a file name, an option with escape sequences and a bidirectional override: shown
    as escapes in every message, as rotekar-calc shows them."""
    key = "\u001b[31mX\u202e"
    bad = dict(REQUEST, check_run={key: "1"})
    line = json.dumps(bad, ensure_ascii=False)
    answer = json.loads(run([CALC, "--jsonl"], (line + "\n").encode()).stdout)
    check(answer["message"] == 'unknown key "\\u001b[31mX\\u202e" in "check_run"',
          f"rotekar-calc: {answer['message']!r}")
    with tempfile.TemporaryDirectory() as folder:
        bad_job = write_job(folder, bad, "bad.json")
        job = write_job(folder, REQUEST)
        out = os.path.join(folder, "r.pdf")
        done = run([REPORT, bad_job, "-o", out])
        check(done.returncode == 65, f"key: status {done.returncode}")
        check(done.stderr.decode() == f"rotekar-report: {bad_job}: {answer['message']}\n",
              f"key: {done.stderr.decode()!r}")
        named = os.path.join(folder, "\x1b]0;x\x07\u202e.json")
        messages = [
            (run([REPORT, named, "-o", out]), 66,
             f"rotekar-report: cannot read {folder}/\\u001b]0;x\\u0007\\u202e.json: "
             "No such file or directory\n"),
            (run([REPORT, job, "-o", os.path.join(folder, "no\nfolder", "\x1b[2J.pdf")]), 73,
             f"rotekar-report: cannot write {folder}/no\\u000afolder/\\u001b[2J.pdf: "
             "No such file or directory\n"),
            (run([REPORT, job, "-o", "r\x9b.txt"]), 64,
             "rotekar-report: the output's name must end in .pdf or .png, got 'r\\u009b.txt'\n"
             "Try 'rotekar-report --help'.\n"),
            (run([REPORT, "--\x1b[0m", "-o", out]), 64,
             "rotekar-report: unknown option '--\\u001b[0m'\nTry 'rotekar-report --help'.\n"),
            (run([CALC, named]), 66,
             f"rotekar-calc: cannot open {folder}/\\u001b]0;x\\u0007\\u202e.json: "
             "No such file or directory\n"),
        ]
        for done, status, expected in messages:
            err = done.stderr.decode()
            check(done.returncode == status, f"{expected!r}: status {done.returncode}")
            check(err == expected, f"{err!r}, not {expected!r}")
            check(not ACTING.search(err.replace("\n", "")), f"acting bytes in {err!r}")


def check_job_texts():
    """Line breaks start a line in the body and are a space in the title; what would act on a
    viewer or a terminal reaches neither the pages nor the metadata."""
    machine = "Дымосос\x1b]0;pwned\x07 ДН-17\r\nагрегат\u202e 2"
    notes = "Первая строка\nВторая строка\r\nТретья\tстрока\u2066\u200f"
    job = dict(JOB, machine=machine, notes=notes, place="Цех 1\nпролёт 4")
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "r.pdf")
        done = run([REPORT, write_job(folder, dict(REQUEST, job=job)), "-o", out])
        check(done.returncode == 0, f"texts: status {done.returncode} {done.stderr!r}")
        if done.returncode != 0:
            return
        info = run(["pdfinfo", out]).stdout.decode()
        meta = run(["pdfinfo", "-meta", out]).stdout.decode()
        title = ("Тримон. Отчёт о балансировке ротора в трёх плоскостях — Дымосос]0;pwned ДН-17 агрегат 2"
                 f" — {JOB['date']}")
        check(f"Title:           {title}\n" in info, f"texts: title {info!r}")
        check(f">{title}<" in meta, "texts: the XMP title")
        check(not ACTING.search(info.replace("\n", "")), f"texts: acting bytes in {info!r}")
        check(not ACTING.search(meta.replace("\n", "")), "texts: acting bytes in the XMP")
        text = pdf_text(out)
        lines = [ln.strip() for ln in text.splitlines()]
        for expected in ("Первая строка", "Вторая строка", "Третья строка", "Цех 1",
                         "пролёт 4"):
            check(expected in lines, f"texts: no line {expected!r} in {lines[:40]}")
        check(not ACTING.search(text.replace("\n", "").replace("\f", "")),
              "texts: acting characters drawn")
        # The running header: the title on one line.
        check(title in text.replace("\n", " "), "texts: the running header")


def check_long_notes():
    """900 KB of notes without a space: the report is written, prints the notes up to its
    bound and says that it cut them."""
    notes = "Ж" * 450_000
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "r.pdf")
        try:
            done = run([REPORT, write_job(folder, dict(REQUEST, job=dict(JOB, notes=notes))),
                        "-o", out])
        except subprocess.TimeoutExpired:
            check(False, "long notes: not done within a minute")
            return
        check(done.returncode == 0, f"long notes: status {done.returncode} {done.stderr!r}")
        if done.returncode != 0:
            return
        flat = re.sub(r"\s+", "", pdf_text(out))
        check("Примечаниясокращены:напечатаныпервые65536байтиз900000(большеотчётнепечатает)."
              in flat, "long notes: no word that they were cut")
        pages = int(re.search(r"Pages:\s+(\d+)", run(["pdfinfo", out]).stdout.decode()).group(1))
        check(pages < 40, f"long notes: {pages} pages")


def check_job_files():
    """An empty request file is called empty; a fault in a request spread over lines is named
    by its line and column; on one line the message is rotekar-calc's own."""
    spread = json.dumps(REQUEST, ensure_ascii=False, indent=2).splitlines()
    missing_comma = list(spread)
    cut = next(i for i, ln in enumerate(spread) if ln.endswith(","))
    missing_comma[cut] = missing_comma[cut][:-1]
    after = spread[cut + 1]
    comma_at = f"line {cut + 2}, column {len(after) - len(after.lstrip()) + 1}"
    broken_string = json.dumps(dict(REQUEST, job=dict(JOB, machine="§")), ensure_ascii=False,
                               indent=2).replace("§", "Дымосос\nДН-17")
    cases = [
        ("", "empty: no request in it"), ("\n", "empty: no request in it"),
        ("\ufeff\r\n", "empty: no request in it"), (" \t\n\n  \n", "empty: no request in it"),
        ("\n".join(missing_comma), f"{comma_at}: not valid JSON (structure)"),
    ]
    line = broken_string.splitlines().index(next(ln for ln in broken_string.splitlines()
                                                 if "Дымосос" in ln)) + 1
    column = len(next(ln for ln in broken_string.splitlines() if "Дымосос" in ln)) + 1
    cases.append((broken_string, f"line {line}, column {column}: not valid JSON (a string that "
                                 "is not closed or has a bad character or escape)"))
    with tempfile.TemporaryDirectory() as folder:
        job = os.path.join(folder, "job.json")
        out = os.path.join(folder, "r.pdf")
        for content, message in cases:
            with open(job, "w", encoding="utf-8") as f:
                f.write(content)
            done = run([REPORT, job, "-o", out])
            check(done.returncode == 65, f"{content[:30]!r}: status {done.returncode}")
            check(done.stderr.decode() == f"rotekar-report: {job}: {message}\n",
                  f"{content[:30]!r}: {done.stderr.decode()!r}")
        done = run([REPORT, "-", "-o", out], b"")
        check(done.stderr.decode() == "rotekar-report: standard input: empty: no request in it\n",
              f"empty standard input: {done.stderr.decode()!r}")
        # A member's fault in a request spread over lines: named by its key, as rotekar-calc
        # names it on one line.
        unknown = dict(REQUEST, colour=1)
        with open(job, "w", encoding="utf-8") as f:
            f.write(json.dumps(unknown, ensure_ascii=False, indent=2))
        answer = json.loads(run([CALC, "--jsonl"], (json.dumps(unknown) + "\n").encode()).stdout)
        done = run([REPORT, job, "-o", out])
        check(done.stderr.decode() == f"rotekar-report: {job}: {answer['message']}\n",
              f"spread member fault: {done.stderr.decode()!r}")
        check(not os.path.exists(out), "a report was written")


check_refused_names()
check_written_names()
check_failed_writes()
check_output_name_rule()
check_quoted_in_messages()
check_job_texts()
check_long_notes()
check_job_files()
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
