/*
 * Puts sample files and remarks on two demo bills, their bill kind and a report. Files and remarks
 * for bills go through the bill file procedures: each is found by name, given its inputs and run
 * with the body a window's request would reach. Report files skip that path and go straight into
 * TAF309. A remark also needs a login, which a small stand-alone client supplies, because no
 * operator is signed on while seeding.
 */
#include "database/seed/DemoFiles.h"

#include "database/procedures/BillFileProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/seed/AccountSetSeed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace orvia::seed {

namespace {

using procedures::ProcSql;

// The login of the demo operator a remark is written for: the remark is its session's operator's.
class DemoLogin final : public procedures::ClientLogin {
public:
    explicit DemoLogin(procedures::OperatorLogin login) : m_login(std::move(login)) {}
    std::optional<procedures::OperatorLogin> current() const override { return m_login; }
    // Drops whatever a procedure would record, so the login given at construction holds for the
    // whole call.
    void record(std::optional<procedures::OperatorLogin>) override {}

private:
    procedures::OperatorLogin m_login;
};

// Runs one of the bill file procedures as the window's request runs it.
void runBillFileProcedure(db::Connection& connection, const char* name, const QHash<QString, Variant>& inputs,
                          procedures::ClientLogin* client = nullptr)
{
    // The name must match the definition exactly, with its ";1" at the end.
    for (const procedures::ProcedureDefinition& def : procedures::billFileProcedures()) {
        if (def.name != QLatin1String(name)) continue;
        // Works on a copy of the parameters, since the definition is const and each call brings
        // its own values.
        std::vector<procedures::ProcedureParameter> params = def.parameters;
        // Inputs are matched by parameter name, the "@" included. A parameter without an input is
        // passed as null, and an input that matches no parameter is dropped without an error.
        for (auto& p : params) p.value = inputs.value(p.name, Variant::null());
        def.body(procedures::ProcedureCall(connection, params, client));
        return;
    }
    // An unknown name throws, so a misspelt procedure stops the seeding instead of leaving a bill
    // without its file.
    throw EDatabaseError(QStringLiteral("没有过程“%1”").arg(QLatin1String(name)));
}

// Name and text are UTF-8 literals, the type Latin-1 with its dot. The text is read up to its
// first zero byte, so this suits text files only.
struct DemoFile {
    const char* name;
    const char* type;
    const char* text;
};

// What the window sends for the files: a list in which each file's bytes go base64-encoded.
QString filesAsSent(std::initializer_list<DemoFile> files)
{
    QJsonArray out;
    // Base64 is plain ASCII, so Chinese text passes through JSON unchanged: the bytes of "abc" go
    // as "YWJj".
    for (const DemoFile& f : files)
        out.append(QJsonObject{{QStringLiteral("name"), QString::fromUtf8(f.name)},
                               {QStringLiteral("type"), QString::fromLatin1(f.type)},
                               {QStringLiteral("text"), QString::fromLatin1(QByteArray(f.text).toBase64())}});
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

void attach(db::Connection& connection, const char* kind, const QString& blNo, std::initializer_list<DemoFile> files)
{
    runBillFileProcedure(connection, "SaveBillAttachments;1",
                         {{QStringLiteral("@BlKindNo"), QString::fromLatin1(kind)},
                          {QStringLiteral("@BlNo"), blNo},
                          {QStringLiteral("@KeptNos"), QString()},
                          {QStringLiteral("@Files"), filesAsSent(files)}});
}

void remark(db::Connection& connection, int loginId, const char* kind, const QString& blNo, const QString& memo)
{
    ProcSql sql(connection);
    // The remark is signed with the handler number of the login, without its padding. A login that
    // TAQ005 does not have gives an empty handler number, not an error.
    const auto handler = sql.scalar(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = ?"), {loginId});
    DemoLogin login({loginId, handler ? handler->toString().trimmed() : QString()});
    runBillFileProcedure(connection, "SaveBillRemark;1",
                         {{QStringLiteral("@Mode"), 0},
                          {QStringLiteral("@BlKindNo"), QString::fromLatin1(kind)},
                          {QStringLiteral("@BlNo"), blNo},
                          {QStringLiteral("@Memo"), memo}},
                         &login);
}

// As the object attachment window adds a file: a new key, the type with its dot, the file's own bytes.
void attachToObject(ProcSql& sql, const char* kind, const QString& no, const DemoFile& f)
{
    // The bytes are bound as they are, not in base64 as for the bill procedures. The key is a
    // fresh UUID of 32 hex digits without dashes or braces.
    sql.execute(QStringLiteral("INSERT INTO TAF309 (FileResourceNo, FileName, FileType, RelevancyNo, RelevancyObjectKind, FileText) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {QUuid::createUuid().toString(QUuid::Id128), QString::fromUtf8(f.name), QString::fromLatin1(f.type), no,
                 QString::fromLatin1(kind), Variant(QByteArray(f.text))});
}

} // namespace

void seedDemoFiles(db::Connection& connection, const schema::DemoCalendar& calendar)
{
    using namespace demofiles;
    // The constants hold the numbers as first written, so both are moved before anything is
    // attached; every call below that names a bill must use the moved ones.
    const QString order = calendar.moved(Variant(Order)).toString();
    const QString delivery = calendar.moved(Variant(Delivery)).toString();
    attach(connection, OrderKind, order, {{"客户确认函.txt", ".txt", "客户已确认十二月订货：商品3，2件，含税2260.00元。\n"}});
    attach(connection, OrderKind, QString(), {{"销售订单填写说明.txt", ".txt", "销售订单须写明直销客户、业务类型与交货日期。\n"}});
    attach(connection, DeliveryKind, delivery, {{"签收单.csv", ".csv", "商品,数量,签收人\n商品3,2,客户0002\n"}});

    // Each bill gets a remark from the seller first and then one from the stock keeper, so a
    // reader sees two operators answering each other.
    remark(connection, seeded::SalesOperatorLoginId, OrderKind, order, QStringLiteral("客户要求月中前送货。"));
    remark(connection, seeded::StockOperatorLoginId, OrderKind, order, QStringLiteral("主仓库存够，可以一次发完。"));
    remark(connection, seeded::SalesOperatorLoginId, DeliveryKind, delivery, QStringLiteral("客户要求按'急件'当天送到，已电话确认。"));
    remark(connection, seeded::StockOperatorLoginId, DeliveryKind, delivery, QStringLiteral("已出库，出库单随货。"));

    ProcSql sql(connection);
    // ReportKind has the same value as OrderKind. What sets these files apart from the order files
    // above is the way they are stored: direct rows in TAF309.
    attachToObject(sql, ReportKind, QString(), {"销售订单统计表说明.txt", ".txt", "按公司、部门与员工统计销售订单的数量和金额。\n"});
    attachToObject(sql, ReportKind, QString(), {"月度销售目标.csv", ".csv", "月份,目标金额\n202612,10000\n"});
}

} // namespace orvia::seed
