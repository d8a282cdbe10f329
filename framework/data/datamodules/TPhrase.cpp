#include "framework/data/datamodules/TPhrase.h"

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
    if (!m_table.Active()) m_table.Open();
    TDataSet view;
    view.Clone(m_table);
    for (view.First(); !view.Eof(); view.Next())
        if (view.FieldByName(QStringLiteral("PhraseNo")).AsString().trimmed() == wanted)
            return view.FieldByName(QStringLiteral("PhraseName")).AsString();
    return wanted;
}

} // namespace orvia
