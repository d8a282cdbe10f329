#pragma once
// The data-aware code-table lookup combo of bill and record forms: the bound
// field holds the key of a code-table row; the list offers the rows as "code
// name" (items "code name<TAB>key"); focused, the combo shows "code name",
// otherwise the name alone (ViewWithCode: always both). A stopped row is not
// offered by a bound combo, but a record holding it still shows its name.
// F10 and "查询" open the selection dialog of the dispatch code (in a grid it
// makes the grid's rows match the chosen keys), "新增" the maintenance form of
// the code table, F12 and "刷新" reload the code table.
//
// The combo reads the dispatcher's shared dataset through a view of its own;
// its Filter applies to its own list and never to the shared dataset.

#include "framework/controls/lookup/LookupKeys.h"
#include "framework/controls/lookup/TLookupIndex.h"
#include "platform/db/Event.h"
#include "platform/ui/DBControls.h"

#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

namespace orvia {

class TCodeTableDispatch;
class TDataSet;
class TLookupSelectDialog;

class TvqDBLookUpComboBox2 : public DataAware<TPopupCombo> {
    Q_OBJECT
public:
    explicit TvqDBLookUpComboBox2(QWidget* parent = nullptr);
    ~TvqDBLookUpComboBox2() override;

    QString DispatchCode() const { return m_dispatchCode; }
    void setDispatchCode(const QString& code);
    // None: the data module's dispatcher.
    void setCodeTableDispatch(TCodeTableDispatch* dispatch);
    TCodeTableDispatch* CodeTableDispatch() const;
    // A dataset of the caller's instead of the dispatcher's (the caller keeps it).
    void SetDataSet(TDataSet* dataSet);

    QString Filter() const { return m_filter; }
    // Kept; SetFiltered applies it.
    void SetFilter(const QString& filter) { m_filter = filter; }
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool on);
    QString LimitIDs() const { return m_limit.text(); }
    void SetLimitIDs(const QString& commaList);
    bool IfShowStopItem = false;
    QString SortField = QStringLiteral("Code");
    bool ViewWithCode = false;
    // The selection dialog shows the code table as a tree; parents may be chosen.
    bool IfDisplayTree = false;
    bool CanSelectParents = true;
    // Backspace or Delete on the whole text clears the field.
    bool ClearOnDelete = true;
    // The department combo that goes with a staff combo.
    QPointer<TvqDBLookUpComboBox2> DepNoCompent;
    // The depot the form hands over (a bill's out-depot): its selection dialog
    // starts narrowed to what that depot holds. HandsDepot off: none handed.
    bool HandsDepot = false;
    QString DepotNo;
    // Fields and values the maintenance form is opened on ("DeptNo" is added for staff).
    QString QueryFieldNames;
    QString QueryFieldValues;
    void SetQueryFieldValues(const QString& names, const QString& values)
    {
        QueryFieldNames = names;
        QueryFieldValues = values;
    }

    // The key shown (also while not written into a field).
    QString CurrentValue() const { return m_current; }
    // Shows a key and writes it into the field.
    void SetValueToField(const QString& key);
    // Makes the key of the offered item at the index the value, written into
    // the field (nothing for an index outside the items).
    void SelectIndex(int index);
    // "code name" of a key; empty when no row has it.
    QString FindItemText(const QString& key);
    // The name of a key ("code name" without the code).
    QString GetNameOfValue(const QString& key);
    // The combo's view of the code table (bound first).
    TDataSet* GetLookupDataSet();
    bool ItemsFilled() const { return m_itemsFilled; }
    void EnsureItems();
    // Reads the code table again, keeps the value and opens the list.
    void Reload();
    // Clears a field as its type asks: Null where the column takes it, else
    // 0, false, the zero GUID or an empty text.
    static void ClearField(TField* field);
    // Makes the rows of `rows` match `keys` in `field`: rows holding another
    // key or none go, missing keys are appended.
    static void MatchRowsToKeys(TDataSet& rows, const QString& field, const QStringList& keys);

    // The selection dialog (F10, "查询"); with `show` false only prepared.
    void ShowSelectDialog(bool show = true);
    TDataSet* GetSelectDataSet();
    QString GetSelectKeyField() { return QStringLiteral("ID"); }
    QString GetSelectText() const { return {}; }
    QString GetSelectCondition(const QString& field);
    // The maintenance form of the code table ("新增"); a record added there becomes the value.
    void OpenCodeTableForm();
    // Writes the department of a chosen employee into the department combo's field.
    void SetDeptField(const QString& deptNo);

    std::function<void(QWidget* form)> OnBeforeNewForm;
    std::function<void(QWidget* form)> OnAfterNewForm;
    std::function<void()> OnBeforeQueryClick;
    // The list dropped down with nothing to offer (the form tells why; a staff combo asks itself).
    std::function<void()> OnEmptyList;

Q_SIGNALS:
    // The key changed by the user (list, dialog, new record): the form's change handler.
    void keyChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool bind();
    void buildIndex();
    void rebuild();
    void fillItems();
    bool offers(const TLookupRow& row) const;
    void showKey(const QString& key);
    void fieldChanged(TField* field);
    void userChose();
    void writeKey(const QString& key);
    bool isStaffCode() const;
    bool inGrid() const;
    void afterDropDown();
    void refreshStaff(TCodeTableDispatch* dispatch);
    QString phrase(int number, const QString& fallback) const;

    QString m_dispatchCode;
    TCodeTableDispatch* m_dispatch = nullptr;
    TDataSet* m_callerDataSet = nullptr;
    std::unique_ptr<TDataSet> m_view;
    // The dispatcher rebuilt the view after its code was read again.
    Event<const QString&>::Connection m_codeChanged;
    TLookupIndex m_index;
    QSet<QString> m_filterKeys;
    QHash<QString, int> m_itemOfKey;
    QString m_extraItem;
    QSet<QString> m_reloadedFor;
    bool m_itemsFilled = false;
    QString m_filter;
    bool m_filtered = false;
    bool m_requestedFiltered = false;
    TLimitKeys m_limit;
    QString m_current;
    bool m_showing = false;
    QPointer<TLookupSelectDialog> m_dialog;
};

} // namespace orvia
