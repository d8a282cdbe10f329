// The demo's asset keeper, logged in with his own rights on the data
// server's path, keeps company 01's assets through the menu's forms: he
// registers a notebook, runs the depreciation of the books' first month and,
// once it is closed, of the next, finds it in the depreciation cost report, raises the notebook's original value and
// finds it in the asset ledger with the figures of the end of this month,
// month by month in its depreciation detail and on the unit's card. The ledger's filters narrow
// what it read; its summary and months are the server's. From its units the
// keeper starts the change and disposal bills.
#include "tests/modules/assets/AssetsFixture.h"
#include "tests/rules/RuleFixture.h"
#include "tests/modules/inventory-reports/StatisticsReports.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/forms/FormRoutines.h"
#include "modules/assets/equipment/TTCD003_1Form.h"
#include "modules/assets/equipment/TTCD003_2Form.h"
#include "modules/assets/ledger/TTCD003_3DepreciDetailFrm.h"
#include "modules/assets/ledger/TTCD003_3Form.h"
#include "modules/assets/ledger/TTCD003_3DetailFrm.h"
#include "modules/assets/ledger/TTCD003_CardForm.h"
#include "modules/assets/ledger/TTCD003_ChangeListFrm.h"
#include "modules/assets/opening/TTCD001Form.h"
#include "modules/assets/photos/TTCD021Form.h"
#include "modules/assets/photos/TTCD021_EditForm.h"
#include "modules/assets/reports/TReportTCD006_DeptForm.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "tests/support/LogIn.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::testing;

namespace {

class AssetKeeperFlowTest : public ProgramPath<AssetsTest> {
protected:
    using LedgerForm = modules::assets::TTCD003_3Form;
    using ValueForm = modules::assets::TTCD010Form;
    using CostReport = modules::assets::TReportTCD006_DeptForm;

    void SetUp() override
    {
        ProgramPath<AssetsTest>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The demo's own asset codes, not the fixture's.
        direct(QStringLiteral("DELETE FROM TAD040"));
        seed::seedDemo(*db);
        const int keeper = seed::seeded::AssetsOperatorLoginId;
        ASSERT_EQ(dm->Permission->Login(keeper, seededPassword(keeper)), 0);
        ASSERT_EQ(dm->LoginInfo.LoginID, keeper);
        const QDate today = BusinessClock::today().date();
        books = QDate(today.year(), today.month(), 1).addMonths(-2);
    }
    // The form of the menu's object, made as the menu makes it: with the keeper's rights on it.
    template <class Form>
    static std::unique_ptr<Form> opened(const char* code)
    {
        std::unique_ptr<Form> form(qobject_cast<Form*>(CreateObjectForm(&Form::staticMetaObject, QString::fromLatin1(code), ShowHidden)));
        if (form) {
            form->resize(1100, 700);
            form->show();
        }
        return form;
    }
    static void append(TvqBaseInputForm& form, const QDate& on, const char* dateField)
    {
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->isVisible());
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        ASSERT_EQ(form.GetFormState(), FormStates::Append);
        type(form, "ComNo", QString::fromLatin1(seed::seeded::AssetsCompany));
        type(form, dateField, Variant(DateTime::fromQDate(on)));
    }
    // The ledger's summary rows as shown: "code | units | original | accumulated | net".
    static QStringList summary(LedgerForm& ledger)
    {
        QStringList out;
        TDataSet& rows = ledger.datasetResult;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("Num")).AsInteger() > 0 || rows.FieldByName(QStringLiteral("CZNum")).AsInteger() > 0) {
                QStringList cells;
                for (const char* f : {"BankrollNo", "Num", "PrimalValue", "AddupDepreciSum", "CleanValue"})
                    cells << rows.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
                out << cells.join(QStringLiteral(" | "));
            }
        return out;
    }
    static QStringList shownNames(LedgerForm& ledger)
    {
        QStringList out;
        TDataSet& rows = ledger.datasetResult;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("EquipmentName")).AsString().trimmed();
        return out;
    }
    static QStringList shownUnits(LedgerForm& ledger)
    {
        QStringList out;
        TDataSet& units = ledger.datasetPrd;
        for (units.First(); !units.Eof(); units.Next()) out << units.FieldByName(QStringLiteral("EquipmentSysNo2")).AsString().trimmed();
        return out;
    }
    static void locate(LedgerForm& ledger, const char* code)
    {
        ASSERT_TRUE(ledger.datasetResult.Locate(QStringLiteral("BankrollNo"), Variant(QString::fromLatin1(code))));
        ledger.RefilterUnits();
    }

    // 资产登记单 of company 01 on the books' fifth day, by the keeper: `num` notebooks (ZC02) of 3600
    // together, bought that day; the saved bill's number, empty when it was not saved.
    QString registerNotebooks(int num)
    {
        auto registration = opened<RegistrationForm>("TCD003");
        if (!registration) return {};
        const QDate on = books.addDays(4);
        append(*registration, on, "OperationDt");
        type(*registration, "RegDept", QStringLiteral("01"));
        type(*registration, "RegEmp", dm->LoginInfo.HandlerNo);
        registration->datasetDetail.Append();
        type(registration->datasetDetail, "BankrollNo", QStringLiteral("ZC02"));
        type(registration->datasetDetail, "Num", Variant(double(num)));
        type(registration->datasetDetail, "PrimalValue", Variant(Currency::fromInt(3600)));
        type(registration->datasetDetail, "UsedMonth", Variant(DateTime::fromQDate(on)));
        registration->datasetDetail.Post();
        const QString message = post(*registration);
        EXPECT_EQ(message, QString());
        return message.isEmpty() ? registration->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() : QString();
    }

    QDate books;
};

TEST_P(AssetKeeperFlowTest, TheKeeperRegistersDepreciatesAdjustsAndFindsTheAssetInTheLedger)
{
    const QString company = QString::fromLatin1(seed::seeded::AssetsCompany);

    // 资产登记单: a notebook (ZC02: straight line over 3 years, 5% residual) of 3600 bought on the day.
    const QString bill = registerNotebooks(1);
    ASSERT_EQ(units(bill, 1), QStringList{"1 | BJB0001"});

    // 折旧计算: the books' first month depreciates nothing registered in it; once it is closed the next one does.
    EXPECT_EQ(runDepreciation(seed::seeded::AssetsCompany, books), QStringLiteral("操作成功!"));
    EXPECT_EQ(depreciation(books), QStringList());
    closeMonth(seed::seeded::AssetsCompany, books);
    const QDate second = books.addMonths(1);
    EXPECT_EQ(runDepreciation(seed::seeded::AssetsCompany, second), QStringLiteral("操作成功!"));
    EXPECT_EQ(depreciation(second), QStringList{"BJB0001 | 95"}) << "3600 less 5% over 36 months";

    // 折旧费用统计表 over the two months: the unit's one month of depreciation with its company and department.
    // Opened as the menu opens it: as its object, whose operations the keeper holds.
    const int reportObject = count(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = 'TCD006_DeptReport'"));
    std::unique_ptr<QWidget> reportWindow(OpenObjectFormByCode(*dm, QStringLiteral("TCD006_DeptReport"), ShowHidden));
    auto* report = qobject_cast<CostReport*>(reportWindow.get());
    ASSERT_NE(report, nullptr);
    report->ObjectNo = reportObject;
    report->TakeRights(dm->Permission->RightsOn(reportObject));
    report->SetPope();
    report->resize(1000, 700);
    report->show();
    report->DateTimePickerFrom->setDate(books.addDays(20));
    report->DateTimePickerTo->setDate(second.addDays(3));
    ASSERT_TRUE(runStatistics(*report));
    QStringList costs;
    TDataSet& r = report->ResultDataset;
    for (r.First(); !r.Eof(); r.Next()) {
        QStringList cells;
        for (const char* f : {"BankrollID", "DepreciSum", "ComNm", "DeptNm", "BankrollTypeName", "EquipmentName"})
            cells << r.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
        costs << cells.join(QStringLiteral(" | "));
    }
    EXPECT_EQ(costs, QStringList{"BJB0001 | 95 | 总公司 | 综合部 | 待分类 | 笔记本电脑"});
    EXPECT_DOUBLE_EQ(statisticsTotal(*report, "DepreciSum"), 95);
    // A row opens its unit's card.
    QString carded;
    report->runCard = [&](modules::assets::TTCD003_CardForm& card) { carded = card.SysNo(); };
    report->GridConnect.First();
    report->OpenCurrentRow(QStringLiteral("BankrollID"));
    EXPECT_EQ(carded, QStringLiteral("BJB0001"));
    reportWindow.reset();

    // 原值调整: the notebook's value raised to 4200 in the second month.
    auto adjustment = opened<ValueForm>("TCD010");
    ASSERT_TRUE(adjustment);
    append(*adjustment, second.addDays(9), "ChangeDt");
    adjustment->datasetDetail.Append();
    type(adjustment->datasetDetail, "BankrollSysNo", QStringLiteral("BJB0001"));
    EXPECT_EQ(adjustment->datasetDetail.FieldByName(QStringLiteral("ChangeBeforeValue")).AsCurrency(), Currency::fromInt(3600));
    type(adjustment->datasetDetail, "ChangeAfterValue", Variant(Currency::fromInt(4200)));
    adjustment->datasetDetail.Post();
    ASSERT_EQ(post(*adjustment), QString());

    // 资产台帐管理: the notebook's code at the end of this month, its unit beside it.
    auto ledger = opened<LedgerForm>("TCD003_3");
    ASSERT_TRUE(ledger);
    EXPECT_EQ(ledger->CutOffMonth(), books.addMonths(2));
    EXPECT_EQ(summary(*ledger), QStringList{"ZC02 | 1 | 4200 | 95 | 4105"});
    EXPECT_EQ(ledger->datasetResult.FieldByName(QStringLiteral("PrimalValue")).DisplayLabel(), QStringLiteral("原值"));
    locate(*ledger, "ZC02");
    EXPECT_EQ(shownUnits(*ledger), QStringList{"BJB0001"});
    ledger->EquipmentSysNo->setText(QStringLiteral("0001"));
    ledger->RefilterUnits();
    EXPECT_EQ(shownUnits(*ledger), QStringList{"BJB0001"}) << "any part of the system number";
    ledger->EquipmentSysNo->setText(QStringLiteral("DN"));
    ledger->RefilterUnits();
    EXPECT_EQ(shownUnits(*ledger), QStringList());
    ledger->EquipmentSysNo->clear();

    // The demo's codes have no type: 待分类 holds them all; the name filter narrows the rows read.
    const int codes = ledger->datasetResult.RecordCount();
    EXPECT_GE(codes, 8);
    ledger->SelectType(LedgerForm::Unclassified);
    EXPECT_EQ(ledger->datasetResult.RecordCount(), codes);
    ledger->BankrollNo->setText(QStringLiteral("笔记本"));
    ledger->ApplySummaryFilter();
    EXPECT_EQ(shownNames(*ledger), QStringList{"笔记本电脑"});
    ledger->FQComNo->SetValue(QStringLiteral("02"));
    EXPECT_EQ(summary(*ledger), QStringList()) << "another company's ledger holds none of 01's units";
    ledger->FQComNo->SetValue(company);
    EXPECT_EQ(summary(*ledger), QStringList{"ZC02 | 1 | 4200 | 95 | 4105"});

    // 资产折旧明细 of the code and of its unit: each month's figures at its end, the latest month in the footer.
    const auto ym = [](const QDate& m) { return m.toString(QStringLiteral("yyyy-MM")); };
    const QStringList months{ym(books) + " | 3600 | 0 | 0 | 0 | 3600", ym(second) + " | 4200 | 600 | 95 | 95 | 4105",
                             ym(books.addMonths(2)) + " | 4200 | 0 | 0 | 95 | 4105"};
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        QStringList shown, footer;
        ledger->runDepreciationDetail = [&](modules::assets::TTCD003_3DepreciDetailFrm& detail) {
            TDataSet& rows = detail.datasetDetail;
            for (rows.First(); !rows.Eof(); rows.Next()) {
                QStringList cells;
                for (const char* f : {"YearMonth", "PrimalValue", "BYPrimalValueChange", "DepreciSum", "AddupDepreciSum", "CleanValue"})
                    cells << rows.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
                shown << cells.join(QStringLiteral(" | "));
            }
            for (const char* f : {"DepreciSum", "PrimalValue", "CleanValue"})
                footer << detail.GridDetail->FooterText(*detail.GridDetail->Columns().FindColumnByField(QString::fromLatin1(f)));
            EXPECT_EQ(detail.PanInfo->isHidden(), mode == 0);
        };
        locate(*ledger, "ZC02");
        ledger->OpenDepreciationDetail(mode);
        EXPECT_EQ(shown, months);
        EXPECT_EQ(footer, (QStringList{"95", "4,200.00", "4,105.00"}));
    }

    // 资产卡片 of the unit: its registration and the figures every reader gets.
    QStringList card;
    ledger->runCard = [&](modules::assets::TTCD003_CardForm& shown) {
        for (const char* f : {"SysNo", "EquipmentName", "EquipmentComNm", "DepreciMeans", "PrimalValue", "AddupDepreciSum", "ClearValue"})
            card << shown.Shown(QString::fromLatin1(f));
    };
    locate(*ledger, "ZC02");
    ledger->OpenCard();
    EXPECT_EQ(card, (QStringList{"BJB0001", "笔记本电脑", "总公司", "平均年限法", "4,200.00", "95.00", "4,105.00"}));

    // Nothing of the code is disposed: 查看处置明细 says so and opens nothing.
    bool detailShown = false;
    ledger->runAssetDetail = [&](modules::assets::TTCD003_3DetailFrm&) { detailShown = true; };
    boxes.requests.clear();
    ledger->OpenAssetDetail(true);
    EXPECT_FALSE(detailShown);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该资产没有处置明细！"));
}

TEST_P(AssetKeeperFlowTest, TheKeeperRegistersIssuesTakesBackAndDisposesOfEquipment)
{
    // 设备登记单: two projectors, numbered by their code.
    auto registration = opened<modules::assets::TTCD003_1Form>("TCD003_1");
    ASSERT_TRUE(registration);
    const QDate on = books.addDays(4);
    append(*registration, on, "OperationDt");
    type(*registration, "RegDept", QStringLiteral("01"));
    type(*registration, "RegEmp", dm->LoginInfo.HandlerNo);
    registration->datasetDetail.Append();
    type(registration->datasetDetail, "BankrollEquipmentNo", QStringLiteral("SB01"));
    type(registration->datasetDetail, "Num", Variant(2.0));
    type(registration->datasetDetail, "Sum", Variant(Currency::fromInt(5000)));
    registration->datasetDetail.Post();
    ASSERT_EQ(post(*registration), QString());

    auto ledger = opened<modules::assets::TTCD003_2Form>("TCF001_1");
    ASSERT_TRUE(ledger);
    ASSERT_TRUE(ledger->datasetResult.Locate(QStringLiteral("BankrollEquipmentNo"), Variant(QStringLiteral("SB01"))));
    ledger->RefilterPieces();
    ASSERT_EQ(ledger->datasetPrd.RecordCount(), 2);
    const QString employee = dm->LoginInfo.HandlerNo;
    const auto piece = [&] {
        ledger->PieceSelect()->UnselectAll();
        ASSERT_TRUE(ledger->datasetResult.Locate(QStringLiteral("BankrollEquipmentNo"), Variant(QStringLiteral("SB01"))));
        ledger->RefilterPieces();
        ASSERT_TRUE(ledger->datasetPrd.Locate(QStringLiteral("EquipmentSysNo"), Variant(QStringLiteral("TYY001"))));
    };
    const auto state = [&] {
        return rows(QStringLiteral("SELECT SysNo, EquipmentUsedState, BankrollTransactNo FROM TCD009 WHERE SysNo = 'TYY001'")).value(0).section(u'|', 0, 1)
            .trimmed();
    };

    // 设备领用 of the current piece, to himself.
    piece();
    QString saved = QStringLiteral("(not opened)");
    ledger->runOperation = [&](TvqQueryInputForm& bill) {
        type(bill, "DeptNo", QStringLiteral("01"));
        type(bill, "OperationEmpNo", employee);
        type(bill, "OperationDt", Variant(DateTime::fromQDate(on.addDays(1))));
        saved = post(bill);
    };
    ASSERT_TRUE(ledger->IssuePieces());
    EXPECT_EQ(saved, QString());
    EXPECT_EQ(state(), QStringLiteral("TYY001 | 1"));

    // 设备还入: the return opens for the holder with the piece ticked.
    piece();
    saved = QStringLiteral("(not opened)");
    ledger->runOperation = [&](TvqQueryInputForm& bill) {
        EXPECT_EQ(bill.datasetMaster.FieldByName(QStringLiteral("OperationEmpNo")).AsString(), employee);
        type(bill, "OperationDt", Variant(DateTime::fromQDate(on.addDays(2))));
        if (bill.datasetMaster.FieldByName(QStringLiteral("DeptNo")).IsNull()) type(bill, "DeptNo", QStringLiteral("01"));
        EXPECT_TRUE(bill.datasetDetail.Locate(QStringLiteral("EquipmentSysNo"), Variant(QStringLiteral("TYY001"))));
        type(bill.datasetDetail, "MARK", Variant(true));
        bill.datasetDetail.Post();
        saved = post(bill);
    };
    ASSERT_TRUE(ledger->ReturnPieces());
    EXPECT_EQ(saved, QString());
    EXPECT_EQ(state(), QStringLiteral("TYY001 | 0"));

    // 设备处置 of the piece back in store: disposed, it is marked and no longer counted.
    piece();
    saved = QStringLiteral("(not opened)");
    ledger->runOperation = [&](TvqQueryInputForm& bill) {
        type(bill, "ChangeDt", Variant(DateTime::fromQDate(on.addDays(3))));
        saved = post(bill);
    };
    ASSERT_TRUE(ledger->DisposePieces());
    EXPECT_EQ(saved, QString());
    ASSERT_TRUE(ledger->datasetResult.Locate(QStringLiteral("BankrollEquipmentNo"), Variant(QStringLiteral("SB01"))));
    EXPECT_EQ(ledger->datasetResult.FieldByName(QStringLiteral("Num")).AsInteger(), 1);
    ledger->RefilterPieces();
    QStringList shown;
    for (ledger->datasetPrd.First(); !ledger->datasetPrd.Eof(); ledger->datasetPrd.Next())
        shown << ledger->datasetPrd.FieldByName(QStringLiteral("EquipmentSysNo2")).AsString();
    EXPECT_EQ(shown, (QStringList{"TYY001(已处置)", "TYY002"}));
}

TEST_P(AssetKeeperFlowTest, TheLedgerStartsTheOperationsOnTheChosenUnitsAndReadsThemAgain)
{
    ASSERT_FALSE(registerNotebooks(2).isEmpty());

    auto ledger = opened<LedgerForm>("TCD003_3");
    ASSERT_TRUE(ledger);
    locate(*ledger, "ZC02");
    EXPECT_EQ(shownUnits(*ledger), (QStringList{"BJB0001", "BJB0002"}));

    // 原值调整 of the chosen unit: the bill opens for its company with that unit alone; saved, the ledger reads again.
    ledger->UnitSelect()->Select(Variant(QStringLiteral("BJB0002")));
    QStringList preset;
    ledger->runOperation = [&](TvqQueryInputForm& bill) {
        preset << bill.datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString();
        TDataSet& rows = bill.datasetDetail;
        for (rows.First(); !rows.Eof(); rows.Next())
            preset << rows.FieldByName(QStringLiteral("BankrollSysNo")).AsString() + u'=' +
                          rows.FieldByName(QStringLiteral("ChangeBeforeValue")).AsString();
        rows.First();
        type(rows, "ChangeAfterValue", Variant(Currency::fromInt(2000)));
        rows.Post();
        EXPECT_EQ(post(bill), QString());
    };
    ASSERT_TRUE(ledger->RunUnitOperation(QStringLiteral("TCD010")));
    EXPECT_EQ(preset, (QStringList{"01", "BJB0002=1800"}));
    EXPECT_EQ(summary(*ledger), QStringList{"ZC02 | 2 | 3800 | 0 | 3800"});

    // 资产处置 with nothing chosen takes the current unit; disposed, it is marked and no longer held.
    ledger->UnitSelect()->UnselectAll();
    locate(*ledger, "ZC02");
    ASSERT_TRUE(ledger->datasetPrd.Locate(QStringLiteral("EquipmentSysNo"), Variant(QStringLiteral("BJB0001"))));
    ledger->runOperation = [&](TvqQueryInputForm& bill) { EXPECT_EQ(post(bill), QString()); };
    ASSERT_TRUE(ledger->RunUnitOperation(QStringLiteral("TCD014")));
    EXPECT_EQ(summary(*ledger), QStringList{"ZC02 | 1 | 2000 | 0 | 2000"});
    locate(*ledger, "ZC02");
    EXPECT_EQ(ledger->datasetResult.FieldByName(QStringLiteral("CZNum")).AsInteger(), 1);
    EXPECT_EQ(shownUnits(*ledger), (QStringList{"BJB0001(已处置)", "BJB0002"}));

    // 查看资产明细 lists the held unit at its adjusted value, 查看处置明细 the disposed one.
    for (const bool disposed : {false, true}) {
        QStringList listed;
        ledger->runAssetDetail = [&](modules::assets::TTCD003_3DetailFrm& detail) {
            TDataSet& r = detail.datasetDetail;
            for (r.First(); !r.Eof(); r.Next())
                listed << r.FieldByName(QStringLiteral("BankrollID")).AsString().trimmed() + u'=' +
                              r.FieldByName(QStringLiteral("PrimalValue")).AsString().trimmed() + u'/' +
                              r.FieldByName(QStringLiteral("ComNm")).AsString().trimmed();
            EXPECT_EQ(detail.windowTitle(), disposed ? QStringLiteral("处置明细") : QStringLiteral("资产明细"));
        };
        locate(*ledger, "ZC02");
        ledger->OpenAssetDetail(disposed);
        EXPECT_EQ(listed, QStringList{disposed ? "BJB0001=1800/总公司" : "BJB0002=2000/总公司"});
    }

    // 查看变动记录 of both units: the adjustment of the one and the disposal of the other, each on its tab.
    ledger->UnitSelect()->SelectKeys({QStringLiteral("BJB0001"), QStringLiteral("BJB0002")});
    std::vector<QStringList> records;
    ledger->runChangeList = [&](modules::assets::TTCD003_ChangeListFrm& shown) {
        for (int tab = 0; tab < shown.tbcNavigation->count(); ++tab) {
            QStringList units;
            TDataSet& r = shown.Records(tab);
            for (r.First(); !r.Eof(); r.Next()) units << r.FieldByName(QStringLiteral("BankrollSysNo")).AsString().trimmed();
            records.push_back(units);
        }
    };
    ledger->OpenChangeList();
    EXPECT_EQ(records, (std::vector<QStringList>{{"BJB0002"}, {}, {"BJB0001"}, {}}));
    ledger->UnitSelect()->UnselectAll();

    // A disposed unit takes no further operation: the box names it and no bill opens.
    ASSERT_TRUE(ledger->datasetPrd.Locate(QStringLiteral("EquipmentSysNo"), Variant(QStringLiteral("BJB0001"))));
    bool opened = false;
    ledger->runOperation = [&](TvqQueryInputForm&) { opened = true; };
    for (const char* kind : {"TCD012", "TCD014"}) {
        SCOPED_TRACE(kind);
        boxes.requests.clear();
        EXPECT_FALSE(ledger->RunUnitOperation(QString::fromLatin1(kind)));
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("BJB0001"))) << boxes.requests.last().text.toStdString();
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD012")), 0);
}

TEST_P(AssetKeeperFlowTest, OnlyWhoHoldsTheLedgerOrTheReportReadsTheirFigures)
{
    ASSERT_FALSE(registerNotebooks(1).isEmpty());
    const auto read = [&](const char* procedure, std::initializer_list<std::pair<const char*, Variant>> args) {
        TADOStoredProc call;
        call.SetConnection(&dm->DBConn);
        call.SetProcedureName(QString::fromLatin1(procedure));
        for (const auto& [name, value] : args) call.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
        try {
            call.Open();
            return QStringLiteral("%1 rows").arg(call.RecordCount());
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    const Variant month(DateTime::fromQDate(books));
    const auto ledger = [&] { return read("RCD003_3;1", {{"@ComNos", Variant(QString())}, {"@Month", month}}); };
    const auto months = [&] {
        return read("RCD003_3Detail;1", {{"@ComNos", Variant(QString())}, {"@Codes", Variant(QStringLiteral("ZC02"))}, {"@SysNo", Variant(QString())}, {"@Month", month}});
    };
    const auto costs = [&] { return read("RCD006_Dept", {{"@Where", Variant(QString())}, {"@ViewName", Variant(QString())}}); };
    EXPECT_FALSE(ledger().contains(QStringLiteral("权限"))) << ledger().toStdString();
    EXPECT_EQ(months(), QStringLiteral("1 rows"));
    EXPECT_EQ(costs(), QStringLiteral("0 rows"));
    // The seller keeps no assets: the server refuses him every one of them, whatever his client sends.
    const int seller = seed::seeded::SalesOperatorLoginId;
    ASSERT_EQ(dm->Permission->Login(seller, seededPassword(seller)), 0);
    for (const QString& refused : {ledger(), months(), costs()}) EXPECT_TRUE(refused.contains(QStringLiteral("权限"))) << refused.toStdString();
}

TEST_P(AssetKeeperFlowTest, TheKeeperEntersTheAssetsTheCompanyAlreadyOwns)
{
    direct(QStringLiteral("INSERT INTO TAC041 (BankrollNo, BankrollName, BankrollCode, StopUseState) VALUES ('Q1', '服务器', 'FWQ', 1)"));
    auto entry = opened<modules::assets::TTCD001Form>("TCD001");
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->Action(QStringLiteral("actAppend"))->Execute());
    type(*entry, "ComNo", QString::fromLatin1(seed::seeded::AssetsCompany));
    type(*entry, "DeptNo", QStringLiteral("01"));
    type(*entry, "OperationEmpNo", dm->LoginInfo.HandlerNo);
    entry->datasetDetail.Append();
    type(entry->datasetDetail, "BankrollNo", QStringLiteral("Q1"));
    type(entry->datasetDetail, "Num", Variant(2));
    type(entry->datasetDetail, "PrimalValue", Variant(Currency::fromInt(9000)));
    type(entry->datasetDetail, "UsedYear", Variant(5));
    type(entry->datasetDetail, "DepreciMeansNo", QStringLiteral("1"));
    type(entry->datasetDetail, "RemainderRate", Variant(5));
    type(entry->datasetDetail, "UsedMonth", Variant(DateTime::fromQDate(books.addMonths(1))));
    type(entry->datasetDetail, "StartAddupDepreci", Variant(Currency::fromInt(300)));
    entry->datasetDetail.Post();
    ASSERT_EQ(post(*entry), QString());
    // A code without a number series gets one, from 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sn, BankrollNo FROM TCD005 WHERE BlKindNo = 'TCD001' ORDER BY Sn")),
              (QStringList{"1 | 1", "2 | 2"}));
    EXPECT_EQ(text(QStringLiteral("SELECT RecManNo FROM TCD001")), dm->LoginInfo.HandlerNo);
}


TEST_P(AssetKeeperFlowTest, TheKeeperKeepsTheNotebooksPhotosFromTheLedgerAndTheSellerMayNot)
{
    ASSERT_FALSE(registerNotebooks(1).isEmpty());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("notebook.png"));
    QImage picture(80, 60, QImage::Format_RGB888);
    picture.fill(Qt::darkGray);
    ASSERT_TRUE(picture.save(file, "PNG"));

    // 相片维护 on the unit: a photo added with its name and remark.
    auto ledger = opened<LedgerForm>("TCD003_3");
    ASSERT_NE(ledger, nullptr);
    locate(*ledger, "ZC02");
    QString title, item;
    ledger->runPhotos = [&](modules::assets::TTCD021Form& photos) {
        title = photos.windowTitle();
        item = photos.edtItemName->text();
        photos.runEditDialog = [&](modules::assets::TTCD021_EditForm& dialog) {
            dialog.edtPhotoName->setText(QStringLiteral("正面"));
            dialog.memMemo->setPlainText(QStringLiteral("入库时拍摄"));
            dialog.choosePictureFile = [&] { return file; };
            dialog.btnSelectPhoto->click();
            dialog.btnOK->click();
            return dialog.ModalResult();
        };
        photos.ActNewPhoto->trigger();
        EXPECT_EQ(photos.Panels().size(), 1u);
        EXPECT_TRUE(photos.GetChanged());
    };
    ledger->OpenPhotos();
    EXPECT_EQ(title, QStringLiteral("查看资产相片"));
    EXPECT_EQ(item, QStringLiteral("笔记本电脑"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SysNo, PhotoSn, PhotoName, Memo, RegManNo FROM TCD021")),
              QStringList{"BJB0001 | 1 | 正面 | 入库时拍摄 | " + dm->LoginInfo.HandlerNo});

    // The seller keeps no assets: the server refuses him a photo, whatever his client sends.
    const int seller = seed::seeded::SalesOperatorLoginId;
    ASSERT_EQ(dm->Permission->Login(seller, seededPassword(seller)), 0);
    const auto call = [&](const char* procedure, std::initializer_list<std::pair<const char*, Variant>> args) {
        TADOStoredProc p;
        p.SetConnection(&dm->DBConn);
        p.SetProcedureName(QString::fromLatin1(procedure));
        for (const auto& [name, value] : args) p.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
        try {
            p.ExecProc();
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    const Variant id(count(QStringLiteral("SELECT ID FROM TCD021")));
    const QString added = call("RCD021_Save;1", {{"@ID", Variant(0)}, {"@SysNo", Variant(QStringLiteral("BJB0001"))},
                                                 {"@PhotoText", Variant(QByteArray("\xFF\xD8\xFF\xE0", 4))}});
    EXPECT_TRUE(added.contains(QStringLiteral("权限"))) << added.toStdString();
    const QString renamed = call("RCD021_Save;1", {{"@ID", id}, {"@PhotoName", Variant(QStringLiteral("改名"))}});
    EXPECT_TRUE(renamed.contains(QStringLiteral("权限"))) << renamed.toStdString();
    const QString dropped = call("RCD021_Delete;1", {{"@ID", id}});
    EXPECT_TRUE(dropped.contains(QStringLiteral("权限"))) << dropped.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT PhotoName FROM TCD021")), QStringList{"正面"});
}

} // namespace

ORVIA_BOTH_BACKENDS(AssetKeeperFlowTest);
