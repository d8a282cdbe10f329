#pragma once
// The message phrases of the account set (TAS001): a phrase number gives the
// text shown to the operator. The table is read on the first lookup, the
// installation's terms put into its texts then; later lookups ask nothing.

#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <QHash>
#include <QString>

namespace orvia {

class IPhrase {
public:
    virtual ~IPhrase() = default;
    // The text of a phrase; the number itself when the table has no such phrase.
    virtual QString GetPhrase(const Variant& phraseNo) = 0;
};

class TPhrase : public IPhrase {
public:
    explicit TPhrase(TADOConnection& connection);
    QString GetPhrase(const Variant& phraseNo) override;

private:
    TADODataSet m_table;
    TADOCommand m_insert;
    QHash<QString, QString> m_texts; // by phrase number
};

} // namespace orvia
