#include "framework/forms/formula/TSubSelectDialog.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

QTableWidgetItem* textItem(const QString& text, const QString& id)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setData(Qt::UserRole, id);
    return item;
}

QTableWidgetItem* markItem(bool on, const QString& id)
{
    auto* item = textItem(QString(), id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

TSubSelectDialog::TSubSelectDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SubSelectDialog"));
    setWindowTitle(QStringLiteral("科目选择窗"));
    resize(760, 460);
    auto* row = new QHBoxLayout(ClientArea());
    TreeView1 = new QTreeWidget(ClientArea());
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderLabel(QStringLiteral("结构"));
    row->addWidget(TreeView1, 1);
    CandidateGrid = new QTableWidget(0, 2, ClientArea());
    CandidateGrid->setObjectName(QStringLiteral("CandidateGrid"));
    CandidateGrid->setHorizontalHeaderLabels({QStringLiteral("科目编码"), QStringLiteral("科目名称")});
    CandidateGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    row->addWidget(CandidateGrid, 2);
    auto* arrows = new QVBoxLayout;
    for (const auto& [name, caption] : {std::pair{"btnAdd", ">"}, {"btnAddAll", ">>"}, {"btnDel", "<"}, {"btnDelAll", "<<"}}) {
        auto* b = new QPushButton(QString::fromLatin1(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        arrows->addWidget(b);
        const QString which = QString::fromLatin1(name);
        connect(b, &QPushButton::clicked, this, [this, which] {
            if (which == QLatin1String("btnAdd") && CandidateGrid->currentRow() >= 0)
                Choose(CandidateGrid->item(CandidateGrid->currentRow(), 0)->data(Qt::UserRole).toString());
            else if (which == QLatin1String("btnAddAll"))
                ChooseAll();
            else if (which == QLatin1String("btnDel") && ChosenGrid->currentRow() >= 0)
                GiveBack(ChosenGrid->item(ChosenGrid->currentRow(), 0)->data(Qt::UserRole).toString());
            else if (which == QLatin1String("btnDelAll"))
                while (!m_chosen.empty()) GiveBack(m_chosen.front().Id);
        });
    }
    arrows->addStretch();
    row->addLayout(arrows);
    auto* right = new QVBoxLayout;
    ChosenLabel = new QLabel(QStringLiteral("已选"), ClientArea());
    ChosenLabel->setObjectName(QStringLiteral("ChosenLabel"));
    right->addWidget(ChosenLabel);
    ChosenGrid = new QTableWidget(0, 4, ClientArea());
    ChosenGrid->setObjectName(QStringLiteral("ChosenGrid"));
    ChosenGrid->setHorizontalHeaderLabels({QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("借方"), QStringLiteral("贷方")});
    ChosenGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    right->addWidget(ChosenGrid, 1);
    row->addLayout(right, 2);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) SelectNode(item->data(0, Qt::UserRole).toString());
    });
    connect(ChosenGrid, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (c < 2) return;
        const QString id = ChosenGrid->item(r, 0)->data(Qt::UserRole).toString();
        for (auto& chosen : m_chosen)
            if (chosen.Id == id) (c == 2 ? chosen.Debit : chosen.Credit) = ChosenGrid->item(r, c)->checkState() == Qt::Checked;
    });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TSubSelectDialog::ShowSelected(std::vector<TSubjectChoice::Subject> subjects, const QString& chosenList)
{
    std::sort(subjects.begin(), subjects.end(), [](const auto& a, const auto& b) { return a.Code < b.Code; });
    m_subjects = subjects;
    m_choice = TSubjectChoice(std::move(subjects));
    m_removedMarks.clear();
    m_chosen.clear();
    for (TSubjectChoice::Chosen c : TSubjectChoice::ParseList(chosenList, DirectionMode)) {
        // Every subject starts with both marks in direction mode; a given list's marks win.
        if (!DirectionMode) c.Debit = c.Credit = false;
        m_chosen.push_back(c);
    }
    // The tree: the root "全部", then a node per path step (a subject type, or a subject).
    TreeView1->clear();
    auto* root = new QTreeWidgetItem(TreeView1, {QStringLiteral("全部")});
    root->setData(0, Qt::UserRole, QStringLiteral("-1"));
    QHash<QString, QTreeWidgetItem*> nodes{{QStringLiteral("-1"), root}};
    for (const auto& s : m_subjects) {
        const QStringList steps = s.NoPath.split(u'/', Qt::SkipEmptyParts);
        QTreeWidgetItem* parent = root;
        for (const QString& step : steps) {
            if (step == QLatin1String("-1")) continue;
            QTreeWidgetItem*& node = nodes[step];
            if (!node) {
                const TSubjectChoice::Subject* named = m_choice.Find(step);
                node = new QTreeWidgetItem(parent, {named ? named->Name : step});
                node->setData(0, Qt::UserRole, step);
            }
            parent = node;
        }
    }
    root->setExpanded(true);
    ChosenGrid->setColumnHidden(2, !DirectionMode);
    ChosenGrid->setColumnHidden(3, !DirectionMode);
    showChosen();
    SelectNode(QStringLiteral("-1"));
}

void TSubSelectDialog::SelectNode(const QString& nodeId)
{
    m_node = nodeId;
    refilter();
}

QStringList TSubSelectDialog::CandidateIds() const
{
    QStringList ids;
    for (int r = 0; r < CandidateGrid->rowCount(); ++r) ids << CandidateGrid->item(r, 0)->data(Qt::UserRole).toString();
    return ids;
}

void TSubSelectDialog::refilter()
{
    QStringList chosen;
    for (const auto& c : m_chosen) chosen << c.Id;
    CandidateGrid->setRowCount(0);
    for (const auto& s : m_subjects) {
        if (chosen.contains(s.Id) || !s.NoPath.contains(u'/' + m_node + u'/')) continue;
        const int r = CandidateGrid->rowCount();
        CandidateGrid->insertRow(r);
        CandidateGrid->setItem(r, 0, textItem(s.Code, s.Id));
        CandidateGrid->setItem(r, 1, textItem(s.Name, s.Id));
    }
}

void TSubSelectDialog::showChosen()
{
    QSignalBlocker quiet(ChosenGrid);
    ChosenGrid->setRowCount(0);
    for (const auto& c : m_chosen) {
        const int r = ChosenGrid->rowCount();
        ChosenGrid->insertRow(r);
        const TSubjectChoice::Subject* s = m_choice.Find(c.Id);
        ChosenGrid->setItem(r, 0, textItem(s ? s->Code : QString(), c.Id));
        ChosenGrid->setItem(r, 1, textItem(s ? s->Name : QString(), c.Id));
        ChosenGrid->setItem(r, 2, markItem(c.Debit, c.Id));
        ChosenGrid->setItem(r, 3, markItem(c.Credit, c.Id));
    }
    ChosenLabel->setText(m_chosen.empty() ? QStringLiteral("已选") : QStringLiteral("已选:%1").arg(m_chosen.size()));
    ChosenGrid->setEnabled(!m_chosen.empty());
}

bool TSubSelectDialog::Choose(const QString& id)
{
    QStringList chosen;
    for (const auto& c : m_chosen) {
        if (c.Id == id) return false;
        chosen << c.Id;
    }
    if (const auto refused = m_choice.Refusal(id, chosen)) {
        messageBox(this, *refused, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A subject given back keeps its marks; a new one starts with both.
    TSubjectChoice::Chosen c = m_removedMarks.value(id, TSubjectChoice::Chosen{id, true, true});
    c.Id = id;
    m_chosen.push_back(c);
    showChosen();
    refilter();
    return true;
}

void TSubSelectDialog::ChooseAll()
{
    for (const QString& id : CandidateIds())
        if (!Choose(id)) break; // the first refusal ends the run
}

void TSubSelectDialog::GiveBack(const QString& id)
{
    for (auto it = m_chosen.begin(); it != m_chosen.end(); ++it)
        if (it->Id == id) {
            m_removedMarks.insert(id, *it);
            m_chosen.erase(it);
            break;
        }
    showChosen();
    refilter();
}

void TSubSelectDialog::SetMarks(const QString& id, bool debit, bool credit)
{
    for (auto& c : m_chosen)
        if (c.Id == id) {
            c.Debit = debit;
            c.Credit = credit;
        }
    showChosen();
}

bool TSubSelectDialog::Accept()
{
    const QString caption = GetPhrase(7008);
    if (m_chosen.empty()) {
        messageBox(this, GetPhrase(7147), caption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    std::vector<TSubjectChoice::Chosen> kept;
    for (const auto& c : m_chosen)
        if (!DirectionMode || c.Debit || c.Credit) kept.push_back(c);
    if (DirectionMode && kept.empty()) {
        messageBox(this, QStringLiteral("已选科目未设置借贷方向，不能保存！"), caption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (DirectionMode && kept.size() < m_chosen.size()
        && messageBox(this, QStringLiteral("未设置借贷方向的科目不保存，是否继续？"), caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        SelectedIds.clear();
        return false;
    }
    SelectedIds = TSubjectChoice::SelectedIds(kept);
    DebitFlags = TSubjectChoice::DebitFlags(kept);
    CreditFlags = TSubjectChoice::CreditFlags(kept);
    UnselectedIds = CandidateIds().join(u',');
    return true;
}

std::vector<TSubjectChoice::Subject> TSubSelectDialog::SubjectsInUse(TADOConnection& connection)
{
    std::vector<TSubjectChoice::Subject> rows;
    auto source = bills::openRows(connection, QStringLiteral("SELECT SubjectNo, SubjectCode, SubjectName, NoPath FROM TAF134 "
                                                             "WHERE ISNULL(StartState, 1) = 1 ORDER BY NoPath"));
    for (source->First(); !source->Eof(); source->Next())
        rows.push_back({source->Fields(0).AsString().trimmed(), source->Fields(1).AsString().trimmed(), source->Fields(2).AsString().trimmed(),
                        QStringLiteral("/-1") + source->Fields(3).AsString().trimmed()});
    return rows;
}

} // namespace orvia
