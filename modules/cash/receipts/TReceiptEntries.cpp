/*
 * Lists the open entries of a payer's sales bills below a receipt and keeps track of which ones
 * the receipt settles. Load() queries the entries, arranges the grid and builds a new m_choice
 * over it; from then on m_choice holds the ticks, keyed by CANo, and the reading methods walk
 * datasetWL against it. A click runs through cellClicked(), which refuses mixed types, takes
 * related rows along and then tells the owner through the callbacks. Before Load() and after
 * Close() there is no m_choice, and the methods answer with empty results.
 */
#include "modules/cash/receipts/TReceiptEntries.h"

#include "framework/controls/GridRoutines.h"
#include "framework/data/ado/TADOConnection.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QFrame>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The sales bills whose entries a receipt settles.
const char* const EntryKinds = "'TBC003','TBC003_2','TBC003_3','TBC003_4','TBC003_5'";

} // namespace

TReceiptEntries::TReceiptEntries(QWidget* parent) : QObject(parent)
{
    m_panel = new QFrame(parent);
    m_panel->setObjectName(QStringLiteral("Panel2"));
    m_panel->setMinimumHeight(135);
    auto* rows = new QVBoxLayout(m_panel);
    rows->setContentsMargins(0, 0, 0, 0);
    m_grid = new TDBGrid(m_panel);
    m_grid->setObjectName(QStringLiteral("GridWL"));
    m_source = new TDataSource(this);
    m_source->setDataSet(&datasetWL);
    m_source->AutoEdit = false;
    m_grid->SetDataSource(m_source);
    rows->addWidget(m_grid);
    // The panel shows itself only when Load() finds rows.
    m_panel->hide();
}

// The choice works on the grid and goes first. The grid belongs to the panel, not to this object,
// so it must let go of m_source and datasetWL before they are destroyed.
TReceiptEntries::~TReceiptEntries()
{
    m_choice.reset();
    m_grid->SetDataSource(nullptr);
}

bool TReceiptEntries::HasRows() const { return datasetWL.Active() && !datasetWL.IsEmpty(); }

// FirstType is left alone here and in Load(); whoever starts a new receipt has to clear it.
void TReceiptEntries::Close()
{
    m_choice.reset();
    datasetWL.Close();
    m_panel->hide();
}

// The inner query admits entries whose PayBN is empty or is this receipt's number. For receipt R1,
// an unsettled entry comes with Ass 0, one settled by R1 with Ass 1, and one settled by R2 not at
// all. The join to TBC003 adds the linked bill's number, which cellClicked() needs.
bool TReceiptEntries::Load(TADOConnection& connection, const Owner& owner, const QStringList& keep)
{
    m_choice.reset();
    datasetWL.Close();
    datasetWL.SetConnection(&connection);
    // The receipt's codes are values; only the fixed kinds are written into the text.
    QString inner = QStringLiteral(
                        "SELECT V.BlKindName, V.BlNo, V.SquareManName, V.OperationDt, V.Sum, V.GathPayTypeName, V.Memo, V.ContractNo, V.MoneyVerifyNo, "
                        "V.Orientation, V.GathPayTypeNo, V.DeptNo, V.DeptNm, V.OperationEmpNo, V.OperationEmpNm, V.CANo, B.ShiftToBN, "
                        "V.BlKindNo, B.ShiftToBlKindNo, CASE WHEN V.PayBN IS NULL THEN 0 ELSE 1 END AS Ass FROM VCC010 V "
                        "LEFT OUTER JOIN TBC003 B ON B.BlKindNo = V.BlKindNo AND B.BlNo = V.BlNo WHERE V.ComNo = :Com AND "
                        "V.SquareManTypeNo = :PartyType AND V.SquareManNo = :Party AND ")
                        .append(owner.type.isEmpty() ? QString() : QStringLiteral("V.GathPayTypeNo = :Type AND "))
                        .append(QStringLiteral("(V.PayBN IS NULL OR V.PayBN = :No) AND V.AdjustBN IS NULL AND V.BlKindNo IN (%1)")
                                    .arg(QLatin1String(EntryKinds)));
    // An entry without a verification passes; one with a verification needs a TCC009 row whose
    // mark is known and not 1. A mark of 0 keeps the entry, a mark of 1 drops it.
    QString text = QStringLiteral("SELECT aa.* FROM (%1) aa LEFT OUTER JOIN TCC009 ON aa.MoneyVerifyNo = TCC009.MoneyVerifyNo "
                                  "WHERE (aa.MoneyVerifyNo IS NULL OR NOT TCC009.BlStateMark = 1)")
                       .arg(inner);
    // An impossible condition rather than no query at all: the dataset still opens with its
    // fields, so the code below works unchanged and finds no rows.
    if (owner.none) text += QStringLiteral(" AND (1 = 2)");
    text += QStringLiteral(" ORDER BY aa.OperationDt, aa.BlNo");
    datasetWL.SetCommandText(text);
    const std::pair<const char*, QString> values[] = {{"Com", owner.company}, {"PartyType", owner.partyType}, {"Party", owner.party},
                                                       {"No", owner.receiptNo}};
    for (const auto& [name, value] : values) datasetWL.Parameters().ParamByName(field(name)).SetValue(Variant(value.trimmed()));
    // The text contains :Type only when a type is given, so the value must be set under the same
    // condition.
    if (!owner.type.isEmpty()) datasetWL.Parameters().ParamByName(field("Type")).SetValue(Variant(owner.type));
    // The tick column is no database column and has to exist before Open(). The test keeps a
    // second Load() from adding it again.
    if (!datasetWL.FindField(field("SelectMark")))
        datasetWL.CreateField(field("SelectMark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    datasetWL.Open();
    const struct {
        const char *name, *label;
    } shown[] = {{"BlKindName", "单据类型"}, {"BlNo", "单据编号"},   {"SquareManName", "往来单位"}, {"OperationDt", "业务日期"},
                 {"Sum", "金额"},        {"GathPayTypeName", "往来类型"}, {"DeptNm", "部门"},       {"OperationEmpNm", "业务员"},
                 {"Memo", "备注"},       {"ContractNo", "合同号"}};
    // Everything is hidden first, then the listed fields are shown. Hidden fields such as CANo,
    // Orientation and DeptNo stay readable for the methods below.
    for (int i = 0; i < datasetWL.FieldCount(); ++i) datasetWL.Fields(i).SetVisible(false);
    datasetWL.FieldByName(field("SelectMark")).SetVisible(true);
    for (const auto& c : shown)
        if (TField* f = datasetWL.FindField(field(c.name))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(c.label));
        }
    if (TField* sum = datasetWL.FindField(field("Sum"))) sum->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // The columns are built from the fields, so visibility, labels and format must be settled by
    // now.
    m_grid->Columns().RebuildFromFields(datasetWL);
    if (TColumn* mark = m_grid->Columns().FindColumnByField(field("SelectMark")))
        if (const int at = m_grid->Columns().IndexOf(mark); at > 0) m_grid->Columns().Move(at, 0);
    // Entries this receipt settles already start ticked.
    m_grid->OnCellClick = [this](TColumn& c) { cellClicked(c.FieldName()); };
    // CANo identifies a row and Ass supplies the first ticks: it is 1 where PayBN is filled, which
    // the query allows only for this receipt's own number.
    m_choice = std::make_unique<TGridSelect>(m_grid, field("SelectMark"), field("CANo"), field("Ass"));
    m_choice->Checkable = true;
    m_choice->LoadInitialChoice();
    Tick(keep);
    m_panel->setVisible(HasRows());
    return HasRows();
}

QStringList TReceiptEntries::Ticked() const
{
    QStringList keys;
    if (m_choice) m_choice->GetSelectedList(keys);
    return keys;
}

// Keys 12 and 15 come out as '12','15'.
QString TReceiptEntries::TickedList() const
{
    QStringList keys;
    if (m_choice) m_choice->GetSelectedList(keys, QStringLiteral("'"), QStringLiteral("'"));
    return keys.join(u',');
}

// Takes keys bare or in the quoted form, so pieces of a TickedList() result fit too.
void TReceiptEntries::Tick(const QStringList& keys)
{
    if (!m_choice) return;
    QStringList bare;
    for (QString key : keys) {
        key = key.trimmed();
        // '12' becomes 12. The length test keeps a lone quote mark from passing as a pair.
        if (key.size() >= 2 && key.startsWith(u'\'') && key.endsWith(u'\'')) key = key.mid(1, key.size() - 2);
        if (!key.isEmpty()) bare << key;
    }
    m_choice->SelectKeys(bare);
    m_choice->RefreshChecks();
}

int TReceiptEntries::column(const char* name) const { return datasetWL.FindField(field(name)) ? datasetWL.FindField(field(name))->Index() : -1; }

// One number is added per ticked entry, so a bill with two ticked entries appears twice.
QString TReceiptEntries::TickedBills() const
{
    if (!m_choice || !HasRows()) return {};
    auto& rows = const_cast<TADODataSet&>(datasetWL);
    const int key = column("CANo"), no = column("BlNo");
    QStringList bills;
    for (int r = 0; r < rows.RecordCount(); ++r)
        if (m_choice->IsSelected(rows.ValueAt(r, key))) bills << rows.ValueAt(r, no).toString().trimmed();
    return bills.join(u',');
}

// Adds amounts by their orientation: 1000 with orientation 1 and 200 with -1 give a count of 2 and
// a sum of 800. A missing orientation counts as positive, a missing amount as zero.
TReceiptEntries::Totals TReceiptEntries::Sum()
{
    Totals t;
    if (!m_choice || !HasRows()) return t;
    const int key = column("CANo"), sum = column("Sum"), sign = column("Orientation"), dept = column("DeptNo"), emp = column("OperationEmpNo");
    bool firstRow = true, sameDept = true, sameEmp = true;
    for (int r = 0; r < datasetWL.RecordCount(); ++r) {
        if (!m_choice->IsSelected(datasetWL.ValueAt(r, key))) continue;
        ++t.count;
        const Variant amount = datasetWL.ValueAt(r, sum);
        const int orientation = datasetWL.ValueAt(r, sign).isNull() ? 1 : datasetWL.ValueAt(r, sign).toInt();
        const Currency value = amount.isNull() ? Currency() : Currency::fromDouble(amount.toDouble());
        t.sum += orientation < 0 ? -value : value;
        const QString d = datasetWL.ValueAt(r, dept).toString().trimmed(), e = datasetWL.ValueAt(r, emp).toString().trimmed();
        // A flag marks the first ticked row because an empty department is a value of its own:
        // empty followed by D2 counts as different, not as a late first value.
        if (firstRow) {
            t.deptNo = d;
            t.empNo = e;
            firstRow = false;
        }
        sameDept = sameDept && d == t.deptNo;
        sameEmp = sameEmp && e == t.empNo;
    }
    // One differing row is enough to clear the value: D1, D1 keeps D1, while D1, D2 leaves it
    // empty.
    if (!sameDept) t.deptNo.clear();
    if (!sameEmp) t.empNo.clear();
    return t;
}

void TReceiptEntries::ShowContract(const QString& contractNo)
{
    if (!datasetWL.Active()) return;
    // The old filter goes off first, so a blank contract simply leaves all entries showing.
    datasetWL.SetFiltered(false);
    if (contractNo.trimmed().isEmpty()) return;
    // A filter is plain text without parameters, so the number is quoted as a literal.
    datasetWL.SetFilter(QStringLiteral("ContractNo = %1").arg(sql::quotedLiteral(contractNo.trimmed())));
    datasetWL.SetFiltered(true);
}

// `verification` must be trimmed and not empty, since an empty one would match all rows without a
// verification. The caller refreshes the check marks.
void TReceiptEntries::toggleGroup(const QString& verification, bool on)
{
    const int key = column("CANo"), group = column("MoneyVerifyNo");
    for (int r = 0; r < datasetWL.RecordCount(); ++r) {
        if (datasetWL.ValueAt(r, group).toString().trimmed() != verification) continue;
        const Variant k = datasetWL.ValueAt(r, key);
        if (on) m_choice->Select(k);
        else m_choice->Unselect(k);
    }
}

void TReceiptEntries::cellClicked(const QString& name)
{
    if (!m_choice || !HasRows()) return;
    const bool checkColumn = name.compare(QLatin1String("SelectMark"), Qt::CaseInsensitive) == 0;
    if (!checkColumn) return;
    // The choice has toggled the row already.
    const Variant key = datasetWL.FieldByName(field("CANo")).Value();
    const bool on = m_choice->IsSelected(key);
    const QString type = datasetWL.FieldByName(field("GathPayTypeNo")).AsString().trimmed();
    if (!type.isEmpty()) {
        // The first typed tick sets the type and the last untick frees it. After ticking type 1,
        // an entry of type 2 is refused; once nothing is ticked, type 2 can start a new choice.
        if (m_choice->SelectedCount() == 0) FirstType.clear();
        else if (on && FirstType.isEmpty()) FirstType = type;
        if (on && m_choice->SelectedCount() > 1 && type != FirstType) {
            // Undone before linked rows or the group are touched, so a refused click leaves the
            // other ticks as they were and Changed is not called.
            m_choice->Unselect(key);
            m_choice->RefreshChecks();
            if (RefuseType) RefuseType();
            return;
        }
    }
    // A delivery takes its return along, and the reverse.
    SelectLinkedRows(datasetWL, *m_choice, field("BlNo"), field("ShiftToBN"), field("CANo"));
    // An entry without a type takes its linked bills along but reports no type and does not move
    // its verification group.
    if (!type.isEmpty()) {
        if (on && TypeChosen) TypeChosen(FirstType);
        // A verification's entries are settled together.
        if (const QString group = datasetWL.FieldByName(field("MoneyVerifyNo")).AsString().trimmed(); !group.isEmpty()) toggleGroup(group, on);
    }
    m_choice->RefreshChecks();
    // Called last, so that a listener calling Sum() sees the linked rows and the group as well.
    if (Changed) Changed();
}

} // namespace orvia::modules::cash
