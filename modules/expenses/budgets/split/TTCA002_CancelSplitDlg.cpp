/*
 * Lets the user move months between two lists to pick those whose split is cancelled, holding back
 * locked ones. Fill loads the lists and the locked months, moveUnlocked stands in for the base
 * class's moves into the chosen list, and ChosenMonths reads the result. List entries carry their
 * month only as caption text, which is parsed back wherever a date is needed.
 */
#include "modules/expenses/budgets/split/TTCA002_CancelSplitDlg.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "modules/expenses/budgets/split/SplitMonths.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace orvia::modules::budgets {

TTCA002_CancelSplitDlg::TTCA002_CancelSplitDlg(QWidget* parent)
    : TTwoListFieldDialog(parent, {QStringLiteral("当前分解月份"), QStringLiteral("取消分解月份"), "actSelect", "actUnselect", true})
{
    setObjectName(QStringLiteral("TCA002CancelSplitDlg"));
    setWindowTitle(QStringLiteral("取消月预算分解"));
    // The moves into the chosen list leave the locked months where they are.
    for (QAction* move : {actToChosen, actSelectAll}) disconnect(move, &QAction::triggered, this, nullptr);
    // These connections must follow the disconnect above, which would otherwise drop them too.
    // Moves back out of the chosen list keep their inherited handling.
    connect(actToChosen, &QAction::triggered, this, [this] { moveUnlocked(false); });
    connect(actSelectAll, &QAction::triggered, this, [this] { moveUnlocked(true); });
    BottomRow()->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    BottomRow()->addWidget(ok);
    BottomRow()->addWidget(cancel);
    // The answer can be dropped here: a declined question leaves the dialog open with its lists
    // unchanged.
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    resize(460, 340);
}

void TTCA002_CancelSplitDlg::Fill(const QList<QDate>& months, const QList<QDate>& ticked, const QList<QDate>& locked)
{
    m_items.Clear();
    m_locked = locked;
    for (const QDate& month : months) {
        TSelectItem& item = m_items.Add();
        item.FieldName = month.toString(Qt::ISODate);
        // The caption must stay in the form MonthOfLongCaption reads, or the lock test and
        // ChosenMonths would get invalid dates.
        item.Caption = MonthLongCaption(month);
        if (ticked.contains(month)) item.SetSelected(true);
    }
    fillLists();
}

// Works by selection: locked months are deselected and collected for the message, then the rest
// move together. With January, February and March selected and February locked, February is named
// and stays while the other two move.
void TTCA002_CancelSplitDlg::moveUnlocked(bool all)
{
    if (all) lbUnselect->selectAll();
    QStringList refused;
    for (QListWidgetItem* entry : lbUnselect->selectedItems())
        if (m_locked.contains(MonthOfLongCaption(entry->text()))) {
            refused << entry->text();
            entry->setSelected(false);
        }
    // Cleared on each attempt, so the text belongs to the latest move and not to an earlier one.
    LastRefusal.clear();
    if (!refused.isEmpty()) {
        LastRefusal = QStringLiteral("以下月份已关闭或已报销、付款，不能被取消分解：\r\n") + refused.join(u',');
        messageBox(this, LastRefusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    if (!lbUnselect->selectedItems().isEmpty()) move(true);
}

QList<QDate> TTCA002_CancelSplitDlg::ChosenMonths() const
{
    QList<QDate> out;
    for (int i = 0; i < lbSelected->count(); ++i) out << MonthOfLongCaption(lbSelected->item(i)->text());
    return out;
}

bool TTCA002_CancelSplitDlg::Confirm()
{
    // MB_DEFBUTTON2 puts the default on Cancel, so a hasty Enter does not confirm.
    if (messageBox(this, QStringLiteral("您确实想取消分解吗？"), GetPhraseText(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return false;
    setModalResult(mrOk);
    return true;
}

} // namespace orvia::modules::budgets
