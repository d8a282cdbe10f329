/*
 * Looks up message texts by phrase number from a table read whole at the first request. The
 * standard terms are replaced while the texts are cached, so the term pairs have to be loaded
 * before that request; pairs loaded later do not change texts already held.
 */
#include "framework/data/datamodules/TPhrase.h"

#include "framework/data/datamodules/TermRenaming.h"
#include "platform/db/Field.h"

namespace orvia {

TPhrase::TPhrase(TADOConnection& connection)
{
    m_table.SetConnection(&connection);
    m_table.SetCommandText(QStringLiteral("select * from TAS001"));
    m_insert.SetConnection(&connection);
    m_insert.ParamCheck = false;
    m_insert.SetCommandText(QStringLiteral("insert TAS001 (PhraseNo,PhraseName) values(?,?)"));
}

QString TPhrase::GetPhrase(const Variant& phraseNo)
{
    const QString wanted = phraseNo.isNull() ? QString() : phraseNo.toString().trimmed();
    if (!m_table.Active()) {
        // Read once, with the installation's own terms in every text.
        m_table.Open();
        for (m_table.First(); !m_table.Eof(); m_table.Next()) {
            const QString no = m_table.FieldByName(QStringLiteral("PhraseNo")).AsString().trimmed();
            // Numbers are trimmed on both sides of the lookup, and the first row of a repeated
            // number wins.
            if (!m_texts.contains(no)) m_texts.insert(no, ReplaceIndividuationNames(m_table.FieldByName(QStringLiteral("PhraseName")).AsString()));
        }
    }
    const auto it = m_texts.constFind(wanted);
    return it == m_texts.constEnd() ? wanted : *it;
}

} // namespace orvia
