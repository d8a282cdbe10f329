/*
 * Lets the user choose a control type, subjects and employees, and enter or edit the employees'
 * quotas. The entry and edit dialogs collect changes in a grid dataset and write them when
 * confirmed: Post checks the rows, draws the quota numbers it needs through
 * QuotaWriter::DrawNumbers, then executes its statements inside QuotaWriter::Run. The entry dialog
 * opens the employee picker, which moves rows between a candidate and a chosen dataset, and takes
 * over its choice. Both writing dialogs share fillDown, and their messages stay readable in
 * LastMessage.
 */
#include "modules/expenses/quotas/TTCA029Dialogs.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "modules/expenses/common/FieldValues.h"
#include "modules/expenses/common/MoveRows.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <map>

#include <QButtonGroup>
#include <QCheckBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

namespace {

// Passed to QuotaWriter::Run as the handle: the entry dialog writes with AppendHandle, the edit
// dialog with ModifyHandle in both of its modes.
constexpr int ModifyHandle = 203;
constexpr int AppendHandle = 201;

// Keeps the text in the caller's LastMessage as well as showing it. The dialogs write "return
// say(...), false", where the comma operator makes false the returned value.
void say(TvqRootForm* owner, QString& last, const QString& text)
{
    last = text;
    owner->MessageBox(owner, text, owner->GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
}

QString selectedField(const TDBGrid& grid)
{
    const TColumn* column = grid.SelectedColumn();
    return column ? column->FieldName() : QString();
}

// "下填": the value of the current row's field into every row from it to the last.
void fillDown(TDataSet& rows, const QString& field)
{
    if (!rows.Active() || rows.IsEmpty() || !rows.FindField(field)) return;
    // Posts a pending edit first, so the value copied is the one just typed. With the cursor on
    // row 2 of 4 and 300 in the field, rows 2, 3 and 4 become 300 and row 1 stays as it was; the
    // bookmark then brings the cursor back to row 2.
    rows.CheckBrowseMode();
    const TBookmark start = rows.GetBookmark();
    const Variant value = rows.FieldByName(field).Value();
    while (!rows.Eof()) {
        rows.Edit();
        rows.FieldByName(field).SetValue(value);
        rows.Post();
        rows.Next();
    }
    rows.GotoBookmark(start);
}

// The source and the dataset remain the caller's and have to live as long as the grid uses them;
// only the grid is created here, as a child of the parent.
TDBGrid* makeGrid(QWidget* parent, TDataSource& source, TDataSet& rows)
{
    auto* grid = new TDBGrid(parent);
    grid->setObjectName(QStringLiteral("gridResult"));
    source.setDataSet(&rows);
    grid->SetDataSource(&source);
    return grid;
}

} // namespace

// A count of zero or less returns an empty list before the numbering is touched. Both Post methods
// call this ahead of Run, so the drawing is not part of the operation scope that writes the
// quotas.
std::vector<QString> QuotaWriter::DrawNumbers(int count) const
{
    std::vector<QString> out;
    if (count <= 0) return out;
    TBillNumber numbers(&connection, QStringLiteral("TCA029"), 2);
    for (const Variant& v : numbers.DrawSequence(count)) out.push_back(v.toString());
    return out;
}

// commit() is reached only when work returns normally. An exception from a statement passes
// through to the caller with the scope uncommitted, so Run does not commit part of the work.
void QuotaWriter::Run(int handle, const std::function<void(TADOConnection&)>& work) const
{
    TOperationScope tx(connection, TOperation::OfObject(objectNo, handle));
    work(connection);
    tx.commit();
}

TTCA029_ContrlDialog::TTCA029_ContrlDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCA029_ContrlDialog"));
    setWindowTitle(QStringLiteral("设置控制方式"));
    auto* row = new QHBoxLayout(ClientArea());
    SectionRationContlTypeGroup = new QButtonGroup(this);
    // The button ids 0, 1 and 2 follow the order of the names, and Index() returns them.
    // Reordering the names would change what an index means to the callers.
    int value = 0;
    for (const char* name : {"月", "季", "年"}) {
        auto* b = new QRadioButton(QString::fromUtf8(name), ClientArea());
        row->addWidget(b);
        SectionRationContlTypeGroup->addButton(b, value++);
    }
    SetIndex(0);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    SetModalSize({300, 140});
}

// An index outside 0 to 2 falls back to 0, so SetIndex(5) checks 月.
void TTCA029_ContrlDialog::SetIndex(int index)
{
    if (QAbstractButton* b = SectionRationContlTypeGroup->button(index >= 0 && index <= 2 ? index : 0)) b->setChecked(true);
}

int TTCA029_ContrlDialog::Index() const { return SectionRationContlTypeGroup->checkedId(); }

TTCA029_TreeSelDlg::TTCA029_TreeSelDlg(const QString& title, const QList<std::pair<QString, QString>>& offered, QWidget* parent)
    : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCA029_SubjectDlg"));
    setWindowTitle(title);
    auto* column = new QVBoxLayout(ClientArea());
    column->addWidget(new QLabel(QStringLiteral(" 类别"), ClientArea()));
    m_list = new QListWidget(ClientArea());
    for (const auto& [no, name] : offered) {
        auto* item = new QListWidgetItem(name, m_list);
        item->setData(Qt::UserRole, no);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    column->addWidget(m_list, 1);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    SetModalSize({360, 420});
}

void TTCA029_TreeSelDlg::Tick(const QString& subjectNo, bool on)
{
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toString() == subjectNo) m_list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Returns the numbers in the order of the list, not in the order of ticking.
QStringList TTCA029_TreeSelDlg::Chosen() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked) out << m_list->item(i)->data(Qt::UserRole).toString();
    return out;
}

// The dialog stays open until at least one item is ticked, so a caller that gets mrOk from this
// button has a non-empty Chosen().
void TTCA029_TreeSelDlg::Confirm()
{
    if (Chosen().isEmpty()) {
        MessageBox(this, QStringLiteral("请选择定额科目！"), GetPhrase(7008) + QStringLiteral("(8074)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    setModalResult(mrOk);
}

TTCA029_3Form::TTCA029_3Form(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TCA029_3Form"));
    setWindowTitle(QStringLiteral("待分配员工窗"));
    auto* row = new QHBoxLayout(ClientArea());
    auto* left = new QVBoxLayout;
    TreeView = new QTreeWidget(ClientArea());
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderLabel(QStringLiteral(" 部门"));
    left->addWidget(TreeView, 1);
    StartState = new QCheckBox(QStringLiteral("包含停用员工"), ClientArea());
    StartState->setObjectName(QStringLiteral("StartState"));
    left->addWidget(StartState);
    row->addLayout(left, 1);
    const auto list = [&](TADODataSet& rows, TDataSource& source, QLabel*& caption) {
        auto* column = new QVBoxLayout;
        caption = new QLabel(ClientArea());
        column->addWidget(caption);
        auto* grid = makeGrid(ClientArea(), source, rows);
        grid->SetReadOnly(true);
        grid->SetRowSelect(true);
        column->addWidget(grid, 1);
        row->addLayout(column, 2);
        // With batch locking ADO holds changed rows in the dataset until a batch update is sent,
        // so changes made while moving employees between the lists are not written at once. Mark
        // is created before the dataset opens and serves TGridSelect as its tick column.
        rows.SetLockType(ltBatchOptimistic);
        rows.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
        return grid;
    };
    TDBGrid* candidates = list(dsEmpDataSet, m_candidates, CandidatesCaption);
    auto* moves = new QVBoxLayout;
    for (const auto& [text, work] : std::initializer_list<std::pair<const char*, void (TTCA029_3Form::*)()>>{
             {">", &TTCA029_3Form::SelOne}, {">>", &TTCA029_3Form::SelAll}, {"<", &TTCA029_3Form::DelOne}, {"<<", &TTCA029_3Form::DelAll}}) {
        auto* b = new QPushButton(QString::fromLatin1(text), ClientArea());
        moves->addWidget(b);
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const auto fn = work;
        connect(b, &QPushButton::clicked, this, [this, fn] { (this->*fn)(); });
    }
    row->addLayout(moves);
    TDBGrid* chosen = list(dsSelectEmpDataSet, m_chosen, ChosenCaption);
    connect(candidates, &QAbstractItemView::doubleClicked, this, [this] { SelOne(); });
    connect(chosen, &QAbstractItemView::doubleClicked, this, [this] { DelOne(); });
    m_candidateMarks = std::make_unique<TGridSelect>(candidates, QStringLiteral("Mark"), QStringLiteral("EMPNO"));
    m_chosenMarks = std::make_unique<TGridSelect>(chosen, QStringLiteral("Mark"), QStringLiteral("EMPNO"));
    // The filter reads the tree and the box, so the rows pass or not as they are chosen.
    dsEmpDataSet.OnFilterRecord.add([this](TDataSet& r, bool& accept) {
        // The root carries "-1", which skips the department test. Otherwise the number is sought
        // between slashes in the path, so a department includes those below it: with the path
        // "/1/12/", choosing 1 or 12 accepts the row and choosing 2 does not. STOPUSESTATE is true
        // for an employee in use, so only those pass unless the box is ticked.
        const QTreeWidgetItem* node = TreeView->currentItem();
        const QString dept = node ? node->data(0, Qt::UserRole).toString() : QStringLiteral("-1");
        if (dept != u"-1") accept = textOf(r, "NOPATH").contains(u'/' + dept + u'/');
        if (accept && !StartState->isChecked()) accept = r.FieldByName(QStringLiteral("STOPUSESTATE")).AsBoolean();
    });
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { applyFilter(); });
    connect(StartState, &QCheckBox::toggled, this, [this] { applyFilter(); });
    // The departments in use under "全部部门".
    auto* root = new QTreeWidgetItem(TreeView, {QStringLiteral("全部部门")});
    root->setData(0, Qt::UserRole, QStringLiteral("-1"));
    auto depts = bills::openRows(connection, QStringLiteral("SELECT DeptNo, DeptNm, UP FROM TAF066 WHERE StopUseState = 1 ORDER BY ListSn, DeptCode"));
    // Needs two passes: the first makes an item for each department, the second hangs it under its
    // parent, because a parent may come later in the list order than its children. A department
    // whose UP is not among those read, or is its own number, goes under the root.
    std::map<QString, QTreeWidgetItem*> byKey;
    std::vector<std::pair<QTreeWidgetItem*, QString>> parents;
    for (depts->First(); !depts->Eof(); depts->Next()) {
        auto* item = new QTreeWidgetItem({textOf(*depts, "DeptNm")});
        item->setData(0, Qt::UserRole, textOf(*depts, "DeptNo"));
        byKey[textOf(*depts, "DeptNo")] = item;
        parents.emplace_back(item, textOf(*depts, "UP"));
    }
    for (const auto& [item, up] : parents) {
        auto it = byKey.find(up);
        (it != byKey.end() && it->second != item ? it->second : root)->addChild(item);
    }
    root->setExpanded(true);
    {
        // currentItemChanged is already connected to applyFilter; the blocker keeps this first
        // selection from triggering it and ends with the braces.
        const QSignalBlocker block(TreeView);
        TreeView->setCurrentItem(root);
    }
    QPushButton* ok = AddButton(QStringLiteral("btnPost"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Confirm()) setModalResult(mrOk);
    });
    SetModalSize({820, 460});
}

TTCA029_3Form::~TTCA029_3Form() = default;

// Opens both datasets, so it has to run before employees are preselected or moved; calling it
// again empties the chosen list. Both sides use the same statement and therefore have the same
// fields, with "1 = 0" making the chosen side start empty.
void TTCA029_3Form::SetExcludedEmployees(const QStringList& employees)
{
    // The employee's department is that of his position in use; those who hold a quota of the subject are left out.
    bills::SqlArgs args;
    QStringList marks;
    for (int i = 0; i < employees.size(); ++i) {
        marks << QStringLiteral(":X%1").arg(i);
        args.emplace_back(QStringLiteral("X%1").arg(i), Variant(employees[i]));
    }
    // MIN(DeptNo) leaves one department per employee, so somebody with several positions appears
    // once. The HandlerNo IS NOT NULL test is needed because NOT IN against a list containing NULL
    // is never true and would leave no employee at all.
    const QString text = QStringLiteral(
        "SELECT E.EmpNo AS EMPNO, E.EmpCode AS EMPCODE, E.EmpNm AS EMPNM, E.GH, D.DeptNo AS DEPTNO, D.DeptNm AS DEPTNM, D.NoPath AS NOPATH, "
        "E.StopUseState AS STOPUSESTATE FROM TAF074 E "
        "LEFT OUTER JOIN (SELECT EmpNo, MIN(DeptNo) AS DeptNo FROM TAF183 WHERE StopUseState = 1 GROUP BY EmpNo) P ON P.EmpNo = E.EmpNo "
        "LEFT OUTER JOIN TAF066 D ON D.DeptNo = P.DeptNo "
        "WHERE E.EmpNo NOT IN (SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1 AND HandlerNo IS NOT NULL)%1 ORDER BY E.EmpCode, E.EmpNo");
    for (auto [rows, where] : {std::pair{&dsEmpDataSet, marks.isEmpty() ? QString() : QStringLiteral(" AND E.EmpNo NOT IN (%1)").arg(marks.join(u','))},
                               {&dsSelectEmpDataSet, QStringLiteral(" AND 1 = 0")}}) {
        rows->Close();
        rows->SetConnection(&m_connection);
        rows->SetCommandText(text.arg(where));
        // Only the candidates' statement contains the :X markers; the chosen side has no such
        // parameters to set.
        if (rows == &dsEmpDataSet)
            for (const auto& [name, value] : args) rows->Parameters().ParamByName(name).SetValue(value);
        rows->Open();
        // Hides the columns first and then shows five of them. Hidden fields stay usable: EMPNO is
        // the key of the moves and NOPATH is read by the filter.
        for (int i = 0; i < rows->FieldCount(); ++i) rows->Fields(i).SetVisible(false);
        for (const auto& [name, label] : {std::pair{"Mark", " "}, {"EMPNM", "员工"}, {"EMPCODE", "助记码"}, {"GH", "工号"}, {"DEPTNM", "部门"}}) {
            rows->FieldByName(QString::fromLatin1(name)).SetVisible(true);
            rows->FieldByName(QString::fromLatin1(name)).SetDisplayLabel(QString::fromUtf8(label));
        }
    }
    applyFilter();
}

// Employees not found among the candidates are passed over. The marks are cleared before each move
// so that no earlier mark takes part in it and the row found by Locate is the one meant.
void TTCA029_3Form::PreselectEmployees(const QStringList& employees)
{
    for (const QString& e : employees)
        if (dsEmpDataSet.Locate(QStringLiteral("EMPNO"), Variant(e))) {
            m_candidateMarks->UnselectAll();
            SelOne();
        }
}

// Setting the current item fires the tree's signal, which filters the candidates; an unknown
// number leaves the selection as it was.
void TTCA029_3Form::SelectDepartment(const QString& deptNo)
{
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == deptNo) TreeView->setCurrentItem(*it);
}

// The tree and the box may call this before SetExcludedEmployees has opened the list, hence the
// test. Switching off and on makes the dataset ask the filter again, since it cannot notice a
// change in those two controls.
void TTCA029_3Form::applyFilter()
{
    if (!dsEmpDataSet.Active()) return;
    dsEmpDataSet.SetFiltered(false);
    dsEmpDataSet.SetFiltered(true);
    showCounts();
}

// The four moves differ in their direction and in the last argument, which is true for the whole
// source list. The captions are counted again after each.
void TTCA029_3Form::SelOne() { MoveRows(dsEmpDataSet, *m_candidateMarks, dsSelectEmpDataSet, QStringLiteral("EMPNO"), false), showCounts(); }
void TTCA029_3Form::SelAll() { MoveRows(dsEmpDataSet, *m_candidateMarks, dsSelectEmpDataSet, QStringLiteral("EMPNO"), true), showCounts(); }
void TTCA029_3Form::DelOne() { MoveRows(dsSelectEmpDataSet, *m_chosenMarks, dsEmpDataSet, QStringLiteral("EMPNO"), false), showCounts(); }
void TTCA029_3Form::DelAll() { MoveRows(dsSelectEmpDataSet, *m_chosenMarks, dsEmpDataSet, QStringLiteral("EMPNO"), true), showCounts(); }

void TTCA029_3Form::showCounts()
{
    CandidatesCaption->setText(QStringLiteral("待选员工列表:%1人").arg(dsEmpDataSet.Active() ? dsEmpDataSet.RecordCount() : 0));
    ChosenCaption->setText(QStringLiteral("已选员工列表:%1人").arg(dsSelectEmpDataSet.Active() ? dsSelectEmpDataSet.RecordCount() : 0));
}

QStringList TTCA029_3Form::Chosen() const
{
    QStringList out;
    // Walking the rows moves the dataset's cursor, hence the const_cast; the cursor is left at the
    // end.
    auto& rows = const_cast<TADODataSet&>(dsSelectEmpDataSet);
    if (!rows.Active()) return out;
    for (rows.First(); !rows.Eof(); rows.Next()) out << textOf(rows, "EMPNO");
    return out;
}

bool TTCA029_3Form::Confirm()
{
    if (!Chosen().isEmpty()) return true;
    MessageBox(this, GetPhrase(7598), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return false;
}

TTCA029_1Form::TTCA029_1Form(const QuotaWriter& writer, QWidget* parent) : TvqDialog(parent), m_writer(writer)
{
    setObjectName(QStringLiteral("TCA029_1Form"));
    setWindowTitle(QStringLiteral("新增定额窗"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("开始日期:"), ClientArea()));
    DBDateTime = new QDateEdit(ClientArea());
    DBDateTime->setObjectName(QStringLiteral("DBDateTime"));
    DBDateTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DBDateTime->setCalendarPopup(true);
    head->addWidget(DBDateTime);
    ControlLabel = new QLabel(QStringLiteral("控制方式:月"), ClientArea());
    head->addWidget(ControlLabel);
    head->addStretch(1);
    column->addLayout(head);
    // The fields are defined here and no query stands behind this dataset, so the entries reach
    // the quota table only through the statements in Post.
    datasetResult.FieldDefs().Add(QStringLiteral("EMPNO"), ftWideString, 20);
    datasetResult.FieldDefs().Add(QStringLiteral("StandardSum"), ftBCD, 0);
    datasetResult.CreateDataSet();
    datasetResult.FieldByName(QStringLiteral("EMPNO")).SetDisplayLabel(QStringLiteral("员工"));
    datasetResult.FieldByName(QStringLiteral("StandardSum")).SetDisplayLabel(QStringLiteral("定额金额"));
    datasetResult.FieldByName(QStringLiteral("StandardSum")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    Grid = makeGrid(ClientArea(), m_source, datasetResult);
    // The columns are rebuilt once labels and format are set. The editor is attached afterwards,
    // because it belongs to a column of the rebuilt set.
    Grid->Columns().RebuildFromFields(datasetResult);
    // The employee is picked from the staff's code table.
    for (int i = 0; i < Grid->Columns().Count(); ++i)
        if (TColumn& c = Grid->Columns()[i]; c.FieldName() == u"EMPNO") c.SetEditor(TControlCellEditor::For(c, TCellEditorKind::Auto, QStringLiteral("TAF074")));
    column->addWidget(Grid, 1);
    auto* bar = new QHBoxLayout;
    for (const auto& [name, text] : {std::pair{"btnAppendEmp", "设置员工"}, {"btnAppend", "新增"}, {"btnDelete", "删除"}, {"btnReplaceAll", "下填"}}) {
        auto* b = new QPushButton(QString::fromUtf8(text), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        const QString which = QString::fromLatin1(name);
        connect(b, &QPushButton::clicked, this, [this, which] {
            if (which == u"btnAppendEmp") {
                AppendEmployees();
            } else if (which == u"btnAppend") {
                datasetResult.CheckBrowseMode();
                datasetResult.Append();
            } else if (which == u"btnDelete") {
                if (!datasetResult.IsEmpty()) datasetResult.Delete();
            } else
                ReplaceAll(selectedField(*Grid));
        });
    }
    bar->addStretch(1);
    column->addLayout(bar);
    QPushButton* ok = AddButton(QStringLiteral("BtnPost"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Post()) setModalResult(mrOk);
    });
    SetModalSize({460, 420});
}

// Employees in this list are kept out of the picker and refused by Post, so set it before either
// is used.
void TTCA029_1Form::SetExcludedEmployees(const QStringList& employees) { m_excluded = employees; }

// Brings the grid in line with the picker. With A at 100 and B at 200 in the grid and B and C
// chosen, A is deleted, B keeps 200 and C is added with 0. A row whose employee the picker does
// not offer is not among the chosen and goes too. Cancelling leaves the rows as they were.
void TTCA029_1Form::AppendEmployees()
{
    datasetResult.CheckBrowseMode();
    QStringList inGrid;
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) inGrid << textOf(datasetResult, "EMPNO");
    TTCA029_3Form picker(m_writer.connection, this);
    picker.setDataModule(DataModule());
    picker.SetExcludedEmployees(m_excluded);
    picker.PreselectEmployees(inGrid);
    if ((RunPicker ? RunPicker(picker) : picker.ShowModal()) != mrOk) return;
    const QStringList chosen = picker.Chosen();
    // The amounts of those still chosen stay.
    for (datasetResult.First(); !datasetResult.Eof();)
        if (!chosen.contains(textOf(datasetResult, "EMPNO"))) datasetResult.Delete();
        else datasetResult.Next();
    for (const QString& emp : chosen) {
        if (inGrid.contains(emp)) continue;
        datasetResult.Append();
        datasetResult.FieldByName(QStringLiteral("EMPNO")).SetValue(Variant(emp));
        // Post refuses a sum of zero, so a real amount has to be entered before the window can be
        // confirmed.
        datasetResult.FieldByName(QStringLiteral("StandardSum")).SetValue(Variant(Currency()));
        datasetResult.Post();
    }
    datasetResult.First();
}

void TTCA029_1Form::SetControlName(const QString& name) { ControlLabel->setText(QStringLiteral("控制方式:") + name); }

void TTCA029_1Form::ReplaceAll(const QString& field) { fillDown(datasetResult, field); }

// LastMessage is cleared first, so it is empty after a success. A failed check returns from inside
// the loop and leaves the cursor on the row concerned. An exception from the database is reported
// in the same way, and the window stays open because it closes only on true.
bool TTCA029_1Form::Post()
{
    LastMessage.clear();
    if (!DBDateTime->date().isValid()) return say(this, LastMessage, QStringLiteral("请填选开始时间！!")), false;
    // Stores a cell still being edited, so that it is checked and written with the rest. In the
    // loop below, Delete puts the cursor on the following row, so Next is called only for rows
    // that are kept.
    datasetResult.CheckBrowseMode();
    // Rows without an employee are dropped; every other row is checked before anything is written.
    for (datasetResult.First(); !datasetResult.Eof();)
        if (textOf(datasetResult, "EMPNO").isEmpty()) datasetResult.Delete();
        else datasetResult.Next();
    QStringList seen;
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
        const QString emp = textOf(datasetResult, "EMPNO");
        // Null is tested before the amount, so a missing sum and one of zero or less get different
        // messages.
        if (datasetResult.FieldByName(QStringLiteral("StandardSum")).IsNull()) return say(this, LastMessage, GetPhrase(7728)), false;
        if (moneyOf(datasetResult, "StandardSum") <= Currency()) return say(this, LastMessage, GetPhrase(7726)), false;
        // An employee who holds a quota of the subject already, or twice in the grid, gets none.
        if (m_excluded.contains(emp) || seen.contains(emp))
            return say(this, LastMessage, QStringLiteral("员工“%1”已有该科目的定额！").arg(emp)), false;
        seen << emp;
    }
    // Tested after the blank rows are gone, so a grid of nothing but blank rows counts as empty.
    if (datasetResult.IsEmpty()) return say(this, LastMessage, GetPhrase(7599)), false;
    try {
        // One number per row, drawn after the last deletion. The insert loop takes numbers[i++] in
        // row order and would run past the end if rows were added in between.
        const std::vector<QString> numbers = m_writer.DrawNumbers(datasetResult.RecordCount());
        const Variant start(DateTime::fromQDate(DBDateTime->date()));
        // The rows go in with one Run, under the dialog's subject and a common start date.
        // StopUseMark 1 marks a quota in use; the edit dialog sets it to 0 to stop one.
        m_writer.Run(AppendHandle, [&](TADOConnection& c) {
            size_t i = 0;
            for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next())
                bills::execute(c,
                               QStringLiteral("INSERT INTO TCA029 (RationNo, SubjectNo, EmpNo, StandardSum, StartDt, StopUseMark, RationLeveled) "
                                              "VALUES (:No, :Subject, :Emp, :Sum, :Start, 1, 0)"),
                               {{QStringLiteral("No"), Variant(numbers[i++])},
                                {QStringLiteral("Subject"), Variant(m_subject)},
                                {QStringLiteral("Emp"), Variant(textOf(datasetResult, "EMPNO"))},
                                {QStringLiteral("Sum"), Variant(moneyOf(datasetResult, "StandardSum"))},
                                {QStringLiteral("Start"), start}});
        });
    } catch (const std::exception& e) {
        return say(this, LastMessage, QString::fromUtf8(e.what())), false;
    }
    return true;
}

TTCA029_2Form::TTCA029_2Form(const QuotaWriter& writer, QWidget* parent) : TvqDialog(parent), m_writer(writer)
{
    setObjectName(QStringLiteral("TCA029_2Form"));
    setWindowTitle(QStringLiteral("区间定额设置_员工定额项目编辑窗"));
    auto* column = new QVBoxLayout(ClientArea());
    KindPan = new QLabel(QStringLiteral("  控制方式:"), ClientArea());
    column->addWidget(KindPan);
    Grid = makeGrid(ClientArea(), m_source, datasetResult);
    column->addWidget(Grid, 1);
    auto* fill = new QPushButton(QStringLiteral("下填"), ClientArea());
    fill->setObjectName(QStringLiteral("btnReplaceAll"));
    connect(fill, &QPushButton::clicked, this, [this] { ReplaceAll(selectedField(*Grid)); });
    column->addWidget(fill, 0, Qt::AlignLeft);
    // The rows are read from the quotas' view and written by statement, never through the view.
    datasetResult.SetLockType(ltBatchOptimistic);
    QPushButton* ok = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Post()) setModalResult(mrOk);
    });
    SetModalSize({520, 380});
}

void TTCA029_2Form::LoadQuotas(const QStringList& rationNos)
{
    m_keys = rationNos;
    bills::SqlArgs args;
    QStringList marks;
    for (int i = 0; i < rationNos.size(); ++i) {
        marks << QStringLiteral(":K%1").arg(i);
        args.emplace_back(QStringLiteral("K%1").arg(i), Variant(rationNos[i]));
    }
    datasetResult.Close();
    datasetResult.SetConnection(&m_writer.connection);
    // Without keys the list becomes IN (NULL), which is valid SQL and matches nothing, so the
    // dataset still opens with its fields.
    datasetResult.SetCommandText(QStringLiteral("SELECT * FROM VCA029 WHERE RationNo IN (%1) ORDER BY ID")
                                     .arg(marks.isEmpty() ? QStringLiteral("NULL") : marks.join(u',')));
    for (const auto& [name, value] : args) datasetResult.Parameters().ParamByName(name).SetValue(value);
    datasetResult.Open();
    // The grid shows three fields, but Post also reads RationNo, SubjectNo and EmpNo from the
    // hidden ones, so the view has to keep supplying them.
    for (int i = 0; i < datasetResult.FieldCount(); ++i) datasetResult.Fields(i).SetVisible(false);
    for (const auto& [field, label] : {std::pair{"EmpNm", "员工"}, {"StandardSum", "定额金额"}, {"StartDt", "开始日期"}}) {
        datasetResult.FieldByName(QString::fromLatin1(field)).SetVisible(true);
        datasetResult.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf8(label));
    }
    datasetResult.FieldByName(QStringLiteral("EmpNm")).SetReadOnly(true);
    datasetResult.FieldByName(QStringLiteral("StandardSum")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    Grid->Columns().RebuildFromFields(datasetResult);
    datasetResult.First();
    // The control type shown is taken from the first row alone, whatever the other rows hold.
    KindPan->setText(QStringLiteral("  控制方式:") + textOf(datasetResult, "SectionRationContlTypeNm"));
}

void TTCA029_2Form::ReplaceAll(const QString& field) { fillDown(datasetResult, field); }

// m_mode decides how the rows are written. For a quota Q1 edited from 200 to 300, the plain mode
// sets Q1 itself to 300. In "Change" mode Q1 keeps 200 but is stopped, and a quota with a new
// number is inserted for the same subject and employee with 300.
bool TTCA029_2Form::Post()
{
    LastMessage.clear();
    datasetResult.CheckBrowseMode();
    // Every row is checked, not only the current one.
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
        for (const auto& [field, label] : {std::pair{"EmpNo", "员工"}, {"StandardSum", "定额金额"}, {"StartDt", "开始日期"}})
            if (datasetResult.FieldByName(QString::fromLatin1(field)).IsNull() || textOf(datasetResult, field).isEmpty())
                return say(this, LastMessage, GetPhrase(1001) + u'\n' + QStringLiteral("\"%1\" 没有填写！").arg(QString::fromUtf8(label))), false;
        if (moneyOf(datasetResult, "StandardSum") <= Currency()) return say(this, LastMessage, GetPhrase(1001) + u'\n' + GetPhrase(7726)), false;
    }
    const bool change = m_mode == u"Change";
    try {
        // Only a change needs new numbers, one per row. In the other mode the list is empty and is
        // not indexed, because the loop continues before reaching the insert.
        const std::vector<QString> numbers = change ? m_writer.DrawNumbers(datasetResult.RecordCount()) : std::vector<QString>{};
        // A change stops rows and adds their successors: a modification of the quotas on the server.
        m_writer.Run(ModifyHandle, [&](TADOConnection& c) {
            size_t i = 0;
            for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
                const Variant no(textOf(datasetResult, "RationNo"));
                const Variant sum(moneyOf(datasetResult, "StandardSum"));
                // Only the date part is kept, so a time of day in the field does not reach the
                // table.
                const Variant start(DateTime::fromQDate(datasetResult.FieldByName(QStringLiteral("StartDt")).AsDateTime().date()));
                // Each row writes its own quota, found by its number.
                if (!change) {
                    bills::execute(c, QStringLiteral("UPDATE TCA029 SET StandardSum = :Sum, StartDt = :Start WHERE RationNo = :No"),
                                   {{QStringLiteral("Sum"), sum}, {QStringLiteral("Start"), start}, {QStringLiteral("No"), no}});
                    continue;
                }
                // The stop and the insert run inside the same Run, so a failure between them does
                // not commit a stopped quota without its successor.
                bills::execute(c, QStringLiteral("UPDATE TCA029 SET StopUseMark = 0 WHERE RationNo = :No"), {{QStringLiteral("No"), no}});
                bills::execute(c,
                               QStringLiteral("INSERT INTO TCA029 (RationNo, SubjectNo, EmpNo, StandardSum, StartDt, StopUseMark, RationLeveled) "
                                              "VALUES (:New, :Subject, :Emp, :Sum, :Start, 1, 0)"),
                               {{QStringLiteral("New"), Variant(numbers[i++])},
                                {QStringLiteral("Subject"), Variant(textOf(datasetResult, "SubjectNo"))},
                                {QStringLiteral("Emp"), Variant(textOf(datasetResult, "EmpNo"))},
                                {QStringLiteral("Sum"), sum},
                                {QStringLiteral("Start"), start}});
            }
        });
    } catch (const std::exception& e) {
        return say(this, LastMessage, QString::fromUtf8(e.what())), false;
    }
    return true;
}

} // namespace orvia::modules::expenses
