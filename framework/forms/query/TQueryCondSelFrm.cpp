/*
 * Runs the dialog that chooses which registered conditions a query panel offers, as a list of
 * conditions still open and a list of those chosen. Init has to run before the dialog is used: it
 * sets the store, the old layout and the groups that the OK handler and the list handlers read. OK
 * turns the chosen list into pairs of condition number and column through NewLayout and hands them
 * to the store. Clicking a row also selects the other rows of its group.
 */
#include "framework/forms/query/TQueryCondSelFrm.h"

#include "framework/data/query/TQueryTemplateStore.h"
#include "framework/forms/query/TCondGroupItem.h"
#include "framework/forms/query/TFrameSelectVisibleBox.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

TQueryCondSelFrm::TQueryCondSelFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("QueryCondSelFrm"));
    setWindowTitle(QStringLiteral("配置查询条件"));
    resize(440, 353);
    auto* l = new QVBoxLayout(ClientArea());
    l->setContentsMargins(9, 15, 9, 11);
    FrameSelConditon = new TFrameSelectVisibleBox(ClientArea());
    FrameSelConditon->setObjectName(QStringLiteral("FrameSelConditon"));
    FrameSelConditon->Label1->setText(QStringLiteral("待选条件:"));
    FrameSelConditon->Label2->setText(QStringLiteral("已选条件:"));
    // The chosen list keeps the order of the registered conditions.
    for (const char* name : {"SpeedButton1", "SpeedButton2"})
        if (auto* b = FrameSelConditon->findChild<QToolButton*>(QString::fromLatin1(name))) b->hide();
    l->addWidget(FrameSelConditon);
    panButton()->setFixedHeight(29);
    btnOk = AddButton(QStringLiteral("btnOk"), QStringLiteral("确定"));
    connect(btnOk, &QPushButton::clicked, this, [this] {
        m_store->SaveLayout(NewLayout());
        setModalResult(mrOk);
    });
    // Read at the time of the change, not captured here, so the flag that Init sets later is the
    // one that counts.
    FrameSelConditon->MayChange = [this] {
        if (!m_editable) ShowMessage(GetPhrase(1161));
        return m_editable;
    };
    FrameSelConditon->OnListClick = [this](QListWidget* list) {
        // Selecting in one list clears the other, so the two lists do not both hold selected rows.
        SelectGroupMates(list);
        (list == FrameSelConditon->lbSelected ? FrameSelConditon->lbUnselect : FrameSelConditon->lbSelected)->clearSelection();
    };
}

void TQueryCondSelFrm::Init(TQueryTemplateStore& store, const std::vector<std::unique_ptr<TCondGroupItem>>& groups,
                            bool editable)
{
    m_store = &store;
    m_editable = editable;
    btnOk->setVisible(editable);
    // Kept so that NewLayout can carry over the column of conditions that were already chosen.
    m_oldLayout = store.Layout();
    m_groups.clear();
    TSelectItems& items = FrameSelConditon->GetItems();
    items.Clear();
    for (const auto& g : groups) {
        // Plain pointers into the caller's groups, so these have to outlive the use of the dialog.
        m_groups.push_back(g.get());
        TSelectItem& item = items.Add();
        item.Caption = g->CondName();
        item.FieldName = g->CondNo();
    }
    // An empty layout means that nothing was restricted yet, so all conditions start as chosen.
    for (const auto& g : groups)
        if (m_oldLayout.isEmpty() || m_oldLayout.contains(g->CondNo())) items.Find(g->CondNo())->SetSelected(true);
    FrameSelConditon->FillListBoxes();
}

QStringList TQueryCondSelFrm::NewLayout() const
{
    QStringList pairs;
    for (TSelectItem* item : const_cast<TFrameSelectVisibleBox*>(FrameSelConditon)->GetItems().SelectedItems()) {
        // With an old layout of 5, R, 7, L and the conditions 5 and 9 chosen, the result is 5, R,
        // 9, L: 5 keeps its column, 9 is new and gets L.
        const qsizetype at = m_oldLayout.indexOf(item->FieldName);
        pairs << item->FieldName << (at >= 0 && at + 1 < m_oldLayout.size() ? m_oldLayout.at(at + 1) : QStringLiteral("L"));
    }
    return pairs;
}

void TQueryCondSelFrm::SelectGroupMates(QListWidget* list)
{
    for (QListWidgetItem* entry : list->selectedItems()) {
        // The list rows carry captions, so a group is found by its name; the first of equal names
        // wins.
        const auto g = std::find_if(m_groups.begin(), m_groups.end(), [&](const TCondGroupItem* x) { return x->CondName() == entry->text(); });
        if (g == m_groups.end() || (*g)->Condition.GroupType != 3) continue;
        for (int i = 0; i < list->count(); ++i) {
            const auto m = std::find_if(m_groups.begin(), m_groups.end(),
                                        [&](const TCondGroupItem* x) { return x->CondName() == list->item(i)->text(); });
            if (m != m_groups.end() && (*m)->Condition.GroupType == 3 && (*m)->Condition.GroupNo == (*g)->Condition.GroupNo)
                list->item(i)->setSelected(true);
        }
    }
}

} // namespace orvia
