// A saved file replaces the old one only when whole, whatever stands at its
// name, and gives back what it held of the old file once it is in place.

#include "platform/sheet/SavedFile.h"
#include "platform/sheet/SheetError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace orvia;

namespace {

QByteArray contentOf(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void save(const QString& fileName, const QByteArray& bytes)
{
    TSavedFile file(fileName);
    file.Device().write(bytes);
    file.Commit();
}

int openDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size()); }

// The number of descriptors open once they come back to `expected`, or after two seconds.
int descriptorsSettledAt(int expected)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int open = openDescriptors();
    for (; open != expected && std::chrono::steady_clock::now() < until; open = openDescriptors())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return open;
}

} // namespace

TEST(SavedFileTest, ReplacesTheOldFileAndLetsGoOfIt)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("grid.xls"));
    save(name, "first");
    const int before = openDescriptors();
    // A large old file too: its blocks are given back off the saving thread.
    save(name, QByteArray(4 << 20, 'x'));
    for (int i = 0; i < 20; ++i)
        save(name, "save " + QByteArray::number(i));
    EXPECT_EQ(contentOf(name), "save 19");
    EXPECT_EQ(descriptorsSettledAt(before), before) << "every old file held across its rename is closed";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("grid.xls")}) << "no file left beside it";
}

TEST(SavedFileTest, ASaveThatFailsLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("grid.xml"));
    save(name, "old");
    {
        // Given up before its commit (an error while writing): nothing is put in place.
        TSavedFile file(name);
        file.Device().write("half of a new file");
    }
    EXPECT_EQ(contentOf(name), "old");

    // A folder that cannot be replaced stands at the name by the time of the commit.
    const QString folderName = dir.filePath(QStringLiteral("taken"));
    TSavedFile file(folderName);
    file.Device().write("new");
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("taken/inside")));
    EXPECT_THROW(file.Commit(), ESheetError);
    EXPECT_TRUE(QFileInfo(folderName + QStringLiteral("/inside")).isDir()) << "the folder is kept";

    EXPECT_THROW(TSavedFile(dir.filePath(QStringLiteral("no such folder/grid.xls"))), ESheetError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("grid.xml")});
}

// A pipe at the name is replaced like any file; holding it open must not wait for a writer.
TEST(SavedFileTest, APipeAtTheNameDoesNotStallTheSave)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("pipe.xls"));
    const QByteArray path = QFile::encodeName(name);
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    // Should the save wait for a writer after all, one comes after five seconds, so the test ends.
    std::jthread rescue([path](std::stop_token stop) {
        for (int i = 0; i < 500 && !stop.stop_requested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (stop.stop_requested()) return;
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
    const auto begin = std::chrono::steady_clock::now();
    save(name, "after the pipe");
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(4));
    rescue.request_stop();
    EXPECT_EQ(contentOf(name), "after the pipe");
}
