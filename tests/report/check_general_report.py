#!/usr/bin/env python3
"""rotekar-report for jobs of any size against rotekar-calc --jsonl: for one-, two- and
three-plane jobs, an overdetermined one (several speeds, trial weights left on, a slow roll)
and an eight-plane one, every figure of the report's text (pdftotext) is the one rotekar-calc
answers the same request with; the conclusion comes first, every plane has its drawing, no
page is empty, and a job without a correction gets rotekar-calc's message.

Usage: check_general_report.py ROTEKAR_REPORT ROTEKAR_CALC
"""
import cmath
import decimal
import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile

REPORT, CALC = sys.argv[1], sys.argv[2]
ENV = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
ENV.pop("DISPLAY", None)
ENV.pop("WAYLAND_DISPLAY", None)
JOB = {"machine": "Вентилятор ВЦ-14", "customer": "ООО «Тепло»", "date": "18.12.2026"}
PLANE_WORDS = ["одной плоскости", "двух плоскостях", "трёх плоскостях", "четырёх плоскостях",
               "пяти плоскостях", "шести плоскостях", "семи плоскостях", "восьми плоскостях"]
NEXT_STEP_WORDS = {
    "finished": "балансировка закончена",
    "trim": "доводка:",
    "repeat_check_run": "повторить контрольный пуск",
    "check_reference": "контрольный пуск не объясняется",
    "correct_placement": "контрольный пуск совпал с исходным",
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message[:300])
        print("FAIL:", message[:300])


def run(args, stdin=None):
    return subprocess.run(args, input=stdin, capture_output=True, env=ENV, timeout=120)


def fixed_two(value, symbol=","):
    text = str(decimal.Decimal(repr(value)).quantize(decimal.Decimal("0.01"),
                                                     rounding=decimal.ROUND_HALF_UP))
    return text.replace(".", symbol)


def amplitude_text(value, symbol=","):
    if value >= 0.01 or value == 0:
        return fixed_two(value, symbol)
    decimals = 2 - math.floor(math.log10(value))
    return f"{value:.{decimals}f}".replace(".", symbol)


def flat(text):
    return re.sub(r"\s+", "", text)


def pdf_pages(path, layout=False):
    out = run(["pdftotext"] + (["-layout"] if layout else []) + [path, "-"]).stdout.decode()
    return out.split("\f")[:-1] if out.endswith("\f") else out.split("\f")


def body(page):
    """A page's text without its running header and page number."""
    lines = [ln for ln in page.splitlines() if ln.strip()]
    return [ln for ln in lines[1:] if not re.fullmatch(r"\s*Страница \d+ из \d+\s*", ln)]


def calc_answer(req):
    done = run([CALC, "--jsonl"], (json.dumps(req, ensure_ascii=False) + "\n").encode())
    return json.loads(done.stdout.decode().splitlines()[0])


def polar(amplitude, degrees):
    return cmath.rect(amplitude, math.radians(degrees))


def reading(v):
    # Hundredths as an instrument shows them, so that no figure lies on a half hundredth that
    # the trip through a complex number could round either way.
    return [round(abs(v), 2), round(math.degrees(cmath.phase(v)) % 360, 2)]


def model_job(seed, planes, sensors, speeds, extra_runs=0, left_on=False, slow_roll=False,
              check="good", rotor=True, **members):
    """A job read off a linear rotor: a random table, an unbalance, trial weights at random
    angles; the check run with the exact correction on (good), or at random (bad)."""
    rnd = random.Random(seed)
    m = sensors * speeds
    table = [[polar(rnd.uniform(0.05, 0.3), rnd.uniform(0, 360)) for _ in range(planes)]
             for _ in range(m)]
    unbalance = [polar(rnd.uniform(10, 40), rnd.uniform(0, 360)) for _ in range(planes)]
    roll = [polar(rnd.uniform(0.05, 0.2), rnd.uniform(0, 360)) for _ in range(m)]

    def readings(weights):
        return [reading(sum(table[i][k] * (unbalance[k] + weights[k]) for k in range(planes)) +
                        (roll[i] if slow_roll else 0)) for i in range(m)]

    runs = [{"readings": readings([0] * planes)}]
    on = [0j] * planes
    for r in range(planes + extra_runs):
        k = r % planes
        grams, angle = rnd.choice([10, 15, 20, 25]), rnd.choice([0, 30, 90, 135, 270])
        if not left_on:
            on = [0j] * planes
        on[k] += grams * cmath.exp(-1j * math.radians(angle))
        runs.append({"readings": readings(on), "weights":
                     [{"plane": k + 1, "grams": grams, "angle_degrees": angle}]})
    req = {"planes": planes, "sensors": [f"оп. {i + 1}" for i in range(sensors)],
           "runs": runs, "trial_weights_left_on": left_on, "job": JOB}
    if speeds > 1:
        req["speeds_rpm"] = [1000 + 500 * s for s in range(speeds)]
    if slow_roll:
        req["slow_roll"] = {"readings": [reading(v) for v in roll]}
    req.update(members)
    answer = calc_answer(dict(req, advice=True))
    if check and answer.get("outcome") == "results":
        if check == "good":
            exact = [polar(w["grams"], -w["angle_degrees"]) for w in answer["weights"]]
            req["check_run"] = {"readings": readings(exact)}
        else:
            req["check_run"] = {"readings": [reading(polar(rnd.uniform(1, 9),
                                                           rnd.uniform(0, 360)))
                                             for _ in range(m)]}
        if rotor:
            req["rotor"] = {"mass_kg": 200, "speed_rpm": 1500, "grade_mm_s": 6.3,
                            "radius_mm": [300] * planes}
    return req


def point_name(answer_row):
    name = answer_row["sensor"]
    if answer_row["speed_rpm"] is not None:
        name += f", {answer_row['speed_rpm']:g} об/мин"
    return name


def check_case(name, req, folder, most_pages=None):
    answer = calc_answer(dict(req, advice=True))
    check(answer.get("outcome") == "results", f"{name}: rotekar-calc answers {answer}")
    path = os.path.join(folder, f"{name}.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(req, ensure_ascii=False) + "\n")
    out = os.path.join(folder, f"{name}.pdf")
    done = run([REPORT, path, "-o", out])
    check(done.returncode == 0 and done.stderr == b"",
          f"{name}: status {done.returncode}, {done.stderr.decode()!r}")
    if done.returncode != 0:
        return
    pages = pdf_pages(out)
    text = flat("\n".join("\n".join(body(p)) for p in pages)) + "\n" + flat(
        "\n".join("\n".join(body(p)) for p in pdf_pages(out, layout=True)))
    planes = req["planes"]

    # The title names the planes; the conclusion opens page 1, before any table.
    first = flat("\n".join(body(pages[0])))
    check(first.startswith(flat("Отчёт о балансировке ротора в " + PLANE_WORDS[planes - 1])),
          f"{name}: page 1 opens {first[:80]!r}")
    check(0 <= first.find("Заключение") < first.find("Показанияприбора") or
          "Показанияприбора" not in first and "Заключение" in first,
          f"{name}: «Заключение» does not come first on page 1")
    for page_number, page in enumerate(pages, 1):
        check(len(body(page)) > 0, f"{name}: page {page_number} is empty")
    if most_pages:
        check(len(pages) <= most_pages, f"{name}: {len(pages)} pages, at most {most_pages}")

    # Every plane's correction: M, F and its pieces.
    for w in answer["weights"]:
        row = f"{w['plane']}{fixed_two(w['grams'])}{fixed_two(w['angle_degrees'])}°"
        check(row in text, f"{name}: correction row {row!r} missing")
        for piece in w.get("fitted", []):
            cell = (f"поз.{piece['position']}({fixed_two(piece['angle_degrees'])}°)"
                    if "position" in piece else "") + f"{fixed_two(piece['grams'])}г"
            check(cell in text, f"{name}: piece {cell!r} of plane {w['plane']} missing")
        check(f"Разметкаротора,плоскость{w['plane']}" in text,
              f"{name}: no rotor drawing of plane {w['plane']}")
    check(f"Разметкаротора,плоскость{planes + 1}" not in text, f"{name}: a plane too many")

    # The trial weights, run by run, left on or removed.
    fate = "оставленнароторе" if req.get("trial_weights_left_on") else "снят"
    for r, trial in enumerate(req["runs"][1:], 2):
        for w in trial["weights"]:
            row = (f"{r}{w['plane']}{fixed_two(float(w['grams']))}г"
                   f"{fixed_two(float(w['angle_degrees']))}°{fate}")
            check(row in text, f"{name}: trial weight row {row!r} missing")

    # The influence table, per reading and plane.
    for cell in answer["influence_table"]:
        value = (f"{amplitude_text(cell['amplitude_per_gram'])}ед./г;"
                 f"{fixed_two(cell['phase_degrees'])}°")
        check(value in text, f"{name}: influence {value!r} ({cell['sensor']}) missing")

    # The predicted residual per reading, and the fit when overdetermined.
    for row in answer["residual"]:
        share = fixed_two(row["percent_of_reference"]) + "%"
        check(flat(point_name(row)) in text and share in text,
              f"{name}: residual {share} of {point_name(row)} missing")
    if answer["fit"] is None:
        check("Невязкатаблицы" not in text, f"{name}: a fit column without a fit")
    else:
        largest = answer["fit"]["largest"]
        note = (f"наибольшая—{amplitude_text(largest['misfit'])}ед.вточке"
                f"«{flat(point_name(largest))}»")
        check(note in text, f"{name}: fit note {note!r} missing")
        for row in answer["fit"]["misfit"]:
            check(amplitude_text(row["misfit"]) in text, f"{name}: misfit {row} missing")

    # The advice in words.
    advice = answer["advice"]
    for trial in advice["trial_runs"]:
        check(f"пуск{trial['run']}(плоск." in text, f"{name}: trial run {trial['run']} not judged")
    check(fixed_two(answer["condition_number"]) in text, f"{name}: condition number missing")

    # The check run: its next step, its readings, the tolerance per plane.
    if "check_run" in req:
        judged = answer["check"]
        words = flat(NEXT_STEP_WORDS[judged["next_step"]])
        check(words in first, f"{name}: next step {judged['next_step']} not on page 1")
        for row in judged["readings"]:
            phase = row["measured"]["phase_degrees"]
            measured = (f"{amplitude_text(row['measured']['amplitude'])}ед.;" +
                        (f"{fixed_two(phase)}°" if phase is not None else ""))
            check(measured in text, f"{name}: check reading {measured!r} missing")
        if judged["tolerance"]:
            for plane in judged["tolerance"]["planes"]:
                check(fixed_two(plane["residual_gmm"]) in text,
                      f"{name}: residual {plane['residual_gmm']} g·mm of plane "
                      f"{plane['plane']} missing")
        add = judged["trim"]["add"]
        check((add is not None) == ("Добавитьвплоскости" in first),
              f"{name}: trim lines on page 1 against the answer's trim {add}")
    else:
        check(flat("контрольного пуска в задании нет") in first,
              f"{name}: the conclusion does not say there is no check run")
    check("Балансировкувыполнил" in text and "Работупринял" in text, f"{name}: no signatures")


def check_no_correction(folder):
    """Weights that leave a plane unmoved: rotekar-calc's message and a status, no file."""
    req = {"planes": 2, "sensors": 2, "runs": [
        {"readings": [[4, 30], [3, 40]]},
        {"readings": [[6, 80], [5, 60]], "weights": [{"plane": 1, "grams": 20, "angle_degrees": 0}]},
        {"readings": [[5, 70], [4, 50]], "weights": [{"plane": 1, "grams": 10, "angle_degrees": 0}]}]}
    answer = calc_answer(req)
    check(answer["outcome"] == "weights_do_not_span", f"no correction: calc answers {answer}")
    path = os.path.join(folder, "span.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(req) + "\n")
    out = os.path.join(folder, "span.pdf")
    done = run([REPORT, path, "-o", out])
    check(done.returncode != 0, "no correction: a report was written")
    check(answer["message"] in done.stderr.decode(),
          f"no correction: {done.stderr.decode()!r} lacks {answer['message']!r}")
    check(not os.path.exists(out), "no correction: a file was left")


with tempfile.TemporaryDirectory() as folder:
    here = os.path.dirname(os.path.abspath(__file__))
    examples = os.path.join(here, "..", "..", "docs", "examples")
    with open(os.path.join(examples, "one-plane-check.jsonl"), encoding="utf-8") as f:
        one_plane = dict(json.loads(f.readline()), job=JOB)
    with open(os.path.join(examples, "two-plane.jsonl"), encoding="utf-8") as f:
        two_plane = dict(json.loads(f.readline()), job=JOB)
    cases = [
        ("one-plane-docs", one_plane, 3),
        ("one-plane-no-check", dict(one_plane, check_run=None, rotor=None), 3),
        ("two-plane-docs", two_plane, None),
        ("three-plane", model_job(3, 3, 3, 1, positions=8, weight_step=0.5,
                                  phase_sense="lead", rotation="cw"), None),
        ("overdetermined", model_job(7, 2, 3, 2, extra_runs=2, left_on=True, slow_roll=True),
         None),
        ("bad-check-run", model_job(11, 2, 4, 1, check="bad"), None),
        ("eight-planes", model_job(5, 8, 16, 1, extra_runs=1, positions=24, weight_step=1),
         None),
    ]
    for name, req, most in cases:
        req = {k: v for k, v in req.items() if v is not None}
        req["decimal_symbol"] = ","
        check_case(name, req, folder, most)
    check_no_correction(folder)

if failures:
    print(f"{len(failures)} failure(s)")
    sys.exit(1)
print("all general report checks passed")
