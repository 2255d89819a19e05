// The preview host at device pixel ratios other than 1. The host's size is given in device
// pixels: the picture box covers exactly those (less than one device pixel beyond them
// where the ratio allows no exact fit), and the picture shows unscaled, one picture pixel
// on one device pixel. Qt reads the ratio (QT_SCALE_FACTOR) once, at start, so this
// program runs once per ratio (tests/preview/CMakeLists.txt).
#include "preview/ControlForm.h"
#include "runtime/controls/PictureLayer.h"
#include "support/ShowHarness.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

struct RatioCase {
    qreal ratio;
    QSize host_device;
    // Picture1's size in the program's pixels, and the device pixels they cover.
    QSize box_px;
    QSize covered_device;
};

const RatioCase cases[] = {
    { 1, { 152, 112 }, { 152, 112 }, { 152, 112 } },
    { 1, { 151, 111 }, { 151, 111 }, { 151, 111 } },
    { 1.5, { 150, 111 }, { 100, 74 }, { 150, 111 } },
    { 1.5, { 152, 112 }, { 101, 75 }, { 152, 113 } },
    { 2, { 152, 112 }, { 76, 56 }, { 152, 112 } },
    { 2, { 120, 90 }, { 60, 45 }, { 120, 90 } },
    { 2, { 151, 111 }, { 76, 56 }, { 152, 112 } },
};

TEST(ControlFormAtRatio, TheBoxCoversTheHostsDevicePixelsAndThePictureShowsUnscaled)
{
    const QImage asset
        = QImage(CHRONIVEX_ASSETS_DIR "/ControlForm/Picture1.gif").convertToFormat(QImage::Format_RGB32);
    const qreal ratio = qApp->devicePixelRatio();
    int tried = 0;
    for (const RatioCase& c : cases) {
        if (!qFuzzyCompare(c.ratio, ratio))
            continue;
        ++tried;
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", host " << c.host_device.width() << " x "
                                        << c.host_device.height());
        ShowHarness run;
        run.platform.windowHosts().hostWindows[4242] = QRect(QPoint(0, 0), c.host_device);
        run.start("/P 4242");
        ASSERT_TRUE(run.forms.controlForm);
        PictureLayer& picture = *run.forms.controlForm->findChild<PictureLayer*>("Picture1");
        EXPECT_EQ(picture.width_twips(), c.box_px.width() * 15);
        EXPECT_EQ(picture.height_twips(), c.box_px.height() * 15);
        EXPECT_EQ(picture.size(), c.box_px);

        const QImage shown = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.size(), c.covered_device);
        const QRect host(QPoint(0, 0), c.host_device);
        EXPECT_EQ(shown.copy(host), asset.copy(host));
    }
    EXPECT_GT(tried, 0) << "no case for the ratio " << ratio;
}

} // namespace
