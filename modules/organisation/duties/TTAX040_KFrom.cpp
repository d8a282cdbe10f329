/*
 * Lets the user pick an employee and then give him duties or take them away, on top of the list
 * handling in TStandRelatFrom. The employee in m_emp drives the conditions for both lists, while
 * the text boxes, the former holder, the state box and the ticked classes are combined into one
 * candidate filter that is rebuilt when one of them changes. Starting an edit requires an employee
 * and locks his box; a successful save or a cancel unlocks it. SaveRelation then writes for m_emp,
 * with View deciding between assigning and removing.
 */
#include "modules/organisation/duties/TTAX040_KFrom.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include "platform/db/DataSet.h"
#include "platform/ui/tree/CheckBoxTreeView.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QComboBox>
#include <algorithm>
#include <functional>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

TTAX040_KFrom::TTAX040_KFrom(QWidget* parent) : TStandRelatFrom(parent)
{
    setObjectName(QStringLiteral("TAX040_KFrom"));
    setWindowTitle(QStringLiteral("职责分配"));
    auto* top = new QHBoxLayout(RelatTopPanel);
    // The two lookups are left unconnected here because they react differently: FEmpNo changes the
    // employee being worked on, OldEmp only narrows the candidates.
    const auto employee = [&](const char* name, const QString& caption) {
        top->addWidget(new QLabel(caption, RelatTopPanel));
        auto* box = new TvqLookUpComboBox2(RelatTopPanel);
        box->setObjectName(QString::fromLatin1(name));
        box->setDispatchCode(QStringLiteral("TAF074"));
        top->addWidget(box);
        return box;
    };
    const auto edit = [&](const char* name, const QString& caption) {
        top->addWidget(new QLabel(caption, RelatTopPanel));
        auto* e = new QLineEdit(RelatTopPanel);
        e->setObjectName(QString::fromLatin1(name));
        top->addWidget(e);
        connect(e, &QLineEdit::textChanged, this, [this] { FilterCandidates(true); });
        return e;
    };
    FEmpNo = employee("FEmpNo", QStringLiteral("责任人:"));
    OldEmp = employee("OldEmp", QStringLiteral("原责任人:"));
    FQNm = edit("FQNm", QStringLiteral("名称:"));
    FQCode = edit("FQCode", QStringLiteral("简称:"));
    top->addWidget(new QLabel(QStringLiteral("职责状态:"), RelatTopPanel));
    DutySate = new QComboBox(RelatTopPanel);
    DutySate->setObjectName(QStringLiteral("DutySate"));
    // The item data is what GetCandidateFilter switches on: 0 and 1 add a condition on EmpNo, -1
    // falls through to the default and adds none.
    DutySate->addItem(QStringLiteral("全部"), -1);
    DutySate->addItem(QStringLiteral("未分配"), 0);
    DutySate->addItem(QStringLiteral("已分配"), 1);
    top->addWidget(DutySate);
    top->addStretch();
    // Connected after the items are added, because the first addItem already changes the current
    // index and would start a filter run during set-up.
    connect(DutySate, &QComboBox::currentIndexChanged, this, [this] { FilterCandidates(true); });
    connect(OldEmp, &TvqLookUpComboBox2::VQOnChange, this, [this] { FilterCandidates(true); });
    connect(FEmpNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { SetEmployee(FEmpNo->Value()); });

    // The class panel left of the lists, folded by the button on its splitter.
    QWidget* main = findChild<QWidget*>(QStringLiteral("MainPanel"));
    auto* lists = findChild<QSplitter*>(QStringLiteral("Splitter1"));
    m_treeSplit = new QSplitter(Qt::Horizontal, main);
    m_treeSplit->setObjectName(QStringLiteral("TreeSplitter"));
    m_treePanel = new QWidget(m_treeSplit);
    m_treePanel->setObjectName(QStringLiteral("TreePanel"));
    // Folded, the panel keeps one pixel of width.
    m_treePanel->setMinimumWidth(1);
    auto* column = new QVBoxLayout(m_treePanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("职责类别导航"), m_treePanel));
    FTreeView = new TDBTreeView(m_treePanel);
    FTreeView->setObjectName(QStringLiteral("FTreeView"));
    FTreeView->setHeaderHidden(true);
    FTreeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(FTreeView, 1);
    m_treeSplit->addWidget(m_treePanel);
    // Must run while the lists are still in the layout, so before they move into the new splitter.
    // replaceWidget hands back the old layout item, which the caller owns; deleting it leaves the
    // lists themselves alive.
    delete main->layout()->replaceWidget(lists, m_treeSplit);
    m_treeSplit->addWidget(lists);
    m_treeSplit->setCollapsible(0, true);
    m_treeSplit->setCollapsible(1, false);
    m_treeSplit->setHandleWidth(12);
    m_treeSplit->setStretchFactor(1, 1);
    // Handle 1 sits between the tree panel and the lists and exists only once both are in the
    // splitter. Its 12 pixels match the button's width.
    auto* handleLayout = new QVBoxLayout(m_treeSplit->handle(1));
    handleLayout->setContentsMargins(0, 0, 0, 0);
    TreeToggle = new QToolButton(m_treeSplit->handle(1));
    TreeToggle->setObjectName(QStringLiteral("TreeToggle"));
    TreeToggle->setText(QStringLiteral("<"));
    TreeToggle->setFixedSize(12, 40);
    handleLayout->addStretch();
    handleLayout->addWidget(TreeToggle);
    handleLayout->addStretch();
    connect(TreeToggle, &QToolButton::clicked, this, [this] { ToggleTreePanel(); });
    // splitterMoved comes from dragging, not from setSizes, so the correction made in
    // keepTreeWidth does not call itself again.
    connect(m_treeSplit, &QSplitter::splitterMoved, this, [this] { keepTreeWidth(); });
    m_treeSplit->setSizes({m_openWidth, 600});
}

// The tick adapter goes while its tree is whole.
TTAX040_KFrom::~TTAX040_KFrom() { delete TreeTicks; }

void TTAX040_KFrom::FormCreate()
{
    TStandRelatFrom::FormCreate();
    LoadDutyClassTree();
}

void TTAX040_KFrom::LoadDutyClassTree()
{
    if (!DataModule()) return;
    // The classes in use under the root "全部职责类别", each ticked or not, the first node open.
    delete TreeTicks;
    // Cleared at once, so that if the query below throws, TickClass and the destructor do not meet
    // a dangling pointer.
    TreeTicks = nullptr;
    // Classes without a parent are given '-1' as parent, which hangs them under the root row added
    // by the UNION.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT DutyClsNo AS NodeNo, DutyClsName AS NodeName, "
                                               "CASE WHEN ParentDutyClsNo IS NULL OR ParentDutyClsNo = '' THEN '-1' ELSE ParentDutyClsNo END AS ParentNo, "
                                               "ListSn FROM TAX041 WHERE StopUseState = 1 UNION ALL "
                                               "SELECT '-1', '全部职责类别', NULL, NULL ORDER BY ListSn"));
    FTreeView->FillFromDataSet(*rows, QStringLiteral("NodeNo"), QStringLiteral("ParentNo"), QStringLiteral("NodeName"));
    TreeTicks = new TCheckBoxTreeView(FTreeView);
    TreeTicks->OnNodeCheck = [this](int) { FilterCandidates(true); };
    if (FTreeView->model()->rowCount() > 0) FTreeView->expand(FTreeView->model()->index(0, 0));
}

// Returns only the topmost ticked classes, since the walk does not go below a ticked node. With A
// and all its children ticked the result is A; with only its child A1 ticked, the walk passes
// through A and returns A1. Here csGrey stands for fully ticked, not partly.
QStringList TTAX040_KFrom::TickedClasses() const
{
    // Under the tick adapter a ticked node is in state 3, a partly ticked one in 2.
    QStringList out;
    const TTreeNodes& nodes = FTreeView->Nodes();
    std::function<void(int)> walk = [&](int n) {
        for (int child : nodes.childrenOf(n)) {
            if (nodes[child].State == csGrey) out << nodes[child].ID;
            else walk(child);
        }
    };
    // This -1 is the node index above the roots, not the ID "-1" of the root row.
    walk(-1);
    return out;
}

// An unknown class, or a tree not yet loaded, is ignored without refiltering.
void TTAX040_KFrom::TickClass(const QString& clsNo, bool ticked)
{
    const int node = FTreeView->Nodes().FindNodeByID(clsNo);
    if (node < 0 || !TreeTicks) return;
    TreeTicks->SetNodeState(node, ticked ? csGrey : csUnchecked);
    FilterCandidates(true);
}

// Joins one path condition per ticked class with "or". The slashes on both sides keep class 12
// from matching a path through 120: '%/12/%' finds /1/12/5/ but not /1/120/. An empty result means
// no restriction, both when nothing is ticked and when the root is.
QString TTAX040_KFrom::tickedClassCondition() const
{
    QStringList terms;
    for (const QString& cls : TickedClasses()) {
        if (cls == u"-1") return {}; // every class
        terms << QStringLiteral("NoPath like ") + sql::quotedLiteral(QStringLiteral("%/") + cls + QStringLiteral("/%"));
    }
    return terms.join(QStringLiteral(" or "));
}

// The limit lies between the folded width of 1 and the 31 pixels a dragged panel keeps at least,
// so neither is mistaken for the other.
bool TTAX040_KFrom::TreeCollapsed() const { return TreePanelWidth() < 26; }

int TTAX040_KFrom::TreePanelWidth() const { return m_treeSplit->sizes().value(0); }

void TTAX040_KFrom::ToggleTreePanel()
{
    const int total = m_treeSplit->sizes().value(0) + m_treeSplit->sizes().value(1);
    if (TreeCollapsed()) {
        m_treeSplit->setSizes({m_openWidth, std::max(total - m_openWidth, 1)});
    } else {
        // Remembered before folding so the next click can restore it: with 860 pixels in total and
        // 200 open, folding gives 1 and 859, unfolding 200 and 660.
        m_openWidth = TreePanelWidth();
        m_treeSplit->setSizes({1, std::max(total - 1, 1)});
    }
    // Read back from the splitter rather than assumed, as the splitter may adjust the sizes it is
    // given.
    TreeToggle->setText(TreeCollapsed() ? QStringLiteral(">") : QStringLiteral("<"));
}

void TTAX040_KFrom::keepTreeWidth()
{
    // A dragged panel stays between 31 and 299 pixels wide, or folded.
    const int width = TreePanelWidth();
    const int total = m_treeSplit->sizes().value(0) + m_treeSplit->sizes().value(1);
    // A width of 0 or 1 counts as folded and is left alone; 12 becomes 31 and 350 becomes 299, the
    // lists taking the rest of the total.
    const int kept = width <= 1 ? width : std::clamp(width, 31, 299);
    if (kept != width) m_treeSplit->setSizes({kept, std::max(total - kept, 1)});
    TreeToggle->setText(TreeCollapsed() ? QStringLiteral(">") : QStringLiteral("<"));
}

// m_emp is set before the box, so a change signal coming back from the box finds both equal and
// does not set it again. The lists are reloaded only in Mode 0; in another mode they stay as they
// are.
void TTAX040_KFrom::SetEmployee(const QString& empNo)
{
    m_emp = empNo.trimmed();
    if (FEmpNo->Value() != m_emp) FEmpNo->SetValue(m_emp);
    if (Mode == 0 && DataModule()) LoadLists(View);
}

QString TTAX040_KFrom::Employee() const { return m_emp; }

// A duty without a holder carries '' instead of NULL in EmpNo, the form in which
// GetCandidateFilter looks for unassigned duties. The filter also needs DutyCode, DutyName and
// NoPath from this column list.
QString TTAX040_KFrom::GetSourceSQL()
{
    return QStringLiteral("SELECT ID, DutyNo, DutyName, DutyCode, DutyClsNo, DutyDescr, WorkCriterion, DutyClsName, NoPath, "
                          "COALESCE(EmpNo, '') AS EmpNo, EmpNm, EmpCode, DeptNo, DeptNm FROM VAX040_01");
}

// Without an employee the condition is false for each row, so the list stays empty instead of
// showing duties that have no holder.
QString TTAX040_KFrom::GetSelectedWhere()
{
    return m_emp.isEmpty() ? QStringLiteral("1=2") : QStringLiteral("EmpNo = ") + sql::quotedLiteral(m_emp);
}

QString TTAX040_KFrom::GetCandidateWhere()
{
    return m_emp.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("EmpNo <> ") + sql::quotedLiteral(m_emp);
}

// Each filled-in criterion adds one term and all must hold; empty ones add nothing, so an
// untouched form gives an empty filter.
QString TTAX040_KFrom::GetCandidateFilter()
{
    QStringList terms;
    if (const QString t = FQCode->text().trimmed(); !t.isEmpty()) terms << QStringLiteral("DutyCode like ") + sql::quotedLiteral(u'%' + t + u'%');
    if (const QString t = FQNm->text().trimmed(); !t.isEmpty()) terms << QStringLiteral("DutyName like ") + sql::quotedLiteral(u'%' + t + u'%');
    if (const QString old = OldEmp->Value().trimmed(); !old.isEmpty()) terms << QStringLiteral("EmpNo = ") + sql::quotedLiteral(old);
    switch (DutySate->currentData().toInt()) {
    case 0: terms << QStringLiteral("EmpNo = ''"); break;
    case 1: terms << QStringLiteral("EmpNo <> ''"); break;
    default: break;
    }
    // When removing (View 1 in Mode 1) the candidates are the employee's own duties, otherwise
    // those he does not hold. Assigning to E1 with state 1 gives EmpNo <> '' AND EmpNo <> 'E1'.
    if (!m_emp.isEmpty())
        terms << (View == 1 && Mode == 1 ? QStringLiteral("EmpNo = ") : QStringLiteral("EmpNo <> ")) + sql::quotedLiteral(m_emp);
    const QString filter = terms.join(QStringLiteral(" AND "));
    // A candidate passes the other filters and its class path runs through a ticked class.
    const QString classes = FTreeView ? tickedClassCondition() : QString();
    if (classes.isEmpty()) return filter;
    // The brackets are needed because AND binds tighter than or: without them "name AND class1 or
    // class2" would let a duty of class2 through whatever its name.
    return filter.isEmpty() ? QStringLiteral("(%1)").arg(classes) : QStringLiteral("(%1) AND (%2)").arg(filter, classes);
}

// The employee is required first because the save writes for m_emp, and his box is locked so he
// cannot change while duties are being chosen. The filter is rebuilt after the base step because
// it depends on View and Mode.
void TTAX040_KFrom::ActEditExecute()
{
    if (m_emp.isEmpty()) {
        MessageBox(this, QStringLiteral("请先选择责任人!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TStandRelatFrom::ActEditExecute();
    FEmpNo->setEnabled(false);
    FilterCandidates(true);
}

void TTAX040_KFrom::ActUnEditExecute()
{
    if (m_emp.isEmpty()) {
        MessageBox(this, QStringLiteral("请先选择责任人!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TStandRelatFrom::ActUnEditExecute();
    FEmpNo->setEnabled(false);
    FilterCandidates(true);
}

// Unlocks the employee box, which both edit actions lock and a failed save leaves locked.
void TTAX040_KFrom::ActCancelExecute()
{
    TStandRelatFrom::ActCancelExecute();
    FEmpNo->setEnabled(true);
}

// Returns false after showing the error, with Saved untouched and the employee box still locked,
// so the user can try again or cancel.
bool TTAX040_KFrom::SaveRelation()
{
    TADOConnection& c = DataModule()->DBConn;
    const QStringList added = PlainKeys(AddedKeys);
    try {
        // Lives only inside the try block, so the normal cursor is back before either message box
        // opens.
        WaitCursor wait;
        if (View == 0) {
            // He keeps what he holds and takes the chosen duties besides.
            QStringList duties;
            for (auto rows = bills::openRows(c, QStringLiteral("SELECT DutyNo FROM TAX042 WHERE EmpNo = :Emp"),
                                             {{QStringLiteral("Emp"), Variant(m_emp)}});
                 !rows->Eof(); rows->Next())
                duties << rows->Fields(0).AsString().trimmed();
            // Merges the choice into the holdings just read, without duplicates: holding D1 and D2
            // and choosing D2 and D3 passes D1, D2, D3 to AssignDuties.
            for (const QString& d : added)
                if (!duties.contains(d)) duties << d;
            AssignDuties(c, m_emp, duties, ObjectNo);
        } else {
            // Only the chosen duties are passed here, not the remaining holdings as in the
            // assigning branch.
            RemoveDuties(c, m_emp, added, ObjectNo);
        }
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("设置失败!") + QStringLiteral("\r\n") + QString::fromUtf8(e.what()), QStringLiteral("提示！"),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    Saved = true;
    FEmpNo->setEnabled(true);
    MessageBox(this, QStringLiteral("设置成功!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace orvia::modules::organisation
