// The batch payment files byte for byte: the golden files are the bank's
// layout written out independently of the builder.

#include "modules/bank/files/PayFile.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::modules::bank;

namespace {

// Fixed so that the date in the file header, 20270102, does not depend on the day the tests run.
const QDate Today(2027, 1, 2);

// A file that cannot be opened is reported by name and read as empty. ASSERT is not possible here
// because the function returns a value.
QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(ORVIA_BANK_GOLDEN "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Fills the paying side, which is the same for all rows; callers add the payee. The amount is
// stored as parse() returns it, so text that does not parse would leave the row without one.
PayFileRow payment(const char* billNo, QDate recDt, const char* amount)
{
    PayFileRow row;
    row.billNo = QString::fromUtf8(billNo);
    row.recDt = recDt;
    row.openAccountBank = QStringLiteral("中国工商银行北京分行");
    row.accounts = QStringLiteral("0200001234567890123");
    row.comNm = QStringLiteral("演示公司");
    row.amount = Currency::parse(QString::fromLatin1(amount));
    return row;
}

PayFilePlaces places()
{
    PayFilePlaces p;
    // Found through digits 7 to 10 of a payee's 19-digit number: 6222021001123456789 gives 1001,
    // and 9558812345678901234 gives 2345.
    p.byAreaNo.insert(QStringLiteral("1001"), {QStringLiteral("上海市"), QStringLiteral("上海市")});
    p.byAreaNo.insert(QStringLiteral("2345"), {QStringLiteral("天津市"), QStringLiteral("天津市")});
    // Keyed by payeeAccountNo instead, for the second supplier row.
    p.byAccountNo.insert(QStringLiteral("WL02A"), {QStringLiteral("浙江省"), QStringLiteral("杭州市")});
    // Another bank's payee is placed by its own account record, never by a
    // code that happens to look like one.
    p.byAreaNo.insert(QStringLiteral("0000"), {QStringLiteral("错误"), QStringLiteral("错误")});
    return p;
}

// Two payments and a transfer: a "6222" account, another bank's payee with a
// 62-byte name, and a short "95588" number placed by its first four digits.
std::vector<PayFileRow> supplierRows()
{
    // The three supplier amounts all end on half a fen, which goes to the even neighbour: 10000.5
    // gives 10000, 1.5 gives 2 and 250012.5 gives 250012, together 260014 fen.
    PayFileRow a = payment("YFK001", QDate(2026, 12, 28), "100.005");
    a.payeeBank = QStringLiteral("工商银行上海分行");
    a.payeeAccountNo = QStringLiteral("WL01A");
    a.payeeAccounts = QStringLiteral("6222021001123456789");
    a.payeeName = QStringLiteral("上海供应商");
    a.payeeBankKind = 1;
    a.gathPayTypeNo = QStringLiteral("2");
    a.memo = QStringLiteral("十二月货款");

    PayFileRow b = payment("YFK002", QDate(2026, 12, 29), "0.015");
    b.payeeBank = QStringLiteral("招商银行杭州分行");
    b.payeeAccountNo = QStringLiteral("WL02A");
    b.payeeAccounts = QStringLiteral("31001234567890");
    b.payeeName = QStringLiteral("上海浦东新区张江高科技园区精密零部件制造股份有限公司华东分公司");
    b.payeeBankKind = 2;
    b.gathPayTypeNo = QStringLiteral("1");

    PayFileRow t = payment("ZZ001", QDate(2026, 12, 30), "2500.125");
    // 59 single-byte letters and one two-byte character make 61 bytes, so a cut at 60 would fall
    // inside the last character.
    t.payeeBank = QString(59, u'A') + QStringLiteral("行");
    t.payeeAccountNo = QStringLiteral("ZH01");
    // With 15 digits the area code is the first four, 9558, and places() has no entry for it.
    t.payeeAccounts = QStringLiteral("955880012345678");
    t.payeeName = QStringLiteral("演示公司");
    t.payeeBankKind = 1;
    t.memo = QStringLiteral("调拨");
    return {a, b, t};
}

// The amounts tell the two ways of totalling apart: 2.5 and 1234.5 fen round to 2 and 1234, so the
// lines add up to 1236, while rounding the sum 12.37 would give 1237. The first row has no
// payeeAccountNo, and the second has no bank and an account number shorter than four digits.
std::vector<PayFileRow> expenseRows()
{
    PayFileRow a = payment("YFK010", QDate(2026, 12, 31), "0.025");
    a.payeeBank = QStringLiteral("工商银行天津分行");
    a.payeeAccounts = QStringLiteral("9558812345678901234");
    a.payeeName = QStringLiteral("张三");
    a.payeeBankKind = 1;
    PayFileRow b = payment("YFK011", QDate(2026, 12, 31), "12.345");
    b.payeeAccountNo = QStringLiteral("YG02");
    b.payeeAccounts = QStringLiteral("123");
    b.payeeName = QStringLiteral("李四");
    b.memo = QStringLiteral("差旅");
    return {a, b};
}

} // namespace

TEST(PayFileTest, FilesMatchTheBankLayoutByteForByte)
{
    // Takes the payee of the first expense row and replaces only the amount and memo.
    PayFileRow wage = expenseRows().front();
    wage.amount = Currency::fromInt(3000);
    wage.memo = QStringLiteral("十二月工资");

    // An empty list is valid input: the builder must return text for it and not throw.
    EXPECT_EQ(BuildPayFileText({}, PayFileLayout::Supplier, places(), Today), golden("empty.bpt"));
    EXPECT_EQ(BuildPayFileText(supplierRows(), PayFileLayout::Supplier, places(), Today), golden("supplier.bpt"));
    EXPECT_EQ(BuildPayFileText(expenseRows(), PayFileLayout::Expense, places(), Today), golden("expense.bxt"));
    EXPECT_EQ(BuildWagePayFileText({wage}, places(), Today), golden("wage.bxt"));
}

// 21,474,836.47 yuan is 2,147,483,647 fen, the largest signed 32-bit value, so a line may just
// hold it. A thousand of them make 2,147,483,647,000, which needs a 64-bit total. One fen more on
// a line is refused, as the "over 32 bits" case below checks.
TEST(PayFileTest, TotalIsTheSumOfTheRoundedLinesBeyondThirtyTwoBits)
{
    // 1,000 lines of 21,474,836.47 yuan: each line fits, the total does not fit 32 bits.
    std::vector<PayFileRow> rows(1000, payment("YFK100", QDate(2026, 12, 31), "21474836.47"));
    const QByteArray text = BuildPayFileText(rows, PayFileLayout::Supplier, places(), Today);
    EXPECT_TRUE(text.startsWith("RMB|20270102|1|2147483647000|1000|\r\n"));

    // Half fen to the even neighbour, each line on its own: 3 × 0.005 gives 0 fen, not 2.
    std::vector<PayFileRow> halves(3, payment("YFK101", QDate(2026, 12, 31), "0.005"));
    EXPECT_TRUE(BuildPayFileText(halves, PayFileLayout::Supplier, places(), Today).startsWith("RMB|20270102|1|0|3|\r\n"));
}

TEST(PayFileTest, ValuesThatWouldBreakTheFileAreRefusedNamingBillAndField)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*spoil)(PayFileRow&);
        const char* message;
    };
    const Case cases[] = {
        {"bar", [](PayFileRow& r) { r.memo = QStringLiteral("a|b"); }, "付款单“YFK002”的备注含有“|”，不能写入支付文件！"},
        {"line break", [](PayFileRow& r) { r.payeeName = QStringLiteral("张\n三"); },
         "付款单“YFK002”的收款人含有“换行”，不能写入支付文件！"},
        {"non-GBK", [](PayFileRow& r) { r.payeeBank = QStringLiteral("银行ก"); },
         "付款单“YFK002”的收款银行含有“ก”，不能写入支付文件！"},
        {"outside the BMP", [](PayFileRow& r) { r.comNm = QStringLiteral("公司😀"); },
         "付款单“YFK002”的付款单位含有“😀”，不能写入支付文件！"},
        {"no amount", [](PayFileRow& r) { r.amount.reset(); }, "付款单“YFK002”没有金额，不能生成支付文件！"},
        {"no date", [](PayFileRow& r) { r.recDt = {}; }, "付款单“YFK002”没有日期，不能生成支付文件！"},
        {"over 32 bits", [](PayFileRow& r) { r.amount = Currency::parse(QStringLiteral("21474836.48")); },
         "付款单“YFK002”的金额超出支付文件能写的范围！"},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh rows; otherwise an earlier fault would still be there and
        // could be the one reported.
        std::vector<PayFileRow> rows = supplierRows();
        // The middle row is spoiled, so the message has to name YFK002 and not simply the first or
        // last bill.
        c.spoil(rows[1]);
        try {
            BuildPayFileText(rows, PayFileLayout::Supplier, places(), Today);
            // Reached only when the builder accepted the bad value.
            ADD_FAILURE() << c.what << ": built";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.what;
        }
    }
}

TEST(PayFileTest, CutsAndAreaCodes)
{
    // Lengths count two bytes for a Chinese character, and a character that does not fit whole is
    // dropped: 59 + 2 exceeds 60, so 59 bytes remain. In the next check 5 bytes hold two
    // characters, not two and a half.
    EXPECT_EQ(CutToBytes(QString(59, u'A') + QStringLiteral("中"), 60), QString(59, u'A'));
    EXPECT_EQ(CutToBytes(QStringLiteral("中文名"), 5), QStringLiteral("中文"));
    EXPECT_EQ(CutToBytes(QStringLiteral("短"), 60), QStringLiteral("短"));
    // Digits 7 to 10 are taken from the 19-digit numbers starting with 95588 or 6222. The same
    // kind of number with 18 digits gives its first four, and one shorter than four digits comes
    // back whole.
    EXPECT_EQ(GetAreaNo(QStringLiteral("9558800101234567890")), QStringLiteral("0101"));
    EXPECT_EQ(GetAreaNo(QStringLiteral("6222000202123456789")), QStringLiteral("0202"));
    EXPECT_EQ(GetAreaNo(QStringLiteral("622200020212345678")), QStringLiteral("6222"));
    EXPECT_EQ(GetAreaNo(QStringLiteral("12")), QStringLiteral("12"));
    // -1.5 fen goes to the even -2. The next value, 0.51 fen, is past the half and rounds up to 1.
    EXPECT_EQ(FenOf(*Currency::parse(QStringLiteral("-0.015"))), -2);
    EXPECT_EQ(FenOf(*Currency::parse(QStringLiteral("0.0051"))), 1);
    // The layout picks both the words in brackets and the extension.
    EXPECT_EQ(SuggestedPayFileName(QStringLiteral("工行基本户"), QStringLiteral("PL001"), PayFileLayout::Supplier),
              QStringLiteral("工行基本户(汇款)PL001.bpt"));
    EXPECT_EQ(SuggestedPayFileName(QStringLiteral("工行基本户"), QStringLiteral("PL002"), PayFileLayout::Wage),
              QStringLiteral("工行基本户(企业财务室)PL002.bxt"));
}

TEST(PayFileTest, AFailedWriteLeavesNoFileAndTheOldTargetAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("批次.bpt"));
    {
        // The inner scope closes the file, so its content is on disk before the writer runs.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    // The content fails before the target is touched.
    std::vector<PayFileRow> rows = supplierRows();
    // The fault sits in the last row, so two good rows come before the failure.
    rows[2].memo = QStringLiteral("x|y");
    EXPECT_THROW(WritePayFile(target, rows, PayFileLayout::Supplier, places(), Today), Exception);
    // The folder cannot take the file: a directory stands where the temporary file's rename goes.
    const QString blocked = dir.filePath(QStringLiteral("目录.bpt"));
    ASSERT_TRUE(QDir().mkdir(blocked));
    EXPECT_THROW(WritePayFile(blocked, supplierRows(), PayFileLayout::Supplier, places(), Today), Exception);
    // A missing parent folder is an error; the writer does not create it.
    EXPECT_THROW(WritePayFile(dir.filePath(QStringLiteral("无此目录/批次.bpt")), supplierRows(), PayFileLayout::Supplier,
                              places(), Today),
                 Exception);

    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old content"));
    // Lists files only, so the directory made above does not count, while a temporary file left
    // beside the target would show up as a second entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("批次.bpt")});

    // After the failures the same target must still be writable, and the new content replaces the
    // old completely.
    WritePayFile(target, supplierRows(), PayFileLayout::Supplier, places(), Today);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), golden("supplier.bpt"));
}
