#pragma once
// "使用向导": the must-know documents the operator has not marked as known,
// category by category; each with its description, its detailed document
// ("详细>>") when it has one, and "我知道了" to take it off the list.
// "再次阅读" lists the known ones to bring them back.

#include "framework/forms/TvqRootForm.h"
#include "modules/help/mustknow/GuideDocuments.h"

#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTextBrowser;
class QVBoxLayout;

namespace orvia::help {

class THelpLabel;

// The detailed document: its web archive shown as a page, the archive's
// files in a folder of this window's own (removed when it closes); a link
// of the page goes to the system's browser, and only an http or https one.
class TYZYH_ShowTextForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TYZYH_ShowTextForm(QWidget* parent = nullptr);
    // False (nothing to show) when the document has no detailed text.
    bool ShowDocument(const QString& docNo, const QString& docName);
    QTextBrowser* WebBrowser = nullptr;
    QPushButton* BtnKnow = nullptr;
    QPushButton* BtnClose = nullptr;
    // Where a clicked link goes; the system's browser by default.
    std::function<void(const QUrl&)> OpenExternal;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

class TYZYHForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TYZYHForm(QWidget* parent = nullptr);

    // Recomputes the category and the lists, as each showing does.
    void Refresh();
    int CurrentCategory() const { return m_category; }
    void SetCategory(int category);
    // The entries shown: "<n>   <name>" of each.
    QStringList Entries() const;
    void MarkKnown(const QString& docNo);
    void ReadAgain(const QString& docNo);
    // "详细>>": the document window over the wizard; true when it was shown.
    bool ShowDetail(const QString& docNo, const QString& docName);
    // "再次阅读": the known documents' dialog.
    void ShowKnown();
    QList<TGuideDocument> Known() const { return m_known; }

    THelpLabel* CategoryLabels[GuideCategoryCount] = {};
    QPushButton* SpeedButton1 = nullptr; // 再次阅读
    QPushButton* btnClose = nullptr;
    QWidget* ScrollBoxInfo = nullptr;

protected:
    void FormShow() override;
    // The document window is shown modally; tests look in between.
    virtual int ShowDocumentWindow(TYZYH_ShowTextForm& window);
    virtual int ShowKnownDialog(TvqRootForm& dialog);

private:
    void build(QVBoxLayout* into, const QList<TGuideDocument>& docs, bool known);
    int loginId() const;
    TADOConnection& connection() const;

    int m_category = 1;
    QList<TGuideDocument> m_unread, m_known;
    QTimer m_refresh;
};

} // namespace orvia::help
