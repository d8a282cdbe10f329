/*
 * Shows or hides page actions by the operator's rows: Register collects actions under text keys,
 * Open reads the rows, and Show compares the two through the same key function.
 */
#include "framework/forms/input/TPageRights.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia {

QString TPageRights::key(const QString& pageCode, const QString& handleNo)
{
    // A page " ab1 " with handle 3 gives "AB1_3". The handle is compared as text, so a stored "03"
    // would not match.
    return pageCode.trimmed().toUpper() + u'_' + handleNo.trimmed();
}

void TPageRights::Register(const QString& pageCode, int handleNo, TAction* action)
{
    // Null actions are dropped here, which lets Show use the pointers unchecked. They are not
    // owned and must outlive the calls to Show.
    if (action) m_entries.emplace_back(key(pageCode, QString::number(handleNo)), action);
}

std::unique_ptr<TADODataSet> TPageRights::Open(TADOConnection& connection, int objectNo, int loginId)
{
    auto rows = std::make_unique<TADODataSet>();
    rows->SetConnection(&connection);
    rows->SetCommandText(QStringLiteral("SELECT SepPagesNo, HandleNo FROM TAQ016 WHERE LoginID = :LoginID AND ObjectNo = :ObjectNo"));
    rows->Parameters().ParamByName(QStringLiteral("LoginID")).SetValue(loginId);
    rows->Parameters().ParamByName(QStringLiteral("ObjectNo")).SetValue(objectNo);
    rows->Open();
    return rows;
}

void TPageRights::Show(TDataSet& rows) const
{
    // All are hidden before any is shown, so an action under two keys stays visible when just one
    // is held.
    for (const auto& [k, action] : m_entries) action->setVisible(false);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString held = key(rows.FieldByName(QStringLiteral("SepPagesNo")).AsString(),
                                 rows.FieldByName(QStringLiteral("HandleNo")).AsString());
        for (const auto& [k, action] : m_entries)
            if (k == held) action->setVisible(true);
    }
}

} // namespace orvia
