#pragma once
// "对象帮助": everything the help centre knows of one object on pages: what
// it is for (with its main flow chart), its fields, its own and its kind's
// common operations, its configurable functions (switched here by the super
// user), the must-know documents of its object type. Pages without items are
// hidden. Every help entry of the program ends in this window.

#include "framework/forms/TvqRootForm.h"
#include "modules/help/HelpItems.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace orvia {
class TObjectFlowViewForm;
}

namespace orvia::help {

class TVqHelpObjectForm : public TvqRootForm {
    Q_OBJECT
public:
    // The pages in tab order; the start page is one of these.
    enum Page { pgDescription = 0, pgFields, pgOperations, pgCommonOperations, pgFunctions, pgMustKnow, pgVideo, PageCount };

    explicit TVqHelpObjectForm(QWidget* parent = nullptr);

    // Fills the window for the object: the items handed over (those of a help
    // page), or those of the form `formsNo` (the object's main form when
    // empty). The start page is made current when it is shown, and the
    // locate key (a phrase number, an operation name, a function or document
    // number) chooses its row. The caller shows the window.
    void ShowObjectHelp(int objectNo, const QString& formsNo, const QString& locateKey, const THelpItems* helpItems,
                        int startPage, const QString& title);

    // Shows only the field page (the window 700 x 450), as the field help of a form does.
    void ShowFieldPageOnly();

    // The start page of the help kind "1" … "5" of ExecuteObjectHelp.
    static int StartPageOfKind(const QString& kind);
    // Whether the shown page (by its index) has any item.
    bool PageVisible(int page) const;

    QTabWidget* PageControlHelp = nullptr;
    QTextEdit* FObjectDescr = nullptr;
    QWidget* Panel22 = nullptr; // the flow chart's place on the description page
    QListWidget* GridZD = nullptr;
    QListWidget* GridCZ = nullptr;
    QListWidget* GridTY = nullptr;
    QListWidget* GridGN = nullptr;
    QListWidget* GridYZYH = nullptr;
    QTextEdit* RichEditZD = nullptr;
    QTextEdit* RichEditCZ = nullptr;
    QTextEdit* RichEditTY = nullptr;
    QTextEdit* RichEditGN = nullptr;
    QTextEdit* RichEditYZYH = nullptr;
    QPushButton* BtnClose = nullptr;
    QLabel* LabelGN = nullptr;
    QPushButton* BtnGN = nullptr; // "启用" or "停用" of the current function
    QPushButton* BtnKnow = nullptr;
    TObjectFlowViewForm* FlowForm() const { return m_flow; }
    QWidget* VideoContent() const { return m_video; }
    const THelpItems& Items() const { return m_items; }

    // BtnGN: starts or stops the current function after asking.
    void SwitchFunction();
    // BtnKnow: marks the current document read.
    void MarkKnown();

private:
    struct Row {
        QString key;  // phrase number, function or document number
        QString name; // the list's caption
        QString itemName;
        QString text;
        bool flag = false; // functions: started; documents: read
    };
    void buildPage(int page, const QString& caption, QListWidget*& grid, QTextEdit*& text, const QString& column);
    void fillList(QListWidget* grid, const QList<Row>& rows);
    void showItemText(QTextEdit* box, const Row* row) const;
    void pageChanged();
    void locate();
    void readFunctions();
    void readMustKnow();
    const Row* currentRow(QListWidget* grid) const;
    bool superUser() const;

    int m_objectNo = 0;
    int m_objectType = 0;
    QString m_locateKey;
    int m_startPage = 0;
    THelpItems m_items;
    QList<Row> m_rows[PageCount];
    QListWidget* m_grids[PageCount] = {};
    QTextEdit* m_texts[PageCount] = {};
    QWidget* m_tabs[PageCount] = {};
    QString m_captions[PageCount];
    bool m_visible[PageCount] = {};
    TObjectFlowViewForm* m_flow = nullptr;
    QWidget* m_video = nullptr; // the online content of the video page
};

} // namespace orvia::help
