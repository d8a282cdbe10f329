#include "framework/forms/query/TSetQueryCondDlg.h"

#include "framework/data/query/TQueryTemplateStore.h"
#include "framework/forms/query/TCondGroupItem.h"
#include "framework/forms/query/TFrameSelectFixedBox.h"
#include "framework/forms/query/TVQTaxiDialog.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

TSetQueryCondDlg::TSetQueryCondDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SetQueryCondDlg"));
    setWindowTitle(QStringLiteral("调整位置"));
    resize(620, 320);
    auto* l = new QVBoxLayout(ClientArea());
    FrameSelCond = new TFrameSelectFixedBox(ClientArea());
    FrameSelCond->setObjectName(QStringLiteral("FrameSelCond"));
    FrameSelCond->Maximum = 100;
    FrameSelCond->Label1->setText(QStringLiteral("备选条件"));
    FrameSelCond->Label2->setText(QStringLiteral("左边条件"));
    FrameSelCond->Label3->setText(QStringLiteral("右边条件"));
    for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton9", "SpeedButton10"})
        if (auto* b = FrameSelCond->findChild<QToolButton*>(QString::fromLatin1(name))) b->hide();
    l->addWidget(FrameSelCond, 1);
    auto* sorts = new QHBoxLayout;
    ActSortLeft = new QAction(QStringLiteral("排序"), this);
    ActSortLeft->setObjectName(QStringLiteral("ActSortLeft"));
    ActSortRight = new QAction(QStringLiteral("排序"), this);
    ActSortRight->setObjectName(QStringLiteral("ActSortRight"));
    for (QAction* a : {ActSortLeft, ActSortRight}) {
        auto* b = new QToolButton(ClientArea());
        b->setDefaultAction(a);
        sorts->addWidget(b);
    }
    l->addLayout(sorts);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(btnOK, &QPushButton::clicked, this, [this] {
        m_store->SaveLayout(NewLayout());
        setModalResult(mrOk);
    });
    connect(ActSortLeft, &QAction::triggered, this, [this] { sort(false); });
    connect(ActSortRight, &QAction::triggered, this, [this] { sort(true); });
    FrameSelCond->MayChange = [this] {
        if (!m_mayChange) ShowMessage(GetPhrase(1161));
        return m_mayChange;
    };
    // A double click on a left condition moves it to the right column.
    connect(FrameSelCond->lbSelected, &QListWidget::itemDoubleClicked, FrameSelCond->actFixedRight, &QAction::trigger);
    FrameSelCond->OnListClick = [this](QListWidget* clicked) {
        for (QListWidget* l : {FrameSelCond->lbUnselect, FrameSelCond->lbSelected, FrameSelCond->lbSelectedFixed})
            if (l != clicked) l->clearSelection();
        for (QListWidgetItem* e : clicked->selectedItems()) {
            const auto g = std::find_if(m_groups.begin(), m_groups.end(), [&](auto* x) { return x->CondName() == e->text(); });
            if (g == m_groups.end() || (*g)->Condition.GroupType != 3) continue;
            for (int i = 0; i < clicked->count(); ++i) {
                const auto m = std::find_if(m_groups.begin(), m_groups.end(),
                                            [&](auto* x) { return x->CondName() == clicked->item(i)->text(); });
                if (m != m_groups.end() && (*m)->Condition.GroupType == 3 && (*m)->Condition.GroupNo == (*g)->Condition.GroupNo)
                    clicked->item(i)->setSelected(true);
            }
        }
    };
    auto updateSorts = [this] {
        ActSortLeft->setEnabled(FrameSelCond->lbSelected->count() > 0);
        ActSortRight->setEnabled(FrameSelCond->lbSelectedFixed->count() > 0);
    };
    FrameSelCond->AfterFill = updateSorts;
}

void TSetQueryCondDlg::Execute(TQueryTemplateStore& store, const std::vector<std::unique_ptr<TCondGroupItem>>& groups,
                               bool mayChange)
{
    m_store = &store;
    m_mayChange = mayChange;
    btnOK->setVisible(mayChange);
    const QStringList tokens = store.Layout();
    TSelectItems& items = FrameSelCond->GetItems();
    items.Clear();
    m_groups.clear();
    for (const auto& g : groups) {
        m_groups.push_back(g.get());
        TSelectItem& item = items.Add();
        item.FieldName = g->CondNo();
        item.Caption = g->CondName();
        item.Level = g->Condition.CondBuildType;
    }
    // Shown conditions in the stored order, column by column.
    if (tokens.isEmpty()) {
        for (const auto& g : groups) items.Find(g->CondNo())->SetSelected(true);
    } else {
        for (qsizetype i = 0; i + 0 < tokens.size(); i += 2)
            if (TSelectItem* item = items.Find(tokens[i])) {
                item->Fixed = i + 1 < tokens.size() && tokens[i + 1] != u"L";
                item->SetSelected(true);
            }
    }
    FrameSelCond->FillLists();
    ActSortLeft->setEnabled(FrameSelCond->lbSelected->count() > 0);
    ActSortRight->setEnabled(FrameSelCond->lbSelectedFixed->count() > 0);
}

QStringList TSetQueryCondDlg::NewLayout()
{
    QStringList pairs;
    for (TSelectItem* item : FrameSelCond->GetItems().SelectedItems())
        pairs << item->FieldName << (item->Fixed ? QStringLiteral("R") : QStringLiteral("L"));
    return pairs;
}

void TSetQueryCondDlg::sort(bool right)
{
    if (!m_mayChange) return ShowMessage(GetPhrase(1161));
    QListWidget* column = right ? FrameSelCond->lbSelectedFixed : FrameSelCond->lbSelected;
    QStringList captions;
    for (int i = 0; i < column->count(); ++i) captions << column->item(i)->text();
    TVQTaxiDialog sorter(QStringLiteral("查询条件调整窗"), 220, this);
    sorter.SetItems(captions);
    if (sorter.ShowModal() != mrOk) return;
    // The column's items take the new order among the selected items.
    TSelectItems& items = FrameSelCond->GetItems();
    auto& list = items.list(true);
    std::vector<TSelectItem*> ordered;
    for (const QString& c : sorter.Texts())
        for (TSelectItem* i : list)
            if (i->Caption == c && i->Fixed == right && std::find(ordered.begin(), ordered.end(), i) == ordered.end()) {
                ordered.push_back(i);
                break;
            }
    size_t k = 0;
    for (auto& slot : list)
        if (slot->Fixed == right && k < ordered.size()) slot = ordered[k++];
    FrameSelCond->FillLists();
}

} // namespace orvia
