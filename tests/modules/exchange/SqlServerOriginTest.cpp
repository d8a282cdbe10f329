// What a SQL Server origin is sent and what its columns read as, as far as a
// machine without SQL Server can tell: the values of a read written as
// literals that no typed text can break out of, names bracketed, and the
// library's column types taken as the fields an import reads.
#include "database/procedures/exchange/SqlServerOrigin.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <sybfront.h>
#include <sybdb.h>

using namespace orvia;
using namespace orvia::procedures;

TEST(SqlServerOriginTest, ValuesAndNamesAreWrittenSoThatNoTextChangesTheStatement)
{
    const struct {
        Variant value;
        const char16_t* literal;
    } values[] = {
        {Variant(QStringLiteral("华东")), u"N'华东'"},
        {Variant(QStringLiteral("O'Brien'); DROP TABLE TAF340 --")), u"N'O''Brien''); DROP TABLE TAF340 --'"},
        {Variant(QStringLiteral("a\\'b")), u"N'a\\''b'"},
        {Variant(12.5), u"12.5"},
        {Variant(int64_t(-3)), u"-3"},
        {Variant::null(), u"NULL"},
        {Variant(Currency::fromScaled(123456)), u"12.3456"},
        {Variant(DateTime::fromParts(2026, 12, 20, 8, 30, 0)), u"'2026-12-20T08:30:00.000'"},
        {Variant(QByteArray("\x01\xff", 2)), u"0x01ff"},
    };
    for (const auto& v : values) EXPECT_EQ(sqlServerLiteral(v.value), QString::fromUtf16(v.literal)) << v.value.toString().toStdString();
    EXPECT_EQ(sqlServerName(QStringLiteral("Memo")), QStringLiteral("[Memo]"));
    EXPECT_EQ(sqlServerName(QStringLiteral("a] ; DROP TABLE x --")), QStringLiteral("[a]] ; DROP TABLE x --]"));
}

TEST(SqlServerOriginTest, ColumnTypesReadAsTheFieldsAnImportTakes)
{
    const struct {
        int type, size;
        TFieldType field;
    } types[] = {
        {SYBINT4, 4, ftInteger},     {SYBINTN, 8, ftLargeint},       {SYBINTN, 2, ftSmallint}, {SYBBIT, 1, ftBoolean},
        {SYBFLT8, 8, ftFloat},       {SYBMONEY, 8, ftCurrency},      {SYBNUMERIC, 17, ftBCD},  {SYBDECIMAL, 17, ftBCD},
        {SYBDATETIME, 8, ftDateTime}, {SYBMSDATETIME2, 8, ftDateTime}, {SYBMSDATE, 3, ftDate},  {SYBVARCHAR, 50, ftString},
        {SYBNVARCHAR, 100, ftString}, {SYBTEXT, 16, ftMemo},         {SYBIMAGE, 16, ftBlob},   {SYBVARBINARY, 8, ftVarBytes},
    };
    for (const auto& t : types) EXPECT_EQ(sqlServerFieldType(t.type, t.size), t.field) << t.type;
}

TEST(SqlServerOriginTest, TheServerTextNamesHostPortOrInstance)
{
    const struct {
        const char16_t* server;
        const char16_t* name; // as the library is given it; empty: refused
    } servers[] = {
        {u"db.example.com", u"db.example.com"}, {u"10.0.0.5,1433", u"10.0.0.5:1433"}, {u"10.0.0.5 , 1500", u"10.0.0.5:1500"},
        {u"erp-db:2433", u"erp-db:2433"},       {u"erp-db\\SQLEXPRESS", u"erp-db\\SQLEXPRESS"}, {u"(LOCAL)", u"127.0.0.1"},
        {u"erp db", u""},                     {u"erp;db", u""},
        {u"erp-db,0", u""},                     {u"", u""},
    };
    for (const auto& s : servers) {
        const QString server = QString::fromUtf16(s.server), name = QString::fromUtf16(s.name);
        if (name.isEmpty()) {
            EXPECT_ANY_THROW(sqlServerLogin(server, QStringLiteral("erp"), QStringLiteral("sa"), QString())) << server.toStdString();
            continue;
        }
        EXPECT_EQ(sqlServerLogin(server, QStringLiteral("erp"), QStringLiteral("sa"), QString()).serverName(), name) << server.toStdString();
    }
}
