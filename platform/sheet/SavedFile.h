#pragma once
// A file saved so that a failure leaves the old one as it was: written beside
// its name, synced, and renamed over the old file only when whole.

#include <QSaveFile>
#include <QString>

namespace orvia {

class TSavedFile {
public:
    // Throws ESheetError when the file cannot be written there.
    explicit TSavedFile(const QString& fileName);
    TSavedFile(const TSavedFile&) = delete;
    TSavedFile& operator=(const TSavedFile&) = delete;

    QSaveFile& Device() { return m_file; }
    // Puts the written file in place; throws ESheetError (the old file kept)
    // when it cannot. The old file's room is given back to the disk off the
    // calling thread: dropping the last link to a large file frees every one
    // of its blocks, which would otherwise be the save's longest wait.
    void Commit();

private:
    QSaveFile m_file;
};

} // namespace orvia
