/*
 * Turns the inherited template editor into one that only moves and sorts items between two
 * columns, by hiding the other boxes, buttons and actions after the base constructor has run.
 */
#include "framework/forms/query/TCondEditDialogEx.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

namespace orvia {

TCondEditDialogEx::TCondEditDialogEx(QWidget* parent) : TCondEditDialog(parent)
{
    setObjectName(QStringLiteral("CondEditDialogEx"));
    setWindowTitle(QStringLiteral("调整位置"));
    resize(520, 380);
    m_fieldsBox->hide();
    m_candidatesBox->hide();
    if (auto* buttons = findChild<QWidget*>(QStringLiteral("CandidateButtons"))) buttons->hide();
    for (QAction* a : {Act2Select, Act2SelectAll, Act2UnSelect, Act2UnSelectAll, ActLeftvalue, ActRightvalue, actSetCondition})
        a->setVisible(false);
    // A moved item stays selected in its new column.
    for (QAction* a : {ActLToR, ActRToL})
        connect(a, &QAction::triggered, this, [this, a] {
            // Takes the last row of the receiving column as the moved item; an empty column keeps
            // no selection.
            QListWidget* target = a == ActLToR ? lbRightSelect : lbLeftSelect;
            if (target->count()) target->setCurrentRow(target->count() - 1);
        });
}

} // namespace orvia
