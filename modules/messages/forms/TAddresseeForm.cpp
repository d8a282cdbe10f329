/*
 * Lets the operator pick the employees a message goes to by moving rows between a candidate list
 * and a chosen list. Reopen loads the departments and people, and refilter then derives the
 * visible candidates from the department, contact boxes and search text, sorts both sides and
 * refills the grids. Grid row numbers serve as positions in m_shown and m_chosen, so a change to
 * the lists has to end in refilter. Send rights take effect only while loading and must be set
 * before it. Accept turns the chosen rows into the result.
 */
#include "modules/messages/forms/TAddresseeForm.h"

#include "framework/dialogs/pick/TPickDialog.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/messages/core/MessageRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <cmath>

namespace orvia::modules::messages {

namespace {
// The path of the root item. refilter compares it for equality and then skips the department test,
// so at the root rows show whatever their own path is.
const QString RootPath = QStringLiteral("/A1/");

QString field(TDataSet& rows, const char* name) { return rows.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); }

QList<int> selectedRows(QTableWidget* grid)
{
    // Falls back to the current row when nothing is selected. Sorting puts the rows in grid order,
    // whatever order they were clicked in, so they are moved from top to bottom.
    QList<int> out;
    for (const QModelIndex& i : grid->selectionModel()->selectedRows()) out << i.row();
    if (out.isEmpty() && grid->currentRow() >= 0) out << grid->currentRow();
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

TAddresseeForm::TAddresseeForm(QWidget* parent) : TVQInfoRootForm(parent)
{
    setObjectName(QStringLiteral("AddresseeForm"));
    setWindowTitle(QStringLiteral("选择收件人"));
    resize(760, 480);
    auto* grid = new QGridLayout(ClientArea());
    grid->addWidget(new QLabel(QStringLiteral(" 部门列表"), ClientArea()), 0, 0);
    DeptTreeView = new QTreeWidget(ClientArea());
    DeptTreeView->setObjectName(QStringLiteral("DeptTreeView"));
    DeptTreeView->setHeaderHidden(true);
    grid->addWidget(DeptTreeView, 1, 0, 3, 1);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("员工:"), ClientArea()));
    EmpNmEdit = new QLineEdit(ClientArea());
    EmpNmEdit->setObjectName(QStringLiteral("EmpNmEdit"));
    searchRow->addWidget(EmpNmEdit);
    IfCheckRele = new QCheckBox(QStringLiteral("常用联系人"), ClientArea());
    IfCheckRele->setObjectName(QStringLiteral("IfCheckRele"));
    CheckBoxLinkman = new QCheckBox(QStringLiteral("今天联系人"), ClientArea());
    CheckBoxLinkman->setObjectName(QStringLiteral("CheckBoxLinkman"));
    SetNewEmp = new QPushButton(QStringLiteral("设置常用联系人"), ClientArea());
    SetNewEmp->setObjectName(QStringLiteral("SetNewEmp"));
    SetNewEmp->setToolTip(QStringLiteral("把发送员工设为我的常用人员"));
    for (QWidget* w : {static_cast<QWidget*>(IfCheckRele), static_cast<QWidget*>(CheckBoxLinkman), static_cast<QWidget*>(SetNewEmp)})
        searchRow->addWidget(w);
    grid->addLayout(searchRow, 0, 1, 1, 3);
    auto table = [this](const char* name, const QStringList& titles) {
        auto* t = new QTableWidget(0, titles.size(), ClientArea());
        t->setObjectName(QString::fromLatin1(name));
        t->setHorizontalHeaderLabels(titles);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The widget must not sort by itself: its rows would no longer match the positions in
        // m_shown and m_chosen, and the buttons would move the wrong people. Header clicks go to
        // SortByTitle instead, which sorts the lists.
        t->setSortingEnabled(false);
        t->verticalHeader()->hide();
        return t;
    };
    gridResult = table("gridResult", {PhraseOr(11042, QStringLiteral("员工姓名")), QStringLiteral("手机号码")});
    gridSend = table("gridSend", {QStringLiteral("部门"), PhraseOr(11042, QStringLiteral("员工姓名")), QStringLiteral("手机号码")});
    grid->addWidget(gridResult, 1, 1, 2, 1);
    auto* moves = new QVBoxLayout;
    const std::pair<const char*, const char*> buttons[] = {{"SpeedButton1", ">"}, {"SpeedButton2", "<"}, {"SpeedButton3", ">>"}, {"SpeedButton4", "<<"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(QString::fromLatin1(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        moves->addWidget(b);
    }
    grid->addLayout(moves, 1, 2);
    grid->addWidget(gridSend, 1, 3, 2, 1);
    NumLabel = new QLabel(ClientArea());
    NumLabel->setObjectName(QStringLiteral("NumLabel"));
    LabelNum = new QLabel(ClientArea());
    LabelNum->setObjectName(QStringLiteral("LabelNum"));
    grid->addWidget(NumLabel, 3, 1);
    grid->addWidget(LabelNum, 3, 3);
    auto* ok = AddButton(QStringLiteral("btOk"), QStringLiteral("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Accept(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(findChild<QPushButton*>(QStringLiteral("SpeedButton1")), &QPushButton::clicked, this, [this] { AddCandidates(selectedRows(gridResult)); });
    connect(findChild<QPushButton*>(QStringLiteral("SpeedButton2")), &QPushButton::clicked, this, [this] { RemoveChosen(selectedRows(gridSend)); });
    // The double arrows pass no rows and set the all flag, which builds the positions from the
    // list itself.
    connect(findChild<QPushButton*>(QStringLiteral("SpeedButton3")), &QPushButton::clicked, this, [this] { AddCandidates({}, true); });
    connect(findChild<QPushButton*>(QStringLiteral("SpeedButton4")), &QPushButton::clicked, this, [this] { RemoveChosen({}, true); });
    for (QTableWidget* g : {gridResult, gridSend})
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, g](int column) { SortByTitle(g, column); });
    connect(gridResult, &QTableWidget::cellDoubleClicked, this, [this] { AddCandidates(selectedRows(gridResult)); });
    connect(gridSend, &QTableWidget::cellDoubleClicked, this, [this] { RemoveChosen(selectedRows(gridSend)); });
    // Connected to clicked, not toggled: the handlers call setChecked on both boxes, which does
    // not emit clicked, so they do not call each other.
    connect(IfCheckRele, &QCheckBox::clicked, this, [this](bool on) { ShowFrequentContacts(on); });
    connect(CheckBoxLinkman, &QCheckBox::clicked, this, [this](bool on) { ShowTodaysContacts(on); });
    connect(SetNewEmp, &QPushButton::clicked, this, [this] {
        // Qt does not support exceptions leaving a slot, so database errors are shown here.
        try {
            SetFrequentContacts();
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_ICONERROR);
        }
    });
    // Each change of the text restarts the timer, so the lists are filtered once, 200 ms after the
    // last keystroke, and not for every letter.
    m_timer.setSingleShot(true);
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, [this] { refilter(); });
    connect(EmpNmEdit, &QLineEdit::textChanged, this, [this] { m_timer.start(); });
    connect(DeptTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The current item can be null, for instance when the tree loses its items.
        if (item) SelectDepartment(item->data(0, Qt::UserRole).toString());
    });
}

// Only stores the limit; lists that are already loaded keep their rows until the next Reopen.
// Without a limit no department is left out.
void TAddresseeForm::ApplySendRights() { m_allowed = GetMessageDeptLimit(connection(), 233); }

void TAddresseeForm::Reopen()
{
    WaitCursor wait;
    // Clearing the tree and setting the current item would otherwise call SelectDepartment, and so
    // refilter, while the lists are half loaded.
    const QSignalBlocker blocker(DeptTreeView);
    DeptTreeView->clear();
    auto* root = new QTreeWidgetItem(DeptTreeView, {QStringLiteral(" 全部")});
    // The root carries "-1" as its number, so SelectDepartment("-1") finds it like any department
    // and goes back to the whole list.
    root->setData(0, Qt::UserRole, QStringLiteral("-1"));
    root->setData(0, Qt::UserRole + 1, RootPath);
    QHash<QString, QTreeWidgetItem*> nodes;
    auto depts = bills::openRows(connection(), QStringLiteral("SELECT DeptNo, DeptNm, UP, NoPath, ListSn FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath"));
    for (depts->First(); !depts->Eof(); depts->Next()) {
        const QString no = field(*depts, "DeptNo");
        if (m_allowed && !m_allowed->contains(no)) continue;
        // A parent is found only if its row came earlier, which the order by NoPath gives where a
        // child's path extends its parent's. A department whose parent was left out, for example
        // by the send rights, hangs directly under the root.
        QTreeWidgetItem* parent = nodes.value(field(*depts, "UP"), root);
        auto* node = new QTreeWidgetItem(parent, {field(*depts, "DeptNm")});
        node->setData(0, Qt::UserRole, no);
        node->setData(0, Qt::UserRole + 1, field(*depts, "NoPath"));
        nodes.insert(no, node);
    }
    DeptTreeView->expandAll();
    DeptTreeView->setCurrentItem(root);
    m_path = RootPath;
    m_candidates.clear();
    auto rows = bills::openRows(connection(),
                                QStringLiteral("SELECT E.EmpNo, R.DeptNo, D.NoPath, E.EmpNm, E.EmpCode, D.DeptNm, (SELECT MIN(M.MessageReg) FROM "
                                               "VAX017_MobileNo M WHERE M.ManNo = E.EmpNo) AS CallNo FROM TAF183 R INNER JOIN TAF066 D ON "
                                               "D.DeptNo = R.DeptNo INNER JOIN TAF074 E ON E.EmpNo = R.EmpNo WHERE R.StopUseState = 1 AND "
                                               "D.StopUseState = 1 AND E.StopUseState = 1 ORDER BY E.EmpCode, R.DeptNo"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // The query returns a row for each department an employee belongs to, so somebody in two
        // departments is two candidates. That is why rows are told apart by employee and
        // department together.
        Row r{field(*rows, "EmpNo"), field(*rows, "EmpNm"), field(*rows, "EmpCode"), field(*rows, "DeptNo"), field(*rows, "DeptNm"),
              field(*rows, "NoPath"), field(*rows, "CallNo")};
        if (m_allowed && !m_allowed->contains(r.deptNo)) continue;
        m_candidates.push_back(r);
    }
    // Loading starts with nobody chosen; callers that want a selection have to set it afterwards,
    // as LoadSelection does.
    m_chosen.clear();
    m_loaded = true;
    refilter();
}

void TAddresseeForm::FormShow()
{
    TVQInfoRootForm::FormShow();
    if (!m_loaded) Reopen();
    // A selection from LoadSelection survives exactly one showing. Otherwise the people left from
    // the last use go back to the candidates, so the form opens with an empty right side.
    if (!m_selectionLoaded && !m_chosen.empty()) RemoveChosen({}, true);
    m_selectionLoaded = false;
    refilter();
    EmpNmEdit->setFocus();
}

void TAddresseeForm::LoadSelection(const TInfoManList& receivers, bool employees)
{
    // The receivers are looked up among the candidates, so these must be loaded first.
    if (!m_loaded) Reopen();
    // The old selection is put back before the new one is matched; otherwise somebody chosen
    // before and wanted again would not be found, and the others would be lost from both lists.
    for (Row& r : m_chosen) m_candidates.push_back(r);
    m_chosen.clear();
    EmpNmEdit->clear();
    if (employees)
        for (const TInfoMan& man : receivers) {
            // Matched by employee number alone, taking the first row that fits. Receivers who are
            // not among the candidates, such as stopped employees or those outside the send
            // rights, are passed over.
            auto it = std::find_if(m_candidates.begin(), m_candidates.end(), [&](const Row& r) { return r.empNo == man.ManNo; });
            if (it == m_candidates.end()) continue;
            m_chosen.push_back(*it);
            // Moved and not copied, so a row is in one list at a time.
            m_candidates.erase(it);
        }
    // Tells the next FormShow to keep this selection.
    m_selectionLoaded = true;
    refilter();
}

void TAddresseeForm::SelectDepartment(const QString& deptNo)
{
    // A number the tree does not hold leaves the root path in place, which shows all departments.
    m_path = RootPath;
    QList<QTreeWidgetItem*> found;
    for (QTreeWidgetItemIterator it(DeptTreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == deptNo) {
            m_path = (*it)->data(0, Qt::UserRole + 1).toString();
            // When the tree itself made the call, the item is current already. For a call from
            // code it is set here with signals blocked, as the change would call this method
            // again.
            if (DeptTreeView->currentItem() != *it) {
                const QSignalBlocker blocker(DeptTreeView);
                DeptTreeView->setCurrentItem(*it);
            }
        }
    refilter();
}

void TAddresseeForm::Search(const QString& text)
{
    // Blocking the signal keeps the new text from starting the timer, and stopping it drops an
    // older pending run, so the result is there when the method returns.
    const QSignalBlocker blocker(EmpNmEdit);
    EmpNmEdit->setText(text);
    m_timer.stop();
    refilter();
}

void TAddresseeForm::ShowFrequentContacts(bool on)
{
    // A click has set the box already; this line serves callers from code.
    IfCheckRele->setChecked(on);
    if (on) {
        // The two contact boxes exclude each other, since refilter asks for one list of people
        // only.
        CheckBoxLinkman->setChecked(false);
        m_timer.stop();
        const QSignalBlocker blocker(EmpNmEdit);
        // The search starts empty so that all the contacts show; text typed afterwards narrows
        // them as usual.
        EmpNmEdit->clear();
    }
    // Departments play no part while contacts are shown, so the tree is usable only with both
    // boxes off.
    DeptTreeView->setEnabled(!on && !CheckBoxLinkman->isChecked());
    refilter();
}

void TAddresseeForm::ShowTodaysContacts(bool on)
{
    CheckBoxLinkman->setChecked(on);
    if (on) {
        // The counterpart of ShowFrequentContacts: it clears the other box and drops the pending
        // search in the same way.
        IfCheckRele->setChecked(false);
        m_timer.stop();
        const QSignalBlocker blocker(EmpNmEdit);
        EmpNmEdit->clear();
    }
    DeptTreeView->setEnabled(!on && !IfCheckRele->isChecked());
    refilter();
}

QStringList TAddresseeForm::contactsOf(bool today) const
{
    const QString me = SenderProfile::Current().EmpNo;
    QStringList out;
    std::unique_ptr<TDataSet> rows;
    if (today) {
        // The server reads his own messages of today.
        rows = OpenMessageRows(connection(), QStringLiteral("RDA002_TodaysAddressees"), {});
    } else {
        // The alias gives the column the same name as in the other source, so one loop reads both.
        rows = bills::openRows(connection(), QStringLiteral("SELECT RelevancyEmpNoList AS EmpNo FROM TDA024 WHERE RegManNo = :Me"),
                               {{QStringLiteral("Me"), Variant(me)}});
    }
    for (rows->First(); !rows->Eof(); rows->Next()) out << field(*rows, "EmpNo");
    return out;
}

void TAddresseeForm::refilter()
{
    const QString text = EmpNmEdit->text().trimmed();
    const bool contacts = IfCheckRele->isChecked() || CheckBoxLinkman->isChecked();
    QStringList people;
    // The contacts are read from the database on each run while a contact box is ticked, so newly
    // saved ones show at the next refilter.
    if (contacts) people = contactsOf(CheckBoxLinkman->isChecked());
    m_shown.clear();
    for (const Row& r : m_candidates) {
        // Contacts replace the department test and do not add to it. Otherwise a row stays if its
        // path starts with the selected one: "/A1/B2/" also keeps people in "/A1/B2/C3/".
        if (contacts ? !people.contains(r.empNo) : (m_path != RootPath && !r.noPath.startsWith(m_path))) continue;
        // The text may stand anywhere in the name or the code, in either case of letters.
        if (!text.isEmpty() && !r.empNm.contains(text, Qt::CaseInsensitive) && !r.empCode.contains(text, Qt::CaseInsensitive)) continue;
        m_shown.push_back(r);
    }
    // m_shown is a copy, so sorting it leaves the order of m_candidates alone. m_chosen is sorted
    // in place, and that is also the order in which Accept returns the receivers.
    sortRows(m_shown, m_resultSort, false);
    sortRows(m_chosen, m_sendSort, true);
    fillGrids();
}

// The text a grid's column shows of a row: candidates name and mobile, chosen ones department, name and mobile.
QString TAddresseeForm::columnText(const Row& r, int column, bool chosenGrid)
{
    // The chosen grid has the department in front, so its columns 0, 1 and 2 become -1, 0 and 1,
    // and the last two share their cases with the candidate grid.
    if (chosenGrid) --column;
    switch (column) {
    case -1: return r.deptNm;
    case 0: return r.empNm;
    default: return r.callNo;
    }
}

void TAddresseeForm::sortRows(std::vector<Row>& rows, const GridSort& sort, bool chosenGrid)
{
    // A negative column means no title was chosen, and the rows keep the order they have.
    if (sort.column < 0) return;
    // The stable sort leaves rows with equal text in their former order. Both directions compare
    // strictly, as the sort requires; equal texts must give false either way.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const int c = QString::compare(columnText(a, sort.column, chosenGrid), columnText(b, sort.column, chosenGrid));
        return sort.order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
}

void TAddresseeForm::SortByTitle(QTableWidget* grid, int column)
{
    GridSort& sort = grid == gridSend ? m_sendSort : m_resultSort;
    // A second click on the same title turns ascending into descending, and any other click starts
    // ascending. The order must be worked out before the column is overwritten, since it compares
    // with the old one.
    sort.order = sort.column == column && sort.order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sort.column = column;
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setSortIndicator(column, sort.order);
    refilter();
}

void TAddresseeForm::fillGrids()
{
    // Rebuilt from nothing each time, which makes grid row i the entry i of its list. The
    // selection does not outlast this.
    gridResult->setRowCount(0);
    for (const Row& r : m_shown) {
        const int i = gridResult->rowCount();
        gridResult->insertRow(i);
        gridResult->setItem(i, 0, new QTableWidgetItem(r.empNm));
        gridResult->setItem(i, 1, new QTableWidgetItem(r.callNo));
    }
    gridSend->setRowCount(0);
    for (const Row& r : m_chosen) {
        const int i = gridSend->rowCount();
        gridSend->insertRow(i);
        gridSend->setItem(i, 0, new QTableWidgetItem(r.deptNm));
        gridSend->setItem(i, 1, new QTableWidgetItem(r.empNm));
        gridSend->setItem(i, 2, new QTableWidgetItem(r.callNo));
    }
    NumLabel->setText(GetPhrase(11048).replace(QStringLiteral("%s"), QString::number(m_shown.size())));
    // Counts rows, so an employee chosen under two departments counts twice.
    LabelNum->setText(GetPhrase(11043) + QString::number(m_chosen.size()) + GetPhrase(11044));
}

void TAddresseeForm::AddCandidates(const QList<int>& rows, bool all)
{
    QList<int> picked = rows;
    if (all) {
        picked.clear();
        // Takes the positions in m_shown, so ">>" moves only the people the current filter shows,
        // not all candidates.
        for (int i = 0; i < int(m_shown.size()); ++i) picked << i;
    }
    // Without a loaded profile the sender is unknown and the test against choosing oneself is
    // skipped.
    const QString me = SenderProfile::Current().Loaded ? SenderProfile::Current().EmpNo : QString();
    // The positions refer to m_shown, which the loop does not change; only m_candidates shrinks,
    // and m_shown is rebuilt at the end.
    for (int i : picked) {
        if (i < 0 || i >= int(m_shown.size())) continue;
        const Row r = m_shown[size_t(i)];
        // The sender is refused with a message, and the other picked rows still move.
        if (!me.isEmpty() && r.empNo == me) {
            MessageBox(this, GetPhrase(11047).replace(QStringLiteral("%s"), r.empNm), GetPhrase(7008), MB_ICONINFORMATION);
            continue;
        }
        // The same employee under another department is not a duplicate and may be added.
        if (std::any_of(m_chosen.begin(), m_chosen.end(), [&](const Row& c) { return c.empNo == r.empNo && c.deptNo == r.deptNo; })) continue;
        m_chosen.push_back(r);
        std::erase_if(m_candidates, [&](const Row& c) { return c.empNo == r.empNo && c.deptNo == r.deptNo; });
    }
    refilter();
}

void TAddresseeForm::RemoveChosen(const QList<int>& rows, bool all)
{
    QList<int> picked = rows;
    if (all) {
        picked.clear();
        for (int i = 0; i < int(m_chosen.size()); ++i) picked << i;
    }
    // The rows are copied out before anything is erased, because erasing shifts the positions:
    // with 0 and 1 picked out of three, position 1 would mean the third row once the first is
    // gone.
    std::vector<Row> back;
    for (int i : picked)
        if (i >= 0 && i < int(m_chosen.size())) back.push_back(m_chosen[size_t(i)]);
    for (const Row& r : back) {
        std::erase_if(m_chosen, [&](const Row& c) { return c.empNo == r.empNo && c.deptNo == r.deptNo; });
        // Returned rows go to the end of the candidates, so without a sort column they appear
        // last.
        m_candidates.push_back(r);
    }
    refilter();
}

std::function<int(TPickDialog&)>& TAddresseeForm::ContactChoiceRunner()
{
    // Empty unless somebody assigns a function, in which case SetFrequentContacts calls that
    // instead of running the dialog.
    static std::function<int(TPickDialog&)> runner;
    return runner;
}

void TAddresseeForm::SetFrequentContacts()
{
    // The choice starts with the stored contacts plus everyone chosen now, without repeating a
    // number, so accepting it unchanged adds the current receivers.
    QStringList preset = contactsOf(false);
    for (const Row& r : m_chosen)
        if (!preset.contains(r.empNo)) preset << r.empNo;
    // The employees in use but himself (in use only: the choice offers no stopped ones).
    const std::unique_ptr<TADODataSet> employees = bills::openRows(
        connection(), QStringLiteral("SELECT TAF074.EmpNo AS ID, TAF074.EmpCode AS Code, TAF074.EmpNm AS Name, TAF066.NoPath FROM TAF074 "
                                     "LEFT OUTER JOIN TAF183 ON TAF183.EmpNo = TAF074.EmpNo LEFT OUTER JOIN TAF066 ON TAF066.DeptNo = "
                                     "TAF183.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1 AND TAF074.StopUseState = 1 "
                                     "AND TAF074.EmpNo <> :Me ORDER BY TAF074.EmpCode, TAF074.EmpNm"),
        {{QStringLiteral("Me"), Variant(SenderProfile::Current().EmpNo)}});
    TPickDialog dialog(this);
    dialog.SetDefinitionName(QStringLiteral("TVQEmpMutiSelect"));
    TLookupSelectRequest& request = dialog.request;
    // The request holds a plain pointer, so the data set has to outlive the dialog. It does
    // because it is declared first and therefore destroyed last.
    request.source = employees.get();
    request.keyField = QStringLiteral("ID");
    request.codeField = QStringLiteral("Code");
    request.nameField = QStringLiteral("Name");
    request.title = QStringLiteral("设置常用人员");
    request.multiple = true;
    request.showStopItems = false;
    request.canAppend = false;
    request.selectedIds = preset;
    // The request must be filled in completely before this call.
    dialog.Prepare();
    dialog.setWindowTitle(request.title);
    const int answer = ContactChoiceRunner() ? ContactChoiceRunner()(dialog) : dialog.exec();
    // Anything but acceptance leaves the stored contacts as they were.
    if (answer != QDialog::Accepted) return;
    // The numbers go to the procedure as one string, for example "7,12".
    bills::callProcedure(connection(), QStringLiteral("RDA024_SetContacts;1"),
                         {{QStringLiteral("@RegManNo"), Variant(QString())}, {QStringLiteral("@ContactList"), Variant(dialog.SelectedIds.join(u','))}});
    // The grid shows these very contacts only while that box is ticked; otherwise nothing on view
    // has changed.
    if (IfCheckRele->isChecked()) refilter();
}

void TAddresseeForm::Accept()
{
    // The form can be accepted repeatedly, so the receivers of an earlier run are dropped first.
    // Cancelling does not come here and leaves m_result alone.
    m_result.clear();
    for (const Row& r : m_chosen) {
        TInfoMan m;
        m.ManNo = r.empNo;
        m.ManNm = r.empNm;
        m.DeptNo = r.deptNo;
        m.DeptNm = r.deptNm;
        m.MobileNo = r.callNo;
        m.ManType = int(PartyType::Employee);
        m_result.push_back(m);
    }
    // Set last, when the result is complete, because the caller may read it as soon as the form
    // ends.
    setModalResult(mrOk);
}

QStringList TAddresseeForm::CandidateNames() const
{
    QStringList out;
    // Reads m_shown, so the names follow the filter and the sort order of the grid.
    for (const Row& r : m_shown) out << r.empNm;
    return out;
}

QStringList TAddresseeForm::ChosenNames() const
{
    QStringList out;
    // One name for each chosen row; an employee chosen under two departments appears twice.
    for (const Row& r : m_chosen) out << r.empNm;
    return out;
}

QStringList TAddresseeForm::DepartmentNames() const
{
    QStringList out;
    // Walks the tree from the top, each parent before its children, and includes the root's own
    // caption.
    for (QTreeWidgetItemIterator it(DeptTreeView); *it; ++it) out << (*it)->text(0);
    return out;
}

} // namespace orvia::modules::messages
