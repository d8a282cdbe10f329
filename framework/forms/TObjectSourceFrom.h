#pragma once
// "对象附件窗": the files kept with an object of the system (a report, or
// another thing named by an object kind and a number) in TAF309. Files are
// added and deleted at once; the window downloads a file to a place the
// operator chooses and opens a copy of it from the temp folder.
//
//     TObjectSourceFrom window(dm.DBConn, this);
//     window.RelevancyObjectKind = kind;
//     window.RelevancyNo = number;
//     window.LoadAttachments();     // once
//     window.RefreshAttachments();  // before each showing
//     window.ShowModal();

#include "framework/data/ado/TTAF309DataAccess.h"
#include "framework/forms/TvqDialog.h"
#include "platform/ui/DataSource.h"

#include <functional>

namespace orvia {

class TADOConnection;
class TAction;
class TDBGrid;

class TObjectSourceFrom : public TvqDialog {
    Q_OBJECT
public:
    explicit TObjectSourceFrom(TADOConnection& connection, QWidget* parent = nullptr);
    ~TObjectSourceFrom() override;

    QString RelevancyObjectKind;
    QString RelevancyNo;
    // The object's files, by the kind and number set now; RefreshAttachments reads them again.
    void LoadAttachments();
    void RefreshAttachments();
    // Stores the files that exist, can be read and are not empty (others are
    // reported and left out), with the object's kind and number, all in one
    // batch: none of them is stored when one fails.
    void AddFiles(const QStringList& paths);
    // The current file goes from the account set, without a question.
    void DeleteAttachment();
    // Saves the current file where the operator chooses; an existing file is
    // replaced only on "是", and a failed write leaves it as it was.
    void DownloadAttachment();
    // Opens a copy of the current file: temp folder + "~temp" + n + its name, the first n free.
    void OpenAttachment();

    TDBGrid* Grid = nullptr;
    // The object's files, with their bytes.
    TTAF309DataAccess Files;
    TADODataSet& Rows = Files.DataSet();
    TDataSource DataSource;

    // Seams for the file choices and the opening of a file (tests answer them).
    std::function<QStringList()> ChooseFilesToAdd;
    std::function<QString(const QString& fileName, const QString& fileType)> ChooseSaveFile;
    std::function<void(const QString& path)> OpenFile;

private:
    void updateActions();
    QByteArray currentBytes();
    void showRows();
    TADOConnection& m_connection;
    TAction* m_delete = nullptr;
    TAction* m_download = nullptr;
    TAction* m_open = nullptr;
};

} // namespace orvia
