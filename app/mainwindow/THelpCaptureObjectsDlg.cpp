/*
 * Shows a checkable list in a modal dialog and turns its check marks into one comma list. Choose
 * is the whole path: it fills a dialog from the candidates, runs it, and reads the list only when
 * the answer is mrOk. Each key travels in its item's user data, so the caption is for display
 * only.
 */
#include "app/mainwindow/THelpCaptureObjectsDlg.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

THelpCaptureObjectsDlg::THelpCaptureObjectsDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("HelpCaptureObjectsDlg"));
    setCaption(QStringLiteral("选择采集对象"));
    resize(420, 520);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* systems = new QLabel(ClientArea());
    systems->setObjectName(QStringLiteral("LabelSystems"));
    layout->addWidget(systems);
    ListObjects = new QListWidget(ClientArea());
    ListObjects->setObjectName(QStringLiteral("ListObjects"));
    layout->addWidget(ListObjects, 1);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    QPushButton* none = AddButton(QStringLiteral("btnNone"), QStringLiteral("全不选"));
    connect(none, &QPushButton::clicked, this, [this] { SetAllChosen(false); });
    QPushButton* all = AddButton(QStringLiteral("btnAll"), QStringLiteral("全选"));
    connect(all, &QPushButton::clicked, this, [this] { SetAllChosen(true); });
}

void THelpCaptureObjectsDlg::SetCandidates(const QString& systemCodes, const std::vector<THelpCaptureCandidate>& candidates)
{
    // The label is found again by the object name the constructor gave it. All quotes are dropped,
    // so 'A.B.C.E' shows as A.B.C.E.
    if (auto* systems = findChild<QLabel*>(QStringLiteral("LabelSystems")))
        systems->setText(QStringLiteral("系统：") + QString(systemCodes).remove(u'\''));
    ListObjects->clear();
    for (const THelpCaptureCandidate& c : candidates) {
        // The list owns the item through this argument, so the clear() of a later call deletes it.
        auto* item = new QListWidgetItem(c.Caption, ListObjects);
        item->setData(Qt::UserRole, c.Key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws the box only once a check state is set; the flag alone shows none.
        item->setCheckState(Qt::Checked);
    }
}

void THelpCaptureObjectsDlg::SetAllChosen(bool chosen)
{
    for (int i = 0; i < ListObjects->count(); ++i) ListObjects->item(i)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
}

QString THelpCaptureObjectsDlg::ChosenList() const
{
    // Keys keep the list's order: a1 and b2 checked with c3 unchecked give "A1,B2".
    QStringList keys;
    for (int i = 0; i < ListObjects->count(); ++i)
        if (ListObjects->item(i)->checkState() == Qt::Checked) keys << ListObjects->item(i)->data(Qt::UserRole).toString().toUpper();
    return keys.join(u',');
}

QString THelpCaptureObjectsDlg::Choose(QWidget* owner, const QString& systemCodes,
                                       const std::vector<THelpCaptureCandidate>& candidates)
{
    THelpCaptureObjectsDlg dialog(owner);
    dialog.SetCandidates(systemCodes, candidates);
    // An empty answer has two causes a caller cannot tell apart: the dialog was left without mrOk,
    // or it was confirmed with nothing checked.
    return dialog.ShowModal() == mrOk ? dialog.ChosenList() : QString();
}

} // namespace orvia
