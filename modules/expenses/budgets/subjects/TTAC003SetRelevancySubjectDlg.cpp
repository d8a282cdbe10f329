/*
 * Lets the user pick a budget kind's subjects from a list narrowed by a subject tree and a search
 * text. Selecting a tree node stores its path in m_branch, and the candidate filter tests each
 * subject's treePath() against it. Choosing a kind replaces the chosen list with the kind's stored
 * links, but only ids present among the candidates are kept, so SetCandidates() has to be called
 * before SetBudgetKind(). Confirm() just closes the dialog and stores nothing.
 */
#include "modules/expenses/budgets/subjects/TTAC003SetRelevancySubjectDlg.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::budgets {

namespace {

// Item data role under which each tree node keeps its path; fillTree() writes it, and the
// selection handler and SelectNode() read it.
constexpr int PathRole = Qt::UserRole + 1;

// A subject's path under its payout kind, the way the tree's branches read it.
QString treePath(const SubjectRow& s) { return u'/' + s.payoutType + s.path; }

} // namespace

TTAC003SetRelevancySubjectDlg::TTAC003SetRelevancySubjectDlg(TADOConnection& connection, QWidget* parent)
    : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TAC003SetRelevancySubjectDlg"));
    setWindowTitle(QStringLiteral("设置支出科目"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("预算种类："), ClientArea()));
    m_kind = new QComboBox(ClientArea());
    m_kind->setObjectName(QStringLiteral("BudgetKindNo"));
    // Filled before the box's signal is connected further down, because the handler uses m_lists,
    // which does not exist yet at this point.
    fillKinds(*m_kind, connection);
    top->addWidget(m_kind, 1);
    m_search = new QLineEdit(ClientArea());
    m_search->setObjectName(QStringLiteral("EditFilter"));
    m_search->setPlaceholderText(QStringLiteral("查找"));
    top->addWidget(m_search);
    column->addLayout(top);

    auto* body = new QHBoxLayout;
    auto* treeColumn = new QVBoxLayout;
    treeColumn->addWidget(new QLabel(QStringLiteral(" 分类"), ClientArea()));
    m_tree = new QTreeWidget(ClientArea());
    m_tree->setObjectName(QStringLiteral("TypeTreeView"));
    m_tree->setHeaderHidden(true);
    treeColumn->addWidget(m_tree);
    body->addLayout(treeColumn, 1);
    m_lists = new SubjectChoiceLists(ClientArea());
    body->addWidget(m_lists->UnSelGrid(), 2);
    auto* add = new QPushButton(QStringLiteral("添加"), ClientArea());
    add->setObjectName(QStringLiteral("btnAdd"));
    body->addWidget(add);
    auto* chosenColumn = new QVBoxLayout;
    m_selTitle = new QLabel(QStringLiteral("已选:"), ClientArea());
    chosenColumn->addWidget(m_selTitle);
    chosenColumn->addWidget(m_lists->SelGrid());
    body->addLayout(chosenColumn, 2);
    column->addLayout(body, 1);

    fillTree();
    // A candidate must pass both tests, and an empty search text or branch lets everything
    // through. For the branch "/FYZC/A/", a subject at "/FYZC/A/B/" is shown, and so is the node's
    // own subject; "/FYZC/AB/" is not, thanks to the closing slash.
    m_lists->SetCandidateFilter([this](const SubjectRow& s) {
        const QString typed = m_search->text().trimmed().toUpper();
        if (!typed.isEmpty() && !s.code.toUpper().contains(typed) && !s.name.toUpper().contains(typed)) return false;
        return m_branch.isEmpty() || treePath(s).contains(m_branch, Qt::CaseInsensitive);
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const QString path = item ? item->data(0, PathRole).toString() : QString();
        // No subject path is built from the "全部" root's own path, so using it as a branch would
        // hide the candidates; it is turned into "no restriction" instead.
        m_branch = path == u"/0A1/" ? QString() : path;
        m_lists->Refresh();
    });
    connect(m_search, &QLineEdit::textChanged, m_lists, &SubjectChoiceLists::Refresh);
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { loadKindSubjects(); });
    // Keeps the number in the title right for changes made by button, by double click or by
    // loading a kind, since they all end in Changed.
    connect(m_lists, &SubjectChoiceLists::Changed, this, [this] { updateTitle(); });
    connect(add, &QPushButton::clicked, this, [this] {
        if (const QString refusal = AddCurrent(); !refusal.isEmpty()) MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    });
    connect(m_lists->UnSelGrid(), &QTableWidget::cellDoubleClicked, this, [this] { updateTitle(); });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (const QString refusal = Confirm(); !refusal.isEmpty()) MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    });
    resize(860, 520);
}

void TTAC003SetRelevancySubjectDlg::fillTree()
{
    // With assets or accrued write-offs in use the subjects hang under their payout kinds, else under "全部".
    const bool assets = IsFunctionInUse(QStringLiteral("61"), &m_connection), accruals = IsFunctionInUse(QStringLiteral("123"), &m_connection);
    // Holds roots by payout type and subjects by upper-case id, so one map serves both the parent
    // lookup and the fallback to a root.
    QHash<QString, QTreeWidgetItem*> nodes;
    auto root = [&](const QString& no, const QString& name, const QString& path) {
        auto* item = new QTreeWidgetItem(m_tree, {name});
        item->setData(0, PathRole, path);
        nodes.insert(no, item);
    };
    // The current-expense root is there in either case; the other two appear only when their own
    // function is in use.
    if (assets || accruals) {
        root(QStringLiteral("FYZC"), QStringLiteral("当期费用支出"), QStringLiteral("/FYZC/"));
        if (accruals) root(QStringLiteral("JTZC"), QStringLiteral("计提冲销支出"), QStringLiteral("/JTZC/"));
        if (assets) root(QStringLiteral("ZCZC"), QStringLiteral("资产性支出"), QStringLiteral("/ZCZC/"));
    } else {
        root(QStringLiteral("0A1"), QStringLiteral("全部"), QStringLiteral("/0A1/"));
    }
    const std::vector<SubjectRow> subjects = loadSubjects(m_connection, false);
    // Parents come before their children in path order.
    std::vector<const SubjectRow*> ordered;
    // Under the single "全部" root only FYZC subjects are listed; the other payout types need one of
    // the two functions.
    for (const SubjectRow& s : subjects)
        if (assets || accruals || s.payoutType == u"FYZC") ordered.push_back(&s);
    // Depth is the number of slashes: "/A/" has 2 and "/A/B/" has 3, so A's node exists by the
    // time B looks for it. The stable sort keeps siblings in the order loadSubjects() returned
    // them.
    std::stable_sort(ordered.begin(), ordered.end(), [](const SubjectRow* a, const SubjectRow* b) { return a->path.count(u'/') < b->path.count(u'/'); });
    for (const SubjectRow* s : ordered) {
        QTreeWidgetItem* parent = nodes.value(s->parent.toUpper());
        // A top-level subject, or one whose parent has no node, hangs directly under its root.
        if (!parent) parent = nodes.value(assets || accruals ? s->payoutType : QStringLiteral("0A1"));
        // Happens when the payout type has no root, for example JTZC while only assets are in use;
        // such a subject gets no node.
        if (!parent) continue;
        auto* item = new QTreeWidgetItem(parent, {s->name});
        item->setData(0, PathRole, treePath(*s));
        nodes.insert(s->id.toUpper(), item);
    }
    // Opens just the roots, so the first level of subjects is visible and deeper ones stay folded.
    m_tree->expandToDepth(0);
}

// Takes the full path including the payout type, such as "/FYZC/A/". Making the item current fires
// the tree's handler, which narrows the candidates; when no node matches, the selection and the
// branch stay as they were.
bool TTAC003SetRelevancySubjectDlg::SelectNode(const QString& path)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, PathRole).toString().compare(path, Qt::CaseInsensitive) == 0) {
            m_tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

void TTAC003SetRelevancySubjectDlg::SetBudgetKind(const QString& kindNo)
{
    const int index = m_kind->findData(kindNo.trimmed());
    // Setting the index a combo box already has emits no signal, so the subjects are loaded
    // directly in that case; otherwise the index change triggers the load.
    if (index == m_kind->currentIndex()) loadKindSubjects();
    else m_kind->setCurrentIndex(std::max(index, 0));
}

QString TTAC003SetRelevancySubjectDlg::BudgetKind() const { return m_kind->currentData().toString(); }

// Replaces whatever was chosen by hand with the kind's links, in their stored order. The empty
// kind clears the list without a query.
void TTAC003SetRelevancySubjectDlg::loadKindSubjects()
{
    const QString kind = BudgetKind();
    m_lists->SetSelectedIds(kind.isEmpty() ? QStringList() : kindSubjectIds(m_connection, kind));
}

void TTAC003SetRelevancySubjectDlg::updateTitle() { m_selTitle->setText(QStringLiteral("已选:%1").arg(m_lists->GetSelectedIds().size())); }

QString TTAC003SetRelevancySubjectDlg::AddCurrent()
{
    const QString id = m_lists->CurrentCandidate();
    // Without a current row there is nothing to add, and the empty result keeps the button silent.
    if (id.isEmpty()) return {};
    if (m_lists->IsChosen(id)) return QStringLiteral("该编码已被选择！");
    m_lists->Add(id);
    return {};
}

QString TTAC003SetRelevancySubjectDlg::Confirm()
{
    // Only the kind is checked. An empty choice is accepted, so the caller has to handle an empty
    // GetSelectedIds() itself.
    if (!KindNotRequired && BudgetKind().isEmpty()) return QStringLiteral("预算种类不能为空！");
    setModalResult(mrOk);
    return {};
}

} // namespace orvia::modules::budgets
