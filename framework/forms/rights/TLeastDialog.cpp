/*
 * Offers one choice in three shapes, a tree with ticks, a list with ticks and a pair of employee
 * lists, and returns it as joined ids and names. TLeastDlg is the embeddable part: its source and
 * CurrentValue must be set before Load, which fills the page for the kind and marks the current
 * ids, and Result reads the choice back. In the employee kind, rows travel between datasetEmp and
 * datasetSendEmp through move, while one filter on datasetEmp combines stopped state, department
 * and search text. TLeastDialog wraps the part in a modal form and copies its own settings into it
 * in Prepare.
 */
#include "framework/forms/rights/TLeastDialog.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Tree items carry their id under Qt::UserRole and, in the department tree, their path under this
// role.
constexpr int PathRole = Qt::UserRole + 1;

// A column absent from the dataset reads as empty text, so SQL supplied by a caller may leave out
// optional columns.
QString text(TDataSet& ds, const QString& field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

// A lone "-1" means no ids. Otherwise blanks are dropped: "3, ,5" gives 3 and 5.
QStringList idList(const QString& value)
{
    QStringList out;
    if (value.trimmed() == u"-1") return out;
    for (const QString& s : value.split(u',', Qt::SkipEmptyParts))
        if (const QString t = s.trimmed(); !t.isEmpty()) out << t;
    return out;
}

bool containsNoCase(const QStringList& list, const QString& value)
{
    for (const QString& s : list)
        if (s.compare(value, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A connection given by the caller goes before the shared data module's.
void openOn(TADODataSet& rows, TADOConnection* connection, const QString& sql)
{
    if (connection) rows.SetConnection(connection);
    else if (TvqDM* dm = TvqDM::Instance()) rows.SetConnection(&dm->DBConn);
    rows.SetCommandText(sql);
    rows.Open();
}

// An empty dataset of the same columns.
void defineLike(TClientDataSet& target, TDataSet& source)
{
    // Needs a source whose fields exist already. Equal names matter later, as move pairs the
    // columns of both datasets by name.
    target.Close();
    target.FieldDefs().Clear();
    for (int i = 0; i < source.FieldCount(); ++i)
        target.FieldDefs().Add(source.Fields(i).FieldName(), source.Fields(i).DataType(), source.Fields(i).Size());
    target.CreateDataSet();
}

} // namespace

TLeastDlg::TLeastDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LeastDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Load uses the kind directly as the page index, so the tree, the list and the employee page
    // must be added in the order of the kind values.
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);

    TreeView = new QTreeWidget(Pages);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    Pages->addWidget(TreeView);

    gridCheck = new TDBGrid(Pages);
    gridCheck->setObjectName(QStringLiteral("gridCheck"));
    gridCheck->SetDataSet(&dataSetCheck);
    Pages->addWidget(gridCheck);

    auto* employees = new QWidget(Pages);
    auto* row = new QHBoxLayout(employees);
    DeptTreeView = new QTreeWidget(employees);
    DeptTreeView->setObjectName(QStringLiteral("DeptTreeView"));
    DeptTreeView->setHeaderHidden(true);
    DeptTreeView->setFixedWidth(170);
    row->addWidget(DeptTreeView);
    auto* left = new QVBoxLayout;
    auto* search = new QHBoxLayout;
    RadioGroup1 = new QButtonGroup(employees);
    // The ids 0, 1 and 2 serve as m_searchBy, as index into the label texts and in the filter's
    // choice of field, so the captions must keep this order.
    int id = 0;
    for (const char* caption : {"按编码", "按名称", "按简称"}) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), employees);
        RadioGroup1->addButton(b, id++);
        search->addWidget(b);
    }
    // Checking a button in code does not raise idClicked, so the label below is given the matching
    // text by hand.
    RadioGroup1->button(2)->setChecked(true);
    LabelSearch = new QLabel(QStringLiteral("简称包含:"), employees);
    EmpNmEdit = new QLineEdit(employees);
    EmpNmEdit->setObjectName(QStringLiteral("EmpNmEdit"));
    search->addWidget(LabelSearch);
    search->addWidget(EmpNmEdit, 1);
    left->addLayout(search);
    LabelCandidates = new QLabel(employees);
    left->addWidget(LabelCandidates);
    gridResult = new TDBGrid(employees);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetDataSet(&datasetEmp);
    left->addWidget(gridResult, 1);
    row->addLayout(left, 1);
    MoveButtons = new QWidget(employees);
    auto* buttons = new QVBoxLayout(MoveButtons);
    buttons->addStretch(1);
    // The single moves pass an empty list, which move takes as the current row of the source grid.
    const std::pair<const char*, std::function<void()>> moves[] = {
        {">", [this] { AddEmployees({}); }},
        {">>", [this] { AddAll(); }},
        {"<", [this] { RemoveEmployees({}); }},
        {"<<", [this] { RemoveAll(); }}};
    for (const auto& [caption, run] : moves) {
        auto* b = new QPushButton(QString::fromLatin1(caption), MoveButtons);
        b->setFixedWidth(36);
        connect(b, &QPushButton::clicked, this, run);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    row->addWidget(MoveButtons);
    auto* right = new QVBoxLayout;
    LabelChosen = new QLabel(QStringLiteral("0 人"), employees);
    right->addWidget(LabelChosen);
    gridSend = new TDBGrid(employees);
    gridSend->setObjectName(QStringLiteral("gridSend"));
    gridSend->SetReadOnly(true);
    gridSend->SetDataSet(&datasetSendEmp);
    right->addWidget(gridSend, 1);
    row->addLayout(right, 1);
    Pages->addWidget(employees);

    connect(gridResult, &QAbstractItemView::doubleClicked, this, [this] { AddEmployees({}); });
    connect(gridSend, &QAbstractItemView::doubleClicked, this, [this] { RemoveEmployees({}); });
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int by) {
        static const char* labels[] = {"编码包含:", "名称包含:", "简称包含:"};
        LabelSearch->setText(QString::fromUtf8(labels[by]));
        // Set before the edit is cleared: clearing raises textChanged, whose handler searches by
        // m_searchBy. If the edit was empty already there is no signal, and the filter result
        // would not differ either.
        m_searchBy = by;
        EmpNmEdit->clear();
    });
    connect(EmpNmEdit, &QLineEdit::textChanged, this, [this](const QString& t) { SetSearch(m_searchBy, t); });
    connect(DeptTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // No current item gives an empty path, which the filter treats as no limit by department.
        m_deptPath = item ? item->data(0, PathRole).toString() : QString();
        refilter();
    });
    m_filter = datasetEmp.OnFilterRecord.connect([this](TDataSet& ds, bool& accept) {
        // A row has to pass the stopped test, then the department test, then the search. Where the
        // data has no StopUseState column the first test is skipped.
        if (!m_showStopped && ds.FindField(QStringLiteral("StopUseState")) &&
            ds.FieldByName(QStringLiteral("StopUseState")).AsInteger() != 1)
            accept = false;
        else if (m_deptPath == u"/Z1/" && !text(ds, QStringLiteral("DeptNo")).isEmpty())
            accept = false;
        else if (!m_deptPath.isEmpty() && m_deptPath != u"/A1/" && m_deptPath != u"/Z1/" &&
                 !text(ds, QStringLiteral("NoPath")).startsWith(m_deptPath))
            accept = false;
        else if (const QString t = m_searchText.trimmed(); !t.isEmpty()) {
            // 0 searches the number, 1 the name and 2 the short code. The text may stand anywhere
            // in the field and case is ignored, so "zs" finds "AZSB".
            const QString field = m_searchBy == 0 ? QStringLiteral("EmpNo") : m_searchBy == 1 ? QStringLiteral("EmpNm")
                                                                                               : QStringLiteral("EmpCode");
            accept = text(ds, field).contains(m_searchBy == 2 ? t.toUpper() : t, Qt::CaseInsensitive);
        }
    });
}

// A kind that is neither tree nor list is loaded as employees.
void TLeastDlg::Load(int kind)
{
    m_kind = kind;
    Pages->setCurrentIndex(kind);
    if (kind == TreeKind) loadTree();
    else if (kind == ListKind) loadList();
    else loadEmployees();
    setEnabled(true);
}

QStringList TLeastDlg::currentIds() const { return idList(CurrentValue); }

// Works in two passes because a child's row may come before its parent's: items are created first
// and linked afterwards. Ids are matched in lower case.
void TLeastDlg::loadTree()
{
    TreeView->clear();
    TADODataSet rows;
    openOn(rows, Connection, SourceSQL);
    QHash<QString, QTreeWidgetItem*> items;
    std::vector<std::pair<QTreeWidgetItem*, QString>> parents;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        auto* item = new QTreeWidgetItem(QStringList{text(rows, DisplayField)});
        const QString id = text(rows, IdField);
        item->setData(0, Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        item->setCheckState(0, Qt::Unchecked);
        items.insert(id.toLower(), item);
        parents.emplace_back(item, text(rows, ParentField));
    }
    for (auto& [item, parent] : parents) {
        // An item whose parent is empty, unknown or the item itself goes to the top level, so its
        // row still shows in the tree.
        QTreeWidgetItem* above = parent.isEmpty() ? nullptr : items.value(parent.toLower());
        if (above && above != item) above->addChild(item);
        else TreeView->addTopLevelItem(item);
    }
    // A ticked node ticks its branch; its ancestors follow their children.
    for (const QString& id : currentIds())
        if (QTreeWidgetItem* item = items.value(id.toLower())) item->setCheckState(0, Qt::Checked);
    // Opens the way to ticked and partly ticked nodes, so the current choice is visible at once.
    for (QTreeWidgetItem* item : items)
        if (item->checkState(0) != Qt::Unchecked)
            for (QTreeWidgetItem* up = item; up; up = up->parent()) up->setExpanded(true);
    // Taken away after the ticks are set: the marks stay visible, but the user cannot change them.
    if (!Editable)
        for (QTreeWidgetItem* item : items) item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
}

// Puts a boolean column before the source's own columns and fills it from the current ids. With
// CurrentValue "3,5" the row with id 5 starts ticked. The values of a row must follow the order of
// the field definitions.
void TLeastDlg::loadList()
{
    TADODataSet rows;
    openOn(rows, Connection, SourceSQL);
    dataSetCheck.Close();
    dataSetCheck.FieldDefs().Clear();
    dataSetCheck.FieldDefs().Add(QStringLiteral("AddCheckField"), ftBoolean);
    for (int i = 0; i < rows.FieldCount(); ++i)
        dataSetCheck.FieldDefs().Add(rows.Fields(i).FieldName(), rows.Fields(i).DataType(), rows.Fields(i).Size());
    dataSetCheck.CreateDataSet();
    const QStringList ids = currentIds();
    dataSetCheck.DisableControls();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        std::vector<Variant> values{Variant(containsNoCase(ids, text(rows, QStringLiteral("id"))))};
        for (int i = 0; i < rows.FieldCount(); ++i) values.push_back(rows.Fields(i).Value());
        dataSetCheck.AppendRecord(values);
    }
    const bool hasStop = dataSetCheck.FindField(QStringLiteral("StopUseState")) != nullptr;
    // The filter names StopUseState, so it is set just where the query returned that column. Rows
    // in state 1 are kept.
    if (hasStop) {
        dataSetCheck.SetFilter(QStringLiteral("StopUseState=1"));
        dataSetCheck.SetFiltered(!m_showStopped);
    }
    dataSetCheck.First();
    dataSetCheck.EnableControls();
    TDBGridColumns& columns = gridCheck->Columns();
    columns.RebuildFromFields(dataSetCheck);
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn& c = columns[i];
        const QString f = c.FieldName().toLower();
        // Only the tick column can be edited, and that only in an editable dialog.
        c.SetReadOnly(f != u"addcheckfield" || !Editable);
        if (f == u"addcheckfield") c.SetTitle(QStringLiteral(" "));
        else if (f == u"id") c.SetTitle(QStringLiteral("编码"));
        else if (f == u"code") c.SetTitle(QStringLiteral("简称"));
        else if (f == u"name") c.SetTitle(QStringLiteral("名称"));
        else if (f == u"stopusestate") c.SetVisible(false);
    }
}

// Links the departments in two passes, like loadTree, but under the fixed root "全部". The chosen
// department is not kept over a reload.
void TLeastDlg::loadDepartments()
{
    DeptTreeView->clear();
    auto* all = new QTreeWidgetItem(QStringList{QStringLiteral("全部")});
    all->setData(0, Qt::UserRole, QStringLiteral("-1"));
    all->setData(0, PathRole, QStringLiteral("/A1/"));
    DeptTreeView->addTopLevelItem(all);
    TADODataSet rows;
    openOn(rows, Connection,
           QStringLiteral("SELECT DeptNo, DeptNm, Up, NoPath, StopUseState FROM TAF066 ORDER BY ListSn, DeptNo"));
    QHash<QString, QTreeWidgetItem*> items;
    std::vector<std::pair<QTreeWidgetItem*, QString>> parents;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (!m_showStopped && rows.FieldByName(QStringLiteral("StopUseState")).AsInteger() != 1) continue;
        auto* item = new QTreeWidgetItem(QStringList{text(rows, QStringLiteral("DeptNm"))});
        item->setData(0, Qt::UserRole, text(rows, QStringLiteral("DeptNo")));
        item->setData(0, PathRole, text(rows, QStringLiteral("NoPath")));
        items.insert(text(rows, QStringLiteral("DeptNo")), item);
        parents.emplace_back(item, text(rows, QStringLiteral("Up")));
    }
    // A parent that was not loaded falls back on "全部". While stopped departments are hidden, an
    // active child of a stopped one therefore hangs directly under the root, as does a department
    // named as its own parent.
    for (auto& [item, parent] : parents)
        (items.value(parent, all) == item ? all : items.value(parent, all))->addChild(item);
    // "未分类" (no department) only while stopped ones are shown too.
    if (m_showStopped) {
        auto* none = new QTreeWidgetItem(QStringList{QStringLiteral("未分类")});
        none->setData(0, Qt::UserRole, QStringLiteral("Z"));
        none->setData(0, PathRole, QStringLiteral("/Z1/"));
        DeptTreeView->addTopLevelItem(none);
    }
    all->setExpanded(true);
    // Raises currentItemChanged, which sets m_deptPath to "/A1/" and filters the candidates anew.
    DeptTreeView->setCurrentItem(all);
}

// The candidates are loaded first and the chosen dataset is shaped like them; the current ids are
// then moved across before departments and filter come into play.
void TLeastDlg::loadEmployees()
{
    TADODataSet rows;
    openOn(rows, Connection,
           EmployeeSQL.isEmpty()
               ? QStringLiteral("SELECT E.EmpNo, E.EmpNm, E.StopUseState, E.EmpCode, Q.LoginID, D.DeptNo, M.DeptNm, M.NoPath "
                                "FROM TAF074 E LEFT OUTER JOIN TAQ005 Q ON Q.HandlerNo = E.EmpNo "
                                "LEFT OUTER JOIN TAF183 D ON D.EmpNo = E.EmpNo AND D.StopUseState = 1 "
                                "LEFT OUTER JOIN TAF066 M ON M.DeptNo = D.DeptNo ORDER BY D.DeptNo")
               : EmployeeSQL);
    datasetEmp.Close();
    // Batch locking holds the deletes and appends made by move in memory; no batch update is sent
    // here, so moving employees between the lists does not write to their tables.
    datasetEmp.Clone(rows, ltBatchOptimistic);
    datasetEmp.SetSort(QStringLiteral("EmpNm"));
    // Must follow the opening of datasetEmp, whose fields it copies.
    defineLike(datasetSendEmp, datasetEmp);
    for (TDBGrid* grid : {gridResult, gridSend}) {
        TDBGridColumns& columns = grid->Columns();
        columns.RebuildFromFields(grid->DataSet() ? *grid->DataSet() : datasetEmp);
        for (int i = 0; i < columns.Count(); ++i) {
            TColumn& c = columns[i];
            const QString f = c.FieldName().toLower();
            c.SetVisible(f == u"empno" || f == u"empnm" || f == u"empcode");
            c.SetTitle(f == u"empno" ? QStringLiteral("编码") : f == u"empnm" ? QStringLiteral("名称")
                                                                               : f == u"empcode" ? QStringLiteral("简称")
                                                                                                 : QStringLiteral("部门"));
        }
    }
    // Turned off so that current ids are found even if the employee is stopped or would fail the
    // search or department test left from earlier.
    datasetEmp.SetFiltered(false);
    move(datasetEmp, datasetSendEmp, currentIds());
    loadDepartments();
    MoveButtons->setVisible(Editable);
    DeptTreeView->setVisible(Editable);
    refilter();
}

// Switching the filter off and on makes it run again with the changed criteria. The counts are
// read afterwards, so the first label gives the candidates left by the filter. Before the
// employees are loaded there is nothing to do.
void TLeastDlg::refilter()
{
    if (!datasetEmp.Active()) return;
    datasetEmp.SetFiltered(false);
    datasetEmp.SetFiltered(true);
    LabelCandidates->setText(QStringLiteral("待选员工 %1 人").arg(datasetEmp.RecordCount()));
    LabelChosen->setText(QStringLiteral("%1 人").arg(datasetSendEmp.Active() ? datasetSendEmp.RecordCount() : 0));
}

// The list just switches its filter. The employee page also rebuilds the department tree, because
// stopped departments and "未分类" come and go with this setting.
void TLeastDlg::SetShowStopped(bool on)
{
    m_showStopped = on;
    if (m_kind == ListKind && dataSetCheck.Active() && dataSetCheck.FindField(QStringLiteral("StopUseState")))
        dataSetCheck.SetFiltered(!on);
    if (m_kind == EmployeeKind) loadDepartments();
    refilter();
}

// Compares the ids stored in the tree, so "-1" selects "全部" and "Z" selects "未分类". An unknown
// number leaves the selection alone.
void TLeastDlg::SelectDepartment(const QString& deptNo)
{
    for (QTreeWidgetItemIterator it(DeptTreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == deptNo) DeptTreeView->setCurrentItem(*it);
}

void TLeastDlg::SetSearch(int by, const QString& t)
{
    m_searchBy = by;
    m_searchText = t;
    refilter();
}

// Walks the filtered candidates, so AddAll takes over those that match the search and department.
// The cursor ends behind the last row.
QStringList TLeastDlg::CandidateNumbers()
{
    QStringList out;
    for (datasetEmp.First(); !datasetEmp.Eof(); datasetEmp.Next()) out << text(datasetEmp, QStringLiteral("EmpNo"));
    return out;
}

// Rows go over by employee number, in the list's order, each once in the
// target; a row that cannot be moved stays where it is.
void TLeastDlg::move(TDataSet& from, TDataSet& to, const QStringList& empNos)
{
    if (!from.Active() || !to.Active()) return;
    QStringList wanted = empNos;
    // An empty list stands for the current row; with an empty source as well, nothing moves.
    if (wanted.isEmpty() && !from.IsEmpty()) wanted << text(from, QStringLiteral("EmpNo"));
    from.DisableControls();
    to.DisableControls();
    for (const QString& empNo : wanted) {
        // An employee already in the target is skipped, and so is a number the source does not
        // hold.
        if (to.Locate(QStringLiteral("EmpNo"), empNo) || !from.Locate(QStringLiteral("EmpNo"), empNo)) continue;
        try {
            std::vector<Variant> values;
            for (int i = 0; i < to.FieldCount(); ++i) {
                // Values are gathered in the target's column order by name, with null for a column
                // the source lacks.
                const TField* f = from.FindField(to.Fields(i).FieldName());
                values.push_back(f ? f->Value() : Variant::null());
            }
            // Appending comes before deleting, so a failed append leaves the employee in the
            // source instead of losing him.
            to.AppendRecord(values);
            from.Delete();
        } catch (const std::exception&) {
        }
    }
    from.EnableControls();
    to.EnableControls();
    // Switches the candidates' filter on again where a caller had turned it off, and renews both
    // counts.
    refilter();
}

void TLeastDlg::AddEmployees(const QStringList& empNos) { move(datasetEmp, datasetSendEmp, empNos); }

void TLeastDlg::RemoveEmployees(const QStringList& empNos)
{
    // The unfiltered candidates let move see an employee who is there but hidden, so he is not
    // added twice.
    datasetEmp.SetFiltered(false);
    move(datasetSendEmp, datasetEmp, empNos);
}

void TLeastDlg::AddAll() { AddEmployees(CandidateNumbers()); }

void TLeastDlg::RemoveAll()
{
    // The numbers are collected first because move deletes from the dataset being walked. If
    // nobody is chosen, move gets an empty list and an empty source and does nothing.
    QStringList all;
    for (datasetSendEmp.First(); !datasetSendEmp.Eof(); datasetSendEmp.Next()) all << text(datasetSendEmp, QStringLiteral("EmpNo"));
    RemoveEmployees(all);
}

// A fully ticked node stands for its branch; otherwise its children speak.
void TLeastDlg::collectTicked(QTreeWidgetItem* item, QStringList& ids, QStringList& names) const
{
    // With children 2 and 3 under node 1, ticking both makes node 1 fully ticked and yields just
    // "1"; ticking 2 alone yields "2". Loading "1" again ticks the whole branch, so the short form
    // loses nothing.
    if (item->checkState(0) == Qt::Checked) {
        ids << item->data(0, Qt::UserRole).toString();
        names << item->text(0);
        return;
    }
    for (int i = 0; i < item->childCount(); ++i) collectTicked(item->child(i), ids, names);
}

// Ids and names are added in pairs, so both lists have the same order and length: ids "3,5" go
// with names "A--B". With nothing chosen both come back empty.
void TLeastDlg::Result(QString& ids, QString& names)
{
    QStringList i, n;
    if (m_kind == TreeKind) {
        for (int r = 0; r < TreeView->topLevelItemCount(); ++r) collectTicked(TreeView->topLevelItem(r), i, n);
    } else {
        TDataSet& ds = m_kind == ListKind ? static_cast<TDataSet&>(dataSetCheck) : datasetSendEmp;
        if (ds.Active()) {
            // Settles a tick still being edited, which the walk would otherwise miss.
            ds.CheckBrowseMode();
            const TBookmark at = ds.GetBookmark();
            ds.DisableControls();
            for (ds.First(); !ds.Eof(); ds.Next()) {
                if (m_kind == ListKind && !ds.FieldByName(QStringLiteral("AddCheckField")).AsBoolean()) continue;
                i << text(ds, m_kind == ListKind ? QStringLiteral("id") : QStringLiteral("EmpNo"));
                n << text(ds, m_kind == ListKind ? QStringLiteral("name") : QStringLiteral("EmpNm"));
            }
            // Returns the user's cursor to its row after the walk.
            if (ds.BookmarkValid(at)) ds.GotoBookmark(at);
            ds.EnableControls();
        }
    }
    ids = i.join(u',');
    names = n.join(QStringLiteral("--"));
}

TLeastDialog::TLeastDialog(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("LeastDialog"));
    resize(657, 482);
    auto* layout = new QVBoxLayout(this);
    Frame = new TLeastDlg(this);
    layout->addWidget(Frame, 1);
    BottomBar = new QWidget(this);
    auto* bar = new QHBoxLayout(BottomBar);
    CheckStop = new QCheckBox(QStringLiteral("包含停用员工"), BottomBar);
    CheckStop->setObjectName(QStringLiteral("CheckStop"));
    bar->addWidget(CheckStop);
    bar->addStretch(1);
    BtnOK = new QPushButton(QStringLiteral("确定"), BottomBar);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel = new QPushButton(QStringLiteral("取消"), BottomBar);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    bar->addWidget(BtnOK);
    bar->addWidget(BtnCancel);
    layout->addWidget(BottomBar);
    connect(BtnOK, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(CheckStop, &QCheckBox::toggled, this, [this](bool on) { Frame->SetShowStopped(on); });
    Initialize();
}

// The dialog becomes a child of the owner, which destroys it at the latest with itself. The
// employee SQL goes straight into the frame because Prepare does not copy it; the other settings
// must be filled in before Execute.
TLeastDialog* TLeastDialog::CreateFor(QWidget* owner, const QString& employeeSql, bool flag, int ownLoginId)
{
    (void)flag;
    auto* dialog = new TLeastDialog(owner);
    // Makes it a window of its own although it has a parent widget.
    dialog->setWindowFlags(Qt::Dialog);
    dialog->Frame->EmployeeSQL = employeeSql;
    dialog->m_ownLoginId = ownLoginId;
    return dialog;
}

// Escape counts as "取消", also in a view-only dialog, where the buttons are hidden.
void TLeastDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        setModalResult(mrCancel);
        return;
    }
    TvqRootForm::keyPressEvent(event);
}

// The settings must reach the frame before Load, which reads them. An empty Caption keeps the
// present title. Without editing, the bar with the buttons and the stopped box is hidden.
void TLeastDialog::Prepare(bool editable, int kind)
{
    if (!Caption.isEmpty()) setCaption(Caption);
    Frame->Connection = Connection;
    Frame->SourceSQL = SourceSQL;
    Frame->IdField = IdField;
    Frame->ParentField = ParentField;
    Frame->DisplayField = DisplayField;
    Frame->CurrentValue = CurrentValue;
    Frame->Editable = editable;
    BottomBar->setVisible(editable);
    Frame->Load(kind);
}

// The caller's ids and names are overwritten only after "确定"; otherwise they keep their values.
int TLeastDialog::Execute(QString& ids, QString& names, bool editable, int kind)
{
    Prepare(editable, kind);
    const int result = ShowModal();
    if (result == mrOk) Frame->Result(ids, names);
    return result;
}

} // namespace orvia
