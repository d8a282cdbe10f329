/*
 * Builds a bill form from data: Describe() lists the tables, fields and rule class, the public
 * constructor hands that descriptor to the protected one, and the base form receives it from
 * there. Two checks guard a save and depend on each other. The rule looks at each line but passes
 * a bill with no lines, since its loop then does nothing, so the form's BeforePost refuses that
 * case.
 */
#include "tests/forms/samples/TSampleBillForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

namespace orvia::samples {

TBillFormDescriptor TSampleBillForm::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TST001");
    d.Master = {QStringLiteral("TestBill"), {}, QStringLiteral("BlNo,BlProcStateNo,Memo"), QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TestBillRow"), {}, QStringLiteral("BlNo,RowNo,ProdNo,Qty"), QStringLiteral("RowNo")};
    d.Lookups = {{QStringLiteral("ProdNo"), QStringLiteral("TAF068")}};
    d.FooterFields = {QStringLiteral("Qty")};
    d.QuantityFields = {QStringLiteral("Qty")};
    d.RelationCodes = {{QStringLiteral("IMPORT"), {QStringLiteral("edtMemo")}}};
    d.PrintTemplate = QStringLiteral("TST001");
    d.MasterEdits = {{QStringLiteral("BlNo"), QStringLiteral("单据编号"), true}, {QStringLiteral("Memo"), QStringLiteral("摘要")}};
    d.Rule = RuleOf<TSampleBillRule>();
    return d;
}

void TSampleBillRule::BeforeSave()
{
    // A deleted bill needs no complete lines, so the check does not stand in its way.
    if (SaveMode == SaveModes::Delete) return;
    TDataSet lines;
    // The loop walks a data set of its own, so the current line of the form's detail does not
    // move.
    lines.Clone(*GetDatasetInfo(DatasetKind::Detail)->DataSet);
    for (lines.First(); !lines.Eof(); lines.Next())
        if (lines.FieldByName(QStringLiteral("ProdNo")).AsString().trimmed().isEmpty() ||
            lines.FieldByName(QStringLiteral("Qty")).AsInteger() <= 0)
            throw EDatabaseError(QStringLiteral("第%1行：产品和大于零的数量都必须填写！").arg(lines.RecNo()));
}

TSampleBillForm::TSampleBillForm(QWidget* parent) : TSampleBillForm(Describe(), parent) {}

TSampleBillForm::TSampleBillForm(const TBillFormDescriptor& descriptor, QWidget* parent) : TvqInputForm(descriptor, parent)
{
    setObjectName(QStringLiteral("TestBillForm"));
    setWindowTitle(QStringLiteral("测试单据"));
}

void TSampleBillForm::BeforePost()
{
    if (datasetDetail.IsEmpty()) throw EDatabaseError(QStringLiteral("单据明细不能为空！"));
}

} // namespace orvia::samples
