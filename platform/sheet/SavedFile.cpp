#include "platform/sheet/SavedFile.h"

#include "platform/sheet/SheetError.h"

#include <QFile>

#include <system_error>
#include <thread>

#ifdef __linux__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvia {

namespace {

ESheetError cannotWrite(const QSaveFile& file)
{
    return ESheetError(QStringLiteral("无法写入文件 %1：%2").arg(file.fileName(), file.errorString()));
}

// The file a save replaces, held open across the rename so that the rename
// only drops a name; the last close, which frees the blocks, then runs on a
// thread of its own.
class ReplacedFile {
public:
    explicit ReplacedFile(const QString& fileName)
    {
#ifdef __linux__
        // Non-blocking: a name that turns out to be a FIFO must not stall the save.
        m_fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        struct stat st {};
        if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(m_fd);
            m_fd = -1;
        }
#else
        Q_UNUSED(fileName);
#endif
    }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;
    ~ReplacedFile()
    {
#ifdef __linux__
        if (m_fd >= 0) ::close(m_fd);
#endif
    }

    // After the rename: nothing else refers to the old file.
    void ReleaseInBackground()
    {
#ifdef __linux__
        if (m_fd < 0) return;
        try {
            std::thread([fd = m_fd] { ::close(fd); }).detach();
            m_fd = -1;
        } catch (const std::system_error&) {
            // No thread to spare: closed here, as a plain save would.
        }
#endif
    }

private:
    int m_fd = -1;
};

} // namespace

TSavedFile::TSavedFile(const QString& fileName) : m_file(fileName)
{
    if (!m_file.open(QIODevice::WriteOnly)) throw cannotWrite(m_file);
}

void TSavedFile::Commit()
{
    ReplacedFile old(m_file.fileName());
    if (!m_file.commit()) throw cannotWrite(m_file);
    old.ReleaseInBackground();
}

} // namespace orvia
