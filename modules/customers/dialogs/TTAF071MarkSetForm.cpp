/*
 * Shows the addresses, departments and people of one unit on three tabs and lets their marks be
 * changed. SetUnit loads the three datasets, and BtnSet, BtnOK and BtnCan switch between viewing
 * and editing through setEditing. Changes are held in the datasets until BtnOK writes them with
 * its own UPDATE statements and loads the unit again. The arrays of datasets and Tables are
 * matched by index, so their order has to stay the same.
 */
#include "modules/customers/dialogs/TTAF071MarkSetForm.h"

#include "framework/data/checks/StockRoutines.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// One tab's table: owner is the column compared with the unit number, key the one that finds a row
// for the update. The order within shown matters: entry 0 is the descriptive text, which stays
// read-only, and entries 1 to 3 are the marks that can be edited and are written.
struct MarkTable {
    const char* table;
    const char* caption;
    const char* owner;
    const char* key;
    const char* shown[4];
};
constexpr MarkTable Tables[] = {
    {"TBD030", "外部单位地址", "ExteriorUnitNo", "ExteriorUnitAddressNo",
     {"ExteriorUnitAddress", "IfReceiveGoodsAddress", "IfReceiveInvAddress", "ContactMark"}},
    {"TAD003", "外部单位部门", "CustNo", "CustDeptNo", {"CustDeptName", "IfReceiveGoodsDept", "IfReceiveInvDept", "ContactMark"}},
    {"TAD007", "外部单位人员", "CustNo", "CustManNo", {"Name", "IfReceiveGoodsMan", "IfReceiveInvMan", "ContactMark"}},
};

} // namespace

TTAF071MarkSetForm::TTAF071MarkSetForm(TADOConnection& connection, QWidget* parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TAF071MarkSetForm"));
    setWindowTitle(QStringLiteral("外部单位关联信息设置"));
    resize(600, 400);
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TADODataSet* sets[] = {&ADODataSet1, &ADODataSet2, &ADODataSet3};
    for (int i = 0; i < 3; ++i) {
        auto* source = new TDataSource(this);
        source->setDataSet(sets[i]);
        auto* grid = new TDBGrid(PageControl);
        grid->setObjectName(QStringLiteral("Grid") + QString::number(i + 1));
        grid->SetDataSource(source);
        PageControl->addTab(grid, QString::fromUtf8(Tables[i].caption));
        sets[i]->SetConnection(&m_connection);
        // With batch locking a Post stays in the dataset's own cache. That lets BtnCanClick take
        // back rows already posted, and lets BtnOKClick find the changed ones by their status.
        sets[i]->SetLockType(ltBatchOptimistic);
    }
    layout->addWidget(PageControl, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    BtnSet = button("BtnSet", "设置");
    BtnOK = button("BtnOK", "确定");
    BtnCan = button("BtnCan", "取消");
    Button4 = button("Button4", "退出");
    layout->addLayout(buttons);
    connect(BtnSet, &QPushButton::clicked, this, [this] { BtnSetClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCan, &QPushButton::clicked, this, [this] { BtnCanClick(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    // No dataset is open yet, so this sets just the buttons; SetUnit calls it again once there are
    // fields to lock.
    setEditing(false);
}

void TTAF071MarkSetForm::SetUnit(const QString& unitNo)
{
    m_unit = unitNo.trimmed();
    TADODataSet* sets[] = {&ADODataSet1, &ADODataSet2, &ADODataSet3};
    for (int i = 0; i < 3; ++i) {
        TADODataSet& ds = *sets[i];
        ds.Close();
        // Table and column names cannot be bound as parameters, so they come from the constants in
        // Tables, while the unit number is bound. For the first tab the condition reads
        // ExteriorUnitNo = :Unit.
        ds.SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE %2 = :Unit ORDER BY ID").arg(QLatin1String(Tables[i].table), QLatin1String(Tables[i].owner)));
        ds.Parameters().ParamByName(QStringLiteral("Unit")).Value = Variant(m_unit);
        ds.Open();
        TDatasetTranslation(&ds, 0).TranslateFields(QLatin1String(Tables[i].table));
        for (int f = 0; f < ds.FieldCount(); ++f) {
            TField& field = ds.Fields(f);
            bool shown = false;
            // SELECT * brings in every column, including the key the update needs; those not
            // listed in shown are hidden from the grid but stay readable.
            for (const char* s : Tables[i].shown) shown = shown || field.FieldName().compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
            field.SetVisible(shown);
        }
    }
    setEditing(false);
}

// Sets the buttons and the fields together, so the grid accepts input just while BtnOK and BtnCan
// are enabled. A field is open only when editing is on and it is one of the three marks; the
// search starts at index 1 to leave out the text.
void TTAF071MarkSetForm::setEditing(bool on)
{
    m_editing = on;
    BtnSet->setEnabled(!on);
    BtnOK->setEnabled(on);
    BtnCan->setEnabled(on);
    TADODataSet* sets[] = {&ADODataSet1, &ADODataSet2, &ADODataSet3};
    for (int i = 0; i < 3; ++i) {
        if (!sets[i]->Active()) continue;
        for (int f = 0; f < sets[i]->FieldCount(); ++f) {
            TField& field = sets[i]->Fields(f);
            bool mark = false;
            for (int m = 1; m < 4; ++m) mark = mark || field.FieldName().compare(QLatin1String(Tables[i].shown[m]), Qt::CaseInsensitive) == 0;
            field.SetReadOnly(!(on && mark));
        }
    }
}

void TTAF071MarkSetForm::BtnSetClick() { setEditing(true); }

void TTAF071MarkSetForm::BtnOKClick()
{
    TADODataSet* sets[] = {&ADODataSet1, &ADODataSet2, &ADODataSet3};
    // A mark changed in a row still being edited has to be posted first, or the loop below would
    // not meet it as a modified row.
    for (TADODataSet* ds : sets)
        if (ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert)) ds->Post();
    {
        // The updates of all three tables run inside this one scope, and its commit comes after
        // the last of them; an exception on the way leaves the block without reaching it.
        TOperationScope scope(m_connection, TOperation::OfBill(UnitFormKind, 203, {}));
        for (int i = 0; i < 3; ++i) {
            TADODataSet& ds = *sets[i];
            if (!ds.Active()) continue;
            const MarkTable& t = Tables[i];
            for (ds.First(); !ds.Eof(); ds.Next()) {
                // Rows left as they were are skipped, so their marks are not written and do not
                // reset those of other rows.
                if (ds.RecordStatus() != RowStatus::Modified) continue;
                bills::SqlArgs args;
                for (int m = 1; m < 4; ++m) {
                    const TField& f = ds.FieldByName(QLatin1String(t.shown[m]));
                    // A null mark is written as 0. The names M1 to M3 follow the index in shown,
                    // which is also the order of the SET list below: for TAD007, M1 goes to
                    // IfReceiveGoodsMan, M2 to IfReceiveInvMan and M3 to ContactMark.
                    args.emplace_back(QStringLiteral("M%1").arg(m), Variant(!f.IsNull() && f.AsBoolean() ? 1 : 0));
                }
                args.emplace_back(QStringLiteral("Key"), Variant(fieldText(ds, QLatin1String(t.key))));
                bills::execute(m_connection,
                               QStringLiteral("UPDATE %1 SET %2 = :M1, %3 = :M2, %4 = :M3 WHERE %5 = :Key")
                                   .arg(QLatin1String(t.table), QLatin1String(t.shown[1]), QLatin1String(t.shown[2]),
                                        QLatin1String(t.shown[3]), QLatin1String(t.key)),
                               args);
                // The marks of this row are the unit's only ones of their kind.
                checks::ResetOtherDefaultContacts(QLatin1String(t.table), ds);
            }
        }
        scope.commit();
    }
    // Reads the rows again, because the updates and the reset of other rows' marks went past the
    // datasets. This also drops the cached changes and ends editing.
    SetUnit(m_unit);
}

void TTAF071MarkSetForm::BtnCanClick()
{
    for (TADODataSet* ds : {&ADODataSet1, &ADODataSet2, &ADODataSet3})
        if (ds->Active()) {
            // The open edit is cancelled first, then CancelBatch takes back the rows already
            // posted to the cache. The database has not been touched, so nothing needs to be read
            // again.
            if (ds->State() == dsEdit || ds->State() == dsInsert) ds->Cancel();
            ds->CancelBatch();
        }
    setEditing(false);
}

} // namespace orvia::modules::customers
