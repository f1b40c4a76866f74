// The windowing system chosen from the session's environment, and the icon every window
// carries.
#include <QIcon>
#include <QTest>
#include <iterator>
#include <optional>
#include <string_view>

#include "display_choice.h"
#include "window_test_support.h"

using namespace rotekar::platform;

namespace {

struct ChoiceRow {
    const char* name;
    std::optional<std::string_view> platform; // QT_QPA_PLATFORM
    std::optional<std::string_view> display;  // DISPLAY
    std::optional<std::string_view> wayland;  // WAYLAND_DISPLAY
    DisplayChoice expected;
};

constexpr std::nullopt_t unset = std::nullopt;

const ChoiceRow kChoiceRows[] = {
    {"nothing set", unset, unset, unset, DisplayChoice::NoDisplay},
    {"all empty", "", "", "", DisplayChoice::NoDisplay},
    {"X11 desktop", unset, ":0", unset, DisplayChoice::AsGiven},
    {"Wayland without XWayland", unset, unset, "wayland-0", DisplayChoice::AsGiven},
    {"Wayland with XWayland", unset, ":0", "wayland-0", DisplayChoice::X11},
    {"Wayland with XWayland, empty platform", "", ":0", "wayland-0", DisplayChoice::X11},
    {"Wayland with an empty DISPLAY", unset, "", "wayland-0", DisplayChoice::AsGiven},
    {"user chose wayland", "wayland", ":0", "wayland-0", DisplayChoice::AsGiven},
    {"user chose xcb", "xcb", ":0", "wayland-0", DisplayChoice::AsGiven},
    {"user chose xcb without an X display", "xcb", unset, "wayland-0", DisplayChoice::NoDisplay},
    {"user chose xcb with options, no display", "xcb:nomitshm", unset, unset,
     DisplayChoice::NoDisplay},
    {"user chose offscreen, no display", "offscreen", unset, unset, DisplayChoice::AsGiven},
};

} // namespace

class DisplayChoiceTest : public QObject {
    Q_OBJECT

  private slots:
    void choice_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(std::size(kChoiceRows)); ++row)
            QTest::newRow(kChoiceRows[row].name) << row;
    }
    void choice() {
        QFETCH(int, row);
        const ChoiceRow& c = kChoiceRows[row];
        QCOMPARE(int(ChooseDisplay({c.platform, c.display, c.wayland})), int(c.expected));
    }

    // The desktop picks the size it shows; each one is drawn, none is scaled from another.
    // Sizes above 64 come from the installed icon theme, not from the windows.
    void windowIconHasEverySize() {
        const QIcon icon = QApplication::windowIcon();
        const QList<QSize> sizes = icon.availableSizes();
        QCOMPARE(sizes.size(), 5);
        for (int size : {16, 24, 32, 48, 64}) {
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
            QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
        }
    }
};

ROTEKAR_WINDOW_TEST_MAIN(DisplayChoiceTest)
#include "tst_display_choice.moc"
