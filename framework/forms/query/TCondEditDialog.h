#pragma once
// The editor of one query template ("条件组编辑窗"): the object's offered
// conditions as candidates, the template's left and right columns, the
// value of each placed condition as a default the user may change or a
// fixed value (with a date period for date conditions), the name and the
// description; "确定" checks and saves the template.

#include "framework/forms/TvqDialog.h"

#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace orvia {

class TQueryTemplate;
class TRadioGroup;

class TCondEditDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TCondEditDialog(QWidget* parent = nullptr);

    TQueryTemplate* Template = nullptr;
    QPointer<QWidget> ConditionPanel;
    bool CanConfigure = false;
    QString ListSql, ListTable, KeyField;

    // Loads the template (-1 new); the caller then shows the dialog.
    virtual void Execute(int templateNo, const QString& objectNo, bool asCopy);
    int TemplateNo = -1;

    QLineEdit* CondName;
    QLineEdit* CondStr;
    QLineEdit* ConMaker;
    QCheckBox* CheckIfServer;
    QListWidget* lbSelected;
    QListWidget* lbLeftSelect;
    QListWidget* lbRightSelect;
    QAction* Act2Select;
    QAction* Act2SelectAll;
    QAction* Act2UnSelect;
    QAction* Act2UnSelectAll;
    QAction* ActLToR;
    QAction* ActALLLToR;
    QAction* ActRToL;
    QAction* ActAllRToL;
    QAction* ActLeftvalue;
    QAction* ActRightvalue;
    QAction* ActSetOrder;
    QAction* ActSetOrder2;
    QAction* ActSave;
    QAction* actSetCondition;

    // The captions of a list, in order.
    static QStringList Captions(const QListWidget* list);
    // Moves the chosen (or all) items of source to target, with the grouping rules.
    void MoveItems(bool all, QListWidget* source, QListWidget* other, QListWidget* target);
    // Selects the chosen-together mates of the selected items in the list.
    void SelectMates(QListWidget* list);
    void RefreshValueTexts();
    // The value window of a placed condition; `settle` (for tests) runs inside it before it closes.
    void EditValue(QListWidget* column, const std::function<void(class TvqDialog&)>& settle = {});
    // A drop of the source's selected items on the target list before the row
    // (-1: no item under the mouse), by the rules of the lists; false when refused.
    bool CanDrop(const QListWidget* source, const QListWidget* target, int row) const;
    bool DropItems(QListWidget* source, QListWidget* target, int row);
    // "请选择向左移或向右移" over a left column item: back to the candidates or to the right.
    TForm* MoveChooser();
    QAction* actSelectLeft;
    QAction* actSelectRight;
    // The left column's hint for its current item (Timer1 keeps it up to date).
    void UpdateLeftHint();
    QTimer* Timer1;
    // The model's lookup combos offer "<本人>" while the editor is open.
    void SetLookupDesignMode(bool on);

    // The checks before saving; the message, or empty when the template may be saved.
    virtual QString CheckBeforeSave();
    bool Save();

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual QString emptyNameMessage() const { return QStringLiteral("查询名不允许为空。"); }
    virtual QString sameNameMessage() const { return QStringLiteral("已经存在相同名称的自定义查询，查询名不允许重复。"); }
    void loadLists(bool keepNames);
    void sortColumn(QListWidget* column);
    void putBackInMasterOrder(QListWidget* list);

    QString m_objectNo;
    int m_conditionCount = 0;
    QStringList m_master;
    QWidget* m_candidatesBox = nullptr;
    QWidget* m_fieldsBox = nullptr;
    TForm* m_moveChooser = nullptr;
    QPointer<class QLabel> m_panelView;
};

} // namespace orvia
