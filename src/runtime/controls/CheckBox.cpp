#include "runtime/controls/CheckBox.h"

#include "runtime/program/RuntimeError.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int captionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

CheckBox::CheckBox(QWidget* form, const QString& name, const QString& caption) : QCheckBox(caption, form)
{
    setObjectName(name);
    setTristate(false);
}

int16_t CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    }
    return 0;
}

void CheckBox::setValue(int16_t value)
{
    switch (value) {
    case 0:
        setCheckState(Qt::Unchecked);
        return;
    case 1:
        setCheckState(Qt::Checked);
        return;
    case 2:
        setCheckState(Qt::PartiallyChecked);
        return;
    }
    throw RuntimeError(RuntimeError::InvalidPropertyValue);
}

void CheckBox::nextCheckState()
{
    // Qt makes a box that was set grayed cycle through all three states; a click here
    // only checks a box that is not checked and unchecks one that is.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool CheckBox::hitButton(const QPoint& pos) const
{
    // Qt's own test covers one line of caption; the wrapped lines belong to the box too.
    return rect().contains(pos);
}

void CheckBox::paintEvent(QPaintEvent*)
{
    // Qt draws the caption on one line, cut at the box's right edge; here it wraps.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);

    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    painter.drawItemText(contents, captionFlags, palette(), isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = fontMetrics().boundingRect(contents, captionFlags, text()).adjusted(-1, 0, 1, 0) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
