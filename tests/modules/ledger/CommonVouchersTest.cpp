// Common vouchers as an accountant keeps them: a named pattern of rows saved
// with its number, refused without a name or with a row lacking its subject;
// taken into a voucher being entered, its ticked rows replace the voucher's
// rows, padded to six, each amount on its side, as often as wanted; a
// subject is found by its whole key (SB1 is not SB12).
#include "tests/modules/ledger/LedgerFixture.h"

#include "modules/ledger/common/TTAC059Form.h"
#include "modules/ledger/common/TTCC001ImportForm.h"

#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

class CommonVouchersTest : public LedgerFormsTest {
protected:
    void SetUp() override
    {
        LedgerFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES "
                              "('C1', 'C1', '一公司', 1, '2026-01-01 00:00:00.000')"));
        direct(QStringLiteral(
            "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, ParentSubjectNo, SubjectLevel, NoPath, JDOrientation, StartState) "
            "VALUES ('SB1', '1001', '库存现金', '1', NULL, 1, '/SB1/', 1, 1), ('SB12', '1012', '其他货币资金', '1', NULL, 1, '/SB12/', 1, 1), "
            "('SB5', '6602', '管理费用', '5', NULL, 1, '/SB5/', 1, 1)"));
    }
    // Saves a common voucher of these rows (subject, debit, credit, summary); empty when saved, else the message.
    QString keep(const char* name, std::initializer_list<LedgerLine> lines)
    {
        auto form = make<TTAC059Form>(1000, 700);
        form->Action(QStringLiteral("actAppend"))->Execute();
        type(*form, "InComUseVoucherName", QString::fromUtf8(name));
        TADODataSet& rows = form->datasetDetail;
        for (const LedgerLine& l : lines) {
            if (rows.State() != dsInsert || !rows.FieldByName(QStringLiteral("SubjectNo")).IsNull()) rows.Append();
            if (*l.subject) rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QString::fromLatin1(l.subject));
            if (l.debit) rows.FieldByName(QStringLiteral("DebitSum")).SetValue(Variant(Currency::fromInt(l.debit)));
            if (l.credit) rows.FieldByName(QStringLiteral("CreditSum")).SetValue(Variant(Currency::fromInt(l.credit)));
            rows.FieldByName(QStringLiteral("Brief")).SetValue(QString::fromUtf8(l.brief));
            rows.Post();
        }
        return post(*form);
    }
    // Takes the named common voucher into the voucher being entered, every row ticked.
    bool take(TTCC001Form& entry, const char* name)
    {
        entry.runImportDialog = [&](TTCC001ImportForm& dlg) {
            dlg.show();
            EXPECT_TRUE(dlg.ImportMaster.Locate(QStringLiteral("InComUseVoucherName"), Variant(QString::fromUtf8(name))));
            dlg.LoadSourceRows();
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
            return dlg.ModalResult();
        };
        return entry.ImportCommonVoucher();
    }
    static QStringList shownRows(TTCC001Form& entry)
    {
        QStringList out;
        TDataSet& rows = entry.datasetDetail;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("SubjectNo")).AsString() + u'|' + rows.FieldByName(QStringLiteral("DebitSum")).AsString() + u'|' +
                       rows.FieldByName(QStringLiteral("CreditSum")).AsString() + u'|' + rows.FieldByName(QStringLiteral("Brief")).AsString();
        return out;
    }
};

TEST_P(CommonVouchersTest, APatternIsKeptWithItsNumberAndRefusedWithoutNameOrSubject)
{
    EXPECT_EQ(keep("", {{"SB1", 100, 0, "备用金"}, {"SB12", 0, 100, "备用金"}}), failed(QStringLiteral("凭证名称不能为空！")));
    EXPECT_EQ(keep("备用金", {{"SB1", 100, 0, "备用金"}, {"", 0, 100, "备用金"}}), failed(QStringLiteral("第2行的会计科目不能为空！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC059")), 0);
    EXPECT_EQ(keep("备用金", {{"SB1", 100, 0, "提备用金"}, {"SB12", 0, 100, "提备用金"}}), QString());
    const QString number = text(QStringLiteral("SELECT InComUseVoucherNo FROM TAC059"));
    EXPECT_FALSE(number.trimmed().isEmpty());
    // Each row by its whole subject key: SB1 is cash, not SB12.
    EXPECT_EQ(rows(QStringLiteral("SELECT InComUseVoucherNo, RowNo, SubjectNo, SubjectName, JDOrientationName, Sum FROM VAC060 ORDER BY RowNo")),
              (QStringList{number + QStringLiteral(" | 1 | SB1 | 库存现金 | 借 | 100"), number + QStringLiteral(" | 2 | SB12 | 其他货币资金 | 贷 | 100")}));
}

TEST_P(CommonVouchersTest, TakingAPatternReplacesTheRowsPaddedToSix)
{
    auto entry = make<TTCC001Form>(1000, 700);
    entry->Action(QStringLiteral("actAppend"))->Execute();
    boxes.requests.clear();
    EXPECT_FALSE(entry->ImportCommonVoucher());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("还没有常用凭证，请先在“常用凭证”中保存一张。"));
    entry->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_EQ(keep("办公费", {{"SB5", 80, 0, "买文具"}, {"SB1", 0, 80, "买文具"}}), QString());
    // A pattern with its amounts cleared keeps its rows on no side.
    ASSERT_EQ(keep("空白", {{"SB5", 0, 0, "费用"}}), QString());

    entry = make<TTCC001Form>(1000, 700);
    entry->Action(QStringLiteral("actAppend"))->Execute();
    type(*entry, "ComNo", QStringLiteral("C1"));
    TADODataSet& rows = entry->datasetDetail;
    for (const char* subject : {"SB12", "SB12", "SB12", "SB12", "SB12", "SB12", "SB12"}) {
        rows.Append();
        rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QString::fromLatin1(subject));
        rows.Post();
    }
    // Each amount on its side, the other at nothing.
    const QStringList expected{"SB5|80|0|买文具", "SB1|0|80|买文具", "|||", "|||", "|||", "|||"};
    ASSERT_TRUE(take(*entry, "办公费"));
    EXPECT_EQ(shownRows(*entry), expected);
    // Taken again, it replaces the rows again.
    ASSERT_TRUE(take(*entry, "办公费"));
    EXPECT_EQ(shownRows(*entry), expected);
    ASSERT_TRUE(take(*entry, "空白"));
    EXPECT_EQ(shownRows(*entry).first(), QStringLiteral("SB5|||费用"));
    EXPECT_EQ(shownRows(*entry).size(), 6);
}

ORVIA_BOTH_BACKENDS(CommonVouchersTest);

} // namespace
