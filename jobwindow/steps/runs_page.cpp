/*
 * Builds the table of runs and weights and keeps typed_, the texts behind it, in step with the
 * fields. A key in a field reaches ReadingEdited or WeightEdited, which store the texts, emit them
 * and refresh the marks, the judgements and, for readings, the plot. Adding or removing a run or a
 * weight changes typed_ first and then calls Rebuild, which drops the old fields and makes new
 * ones, so a field pointer is good only until the next Rebuild. Texts are stored before they are
 * read as numbers, so a refused one still stays in typed_.
 */
#include "runs_page.h"

#include <algorithm>
#include <complex>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "runs_plot.h"
#include "step_texts.h"
#include "weight_fitting.h"

namespace rotekar::jobsteps {

namespace {

// A string_view need not end in a zero byte, so its length is passed along. The bytes are taken as
// UTF-8, which is also what S gives back.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string S(const QString& text) {
    return text.toStdString();
}

// The figures a technician reads at arm's length: the fields' font this much above the page's.
constexpr double FieldFontScale = 1.35;

// ShowRun puts this on a field whose text is not empty and cannot be read; an empty style sheet
// takes it off again.
const char* const BadFieldStyle = "QLineEdit { border: 2px solid #c00000; }";

} // namespace

// The order of the steps counts: FreshJob needs decimal_, and Rebuild at the end needs scroll_ to
// put the table in and plot_ to draw the runs. A typed text is read with decimal_ throughout, so
// the symbol is settled here once.
RunsPage::RunsPage(JobSetup setup, QWidget* parent, QString decimalSymbol)
    : QWidget(parent), setup_(std::move(setup)) {
    decimal_ = S(decimalSymbol.isEmpty() ? QLocale().decimalPoint() : decimalSymbol);
    typed_ = FreshJob(setup_, decimal_);
    setAccessibleName(Q(texts::RunsPageTitle));

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* hint = new QLabel(Q(texts::DecimalHint));
    hint->setWordWrap(true);
    left->addWidget(hint);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setAccessibleName(Q(texts::RunsTableName));
    left->addWidget(scroll_, 1);
    leftOn_ = new QCheckBox(Q(texts::WeightsLeftOnBox));
    leftOn_->setAccessibleName(Q(texts::WeightsLeftOnBox));
    left->addWidget(leftOn_);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(Q(texts::AddTrialRunButton));
    auto* remove = new QPushButton(Q(texts::RemoveTrialRunButton));
    auto* weight = new QPushButton(Q(texts::AddWeightButton));
    auto* unweight = new QPushButton(Q(texts::RemoveWeightButton));
    // Two short rows: the runs' keys, then the weights' keys.
    auto* weightButtons = new QHBoxLayout;
    for (QPushButton* b : {add, remove, weight, unweight}) {
        b->setAccessibleName(b->text());
        b->setFocusPolicy(Qt::NoFocus); // the keys do it; Tab stays in the table
        (b == add || b == remove ? buttons : weightButtons)->addWidget(b);
    }
    buttons->addStretch();
    weightButtons->addStretch();
    left->addLayout(buttons);
    left->addLayout(weightButtons);
    layout->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    plot_ = new RunsPlot;
    right->addWidget(plot_, 1);
    auto* convention =
        new QLabel(Q(setup_.phaseSense == job::PhaseSense::Lag ? texts::PolarConventionLag
                                                               : texts::PolarConventionLead) +
                   " " + Q(texts::PolarLegendRuns));
    convention->setWordWrap(true);
    right->addWidget(convention);
    layout->addLayout(right, 1);

    connect(add, &QPushButton::clicked, this, &RunsPage::AddTrialRun);
    connect(remove, &QPushButton::clicked, this, &RunsPage::RemoveTrialRun);
    // The buttons take no focus, so at a click RunOfFocus still finds the field the user was
    // typing in and the weight goes to that run.
    connect(weight, &QPushButton::clicked, this, [this] { AddWeight(RunOfFocus()); });
    connect(unweight, &QPushButton::clicked, this, [this] { RemoveWeight(RunOfFocus()); });
    const auto shortcut = [this](QKeySequence keys, auto slot) {
        auto* s = new QShortcut(keys, this);
        // The keys work while the focus is on the page or a widget inside it, and stay free for
        // the rest of the window.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), [this] { AddTrialRun(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { RemoveTrialRun(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { AddWeight(RunOfFocus()); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
             [this] { RemoveWeight(RunOfFocus()); });
    // The judgements are worked out from the whole typed job, this switch included, so they are
    // all written anew; the readings are untouched and the plot can stay.
    connect(leftOn_, &QCheckBox::toggled, this, [this](bool on) {
        typed_.weightsLeftOn = on;
        ShowJudgements();
        emit runsChanged();
    });
    Rebuild();
}

// Takes the texts over as a whole and lays the table out from them. Neither Rebuild nor the
// blocked check box emits anything, so loading is not mistaken for typing.
void RunsPage::LoadTyped(const TypedJob& typed) {
    typed_ = typed;
    // Rebuild indexes the readings without a check, so there must be at least one run, and each
    // run must hold exactly as many readings as the setup asks for: short lists are padded with
    // empty texts, longer ones cut.
    const auto count = static_cast<std::size_t>(ReadingCount(setup_));
    if (typed_.runs.empty())
        typed_.runs.push_back({});
    for (TypedRunTexts& run : typed_.runs)
        run.readings.resize(count);
    // Without the block, setChecked would fire toggled and so emit runsChanged when the loaded
    // value differs from the box.
    const QSignalBlocker block(leftOn_);
    leftOn_->setChecked(typed_.weightsLeftOn);
    Rebuild();
}

// Does nothing at the limit of runs or when the setup has no planes, since the remainder below
// would then divide by zero. The table is rebuilt before the signals go out, so a slot that asks
// for the new run's fields finds them.
void RunsPage::AddTrialRun() {
    if (static_cast<int>(typed_.runs.size()) >= job::MostGeneralRuns || setup_.planes.empty())
        return;
    // The reference is not counted, so the trial runs take the planes in turn. With two planes the
    // first trial run gets index 0, the second 1 and the third 2 % 2 = 0 again.
    const auto trialRuns = static_cast<int>(typed_.runs.size()) - 1;
    const int plane = trialRuns % static_cast<int>(setup_.planes.size());
    typed_.runs.push_back(FreshTrialRun(setup_, plane, decimal_));
    Rebuild();
    const int run = static_cast<int>(typed_.runs.size());
    emit runsChanged();
    // The suggested weight is in the run's texts as if typed: the shell keeps it too.
    const TypedWeight& w = typed_.runs.back().weights.front();
    emit weightTyped(run, 0, Q(w.plane), Q(w.grams), Q(w.position), Q(w.angle));
    AmplitudeField(run, 0)->setFocus();
}

// Two runs are the floor: the reference and one trial run. The last run goes, so the numbers of
// the others do not shift.
void RunsPage::RemoveTrialRun() {
    if (typed_.runs.size() <= 2)
        return;
    typed_.runs.pop_back();
    Rebuild();
    emit runsChanged();
}

// Run 1 is the reference and carries no weights, so it is turned away here. That matters because
// RunOfFocus can well answer 1.
void RunsPage::AddWeight(int run) {
    if (run < 2 || static_cast<std::size_t>(run) > typed_.runs.size())
        return;
    // This reference stays good through Rebuild, which reads typed_ but does not change its lists.
    auto& weights = typed_.runs[static_cast<std::size_t>(run) - 1].weights;
    if (static_cast<int>(weights.size()) >= job::MostWeightsARun || setup_.planes.empty())
        return;
    // The new weight goes to the next plane in turn within this run: with two planes and one
    // weight already there, 1 % 2 = 1 picks the second plane.
    const int plane = static_cast<int>(weights.size()) % static_cast<int>(setup_.planes.size());
    weights.push_back(FreshWeight(setup_, plane, decimal_));
    Rebuild();
    const int w = static_cast<int>(weights.size()) - 1;
    emit runsChanged();
    emit weightTyped(run, w, Q(weights.back().plane), Q(weights.back().grams),
                     Q(weights.back().position), Q(weights.back().angle));
    WeightField(run, w, FieldKind::Grams)->setFocus();
}

// One weight stays on a trial run. The last one goes, and the focus moves to the grams of the one
// now last, because the field that had it may be gone with the old table.
void RunsPage::RemoveWeight(int run) {
    if (run < 2 || static_cast<std::size_t>(run) > typed_.runs.size())
        return;
    auto& weights = typed_.runs[static_cast<std::size_t>(run) - 1].weights;
    if (weights.size() <= 1)
        return;
    weights.pop_back();
    Rebuild();
    emit runsChanged();
    WeightField(run, static_cast<int>(weights.size()) - 1, FieldKind::Grams)->setFocus();
}

// Run 1 is rows_[0]. The at() calls throw on a run or reading out of range, and run 0 wraps round
// to a huge index and throws too.
QLineEdit* RunsPage::AmplitudeField(int run, int reading) const {
    return rows_.at(static_cast<std::size_t>(run) - 1)
        .amplitude.at(static_cast<std::size_t>(reading));
}

QLineEdit* RunsPage::PhaseField(int run, int reading) const {
    return rows_.at(static_cast<std::size_t>(run) - 1).phase.at(static_cast<std::size_t>(reading));
}

// The array order is plane, grams, position, angle, as Rebuild fills it; both places must change
// together. A kind that is not a weight's gives a null pointer.
QLineEdit* RunsPage::WeightField(int run, int weight, FieldKind kind) const {
    const auto& fields =
        rows_.at(static_cast<std::size_t>(run) - 1).weights.at(static_cast<std::size_t>(weight));
    switch (kind) {
    case FieldKind::Plane:
        return fields[0];
    case FieldKind::Grams:
        return fields[1];
    case FieldKind::Position:
        return fields[2];
    case FieldKind::Angle:
        return fields[3];
    default:
        return nullptr;
    }
}

QLabel* RunsPage::Message(int run) const {
    return rows_.at(static_cast<std::size_t>(run) - 1).message;
}

QLabel* RunsPage::Judgement(int run) const {
    return rows_.at(static_cast<std::size_t>(run) - 1).judgement;
}

// Makes a field with the larger font and hooks it to eventFilter, through which Enter moves on.
// The caller places it in a layout, which gives it its parent.
QLineEdit* RunsPage::NewField(const QString& name, const std::string& text, int width) {
    auto* field = new QLineEdit(Q(text));
    field->setAccessibleName(name);
    QFont big = field->font();
    big.setPointSizeF(big.pointSizeF() * FieldFontScale);
    field->setFont(big);
    // Wide enough for `width` zeros in the larger font plus 16 pixels: a width of 5 is measured as
    // "00000". It is a minimum, so the layout may stretch the field further.
    field->setMinimumWidth(QFontMetrics(big).horizontalAdvance(QString(width, u'0')) + 16);
    field->setAlignment(Qt::AlignRight);
    field->installEventFilter(this);
    return field;
}

// Lays out captions, fields, messages and judgements, then sets the Tab order, and only at the end
// lets ShowRun, ShowJudgements and ShowPlot fill in what depends on the texts. It emits nothing;
// the callers do that.
void RunsPage::Rebuild() {
    // The whole table is laid out again from the texts: runs and weights come and go, the
    // texts stay in typed_.
    rows_.clear();
    enterOrder_.clear();
    form_ = new QWidget;
    auto* grid = new QGridLayout(form_);
    grid->setHorizontalSpacing(6);
    const int readings = ReadingCount(setup_);
    // Column 0 holds the run's caption and reading i takes columns 1 + 2i and 2 + 2i. With two
    // readings that makes 5 columns, 0 to 4; weights, messages and judgements span them all.
    const int columns = 1 + 2 * readings;
    int row = 0;
    grid->addWidget(new QLabel(Q(texts::SensorColumn)), row, 0);
    for (int i = 0; i < readings; ++i) {
        auto* caption = new QLabel(Q(ReadingCaption(setup_, i)));
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, row, 1 + 2 * i, 1, 2);
    }
    ++row;
    for (int i = 0; i < readings; ++i) {
        grid->addWidget(new QLabel(Q(texts::AmplitudeColumn)), row, 1 + 2 * i, Qt::AlignRight);
        grid->addWidget(new QLabel(Q(texts::PhaseColumn)), row, 2 + 2 * i, Qt::AlignRight);
    }
    ++row;
    for (std::size_t r = 0; r < typed_.runs.size(); ++r) {
        const int run = static_cast<int>(r) + 1;
        const QString number = QString::number(run);
        RunRow fields;
        auto* caption =
            new QLabel(Q(r == 0 ? texts::ReferenceRunCaption : texts::TrialRunCaption).arg(run));
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        grid->addWidget(caption, row, 0);
        for (int i = 0; i < readings; ++i) {
            const TypedReading& t = typed_.runs[r].readings[static_cast<std::size_t>(i)];
            const QString sensor = Q(ReadingCaption(setup_, i));
            QLineEdit* a = NewField(Q(texts::AmplitudeName).arg(number, sensor), t.amplitude, 5);
            QLineEdit* f = NewField(Q(texts::PhaseName).arg(number, sensor), t.phase, 4);
            grid->addWidget(a, row, 1 + 2 * i);
            grid->addWidget(f, row, 2 + 2 * i);
            // textEdited fires for the user's typing but not for setText, so filling a field from
            // code does not come back as an edit. The lambda keeps the run's number by value; it
            // stays right because the fields are made anew whenever runs come or go.
            connect(a, &QLineEdit::textEdited, this, [this, run, i] { ReadingEdited(run, i); });
            connect(f, &QLineEdit::textEdited, this, [this, run, i] { ReadingEdited(run, i); });
            fields.amplitude.push_back(a);
            fields.phase.push_back(f);
            // Only readings enter this list, amplitude before phase. A weight's field is not in
            // it, and eventFilter tells the two apart by that.
            enterOrder_.push_back(a);
            enterOrder_.push_back(f);
        }
        ++row;
        for (std::size_t w = 0; w < typed_.runs[r].weights.size(); ++w) {
            const TypedWeight& t = typed_.runs[r].weights[w];
            const QString index = QString::number(w + 1);
            auto* line = new QWidget;
            auto* box = new QHBoxLayout(line);
            box->setContentsMargins(0, 0, 0, 0);
            box->addWidget(new QLabel(w == 0 ? Q(texts::WeightsCaption) : QString()));
            std::array<QLineEdit*, 4> weight{
                NewField(Q(texts::WeightPlaneName).arg(number, index), t.plane, 1),
                NewField(Q(texts::WeightGramsName).arg(number, index), t.grams, 5),
                NewField(Q(texts::WeightPositionName).arg(number, index), t.position, 3),
                NewField(Q(texts::WeightAngleName).arg(number, index), t.angle, 4)};
            const std::array<std::string_view, 4> captions{
                texts::PlaneColumn, texts::GramsColumn, texts::PositionColumn, texts::AngleColumn};
            for (std::size_t k = 0; k < 4; ++k) {
                auto* label = new QLabel(Q(captions[k]));
                label->setBuddy(weight[k]);
                box->addWidget(label);
                box->addWidget(weight[k]);
                const int wi = static_cast<int>(w);
                connect(weight[k], &QLineEdit::textEdited, this,
                        [this, run, wi] { WeightEdited(run, wi); });
            }
            box->addStretch();
            grid->addWidget(line, row++, 0, 1, columns);
            fields.weights.push_back(weight);
        }
        fields.message = new QLabel;
        fields.message->setWordWrap(true);
        fields.message->setAccessibleName(Q(texts::FieldMessageName).arg(number));
        fields.message->setStyleSheet(QStringLiteral("color: #c00000;"));
        grid->addWidget(fields.message, row++, 0, 1, columns);
        // The reference has nothing to be judged against, so its judgement pointer stays null, and
        // ShowJudgements starts at the second row.
        if (r > 0) {
            fields.judgement = new QLabel;
            fields.judgement->setWordWrap(true);
            fields.judgement->setAccessibleName(Q(texts::JudgementName).arg(number));
            grid->addWidget(fields.judgement, row++, 0, 1, columns);
        }
        rows_.push_back(std::move(fields));
    }
    // The row and the column just past the table take the spare room, so the fields stay together
    // at the top left.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(columns, 1);
    scroll_->setWidget(form_); // the old table goes with its fields
    // Tab follows the table: a run's readings, then its weights.
    QWidget* previous = nullptr;
    for (const RunRow& fields : rows_) {
        std::vector<QWidget*> order;
        for (std::size_t i = 0; i < fields.amplitude.size(); ++i) {
            order.push_back(fields.amplitude[i]);
            order.push_back(fields.phase[i]);
        }
        for (const auto& weight : fields.weights)
            order.insert(order.end(), weight.begin(), weight.end());
        for (QWidget* w : order) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    // ShowRun reads the fields through rows_, so it has to wait until all rows are in place.
    for (int run = 1; run <= static_cast<int>(rows_.size()); ++run)
        ShowRun(run);
    ShowJudgements();
    ShowPlot();
}

// Both texts of the reading are stored and sent whichever of the two was edited, so a receiver
// gets the pair as it stands. typed_ is updated before the Show calls, which read it.
void RunsPage::ReadingEdited(int run, int reading) {
    TypedReading& t =
        typed_.runs[static_cast<std::size_t>(run) - 1].readings[static_cast<std::size_t>(reading)];
    t.amplitude = S(AmplitudeField(run, reading)->text());
    t.phase = S(PhaseField(run, reading)->text());
    // Readings run through all sensors at the first speed, then at the next. With two sensors,
    // reading 3 is sensor 3 % 2 = 1 at speed 3 / 2 = 1, both counted from 0.
    const int sensors = static_cast<int>(setup_.sensors.size());
    emit readingTyped(run, reading % sensors, reading / sensors, Q(t.amplitude), Q(t.phase));
    ShowRun(run);
    ShowJudgements();
    ShowPlot();
}

// Stores and sends all four texts whichever was edited. The plot is left alone, as it is drawn
// from readings only.
void RunsPage::WeightEdited(int run, int weight) {
    TypedWeight& t =
        typed_.runs[static_cast<std::size_t>(run) - 1].weights[static_cast<std::size_t>(weight)];
    t.plane = S(WeightField(run, weight, FieldKind::Plane)->text());
    t.grams = S(WeightField(run, weight, FieldKind::Grams)->text());
    t.position = S(WeightField(run, weight, FieldKind::Position)->text());
    t.angle = S(WeightField(run, weight, FieldKind::Angle)->text());
    emit weightTyped(run, weight, Q(t.plane), Q(t.grams), Q(t.position), Q(t.angle));
    ShowRun(run);
    ShowJudgements();
}

// Marks the fields that cannot be read, lets position and angle take turns, and writes the run's
// problems under it. It changes looks only, not the texts, and relies on typed_ already matching
// the fields.
void RunsPage::ShowRun(int run) {
    const RunRow& fields = rows_[static_cast<std::size_t>(run) - 1];
    const TypedRunTexts& typed = typed_.runs[static_cast<std::size_t>(run) - 1];
    // An empty field is not marked: it is still to be typed, not wrong.
    const auto mark = [this](QLineEdit* field, FieldKind kind, int limit = 0) {
        const FieldValue v = ReadField(S(field->text()), kind, decimal_, limit);
        field->setStyleSheet(v.empty || v.value ? QString() : QString::fromLatin1(BadFieldStyle));
    };
    for (std::size_t i = 0; i < fields.amplitude.size(); ++i) {
        mark(fields.amplitude[i], FieldKind::Amplitude);
        mark(fields.phase[i], FieldKind::Phase);
    }
    const int planes = static_cast<int>(setup_.planes.size());
    for (std::size_t w = 0; w < fields.weights.size(); ++w) {
        const auto& weight = fields.weights[w];
        // Planes are typed from 1, and the number of planes goes along as the limit because the
        // value less one is used as an index into setup_.planes below.
        const FieldValue plane =
            ReadField(S(weight[0]->text()), FieldKind::Plane, decimal_, planes);
        mark(weight[0], FieldKind::Plane, planes);
        mark(weight[1], FieldKind::Grams);
        // The positions of the plane typed; 0 while the plane is not known or has none.
        int count = 0;
        if (plane.value)
            count = setup_.planes[static_cast<std::size_t>(*plane.value) - 1].positions.value_or(0);
        // Any text in the position field counts, even an unreadable one. It is marked only once
        // the plane can be read, since the plane decides how many positions there are.
        const bool byPosition = !typed.weights[w].position.empty();
        if (byPosition && plane.value)
            mark(weight[2], FieldKind::Position, count);
        else
            weight[2]->setStyleSheet(QString());
        // A typed position stands for the angle: the angle field rests, showing where it is.
        weight[3]->setEnabled(!byPosition);
        mark(weight[3], FieldKind::Angle);
        // Qt shows a placeholder only in an empty field, so an angle typed earlier stays visible,
        // though disabled, and comes back into use when the position is cleared.
        const FieldValue p =
            ReadField(typed.weights[w].position, FieldKind::Position, decimal_, count);
        weight[3]->setPlaceholderText(
            byPosition && p.value && count > 0
                ? QLocale().toString(advice::PositionAngle(static_cast<int>(*p.value), count), 'f',
                                     1)
                : QString());
    }
    const RunReadout readout = ReadRun(setup_, typed, run, decimal_, false);
    QStringList lines;
    for (const std::string& problem : readout.problems)
        lines << Q(problem);
    fields.message->setText(lines.join(QChar(u'\n')));
    // A hidden label takes no room in the grid, so a run without problems leaves no gap.
    fields.message->setVisible(!lines.isEmpty());
}

// All trial runs are gone through, not just the edited one: TrialJudgement is given the whole job,
// so a change to the reference can alter the words of any of them. With no judgement yet, the
// waiting text stands there.
void RunsPage::ShowJudgements() {
    for (std::size_t r = 1; r < rows_.size(); ++r) {
        const std::optional<std::string> words =
            TrialJudgement(setup_, typed_, static_cast<int>(r) + 1, decimal_);
        rows_[r].judgement->setText(words ? Q(*words)
                                          : Q(texts::TrialWaiting).arg(static_cast<int>(r) + 1));
        // The colour hangs on the wording: the judgement must contain this stem in small letters.
        // Whoever rewrites those texts must keep it or change the search as well.
        const bool weak = words && words->find("слаб") != std::string::npos;
        rows_[r].judgement->setStyleSheet(
            weak ? QStringLiteral("color: #a04000; font-weight: bold;") : QString());
    }
}

// Hands the plot a full new set of runs each time. A run keeps its place for every reading, whole
// or not, so that index i means the same reading in each run and the plot can join them.
void RunsPage::ShowPlot() {
    const int readings = ReadingCount(setup_);
    const int sensors = static_cast<int>(setup_.sensors.size());
    std::vector<int> sensorOf;
    for (int i = 0; i < readings; ++i)
        sensorOf.push_back(i % sensors);
    std::vector<QString> names;
    for (const std::string& s : setup_.sensors)
        names.push_back(Q(s));
    std::vector<PlotRun> runs;
    for (std::size_t r = 0; r < typed_.runs.size(); ++r) {
        PlotRun run;
        run.number = static_cast<int>(r) + 1;
        for (int i = 0; i < readings; ++i) {
            const TypedReading& t = typed_.runs[r].readings[static_cast<std::size_t>(i)];
            const FieldValue a = ReadField(t.amplitude, FieldKind::Amplitude, decimal_);
            const FieldValue f = ReadField(t.phase, FieldKind::Phase, decimal_);
            // A point needs both amplitude and phase. The phase goes from degrees to radians: 90 /
            // 57.2958 is about 1.5708, so amplitude 5 at 90 becomes roughly 0 + 5i.
            if (a.value && f.value)
                run.readings.push_back(std::polar(*a.value, *f.value / 57.29577951308232));
            else
                run.readings.push_back(std::nullopt);
        }
        runs.push_back(std::move(run));
    }
    plot_->SetRuns(std::move(sensorOf), std::move(names), std::move(runs));
}

// Finds the run whose readings or weights hold the page's focus widget, and gives its number from
// 1.
int RunsPage::RunOfFocus() const {
    const QWidget* focus = focusWidget();
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const RunRow& fields = rows_[r];
        const auto holds = [focus](const auto& list) {
            return std::find(list.begin(), list.end(), focus) != list.end();
        };
        bool found = holds(fields.amplitude) || holds(fields.phase);
        for (const auto& weight : fields.weights)
            found = found || holds(weight);
        if (found)
            return static_cast<int>(r) + 1;
    }
    // With the focus elsewhere, say on the check box, the last run is meant.
    return static_cast<int>(rows_.size());
}

// Sees the keys of every field before the field does, as NewField installs it on each. Enter with
// no modifier is used up here, so the field does not get it; other keys go on as usual.
bool RunsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            // Enter walks the readings as the instrument shows them; from a weight it goes to
            // the readings of that weight's run.
            const auto at = std::find(enterOrder_.begin(), enterOrder_.end(), watched);
            if (at == enterOrder_.end()) {
                const int run = RunOfFocus();
                if (run >= 1)
                    AmplitudeField(run, 0)->setFocus(Qt::TabFocusReason);
            } else if (at + 1 != enterOrder_.end()) {
                (*(at + 1))->setFocus(Qt::TabFocusReason);
                (*(at + 1))->selectAll();
            } else {
                // This is the last phase of the last run, with no field left to go to, so the
                // focus stays and the signal lets the listener decide what comes next.
                emit enterPastLast();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace rotekar::jobsteps
