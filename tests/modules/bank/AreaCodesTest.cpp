// The bank's area-code file imported over the data server: provinces and
// cities read by the position of their attributes, the table replaced whole,
// and a file with a fault refused with the old codes kept.
#include "tests/modules/bank/PayBatchesFixture.h"

#include "framework/forms/ObjectFormRoutines.h"
#include "modules/bank/BankModule.h"
#include "modules/bank/areacodes/TAreaCodeImport.h"
#include "modules/bank/areacodes/TTAC035Form.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::bank;
using namespace orvia::testing;

namespace {

using AreaCodesTest = PayBatchesTest;

// Four city elements but three distinct codes: 1202 appears twice under the second province, so an
// import of this text counts 3, not 4.
const QByteArray First = R"(<?xml version="1.0" encoding="UTF-8"?>
<areas>
  <p n="上海市"><c n="上海市" k="1001"/></p>
  <p n="浙江省"><c n="杭州市" k="1202"/><c n="宁波市" k="3901"/><c n="重复" k="1202"/></p>
</areas>)";

// The steps share one table and depend on their order: three rows, then the single row that
// replaces them, then that same row surviving each refused file.
TEST_P(AreaCodesTest, AFileReplacesTheCodesWholeAndAFaultyFileKeepsTheOldOnes)
{
    TAreaCodeImport import(dm->DBConn);
    EXPECT_EQ(import.Import(First), 3);
    // Of the two cities with code 1202 the first in the file is kept; the later 重复 would show here
    // if it overwrote.
    EXPECT_EQ(text(QStringLiteral("SELECT ProvinceName || '/' || CityName FROM TAC035 WHERE AreaNo = '1202'")), QStringLiteral("浙江省/杭州市"));

    // Other element and attribute names: only the positions count.
    EXPECT_EQ(import.Import(R"(<x><y a="天津市"><z b="天津市" c="0302"/></y></x>)"), 1);
    // Count and lowest code in one string: 1/0302 proves both that the three earlier rows are gone
    // and that the new one is there.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || MIN(AreaNo) FROM TAC035")), QStringLiteral("1/0302"));

    const struct {
        const char* why;
        QByteArray file;
        const char* message;
    } faulty[] = {
        {"a city without its code", R"(<a><p n="河北省"><c n="石家庄"/></p></a>)", "第1行的城市没有地区编码"},
        {"not XML to its end", "<a><p n=\"河北省\"><c n=\"石家庄\" k=\"0401\"/></p>", "有误"},
        {"a code too long", R"(<a><p n="河北省"><c n="石家庄" k="04011"/></p></a>)", "超过4个字符"},
    };
    for (const auto& f : faulty) {
        // Declared afresh outside the try, so a file that imports without throwing leaves it empty
        // and fails the check below.
        QString message;
        try {
            import.Import(f.file);
        } catch (const Exception& e) {
            message = e.message();
        }
        EXPECT_TRUE(message.contains(QString::fromUtf8(f.message))) << f.why << ": " << message.toStdString();
        // The truncated file holds a complete city, 0401, before it breaks off. Adding it would
        // give 2/0302 and replacing with it 1/0401, so either kind of partial write shows.
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || MIN(AreaNo) FROM TAC035")), QStringLiteral("1/0302")) << f.why;
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(AreaCodesTest);

namespace {

using AreaCodesFormTest = PayBatchesTest;

TEST_P(AreaCodesFormTest, TheFormImportsTheFileAsksBeforeReplacingAndFindsByCode)
{
    modules::bank::registerBankModule();
    std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QStringLiteral("TAC035"), -1));
    auto* form = qobject_cast<TTAC035Form*>(widget.get());
    ASSERT_NE(form, nullptr);
    form->show();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("areas.xml"));
    {
        // The inner scope closes the file, flushing its contents to disk before the form reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(First);
    }
    int asked = 0;
    // Stands in for the file dialog and counts its calls, so the test can tell whether a path was
    // requested.
    form->ChooseOpenPath = [&] {
        ++asked;
        return path;
    };
    TAction* import = form->AreaActions->findAction(QStringLiteral("actImport"));
    // Drops earlier message boxes so the check below sees only those raised by this import.
    boxes.requests.clear();
    ASSERT_TRUE(import->Execute());
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    EXPECT_TRUE(std::none_of(boxes.requests.begin(), boxes.requests.end(), [](const auto& r) { return r.text == u"是否重新导入"; }))
        << "an empty table asks nothing";

    // Filled: Cancel changes nothing and opens no file.
    boxes.answers = {IDCANCEL};
    ASSERT_TRUE(import->Execute());
    // Still 1 from the first import: the question about replacing comes before the choice of file.
    EXPECT_EQ(asked, 1);
    // A code finds every code holding it, whatever the province says.
    form->Area->setText(QStringLiteral("0"));
    // No province has this name, so 3 rows can only mean the province is ignored while a code is
    // entered.
    form->Province->setText(QStringLiteral("不存在"));
    form->Query();
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    // With the code gone the unknown province filters again, hence 0 rows.
    form->Area->clear();
    form->Query();
    EXPECT_EQ(form->datasetResult.RecordCount(), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(AreaCodesFormTest);
