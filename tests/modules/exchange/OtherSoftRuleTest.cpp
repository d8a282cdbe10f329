// The import from another stock-and-sales program, on both backends, with a
// second account set as that program's database: its views carry names, and
// the rule matches them to own records, creates base records, writes bills
// with their mapping, and lists what it could not take.
#include "tests/modules/exchange/OutsideImportFixture.h"

#include "modules/exchange/othersoft/OtherSoftKinds.h"
#include "modules/exchange/othersoft/TVQImportFromOtherSoftRule.h"
#include "platform/ui/MessageBox.h"

using namespace orvia;
using namespace orvia::modules::exchange;
using namespace orvia::testing;

namespace {

// Drives TVQImportFromOtherSoftRule through two helpers, sync for base data and importBills for
// bills, and checks its result, its messages and the rows it leaves. A test first puts outside
// rows in place with origin or originBills, then runs a helper, which opens the views through
// rows, sets up the rule and queues the answers to its questions. The checks afterwards read the
// own account set through text, count and bills::openRows. Order matters within a test: names an
// import relies on must be known before it runs, and lastMessage reflects the latest run only if
// that run showed a message.
class OtherSoftRuleTest : public OutsideImportTest {
protected:
    // The caller owns the opened rows and must keep them alive while a rule uses them. Base views
    // are opened under the default kind TBC001 as well, since sync passes only a view.
    std::unique_ptr<TADOStoredProc> rows(const QString& view, const QString& kind = QStringLiteral("TBC001"))
    {
        return OpenOutsideRows(dm->DBConn, originNo, kind, view, OutsideFilter());
    }
    // `read` names the view the rows come from when it is not the one synchronised.
    OtherSoftResult sync(const char* view, QList<int> answers = {}, const char* read = nullptr)
    {
        // The view must be one that FindKnownBaseView recognises, because the required fields and
        // the key column are taken from its result without a null check.
        const othersoft::BaseKind* k = othersoft::FindKnownBaseView(QString::fromLatin1(view));
        auto master = rows(QString::fromLatin1(read ? read : view));
        // Base data has neither rebates nor detail lines, hence the two null arguments. The rows
        // are declared before the rule, so they are destroyed after it.
        TVQImportFromOtherSoftRule rule(dm->DBConn, *master, nullptr, nullptr, originNo);
        rule.MasterViewName = QString::fromLatin1(view);
        rule.MasterFields = k->required.join(u',');
        rule.KeyField = k->keyColumn;
        msgs.answers = answers;
        return rule.SyncBaseData();
    }
    // Opens master and detail under the same bill kind and hands the rule the field lists as
    // comma-separated names. Only bills whose BlNo is in chosen are put up for import. The answers
    // replace any left from an earlier call, so each call starts with its own queue.
    OtherSoftResult importBills(const char* kind, const char* masterView, const char* detailView, const char* masterFields,
                                const char* detailFields, const QStringList& chosen, QList<int> answers = {})
    {
        const QString k = QString::fromLatin1(kind);
        auto master = rows(QString::fromLatin1(masterView), k);
        auto detail = rows(QString::fromLatin1(detailView), k);
        std::unique_ptr<TADOStoredProc> rebate;
        // Only sales carry rebate rows; for the other kinds the pointer stays empty and the rule
        // is given null.
        if (k == u"TBC003") rebate = rows(QStringLiteral("VBC022_IMPORT"), k);
        TVQImportFromOtherSoftRule rule(dm->DBConn, *master, rebate.get(), detail.get(), originNo);
        rule.MasterViewName = QString::fromLatin1(masterView);
        rule.MasterFields = QString::fromLatin1(masterFields);
        rule.DetailFields = QString::fromLatin1(detailFields);
        rule.KeyField = QStringLiteral("BlNo");
        rule.Chosen = QSet<QString>(chosen.begin(), chosen.end());
        msgs.answers = answers;
        return rule.ImportBills();
    }
    // Requests pile up over a whole test, as no helper clears them. After a run that shows nothing
    // this still returns the message of the run before.
    QString lastMessage() const { return msgs.requests.isEmpty() ? QString() : msgs.requests.last().text; }
    // Joins every message of the test so far; the assertions print it, so a failed import shows
    // what the rule complained about.
    QString messages() const
    {
        QStringList out;
        for (const MessageRequest& r : msgs.requests) out << r.text;
        return out.join(QStringLiteral(" | "));
    }
    // The outside views give names (ComNm, DeptNm and so on) rather than numbers, so these lists
    // hold name columns. The sales test uses the same master list.
    static constexpr const char* PurchaseMaster = "BlNo,ComNm,DeptNm,EmpNm,CAUnitNm,DepotNm,OperationDt";
    static constexpr const char* PurchaseLines = "BlNo,PrdNm,Num,TxSum,Tax";

    // The presenter below is given this object's address, so msgs has to be declared first:
    // members are built in order and destroyed in reverse.
    RecordingMessagePresenter msgs;
    ScopedMessagePresenter presenter{&msgs};
};

TEST_P(OtherSoftRuleTest, PurchasesAreMatchedByNameAndWrittenWithTheirMappingOrListed)
{
    originBills(); // W1 of names this set knows, W2 of a supplier and a product it does not
    origin(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo) VALUES "
                          "('TBC001', 'W3', '2026-12-21', 'OC', 'OD', 'OE', 'OS1', 'OW')"));
    // W3 is kept out by its quantity of 0 alone; its codes are the same ones the sales test
    // imports without trouble.
    origin(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, TxSum, Tax) VALUES "
                          "('TBC001', 'W3', 1, 1, 'OP1', 0, 10, 1)"));
    const QStringList all{QStringLiteral("W1"), QStringLiteral("W2"), QStringLiteral("W3")};

    // Answering No writes nothing; the question lists each bill that cannot be taken with its reason.
    OtherSoftResult r = importBills("TBC001", "VBC001_Import", "VBC002_Import", PurchaseMaster, PurchaseLines, all, {IDNO});
    EXPECT_TRUE(r.cancelled);
    // ShiftToBlKindNo holds the outside kind on imported bills, so this counts only those and
    // ignores purchases the account set may already have.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE ShiftToBlKindNo = 'TBC001_Import'")), 0);
    const QString question = lastMessage();
    EXPECT_TRUE(question.startsWith(QStringLiteral("以下单据存在未同步的数据不能导入，是否继续导入其它的单据？\n\r"))) << question.toStdString();
    // One entry gathers all the unknown names of a bill, supplier and product together, joined by
    // a comma.
    EXPECT_TRUE(question.contains(QStringLiteral("单据号码：W2\n\r未同步数据：河西五金,不锈钢水槽\n\r"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("单据号码：W3\n\r明细数量为0"))) << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("W1")));

    // Yes writes the others, each with its mapping under the origin.
    r = importBills("TBC001", "VBC001_Import", "VBC002_Import", PurchaseMaster, PurchaseLines, all, {IDYES});
    // Of the three chosen bills only W1 is written: W2 fails on its names and W3 on its quantity,
    // and answering Yes does not force them in.
    EXPECT_EQ(r.written, 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("保存成功！"));
    // The new bill gets a number of its own, so it is looked up by the outside number kept in
    // ShiftToBN.
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBC001 WHERE ShiftToBlKindNo = 'TBC001_Import' AND ShiftToBN = 'W1'"));
    ASSERT_FALSE(no.isEmpty()) << messages().toStdString();
    // The first five parts are own numbers found by name. The last three, WLDW, REA and Active,
    // are not among the fields in PurchaseMaster, so they are set during the import and not read
    // from the listed columns.
    EXPECT_EQ(text(QStringLiteral("SELECT ComNo || '/' || DeptNo || '/' || EmpNo || '/' || CAUnitNo || '/' || DepotNo || '/' || SquareManTypeNo "
                                  "|| '/' || BlProcStateNo || '/' || BlActStateNo FROM TBC001 WHERE BlKindNo = 'TBC001' AND BlNo = '%1'")
                       .arg(no)),
              QStringLiteral("C9/D9/E9/S1/W9/WLDW/REA/Active"));
    auto line = bills::openRows(dm->DBConn, QStringLiteral("SELECT * FROM TBC002 WHERE BlKindNo = 'TBC001' AND BlNo = :No"),
                                {{QStringLiteral("No"), no}});
    ASSERT_EQ(line->RecordCount(), 1);
    EXPECT_EQ(line->FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(), QStringLiteral("9001"));
    EXPECT_EQ(line->FieldByName(QStringLiteral("MainMeasUnitNo")).AsString().trimmed(), QStringLiteral("71"));
    // The rate is the tax over the untaxed sum: 0.13 on 100 is a tax of 13, which makes 113 with
    // tax. Taken over the taxed 113 it would come to about 0.115.
    EXPECT_DOUBLE_EQ(line->FieldByName(QStringLiteral("UnTxSum")).AsFloat(), 100.0);
    EXPECT_DOUBLE_EQ(line->FieldByName(QStringLiteral("Price")).AsFloat(), 113.0);
    EXPECT_DOUBLE_EQ(line->FieldByName(QStringLiteral("Taxrate")).AsFloat(), 0.13);
    EXPECT_EQ(line->FieldByName(QStringLiteral("RowMark")).AsString(), QStringLiteral("1"));
    EXPECT_EQ(line->FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed(), QStringLiteral("W1"));
    // The TBC040 row ties the outside number to the own one under this origin.
    EXPECT_EQ(text(QStringLiteral("SELECT WithinBlNo FROM TBC040 WHERE BlKindNo = 'TBC001' AND ExteriorBlNo = 'W1' AND DataOriginNo = '%1'")
                       .arg(originNo)),
              no);
}

TEST_P(OtherSoftRuleTest, SalesAreTaxedOverTheUntaxedSumAndTakeTheirFirstRebate)
{
    // The inserts below refer to OC, OD, OE, OS1, OW and OP1 without creating them, so this call
    // has to come first.
    originBills();
    origin(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, SquareManTypeNo) VALUES "
                          "('TBC003', 'X1', '2026-12-22', 'OC', 'OD', 'OE', 'OS1', 'OW', 'WLDW')"));
    origin(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, TxSum, Tax, SaleCost) VALUES "
                          "('TBC003', 'X1', 1, 1, 'OP1', 2, 117, 17, 80), ('TBC003', 'X1', 2, 2, 'OP1', 3, 30, 0, 20)"));
    // Two rebate rows for one bill, 5 and 7, so the check at the end can tell the first from the
    // last and from their sum of 12.
    origin(QStringLiteral("INSERT INTO TBC022 (BlKindNo, BlNo, RowNo, RowMark, TxSum) VALUES ('TBC003', 'X1', 1, 1, 5), ('TBC003', 'X1', 2, 2, 7)"));

    const OtherSoftResult r = importBills("TBC003", "VBC003_Import", "VBC004_Import", PurchaseMaster, "BlNo,PrdNm,Num,TxSum,Tax,SaleCost",
                                          {QStringLiteral("X1")});
    ASSERT_EQ(r.written, 1) << messages().toStdString();
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBC003 WHERE ShiftToBN = 'X1'"));
    // Row 1 has a taxed sum of 117, tax 17 and quantity 2: untaxed 117 - 17 = 100, price 117 / 2 =
    // 58.5, rate 17 / 100 = 0.17. Row 2 has no tax: untaxed stays 30, price 30 / 3 = 10, rate 0.
    // The price therefore includes tax, while the rate is taken over the untaxed sum.
    const struct {
        int row;
        double untaxed, price, rate, saleCost;
    } lines[] = {{1, 100, 58.5, 0.17, 80}, {2, 30, 10, 0, 20}};
    for (const auto& l : lines) {
        auto d = bills::openRows(dm->DBConn, QStringLiteral("SELECT * FROM TBC004 WHERE BlKindNo = 'TBC003' AND BlNo = :No AND RowNo = :R"),
                                 {{QStringLiteral("No"), no}, {QStringLiteral("R"), l.row}});
        ASSERT_EQ(d->RecordCount(), 1) << l.row;
        EXPECT_DOUBLE_EQ(d->FieldByName(QStringLiteral("UnTxSum")).AsFloat(), l.untaxed) << l.row;
        EXPECT_DOUBLE_EQ(d->FieldByName(QStringLiteral("Price")).AsFloat(), l.price) << l.row;
        EXPECT_DOUBLE_EQ(d->FieldByName(QStringLiteral("Taxrate")).AsFloat(), l.rate) << l.row;
        EXPECT_DOUBLE_EQ(d->FieldByName(QStringLiteral("SaleCost")).AsFloat(), l.saleCost) << l.row;
    }
    // A single rebate row with the sum 5 is left; taking both rows would start with 2. Cutting to
    // three characters leaves out any decimals and the outside number.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || MAX(TxSum) || '/' || MAX(ShiftToBlNo) FROM TBC022 WHERE BlNo = '%1'").arg(no)).left(3),
              QStringLiteral("1/5"));
}

TEST_P(OtherSoftRuleTest, BaseRecordsAreCreatedOnceRenamedByCodeOrDroppedAndListed)
{
    // Products name their unit, so the outside units come first. Only U1 finds an own unit, number
    // 71; U2 has none, which is what drops P5 below.
    origin(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode) VALUES ('U1', '个', 'G'), ('U2', '箱', 'X')"));
    origin(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, StopUseState) VALUES "
                          "('P1', NULL, '苹果', 'U1', 1), ('P2', 'BX-1', '大冰箱', 'U1', 1), ('P3', 'XJ', '香蕉', 'U1', 1), "
                          "('P4', 'XJ2', ' 香蕉 ', 'U1', 1), ('P5', 'MX', '木箱', 'U2', 1), ('P6', 'LZ', 'O''Neil、梨', 'U1', 1), "
                          "('P7', 'ZJ-2', '毛巾', 'U1', 1)"));
    const OtherSoftResult products = sync("VAF068_Import");
    // The seven rows add up: three written, two passed, one dropped, and one of P3 and P4
    // absorbed, since their names are equal once the blanks are trimmed.
    EXPECT_EQ(products.written, 3) << messages().toStdString(); // 苹果, 香蕉 once, the pear
    EXPECT_EQ(products.passed, 2);                              // 大冰箱 renames 9001, 毛巾 is there
    ASSERT_EQ(products.dropped.size(), 1);
    EXPECT_TRUE(products.dropped.first().contains(QStringLiteral("木箱")) && products.dropped.first().contains(QStringLiteral("箱")));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("木箱"))) << "the dropped rows are shown";
    // P1 comes without a code, so one is made from the pinyin initials of its name, and the
    // outside unit U1 has become the own unit 71.
    EXPECT_EQ(text(QStringLiteral("SELECT PrdCode || '/' || MainMeasUnitNo FROM TAF068 WHERE PrdNm = '苹果'")), QStringLiteral("PG/71"));
    // Here the code decides: P2 shares BX-1 with the own product 9001, so that record takes the
    // new name and no second one is created.
    EXPECT_EQ(text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '9001'")), QStringLiteral("大冰箱"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdNm = '香蕉'")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT PrdCode FROM TAF068 WHERE PrdNm = '香蕉'")), QStringLiteral("XJ2")) << "the last row of a name";
    // The plain apostrophe and the Chinese list comma are replaced in the stored name, by a
    // typographic apostrophe and an ordinary comma.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdNm = 'O’Neil,梨'")), 1);

    // Employees need their company and department; the paths of a department are its own.
    origin(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('OC', 'OC', '华东九公司', 1)"));
    // OD bears the name of a department the own set has as D9, while OX is new to it. That
    // difference decides which of the two employees below can be taken.
    origin(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                          "('OD', 'OD', '采购九部', '/OD/', '/采购九部/', 1), ('OX', 'OX', '销售一部', '/OX/', '/销售一部/', 1)"));
    origin(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('O1', '', '王五', 1), ('O2', 'ZL', '赵六', 1)"));
    origin(QStringLiteral("INSERT INTO TAF182 (ComNo, EmpNo, Start1State) VALUES ('OC', 'O1', 1), ('OC', 'O2', 1)"));
    origin(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, StopUseState) VALUES ('O1', 'OC', 'OD', 1), ('O2', 'OC', 'OX', 1)"));
    const OtherSoftResult employees = sync("VAF074_Import");
    EXPECT_EQ(employees.written, 1);
    EXPECT_EQ(employees.dropped.size(), 1) << "赵六's department is not synchronised yet";
    const QString wang = text(QStringLiteral("SELECT EmpNo FROM TAF074 WHERE EmpNm = '王五'"));
    ASSERT_FALSE(wang.isEmpty());
    // An empty code is filled from the initials, just as the missing one of P1 was.
    EXPECT_EQ(text(QStringLiteral("SELECT EmpCode FROM TAF074 WHERE EmpNo = '%1'").arg(wang)), QStringLiteral("WW"));
    EXPECT_EQ(text(QStringLiteral("SELECT ComNo FROM TAF182 WHERE EmpNo = '%1'").arg(wang)), QStringLiteral("C9"));
    EXPECT_EQ(text(QStringLiteral("SELECT DeptNo FROM TAF183 WHERE EmpNo = '%1'").arg(wang)), QStringLiteral("D9"));

    EXPECT_EQ(sync("VAF066_Import").written, 1);
    const QString dept = text(QStringLiteral("SELECT DeptNo FROM TAF066 WHERE DeptNm = '销售一部'"));
    // Both paths are built from the own record: the NoPath holds the number given here, not the OX
    // of the outside path. The double slash is only where the two columns meet.
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath || NamePath FROM TAF066 WHERE DeptNo = '%1'").arg(dept)), u'/' + dept + QStringLiteral("//销售一部/"));
    // Just one is written, as the employee taken in the first run is already there and only the
    // one waiting for the department is left.
    EXPECT_EQ(sync("VAF074_Import").written, 1) << "a later run sees the department";
}

TEST_P(OtherSoftRuleTest, AFailedWriteLeavesTheViewAsItWasAndIsReported)
{
    origin(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode) VALUES ('U1', '个', 'G')"));
    // 苹果 and 瓶盖 both make the code PG, which products may not share; 大冰箱 would rename 9001.
    origin(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, StopUseState) VALUES "
                          "('P1', NULL, '苹果', 'U1', 1), ('P2', 'BX-1', '大冰箱', 'U1', 1), ('P3', NULL, '瓶盖', 'U1', 1)"));
    // P2 on its own would succeed; it is in the batch to show that one clash undoes the whole view
    // and not just the row that failed.
    const OtherSoftResult r = sync("VAF068_Import");
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(r.failed.size(), 1);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("无法同步基础数据\n\r"))) << messages().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '9001'")), QStringLiteral("双门冰箱")) << "the rename went back too";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdNm IN ('苹果', '瓶盖')")), 0);
}

// Two rules for values that are not copied straight over: a transfer's outside state sets both its
// own state and its running quantities, and a requisition with an unknown employee is still
// written instead of being listed as unsynchronised.
TEST_P(OtherSoftRuleTest, TransfersFollowTheirStateAndRequisitionsKeepAnUnknownEmployeeInTheirMemo)
{
    originBills();
    origin(QStringLiteral("INSERT INTO TBC007 (BlKindNo, BlNo, ComNo, DeptNo, EmpNo, OutDepotNo, InDepotNo, OperationDt, BlProcStateNo) VALUES "
                          "('TBC007', 'T0', 'OC', 'OD', 'OE', 'OW', 'OW', '2026-12-20', '0'), "
                          "('TBC007', 'T2', 'OC', 'OD', 'OE', 'OW', 'OW', '2026-12-20', '2')"));
    origin(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode) VALUES ('U1', '个', 'G')"));
    origin(QStringLiteral("INSERT INTO TBC008 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, MovCost) VALUES "
                          "('TBC007', 'T0', 1, 1, 'OP1', 'U1', 4, 40), ('TBC007', 'T2', 1, 1, 'OP1', 'U1', 5, 50)"));
    const OtherSoftResult t = importBills("TBC007", "VBC007_Import", "VBC008_Import",
                                          "BlNo,ComNm,DeptNm,EmpNm,OperationDt,InAffirmDt,OutDepotNm,InDepotNm,BlProcStateNo",
                                          "BlNo,PrdNm,Num,MovCost,MainMeasUnitName", {QStringLiteral("T0"), QStringLiteral("T2")});
    EXPECT_EQ(t.written, 2) << messages().toStdString();
    // Outside state 0 becomes REA with the full quantity of 4 sent and nothing arrived; state 2
    // becomes END with all 5 both sent and arrived.
    const struct {
        const char* outside;
        const char* expected; // state / arrived / sent
    } transfers[] = {{"T0", "REA/0/4"}, {"T2", "END/5/5"}};
    for (const auto& c : transfers)
        EXPECT_EQ(text(QStringLiteral("SELECT M.BlProcStateNo || '/' || CAST(CAST(L.AddupInStNum AS INT) AS VARCHAR(10)) || '/' || "
                                      "CAST(CAST(L.AddupOutNum AS INT) AS VARCHAR(10)) FROM TBC007 M INNER JOIN TBC008 L ON "
                                      "L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo WHERE M.ShiftToBlNo = '%1'")
                           .arg(QLatin1String(c.outside))),
                  QString::fromLatin1(c.expected))
            << c.outside;

    // ON exists only in the outside set, whereas the receiver OE is a known name, so only EmpNo is
    // put to the test.
    origin(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('ON', 'ON', '外来张三', 1)"));
    origin(QStringLiteral("INSERT INTO TBC028 (BlKindNo, BlNo, ComNo, DeptNo, EmpNo, RecManNo, DepotNo, OperationDt) VALUES "
                          "('TBC028', 'R1', 'OC', 'OD', 'ON', 'OE', 'OW', '2026-12-20')"));
    origin(QStringLiteral("INSERT INTO TBC029 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, CostSum, Tax) VALUES "
                          "('TBC028', 'R1', 1, 1, 'OP1', 2, 100, 0)"));
    const OtherSoftResult q = importBills("TBC028", "VBC028_Import", "VBC029_Import",
                                          "BlNo,ComNm,DeptNm,EmpNm,RecManNm,DepotNm,OperationDt,OperationTypeName", "BlNo,PrdNm,Num,CostSum,Tax",
                                          {QStringLiteral("R1")});
    EXPECT_EQ(q.written, 1) << messages().toStdString();
    // The unknown employee leaves number 0 in EmpNo and the name in Memo, so it is not lost. The
    // outside line has a tax of 0 on a cost of 100, yet the written line carries 17.
    EXPECT_EQ(text(QStringLiteral("SELECT M.EmpNo || '/' || M.Memo || '/' || CAST(CAST(L.Tax AS INT) AS VARCHAR(10)) FROM TBC028 M INNER JOIN "
                                  "TBC029 L ON L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo WHERE M.ShiftToBlNo = 'R1'")),
              QStringLiteral("0/外来张三/17"));
}

TEST_P(OtherSoftRuleTest, KindsWithoutAWriterAreRefusedWithAMessage)
{
    // The rows are opened from VAF022_Import, but the rule's view name, fields and key are those
    // of VAF134_Import, the one being refused.
    EXPECT_TRUE(sync("VAF134_Import", {}, "VAF022_Import").refused);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("暂不支持"))) << lastMessage().toStdString();
    // WritesView is static and needs only the view name, so support can be asked about without
    // opening any rows. The name must match as spelt: VBC003_4Import has no underscore before
    // Import.
    EXPECT_FALSE(TVQImportFromOtherSoftRule::WritesView(QStringLiteral("VCC001_Import")));
    EXPECT_TRUE(TVQImportFromOtherSoftRule::WritesView(QStringLiteral("VBC003_4Import")));
}

} // namespace

// A TEST_P body runs only for the parameters its suite is instantiated with, so all the tests
// above depend on this line.
ORVIA_BOTH_BACKENDS(OtherSoftRuleTest);
