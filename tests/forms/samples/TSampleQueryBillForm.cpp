/*
 * Sets up a query form over bills and turns the number typed in its query panel into the condition
 * for the list. The constructor adds the master edits and the query box, and GetStartCondition()
 * reads that box whenever a condition is wanted.
 */
#include "tests/forms/samples/TSampleQueryBillForm.h"

#include "framework/common/TextSearchConditions.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::samples {

TBillFormDescriptor TSampleQueryBillForm::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TST001");
    d.Master = {QStringLiteral("TestBill"), {}, QStringLiteral("BlNo,BlProcStateNo,Memo,TxSum"), QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TestBillRow"), {}, QStringLiteral("BlNo,RowNo,ProdNo,Qty"), QStringLiteral("RowNo")};
    return d;
}

TSampleQueryBillForm::TSampleQueryBillForm(QWidget* parent) : TSampleQueryBillForm(Describe(), parent) {}

TSampleQueryBillForm::TSampleQueryBillForm(const TBillFormDescriptor& descriptor, QWidget* parent)
    : TvqQueryInputForm(descriptor, parent)
{
    setObjectName(QStringLiteral("TestQueryBillForm"));
    setWindowTitle(QStringLiteral("测试单据列表"));
    MasterEdit(QStringLiteral("BlNo"), QStringLiteral("单据编号"))->setReadOnly(true);
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("摘要"));
    MasterEdit(QStringLiteral("TxSum"), QStringLiteral("金额"));
    auto* query = new QFormLayout(panQuery());
    // GetStartCondition() uses this pointer without testing it, so the box has to exist before the
    // first query.
    m_queryBlNo = new QLineEdit(panQuery());
    m_queryBlNo->setObjectName(QStringLiteral("edtQueryBlNo"));
    query->addRow(QStringLiteral("单据编号"), m_queryBlNo);
}

TSqlCondition TSampleQueryBillForm::GetStartCondition() const
{
    TSqlCondition c;
    // The typed number is a value, matched as itself.
    const QString typed = m_queryBlNo->text().trimmed();
    // An empty or blank box gives a condition that is true for each row, so the bill number does
    // not narrow the list.
    if (typed.isEmpty()) return c.sql(QStringLiteral("1=1"));
    // The text travels through value(), apart from the SQL. The ESCAPE clause names a single
    // backslash, which must be the character that the pattern puts before a typed % or _.
    return c.sql(QStringLiteral("BlNo LIKE ")).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\'"));
}

} // namespace orvia::samples
