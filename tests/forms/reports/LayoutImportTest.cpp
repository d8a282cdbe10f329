// The layout script of the management window on each backend: exported
// layouts imported into an account set without them come back by number and
// export again byte for byte; a file is written only whole, only when every
// line is the export's own, and only where the writer rule lets the operator.

#include "tests/forms/FormsFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "modules/reports/custom/TVQGovernReportForm.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class LayoutImportTest : public ProgramPath<FormsTest> {
protected:
    QString names()
    {
        auto rows = db->query(QStringLiteral("SELECT ReportTemplateNo, ReportTemplateName FROM TAF225 WHERE ReportTemplateNo IN (3595, 3596) "
                                             "ORDER BY ReportTemplateNo"));
        QStringList out;
        while (rows->next())
            out << QString::number(rows->getInt64(0)) + u'=' + rows->getString(1).trimmed();
        return out.join(u',');
    }
};

} // namespace

TEST_P(LayoutImportTest, AScriptIsWrittenWholeOnlyWhenEveryLineIsTheExportsOwnAndTheWriterMay)
{
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportTemplateNo IN (3595, 3596)"));
    direct(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportTemplateExp, ReportObjectNo, ReportHandlerNo, "
                          "ReportFilterComponentMessage, ReportTotalField, ReportListField, ReportAccessingManList, ListNo, IfService) VALUES "
                          "(3595, '我的', '说明''一'', 逗号', '2680', '0002', '<FilterStr>\n <A>x y,z</A>\n</FilterStr> <ListSn/>', '<TatolField/>', "
                          "'<VisibleField/>', NULL, 1, 0), "
                          "(3596, '别人的', NULL, '2680', 'E9', '<FilterStr/> <ListSn/>', '<TatolField/>', '<VisibleField/>', '''0002''', 2, 0)"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::OperatorEmpNo);
    TVQGovernReportForm window;
    window.setDataModule(dm.get());
    const QString script = window.BuildExportScript({3595, 3596});
    // One statement a layout, a kept fragment's line breaks inside its literal.
    const QString first = window.BuildExportScript({3595});
    ASSERT_EQ(script, first + u'\n' + window.BuildExportScript({3596}));
    ASSERT_TRUE(first.contains(QStringLiteral("<FilterStr>\n <A>x y,z</A>")));

    // Into an account set without them (as the super user brings layouts in): back by number, and the same script again.
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportTemplateNo IN (3595, 3596)"));
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    ASSERT_TRUE(window.RunImportScript(script)) << window.ImportError.toStdString();
    EXPECT_EQ(names(), QStringLiteral("3595=我的,3596=别人的"));
    EXPECT_EQ(window.BuildExportScript({3595, 3596}).toStdString(), script.toStdString());
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);

    // Over another operator's layout: refused whole, his own line too.
    direct(QStringLiteral("UPDATE TAF225 SET ReportTemplateName = '改过' WHERE ReportTemplateNo IN (3595, 3596)"));
    EXPECT_THROW(window.RunImportScript(script), std::exception);
    EXPECT_EQ(names(), QStringLiteral("3595=改过,3596=改过"));
    // His own alone: replaced.
    EXPECT_TRUE(window.RunImportScript(first));
    EXPECT_EQ(names(), QStringLiteral("3595=我的,3596=改过"));

    // Anything but the export's own lines: refused whole, by line, nothing written.
    const int lines = int(first.count(u'\n')) + 1; // the statement's own lines
    const struct {
        QString file;
        int line;
    } foreign[] = {
        {first + QStringLiteral("\nDELETE FROM TAF225"), lines + 1},
        {QStringLiteral("-- 自定义报表\n") + first, 1},
        {first + QStringLiteral("\n-- 自定义报表"), lines + 1},
        {first + QStringLiteral("\n\n") + QString(first).replace(QStringLiteral("INSERT TAF225 ("), QStringLiteral("INSERT TAF074 (")), lines + 2},
        {QString(first).replace(QStringLiteral("WHERE [ReportTemplateNo] = '3595' ELSE"), QStringLiteral("WHERE 1 = 1; DELETE FROM TAF225 WHERE 1 = 1 ELSE")), 1},
        {first + QStringLiteral("; DELETE FROM TAF225"), lines},
        {QString(first).replace(QStringLiteral("VALUES (3595,"), QStringLiteral("VALUES (3594,")), 1},
        {QString(first).replace(QStringLiteral("'0002'"), QStringLiteral("'0002' + (SELECT Password FROM TAQ005)")), 1},
    };
    direct(QStringLiteral("UPDATE TAF225 SET ReportTemplateName = '改过' WHERE ReportTemplateNo = 3595"));
    for (const auto& f : foreign) {
        SCOPED_TRACE(f.file.toStdString());
        EXPECT_FALSE(window.RunImportScript(f.file));
        EXPECT_TRUE(window.ImportError.contains(QStringLiteral("第%1行").arg(f.line))) << window.ImportError.toStdString();
        EXPECT_EQ(names(), QStringLiteral("3595=改过,3596=改过"));
    }
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

ORVIA_BOTH_BACKENDS(LayoutImportTest);
