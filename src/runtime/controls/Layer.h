#pragma once

#include <QWidget>
#include <functional>

class Program;

// An object placed on a form or in a container layer. Its position and size are
// single-precision twips relative to the container, kept exactly as the program wrote
// them; the widget's pixel geometry is derived from them. Mouse events reach the
// front-most visible object under the pointer and are never passed to the container.
class Layer : public QWidget {
public:
    struct Twips {
        float left, top, width, height;
    };

    Layer(Program& program, QWidget* container, const QString& name, Twips geometry, bool visible);

    float left_twips() const { return m_geometry.left; }
    float top_twips() const { return m_geometry.top; }
    float width_twips() const { return m_geometry.width; }
    float height_twips() const { return m_geometry.height; }
    void setLeft_twips(float left);
    void setTop_twips(float top);
    void setWidth_twips(float width);
    void setHeight_twips(float height);
    void move_twips(Twips geometry);

    // The object's own Visible property; a hidden container hides it all the same.
    bool visibleProperty() const { return !isHidden(); }
    // From now on the object stays hidden whatever the show sets its Visible property to.
    void keepHidden();
    void setVisible(bool visible) override;

    // Handlers of the show; an object without one ignores the event.
    std::function<void()> onMouseDown;
    std::function<void()> onMouseMove;

protected:
    Program& program() { return m_program; }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void applyGeometry();

    Program& m_program;
    Twips m_geometry;
    bool m_keptHidden { false };
};
