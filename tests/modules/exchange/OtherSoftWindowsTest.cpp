// The windows of the import from another stock-and-sales program, offscreen
// on both backends, with a second account set as that program's database:
// the connection kept in ConnFile.ini, the lists and what they hide, the
// import, the switch between kinds, and the base data synchronised kind by kind.
#include "tests/modules/exchange/OutsideImportFixture.h"

#include "modules/exchange/othersoft/TTBC040Form.h"
#include "modules/exchange/othersoft/TVQImportBaseDataFromOtherSoftForm.h"
#include "modules/exchange/othersoft/TVQImportFromOtherSoftFrm.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::modules::exchange;
using namespace orvia::testing;

namespace {

// Drives the import windows without blocking dialogs: each test answers through the
// chooseConnection and runModal hooks, and the messages land in msgs, where they are compared word
// for word. The outside rows come from the fixture's origin() and originBills(), while direct()
// and count() are used for this account set, so a test can change one side and check the other.
class OtherSoftWindowsTest : public OutsideImportTest {
protected:
    // The result of FindImportFromSoftKind is dereferenced unchecked, so code has to name a known
    // kind.
    std::unique_ptr<TVQImportFromOtherSoftFrm> window(const char* code)
    {
        auto w = std::make_unique<TVQImportFromOtherSoftFrm>(*FindImportFromSoftKind(QString::fromLatin1(code)));
        // The hook reads chosenOrigin when it is called, not when it is set, so a test can point
        // the same window at another origin between two connects.
        w->chooseConnection = [this](QString& origin, int& type) {
            origin = chosenOrigin.isEmpty() ? originNo : chosenOrigin;
            type = 0;
            return true;
        };
        w->show();
        return w;
    }
    // The keys listed in the master grid, sorted.
    static QString listed(TVQImportFromOtherSoftFrm& w)
    {
        QStringList keys;
        // A closed dataset gives "(none)" and an open one without rows gives an empty string, so
        // the two cannot be confused in a comparison.
        if (!w.ImportMDataSet.Active()) return QStringLiteral("(none)");
        // The walk leaves the master cursor past the last row; a caller that needs a current row
        // has to call First() again.
        for (w.ImportMDataSet.First(); !w.ImportMDataSet.Eof(); w.ImportMDataSet.Next())
            keys << w.ImportMDataSet.FieldByName(w.GetKeyFieldName()).AsString().trimmed();
        keys.sort();
        return keys.join(u',');
    }
    static void allDates(TVQImportFromOtherSoftFrm& w)
    {
        // The range has to take in 2026-12-20, the date originBill() gives each bill. Both edits
        // are found by object name and used unchecked.
        w.findChild<QDateEdit*>(QStringLiteral("QdtFrom"))->setDate(QDate(2000, 1, 1));
        w.findChild<QDateEdit*>(QStringLiteral("QdtTo"))->setDate(QDate(2030, 12, 31));
    }
    // The requests are never cleared in these tests, so a count covers the whole test so far and
    // last() is the newest message.
    QStringList texts() const
    {
        QStringList out;
        for (const MessageRequest& r : msgs.requests) out << r.text;
        return out;
    }

    // Untranslated, for what the translator does not take (views dropped and made).
    void originDdl(const QString& sqlText) { m_originDb->execute(sqlText); }

    // Empty means the fixture's originNo.
    QString chosenOrigin;
    RecordingMessagePresenter msgs;
    // Declared after msgs because it holds its address: members are destroyed in reverse order, so
    // the presenter goes first.
    ScopedMessagePresenter presenter{&msgs};
};

TEST_P(OtherSoftWindowsTest, TheConnectionIsKeptWithoutAPasswordAndTheListsHideWhatWasTakenOver)
{
    originBills();
    // A file left by an earlier test would give the window a connection and make the checks below
    // meaningless, hence the fatal assertion.
    ASSERT_FALSE(QFile::exists(TVQImportFromOtherSoftFrm::ConnFilePath()));
    auto w = window("TBC001");
    // Without a connection the window says so once and only "连接" works.
    EXPECT_EQ(texts().count(QStringLiteral("请连接源数据库!")), 1);
    EXPECT_FALSE(w->ActionQuery->isEnabled());
    EXPECT_FALSE(w->ActImportBase->isEnabled());

    // A database whose master view is missing is refused and nothing is written.
    chosenOrigin = makeOrigin(QStringLiteral("bare"));
    // makeOrigin() has moved m_originDb to the new account set, so this drop leaves the origin
    // holding W1 and W2 untouched.
    originDdl(QStringLiteral("DROP VIEW VBC001_Import"));
    EXPECT_FALSE(w->ActConnectExecute());
    EXPECT_TRUE(texts().last().endsWith(QStringLiteral("中不存在VBC001_Import视图"))) << texts().last().toStdString();
    EXPECT_FALSE(QFile::exists(TVQImportFromOtherSoftFrm::ConnFilePath()));

    chosenOrigin.clear();
    // Widened before connecting, because the connect itself fills the list compared below; no
    // query is run in between.
    allDates(*w);
    ASSERT_TRUE(w->ActConnectExecute()) << texts().join(u'|').toStdString();
    QFile ini(TVQImportFromOtherSoftFrm::ConnFilePath());
    // Masks out the owner's bits: the file must be closed to group and others, whatever its owner
    // may do.
    EXPECT_EQ(ini.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("DataOriginNo=") + originNo)) << text.toStdString();
    // The password makeOrigin() registers for the origin must not reach the file.
    EXPECT_FALSE(text.contains(QStringLiteral("pw'1")));
    EXPECT_TRUE(w->ActionQuery->isEnabled());
    EXPECT_EQ(listed(*w), QStringLiteral("W1,W2"));

    // The lines follow the master under the cursor.
    w->ImportMDataSet.First();
    // listed() left the cursor at the end, so the First() above is what makes this read, and the
    // lines that follow, belong to a real bill.
    const QString first = w->ImportMDataSet.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    int lines = 0;
    for (w->ImportDDataSet.First(); !w->ImportDDataSet.Eof(); w->ImportDDataSet.Next()) {
        ++lines;
        EXPECT_EQ(w->ImportDDataSet.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), first);
    }
    // originBill() writes one line a bill and the origin holds two bills, so 1 shows that the
    // other bill's line is left out.
    EXPECT_EQ(lines, 1);

    // Nothing chosen: refused; W1 chosen: taken over and no longer listed, also after the next query.
    EXPECT_FALSE(w->ActionOKExecute());
    EXPECT_EQ(texts().last(), QStringLiteral("请勾选需要导入的记录!"));
    w->Choice()->Select(Variant(QStringLiteral("W1")));
    EXPECT_TRUE(w->ActionOKExecute()) << texts().join(u'|').toStdString();
    EXPECT_EQ(listed(*w), QStringLiteral("W2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC040 WHERE BlKindNo = 'TBC001' AND ExteriorBlNo = 'W1'")), 1);
    // The list was already right after the import; querying again shows that the recorded mapping
    // hides W1, not just a row dropped from the open dataset.
    EXPECT_TRUE(w->ActionQueryExecute());
    EXPECT_EQ(listed(*w), QStringLiteral("W2"));
    // A number recorded under another kind is another bill: W2 stays listed.
    direct(QStringLiteral("INSERT INTO TBC040 (BlKindNo, ExteriorBlNo, WithinBlNo, DataOriginNo) VALUES ('TBC001_2', 'W2', 'X9', '%1')")
               .arg(originNo));
    EXPECT_TRUE(w->ActionQueryExecute());
    EXPECT_EQ(listed(*w), QStringLiteral("W2"));
}

TEST_P(OtherSoftWindowsTest, TheInterfaceOpensOnPurchasesAndSwitchesToTheSalesWindowWithItsRebates)
{
    TTBC040Form form;
    form.show();
    QCoreApplication::processEvents();
    ASSERT_NE(form.ImportWindow(), nullptr);
    EXPECT_EQ(form.ImportWindow()->objectName(), QStringLiteral("TBC001ImportFromSoftFrm"));
    // The rebate grid exists in the sales window only, so code shared by the kinds has to expect
    // null here.
    EXPECT_EQ(form.ImportWindow()->TBC022DBGridEh, nullptr);
    EXPECT_EQ(form.ActImportList.size(), 11);
    TAction* sales = form.Actions->findAction(QStringLiteral("ActImportTBC003"));
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->text(), QStringLiteral("导入销货单"));
    // A switch changes what ImportWindow() returns, so the test asks for it again after each one
    // and keeps no pointer.
    sales->Execute();
    ASSERT_NE(form.ImportWindow(), nullptr);
    EXPECT_EQ(form.ImportWindow()->objectName(), QStringLiteral("TBC003ImportFromSoftFrm"));
    ASSERT_NE(form.ImportWindow()->TBC022DBGridEh, nullptr);
    EXPECT_EQ(form.ImportWindow()->DedtailPageControl->tabText(1), QStringLiteral("返款明细"));
    // Each switch reads ConnFile.ini again; without it the window says so each time.
    EXPECT_EQ(texts().count(QStringLiteral("请连接源数据库!")), 2);
    // The requisition-return code opens the second requisition window.
    form.Actions->findAction(QStringLiteral("ActImportTBC028_2"))->Execute();
    EXPECT_EQ(form.ImportWindow()->GetBillKindNo(), QStringLiteral("TBC028_1"));
}

TEST_P(OtherSoftWindowsTest, BaseDataIsSynchronisedInListOrderPastAMissingViewAndStopsAtAViewLackingColumns)
{
    origin(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode) VALUES ('U1', '个', 'G')"));
    origin(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, StopUseState) VALUES ('P1', 'PG-1', '苹果', 'U1', 1)"));
    origin(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('OC', 'HN', '华南公司', 1)"));
    originDdl(QStringLiteral("DROP VIEW VAF184_Import"));
    auto w = window("TBC001");
    ASSERT_TRUE(w->ActConnectExecute());
    const auto run = [&](const QStringList& views) {
        QString report;
        // The hook captures report and views, locals of this call, by reference and stays set on
        // the window after run returns. It has to be replaced before the base data window is
        // opened again, as the next run and the last step do.
        w->runModal = [&](TForm& f) {
            auto* sync = qobject_cast<TVQImportBaseDataFromOtherSoftForm*>(&f);
            if (!sync) return int(mrCancel);
            // The list is filled first, so that Select has rows to tick.
            sync->ReopenList();
            for (const QString& v : views) sync->Choice()->Select(Variant(v));
            sync->ActionImportExecute();
            report = sync->LastReport();
            return int(mrOk);
        };
        EXPECT_TRUE(w->ActImportBaseExecute());
        return report;
    };
    // Units are missing in that database: named, and the products follow (and find their unit here).
    QString report = run({QStringLiteral("VAF184_Import"), QStringLiteral("VAF068_Import")});
    EXPECT_TRUE(texts().join(u'|').contains(QStringLiteral("不能同步：计量单位数据\n\r在数据库:"))) << texts().join(u'|').toStdString();
    // The missing view is reported by a message, yet the run counts as finished.
    EXPECT_TRUE(report.startsWith(QStringLiteral("同步完成！"))) << report.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdNm = '苹果'")), 1);

    // A department view without UpDeptNm stops the run before departments and every later kind.
    originDdl(QStringLiteral("DROP VIEW VAF066_Import"));
    originDdl(QStringLiteral("CREATE VIEW VAF066_Import AS SELECT DeptNm, DeptCode, StopUseState, NoPath, NamePath FROM TAF066"));
    // A name found only in the origin: if it turned up in this account set's TAF071, the run would
    // have gone past the departments.
    origin(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES ('OU', 'OU', '新客户', 1, 1)"));
    report = run({QStringLiteral("VAF022_Import"), QStringLiteral("VAF066_Import"), QStringLiteral("VAF071_Import")});
    EXPECT_TRUE(texts().join(u'|').contains(QStringLiteral("请检查 VAF066_Import视图 UpDeptNm 字段"))) << texts().join(u'|').toStdString();
    // The stop does not undo earlier kinds: the company taken over before the departments stays.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF022 WHERE ComNm = '华南公司'")), 1) << "companies come first";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE CAUnitNm = '新客户'")), 0) << "the run stopped";
    EXPECT_TRUE(report.contains(QStringLiteral("视图缺少字段")));

    // Nothing ticked.
    w->runModal = [&](TForm& f) {
        auto* sync = qobject_cast<TVQImportBaseDataFromOtherSoftForm*>(&f);
        sync->ReopenList();
        sync->ActionImportExecute();
        return int(mrOk);
    };
    // The answer is not checked; the message below is what shows that an empty choice was refused.
    w->ActImportBaseExecute();
    EXPECT_EQ(texts().last(), QStringLiteral("请勾选需要同步的基础数据！"));
}

TEST_P(OtherSoftWindowsTest, Screenshots)
{
    originBills();
    TTBC040Form form;
    form.resize(1000, 640);
    form.show();
    QCoreApplication::processEvents();
    TVQImportFromOtherSoftFrm* w = form.ImportWindow();
    ASSERT_NE(w, nullptr);
    // This window is made by the form, not by window(), so it has no hook until one is set here.
    w->chooseConnection = [this](QString& origin, int& type) {
        origin = originNo;
        type = 0;
        return true;
    };
    allDates(*w);
    ASSERT_TRUE(w->ActConnectExecute());
    w->Choice()->Select(Variant(QStringLiteral("W1")));
    EXPECT_FALSE(saveScreenshot(&form, QStringLiteral("other-soft-interface")).isEmpty());
    // Shows the window just long enough for its picture and answers mrCancel. The import action is
    // never run, so the tick on the companies is only for the image.
    w->runModal = [&](TForm& f) {
        f.resize(640, 420);
        f.show();
        if (auto* sync = qobject_cast<TVQImportBaseDataFromOtherSoftForm*>(&f)) {
            sync->ReopenList();
            sync->Choice()->Select(Variant(QStringLiteral("VAF022_Import")));
        }
        // An empty result would mean that no picture was saved.
        EXPECT_FALSE(saveScreenshot(&f, QStringLiteral("other-soft-base-data")).isEmpty());
        return int(mrCancel);
    };
    w->ActImportBaseExecute();
}

} // namespace

ORVIA_BOTH_BACKENDS(OtherSoftWindowsTest);
