/*
 * Guards the saving and deleting of user functions, working on the master dataset's current
 * record. BeforeSave normalises and checks the formula and stores it with its expansion,
 * BeforeAppendPost completes the number, and after an append or edit the upkeep procedure is
 * called. Checks read the functions from the database each time, and a refusal is thrown as
 * EDatabaseError, which ends the operation.
 */
#include "modules/reports/userfunctions/TTAF150Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::userfunctions {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TDataSet& TTAF150Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TUserFunctionList TTAF150Rule::ReadFunctions(TADOConnection& connection)
{
    TUserFunctionList functions;
    auto rows = bills::openRows(connection, QStringLiteral("SELECT * FROM VAF150_01 ORDER BY TypeNo ASC, FunctionNo ASC"));
    functions.Load(*rows);
    return functions;
}

QString TTAF150Rule::DeleteRefusal(const TUserFunctionList& functions, const QString& formNo, const QString& functionNo)
{
    // The list begins with the function itself, so a single entry means no users. For Y1 used by
    // Y2 and Y3, {Y1, Y2, Y3} loses its first entry and the message names "Y2,Y3".
    QStringList users = functions.CollectDependants(formNo, functionNo);
    if (users.size() < 2)
        return {};
    users.removeFirst();
    return QStringLiteral("当前函数已经被函数：") + users.join(u',').toUpper() + QStringLiteral("使用，请先删除其它函数。");
}

void TTAF150Rule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete) {
        TDataSet& row = master();
        const QString formula = TUserFunctionGraph::Normalize(row.FieldByName(field("PrimalExpressions")).AsString());
        const QString form = row.FieldByName(field("FormNo")).AsString().trimmed();
        // A new function is checked with an empty number, as no stored function can refer to it
        // yet.
        const QString number = SaveMode == SaveModes::Append ? QString() : row.FieldByName(field("FunctionNo")).AsString().trimmed();
        const TUserFunctionList functions = ReadFunctions(*Connection());
        if (const auto refused = functions.CheckExpression(form, number, formula))
            throw EDatabaseError(*refused);
        const QString expansion = functions.ExpandToSystemFunctions(formula);
        // Measured on the expansion, since a short formula can grow far beyond its own length
        // through the functions it uses.
        if (expansion.size() > TUserFunctionGraph::MaxExpansionLength)
            throw EDatabaseError(QStringLiteral("函数公式展开后超过%1个字符，不能保存。").arg(TUserFunctionGraph::MaxExpansionLength));
        row.Edit();
        row.FieldByName(field("PrimalExpressions")).SetValue(formula.isEmpty() ? Variant::null() : Variant(formula));
        row.FieldByName(field("SysFunctionExpressions")).SetValue(expansion.isEmpty() ? Variant::null() : Variant(expansion));
        row.Post();
        // Has to follow the assignments: SysFunctionExpressions is filled only here, and empty
        // values have just become null.
        checks::CheckRequiredFields(row, field("FormNo,UserDeFineName,PrimalExpressions,SysFunctionExpressions"));
    }
    TDescribedRule::BeforeSave();
}

void TTAF150Rule::BeforeAppendPost()
{
    // The base goes first; its number then gets the prefix, so "12" becomes "Y12".
    TDescribedRule::BeforeAppendPost();
    TDataSet& row = master();
    row.Edit();
    TField& number = row.FieldByName(field("FunctionNo"));
    number.SetValue(Variant(u'Y' + number.AsString().trimmed()));
    row.Post();
}

void TTAF150Rule::queueUpkeep()
{
    // Runs after the post, when a new function already carries its final number. Deletes need no
    // upkeep, because a function with users is refused.
    bills::callProcedure(*Connection(), QStringLiteral("UserFunctionUpkeep;1"),
                         {{field("@FunctionNo"), Variant(master().FieldByName(field("FunctionNo")).AsString().trimmed())}});
}

void TTAF150Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    TDataSet& row = master();
    const QString refusal = DeleteRefusal(ReadFunctions(*Connection()), row.FieldByName(field("FormNo")).AsString().trimmed(),
                                          row.FieldByName(field("FunctionNo")).AsString().trimmed());
    if (!refusal.isEmpty())
        throw EDatabaseError(refusal);
}

} // namespace orvia::modules::userfunctions
