/*
 * Runs the machine card: picking a machine in the searchable list reads its record and fills the
 * fields, and Save reads the fields back, checks them and writes the register. ShowTexts puts
 * texts in and CurrentTexts takes them out, both by way of fields_. current_ is the id on the
 * card, empty for a new machine, and must be set before ReloadList and ShowHistory, which show
 * what belongs to it. dirty_ marks edits since the card was filled or saved; leaving such a card
 * takes a warning first, remembered in warnedChoice_.
 */
#include "machine_page.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "history_plot.h"
#include "job_texts.h"
#include "register/machines.h"
#include "register/results.h"
#include "shown_text.h"

namespace rotekar::jobwindow {

namespace {

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Std(const QString& text) {
    return text.toStdString();
}

// The card's single-line fields, in the order a technician reads a machine's plate.
struct FieldRow {
    FieldKind kind;
    const char* label;
    const char* name; // the control's object name
};

// Gone through twice by the constructor: Name to Grade stand above the planes, Sensors and Speeds
// below them. The names give object names such as NameEdit and NameProblem.
constexpr FieldRow CardFields[] = {
    {FieldKind::Name, texts::NameLabel, "Name"},
    {FieldKind::Place, texts::PlaceLabel, "Place"},
    {FieldKind::Customer, texts::CustomerLabel, "Customer"},
    {FieldKind::RotorMass, texts::RotorMassLabel, "RotorMass"},
    {FieldKind::Speed, texts::SpeedLabel, "Speed"},
    {FieldKind::Grade, texts::GradeLabel, "Grade"},
    {FieldKind::Sensors, texts::SensorsLabel, "Sensors"},
    {FieldKind::Speeds, texts::SpeedsLabel, "Speeds"},
};

// Starts hidden and takes no room until Save has something to say in it. The accessible name says
// which field or plane it belongs to.
QLabel* MakeProblemLabel(QWidget* parent, const QString& of, const QString& objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAccessibleName(of + Text(texts::ProblemSuffix));
    label->setStyleSheet(QStringLiteral("color: #b00020;"));
    label->setWordWrap(true);
    label->hide();
    return label;
}

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// Builds the list, then the card from top to bottom, and after that connects the signals that need
// the whole card. The filling comes last, as it touches the fields, the combos and the history
// table alike.
MachinePage::MachinePage(reg::Register& reg, const DecimalSymbol& decimalSymbol, QWidget* parent)
    : QWidget(parent), reg_(reg), decimalSymbol_(decimalSymbol) {
    setObjectName(QStringLiteral("MachinePage"));
    setAccessibleName(Text(texts::StepMachine));
    auto* layout = new QHBoxLayout(this);

    // The register's machines.
    auto* left = new QVBoxLayout;
    auto* searchLabel = new QLabel(Text(texts::SearchLabel), this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("SearchEdit"));
    search_->setAccessibleName(Text(texts::SearchName));
    search_->setClearButtonEnabled(true);
    searchLabel->setBuddy(search_);
    left->addWidget(searchLabel);
    left->addWidget(search_);
    machineList_ = new QTableWidget(0, 4, this);
    machineList_->setObjectName(QStringLiteral("MachineList"));
    machineList_->setAccessibleName(Text(texts::MachineListName));
    // The headings are one text, split at its tabs into the columns.
    machineList_->setHorizontalHeaderLabels(Text(texts::MachineListColumns).split(u'\t'));
    machineList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    machineList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    machineList_->setSelectionMode(QAbstractItemView::SingleSelection);
    machineList_->verticalHeader()->hide();
    machineList_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    machineList_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    left->addWidget(machineList_, 1);
    newMachine_ = new QPushButton(Text(texts::NewMachineButton), this);
    newMachine_->setObjectName(QStringLiteral("NewMachineButton"));
    newMachine_->setAccessibleName(Text(texts::NewMachineButton));
    left->addWidget(newMachine_);
    layout->addLayout(left, 4);

    // The card.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    // The card narrows with the window; only a long card scrolls, and only downwards.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAccessibleName(Text(texts::CardTitle));
    auto* card = new QWidget(scroll);
    auto* cardLayout = new QVBoxLayout(card);
    cardTitle_ = new QLabel(Text(texts::CardTitle), card);
    cardTitle_->setObjectName(QStringLiteral("CardTitle"));
    cardTitle_->setAccessibleName(Text(texts::CardTitle));
    QFont titleFont = cardTitle_->font();
    titleFont.setBold(true);
    cardTitle_->setFont(titleFont);
    cardLayout->addWidget(cardTitle_);

    auto* grid = new QGridLayout;
    int row = 0;
    // Lays a field in two rows, the label and edit above, the problem below, and so moves row by
    // 2. It holds grid and row by reference, which lets the second use further down put fields in
    // another grid.
    const auto addField = [&](const FieldRow& f) {
        auto* label = new QLabel(Text(f.label), card);
        auto* edit = new QLineEdit(card);
        edit->setObjectName(QString::fromLatin1(f.name) + QStringLiteral("Edit"));
        edit->setAccessibleName(Text(f.label));
        label->setBuddy(edit);
        auto* problem = MakeProblemLabel(card, Text(f.label),
                                         QString::fromLatin1(f.name) + QStringLiteral("Problem"));
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(problem, row + 1, 1);
        row += 2;
        // Plane 0 marks a field of the machine itself; a plane's fields carry their number from 1.
        // ProblemLabel and EditOf find the controls by this pair.
        fields_.push_back({{f.kind, 0}, edit, problem});
        // textEdited comes from typing and not from setText, so filling the card does not mark it
        // as changed.
        connect(edit, &QLineEdit::textEdited, this, &MachinePage::CardEdited);
        edit->installEventFilter(this);
    };
    for (const auto& f : CardFields)
        if (f.kind != FieldKind::Sensors && f.kind != FieldKind::Speeds)
            addField(f);
    cardLayout->addLayout(grid);

    // The planes: one row each, the rows past the count hidden and kept.
    auto* planesBox = new QGroupBox(Text(texts::PlanesTitle), card);
    planesBox->setAccessibleName(Text(texts::PlanesTitle));
    auto* planesGrid = new QGridLayout(planesBox);
    auto* countLabel = new QLabel(Text(texts::PlaneCountLabel), planesBox);
    planeCount_ = new QSpinBox(planesBox);
    planeCount_->setObjectName(QStringLiteral("PlaneCountSpin"));
    planeCount_->setAccessibleName(Text(texts::PlaneCountLabel));
    planeCount_->setRange(1, reg::MostPlanes);
    planeCount_->setValue(1);
    countLabel->setBuddy(planeCount_);
    planeCount_->installEventFilter(this);
    planesGrid->addWidget(countLabel, 0, 0, 1, 2);
    planesGrid->addWidget(planeCount_, 0, 2);
    const QStringList columns = Text(texts::PlaneColumns).split(u'\t');
    for (int c = 0; c < columns.size(); ++c)
        planesGrid->addWidget(new QLabel(columns[c], planesBox), 1, c);
    // The controls of all planes are made once and stay; PlaneCountValueChanged shows or hides
    // them, so a text typed for plane 3 is still there when the count goes to 2 and back.
    for (int k = 1; k <= reg::MostPlanes; ++k) {
        auto& p = planes_[static_cast<std::size_t>(k - 1)];
        const QString plane = Text(texts::PlaneWord) + QString::number(k);
        const QString prefix = QStringLiteral("Plane%1").arg(k);
        p.title = new QLabel(plane, planesBox);
        const auto edit = [&](QLineEdit*& e, const char* what, const char* name, FieldKind kind) {
            e = new QLineEdit(planesBox);
            e->setObjectName(prefix + QString::fromLatin1(name) + QStringLiteral("Edit"));
            e->setAccessibleName(plane + Text(what));
            e->installEventFilter(this);
            fields_.push_back({{kind, k}, e, nullptr});
        };
        edit(p.radius, texts::RadiusName, "Radius", FieldKind::Radius);
        edit(p.positions, texts::PositionsName, "Positions", FieldKind::Positions);
        edit(p.trial, texts::TrialName, "Trial", FieldKind::TrialMass);
        p.suggestion = new QLabel(planesBox);
        p.suggestion->setObjectName(prefix + QStringLiteral("Suggestion"));
        p.suggestion->setAccessibleName(plane + Text(texts::SuggestionName));
        p.problem = MakeProblemLabel(planesBox, plane, prefix + QStringLiteral("Problem"));
        // The three fields of a plane share one label, which is made after them. Until this loop
        // their problem pointer is null, and ClearProblems and Save use it without a check.
        for (auto& f : fields_)
            if (f.field.plane == k)
                f.problem = p.problem;
        // Rows 0 and 1 hold the count and the headings. Plane k takes row 2k and its problem the
        // row below: plane 1 has 2 and 3, plane 3 has 6 and 7.
        const int r = 2 * k;
        planesGrid->addWidget(p.title, r, 0);
        planesGrid->addWidget(p.radius, r, 1);
        planesGrid->addWidget(p.positions, r, 2);
        planesGrid->addWidget(p.trial, r, 3);
        planesGrid->addWidget(p.suggestion, r, 4);
        planesGrid->addWidget(p.problem, r + 1, 1, 1, 4);
        connect(p.radius, &QLineEdit::textEdited, this, &MachinePage::CardEdited);
        connect(p.positions, &QLineEdit::textEdited, this, &MachinePage::CardEdited);
        // The mark is set before CardEdited, because UpdateSuggestions overwrites the trial fields
        // that lack it. k is taken by value, as the loop variable is gone when the user types.
        connect(p.trial, &QLineEdit::textEdited, this, [this, k](const QString& text) {
            // A trial mass typed stays; emptied, the suggestion comes back.
            trialTyped_[static_cast<std::size_t>(k - 1)] = !text.trimmed().isEmpty();
            CardEdited();
        });
    }
    cardLayout->addWidget(planesBox);

    auto* more = new QGridLayout;
    row = 0;
    grid = more;
    for (const auto& f : CardFields)
        if (f.kind == FieldKind::Sensors || f.kind == FieldKind::Speeds)
            addField(f);
    const auto combo = [&](QComboBox*& member, const char* label, const char* name,
                           std::initializer_list<const char*> items) {
        auto* caption = new QLabel(Text(label), card);
        member = new QComboBox(card);
        member->setObjectName(QString::fromLatin1(name));
        member->setAccessibleName(Text(label));
        for (const char* item : items)
            member->addItem(Text(item));
        caption->setBuddy(member);
        member->installEventFilter(this);
        more->addWidget(caption, row, 0);
        more->addWidget(member, row, 1);
        ++row;
        // activated comes from the user's choice and not from setCurrentIndex, so ShowTexts can
        // set the combo without marking the card as changed.
        connect(member, &QComboBox::activated, this, &MachinePage::CardEdited);
    };
    // The order is fixed by CurrentTexts and ShowTexts, which take index 0 as not said, 1 as Lag
    // and 2 as Lead.
    combo(phaseSense_, texts::PhaseSenseLabel, "PhaseSenseCombo",
          {texts::NotSaid, texts::PhaseLag, texts::PhaseLead});
    combo(rotation_, texts::RotationLabel, "RotationCombo",
          {texts::NotSaid, texts::RotationCw, texts::RotationCcw});
    cardLayout->addLayout(more);

    saveButton_ = new QPushButton(Text(texts::SaveMachineButton), card);
    saveButton_->setObjectName(QStringLiteral("SaveMachineButton"));
    saveButton_->setAccessibleName(Text(texts::SaveMachineButton));
    cardLayout->addWidget(saveButton_);
    status_ = new QLabel(card);
    status_->setObjectName(QStringLiteral("MachineStatus"));
    status_->setAccessibleName(Text(texts::StatusLabelName));
    status_->setWordWrap(true);
    cardLayout->addWidget(status_);

    // The history and the stored table.
    auto* historyBox = new QGroupBox(Text(texts::HistoryTitle), card);
    historyBox->setAccessibleName(Text(texts::HistoryTitle));
    auto* historyLayout = new QVBoxLayout(historyBox);
    history_ = new QTableWidget(0, 5, historyBox);
    history_->setObjectName(QStringLiteral("HistoryTable"));
    history_->setAccessibleName(Text(texts::HistoryName));
    history_->setHorizontalHeaderLabels(Text(texts::HistoryColumns).split(u'\t'));
    history_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    history_->verticalHeader()->hide();
    history_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    history_->setMinimumHeight(110);
    historyLayout->addWidget(history_);
    plot_ = new HistoryPlot(historyBox);
    plot_->setObjectName(QStringLiteral("HistoryPlot"));
    historyLayout->addWidget(plot_);
    trimText_ = new QLabel(historyBox);
    trimText_->setObjectName(QStringLiteral("StoredTableText"));
    trimText_->setAccessibleName(Text(texts::StoredTableName));
    trimText_->setWordWrap(true);
    historyLayout->addWidget(trimText_);
    trimButton_ = new QPushButton(Text(texts::TrimOffer), historyBox);
    trimButton_->setObjectName(QStringLiteral("StoredTableTrimButton"));
    trimButton_->setAccessibleName(Text(texts::TrimOffer));
    trimButton_->hide();
    historyLayout->addWidget(trimButton_);
    cardLayout->addWidget(historyBox);
    cardLayout->addStretch(1);
    scroll->setWidget(card);
    layout->addWidget(scroll, 5);

    connect(search_, &QLineEdit::textChanged, this, &MachinePage::SearchTextChanged);
    search_->installEventFilter(this);
    // cellActivated brings the choice by Enter, cellClicked the one by a single click; both end in
    // the same method.
    connect(machineList_, &QTableWidget::cellActivated, this,
            [this](int r, int) { MachineListActivated(r); });
    connect(machineList_, &QTableWidget::cellClicked, this,
            [this](int r, int) { MachineListActivated(r); });
    connect(newMachine_, &QPushButton::clicked, this, &MachinePage::NewMachineClick);
    // Connected after setValue(1) above and after the combos are made: the slot ends in
    // CardEdited, which reads the whole card.
    connect(planeCount_, &QSpinBox::valueChanged, this, &MachinePage::PlaneCountValueChanged);
    connect(saveButton_, &QPushButton::clicked, this, [this] { Save(); });
    connect(trimButton_, &QPushButton::clicked, this, &MachinePage::StoredTableTrimAsked);

    ReloadList();
    // Empty texts have a plane count of 1, so this also hides the rows of the other planes.
    ShowTexts(MachineTexts{});
    ShowHistory();
    // The window opens on the search: the first thing typed looks for the machine.
    search_->setFocus();
}

// Sees the keys of the search and of the card's edits, spin box and combos before they do. True
// means the key is used up here; everything else goes on to the control.
bool MachinePage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves on, as Tab does; from the search, to the list it narrowed.
            if (watched == search_) {
                machineList_->setFocus();
                // A row already current, such as the machine on the card, is kept; otherwise the
                // first row is taken, so that the arrow keys have a place to start.
                if (machineList_->rowCount() > 0 && machineList_->currentRow() < 0)
                    machineList_->setCurrentCell(0, 0);
                return true;
            }
            focusNextChild();
            return true;
        }
        if (watched == search_ && key->key() == Qt::Key_Down) {
            machineList_->setFocus();
            if (machineList_->rowCount() > 0 && machineList_->currentRow() < 0)
                machineList_->setCurrentCell(0, 0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

MachineTexts MachinePage::CurrentTexts() const {
    MachineTexts texts;
    for (const auto& f : fields_) {
        const std::string text = Std(f.edit->text());
        // Index 0 for plane 1, 2 for plane 3. Fields of the machine itself have plane 0 and are
        // lifted to 1 first, since 0 - 1 would not be an index; they do not use the result.
        const auto plane = static_cast<std::size_t>(std::max(f.field.plane, 1) - 1);
        switch (f.field.kind) {
        case FieldKind::Name:
            texts.name = text;
            break;
        case FieldKind::Place:
            texts.place = text;
            break;
        case FieldKind::Customer:
            texts.customer = text;
            break;
        case FieldKind::RotorMass:
            texts.rotorMass = text;
            break;
        case FieldKind::Speed:
            texts.speed = text;
            break;
        case FieldKind::Grade:
            texts.grade = text;
            break;
        case FieldKind::Sensors:
            texts.sensors = text;
            break;
        case FieldKind::Speeds:
            texts.speeds = text;
            break;
        case FieldKind::Radius:
            texts.planes[plane].radius = text;
            break;
        case FieldKind::Positions:
            texts.planes[plane].positions = text;
            break;
        case FieldKind::TrialMass:
            texts.planes[plane].trialMass = text;
            break;
        }
    }
    texts.planeCount = planeCount_->value();
    // Index 0, not said, leaves the value empty, which is kept apart from a stated Lag or Lead.
    if (phaseSense_->currentIndex() > 0)
        texts.phaseSense =
            phaseSense_->currentIndex() == 1 ? reg::PhaseSense::Lag : reg::PhaseSense::Lead;
    if (rotation_->currentIndex() > 0)
        texts.rotation = rotation_->currentIndex() == 1 ? reg::Rotation::Clockwise
                                                        : reg::Rotation::CounterClockwise;
    return texts;
}

void MachinePage::ShowTexts(const MachineTexts& texts) {
    // Needed for the plane count: setValue and the direct call after it both end in CardEdited,
    // which would mark a card just filled as changed.
    loading_ = true;
    for (const auto& f : fields_) {
        const auto plane = static_cast<std::size_t>(std::max(f.field.plane, 1) - 1);
        const std::string* text = nullptr;
        switch (f.field.kind) {
        case FieldKind::Name:
            text = &texts.name;
            break;
        case FieldKind::Place:
            text = &texts.place;
            break;
        case FieldKind::Customer:
            text = &texts.customer;
            break;
        case FieldKind::RotorMass:
            text = &texts.rotorMass;
            break;
        case FieldKind::Speed:
            text = &texts.speed;
            break;
        case FieldKind::Grade:
            text = &texts.grade;
            break;
        case FieldKind::Sensors:
            text = &texts.sensors;
            break;
        case FieldKind::Speeds:
            text = &texts.speeds;
            break;
        case FieldKind::Radius:
            text = &texts.planes[plane].radius;
            break;
        case FieldKind::Positions:
            text = &texts.planes[plane].positions;
            break;
        case FieldKind::TrialMass:
            text = &texts.planes[plane].trialMass;
            break;
        }
        f.edit->setText(Text(*text));
    }
    planeCount_->setValue(texts.planeCount);
    // setValue sends no signal when the number stays the same, so the rows are set by hand too; on
    // the first fill, 1 over 1, nothing else would hide planes 2 and up.
    PlaneCountValueChanged(texts.planeCount);
    phaseSense_->setCurrentIndex(
        !texts.phaseSense ? 0 : (*texts.phaseSense == reg::PhaseSense::Lag ? 1 : 2));
    rotation_->setCurrentIndex(
        !texts.rotation ? 0 : (*texts.rotation == reg::Rotation::Clockwise ? 1 : 2));
    trialTyped_.fill(false);
    // A trial mass that comes with the texts counts as typed. An empty one leaves the field to the
    // suggestion, as for a machine from the register.
    for (std::size_t k = 0; k < trialTyped_.size(); ++k)
        trialTyped_[k] = !texts.planes[k].trialMass.empty();
    ClearProblems();
    loading_ = false;
    dirty_ = false;
    warnedChoice_.reset();
    // Called directly, not through CardEdited, so that dirty_ stays false. It needs trialTyped_
    // from above to know which fields it may write.
    UpdateSuggestions();
}

void MachinePage::CardEdited() {
    if (loading_)
        return;
    dirty_ = true;
    // An edit after a warning makes the warning stale: the next try to leave the card is warned
    // about again.
    warnedChoice_.reset();
    UpdateSuggestions();
}

void MachinePage::UpdateSuggestions() {
    const auto suggested = SuggestedTrialMasses(CurrentTexts());
    for (std::size_t k = 0; k < planes_.size(); ++k) {
        auto& p = planes_[k];
        const auto& grams = suggested[k];
        // One decimal place: 12.34 g is offered as 12.3, and that rounded figure is also what goes
        // into the field.
        const QString shown = grams ? Text(FigureText(*grams, 1, decimalSymbol_)) : QString();
        p.suggestion->setText(grams ? Text(texts::TrialSuggested) + shown + Text(texts::GramsUnit)
                                    : QString());
        p.suggestion->setToolTip(grams ? QString() : Text(texts::TrialUnknown));
        // A field not typed in follows the suggestion, and is emptied when mass, speed or radius
        // no longer gives one. A figure the user typed is left alone.
        if (!trialTyped_[k])
            p.trial->setText(shown);
    }
}

std::array<std::optional<double>, reg::MostPlanes> MachinePage::TrialMasses() const {
    // Read from the fields, so a suggestion standing in one counts like a typed figure. Planes
    // past the count, and figures refused, come back empty.
    return ReadMachineTexts(CurrentTexts(), current_.value_or(0)).trialMassGrams;
}

void MachinePage::PlaneCountValueChanged(int count) {
    for (int k = 1; k <= reg::MostPlanes; ++k) {
        auto& p = planes_[static_cast<std::size_t>(k - 1)];
        const bool shown = k <= count;
        for (QWidget* w : {static_cast<QWidget*>(p.title), static_cast<QWidget*>(p.radius),
                           static_cast<QWidget*>(p.positions), static_cast<QWidget*>(p.trial),
                           static_cast<QWidget*>(p.suggestion)})
            w->setVisible(shown);
        // Hidden here but not shown again in the other case: whether there is a problem to show is
        // for Save to say.
        if (!shown)
            p.problem->hide();
    }
    CardEdited();
}

QLabel* MachinePage::ProblemLabel(FieldId field) const {
    for (const auto& f : fields_)
        if (f.field == field)
            return f.problem;
    return nullptr;
}

QLineEdit* MachinePage::EditOf(FieldId field) const {
    for (const auto& f : fields_)
        if (f.field == field)
            return f.edit;
    return nullptr;
}

QString MachinePage::ProblemOf(FieldId field) const {
    for (const auto& [shown, text] : shownProblems_)
        if (shown == field)
            return text;
    return {};
}

void MachinePage::ClearProblems() {
    shownProblems_.clear();
    for (const auto& f : fields_) {
        f.problem->clear();
        f.problem->hide();
    }
}

void MachinePage::Say(const QString& text) {
    status_->setText(text);
}

QString MachinePage::StatusText() const {
    return status_->text();
}

bool MachinePage::Save() {
    const MachineTexts texts = CurrentTexts();
    const MachineReading reading = ReadMachineTexts(texts, current_.value_or(0));
    ClearProblems();
    std::vector<FieldProblem> problems = reading.problems;
    if (problems.empty()) {
        // Looked up only when the fields are in order. A machine found under another id is a
        // clash: saving 7 may find 7 but not 4. A new card stands as 0 here, so one found with id
        // 4 clashes with it too.
        const auto found = reg::FindMachine(reg_, reading.machine.name, reading.machine.place);
        if (const auto* id = std::get_if<std::optional<std::int64_t>>(&found);
            id && *id && **id != current_.value_or(0))
            problems.push_back({{FieldKind::Name}, texts::MachineTwice});
    }
    if (!problems.empty()) {
        // Each field says why; the text typed in it stays as it is.
        for (const auto& problem : problems) {
            QLabel* label = ProblemLabel(problem.field);
            QString text = Text(problem.message);
            // A plane's label serves three fields, so the text starts with the plane and the field
            // meant.
            if (problem.field.plane > 0) {
                const char* what = problem.field.kind == FieldKind::Radius ? texts::RadiusName
                                   : problem.field.kind == FieldKind::Positions
                                       ? texts::PositionsName
                                       : texts::TrialName;
                text = Text(texts::PlaneWord) + QString::number(problem.field.plane) + Text(what) +
                       QStringLiteral(" — ") + text;
            }
            shownProblems_.push_back({problem.field, text});
            // With several problems on one plane the texts are strung together: a bad radius and a
            // bad trial mass show as two parts with '; ' between.
            label->setText(label->text().isEmpty() ? text
                                                   : label->text() + QStringLiteral("; ") + text);
            label->show();
        }
        Say(Text(texts::FixFields));
        if (QLineEdit* edit = EditOf(problems.front().field))
            edit->setFocus();
        return false;
    }
    std::optional<reg::RegisterError> error;
    std::int64_t id = current_.value_or(0);
    if (current_) {
        const auto updated = reg::UpdateMachine(reg_, reading.machine);
        if (const auto* e = std::get_if<reg::RegisterError>(&updated))
            error = *e;
    } else {
        const auto added = reg::AddMachine(reg_, reading.machine);
        if (const auto* e = std::get_if<reg::RegisterError>(&added))
            error = *e;
        else
            id = std::get<std::int64_t>(added);
    }
    // dirty_ and current_ are untouched on failure, so the card still counts as unsaved and a new
    // machine as new.
    if (error) {
        Say(Text(texts::NotSaved) + Text(ShownText(error->message)));
        return false;
    }
    // A machine just added becomes the current one here, so that a second Save updates it instead
    // of adding it twice. ReloadList needs it as well, to mark the row.
    current_ = id;
    dirty_ = false;
    warnedChoice_.reset();
    ReloadList();
    ShowHistory();
    Say(Text(texts::Saved));
    // Sent when current_ is set, because the window answers by asking which machine is chosen.
    emit MachineChosen(id);
    return true;
}

// True holds the card back with a warning. With edits on the card, choosing machine 5 warns and
// stays, and choosing 5 again goes ahead; choosing 6 after the warning for 5 warns anew.
bool MachinePage::UnsavedChangesKept(std::optional<std::int64_t> next) {
    if (!dirty_ || (warnedChoice_ && *warnedChoice_ == next))
        return false;
    warnedChoice_ = next;
    Say(Text(texts::UnsavedChanges));
    return true;
}

void MachinePage::NewMachine() {
    if (UnsavedChangesKept(std::nullopt))
        return;
    // Cleared before ShowHistory, which would otherwise read the old machine's visits again.
    current_.reset();
    ShowTexts(MachineTexts{});
    ShowHistory();
    Say({});
    cardTitle_->setText(Text(texts::NewCardTitle));
    EditOf({FieldKind::Name})->setFocus();
    emit MachineCleared();
}

void MachinePage::NewMachineClick() {
    NewMachine();
}

bool MachinePage::ChooseMachine(std::int64_t id) {
    // Nothing to do for the machine already shown, so choosing it sends no signal. With edits it
    // goes on: after the warning, a second choice reads the record again and drops them.
    if (current_ == id && !dirty_)
        return true;
    if (UnsavedChangesKept(id))
        return false;
    // Read before the card is touched, so a failure leaves the old machine and its texts in place.
    const auto read = reg::ReadMachine(reg_, id);
    if (const auto* error = std::get_if<reg::RegisterError>(&read)) {
        Say(Text(texts::NotRead) + Text(ShownText(error->message)));
        return false;
    }
    current_ = id;
    ShowTexts(TextsOfMachine(std::get<reg::MachineRecord>(read), decimalSymbol_));
    ShowHistory();
    Say({});
    emit MachineChosen(id);
    return true;
}

void MachinePage::MachineListActivated(int row) {
    const QTableWidgetItem* item = machineList_->item(row, 0);
    if (item == nullptr)
        return;
    // The cursor moves to the card only if the machine is now shown on it; after a warning it
    // stays in the list.
    if (ChooseMachine(item->data(Qt::UserRole).toLongLong()))
        EditOf({FieldKind::Name})->setFocus();
}

void MachinePage::ReloadList() {
    const auto listed = reg::ListMachines(reg_);
    if (const auto* error = std::get_if<reg::RegisterError>(&listed)) {
        Say(Text(texts::NotRead) + Text(ShownText(error->message)));
        return;
    }
    // Kept in memory, so that searching filters this copy without asking the register at each
    // letter.
    machines_ = std::get<std::vector<reg::MachineSummary>>(listed);
    SearchTextChanged();
}

void MachinePage::SearchTextChanged() {
    const QString wanted = search_->text().trimmed();
    machineList_->setRowCount(0);
    for (const auto& m : machines_) {
        const QString name = Text(m.name), place = Text(m.place), customer = Text(m.customer);
        // One match in name, place or customer is enough; an empty search lets all through.
        if (!wanted.isEmpty() && !name.contains(wanted, Qt::CaseInsensitive) &&
            !place.contains(wanted, Qt::CaseInsensitive) &&
            !customer.contains(wanted, Qt::CaseInsensitive))
            continue;
        const int r = machineList_->rowCount();
        machineList_->insertRow(r);
        auto* first = Cell(name);
        // The id rides on the first cell, where MachineListActivated picks it up; row numbers
        // change with the search.
        first->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(m.id));
        machineList_->setItem(r, 0, first);
        machineList_->setItem(r, 1, Cell(place));
        machineList_->setItem(r, 2, Cell(customer));
        machineList_->setItem(r, 3, Cell(QString::number(m.jobs)));
        // Marks the row without choosing it again: setCurrentCell sends neither cellClicked nor
        // cellActivated. If the search leaves the machine out, no row is marked.
        if (current_ && *current_ == m.id)
            machineList_->setCurrentCell(r, 0);
    }
}

void MachinePage::ShowHistory() {
    // Dropped first, so that a failed read or a new card does not keep the offer of the machine
    // before.
    storedTable_.reset();
    history_->setRowCount(0);
    std::vector<reg::VisitRecord> visits;
    cardTitle_->setText(current_ ? Text(texts::CardTitle) : Text(texts::NewCardTitle));
    if (current_) {
        const auto read = reg::MachineHistory(reg_, *current_);
        if (const auto* error = std::get_if<reg::RegisterError>(&read))
            Say(Text(texts::NotRead) + Text(ShownText(error->message)));
        else
            visits = std::get<std::vector<reg::VisitRecord>>(read);
        // Read even when the history failed; either part can be shown without the other.
        const auto stored = reg::LatestInfluenceTable(reg_, *current_);
        if (const auto* error = std::get_if<reg::RegisterError>(&stored))
            Say(Text(texts::NotRead) + Text(ShownText(error->message)));
        else
            storedTable_ = std::get<std::optional<reg::StoredTable>>(stored);
    }
    const auto figure = [this](const std::optional<double>& value) {
        return value ? Text(FigureText(*value, 2, decimalSymbol_)) : Text(texts::NoFigure);
    };
    for (const auto& visit : visits) {
        const int r = history_->rowCount();
        history_->insertRow(r);
        history_->setItem(r, 0, Cell(Text(texts::JobNumber) + QString::number(visit.job)));
        history_->setItem(r, 1, Cell(Text(visit.date)));
        history_->setItem(
            r, 2,
            Cell(Text(visit.state == reg::JobState::Closed ? texts::JobClosed : texts::JobOpen)));
        history_->setItem(r, 3, Cell(figure(visit.before)));
        history_->setItem(r, 4, Cell(figure(visit.after)));
    }
    // Handed over with a move, so the rows above are filled first.
    plot_->SetVisits(std::move(visits));

    if (storedTable_) {
        // The highest reading number among the entries: 1, 2, 2 gives 2, and a table without
        // entries gives 0.
        int readings = 0;
        for (const auto& entry : storedTable_->table.entries)
            readings = std::max(readings, entry.reading);
        trimText_->setText(Text(texts::TrimOfferTable) + QString::number(storedTable_->job) +
                           Text(texts::TrimOfferPlanes) +
                           QString::number(storedTable_->table.trialMass.size()) +
                           Text(texts::TrimOfferReadings) + QString::number(readings) +
                           (storedTable_->jobDate.empty()
                                ? QString()
                                : Text(texts::TrimOfferDate) + Text(storedTable_->jobDate)));
        trimButton_->show();
    } else {
        // A chosen machine without a table is told so; a new card has nothing to tell yet.
        trimText_->setText(current_ ? Text(texts::TrimOfferNone) : QString());
        trimButton_->hide();
    }
}

} // namespace rotekar::jobwindow
