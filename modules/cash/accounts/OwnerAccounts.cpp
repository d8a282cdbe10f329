/*
 * Keeps the rules for saving an account that belongs to an outside unit or an employee, with the
 * table, prefix and columns taken from the kind given to the rule. BeforeSave does the checking:
 * it refuses a delete, a bank account number already taken or a forbidden change of owner, and
 * gives a new account its running number. On an edit it also stores the old number and bank, which
 * AfterEditPost needs to write the change log. BeforeAppendPost puts the prefix before a new
 * account's AccountNo.
 */
#include "modules/cash/accounts/OwnerAccounts.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/ChangeLog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

namespace {

QString name(const char* text) { return QString::fromLatin1(text); }

} // namespace

// Takes the highest number and adds one, so gaps are not filled: with 1, 2 and 5 stored the next
// is 6. Table and column cannot be bound as parameters and go through bills::identifier; the owner
// is bound.
int NextAccountSn(TADOConnection& connection, const QString& table, const QString& ownerField, const QString& owner)
{
    auto next = bills::openRows(connection,
                                QStringLiteral("SELECT COALESCE(MAX(AccountSn), 0) + 1 FROM %1 WHERE %2 = :Owner")
                                    .arg(bills::identifier(table), bills::identifier(ownerField)),
                                {{QStringLiteral("Owner"), Variant(owner)}});
    return next->Fields(0).AsInteger();
}

// Values are compared trimmed, so a difference in outer blanks alone writes no row.
void LogAccountChanges(TADOConnection& connection, const QString& accountNo, const QString& numberKind, const QString& oldAccounts,
                       const QString& newAccounts, const QString& oldBank, const QString& newBank)
{
    if (newAccounts.trimmed() != oldAccounts.trimmed()) WriteChangeLog(accountNo, oldAccounts, numberKind, &connection);
    if (newBank.trimmed() != oldBank.trimmed()) WriteChangeLog(accountNo, oldBank, ChangeLogBankOrUnit, &connection);
}

TOwnerAccountRule::TOwnerAccountRule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list,
                                     const TOwnerAccountKind& kind)
    : TDescribedRule(connection, d, master, nullptr, list), m_kind(kind)
{
}

bool TOwnerAccountRule::IsSettlementAccountUsed(TADOConnection& connection, const QString& accountNo)
{
    return !bills::openRows(connection, QStringLiteral("SELECT 1 FROM TCB002 WHERE SquareManAccountNo = :No"), {{QStringLiteral("No"), Variant(accountNo)}})
                ->IsEmpty();
}

TDataSet& TOwnerAccountRule::record() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

// A field that is absent and one that is null both give an empty text, so callers need no test of
// their own.
QString TOwnerAccountRule::value(const char* field) const
{
    const TField* f = record().FindField(name(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void TOwnerAccountRule::BeforeSave()
{
    const QString table = name(m_kind.table), no = value("AccountNo");
    if (SaveMode == SaveModes::Delete) {
        // Refused on the server while a payment pays to the account.
        bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"), {{QStringLiteral("@Kind"), Variant(table)}, {QStringLiteral("@Key"), Variant(no)}});
    } else {
        checks::CheckRequiredFields(record(), name(m_kind.required));
        const QString accounts = value("Accounts");
        // On an edit the account's own row is left out by its AccountNo; otherwise saving with the
        // number unchanged would find itself and be refused.
        auto taken = bills::openRows(*Connection(),
                                     QStringLiteral("SELECT AccountNo FROM %1 WHERE Accounts = :Accounts AND AccountNo <> :No").arg(bills::identifier(table)),
                                     {{QStringLiteral("Accounts"), Variant(accounts)}, {QStringLiteral("No"), Variant(SaveMode == SaveModes::Append ? QString() : no)}});
        if (!taken->IsEmpty()) throw EDatabaseError(QStringLiteral("账号'%1'已经存在！").arg(accounts));
        const QString owner = value(m_kind.ownerField);
        if (SaveMode == SaveModes::Append) {
            // A field can be set only while the record is being edited, so a record already back
            // in browse state is reopened first.
            if (record().State() == dsBrowse) record().Edit();
            record().FieldByName(name("AccountSn")).SetValue(Variant(NextAccountSn(*Connection(), table, name(m_kind.ownerField), owner)));
        } else {
            // The stored row is read from the server because the record already holds the new
            // values. It must be read before the save, as the log needs what stood there.
            auto stored = bills::openRows(*Connection(),
                                          QStringLiteral("SELECT %1, Accounts, %2 FROM %3 WHERE AccountNo = :No")
                                              .arg(bills::identifier(name(m_kind.ownerField)), bills::identifier(name(m_kind.bankField)), bills::identifier(table)),
                                          {{QStringLiteral("No"), Variant(no)}});
            if (stored->IsEmpty()) throw EDatabaseError(QStringLiteral("账户%1不存在！").arg(no));
            const auto text = [&stored](int i) { return stored->Fields(i).IsNull() ? QString() : stored->Fields(i).AsString().trimmed(); };
            m_oldAccounts = text(1);
            m_oldBank = text(2);
            // The payments are asked about only when the owner really differs; a change of letter
            // case alone does not count.
            if (text(0).compare(owner, Qt::CaseInsensitive) != 0 && IsSettlementAccountUsed(*Connection(), no))
                throw EDatabaseError(QStringLiteral("账号'%1'已被付款单使用，不能改为其他单位或员工的账户！").arg(m_oldAccounts));
        }
    }
    TDescribedRule::BeforeSave();
}

// The prefix goes on after the base class step: with "WLDW" the number 12 becomes WLDW12. A number
// that already begins with it, in either case, is left alone, so it is not prefixed twice.
void TOwnerAccountRule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    const QString number = value("AccountNo"), prefix = name(m_kind.prefix);
    if (number.isEmpty() || number.startsWith(prefix, Qt::CaseInsensitive)) return;
    if (record().State() == dsBrowse) record().Edit();
    record().FieldByName(name("AccountNo")).SetValue(Variant(prefix + number));
    record().Post();
}

// Relies on BeforeSave having filled m_oldAccounts and m_oldBank for this same record.
void TOwnerAccountRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    LogAccountChanges(*Connection(), value("AccountNo"), name(m_kind.numberLogKind), m_oldAccounts, value("Accounts"), m_oldBank, value(m_kind.bankField));
}

} // namespace orvia::modules::cash
