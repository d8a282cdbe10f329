#pragma once
// A system's box on the product help page: a picture face with the system's
// name centred on it. A click selects it (its siblings let go) and tells the
// page; a double click opens it. A stopped system's name is grey, the
// selected one's red.

#include <QFrame>
#include <QPixmap>

#include <functional>

class QLabel;

namespace orvia::help {

class TSubSysLabel : public QFrame {
    Q_OBJECT
public:
    TSubSysLabel(QWidget* parent, const QPixmap& picture);

    // The name shown; the box's width becomes the caption's and 30 pixels.
    void SetCaption(const QString& name);
    void SetCode(const QString& code) { m_code = code; }
    void SetDescription(const QString& text) { m_description = text; }
    void SetMayStop(bool mayStop) { m_mayStop = mayStop; }
    // The width, the caption centred in it.
    void SetBoxWidth(int width);
    void SetInUse(bool inUse);
    void SetSelected(bool selected);

    // Selects this box among its siblings and raises the click event.
    void Select();
    // Raises the double-click event, or the click event when there is none.
    void DblClick();

    const QString& Code() const { return m_code; }
    const QString& Name() const { return m_name; }
    const QString& Description() const { return m_description; }
    bool MayStop() const { return m_mayStop; }
    bool InUse() const { return m_inUse; }
    bool Selected() const { return m_selected; }
    int BoxWidth() const { return m_boxWidth; }
    QColor CaptionColour() const;
    QLabel* CaptionLabel() const { return m_caption; }

    std::function<void(TSubSysLabel&)> OnClick;
    std::function<void(TSubSysLabel&)> OnDblClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintCaption();

    QLabel* m_picture;
    QLabel* m_caption;
    QPixmap m_face;
    QString m_code, m_name, m_description;
    int m_boxWidth = 0;
    bool m_selected = false;
    bool m_inUse = true;
    bool m_mayStop = false;
    QColor m_normal = Qt::black;
};

} // namespace orvia::help
