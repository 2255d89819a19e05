// Picture layers and labels on a shown window: shared pictures, hiding through the
// container, twips kept exactly, mouse events that stop at the object under the pointer,
// and which sibling lies in front.
#include "support/ShowHarness.h"

#include "runtime/controls/Label.h"
#include "runtime/controls/PictureLayer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Builds layers and labels on one black window and checks them by grabbed pixels, by widget
// geometry or by counted callbacks. Sizes go in as twips and are expected as pixels at 15 twips to
// the pixel, so 1500 becomes 100. The fixture owns the harness and the window, while the widgets
// are locals of a test body, so they leave the window before it is destroyed.
class Layers : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        window.setAutoFillBackground(true);
        // The one-colour palette sets the window role to black too, so a pixel that no layer
        // covers reads as Qt::black.
        window.setPalette(QPalette(Qt::black));
    }

    // Shows the window and gives the colour of one of its pixels.
    QColor pixel(int x, int y)
    {
        window.show();
        return window.grab().toImage().pixelColor(x, y);
    }

    static Picture solid(QSize size, QColor color)
    {
        auto pixmap = std::make_shared<QPixmap>(size);
        // A new QPixmap holds undefined pixels until it is filled.
        pixmap->fill(color);
        return pixmap;
    }

    ShowHarness run;
    QWidget window;
};

TEST_F(Layers, OnePictureShowsOnTwoLayersWithoutACopy)
{
    const Picture red = solid(QSize(20, 10), Qt::red);
    PictureLayer left(run.program, &window, "left", { 0, 0, 600, 600 }, true, Qt::blue);
    PictureLayer right(run.program, &window, "right", { 1500, 0, 600, 600 }, true, Qt::blue, red);
    left.setPicture(right.picture());

    // Equal colours would not tell a shared picture from a copy; equal addresses do.
    EXPECT_EQ(left.picture().get(), right.picture().get());
    EXPECT_EQ(pixel(19, 9), QColor(Qt::red));
    EXPECT_EQ(pixel(100 + 19, 9), QColor(Qt::red));
    // Drawn at its own size from the top-left; the rest is the back colour.
    EXPECT_EQ(pixel(20, 9), QColor(Qt::blue));
    EXPECT_EQ(pixel(100 + 5, 10), QColor(Qt::blue));
}

TEST_F(Layers, HiddenContainerHidesAChildThatIsVisibleItself)
{
    PictureLayer container(run.program, &window, "container", { 0, 0, 1500, 1500 }, true, Qt::blue);
    PictureLayer child(run.program, &container, "child", { 0, 0, 750, 750 }, true, Qt::green);
    EXPECT_EQ(pixel(10, 10), QColor(Qt::green));

    container.setVisible(false);
    // The layer's own flag stays true, while Qt's isVisible() also depends on the parents.
    EXPECT_TRUE(child.visibleProperty());
    EXPECT_FALSE(child.isVisible());
    EXPECT_EQ(pixel(10, 10), QColor(Qt::black));
}

TEST_F(Layers, ChildIsClippedToItsContainer)
{
    PictureLayer container(run.program, &window, "container", { 0, 0, 300, 300 }, true, Qt::blue);
    PictureLayer child(run.program, &container, "child", { 150, 150, 3000, 3000 }, true, Qt::green);
    EXPECT_EQ(pixel(15, 15), QColor(Qt::green));
    // The container is 20 pixels wide, so column 20 is the first outside it, though the child
    // would reach to column 209.
    EXPECT_EQ(pixel(20, 15), QColor(Qt::black));
}

struct TwipsCase {
    float left_twips;
    int left_px;
};

class TwipsKept : public Layers, public ::testing::WithParamInterface<TwipsCase> {};

TEST_P(TwipsKept, AsWrittenWithPixelsRoundedHalvesToEven)
{
    PictureLayer layer(run.program, &window, "layer", { 0, 0, 300, 300 }, true, Qt::blue);
    layer.setLeft_twips(GetParam().left_twips);
    // Twips worked back from pixels would fail here: 8060 rounds to 537, and 537 * 15 is 8055.
    EXPECT_EQ(layer.left_twips(), GetParam().left_twips);
    EXPECT_EQ(layer.x(), GetParam().left_px);
}

// The halves are 0.5, 1.5, 2.5 and -1.5 pixels; rounding halves up would turn the first and third
// into 1 and 3.
INSTANTIATE_TEST_SUITE_P(Positions, TwipsKept,
                         ::testing::Values(TwipsCase { 8060, 537 }, TwipsCase { 7.5f, 0 }, TwipsCase { 22.5f, 2 },
                                           TwipsCase { 37.5f, 2 }, TwipsCase { -22.5f, -2 },
                                           TwipsCase { 1234.25f, 82 }));

TEST_F(Layers, MoveKeepsEveryValueAndTouchingLayersTouchInPixels)
{
    PictureLayer a(run.program, &window, "a", { 0, 0, 300, 300 }, true, Qt::blue);
    PictureLayer b(run.program, &window, "b", { 0, 0, 300, 300 }, true, Qt::blue);
    a.move_twips({ 7.5f, 22.5f, 22.5f, 37.5f });
    b.move_twips({ 30, 22.5f, 30, 37.5f });
    EXPECT_EQ(a.left_twips(), 7.5f);
    EXPECT_EQ(a.top_twips(), 22.5f);
    EXPECT_EQ(a.width_twips(), 22.5f);
    EXPECT_EQ(a.height_twips(), 37.5f);
    // Layer a ends at 7.5 + 22.5 = 30 twips, where b starts, so both edges belong at pixel 2;
    // right() is the last column inside, hence the + 1.
    EXPECT_EQ(a.geometry().right() + 1, b.geometry().left());
}

// Moves the pointer over the window at a pixel, as the window system delivers it.
void moveMouse(QWidget& window, QPoint at)
{
    QWidget* target = window.childAt(at) ? window.childAt(at) : &window;
    QMouseEvent move(QEvent::MouseMove, QPointF(target->mapFrom(&window, at)), QPointF(window.mapToGlobal(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Qt passes an ignored mouse event on to the parent widget, which is how the container could
    // get a move meant for a child.
    QApplication::sendEvent(target, &move);
}

TEST_F(Layers, MouseMoveStopsAtTheObjectUnderThePointer)
{
    PictureLayer container(run.program, &window, "container", { 0, 0, 3000, 3000 }, true, Qt::blue);
    Label label(run.program, &container, "label", { 0, 0, 1500, 300 }, true, "12:00", QFont(), Qt::white);
    PictureLayer quiet(run.program, &container, "quiet", { 0, 1500, 1500, 300 }, true, Qt::green);
    int containerMoves = 0;
    container.onMouseMove = [&] { ++containerMoves; };
    window.show();

    moveMouse(window, QPoint(50, 10));
    moveMouse(window, QPoint(50, 110));
    EXPECT_EQ(containerMoves, 0);
    // This point lies on neither child; the count of 1 shows that the handler works, so the zero
    // above means something.
    moveMouse(window, QPoint(150, 150));
    EXPECT_EQ(containerMoves, 1);
}

TEST_F(Layers, LaterSiblingLiesInFront)
{
    // A form creates its table from the back, so the table's first object lies in front.
    PictureLayer back(run.program, &window, "back", { 0, 0, 1500, 1500 }, true, Qt::blue);
    PictureLayer front(run.program, &window, "front", { 750, 750, 1500, 1500 }, true, Qt::green);
    EXPECT_EQ(pixel(75, 75), QColor(Qt::green));
    // Both layers cover pixels 50 to 99 each way, so drawing and hit testing are checked on the
    // same overlap.
    EXPECT_EQ(window.childAt(75, 75), &front);
    EXPECT_EQ(pixel(25, 25), QColor(Qt::blue));
}

} // namespace
