#pragma once
// The code-table lookup combo of query and condition panels: a list-only combo
// over a code table of the dispatcher (by dispatch code) whose first item,
// DisplayNullText ("<全  部>"), means no restriction. Items are "key<TAB>code
// name"; the combo shows "code name" while focused and the name otherwise.
// A multiple choice made in the selection dialog (F10, "查询") shows "+ " and the
// names, with Value "-10000". F11 switches to search mode (type part of a name),
// F12 reloads the code table.
//
// The combo works on a view of its own of the dispatcher's shared dataset:
// its Filter and its moves never reach the dataset other controls share.

#include "framework/controls/lookup/LookupKeys.h"
#include "framework/controls/lookup/TLookupIndex.h"
#include "framework/controls/lookup/TwwKeyCombo.h"
#include "platform/db/Event.h"

#include <QPointer>
#include <memory>

class QToolButton;

namespace orvia {

class TCodeTableDispatch;
class TDataSet;
class TLookupSelectDialog;

class TvqLookUpComboBox2 : public TwwKeyCombo {
    Q_OBJECT
public:
    static inline const QString MultiChoiceKey = QStringLiteral("-10000");
    static inline const QString CurrentUserKey = QStringLiteral("@DQDLZBM@");
    static inline const QString EmptyKey = QStringLiteral("空值");
    static inline const QString AllText = QStringLiteral("<全  部>");
    static inline const QString CurrentUserText = QStringLiteral("<本人>");

    explicit TvqLookUpComboBox2(QWidget* parent = nullptr);
    ~TvqLookUpComboBox2() override;

    // --- binding ---------------------------------------------------------------
    QString DispatchCode() const { return m_dispatchCode; }
    void setDispatchCode(const QString& code);
    // None: the data module's dispatcher.
    void setCodeTableDispatch(TCodeTableDispatch* dispatch);
    TCodeTableDispatch* CodeTableDispatch() const;
    QString Filter() const { return m_filter; }
    // Kept until Filtered is set.
    void setFilter(const QString& filter) { m_filter = filter; }
    bool Filtered() const { return m_filtered; }
    // Puts Filter on the combo's own view (or takes it off) and rebuilds the items.
    void setFiltered(bool on);
    QString LimitIDs() const { return m_limit.text(); }
    // Rebuilds the items; a value outside the new keys is dropped.
    void setLimitIDs(const QString& commaList);
    bool IsInLimitIDs(const QString& key) const { return m_limit.allows(key); }
    QString DisplayNullText() const { return m_nullText; }
    // An empty text is kept as one blank.
    void setDisplayNullText(const QString& text);
    // Offers "<本人>" on staff codes, for the operator whoever logs in.
    bool AllowCurrentUser = false;
    // The query-template editor's design mode: AllowCurrentUser on or off,
    // the items built again, the choice kept.
    void SetDesignMode(bool on);
    // Handed to the selection dialog.
    QString CheckBoxText;
    bool IfShowStop = true;
    bool StopUseState = false;

    // Rows from a dataset of the caller's (kept by the caller) instead of the
    // dispatcher: fields "id", "code" and "name", or ListFieldName for all three.
    void SetListDataSet(TDataSet* dataSet);
    QString ListFieldName;
    // The combo's own view of the code table (bound first).
    TDataSet* GetLookupDataSet();
    // Binds, shows the text of Value again.
    void DisplayValue();

    // --- values ----------------------------------------------------------------
    // A key, CurrentUserKey, EmptyKey or MultiChoiceKey; a null string when nothing is chosen.
    QString Value() const { return m_value; }
    // Raises an error when the key field is numeric and the value is no number.
    void SetValue(const QString& value);
    // The choice as a quoted SQL list ('3','5'); LimitIDs while nothing is chosen.
    QString Values();
    // A comma list of keys: one key is a single choice, several a multiple one.
    void SetValues(const QString& commaList);
    // A multiple choice whose names are the keys themselves.
    void SetRawMultiValues(const QString& commaList);
    bool CurrentUserChosen() const { return m_currentUserChosen; }
    QStringList ChosenKeys() const { return m_chosenKeys; }
    QString HintText() const { return m_hintText; }
    // The key of an item text, or a null string when no offered row shows it.
    QString ValueOfText(const QString& text) const;
    // Filters to the allowed keys and takes the first of them as the value.
    void SelectFirstLimitID();

    // --- focus, keys, reload ----------------------------------------------------
    // Builds the items and shows the value with its code, as entering the combo does.
    void PerformEnter();
    bool SearchMode() const { return m_searchMode; }
    void setSearchMode(bool on);
    // Reloads the code table and the items, keeping the choice.
    void RefreshItems(bool drop);
    // The selection dialog of the dispatch code; with `show` false it is only
    // prepared for the current choice (for the ISelectSource questions).
    void ShowMultiSelectDialog(bool show = true);

    // --- the selection dialog's data, without showing it ------------------------
    TDataSet* GetSelectDataSet();
    QString GetSelectKeyField();
    QString GetSelectText() const { return {}; }
    // The IN condition on `field` for the chosen keys; empty when nothing is chosen.
    QString GetSelectCondition(const QString& field);

    static QString StripCode(const QString& text) { return stripLookupCode(text); }
    // The operator's employee number (of the data module's login record).
    static QString OperatorEmpNo();

Q_SIGNALS:
    // The chosen value changed (the combo's OnChange never fires: forms react to this).
    void VQOnChange();

protected:
    // In search mode the typed text is the search, not a row to complete.
    bool CompletesWhileOpen() const override { return !m_searchMode; }
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool bind();
    void buildIndex();
    void fillItems();
    void applyItems(const QStringList& items);
    bool canOfferCurrentUser() const;
    bool isStaffCode() const;
    void showValue(bool withCode);
    void showText(const QString& full, bool withCode);
    QString fullTextOfValue(int* itemIndex) const;
    QStringList namesOf(const QStringList& keys) const;
    void setMultiChoice(const QStringList& keys, const QStringList& names, const QString& hint);
    void removeMultiChoiceItem();
    void userChose();
    void notifyIfChanged();
    void runSearch();
    void reopenList();
    void showCurrentUserButton();
    void updateHint();
    QString keyOfItem(int index) const;

    QString m_dispatchCode;
    TCodeTableDispatch* m_dispatch = nullptr;
    TDataSet* m_listDataSet = nullptr;
    std::unique_ptr<TDataSet> m_view;
    // The dispatcher rebuilt the view after its code was read again.
    Event<const QString&>::Connection m_codeChanged;
    TLookupIndex m_index;
    bool m_itemsBuilt = false;
    QStringList m_fullItems;
    QString m_filter;
    bool m_filtered = false;
    TLimitKeys m_limit;
    QString m_nullText = AllText;

    QString m_value;
    QString m_lastNotified;
    QString m_multiItem;
    QHash<QString, int> m_itemOfKey;
    QStringList m_chosenKeys;
    QStringList m_chosenNames;
    QString m_hintText = AllText;
    bool m_currentUserChosen = false;

    bool m_searchMode = false;
    QString m_lastKeyUpText;
    QPointer<TLookupSelectDialog> m_dialog;
    QPointer<QToolButton> m_currentUserButton;
};

} // namespace orvia
