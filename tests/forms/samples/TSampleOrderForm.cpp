/*
 * Sets up an order form whose line amounts follow quantity and price while the user types, and
 * whose rule refuses incomplete lines on saving. Describe() feeds the constructors and names the
 * rule class; TablesSql() creates tables with the columns that the descriptor lists, so a field
 * added to one must be added to the other. The amount handlers are attached when the detail data
 * set opens, because they need its fields.
 */
#include "tests/forms/samples/TSampleOrderForm.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::samples {

TBillFormDescriptor TSampleOrderForm::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TST002");
    d.Master = {QStringLiteral("TestOrder"), {}, QStringLiteral("BlNo,BlProcStateNo,DeptNo,Memo,TxSum"), QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TestOrderRow"), {}, QStringLiteral("BlNo,RowNo,ProdNo,Qty,Price,Amount,Cost"),
                QStringLiteral("RowNo")};
    d.MasterEdits = {{QStringLiteral("BlNo"), QStringLiteral("单据编号"), true},
                     {QStringLiteral("DeptNo")},
                     {QStringLiteral("Memo")},
                     {QStringLiteral("TxSum"), {}, true}};
    d.Lookups = {{QStringLiteral("ProdNo"), QStringLiteral("TAF068")}, {QStringLiteral("DeptNo"), QStringLiteral("TAF066")}};
    d.DetailColumns = {{QStringLiteral("ProdNo"), 110},
                       {QStringLiteral("Qty"), 60, TCellEditorKind::Number, false, true},
                       {QStringLiteral("Price"), 70, TCellEditorKind::Number},
                       {QStringLiteral("Amount"), 80, TCellEditorKind::Auto, true, true},
                       {QStringLiteral("Cost"), 70, TCellEditorKind::Number, false, true}};
    // The fields named here and in CostFields must also stand in the field lists above: Amount and
    // Cost are in the detail, TxSum in the master.
    d.MoneyFields = {QStringLiteral("Amount"), QStringLiteral("TxSum")};
    d.CostFields = {QStringLiteral("Cost")};
    d.PrintTemplate = QStringLiteral("TST002");
    d.Importable = true;
    d.Rule = RuleOf<TSampleOrderRule>();
    return d;
}

QStringList TSampleOrderForm::TablesSql(bool postgres)
{
    // Only the key column differs between the backends, as PostgreSQL needs serial to number rows
    // by itself. Each statement has one %1 that takes this text.
    const QString id = postgres ? QStringLiteral("ID serial PRIMARY KEY") : QStringLiteral("ID INTEGER PRIMARY KEY");
    return {QStringLiteral("CREATE TABLE TestOrder (%1, BlNo VARCHAR(20), BlProcStateNo VARCHAR(10), DeptNo VARCHAR(20), "
                           "Memo VARCHAR(40), TxSum NUMERIC(18,4))").arg(id),
            QStringLiteral("CREATE TABLE TestOrderRow (%1, BlNo VARCHAR(20), RowNo INTEGER, ProdNo VARCHAR(20), "
                           "Qty NUMERIC(18,4), Price NUMERIC(18,4), Amount NUMERIC(18,4), Cost NUMERIC(18,4))").arg(id)};
}

void TSampleOrderRule::BeforeSave()
{
    if (SaveMode == SaveModes::Delete) return;
    TDataSet lines;
    // A separate data set for the walk keeps the form's current line in place.
    lines.Clone(*GetDatasetInfo(DatasetKind::Detail)->DataSet);
    // The first bad line ends the save with its record number in the message. The quantity is read
    // with its fraction, so 0.5 passes while 0 and -1 are refused.
    for (lines.First(); !lines.Eof(); lines.Next())
        if (lines.FieldByName(QStringLiteral("ProdNo")).AsString().trimmed().isEmpty() ||
            lines.FieldByName(QStringLiteral("Qty")).AsFloat() <= 0)
            throw EDatabaseError(QStringLiteral("第%1行：产品和大于零的数量都必须填写！").arg(lines.RecNo()));
}

TSampleOrderForm::TSampleOrderForm(QWidget* parent) : TSampleOrderForm(Describe(), parent) {}

TSampleOrderForm::TSampleOrderForm(const TBillFormDescriptor& descriptor, QWidget* parent) : TvqInputForm(descriptor, parent)
{
    setObjectName(QStringLiteral("TestOrderForm"));
    setWindowTitle(QStringLiteral("测试订单"));
}

void TSampleOrderForm::DataSetOpened(TDataSet& dataSet)
{
    TvqInputForm::DataSetOpened(dataSet);
    // Qty, Price and Amount belong to the lines, so other data sets leave here. It also means that
    // the reference captured below is to the form's own detail member, which outlives this call.
    if (&dataSet != &datasetDetail) return;
    // Amount = quantity × price, as either changes.
    for (const char* name : {"Qty", "Price"})
        dataSet.FieldByName(QString::fromLatin1(name)).OnChange.add([&dataSet](TField&) {
            // With Qty 3 and Price 2.5 the amount becomes 7.5. Amount itself has no handler here,
            // so this write does not start another round.
            dataSet.FieldByName(QStringLiteral("Amount")).SetValue(dataSet.FieldByName(QStringLiteral("Qty")).AsFloat() *
                                                                  dataSet.FieldByName(QStringLiteral("Price")).AsFloat());
        });
}

} // namespace orvia::samples
