/*
 * Changes the serial-number groups by loading the whole stored text, parsing it into a list,
 * editing that list for the requested action and writing it back joined. The branches only touch
 * the list in memory and share the single write at the end. A refusal throws before that write, so
 * the stored text stays as it was.
 */
#include "database/procedures/products/SerialGroups.h"

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SerialGroupText.h"

#include <QStringList>

namespace orvia::procedures {

namespace {

// Prefers the wording stored under the number and falls back to the built-in text when the row is
// missing or null.
QString phrase(ProcSql& sql, int no, const char* fallback)
{
    if (auto v = sql.scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = ?"), {Variant(no)}); v && !v->isNull())
        return v->toString();
    return QString::fromUtf8(fallback);
}

} // namespace

std::vector<ProcedureDefinition> serialGroupProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SetSerialGroups"),
                   {returnValue(), input("@Action", ftString, 20), input("@GroupNo", ftString, 20), input("@Kinds", ftString, 4000),
                    input("@ListNo", ftString, 20), input("@Name", ftString, 100), output("@NewGroupNo", ftString, 20)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString action = textParam(call, "@Action").trimmed().toUpper();
                       const QString groupNo = textParam(call, "@GroupNo").trimmed();
                       const auto stored = sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'TBC025'"));
                       // Keeps a missing row apart from a row with null text. Both start with no
                       // groups, but the first needs an INSERT at the end and the second an
                       // UPDATE.
                       const bool exists = stored.has_value();
                       std::vector<SerialGroup> groups = parseSerialGroups(exists && !stored->isNull() ? stored->toString() : QString());
                       // Products hold the group as a number while the list holds it as text,
                       // hence the conversion.
                       const auto named = [&] {
                           return sql.scalar(QStringLiteral("SELECT 1 FROM TAF068 WHERE ListNoGroup = ?"), {Variant(groupNo.toInt())})
                               .has_value();
                       };
                       // The pointer leads into the vector and holds only until an element is
                       // added or removed, so it must be used at once.
                       const auto find = [&]() -> SerialGroup* {
                           for (SerialGroup& g : groups)
                               if (g.no == groupNo) return &g;
                           return nullptr;
                       };
                       // Empty parts are dropped, so a doubled or trailing comma adds no blank
                       // kind.
                       const QStringList kinds = textParam(call, "@Kinds").split(u',', Qt::SkipEmptyParts);
                       if (action == u"ADD") {
                           int next = 0;
                           // Groups 0, 1 and 4 give 5, and an empty list gives 0. Gaps are not
                           // filled, but the number of a deleted largest group is given out again.
                           for (const SerialGroup& g : groups) next = std::max(next, g.no.toInt() + 1);
                           groups.push_back({QString::number(next), kinds});
                           call.param(QStringLiteral("@NewGroupNo")).value = Variant(QString::number(next));
                       } else if (action == u"REPLACE") {
                           if (named()) throw EDatabaseError(phrase(sql, 8146, "该序列号组已被商品使用，不能修改！"));
                           // A number not in the list yet is added as a new group instead of being
                           // refused.
                           if (SerialGroup* g = find()) g->kinds = kinds;
                           else groups.push_back({groupNo, kinds});
                       } else if (action == u"DELETE") {
                           if (named()) throw EDatabaseError(phrase(sql, 8145, "该序列号组已被商品使用，不能删除！"));
                           // Deleting a number that is not in the list changes nothing and still
                           // succeeds.
                           std::erase_if(groups, [&](const SerialGroup& g) { return g.no == groupNo; });
                       } else if (action == u"RENAME") {
                           const QString code = textParam(call, "@ListNo").trimmed();
                           // Both loops take references because the entry is rewritten in place.
                           // The code is kept and only the name after the colon changes, so groups
                           // that products already use may be renamed too.
                           for (SerialGroup& g : groups)
                               for (QString& k : g.kinds)
                                   if (serialKindCode(k) == code) k = code + u':' + textParam(call, "@Name");
                       } else if (action == u"CHECKKIND") {
                           const QString code = textParam(call, "@ListNo").trimmed();
                           for (const SerialGroup& g : groups)
                               for (const QString& k : g.kinds)
                                   if (serialKindCode(k) == code) throw EDatabaseError(phrase(sql, 8170, "该序列号种类已被序列号组使用，不能删除！"));
                           // This action only asks, so it leaves before the shared write below.
                           call.setReturnValue(0);
                           return nullptr;
                       } else {
                           // An unknown action must stop here, or the unchanged list would be
                           // written back and reported as a success.
                           throw EDatabaseError(QStringLiteral("未知的序列号组操作：%1").arg(action));
                       }
                       const QString text = joinSerialGroups(groups);
                       if (exists) sql.execute(QStringLiteral("UPDATE TAS007 SET CfgText = ? WHERE CfgNo = 'TBC025'"), {Variant(text)});
                       else sql.execute(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('TBC025', ?)"), {Variant(text)});
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
