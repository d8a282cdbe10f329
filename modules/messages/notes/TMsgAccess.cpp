#include "modules/messages/notes/TMsgAccess.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <cmath>

namespace orvia::modules::messages {

namespace {
QString text(TDataSet& rows, const char* name) { return rows.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); }
} // namespace

TMsgBrowser::TMsgBrowser(TADOConnection& connection, QString empNo) : m_connection(connection), m_empNo(std::move(empNo)) {}

void TMsgBrowser::SetRange(const DateTime& from, const DateTime& to)
{
    m_from = DateTime(std::floor(from.serial()));
    m_to = DateTime(std::floor(to.serial()));
}

std::vector<ConversationPerson> TMsgBrowser::People(bool sent) const
{
    const QString other = sent ? QStringLiteral("ReceiveManNo") : QStringLiteral("SendManNo");
    const QString mine = sent ? QStringLiteral("SendManNo") : QStringLiteral("ReceiveManNo");
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT DISTINCT E.EmpNm, N.%1 AS EmpNo FROM TDA001 N LEFT OUTER JOIN TAF074 E ON E.EmpNo = N.%1 "
                                               "WHERE N.Sn = 1 AND N.%2 = :Me AND N.SendTime >= :From AND N.SendTime < :To ORDER BY N.%1")
                                    .arg(other, mine),
                                {{QStringLiteral("Me"), Variant(m_empNo)}, {QStringLiteral("From"), Variant(m_from)}, {QStringLiteral("To"), Variant(m_to.addDays(1))}});
    std::vector<ConversationPerson> out;
    for (rows->First(); !rows->Eof(); rows->Next()) out.push_back({text(*rows, "EmpNo"), text(*rows, "EmpNm")});
    return out;
}

std::vector<ConversationRow> TMsgBrowser::Conversations(const QString& person, bool sent) const
{
    auto rows = bills::openRows(
        m_connection,
        QStringLiteral("SELECT L.InfoNo, L.SendTime, R.SendManNo AS LastSender, R.AffirmTime FROM TDA001 L LEFT OUTER JOIN TDA001 R ON R.InfoNo = "
                       "L.InfoNo AND R.Sn = (SELECT MAX(B.Sn) FROM TDA001 B WHERE B.InfoNo = L.InfoNo) WHERE L.Sn = 1 AND L.SendManNo = :From1 AND "
                       "L.ReceiveManNo = :To1 AND L.SendTime >= :Start AND L.SendTime < :End ORDER BY L.SendTime DESC"),
        {{QStringLiteral("From1"), Variant(sent ? m_empNo : person)},
         {QStringLiteral("To1"), Variant(sent ? person : m_empNo)},
         {QStringLiteral("Start"), Variant(m_from)},
         {QStringLiteral("End"), Variant(m_to.addDays(1))}});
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
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT E.EmpNm AS SendMan, N.SendTime, N.InfoText FROM TDA001 N LEFT OUTER JOIN TAF074 E ON E.EmpNo = "
                                               "N.SendManNo WHERE N.InfoNo = :No AND N.Sn IS NOT NULL ORDER BY N.Sn"),
                                {{QStringLiteral("No"), Variant(infoNo)}});
    QString out;
    for (rows->First(); !rows->Eof(); rows->Next())
        out += rows->FieldByName(QStringLiteral("SendTime")).Value().toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")) + u' ' +
               text(*rows, "SendMan") + QStringLiteral("\r\n") + rows->FieldByName(QStringLiteral("InfoText")).AsString() + QStringLiteral("\r\n\r\n");
    return out;
}

QString TMsgAccess::GetLastText(const QString& infoNo) const
{
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT InfoText FROM TDA001 WHERE InfoNo = :No AND Sn = (SELECT MAX(S.Sn) FROM TDA001 S WHERE S.InfoNo = :No2)"),
                                {{QStringLiteral("No"), Variant(infoNo)}, {QStringLiteral("No2"), Variant(infoNo)}});
    return rows->RecordCount() == 1 ? rows->FieldByName(QStringLiteral("InfoText")).AsString() : QString();
}

} // namespace orvia::modules::messages
