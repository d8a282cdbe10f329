#pragma once
// The list of reports beside a user report: one entry per report, one of
// them current with a marker beside it, and two scroll marks at the bottom
// when the entries do not all fit. Painted in one widget; the marks and the
// marker are drawn, not images.
//
//     TMyNaviTree tree;
//     tree.ItemClickEvent = [](const QString& key) { open(key); };
//     tree.AddItem("R1", "费用表");

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace orvia {

class TMyNaviTree : public QWidget {
public:
    explicit TMyNaviTree(QWidget* parent = nullptr);

    QColor NormalBackColor = QColor(231, 238, 248);
    QColor NormalFontColor;
    QColor SelectBackColor = Qt::white;
    QColor SelectFontColor = QColor(0, 0, 255);
    QColor BorderLineColor = QColor(200, 217, 237);
    int ItemHeight = 26;
    bool IfShowEmpItem = true;
    // 1: a strip on the right holds the marker; 2: entries carry their own
    // marker; 3: entries carry right lines and no marker.
    int RightType = 1;
    int UpDownTop = 0;
    std::function<void(const QString& key)> ItemClickEvent;

    void Clear();
    void AddItem(const QString& key, const QString& caption);
    int ItemCount() const { return int(m_keys.size()); }
    // Makes the key current without telling ItemClickEvent.
    void SelectItem(const QString& key);
    void ItemClicked(const QString& key);
    QString CurrentKey() const { return m_current; }
    QString NextKey(const QString& key) const;
    QString PrevKey(const QString& key) const;
    const QStringList& VisibleKeys() const { return m_visible; }
    bool UpShown() const;
    bool DownShown() const;
    void ScrollUp();
    void ScrollDown();
    void ResetVisibleKeys();
    // Where the marker stands (its top), and where an entry and the marks are drawn.
    int MarkerTop() const;
    QRect ItemRect(const QString& key) const;
    QRect UpRect() const;
    QRect DownRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void addVisibleKey(const QString& key);
    int listWidth() const;

    QStringList m_keys;
    QStringList m_captions;
    QStringList m_visible;
    QString m_current;
};

} // namespace orvia
