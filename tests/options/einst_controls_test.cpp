// The options dialog on the offscreen platform: its size, place and controls, and how its
// check box and buttons answer clicks, Enter and access keys.
#include "options/OptionsDialog.h"
#include "runtime/controls/Label.h"

#include <QFontInfo>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A box that opens grayed holds 2, and the first click takes it to 1. From there clicks alternate
// between 0 and 1, so the user can leave the grayed state but not click back into it.
TEST(Einst, AClickOnlyTogglesCheckedAndUncheckedEvenFromGrayed)
{
    struct ClickCase {
        const char* what;
        std::optional<QString> stored;
        // The box value after each click in turn. okStores is the last of them as text: { 1, 0, 1,
        // 0 } ends at 0, so OK has to write "0".
        std::vector<int16_t> afterEachClick;
        QString okStores;
    };
    const ClickCase cases[] = {
        { "from grayed", "2", { 1, 0, 1, 0 }, "0" },
        { "from grayed, one click", "2", { 1 }, "1" },
        { "from unchecked", "0", { 1, 0, 1 }, "1" },
        { "from checked", "1", { 0, 1, 0 }, "0" },
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        // OK ends the program, so each case needs a dialog of its own.
        OptionsDialog run;
        run.open(c.stored);
        for (const int16_t expected : c.afterEachClick) {
            run.click(run.Check1());
            EXPECT_EQ(run.Check1().value(), expected);
        }
        run.click(run.OKBUT());
        EXPECT_EQ(run.stored(), c.okStores);
    }
}

TEST(Einst, EnterClicksTheFocusedButtonButNoButtonIsDefault)
{
    struct EnterCase {
        const char* what;
        const char* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool ends;
        // Each case starts with no key in the file, so nullopt means that nothing was written, not
        // that an old value survived.
        std::optional<QString> stores;
    };
    const EnterCase cases[] = {
        { "Return on OK", "OKBUT", Qt::Key_Return, Qt::NoModifier, true, "1" },
        { "keypad Enter on OK", "OKBUT", Qt::Key_Enter, Qt::KeypadModifier, true, "1" },
        { "Return on Cancel", "CancelBut", Qt::Key_Return, Qt::NoModifier, true, std::nullopt },
        { "keypad Enter on Cancel", "CancelBut", Qt::Key_Enter, Qt::KeypadModifier, true, std::nullopt },
        // With the focus elsewhere Enter clicks nothing: neither button is the default.
        { "Return on the check box", "Check1", Qt::Key_Return, Qt::NoModifier, false, std::nullopt },
        { "Escape on OK", "OKBUT", Qt::Key_Escape, Qt::NoModifier, false, std::nullopt },
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsDialog run;
        run.open(std::nullopt);
        // Qt gives keyboard focus only inside the active window. Without this step and the wait,
        // the hasFocus check below would fail.
        QApplication::setActiveWindow(&run.dialog());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&run.dialog()));
        // With no key the box opens at 0 and OK would store "0". Setting it to 1 makes the
        // expected "1" show that OK stored the box's present value.
        run.Check1().setValue(1);
        auto* focus = run.dialog().findChild<QWidget*>(c.focus);
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());
        QTest::keyClick(focus, c.key, c.modifiers);
        EXPECT_EQ(run.ended(), c.ends);
        EXPECT_EQ(run.stored(), c.stores);
    }
}

TEST(Einst, TheWholeCaptionOfTheCheckBoxWrapsOnTwoLinesInsideIt)
{
    OptionsDialog run;
    run.open(std::nullopt);
    CheckBox& box = run.Check1();
    ASSERT_EQ(box.size(), QSize(129, 33));
    // The font the box is laid out for, whatever else the machine prefers for "sans".
    ASSERT_EQ(QFontInfo(box.font()).family(), "DejaVu Sans");
    const QImage image = box.grab().toImage();

    // The caption's ink: pixels right of the indicator that differ from the background.
    QStyleOptionButton option;
    option.initFrom(&box);
    const int captionLeft = box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box).left();
    const QRgb background = image.pixel(image.width() - 1, 0);
    std::vector<bool> inkInRow(image.height(), false);
    int rightmostInk = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = captionLeft; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                inkInRow[y] = true;
                rightmostInk = std::max(rightmostInk, x);
            }

    // Two bands of rows with ink, none of them at the box's top or bottom edge, and no
    // ink at its right edge: nothing of the caption is cut off.
    int bands = 0;
    for (int y = 0; y < image.height(); ++y)
        if (inkInRow[y] && (y == 0 || !inkInRow[y - 1]))
            ++bands;
    EXPECT_EQ(bands, 2);
    EXPECT_FALSE(inkInRow.front() || inkInRow.back());
    EXPECT_GE(rightmostInk, 0);
    EXPECT_LT(rightmostInk, image.width() - 1);
    // The labels keep their sizes.
    EXPECT_EQ(run.dialog().findChild<Label*>("Label1")->size(), QSize(169, 33));
    EXPECT_EQ(run.dialog().findChild<Label*>("Label2")->size(), QSize(169, 25));
}

TEST(Einst, AClickOnTheCaptionsSecondLineTogglesTheBox)
{
    OptionsDialog run;
    run.open("0");
    CheckBox& box = run.Check1();
    // In a box of 129 x 33 pixels this is the point (125, 30), close to the bottom right corner
    // and far from the indicator. The click has to count there too.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 4, box.height() - 3));
    EXPECT_EQ(box.value(), 1);
}

TEST(Einst, AccessKeysClickTheButtons)
{
    struct KeyCase {
        const char* what;
        Qt::Key key;
        // The box is clicked to 1 before the key is sent, so Alt+O has to store "1", while Alt+C
        // has to leave the file without a key.
        std::optional<QString> stores;
    };
    for (const KeyCase& c : { KeyCase { "Alt+O", Qt::Key_O, "1" }, KeyCase { "Alt+C", Qt::Key_C, std::nullopt } }) {
        SCOPED_TRACE(c.what);
        OptionsDialog run;
        run.open(std::nullopt);
        QApplication::setActiveWindow(&run.dialog());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&run.dialog()));
        run.click(run.Check1());
        // The key goes to the dialog, not to a button: the ampersands in the captions "&OK" and
        // "&Cancel" are what tie the letters to the buttons.
        QTest::keyClick(&run.dialog(), c.key, Qt::AltModifier);
        // An access key shows the button pressed for a moment before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return run.ended(); }, 2000));
        EXPECT_EQ(run.stored(), c.stores);
    }
}

TEST(Einst, IsAFixedCentredTopmostDialogWithItsControlsInPlace)
{
    OptionsDialog run;
    // Set before the dialog opens, because the position checked below is worked out from this
    // screen size.
    run.platform.desktop().screen_px = QSize(1024, 768);
    run.open(std::nullopt);
    Einst& dialog = run.dialog();

    EXPECT_EQ(dialog.windowTitle(), "Chronivex Optionen");
    EXPECT_EQ(run.platform.desktop().topmostCalls, 1);
    // 2910 x 3195 twips at 15 twips per pixel, not resizable, centred on the screen.
    EXPECT_EQ(dialog.size(), QSize(194, 213));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    // The division drops the half pixel: (1024 - 194) / 2 is 415, and (768 - 213) / 2 is 277, not
    // 277.5.
    EXPECT_EQ(dialog.pos(), QPoint((1024 - 194) / 2, (768 - 213) / 2));
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    struct Placed {
        const char* name;
        QRect geometry_px;
        QString caption;
    };
    const Placed controls[] = {
        { "Check1", { 40, 24, 129, 33 }, "Mit Erdanimation (animated earth)" },
        { "OKBUT", { 16, 72, 73, 25 }, "&OK" },
        { "CancelBut", { 104, 72, 73, 25 }, "&Cancel" },
    };
    for (const Placed& control : controls) {
        SCOPED_TRACE(control.name);
        auto* button = dialog.findChild<QAbstractButton*>(control.name);
        // Ends the test when a control is missing, as the next lines go through the pointer.
        ASSERT_TRUE(button);
        EXPECT_EQ(button->geometry(), control.geometry_px);
        EXPECT_EQ(button->text(), control.caption);
    }
    EXPECT_EQ(dialog.findChild<Label*>("Label1")->geometry(), QRect(16, 120, 169, 33));
    EXPECT_EQ(dialog.findChild<Label*>("Label2")->geometry(), QRect(16, 168, 169, 25));
    // The producer with a contact address on the reserved domain, and the commissioning line.
    const QRegularExpression producer("^Tavorin\\s.*@[a-z.]+\\.example$");
    EXPECT_TRUE(producer.match(dialog.findChild<Label*>("Label1")->caption()).hasMatch());
    EXPECT_FALSE(dialog.findChild<Label*>("Label2")->caption().isEmpty());

    // Tab order check box, OK, Cancel; neither button answers Enter or Escape.
    EXPECT_EQ(run.Check1().nextInFocusChain(), &run.OKBUT());
    EXPECT_EQ(run.OKBUT().nextInFocusChain(), &run.CancelBut());
    // Both properties are checked because Qt makes a push button in a QDialog autoDefault unless
    // told otherwise, and such a button answers Enter once it becomes the default.
    for (CommandButton* button : { &run.OKBUT(), &run.CancelBut() })
        EXPECT_FALSE(button->isDefault() || button->autoDefault());
}

TEST(Einst, IsCentredOnTheScreenWhereverItLiesOnTheDesktop)
{
    struct ScreenCase {
        const char* what;
        QPoint origin_px;
        QSize size_px;
    };
    // The origin may be negative. The last case expects x = -1280 + (1280 - 194) / 2 = -737 and y
    // = 1080 + (1024 - 213) / 2 = 1485. A dialog centred without the origin would pass the first
    // case only.
    const ScreenCase cases[] = {
        { "one monitor", { 0, 0 }, { 1024, 768 } },
        { "primary right of another", { 1920, 0 }, { 1024, 768 } },
        { "primary below and left of another", { -1280, 1080 }, { 1280, 1024 } },
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsDialog run;
        run.platform.desktop().origin_px = c.origin_px;
        run.platform.desktop().screen_px = c.size_px;
        run.open(std::nullopt);
        // The dialog is 194 x 213 pixels.
        const QPoint expected = c.origin_px + QPoint((c.size_px.width() - 194) / 2, (c.size_px.height() - 213) / 2);
        EXPECT_EQ(run.dialog().pos(), expected) << run.dialog().x() << ", " << run.dialog().y();
    }
}

} // namespace
