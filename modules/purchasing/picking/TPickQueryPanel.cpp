/*
 * Builds the condition controls on a dialog's panel and turns their contents into query terms. The
 * constructor creates the rows under the names given, and StartThisMonth() fills in the first
 * range of days. RegisterWith() hands the lookups to the dialog, and AskWithDaysInOrder() wraps
 * its condition window so that a reversed range is not accepted. AddTerms() then reads the same
 * controls for the statement; the number is left to the dialog.
 */
#include "modules/purchasing/picking/TPickQueryPanel.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/import/TvqImportDialog.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::purchasing {

// The date edits are children of the host, so Qt deletes them with it and the panel's pointers
// must not outlive it. Rows a dialog adds later to left or right come below these.
TPickQueryPanel::TPickQueryPanel(QFrame& host, const TPickQueryNames& names)
{
    auto* columns = new QHBoxLayout(&host);
    left = new QFormLayout;
    right = new QFormLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    number = AddTextRow(*left, QString::fromUtf8(names.numberCaption), QString::fromLatin1(names.number));
    from = new TDateEdit(&host);
    from->setObjectName(QString::fromLatin1(names.from));
    to = new TDateEdit(&host);
    to->setObjectName(QString::fromLatin1(names.to));
    auto* days = new QHBoxLayout;
    days->addWidget(from);
    days->addWidget(new QLabel(QStringLiteral("至"), &host));
    days->addWidget(to);
    left->addRow(QString::fromUtf8(names.dayCaption), days);
    company = AddLookupRow(*left, QStringLiteral("公司:"), QString::fromLatin1(names.company), QStringLiteral("TAF022"));
    dept = AddLookupRow(*right, QString::fromUtf8(names.deptCaption), QString::fromLatin1(names.dept), QStringLiteral("TAF066_1"));
    emp = AddLookupRow(*right, QString::fromUtf8(names.empCaption), QString::fromLatin1(names.emp), QString::fromLatin1(names.empDispatch));
    operType = AddLookupRow(*right, QStringLiteral("业务类型:"), QString::fromLatin1(names.operType), QStringLiteral("TAF080"));
}

// An empty end leaves the range open and is never reversed. The same day at both ends is allowed:
// 5 to 5 passes, 6 to 5 does not.
bool TPickQueryPanel::DaysReversed() const { return !from->isEmpty() && !to->isEmpty() && from->date() > to->date(); }

const QString& TPickQueryPanel::DaysReversedText()
{
    static const QString text = QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。");
    return text;
}

void TPickQueryPanel::StartThisMonth(TADOConnection* connection, const QString& operationTypeFilter) const
{
    const QDate today = GetServerDateTime(connection).toQDateTime().date();
    // The server's date counts, not the workstation's: on 17 March the range is 1 to 17 March.
    from->setDate(QDate(today.year(), today.month(), 1));
    to->setDate(today);
    operType->setFilter(operationTypeFilter);
    operType->setFiltered(true);
}

int TPickQueryPanel::AskWithDaysInOrder(TvqRootForm& owner, const std::function<int()>& ask) const
{
    for (;;) {
        // Only answer 2 is held back for reversed days; other answers leave the loop at once,
        // whatever the dates say.
        const int r = ask();
        // A range that ends before it starts keeps the condition open.
        if (r != 2 || !DaysReversed()) return r;
        owner.MessageBox(&owner, DaysReversedText(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

void TPickQueryPanel::RegisterWith(TvqImportDialog& dialog) const
{
    dialog.AddQueryLookUp(company, TvqImportDialog::qkCompany);
    dialog.AddQueryLookUp(dept, TvqImportDialog::qkDept);
    dialog.AddQueryLookUp(emp, TvqImportDialog::qkEmp);
    dialog.AddQueryLookUp(operType, TvqImportDialog::qkOperType);
    // Department and employee get no field here because their column names differ between dialogs.
    dialog.AddQueryField(TvqImportDialog::qkCompany, QStringLiteral("ComNo"));
}

void TPickQueryPanel::AddTerms(TSqlCondition& c, const QString& employeeField, TADOConnection& connection) const
{
    AddChoiceTerm(c, QStringLiteral("ComNo"), company);
    AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), operType);
    AddDayRangeTerm(c, QStringLiteral("OperationDt"), from, to);
    // With several departments chosen the value is only a marker, not a department, so it cannot
    // be widened to a tree.
    if (dept->Value() == TvqLookUpComboBox2::MultiChoiceKey) AddChoiceTerm(c, QStringLiteral("DeptNo"), dept);
    else AddDeptTreeTerm(c, QStringLiteral("DeptNo"), dept->Value(), connection);
    AddChoiceTerm(c, employeeField, emp);
}

} // namespace orvia::modules::purchasing
