/*
 * Guards each save of an account record and keeps its keepers and its change log in step.
 * BeforeSave runs the checks, clears the bank fields of a cash box, and then either counts a new
 * account or compares an edited one with its stored row. What it reads there, m_oldBank and
 * m_oldAccounts, is what AfterEditPost later hands to the log, so the two depend on running in
 * that order. The append steps finish the number first and only then store the creator as keeper
 * under it. A broken rule throws, which stops the save or delete at that point.
 */
#include "modules/cash/accounts/TTAC009Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/AccountBalances.h"
#include "framework/data/datamodules/ChangeLog.h"
#include "framework/data/datamodules/DataInterface.h"
#include "modules/cash/accounts/OwnerAccounts.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

namespace {

// One key serves two purposes: the serial count in NextAccountSn and the kind that
// CheckRecordUnused tests before a delete.
const QString Kind = QStringLiteral("TAC009");

QString field(const char* name) { return QString::fromLatin1(name); }

// Padding blanks and letter case are no change: "ab " equals "AB", and two empty values are equal.
bool sameText(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

} // namespace

// An account without a balance row, or with a null balance, counts as zero, so the answer is true
// for it as well.
bool TTAC009Rule::IsAccountEndBalanceZero(TADOConnection& connection, const QString& accountNo)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT AccountEndBalance FROM VAC009_BALANCE WHERE AccountNo = :No"),
                                {{QStringLiteral("No"), Variant(accountNo)}});
    return rows->IsEmpty() || rows->Fields(0).IsNull() || rows->Fields(0).AsCurrency() == Currency();
}

TDataSet& TTAC009Rule::record() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

// A field that is absent, null or blank gives an empty string, so callers cannot tell these apart.
QString TTAC009Rule::value(const char* name) const
{
    const TField* f = record().FindField(field(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

bool TTAC009Rule::flag(const char* name) const
{
    const TField* f = record().FindField(field(name));
    return f && !f->IsNull() && f->AsBoolean();
}

void TTAC009Rule::BeforeSave()
{
    // Required fields are tested for every new account; SkipRequiredCheck only has an effect on
    // edits. Uniqueness is tested in both cases.
    if (SaveMode != SaveModes::Delete) {
        if (SaveMode == SaveModes::Append || !SkipRequiredCheck)
            checks::CheckRequiredFields(record(), QStringLiteral("ComNo,BankCashMark,AccountName,AccountCode,AccountStartBalance"));
        CheckUniqueFields(QStringLiteral("AccountCode,AccountName"));
        const bool bank = flag("BankCashMark");
        if (!bank) {
            // A cash box keeps no bank.
            if (record().State() == dsBrowse) record().Edit();
            for (const char* f : {"OpenAccountBank", "Accounts", "ProvinceName", "CityName", "OpenAccountBankKindNo"})
                if (TField* bankField = record().FindField(field(f))) bankField->SetValue(Variant::null());
        }
        const QString no = value("AccountNo");
        // Comparing with the account's own number lets the present total account be saved again; a
        // different holder of the mark refuses the save.
        if (flag("TotalAccountMark")) {
            if (!bank) throw EDatabaseError(QStringLiteral("现金账户不能设置为总账户!"));
            auto total = bills::openRows(*Connection(), QStringLiteral("SELECT AccountNo FROM TAC009 WHERE TotalAccountMark = 1"));
            if (!total->IsEmpty() && !sameText(total->Fields(0).AsString(), no))
                throw EDatabaseError(QStringLiteral("已经设置\"%1\"为总账户!").arg(total->Fields(0).AsString().trimmed()));
        }
        if (SaveMode == SaveModes::Append) {
            if (record().State() == dsBrowse) record().Edit();
            record().FieldByName(field("AccountSn")).SetValue(Variant(NextAccountSn(*Connection(), Kind, field("ComNo"), value("ComNo"))));
        } else {
            auto stored = bills::openRows(*Connection(),
                                          QStringLiteral("SELECT ComNo, BankCashMark, MoneyKindNo, TotalAccountMark, OpenAccountBank, Accounts "
                                                         "FROM TAC009 WHERE AccountNo = :No"),
                                          {{QStringLiteral("No"), Variant(no)}});
            if (stored->IsEmpty()) throw EDatabaseError(QStringLiteral("账户%1不存在！").arg(no));
            const auto text = [&stored](int i) { return stored->Fields(i).IsNull() ? QString() : stored->Fields(i).AsString().trimmed(); };
            const auto on = [&stored](int i) { return !stored->Fields(i).IsNull() && stored->Fields(i).AsInteger() != 0; };
            // Kept before the post overwrites the row, because AfterEditPost needs the former
            // values.
            m_oldBank = text(4);
            m_oldAccounts = text(5);
            // The four locked fields are compared first, and bills are looked up only when one
            // differs. For example, a stored BankCashMark of 1 against an unticked record makes
            // locked true; a changed name alone does not.
            const bool locked = !sameText(text(0), value("ComNo")) || on(1) != bank || !sameText(text(2), value("MoneyKindNo")) ||
                                on(3) != flag("TotalAccountMark");
            if (locked && IsAccountUsedByBills(no))
                throw EDatabaseError(QStringLiteral("账户“%1”已被单据使用，不能修改公司、银行现金标识、币种和总账户标识！").arg(value("AccountName")));
        }
    }
    TDescribedRule::BeforeSave();
}

void TTAC009Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    // The number service gives the running number; the account's number carries the prefix once.
    const QString number = value("AccountNo");
    // A number 15 becomes GS15, while gs15 stays as it is. The record is posted here so that
    // AfterAppendPost reads the prefixed number for the keeper row.
    if (!number.isEmpty() && !number.startsWith(u"GS", Qt::CaseInsensitive)) {
        if (record().State() == dsBrowse) record().Edit();
        record().FieldByName(field("AccountNo")).SetValue(Variant(QStringLiteral("GS") + number));
        record().Post();
    }
}

void TTAC009Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    const QString handler = GetLoginHandlerNo().trimmed();
    if (!AddCreatorAsAdministrator || handler.isEmpty()) return;
    bills::execute(*Connection(), QStringLiteral("INSERT INTO TAC010 (AccountNo, EmpNo, ContlMark) VALUES (:No, :Emp, 1)"),
                   {{QStringLiteral("No"), Variant(value("AccountNo"))}, {QStringLiteral("Emp"), Variant(handler)}});
}

void TTAC009Rule::AfterEditPost()
{
    // When a bank account is turned into a cash box, BeforeSave has emptied both fields, so the
    // log receives the old values against empty ones.
    TDescribedRule::AfterEditPost();
    // Only a real change is logged: the value it had is what finds the account again.
    LogAccountChanges(*Connection(), value("AccountNo"), ChangeLogAccountNumber, m_oldAccounts, value("Accounts"), m_oldBank, value("OpenAccountBank"));
}

void TTAC009Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const QString no = value("AccountNo");
    // Refused on the server while any bill names the account, so the batch writes nothing.
    bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"), {{QStringLiteral("@Kind"), Variant(Kind)}, {QStringLiteral("@Key"), Variant(no)}});
    // Comes after the check, so a refused delete leaves the account's keepers in place.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAC010 WHERE AccountNo = :No"), {{QStringLiteral("No"), Variant(no)}});
}

} // namespace orvia::modules::cash
