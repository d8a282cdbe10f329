#pragma once
// "取消月预算分解": the months of a split whose month budgets go. The split
// window's shown months stand in "当前分解月份", the ticked ones already in
// "取消分解月份"; a closed month, or one claims or payments used, does not
// move. The confirm asks once more.

#include "framework/dialogs/TTwoListFieldDialog.h"

#include <QDate>
#include <QList>

namespace orvia::modules::budgets {

class TTCA002_CancelSplitDlg : public TTwoListFieldDialog {
    Q_OBJECT
public:
    explicit TTCA002_CancelSplitDlg(QWidget* parent = nullptr);

    // One entry per shown month in order, in the chosen list when ticked; `locked`: closed or used.
    void Fill(const QList<QDate>& months, const QList<QDate>& ticked, const QList<QDate>& locked);
    // The months of the chosen list, in its order.
    QList<QDate> ChosenMonths() const;
    // "确定": asks "您确实想取消分解吗？"; true (and closed with OK) when confirmed.
    bool Confirm();
    // The message of the last refused move, empty when none was refused.
    QString LastRefusal;

private:
    void moveUnlocked(bool all);
    QList<QDate> m_locked;
};

} // namespace orvia::modules::budgets
