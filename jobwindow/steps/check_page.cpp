/*
 * Takes the check run's amplitude and phase texts, marks the ones that cannot be read, and on
 * request shows a conclusion with a box for each correction plane. Typing stores the texts and
 * sends them out through checkReadingTyped. Judge does not read the fields: it asks source_ for
 * the whole job request, runs it, and keeps the result in run_ for ShowConclusion. The plane
 * widgets hang under one content widget that SetPlanes replaces, while planes_ holds plain
 * pointers into it, so the two have to be emptied together.
 */
#include "check_page.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "general_pieces.h"
#include "rotor_view.h"
#include "step_texts.h"

namespace rotekar::jobsteps {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr double FieldFontScale = 1.35;
constexpr double DegreesPerRadian = 57.29577951308232;

// Where a complex weight goes, counted as the correction's angle: −arg, in [0, 360).
double WeightAngle(std::complex<double> w) {
    // std::arg lies in −180 to 180 degrees, so the negated value may be below zero and gets a full
    // turn added. For w = i the arg is 90, the negation −90 and the result 270.
    double degrees = -std::arg(w) * DegreesPerRadian;
    if (degrees < 0)
        degrees += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360.0, which would fall outside the
    // half-open range, so it becomes 0.
    return degrees >= 360.0 ? 0.0 : degrees;
}

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// new step. CheckReference leaves the switch and shares the return at the end.
std::string_view ConclusionWords(const advice::GeneralCheck& check) {
    switch (check.nextStep) {
    case advice::NextStep::Finished:
        return texts::ConclusionFinished;
    case advice::NextStep::Trim:
        return texts::ConclusionTrim;
    case advice::NextStep::CorrectPlacement:
        return texts::ConclusionWeightsMissing;
    case advice::NextStep::RepeatCheckRun:
        return texts::ConclusionRepeat;
    case advice::NextStep::CheckReference:
        break;
    }
    return texts::ConclusionReference;
}

// Undecided and NoTolerance get the same words; a plane without a tolerance entry never reaches
// this function, because ShowConclusion leaves its residual text empty.
std::string_view VerdictWords(advice::Verdict verdict) {
    switch (verdict) {
    case advice::Verdict::Within:
        return texts::VerdictWithin;
    case advice::Verdict::Over:
        return texts::VerdictOver;
    case advice::Verdict::Undecided:
    case advice::Verdict::NoTolerance:
        break;
    }
    return texts::VerdictUndecided;
}

} // namespace

// Builds the fields once for the given setup. The parameter is moved from in the initializer list,
// so everything below must read setup_ and not setup.
CheckPage::CheckPage(JobSetup setup, CorrectionPage::RequestSource source, QWidget* parent,
                     QString decimalSymbol)
    : QWidget(parent), setup_(std::move(setup)), source_(std::move(source)) {
    // An empty symbol means the default locale's decimal point. The same decimal_ serves reading
    // the fields, running the job and formatting the results.
    decimal_ = (decimalSymbol.isEmpty() ? QLocale().decimalPoint() : decimalSymbol).toStdString();
    setAccessibleName(Q(texts::CheckPageTitle));
    texts_.resize(static_cast<std::size_t>(ReadingCount(setup_)));
    // The whole page scrolls as one: a long conclusion or list of reasons keeps its height,
    // and the planes follow it.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* page = new QScrollArea;
    // Lets the inner widget follow the width of the scroll area, so that the word-wrapped labels
    // wrap instead of keeping their own width.
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    outer->addWidget(page);
    auto* inner = new QWidget;
    page->setWidget(inner);
    auto* layout = new QVBoxLayout(inner);
    auto* caption = new QLabel(Q(texts::CheckRunCaption));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    auto* grid = new QGridLayout;
    for (int i = 0; i < ReadingCount(setup_); ++i) {
        const QString sensor = Q(ReadingCaption(setup_, i));
        // Each reading takes two grid columns, 2i for amplitude and 2i + 1 for phase, with its
        // name spanning both. Reading 1, for example, stands in columns 2 and 3.
        auto* name = new QLabel(sensor);
        name->setAlignment(Qt::AlignCenter);
        grid->addWidget(name, 0, 2 * i, 1, 2);
        grid->addWidget(new QLabel(Q(texts::AmplitudeColumn)), 1, 2 * i, Qt::AlignRight);
        grid->addWidget(new QLabel(Q(texts::PhaseColumn)), 1, 2 * i + 1, Qt::AlignRight);
        for (const bool amplitude : {true, false}) {
            auto* field = new QLineEdit;
            field->setAccessibleName(
                Q(amplitude ? texts::CheckAmplitudeName : texts::CheckPhaseName).arg(sensor));
            QFont big = field->font();
            big.setPointSizeF(big.pointSizeF() * FieldFontScale);
            field->setFont(big);
            // Measured with the enlarged font, so five digits fit; the 16 pixels leave room for
            // the frame and margins.
            field->setMinimumWidth(QFontMetrics(big).horizontalAdvance(QStringLiteral("00000")) +
                                   16);
            field->setAlignment(Qt::AlignRight);
            // Sends the field's key presses through eventFilter, which turns Enter into a step to
            // the next field.
            field->installEventFilter(this);
            grid->addWidget(field, 2, amplitude ? 2 * i : 2 * i + 1);
            // textEdited fires for the user's typing but not for setText, so LoadTexts does not
            // send its own texts back out as checkReadingTyped.
            connect(field, &QLineEdit::textEdited, this, [this, i] { Edited(i); });
            (amplitude ? amplitude_ : phase_).push_back(field);
        }
    }
    // The empty column after the last reading takes the spare width and keeps the fields together
    // on the left.
    grid->setColumnStretch(2 * ReadingCount(setup_), 1);
    layout->addLayout(grid);
    message_ = new QLabel;
    message_->setWordWrap(true);
    message_->setAccessibleName(Q(texts::CheckMessageName));
    message_->setStyleSheet(QStringLiteral("color: #c00000;"));
    message_->hide();
    layout->addWidget(message_);
    auto* top = new QHBoxLayout;
    auto* judge = new QPushButton(Q(texts::JudgeButton));
    judge->setAccessibleName(Q(texts::JudgeButton));
    top->addWidget(judge);
    top->addStretch();
    layout->addLayout(top);
    conclusion_ = new QLabel(Q(texts::CheckWaiting));
    conclusion_->setWordWrap(true);
    conclusion_->setAccessibleName(Q(texts::ConclusionName));
    QFont large = conclusion_->font();
    large.setPointSizeF(large.pointSizeF() * 1.3);
    large.setBold(true);
    conclusion_->setFont(large);
    layout->addWidget(conclusion_);
    planesBox_ = new QVBoxLayout;
    layout->addLayout(planesBox_);
    layout->addStretch(1);
    connect(judge, &QPushButton::clicked, this, &CheckPage::Judge);
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    // F9 works while the focus is on this page or a widget inside it, so it does not act from
    // elsewhere in the window.
    f9->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f9, &QShortcut::activated, this, &CheckPage::Judge);
    // Tab goes amplitude, phase, then the next reading, the same order that Enter follows. front()
    // needs at least one reading in the setup.
    setTabOrder(amplitude_.front(), phase_.front());
    for (std::size_t i = 1; i < amplitude_.size(); ++i) {
        setTabOrder(phase_[i - 1], amplitude_[i]);
        setTabOrder(amplitude_[i], phase_[i]);
    }
}

// Planes count from 1 here and in the two accessors below. at() throws for a plane that is not
// shown, which includes every plane before a successful Judge. The returned pointer is good only
// until the next Judge, which deletes the widgets.
QLabel* CheckPage::ResidualText(int plane) const {
    return planes_.at(static_cast<std::size_t>(plane) - 1).residual;
}
QLabel* CheckPage::PiecesText(int plane) const {
    return planes_.at(static_cast<std::size_t>(plane) - 1).pieces;
}
RotorView* CheckPage::Drawing(int plane) const {
    return planes_.at(static_cast<std::size_t>(plane) - 1).drawing;
}

// Fills the fields from stored texts without emitting checkReadingTyped.
void CheckPage::LoadTexts(const std::vector<TypedReading>& texts) {
    texts_ = texts;
    // Keeps one entry for each reading: a shorter list is filled up with empty texts and a longer
    // one is cut, so the indexing below stays in range.
    texts_.resize(amplitude_.size());
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        amplitude_[i]->setText(Q(texts_[i].amplitude));
        phase_[i]->setText(Q(texts_[i].phase));
    }
    // setText does not reach Edited, so the marks have to be refreshed here.
    ShowMarks();
}

void CheckPage::Edited(int reading) {
    const auto i = static_cast<std::size_t>(reading);
    texts_[i].amplitude = amplitude_[i]->text().toStdString();
    texts_[i].phase = phase_[i]->text().toStdString();
    const int sensors = static_cast<int>(setup_.sensors.size());
    // The reading number is split by the sensor count into remainder and quotient. With 2 sensors,
    // reading 3 is sent as 1 and 1. The sensor list must not be empty, since it is the divisor.
    emit checkReadingTyped(reading % sensors, reading / sensors, amplitude_[i]->text(),
                           phase_[i]->text());
    ShowMarks();
}

// Goes through all the fields again on each change, so a corrected field loses its red border and
// its line in the message together.
void CheckPage::ShowMarks() {
    QStringList lines;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        for (const bool amplitude : {true, false}) {
            QLineEdit* field = amplitude ? amplitude_[i] : phase_[i];
            const FieldValue v =
                ReadField(field->text().toStdString(),
                          amplitude ? FieldKind::Amplitude : FieldKind::Phase, decimal_);
            // An empty field counts as not yet filled in and is not marked; only text that gives
            // no value is.
            const bool bad = !v.empty && !v.value;
            field->setStyleSheet(bad ? QStringLiteral("QLineEdit { border: 2px solid #c00000; }")
                                     : QString());
            if (bad)
                lines << Q(Fill(
                    texts::ReadingRefused,
                    {std::string(texts::CheckRunLabel), ReadingCaption(setup_, static_cast<int>(i)),
                     std::string(amplitude ? texts::AmplitudeWord : texts::PhaseWord), v.problem}));
        }
    }
    message_->setText(lines.join(QChar(u'\n')));
    message_->setVisible(!lines.isEmpty());
}

// Drops the former result first, then either lists the reasons for a refusal or shows the new
// conclusion. Both ways end in judged, with false or true.
void CheckPage::Judge() {
    // The pointers go before SetPlanes deletes the widgets they point to, so planes_ never refers
    // to deleted labels.
    planes_.clear();
    SetPlanes(nullptr);
    // After a refusal no earlier run remains that could pass for the current one.
    run_.reset();
    const RequestReadout readout = source_();
    std::vector<std::string> problems = readout.problems;
    // A request from source_ must have its general part set, as it is read here without a test.
    // When source_ reports no problems it must also supply a request, because the run below
    // dereferences it.
    if (readout.request && !readout.request->general->checkRun)
        problems.push_back(std::string(texts::CheckRunMissing));
    job::JobRun run;
    if (problems.empty()) {
        run = job::RunJob(*readout.request, decimal_);
        if (!run.general || run.general->status != advice::GeneralStatus::Results)
            problems.push_back(std::string(RefusalWords(
                run.general ? run.general->status : advice::GeneralStatus::InvalidShape)));
    }
    // A run without a generalCheck is refused too, even if no problem was recorded; the text then
    // has no bullet lines.
    if (!problems.empty() || !run.generalCheck) {
        QString text = Q(texts::CorrectionRefused);
        for (const std::string& p : problems)
            text += QStringLiteral("\n• ") + Q(p);
        text += QChar(u'\n') + Q(texts::KeptNote);
        conclusion_->setText(text);
        conclusion_->setStyleSheet(QStringLiteral("color: #c00000;"));
        emit judged(false);
        return;
    }
    // Has to come before ShowConclusion, which reads the outcome and the check from run_.
    run_ = std::move(run);
    // Takes off the red that an earlier refusal may have left.
    conclusion_->setStyleSheet(QString());
    ShowConclusion(*readout.request);
    emit judged(true);
}

// Expects run_ with both general and generalCheck set, which Judge has tested. It builds one box
// for each plane under a widget that is not yet on the page and hands it to SetPlanes when
// complete.
void CheckPage::ShowConclusion(const job::JobRequest& request) {
    const advice::GeneralCheck& check = *run_->generalCheck;
    const advice::GeneralOutcome& outcome = *run_->general;
    const advice::AdviceSettings& settings = request.settings;
    QString conclusion = Q(ConclusionWords(check));
    if (!check.tolerance)
        conclusion += QChar(u'\n') + Q(texts::NoToleranceNote);
    conclusion_->setText(conclusion);

    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    const int planes = static_cast<int>(outcome.grams.size());
    // Two planes stand side by side and further ones start a new row: with three, the last has k =
    // 2 and goes to row 1, column 0.
    const int columns = planes == 1 ? 1 : 2;
    // Masses follow the weight step: a step of 0.5 shows one decimal, a step of 5 none, and
    // without a step two are shown.
    const int stepDecimals = settings.weightStep ? (*settings.weightStep < 1.0 ? 1 : 0) : 2;
    // A piece on a numbered position gets its angle in whole degrees, since the position already
    // says where it goes; a piece placed freely by angle gets two decimals.
    const auto pieceWords = [&](const std::vector<advice::FittedWeight>& pieces) {
        QStringList words;
        for (const advice::FittedWeight& piece : pieces) {
            const std::string mass = FormatNumber(piece.mass, stepDecimals, decimal_);
            words << (piece.position
                          ? Q(Fill(texts::PieceOnPosition,
                                   {mass, std::to_string(*piece.position),
                                    FormatNumber(piece.angleDegrees, 0, decimal_)}))
                          : Q(Fill(texts::PieceAtAngle,
                                   {mass, FormatNumber(piece.angleDegrees, 2, decimal_)})));
        }
        return words.join(QStringLiteral(", "));
    };
    for (int k = 0; k < planes; ++k) {
        const auto plane = static_cast<std::size_t>(k);
        auto* box = new QGroupBox(Q(texts::PlaneHeading).arg(k + 1));
        box->setAccessibleName(Q(texts::CheckPlaneName).arg(k + 1));
        auto* column = new QVBoxLayout(box);
        PlaneFields fields;
        QString residual;
        // Without a tolerance for this plane the residual label is still made, but stays empty.
        if (check.tolerance && plane < check.tolerance->planes.size()) {
            const advice::PlaneTolerance& t = check.tolerance->planes[plane];
            // The residual as a percentage of the permissible value: 30 of 40 gives 75. A
            // permissible value of zero gives 0 instead of a division by zero.
            const double share =
                t.permissibleGmm > 0 ? 100.0 * t.residualGmm / t.permissibleGmm : 0;
            // The upper bound of the residual may be infinite, and then a word stands in place of
            // the number.
            residual = Q(Fill(
                texts::PlaneResidual,
                {FormatNumber(t.residualGmm, 0, decimal_),
                 FormatNumber(t.residualLowGmm, 0, decimal_),
                 std::isfinite(t.residualHighGmm) ? FormatNumber(t.residualHighGmm, 0, decimal_)
                                                  : std::string(texts::InfiniteWord),
                 FormatNumber(share, 0, decimal_), std::string(VerdictWords(t.verdict))}));
        }
        fields.residual = new QLabel(residual);
        fields.residual->setWordWrap(true);
        column->addWidget(fields.residual);

        // The pieces on are the advised ones (the general job names no other); the trim goes
        // on beside them.
        const std::vector<advice::FittedWeight> kept =
            outcome.grams[plane] > 0.0
                ? advice::GeneralPieces(outcome.grams[plane], outcome.angleDegrees[plane], settings)
                : std::vector<advice::FittedWeight>{};
        std::vector<advice::FittedWeight> added;
        std::optional<double> trimAngle;
        // Pieces are added only when the next step is a trim; for any other conclusion the plane
        // says there is nothing to add.
        if (check.nextStep == advice::NextStep::Trim && check.trim) {
            // The modulus of the plane's entry is the mass and WeightAngle gives its direction. An
            // entry of 3 + 4i is a mass of 5 at about 306.87 degrees. A zero entry has no
            // direction and is passed over.
            const std::complex<double> t = (*check.trim)(static_cast<Eigen::Index>(k));
            if (std::abs(t) > 0.0) {
                trimAngle = WeightAngle(t);
                added = advice::GeneralPieces(std::abs(t), *trimAngle, settings);
            }
        }
        QStringList lines;
        if (!kept.empty())
            lines << Q(texts::KeepPieces).arg(pieceWords(kept));
        lines << (added.empty() ? Q(texts::NothingToAdd)
                                : Q(texts::AddPieces).arg(pieceWords(added)));
        fields.pieces = new QLabel(lines.join(QChar(u'\n')));
        QFont mid = fields.pieces->font();
        mid.setPointSizeF(mid.pointSizeF() * 1.2);
        fields.pieces->setFont(mid);
        fields.pieces->setWordWrap(true);
        column->addWidget(fields.pieces);

        report::RotorMarks marks;
        marks.drawing = report::RotorDrawingFor(setup_.phaseSense, setup_.rotation);
        marks.positions = settings.positions;
        // The direction of the trim as computed, drawn apart from the pieces that make it up; it
        // is unset when this plane has no trim.
        marks.correctionDegrees = trimAngle;
        for (const advice::FittedWeight& piece : added)
            marks.pieceDegrees.push_back(piece.angleDegrees);
        for (const advice::FittedWeight& piece : kept)
            marks.fittedDegrees.push_back(piece.angleDegrees);
        fields.drawing = new RotorView(marks);
        fields.drawing->setAccessibleName(Q(texts::RotorDrawingName).arg(k + 1));
        column->addWidget(fields.drawing, 1, Qt::AlignHCenter);
        grid->addWidget(box, k / columns, k % columns);
        // Added in plane order, so index k belongs to plane k + 1, as the accessors assume.
        planes_.push_back(fields);
    }
    SetPlanes(content);
}

// Handles Enter for the reading fields; other events go on to the base class.
bool CheckPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            // Sensor by sensor, the amplitude before the phase, as on the runs' page.
            std::vector<QLineEdit*> order;
            for (std::size_t i = 0; i < amplitude_.size(); ++i) {
                order.push_back(amplitude_[i]);
                order.push_back(phase_[i]);
            }
            const auto at = std::find(order.begin(), order.end(), watched);
            // Enter in the last field moves nowhere, but the key press is still consumed below. It
            // does not start Judge, which has its button and F9.
            if (at != order.end() && at + 1 != order.end()) {
                (*(at + 1))->setFocus(Qt::TabFocusReason);
                (*(at + 1))->selectAll();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes ownership of content; nullptr just clears the place.
void CheckPage::SetPlanes(QWidget* content) {
    // Deletes at once, together with the boxes, labels and drawings inside, and Qt takes the
    // widget out of the layout. Pointers to them in planes_ must be gone by then. The first call
    // has nothing to delete, and deleting a null pointer does nothing.
    delete planesContent_;
    planesContent_ = content;
    if (content) {
        planesBox_->addWidget(content);
        content->show(); // now, not when the event loop next runs: the page is read at once
    }
}

} // namespace rotekar::jobsteps
