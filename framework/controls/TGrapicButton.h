#pragma once
// A product button drawn from a picture: normal, hot (framed in blue, blue
// text), pressed, and selected (red text).

#include <QPixmap>
#include <QWidget>

namespace orvia {

class TGrapicButton : public QWidget {
    Q_OBJECT
public:
    explicit TGrapicButton(QWidget* parent = nullptr);

    bool Selected() const { return m_selected; }
    int ButtonState() const { return m_state; } // 0 normal, 1 hot, 2 pressed
    QString Text() const { return m_text; }
    QString GroupingNo; // the product the button stands for
    int Tag = 0;

    void SetGraphic(const QPixmap& picture);
    // The picture product buttons are drawn from when no other is given.
    static QPixmap DefaultPicture();
    void SetSelected(bool value);
    void SetButtonText(const QString& text);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setState(int state);

    bool m_selected = false;
    int m_state = 0;
    QString m_text;
    QPixmap m_normal;
    QPixmap m_hot;
};

} // namespace orvia
