/*
 * Lets the operator tick the units of equipment a service record is about and returns them in
 * Selected. LoadCandidates reads the units matching the filters plus those already on the record,
 * ticks the latter and rebuilds the class tree from the rows it found. Choosing a class only
 * filters the loaded rows, whereas a change of customer, product or serial number queries again.
 * Registering new equipment and viewing a unit's service history open further forms from here.
 * Confirm collects the ticked rows and accepts them only if they belong to one customer.
 */
#include "modules/projects/demands/TFaultEquipmentDialog.h"
#include "modules/projects/common/RowText.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/FormRoutines.h"
#include "modules/projects/ledger/TTBD007Form.h"
#include "modules/projects/ledger/TTBD007_EquipmentServerForm.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "framework/data/rights/TSqlCondition.h"
#include "modules/projects/common/ShownColumns.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::projects {

namespace {

} // namespace

// The units are the system numbers already on the record. They stay on offer whatever the filters
// say and are ticked after each load.
TFaultEquipmentDialog::TFaultEquipmentDialog(TADOConnection& connection, const QString& projNo, const QString& customer, const QStringList& units,
                                             QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_projNo(projNo.trimmed()), m_units(units)
{
    setObjectName(QStringLiteral("FaultEquipmentDialog"));
    setWindowTitle(QStringLiteral("选择故障设备"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* filters = new QFormLayout;
    Customer = new TvqLookUpComboBox2(ClientArea());
    Customer->setObjectName(QStringLiteral("QCustomer"));
    Customer->setDispatchCode(QStringLiteral("TAF071"));
    // Set before the change signal is connected below, so presetting the customer does not start
    // the delayed load.
    if (!customer.trimmed().isEmpty()) Customer->SetValue(customer.trimmed());
    filters->addRow(QStringLiteral("客户:"), Customer);
    Products = new TvqLookUpComboBox2(ClientArea());
    Products->setObjectName(QStringLiteral("QProducts"));
    Products->setDispatchCode(QStringLiteral("TAF068"));
    filters->addRow(QStringLiteral("商品名称:"), Products);
    Serial = new QLineEdit(ClientArea());
    Serial->setObjectName(QStringLiteral("QSerial"));
    filters->addRow(QStringLiteral("序列号:"), Serial);
    column->addLayout(filters);
    auto* split = new QSplitter(ClientArea());
    Classes = new QTreeWidget(split);
    Classes->setObjectName(QStringLiteral("TreeClasses"));
    Classes->setHeaderHidden(true);
    auto* right = new QWidget(split);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    m_grid = new TDBGrid(right);
    m_grid->setObjectName(QStringLiteral("GridCandidates"));
    m_grid->SetDataSet(&Candidates);
    rightColumn->addWidget(m_grid);
    auto* owner = new QHBoxLayout;
    owner->addWidget(new QLabel(QStringLiteral("当前分类所属客户:"), right));
    UnitCustomer = new QLabel(right);
    UnitCustomer->setObjectName(QStringLiteral("labUnitCustomer"));
    owner->addWidget(UnitCustomer, 1);
    rightColumn->addLayout(owner);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 600});
    column->addWidget(split, 1);
    // The marks are typed here; nothing of the candidates is written back.
    Candidates.SetLockType(ltBatchOptimistic);
    // Runs at each opening, so the columns are laid out anew whenever the candidates are read
    // again.
    Candidates.AfterOpen.add([](TDataSet& rows) {
        ShowOnlyColumns(rows, {{"Checked", "勾选"}, {"EquipmentNm", "设备类别"}, {"PrdNm", "设备名称"}, {"EquipmentListNo", "序列号"},
                               {"EquipmentSysNo", "设备系统号"}, {"UserNm", "客户"}, {"ServiceNum", "服务次数"}, {"UsedDeptNm", "使用部门"},
                               {"Name", "使用人员"}, {"OfficeTELNo", "联系电话"}, {"GuaranteeStartDt", "保修开始日期"},
                               {"GuaranteeCourse", "保修结束日期"}});
        // Only the mark may be typed. Everything is locked first and the mark released after, so a
        // column added to the query is read-only without further work.
        for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetReadOnly(true);
        if (TField* mark = rows.FindField(QStringLiteral("Checked"))) mark->SetReadOnly(false);
    });
    // A class chosen shows its candidates alone.
    Candidates.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
        // The slashes around the number make it match whole steps of the path: class 12 is found
        // in "/3/12/40/", but class 1 is not. A class therefore also shows the units of the
        // classes below it.
        accept = m_class.isEmpty() || textOf(rows, "ClsNoPath").contains(u'/' + m_class + u'/');
    });
    // The customer shown under the grid belongs to the current row, so it is renewed at each move.
    Candidates.AfterScroll.add([this](TDataSet&) { showUnitCustomer(); });
    // The service count is a link to the unit's history.
    m_grid->OnGetCellParams = [](TCellParams& cell) {
        if (cell.column && cell.column->FieldName().compare(u"ServiceNum", Qt::CaseInsensitive) == 0) {
            cell.textColor = QColor(Qt::blue);
            cell.font.setUnderline(true);
        }
    };
    // A double click on any column opens the history of the current row, not only one on the
    // count.
    QObject::connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { ShowServices(); });
    // The current item can be null, for example when the tree loses its items, and is then
    // ignored.
    QObject::connect(Classes, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) ChooseClass(item->data(0, Qt::UserRole).toString());
    });
    // Fires on Enter or when the field loses focus, so the serial number needs no pause timer.
    QObject::connect(Serial, &QLineEdit::editingFinished, this, [this] { LoadCandidates(); });
    QObject::connect(Products, &TvqLookUpComboBox2::VQOnChange, this, [this] { LoadCandidates(); });
    // A customer chosen is read half a second later: typing on does not query every letter.
    m_customerPause = new QTimer(this);
    m_customerPause->setSingleShot(true);
    m_customerPause->setInterval(500);
    QObject::connect(m_customerPause, &QTimer::timeout, this, [this] { LoadCandidates(); });
    // Starting a running timer begins its 500 ms again: changes at 0, 300 and 600 ms lead to a
    // single load at 1100 ms.
    QObject::connect(Customer, &TvqLookUpComboBox2::VQOnChange, m_customerPause, qOverload<>(&QTimer::start));
    connect(AddButton(QStringLiteral("btnRegister"), QStringLiteral("设备登记")), &QPushButton::clicked, this, [this] { RegisterEquipment(); });
    connect(AddButton(QStringLiteral("btnColumns"), QStringLiteral("列表字段")), &QPushButton::clicked, this, [this] {
        TDialogFilterColumn chooser(this);
        chooser.LoadFromGridEh(*m_grid);
        // The grid takes over the chosen columns only on OK; otherwise it stays as it was.
        if (chooser.ShowModal() == mrOk) chooser.ApplyToGridEh(*m_grid);
    });
    connect(AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询")), &QPushButton::clicked, this, [this] { LoadCandidates(); });
    connect(AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { Confirm(); });
    connect(AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    SetModalSize(QPoint(800, 600));
    // Comes last because opening the candidates relies on the handlers and controls set up above.
    LoadCandidates();
}

// Rebuilds the tree from the candidates just loaded and returns to the top entry, so a class
// chosen earlier does not survive a reload.
void TFaultEquipmentDialog::fillClasses()
{
    // The classes on the candidates' class paths, under "全部".
    QSet<QString> onPaths;
    TADODataSet rows;
    // The rows are walked in a clone so that the grid's own position is not moved.
    rows.Clone(Candidates);
    // Each step of a path is collected, not just the last: "/3/12/" yields 3 and 12, so the
    // parents needed for the tree are read as well. The set drops repeats.
    for (rows.First(); !rows.Eof(); rows.Next())
        for (const QString& cls : textOf(rows, "ClsNoPath").split(u'/', Qt::SkipEmptyParts)) onPaths.insert(cls.trimmed());
    // Without this, clearing the tree and setting its current item would call ChooseClass while
    // the tree is half built.
    const QSignalBlocker quiet(Classes);
    Classes->clear();
    auto* all = new QTreeWidgetItem(Classes, {QStringLiteral("全部")});
    // The value -1 stands for no class, and ChooseClass turns it into an empty m_class.
    all->setData(0, Qt::UserRole, QStringLiteral("-1"));
    // With no classes there is nothing to look up, and the tree holds the top entry alone.
    if (!onPaths.isEmpty()) {
        TSqlCondition c;
        c.sql(QStringLiteral("SELECT ClsNo, ClsName, ParentClsNo FROM TAF067 WHERE "));
        c.inList(QStringLiteral("ClsNo"), QStringList(onPaths.begin(), onPaths.end()));
        c.sql(QStringLiteral(" ORDER BY NoPath"));
        auto classes = bills::openRows(m_connection, c.Text(), c.Params());
        QHash<QString, QTreeWidgetItem*> made;
        // Ordered by path: a parent comes before its children.
        for (classes->First(); !classes->Eof(); classes->Next()) {
            const QString no = textOf(*classes, "ClsNo"), parentNo = textOf(*classes, "ParentClsNo");
            // A class whose parent is not among those read hangs directly under the top entry and
            // is not lost.
            QTreeWidgetItem* parent = made.value(parentNo, all);
            auto* item = new QTreeWidgetItem(parent, {textOf(*classes, "ClsName")});
            item->setData(0, Qt::UserRole, no);
            made.insert(no, item);
        }
    }
    Classes->expandAll();
    Classes->setCurrentItem(all);
    // The signals are blocked here, so selecting the top entry does not reset the class by itself.
    m_class.clear();
}

// Filters the loaded rows without a new query. The class is stored even when nothing is open yet.
void TFaultEquipmentDialog::ChooseClass(const QString& classNo)
{
    m_class = classNo.trimmed() == u"-1" ? QString() : classNo.trimmed();
    if (!Candidates.Active()) return;
    // The filter goes off before it goes on, so moving from one class to another is a real switch
    // and not a repeat of the same setting. An empty class leaves it off.
    Candidates.SetFiltered(false);
    if (!m_class.isEmpty()) Candidates.SetFiltered(true);
    Candidates.First();
    showUnitCustomer();
}

// Blank when there is no current row, so the customer of an earlier list does not linger.
void TFaultEquipmentDialog::showUnitCustomer()
{
    UnitCustomer->setText(Candidates.Active() && !Candidates.IsEmpty() ? textOf(Candidates, "UserNm") : QString());
}

void TFaultEquipmentDialog::RegisterEquipment()
{
    try {
        // The form is created through its meta object and owned here, so it is destroyed on each
        // way out of this block. If it is not the expected type, nothing is shown and nothing is
        // reloaded.
        std::unique_ptr<QWidget> made(CreateObjectForm(&TTBD007Form::staticMetaObject, QStringLiteral("TBD007"), ShowHidden));
        auto* ledger = qobject_cast<TTBD007Form*>(made.get());
        if (!ledger) return;
        ledger->setWindowTitle(QStringLiteral("服务设备登记"));
        // Both values are set before the form is shown, as the name AppendOnShow implies.
        ledger->AppendOnShow = true;
        ledger->PresetCustomer = Customer->Value().trimmed();
        // When this callback is set, it runs the shown form in place of the dialog call.
        if (RunLedgerForm) {
            ledger->show();
            RunLedgerForm(*ledger);
        } else {
            ledger->ShowAsDialog();
        }
    } catch (const std::exception& e) {
        // The platform's own exceptions carry their text as a QString; for others what() is read
        // as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        ShowMessage(own ? own->message() : QString::fromUtf8(e.what()));
        return;
    }
    // Read again so that equipment just registered can appear. After an error the list is left
    // alone.
    LoadCandidates();
}

void TFaultEquipmentDialog::ShowServices()
{
    if (!Candidates.Active() || Candidates.IsEmpty()) return;
    const TField* count = Candidates.FindField(QStringLiteral("ServiceNum"));
    // A unit without services has no history to open.
    if (!count || count->AsInteger() <= 0) return;
    try {
        TTBD007_EquipmentServerForm records(m_connection, this);
        // The data module is handed over before the form is asked to show the unit.
        records.setDataModule(DataModule());
        records.setWindowTitle(GetPhrase(10004));
        records.ShowEquipment(textOf(Candidates, "EquipmentNo"), textOf(Candidates, "UserNo"),
                              {textOf(Candidates, "UserNo"), textOf(Candidates, "EquipmentSysNo")});
        // As with the ledger form, a callback that is set takes the place of the modal run.
        if (RunServices) RunServices(records);
        else records.ShowModal();
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        ShowMessage(own ? own->message() : QString::fromUtf8(e.what()));
    }
}

// Builds one query from two alternatives, the record's own units or units matching the filters,
// and opens it into Candidates. The values are passed as parameters.
void TFaultEquipmentDialog::LoadCandidates()
{
    const QString customer = Customer->Value().trimmed();
    const QString serial = Serial->text().trimmed();
    const QStringList products = purchasing::ChosenLookupKeys(Products);
    TSqlCondition c;
    // The constant 0 gives each row an unticked mark that exists only in this result. The outer
    // joins keep a unit whose class, product, department, person or customer name is not found.
    // ServiceNum counts the unit's rows in TAD020.
    c.sql(QStringLiteral("SELECT 0 AS Checked, S.EquipmentSysNo, S.PrdListNo AS EquipmentListNo, L.EquipmentNo, K.ClsName AS EquipmentNm, "
                         "P.PrdNm, R.UserNo, U.CAUnitNm AS UserNm, S.UsedDept, S.UsedMan, CD.CustDeptName AS UsedDeptNm, CM.Name, CM.OfficeTELNo, "
                         "L.GuaranteeStartDt, L.GuaranteeCourse, K.NoPath AS ClsNoPath, "
                         "(SELECT COUNT(*) FROM TAD020 X WHERE X.EquipmentSysNo = S.EquipmentSysNo) AS ServiceNum "
                         "FROM TBD009 S INNER JOIN TBD008 L ON L.EquipmentRegNo = S.EquipmentRegNo AND L.RowMark = S.TBD008RowMark "
                         "INNER JOIN TBD007 R ON R.EquipmentRegNo = S.EquipmentRegNo "
                         "LEFT OUTER JOIN TAF067 K ON K.ClsNo = L.EquipmentNo LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
                         "LEFT OUTER JOIN TAD003 CD ON CD.CustDeptNo = S.UsedDept LEFT OUTER JOIN TAD007 CM ON CM.CustManNo = S.UsedMan "
                         "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = R.UserNo WHERE ("));
    c.inList(QStringLiteral("S.EquipmentSysNo"), m_units);
    // Without a customer, products or serial text only the record's own units.
    if (!customer.isEmpty() || !serial.isEmpty() || !products.isEmpty()) {
        // A null StopUseState is read as 1, so only units explicitly set to another value drop
        // out. The terms in this bracket do not touch the record's own units, which the first
        // alternative already lets in.
        c.sql(QStringLiteral(" OR (COALESCE(S.StopUseState, 1) = 1"));
        if (!customer.isEmpty()) c.sql(QStringLiteral(" AND R.UserNo = ")).value(Variant(customer));
        if (!products.isEmpty()) c.sql(QStringLiteral(" AND L.PrdWithinNo IN ")).valueList(products);
        purchasing::AddContainsTerm(c, QStringLiteral("S.PrdListNo"), serial);
        // Leaves out units that are on another demand in state REA. This record's own number is
        // exempt, so its demand does not block its units.
        c.sql(QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TAD020 A INNER JOIN TDF005 D ON D.ProjNo = A.ProjNo "
                             "WHERE A.EquipmentSysNo = S.EquipmentSysNo AND D.BlProcStateNo = 'REA' AND D.ProjNo <> "))
            .value(Variant(m_projNo))
            .sql(QStringLiteral("))"));
    }
    c.sql(QStringLiteral(") ORDER BY K.ClsName, S.PrdListNo, S.EquipmentSysNo"));
    // Closed before the command is changed. The parameters are then found by the names in the new
    // text, so they can be filled only after it is set.
    Candidates.Close();
    Candidates.SetConnection(&m_connection);
    Candidates.SetCommandText(c.Text());
    for (const auto& [name, value] : c.Params()) Candidates.Parameters().ParamByName(name).SetValue(value);
    Candidates.Open();
    // A fresh result has all marks at 0, so the record's own units are ticked again here.
    for (const QString& unit : m_units) Check(unit);
    fillClasses();
    // fillClasses has just cleared the class, so the filter is switched off to match. Going back
    // to the first row undoes the moves made by Check.
    Candidates.SetFiltered(false);
    Candidates.First();
    showUnitCustomer();
}

// Returns false when the list is not open or does not hold the unit. On success the row it changed
// stays the current one.
bool TFaultEquipmentDialog::Check(const QString& systemNo, bool checked)
{
    if (!Candidates.Active() || !Candidates.Locate(QStringLiteral("EquipmentSysNo"), Variant(systemNo.trimmed()))) return false;
    Candidates.Edit();
    Candidates.FieldByName(QStringLiteral("Checked")).SetValue(Variant(checked ? 1 : 0));
    // Posts to the local batch only, which nothing here sends to the database.
    Candidates.Post();
    return true;
}

// Gathers the ticked rows and closes with OK if they share one customer. Ticking nothing is
// accepted too and gives an empty selection.
void TFaultEquipmentDialog::Confirm()
{
    std::vector<Unit> chosen;
    if (Candidates.Active()) {
        // A tick still being edited is posted first, as it would otherwise not be counted
        // reliably.
        if (Candidates.State() != dsBrowse) Candidates.Post();
        for (Candidates.First(); !Candidates.Eof(); Candidates.Next()) {
            const TField& mark = Candidates.FieldByName(QStringLiteral("Checked"));
            if (mark.IsNull() || mark.AsInteger() == 0) continue;
            chosen.push_back({textOf(Candidates, "EquipmentSysNo"), textOf(Candidates, "EquipmentNo"), textOf(Candidates, "PrdNm"),
                              textOf(Candidates, "EquipmentListNo"), textOf(Candidates, "UserNo"), textOf(Candidates, "UsedDept"),
                              textOf(Candidates, "UsedMan")});
        }
    }
    // Comparing each unit with the first is enough to find a second customer. With nothing chosen
    // the loop does not run, so front() is not called on an empty vector.
    for (const Unit& unit : chosen)
        if (unit.customer != chosen.front().customer) {
            MessageBox(this, GetPhrase(10021), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            // The dialog stays open with its ticks, and Selected keeps what it held before.
            return;
        }
    Selected = std::move(chosen);
    setModalResult(mrOk);
}

} // namespace orvia::modules::projects
