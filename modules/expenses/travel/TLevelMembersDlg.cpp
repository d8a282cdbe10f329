/*
 * Lets a user move rows between a candidate list and a selected list, then replaces one level's
 * rows in a link table with the selected ones. One dialog class does the work; the Members records
 * built further down supply its SQL, captions and table names, and the small subclasses only pass
 * one in. The constructor builds the widgets but leaves both lists closed: SetLevel must run
 * before they can be used, since it reads them and creates the mark helpers that the move methods
 * dereference. Moves change only the two lists in memory; SaveAssignments is what writes to the
 * database.
 */
#include "modules/expenses/travel/TLevelMembersDlg.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/expenses/common/FieldValues.h"
#include "modules/expenses/common/MoveRows.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace orvia::modules::expenses {

namespace {

// The operation under which SaveAssignments opens its scope, whichever kind of list is saved.
constexpr int ModifyHandle = 203;

// For field, table and object names, which are plain ASCII here. Captions hold Chinese text and
// must go through fromUtf8 instead, or they would come out garbled.
QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// Keeps its own copy of members for later reads and saves, but only a reference to the connection,
// which must outlive the dialog. Of the database only the tree is read here.
TLevelMembersDlg::TLevelMembersDlg(const Members& members, TADOConnection& connection, QWidget* parent)
    : TvqDialog(parent), m_members(members), m_connection(connection)
{
    setObjectName(field(members.name));
    setWindowTitle(QString::fromUtf8(members.caption));
    auto* row = new QHBoxLayout(ClientArea());
    // A kind without a tree select leaves NavigationTree null, so code outside this block has to
    // test it before use.
    if (!members.tree.isEmpty()) {
        NavigationTree = new QTreeWidget(ClientArea());
        NavigationTree->setObjectName(QStringLiteral("NavigationTree"));
        NavigationTree->setHeaderLabel(QString::fromUtf8(members.treeCaption));
        row->addWidget(NavigationTree, 1);
        // The root carries neither key nor path: SelectNode finds it by an empty key, and the
        // filter holds nothing back while it is current.
        auto* root = new QTreeWidgetItem(NavigationTree, {QStringLiteral("全部")});
        std::map<QString, QTreeWidgetItem*> byKey;
        std::vector<std::pair<QTreeWidgetItem*, QString>> parents;
        auto nodes = bills::openRows(connection, members.tree);
        for (nodes->First(); !nodes->Eof(); nodes->Next()) {
            auto* item = new QTreeWidgetItem({textOf(*nodes, "Name")});
            item->setData(0, Qt::UserRole, textOf(*nodes, "No"));
            item->setData(0, Qt::UserRole + 1, textOf(*nodes, "NoPath"));
            byKey[textOf(*nodes, "No")] = item;
            parents.emplace_back(item, textOf(*nodes, "ParentNo"));
        }
        // Parents are linked in a second pass because a child can be read before its parent; the
        // department tree, for one, is ordered by ListSn and not by depth. A node whose parent is
        // not among the rows read, or that names itself as parent, goes under the root so that it
        // stays reachable.
        for (const auto& [item, up] : parents) {
            auto it = byKey.find(up);
            (it != byKey.end() && it->second != item ? it->second : root)->addChild(item);
        }
        root->setExpanded(true);
        NavigationTree->setCurrentItem(root);
        // Connected only after the root was made current: the handler calls showCounts, which
        // writes to labels that are created further down.
        connect(NavigationTree, &QTreeWidget::currentItemChanged, this, [this] {
            // Switched off and on again so that the candidates are tested against the node now
            // chosen.
            Candidates.SetFiltered(false);
            Candidates.SetFiltered(true);
            showCounts();
        });
        Candidates.OnFilterRecord.add([this](TDataSet& r, bool& accept) {
            const QTreeWidgetItem* node = NavigationTree->currentItem();
            const QString path = node ? node->data(0, Qt::UserRole + 1).toString() : QString();
            // A candidate passes when its path contains the node's path. With an empty path accept
            // is left as it came in.
            if (!path.isEmpty()) accept = textOf(r, "NoPath").contains(path);
        });
    }
    // Builds one list with its caption and count label and returns the grid. The last parameter is
    // a reference to a member pointer, so the call also sets LabelNum or LabelSel.
    const auto list = [&](const char* caption, TADODataSet& rows, TDataSource& source, QLabel*& count) {
        auto* column = new QVBoxLayout;
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(QString::fromUtf8(caption), ClientArea()));
        count = new QLabel(ClientArea());
        head->addWidget(count);
        head->addStretch(1);
        column->addLayout(head);
        auto* grid = new TDBGrid(ClientArea());
        grid->SetReadOnly(true);
        grid->SetRowSelect(true);
        source.setDataSet(&rows);
        grid->SetDataSource(&source);
        column->addWidget(grid, 1);
        row->addLayout(column, 1);
        // The lists move rows between them; nothing is written through them.
        rows.SetLockType(ltBatchOptimistic);
        // Mark is no column of the selects. It has to be added before the first open, as reopen
        // looks it up by name and gives that name to the mark helpers.
        rows.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
        return grid;
    };
    CandidateGrid = list(members.candidatesCaption, Candidates, m_candidateSource, LabelNum);
    CandidateGrid->setObjectName(QStringLiteral("CandidateGrid"));
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (const auto& [name, caption] : {std::pair{"actAdd", "选择"}, {"ActAddAll", "全选"}, {"ActDelAll", "全删"}, {"actDel", "删除"}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), ClientArea());
        b->setObjectName(QStringLiteral("btn") + field(name));
        moves->addWidget(b);
        const QString which = field(name);
        // The last branch takes whatever name is not tested above it, so a new button needs its
        // own test or it would delete.
        connect(b, &QPushButton::clicked, this, [this, which] {
            if (which == u"actAdd") AddMarked();
            else if (which == u"ActAddAll") AddAll();
            else if (which == u"ActDelAll") DeleteAll();
            else DeleteMarked();
        });
    }
    moves->addStretch(1);
    row->addLayout(moves);
    SelectedGrid = list(members.selectedCaption, Selected, m_selectedSource, LabelSel);
    SelectedGrid->setObjectName(QStringLiteral("SelectedGrid"));
    connect(CandidateGrid, &QAbstractItemView::doubleClicked, this, [this] { AddMarked(); });
    connect(SelectedGrid, &QAbstractItemView::doubleClicked, this, [this] { DeleteMarked(); });
    QPushButton* post = AddButton(QStringLiteral("btnActPost"), QStringLiteral("确定"));
    connect(post, &QPushButton::clicked, this, [this] {
        // After a failed save the dialog stays open, so the user can try again or cancel.
        if (SaveAssignments()) setModalResult(mrOk);
    });
    btnCancel()->setText(QStringLiteral("取消"));
    SetModalSize({720, 460});
}

// Defined here and not in the header because the mark helpers are held by unique_ptr to a type the
// header only declares.
TLevelMembersDlg::~TLevelMembersDlg() = default;

// Needed once even for the list without levels, because nothing else opens the two lists. An empty
// level is accepted here; moving and saving refuse it when the table has a level column.
void TLevelMembersDlg::SetLevel(const QString& level)
{
    m_level = level;
    reopen();
}

void TLevelMembersDlg::SelectNode(const QString& key)
{
    if (!NavigationTree) return;
    // The walk goes on after a match, so among equal keys the last node wins. Making a node
    // current runs the filter through currentItemChanged.
    for (QTreeWidgetItemIterator it(NavigationTree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) NavigationTree->setCurrentItem(*it);
}

// Reads both lists from the database for m_level, which drops moves that were not saved.
void TLevelMembersDlg::reopen()
{
    for (auto [rows, text] : {std::pair{&Candidates, &m_members.candidates}, {&Selected, &m_members.selected}}) {
        rows->Close();
        rows->SetConnection(&m_connection);
        rows->SetCommandText(*text);
        // Some selects have no :Level, such as the candidates of areas(), so the parameter is
        // looked up before it is set.
        if (rows->Parameters().FindParam(QStringLiteral("Level"))) rows->Parameters().ParamByName(QStringLiteral("Level")).SetValue(Variant(m_level));
        rows->Open();
        // Only the candidates have a filter handler, and only when there is a tree.
        if (rows == &Candidates && NavigationTree) rows->SetFiltered(true);
        // Hidden first and then shown by name, so that the key and NoPath, which only the code
        // needs, do not turn into grid columns.
        for (int i = 0; i < rows->FieldCount(); ++i) rows->Fields(i).SetVisible(false);
        rows->FieldByName(QStringLiteral("Mark")).SetVisible(true);
        for (const auto& [name, label] : m_members.shown) {
            rows->FieldByName(field(name)).SetVisible(true);
            rows->FieldByName(field(name)).SetDisplayLabel(QString::fromUtf8(label));
        }
    }
    // Comes after the loop because the columns are built from the visibility and labels set there.
    CandidateGrid->Columns().RebuildFromFields(Candidates);
    SelectedGrid->Columns().RebuildFromFields(Selected);
    // Created on the first call, when the lists are open, and reused afterwards; the UnselectAll
    // calls then clear what was marked under the previous level.
    if (!m_candidateMarks) m_candidateMarks = std::make_unique<TGridSelect>(CandidateGrid, QStringLiteral("Mark"), field(m_members.keyField));
    if (!m_selectedMarks) m_selectedMarks = std::make_unique<TGridSelect>(SelectedGrid, QStringLiteral("Mark"), field(m_members.keyField));
    m_candidateMarks->UnselectAll();
    m_selectedMarks->UnselectAll();
    showCounts();
}

// Shared by the four move commands. The marks passed in must belong to the list the rows leave.
void TLevelMembersDlg::move(TADODataSet& from, TGridSelect& marks, TADODataSet& to, bool all)
{
    // A list of the whole table has an empty levelField, so its first character is zero and no
    // level is asked for.
    if (m_level.isEmpty() && *m_members.levelField)
        return void(MessageBox(this, QString::fromUtf8(m_members.noLevelMessage), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION));
    MoveRows(from, marks, to, field(m_members.keyField), all);
    // Cleared on both sides, since a marked row may just have left its list.
    m_candidateMarks->UnselectAll();
    m_selectedMarks->UnselectAll();
    showCounts();
}

void TLevelMembersDlg::AddMarked() { move(Candidates, *m_candidateMarks, Selected, false); }
void TLevelMembersDlg::AddAll() { move(Candidates, *m_candidateMarks, Selected, true); }
void TLevelMembersDlg::DeleteMarked() { move(Selected, *m_selectedMarks, Candidates, false); }
void TLevelMembersDlg::DeleteAll() { move(Selected, *m_selectedMarks, Candidates, true); }

// A closed list counts as 0, which covers a tree node chosen before SetLevel has run.
void TLevelMembersDlg::showCounts()
{
    LabelNum->setText(QString::number(Candidates.Active() ? Candidates.RecordCount() : 0));
    LabelSel->setText(QString::number(Selected.Active() ? Selected.RecordCount() : 0));
}

// Replaces the stored members instead of comparing them: the old rows are deleted and the whole
// selection is inserted again, in one transaction. LastMessage is empty after success and holds
// the text shown to the user otherwise.
bool TLevelMembersDlg::SaveAssignments()
{
    LastMessage.clear();
    const bool levelled = *m_members.levelField;
    if (m_level.isEmpty() && levelled) {
        LastMessage = QString::fromUtf8(m_members.noLevelMessage);
        MessageBox(this, LastMessage, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QStringList chosen;
    for (Selected.First(); !Selected.Eof(); Selected.Next()) chosen << textOf(Selected, m_members.keyField);
    // Level comes first, then one parameter for each key. With keys 7 and 9 chosen, marks holds
    // :M0 and :M1, and args holds Level, M0 = 7, M1 = 9. This order matters, because memberArgs is
    // made by skipping the first entry.
    bills::SqlArgs args{{QStringLiteral("Level"), Variant(m_level)}};
    QStringList marks;
    for (int i = 0; i < chosen.size(); ++i) {
        marks << QStringLiteral(":M%1").arg(i);
        args.emplace_back(QStringLiteral("M%1").arg(i), Variant(chosen[i]));
    }
    // Table and column names cannot be bound as parameters, so they are put into the SQL text.
    // They come from the literals of the Members records, while the level and the keys are bound.
    const QString table = field(m_members.table), level = field(m_members.levelField), member = field(m_members.memberField);
    try {
        TvqDM* dm = DataModule();
        // Without a data module the scope is opened for object 0.
        const int object = dm ? dm->GetObjectNoOfBillKind(field(m_members.levelKind)) : 0;
        TOperationScope tx(m_connection, TOperation::OfObject(object, ModifyHandle));
        // Without a level column the list is the whole table, so all its rows are replaced.
        if (levelled)
            bills::execute(m_connection, QStringLiteral("DELETE FROM %1 WHERE %2 = :Level").arg(table, level), {{QStringLiteral("Level"), Variant(m_level)}});
        else
            bills::execute(m_connection, QStringLiteral("DELETE FROM %1").arg(table));
        // With nothing chosen only the delete above runs and the level ends up without members; an
        // IN list with no entries would not be valid SQL.
        if (!chosen.isEmpty()) {
            const QString list = marks.join(u',');
            bills::SqlArgs memberArgs(args.begin() + 1, args.end());
            // Whatever level took them meanwhile, they are this level's now.
            if (m_members.exclusive)
                bills::execute(m_connection, QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(table, member, list), memberArgs);
            // The keys are selected from memberSource and not inserted as given, so a key that is
            // gone from there by now is left out. For areas() the text becomes INSERT INTO TCA018
            // (CityLeveledNo, AdminAreaNo) SELECT :Level, K FROM (...) S WHERE K IN (:M0,:M1).
            if (levelled)
                bills::execute(m_connection, QStringLiteral("INSERT INTO %1 (%2, %3) SELECT :Level, K FROM (%4) S WHERE K IN (%5)")
                                                 .arg(table, level, member, m_members.memberSource, list),
                               args);
            else
                bills::execute(m_connection, QStringLiteral("INSERT INTO %1 (%2) SELECT K FROM (%3) S WHERE K IN (%4)").arg(table, member, m_members.memberSource, list),
                               memberArgs);
        }
        // Last on purpose: a statement that throws goes to the handler below and the commit is
        // skipped.
        tx.commit();
    } catch (const std::exception& e) {
        LastMessage = QStringLiteral("保存失败：") + QString::fromUtf8(e.what());
        MessageBox(this, LastMessage, QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

namespace {

TLevelMembersDlg::Members areas()
{
    // The values are positional and must keep the order of the fields in Members. Both list
    // selects return the same columns, NoPath among them, because the tree filter reads it from
    // the candidates.
    return {"TCA018Dlg", "城市差旅等级设置", "待选城市:", "已选城市:", "请选择城市级别。", "TCA017", "TCA018", "CityLeveledNo", "AdminAreaNo",
            "AdminAreaNo",
            // Leaf areas in use that no level holds.
            QStringLiteral("SELECT A.AdminAreaNo, A.AdminAreaName, A.AdminAreaCode, A.NoPath FROM TAD004 A WHERE A.StopUseState = 1 "
                           "AND NOT EXISTS (SELECT 1 FROM TAD004 C WHERE C.ParentAreaNo = A.AdminAreaNo) "
                           "AND NOT EXISTS (SELECT 1 FROM TCA018 L WHERE L.AdminAreaNo = A.AdminAreaNo) ORDER BY A.NoPath"),
            QStringLiteral("SELECT A.AdminAreaNo, A.AdminAreaName, A.AdminAreaCode, A.NoPath FROM TCA018 L INNER JOIN TAD004 A ON A.AdminAreaNo = L.AdminAreaNo "
                           "WHERE L.CityLeveledNo = :Level ORDER BY A.NoPath"),
            QStringLiteral("SELECT AdminAreaNo AS K FROM TAD004"), true,
            {{"AdminAreaName", "城市"}, {"AdminAreaCode", "助记码"}},
            QStringLiteral("SELECT AdminAreaNo AS No, AdminAreaName AS Name, ParentAreaNo AS ParentNo, NoPath FROM TAD004 WHERE StopUseState = 1 ORDER BY NoPath"),
            "地域导航"};
}

TLevelMembersDlg::Members employees()
{
    // An employee can belong to several departments, and a plain join would list that person once
    // for each. MIN keeps one: with departments 3 and 8 the row takes the path of 3. The left
    // joins keep employees who have no department. HandlerNo IS NOT NULL is needed because NOT IN
    // yields no rows at all once its subselect returns a null.
    return {"TCA020Dlg", "员工差旅等级设置", "待选员工:", "已选员工:", "请选择报销级别。", "TCA019", "TCA020", "ExpenseLeveledNo", "EmpNo", "EmpNo",
            // Employees in use that no level holds, but the super user's own.
            QStringLiteral("SELECT E.EmpNo, E.EmpNm, E.EmpCode, D.NoPath FROM TAF074 E "
                           "LEFT OUTER JOIN (SELECT EmpNo, MIN(DeptNo) AS DeptNo FROM TAF183 WHERE StopUseState = 1 GROUP BY EmpNo) P ON P.EmpNo = E.EmpNo "
                           "LEFT OUTER JOIN TAF066 D ON D.DeptNo = P.DeptNo WHERE E.StopUseState = 1 "
                           "AND NOT EXISTS (SELECT 1 FROM TCA020 L WHERE L.EmpNo = E.EmpNo) "
                           "AND E.EmpNo NOT IN (SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1 AND HandlerNo IS NOT NULL) ORDER BY E.EmpCode, E.EmpNo"),
            QStringLiteral("SELECT E.EmpNo, E.EmpNm, E.EmpCode, D.NoPath FROM TCA020 L INNER JOIN TAF074 E ON E.EmpNo = L.EmpNo "
                           "LEFT OUTER JOIN (SELECT EmpNo, MIN(DeptNo) AS DeptNo FROM TAF183 WHERE StopUseState = 1 GROUP BY EmpNo) P ON P.EmpNo = E.EmpNo "
                           "LEFT OUTER JOIN TAF066 D ON D.DeptNo = P.DeptNo WHERE L.ExpenseLeveledNo = :Level "
                           "AND E.EmpNo NOT IN (SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1 AND HandlerNo IS NOT NULL) ORDER BY E.EmpCode, E.EmpNo"),
            QStringLiteral("SELECT EmpNo AS K FROM TAF074"), true,
            {{"EmpNm", "员工"}, {"EmpCode", "助记码"}},
            QStringLiteral("SELECT DeptNo AS No, DeptNm AS Name, UP AS ParentNo, NoPath FROM TAF066 WHERE StopUseState = 1 ORDER BY ListSn, DeptCode"),
            "部门导航"};
}

// Not exclusive, unlike the other kinds: the same bill type may be barred at several levels, so
// saving one level must leave the rows of the others alone.
TLevelMembersDlg::Members barredBills()
{
    // The member has two names here, BillNo in the table and BillTypeNo in the lists. The
    // candidates bind :Level because a type barred at another level is still a candidate for this
    // one. No tree select is given, so no tree is built.
    return {"TAC001UnExpenseBillForm", "设置不可报票据", " 待选票据", " 已选票据", "请选择报销级别。", "TCA019", "TCA022", "ExpenseLeveledNo", "BillNo",
            "BillTypeNo",
            // The travel subject's bill types in use that the level may still claim.
            QStringLiteral("SELECT T.BillTypeNo, T.BillTypeName, T.BillTypeCode FROM TAC004 T WHERE T.StopUseState = 1 "
                           "AND T.BillTypeNo IN (SELECT K.BillTypeNo FROM TAC007 K INNER JOIN TAC001 S ON S.ChargeSubjectNo = K.ChargeSubjectNo "
                           "WHERE S.TravelMark = 1) "
                           "AND NOT EXISTS (SELECT 1 FROM TCA022 B WHERE B.ExpenseLeveledNo = :Level AND B.BillNo = T.BillTypeNo) ORDER BY T.BillTypeCode"),
            QStringLiteral("SELECT T.BillTypeNo, T.BillTypeName, T.BillTypeCode FROM TCA022 B INNER JOIN TAC004 T ON T.BillTypeNo = B.BillNo "
                           "WHERE B.ExpenseLeveledNo = :Level AND T.StopUseState = 1 ORDER BY T.BillTypeCode"),
            QStringLiteral("SELECT BillTypeNo AS K FROM TAC004"), false,
            {{"BillTypeName", "票据类型"}, {"BillTypeCode", "编码"}}};
}

} // namespace

namespace {

TLevelMembersDlg::Members exemptEmployees()
{
    // The empty level field makes this a list of the whole table: the save clears TCA023 before
    // inserting, and the empty message is never shown because both level checks pass.
    return {"TCA023Dlg", "不受控人员设置", "待选员工:", "已选员工:", "", "TCA021", "TCA023", "", "EmpNo", "EmpNo",
            QStringLiteral("SELECT E.EmpNo, E.EmpNm, E.EmpCode, D.NoPath FROM TAF074 E "
                           "LEFT OUTER JOIN (SELECT EmpNo, MIN(DeptNo) AS DeptNo FROM TAF183 WHERE StopUseState = 1 GROUP BY EmpNo) P ON P.EmpNo = E.EmpNo "
                           "LEFT OUTER JOIN TAF066 D ON D.DeptNo = P.DeptNo WHERE NOT EXISTS (SELECT 1 FROM TCA023 X WHERE X.EmpNo = E.EmpNo) "
                           "AND E.EmpNo NOT IN (SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1 AND HandlerNo IS NOT NULL) ORDER BY E.EmpCode, E.EmpNo"),
            QStringLiteral("SELECT E.EmpNo, E.EmpNm, E.EmpCode, '' AS NoPath FROM TCA023 X INNER JOIN TAF074 E ON E.EmpNo = X.EmpNo ORDER BY E.EmpCode, E.EmpNo"),
            QStringLiteral("SELECT EmpNo AS K FROM TAF074"), true,
            {{"EmpNm", "员工"}, {"EmpCode", "助记码"}}};
}

} // namespace

// The subclasses differ only in the record they hand over; the base class copies it, so a
// temporary will do.
TTCA023Dlg::TTCA023Dlg(TADOConnection& connection, QWidget* parent) : TLevelMembersDlg(exemptEmployees(), connection, parent) {}

TTCA018Dlg::TTCA018Dlg(TADOConnection& connection, QWidget* parent) : TLevelMembersDlg(areas(), connection, parent) {}
TTCA020Dlg::TTCA020Dlg(TADOConnection& connection, QWidget* parent) : TLevelMembersDlg(employees(), connection, parent) {}
TTAC001UnExpenseBillForm::TTAC001UnExpenseBillForm(TADOConnection& connection, QWidget* parent) : TLevelMembersDlg(barredBills(), connection, parent) {}

} // namespace orvia::modules::expenses
