#pragma once
// One item of a menu-module panel: a framed label with the item's caption.
// Grey when the item is not enabled or is stopped ("停用" in its caption),
// red while its owner marks it (grey where a mark means done, as on the
// menu pages); a click and a double click report its ID.

#include <QFrame>

#include <functional>

class QLabel;

namespace orvia {

class TMenuObject : public QFrame {
    Q_OBJECT
public:
    static constexpr int ItemHeight = 22;

    TMenuObject(QWidget* parent, const QString& sysMark, bool enabled, const QString& caption, const QString& id);

    const QString& ID() const { return m_id; }
    const QString& SysMark() const { return m_sysMark; }
    bool IsEnabled() const { return m_enabled; }
    bool IsActive() const { return m_active; }
    bool IsMarked() const { return m_marked; }
    void SetMarked(bool marked);
    // How a mark shows: red (the item picked) or grey (done: no blue when pointed at).
    enum class MarkStyle { Red, Grey };
    void SetMarkStyle(MarkStyle style);
    QLabel* Label() const { return m_label; }

    std::function<void(QWidget* sender, const QString& id)> OnClick;
    std::function<void(QWidget* sender, const QString& id)> OnDblClick;
    // The pointer reaches the caption.
    std::function<void()> OnHover;

    // A marker (a report marker, the sign of a user-defined report) stands at
    // the item's right end, 4 pixels from its top, above the caption.
    void SetMarker(QWidget* marker);
    QWidget* Marker() const { return m_marker; }
    // The width that shows the whole caption (and the marker); with
    // WidenOnHover a narrower item takes it while pointed at.
    int NaturalWidth() const;
    bool WidenOnHover = false;

    // The colours of the pointer over the item and of the item at rest.
    void PaintHover();
    void PaintRest();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paint(const QColor& item, const QColor& label, const QColor& font);

    QString m_id;
    QString m_sysMark;
    bool m_enabled;
    bool m_active;
    bool m_marked = false;
    MarkStyle m_markStyle = MarkStyle::Red;
    QLabel* m_label;
    QWidget* m_marker = nullptr;
    int m_restWidth = 0; // the width before the pointer came
};

} // namespace orvia
