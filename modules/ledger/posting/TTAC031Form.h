#pragma once
// "凭证模板设置": the voucher templates of the bill kinds, each a head (the
// kind and, for a sub-item template, the sub-item) with the voucher rows it
// makes: group, side, subject, amount item, merge mark and summary; and the
// posting modes of the kinds ("出账模式设置").

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TDatasetX;
class TDBGrid;
}

namespace orvia::modules::ledger {

class TTAC031SetModeDg;
class TTAC031_BatchCopyDg;

class TTAC031Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC031Form(QWidget* parent = nullptr);
    ~TTAC031Form() override;
    static TBillFormDescriptor Describe();

    // The posting mode of a mode key ("TBC003", "ZJCZ" ...): "0" or "1".
    QString PostingMode(const QString& key) const;
    // "模式设置": the posting-mode dialog for a mode key; on "确定" the five
    // modes are written back. True when written.
    bool ChooseMode(const QString& key);
    // How the dialog is answered (tests); empty: modally.
    std::function<int(TTAC031SetModeDg&)> runModeDialog;
    // "复制": the rows (TAC032 IDs) of a sub-item template copied into the
    // templates of the target sub-items of the kind, all or none; the message
    // of the failure, empty when copied.
    QString BatchCopy(const QString& kind, int fieldType, const QList<int>& rowIds, const QStringList& targets);
    // "批量复制": the rows of the current sub-item template copied by the
    // batch copy dialog into the sub-items chosen there; true when saved.
    bool BatchCopyRows();
    // How the dialog is run (tests); empty: modally.
    std::function<void(TTAC031_BatchCopyDg&)> runBatchCopyDialog;

    // The bill kinds under their families' group nodes, those of objects the
    // operator may not use left out (and a group left empty); in posting by
    // company account the fund kinds give way to WLLX and GSZH.
    QTreeWidget* BlKindTreeView = nullptr;
    // The chosen kind's sub-items, each with the number of its template rows "(n)".
    QTreeWidget* GetPayTreeView = nullptr;
    // The rows of the kind's general template, which a sub-item template's
    // vouchers take as well: shown, not edited, beside the sub-item's own.
    TADODataSet Inherited;
    TDBGrid* InheritedGrid = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LabelBlField = nullptr;
    // The sub-item search: 300 ms after the user stops typing, the first
    // sub-item whose name contains the text is chosen in the tree.
    QLabel* SearchLabel = nullptr;
    QLineEdit* EmpNmEdit = nullptr;
    // Deliveries posted by detail keep templates per kit or per product class.
    QWidget* GrRadio = nullptr;
    QRadioButton* KitRadio = nullptr;
    QRadioButton* ClassRadio = nullptr;
    // "设置": editing the chosen template (a new one when it has none). A
    // sub-item with items below it carries none: when it still holds one, the
    // user is offered its deletion. True when editing started.
    bool Intercalate();
    void LoadKindTree();
    // Chooses a kind (its general template) or one of its sub-items (that
    // item's template); false when not in the tree.
    bool SelectKind(const QString& kind);
    bool SelectItem(const QString& key);
    QString SelectedKind() const { return m_kind; }
    // Whether a subject of the chosen sub-item's template must be (1) or must
    // not be (-1) a current-account subject; 0 either.
    int SubjectRestriction() const { return m_restriction; }

protected:
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;

private:
    void loadItemTree();
    void searchItem();
    QTreeWidgetItem* itemNode(const QString& key) const;
    QTimer* m_searchTimer = nullptr;
    bool editing() const;
    void queryTemplate();
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    QString m_kind, m_item;
    int m_itemType = 0;
    int m_restriction = 0;
};

} // namespace orvia::modules::ledger
