#include "summary_section.h"

#include <algorithm>

#include <QPainter>

#include "drawn_text.h"
#include "io/input_limits.h"
#include "io/text_excerpt.h"
#include "qt_text.h"
#include "report_figures.h"
#include "report_fonts.h"
#include "report_texts.h"
#include "text_table.h"
#include "texts.h"
#include "texts/advice_texts.h"

namespace rotekar::report {

namespace {

constexpr double BodyPoints = 9.0;
constexpr double HeadingPoints = 11.5;
constexpr double ConclusionPoints = 11.0;
constexpr double SectionGap = 14.0;
// A reading typed longer than this is shown cut with "…", as rotekar-calc quotes texts back.
constexpr std::size_t ReadingTextLimit = cli::ExcerptLimit;
static_assert(JobCaptions.size() == job::JobDetailsMembers.size());

// A reading as typed, on one line of its cell.
QString ReadingText(const std::string& typed) {
    return Q(cli::Excerpt(OneLineText(typed), ReadingTextLimit));
}

void Heading(PageFlow& flow, std::string_view text, double following) {
    const QFont font = ReportFont(HeadingPoints, true);
    const double height = LineHeight(flow.Painter(), font) + 4;
    // A heading never stands alone at the foot of a page.
    flow.Reserve(height + following);
    LineText(flow.Painter(), font, Q(text), QRectF(ContentLeft, flow.Y(), ContentWidth, height));
    flow.Advance(height + 2);
}

void Table(PageFlow& flow, const TextTable& table) {
    const QFont font = ReportFont(BodyPoints);
    flow.Reserve(TableHeight(flow.Painter(), font, table));
    flow.Advance(PaintTable(flow.Painter(), font, table, ContentLeft, flow.Y()));
}

void Paragraph(PageFlow& flow, std::string_view text, double points = BodyPoints) {
    const QFont font = ReportFont(points);
    const double height =
        FlowText(flow.Painter(), font, Q(text), ContentLeft, 0, ContentWidth, false);
    flow.Reserve(height);
    FlowText(flow.Painter(), font, Q(text), ContentLeft, flow.Y(), ContentWidth);
    flow.Advance(height);
}

// A heading kept with its table, and the note in small print under it.
void TableSection(PageFlow& flow, std::string_view heading, const TextTable& table,
                  std::string_view note) {
    Heading(flow, heading, TableHeight(flow.Painter(), ReportFont(BodyPoints), table));
    Table(flow, table);
    flow.Advance(3);
    Paragraph(flow, note, 8);
}

// The notes, line by line as typed, and under them what was left out when they are longer
// than the report prints.
void Notes(PageFlow& flow, const std::string& notes) {
    const std::string lines = MultiLineText(notes);
    flow.Paragraph(ReportFont(BodyPoints), QLines(cli::Excerpt(lines, NotesLimit)));
    if (lines.size() > NotesLimit) {
        flow.Advance(2);
        Paragraph(flow,
                  Q(NotesCutText)
                      .arg(QString::number(NotesLimit), QString::number(lines.size()))
                      .toStdString(),
                  8);
    }
}

// What the check run showed and what to do next, first on the page, in larger type: the
// technician reads this before any figure.
void ConclusionPart(PageFlow& flow, const ReportContent& content) {
    if (!content.check || content.check->conclusion.empty())
        return;
    const QFont font = ReportFont(ConclusionPoints, true);
    for (const std::string& line : content.check->conclusion) {
        const double height =
            FlowText(flow.Painter(), font, Q(line), ContentLeft, 0, ContentWidth, false);
        flow.Reserve(height);
        FlowText(flow.Painter(), font, Q(line), ContentLeft, flow.Y(), ContentWidth);
        flow.Advance(height + 2);
    }
    flow.Advance(6);
}

void JobPart(PageFlow& flow, const ReportContent& content, const QString& version) {
    const QFont title = ReportFont(16, true);
    flow.Advance(
        FlowText(flow.Painter(), title, Q(ReportTitle), ContentLeft, flow.Y(), ContentWidth) + 2);
    Paragraph(flow, std::string(ProgramLine) + " " + version.toStdString(), 8.5);
    flow.Advance(6);
    ConclusionPart(flow, content);

    // The notes flow below the table, over pages if need be, up to their bound. The other
    // members are names and dates; one beyond a few lines is cut, as rotekar-calc cuts a text
    // it quotes back. Each keeps the lines it was typed in.
    TextTable table{{110.0, ContentWidth - 110.0}, {}, false};
    for (std::size_t i = 0; i < job::JobDetailsMembers.size(); ++i) {
        const auto text = job::JobDetailsMembers[i].text;
        const std::string& value = content.job.*text;
        const std::string shown =
            cli::Excerpt(MultiLineText(value, JobMemberLineLimit), JobMemberLimit);
        if (!shown.empty() && text != &job::JobDetails::notes)
            table.rows.push_back({Q(JobCaptions[i]), QLines(shown)});
    }
    if (!table.rows.empty())
        Table(flow, table);
    if (!MultiLineText(content.job.notes).empty()) {
        flow.Advance(4);
        Paragraph(flow, std::string(JobCaptions[JobCaptions.size() - 1]) + ":", 8.5);
        Notes(flow, content.job.notes);
    }
}

void ReadingsPart(PageFlow& flow, const ReportContent& content) {
    TextTable table;
    const double first = 38.0;
    const double trial = 72.0;
    table.widths = {first, trial};
    std::vector<QString> header{Q(RunColumn), Q(TrialColumn)};
    for (int plane = 1; plane <= PlaneCount; ++plane) {
        for (const ReadingKind kind : {ReadingKind::Amplitude, ReadingKind::Phase}) {
            table.widths.push_back((ContentWidth - first - trial) / (2 * PlaneCount));
            header.push_back(
                Q(ReadingColumn)
                    .arg(Q(ReadingShortName(kind, plane)),
                         Q(kind == ReadingKind::Amplitude ? AmplitudeUnit : DegreeSign)));
        }
    }
    table.rows.push_back(header);
    if (content.stored) {
        std::vector<QString> row{QString::number(1), Q(NoTrialText)};
        for (const std::string& text : content.stored->runOne)
            row.push_back(ReadingText(text));
        table.rows.push_back(row);
    }
    for (int run = 1; run <= RunCount && !content.stored; ++run) {
        std::vector<QString> row{QString::number(run),
                                 run == 1 ? Q(NoTrialText)
                                          : Q(PlaneWord) + " " + QString::number(run - 1)};
        for (int plane = 1; plane <= PlaneCount; ++plane) {
            for (const ReadingKind kind : {ReadingKind::Amplitude, ReadingKind::Phase})
                row.push_back(ReadingText(content.readings[ReadingIndex(kind, plane, run)]));
        }
        table.rows.push_back(row);
    }
    std::string note(ReadingsNote);
    if (content.stored)
        note += " " + std::string(StoredReadingsNote);
    if (content.check) {
        std::vector<QString> row{Q(CheckRunRow), Q(CheckRunWeights)};
        for (const std::string& text : content.check->typed)
            row.push_back(ReadingText(text));
        table.rows.push_back(row);
        note += " " + std::string(CheckRunNote);
    }
    TableSection(flow, ReadingsHeading, table, note);
}

// The stored table a trim request brings, as rotekar-calc reads it: per sensor and plane.
void StoredTablePart(PageFlow& flow, const ReportContent& content) {
    const StoredTableReadings& stored = *content.stored;
    const std::string& symbol = content.decimalSymbol;
    const QString unit = stored.perGram ? Q(cli::GramUnit) : Q(PercentOfTrialUnit);
    TextTable table;
    table.widths = {70.0};
    std::vector<QString> header{Q(SensorColumn)};
    for (int k = 1; k <= PlaneCount; ++k) {
        table.widths.push_back((ContentWidth - 70.0) / PlaneCount);
        header.push_back(Q(WeightInPlaneColumn).arg(k));
    }
    table.rows.push_back(header);
    for (int d = 0; d < PlaneCount; ++d) {
        std::vector<QString> row{Q(PlaneWord) + " " + QString::number(d + 1)};
        for (int k = 0; k < PlaneCount; ++k)
            row.push_back(Q(InfluenceValue)
                              .arg(Q(AmplitudeText(stored.table.amplitude[d][k], symbol)), unit,
                                   Q(FigureText(stored.table.phaseDegrees[d][k], symbol))));
        table.rows.push_back(row);
    }
    std::vector<QString> trial{Q(StoredTrialRow)};
    for (const double mass : stored.table.trialMass)
        trial.push_back(Q(MassText(mass, stored.perGram, symbol)));
    table.rows.push_back(trial);
    TableSection(flow, StoredTableHeading, table, StoredTableNote);
}

void ResultsPart(PageFlow& flow, const ReportContent& content) {
    const bool grams = content.advice && content.advice->settings.trialGrams.has_value();
    TextTable table;
    table.widths = {58, 62, 62, 62, ContentWidth - 244};
    table.rows.push_back({Q(PlaneColumn), Q(ResultCaptions[0]).replace("1", ""),
                          Q(ResultCaptions[PlaneCount]).replace("1", ""), Q(GramsColumn),
                          Q(FittedColumn)});
    for (int p = 0; p < PlaneCount; ++p) {
        std::vector<QString> row{QString::number(p + 1), Q(content.outcome.texts[p]),
                                 Q(content.outcome.texts[PlaneCount + p])};
        const auto& weights = content.advice ? content.advice->weights : std::nullopt;
        if (weights && (*weights)[p].grams)
            row.push_back(Q(MassText(*(*weights)[p].grams, true, content.decimalSymbol)));
        else
            row.push_back(Q(NoDataText));
        row.push_back(weights ? Q(PiecesText((*weights)[p], grams, content.decimalSymbol))
                              : Q(NoDataText));
        table.rows.push_back(row);
    }
    TableSection(flow, ResultsHeading, table, AngleRule);
}

// Lines as rotekar-calc words them: the first cell of each line as the caption, the others
// after it, a line of one cell across the whole width. Whatever lines the advice writes
// appear here without a change.
void CaptionedLines(PageFlow& flow, std::string_view heading,
                    const std::vector<std::string>& lines) {
    if (lines.empty())
        return;
    const QFont font = ReportFont(8);
    const QFont captionFont = ReportFont(8, true);
    constexpr double CaptionWidth = 150.0;
    constexpr double RowGap = 2.5;
    QPainter& painter = flow.Painter();
    Heading(flow, heading, LineHeight(painter, font) * 3);
    for (const std::string& line : lines) {
        const QStringList cells = Q(line).split('\t');
        const QString rest = cells.mid(1).join(QStringLiteral("; "));
        // A caption too wide for its column gets a line of its own, the figures below it,
        // so that a caption broken over lines never interleaves with them.
        const bool own =
            cells.size() == 1 || TextWidth(painter, captionFont, cells.front()) > CaptionWidth - 6;
        const double captionHeight =
            own ? FlowText(painter, captionFont, cells.front(), 0, 0, ContentWidth, false) : 0.0;
        const double restHeight = cells.size() > 1 ? FlowText(painter, font, rest, 0, 0,
                                                              ContentWidth - CaptionWidth, false)
                                                   : 0.0;
        const double height = own ? captionHeight + restHeight
                                  : std::max(LineHeight(painter, captionFont), restHeight);
        flow.Reserve(height + RowGap);
        FlowText(painter, captionFont, cells.front(), ContentLeft, flow.Y(),
                 own ? ContentWidth : CaptionWidth - 6);
        if (cells.size() > 1)
            FlowText(painter, font, rest, ContentLeft + CaptionWidth, flow.Y() + captionHeight,
                     ContentWidth - CaptionWidth);
        flow.Advance(height + RowGap);
    }
}

// Which weights the check run is judged with: the pieces the request lists, else the
// advised ones.
std::string WeightsOnRotorLine(const ReportContent& content) {
    std::string line(WeightsOnRotorCaption);
    if (content.check->fitted) {
        for (const job::FittedPiece& piece : *content.check->fitted)
            line += "\t" + std::string(PlaneWord) + " " + std::to_string(piece.plane) + ": " +
                    MassText(piece.grams, true, content.decimalSymbol) + ", " +
                    DegreesText(piece.angleDegrees, content.decimalSymbol);
    } else {
        line += "\t" + std::string(content.advice && content.advice->weights ? AdvisedOnRotorText
                                                                             : ExactOnRotorText);
    }
    return line;
}

// The check run's section of rotekar-calc, after the line that says which weights it
// assumes; the messages of refused texts stand in its place.
void CheckPart(PageFlow& flow, const ReportContent& content) {
    if (!content.check)
        return;
    std::vector<std::string> lines{WeightsOnRotorLine(content)};
    lines.insert(lines.end(), content.check->lines.begin(), content.check->lines.end());
    CaptionedLines(flow, CheckHeading, lines);
    if (content.check->measured) {
        flow.Advance(1);
        Paragraph(flow, CheckNote, 8);
    }
}

} // namespace

void PaintSummary(PageFlow& flow, const ReportContent& content, const QString& version) {
    JobPart(flow, content, version);
    flow.Advance(SectionGap);
    ReadingsPart(flow, content);
    flow.Advance(SectionGap);
    if (content.stored) {
        StoredTablePart(flow, content);
        flow.Advance(SectionGap);
    }
    ResultsPart(flow, content);
    flow.Advance(SectionGap);
    CaptionedLines(flow, AdviceHeading, content.adviceLines);
    if (content.stored && !content.adviceLines.empty()) {
        flow.Advance(1);
        Paragraph(flow, StoredAdviceNote, 8);
    }
    if (content.check) {
        flow.Advance(SectionGap);
        CheckPart(flow, content);
    }
}

} // namespace rotekar::report
