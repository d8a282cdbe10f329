/*
 * Cleans field text and key lists, builds SQL fragments for searching, fills list columns and runs
 * the customer procedures and updates. The two that change records themselves, writeUseState and
 * applyTargetKind, work inside an operation scope and commit as their last step, so an exception
 * on the way leaves the commit undone. askCustomerRecord brings back a refusal text, while
 * queueCustomerCheck returns nothing; both use the same three arguments and do nothing for a blank
 * key.
 */
#include "modules/customers/common/CustomerRoutines.h"

#include "platform/db/sql/SqlLiteral.h"

#include <QHash>

#include "framework/common/TextSearchConditions.h"

#include "database/schema/Schema.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia::modules::customers {

namespace {
bills::SqlArgs checkArgs(const QString& kind, const QString& key, const QString& mode)
{
    return {{QStringLiteral("@Kind"), Variant(kind)}, {QStringLiteral("@Key"), Variant(key)}, {QStringLiteral("@Mode"), Variant(mode)}};
}
} // namespace

// A missing field, a null and a blank text all give an empty string, so callers cannot tell them
// apart.
QString fieldText(TDataSet& dataSet, const QString& field)
{
    const TField* f = dataSet.FindField(field);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Blank text becomes null; other text is kept as given, with its outer spaces.
Variant nullIfEmpty(const QString& text) { return text.trimmed().isEmpty() ? Variant::null() : Variant(text); }

// The text " 12, ,15," gives 12 and 15. Order and duplicates are kept.
QStringList keyList(const QString& text)
{
    QStringList out;
    for (QString k : text.split(u',', Qt::SkipEmptyParts)) {
        k = k.trimmed();
        if (!k.isEmpty()) out << k;
    }
    return out;
}

// The text "5_a" becomes "5\_a%". The backslash itself is escaped too, or it would act on the
// character after it. The SQL using the pattern needs ESCAPE '\'.
QString likePrefix(const QString& text)
{
    QString out;
    for (const QChar ch : text) {
        if (ch == u'%' || ch == u'_' || ch == u'\\') out += u'\\';
        out += ch;
    }
    return out + u'%';
}

void FillFromColumn(TDataSet& list, const QString& target, const QString& source, const std::function<QString(const QString&)>& of)
{
    TField* field = list.FindField(target);
    // A missing target column or a closed list is no error; nothing is filled.
    if (!field || !list.Active()) return;
    QHash<QString, QString> known;
    {
        // Those who follow the posts (a filter bar refiltering the whole list) hear of the fill once, at its end.
        auto quietScroll = list.AfterScroll.suspend();
        auto quietPost = list.AfterPost.suspend();
        for (list.First(); !list.Eof(); list.Next()) {
            const QString key = fieldText(list, source);
            // The function is asked once per distinct key, the empty key included, and rows with
            // the same key share the answer.
            if (!known.contains(key)) known.insert(key, of(key));
            list.Edit();
            field->SetValue(Variant(known.value(key)));
            list.Post();
        }
    }
    if (!list.IsEmpty()) {
        auto quietScroll = list.AfterScroll.suspend();
        // Called by hand after the suspension above has ended, so the followers of posts hear of
        // it this time. Scrolling stays quiet because a handler may move through the rows.
        list.AfterPost(list);
    }
    // Both suspensions are over here, so followers of the scroll learn of the final position.
    list.First();
}

void appendContains(TSqlCondition& condition, const QString& field, const QString& text)
{
    if (text.trimmed().isEmpty()) return;
    // The field name goes into the SQL as text and must come from the code; the search text is
    // bound as a value.
    condition.sql(QStringLiteral(" and %1 like ").arg(field)).value(Variant(LikeContainsPattern(text.trimmed()))).sql(QStringLiteral(" ESCAPE '\\'"));
}

// Keys 7 and 9 with prefix "K" give ":K0,:K1" and add K0 and K1 to the arguments. Two lists in one
// statement need different prefixes. An empty list gives an empty string, which does not fit
// inside IN ().
QString inList(const QStringList& keys, bills::SqlArgs& args, const QString& prefix)
{
    QStringList marks;
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = prefix + QString::number(i);
        marks << QLatin1Char(':') + name;
        args.emplace_back(name, Variant(keys[i]));
    }
    return marks.join(u',');
}

void writeUseState(TADOConnection& connection, const QString& blKindNo, const QString& table, const QString& keyField,
                   const QString& key, bool inUse, const QString& checkKind, const QString& checkMode)
{
    const schema::Table* t = schema::Schema::accountSet().table(table);
    QString sets = QStringLiteral("StopUseState = :Used");
    bills::SqlArgs args{{QStringLiteral("Used"), Variant(inUse ? 1 : 0)}};
    // The date is written just for tables that the schema knows with this column. Stopping stores
    // the server's time, taking into use again clears it.
    if (t && t->column(QStringLiteral("StopUseDt"))) {
        sets += QStringLiteral(", StopUseDt = :Dt");
        args.emplace_back(QStringLiteral("Dt"), inUse ? Variant::null() : Variant(GetServerDateTime(&connection)));
    }
    args.emplace_back(QStringLiteral("Key"), Variant(key));
    // Opened before the update and committed after the check is queued, so both belong to one
    // operation.
    TOperationScope scope(connection, TOperation::OfBill(blKindNo, 203, {}));
    // Table and key field are inserted as text and must be names from the code; the values are
    // bound.
    bills::execute(connection, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :Key").arg(table, sets, keyField), args);
    if (!checkKind.isEmpty()) queueCustomerCheck(connection, checkKind, key, checkMode);
    scope.commit();
}

QString askCustomerRecord(TADOConnection& connection, const QString& kind, const QString& key, const QString& mode)
{
    if (key.trimmed().isEmpty()) return {};
    auto proc = bills::callProcedure(connection, QStringLiteral("AskCustomerRecord;1"), checkArgs(kind, key, mode));
    // The refusal is not among the arguments sent but is read from the procedure's parameters
    // after the call. Null gives an empty string, meaning no refusal.
    const Variant refusal = proc->Parameters().ParamByName(QStringLiteral("@Refusal")).Value;
    return refusal.isNull() ? QString() : refusal.toString().trimmed();
}

void queueCustomerCheck(TADOConnection& connection, const QString& kind, const QString& key, const QString& mode)
{
    if (key.trimmed().isEmpty()) return;
    bills::callProcedure(connection, QStringLiteral("CheckCustomerRecord;1"), checkArgs(kind, key, mode));
}

void applyTargetKind(TADOConnection& connection, const QStringList& units, const QString& kind, int mode)
{
    // Without units no scope is opened and the procedure is not called.
    if (units.isEmpty()) return;
    TOperationScope scope(connection, TOperation::OfBill(UnitKind, 203, units, QStringLiteral("CAUnitNo")));
    // The units travel as one text, so 7 and 9 are sent as "7,9".
    bills::callProcedure(connection, QStringLiteral("SetTargetKind;1"),
                         {{QStringLiteral("@Units"), Variant(units.join(u','))},
                          {QStringLiteral("@Kind"), Variant(kind)},
                          {QStringLiteral("@Mode"), Variant(mode)}});
    scope.commit();
}

// Blank parts are left out, and two blanks give an empty filter. The texts are written as quoted
// literals because the result is a plain string that cannot carry bound values.
QString UnitNameCodeFilter(const QString& name, const QString& code)
{
    QStringList parts;
    if (const QString n = name.trimmed(); !n.isEmpty()) parts << QStringLiteral("CAUnitNm like %1").arg(sql::quotedLiteral(u'%' + n + u'%'));
    if (const QString c = code.trimmed(); !c.isEmpty()) parts << QStringLiteral("CAUnitCode like %1").arg(sql::quotedLiteral(u'%' + c + u'%'));
    return parts.join(QStringLiteral(" and "));
}

} // namespace orvia::modules::customers
