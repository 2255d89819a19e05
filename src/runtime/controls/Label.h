#pragma once

#include "runtime/controls/Layer.h"

#include <QColor>
#include <QFont>

// A caption drawn centred over its container with a transparent background, so the
// container's picture shows around the letters.
class Label : public Layer {
public:
    Label(Program& program, QWidget* container, const QString& name, Twips geometry, bool visible,
          const QString& caption, const QFont& font, QColor foreColor);

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QColor m_foreColor;
};
