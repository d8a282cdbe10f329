// The demo's accountants keep the books with their own rights, over the data
// server: the accountant enters a voucher in the voucher window, the chief
// accountant checks and posts it in the processing window (the accountant
// may not check his own), and the voucher is listed as posted and previews
// and prints with its rows.
#include "tests/forms/FirstTemplate.h"
#include "tests/forms/PdfText.h"
#include "tests/modules/DemoOperatorFixture.h"

#include "modules/statements/StatementsModule.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TVQPrintPreview.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/forms/print/TvqTemplateSaveDlg.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/ledger/LedgerModule.h"
#include "modules/ledger/books/LedgerPrinting.h"
#include "modules/ledger/books/TTCC001_1Form.h"
#include "modules/ledger/books/TTCC002Form.h"
#include "modules/ledger/closing/TTCC001MonthAccountForm.h"
#include "modules/ledger/outaccount/OutAccountWindow.h"
#include "modules/ledger/posting/TTAC031Form.h"
#include "modules/ledger/posting/TTCC007Form.h"
#include "modules/ledger/cashflow/TTCC002Form_Set.h"
#include "modules/ledger/common/TTAC059Form.h"
#include "platform/ui/grid/GridSelect.h"
#include "modules/ledger/vouchers/TTCC001Check_AcountForm.h"
#include "modules/ledger/vouchers/TTCC001Form.h"
#include "modules/ledger/vouchers/TTCC001Rule.h"
#include "modules/ledger/vouchers/TTCC002_PForm.h"
#include "modules/ledger/vouchers/TTCC001proandloss.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/core/Currency.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

class LedgerDemoTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerLedgerModule();
        seed::seedDemo(*db);
    }
    QString voucher(const QString& id, const char* column)
    {
        return text(QStringLiteral("SELECT %1 FROM TCC001 WHERE VoucherID = %2").arg(QLatin1String(column), id));
    }
    // The voucher's row in the processing list, made current.
    static bool current(TTCC001Check_AcountForm& list, const QString& id)
    {
        return list.datasetResult.Locate(QStringLiteral("VoucherID"), Variant(id.toInt())) ||
               list.datasetResult.Locate(QStringLiteral("VoucherID"), Variant(id));
    }
    // 复核 and 记账 of company 01's vouchers `ids` by the chief in the processing window; the last box of each.
    void checkAndPost(const QStringList& ids)
    {
        logInAs(seed::seeded::ChiefAccountantLoginId);
        auto processing = opened<TTCC001Check_AcountForm>("TCC001_3");
        ASSERT_TRUE(processing);
        processing->FComNo->SetValue(QStringLiteral("01"));
        for (const auto& [tab, action] : {std::pair{1, "actReCheck"}, {2, "ActAcount"}}) {
            processing->TabControl3()->setCurrentIndex(tab);
            for (const QString& id : ids) {
                SCOPED_TRACE(id.toStdString() + ' ' + action);
                // A voucher checked before is listed for 记账 only.
                if (!current(*processing, id)) {
                    EXPECT_TRUE(tab == 1 && !voucher(id, "CheckManNo").isEmpty());
                    continue;
                }
                boxes.requests.clear();
                EXPECT_TRUE(processing->Action(QString::fromLatin1(action))->Execute());
                EXPECT_EQ(lastBox(), QString());
            }
        }
        for (const QString& id : ids) EXPECT_FALSE(voucher(id, "EnterManNo").isEmpty()) << id.toStdString();
    }
    // The ledger's print of the subjects ticked, as text of its PDF; one print record more of `kind`.
    QString printed(const std::function<bool()>& print, const QStringList& ticked, const char* kind)
    {
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlKindNo = '%1'").arg(QLatin1String(kind)));
        const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(kind)).arg(QCoreApplication::applicationPid()));
        SetPrintToPdf(pdf);
        LedgerPrint::RunSubjectChoice = [&](TSubjectSelectDialog& choice) {
            choice.CheckAll(false);
            for (QTreeWidgetItemIterator it(choice.Tree()); *it; ++it)
                if (ticked.contains((*it)->data(0, Qt::UserRole).toString())) (*it)->setCheckState(0, Qt::Checked);
            return choice.Accept() ? mrOk : mrCancel;
        };
        EXPECT_TRUE(print());
        LedgerPrint::RunSubjectChoice = nullptr;
        SetPrintToPdf(QString());
        const QString shown = pdfText(pdf).normalized(QString::NormalizationForm_KC).remove(u' ');
        QFile::remove(pdf);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlKindNo = '%1'").arg(QLatin1String(kind))), before + 1) << kind;
        // Each row says its subject under a caption, no field name.
        EXPECT_TRUE(shown.contains(QStringLiteral("科目")) && !shown.contains(QStringLiteral("SubjectNo"))) << shown.toStdString();
        return shown;
    }
    static QStringList shown(TDataSet& rows, std::initializer_list<const char*> fields)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QStringList cells;
            for (const char* f : fields) cells << rows.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_P(LedgerDemoTest, TheAccountantEntersAVoucherTheChiefChecksAndPostsItAndItIsListedAndPrinted)
{
    using seed::seeded::AccountantLoginId;
    using seed::seeded::ChiefAccountantLoginId;

    // The administrator lays out the vouchers' print template in the designer first.
    auto designer = opened<TTCC001Check_AcountForm>("TCC001_3");
    ASSERT_TRUE(designer);
    const FirstTemplate designed(*designer);
    designer.reset();

    // 凭证录入: 新增, 记 of company 01 in the demo's open month, cash drawn from the bank.
    logInAs(AccountantLoginId);
    const QString accountant = dm->LoginInfo.HandlerNo;
    auto entry = opened<TTCC001Form>("TCC001");
    ASSERT_TRUE(entry);
    ASSERT_TRUE(his(*entry, "actAppend"));
    ASSERT_TRUE(entry->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    type(*entry, "ComNo", QStringLiteral("01"));
    type(*entry, "VoucherTypeNo", QStringLiteral("记"));
    type(*entry, "VoucherDt", Variant(DateTime::fromDate(2026, 3, 25)));
    type(*entry, "BlNum", Variant(2));
    TDataSet& rows = entry->datasetDetail;
    // The voucher shows five empty rows; the accountant types into the first of them.
    EXPECT_EQ(rows.RecordCount(), 5);
    for (const auto& [subject, side] : {std::pair{"SB1", "DebitSum"}, {"SB2", "CreditSum"}}) {
        for (rows.First(); !rows.Eof() && !rows.FieldByName(QStringLiteral("SubjectNo")).IsNull();) rows.Next();
        if (rows.Eof()) rows.Append();
        else rows.Edit();
        rows.FieldByName(QStringLiteral("Brief")).SetValue(QStringLiteral("提取现金"));
        rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QString::fromLatin1(subject));
        rows.FieldByName(QString::fromLatin1(side)).SetValue(Variant(Currency::fromInt(1500)));
        rows.Post();
    }
    ASSERT_EQ(post(*entry), QString());
    const QString id = text(QStringLiteral("SELECT MAX(VoucherID) FROM TCC001 WHERE RecManNo = '%1'").arg(accountant));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(voucher(id, "VoucherSn"), QStringLiteral("4")) << "after the demo's three of March";
    EXPECT_EQ(text(QStringLiteral("SELECT VoucherNo FROM VCC001 WHERE VoucherID = %1").arg(id)), QStringLiteral("记-0004"));
    // 存为常用凭证 from the entry form: the rows that have a subject, each on its side, under the name he types.
    QString named = QStringLiteral("(not shown)");
    entry->runChildWindow = [&](TvqRootForm& window) {
        auto* common = qobject_cast<TTAC059Form*>(&window);
        if (!common) return;
        type(*common, "InComUseVoucherName", QStringLiteral("提取现金"));
        named = post(*common);
    };
    ASSERT_TRUE(his(*entry, "ActSaveAsIUV"));
    ASSERT_TRUE(entry->Action(QStringLiteral("ActSaveAsIUV"))->Execute());
    EXPECT_EQ(named, QString());
    EXPECT_EQ(this->rows(QStringLiteral("SELECT R.SubjectNo || ' ' || CAST(R.JDOrientation AS VARCHAR(5)) || ' ' || CAST(CAST(R.Sum AS INT) AS VARCHAR(20)) || ' ' || R.Brief "
                                  "FROM TAC060 R INNER JOIN TAC059 V ON V.InComUseVoucherNo = R.InComUseVoucherNo "
                                  "WHERE V.InComUseVoucherName = '提取现金' ORDER BY R.RowNo")),
              (QStringList{QStringLiteral("SB1 1 1500 提取现金"), QStringLiteral("SB2 -1 1500 提取现金")}));
    entry.reset();

    // He may not check his own voucher.
    auto own = opened<TTCC001Check_AcountForm>("TCC001_3");
    ASSERT_TRUE(own);
    own->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(current(*own, id));
    boxes.requests.clear();
    EXPECT_FALSE(own->RunStateOperation(VoucherModes::Check));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("是您本人制单的"))) << lastBox().toStdString();
    EXPECT_EQ(voucher(id, "COALESCE(CheckManNo, '')"), QString());
    own.reset();

    // 凭证处理 by the chief: his unchecked vouchers, 复核 then 记账 with his own rights.
    logInAs(ChiefAccountantLoginId);
    const QString chief = dm->LoginInfo.HandlerNo;
    auto processing = opened<TTCC001Check_AcountForm>("TCC001_3");
    ASSERT_TRUE(processing);
    processing->FComNo->SetValue(QStringLiteral("01"));
    // 未复核 lists it for 复核, 未记账 then for 记账.
    for (const auto& [tab, action] : {std::pair{1, "actReCheck"}, {2, "ActAcount"}}) {
        processing->TabControl3()->setCurrentIndex(tab);
        ASSERT_TRUE(current(*processing, id)) << action;
        ASSERT_TRUE(his(*processing, action)) << action;
        boxes.requests.clear();
        EXPECT_TRUE(processing->Action(QString::fromLatin1(action))->Execute());
        EXPECT_EQ(lastBox(), QString()) << action;
    }
    EXPECT_EQ(voucher(id, "CheckManNo"), chief);
    EXPECT_EQ(voucher(id, "EnterManNo"), chief);
    EXPECT_EQ(voucher(id, "RecManNo"), accountant);

    // Listed among the posted ones with its number and total.
    processing->TabControl3()->setCurrentIndex(3); // 已记账
    ASSERT_TRUE(current(*processing, id)) << "listed as posted";
    EXPECT_EQ(processing->datasetResult.FieldByName(QStringLiteral("VoucherNo")).AsString().trimmed(), QStringLiteral("记-0004"));
    EXPECT_EQ(processing->datasetResult.FieldByName(QStringLiteral("AddupSum")).AsCurrency(), Currency::fromInt(1500));

    // 打印预览 and its 打印, on the template the administrator laid out.
    boxes.requests.clear();
    ASSERT_TRUE(his(*processing, "actPreview"));
    processing->Action(QStringLiteral("actPreview"))->Execute();
    auto* preview = processing->findChild<QPrintPreviewWidget*>(QStringLiteral("PrintPreview"));
    ASSERT_NE(preview, nullptr) << lastBox().toStdString();
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), 1);
    const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("voucher-%1.pdf").arg(QCoreApplication::applicationPid()));
    SetPrintToPdf(pdf);
    auto* print = preview->window()->findChild<QPushButton*>(QStringLiteral("btnPrint"));
    ASSERT_NE(print, nullptr);
    print->click();
    SetPrintToPdf(QString());
    // Read as characters, whatever forms the PDF's glyphs take (the title's
    // large letters come apart in the text and are left out).
    const QString printed = pdfText(pdf).normalized(QString::NormalizationForm_KC);
    QFile::remove(pdf);
    for (const QString& shown : {QStringLiteral("提取现金"), QStringLiteral("库存现金"), QStringLiteral("工商银行"), QStringLiteral("1,500.00"),
                                QStringLiteral("2026-03-25"), QStringLiteral("总公司")})
        EXPECT_TRUE(printed.contains(shown)) << shown.toStdString() << "\n" << printed.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlNo = '%1'").arg(id)), 1) << "its print record";
    preview->window()->close();
    delete preview->window();

    // Three ticked vouchers preview as three, each on its page.
    processing->TabControl3()->setCurrentIndex(0);
    processing->Marks().ClearTicks();
    int ticked = 0;
    for (processing->datasetResult.First(); !processing->datasetResult.Eof() && ticked < 3; processing->datasetResult.Next(), ++ticked)
        processing->Marks().Select()->Select(processing->datasetResult.FieldByName(QStringLiteral("VoucherID")).Value());
    ASSERT_EQ(ticked, 3);
    processing->Action(QStringLiteral("actPreview"))->Execute();
    auto* three = processing->findChild<QPrintPreviewWidget*>(QStringLiteral("PrintPreview"));
    ASSERT_NE(three, nullptr) << lastBox().toStdString();
    three->updatePreview();
    EXPECT_EQ(three->pageCount(), 3);
    three->window()->close();
}

// "打印凭证汇总" of the processing window: the demo's March vouchers of
// company 01 summed by first-level subject, all of them or a range of numbers,
// and printed with the preparer.
TEST_P(LedgerDemoTest, TheVoucherSummarySumsTheMonthsVouchersByFirstLevelSubject)
{
    logInAs(seed::seeded::ChiefAccountantLoginId);
    auto processing = opened<TTCC001Check_AcountForm>("TCC001_3");
    ASSERT_TRUE(processing);
    const struct {
        const char *from, *to, *numbers;
        QStringList rows;
        int attachments;
    } cases[] = {
        {"", "", "凭证号：记-~记-",
         {"库存现金 5000 800", "其他货币资金 0 5000", "应收账款 12000 0", "主营业务收入 0 12000", "管理费用 800 0", "合计 17800 17800"}, 3},
        {"1", "2", "凭证号：记-1~记-2", {"库存现金 5000 800", "其他货币资金 0 5000", "管理费用 800 0", "合计 5800 5800"}, 2},
        {"7", "9", "凭证号：记-7~记-9", {"合计 0 0"}, 0},
    };
    QString printed;
    processing->runSummaryPrint = [&](TTCC002_PForm& summary) {
        summary.FComNo->SetValue(QStringLiteral("01"));
        summary.FVoucherTypeNo->SetValue(QStringLiteral("记"));
        summary.FVoucherTypeNo->DisplayValue();
        summary.FVoucherDt->setDate(QDate(2026, 3, 1));
        for (const auto& c : cases) {
            summary.FVoucherIDfrom->setText(QString::fromLatin1(c.from));
            summary.FVoucherIDto->setText(QString::fromLatin1(c.to));
            summary.BitBtn1->click();
            QStringList rows;
            TDataSet& data = summary.Data();
            for (data.First(); !data.Eof(); data.Next())
                rows << QStringLiteral("%1 %2 %3").arg(data.FieldByName(QStringLiteral("SubjectName")).AsString().trimmed(),
                                                        data.FieldByName(QStringLiteral("LendSum")).AsCurrency().toString(),
                                                        data.FieldByName(QStringLiteral("LoanSum")).AsCurrency().toString());
            EXPECT_EQ(rows, c.rows) << c.from << "-" << c.to;
            EXPECT_EQ(summary.NumbersText(), QString::fromUtf8(c.numbers));
            EXPECT_EQ(summary.Attachments, c.attachments) << c.from << "-" << c.to;
        }
        summary.FVoucherIDfrom->clear();
        summary.FVoucherIDto->clear();
        summary.BitBtn1->click();
        const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("summary-%1.pdf").arg(QCoreApplication::applicationPid()));
        SetPrintToPdf(pdf);
        summary.Print();
        SetPrintToPdf(QString());
        printed = pdfText(pdf).normalized(QString::NormalizationForm_KC).remove(u' ');
        QFile::remove(pdf);
        return 0;
    };
    processing->Action(QStringLiteral("ActPrintPZ"))->Execute();
    for (const char* shown : {"凭证汇总表", "凭证号：记-~记-", "附单据数：3", "17,800.00", "编制单位：总公司", "会计期间：2026年03月", "制表人：会计主管"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(shown).normalized(QString::NormalizationForm_KC))) << shown << "\n" << printed.toStdString();
}

// Two ticked vouchers print together after a question; "存为常用凭证" over them keeps their rows in one common
// voucher the chief names; "查看常用凭证" lists it beside the demo's, and
// "现金项目归集" opens the collection.
TEST_P(LedgerDemoTest, TwoTickedVouchersBecomeOneCommonVoucher)
{
    auto designer = opened<TTCC001Check_AcountForm>("TCC001_3");
    ASSERT_TRUE(designer);
    const FirstTemplate designed(*designer);
    designer.reset();
    logInAs(seed::seeded::ChiefAccountantLoginId);
    auto processing = opened<TTCC001Check_AcountForm>("TCC001_3");
    ASSERT_TRUE(processing);
    processing->Query(QStringLiteral("1=1"));
    for (const char* id : {"3201", "3202"}) {
        ASSERT_TRUE(current(*processing, QString::fromLatin1(id)));
        processing->Marks().Select()->Select(processing->datasetResult.FieldByName(QStringLiteral("VoucherID")).Value());
    }
    ASSERT_EQ(processing->ChosenVouchers().size(), 2);
    // "打印" asks first for two; No prints nothing, Yes prints both with their records.
    boxes.requests.clear();
    boxes.answers = {IDNO};
    processing->Action(QStringLiteral("actPrinter"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("当前选择了2张凭证，是否全部打印？"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlNo IN ('3201', '3202')")), 0);
    const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("vouchers-%1.pdf").arg(QCoreApplication::applicationPid()));
    SetPrintToPdf(pdf);
    boxes.answers = {IDYES};
    processing->Action(QStringLiteral("actPrinter"))->Execute();
    SetPrintToPdf(QString());
    const QString printed = pdfText(pdf).normalized(QString::NormalizationForm_KC);
    QFile::remove(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("提取备用金")) && printed.contains(QStringLiteral("业务招待费"))) << printed.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo FROM TAF199 WHERE BlNo IN ('3201', '3202') ORDER BY BlNo")),
              (QStringList{QStringLiteral("3201"), QStringLiteral("3202")}));
    QString saved = QStringLiteral("(not shown)");
    QStringList listed;
    const QMetaObject* shown = nullptr;
    processing->runChildWindow = [&](TvqRootForm& window) {
        shown = window.metaObject();
        auto* common = qobject_cast<TTAC059Form*>(&window);
        if (!common) return;
        if (common->GetFormState() == FormStates::Append) {
            type(*common, "InComUseVoucherName", QStringLiteral("备用金与招待"));
            saved = post(*common);
            return;
        }
        for (common->datasetResult.First(); !common->datasetResult.Eof(); common->datasetResult.Next())
            listed << common->datasetResult.FieldByName(QStringLiteral("InComUseVoucherName")).AsString().trimmed();
    };
    ASSERT_TRUE(processing->SaveAsCommonVoucher());
    EXPECT_EQ(saved, QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT R.SubjectNo || ' ' || CAST(R.JDOrientation AS VARCHAR(5)) || ' ' || CAST(CAST(R.Sum AS INT) AS VARCHAR(20)) "
                                  "FROM TAC060 R INNER JOIN TAC059 V ON V.InComUseVoucherNo = R.InComUseVoucherNo "
                                  "WHERE V.InComUseVoucherName = '备用金与招待' ORDER BY R.RowNo")),
              (QStringList{QStringLiteral("SB1 1 5000"), QStringLiteral("SB2 -1 5000"), QStringLiteral("SB10 1 800"), QStringLiteral("SB1 -1 800")}));
    ASSERT_TRUE(processing->ShowCommonVouchers());
    EXPECT_TRUE(listed.contains(QStringLiteral("备用金与招待"))) << listed.join(u',').toStdString();
    EXPECT_EQ(listed.size(), 4);
    ASSERT_TRUE(processing->CollectCashFlowItems());
    EXPECT_EQ(shown, &TTCC002Form_Set::staticMetaObject);
}

// The month end of the demo's March as the accountants do it: the chief
// checks and posts what is left of the month, the accountant carries the
// month's profit and loss to 本年利润 and the chief posts that too; the
// accountant prints the general and the detail ledgers and closes March,
// whose balances hold the profit on 本年利润 and nothing on the income and
// expense subjects.
TEST_P(LedgerDemoTest, TheAccountantsPostPrintTheLedgersAndCloseMarchWithItsProfitCarriedForward)
{
    using seed::seeded::AccountantLoginId;
    // 打印设计 by the administrator: the general ledger's template laid out on its default and saved under a name, which the prints take.
    {
        auto designed = opened<TTCC001_1Form>("ZZ");
        ASSERT_TRUE(designed);
        TvqPrintDesignForm::SetRunner([&](TvqPrintDesignForm& designer) {
            TvqTemplateSaveDlg::SetRunner([](TvqTemplateSaveDlg& save) {
                save.SetName(QStringLiteral("总账格式"));
                return int(QDialog::Accepted);
            });
            EXPECT_TRUE(designer.SaveAs()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
            TvqTemplateSaveDlg::SetRunner({});
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(designed->DesignPrint());
        TvqPrintDesignForm::SetRunner({});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF200 WHERE BlStyle = 'ZZ' AND SuiteName = '总账格式'")), 1);
    }
    checkAndPost({QStringLiteral("3202"), QStringLiteral("3203")});

    // 损益结转 by the accountant: the sale's 12,000 and the entertainment's 800 go to the profit subject.
    logInAs(AccountantLoginId);
    auto processing = opened<TTCC001Check_AcountForm>("TCC001_3");
    ASSERT_TRUE(processing);
    processing->FComNo->SetValue(QStringLiteral("01"));
    ASSERT_TRUE(his(*processing, "actproandloss"));
    processing->runCarryForwardDialog = [&](TTCC001proandloss& d) {
        d.BlKindNo->SetValue(QStringLiteral("记"));
        d.VoucherCourse->setDate(QDate(2026, 3, 31));
        d.SubjectNo->SetValue(QStringLiteral("SB8"));
        EXPECT_EQ(d.SubjectNo->Value(), QStringLiteral("SB8")) << "本年利润 is offered";
        return d.Accept() ? mrOk : mrCancel;
    };
    QStringList carried;
    processing->showCarryForwardVoucher = [&](TTCC001Form& entry) {
        carried = shown(entry.datasetDetail, {"SubjectNo", "DebitSum", "CreditSum"});
        EXPECT_EQ(post(entry), QString());
    };
    boxes.requests.clear();
    processing->Action(QStringLiteral("actproandloss"))->Execute();
    EXPECT_EQ(carried, (QStringList{"6001|12000|0", "SB10|0|800", "SB8|0|11200"})) << lastBox().toStdString();
    const QString carryForward = text(QStringLiteral("SELECT VoucherID FROM TCC001 WHERE FinishTurnMark = 1 AND ComNo = '01' AND VoucherYM = 202603"));
    ASSERT_FALSE(carryForward.isEmpty());
    processing.reset();
    checkAndPost({carryForward});

    // 总账 of 本年利润 for 2026: March's credit of 11,200, on screen and printed.
    logInAs(AccountantLoginId);
    auto general = opened<TTCC001_1Form>("ZZ");
    ASSERT_TRUE(general);
    general->QComNo->SetValue(QStringLiteral("01"));
    general->Year->setValue(2026);
    general->SubjectTree->SetValue(QStringLiteral("SB8"));
    general->Findex->click();
    EXPECT_TRUE(shown(general->CalAccount, {"month", "Brief", "CPDebitpSum", "CPLendpSum", "Balance", "Orientation"})
                    .contains(QStringLiteral("3|本月合计|0|11200|11200|贷")))
        << shown(general->CalAccount, {"month", "Brief", "CPDebitpSum", "CPLendpSum", "Balance", "Orientation"}).join(u'\n').toStdString();
    QString chosen;
    TvqPrintDialog::SetRunner([&](TvqPrintDialog& choice) {
        chosen = choice.TemplateNames.join(u',');
        choice.ChosenTemplateName = QStringLiteral("总账格式");
        return int(QDialog::Accepted);
    });
    const QString generalPrint = printed([&] { return general->PrintLedgers(); }, {QStringLiteral("SB8")}, "ZZ");
    TvqPrintDialog::SetRunner({});
    EXPECT_EQ(chosen, QStringLiteral("总账格式"));
    for (const char* expected : {"本年利润", "11,200.00", "贷"})
        EXPECT_TRUE(generalPrint.contains(QString::fromUtf8(expected).normalized(QString::NormalizationForm_KC))) << expected << generalPrint.toStdString();
    general.reset();

    // 科目明细账 of cash in March: 20,000 opening, 5,000 drawn in, 800 paid out.
    auto detail = opened<TTCC002Form>("KMMXZ");
    ASSERT_TRUE(detail);
    detail->QComNo->SetValue(QStringLiteral("01"));
    detail->SubjectTree->SetValue(QStringLiteral("SB1"));
    detail->wwDBDateTimePicker1->setDate(QDate(2026, 3, 1));
    detail->wwDBDateTimePicker4->setDate(QDate(2026, 3, 31));
    detail->Findex->click();
    EXPECT_EQ(shown(detail->ADOStoredProc1, {"RecType", "Brief", "LenSum", "LoanSum", "Banlance", "JDOrientation"}),
              (QStringList{"4|期初余额|||20000|借", "0|提取备用金|5000|0|25000|借", "0|招待客户|0|800|24200|借", "1|本月合计|5000|800|24200|借",
                           "2|本年累计|5000|800|24200|借"}));
    const QString detailPrint = printed([&] { return detail->PrintLedgers(); }, {QStringLiteral("SB1")}, "KMMXZ");
    for (const char* expected : {"库存现金", "提取备用金", "本月合计", "24,200.00"})
        EXPECT_TRUE(detailPrint.contains(QString::fromUtf8(expected).normalized(QString::NormalizationForm_KC))) << expected << detailPrint.toStdString();
    // 预览 shows the same pages under the ledger's kind and leaves the print record to its own 打印.
    const int records = count(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlKindNo = 'KMMXZ'"));
    int pages = 0;
    QString previewed;
    TVQPrintPreview::SetWindowRunner([&](TVQPrintPreview& window) {
        window.Preview()->updatePreview();
        pages = window.Preview()->pageCount();
        previewed = window.BlKindNo;
        return int(QDialog::Rejected);
    });
    LedgerPrint::RunSubjectChoice = [](TSubjectSelectDialog& choice) { return choice.Accept() ? mrOk : mrCancel; };
    detail->btnPreview->click();
    LedgerPrint::RunSubjectChoice = nullptr;
    TVQPrintPreview::SetWindowRunner({});
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(previewed, QStringLiteral("KMMXZ"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlKindNo = 'KMMXZ'")), records);
    detail.reset();

    // 结账 of March: the month closed, the profit on 本年利润 and the income and expense at nothing.
    auto closing = opened<TTCC001MonthAccountForm>("TCC004_1");
    ASSERT_TRUE(closing);
    ASSERT_TRUE(closing->DataSetComNo.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("01"))));
    boxes.requests.clear();
    boxes.answers = {IDOK, IDOK, IDOK};
    closing->BitBtn7->click();
    EXPECT_EQ(lastBox(), QStringLiteral("2026年3月结账完成！"));
    EXPECT_EQ(rows(QStringLiteral("SELECT TotalCheckoutState, TotalCheckoutEmpNo FROM TCC004 WHERE ComNo = '01' AND YearFen = 2026 AND MonthFen = 3")),
              QStringList{QStringLiteral("1 | 0034")});
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo, EndBalance FROM TCC003 WHERE ComNo = '01' AND Year = 2026 AND Month = 3 "
                                  "AND SubjectNo IN ('SB1', 'SB8', 'SB10', '6001') ORDER BY SubjectNo")),
              (QStringList{"6001 | 0", "SB1 | 24200", "SB10 | 0", "SB8 | 11200"}));
    // The month's statements are stored with it, by the templates in effect for March.
    EXPECT_EQ(rows(QStringLiteral("SELECT T.ReportObjectNo, COUNT(*) FROM TAC070 H INNER JOIN TAC061 T ON T.TemplateNo = H.ReportTemplateNo "
                                  "WHERE H.ComNo = '01' AND H.YearMonth = '2026-03-01 00:00:00.000' GROUP BY T.ReportObjectNo ORDER BY T.ReportObjectNo")),
              (QStringList{"2013 | 1", "2015 | 1"}));
}

// Every entry of the demo's "总账" menu opens its window for the accountant,
// with his rights and without a box.
// 销售出账 by the accountant with his own rights: the demo deliveries of
// company 01 in force are listed, he ticks one and makes its voucher by the
// demo's sales template, confirms it in the voucher entry form, and the
// delivery leaves the list; the chief then checks and posts the voucher.
TEST_P(LedgerDemoTest, TheAccountantPostsADeliveryToAVoucherAndTheChiefChecksAndPostsIt)
{
    auto designer = opened<TTCC001Check_AcountForm>("TCC001_3");
    ASSERT_TRUE(designer);
    const FirstTemplate designed(*designer);
    designer.reset();

    logInAs(seed::seeded::AccountantLoginId);
    auto posting = opened<TTCC007_3Form>("TCC007_3");
    ASSERT_TRUE(posting);
    posting->ComNo->setCurrentIndex(posting->ComNo->findData(QStringLiteral("01")));
    posting->runFilterWindow = [](QDialog& window) {
        window.findChild<QDateEdit*>(QStringLiteral("BeginDt"))->setDate(QDate(2000, 1, 1));
        window.findChild<QDateEdit*>(QStringLiteral("EndDt"))->setDate(QDate(2099, 12, 31));
        window.findChild<QPushButton*>(QStringLiteral("BtnQuery"))->click();
    };
    posting->findChild<QPushButton*>(QStringLiteral("BtnAppend"))->click();
    QString no;
    for (posting->Bills.First(); !posting->Bills.Eof() && no.isEmpty(); posting->Bills.Next())
        if (posting->Bills.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() == u"TBC003")
            no = posting->Bills.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    ASSERT_FALSE(no.isEmpty()) << "the demo has deliveries in force";
    ASSERT_TRUE(posting->Tick(QStringLiteral("TBC003"), no));
    QString saved = QStringLiteral("(not shown)");
    posting->runVoucherForm = [&](TTCC001Form& entry) { saved = post(entry); };
    posting->findChild<QPushButton*>(QStringLiteral("BtnPost"))->click();
    ASSERT_EQ(saved, QString());
    const QString id = text(QStringLiteral("SELECT VoucherID FROM TCC007 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(voucher(id, "RecManNo"), dm->LoginInfo.HandlerNo.trimmed());
    EXPECT_EQ(voucher(id, "ShiftToType"), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC022 WHERE VoucherID = '%1'").arg(id)),
              count(QStringLiteral("SELECT COUNT(*) FROM TBC004 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no)));
    EXPECT_FALSE(posting->Tick(QStringLiteral("TBC003"), no)) << "a posted delivery is listed no more";
    EXPECT_EQ(posting->Vouchers.RecordCount(), 1);
    // 打印预览 of the generated voucher, on the vouchers' template.
    int pages = 0;
    posting->runPreview = [&pages](QDialog& shown) {
        if (auto* preview = shown.findChild<QPrintPreviewWidget*>(QStringLiteral("PrintPreview"))) {
            preview->updatePreview();
            pages = preview->pageCount();
        }
    };
    boxes.requests.clear();
    EXPECT_TRUE(posting->PreviewVoucher(id.toInt())) << lastBox().toStdString();
    EXPECT_EQ(pages, 1);
    posting.reset();

    checkAndPost({id});
}

// 凭证模板设置 shows each operator the templates of the bill kinds whose
// objects he may use: the accountant fewer than the super user, and no
// family group left without a kind.
TEST_P(LedgerDemoTest, TheTemplateWindowShowsTheKindsOfTheObjectsTheOperatorMayUse)
{
    const auto kinds = [&](int login) {
        logInAs(login);
        auto form = opened<TTAC031Form>("TAC031");
        QStringList out;
        if (!form) return out;
        for (int i = 0; i < form->BlKindTreeView->topLevelItemCount(); ++i) {
            QTreeWidgetItem* group = form->BlKindTreeView->topLevelItem(i);
            EXPECT_GT(group->childCount(), 0) << group->text(0).toStdString();
            for (int j = 0; j < group->childCount(); ++j) out << group->child(j)->data(0, Qt::UserRole).toString();
        }
        return out;
    };
    const QStringList all = kinds(seed::seeded::SuperUserLoginId);
    const QStringList own = kinds(seed::seeded::AccountantLoginId);
    ASSERT_FALSE(own.isEmpty());
    for (const QString& kind : own) EXPECT_TRUE(all.contains(kind)) << kind.toStdString();
    EXPECT_LT(own.size(), all.size()) << own.join(u',').toStdString() << " / " << all.join(u',').toStdString();
}

// 支出出账 by the accountant: the demo's claims in force are listed and one
// becomes a voucher by the demo's claims template, the expense on the
// claim's department and what is owed on its employee.
TEST_P(LedgerDemoTest, TheAccountantPostsAnExpenseClaimToAVoucher)
{
    logInAs(seed::seeded::AccountantLoginId);
    auto posting = opened<TTCC007_2Form>("TCC007_2");
    ASSERT_TRUE(posting);
    posting->ComNo->setCurrentIndex(posting->ComNo->findData(QStringLiteral("01")));
    posting->runFilterWindow = [](QDialog& window) {
        window.findChild<QDateEdit*>(QStringLiteral("BeginDt"))->setDate(QDate(2000, 1, 1));
        window.findChild<QDateEdit*>(QStringLiteral("EndDt"))->setDate(QDate(2099, 12, 31));
        window.findChild<QPushButton*>(QStringLiteral("BtnQuery"))->click();
    };
    posting->findChild<QPushButton*>(QStringLiteral("BtnAppend"))->click();
    ASSERT_TRUE(posting->Tick(QStringLiteral("TCA004"), QStringLiteral("BX2612100003")));
    EXPECT_FALSE(posting->Tick(QStringLiteral("TCA004"), QStringLiteral("BX2612100001"))) << "not in force";
    QString saved = QStringLiteral("(not shown)");
    posting->runVoucherForm = [&](TTCC001Form& entry) { saved = post(entry); };
    posting->findChild<QPushButton*>(QStringLiteral("BtnPost"))->click();
    ASSERT_EQ(saved, QString());
    const QString id = text(QStringLiteral("SELECT VoucherID FROM TCC007 WHERE BlKindNo = 'TCA004' AND BlNo = 'BX2612100003'"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(voucher(id, "ShiftToType"), QStringLiteral("3"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo, JDOrientation, CAST(Sum AS INT), OperationDeptNo, SquareManTypeNo, SquareManNo FROM TCC002 "
                                  "WHERE VoucherID = %1 ORDER BY RowNo").arg(id)),
              (QStringList{QStringLiteral("SB10 | 1 | 580 | 030101 | NULL | NULL"), QStringLiteral("SB5 | -1 | 580 | NULL | YG | 0003")}));
}

// 销售出帐 by the accountant with his own rights: a demo delivery of
// company 01 gathered into an out-account bill, which leaves it out of the
// candidates, and the bill deleted again.
TEST_P(LedgerDemoTest, TheAccountantGathersADeliveryIntoASalesOutAccountBill)
{
    logInAs(seed::seeded::AccountantLoginId);
    auto window = opened<TTCC012_SaleFrm>("TCC012");
    ASSERT_TRUE(window);
    window->QComNo->setCurrentIndex(window->QComNo->findData(QStringLiteral("01")));
    window->dtFrom->setDate(QDate(2000, 1, 1));
    window->dtTo->setDate(QDate(2099, 12, 31));
    window->QueryCandidateBills();
    TADODataSet& sales = window->PageRows[TTCC012_SaleFrm::Sales];
    QString no;
    for (sales.First(); !sales.Eof() && no.isEmpty(); sales.Next())
        if (sales.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() == u"TBC003") no = sales.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    ASSERT_FALSE(no.isEmpty()) << "the demo has deliveries in force";
    ASSERT_TRUE(window->Tick(TTCC012_SaleFrm::Sales, QStringLiteral("TBC003"), no));
    boxes.requests.clear();
    const QString bill = window->SaveOutAccount();
    ASSERT_FALSE(bill.isEmpty()) << lastBox().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC013 WHERE OutAccountNo = '%1' AND BlKindNo = 'TBC003' AND BlNo = '%2'").arg(bill, no)), 1);
    EXPECT_FALSE(window->Tick(TTCC012_SaleFrm::Sales, QStringLiteral("TBC003"), no)) << "gathered once";
    boxes.answers = {IDOK};
    EXPECT_TRUE(window->DeleteOutAccount(bill)) << lastBox().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC013 WHERE OutAccountNo = '%1'").arg(bill)), 0);
}

TEST_P(LedgerDemoTest, EveryEntryOfTheLedgerMenuOpensItsWindowForTheAccountant)
{
    // The cash-flow statement's items stand in the ledger's menu; their window is the statements'.
    modules::statements::registerStatementsModule();
    logInAs(seed::seeded::AccountantLoginId);
    const QStringList codes = rows(QStringLiteral(
        "SELECT K.Code FROM TAF227 E INNER JOIN (SELECT BlKindNo AS Code, ObjectNo FROM TAS030 UNION SELECT BasedDataKindNo, ObjectNo FROM TAS050 "
        "UNION SELECT ReportKindNo, ObjectNo FROM TAS051) K ON CAST(K.ObjectNo AS VARCHAR(20)) = E.SysObjectMark "
        "INNER JOIN TAF226 C ON C.CatalogNo = E.CatalogNo WHERE C.CatalogName IN ('总账', '凭证生成') ORDER BY C.CatalogNo, E.ListSn"));
    ASSERT_GE(codes.size(), 27) << codes.join(u',').toStdString();
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        const QMetaObject* window = GetBillClass(code);
        ASSERT_NE(window, nullptr);
        boxes.requests.clear();
        std::unique_ptr<QWidget> made(CreateObjectForm(window, code, ShowHidden));
        ASSERT_NE(made, nullptr);
        made->resize(1000, 700);
        made->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(made->isVisible());
        EXPECT_TRUE(boxes.requests.isEmpty()) << lastBox().toStdString();
    }
}

ORVIA_BOTH_BACKENDS(LedgerDemoTest);

} // namespace
