#include "framework/data/ado/TDBReader.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/ado/VQClientDataSet.h"
#include "platform/core/Exceptions.h"

namespace orvia {

bool keyedArrayKeysEqual(const Variant& a, const Variant& b)
{
    // A text against a number compares as the number it reads as.
    if (a.isText() != b.isText() && (a.isNumeric() || b.isNumeric())) {
        const Variant& text = a.isText() ? a : b;
        const Variant& number = a.isText() ? b : a;
        bool ok = false;
        const double v = text.toString().trimmed().toDouble(&ok);
        return ok && v == number.toDouble();
    }
    return a == b;
}

void raiseKeyedArrayIndex(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

QString TDBReader::StatementFor(const QString& condition, const QString& fields, const QString& order) const
{
    QString sql = QStringLiteral("SELECT %1 FROM (%2) AS VI WHERE %3").arg(fields, m_sql, condition);
    if (!order.isEmpty()) sql = QStringLiteral("%1 order by %2").arg(sql, order);
    return sql;
}

int TDBReader::ReadData(TDataSet& dataSet, const QString& condition, const QString& fields, const QString& order)
{
    dataSet.Close();
    const QString sql = StatementFor(condition, fields, order);
    if (auto* ado = dynamic_cast<TADODataSet*>(&dataSet))
        ado->SetCommandText(sql);
    else if (auto* cds = dynamic_cast<TVQClientDataSet*>(&dataSet))
        cds->SetCommandText(sql);
    dataSet.Open();
    m_lastCondition = condition;
    return dataSet.RecordCount();
}

} // namespace orvia
