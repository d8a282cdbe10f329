#include "modules/messages/notes/TMsgAccess.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "modules/messages/core/MessageRoutines.h"
#include "platform/db/Field.h"

#include <cmath>

namespace orvia::modules::messages {

namespace {
QString text(TDataSet& rows, const char* name) { return rows.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); }
} // namespace

void TMsgBrowser::SetRange(const DateTime& from, const DateTime& to)
{
    m_from = DateTime(std::floor(from.serial()));
    m_to = DateTime(std::floor(to.serial()));
}

std::vector<ConversationPerson> TMsgBrowser::People(bool sent) const
{
    // The server reads his own conversations alone.
    auto rows = OpenMessageRows(m_connection, QStringLiteral("RDA001_People"),
                                {{QStringLiteral("@Sent"), Variant(sent ? 1 : 0)},
                                 {QStringLiteral("@From"), Variant(m_from)},
                                 {QStringLiteral("@To"), Variant(m_to.addDays(1))}});
    std::vector<ConversationPerson> out;
    for (rows->First(); !rows->Eof(); rows->Next()) out.push_back({text(*rows, "EmpNo"), text(*rows, "EmpNm")});
    return out;
}

std::vector<ConversationRow> TMsgBrowser::Conversations(const QString& person, bool sent) const
{
    auto rows = OpenMessageRows(m_connection, QStringLiteral("RDA001_Conversations"),
                                {{QStringLiteral("@Person"), Variant(person)},
                                 {QStringLiteral("@Sent"), Variant(sent ? 1 : 0)},
                                 {QStringLiteral("@From"), Variant(m_from)},
                                 {QStringLiteral("@To"), Variant(m_to.addDays(1))}});
    std::vector<ConversationRow> out;
    for (rows->First(); !rows->Eof(); rows->Next())
        out.push_back({text(*rows, "InfoNo"), rows->FieldByName(QStringLiteral("SendTime")).Value().toDateTime(), text(*rows, "LastSender"),
                       !rows->FieldByName(QStringLiteral("AffirmTime")).IsNull()});
    return out;
}

QString TMsgAccess::StartConversation(const QString& empNo, const QString& text)
{
    auto proc = bills::callProcedure(m_connection, QStringLiteral("RDA001_StartConversation;1"),
                                     {{QStringLiteral("@ReceiveManNo"), Variant(empNo)}, {QStringLiteral("@InfoText"), Variant(text)},
                                      {QStringLiteral("@InfoNo"), Variant(QString())}});
    return proc->Parameters().ParamByName(QStringLiteral("@InfoNo")).Value.toStringOr(QString());
}

void TMsgAccess::Reply(const QString& infoNo, const QString& text)
{
    bills::callProcedure(m_connection, QStringLiteral("RDA001_Reply;1"), {{QStringLiteral("@InfoNo"), Variant(infoNo)}, {QStringLiteral("@InfoText"), Variant(text)}});
}

void TMsgAccess::Confirm(const QString& infoNo)
{
    bills::callProcedure(m_connection, QStringLiteral("RDA001_Confirm;1"), {{QStringLiteral("@InfoNo"), Variant(infoNo)}});
}

void TMsgAccess::UpdateText(const QString& infoNo, const QString& text)
{
    bills::callProcedure(m_connection, QStringLiteral("RDA001_UpdateLast;1"),
                         {{QStringLiteral("@InfoNo"), Variant(infoNo)}, {QStringLiteral("@InfoText"), Variant(text)}});
}

void TMsgAccess::DeleteLast(const QString& infoNo)
{
    bills::callProcedure(m_connection, QStringLiteral("RDA001_DeleteLast;1"), {{QStringLiteral("@InfoNo"), Variant(infoNo)}});
}

QString TMsgAccess::GetConversationText(const QString& infoNo) const
{
    auto rows = OpenMessageRows(m_connection, QStringLiteral("RDA001_ConversationText"), {{QStringLiteral("@InfoNo"), Variant(infoNo)}});
    QString out;
    for (rows->First(); !rows->Eof(); rows->Next())
        out += rows->FieldByName(QStringLiteral("SendTime")).Value().toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")) + u' ' +
               text(*rows, "SendMan") + QStringLiteral("\r\n") + rows->FieldByName(QStringLiteral("InfoText")).AsString() + QStringLiteral("\r\n\r\n");
    return out;
}

QString TMsgAccess::GetLastText(const QString& infoNo) const
{
    auto rows = OpenMessageRows(m_connection, QStringLiteral("RDA001_ConversationText"), {{QStringLiteral("@InfoNo"), Variant(infoNo)}});
    if (rows->IsEmpty()) return QString();
    rows->Last();
    return rows->FieldByName(QStringLiteral("InfoText")).AsString();
}

} // namespace orvia::modules::messages
