/*
 * Turns the two XML documents into a list of queries for the bills related to one bill. Load looks
 * up the kind in the relations, follows each key to its properties and makes a VQDestinationBill
 * from them, which can later run its own statement. Load copies kinds and numbers into the
 * destinations, so BlNo, InputBlKindNo and InputBlNo have to be set before it.
 */
#include "framework/data/bills/VQSourceBill.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::bills {

namespace {

QDomElement childNamed(const QDomElement& parent, const QString& name)
{
    // Names are compared exactly, case included, and the first match is taken; a null element
    // means there is none.
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName() == name) return e;
    return {};
}

} // namespace

void OpenQueryWithParams(TADOConnection& connection, const QString& sql, const QString& value1, TADODataSet& dataSet,
                         const QString& value2)
{
    dataSet.Close();
    dataSet.SetConnection(&connection);
    dataSet.SetCommandText(sql);
    TParameters& p = dataSet.Parameters();
    // Values go in by position, not by name. For destinations built by Load, value2 is the bill
    // number, so a lone parameter has to stand for the number.
    if (p.Count() < 2) {
        if (p.Count() == 1) p.Items(0).SetValue(value2);
    } else {
        p.Items(0).SetValue(value1);
        p.Items(1).SetValue(value2);
    }
    dataSet.Open();
}

VQDestinationBill::VQDestinationBill(const QString& value1, const QString& value2, TADOConnection* connection)
    : Value1(value1), Value2(value2), m_connection(connection), m_dataSet(std::make_unique<TADODataSet>())
{
}

int VQDestinationBill::query()
{
    if (!m_connection) throw EDatabaseError(QStringLiteral("相关单据没有连接"));
    OpenQueryWithParams(*m_connection, SQL, Value1, *m_dataSet, Value2);
    TADODataSet& ds = *m_dataSet;
    if (!View.isEmpty()) {
        auto labels = openRows(*m_connection,
                               QStringLiteral("SELECT FieldName, FieldChsName FROM TAS005 WHERE ViewName = :View"),
                               {{QStringLiteral("View"), View}});
        for (labels->First(); !labels->Eof(); labels->Next())
            if (TField* f = ds.FindField(labels->Fields(0).AsString())) f->SetDisplayLabel(labels->Fields(1).AsString());
    }
    if (!DisPlayField.isEmpty()) {
        const QStringList shown = DisPlayField.split(u',', Qt::SkipEmptyParts);
        // Hiding all fields first leaves only the listed ones visible, in the order of the list:
        // for "A,B" field A gets index 0 and B index 1.
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        int at = 0;
        for (const QString& name : shown) {
            TField& f = ds.FieldByName(name.trimmed());
            f.SetVisible(true);
            f.SetDisplayWidth(20);
            f.SetIndex(at++);
        }
    }
    return ds.RecordCount();
}

int VQDestinationBill::TryQuery()
{
    try {
        return query();
    } catch (const std::exception&) {
        // An error and an empty result both give 0, so a caller that must tell them apart cannot
        // use this method.
        return 0;
    }
}

// A plain text search of the statement; an empty Value1 is contained in any text and so lets the
// query run. Errors reach the caller here.
int VQDestinationBill::QueryIfNamed() { return SQL.contains(Value1) ? query() : 0; }

VQSourceBill::VQSourceBill(const QDomDocument* relationsDoc, const QDomDocument* propertiesDoc,
                           TADOConnection* connection)
    : RelationsDoc(relationsDoc), PropertiesDoc(propertiesDoc), m_connection(connection)
{
}

void VQSourceBill::Load(const QString& blKindNo)
{
    BlKindNo = blKindNo;
    Destinations.clear();
    if (!RelationsDoc || !PropertiesDoc) return;
    const QDomElement kind = childNamed(RelationsDoc->documentElement(), blKindNo);
    if (kind.isNull()) return;
    Caption = kind.attribute(QStringLiteral("NAME"));
    const QDomElement properties = PropertiesDoc->documentElement();
    for (QDomElement rel = kind.firstChildElement(); !rel.isNull(); rel = rel.nextSiblingElement()) {
        const QDomElement prop = childNamed(properties, rel.attribute(QStringLiteral("VALUE")));
        // A key without properties is passed over, and the remaining relations are still loaded.
        if (prop.isNull()) continue;
        const bool input = rel.attribute(QStringLiteral("TYPE")) == QLatin1String("INPUT");
        auto d = std::make_unique<VQDestinationBill>(input ? InputBlKindNo : BlKindNo, input ? InputBlNo : BlNo,
                                                     m_connection);
        d->Name = prop.attribute(QStringLiteral("Name"));
        d->Table = prop.attribute(QStringLiteral("Table"));
        d->View = prop.attribute(QStringLiteral("View"));
        d->DisPlayField = prop.attribute(QStringLiteral("DisPlayField"));
        d->BlKindName = prop.attribute(QStringLiteral("BlKindName"));
        d->BlNoName = prop.attribute(QStringLiteral("BlNoName"));
        d->SQL = prop.attribute(QStringLiteral("SQL"));
        Destinations.push_back(std::move(d));
    }
}

} // namespace orvia::bills
