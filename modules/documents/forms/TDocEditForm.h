#pragma once
// The document edit form: a new document or a changed one, its kind, title
// and number, the body in the HTML editor with its pictures, the attachment
// files with their editions; saving hands everything to the document rule
// in one request. A refused save keeps what was typed.

#include "framework/forms/TvqRootForm.h"
#include "modules/documents/core/TDocumentRule.h"
#include "modules/documents/forms/TReadManNoFrm.h"

#include <QHash>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QAction;
class QFormLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;
class QTableWidget;

namespace orvia {
class TWebEditor;
}

namespace orvia::modules::documents {

class TDocEditForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TDocEditForm(QWidget* parent = nullptr);
    ~TDocEditForm() override;

    // The kind a new document starts with.
    void SetDefaultKind(const QString& kindNo) { m_defaultKind = kindNo; }
    // 0 new, 1 the stored document `docId`.
    void SetOpenMode(int mode, const QString& docId = QString());
    int OpenMode() const { return m_mode; }

    // Adds the file as a new attachment; replaces the file of the attachment in
    // `row` with a new edition.
    void AddAttachmentFile(const QString& path);
    void NewEdition(int row, const QString& path);
    void RemoveAttachment(int row);
    void InsertPicture(const QString& path);

    // The input of an information field of the kind's format (by its type), or null.
    QWidget* ValueInput(const QString& fieldNo) const;

    // The attachment list under the document, opened or closed.
    void ShowAttachList(bool open);
    bool AttachListOpen() const;
    // A total of attachment sizes as the status line shows it ("512 字节", "1.00 KB", "1,024.00 KB").
    static QString FormatAttachSize(qint64 bytes);
    // The nodes the document is to be under: the ones chosen, else the stored ones.
    QStringList PointList() const;
    QAction* Action(const QString& name) const;

    // The readers chosen for the save (the read-list dialog; a test may answer it). False: cancelled.
    std::function<bool(ReadListChoice& choice)> AskReaders;
    // The nodes chosen for the save, the current ones ticked (a dialog; a test may answer it).
    std::function<bool(QStringList& nodes)> AskNodes;
    // The Word file to load into the body (a file dialog; a test may answer it). Empty: cancelled.
    std::function<QString()> AskWordFile;
    // Turns the Word file into an HTML page in the folder and gives its path;
    // raises with the reason when it cannot. The word processor by default.
    std::function<QString(const QString& wordFile, const QString& folder)> ConvertWord;
    // Whether a word processor that converts Word files is installed.
    static bool WordConverterAvailable();

    // Saves; false (with the reason shown) when refused.
    bool Save();
    QString SavedDocID() const { return m_savedDocId; }

    QComboBox* KindBox = nullptr;
    QComboBox* DeptBox = nullptr;        // "发布部门"
    QDateEdit* TimeEdit = nullptr; // "发布时间"
    QCheckBox* ShareBox = nullptr;      // "是否共享": its publisher's to change
    QLineEdit* PublisherEdit = nullptr; // "发布人": who saved it first (read only)
    QLineEdit* SnEdit = nullptr;        // "序号"
    QLineEdit *TitleEdit = nullptr, *DocNoEdit = nullptr;
    QCheckBox *AutoDocNoBox = nullptr, *FrequentBox = nullptr;
    TWebEditor* Editor = nullptr;
    class TFontTool* FontTool = nullptr;
    QTableWidget* Attachments = nullptr;
    QPushButton *BtnSave = nullptr, *BtnClose = nullptr;
    QLabel *LabelFujian = nullptr, *LabelSize = nullptr;
    QToolButton* ToolButton11 = nullptr;

protected:
    void FormShow() override;

private:
    TADOConnection& connection() const;
    void loadKinds();
    void loadDocument();
    void fillAttachments();
    void buildValueInputs();
    void loadNumbering();
    void attachmentsChanged();
    void setReaders();
    void classify();
    void loadWord();
    void showPublishing(const QString& deptNo, const std::optional<DateTime>& time);
    QString m_defaultKind, m_docId, m_savedDocId;
    int m_mode = 0;
    std::vector<DocAttachment> m_attachments;
    QFormLayout* m_valuesLayout = nullptr;
    std::vector<std::pair<QString, QWidget*>> m_values;
    // The information fields at the places of the kind's own layout, when it has one.
    QWidget* m_layoutPanel = nullptr;
    class TDocDynamicDefinedControl* m_layout = nullptr;
    std::unique_ptr<TDocumentRule> m_rule;
    bool m_loaded = false;
    bool m_mustRead = false;
    // The stored publishing time, kept whole while its day is not changed.
    std::optional<DateTime> m_publishTime;
    int m_docNoFashion = -1;
    std::optional<ReadListChoice> m_readers; // none: the stored read list stays
    std::optional<QStringList> m_nodes;       // none: the stored nodes stay
    QWidget* m_attachPanel = nullptr;
    QHash<QString, QAction*> m_actions;
    std::unique_ptr<QTemporaryDir> m_temp; // this window's converted pages
};

} // namespace orvia::modules::documents
