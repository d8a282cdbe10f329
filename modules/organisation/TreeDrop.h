#pragma once
// Rows of a list dragged onto the nodes of a tree. TRowDrag starts the drag
// once the left button has moved five pixels from its press; TTreeDrop asks
// the node under the pointer whether it takes the rows, opens a folded node
// with children after a pause over it, and hands the drop on.

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace orvia::modules::organisation {

class TRowDrag : public QObject {
public:
    // `payload` gives the dragged rows; empty: no drag.
    TRowDrag(QWidget* viewport, const QString& mime, std::function<QByteArray()> payload);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_mime;
    std::function<QByteArray()> m_payload;
    QPoint m_pressAt;
};

class TTreeDrop : public QObject {
public:
    TTreeDrop(QTreeWidget* tree, const QString& mime, std::function<bool(QTreeWidgetItem*)> accepts,
              std::function<void(QTreeWidgetItem*)> drop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* m_tree;
    QString m_mime;
    std::function<bool(QTreeWidgetItem*)> m_accepts;
    std::function<void(QTreeWidgetItem*)> m_drop;
    QTimer m_openTimer;
    QTreeWidgetItem* m_openItem = nullptr;
};

} // namespace orvia::modules::organisation
