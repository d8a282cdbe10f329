/*
 * Finds the products, series and brand-classes that hang on a code about to be deleted and turns
 * them into SQL, without changing data until the run step. The build step reads through joined
 * queries, works out row by row which reference has to go, and fills a list whose values are all
 * bound as arguments. The caller keeps that list, can show or drop it, and passes it to the run
 * step, so rows added in between are not covered.
 */
#include "framework/data/datamodules/ProductCodeDeletion.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

// The four kinds differ in the column they are matched on, and only BrandClass accepts several
// codes at once.
enum class Code { Class, Brand, BrandClass, Series };

// Spaces and case in the table code are ignored, so " taf064" still means Brand. An unknown code
// raises here, before any SQL is built for it.
Code codeOf(const QString& tableCode)
{
    const QString c = tableCode.trimmed().toUpper();
    if (c == u"TAF067") return Code::Class;
    if (c == u"TAF064") return Code::Brand;
    if (c == u"TAF075") return Code::BrandClass;
    if (c == u"TAF065") return Code::Series;
    throw Exception(QStringLiteral("无法删除的编码类别：%1").arg(tableCode));
}

// Blank parts are dropped and the rest trimmed: "B1, ,B2," gives B1 and B2.
QStringList codesOf(const QString& value)
{
    QStringList out;
    for (const QString& v : value.split(u',', Qt::SkipEmptyParts))
        if (!v.trimmed().isEmpty()) out << v.trimmed();
    return out;
}

// The field that names the code in the product rows, own and through the series.
QString ownField(Code c)
{
    switch (c) {
    case Code::Class: return QStringLiteral("ClsNo");
    case Code::Brand: return QStringLiteral("BrdNo");
    case Code::BrandClass: return QStringLiteral("BrdClsNo");
    case Code::Series: return QStringLiteral("PrdCatenaNo");
    }
    return {};
}

// Repeats in memory the test the query made, because a returned row does not say which of its two
// terms matched. A null from an outer join, or a field the rows lack, is no match.
bool matches(TDataSet& rows, const QString& field, const QStringList& codes)
{
    const TField* f = rows.FindField(field);
    return f && !f->IsNull() && codes.contains(f->AsString().trimmed(), Qt::CaseInsensitive);
}

// The distinct values of a field over the rows, in row order.
QStringList valuesOf(TDataSet& rows, const QString& field)
{
    QStringList out;
    // The walk moves the cursor and leaves it after the last row, so a caller that needs the rows
    // again must start from First.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString v = rows.FieldByName(field).AsString();
        if (!out.contains(v)) out << v;
    }
    return out;
}

} // namespace

// For TAF064 with value X and series the text has the form "BrdNo = mark OR CatenaBrdNo = mark",
// with X bound twice. The Catena columns exist only in the product query, so other queries must
// ask without series.
SqlCondition BuildCodeTableCondition(const QString& tableCode, const QString& value, bool withSeries)
{
    const Code code = codeOf(tableCode);
    SqlCondition c;
    const QString field = ownField(code);
    if (code == Code::BrandClass) {
        const QStringList codes = codesOf(value);
        c.text = QStringLiteral("%1 IN (%2)").arg(field, c.bindList(QStringLiteral("Code"), codes));
        if (withSeries)
            c.text += QStringLiteral(" OR Catena%1 IN (%2)").arg(field, c.bindList(QStringLiteral("Code"), codes));
        return c;
    }
    // A mark stands for one value only: the second term gets its own.
    c.text = QStringLiteral("%1 = %2").arg(field, c.bind(QStringLiteral("Code"), Variant(value.trimmed())));
    // A series code is already the product's own column and has no Catena counterpart, so the flag
    // changes nothing for it.
    if (withSeries && code != Code::Series)
        c.text += QStringLiteral(" OR Catena%1 = %2").arg(field, c.bind(QStringLiteral("Code"), Variant(value.trimmed())));
    return c;
}

bool BuildProductCodeDeleteSQL(const QString& tableCode, const QString& value, std::vector<SqlStatement>& statements,
                               TADOConnection* connection)
{
    // Cleared before the table code is checked, so a call that raises leaves no statements of an
    // earlier call behind.
    statements.clear();
    const Code code = codeOf(tableCode);
    TADOConnection& conn = RoutineConnection(connection);
    // These must be the same codes the condition binds, since the rows are sorted into own and
    // series matches by them.
    const QStringList codes = code == Code::BrandClass ? codesOf(value) : QStringList{value.trimmed()};
    bool found = false;

    // Products, by their own brand-class and by their series' brand-class.
    const SqlCondition withSeries = BuildCodeTableCondition(tableCode, value, true);
    auto products = bills::openRows(
        conn,
        QStringLiteral("SELECT * FROM (SELECT PrdWithinNo,TAF068.PrdCatenaNo,TAF068.BrdClsNo,TAF075.BrdNo,TAF075.ClsNo,"
                       "TAF075_1.BrdClsNo as CatenaBrdClsNo,TAF075_1.BrdNo AS CatenaBrdNo,TAF075_1.ClsNo AS CatenaClsNo "
                       "FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF068.BrdClsNo = TAF075.BrdClsNo "
                       "LEFT OUTER JOIN TAF065 ON TAF065.PrdCatenaNo = TAF068.PrdCatenaNo "
                       "LEFT OUTER JOIN TAF075 TAF075_1 ON TAF075_1.BrdClsNo = TAF065.BrdClsNo) AS TT WHERE ")
            + withSeries.text,
        withSeries.args);
    if (!products->IsEmpty()) {
        found = true;
        // Removing a series only takes it off its products; their own brand-class stays.
        if (code == Code::Series) {
            SqlStatement s;
            s.text = QStringLiteral("UPDATE TAF068 SET PrdCatenaNo = NULL WHERE PrdWithinNo IN (%1)")
                         .arg(s.bindList(QStringLiteral("Prd"), valuesOf(*products, QStringLiteral("PrdWithinNo"))));
            statements.push_back(std::move(s));
        } else {
            // A product can land in both lists. If its own brand-class is B1 and its series also
            // belongs to B1, deleting B1 blanks its brand-class and also takes it out of the
            // series.
            QStringList own, series;
            const QString field = ownField(code);
            for (products->First(); !products->Eof(); products->Next()) {
                const QString prd = products->FieldByName(QStringLiteral("PrdWithinNo")).AsString();
                if (matches(*products, field, codes) && !own.contains(prd)) own << prd;
                if (matches(*products, QStringLiteral("Catena") + field, codes) && !series.contains(prd)) series << prd;
            }
            if (!own.isEmpty()) {
                SqlStatement s;
                s.text = QStringLiteral("UPDATE TAF068 SET BrdClsNo = '' WHERE PrdWithinNo IN (%1)")
                             .arg(s.bindList(QStringLiteral("Prd"), own));
                statements.push_back(std::move(s));
            }
            if (!series.isEmpty()) {
                SqlStatement s;
                s.text = QStringLiteral("UPDATE TAF068 SET PrdCatenaNo = NULL WHERE PrdWithinNo IN (%1)")
                             .arg(s.bindList(QStringLiteral("Prd"), series));
                statements.push_back(std::move(s));
            }
        }
    }
    // Nothing below applies to a series: the later steps look for rows that depend on a
    // brand-class.
    if (code == Code::Series) return !found;

    // Series whose brand-class uses the code.
    const SqlCondition plain = BuildCodeTableCondition(tableCode, value, false);
    auto seriesRows = bills::openRows(
        conn,
        QStringLiteral("SELECT * FROM (SELECT PrdCatenaNo,TAF065.BrdClsNo,TAF075.BrdNo,TAF075.ClsNo FROM TAF065 "
                       "LEFT OUTER JOIN TAF075 ON TAF065.BrdClsNo = TAF075.BrdClsNo) AS TEMP WHERE ")
            + plain.text,
        plain.args);
    if (!seriesRows->IsEmpty()) {
        found = true;
        SqlStatement s;
        // Deletion goes by brand-class, not by series number. If brand X has series under B1 and
        // B2, the values are B1 and B2 and every series of those two goes.
        s.text = QStringLiteral("DELETE FROM TAF065 WHERE BrdClsNo IN (%1)")
                     .arg(s.bindList(QStringLiteral("BrdCls"), valuesOf(*seriesRows, QStringLiteral("BrdClsNo"))));
        statements.push_back(std::move(s));
    }

    // The brand-classes themselves.
    auto brandClasses =
        bills::openRows(conn, QStringLiteral("SELECT BrdClsNo,BrdNo,ClsNo FROM TAF075 WHERE ") + plain.text, plain.args);
    // For TAF075 the brand-class finds its own row here, so an existing brand-class is never
    // reported as free of references.
    if (!brandClasses->IsEmpty()) {
        found = true;
        const QString field = ownField(code);
        SqlStatement s;
        s.text = QStringLiteral("DELETE FROM TAF075 WHERE %1 IN (%2)")
                     .arg(field, s.bindList(QStringLiteral("Code"), valuesOf(*brandClasses, field)));
        statements.push_back(std::move(s));
    }
    return !found;
}

void RunProductCodeDeleteSQL(const std::vector<SqlStatement>& statements, TADOConnection* connection)
{
    TADOConnection& conn = RoutineConnection(connection);
    // The statements must run on the connection that holds the transaction, hence the explicit
    // argument below. An exception from one of them skips the commit.
    TADOTransaction tx(conn);
    for (const SqlStatement& s : statements) ExecuteSQL(s.text, s.args, &conn);
    tx.commit();
}

QString JoinFieldValues(TDataSet& dataSet, const QString& fieldName)
{
    dataSet.DisableControls();
    QStringList out;
    TField& field = dataSet.FieldByName(fieldName);
    // Each row gives one item, repeats included: A, A, B becomes "A,A,B".
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) out << field.AsString();
    dataSet.EnableControls();
    return out.join(u',');
}

} // namespace orvia
