/*
 * Reads and stores configuration texts and looks up message phrases. The single-key texts go
 * through stored procedures, while the menu name and the phrases are plain queries. Given a
 * connection, the readers stay on it, which lets code inside a save avoid the default one.
 */
#include "framework/data/datamodules/ConfigTexts.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TPhrase.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia {

// @CfgText goes in empty and is read back after the call, so the procedure object must be kept
// until its parameter has been read.
QString GetSysCfgText(const QString& cfgNo, TADOConnection* connection)
{
    auto proc = bills::callProcedure(RoutineConnection(connection), QStringLiteral("RAS007_2"),
                                     {{QStringLiteral("@CfgNo"), Variant(cfgNo)},
                                      {QStringLiteral("@CfgText"), Variant(QString())},
                                      {QStringLiteral("@Exp"), Variant(QString())}});
    return proc->Parameters().ParamByName(QStringLiteral("@CfgText")).Value.toStringOr(QString());
}

// The result is true whenever the call returns; a database error leaves as an exception instead.
bool SaveSysCfgText(const QString& cfgNo, const QString& cfgText, const QString& exp, int updated)
{
    bills::callProcedure(RoutineConnection(), QStringLiteral("RAS007_1"),
                         {{QStringLiteral("@CfgNo"), Variant(cfgNo)},
                          {QStringLiteral("@CfgText"), Variant(cfgText)},
                          {QStringLiteral("@Exp"), Variant(exp)},
                          {QStringLiteral("@Updated"), Variant(updated)}});
    return true;
}

// The leading "%" matches keys by their ending, and the ordering settles which one wins when
// several match.
QString GetMenuNameCfg(TADOConnection* connection)
{
    auto rows = bills::openRows(RoutineConnection(connection),
                                QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo LIKE :Key ORDER BY CfgNo"),
                                {{QStringLiteral("Key"), QStringLiteral("%菜单名称")}});
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString();
}

QString GetPhraseText(const Variant& phraseNo, TADOConnection* connection)
{
    // This path needs the data module and its phrases, and raises an error when either is absent.
    if (!connection) {
        TvqDM* dm = TvqDM::Instance();
        if (!dm || !dm->Phrases) throw Exception(QStringLiteral("没有数据连接，无法读取提示信息。"));
        return dm->Phrases->GetPhrase(phraseNo);
    }
    const QString number = phraseNo.toStringOr(QString()).trimmed();
    if (number.isEmpty()) return {};
    bool isNumber = false;
    const int value = number.toInt(&isNumber);
    // A number that is no integer names no phrase.
    if (!isNumber) return number;
    // The lookup uses the integer but the fallback is the trimmed text: " 012 " searches for 12
    // and, if that is not found, gives back "012".
    auto rows = bills::openRows(*connection, QStringLiteral("select PhraseName from TAS001 where PhraseNo = :PhraseNo"),
                                {{QStringLiteral("PhraseNo"), Variant(value)}});
    return rows->IsEmpty() ? number : rows->FieldByName(QStringLiteral("PhraseName")).AsString();
}

} // namespace orvia
