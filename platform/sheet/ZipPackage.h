#pragma once
// The zip container of an .xlsx package, read with libzip: the directory at
// open, and one part at a time as a device that unpacks as it is read (libzip
// checks the part's CRC at its end) and fails once more bytes came out than
// the caller allows, whatever the directory claimed.
//
// (libzip, not minizip: the .xlsx writer links minizip, and the minizip-based
// readers bring a second copy of its C names into the one process.)

#include <QIODevice>
#include <QString>
#include <QHash>
#include <QList>
#include <QPair>
#include <cstdint>
#include <memory>

struct zip;
struct zip_file;

namespace orvia {

class ZipPackage {
public:
    struct Entry {
        QString name;
        uint16_t method = 0; // 0 stored, 8 deflated
        uint32_t crc = 0;
        int64_t packedSize = 0;
        int64_t size = 0;
        uint64_t index = 0;  // in the archive's directory
    };

    // Throws ESheetError when the file is no complete zip archive.
    explicit ZipPackage(const QString& fileName);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // The entry of that name (compared ignoring case), or null.
    const Entry* Find(const QString& name) const;
    // Opens the entry for reading; `limit` bounds the bytes it may give.
    std::unique_ptr<QIODevice> Open(const Entry& entry, int64_t limit);

    // Writes a new package of the parts (name, bytes), deflated, in place of
    // any file of that name; the file appears only once it is whole.
    static void Write(const QString& fileName, const QList<QPair<QString, QByteArray>>& parts);

private:
    QString m_fileName;
    zip* m_archive = nullptr;
    QHash<QString, Entry> m_entries; // by lower-case name
};

// The device of one part: read() gives the unpacked bytes. After the end,
// failed() tells why it ended early (empty when it did not).
class ZipPartDevice : public QIODevice {
public:
    ZipPartDevice(zip_file* file, int64_t limit);
    ~ZipPartDevice() override;
    bool isSequential() const override { return true; }
    const QString& failed() const { return m_failed; }
    bool overflowed() const { return m_overflow; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 fail(const QString& why);

    zip_file* m_file;
    int64_t m_limit;
    int64_t m_out = 0;
    bool m_end = false;
    bool m_overflow = false;
    QString m_failed;
};

} // namespace orvia
