/*
 * Answers a hover from memory once a row with a non-null text was found, so a repeated hint costs
 * no query.
 */
#include "framework/data/datamodules/THelpHintCache.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia {

QString THelpHintCache::HintText(const QString& formsNo, const QString& helpName)
{
    // The separator keeps pairs such as "A1" + "B" and "A" + "1B" from sharing an entry.
    const QString key = formsNo + u'\x1f' + helpName;
    if (const auto it = m_texts.constFind(key); it != m_texts.constEnd()) return *it;
    ++m_reads;
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT HelpName, PhraseText FROM VAF301 WHERE FormsNo = :Key AND HelpName = :Name"),
                                {{QStringLiteral("Key"), Variant(formsNo)}, {QStringLiteral("Name"), Variant(helpName)}});
    // Leaving before the insert keeps these cases out of the cache.
    if (rows->IsEmpty() || rows->FieldByName(QStringLiteral("PhraseText")).IsNull()) return {};
    const QString text = rows->FieldByName(QStringLiteral("PhraseText")).AsString();
    const QString hint = text.trimmed().isEmpty() ? QString() : rows->FieldByName(QStringLiteral("HelpName")).AsString() + u":\r" + text;
    m_texts.insert(key, hint);
    return hint;
}

} // namespace orvia
