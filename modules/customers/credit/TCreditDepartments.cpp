/*
 * Supports the creation of credit lines: it picks departments in a tree, shows their names, limits
 * companies, and wraps the write. The limits come from the operator's right to create lines;
 * LoginID 1 or an empty limit leaves the choice open. Department numbers travel as one text, which
 * ChooseDepartments replaces and DepartmentNames turns into names. WriteCreditLines runs the
 * caller's write and reports a failure.
 */
#include "modules/customers/credit/TCreditDepartments.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/rights/TLeastDialog.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/credit/CreditRoutines.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"

#include <QCheckBox>

#include <memory>

namespace orvia::modules::customers {

namespace {

// The operation number addCreditLineRows opens its scope with, so the limits read here are those
// of that write.
constexpr int CreateHandle = 201;

QString quotedList(const QStringList& keys)
{
    QStringList quoted;
    for (const QString& k : keys) quoted << sql::quotedLiteral(k);
    return quoted.join(u',');
}

} // namespace

QString DepartmentNames(TADOConnection& connection, const QString& numbers)
{
    const QStringList keys = keyList(numbers);
    if (keys.isEmpty()) return {};
    bills::SqlArgs args;
    const QString in = inList(keys, args);
    auto rows = bills::openRows(connection, QStringLiteral("SELECT DeptNo, DeptNm FROM TAF066 WHERE DeptNo IN (%1)").arg(in), args);
    // Looked up by number so that the names follow the order given, not the order of the rows:
    // 02,01 puts the name of 02 first. Numbers without a row are dropped.
    QHash<QString, QString> names;
    for (rows->First(); !rows->Eof(); rows->Next()) names.insert(fieldText(*rows, QStringLiteral("DeptNo")), fieldText(*rows, QStringLiteral("DeptNm")));
    QStringList out;
    for (const QString& k : keys)
        if (names.contains(k)) out << names.value(k);
    return out.join(QStringLiteral("，"));
}

// numbers goes in as the current choice and is replaced only on OK; otherwise the result is false
// and it stays as it was.
bool ChooseDepartments(TvqRootForm& host, int objectNo, QString& numbers, const std::function<int(TLeastDialog&)>& run)
{
    TvqDM* dm = host.DataModule();
    if (!dm) return false;
    QString sql = QStringLiteral("SELECT * FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath");
    if (dm->LoginInfo.LoginID != 1 && dm->Permission) {
        const QStringList allowed = keyList(dm->Permission->GetDeptListText(objectNo, CreateHandle));
        if (!allowed.isEmpty()) {
            // The allowed departments with every department above them.
            bills::SqlArgs args;
            const QString in = inList(allowed, args);
            auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT DeptNo, NoPath FROM TAF066 WHERE DeptNo IN (%1) AND StopUseState = 1").arg(in),
                                        args);
            QStringList shown;
            for (rows->First(); !rows->Eof(); rows->Next()) {
                // An allowed 0103 with the path /01/0103/ adds 01 and 0103. Without the ones
                // above, the tree would have no parent to hang the department on.
                for (const QString& part : fieldText(*rows, QStringLiteral("NoPath")).split(u'/', Qt::SkipEmptyParts))
                    if (!shown.contains(part)) shown << part;
                if (const QString own = fieldText(*rows, QStringLiteral("DeptNo")); !shown.contains(own)) shown << own;
            }
            // The numbers are quoted into the text because SourceSQL takes a finished statement.
            // When the allowed departments are all stopped, shown is empty, and the literal keeps
            // the IN list valid.
            sql = QStringLiteral("SELECT * FROM TAF066 WHERE DeptNo IN (%1) AND StopUseState = 1 ORDER BY NoPath")
                      .arg(shown.isEmpty() ? sql::quotedLiteral(QStringLiteral("-1")) : quotedList(shown));
        }
    }
    std::unique_ptr<TLeastDialog> dialog(TLeastDialog::CreateFor(&host, QString(), false, dm->LoginInfo.LoginID));
    dialog->Connection = &dm->DBConn;
    dialog->SourceSQL = sql;
    dialog->IdField = QStringLiteral("deptno");
    dialog->ParentField = QStringLiteral("up");
    dialog->DisplayField = QStringLiteral("deptnm");
    dialog->Caption = host.GetPhrase(11041);
    dialog->CurrentValue = numbers;
    dialog->CheckStop->hide();
    dialog->Prepare(true, TLeastDlg::TreeKind);
    dialog->CheckStop->hide();
    const int result = run ? run(*dialog) : dialog->ShowModal();
    if (result != mrOk) return false;
    QString ids, names;
    dialog->Frame->Result(ids, names);
    numbers = ids;
    return true;
}

QString WriteCreditLines(TvqRootForm& host, QWidget* dialog, const std::function<void()>& write)
{
    // The wait box lives inside the try, so it is gone before the message appears in the catch.
    // The text shown is also returned, and an empty result means the write went through.
    try {
        const WaitBoxScope wait(host.GetPhrase(8096));
        write();
    } catch (const std::exception& e) {
        const QString shown = host.GetPhrase(1048) + QStringLiteral("\r\n") + QString::fromUtf8(e.what());
        host.MessageBox(dialog, shown, host.GetPhrase(7008), MB_OK | MB_ICONERROR);
        return shown;
    }
    return {};
}

QString CreditCompanyLimit(TvqRootForm& host)
{
    TvqDM* dm = host.DataModule();
    if (!dm || dm->LoginInfo.LoginID == 1 || !dm->Permission) return {};
    return keyList(dm->Permission->GetComListText(CreditObject, CreateHandle)).join(u',');
}

void LimitToCreditCompanies(TvqRootForm& host, TvqLookUpComboBox2& companies)
{
    // An empty text means no limit, so it isn't passed on as a list of allowed companies.
    if (const QString allowed = CreditCompanyLimit(host); !allowed.isEmpty()) companies.setLimitIDs(allowed);
}

} // namespace orvia::modules::customers
