#!/usr/bin/python3
"""The committed user manual docs/Rotekar_manual.pdf against its sources.

    manual_pdf_test.py DOCS_FOLDER

The PDF carries in its keywords the SHA-256 of the files it was made from (see
docs/manual/source_hash.py); a change to the text, the layout or a screenshot without
`bash docs/manual/make_manual.sh` afterwards fails here. The PDF's text (pdftotext) must
hold every heading of the source, in order, the key sections, the worked example's results,
every message of the program, and the button captions unbroken on one line.
"""

import os
import re
import subprocess
import sys

TITLE = "Тримон: руководство пользователя"
KEY_HEADINGS = [
    "Что делает программа", "Перед замерами", "Пробный груз", "Четыре пуска",
    "Пуск 1 — без груза", "Пуск 2 — пробный груз в плоскости 1",
    "Пуск 3 — пробный груз в плоскости 2", "Пуск 4 — пробный груз в плоскости 3",
    "Ввод показаний", "Чтение результата", "Масса", "Угол", "Сообщения программы",
    "Полный пример", "Все клавиши", "Где лежит руководство", "Окна программы",
    "Безопасность", "Что измеряет прибор", "Размер пробного груза", "Контрольный пуск",
    "Если контрольный пуск не прошёл", "Перед работой: разброс и спектр",
    "Команда rotekar-calc", "Файл задания", "Отчёт", "Окно задания",
    "Запаздывание или опережение: проверка прибора", "Снимок окна калькулятора", "Бланк работы",
]
# What the calculator shows for its default readings, and for the worked example, with a
# decimal comma.
EXAMPLE_RESULTS = ["46,47", "126,58", "132,42", "53,39", "183,82", "23,24",
                   "124,25", "106,25", "75,58", "111,38", "195,42", "308,55"]
# The drawing's and the check run's words for where a weight goes, in the PDF's text.
PLACEMENT_WORDS = [
    "Прибор показывает запаздывание (lag)", "Прибор показывает опережение (lead)",
    "поэтому F откладывают ПО вращению", "поэтому F откладывают ПРОТИВ вращения",
    "0° — метка пробного груза", "360° − F",
]
MESSAGES = [
    "Неверно задан Vo1, пуск 1", "Неверно задан Fo2, пуск 2 !!!",
    "Некорректная масса пробных грузов", "Floating point overflow.",
    "Запрашиваемый документ не найден", "Предупреждение !!!", "н.д.",
]
# Program texts that must never be broken across two lines.
UNBROKEN = [
    "F9 - Продолжить", "F9 - Расчёт", "F8 - Очистить", "F10 - Выход", "F1 - Справка",
    "Пуск 2 (Груз в плоскости 1)", "Некорректная масса пробных грузов",
    "Запрашиваемый документ не найден",
]
# What the manual must say (normalised text of the PDF), and claims it must not make: the
# program judges a trial run on the whole change over all sensors, not the 30 %/30° rule on
# its own sensor, and after a check run gives a decision, weights only with the next step trim.
REQUIRED_SAYINGS = [
    "по всему изменению", "изменение/вибрация", "изменение/погрешность",
    "слабый пробный груз", "остаётся быстрой проверкой у машины",
    "Заключение: остаточный дисбаланс в допуске",
    "Что делать: балансировка закончена, грузы оставить как есть.",
    "finished", "trim", "correct_placement", "repeat_check_run", "check_reference",
    "только при шаге «добавить подгоночные грузы»",
    # The failed check run: every cause the program names, by its key, and those it leaves
    # to the technician; the checks before the job.
    "Если контрольный пуск не прошёл", "angles_mirrored", "wrong_plane", "sensor_reversed",
    "trial_weight_left", "weight_scale", "reference_shift", "Пробный груз не снят",
    "Сдвинут отметчик оборотов", "Другая частота вращения", "Неустойчивая фаза", "Резонанс",
    "расцентровка", "ослабление", "погнутый вал", "Повторите пуск 1.",
    "Проверьте, что 1× главенствует.", "ISO 20816", "общего уровня",
    # The command line's job file, the report and the job window to come; option values with
    # a point, the sheet with the locale's symbol.
    "Файл задания", "rotekar-calc --jsonl < manual-example.json",
    "rotekar-report manual-example.json -o report.pdf", "«Заключение»",
    "строки для подписей", "Окно задания", "Значения ключей пишут с точкой",
    "--trial-mass 20,30,40", "--weight-step needs a point as decimal symbol",
    # What a technician expects besides: the sensor sketch (its own words in the drawing),
    # the lag or lead test, the blank job sheet.
    "Рисунок 1. Где ставят датчики", "отметчик оборотов", "вид с торца", "датчик 3",
    "на 90° по вращению", "прибор показывает запаздывание", "Общий уровень 1 / 2 / 3",
    "Оставлено на роторе", "Подписи: исполнитель",
]
FALSE_CLAIMS = [
    "проверяет это правило", "называет этот пуск слабым",
    "проверяет пробные пуски по правилу 30", "и даёт доводочные грузы",
]
# One vocabulary with the window and the report, and the safety rules a technician expects.
REQUIRED_WORDING = [
    "Ротор массой 400 кг", "отметчика оборотов", "Контрольный пуск прошёл",
    "«Не включать! Работают люди»", "все ограждения и кожухи установлены на место",
    "зазор между грузом и корпусом", "никогда так, чтобы ток шёл через подшипники",
    "Что значит «Демонстрационная версия»", "кратную 0,5 г",
]
WRONG_WORDING = [
    "весом 400", "отметка оборотов", "отметки оборотов", "отметкой оборотов", "Пуск прошёл",
    "Грузы есть с шагом", "проверочн", "Проверочн",
]
# The screenshots in the PDF by their size in pixels, with the height of their smallest
# label in pixels: printed, that label must be at least 8 pt high.
SCREENSHOT_LABELS = {(802, 599): 11, (584, 495): 16, (584, 444): 16, (781, 171): 13}
SMALLEST_LABEL_PT = 8.0


class Failure(Exception):
    pass


def tool(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def normalised(text):
    return " ".join(text.split())


def source_headings(markdown):
    """(number, text) of the source's headings as the PDF numbers them: "3", "3.2"."""
    headings = []
    counters = [0, 0]
    for line in markdown.splitlines():
        match = re.match(r"(#{1,2}) (.+?)\s*(\{.*\})?$", line)
        if not match:
            continue
        level = len(match.group(1))
        counters[level - 1] += 1
        if level == 1:
            counters[1] = 0
        headings.append((".".join(str(c) for c in counters[:level]), match.group(2)))
    return headings


def check_source_hash(docs, info, _text):
    sys.path.insert(0, os.path.join(docs, "manual"))
    sys.dont_write_bytecode = True  # nothing written into the source tree
    import source_hash
    expected = source_hash.source_hash(docs)
    match = re.search(source_hash.KEYWORD + r"=([0-9a-f]{64})", info)
    if not match:
        raise Failure("the PDF records no source hash in its keywords")
    if match.group(1) != expected:
        raise Failure(f"the PDF was made from other sources ({match.group(1)}) than those in "
                      f"the tree ({expected}): run bash docs/manual/make_manual.sh")


def check_metadata(docs, info, _text):
    fields = dict(line.split(":", 1) for line in info.splitlines() if ":" in line)
    if fields.get("Title", "").strip() != TITLE:
        raise Failure(f"PDF title {fields.get('Title')!r}, expected {TITLE!r}")
    with open(os.path.join(docs, "Rotekar_manual.pdf"), "rb") as pdf:
        raw = pdf.read()
    if b"/Lang (ru)" not in raw:
        raise Failure("the PDF does not name its language as Russian")
    if b"/Outlines" not in raw:
        raise Failure("the PDF has no outline")


def check_pages(docs, _info, _text):
    pages = tool("pdfinfo", "-f", "1", "-l", "1000", os.path.join(docs, "Rotekar_manual.pdf"))
    sizes = re.findall(r"Page +\d+ size: +(.*)", pages)
    if not sizes or any("(A4)" not in size for size in sizes):
        raise Failure(f"pages not all A4: {sorted(set(sizes))}")


def check_fonts(docs, _info, _text):
    listing = tool("pdffonts", os.path.join(docs, "Rotekar_manual.pdf")).splitlines()[2:]
    if not listing:
        raise Failure("the PDF uses no fonts")
    # Columns from the right: object number, generation, uni, sub, emb.
    loose = [line.split()[0] for line in listing if line.split()[-5] != "yes"]
    if loose:
        raise Failure(f"fonts not embedded: {loose}")


def check_headings(docs, _info, text):
    with open(os.path.join(docs, "manual", "Rotekar_manual.md"), encoding="utf-8") as source:
        headings = source_headings(source.read())
    titles = [title for _, title in headings]
    missing = [h for h in KEY_HEADINGS if h not in titles]
    if missing:
        raise Failure(f"the source lacks the headings {missing}")
    # Each heading twice, in the order of the source: in the contents with its page number,
    # then on a line of its own in the body.
    lines = [line.strip() for line in text.splitlines()]
    position = -1
    for number, title in headings:
        entry = re.compile(re.escape(f"{number} {title}") + r" ?\.+ *\d+$")
        found = next((i for i in range(position + 1, len(lines)) if entry.match(lines[i])), None)
        if found is None:
            raise Failure(f"heading {number} '{title}' is not in the PDF's contents in order")
        position = found
    for number, title in headings:
        found = next((i for i in range(position + 1, len(lines))
                      if lines[i] == f"{number} {title}"), None)
        if found is None:
            raise Failure(f"heading {number} '{title}' is not in the PDF's body in order")
        position = found


def check_example(_docs, _info, text):
    missing = [r for r in EXAMPLE_RESULTS if r not in text]
    if missing:
        raise Failure(f"the worked example's results {missing} are not in the PDF")


def check_messages(_docs, _info, text):
    missing = [m for m in MESSAGES if m not in text]
    if missing:
        raise Failure(f"messages {missing} are not in the PDF")


def check_placement_words(_docs, _info, text):
    missing = [w for w in PLACEMENT_WORDS if w not in normalised(text)]
    if missing:
        raise Failure(f"{missing} are not in the PDF")


def check_unbroken(_docs, _info, text):
    lines = text.splitlines()
    broken = [t for t in UNBROKEN if not any(t in line for line in lines)]
    if broken:
        raise Failure(f"{broken} never stand whole on one line of the PDF")


def check_sayings(_docs, _info, text):
    flat = normalised(text)
    missing = [w for w in REQUIRED_SAYINGS if w not in flat]
    if missing:
        raise Failure(f"the manual does not say {missing}")
    false = [w for w in FALSE_CLAIMS if w in flat]
    if false:
        raise Failure(f"the manual still says {false}")


def check_wording(_docs, _info, text):
    flat = normalised(text)
    missing = [w for w in REQUIRED_WORDING if w not in flat]
    if missing:
        raise Failure(f"the manual does not say {missing}")
    wrong = [w for w in WRONG_WORDING if w in flat]
    if wrong:
        raise Failure(f"the manual still says {wrong}")


def check_screenshots(docs, _info, _text):
    listing = tool("pdfimages", "-list", os.path.join(docs, "Rotekar_manual.pdf"))
    shown = []
    for line in listing.splitlines()[2:]:
        cells = line.split()
        if len(cells) < 14 or cells[2] != "image":
            continue
        size, ppi = (int(cells[3]), int(cells[4])), int(cells[12])
        shown.append(size)
        label = SCREENSHOT_LABELS.get(size)
        if label is None:
            raise Failure(f"a picture of {size[0]}x{size[1]} pixels whose labels are not known")
        points = label * 72.0 / ppi
        if points < SMALLEST_LABEL_PT:
            raise Failure(f"the picture of {size[0]}x{size[1]} pixels prints at {ppi} ppi: its "
                          f"{label}-pixel labels are {points:.1f} pt, under "
                          f"{SMALLEST_LABEL_PT} pt")
    # The calculator with the default readings once, not again as boxes cut from it.
    repeated = sorted({size for size in shown if shown.count(size) > 1})
    if repeated:
        raise Failure(f"pictures shown more than once: {repeated}")


def check_drawings(docs, _info, _text):
    """The drawings are printed at the text's width (172 mm on A4 with the manual's
    margins): their smallest text must come out at 8 pt or more."""
    text_width_mm = 210 - 20 - 18
    folder = os.path.join(docs, "images")
    for name in sorted(n for n in os.listdir(folder) if n.endswith(".svg")):
        with open(os.path.join(folder, name), encoding="utf-8") as drawing:
            svg = drawing.read()
        box = re.search(r'viewBox="0 0 ([\d.]+) [\d.]+"', svg)
        sizes = [float(size) for size in re.findall(r'font-size="([\d.]+)"', svg)]
        if not box or not sizes:
            raise Failure(f"{name}: no viewBox or no text")
        points = min(sizes) * text_width_mm / float(box.group(1)) / 25.4 * 72
        if points < SMALLEST_LABEL_PT:
            raise Failure(f"{name}: its smallest text prints at {points:.1f} pt")


CHECKS = [
    ("source hash", check_source_hash),
    ("title, language, outline", check_metadata),
    ("A4 pages", check_pages),
    ("embedded fonts", check_fonts),
    ("headings", check_headings),
    ("worked example", check_example),
    ("messages", check_messages),
    ("placement drawing and check run", check_placement_words),
    ("unbroken program texts", check_unbroken),
    ("what the program checks and decides", check_sayings),
    ("wording and safety", check_wording),
    ("screenshots readable in print, each once", check_screenshots),
    ("drawings readable in print", check_drawings),
]


def main():
    docs = os.path.abspath(sys.argv[1])
    pdf = os.path.join(docs, "Rotekar_manual.pdf")
    info = tool("pdfinfo", pdf)
    text = tool("pdftotext", "-enc", "UTF-8", pdf, "-")
    failed = 0
    for name, check in CHECKS:
        try:
            check(docs, info, text)
            print(f"ok: {name}")
        except Failure as failure:
            failed += 1
            print(f"FAILED: {name}: {failure}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
