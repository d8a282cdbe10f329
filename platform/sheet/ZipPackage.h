#pragma once
// The zip container of an .xlsx package, read with zlib: the central
// directory at open, and one part at a time as a device that unpacks as it is
// read, checks the part's CRC at its end and fails once more bytes came out
// than the caller allows, whatever the directory claimed.
//
// (The zip library that ships with Qt ports carries the same C names as the
// one the .xlsx writer links, and one process cannot hold both.)

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>

namespace orvia {

class ZipPackage {
public:
    struct Entry {
        QString name;
        uint16_t method = 0; // 0 stored, 8 deflated
        uint32_t crc = 0;
        int64_t packedSize = 0;
        int64_t size = 0;
        int64_t localOffset = 0;
    };

    // Throws ESheetError when the file is no complete zip archive.
    explicit ZipPackage(const QString& fileName);
    ~ZipPackage();

    // The entry of that name (compared ignoring case), or null.
    const Entry* Find(const QString& name) const;
    // Opens the entry for reading; `limit` bounds the bytes it may give.
    std::unique_ptr<QIODevice> Open(const Entry& entry, int64_t limit);

private:
    QString m_fileName;
    QFile m_file;
    QHash<QString, Entry> m_entries; // by lower-case name
};

// The device of one part: read() gives the unpacked bytes. After the end,
// failed() tells why it ended early (empty when it did not).
class ZipPartDevice : public QIODevice {
public:
    ZipPartDevice(QFile& file, const ZipPackage::Entry& entry, int64_t dataOffset, int64_t limit);
    ~ZipPartDevice() override;
    bool isSequential() const override { return true; }
    const QString& failed() const { return m_failed; }
    bool overflowed() const { return m_overflow; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 fail(const QString& why);

    QFile& m_file;
    ZipPackage::Entry m_entry;
    int64_t m_next;      // file offset of the next packed bytes
    int64_t m_packedLeft;
    int64_t m_limit;
    int64_t m_out = 0;
    uint32_t m_crc = 0;
    bool m_end = false;
    bool m_overflow = false;
    QString m_failed;
    struct Inflater;
    std::unique_ptr<Inflater> m_z;
    QByteArray m_in;     // packed bytes read ahead
    qsizetype m_inAt = 0; // of which those before this are used
};

} // namespace orvia
