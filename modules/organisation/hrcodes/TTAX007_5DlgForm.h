#pragma once
// "排序窗": the posts in display order. "向上" and "向下" exchange the current
// post's name with its neighbour's (the places stay), "保存" numbers the posts
// 1, 2, ... in the order shown; a post dragged onto another row moves there
// whole, and a click on a title sorts the rows shown, that order then being
// the one moved and saved; both "保存" and "退出" close with OK, so that the
// posts' list is read again.

#include "framework/forms/TvqDialog.h"

class QTableWidget;
class QPushButton;

namespace orvia::modules::organisation {

class TTAX007_5DlgForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAX007_5DlgForm(QWidget* parent = nullptr);

    // Reads the posts in their display order.
    void Open();
    void MoveUp() { move(-1); }
    void MoveDown() { move(1); }
    // The row at `from` moved whole to `to`, the rows between shifting towards `from`.
    void MoveRow(int from, int to);
    // A click on column `column`'s title: sorted by it, the other way on the next click.
    void SortByTitle(int column);
    // Writes the order shown; true when it was stored.
    bool Save();
    QStringList Names() const;
    int CurrentRow() const;
    void SetCurrentRow(int row);

    QTableWidget* GridShift = nullptr;
    QPushButton *btnUp = nullptr, *btnDown = nullptr, *btnSaveData = nullptr, *btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move(int by);
    int m_dragFrom = -1;
    QPoint m_pressedAt;
    bool m_dragging = false;
    int m_sortedColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace orvia::modules::organisation
