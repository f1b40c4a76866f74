/*
 * Runs the job calculation on demand and rebuilds the page's results from it. Each calculation
 * pulls a fresh request through source_ and ends in either ShowRefusal or ShowCorrection, and both
 * start by dropping the planes shown before. run_ is filled only when the job gave a correction,
 * so it also tells MarkStale whether there are figures to mark. ShowCorrection reads run_ and
 * request_ unchecked, so both must be set before it is called. The plane widgets belong to one
 * content widget that SetPlanes swaps as a whole, while planes_ only points into it.
 */
#include "correction_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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

// The length is passed on because a string_view need not end in a null character.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr double LargeFontScale = 1.5;

// Poor leaves the switch for the return at the end, so a value outside the enumeration also reads
// as poor and the function has a result on every path.
std::string_view ConditioningWords(advice::Conditioning c) {
    switch (c) {
    case advice::Conditioning::Good:
        return texts::ConditioningGood;
    case advice::Conditioning::Fair:
        return texts::ConditioningFair;
    case advice::Conditioning::Poor:
        break;
    }
    return texts::ConditioningPoor;
}

} // namespace

CorrectionPage::CorrectionPage(JobSetup setup, RequestSource source, QWidget* parent,
                               QString decimalSymbol)
    : QWidget(parent), setup_(std::move(setup)), source_(std::move(source)) {
    // Kept as UTF-8, since RunJob and FormatNumber take it in that form; an empty symbol falls
    // back to the locale's decimal point.
    decimal_ = (decimalSymbol.isEmpty() ? QLocale().decimalPoint() : decimalSymbol).toStdString();
    setAccessibleName(Q(texts::CorrectionPageTitle));
    // The whole page scrolls as one: a long conclusion or list of reasons keeps its height,
    // and the planes follow it.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* page = new QScrollArea;
    // Lets the inner widget follow the width of the viewport, so the word-wrapped labels have a
    // width to wrap to.
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    outer->addWidget(page);
    auto* inner = new QWidget;
    page->setWidget(inner);
    auto* layout = new QVBoxLayout(inner);
    auto* top = new QHBoxLayout;
    auto* calculate = new QPushButton(Q(texts::CalculateButton));
    calculate->setAccessibleName(Q(texts::CalculateButton));
    top->addWidget(calculate);
    top->addStretch();
    layout->addLayout(top);
    status_ = new QLabel(Q(texts::CorrectionWaiting));
    status_->setWordWrap(true);
    status_->setAccessibleName(Q(texts::CorrectionRefused));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);
    auto* convention =
        new QLabel(Q(setup_.phaseSense == job::PhaseSense::Lag ? texts::AngleConventionLag
                                                               : texts::AngleConventionLead));
    convention->setWordWrap(true);
    layout->addWidget(convention);
    conditioning_ = new QLabel;
    conditioning_->setWordWrap(true);
    layout->addWidget(conditioning_);
    // Stays empty until SetPlanes puts a content widget in it. The stretch added below it takes up
    // spare height, so the lines above stay at the top.
    planesBox_ = new QVBoxLayout;
    layout->addLayout(planesBox_);
    layout->addStretch(1);

    connect(calculate, &QPushButton::clicked, this, &CorrectionPage::Calculate);
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    // F9 acts only while the focus is on this page or one of its children, which leaves the key
    // free for other pages in the same window.
    f9->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f9, &QShortcut::activated, this, &CorrectionPage::Calculate);
}

// Planes count from 1 here and in the three accessors below, while planes_ counts from 0. Plane 0
// wraps round to the largest size_t, so at() throws std::out_of_range for it, as it does for any
// plane before a correction is shown.
QLabel* CorrectionPage::WeightText(int plane) const {
    return planes_.at(static_cast<std::size_t>(plane) - 1).weight;
}
QLabel* CorrectionPage::PiecesText(int plane) const {
    return planes_.at(static_cast<std::size_t>(plane) - 1).pieces;
}
QLabel* CorrectionPage::SpreadText(int plane) const {
    return planes_.at(static_cast<std::size_t>(plane) - 1).spread;
}
RotorView* CorrectionPage::Drawing(int plane) const {
    return planes_.at(static_cast<std::size_t>(plane) - 1).drawing;
}

// planes_ goes first because its pointers lead into the content widget that SetPlanes deletes.
// status_ is left to the caller, which writes its own text there.
void CorrectionPage::ClearPlanes() {
    planes_.clear();
    SetPlanes(nullptr);
    conditioning_->clear();
}

// On both refusals run_ is emptied before the signal goes out, so a slot that asks Run() finds no
// result from an earlier calculation.
void CorrectionPage::Calculate() {
    const RequestReadout readout = source_();
    if (!readout.request) {
        run_.reset();
        ShowRefusal(readout.problems);
        emit calculated(false);
        return;
    }
    // Kept beside the result because ShowCorrection takes the positions and the weight step from
    // its settings.
    request_ = readout.request;
    job::JobRun run = job::RunJob(*request_, decimal_);
    // A run without a general outcome has no status to put into words, so it is refused with the
    // words for InvalidShape.
    if (!run.general || run.general->status != advice::GeneralStatus::Results) {
        run_.reset();
        ShowRefusal({std::string(RefusalWords(run.general ? run.general->status
                                                          : advice::GeneralStatus::InvalidShape))});
        emit calculated(false);
        return;
    }
    // The test above guarantees that general is present, and ShowCorrection relies on it.
    run_ = std::move(run);
    ShowCorrection();
    emit calculated(true);
}

// The figures and run_ stay as they are; only the status line changes, until the next calculation
// rewrites it. Without a result nothing happens, so the reasons of a refusal stay readable.
void CorrectionPage::MarkStale() {
    if (!run_)
        return;
    status_->setText(Q(texts::CorrectionStale));
    status_->setStyleSheet(QStringLiteral("color: #a04000; font-weight: bold;"));
}

void CorrectionPage::ShowRefusal(const std::vector<std::string>& reasons) {
    ClearPlanes();
    QString text = Q(texts::CorrectionRefused);
    for (const std::string& reason : reasons)
        text += QStringLiteral("\n• ") + Q(reason);
    text += QChar(u'\n') + Q(texts::KeptNote);
    status_->setText(text);
    status_->setStyleSheet(QStringLiteral("color: #c00000;"));
}

void CorrectionPage::ShowCorrection() {
    ClearPlanes();
    status_->clear();
    // Removes the colour that a refusal or MarkStale left on the label.
    status_->setStyleSheet(QString());
    const advice::GeneralOutcome& outcome = *run_->general;
    const advice::AdviceSettings& settings = request_->settings;
    if (run_->generalAdvice && run_->generalAdvice->conditioning)
        conditioning_->setText(Q(ConditioningWords(*run_->generalAdvice->conditioning)));
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    const int planes = static_cast<int>(outcome.grams.size());
    // A single plane takes the full width; otherwise there are two columns, so with three planes
    // the third (k = 2) lands in row 1, column 0.
    const int columns = planes == 1 ? 1 : 2;
    const int gramsDecimals = 2;
    for (int k = 0; k < planes; ++k) {
        const auto plane = static_cast<std::size_t>(k);
        auto* box = new QGroupBox(Q(texts::PlaneHeading).arg(k + 1));
        box->setAccessibleName(Q(texts::PlaneSummaryName).arg(k + 1));
        auto* column = new QVBoxLayout(box);
        PlaneFields fields;
        const double grams = outcome.grams[plane];
        const double angle = outcome.angleDegrees[plane];
        // With zero grams the angle means nothing, so it is neither written out nor marked on the
        // drawing.
        const bool needed = grams > 0.0;
        fields.weight = new QLabel(
            needed ? Q(Fill(texts::CorrectionWeight, {FormatNumber(grams, gramsDecimals, decimal_),
                                                      FormatNumber(angle, 2, decimal_)}))
                   : Q(texts::NoWeightNeeded));
        QFont big = fields.weight->font();
        big.setPointSizeF(big.pointSizeF() * LargeFontScale);
        big.setBold(true);
        fields.weight->setFont(big);
        fields.weight->setWordWrap(true);
        fields.weight->setAccessibleName(Q(texts::PlaneSummaryName).arg(k + 1));
        column->addWidget(fields.weight);

        // Gathered through the rest of the loop body: the correction, the pieces and the spread
        // must all be in before RotorView is built from it.
        report::RotorMarks marks;
        marks.drawing = report::RotorDrawingFor(setup_.phaseSense, setup_.rotation);
        marks.positions = settings.positions;
        if (needed)
            marks.correctionDegrees = angle;
        const int stepDecimals = settings.weightStep ? (*settings.weightStep < 1.0 ? 1 : 0) : 2;
        QStringList pieces;
        for (const advice::FittedWeight& piece : advice::GeneralPieces(grams, angle, settings)) {
            marks.pieceDegrees.push_back(piece.angleDegrees);
            const std::string mass = FormatNumber(piece.mass, stepDecimals, decimal_);
            // A piece on a position is named by its number, with the angle in whole degrees as a
            // guide; a piece at a free angle has only the angle to go by and gets two decimals.
            pieces << (piece.position
                           ? Q(Fill(texts::PieceOnPosition,
                                    {mass, std::to_string(*piece.position),
                                     FormatNumber(piece.angleDegrees, 0, decimal_)}))
                           : Q(Fill(texts::PieceAtAngle,
                                    {mass, FormatNumber(piece.angleDegrees, 2, decimal_)})));
        }
        // Made even when there are no pieces, so PiecesText returns a label, empty in that case,
        // for every plane shown.
        fields.pieces = new QLabel(
            pieces.isEmpty() ? QString() : Q(texts::PiecesCaption).arg(pieces.join(", ")));
        QFont mid = fields.pieces->font();
        mid.setPointSizeF(mid.pointSizeF() * 1.2);
        fields.pieces->setFont(mid);
        fields.pieces->setWordWrap(true);
        column->addWidget(fields.pieces);

        // Stands unless the advice holds a spread for this plane with both mass limits. The index
        // is checked because the spread's list of planes is separate from the outcome's. Without
        // an angle range the words give the masses alone and the drawing gets no spread.
        QString spread = Q(texts::SpreadNone);
        if (run_->generalAdvice && run_->generalAdvice->spread &&
            plane < run_->generalAdvice->spread->planes.size()) {
            const advice::PlaneSpread& s = run_->generalAdvice->spread->planes[plane].grams;
            if (s.massLow && s.massHigh) {
                spread =
                    s.angle
                        ? Q(Fill(texts::SpreadWords, {FormatNumber(*s.massLow, 2, decimal_),
                                                      FormatNumber(*s.massHigh, 2, decimal_),
                                                      FormatNumber(s.angle->from, 1, decimal_),
                                                      FormatNumber(s.angle->to, 1, decimal_)}))
                        : Q(Fill(texts::SpreadNoAngle, {FormatNumber(*s.massLow, 2, decimal_),
                                                        FormatNumber(*s.massHigh, 2, decimal_)}));
                if (s.angle)
                    marks.spread = s.angle;
            }
        }
        fields.spread = new QLabel(spread);
        fields.spread->setWordWrap(true);
        column->addWidget(fields.spread);

        fields.drawing = new RotorView(marks);
        fields.drawing->setAccessibleName(Q(texts::RotorDrawingName).arg(k + 1));
        column->addWidget(fields.drawing, 1, Qt::AlignHCenter);
        grid->addWidget(box, k / columns, k % columns);
        // Pushed in plane order, which is what lets the accessors find plane n at index n - 1.
        planes_.push_back(fields);
    }
    SetPlanes(content);
}

// Deleting the old content takes its labels and drawings with it and removes it from the layout;
// with null nothing is deleted. The new content arrives without a parent and gets one from
// addWidget, so the page owns it from then on.
void CorrectionPage::SetPlanes(QWidget* content) {
    delete planesContent_;
    planesContent_ = content;
    if (content) {
        planesBox_->addWidget(content);
        content->show(); // now, not when the event loop next runs: the page is read at once
    }
}

} // namespace rotekar::jobsteps
