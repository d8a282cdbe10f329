#pragma once
// The column chooser with column classes ("显示模式"): named arrangements of
// one grid's columns that each operator keeps per form and grid, one tab per
// class. A class remembers which columns stand in the grid and in which
// order, and which are kept in the side box; the others are hidden. The
// classes of one operator, form and grid are one setting row (type 19),
// written when the dialog is confirmed or a class is added, renamed or
// deleted. "标准模式" is made when there is none and can be neither renamed
// nor deleted.
//
//     TDialogFilterColumnEx dialog(dm.LayoutStore(), dm.Phrases.get());
//     if (dialog.Execute(grid, fixed, groups, tab, kinds, "DBGridEh1", "TAF068Form", handlerNo) == mrOk)
//         applyGridColumnScheme(grid, store, handlerNo, dialog.CurrentPage, ...);

#include "framework/dialogs/DialogFilterColumn.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QMenu;
class QTabBar;

namespace orvia {

class IGridLayoutStore;
class IPhrase;
class TColumnSchemeText;

class TDialogFilterColumnEx : public TDialogFilterColumn {
    Q_OBJECT
public:
    explicit TDialogFilterColumnEx(IGridLayoutStore& store, IPhrase* phrases = nullptr, QWidget* parent = nullptr);

    QTabBar* ClassTabControl = nullptr;
    QPushButton* SettingBtn = nullptr; // "分类设置", hidden; the picture beside it opens the menu
    QLabel* PopImage = nullptr;
    QMenu* ColumnExPopupMenu = nullptr;
    QAction* ActAddClass = nullptr;
    QAction* ActEditClass = nullptr;
    QAction* ActDelClass = nullptr;

    // Shows the classes of the grid for the operator and the form, the tab at
    // `tabIndex` current, modally. Afterwards CurrentPage names the class to
    // apply (after OK, and after a class was added, renamed or deleted), or is
    // empty.
    int Execute(TDBGrid& grid, const TRegiItems* fixedGroups, const TRegiItems* groups, int tabIndex,
                const QString& kindFieldsText, const QString& gridName, const QString& formsMark,
                const QString& handlerNo);
    // Execute without the modal loop (the dialog is left open).
    void Prepare(TDBGrid& grid, const TRegiItems* fixedGroups, const TRegiItems* groups, int tabIndex,
                 const QString& kindFieldsText, const QString& gridName, const QString& formsMark,
                 const QString& handlerNo);
    QString CurrentPage;
    bool Modified() const { return m_modified; }
    // The caption of the selected tab (of tab 0 when none is selected).
    QString CurrentClassName() const;

    void ActAddClassExecute();
    void ActEditClassExecute();
    void ActDelClassExecute();
    void BitBtn1Click() override;
    void ApplyGroupChoice() override;
    // A class name as the name dialog accepts it, or the refusal's text.
    static QString NameRefusal(const QString& name);

protected:
    void ListsMoved() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TClassPage {
        QString Name;
        QStringList Side;  // kept in the side box, in its order
        QStringList Shown; // in the grid, in its order
    };
    void loadPages();
    void fillTabs(const QString& current);
    void showClass(const QString& name);
    void storeCurrent();
    void saveAll();
    void updateClassActions();
    void refreshTabVisibility();
    bool askName(QString& name);
    int pageIndex(const QString& name) const;

    IGridLayoutStore& m_store;
    IPhrase* m_phrases;
    TDBGrid* m_grid = nullptr;
    const TRegiItems* m_movableGroups = nullptr;
    QString m_handlerNo;
    QString m_formsMark;
    QString m_tableMark;
    QStringList m_kindFields;
    std::vector<TClassPage> m_pages;
    bool m_modified = false;
    bool m_filling = false;
};

} // namespace orvia
