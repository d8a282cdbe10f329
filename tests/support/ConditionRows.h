#pragma once
// Tests of conditions with parameters: a data module logged in on a path, and
// the keys of the rows a condition selects, read once with its parameters and
// once with its literal text (which must select the same rows).

#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/Field.h"

namespace orvia::testing {

inline std::unique_ptr<TDM> loggedInModule(const QString& connectionString, Path path, int loginId = 2)
{
    auto dm = std::make_unique<TDM>();
    dm->DBConn.SetConnectionString(connectionString);
    dm->DBConn.ForceLocal = path == Path::Local;
    dm->DBConn.Open();
    EXPECT_EQ(dm->Permission->Login(loginId, seededPassword(loginId)), LoginAccepted);
    return dm;
}

// `select` holds the select list and FROM, the condition follows its WHERE.
inline QStringList selectedKeys(TADOConnection& connection, const QString& select, const TSqlCondition& c,
                                const QString& order)
{
    auto read = [&](const QString& where, bool bind) {
        TADODataSet ds;
        ds.SetConnection(&connection);
        ds.SetCommandText(select + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY ") + order);
        if (bind) c.Bind(ds.Parameters());
        ds.Open();
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.Fields(0).AsString();
        return out;
    };
    const QStringList out = read(c.Text(), true);
    EXPECT_EQ(out, read(c.LiteralText(), false)) << c.LiteralText().toStdString();
    return out;
}

} // namespace orvia::testing
