#pragma once
// The files attached to one bill, kept in the account set (TAF310) so that
// every workstation sees them: add a file (up to the size limit), save one
// to a folder, remove one.

#include "framework/forms/TvqDialog.h"

#include <functional>

class QListWidget;

namespace orvia {

class TADOConnection;

class TBillAttachDialog : public TvqDialog {
    Q_OBJECT
public:
    TBillAttachDialog(TADOConnection& connection, const QString& blKindNo, const QString& blNo, QWidget* parent = nullptr);

    // The largest file kept, in KB: the setting Attachments/MaxSizeKB, 10240 by default.
    static qint64 MaxSizeKB();
    QListWidget* List() const { return m_list; }
    // Raises with the reason when the file cannot be read or is too large.
    void AddFile(const QString& path);
    void SaveTo(int row, const QString& path);
    void Remove(int row);
    void Reload();
    // Seams for the file choices (empty answer: nothing chosen).
    std::function<QString()> ChooseFileToAdd;
    std::function<QString(const QString& name)> ChooseFileToSave;

private:
    void run(const std::function<void()>& work);
    TADOConnection& m_connection;
    QString m_kind, m_no;
    QStringList m_keys;
    QListWidget* m_list;
};

} // namespace orvia
