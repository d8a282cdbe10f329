/*
 * Signs on to a SQL Server through DB-Library and runs SQL text there, handing back the first
 * result set as a cursor held in memory. Connection settings are checked and split by
 * sqlServerLogin(), the constructor signs on with them, and query() maps each column through
 * sqlServerFieldType() and each cell through readValue(). sqlServerLiteral() and sqlServerName()
 * go the other way, from values and names to SQL text. Library return codes only say that a call
 * failed; the wording arrives through handlers into a thread-local list that raise() turns into an
 * EDatabaseError, so a call and its raise() must run on the same thread.
 */
#include "database/procedures/exchange/SqlServerOrigin.h"

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QRegularExpression>

#include <sybfront.h>
#include <sybdb.h>

#include <cstring>
#include <mutex>

namespace orvia::procedures {

namespace {

// What the library and the server said on this thread since the last take: DB-Library calls its
// handlers on the thread whose call failed.
thread_local QStringList told;

int onError(DBPROCESS*, int, int, int oserr, char* dberrstr, char* oserrstr)
{
    if (dberrstr) told << QString::fromUtf8(dberrstr);
    // The system's own error, when there is one (0 says "Success").
    if (oserr > 0 && oserrstr && *oserrstr) told << QString::fromUtf8(oserrstr);
    // INT_CANCEL makes the failing library call return its failure code, so the caller can throw
    // from its own frame instead of the library ending the process.
    return INT_CANCEL;
}

int onMessage(DBPROCESS*, DBINT, int, int severity, char* msgtext, char*, char*, int)
{
    // Severity 10 and below are notes ("已将数据库上下文更改为…"), not failures.
    if (severity > 10 && msgtext) told << QString::fromUtf8(msgtext).trimmed();
    return 0;
}

QString takeTold()
{
    QStringList said;
    // Swapping empties the thread's list as it is read, so one failure's text can't turn up in the
    // next one's message.
    said.swap(told);
    said.removeDuplicates();
    return said.join(QStringLiteral("\r\n"));
}

// The library is set up once for the process: its handlers, and the waits of a sign-on and of a
// read, which it keeps for every connection.
void initialise()
{
    static std::once_flag once;
    // If dbinit fails and the lambda throws, the flag stays unset and the next connection tries
    // the setup again.
    std::call_once(once, [] {
        if (dbinit() == FAIL) throw EDatabaseError(QStringLiteral("无法连接数据库！\r\nSQL Server 的客户端库无法初始化。"));
        dberrhandle(onError);
        dbmsghandle(onMessage);
        // Both waits are in seconds: 15 for a sign-on, 180 for a statement.
        dbsetlogintime(15);
        dbsettime(180);
    });
}

[[noreturn]] void raise(const QString& lead)
{
    const QString reason = takeTold();
    throw EDatabaseError(reason.isEmpty() ? lead : lead + QStringLiteral("\r\n") + reason);
}

QByteArray text(const BYTE* data, DBINT length) { return QByteArray(reinterpret_cast<const char*>(data), length); }

// A value DB-Library converts for us, as text.
QString converted(DBPROCESS* process, int type, const BYTE* data, DBINT length)
{
    char buffer[256];
    const DBINT n = dbconvert(process, type, data, length, SYBCHAR, reinterpret_cast<BYTE*>(buffer), sizeof buffer - 1);
    return n < 0 ? QString() : QString::fromUtf8(buffer, qMin<DBINT>(n, sizeof buffer - 1)).trimmed();
}

Variant readValue(DBPROCESS* process, int column, int type)
{
    const BYTE* data = dbdata(process, column);
    const DBINT length = dbdatlen(process, column);
    // No data pointer means SQL NULL, so this test comes before the cases that dereference it.
    if (!data) return Variant::null();
    switch (type) {
    case SYBINT1: return Variant(int(*data));
    case SYBBIT:
    case SYBBITN: return Variant(*data != 0);
    // The bytes are copied out with memcpy because the row buffer promises no alignment for the
    // wider types.
    case SYBINT2: { int16_t v; std::memcpy(&v, data, sizeof v); return Variant(v); }
    case SYBINT4: { int32_t v; std::memcpy(&v, data, sizeof v); return Variant(int(v)); }
    case SYBINT8: { int64_t v; std::memcpy(&v, data, sizeof v); return Variant(v); }
    case SYBREAL: { float v; std::memcpy(&v, data, sizeof v); return Variant(double(v)); }
    case SYBFLT8: { double v; std::memcpy(&v, data, sizeof v); return Variant(v); }
    case SYBMONEY:
    case SYBMONEY4:
    case SYBDECIMAL:
    case SYBNUMERIC: {
        // Exact to the cent and beyond while the value has four places or fewer.
        const QString digits = converted(process, type, data, length);
        if (const auto c = Currency::parse(digits)) return Variant(*c);
        return Variant(digits.toDouble());
    }
    case SYBDATETIME:
    case SYBDATETIME4:
    case SYBMSDATE:
    case SYBMSTIME:
    case SYBMSDATETIME2:
    case SYBMSDATETIMEOFFSET:
    case SYBDATE:
    case SYBTIME:
    case SYBBIGDATETIME:
    case SYBBIGTIME: {
        DBDATETIME when{};
        // dbdatecrack reads only the DBDATETIME form, so every other date or time type is
        // converted to it first, which rounds fractions to its 1/300 second steps. A value that
        // can't be converted reads as null and doesn't stop the query.
        if (type == SYBDATETIME) std::memcpy(&when, data, sizeof when);
        else if (dbconvert(process, type, data, length, SYBDATETIME, reinterpret_cast<BYTE*>(&when), sizeof when) < 0) return Variant::null();
        DBDATEREC parts{};
        if (dbdatecrack(process, &parts, &when) == FAIL) return Variant::null();
        // A pure time has no date of its own, so the date the conversion filled in is dropped:
        // 08:30 becomes day 0 at 08:30.
        if (type == SYBMSTIME || type == SYBTIME || type == SYBBIGTIME)
            return Variant(DateTime::fromDayAndTime(0, parts.datehour, parts.dateminute, parts.datesecond, parts.datemsecond));
        // DBDATEREC counts months from 0, so January arrives as 0 and needs the 1 added.
        return Variant(DateTime::fromParts(parts.dateyear, parts.datemonth + 1, parts.datedmonth, parts.datehour, parts.dateminute,
                                           parts.datesecond, parts.datemsecond));
    }
    case SYBCHAR:
    case SYBVARCHAR:
    case SYBNVARCHAR:
    case SYBTEXT:
    // The bytes are UTF-8 because the constructor asks for that client character set at sign-on.
    case SYBNTEXT: return Variant(QString::fromUtf8(text(data, length)));
    case SYBBINARY:
    case SYBVARBINARY:
    case SYBIMAGE: return Variant(text(data, length));
    default: return Variant(converted(process, type, data, length));
    }
}

} // namespace

QString SqlServerLogin::serverName() const
{
    // An instance takes precedence over a port; with neither, the bare host is left for the
    // library to resolve.
    if (!instance.isEmpty()) return host + u'\\' + instance;
    return port > 0 ? host + u':' + QString::number(port) : host;
}

SqlServerLogin sqlServerLogin(const QString& server, const QString& database, const QString& user, const QString& password)
{
    // Group 1 is the host, group 2 a port, group 3 an instance, and the last two exclude each
    // other. "db1, 1433" gives host db1 and port 1433; "db1\SALES" gives host db1 and instance
    // SALES.
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9._-]+|\\([Ll][Oo][Cc][Aa][Ll]\\))(?:\\s*[,:]\\s*(\\d{1,5})|\\\\([A-Za-z0-9_$-]{1,16}))?$"));
    const QRegularExpressionMatch m = form.match(server.trimmed());
    if (!m.hasMatch())
        throw EDatabaseError(QStringLiteral("数据库服务器“%1”无效：请写服务器名或地址，可带端口（名称,端口）或实例（名称\\实例）。").arg(server.trimmed()));
    SqlServerLogin login;
    login.host = m.captured(1);
    // "(LOCAL)" and "." name the data server's own machine, as SQL Server's tools take them.
    if (login.host == u"." || login.host.compare(u"(local)", Qt::CaseInsensitive) == 0) login.host = QStringLiteral("127.0.0.1");
    if (!m.captured(2).isEmpty()) {
        login.port = m.captured(2).toInt();
        // Five digits can reach 99999, hence the upper bound. An explicit 0 is refused too, since
        // serverName() reads 0 as no port given.
        if (login.port < 1 || login.port > 65535) throw EDatabaseError(QStringLiteral("数据库服务器的端口“%1”无效。").arg(m.captured(2)));
    }
    login.instance = m.captured(3);
    login.database = database.trimmed();
    login.user = user.trimmed();
    // Unlike the other settings the password isn't trimmed, as blanks may belong to it.
    login.password = password;
    if (login.user.isEmpty()) throw EDatabaseError(QStringLiteral("请输入 SQL Server 的登录名。"));
    return login;
}

TFieldType sqlServerFieldType(int type, int size)
{
    switch (type) {
    case SYBINT1:
    case SYBINT2: return ftSmallint;
    case SYBINT4: return ftInteger;
    case SYBINT8: return ftLargeint;
    // Only this nullable integer type needs the size: 8 bytes is a large integer, 4 an integer,
    // anything smaller a small one.
    case SYBINTN: return size == 8 ? ftLargeint : size == 4 ? ftInteger : ftSmallint;
    case SYBBIT:
    case SYBBITN: return ftBoolean;
    case SYBREAL:
    case SYBFLT8:
    case SYBFLTN: return ftFloat;
    case SYBMONEY:
    case SYBMONEY4:
    case SYBMONEYN: return ftCurrency;
    case SYBDECIMAL:
    case SYBNUMERIC: return ftBCD;
    case SYBMSDATE:
    case SYBDATE: return ftDate;
    case SYBMSTIME:
    case SYBTIME:
    case SYBBIGTIME: return ftTime;
    case SYBDATETIME:
    case SYBDATETIME4:
    case SYBDATETIMN:
    case SYBMSDATETIME2:
    case SYBMSDATETIMEOFFSET:
    case SYBBIGDATETIME: return ftDateTime;
    case SYBTEXT:
    case SYBNTEXT: return ftMemo;
    case SYBBINARY:
    case SYBVARBINARY: return ftVarBytes;
    case SYBIMAGE: return ftBlob;
    default: return ftString;
    }
}

QString sqlServerLiteral(const Variant& value)
{
    switch (value.type()) {
    case VarType::Unassigned:
    case VarType::Null: return QStringLiteral("NULL");
    case VarType::Boolean: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64: return QString::number(value.toInt64());
    case VarType::Double: {
        const double d = value.toDouble();
        if (!std::isfinite(d)) throw EDatabaseError(QStringLiteral("取数条件无效。"));
        // Seventeen significant digits bring the same double back: 0.1 is written as
        // 0.10000000000000001.
        return QString::number(d, 'g', 17);
    }
    case VarType::Currency: return value.toCurrency().toString();
    // The ISO form with "T" reads the same whatever date order the login's language sets.
    case VarType::DateTime: return u'\'' + value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'\'';
    case VarType::Bytes: return QStringLiteral("0x") + QString::fromLatin1(value.toBytes().toHex());
    // The N prefix makes a Unicode literal, so Chinese text survives whatever the database's code
    // page is.
    default: return u'N' + sql::quotedLiteral(value.toString());
    }
}

// Quotes one name part, so "a]b" becomes [a]]b], while "dbo.V" becomes the single name [dbo.V] and
// not a schema and a view.
QString sqlServerName(const QString& name)
{
    QString quoted = name;
    quoted.replace(u']', QStringLiteral("]]"));
    return u'[' + quoted + u']';
}

SqlServerOrigin::SqlServerOrigin(const SqlServerLogin& login)
{
    initialise();
    const QString lead = QStringLiteral("无法连接数据库！");
    // Drops messages left by earlier calls on this thread, so a failed sign-on reports only its
    // own.
    takeTold();
    LOGINREC* record = dblogin();
    if (!record) raise(lead);
    const QByteArray user = login.user.toUtf8(), password = login.password.toUtf8(), database = login.database.toUtf8(),
                     server = login.serverName().toUtf8();
    DBSETLUSER(record, user.constData());
    DBSETLPWD(record, password.constData());
    DBSETLAPP(record, "Orvia ERP");
    DBSETLCHARSET(record, "UTF-8");
    DBSETLVERSION(record, DBVERSION_74);
    // Without a database name the server puts the session in the login's default database.
    if (!database.isEmpty()) DBSETLDBNAME(record, database.constData());
    m_process = dbopen(record, server.constData());
    // The login record is freed before the result is tested, so a failed sign-on releases it as
    // well.
    dbloginfree(record);
    if (!m_process) raise(lead);
}

SqlServerOrigin::~SqlServerOrigin()
{
    if (m_process) dbclose(m_process);
}

std::unique_ptr<db::Cursor> SqlServerOrigin::query(const QString& sql)
{
    takeTold();
    const QString lead = QStringLiteral("数据来源的查询失败。");
    if (dbcmd(m_process, sql.toUtf8().constData()) == FAIL || dbsqlexec(m_process) == FAIL) raise(lead);
    std::unique_ptr<RowsCursor> rows;
    RETCODE result;
    // Results are read until none are left, because the connection refuses a new command while
    // some are pending.
    while ((result = dbresults(m_process)) != NO_MORE_RESULTS) {
        if (result == FAIL) raise(lead);
        const int count = dbnumcols(m_process);
        // A count of 0 comes from a statement that returns no columns, such as SET. That and any
        // result set after the first are discarded, so the loop can move on.
        if (rows || count == 0) {
            dbcanquery(m_process);
            continue;
        }
        std::vector<db::ColumnInfo> columns;
        std::vector<int> types;
        for (int c = 1; c <= count; ++c) {
            const int type = dbcoltype(m_process, c);
            const int size = dbcollen(m_process, c);
            db::ColumnInfo info;
            info.name = QString::fromUtf8(dbcolname(m_process, c));
            info.type = sqlServerFieldType(type, size);
            if (info.type == ftString) info.size = size;
            columns.push_back(info);
            types.push_back(type);
        }
        rows = std::make_unique<RowsCursor>(std::move(columns));
        STATUS status;
        while ((status = dbnextrow(m_process)) != NO_MORE_ROWS) {
            if (status == FAIL) raise(lead);
            std::vector<Variant> row;
            row.reserve(size_t(count));
            // Library columns count from 1, the vector from 0. The values are copied out here
            // because the next dbnextrow reuses the row buffer.
            for (int c = 1; c <= count; ++c) row.push_back(readValue(m_process, c, types[size_t(c - 1)]));
            rows->addRow(std::move(row));
        }
    }
    // When no statement returned columns, the caller still gets a cursor, with no columns or rows,
    // and not a null pointer.
    if (!rows) rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{});
    return rows;
}

} // namespace orvia::procedures
