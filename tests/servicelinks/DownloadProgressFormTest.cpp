// The progress window during a real two-file download, and its cancel label.
#include "framework/dialogs/DownloadProgressForm.h"
#include "platform/net/ServiceThread.h"
#include "platform/ui/MessageBox.h"
#include "services/download/DownloadService.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;

TEST(DownloadProgressForm, TwoFilesShowTheTotalGaugeAndEndFull)
{
    DownloadCatalogue catalogue;
    ServiceThread storage{[&] { return std::make_unique<DownloadServer>(catalogue, true); }};
    ServiceThread download{[&] { return std::make_unique<DownloadServer>(catalogue, false); }};
    catalogue.setStorage(QStringLiteral("127.0.0.1"), storage.port());
    catalogue.add({QStringLiteral("A"), 1, QStringLiteral("a.bin"), QStringLiteral("甲"), QString(), QByteArray(300000, 'a'), false, QString()});
    catalogue.add({QStringLiteral("B"), 1, QStringLiteral("b.bin"), QStringLiteral("乙"), QString(), QByteArray(200000, 'b'), false, QString()});
    QTemporaryDir dir;

    TDownloadProgressForm form;
    EXPECT_EQ(form.Caption(), QStringLiteral("下载进度窗"));
    auto* total = form.findChild<QProgressBar*>(QStringLiteral("ProgressTotal"));
    auto* file = form.findChild<QProgressBar*>(QStringLiteral("ProgressFile"));
    auto* hint = form.findChild<QLabel*>(QStringLiteral("HintLabel"));
    ASSERT_TRUE(total && file && hint);
    EXPECT_TRUE(total->isHidden());

    TDownload d(QStringLiteral("127.0.0.1"));
    d.port = download.port();
    d.DownloadFiles(QStringLiteral("A1"), QString(), &form, QStringLiteral("下载"),
                    {{QStringLiteral("A"), QString(), QStringLiteral("甲"), dir.filePath(QStringLiteral("a.bin"))},
                     {QStringLiteral("B"), QString(), QStringLiteral("乙"), dir.filePath(QStringLiteral("b.bin"))}});
    EXPECT_FALSE(total->isHidden());
    EXPECT_EQ(total->geometry().top(), 33);
    EXPECT_EQ(file->geometry().top(), 63);
    EXPECT_EQ(total->value(), 100);
    EXPECT_EQ(file->value(), 100);
    EXPECT_EQ(hint->text(), QStringLiteral("正在下载乙"));
    EXPECT_FALSE(form.isVisible()) << "hidden at the end";
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("b.bin"))).size(), 200000);
}

TEST(DownloadProgressForm, CancelLabelAsksFirst)
{
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter scope(&presenter);
    TDownloadProgressForm form;
    form.SetShowCancel(true);
    auto* cancel = form.findChild<QLabel*>(QStringLiteral("CancelButton"));
    ASSERT_TRUE(cancel);
    presenter.answers = {IDNO, IDYES};
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(form.cancelled()) << "answering No leaves the download running";
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(form.cancelled());
    ASSERT_EQ(presenter.requests.size(), 2);
    EXPECT_EQ(presenter.requests[0].text, QStringLiteral("要取消下载吗？"));
    EXPECT_EQ(presenter.requests[0].flags, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
}
