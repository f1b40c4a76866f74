// The splash window: its layout, the resize rule, the key map and the road to the
// calculator window.
#include <QSignalSpy>
#include <QWindow>

#include "Unit0.h"
#include "Unit1.h"
#include "UnitAbout.h"
#include "colors.h"
#include "fonts.h"
#include "keys.h"
#include "layout_fixture.h"
#include "window_test_support.h"

using namespace rotekar::platform;

// Checks the live splash window against the rows of its layout table, then drives it by keys,
// mouse and close requests and records which window comes up. init() puts the one shared Form0
// back on screen at 584 × 495 before each test row, since many tests resize or close it. A window
// opened from the splash runs modally and holds up the call that opened it, so a test first posts
// a check that will look around and close that window, then sends the key. The check writes into a
// shared visit record, which the test reads once the call has returned.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// What was seen while the calculator window was up, and whether it came up at all.
struct CalculatorVisit {
    // All start false, so a check that has not run, or that found no calculator, reads as "did not
    // come".
    bool came = false;
    bool modal = false;
    bool splashBeneath = false;
};

// Posts a check that runs once the calculator's modal loop is up and closes it again.
std::shared_ptr<CalculatorVisit> CloseCalculatorWhenUp() {
    // The posted check holds its own reference, so the record stays valid even if the test returns
    // early on a failed QVERIFY.
    auto visit = std::make_shared<CalculatorVisit>();
    WhenModalIsUp([visit] {
        // What is seen has to be noted before Close(), which hides the calculator and ends its
        // modal run. Close() is called only if the calculator is up, because tests also post this
        // check to prove that it stays away.
        visit->came = Form1->isVisible();
        visit->modal = Form1->InModalRun();
        visit->splashBeneath = Form0->isVisible();
        if (visit->came)
            Form1->Close();
    });
    return visit;
}

// Has no field for modality: for the about window, `came` already requires a modal run.
struct AboutVisit {
    bool came = false;
    bool splashBeneath = false;
};

std::shared_ptr<AboutVisit> CloseAboutWhenUp() {
    auto visit = std::make_shared<AboutVisit>();
    WhenModalIsUp([visit] {
        // Visible and modal together count as having come, while closing depends on visibility
        // alone. An about window shown without a modal run would still be closed, but `came` would
        // stay false and the test would fail.
        visit->came = FormAbout->isVisible() && FormAbout->InModalRun();
        visit->splashBeneath = Form0->isVisible();
        if (FormAbout->isVisible())
            FormAbout->Close();
    });
    return visit;
}

} // namespace

class TestSplashWindow : public QObject {
    Q_OBJECT

  private:
    // The splash window on screen again, at its design size, with the focus on its button.
    void ShowSplash() {
        // Also called in the middle of a test, after a key has closed the window. The size is set
        // anew because panel2Resize() changes it, and the waits matter because focus and
        // activation arrive through events. A failed QVERIFY here leaves only this helper, not the
        // test that called it.
        Form0->Show();
        Form0->resize(584, 495);
        QVERIFY(QTest::qWaitForWindowExposed(Form0));
        Form0->activateWindow();
        Button5->setFocus();
        QTRY_VERIFY(Form0->isActiveWindow());
    }

    TButton* Button5 = nullptr;
    // Read once and shared by the tests. The order of the rows matters too: drawingOrder() takes
    // it as the stacking order of the controls.
    const QList<CardControl> m_layout = WindowLayout(ROTEKAR_SPLASH_LAYOUT);

  private slots:
    void initTestCase() {
        // Qt Test runs this before the first init(), so ShowSplash() finds Button5 set. If Form0
        // is null, the failure here keeps the test functions from running at all.
        QVERIFY(Form0);
        Button5 = Form0->Button5;
    }

    void init() { ShowSplash(); }

    void window() {
        QCOMPARE(Form0->objectName(), QStringLiteral("Form0"));
        QCOMPARE(Form0->windowTitle(), QStringLiteral("ООО Ротаргис"));
        QCOMPARE(Form0->size(), QSize(584, 495));
        // The outer size is a design figure that includes the frame: 16 wider and 35 taller than
        // the 584 × 495 content area.
        QCOMPARE(Form0->DesignOuterSize(), QSize(600, 530));
        QCOMPARE(Application()->MainForm(), Form0);
        QVERIFY(!(Form0->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(Form0->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(Form0->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(Form0->palette().color(QPalette::Window), clBlue);
        QVERIFY(!Form0->windowIcon().isNull());
        QCOMPARE(QApplication::focusWidget(), Button5);
    }

    void panels() {
        QCOMPARE(Form0->Panel1->geometry(), LayoutRow(m_layout, "Panel1").box);
        QCOMPARE(Form0->Panel2->geometry(), LayoutRow(m_layout, "Panel2").box);
        for (TPanel* panel : {Form0->Panel1, Form0->Panel2}) {
            QCOMPARE(panel->palette().color(QPalette::Window), clBlue);
            QVERIFY(panel->autoFillBackground());
            QCOMPARE(panel->frameShadow(), QFrame::Raised);
            QCOMPARE(panel->lineWidth(), 1);
            QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
        }
        const CardControl button = LayoutRow(m_layout, "Button5");
        QCOMPARE(Button5->parentWidget()->objectName(), button.parent);
        QCOMPARE(Button5->text(), button.text);
        // Centred in the band when first laid out: (584 − 209) / 2 = 187.5 goes to 188, four
        // pixels right of the design place.
        QCOMPARE(button.box.left(), 184);
        // Only the left edge moves, by 184 + 4 = 188; top, width and height stay as in the layout
        // row.
        QCOMPARE(Button5->geometry(), button.box.translated(4, 0));
        QCOMPARE(Button5->font().family(), SansSerifFamily());
        QCOMPARE(Button5->font().pixelSize(), button.fontPixels);
        QCOMPARE(Button5->font().bold(), button.bold);
    }

    // Every label of fixed size; labels 1, 2, 3, 4, 5 and 7 take the content area's width
    // less one when laid out.
    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unicodeFace");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QColor>("color");
        // Stands in for a layout row that names no colour of its own: such a label has to show the
        // window's text colour.
        const QColor windowText = Form0->palette().color(QPalette::WindowText);
        const QStringList stretched{"Label1", "Label2", "Label3", "Label4", "Label5", "Label7"};
        int rows = 0;
        for (const CardControl& row : m_layout) {
            // Labels sized to their text have no fixed box to compare;
            // contactLinesSizeToTheirText() takes them.
            if (!row.name.startsWith(u"Label") || row.sizedToText)
                continue;
            QRect box = row.box;
            // 584 − 1 = 583. setWidth() keeps the left edge, so the row's place is still checked
            // as designed.
            if (stretched.contains(row.name))
                box.setWidth(583);
            QTest::newRow(qPrintable(row.name))
                << row.name << box << row.text << row.unicodeFace << row.fontPixels << row.underline
                << (row.colour.isValid() ? row.colour : windowText);
            ++rows;
        }
        // Labels 1 to 5, 7, 9, 10 and 11. The count catches a layout table that lost rows, which
        // would otherwise just mean fewer checks.
        QCOMPARE(rows, 9);
    }

    void labels() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        QFETCH(QString, text);
        QFETCH(bool, unicodeFace);
        QFETCH(int, height);
        QFETCH(bool, underline);
        QFETCH(QColor, color);
        // Searching direct children only makes the parent part of the check: a label placed inside
        // another control would not be found.
        auto* label = Form0->Panel2->findChild<TLabel*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(label);
        QCOMPARE(label->geometry(), box);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->font().family(), unicodeFace ? UnicodeFamily() : SansSerifFamily());
        QCOMPARE(label->font().pixelSize(), height);
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().underline(), underline);
        QCOMPARE(label->palette().color(QPalette::WindowText), color);
        QVERIFY(!label->autoFillBackground()); // transparent
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QVERIFY(!label->wordWrap());
    }

    void contactLinesSizeToTheirText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("text");
        QStringList names;
        for (const CardControl& row : m_layout)
            if (row.sizedToText) {
                QTest::newRow(qPrintable(row.name)) << row.name << row.box.topLeft() << row.text;
                names << row.name;
            }
        // Compares names and order, so a label that gains or loses the sized-to-text mark shows up
        // here as well as in the count of labels_data().
        QCOMPARE(names, (QStringList{"Label6", "Label8"}));
    }

    void contactLinesSizeToTheirText() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, text);
        auto* label = Form0->Panel2->findChild<TLabel*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), place);
        // The size follows from the font's measurements, so it is compared with the label's own
        // hint and not with a figure from the layout.
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->font().family(), SansSerifFamily());
        QCOMPARE(label->font().pixelSize(), 16);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), clMaroon);
        QVERIFY(!label->autoFillBackground());
    }

    void pictures() {
        // Aligned to the top inside the bevel.
        QCOMPARE(Form0->Image1->geometry(), LayoutRow(m_layout, "Image1").box);
        QCOMPARE(Form0->Image2->geometry(), LayoutRow(m_layout, "Image2").box);
        QCOMPARE(Form0->Image3->geometry(), LayoutRow(m_layout, "Image3").box);
        for (TImage* image : {Form0->Image1, Form0->Image2, Form0->Image3}) {
            QVERIFY(image->hasScaledContents());
            QVERIFY(!image->pixmap().isNull());
        }
        // These are the sizes of the pictures themselves, not of the controls. The 992 × 280
        // banner, for one, is drawn into 582 × 96 at the design width, which is why scaled
        // contents are required above.
        QCOMPARE(Form0->Image1->pixmap().size(), QSize(992, 280));
        QCOMPARE(Form0->Image2->pixmap().size(), QSize(216, 217));
        QCOMPARE(Form0->Image3->pixmap().size(), QSize(216, 217));
    }

    void drawingOrder() {
        QStringList expected;
        for (const CardControl& row : m_layout)
            if (row.parent == u"Panel2")
                expected << row.name;
        // Eleven labels and three pictures.
        QCOMPARE(expected.size(), 14);
        QStringList actual;
        // Children are drawn in list order: a later one over an earlier one.
        for (QObject* child : Form0->Panel2->children())
            if (child->isWidgetType())
                actual << child->objectName();
        QCOMPARE(actual, expected);
        // The banner is opaque and covers Label1 inside the bevel, where its text is drawn.
        const QRect label1 = Form0->Label1->geometry();
        // The rectangle leaves out the bevel, one pixel on the left and one on the right, which
        // the banner does not cover. The order checked above puts the banner over the label; this
        // adds that it covers the label's whole height.
        QVERIFY(Form0->Image1->geometry().contains(
            QRect(1, label1.y(), Form0->Panel2->width() - 2, label1.height())));
    }

    void button5Left_data() {
        QTest::addColumn<int>("bandWidth");
        QTest::addColumn<int>("left");
        // The left edge is (band width − 209) / 2 with halves going to the even neighbour. The
        // rows tell this from other roundings: cutting off would give 187 for 584, and rounding
        // halves up would give 189 for 586, where (586 − 209) / 2 = 188.5 must give 188. The
        // negative rows hold the same rule below zero.
        QTest::newRow("design width, 187.5 goes to even 188") << 584 << 188;
        QTest::newRow("odd band width, exact 188") << 585 << 188;
        QTest::newRow("188.5 goes to even 188") << 586 << 188;
        QTest::newRow("189.5 goes to even 190") << 588 << 190;
        QTest::newRow("wide, 245.5 goes to 246") << 700 << 246;
        QTest::newRow("narrower than the button, -54.5 goes to -54") << 100 << -54;
        QTest::newRow("narrower than the button, -55.5 goes to -56") << 98 << -56;
    }

    void button5Left() {
        QFETCH(int, bandWidth);
        QFETCH(int, left);
        // A static function of the width alone, so narrow bands can be tried without resizing the
        // window.
        QCOMPARE(TForm0::Button5Left(bandWidth), left);
    }

    void panel2Resize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("labelWidth");
        QTest::addColumn<int>("buttonLeft");
        // Label width is the window's width less one; the button's left follows the rule of
        // button5Left(), as in (601 − 209) / 2 = 196 with no half to round.
        QTest::newRow("widened to 700") << 700 << 699 << 246;
        QTest::newRow("widened to 586, a half goes to even") << 586 << 585 << 188;
        QTest::newRow("widened to 588, a half goes to even") << 588 << 587 << 190;
        QTest::newRow("odd width 601") << 601 << 600 << 196;
    }

    void panel2Resize() {
        QFETCH(int, width);
        QFETCH(int, labelWidth);
        QFETCH(int, buttonLeft);
        // The geometry is read straight after resize() with no wait, so the controls have to be
        // laid out again within the call.
        Form0->resize(width, 495);
        QCOMPARE(Form0->Panel2->width(), width);
        QCOMPARE(Form0->Panel1->width(), width);
        for (TLabel* label : {Form0->Label1, Form0->Label2, Form0->Label3, Form0->Label4,
                              Form0->Label5, Form0->Label7}) {
            QCOMPARE(label->width(), labelWidth);
            // The labels grow to the right only; their left edge stays at the panel's edge.
            QCOMPARE(label->x(), 0);
        }
        QCOMPARE(Button5->pos(), QPoint(buttonLeft, 7));
        // The rest keep their design places and sizes.
        for (const char* name : {"Label9", "Label10", "Label11", "Image2", "Image3"})
            QCOMPARE(Form0->Panel2->findChild<QWidget*>(name)->geometry(),
                     LayoutRow(m_layout, name).box);
        QCOMPARE(Form0->Label6->pos(), LayoutRow(m_layout, "Label6").box.topLeft());
        QCOMPARE(Form0->Label8->pos(), LayoutRow(m_layout, "Label8").box.topLeft());
        // The banner keeps inside the one-pixel bevel on both sides and keeps its height: at 700
        // it is 698 wide and still 96 high.
        QCOMPARE(Form0->Image1->geometry(), QRect(1, 1, width - 2, 96));

        // Going back must give the design figures again, so places have to come from the current
        // width and not add up from one resize to the next.
        Form0->resize(584, 495);
        QCOMPARE(Form0->Label2->width(), 583);
        QCOMPARE(Button5->x(), 188);
    }

    void f1OpensAbout_data() {
        // A column of this type needs the metatype declaration at the top of the file.
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("F1") << Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("Shift+F1") << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl+F1") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Alt+F1") << Qt::KeyboardModifiers(Qt::AltModifier);
    }

    void f1OpensAbout() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // Both checks have to be posted before the key: F1 does not return until the about window
        // closes, and only the posted check closes it. The second one looks for a calculator
        // opened by mistake.
        const auto about = CloseAboutWhenUp();
        const auto calculator = CloseCalculatorWhenUp();
        QTest::keyClick(Button5, Qt::Key_F1, modifiers);
        QVERIFY(about->came);
        QVERIFY(about->splashBeneath);
        QVERIFY(!FormAbout->isVisible());
        QTRY_VERIFY(Form0->isVisible());
        QVERIFY(!calculator->came);
    }

    void f1AnyNumberOfTimes() {
        for (int i = 0; i < 3; ++i) {
            // A fresh record for each pass, so an earlier visit cannot count for a later one.
            const auto about = CloseAboutWhenUp();
            QTest::keyClick(Button5, Qt::Key_F1);
            QVERIFY(about->came);
            QVERIFY(Form0->isVisible());
            QCOMPARE(Form0->size(), QSize(584, 495));
        }
    }

    void everyCloseLeadsIntoTheCalculator_data() {
        // Names the way of closing; the test turns it into a key, a click or a close request. The
        // modifiers take effect only for F9 and F10.
        QTest::addColumn<QString>("how");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        const auto none = Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("F9") << "F9" << none;
        QTest::newRow("Shift+F9") << "F9" << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl+F9") << "F9" << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Alt+F9") << "F9" << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("F10") << "F10" << none;
        QTest::newRow("Shift+F10") << "F10" << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Alt+F10") << "F10" << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Enter on the button") << "Enter" << none;
        QTest::newRow("mouse click on the button") << "click" << none;
        QTest::newRow("title bar close") << "titlebar" << none;
    }

    void everyCloseLeadsIntoTheCalculator() {
        QFETCH(QString, how);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // Posted first, because each way of closing blocks in the calculator's modal run until
        // this check ends it. Each row leaves the splash window hidden, and init() shows it again
        // for the next.
        const auto calculator = CloseCalculatorWhenUp();
        if (how == "F9")
            QTest::keyClick(Button5, Qt::Key_F9, modifiers);
        else if (how == "F10")
            QTest::keyClick(Button5, Qt::Key_F10, modifiers);
        else if (how == "Enter")
            QTest::keyClick(Button5, Qt::Key_Return);
        else if (how == "click")
            QTest::mouseClick(Button5, Qt::LeftButton);
        else
            Form0->windowHandle()->close();
        // The calculator ran modally over the splash window, and only then did the splash close.
        QVERIFY(calculator->came);
        QVERIFY(calculator->modal);
        QVERIFY(calculator->splashBeneath);
        QVERIFY(!Form1->isVisible());
        QVERIFY(!Form0->isVisible());
    }

    void spaceDoesNotPressTheButton() {
        const auto calculator = CloseCalculatorWhenUp();
        QTest::keyClick(Button5, Qt::Key_Space);
        // `came` is false from the start, so events get time to run before it is read; a
        // calculator opened late would then be seen.
        QTest::qWait(50);
        QVERIFY(!calculator->came);
        QVERIFY(Form0->isVisible());
        QVERIFY(!Button5->isDown());
    }

    void otherKeysDoNothingAndNoKeyIsConsumed_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("A") << int('A');
        QTest::newRow("Escape") << int(VK_ESCAPE);
        QTest::newRow("F8") << int(VK_F8);
        // The codes of the function keys follow one another, so the one after F1 is F2.
        QTest::newRow("F2") << int(VK_F1 + 1);
    }

    void otherKeysDoNothingAndNoKeyIsConsumed() {
        QFETCH(int, key);
        const auto calculator = CloseCalculatorWhenUp();
        const auto about = CloseAboutWhenUp();
        // The handler can change the code it is given, as FormKeyUp() does when it sets it to 0,
        // so it gets a copy to compare with the original key.
        int code = key;
        // Called directly, so the test sees what the handler leaves in the code, which a simulated
        // key press would not show.
        Form0->FormKeyDown(Form0, code, Qt::NoModifier);
        QCOMPARE(code, key);
        QTest::qWait(20);
        QVERIFY(!calculator->came);
        QVERIFY(!about->came);
        QVERIFY(Form0->isVisible());
    }

    void functionKeysAreNotConsumed() {
        const auto calculator = CloseCalculatorWhenUp();
        int code = VK_F10;
        Form0->FormKeyDown(Form0, code, Qt::NoModifier);
        QCOMPARE(code, int(VK_F10));
        // No wait is needed: the handler returns only after the calculator has run and been
        // closed.
        QVERIFY(calculator->came);
        // F10 has closed the splash window, so it must be shown again before F1 can be tried over
        // it.
        ShowSplash();
        const auto about = CloseAboutWhenUp();
        code = VK_F1;
        Form0->FormKeyDown(Form0, code, Qt::NoModifier);
        QCOMPARE(code, int(VK_F1));
        QVERIFY(about->came);
    }

    void keyReleasesAreConsumed() {
        // Keys that act on press and keys that do nothing are treated alike on release: a code of
        // 0 marks the key as consumed.
        for (int key : {int(VK_SPACE), int(VK_RETURN), int(VK_F9), int('A')}) {
            int code = key;
            Form0->FormKeyUp(Form0, code, Qt::NoModifier);
            QCOMPARE(code, 0);
        }
    }

    void cleanupTestCase() {
        // Leave no window up.
        if (Form0->isVisible()) {
            // Closing the splash window opens the calculator modally, so without this check the
            // Close() below would wait for someone to close it.
            const auto calculator = CloseCalculatorWhenUp();
            Form0->Close();
        }
    }
};

ROTEKAR_WINDOW_TEST_MAIN(TestSplashWindow)
#include "tst_splash_window.moc"
