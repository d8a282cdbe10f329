#pragma once
// The document edit form: a new document or a changed one, its kind, title
// and number, the body in the HTML editor with its pictures, the attachment
// files with their editions; saving hands everything to the document rule
// in one request. A refused save keeps what was typed.

#include "framework/forms/TvqRootForm.h"
#include "modules/documents/core/TDocumentRule.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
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

    // The input of an information field of the kind's format, or null.
    QLineEdit* ValueInput(const QString& fieldNo) const;

    // Saves; false (with the reason shown) when refused.
    bool Save();
    QString SavedDocID() const { return m_savedDocId; }

    QComboBox* KindBox = nullptr;
    QLineEdit *TitleEdit = nullptr, *DocNoEdit = nullptr;
    QCheckBox *AutoDocNoBox = nullptr, *FrequentBox = nullptr;
    TWebEditor* Editor = nullptr;
    QTableWidget* Attachments = nullptr;
    QPushButton *BtnSave = nullptr, *BtnClose = nullptr;

protected:
    void FormShow() override;

private:
    TADOConnection& connection() const;
    void loadKinds();
    void loadDocument();
    void fillAttachments();
    void buildValueInputs();
    QString m_defaultKind, m_docId, m_savedDocId;
    int m_mode = 0;
    std::vector<DocAttachment> m_attachments;
    QFormLayout* m_valuesLayout = nullptr;
    std::vector<std::pair<QString, QLineEdit*>> m_values;
    std::unique_ptr<TDocumentRule> m_rule;
    bool m_loaded = false;
};

} // namespace orvia::modules::documents
