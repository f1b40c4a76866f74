#!/usr/bin/env python3
"""rotekar-report against rotekar-calc: every figure of the report's text (pdftotext) is the
one rotekar-calc prints for the same request, bad input gets rotekar-calc's messages and
statuses, and an unwritable report leaves nothing behind.

Usage: check_report.py ROTEKAR_REPORT ROTEKAR_CALC
"""
import decimal
import cmath
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile

REPORT, CALC = sys.argv[1], sys.argv[2]
# No display, and a platform that would need one: the report must draw offscreen anyway.
ENV = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb")
ENV.pop("DISPLAY", None)
ENV.pop("WAYLAND_DISPLAY", None)

# Pass order of the sheet: a line per run, Vo1;Fo1;Vo2;Fo2;Vo3;Fo3.
FIELDS = [[f"Edit{k}{p}{r}" for p in (1, 2, 3) for k in "VF"] for r in range(4)]
CHECK_NAMES = ["Vo1", "Fo1", "Vo2", "Fo2", "Vo3", "Fo3"]
DEFAULT = [["7,2", "238", "13,5", "296", "3,5", "128"],
           ["4,9", "114", "9,2", "347", "2,7", "251"],
           ["4,0", "79", "12,0", "292", "6,3", "396"],
           ["8,2", "123", "9,7", "231", "9,5", "43"]]
JOB = {"machine": "Дымосос ДН-17", "place": "Котельная № 3", "customer": "ООО «Теплосеть»",
       "technician": "И. П. Сидоров", "date": "16.12.2026", "notes": "радиус 450 мм"}

failures = []


def check(condition, message):
    if len(message) > 300:
        message = message[:300] + "…"
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def request(sheet, symbol=",", **members):
    fields = {FIELDS[r][c]: sheet[r][c] for r in range(4) for c in range(6)}
    return dict({"fields": fields, "decimal_symbol": symbol}, **members)


def scaled(sheet, power):
    """The sheet with every amplitude times 10^power, written with a comma."""
    out = []
    for row in sheet:
        new = list(row)
        for c in (0, 2, 4):
            value = decimal.Decimal(row[c].replace(",", ".")).scaleb(power)
            # As an instrument's display would show it: plain digits, no exponent.
            new[c] = format(value, "f").replace(".", ",")
        out.append(new)
    return out


def turned_trials(sheet, degrees):
    """Each trial run's change turned by degrees[i] (run i+2): as if the trial weight had sat
    that much further on, which turns the correction of its plane by the same angle."""
    def vector(text_a, text_f):
        return cmath.rect(float(text_a.replace(",", ".")),
                          math.radians(float(text_f.replace(",", "."))))
    out = [list(sheet[0])]
    for run in (1, 2, 3):
        row = []
        for p in range(3):
            one = vector(sheet[0][2 * p], sheet[0][2 * p + 1])
            change = vector(sheet[run][2 * p], sheet[run][2 * p + 1]) - one
            turned = one + change * cmath.exp(1j * math.radians(degrees[run - 1]))
            phase = math.degrees(cmath.phase(turned)) % 360
            row += [f"{abs(turned):.4f}".replace(".", ","), f"{phase:.4f}".replace(".", ",")]
        out.append(row)
    return out


def run(args, stdin=None):
    return subprocess.run(args, input=stdin, capture_output=True, env=ENV, timeout=60)


def report(job, folder, name="report.pdf"):
    path = os.path.join(folder, "job.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(job, ensure_ascii=False) + "\n")
    out = os.path.join(folder, name)
    return run([REPORT, path, "-o", out]), out


def calc_sheet(req):
    """rotekar-calc's sheet mode with the request's advice as options: its printed lines."""
    sheet = "\n".join(";".join(req["fields"][FIELDS[r][c]] for c in range(6)) for r in range(4))
    args = [CALC, "--decimal-symbol", req.get("decimal_symbol", "."), "--advice"]
    if "trial_mass" in req:
        args += ["--trial-mass", str(req["trial_mass"])]
    if "positions" in req:
        args += ["--positions", str(req["positions"])]
    if "weight_step" in req:
        args += ["--weight-step", str(req["weight_step"])]
    # Sheet mode takes the advised pieces to be on the rotor: pieces of one's own are for JSON
    # Lines only, and the rotor goes with a check run.
    if "check_run" in req and "fitted" not in req:
        args += ["--check-run", ";".join(req["check_run"][n] for n in CHECK_NAMES)]
        if "rotor" in req:
            rotor = req["rotor"]
            args += ["--rotor", ",".join(
                str(v) for v in [rotor["mass_kg"], rotor["speed_rpm"], rotor["grade_mm_s"]] +
                rotor["radius_mm"] + rotor.get("plane_shares", []))]
    done = run(args, (sheet + "\n").encode())
    return done.returncode, done.stdout.decode().splitlines()


def blocks(lines):
    """rotekar-calc's sheet output cut at its empty lines: results, advice, check run."""
    out = [[]]
    for line in lines:
        if line == "":
            out.append([])
        else:
            out[-1].append(line)
    return out


def fixed_two(value, symbol=","):
    """The results' "0.00" format: the shortest decimal of the double, half away from zero."""
    if value is None:
        return "н.д."
    text = str(decimal.Decimal(repr(value)).quantize(decimal.Decimal("0.01"),
                                                     rounding=decimal.ROUND_HALF_UP))
    return text.replace(".", symbol)


def amplitude_text(value, symbol=","):
    """A legend's amplitude: "0.00", or three significant digits below a hundredth."""
    if value >= 0.01 or value == 0:
        return fixed_two(value, symbol)
    decimals = 2 - math.floor(math.log10(value))
    return f"{value:.{decimals}f}".replace(".", symbol)


def excerpt(text, limit=64):
    """rotekar-calc's cut of a long text: at most `limit` bytes, whole characters, then "…"."""
    data = text.encode()
    if len(data) <= limit:
        return text
    return data[:limit].decode("utf-8", "ignore") + "…"


def flat(text):
    return re.sub(r"\s+", "", text)


def pdf_text(path, layout=False):
    return run(["pdftotext"] + (["-layout"] if layout else []) + [path, "-"]).stdout.decode()


def body_text(text):
    """The pages' text without the running header and the page numbers, so that a table row
    or a paragraph carried over to the next page reads on unbroken."""
    lines = text.splitlines()
    header = lines[0] if lines else ""
    return "\n".join(line for line in (ln.lstrip("\f") for ln in lines)
                     if line != header and not re.fullmatch(r"Страница \d+ из \d+", line))


def written_report(name, req, job, folder):
    """The report of `req` with `job`, written in `folder`: its file, its text, and its text
    flattened; None when it was not written."""
    done, out = report(dict(req, job=job), folder)
    check(done.returncode == 0, f"{name}: status {done.returncode}, {done.stderr!r}")
    check(done.stderr == b"", f"{name}: standard error {done.stderr!r}")
    if done.returncode != 0:
        return None
    text = pdf_text(out)
    # pdftotext reads a page's columns either way; a figure is found in its reading order or
    # in the page's layout, cells wrapped in one and rows kept in the other.
    return out, text, flat(body_text(text)) + "\n" + flat(body_text(pdf_text(out, layout=True)))


def check_figures(name, req, job=JOB):
    with tempfile.TemporaryDirectory() as folder:
        written = written_report(name, req, job, folder)
        if not written:
            return
        out, text, flat_text = written
        answer = json.loads(run([CALC, "--jsonl"],
                                (json.dumps(req) + "\n").encode()).stdout.decode())
        check(answer["outcome"] == "results", f"{name}: rotekar-calc {answer}")
        labels = answer["results"]
        if name == "near_zero_degrees":
            angles = [float(labels[f"LabelF{p}"].replace(",", ".")) for p in (1, 2, 3)]
            check(all(min(a, 360 - a) < 3 for a in angles), f"{name}: F {angles} not near 0")
        status, lines = calc_sheet(req)
        check(status == 0, f"{name}: rotekar-calc sheet status {status}")
        # The results table: each plane's row, mass and angle as the window shows them.
        weights = {ln.split("\t")[0]: ln.split("\t")[1:] for ln in lines
                   if ln.startswith("Груз, плоск.")}
        for p in (1, 2, 3):
            row = str(p) + labels[f"LabelM{p}"] + labels[f"LabelF{p}"]
            cells = weights.get(f"Груз, плоск. {p}")
            if cells and "trial_mass" in req:
                row += cells[0]  # the grams
            check(flat(row) in flat_text, f"{name}: results row {row!r} not in the report")
        # The advice in words on the appendix page, never as rotekar-calc's lines; the
        # check-run section as rotekar-calc prints it, after its conclusion (the first page
        # words its own) and without a cause line that names none.
        printed = blocks(lines)
        sheet_check = "check_run" in req and "fitted" not in req
        check(len(printed[1]) > 5, f"{name}: no advice from rotekar-calc")
        check(len(printed) == (3 if sheet_check else 2),
              f"{name}: rotekar-calc printed {len(printed)} blocks")
        check_appendix(name, printed[1], text)
        for line in (printed[2][2:] if sheet_check else []):
            if line == "Причина\tнет (none)":
                check(flat("Причинанет") not in flat_text, f"{name}: a cause that names none")
                continue
            cells = in_report_words(line).split("\t")
            shown = cells[0] + "; ".join(cells[1:])
            check(flat(shown) in flat_text, f"{name}: check line {line!r} not in the report")
        # The fitted pieces on each plane's page, as the weight lines list them.
        for p in (1, 2, 3):
            for piece in weights.get(f"Груз, плоск. {p}", [])[2:]:
                piece = piece.replace(" град.)", "°)")
                check(flat(piece) in flat_text, f"{name}: piece {piece!r} not in the report")
        # The readings as typed.
        for r in range(4):
            row = str(r + 1) + ("нет" if r == 0 else f"плоск. {r}") + "".join(
                excerpt(req["fields"][FIELDS[r][c]]) for c in range(6))
            check(flat(row) in flat_text, f"{name}: readings of run {r + 1} not in the report")
        if "check_run" in req:
            row = "контр.корр. грузы" + "".join(excerpt(req["check_run"][n]) for n in CHECK_NAMES)
            check(flat(row) in flat_text, f"{name}: readings of the check run not in the report")
            check_check_run(name, req, answer, flat_text, out)
        else:
            check("Контрольный пуск" not in text, f"{name}: a check run without one")
        for value in job.values():
            check(flat(value) in flat_text, f"{name}: job member {value!r} not in the report")
        # Page numbers and the angle rule.
        pages = run(["pdfinfo", out]).stdout.decode()
        count = int(re.search(r"Pages:\s+(\d+)", pages).group(1))
        for page in range(1, count + 1):
            check(f"Страница {page} из {count}" in text, f"{name}: no page number {page}")
        check(flat("против направления роста фазы") in flat_text, f"{name}: no angle rule")
        # One vocabulary with the window and the manual: the product's name, доводка.
        check("подгон" not in text.lower() and "Rotekar" not in text and
              "проверочн" not in text and "отметку фазы" not in text,
              f"{name}: a word outside the vocabulary")
        check(flat("Тримон: расчёт методом коэффициентов влияния, версия") in flat_text,
              f"{name}: the product and the version not apart from the method")
        # A residual that is 0 up to rounding reads 0,00, never as rounding noise (3,47E-14).
        check(not re.search(r"\dE-\d", flat_text), f"{name}: a figure of rounding noise")


# The words rotekar-calc's lines keep and the report changes (report_texts.h).
REPORT_WORDS = [("Остаток после подгонки", "Остаток после доводки"), ("Подгонка\t", "Доводка\t"),
                ("подгонка", "доводка"), ("подгонку", "доводку"),
                ("отметку фазы", "отметчик оборотов")]


def in_report_words(line):
    for old, new in REPORT_WORDS:
        line = line.replace(old, new)
    return line


def plane_pages(pages):
    """The three plane pages of a report's pages, by their headings."""
    return [next((page for page in pages
                  if f"Векторы вибрации в точке замера плоскости {p}" in page), "")
            for p in (1, 2, 3)]


def check_appendix(name, advice_lines, text):
    """The engineer's figures on a page of their own, in words: each plane's spread of M and F
    as rotekar-calc prints it, and none of its lines."""
    pages = text.split("\f")
    appendix = flat(next((page for page in pages if "Приложение: оценка расчёта" in page), ""))
    check(appendix != "", f"{name}: no appendix page")
    check(flat("Оценка расчёта (кратко)") not in flat(text), f"{name}: the command line's advice")
    check("безрешения" not in flat(text) and "Границакоррекции" not in flat(text),
          f"{name}: the command line's bound or share without a solution in the report")
    for line in advice_lines:
        spread = re.match(r"плоск\. (\d)\tМ от (\S+) до (\S+) (г|%); F от (\S+) до (\S+) град\.",
                          line)
        if spread:
            plane, low, high, unit, f_from, f_to = spread.groups()
            shown = (f"Плоскость {plane}:", f"между {low} {unit} и {high} {unit}",
                     f"между {f_from}° и {f_to}°")
            check(all(flat(part) in appendix for part in shown),
                  f"{name}: spread {shown} not on the appendix page")


def check_check_run(name, req, answer, flat_text, out):
    """The check run's figures as rotekar-calc --jsonl answers them: in each plane's legend
    (predicted and measured vibration) and in the section (the fitted pieces' figures)."""
    judged = answer["check"]
    symbol = req.get("decimal_symbol", ".")
    if judged["outcome"] != "judged":
        check(judged["outcome"] == "refused", f"{name}: check {judged}")
        for message in judged["messages"]:
            check(flat(message) in flat_text, f"{name}: {message!r} not in the report")
        return
    pages = pdf_text(out).split("\f")
    layout_pages = plane_pages(pdf_text(out, layout=True).split("\f"))
    for p, plane in enumerate(judged["planes"]):
        page = flat(plane_pages(pages)[p])
        for key, caption in (("predicted", "Контрольныйпуск,расчётдлягрузовнароторе"),
                             ("measured", "Контрольныйпуск,замер")):
            vector = plane[key]
            amplitude = (amplitude_text(vector["amplitude"], symbol)
                         if vector["phase_degrees"] is not None
                         else fixed_two(vector["amplitude"], symbol))
            shown = caption + amplitude + "ед.," + (fixed_two(vector["phase_degrees"], symbol) + "°"
                                                    if vector["phase_degrees"] is not None
                                                    else "н.д.")
            # A calculated vibration of 0 up to rounding is said to be one, not shown as 0,00.
            if key == "predicted" and vector["phase_degrees"] is None and \
                    math.isfinite(vector["amplitude"]):
                shown = caption + flat(ZERO_RESIDUAL)
            # The residual and the check run predicted for the same pieces read the same:
            # one entry says both.
            merged = shown.replace("Контрольныйпуск,расчётдлягрузовнароторе",
                                   "Остатокпослеустановкигрузов(расчёт)=контрольныйпуск,расчёт")
            check(shown in page or merged in page,
                  f"{name}: plane {p + 1} legend {shown!r} not on its page")
            check(page.count("Остатокпослеустановкигрузов(расчёт)") <= 1,
                  f"{name}: plane {p + 1}: the residual in two legend entries")
        # The plot's full scale reaches both vectors: the ruler's last label is at least the
        # larger amplitude (times the power of ten written after the caption).
        ruler = re.search(r"(?:^[ \t]*([−\d]+)[ \t]*\n)?^[ \t]*амплитуда, ед. прибора(, ×10)?"
                          r"[ \t]*\n^[ \t]*((?:[\d,.]+[ \t]+)*[\d,.]+)[ \t]*$",
                          layout_pages[p], re.M)
        check(ruler is not None and bool(ruler.group(1)) == bool(ruler.group(2)),
              f"{name}: plane {p + 1}: no ruler found")
        if ruler:
            power = int(ruler.group(1).replace("−", "-")) if ruler.group(2) else 0
            full = float(ruler.group(3).split()[-1].replace(",", ".")) * 10.0 ** power
            largest = max(plane["predicted"]["amplitude"], plane["measured"]["amplitude"])
            check(full >= largest, f"{name}: plane {p + 1} scale {full} below {largest}")
            # A check run that is a dot on that scale is drawn again at its own.
            if "fitted" not in req:
                check(("Контрольныйпусккрупно" in page) == (largest < 0.25 * full),
                      f"{name}: plane {p + 1}: the check run's own scale shown or not as it "
                      f"should ({largest} on {full})")
        # The section's figures, for the pieces the request names.
        for figure in (plane["predicted"]["amplitude"], plane["predicted"]["percent_of_run_1"],
                       plane["measured"]["amplitude"], plane["measured"]["percent_of_run_1"]):
            check(flat(fixed_two(figure, symbol)) in flat_text,
                  f"{name}: plane {p + 1} check figure {figure} not in the report")
    tolerance = judged["tolerance"]
    if tolerance:
        total = tolerance["permissible_gmm_total"]
        shown = fixed_two(total, symbol) + "г·мм" if total is not None else "Uдопн.д."
        check(flat(shown) in flat_text, f"{name}: U_per not in the report")
        verdicts = {"within": "в допуске", "over": "сверх допуска",
                    "undecided": "не ясно в пределах погрешности",
                    "no_tolerance": "без оценки: допуск не определён"}
        for k, plane in enumerate(tolerance["planes"]):
            # The residual in g·mm and in whole percent of the share with its 90 % range;
            # never the proved range, which is for engineers (JSON).
            if plane["permissible_gmm"] is not None:
                def percent(gmm):
                    return f"{gmm / plane['permissible_gmm'] * 100:.0f}"
                share = (percent(plane["residual_gmm"]) + "%доли" +
                         fixed_two(plane["permissible_gmm"], symbol) + "г·мм;90%проб:" +
                         percent(plane["residual_gmm_p5"]) + "–" +
                         percent(plane["residual_gmm_p95"]) + "%")
            else:
                share = "долян.д."
            shown = (f"Дисбаланс,плоск.{k + 1}" + fixed_two(plane["residual_gmm"], symbol) +
                     "г·мм;" + share + ";" + flat(verdicts[plane["verdict"]]))
            check(shown in flat_text, f"{name}: {shown!r} not in the report")
        check("доказаноот" not in flat_text, f"{name}: the proved range in the report")
    # The first page leads with the conclusion and the next step in words.
    first = flat(pages[0])
    instructions = {"finished": ["балансировка закончена"], "trim": ["доводка:"],
                    "correct_placement": ["грузы установлены с ошибкой",
                                          "контрольный пуск совпал с исходным"],
                    "repeat_check_run": ["повторить контрольный пуск с меньшей погрешностью"],
                    "check_reference": ["проверить отметчик оборотов",
                                        "контрольный пуск не объясняется"]}
    check(first.find("Заключение") < first.find("Машина") and
          any(flat("Дальше: " + words) in first
              for words in instructions[judged["next_step"]]),
          f"{name}: the first page does not lead with the conclusion for "
          f"{judged['next_step']}")
    # Before and after per plane, with the reduction, on the first page.
    for plane in judged["planes"]:
        if plane["measured"]["percent_of_run_1"] is not None:
            change = 100 - plane["measured"]["percent_of_run_1"]
            shown = f"на {change:.0f} %" if change >= 0 else f"рост на {-change:.0f} %"
            check(flat(shown) in first, f"{name}: reduction {shown!r} not on the first page")
    if tolerance:
        grade = f"{req['rotor']['grade_mm_s']:g}".replace(".", symbol)
        check(flat(f"ISO 21940-11, класс G {grade}") in first,
              f"{name}: no standard and grade on the first page")
    else:
        check(flat("Допуск не оценён") in first, f"{name}: no reason for no verdict")
    cause = judged["diagnosis"]["cause"]
    check((flat("Причина") in flat_text and f"({cause})" in flat_text) ==
          (cause != "none" or judged["diagnosis"]["unexplained"]),
          f"{name}: cause {cause} in the report or not as it should")
    # A stored table in grams counts the pieces in grams, as a trial mass does.
    grams = "trial_mass" in req or req.get("influence_table", {}).get("unit") == "gram"
    unit = "г" if grams else "%"
    # Weights to add with the trim only.
    check((judged["trim"]["add"] is not None) == (judged["next_step"] == "trim"),
          f"{name}: trim weights for the next step {judged['next_step']}")
    check((f"Добавить,плоск." in flat_text) == (judged["next_step"] == "trim"),
          f"{name}: trim lines for the next step {judged['next_step']}")
    for add in judged["trim"]["add"] or []:
        mass = add.get("grams", add.get("mass_percent"))
        if mass is not None:
            shown = (f"Добавить,плоск.{add['plane']}" + fixed_two(mass, symbol) + unit + ";" +
                     fixed_two(add["angle_degrees"], symbol) + "град.(какF)")
            check(shown in flat_text, f"{name}: {shown!r} not in the report")
    for piece in req.get("fitted", []):
        shown = (f"плоск.{piece['plane']}:" + fixed_two(piece["grams"], symbol) + "г," +
                 fixed_two(piece["angle_degrees"], symbol) + "°")
        check(shown in flat_text, f"{name}: fitted piece {shown!r} not in the report")
    check_fitted_on_rotor(name, req, [flat(page) for page in plane_pages(pages)])


def check_fitted_on_rotor(name, req, plane_pages):
    """The rotor scale's legend of each plane lists the pieces the request says were fitted,
    and their sum as one weight (g·e^(−iF) each); without fitted pieces, no such entry."""
    symbol = req.get("decimal_symbol", ".")
    for p, page in enumerate(plane_pages):
        if "fitted" not in req:
            check("Установлено(грузыпозаявке)" not in page, f"{name}: fitted pieces shown")
            continue
        pieces = [f for f in req["fitted"] if f["plane"] == p + 1]
        shown = "Установлено(грузыпозаявке)" + (";".join(
            fixed_two(f["grams"], symbol) + "г,F" + fixed_two(f["angle_degrees"], symbol) + "°"
            for f in pieces) if pieces else "вэтойплоскостинет")
        check(shown in page, f"{name}: plane {p + 1} fitted {shown!r} not on its page")
        if not pieces:
            continue
        total = sum(cmath.rect(f["grams"], -math.radians(f["angle_degrees"])) for f in pieces)
        shown = ("Суммаустановленныхгрузов" + fixed_two(abs(total), symbol) + "г,F" +
                 fixed_two(math.degrees(-cmath.phase(total)) % 360, symbol) + "°")
        check(shown in page, f"{name}: plane {p + 1} sum {shown!r} not on its page")


def rounded_texts(value, format_value, relative=1e-9):
    """A figure the report works out by another route than rotekar-calc's answer, written
    as it may round: the same figure a hair either side of it."""
    return {format_value(value * (1 + e)) for e in (-relative, 0, relative)}


def trim_request(full, run_one, **members):
    """A trim request on the influence table rotekar-calc answered the request `full` with."""
    return dict({"run_1": dict(zip(CHECK_NAMES, run_one)),
                 "influence_table": calc_answer(full)["advice"]["influence_table"],
                 "decimal_symbol": full.get("decimal_symbol", ".")}, **members)


def check_trim(name, req, job=JOB):
    """A trim request's report against rotekar-calc --jsonl's answer: run 1 alone in the
    readings, the stored table, the results and grams, the pieces, what each plane's
    correction does by the table in each plane's legend, and the check run."""
    symbol = req["decimal_symbol"]
    with tempfile.TemporaryDirectory() as folder:
        written = written_report(name, req, job, folder)
        if not written:
            return
        out, _, flat_text = written
        answer = calc_answer(req)
        check(answer["outcome"] == "results", f"{name}: rotekar-calc {answer}")
        labels = answer["results"]
        table = req["influence_table"]
        grams = table["unit"] == "gram"
        weights = answer["advice"]["weights"]
        for p in (1, 2, 3):
            row = str(p) + labels[f"LabelM{p}"] + labels[f"LabelF{p}"]
            if grams:
                row += fixed_two(weights[p - 1]["grams"], symbol) + "г"
            check(flat(row) in flat_text, f"{name}: results row {row!r} not in the report")
            for piece in weights[p - 1]["fitted"]:
                mass = piece["grams"] if grams else piece["mass_percent"]
                shown = (f"поз.{piece['position']}(" if "position" in piece else "") + (
                    fixed_two(piece["angle_degrees"], symbol) + "°)" if "position" in piece
                    else "") + fixed_two(mass, symbol) + ("г" if grams else "%")
                check(shown in flat_text, f"{name}: piece {shown!r} not in the report")
        # Run 1 alone, and the check run: no trial run was read.
        row = "1нет" + "".join(excerpt(req["run_1"][n]) for n in CHECK_NAMES)
        check(flat(row) in flat_text, f"{name}: run 1 not in the readings")
        for r in (2, 3, 4):
            check(f"{r}плоск.{r - 1}" not in flat_text, f"{name}: a trial run {r} in the readings")
        check("пробныйгрузвплоск." not in flat_text, f"{name}: a trial run in a legend")
        check(flat(StoredNote) in flat_text, f"{name}: the table not said to be a stored one")
        # The rebuilt trial runs were not measured: no strength is judged on them, in the
        # answer or in the report's advice, and one line says why.
        check(answer["advice"]["trial_runs"] is None,
              f"{name}: trial runs judged on a stored table: {answer['advice']['trial_runs']}")
        check(flat("влияние/вибрация") not in flat_text,
              f"{name}: a trial run's strength in the report of a stored table")
        check(answer["advice"].get("redo_run") is None and flat("Повторите пуск") not in flat_text,
              f"{name}: a trial run to redo named on a stored table")
        check(flat(StoredAdviceLine) in flat_text, f"{name}: no line saying the table is stored")
        # The new weights go on beside those fitted on the earlier date, and the residual the
        # calculation leaves is never shown as a measured 0.
        check(flat("к установленным ранее") in flat_text,
              f"{name}: not said that the new weights add to those fitted earlier")
        check(flat("(расчёт)0,00ед.,н.д.") not in flat_text and "Остаток0,00;фазан.д." not in
              flat_text, f"{name}: a calculated residual of 0 shown as a reading")
        # The stored table, sensor by sensor, as the request carries it.
        unit = "г" if grams else "%пробного"
        for d in range(3):
            for k in range(3):
                shown = (amplitude_text(table["amplitude"][3 * d + k], symbol) + "ед./" + unit +
                         "," + fixed_two(table["phase_degrees"][3 * d + k], symbol) + "°")
                check(shown in flat_text, f"{name}: table entry {d + 1},{k + 1} {shown!r} missing")
        # What each plane's correction does at each sensor by the answer's table:
        # C(d, k)·m(k)·e^(−iF(k)), m in the table's unit of mass.
        answer_table = answer["advice"]["influence_table"]
        pages = pdf_text(out).split("\f")
        for d in range(3):
            page = flat(plane_pages(pages)[d])
            for k in range(3):
                w = weights[k]
                mass = w["grams"] if grams else w["mass_percent"]
                effect = (cmath.rect(answer_table["amplitude"][3 * d + k],
                                     math.radians(answer_table["phase_degrees"][3 * d + k])) *
                          cmath.rect(mass, -math.radians(w["angle_degrees"])))
                caption = f"ДействиегрузаМ,Fплоск.{k + 1}посохранённойтаблице"
                amplitudes = rounded_texts(abs(effect), lambda v: amplitude_text(v, symbol))
                phases = rounded_texts(math.degrees(cmath.phase(effect)) % 360,
                                       lambda v: fixed_two(v, symbol), 1e-7)
                check(any(caption + a + "ед.," + f + "°" in page
                          for a in amplitudes for f in phases),
                      f"{name}: plane {d + 1} effect of plane {k + 1}'s weight "
                      f"{sorted(amplitudes)}, {sorted(phases)} not on its page")
        if "check_run" in req:
            row = "контр.корр. грузы" + "".join(excerpt(req["check_run"][n]) for n in CHECK_NAMES)
            check(flat(row) in flat_text, f"{name}: readings of the check run not in the report")
            check_check_run(name, req, answer, flat_text, out)
        else:
            check_fitted_on_rotor(name, req, [flat(p) for p in plane_pages(pages)])


ZERO_RESIDUAL = "расчётный: 0 с точностью до округления"
StoredNote = "таблице влияния, сохранённой от прежнего расчёта этого ротора"
StoredAdviceLine = "Таблица влияния сохранённая: пробных пусков нет, их сила не оценивается"


def check_trim_without_results():
    """A trim request with a refused run-1 text or a table that cannot be solved: rotekar-calc's
    messages, and the statuses its sheet mode gives those outcomes; no report."""
    full = request(DEFAULT, **FULL)
    good = trim_request(full, ["3,1", "75", "4,4", "310", "1,9", "200"])
    singular = json.loads(json.dumps(good))
    for d in range(3):
        singular["influence_table"]["amplitude"][3 * d] = 0
    refused = dict(good, run_1=dict(good["run_1"], Vo2="-4,4", Fo3="x"))
    with tempfile.TemporaryDirectory() as folder:
        for name, req, status in (("trim_refused", refused, 1), ("trim_zero", singular, 2)):
            answer = calc_answer(req)
            messages = answer.get("messages", [answer.get("message")])
            check(answer["outcome"] == ("refused" if status == 1 else "zero_determinant"),
                  f"{name}: rotekar-calc {answer['outcome']}")
            done, out = report(req, folder)
            check(done.returncode == status, f"{name}: status {done.returncode}")
            expected = "".join(f"rotekar-report: {m}\n" for m in messages)
            check(done.stderr.decode() == expected, f"{name}: {done.stderr.decode()!r}")
            check(not os.path.exists(out), f"{name}: a report was written")


def check_long_job_member():
    """A job member other than the notes is cut after 256 bytes, at a character, with "…"."""
    place = "Цех " * 100
    with tempfile.TemporaryDirectory() as folder:
        done, out = report(request(DEFAULT, job=dict(JOB, place=place)), folder)
        check(done.returncode == 0, f"long job member: status {done.returncode}")
        text = flat(body_text(pdf_text(out)))
        check(flat(excerpt(place, 256)) in text, "long job member: not cut at 256 bytes")
        check(flat(place) not in text, "long job member: printed whole")


def check_metadata():
    with tempfile.TemporaryDirectory() as folder:
        done, out = report(request(DEFAULT, trial_mass=20, positions=8, weight_step=0.5, job=JOB),
                           folder)
        check(done.returncode == 0, "metadata: status")
        info = run(["pdfinfo", out]).stdout.decode()
        meta = run(["pdfinfo", "-meta", out]).stdout.decode()
        check("Title:           Тримон. Отчёт о балансировке ротора в трёх плоскостях — Дымосос ДН-17 — "
              "16.12.2026" in info, f"metadata: title {info!r}")
        check("<rdf:li>ru-RU</rdf:li>" in meta, "metadata: no language in the XMP")
        check("(A4)" in info, f"metadata: not A4 {info!r}")
        fonts = run(["pdffonts", out]).stdout.decode().splitlines()[2:]
        check(fonts and all("LiberationSans" in f and " yes " in f for f in fonts),
              f"metadata: fonts {fonts}")
        done, png = report(request(DEFAULT, job=JOB), folder, "page.png")
        check(done.returncode == 0, "png: status")
        with open(png, "rb") as f:
            head = f.read(24)
        check(head[:8] == b"\x89PNG\r\n\x1a\n", "png: not a PNG")
        width, height = struct.unpack(">II", head[16:24])
        check((width, height) == (1240, 1754), f"png: {width}x{height}, not A4 at 150 dpi")


def check_bad_input():
    # An empty file is no request at all: check_report_safety.py has its own message for it.
    bad_lines = ["[1]", "{", '{"fields":1}', '{"fields":{}, "x":1e400}',
                 json.dumps({"fields": {"EditV10": "1"}}),
                 json.dumps(request(DEFAULT, symbol="1")),
                 json.dumps(dict(request(DEFAULT), positions=2)),
                 # More positions than degrees: refused as rotekar-calc refuses them, never drawn.
                 json.dumps(dict(request(DEFAULT), positions=1000000000)),
                 json.dumps(dict(request(DEFAULT), colour=1)),
                 # A malformed "job", and a job beside other faults: one reader, one message.
                 json.dumps(dict(request(DEFAULT), job="Дымосос"), ensure_ascii=False),
                 json.dumps(dict(request(DEFAULT), job=dict(JOB, owner="O")), ensure_ascii=False),
                 json.dumps(dict(request(DEFAULT), job={"k" * 70 + "ключ": "x"}),
                            ensure_ascii=False),
                 json.dumps(dict(request(DEFAULT), job=dict(JOB, date=20261216)),
                            ensure_ascii=False),
                 json.dumps(dict(request(DEFAULT), job={"notes": {"a": [1]}})),
                 '{"job":{},"zz":1,"aa":2}',
                 # Trim requests rotekar-calc will not read.
                 json.dumps(dict(request(DEFAULT), run_1=dict(zip(CHECK_NAMES, DEFAULT[0])),
                                 influence_table=TRIM_TABLE)),
                 json.dumps({"run_1": dict(zip(CHECK_NAMES, DEFAULT[0]))}),
                 json.dumps({"influence_table": TRIM_TABLE}),
                 json.dumps({"run_1": dict(zip(CHECK_NAMES, DEFAULT[0])),
                             "influence_table": dict(TRIM_TABLE, unit="kg")}),
                 # A trial mass the stored table does not have, and positions beyond the limit.
                 json.dumps({"run_1": dict(zip(CHECK_NAMES, DEFAULT[0])),
                             "influence_table": TRIM_TABLE, "trial_mass": 25}),
                 json.dumps({"run_1": dict(zip(CHECK_NAMES, DEFAULT[0])),
                             "influence_table": TRIM_TABLE, "positions": 361}),
                 '{"job":1,"fields":{"EditV10":7}}']
    with tempfile.TemporaryDirectory() as folder:
        job = os.path.join(folder, "job.json")
        out = os.path.join(folder, "r.pdf")
        for line in bad_lines:
            with open(job, "w", encoding="utf-8") as f:
                f.write(line + "\n")
            answer = json.loads(run([CALC, "--jsonl"], (line + "\n").encode()).stdout)
            done = run([REPORT, job, "-o", out])
            check(done.returncode == 65, f"bad {line[:40]!r}: status {done.returncode}")
            expected = f"rotekar-report: {job}: {answer['message']}\n"
            check(done.stderr.decode() == expected,
                  f"bad {line[:40]!r}: {done.stderr.decode()!r}, not {expected!r}")
            check(not os.path.exists(out), f"bad {line[:40]!r}: a report was written")
        # The outcomes without results: rotekar-calc's sheet messages and statuses.
        refused = [list(r) for r in DEFAULT]
        refused[1][2] = "-9,2"
        refused[1][5] = "x"
        zero = [list(r) for r in DEFAULT]
        zero[1] = list(zero[0])
        for name, sheet, status in (("refused", refused, 1), ("zero", zero, 2)):
            with open(job, "w", encoding="utf-8") as f:
                f.write(json.dumps(request(sheet), ensure_ascii=False) + "\n")
            calc = run([CALC, "--decimal-symbol", ","],
                       ("\n".join(";".join(r) for r in sheet) + "\n").encode())
            done = run([REPORT, job, "-o", out])
            check(done.returncode == status == calc.returncode,
                  f"{name}: status {done.returncode}, rotekar-calc {calc.returncode}")
            expected = "".join(f"rotekar-report: {m}\n" for m in calc.stdout.decode().splitlines())
            check(done.stderr.decode() == expected, f"{name}: {done.stderr.decode()!r}")
            check(not os.path.exists(out), f"{name}: a report was written")
        done = run([REPORT, os.path.join(folder, "missing.json"), "-o", out])
        check(done.returncode == 66, f"missing job: status {done.returncode}")
        done = run([REPORT, job, "-o", os.path.join(folder, "r.txt")])
        check(done.returncode == 64, f"output .txt: status {done.returncode}")
        check(done.stderr.decode().endswith("Try 'rotekar-report --help'.\n"), "usage: no hint")


def check_input_forms():
    """The request spread over lines, after a byte-order mark, and from standard input."""
    req = request(DEFAULT, trial_mass=20, job=JOB)
    one_line = json.dumps(req, ensure_ascii=False)
    with tempfile.TemporaryDirectory() as folder:
        texts = {}
        for name, content in (("spread", json.dumps(req, ensure_ascii=False, indent=2)),
                              ("bom", "\ufeff" + one_line + "\r\n")):
            path = os.path.join(folder, name + ".json")
            with open(path, "w", encoding="utf-8") as f:
                f.write(content)
            out = os.path.join(folder, name + ".pdf")
            done = run([REPORT, path, "-o", out])
            check(done.returncode == 0, f"{name}: status {done.returncode} {done.stderr!r}")
            texts[name] = flat(pdf_text(out)) if done.returncode == 0 else ""
        out = os.path.join(folder, "stdin.pdf")
        done = run([REPORT, "-", "-o", out], (one_line + "\n").encode())
        check(done.returncode == 0, f"stdin: status {done.returncode} {done.stderr!r}")
        texts["stdin"] = flat(pdf_text(out)) if done.returncode == 0 else ""
        # The same report whichever way the request came.
        check(texts["spread"] == texts["bom"] == texts["stdin"] != "", "input forms differ")


def check_unwritable():
    with tempfile.TemporaryDirectory() as folder:
        job = os.path.join(folder, "job.json")
        with open(job, "w", encoding="utf-8") as f:
            f.write(json.dumps(request(DEFAULT)) + "\n")
        os.mkdir(os.path.join(folder, "out"))
        # A folder that does not exist, a file standing for a folder, a folder by the name.
        os.mkdir(os.path.join(folder, "out", "taken.pdf"))
        with open(os.path.join(folder, "out", "plain"), "w") as f:
            f.write("x")
        before = sorted(os.listdir(os.path.join(folder, "out")))
        for target in ("missing/r.pdf", "plain/r.pdf", "taken.pdf", "missing/r.png"):
            path = os.path.join(folder, "out", target)
            done = run([REPORT, job, "-o", path])
            check(done.returncode == 73, f"unwritable {target}: status {done.returncode}")
            check(done.stderr.decode().startswith(f"rotekar-report: cannot write {path}: "),
                  f"unwritable {target}: {done.stderr.decode()!r}")
            check(sorted(os.listdir(os.path.join(folder, "out"))) == before,
                  f"unwritable {target}: left {os.listdir(os.path.join(folder, 'out'))}")
        # A complete report replaces an old file only once it is complete.
        old = os.path.join(folder, "out", "old.pdf")
        with open(old, "w") as f:
            f.write("old")
        done = run([REPORT, job, "-o", old])
        check(done.returncode == 0, "replace: status")
        with open(old, "rb") as f:
            check(f.read(5) == b"%PDF-", "replace: the old file stayed")


FULL = dict(trial_mass=20, positions=8, weight_step=0.5)
check_figures("default", request(DEFAULT, **FULL))
check_figures("percent_no_positions", request(DEFAULT))
check_figures("point_symbol", request([[v.replace(",", ".") for v in r] for r in DEFAULT], ".",
                                      trial_mass=12.5, positions=12))
check_figures("tiny", request(scaled(DEFAULT, -5), **FULL))
check_figures("huge", request(scaled(DEFAULT, 6), **FULL))
# F of the default sheet is 53,39, 183,82 and 23,24: turned to just short of 360 and just past 0.
NEAR_ZERO = request(turned_trials(DEFAULT, [306.3, 176.5, 336.5]), **FULL)
check_figures("near_zero_degrees", NEAR_ZERO)
# Notes over a page long flow onto the next page in full; a reading typed with 300 digits more
# is cut in the table as rotekar-calc cuts a text it quotes back.
LONG = [list(r) for r in DEFAULT]
LONG[0][0] = "7,2" + "0" * 300
check_figures("long_texts", request(LONG, **FULL),
              dict(JOB, notes=" ".join(f"Запись {i}: посадка муфты проверена." for i in range(400))))


def calc_answer(req):
    return json.loads(run([CALC, "--jsonl"], (json.dumps(req) + "\n").encode()).stdout.decode())


def simulated_check_run(req, pieces, power=0):
    """The check run a rotor that follows the job's own influence table shows with `pieces`
    (plane, grams, angle as F) on it, amplitudes written times 10^power, phases as read."""
    table = calc_answer(req)["advice"]["influence_table"]
    fields = req["fields"]
    texts = {}
    for d in range(3):
        v = cmath.rect(float(fields[FIELDS[0][2 * d]].replace(",", ".")),
                       math.radians(float(fields[FIELDS[0][2 * d + 1]].replace(",", "."))))
        for plane, grams, angle in pieces:
            k = 3 * d + plane - 1
            v += (cmath.rect(table["amplitude"][k], math.radians(table["phase_degrees"][k])) *
                  cmath.rect(grams, -math.radians(angle)))
        amplitude = format(decimal.Decimal(f"{abs(v):.4f}").scaleb(power), "f")
        texts[f"Vo{d + 1}"] = amplitude.replace(".", ",")
        texts[f"Fo{d + 1}"] = f"{math.degrees(cmath.phase(v)) % 360:.2f}".replace(".", ",")
    return texts


# The default job's table, for the trim requests.
TRIM_TABLE = calc_answer(request(DEFAULT, **FULL))["advice"]["influence_table"]


def advised_pieces(req):
    return [(w["plane"], piece["grams"], piece["angle_degrees"])
            for w in calc_answer(req)["advice"]["weights"] for piece in w["fitted"]]


ROTOR = {"mass_kg": 500, "speed_rpm": 1500, "grade_mm_s": 6.3, "radius_mm": [250, 250, 250]}
DOCS_CHECK = dict(zip(CHECK_NAMES, ["1,1", "40", "0,9", "200", "0,5", "300"]))
check_figures("check_run", request(DEFAULT, **FULL, rotor=ROTOR, check_run=DOCS_CHECK))
check_figures("check_run_percent", request(DEFAULT, check_run=DOCS_CHECK))
# The pieces put on at 360° − F: the check run is larger than run 1 in every plane, and the
# plot's scale has to reach it.
BASE = request(DEFAULT, **FULL)
MIRRORED = request(DEFAULT, **FULL, rotor=ROTOR, check_run=simulated_check_run(
    BASE, [(p, g, (360 - a) % 360) for p, g, a in advised_pieces(BASE)]))
mirrored_answer = calc_answer(MIRRORED)
check(mirrored_answer["check"]["diagnosis"]["cause"] == "angles_mirrored",
      f"mirrored: diagnosed {mirrored_answer['check']['diagnosis']['cause']}")
check(any(p["measured"]["percent_of_run_1"] > 100 for p in mirrored_answer["check"]["planes"]),
      "mirrored: the check run is nowhere larger than run 1")
check_figures("check_run_mirrored", MIRRORED)
# Pieces of one's own, plane 2's turned by 20°: judged with them, as rotekar-calc --jsonl does.
FITTED = [{"plane": p, "grams": g, "angle_degrees": (a + (20 if p == 2 else 0)) % 360}
          for p, g, a in advised_pieces(BASE)]
check_figures("check_run_fitted", request(
    DEFAULT, **FULL, rotor=ROTOR, fitted=FITTED,
    check_run=simulated_check_run(BASE, [(f["plane"], f["grams"], f["angle_degrees"])
                                         for f in FITTED])))
check_figures("check_run_refused", request(DEFAULT, **FULL, rotor=ROTOR, check_run=dict(
    DOCS_CHECK, Vo2="-0,9", Fo3="x")))
for power, label in ((-5, "tiny"), (6, "huge")):
    SCALED = request(scaled(DEFAULT, power), **FULL)
    check_figures(f"check_run_{label}", dict(SCALED, check_run=simulated_check_run(
        BASE, [(p, g, (360 - a) % 360) for p, g, a in advised_pieces(BASE)], power)))
check_figures("check_run_near_zero_degrees", dict(NEAR_ZERO, rotor=ROTOR, check_run=dict(
    DOCS_CHECK, Fo1="359,9", Fo2="0,1")))
# A trim request on the default job's table: run 1 after a repair, with and without a check
# run, in grams and in percent of the trial weight, and with the pieces fitted turned.
TRIM_RUN_ONE = ["3,1", "75", "4,4", "310", "1,9", "200"]
TRIM_CHECK = dict(zip(CHECK_NAMES, ["0,6", "120", "0,5", "30", "0,3", "250"]))
check_trim("trim", trim_request(BASE, TRIM_RUN_ONE, positions=8))
check_trim("trim_percent", trim_request(request(DEFAULT, advice=True), TRIM_RUN_ONE))
# A table in grams carries its trial mass: the trim's pieces are rounded to the weight step.
check_trim("trim_weight_step", trim_request(BASE, TRIM_RUN_ONE, positions=8, weight_step=0.5))
check_trim("trim_check_run", trim_request(BASE, TRIM_RUN_ONE, positions=8, rotor=ROTOR,
                                          check_run=TRIM_CHECK))
TRIM_FITTED = [{"plane": 1, "grams": 10.5, "angle_degrees": 200},
               {"plane": 3, "grams": 6, "angle_degrees": 45}, {"plane": 3, "grams": 8, "angle_degrees": 90}]
check_trim("trim_fitted", trim_request(BASE, TRIM_RUN_ONE, rotor=ROTOR, check_run=TRIM_CHECK,
                                       fitted=TRIM_FITTED))
check_trim_without_results()


def check_out_of_range():
    """Figures that leave the range of numbers read н.д., as rotekar-calc prints them, never
    INF or NAN; without a tolerance there is no verdict; without trim weights no residual after
    them is predicted, and a line says why; positions are drawn up to the limit."""
    beyond_rotor = dict(ROTOR, mass_kg=1e308, speed_rpm=1e-308, grade_mm_s=1e308)
    # The example job's trial mass at 1e308 g: its pieces and the vibration they leave leave
    # the range (once read «поз. 4 (180,00°) INF г» and «INF ед.»). Its grams, near 1e308 and
    # written in 16 digits, wrap inside their cells, so its figures are not compared one by one.
    huge = request(DEFAULT, **dict(FULL, trial_mass=1e308), rotor=ROTOR, check_run=DOCS_CHECK)
    cases = (
        ("trial_mass_1e308", huge, "поз. 4 (180,00°) н.д.", None),
        ("rotor_beyond_the_range",
         request(DEFAULT, **FULL, rotor=beyond_rotor, check_run=DOCS_CHECK),
         "без оценки: допуск не определён", "в допуске"),
        ("check_run_is_run_1",
         request(DEFAULT, **FULL, check_run=dict(zip(CHECK_NAMES, DEFAULT[0]))),
         "Дальше: контрольный пуск совпал с исходным: проверить, что корректирующие грузы стоят, "
         "как рассчитано, и повторить контрольный пуск.",
         "Остаток после доводки"),
        ("check_run_of_1e13",
         request(DEFAULT, **FULL, check_run=dict(zip(CHECK_NAMES, [
             "7200000000000", "40", "13500000000000", "200", "3500000000000", "300"]))),
         "грузы не рассчитываются", "Остаток после доводки"),
        ("one_position_a_degree", request(DEFAULT, trial_mass=20, positions=360), "поз. 53", None),
    )
    for name, req, present, absent in cases:
        if req is not huge:
            check_figures(name, req)
        with tempfile.TemporaryDirectory() as folder:
            written = written_report(name, req, JOB, folder)
            if not written:
                continue
            _, text, flat_text = written
            check(not re.search(r"\b(INF|NAN|inf|nan)\b", text), f"{name}: INF or NAN in the report")
            check(flat(present) in flat_text, f"{name}: {present!r} not in the report")
            if absent:
                check(flat(absent) not in flat_text, f"{name}: {absent!r} in the report")


def check_orientation():
    """The rotor's scale drawn for the job's phase sense and rotation, said in words on every
    plane page; the polar plot's page says whether the two count the same way; the vibration
    unit named wherever an amplitude is."""
    cases = (  # members; the words of the rotor's page; the polar plot agrees with it
        ({}, "Вид с той стороны, с которой ротор вращается по часовой стрелке", "по часовой "
         "стрелке, то есть по вращению ротора (прибор показывает запаздывание фазы)", False),
        ({"phase_sense": "lead", "rotation": "cw"}, "Вид со стороны привода: ротор вращается по "
         "часовой стрелке", "против часовой стрелки, то есть против вращения ротора (прибор "
         "показывает опережение фазы)", True),
        ({"phase_sense": "lag", "rotation": "ccw", "rotation_seen_from": "со стороны муфты"},
         "Вид со стороны муфты: ротор вращается против часовой стрелки", "против часовой "
         "стрелки, то есть по вращению ротора (прибор показывает запаздывание фазы)", True),
        ({"phase_sense": "lead", "rotation": "ccw"}, "ротор вращается против часовой стрелки",
         "по часовой стрелке, то есть против вращения ротора (прибор показывает опережение "
         "фазы)", False),
    )
    job = dict(JOB, vibration_unit="мм/с СКЗ")
    for members, seen, counted, agree in cases:
        name = f"orientation {members}"
        req = dict(request(DEFAULT, **FULL, rotor=ROTOR, check_run=DOCS_CHECK), **members)
        with tempfile.TemporaryDirectory() as folder:
            written = written_report(name, req, job, folder)
            if not written:
                continue
            out, text, _ = written
            for page in plane_pages(pdf_text(out).split("\f")):
                page = flat(page)
                check(flat(seen) in page and flat(counted) in page,
                      f"{name}: the rotor's convention not on its page")
                check((flat("растёт так же, против часовой стрелки") in page) == agree and
                      (flat("отсчитывают в разные стороны") in page) != agree,
                      f"{name}: the polar plot's page does not say how the scales agree")
            first = flat(text.split("\f")[0])
            check(flat("До: исходный пуск, мм/с СКЗ") in first and
                  flat("Vo1, мм/с СКЗ") in first, f"{name}: the vibration unit not named")


check_orientation()
check_out_of_range()
check_long_job_member()
check_metadata()
check_input_forms()
check_bad_input()
check_unwritable()
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
