#pragma once
// "附件查看窗": the files attached to one bill, or with no bill number to its
// kind as a whole, kept in the account set (TAF310) so that every workstation
// sees them. Files added and attachments removed are only listed until "确定"
// stores them all in one call, whole or not at all; the cancel button writes
// nothing.

#include "framework/forms/TvqDialog.h"

#include <functional>

class QListWidget;

namespace orvia {

class TADOConnection;
class TAction;

class TBillAttachDialog : public TvqDialog {
    Q_OBJECT
public:
    // Lists the stored attachments of the bill (of a kind that is given).
    TBillAttachDialog(TADOConnection& connection, const QString& blKindNo, const QString& blNo, QWidget* parent = nullptr);
    ~TBillAttachDialog() override;

    // CheckBillKind, then the window modally; mrCancel without a kind.
    int ShowAttachments();
    // The same for another bill: its attachments are loaded first.
    int ShowAttachments(const QString& blKindNo, const QString& blNo);
    // False, after "单据种类不允许为空!", for an empty kind.
    bool CheckBillKind();
    // The largest file kept, in KB: the setting Attachments/MaxSizeKB, 10240 by default.
    static qint64 MaxSizeKB();
    QListWidget* GridAttach() const { return m_list; }
    // The stored attachments of the bill.
    void LoadAttachments();
    // Lists the files; a missing, empty or too large one is left out (the
    // last two with a message). The same file twice gives two attachments.
    void AddFiles(const QStringList& paths);
    // Takes the current row off the list; the stored one goes on "确定".
    void DeleteAttachment();
    // Opens the current row: a listed file where it lies, a stored one from a
    // copy in the temp folder ("~temp" + n + its name, the first n free).
    void OpenAttachment();
    // Stores the listed files and removes the stored attachments taken off the
    // list, together or not at all. A file gone missing asks whether to go on
    // without it; "否" stores nothing and gives false, as does a file that
    // cannot be read (named) or a refusal of the server (raised).
    bool SaveAttachments();
    // The folder the stored attachments are opened from (one for the run,
    // removed as it ends); emptied when the window closes.
    static QString TempFolder();
    static void ClearTempFolder();

    // Seams for the file choice and the opening of a file (tests answer them).
    std::function<QStringList()> ChooseFilesToAdd;
    std::function<void(const QString& path)> OpenFile;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Entry {
        QString attachNo; // empty: listed since the window opened, not yet stored
        QString name, type, path;
    };
    void showEntries();
    void updateActions();
    // The file's size, or -1 when it cannot be stored (after saying why).
    qint64 uploadSize(const QString& path);
    TADOConnection& m_connection;
    QString m_kind, m_no;
    std::vector<Entry> m_entries;
    QListWidget* m_list;
    TAction* m_delete = nullptr;
    TAction* m_open = nullptr;
};

// The name the bill forms and the approval desk know the window by.
using TTAF310Form = TBillAttachDialog;

} // namespace orvia
