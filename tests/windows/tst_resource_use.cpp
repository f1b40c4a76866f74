// What the windows show stays the same while they spend less: the JPEG gear and the window
// icons come from lossless copies, 16-colour pictures stay indexed, the pictures are shown
// from the program's own pages, which are given back once read and read back unchanged,
// stretched pictures share one scaled copy drawn as a label draws its own, a closed window
// gives back its backing store and is repainted in full when it comes back, so does a window
// wholly covered by the one shown over it until it is exposed, and the desktop's face is the
// default again once the windows are built.
#include <QApplication>
#include <QBackingStore>
#include <QExposeEvent>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QResource>
#include <cstdint>
#include <unistd.h>

#include "NSOUnit.h"
#include "Unit0.h"
#include "Unit1.h"
#include "UnitAbout.h"
#include "fonts.h"
#include "picture.h"
#include "pictures.h"
#include "window_test_support.h"

using namespace rotekar::platform;

namespace {

QString AssetFile(const char* name) {
    return QStringLiteral(ROTEKAR_ASSETS_DIR "/") + QLatin1String(name);
}

// Both pictures in one format, so that equal pixels compare equal.
bool SamePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
           b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What the window's store holds now.
QImage StoreImage(QWidget* window) {
    QBackingStore* store = window->backingStore();
    return store ? static_cast<QImage*>(store->paintDevice())->copy() : QImage();
}

// How many of the pages from `first` to `end` (page-aligned addresses) this process has in
// memory: bit 63 of each page's entry in /proc/self/pagemap.
int PresentPages(std::uintptr_t first, std::uintptr_t end, std::uintptr_t page) {
    QFile map(QStringLiteral("/proc/self/pagemap"));
    if (!map.open(QIODevice::ReadOnly) || !map.seek(qint64(first / page) * 8))
        return -1;
    int present = 0;
    for (std::uintptr_t at = first; at < end; at += page) {
        quint64 entry = 0;
        if (map.read(reinterpret_cast<char*>(&entry), sizeof entry) != sizeof entry)
            return -1;
        present += int(entry >> 63);
    }
    return present;
}

} // namespace

class TestResourceUse : public QObject {
    Q_OBJECT
  private slots:
    // The splash window's gear is the JPEG as the toolkit's own JPEG decoder draws it.
    void jpegGearIsTheJpegDecoded() {
        const QImage jpeg(AssetFile("gear.jpg"));
        QVERIFY(!jpeg.isNull());
        QVERIFY(SamePixels(Form0->Image2->pixmap().toImage(), jpeg));
        QVERIFY(SamePixels(FormAbout->Image2->pixmap().toImage(), jpeg));
    }

    // Each size of the windows' icon is the icon theme's PNG of that size.
    void windowIconIsTheThemeIcon_data() {
        QTest::addColumn<int>("size");
        for (const int size : rotekar::assets::WindowIconSizes)
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }
    void windowIconIsTheThemeIcon() {
        QFETCH(int, size);
        const QImage png(AssetFile("icons/rotekar-") + QString::number(size) +
                         QStringLiteral(".png"));
        QCOMPARE(png.size(), QSize(size, size));
        const QImage shown = QApplication::windowIcon().pixmap(QSize(size, size)).toImage();
        QVERIFY(SamePixels(shown, QPixmap::fromImage(png).toImage()));
    }

    // A 16-colour picture is held with a byte a pixel, the JPEG gear and the error sign with
    // three, all in the program's own pages.
    void picturesKeepTheirDepth_data() {
        QTest::addColumn<QObject*>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("depth");
        for (QObject* window : {static_cast<QObject*>(Form0), static_cast<QObject*>(FormAbout)}) {
            const QString form = window->objectName();
            QTest::newRow(qPrintable(form + QStringLiteral(" banner")))
                << window << QStringLiteral("Image1") << 8;
            QTest::newRow(qPrintable(form + QStringLiteral(" JPEG gear")))
                << window << QStringLiteral("Image2") << 24;
            QTest::newRow(qPrintable(form + QStringLiteral(" bitmap gear")))
                << window << QStringLiteral("Image3") << 8;
        }
        QTest::newRow("error sign")
            << static_cast<QObject*>(NSOForm) << QStringLiteral("Image2") << 24;
    }
    void picturesKeepTheirDepth() {
        QFETCH(QObject*, window);
        QFETCH(QString, name);
        QFETCH(int, depth);
        auto* image = window->findChild<TImage*>(name);
        QVERIFY(image);
        QCOMPARE(image->pixmap().depth(), depth);
    }

    // The banner, the gears and the error sign are shown from the bytes compiled in, not from a
    // decoded copy, and have the pixels the BMP decoder reads from those bytes.
    void picturesHeldInPlace_data() {
        QTest::addColumn<QString>("resource");
        QTest::newRow("banner") << rotekar::assets::BannerPicture();
        QTest::newRow("JPEG gear") << rotekar::assets::GearJpegPicture();
        QTest::newRow("bitmap gear") << rotekar::assets::GearBitmapPicture();
        QTest::newRow("error sign") << rotekar::assets::ErrorSignPicture();
    }
    void picturesHeldInPlace() {
        QFETCH(QString, resource);
        const QImage held = LoadPicture(resource).toImage();
        const QResource file(resource);
        QVERIFY(file.isValid());
        const uchar* first = held.constBits();
        QVERIFY(first > file.data() && first + held.sizeInBytes() <= file.data() + file.size());
        QImageReader decoder(resource, "bmp");
        QVERIFY(SamePixels(held, decoder.read()));
    }

    // A stretched picture looks as a label with scaled contents shows the same picture held
    // in the screen's format, at the design size and at others.
    void stretchedPictureDrawnAsALabelDrawsIt_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        const QString banner = rotekar::assets::BannerPicture();
        QTest::newRow("banner") << banner << QSize(582, 96);
        QTest::newRow("banner widened") << banner << QSize(682, 96);
        QTest::newRow("banner shrunk") << banner << QSize(300, 50);
        QTest::newRow("JPEG gear") << rotekar::assets::GearJpegPicture() << QSize(150, 150);
        QTest::newRow("bitmap gear") << rotekar::assets::GearBitmapPicture() << QSize(150, 150);
        QTest::newRow("bitmap gear stretched")
            << rotekar::assets::GearBitmapPicture() << QSize(300, 120);
    }
    void stretchedPictureDrawnAsALabelDrawsIt() {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        TImage image(nullptr, QStringLiteral("Image"), QRect(QPoint(), size), resource, true);
        QLabel label;
        label.setPixmap(QPixmap::fromImage(LoadPicture(resource).toImage()));
        label.setScaledContents(true);
        label.setAlignment(image.alignment());
        label.setMargin(0);
        label.setPalette(image.palette());
        label.resize(size);
        QCOMPARE(image.grab().toImage(), label.grab().toImage());
    }

    // The controls that show one picture at one size share one scaled copy; a copy that no
    // control holds any more is let go.
    void oneScaledCopyPerPictureAndSize() {
        const QPixmap banner = LoadPicture(rotekar::assets::BannerPicture());
        QPixmap first = ScaledPicture(banner, QSize(582, 96), 1.0);
        const QPixmap second = ScaledPicture(banner, QSize(582, 96), 1.0);
        QCOMPARE(second.cacheKey(), first.cacheKey());
        QCOMPARE(first.size(), QSize(582, 96));
        const QPixmap other = ScaledPicture(banner, QSize(682, 96), 1.0);
        QVERIFY(other.cacheKey() != first.cacheKey());
        const qint64 firstKey = first.cacheKey();
        first = QPixmap();
        QCOMPARE(ScaledPicture(banner, QSize(582, 96), 1.0).cacheKey(), firstKey); // still held
        const QPixmap gear = LoadPicture(rotekar::assets::GearBitmapPicture());
        QVERIFY(ScaledPicture(gear, QSize(582, 96), 1.0).cacheKey() != firstKey);
    }
    void unheldScaledCopyIsLetGo() {
        const QPixmap banner = LoadPicture(rotekar::assets::BannerPicture());
        const QSize size(401, 77); // no window shows the banner at this size
        const qint64 key = ScaledPicture(banner, size, 1.0).cacheKey();
        ScaledPicture(banner, QSize(402, 77), 1.0); // the unheld copy goes meanwhile
        QVERIFY(ScaledPicture(banner, size, 1.0).cacheKey() != key);
    }

    // A picture's pages leave memory once the windows are built, and a picture held in place
    // leaves once a scaled copy is made of it; read again, its bytes are those compiled in.
    void picturePagesAreGivenBack_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<bool>("byScaling");
        QTest::newRow("banner, windows built") << rotekar::assets::BannerPicture() << false;
        QTest::newRow("bitmap gear, scaled") << rotekar::assets::GearBitmapPicture() << true;
    }
    void picturePagesAreGivenBack() {
        QFETCH(QString, resource);
        QFETCH(bool, byScaling);
        const QPixmap picture = LoadPicture(resource);
        const QResource file(resource);
        QVERIFY(file.isValid());
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(file.data());
        const std::uintptr_t first = (start + page - 1) & ~(page - 1);
        const std::uintptr_t end = (start + std::uintptr_t(file.size())) & ~(page - 1);
        QVERIFY(end - first >= 10 * page); // both fill more than 10 whole pages

        // Read, as a decoder or a scaling reads it (it may have been given back already).
        const QByteArray bytes(reinterpret_cast<const char*>(file.data()), file.size());
        QCOMPARE(PresentPages(first, end, page), int((end - first) / page));
        if (byScaling)
            ScaledPicture(picture, QSize(123, 45), 1.0); // no window shows it at this size
        else
            GiveBackEncodedPictures();
        QCOMPARE(PresentPages(first, end, page), 0);

        QCOMPARE(QByteArray(reinterpret_cast<const char*>(file.data()), file.size()), bytes);
        QImageReader again(resource, "bmp");
        QVERIFY(SamePixels(again.read(), picture.toImage()));
    }

    // The message window gives back its store when it closes; shown again, it is painted in
    // full, as it was the first time.
    void closedWindowGivesBackItsStore() {
        QImage firstShowing;
        QImage secondShowing;
        QSize storeWhileShown;
        const auto capture = [&storeWhileShown](QImage& into) {
            WhenModalIsUp([&storeWhileShown, &into] {
                QVERIFY(QTest::qWaitForWindowExposed(NSOForm));
                QApplication::processEvents();
                QBackingStore* store = NSOForm->backingStore();
                storeWhileShown = store ? store->size() : QSize();
                if (store)
                    into = static_cast<QImage*>(store->paintDevice())->copy();
                NSOForm->Close();
            });
        };
        capture(firstShowing);
        ShowWarning(QStringLiteral("Некорректная масса пробных грузов"));
        QCOMPARE(storeWhileShown, NSOForm->size());
        QVERIFY(NSOForm->backingStore());
        QCOMPARE(NSOForm->backingStore()->size(), QSize(0, 0));

        storeWhileShown = QSize();
        capture(secondShowing);
        ShowWarning(QStringLiteral("Некорректная масса пробных грузов"));
        QCOMPARE(storeWhileShown, NSOForm->size());
        QVERIFY(!firstShowing.isNull());
        QCOMPARE(secondShowing, firstShowing);
        QCOMPARE(NSOForm->backingStore()->size(), QSize(0, 0));
    }

    // The calculator hides the whole splash window: the splash window gives back its store
    // while the calculator is up, and an expose repaints all of it. The about window
    // hides only a part of the calculator, which keeps its store.
    void coveredWindowGivesBackItsStore() {
        Form0->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form0));
        QApplication::processEvents();
        QCOMPARE(Form0->backingStore()->size(), Form0->size());

        QSize whileCovered;
        QImage exposed;
        QImage drawn; // the window drawn afresh as it is then (no longer the active one)
        QSize calculatorBeneathAbout;
        WhenModalIsUp([&] {
            (void)QTest::qWaitForWindowExposed(Form1);
            QTest::qWait(20); // the splash window's deactivation and its repaint, if any
            whileCovered = Form0->backingStore()->size();
            QExposeEvent expose(QRegion(Form0->rect()));
            QCoreApplication::sendEvent(Form0->windowHandle(), &expose);
            exposed = StoreImage(Form0);
            drawn = Form0->grab().toImage();
            WhenModalIsUp([&] {
                (void)QTest::qWaitForWindowExposed(FormAbout);
                QTest::qWait(20);
                calculatorBeneathAbout = Form1->backingStore()->size();
                FormAbout->Close();
            });
            FormAbout->ShowModal();
            Form1->Close();
        });
        Form1->ShowModal();
        Form0->hide();

        QCOMPARE(whileCovered, QSize(0, 0));
        QCOMPARE(exposed.size(), Form0->size());
        QVERIFY(SamePixels(exposed, drawn));
        QCOMPARE(calculatorBeneathAbout, Form1->size());
    }

    // While the windows are built the windows' face is the default one; afterwards the
    // desktop's is again, for what the windows do not draw themselves (the error box).
    void desktopFaceIsTheDefaultAgain() {
        const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        QCOMPARE(QApplication::font(), desktop);
        {
            const WindowFaceAsDefault windowFace;
            QCOMPARE(QApplication::font(), SansSerifFont(11));
            QCOMPARE(QFont().family(), SansSerifFamily());
        }
        QCOMPARE(QApplication::font(), desktop);
    }
};

ROTEKAR_WINDOW_TEST_MAIN(TestResourceUse)
#include "tst_resource_use.moc"
