#!/usr/bin/env python3
"""The report's polar plots at one scale for every plane ("plot_scale": "common") or each at
its own: the amplitude ruler of every plane page read from the PDF's text.

Usage: check_plot_scale.py ROTEKAR_REPORT JOB.json"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path

CAPTION = "амплитуда, "
SENTENCE = "Масштаб амплитуды один для всех плоскостей."


def rulers(report, job, scale, folder):
    request = dict(job)
    if scale:
        request["plot_scale"] = scale
    source = folder / f"job-{scale}.json"
    source.write_text(json.dumps(request, ensure_ascii=False), encoding="utf-8")
    pdf = folder / f"report-{scale}.pdf"
    subprocess.run([report, str(source), "-o", str(pdf)], check=True)
    text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], check=True,
                          capture_output=True, text=True).stdout
    found = []
    for page in text.split("\f"):
        lines = page.split("\n")
        for i, line in enumerate(lines):
            if line.strip().startswith(CAPTION) and i + 1 < len(lines):
                found.append(lines[i + 1].split())
    return found, text.count(SENTENCE)


def main():
    report, job_path = sys.argv[1], sys.argv[2]
    job = json.loads(Path(job_path).read_text(encoding="utf-8"))
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        own, own_said = rulers(report, job, "", folder)
        per_plane, per_plane_said = rulers(report, job, "per_plane", folder)
        common, common_said = rulers(report, job, "common", folder)
    if len(own) != 3 or len(common) != 3:
        failures.append(f"expected three rulers, got {own} and {common}")
    elif len({tuple(r) for r in own}) < 2:
        failures.append(f"the example's planes should need different scales: {own}")
    if own != per_plane:
        failures.append(f"per_plane differs from the default: {per_plane} against {own}")
    if len({tuple(r) for r in common}) != 1:
        failures.append(f"common scale: the rulers differ: {common}")
    elif common and own and float(common[0][-1].replace(",", ".")) != max(
            float(r[-1].replace(",", ".")) for r in own):
        failures.append(f"common scale {common[0]} is not the largest plane's: {own}")
    if own_said or per_plane_said:
        failures.append("the common-scale sentence printed without plot_scale common")
    if common_said != 3:
        failures.append(f"the common-scale sentence on {common_said} plane pages, not 3")
    for f in failures:
        print("FAIL:", f)
    print(f"rulers per plane {own}, common {common}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
