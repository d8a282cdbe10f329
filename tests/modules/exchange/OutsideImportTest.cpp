// Base records taken over from another account set of the data server as the
// origin, on both backends: found by name or created from the origin's own
// rows, parents first, and mapped per kind and origin; a parent cycle
// reported; the origins kept unique with their passwords out of the clients'
// reach, read only through their interface views.
#include "tests/modules/exchange/OutsideImportFixture.h"

using namespace orvia;
using namespace orvia::modules::exchange;
using namespace orvia::testing;

namespace {

TEST_P(OutsideImportTest, DepartmentsComeWithTheirParentsFirstAndAreMappedForTheirOrigin)
{
    origin(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, StopUseState) VALUES "
                          "('OD1', 'XS', '销售中心', NULL, '/OD1/', '/销售中心/', 1), "
                          "('OD2', 'XS1', '华南销售部', 'OD1', '/OD1/OD2/', '/销售中心/华南销售部/', 1), "
                          "('OD5', 'CG', '采购九部', NULL, '/OD5/', '/采购九部/', 1), "
                          "('OD3', 'A', '甲部', 'OD4', '/OD4/OD3/', '/乙部/甲部/', 1), ('OD4', 'B', '乙部', 'OD3', '/OD3/OD4/', '/甲部/乙部/', 1)"));
    TBaseImportRule rule(dm->DBConn, QStringLiteral("TAF066"));
    QStringList nos, errors;
    ImportOutsideKeys(rule, QStringLiteral("TAF066"), originNo, {QStringLiteral("OD2"), QStringLiteral("OD5"), QStringLiteral("OD9")}, nos,
                      errors, true);
    EXPECT_EQ(errors, QStringList{QStringLiteral("无法获取外部单号:OD9")});
    EXPECT_TRUE(nos.isEmpty()) << "base records are no bills";
    const auto mapped = [&](const char* outside) {
        return text(QStringLiteral("SELECT WithinNo FROM TAF341 WHERE ThirdpartyNo = '%1' AND BasedKind = 'TAF066' AND DataOriginNo = '%2'")
                        .arg(QLatin1String(outside), originNo));
    };
    // The missing parent was made first, and the child hangs below it.
    const QString parent = mapped("OD1"), child = mapped("OD2");
    ASSERT_FALSE(parent.isEmpty());
    ASSERT_FALSE(child.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT DeptNm FROM TAF066 WHERE DeptNo = '%1'").arg(parent)), QStringLiteral("销售中心"));
    EXPECT_EQ(text(QStringLiteral("SELECT UP FROM TAF066 WHERE DeptNo = '%1'").arg(child)), parent);
    // A department of the same name is this account set's own: mapped, not made again.
    EXPECT_EQ(mapped("OD5"), QStringLiteral("D9"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF066 WHERE DeptNm = '采购九部'")), 1);
    EXPECT_TRUE(IsOutsideNoUnmapped(QStringLiteral("TAF066"), QStringLiteral("D8"), true, &dm->DBConn));
    EXPECT_FALSE(IsOutsideNoUnmapped(QStringLiteral("TAF066"), child, true, &dm->DBConn));

    // Again: nothing new, no message.
    const int departments = count(QStringLiteral("SELECT COUNT(*) FROM TAF066"));
    ImportOutsideKeys(rule, QStringLiteral("TAF066"), originNo, {QStringLiteral("OD2")}, nos, errors, true);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF066")), departments);

    // A parent chain that comes back to itself is reported with its names and makes nothing.
    ImportOutsideKeys(rule, QStringLiteral("TAF066"), originNo, {QStringLiteral("OD3")}, nos, errors, true);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("同步OD3异常:同步基础数据甲部时出错!"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("上级关系循环：甲部 → 乙部 → 甲部"))) << errors[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF066")), departments);
}

TEST_P(OutsideImportTest, TheServerKeepsOriginsUniqueAndTheirPasswordsAwayFromClients)
{
    EXPECT_EQ(text(QStringLiteral("SELECT PassWord FROM TAF340 WHERE DataOriginNo = '%1'").arg(originNo)), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT OriginDataName FROM TAF340 WHERE DataOriginNo = '%1'").arg(originNo)), QStringLiteral("来源 origin"));
    EXPECT_FALSE(text(QStringLiteral("SELECT Sealed FROM TAF340_Credential")).contains(QStringLiteral("pw'1"))) << "sealed";
    EXPECT_THROW(bills::openRows(dm->DBConn, QStringLiteral("SELECT * FROM TAF340_Credential")), std::exception);
    EXPECT_THROW(bills::execute(dm->DBConn, QStringLiteral("UPDATE TAF340 SET LoginUserName = 'x'")), std::exception);

    const auto save = [&](int mode, const QString& no, const QString& name, const QString& database) -> QString {
        try {
            bills::callProcedure(dm->DBConn, QStringLiteral("SaveOutsideOrigin"),
                                 {{QStringLiteral("@Mode"), Variant(mode)},
                                  {QStringLiteral("@DataOriginNo"), Variant(no)},
                                  {QStringLiteral("@OriginDataName"), Variant(name)},
                                  {QStringLiteral("@DataOriginServiceName"), Variant(QStringLiteral("(LOCAL)"))},
                                  {QStringLiteral("@DataOriginSuiteNmName"), Variant(database)},
                                  {QStringLiteral("@LoginUserName"), Variant(QStringLiteral("sa"))},
                                  {QStringLiteral("@PassWord"), Variant(QString())},
                                  {QStringLiteral("@DBType"), Variant(QStringLiteral("3"))},
                                  {QStringLiteral("@LoginType"), Variant(QStringLiteral("2"))}});
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    const QString database = text(QStringLiteral("SELECT DataOriginSuiteNmName FROM TAF340 WHERE DataOriginNo = '%1'").arg(originNo));
    const struct {
        int mode;
        const char* name;
        const char* database; // empty: the origin's own
        const char16_t* message;
    } cases[] = {
        {1, "来源 origin", "other", u"该名称已经存在，请重新输入！"},
        {1, "另一来源", "", u"该账套已经存在，请重新输入！"},
        {1, "另一来源", "nowhere", u"无法连接数据库！"},
        {1, "", "nowhere", u"来源数据名称不能为空！"},
    };
    for (const auto& c : cases) {
        const QString got = save(c.mode, QString(), QString::fromUtf8(c.name), *c.database ? QString::fromLatin1(c.database) : database);
        EXPECT_TRUE(got.contains(QString::fromUtf16(c.message))) << c.name << ": " << got.toStdString();
    }
    // A change keeps the stored password when none is typed, and still passes the test of the origin.
    EXPECT_EQ(save(2, originNo, QStringLiteral("改名的来源"), database), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT OriginDataName FROM TAF340 WHERE DataOriginNo = '%1'").arg(originNo)), QStringLiteral("改名的来源"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF340_Credential WHERE DataOriginNo = '%1'").arg(originNo)), 1);

    // Reads name registered origins, interface views and the views' own columns only.
    const auto read = [&](const QString& origin, const QString& view, const OutsideFilter& filter) -> QString {
        try {
            return QString::number(OpenOutsideRows(dm->DBConn, origin, QStringLiteral("TAF066"), view, filter)->RecordCount());
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    origin(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES ('Q1', 'Q', 'O''Brien 部', '/Q1/', '/Q/', 1)"));
    EXPECT_EQ(read(originNo, QStringLiteral("VAF066_Import"), OutsideFilter().In(QStringLiteral("DeptNm"), {QStringLiteral("O'Brien 部")})),
              QStringLiteral("1"));
    EXPECT_TRUE(read(originNo, QStringLiteral("TAQ005"), OutsideFilter()).contains(QStringLiteral("没有视图"))) << "no interface view";
    m_originDb->executeScript(QStringLiteral("DROP VIEW VAF062_Import"));
    EXPECT_TRUE(read(originNo, QStringLiteral("VAF062_Import"), OutsideFilter()).contains(QStringLiteral("没有视图"))) << "not in the origin";
    // Another program's view may name a column by a reserved word or as no bare name could: it is read as the view has it.
    origin(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, StopUseState) VALUES ('Q9', 'Q9', '九号库', 1)"));
    const struct {
        const char *sqlite, *pg; // the column as each backend's own DDL declares it
        const char16_t* name;
    } columns[] = {{"[Order]", "\"order\"", u"Order"}, {"[库 名]", "\"库 名\"", u"库 名"}};
    for (const auto& c : columns) {
        if (&c != &columns[0]) m_originDb->executeScript(QStringLiteral("DROP VIEW VAF062_Import"));
        m_originDb->executeScript(
            QStringLiteral("CREATE VIEW VAF062_Import AS SELECT DepotNo, DepotName AS %1 FROM TAF062").arg(sql(c.sqlite, c.pg)));
        auto depots = OpenOutsideRows(dm->DBConn, originNo, QStringLiteral("TAF066"), QStringLiteral("VAF062_Import"),
                                      OutsideFilter().In(QStringLiteral("DepotNo"), {QStringLiteral("Q9")}));
        ASSERT_EQ(depots->RecordCount(), 1) << c.sqlite;
        const TField* name = depots->FindField(QString::fromUtf16(c.name));
        ASSERT_NE(name, nullptr) << c.sqlite;
        EXPECT_EQ(name->AsString(), QStringLiteral("九号库"));
    }
    EXPECT_TRUE(read(originNo, QStringLiteral("VAF066_Import"), OutsideFilter().Equals(QStringLiteral("1=1 OR DeptNo"), Variant(QStringLiteral("x"))))
                    .contains(QStringLiteral("没有字段")));
    EXPECT_TRUE(read(QStringLiteral("999"), QStringLiteral("VAF066_Import"), OutsideFilter()).contains(QStringLiteral("不存在")));

    // Deleting the origin removes its links.
    direct(QStringLiteral("INSERT INTO TAF343 (BlKindNo, DataOriginNo) VALUES ('TBC001', '%1')").arg(originNo));
    EXPECT_EQ(save(3, originNo, QString(), QString()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF343")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF340_Credential")), 0);
}

TEST_P(OutsideImportTest, PendingBaseDataTakesOnlyTheMappingsOfItsOwnKindAndOrigin)
{
    originBills();
    const QString otherOrigin = makeOrigin(QStringLiteral("other"));
    const auto pending = [&] {
        TBillCheck check(dm->DBConn, QStringLiteral("TBC001"));
        std::unique_ptr<TDataSet> rows = check.OpenOutsideRows(QStringLiteral("TBC001"), {QStringLiteral("W2")}, originNo);
        check.PrefetchLookups(QStringLiteral("TBC001"), *rows, originNo);
        QStringList out;
        for (rows->First(); !rows->Eof(); rows->Next())
            for (const auto& [kind, name] : check.PendingBaseRecords(QStringLiteral("TBC001"), *rows, originNo)) out << kind + u':' + name;
        return out.join(u',');
    };
    // W2's supplier and product: mapped under another kind, or for another origin, they are still wanted.
    direct(QStringLiteral("INSERT INTO TAF341 (WithinNo, ThirdpartyNo, BasedKind, DataOriginNo) VALUES "
                          "('S-x', 'OS2', 'TAF071', '%1'), ('P-x', 'OP9', 'TAF074', '%2')")
               .arg(otherOrigin, originNo));
    EXPECT_EQ(pending(), QStringLiteral("TAF071:河西五金,TAF068:不锈钢水槽"));
    // Mapped under its own kind and origin (the number as the origin writes it, without trailing blanks), the product is found.
    direct(QStringLiteral("INSERT INTO TAF341 (WithinNo, ThirdpartyNo, BasedKind, DataOriginNo) VALUES ('P-y', 'OP9', 'TAF068', '%1')").arg(originNo));
    EXPECT_EQ(pending(), QStringLiteral("TAF071:河西五金"));

    // The mappings are read for the numbers asked, in a form of the server's own, never as SQL.
    auto ask = [&](const QString& numbers) -> QString {
        try {
            TADOStoredProc proc;
            proc.SetConnection(&dm->DBConn);
            proc.SetProcedureName(QStringLiteral("GetOutsideNoMappings"));
            proc.Parameters().ParamByName(QStringLiteral("@DataOriginNo")).SetValue(originNo);
            proc.Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(QStringLiteral("TBC001"));
            proc.Parameters().ParamByName(QStringLiteral("@Numbers")).SetValue(numbers);
            proc.Open();
            QStringList out;
            for (proc.First(); !proc.Eof(); proc.Next()) out << proc.FieldByName(QStringLiteral("WithinNo")).AsString().trimmed();
            return out.join(u',');
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    EXPECT_EQ(ask(QStringLiteral(R"({"TAF068":["OP9","OP1"],"TAF074":["OP9"],"TAF071":["OS2"]})")), QStringLiteral("P-y,P-x"));
    EXPECT_EQ(ask(QStringLiteral(R"({"TAF068":["OP9' OR '1'='1"]})")), QString());
    EXPECT_TRUE(ask(QStringLiteral("SELECT * FROM TAF341")).contains(QStringLiteral("取数条件无效"))) << ask(QStringLiteral("x")).toStdString();
}

} // namespace

ORVIA_BOTH_BACKENDS(OutsideImportTest);
