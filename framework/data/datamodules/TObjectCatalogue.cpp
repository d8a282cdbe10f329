/*
 * Answers questions about objects, bill kinds and form titles from datasets that the data module
 * owns. The object lookups share lookupObject, which opens the object list on first use and then
 * searches it in memory. GetSysNoOfObject queries the database at each call, while GetFormTitle
 * goes to the database only for a title its cache lacks. The product list is held by reference, so
 * a list changed after construction takes effect at the next call.
 */
#include "framework/data/datamodules/TObjectCatalogue.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia {

namespace {

// Searches row by row on a clone, which leaves the position of the shared dataset alone. Keys are
// compared as text, so the number 12 finds a stored "12"; case counts, rows with a null key are
// passed over, and the first match wins.
Variant lookupObject(TADODataSet& objects, const QString& keyField, const Variant& key, const QString& resultField)
{
    if (!objects.Active()) objects.Open();
    TDataSet view;
    view.Clone(objects);
    for (view.First(); !view.Eof(); view.Next()) {
        const Variant v = view.FieldByName(keyField).Value();
        if (!v.isNull() && v.toString() == key.toString()) return view.FieldByName(resultField).Value();
    }
    return Variant::null();
}

} // namespace

TObjectCatalogue::TObjectCatalogue(TADOConnection& connection, TADODataSet& objects, TADODataSet& formTitles,
                                   TADODataSet& formTitleQuery, const QString& productNoList)
    : m_connection(connection), m_objects(objects), m_formTitles(formTitles), m_formTitleQuery(formTitleQuery),
      m_productNoList(productNoList)
{
}

int TObjectCatalogue::GetObjectTypeNo(int objectNo)
{
    const Variant v = lookupObject(m_objects, QStringLiteral("ObjectNO"), Variant(objectNo), QStringLiteral("ObjectTypeNo"));
    // A missing object and an object whose type is null both give -1.
    return v.isNull() ? -1 : v.toInt();
}

int TObjectCatalogue::GetObjectNoOfBillKind(const QString& blKindNo)
{
    const Variant v = lookupObject(m_objects, QStringLiteral("BlKindNO"), Variant(blKindNo), QStringLiteral("ObjectNO"));
    return v.isNull() ? -1 : v.toInt();
}

int TObjectCatalogue::GetObjectTypeOfBillKind(const QString& blKindNo)
{
    const Variant v = lookupObject(m_objects, QStringLiteral("BlKindNo"), Variant(blKindNo), QStringLiteral("ObjectTypeNo"));
    return v.isNull() ? -1 : v.toInt();
}

QString TObjectCatalogue::GetBillKindOfObject(int objectNo)
{
    const Variant v = lookupObject(m_objects, QStringLiteral("ObjectNo"), Variant(objectNo), QStringLiteral("BlkindNo"));
    return v.isNull() ? QString() : v.toString();
}

QString TObjectCatalogue::GetBillKindName(const QString& blKindNo)
{
    const Variant v = lookupObject(m_objects, QStringLiteral("BlKindNO"), Variant(blKindNo), QStringLiteral("BlkindName"));
    return v.isNull() ? QString() : v.toString();
}

QString TObjectCatalogue::GetProductSysCondition(const QString& fieldName) const
{
    // The list goes into IN (...) as it stands, so its entries must already be quoted and
    // separated by commas.
    return QStringLiteral("%1 IN (SELECT SysNo From TAF201 WHERE PrdNo IN (%2)) ").arg(fieldName, m_productNoList);
}

QString TObjectCatalogue::GetSysNoOfObject(int objectNo)
{
    TADODataSet ds;
    ds.SetConnection(&m_connection);
    ds.SetCommandText(QStringLiteral("Select * from vas030_01 where ObjectNo=%1 and PrdNo = %2")
                          .arg(QString::number(objectNo), m_productNoList));
    ds.Open();
    return ds.IsEmpty() ? QStringLiteral("-1") : ds.FieldByName(QStringLiteral("SysNo")).AsString();
}

QString TObjectCatalogue::GetFormTitle(const QString& formId)
{
    // Titles are kept in memory only; the cache rows are never sent.
    if (!m_formTitles.Active()) m_formTitles.Open();
    // A hit may also be the identifier itself, stored by an earlier call that found no title.
    if (m_formTitles.Locate(QStringLiteral("FrmID"), Variant(formId)))
        return m_formTitles.FieldByName(QStringLiteral("FrmTItle")).AsString();
    TADODataSet& ds = m_formTitleQuery;
    ds.Close();
    ds.SetCommandText(QStringLiteral("select ID,FrmID,FrmTItle from tas142 WHERE FrmID=%1 ").arg(sql::quotedLiteral(formId)));
    ds.Open();
    const QString id = ds.IsEmpty() ? formId : ds.FieldByName(QStringLiteral("FrmID")).AsString();
    const QString title = ds.IsEmpty() ? formId : ds.FieldByName(QStringLiteral("FrmTItle")).AsString();
    // The row is added even when the query found nothing, with the identifier as its own title, so
    // an unknown form is not queried again. The values follow the column order of the cache, FrmID
    // and then FrmTItle.
    m_formTitles.AppendRecord({Variant(id), Variant(title)});
    return title;
}

} // namespace orvia
