/*
 * Small helpers for bill forms: they reopen a dataset on new SQL, draw a number through
 * TBillNumber, look up a phrase name and build a filter on object numbers. They share no state, so
 * they can be called in any order.
 */
#include "framework/data/bills/BillRoutines.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "platform/db/Field.h"

namespace orvia::bills {

void OpenDataSetWithSQL(TADOConnection& connection, const QString& sql, TDataSet& dataSet)
{
    auto* ado = dynamic_cast<TCustomADODataSet*>(&dataSet);
    if (!ado) return;
    ado->Close();
    ado->SetConnection(&connection);
    ado->SetCommandText(sql);
    ado->Open();
}

QString NewNumberText(TADOConnection& connection, const QString& key, uint8_t kind)
{
    TBillNumber number(&connection, key, kind);
    Variant value;
    number.GetSaveBillNo(1, value);
    return value.isEmpty() ? QString() : value.toString();
}

QString GetPhraseName(const QString& phraseNo, TADOConnection& connection)
{
    const QString no = phraseNo.isEmpty() ? QStringLiteral("-1") : phraseNo;
    bool numeric = false;
    const int number = no.toInt(&numeric);
    // Text that is not a whole number is returned unchanged without a query. An empty number is
    // looked up as -1, and "-1" comes back if no such phrase exists.
    if (!numeric) return no;
    auto rows = openRows(connection, QStringLiteral("select PhraseName from TAS001 where PhraseNo = :No"),
                         {{QStringLiteral("No"), number}});
    return rows->RecordCount() > 0 ? rows->Fields(0).AsString() : no;
}

QString GetSourceBillNoField(const QString& blKindNo)
{
    const QString kind = blKindNo.trimmed();
    return kind == u"TCB002_1" || kind == u"TCB002_2" ? QStringLiteral("OriginBlNo") : QStringLiteral("ShiftToBN");
}

// The text "127,12" with the list "12, 7,x" gives "(ObjectNo = 12) ": 7 is no item of the text,
// and x is no number.
QString BuildObjectNoFilter(const QString& text, const QString& commaList)
{
    QStringList present;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) present << item.trimmed();
    QString filter;
    for (const QString& raw : commaList.split(u',', Qt::SkipEmptyParts)) {
        const QString item = raw.trimmed();
        bool number = false;
        item.toLongLong(&number);
        // Object numbers only: an item is pasted into the filter.
        if (number && present.contains(item)) filter += QStringLiteral("(ObjectNo = %1) OR ").arg(item);
    }
    // Each term ends in " OR "; cutting three characters removes the last "OR " and leaves one
    // trailing space.
    if (!filter.isEmpty()) filter.chop(3);
    return filter;
}

} // namespace orvia::bills
