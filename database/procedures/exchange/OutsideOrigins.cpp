/*
 * Lets imports read listed views of other databases, and keeps the records of those databases,
 * their sealed passwords and the number mappings an import leaves behind. A read checks the
 * operator's right on the kind, loads the origin with its password unsealed, opens a reader for
 * the origin's type, takes the view's columns from the catalogue and builds the statement from
 * those columns and the JSON conditions. Saving an origin runs its checks and a connection test
 * before the first write. Sealing rests on one server key, loaded once and shared by the whole
 * process.
 */
#include "database/procedures/exchange/OutsideOrigins.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/exchange/SqlServerOrigin.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <mutex>

namespace orvia::procedures {

namespace {

// Reading an origin for an import asks for AddHandle on the kind being imported; maintaining the
// origins themselves asks for one of the three on OriginsKind.
constexpr int AddHandle = 201, ModifyHandle = 203, DeleteHandle = 204;
const QString OriginsKind = QStringLiteral("TAF340");
// Stands in front of a sealed text and tells it from a plain one when it is read back. Changing it
// would make stored sealed passwords pass for plain text.
const QString SealMark = QStringLiteral("sealed:");

// ---- the server's key

QByteArray serverKey()
{
    // The key is loaded on first use and then kept for the life of the process. The lock covers
    // reading and creating alike: without it two first calls could each make a key, and what one
    // of them sealed would not open with the key left in the file.
    static std::mutex lock;
    static QByteArray key;
    const std::lock_guard guard(lock);
    if (!key.isEmpty()) return key;
    // The environment variable names the key file itself, not its folder. The folder is created
    // just for the default place, so a path given by the variable must already have its directory.
    QString path = qEnvironmentVariable("ORVIA_ORIGIN_KEY_FILE");
    if (path.isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/orvia-dataserver");
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/origin.key");
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) key = file.readAll();
    // AES-256 takes a key of exactly 32 bytes. What was sealed with one key opens with no other,
    // so the key file has to be kept and moved together with the database.
    if (key.size() != 32) {
        key.resize(32);
        if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), 32) != 1) throw EDatabaseError(QStringLiteral("无法生成密钥。"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw EDatabaseError(QStringLiteral("无法保存数据来源的密钥。"));
        // The permissions are narrowed to the owner before the key is written, so that the bytes
        // do not stand in the file under wider ones.
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        out.write(key);
    }
    return key;
}

// Seals or opens with AES-256-GCM. The tag is a result when sealing and an input when opening,
// hence the reference that is not const. Opening raises when the tag does not fit the key, the iv
// and the text, so a damaged password is refused instead of coming back as garbage.
QByteArray gcm(bool seal, const QByteArray& iv, const QByteArray& in, QByteArray& tag)
{
    const QByteArray key = serverKey();
    // The pointer frees the context on every way out, the throw below included.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // GCM gives as many bytes as it takes; the extra 16 are spare room and are cut off by the
    // resize at the end.
    QByteArray out(in.size() + 16, '\0');
    int n = 0, m = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    bool ok = ctx && (seal ? EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, v)
                           : EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, v)) == 1;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    const auto* i = reinterpret_cast<const unsigned char*>(in.constData());
    if (ok) ok = (seal ? EVP_EncryptUpdate(ctx.get(), o, &n, i, int(in.size())) : EVP_DecryptUpdate(ctx.get(), o, &n, i, int(in.size()))) == 1;
    // The expected tag has to be set before the final call, because that call compares it.
    if (ok && !seal) ok = EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1;
    if (ok) ok = (seal ? EVP_EncryptFinal_ex(ctx.get(), o + n, &m) : EVP_DecryptFinal_ex(ctx.get(), o + n, &m)) == 1;
    // When sealing, the tag exists only after the final call has succeeded.
    if (ok && seal) {
        tag.resize(16);
        ok = EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, tag.data()) == 1;
    }
    if (!ok) throw EDatabaseError(QStringLiteral("数据来源的密码无法解开。"));
    out.resize(n + m);
    return out;
}

// ---- origins

// TAF340.LoginType: "1" Windows sign-on, "2" the database's own login.
const QString WindowsLoginType = QStringLiteral("1");

// An origin as stored or as typed by the user. The password is plain text here and is left
// untrimmed on both ways in, since blanks may belong to it.
struct Origin {
    QString no, name, server, database, login, password, type, loginType;
};

// Loads an origin with its password already unsealed, so callers deal with plain text alone. The
// outer join keeps an origin without a credential row, whose password is then empty. An unknown
// number gives nullopt, which requireOrigin turns into an error and withStoredPassword passes
// over.
std::optional<Origin> readOrigin(ProcSql& sql, const QString& no)
{
    auto rows = sql.open(QStringLiteral("SELECT O.DataOriginNo, O.OriginDataName, O.DataOriginServiceName, O.DataOriginSuiteNmName, "
                                        "O.LoginUserName, C.Sealed, O.DBType, O.LoginType FROM TAF340 O "
                                        "LEFT OUTER JOIN TAF340_Credential C ON C.DataOriginNo = O.DataOriginNo WHERE O.DataOriginNo = ?"),
                         {Variant(no)});
    if (!rows->next()) return std::nullopt;
    Origin o;
    o.no = rows->getString(0).trimmed();
    o.name = rows->getString(1);
    o.server = rows->getString(2).trimmed();
    o.database = rows->getString(3).trimmed();
    o.login = rows->getString(4).trimmed();
    o.password = rows->isNull(5) ? QString() : UnsealOriginPassword(rows->getString(5));
    o.type = rows->getString(6).trimmed();
    o.loginType = rows->getString(7).trimmed();
    return o;
}

// A connection to an account-set origin's database (`lent`: for a read, from the server's pool); raises
// with the reason when it cannot be had.
std::shared_ptr<db::Connection> openAccountSet(const ProcedureCall& call, const Origin& o, bool lent)
{
    // A call that brings no account-set opener cannot reach another account set at all.
    const AccountSetOpener* sets = call.accountSets();
    if (!sets) throw EDatabaseError(QStringLiteral("无法连接数据库！"));
    // The account set the operator works in is refused in any letter case, so that an import does
    // not read from the very data it writes to.
    if (o.database.compare(sets->currentAccountSet(), Qt::CaseInsensitive) == 0)
        throw EDatabaseError(QStringLiteral("当前登陆帐套不能作为数据来源。"));
    // Both ways to fail, no connection returned and an exception, end in the single throw at the
    // bottom, which puts the reason on a second line under the general message.
    QString reason;
    try {
        if (lent) {
            if (auto c = sets->lendAccountSet(o.database)) return c;
        } else if (auto c = sets->openAccountSet(o.database)) {
            return c;
        }
        reason = QStringLiteral("没有名为“%1”的帐套。").arg(o.database);
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    }
    throw EDatabaseError(QStringLiteral("无法连接数据库！\r\n") + reason);
}

// ---- interface views and conditions

const QStringList& interfaceViews()
{
    // The views an import may name. AccountSetReader writes a view's name into its statement
    // without quoting, so an entry added here must be a plain identifier. The lookups ignore
    // letter case.
    static const QStringList names{
        // the installations' views
        "VAF022_Import", "VAF066_Import", "VAF074_Import", "VAF071_Import", "VDF005_6Import", "VCB016_Import", "VAF068_Import",
        "VAF062_Import", "VBC003_Import", "VBC003_2Import", "VBC001_Import", "VBC001_2Import", "VCB001_Import", "VCB002_Import",
        // a stock-and-sales program's views
        "VAF184_Import", "VAF070_Import", "VAF135_Import", "VAF134_Import", "VCC024_Import", "VAF133_Import", "VAC062_Import",
        "VBC002_Import", "VBC002_2Import", "VBC004_Import", "VBC004_2Import", "VBC003_3Import", "VBC004_3Import", "VBC003_5Import",
        "VBC004_5Import", "VBC003_4Import", "VBC027_Import", "VBC007_Import", "VBC008_Import", "VBC028_Import", "VBC029_Import",
        "VBC028_1Import", "VBC029_2Import", "VBC022_IMPORT", "VCC001_Import", "VCC002_Import"};
    return names;
}

QString columnOf(const QStringList& columns, const QString& name)
{
    // The spelling returned is the catalogue's, not the one asked for, so the statement is built
    // from a known column name and the condition's own text stays out of it.
    for (const QString& c : columns)
        if (c.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return c;
    throw EDatabaseError(QStringLiteral("数据来源的视图中没有字段“%1”。").arg(name.trimmed()));
}

Variant jsonValue(const QJsonValue& v)
{
    // JSON has one number type, so numbers go on as doubles; true and false become 1 and 0. An
    // array or object ends at toString, which gives an empty text for it.
    if (v.isDouble()) return Variant(v.toDouble());
    if (v.isBool()) return Variant(v.toBool() ? 1 : 0);
    if (v.isNull() || v.isUndefined()) return Variant::null();
    return Variant(v.toString());
}

// How a condition's field and value are written in the origin's statement: a name as the
// origin's database takes it, a value as a bound "?" or a literal.
struct ConditionWriting {
    // The account-set reader passes names on as they are and binds values; the SQL Server reader
    // quotes names and writes values as literals. whereOf serves both without knowing which.
    std::function<QString(const QString&)> name;
    std::function<QString(const Variant&)> value;
};

// The WHERE text of the conditions.
QString whereOf(const QString& conditions, const QStringList& columns, const ConditionWriting& writing)
{
    // No conditions give a text that is true for every row, so callers can write WHERE in front of
    // the result without a case of their own. An empty JSON array ends the same way.
    if (conditions.trimmed().isEmpty()) return QStringLiteral("1 = 1");
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(conditions.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) throw EDatabaseError(QStringLiteral("取数条件无效。"));
    // The operator comes from the client and is written into the statement, so it has to be one of
    // these or "in" / "not in"; anything else raises.
    static const QStringList comparisons{"=", "<>", "<", "<=", ">", ">=", "like"};
    QStringList parts;
    for (const QJsonValue& item : doc.array()) {
        // An item that is not an object turns into an empty one here; its field name is then
        // empty, and columnOf refuses it.
        const QJsonObject c = item.toObject();
        const QString field = writing.name(columnOf(columns, c.value(QStringLiteral("field")).toString()));
        const QString op = c.value(QStringLiteral("op")).toString().trimmed().toLower();
        if (op == u"in" || op == u"not in") {
            const QJsonArray values = c.value(QStringLiteral("values")).toArray();
            // An empty "IN ()" is not valid SQL. In no values nothing matches, hence 1 = 0; not in
            // no values everything matches, hence 1 = 1.
            if (values.isEmpty()) {
                parts << (op == u"in" ? QStringLiteral("1 = 0") : QStringLiteral("1 = 1"));
                continue;
            }
            QStringList marks;
            // writing.value may bind as it goes, so it has to be called in the order in which the
            // marks stand in the text. Field Qty with "in" and the values 5 and 7 gives "Qty IN
            // (?,?)" and the arguments 5, 7.
            for (const QJsonValue& v : values) marks << writing.value(jsonValue(v));
            parts << field + u' ' + op.toUpper() + QStringLiteral(" (") + marks.join(u',') + u')';
        } else if (comparisons.contains(op)) {
            // The escape sign lets a pattern ask for a literal percent or underscore: "10\%" finds
            // the text 10% and not whatever begins with 10.
            parts << field + u' ' + op.toUpper() + u' ' + writing.value(jsonValue(c.value(QStringLiteral("value"))))
                         + (op == u"like" ? QStringLiteral(" ESCAPE '\\'") : QString());
        } else {
            throw EDatabaseError(QStringLiteral("取数条件无效。"));
        }
    }
    return parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" AND "));
}

// The view's columns named one by one, as its catalogue lists them (the columns and order of "*"): a
// read of the same text is then one the connection keeps prepared, so that the server does not parse
// and plan the view again each time. Each name is bracketed, so that a reserved word stays a name.
// Names that are not plain, that come twice, or (on PostgreSQL) that were created quoted in capitals
// and would not be found under the name the statement writes, leave the read at "*".
QString selectList(const QStringList& columns, bool postgres)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QSet<QString> seen;
    QStringList named;
    for (const QString& c : columns) {
        // Repeats are looked for in lower case, so Name and NAME count as the same name. On
        // PostgreSQL the same key shows a name created with capitals, as it then differs from its
        // lower-case form.
        const QString key = c.toLower();
        if (!plain.match(c).hasMatch() || seen.contains(key) || (postgres && c != key)) return QStringLiteral("*");
        seen.insert(key);
        named << u'[' + c + u']';
    }
    return named.join(QStringLiteral(", "));
}

// Reads the cursor to its end into memory, so that the result no longer depends on the connection
// it came from, which the reader gives up when it is destroyed. The whole result must therefore
// fit in memory.
std::unique_ptr<db::Cursor> copied(db::Cursor& rows)
{
    std::vector<db::ColumnInfo> columns;
    for (int i = 0; i < rows.columnCount(); ++i) {
        db::ColumnInfo c = rows.column(i);
        // The base table, base column and key mark describe the origin's database, not the one the
        // call runs on, so they are not handed on with the rows.
        c.baseTable.clear();
        c.baseColumn.clear();
        c.key = false;
        columns.push_back(c);
    }
    auto out = std::make_unique<RowsCursor>(columns);
    while (rows.next()) {
        std::vector<Variant> row;
        for (int i = 0; i < rows.columnCount(); ++i) row.push_back(rows.isNull(i) ? Variant() : rows.value(i));
        out->addRow(std::move(row));
    }
    return out;
}

// ---- the reads of an origin

// What an import reads of an origin, on whichever database keeps it. Only interface views are read.
class OriginReader {
public:
    virtual ~OriginReader() = default;
    // A read that shows the origin answers.
    virtual void ping() = 0;
    // The columns of the view as the origin's catalogue has them (no plan of the view is made); empty
    // when the origin lacks it.
    virtual QStringList catalogueColumns(const QString& view) = 0;
    // The view's rows that meet the conditions, its columns as the catalogue gave them.
    virtual std::unique_ptr<db::Cursor> readView(const QString& view, const QStringList& columns, const QString& conditions) = 0;

    // The columns of an interface view; one that is not, or that the origin lacks, is refused.
    QStringList viewColumns(const QString& name)
    {
        // The list is asked before the catalogue, so a name outside it causes no query. A name not
        // listed and a view the origin lacks get the same message. Callers go through here before
        // readView, which does not check the name itself.
        const QString view = name.trimmed();
        QStringList out;
        if (interfaceViews().contains(view, Qt::CaseInsensitive)) out = catalogueColumns(view);
        if (out.isEmpty()) throw EDatabaseError(QStringLiteral("数据来源中没有视图“%1”。").arg(view));
        return out;
    }
    bool hasView(const QString& name)
    {
        const QString view = name.trimmed();
        // Answers false where viewColumns would raise, for a caller that just wants to know; a
        // failing catalogue query still raises.
        return interfaceViews().contains(view, Qt::CaseInsensitive) && !catalogueColumns(view).isEmpty();
    }
};

// Another account set of this data server, through the system's own SQL.
class AccountSetReader final : public OriginReader {
public:
    // The shared pointer keeps the connection, lent or opened, for as long as the reader lives.
    explicit AccountSetReader(std::shared_ptr<db::Connection> connection) : m_connection(std::move(connection)) {}
    void ping() override { ProcSql(*m_connection).open(QStringLiteral("SELECT 1")); }
    QStringList catalogueColumns(const QString& view) override
    {
        const Variant arg[] = {Variant(view)};
        const auto rows = m_connection->backend() == db::Backend::PostgreSQL
                              ? m_connection->query(QStringLiteral("SELECT a.attname::text FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                                                   "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                                                                   "AND c.relname = lower($1) AND c.relkind IN ('r', 'v', 'm', 'p') AND a.attnum > 0 "
                                                                   "AND NOT a.attisdropped ORDER BY a.attnum"),
                                                    arg)
                              : m_connection->query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), arg);
        QStringList out;
        while (rows->next()) out << rows->getString(0);
        return out;
    }
    std::unique_ptr<db::Cursor> readView(const QString& view, const QStringList& columns, const QString& conditions) override
    {
        std::vector<Variant> args;
        // The value writer collects the arguments as a side effect of building the text, so
        // whereOf must have run before args is handed to the query.
        const ConditionWriting writing{[](const QString& name) { return name; }, [&args](const Variant& v) {
                                           args.push_back(v);
                                           return QStringLiteral("?");
                                       }};
        const QString where = whereOf(conditions, columns, writing);
        const QString select = selectList(columns, m_connection->backend() == db::Backend::PostgreSQL);
        auto rows = ProcSql(*m_connection).open(QStringLiteral("SELECT ") + select + QStringLiteral(" FROM ") + view + QStringLiteral(" WHERE ") + where,
                                                std::span<const Variant>(args));
        // The rows are copied because this reader, and its hold on the connection, ends before the
        // procedure's caller reads them.
        return copied(*rows);
    }

private:
    std::shared_ptr<db::Connection> m_connection;
};

// A SQL Server database, signed on with the origin's own login; the values of a read are literals.
class SqlServerReader final : public OriginReader {
public:
    explicit SqlServerReader(const SqlServerLogin& login) : m_origin(login) {}
    void ping() override { m_origin.query(QStringLiteral("SELECT 1")); }
    QStringList catalogueColumns(const QString& view) override
    {
        // The view's name is compared as a value here, so it is written as a literal and not as a
        // bracketed name.
        auto rows = m_origin.query(QStringLiteral("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = ")
                                   + sqlServerLiteral(Variant(view)) + QStringLiteral(" ORDER BY ORDINAL_POSITION"));
        QStringList out;
        while (rows->next()) out << rows->getString(0);
        return out;
    }
    std::unique_ptr<db::Cursor> readView(const QString& view, const QStringList& columns, const QString& conditions) override
    {
        // With these two writers the statement carries its values in its own text and needs no
        // argument list.
        const QString where = whereOf(conditions, columns, {sqlServerName, sqlServerLiteral});
        QStringList named;
        for (const QString& c : columns) named << sqlServerName(c);
        return m_origin.query(QStringLiteral("SELECT ") + named.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + sqlServerName(view)
                              + QStringLiteral(" WHERE ") + where);
    }

private:
    SqlServerOrigin m_origin;
};

// The reader of an origin (`lent`: an account set's connection from the server's pool, so that the
// reads of one import need not open it again); raises with the reason when it cannot be had.
std::unique_ptr<OriginReader> openOrigin(const ProcedureCall& call, const Origin& o, bool lent = false)
{
    // The lent flag matters for account sets alone. The types not handled here, DB2 among them,
    // are refused with a message, so callers get either a reader or an exception and need no null
    // check.
    if (o.type == OriginType::AccountSet) return std::make_unique<AccountSetReader>(openAccountSet(call, o, lent));
    if (o.type == OriginType::Db2) throw EDatabaseError(QStringLiteral("本服务端没有 DB2 数据库的驱动，不能连接该数据来源。"));
    if (o.type == OriginType::SqlServer) {
        // Windows sign-on needs the server's Windows account, which a Linux data server does not have.
        if (o.loginType == WindowsLoginType)
            throw EDatabaseError(QStringLiteral("本服务端不能用 Windows 身份验证连接 SQL Server 数据库，请改用 SQL Server 身份验证。"));
        return std::make_unique<SqlServerReader>(sqlServerLogin(o.server, o.database, o.login, o.password));
    }
    throw EDatabaseError(QStringLiteral("无法连接数据库！"));
}

// For callers that cannot go on without the origin: the number is trimmed before the lookup, and
// an unknown one raises with that number in the message.
Origin requireOrigin(ProcSql& sql, const QString& no)
{
    std::optional<Origin> o = readOrigin(sql, no.trimmed());
    if (!o) throw EDatabaseError(QStringLiteral("数据来源“%1”不存在。").arg(no.trimmed()));
    return *o;
}

std::unique_ptr<db::Cursor> openOutsideRows(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    // The right is checked on the kind named by the caller, so an empty kind is refused before
    // there is anything to check. Both come before the origin is looked up or connected to.
    if (kind.isEmpty()) throw EDatabaseError(QStringLiteral("请指定导入的种类。"));
    requireHandleOnKind(call, kind, AddHandle);
    ProcSql sql(call.connection());
    const Origin origin = requireOrigin(sql, textParam(call, "@DataOriginNo"));
    const std::unique_ptr<OriginReader> reader = openOrigin(call, origin, true);
    const QString view = textParam(call, "@ViewName").trimmed();
    // viewColumns runs first, as an argument of readView: it refuses a view that is not listed,
    // and the columns it returns are the ones the conditions may use.
    auto result = reader->readView(view, reader->viewColumns(view), textParam(call, "@Conditions"));
    call.setReturnValue(0);
    return result;
}

std::unique_ptr<db::Cursor> hasOutsideView(const ProcedureCall& call)
{
    requireHandleOnKind(call, textParam(call, "@BlKindNo").trimmed(), AddHandle);
    ProcSql sql(call.connection());
    const Origin origin = requireOrigin(sql, textParam(call, "@DataOriginNo"));
    const QString view = textParam(call, "@ViewName").trimmed();
    // The answer is the return value, 1 or 0, and no rows are sent. An unknown origin or a failed
    // connection raises instead of counting as 0, so 0 means that the origin answered and lacks
    // the view, or that the view is not listed.
    const bool has = openOrigin(call, origin, true)->hasView(view);
    call.setReturnValue(has ? 1 : 0);
    return nullptr;
}

// ---- maintaining origins

Origin originOfCall(const ProcedureCall& call)
{
    Origin o;
    o.no = textParam(call, "@DataOriginNo").trimmed();
    o.name = textParam(call, "@OriginDataName").trimmed();
    o.server = textParam(call, "@DataOriginServiceName").trimmed();
    o.database = textParam(call, "@DataOriginSuiteNmName").trimmed();
    o.login = textParam(call, "@LoginUserName").trimmed();
    o.password = textParam(call, "@PassWord");
    o.type = textParam(call, "@DBType").trimmed();
    o.loginType = textParam(call, "@LoginType").trimmed();
    return o;
}

void requireFilled(const Origin& o)
{
    // Login name and password are not asked for here, so an origin without them passes; whether it
    // can be used is left to the connection test.
    if (o.name.isEmpty()) throw EDatabaseError(QStringLiteral("来源数据名称不能为空！"));
    if (o.server.isEmpty()) throw EDatabaseError(QStringLiteral("数据库服务器不能为空！"));
    if (o.database.isEmpty()) throw EDatabaseError(QStringLiteral("账套名不能为空！"));
}

// A typed origin takes the stored password when none was typed (a modify that keeps it).
void withStoredPassword(ProcSql& sql, Origin& o)
{
    // A blank password thus means "keep the stored one" for an origin that has a number, and
    // cannot be used to clear it. This has to run before the test, which would otherwise sign on
    // without a password.
    if (!o.password.isEmpty() || o.no.isEmpty()) return;
    if (std::optional<Origin> stored = readOrigin(sql, o.no)) o.password = stored->password;
}

// The reason a connection cannot be had reaches the user as it is: the
// connection's own refusal, or "无法连接数据库！" with what the database said.
void testOrigin(const ProcedureCall& call, const Origin& o)
{
    // Opening stays outside the try: its errors already carry their full message, and wrapping
    // them would put "无法连接数据库！" in front a second time.
    auto reader = openOrigin(call, o);
    try {
        reader->ping();
    } catch (const std::exception& e) {
        throw EDatabaseError(QStringLiteral("无法连接数据库！\r\n") + QString::fromUtf8(e.what()));
    }
}

void storePassword(ProcSql& sql, const QString& no, const QString& password)
{
    // The old row goes in any case, so there is at most one row written per origin. An empty
    // password leaves none, which readOrigin reads back as empty. The iv is drawn anew, so an
    // unchanged password is stored as a different text.
    sql.execute(QStringLiteral("DELETE FROM TAF340_Credential WHERE DataOriginNo = ?"), {Variant(no)});
    if (!password.isEmpty())
        sql.execute(QStringLiteral("INSERT INTO TAF340_Credential (DataOriginNo, Sealed) VALUES (?, ?)"),
                    {Variant(no), Variant(SealOriginPassword(password))});
}

std::unique_ptr<db::Cursor> saveOutsideOrigin(const ProcedureCall& call)
{
    // 1 adds, 2 changes, 3 deletes. The range is checked first, because the mode then picks the
    // right that is asked for, and any other number would fall through to the right to delete.
    const int mode = intParam(call, "@Mode");
    if (mode < 1 || mode > 3) throw EDatabaseError(QStringLiteral("无效的操作。"));
    requireHandleOnKind(call, OriginsKind, mode == 1 ? AddHandle : mode == 2 ? ModifyHandle : DeleteHandle);
    ProcSql sql(call.connection());
    Origin o = originOfCall(call);
    if (mode == 3) {
        // Raises for an unknown number, so that deleting what is not there is reported instead of
        // passing silently. The rows that hang on the origin go before the origin's own row.
        requireOrigin(sql, o.no);
        sql.execute(QStringLiteral("DELETE FROM TAF343 WHERE DataOriginNo = ?"), {Variant(o.no)});
        sql.execute(QStringLiteral("DELETE FROM TAF340_Credential WHERE DataOriginNo = ?"), {Variant(o.no)});
        sql.execute(QStringLiteral("DELETE FROM TAF340 WHERE DataOriginNo = ?"), {Variant(o.no)});
        call.setReturnValue(0);
        return nullptr;
    }
    if (mode == 2) requireOrigin(sql, o.no);
    requireFilled(o);
    // Name, and server with database, are unique for a change as for a new origin.
    const QString self = mode == 2 ? o.no : QString();
    // A changed origin leaves its own row out of the count; otherwise saving it under its present
    // name would be refused.
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAF340 WHERE OriginDataName = ? AND DataOriginNo <> ?"),
                   {Variant(o.name), Variant(self)})->toInt() > 0)
        throw EDatabaseError(QStringLiteral("该名称已经存在，请重新输入！"));
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAF340 WHERE DataOriginServiceName = ? AND DataOriginSuiteNmName = ? "
                                  "AND DataOriginNo <> ?"),
                   {Variant(o.server), Variant(o.database), Variant(self)})->toInt() > 0)
        throw EDatabaseError(QStringLiteral("该账套已经存在，请重新输入！"));
    withStoredPassword(sql, o);
    // The test runs before the first write, so an origin that cannot be reached is not saved,
    // neither as new nor as changed.
    testOrigin(call, o);
    if (mode == 1) {
        // The number is drawn after the checks and the test, so a refused origin uses none up. The
        // PassWord column is written empty here and in the change below, because the password goes
        // sealed into TAF340_Credential.
        o.no = QString::number(drawCounter(call.connection(), QStringLiteral("inc|taf340")));
        sql.execute(QStringLiteral("INSERT INTO TAF340 (DataOriginNo, OriginDataName, DataOriginServiceName, DataOriginSuiteNmName, "
                                   "LoginUserName, PassWord, DBType, LoginType, StopUseState) VALUES (?, ?, ?, ?, ?, '', ?, ?, 1)"),
                    {Variant(o.no), Variant(o.name), Variant(o.server), Variant(o.database), Variant(o.login), Variant(o.type),
                     Variant(o.loginType)});
    } else {
        sql.execute(QStringLiteral("UPDATE TAF340 SET OriginDataName = ?, DataOriginServiceName = ?, DataOriginSuiteNmName = ?, "
                                   "LoginUserName = ?, PassWord = '', DBType = ?, LoginType = ? WHERE DataOriginNo = ?"),
                    {Variant(o.name), Variant(o.server), Variant(o.database), Variant(o.login), Variant(o.type), Variant(o.loginType),
                     Variant(o.no)});
    }
    storePassword(sql, o.no, o.password);
    // The client learns the number of a new origin from this output parameter; for a change it
    // gets back the one it sent.
    call.param(QStringLiteral("@DataOriginNo")).value = o.no;
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> testOutsideOrigin(const ProcedureCall& call)
{
    // Tests what was typed without writing anything. It takes the same steps as a save, apart from
    // the checks for a name or database already taken, so those can still refuse an origin that
    // passed here.
    requireHandleOnKind(call, OriginsKind, ModifyHandle);
    ProcSql sql(call.connection());
    Origin o = originOfCall(call);
    requireFilled(o);
    withStoredPassword(sql, o);
    testOrigin(call, o);
    call.setReturnValue(0);
    return nullptr;
}

// ---- mappings

std::unique_ptr<db::Cursor> writeOutsideBillMapping(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    // The mappings are guarded by a right on the bill kind itself, not by a handle on the origins.
    requireRightOnKind(call, kind);
    const Variant exterior(textParam(call, "@ExteriorBlNo").trimmed()), within(textParam(call, "@WithinBlNo").trimmed()),
        man(textParam(call, "@EnterMan")), origin(textParam(call, "@DataOriginNo").trimmed());
    ProcSql sql(call.connection());
    // The row of the whole key keeps its first internal number; the operator and time are renewed.
    const int64_t changed = sql.execute(QStringLiteral("UPDATE TBC040 SET EnterMan = ?, EnterTime = GETDATE() "
                                                       "WHERE BlKindNo = ? AND ExteriorBlNo = ? AND DataOriginNo = ?"),
                                        {man, Variant(kind), exterior, origin});
    // No row changed means the key is new. WithinBlNo is written by this insert and not by the
    // update above, so a second import of the same outside bill does not move the mapping to
    // another internal one.
    if (changed == 0)
        sql.execute(QStringLiteral("INSERT INTO TBC040 (BlKindNo, ExteriorBlNo, WithinBlNo, EnterMan, EnterTime, DataOriginNo) "
                                   "VALUES (?, ?, ?, ?, GETDATE(), ?)"),
                    {Variant(kind), exterior, within, man, origin});
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> addOutsideNoMapping(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BasedKind").trimmed();
    requireRightOnKind(call, kind);
    const Variant within(textParam(call, "@WithinNo").trimmed()), outside(textParam(call, "@ThirdpartyNo").trimmed()),
        origin(textParam(call, "@DataOriginNo").trimmed());
    ProcSql sql(call.connection());
    // Insert and check are one statement. The first four arguments are the new row, the last three
    // the key it is looked up by; WithinNo is not part of that key, so an existing mapping stays
    // and a different internal number for it is dropped without an error.
    sql.execute(QStringLiteral("INSERT INTO TAF341 (WithinNo, ThirdpartyNo, BasedKind, DataOriginNo) SELECT ?, ?, ?, ? "
                               "WHERE NOT EXISTS (SELECT 1 FROM TAF341 WHERE ThirdpartyNo = ? AND BasedKind = ? AND DataOriginNo = ?)"),
                {within, outside, Variant(kind), origin, outside, Variant(kind), origin});
    call.setReturnValue(0);
    return nullptr;
}

// The mappings of an origin's numbers, asked as {"base kind": ["outside number", ...], ...}: the rows of
// TAF341 whose whole key is asked, the first of a key first.
std::unique_ptr<db::Cursor> getOutsideNoMappings(const ProcedureCall& call)
{
    requireHandleOnKind(call, textParam(call, "@BlKindNo").trimmed(), AddHandle);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(textParam(call, "@Numbers").toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) throw EDatabaseError(QStringLiteral("取数条件无效。"));
    const Variant origin(textParam(call, "@DataOriginNo").trimmed());
    auto out = std::make_unique<RowsCursor>(
        std::vector<db::ColumnInfo>{column("WithinNo", ftString, 50), column("ThirdpartyNo", ftString, 50), column("BasedKind", ftString, 30)});
    ProcSql sql(call.connection());
    // The numbers of a kind a hundred at a time. A longer list makes PostgreSQL's planner take a pass
    // over all of the kind's mappings, whose case-blind comparisons cost far more than its estimate
    // (a pass over 20,000 mappings for 1,000 numbers is several times the probes of their index).
    constexpr qsizetype Chunk = 100;
    const QJsonObject kinds = doc.object();
    for (auto it = kinds.begin(); it != kinds.end(); ++it) {
        const QJsonArray numbers = it.value().toArray();
        const Variant kind(it.key().trimmed());
        // 250 numbers are read as 100, 100 and 50. An empty list makes no pass, so no empty "IN
        // ()" is written. The order by ID holds within one pass; a number asked twice gives its
        // rows once in the same pass, but again in a later one.
        for (qsizetype at = 0; at < numbers.size(); at += Chunk) {
            std::vector<Variant> args{origin, kind};
            QStringList marks;
            for (qsizetype i = at; i < std::min(numbers.size(), at + Chunk); ++i) {
                marks << QStringLiteral("?");
                // The numbers have to be JSON strings: toString gives an empty text for a JSON
                // number such as 12.
                args.push_back(Variant(numbers.at(i).toString().trimmed()));
            }
            auto rows = sql.open(QStringLiteral("SELECT WithinNo, ThirdpartyNo, BasedKind FROM TAF341 WHERE DataOriginNo = ? AND BasedKind = ? "
                                                "AND ThirdpartyNo IN (") + marks.join(u',') + QStringLiteral(") ORDER BY ID"),
                                 std::span<const Variant>(args));
            while (rows->next()) out->addRow({rows->value(0), rows->value(1), rows->value(2)});
        }
    }
    call.setReturnValue(0);
    return out;
}

std::vector<ProcedureParameter> originParameters(bool withMode)
{
    std::vector<ProcedureParameter> out{returnValue()};
    if (withMode) out.push_back(input("@Mode", ftInteger));
    // Declared as an output but read as well: it brings in the origin's number for a change, a
    // deletion or a test, and takes out the number after a save.
    out.push_back(output("@DataOriginNo", ftString, 20));
    for (const char* name : {"@OriginDataName", "@DataOriginServiceName", "@DataOriginSuiteNmName", "@LoginUserName", "@PassWord",
                             "@DBType", "@LoginType"})
        out.push_back(input(name, ftString, 100));
    return out;
}

} // namespace

QString SealOriginPassword(const QString& plain)
{
    // GCM must not use an iv twice under one key, so each sealing draws 12 fresh random bytes. The
    // iv is no secret and is stored with the text.
    QByteArray iv(12, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), 12) != 1) throw EDatabaseError(QStringLiteral("无法生成密钥。"));
    QByteArray tag;
    const QByteArray cipher = gcm(true, iv, plain.toUtf8(), tag);
    // The order is iv, tag, text, and UnsealOriginPassword cuts at the same places. A password of
    // 8 ASCII characters gives 12 + 16 + 8 = 36 bytes, 48 characters in Base64.
    const QByteArray sealed = iv + tag + cipher;
    return SealMark + QString::fromLatin1(sealed.toBase64());
}

QString UnsealOriginPassword(const QString& stored)
{
    // A text without the mark is taken as plain and returned as it is.
    if (!stored.startsWith(SealMark)) return stored;
    const QByteArray all = QByteArray::fromBase64(stored.mid(SealMark.size()).toLatin1());
    // 28 is the 12 bytes of the iv and the 16 of the tag; a sealed empty password has exactly that
    // size, so only less is refused.
    if (all.size() < 28) throw EDatabaseError(QStringLiteral("数据来源的密码无法解开。"));
    QByteArray tag = all.mid(12, 16);
    return QString::fromUtf8(gcm(false, all.left(12), all.mid(28), tag));
}

QString Db2Condition(const QString& condition, const QStringList& viewNames)
{
    QString out = condition;
    // The lookbehind passes over a name that follows a letter, a digit, an underscore or an
    // opening bracket, so an already wrapped date(OperationDt) is not wrapped twice. "OperationDt
    // >= '2024-01-01'" becomes "date(OperationDt) >= '2024-01-01'".
    static const QRegularExpression date(QStringLiteral("(?<![\\w(])OperationDt\\b"), QRegularExpression::CaseInsensitiveOption);
    out.replace(date, QStringLiteral("date(OperationDt)"));
    // Whole words alone are changed, in any letter case: for the view VCB001_Import,
    // "vcb001_import" becomes "VCB001_IMPORT", while "VCB001_Import2" stays.
    for (const QString& view : viewNames)
        out.replace(QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(view) + QStringLiteral("\\b"),
                                       QRegularExpression::CaseInsensitiveOption),
                    view.toUpper());
    return out;
}

std::vector<ProcedureDefinition> outsideOriginProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SaveOutsideOrigin"), originParameters(true), saveOutsideOrigin});
    out.push_back({QStringLiteral("TestOutsideOrigin"), originParameters(false), testOutsideOrigin});
    // The handlers fetch their parameters by these names, so a name changed here has to change
    // there too. Conditions and numbers arrive as JSON of no fixed length, hence the memo type.
    out.push_back({QStringLiteral("OpenOutsideRows"),
                   {returnValue(), input("@DataOriginNo", ftString, 20), input("@BlKindNo", ftString, 30), input("@ViewName", ftString, 50),
                    input("@Conditions", ftMemo)},
                   openOutsideRows});
    out.push_back({QStringLiteral("HasOutsideView"),
                   {returnValue(), input("@DataOriginNo", ftString, 20), input("@BlKindNo", ftString, 30), input("@ViewName", ftString, 50)},
                   hasOutsideView});
    out.push_back({QStringLiteral("WriteOutsideBillMapping"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@ExteriorBlNo", ftString, 50), input("@WithinBlNo", ftString, 50),
                    input("@EnterMan", ftString, 50), input("@DataOriginNo", ftString, 20)},
                   writeOutsideBillMapping});
    out.push_back({QStringLiteral("GetOutsideNoMappings"),
                   {returnValue(), input("@DataOriginNo", ftString, 20), input("@BlKindNo", ftString, 30), input("@Numbers", ftMemo)},
                   getOutsideNoMappings});
    out.push_back({QStringLiteral("AddOutsideNoMapping"),
                   {returnValue(), input("@WithinNo", ftString, 50), input("@ThirdpartyNo", ftString, 50), input("@BasedKind", ftString, 30),
                    input("@DataOriginNo", ftString, 20)},
                   addOutsideNoMapping});
    return out;
}

} // namespace orvia::procedures
