/*
 * Prepares a settlement method for saving and refuses it when a check fails. BeforeSave cleans the
 * row, then tests required fields, a changed code and duplicates in that order, and an exception
 * from any of them stops the save. BeforeEditPost hands the same row to a stored procedure for the
 * server's own check.
 */
#include "modules/cash/settlement/TTAF050Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

void TTAF050Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    TADODataSet& row = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    if (SaveMode == SaveModes::Delete) return;
    // Field values can be set only in edit or insert state; a row already being edited or inserted
    // is taken as it is.
    if (row.State() == dsBrowse) row.Edit();
    for (const char* name : {"SquareTypeNo", "SquareTypeName"}) {
        TField& f = row.FieldByName(QString::fromLatin1(name));
        if (!f.IsNull()) f.SetValue(Variant(f.AsString().trimmed()));
    }
    // Trimming and posting come before the checks, so they work on the text that will be stored: "
    // 01 " is looked up as "01".
    row.Post();
    checks::CheckRequiredFields(row, QStringLiteral("SquareTypeNo,SquareTypeName"));
    const QString id = row.FieldByName(QStringLiteral("ID")).AsString();
    const auto taken = [&](const char* column, const char* message) {
        const QString c = QString::fromLatin1(column);
        // The row itself must not count as its own duplicate, hence the ID condition. A new row
        // has no ID yet and uses -1 in its place.
        auto other = bills::openRows(*Connection(), QStringLiteral("SELECT ID FROM TAF050 WHERE %1 = :Value AND ID <> :ID").arg(c),
                                     {{QStringLiteral("Value"), Variant(row.FieldByName(c).AsString())},
                                      {QStringLiteral("ID"), Variant(id.isEmpty() ? int64_t(-1) : id.toLongLong())}});
        if (!other->IsEmpty()) throw Exception(QString::fromUtf8(message));
    };
    if (SaveMode == SaveModes::Modify) {
        auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT SquareTypeNo FROM TAF050 WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), Variant(id.toLongLong())}});
        // The code is read from the table because the row in hand already carries the new one.
        // Changing "01" to "02" looks for uses of "01"; an unchanged code skips the search.
        const QString old = stored->IsEmpty() ? QString() : stored->Fields(0).AsString().trimmed();
        if (!old.isEmpty() && old != row.FieldByName(QStringLiteral("SquareTypeNo")).AsString()) {
            auto used = bills::openRows(*Connection(), QStringLiteral("SELECT ID FROM TCB002 WHERE SquareTypeNo = :Code"),
                                        {{QStringLiteral("Code"), Variant(old)}});
            if (!used->IsEmpty()) throw Exception(GetPhrase(7646));
        }
    }
    taken("SquareTypeNo", "结算方式编码不允许重复！");
    taken("SquareTypeName", "结算方式名称不允许重复！");
}

void TTAF050Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    // Before the row is written, so the server compares the stored code with the new one.
    TADODataSet& row = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    bills::callProcedure(*Connection(), QStringLiteral("CheckSettlementMethod;1"),
                         {{QStringLiteral("@ID"), Variant(row.FieldByName(QStringLiteral("ID")).AsInteger())},
                          {QStringLiteral("@SquareTypeNo"), Variant(row.FieldByName(QStringLiteral("SquareTypeNo")).AsString().trimmed())}});
}

} // namespace orvia::modules::cash
