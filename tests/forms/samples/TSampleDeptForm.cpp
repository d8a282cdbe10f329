/*
 * Sets up a tree form over one department table, with a query box for the name. The descriptor's
 * query condition and the box built in the constructor belong together through the text QDeptNm,
 * so a change to one needs the same change in the other.
 */
#include "tests/forms/samples/TSampleDeptForm.h"

#include "platform/db/Field.h"

#include <QLayout>
#include <QLineEdit>

namespace orvia::samples {

TBillFormDescriptor TSampleDeptForm::Describe()
{
    TBillFormDescriptor d;
    // The key doubles as the bill number, since a department has no number of its own besides
    // DeptNo.
    d.KeyField = d.BillNoField = QStringLiteral("DeptNo");
    d.Master = {QStringLiteral("TAF066"), {}, QStringLiteral("DeptNo,DeptCode,DeptNm,UP,ListSn,StopUseState"),
                QStringLiteral("NoPath")};
    d.TreeFields = {QStringLiteral("UP"), QStringLiteral("NoPath"), QStringLiteral("DeptNm"), QStringLiteral("NamePath"), {}};
    d.MasterEdits = {{QStringLiteral("DeptNo"), QStringLiteral("部门号")},
                     {QStringLiteral("DeptCode"), QStringLiteral("编码")},
                     {QStringLiteral("DeptNm"), QStringLiteral("名称")}};
    d.QueryConditions = {{QStringLiteral("DeptNm"), QStringLiteral("like"), QStringLiteral("QDeptNm")}};
    return d;
}

TSampleDeptForm::TSampleDeptForm(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TestDeptForm"));
    setWindowTitle(QStringLiteral("部门"));
    auto* name = new QLineEdit(panCondition());
    name->setObjectName(QStringLiteral("QDeptNm"));
    panCondition()->layout()->addWidget(name);
}

void TSampleDeptForm::InitNewRecord()
{
    // The base goes first, so StopUseState ends as 1 whatever the base has put there.
    TvqBaseCustomizeTreeForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(1);
}

} // namespace orvia::samples
