#include "options/Einst.h"

#include "runtime/controls/CheckBox.h"
#include "runtime/controls/CommandButton.h"
#include "runtime/controls/Label.h"
#include "runtime/program/Conversions.h"
#include "runtime/program/Module1.h"
#include "runtime/program/Platform.h"
#include "runtime/program/Program.h"
#include "runtime/program/RuntimeError.h"
#include "runtime/program/VideoSetting.h"

#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QTextBoundaryFinder>

namespace {

// A line breaks only between words, and a folder's name may be one word of 255 bytes: the
// box would grow past the screen's edge. An invisible break opportunity every so many
// characters of a long word lets it wrap instead (between characters, never inside one).
QString breakable(const QString& text)
{
    constexpr int longestPiece = 30;
    QString result;
    int piece = 0;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0, end = characters.toNextBoundary(); end > start;
         start = end, end = characters.toNextBoundary()) {
        const QStringView character = QStringView(text).sliced(start, end - start);
        result += character;
        piece = character.front().isSpace() || character == u"/" ? 0 : piece + 1;
        if (piece == longestPiece) {
            result += QChar(0x200B);
            piece = 0;
        }
    }
    return result;
}

} // namespace

Einst::Einst(Program& program, Module1& globals) : Form(program), m_globals(globals)
{
    setObjectName("Einst");
    setWindowTitle(Caption);
    // The fixed boxes are laid out for DejaVu Sans, which the package brings: another font
    // a machine prefers for "sans" would wrap or clip the captions otherwise.
    QFont dialogFont = font();
    dialogFont.setFamily(QStringLiteral("DejaVu Sans"));
    setFont(dialogFont);
    // A fixed dialog: a title and a close button, nothing to minimise, maximise or resize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(pixels(0, 0, 2910, 3195).size());

    // Created in tab order: the check box, OK, Cancel; the labels take no focus.
    Check1 = new CheckBox(this, "Check1", "Mit Erdanimation (animated earth)");
    Check1->setGeometry(pixels(600, 360, 1935, 495));
    OKBUT = new CommandButton(program, this, "OKBUT", "&OK");
    OKBUT->setGeometry(pixels(240, 1080, 1095, 375));
    OKBUT->onClick = [this] { OKBUT_Click(); };
    CancelBut = new CommandButton(program, this, "CancelBut", "&Cancel");
    CancelBut->setGeometry(pixels(1560, 1080, 1095, 375));
    CancelBut->onClick = [this] { CancelBut_Click(); };
    const QColor text = palette().color(QPalette::WindowText);
    Label1 = new Label(program, this, "Label1", { 240, 1800, 2535, 495 }, true, "Tavorin\nkontakt@tavorin.example",
                       font(), text);
    Label2 = new Label(program, this, "Label2", { 240, 2520, 2535, 375 }, true, "Im Auftrag eines Kunden", font(),
                       text);
}

void Einst::Form_Load()
{
    program().platform().desktop().setTopmost(*this);
    // A stored value the box cannot show (not 0, 1 or 2 once rounded) opens the dialog
    // unchecked instead of ending the program, so the user can repair it with OK.
    try {
        Check1->setValue(Conversions::CInt(m_globals.VideoSetting));
    } catch (const RuntimeError&) {
        Check1->setValue(0);
    }
}

void Einst::OKBUT_Click()
{
    m_globals.VideoSetting = Check1->value();
    QString reason;
    if (!VideoSetting::save(program(), QString::number(int(m_globals.VideoSetting)), &reason)) {
        reportSaveFailure(reason);
        return;
    }
    Unload();
}

void Einst::CancelBut_Click()
{
    Unload();
}

void Einst::showWindow()
{
    const QSize screen_px = program().screen().size_px();
    move(program().platform().desktop().screenOrigin_px()
         + QPoint((screen_px.width() - width()) / 2, (screen_px.height() - height()) / 2));
    Form::showWindow();
}

QRect Einst::pixels(float left_twips, float top_twips, float width_twips, float height_twips)
{
    const Screen screen = program().screen();
    return QRect(screen.pixels(left_twips), screen.pixels(top_twips), screen.pixels(width_twips),
                 screen.pixels(height_twips));
}

void Einst::reportSaveFailure(const QString& reason)
{
    auto* box = new QMessageBox(QMessageBox::Warning, Caption, SaveFailedText, QMessageBox::Ok, this);
    box->setObjectName("SaveFailedBox");
    box->setInformativeText(breakable(VideoSetting::filePath() + "\n" + reason));
    // Names are shown as they are, "<h1>" and all: every text of the box is plain text
    // (the box's own setting reaches its first text only).
    box->setTextFormat(Qt::PlainText);
    for (QLabel* label : box->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal and non-blocking: the user dismisses it and may try again.
    box->open();
}
