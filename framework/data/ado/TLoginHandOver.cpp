#include "framework/data/ado/TLoginHandOver.h"
#include "framework/data/ado/DataRoute.h"
#include "protocol/TParameters.h"
#include "protocol/PackText.h"
#include "platform/core/Gbk.h"

#include <mutex>

namespace orvia {

namespace {

std::mutex g_lock;
std::shared_ptr<TLoginHandOver> g_handOver;

} // namespace

void SetProcessLoginHandOver(std::shared_ptr<TLoginHandOver> handOver)
{
    std::lock_guard lock(g_lock);
    g_handOver = std::move(handOver);
}

std::shared_ptr<TLoginHandOver> ProcessLoginHandOver()
{
    std::lock_guard lock(g_lock);
    return g_handOver;
}

bool TLoginVerifyHandOver::LoginAgain(const TADOConnection& connection)
{
    TParameters p;
    p.CreateParameter(QStringLiteral("@LoginID"), ftInteger, pdInput, 0, Variant(m_loginId));
    p.CreateParameter(QStringLiteral("@Password"), ftString, pdInput, 32, Variant(m_digest));
    const DataAnswer answer = sendComponentRequest(
        connection, QStringLiteral("Store.Excute"),
        {toGbk(QStringLiteral("LoginVerify;1")), toGbk(ParamsToPackText(p)), QByteArray("F")});
    TParameters out;
    ParamsFromPackText(answer.text(0), out);
    const TParameter* result = out.FindParam(QStringLiteral("@Result"));
    return result && !result->Value.isEmpty() && result->Value.toInt() == 0;
}

} // namespace orvia
