#pragma once
// The dialog "设置显示字段" of a grid: every offered column is shown in the
// grid ("显示字段"), kept out of it but shown in its side box ("侧显字段"), or
// hidden ("隐藏字段"), and the shown and side columns stand in the order of
// their lists. The caller fills it from the grid, shows it and, on OK,
// applies the choice to the same grid; saving the layout is the caller's.
//
// Columns never offered: blank titles, the system columns (ROWNO,
// VQResultMark, MARK, Check, MasterMark) and columns with a Tag of their own
// (frozen columns keep their leading places; -1 marks a column hidden by a
// column class). Fixed fields may not become side columns.

#include "framework/controls/TGroupProcess.h"
#include "framework/controls/TSelectItems.h"
#include "platform/ui/Form.h"

class QAction;
class QCheckBox;
class QListWidget;
class QPushButton;

namespace orvia {

class TDBGrid;
class TSetColGroupFrm;

class TDialogFilterColumn : public TForm {
    Q_OBJECT
public:
    explicit TDialogFilterColumn(QWidget* parent = nullptr);

    QListWidget* lbUnselect = nullptr;  // shown in the grid
    QListWidget* lbSelected = nullptr;  // side box
    QListWidget* lbUnVisible = nullptr; // hidden
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QCheckBox* UseGroupBox = nullptr;
    QCheckBox* VQ_GroupBox0 = nullptr;
    QCheckBox* VQ_GroupBox1 = nullptr;
    QCheckBox* VQ_GroupBox2 = nullptr;
    QPushButton* SetGruopBtn = nullptr; // hidden unless an owner shows it
    QAction* actSelect;
    QAction* actUnselect;
    QAction* actUp;
    QAction* actDown;
    QAction* actSelectAll;
    QAction* actUnSelectAll;
    QAction* actVisSelect;
    QAction* actUnVisselect;
    QAction* actVisSelectAll;
    QAction* actUnVisSelectAll;
    QAction* actVisUp;
    QAction* actVisDown;

    // Fills the lists from the grid's columns; kind fields (numeric or
    // statistic fields) may be drawn bold and sorted first.
    void LoadFromGridEh(TDBGrid& grid, const QStringList* kindFields = nullptr);
    // Writes visibility, order and hidden marks back to the grid.
    void ApplyToGridEh(TDBGrid& grid) const;
    void SetFixedFields(const QString& commaText);
    // The fixed fields, in upper case.
    const QStringList& FixedFields() const { return m_fixed; }
    void SetUseGroup(bool on);
    // 1: numeric fields; 2: statistic fields (captions of the two filters).
    void SetFieldKindMode(int mode);
    void ResetGroupFilter();
    // The message prefix about fixed fields a move refused.
    virtual QString GetFixedFieldsText() const { return QStringLiteral("以下固定字段不能侧显:"); }
    // OK: refused while no column is shown.
    virtual void BitBtn1Click();

    // The column groups of the grid (either may be null). Members of a
    // movable group that names more than one shown field of the grid stand
    // together in both lists, and moves up and down take whole groups.
    void SetGroups(const TRegiItems* groups, const TRegiItems* fixedGroups);
    bool UseGroups() const { return m_useGroups; }
    // Opens the group dialog over the current lists; OK applies its choice.
    void SetGruopBtnClick();
    TSetColGroupFrm* GroupDialog() const { return m_groupDialog; }
    // Shows the ticked groups and puts the others into the side box.
    virtual void ApplyGroupChoice();

    // A drop of the selected entries of `source` on `target` before its entry
    // t (t = its entry count: at the end), as dragging with the mouse does.
    void DropOn(QListWidget* target, QListWidget* source, int t);
    // The small popup a double click on a side entry opens: back into the
    // grid ("SpeedButton13"), hidden ("SpeedButton14"), or nothing.
    TForm* MovePopup();

    TSelectItems& SelectItems() { return m_items; }
    QStringList ExcludedFields;

protected:
    // After every move between or within the shown and side lists.
    virtual void ListsMoved() {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    TDBGrid* Grid() const { return m_grid; }
    void fillLists();

private:
    void updateActions();
    void regroup();
    void regroupList(bool selectedList);
    void regroupKeepingSelection();
    void widenToGroups(QListWidget* box, int delta);
    void widenDropToGroup(QListWidget* box, int t);
    void rebuildAt(QListWidget* box, int t);
    QListWidget* listOfViewport(QObject* viewport) const;
    QStringList preCheckedGroups() const;
    TSelectItems::TView viewOf(const QListWidget* box) const;
    QList<TSelectItem*> chosen(QListWidget* list) const;
    void selectItems(QListWidget* list, const QList<TSelectItem*>& items);
    void moveShown(bool side);
    void moveSide(bool toShown);
    void hide(bool hideThem);
    void moveWithin(QListWidget* box, bool selectedList, int delta);
    void selectAllThen(QListWidget* box, QAction* action);
    void filterClicked(QCheckBox* box);
    QListWidget* makeList(const char* name, const QString& caption, QWidget* parent, QWidget*& panel);

    TSelectItems m_items;
    QStringList m_fixed;
    bool m_hasKindFields = false;
    bool m_showKindFields = false;
    int m_fieldKindMode = 1;
    TDBGrid* m_grid = nullptr;
    const TRegiItems* m_groups = nullptr;
    const TRegiItems* m_fixedGroups = nullptr;
    bool m_useGroups = false;
    TSetColGroupFrm* m_groupDialog = nullptr;
    TForm* m_movePopup = nullptr;
    int m_hiddenDropIndex = -1;
};

} // namespace orvia
